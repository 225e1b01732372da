#pragma once
// The two area staff windows' design: the staff grid of an area's offices
// with an area list and, for some users, a department panel to pick from.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "app/staff_grid_form.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace platform {
class KeyedTree;
}  // namespace platform

namespace app {

// What tells the two area staff windows apart.
struct StaffAssignmentDesign {
    QString objectName;
    QString caption;
    QString table;               // the rows read and written
    QString permissionKind;      // of HasSpecialPermission
    bool onlyPostHolders;        // list only staff who hold a post now, one line per post
    bool saveNeedsOffice;        // 保存 does nothing while the area has no office
    bool refuseEmptyDepartment;  // 确定 on a department without staff says so
    QString endQuestionTail;     // after "是否终止【工号 姓名"
};

// The design the two area staff windows share: an area list with the area's
// offices over the staff grid and, for users with the window's special
// permission, a department panel from which the staff of any department can
// be picked.
class StaffAssignmentForm : public StaffGridForm {
public:
    void Combo1_Click();
    void Command1_Click() override;
    void Command2_Click() override;
    void Command6_Click() override;
    void Command7_Click();

    bool SpecialPermissionGranted = false;
    QStringList AreaDepartmentList;
    QList<StaffDepartmentRow> StaffDepartmentRows;

    std::array<QLabel*, 4> Label1{};
    QComboBox* Combo1 = nullptr;
    QListWidget* List1 = nullptr;
    QFrame* Picture1 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QPushButton* Command7 = nullptr;

protected:
    StaffAssignmentForm(const StaffAssignmentDesign& design, QWidget* parent);

private:
    void Form_Load() override;
    void wire();
    void hideOtherPanels() override;
    void refuseOtherLine() override;
    QVariant owner() const override;

    StaffAssignmentDesign design_;
    QString areaCode_;  // the chosen area, kept when it was chosen
};

}  // namespace app
