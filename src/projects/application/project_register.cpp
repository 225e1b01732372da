#include "projects/application/project_register.h"

#include "app/globals.h"
#include "db/query.h"
#include "platform/clock.h"
#include "projects/project_state.h"
#include "settings/area_scope.h"

namespace projects {

namespace {

const QString kOfficeColumns = QStringLiteral(
    "SELECT GYD_DH, Gyd_name, GYD_DZ, GYD_TEL, 对应部门代号, 商用物业 FROM 设置管理处");

}  // namespace

db::Result<QList<PermittedOffice>> ReadPermittedOffices() {
    const db::Result<bool> special = settings::HasSpecialPermission(kPermissionProjectApplication);
    if (!special)
        return special.error();
    QString sql = kOfficeColumns;
    QVariantList args;
    if (!*special) {
        sql += QStringLiteral(
            " WHERE 对应部门代号 IN (SELECT 岗位信息new.职能部门代号 FROM 岗位员工new"
            " INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号"
            " WHERE 岗位员工new.员工代号 = ? AND 岗位员工new.离岗日期 IS NULL)");
        args << app::Login().CurrentStaffNo;
    }
    sql += QStringLiteral(" ORDER BY GYD_DH");
    QList<PermittedOffice> offices;
    const db::Status read = db::forEach(sql, args, [&](const db::Rows& row) {
        offices.append({row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), int(row.toInt(5))});
    });
    if (!read)
        return read.error();
    return offices;
}

db::Result<QList<ProjectCategory>> ReadProjectCategories() {
    QList<ProjectCategory> categories;
    const db::Status read = db::forEach(QStringLiteral("SELECT ID, 类别, 字, 平行 FROM 零星工程项目类别 ORDER BY ID"),
                                        {}, [&](const db::Rows& row) {
                                            categories.append({row.text(1), row.text(2).trimmed(), row.toBool(3)});
                                        });
    if (!read)
        return read.error();
    return categories;
}

db::Result<ProjectRegister> ReadProjectRegister(const QString& officeCode) {
    ProjectRegister lists;
    const db::Status read = db::forEach(
        QStringLiteral(
            "SELECT P.ID, P.立项编号, P.工程名称, P.工程地址, P.工程类别, P.对应管理处, P.对应部门, P.工程期限,"
            " P.工程介绍, P.业委会要求, P.提交审批日期, P.结算金额, P.进度, P.审批日期, P.审批通过, P.备注, P.结算日期,"
            " P.作废日期, P.急修项目, P.申报人, P.开工日期, P.申报日期, P.确认单生成日期, P.确认日期, P.开工单生成日期,"
            " P.确认, P.工程撤销人, YS.预算"
            " FROM 零星工程立项记录 P LEFT JOIN (SELECT 工程编号, SUM(预算) AS 预算 FROM 零星工程确认单"
            " GROUP BY 工程编号) YS ON P.立项编号 = YS.工程编号"
            " WHERE P.对应管理处 = ? AND P.作废日期 IS NULL ORDER BY P.ID"),
        {officeCode}, [&](const db::Rows& row) {
            const std::optional<ProjectState> state = RegisterState(MarksOf(row));
            if (!state)
                return;
            auto date = [&](const char* column) { return StoredDateText(row.value(QString::fromUtf8(column))); };
            auto text = [&](const char* column) { return row.text(QString::fromUtf8(column)); };
            ProjectListEntry e;
            e.ID = text("ID");
            e.立项编号 = text("立项编号");
            e.工程名称 = text("工程名称");
            e.对应部门 = text("对应部门");
            e.对应管理处 = text("对应管理处");
            e.工程期限 = text("工程期限");
            e.工程类别 = text("工程类别");
            e.工程地址 = text("工程地址");
            e.申报日期 = date("申报日期");
            e.业委会要求 = text("业委会要求");
            e.工程介绍 = text("工程介绍");
            e.急修项目 = text("急修项目");
            e.申报人 = text("申报人");
            if (*state != ProjectState::New) {
                e.提交审批日期 = date("提交审批日期");
                e.审批日期 = date("审批日期");
                e.开工日期 = date("开工日期");
                e.确认单生成日期 = date("确认单生成日期");
                e.确认日期 = date("确认日期");
                e.开工单生成日期 = date("开工单生成日期");
                e.备注 = text("备注");
            }
            switch (*state) {
            case ProjectState::New: lists.NewProjects.append(e); break;
            case ProjectState::UnderApproval: lists.ProjectsUnderApproval.append(e); break;
            case ProjectState::NotApproved: lists.NotApprovedProjects.append(e); break;
            case ProjectState::InProgress:
                e.预算 = text("预算");
                e.进度 = text("进度");
                lists.ProjectsInProgress.append(e);
                break;
            case ProjectState::Completed:
                e.预算 = text("预算");
                e.结算金额 = text("结算金额");
                lists.CompletedProjects.append(e);
                break;
            default: break;
            }
        });
    if (!read)
        return read.error();
    return lists;
}

db::Result<bool> VoidProject(qint64 id, const QString& staffNo) {
    const QString now = db::dateTimeText(platform::Clock::now());
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE 零星工程立项记录 SET 作废日期 = ?, CzyDH = ?, UpdateDate = ?"
                       " WHERE ID = ? AND 作废日期 IS NULL AND 提交审批日期 IS NULL"),
        {now, staffNo, now, id});
    if (!changed)
        return changed.error();
    return *changed > 0;
}

}  // namespace projects
