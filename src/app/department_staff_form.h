#pragma once
// The design of dated staff assignments by department: the department tree
// beside a dated staff grid.
#include <QList>
#include <QString>
#include <array>

#include "app/staff_grid_form.h"

class QLabel;
class QLineEdit;

namespace platform {
class KeyedTree;
}  // namespace platform

namespace app {

// What tells a window of dated assignments by department apart. Its table
// holds 部门编号, 岗位编号, 工号, 姓名, 说明, 开始日期, 终止日期, CzyDH and
// updatedate.
struct DepartmentStaffDesign {
    QString objectName;
    QString caption;
    QString table;
    QString permissionKind;   // of HasSpecialPermission
    QString endQuestionTail;  // after "是否终止【工号 姓名"
};

// The design of dated assignments by department: the department tree beside
// the grid. A person is picked from the chosen department's post holders and
// given a start date; the line keeps the person's department (its note, by
// code) and post (by code). With the window's special permission every
// department and every line is shown, otherwise the user's own department
// and the lines of the chosen one.
class DepartmentStaffForm : public StaffGridForm {
public:
    void TreeView1_NodeClick(const QString& key);
    void Command2_Click() override;

    bool SpecialPermissionGranted = false;
    QList<StaffDepartmentRow> StaffDepartmentRows;

    std::array<QLabel*, 3> Label1{};
    platform::KeyedTree* TreeView1 = nullptr;
    QLineEdit* Text2 = nullptr;

protected:
    DepartmentStaffForm(const DepartmentStaffDesign& design, QWidget* parent);

private:
    void Form_Load() override;
    void wire();
    void refuseOtherLine() override;
    QVariant owner() const override;
    CellEditing editingOf(int col) const override;
    StaffLine readLine(const db::Rows& row) const override;
    QList<StoredValue> storedValues(const StaffLine& line) const override;

    DepartmentStaffDesign design_;
    QString department_;     // the chosen department, kept when it was chosen
    QString departmentKey_;  // its node
};

}  // namespace app
