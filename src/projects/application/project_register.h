#pragma once
// What the project application window reads and writes outside its
// controls: the offices a user may apply for, the categories, the register
// of one office's projects in a list per state, and the void.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "db/query.h"
#include "db/result.h"
#include "projects/project_state.h"

namespace platform {
class FlexGrid;
}

namespace projects {

// A management office the user may apply for.
struct PermittedOffice {
    QString code;  // GYD_DH
    QString name;  // Gyd_name
    QString address;
    QString telephone;
    QString department;  // 对应部门代号
    int commercial = 0;  // 商用物业
    QString item() const { return code + QLatin1Char(' ') + name; }
};

// The kind of special permission that opens every office to the user.
inline const QString kPermissionProjectApplication = QStringLiteral("工程项目立项");

// With the special permission `kind` for the login's department and post:
// every office, ended ones too. Without: the offices run by the departments
// of every post the user holds now. Both by office code.
db::Result<QList<PermittedOffice>> ReadPermittedOffices(const QString& kind = kPermissionProjectApplication);

struct ProjectCategory {
    QString name;    // 类别
    QString letter;  // 字, trimmed
    bool parallel = false;
};
db::Result<QList<ProjectCategory>> ReadProjectCategories();

// One project of the register, every value as text ("" for Null; dates
// without their time when it is midnight).
struct ProjectListEntry {
    QString 立项编号, 工程名称, 对应管理处, 对应部门, 开工日期, 预算, 结算金额, 提交审批日期, 审批日期, 工程类别,
        工程介绍, ID, 备注, 工程地址, 工程期限, 业委会要求, 申报日期, 申报人, 急修项目, 确认单生成日期, 确认日期,
        开工单生成日期, 进度;
};

}  // namespace projects
// Texts only: a growing list may move entries as bytes.
Q_DECLARE_TYPEINFO(projects::ProjectListEntry, Q_RELOCATABLE_TYPE);
namespace projects {

struct ProjectRegister {
    QList<ProjectListEntry> NewProjects;
    QList<ProjectListEntry> ProjectsUnderApproval;
    QList<ProjectListEntry> NotApprovedProjects;
    QList<ProjectListEntry> ProjectsInProgress;
    QList<ProjectListEntry> CompletedProjects;
};

// The query of the register's list `list` (New to Completed, as
// RegisterState sorts projects): the office's projects in that state that
// are not voided, with their budgets summed over their confirmation sheets, by ID.
db::Statement ProjectRegisterStatement(const QString& officeCode, ProjectState list);

// Writes `e` into row `row` of the grid of `list`: the running number, the
// list's cells, the ID in the hidden last column, the action words blue and,
// in the new and under-approval lists, columns 1 to 7 of even rows shaded.
// `officeName` names the office of the lists that show it.
void WriteRegisterRow(platform::FlexGrid& grid, int row, ProjectState list, const ProjectListEntry& e,
                      const QString& officeName);

// Fills the grid of `list` from its query, each project's entry kept in
// `entries` in row order; columns widen to their longest texts. The number of
// projects, or the error that stopped the read.
db::Result<int> FillRegisterList(platform::FlexGrid& grid, const QString& officeCode, ProjectState list,
                                 QList<ProjectListEntry>& entries,
                                 const std::function<QString(const QString& code)>& officeName);

// What a user is told when another user submitted or voided the project first.
inline const QString kProjectChangedMeanwhile = QStringLiteral("这个工程立项已被其他用户提交或作废，列表已重新读取。");

// Voids the project `id` by `staffNo` at the clock's now, provided it is still
// new and not voided; false when another user submitted or voided it first.
db::Result<bool> VoidProject(qint64 id, const QString& staffNo);

}  // namespace projects
