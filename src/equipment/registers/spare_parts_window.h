#pragma once
// 设备备品备件管理: the spare parts of each piece of equipment of the user's
// department. A department and a piece are picked in the trees on the left;
// the list shows that piece's spare parts, and the boxes under it add,
// change and delete them.
#include <QString>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/unsaved_edits.h"
#include "equipment/registers/register_trees.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
}

namespace equipment {

class frm设备备品备件管理 : public app::ChildWindow {
public:
    explicit frm设备备品备件管理(QWidget* parent = nullptr);

    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

private:
    void Form_Load() override;
    void wire();

    void TreeView2_NodeClick(const QString& key);
    void TreeView1_NodeClick(const QString& key);
    void MSFlexGrid1_Click();
    void Text1_Change(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    void LoadSpareParts(const QString& key);
    // Shows the spare parts of the node `key` (none for another node) with
    // empty boxes.
    void ShowPiece(const QString& key);
    bool SaveSparePart();
    // The boxes show the chosen row as stored, or nothing while adding.
    void showChosen();
    void setEditing(bool on);

    RegisterTrees trees_;
    std::array<QLabel*, 2> Label1{};  // 请选择部门, 请选择设备
    QGroupBox* Frame1 = nullptr;      // 备品备件
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    std::array<QLineEdit*, 9> Text1{};
    QPushButton* Command1 = nullptr;  // 新增 / 取消
    QPushButton* Command2 = nullptr;  // 确定
    QPushButton* Command3 = nullptr;  // 删除
    QPushButton* Command5 = nullptr;  // 退出
    app::LoginStatusBar* StatusBar1 = nullptr;

    app::AddMode mode_;
    // The ID of the list row last clicked since the list was filled.
    std::optional<qint64> chosen_;
    // The equipment node whose spare parts are listed; empty for none.
    QString shownKey_;
    app::UnsavedEdits typed_;  // the boxes as last filled or saved
};

}  // namespace equipment
