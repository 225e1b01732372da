#pragma once
// 设备台账: the department tree on the left; the chosen department's
// equipment by category on the right, scrapped pieces in red; below, the
// selected category and piece with the buttons that add, show, delete and
// scrap equipment. A user keeps his own department's equipment unless the
// special permission "设备台账" opens every department to him.
//
// ledger_window.cpp builds the window and places it; ledger_actions.cpp holds
// the handlers, ledger_label.cpp the QR label's; the tree is planned in
// ledger_tree.h.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/child_window.h"
#include "app/department_tree.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QResizeEvent;

namespace app {
class LoginStatusBar;
}
namespace platform {
class KeyedTree;
}

namespace output {
class clsQRCode;
}

namespace equipment {

class InspectionLabelPanel;
struct EquipmentHandOver;

class frm设备台账 : public app::ChildWindow {
public:
    explicit frm设备台账(QWidget* parent = nullptr);
    ~frm设备台账() override;

    void LoadDepartmentTree();
    void TreeView2_NodeClick(const QString& key);
    void TreeView1_NodeClick(const QString& key);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command6_Click();
    // Builds the QR inspection label of the selected node and shows it.
    void Command8_Click();

    // The keys of every piece beneath the node, each after its own subordinates.
    QStringList NextAbandonment(const QString& key) const;
    // Scraps the pieces of `keys` from the scrap date, all or none, and draws
    // them red; false (the error shown) when nothing was written.
    bool Abandonment(const QStringList& keys);

    // The code of the piece the selected piece belongs to; empty under a category.
    QString SelectedParentCode;
    // Whether the last click in the equipment tree found the special permission.
    bool AllDepartmentsAllowed = false;
    QList<app::DepartmentRow> Departments;

    QLabel* Label1 = nullptr;  // 请选择部门
    QLabel* Label2 = nullptr;  // 设备列表
    QLabel* Label3 = nullptr;  // the red note
    QLineEdit* Text3 = nullptr;
    platform::KeyedTree* TreeView2 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QFrame* Picture2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command1 = nullptr;  // 新增
    QPushButton* Command2 = nullptr;  // 查看
    QPushButton* Command3 = nullptr;  // 删除
    QPushButton* Command4 = nullptr;  // 报废 / 撤销报废
    QPushButton* Command8 = nullptr;  // 设备二维码
    QPushButton* Command5 = nullptr;  // 退出
    QFrame* Frame1 = nullptr;         // 报废处理
    QDateEdit* DTPicker1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command6 = nullptr;  // 确定
    QPushButton* Command7 = nullptr;  // 取消
    app::LoginStatusBar* StatusBar1 = nullptr;
    InspectionLabelPanel* Picture10 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The design size: the controls are placed, not laid out.
    QSize sizeHint() const override;

private:
    void Form_Load() override;
    void wire();
    void buildBottomPanel();
    void buildScrapPanel();
    void Form_Resize();
    // The department selected in the department tree (not always the one shown).
    QString selectedDepartment() const;
    // Whether the department and post hold "设备台账"; nothing after a read error (shown).
    std::optional<bool> allDepartments();
    void setScrapCaption(bool undo);
    void EditEquipmentRecord(bool adding);

    QString shownDepartment_;                     // Text3's department code
    QString categoryCode_;                        // Text1's category code
    QString pieceCode_;                           // Text2's equipment code
    bool undoScrap_ = false;                      // Command4 reads 撤销报废
    std::unique_ptr<output::clsQRCode> encoder_;  // made on first use
};

}  // namespace equipment
