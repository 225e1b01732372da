#pragma once
// 工程项目类别及审批环节设置: the categories of small engineering projects
// and, for each, the ordered approval steps a project of it passes.
//
// category_window.cpp builds the window and holds its handlers; the category
// panel is CategoryPanel (category_panel.h); what the window reads and writes
// is in category_store.h.
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "app/child_window.h"
#include "app/department_tree.h"
#include "projects/category_settings/category_panel.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace platform {
class ActionLabel;
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace projects {

// Columns of the step grid; column 4 holds the step's ID, hidden.
enum StepColumn { kStepNo = 0, kStepDepartment, kStepPost, kStepDecisive, kStepId };

class frm工程项目类别及审批环节设置 : public app::ChildWindow {
public:
    explicit frm工程项目类别及审批环节设置(QWidget* parent = nullptr);
    ~frm工程项目类别及审批环节设置() override;

    void 获取类别();
    void 新增类别();
    void 修改类别();
    void 删除类别();

    void Combo1_Click();
    void Label2_Click();
    void Command4_Click(int index);
    void MSFlexGrid1_Click();
    void Command1_Click(int index);
    void TreeView2_NodeClick(const QString& key);
    void List1_Click();
    void Command2_Click();

    // By the index of the Combo1 entry: the category's 字 ("" for Null) and 平行.
    QStringList CategoryLetters;
    QList<int> CategoryParallelFlags;
    QList<app::DepartmentRow> Departments;

    app::ControlArray<CategoryLabel, QLabel, kCategoryLabels> Label1;  // 0 and 1; 2 and 3 are the panel's
    platform::ActionLabel* Label2 = nullptr;                           // 编辑类别
    QComboBox* Combo1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::KeyedTree* TreeView2 = nullptr;
    QListWidget* List1 = nullptr;
    std::array<QToolButton*, 2> Command1{};
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command5 = nullptr;
    CategoryPanel* Picture1 = nullptr;

    // The category panel's entry and the steps changed since their listing.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

private:
    void Form_Load() override;
    void wire();
    void hidePickers();
    // The category panel's list index: the one it was opened on, else the selected one.
    int panelCategory() const;
    // Lists the steps of the chosen category with the row for a new one.
    void loadSteps();
    // The step rows whose cells differ from those listed, the new-step row
    // once anything is entered in it.
    QList<int> changedSteps() const;
    // Writes the changed step rows (else the current one) of the category
    // listed, in one transaction, and lists the steps again; false when a row
    // was refused or a write failed (said so).
    bool saveSteps();
    // Another category chosen over steps not saved goes through the gate;
    // false (the choice put back) while they stay.
    bool leaveSteps();
    // The panel's entry, changed and not saved, goes through the gate before
    // the panel closes or empties; false while it stays.
    bool leaveCategoryPanel();
    void closeCategoryPanel();
    // Whether the panel shows a name, letters or mode changed and not saved.
    bool categoryEdited() const;
    // The panel's 保存: false while it stays open (refused or failed).
    bool saveCategoryPanel();

    // The list index whose steps the grid lists, and the cells 部门, 岗位 and
    // 决策者 of each row as listed.
    int listedCategory_ = -1;
    QList<QStringList> listedSteps_;
};

}  // namespace projects
