#pragma once
// 有偿服务材料牌价设置: for each office the user may see, the prices of the
// materials charged in paid repair service. A price is added by choosing a
// material from the stock catalogue; its pricing method, price, start date
// and gross-profit account are edited in place in the grid and saved after a
// confirmation; 终止 takes it out of use, 删除 removes it.
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QString>
#include <array>

#include "app/child_window.h"
#include "app/stored_rows.h"
#include "platform/grid_editors.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace settings {

class frm有偿服务材料牌价设置 : public app::ChildWindow {
public:
    explicit frm有偿服务材料牌价设置(QWidget* parent = nullptr);

    // The category name (text of the parent node) of the material with this
    // code in the tree; empty when the tree has no such material.
    QString 获取材料类别(const QString& code) const;
    // Rebuilds the material tree: the categories, each with its materials.
    void 材料列表();

    void Combo1_Click();
    void MSFlexGrid1_Click();
    void Command5_Click();
    void Command1_Click();
    void TreeView1_NodeClick(const QString& key);
    void Command3_Click();
    void Command4_Click();
    void Command2_Click();
    void List1_Click();
    void Text1_Enter();
    void DTPicker1_Change();
    void DTPicker1_Enter();
    void Command10_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();

    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    std::array<QLabel*, 2> Label1{};
    QComboBox* Combo1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;
    QToolButton* Command1 = nullptr;
    QToolButton* Command2 = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QToolButton* Command10 = nullptr;
    QFrame* Picture1 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QIcon ImageList1[2];
    app::LoginStatusBar* StatusBar1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Material {
        QString code;
        QString name;
        QString spec;
        QString unit;
    };

    void wire();
    void newEmptyRow();
    void removalRefresh();
    void addMaterial(const QString& categoryKey, const Material& m, bool ended, QSet<QString>& endedKeys);
    void greyEnded(const QSet<QString>& keys);
    bool isSaved(int row) const;

    bool activated_ = false;
    platform::GridEditors editors_;
    QHash<QString, Material> materials_;  // by node key
    QString chosenCategory_;
    // The office whose prices the grid shows, kept when it was listed.
    QString officeCode_;
    app::AddMode addMode_;
    app::StoredRows stored_;
};

}  // namespace settings
