#pragma once
// 设备资料档案: the documents kept for each piece of equipment of the user's
// department (manuals, drawings, ...), each under a free category. Picked
// and edited like the spare parts; the window fills the main window.
#include <QString>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/unsaved_edits.h"
#include "equipment/registers/register_trees.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QResizeEvent;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
}

namespace equipment {

class frm设备资料档案 : public app::ChildWindow {
public:
    explicit frm设备资料档案(QWidget* parent = nullptr);

    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize();
    void wire();

    void TreeView2_NodeClick(const QString& key);
    void TreeView1_NodeClick(const QString& key);
    void MSFlexGrid1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    void LoadDocuments(const QString& key);
    // Shows the documents of the node `key` with empty boxes.
    void ShowPiece(const QString& key);
    bool SaveDocument();
    // The boxes show the chosen row as stored, or nothing while adding.
    void showChosen();
    // Fills the boxes from list row `row`.
    void fillBoxes(int row);
    void LoadDocumentCategories();
    void setEditing(bool on);
    // The six boxes by index: Text1(5), the remarks, has several lines.
    QString boxText(int index) const;
    void setBoxText(int index, const QString& text);
    void clearBoxes();

    RegisterTrees trees_;
    QLabel* Label4 = nullptr;     // 选择部门
    QLabel* Label5 = nullptr;     // 选择设备 … 资料类别
    QComboBox* Combo2 = nullptr;  // the category list above the equipment tree
    QGroupBox* Frame1 = nullptr;  // 设备资料档案
    QLabel* Label3 = nullptr;     // 设备名称：
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QFrame* Picture2 = nullptr;  // the entry panel
    std::array<QLineEdit*, 5> Text1{};
    QPlainTextEdit* Text1Remarks = nullptr;  // Text1(5)
    QComboBox* Combo1 = nullptr;             // 资料类别
    QFrame* Picture1 = nullptr;              // the button bar
    QPushButton* Command1 = nullptr;         // 新增 / 取消
    QPushButton* Command2 = nullptr;         // 保存
    QPushButton* Command3 = nullptr;         // 删除
    QPushButton* Command5 = nullptr;         // 退出
    app::LoginStatusBar* StatusBar1 = nullptr;

    app::AddMode mode_;
    std::optional<qint64> chosen_;
    // The node whose documents are listed; empty before the first pick.
    QString shownKey_;
    app::UnsavedEdits typed_;  // the boxes as last filled or saved
};

}  // namespace equipment
