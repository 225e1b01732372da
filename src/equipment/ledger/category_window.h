#pragma once
// 设备设施类别: the tree of equipment categories, in which categories are
// added under the selected one, renamed, described and deleted.
#include <QHash>
#include <QString>

#include "app/child_window.h"
#include "app/unsaved_edits.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class KeyedTree;
}

namespace equipment {

class frm设备设施类别 : public app::ChildWindow {
public:
    explicit frm设备设施类别(QWidget* parent = nullptr);
    ~frm设备设施类别() override;

    void TextCls();
    void LoadCategoryTree();
    // True once stored; a refusal says why.
    bool SaveCategory();

    // The boxes typed and not stored: a category changed or a new one.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    void TreeView1_NodeClick(const QString& key);
    void Command1_Click();
    void Command3_Click();

    platform::KeyedTree* TreeView1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPlainTextEdit* Text3 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;

private:
    void Form_Load() override;
    void wire();
    // Selects the root and empties the boxes.
    void selectRoot();
    // Fills the boxes with the node's category, empty for the root.
    void showNode(const QString& key);

    app::AddMode adding_;
    // Each category node's 名称 and 说明, by node key: the node's text cannot
    // tell the name from a code that holds a blank.
    struct Shown {
        QString name;
        QString description;
    };
    QHash<QString, Shown> shown_;
    // The node the boxes show, or the parent of the category being added.
    QString shownKey_;
    // The boxes as last filled or saved.
    app::UnsavedEdits edits_;
};

}  // namespace equipment
