#pragma once
// 工程维护人员设置: the engineering maintenance staff of each management office
// (rows of PG维修人员). The offices offered are those of the user's department,
// or all of them with the special permission "报修接待"; a user who may see
// none works on the assignments of no office.
#include <QStringList>
#include <array>

#include "app/staff_grid_form.h"

class QComboBox;
class QLabel;

namespace settings {

// Columns of this window's candidate list.
enum OfficeCandidateColumn { kOfficeCandStaff = 0, kOfficeCandPost, kOfficeCandStaffNo, kOfficeCandName };

class frm工程维护人员设置 : public app::StaffGridForm {
public:
    explicit frm工程维护人员设置(QWidget* parent = nullptr);

    void LoadPermittedOffices();

    void Combo1_Click();

    // The department (对应部门代号) of each entry of the office box, by index.
    QStringList OfficeDepartments;

    std::array<QLabel*, 2> Label1{};
    QComboBox* Combo1 = nullptr;

private:
    void Form_Load() override;
    void wire();
    void refuseOtherLine() override;
    QVariant owner() const override;
    bool loadCandidates(const QString& departmentCode);
    db::Statement staffStatement() const;

    bool noOffice_ = false;  // the user may see no office: assignments of none
    QString officeCode_;     // the chosen office, kept when it was chosen
};

}  // namespace settings
