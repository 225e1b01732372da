/*
 * Looks up what a staff member may work on: special permissions, the areas managed, the offices of
 * those areas and the staff who manage an area. The usual path is ManagedAreas, then CodesOf, then
 * ManagedOffices with those codes. A failed read comes back as an error and never as a short list,
 * so an empty list means that nothing matched. The two Refuse functions turn such an empty list
 * into a message for the user.
 */
#include "app/user_scope.h"

#include "app/codes.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "db/query.h"

namespace app {

db::Result<bool> HasSpecialPermission(const QString& kind) {
    // The permission belongs to the department and post of the current login together, not to the
    // person; changing either changes the answer.
    return db::exists(QStringLiteral("SELECT ID FROM 专项审核权限表 WHERE 类型 = ? AND 部门代号 = ? AND 岗位代号 = ?"),
                      {kind, app::Login().CurrentDeptCode, app::Login().CurrentPostCode});
}

db::Result<QList<ManagedArea>> ManagedAreas(const QString& staffNo) {
    QList<ManagedArea> areas;
    // The inner join leaves out an assignment whose area has no row in 区域设置, and only assignments
    // without an end date count.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT DISTINCT 区域管理人员.区域号, 区域设置.区域名称, 区域设置.区域说明"
                       " FROM 区域管理人员 INNER JOIN 区域设置 ON 区域管理人员.区域号 = 区域设置.区域编号"
                       " WHERE 区域管理人员.工号 = ? AND 区域管理人员.终止日期 IS NULL"
                       " ORDER BY 区域管理人员.区域号"),
        {staffNo}, [&areas](const db::Rows& row) {
            areas.append({row.text(0), row.text(1), row.text(2)});
        });
    if (!read)
        return read.error();
    return areas;
}

db::Result<QList<ManagedOffice>> ManagedOffices(const QString& staffNo, const QStringList& areaCodes) {
    QList<ManagedOffice> offices;
    // Returned before the query is built, because an IN list with no placeholders is not valid
    // SQL.
    if (areaCodes.isEmpty())
        return offices;
    // Values are bound by position: the staff number belongs to the first question mark and the
    // codes to the IN list, so three codes make four values in this order.
    QVariantList args{staffNo};
    args += db::ValuesOf(areaCodes);
    // The area is not among the selected columns, so DISTINCT gives an office once even when two
    // of the areas contain it.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT DISTINCT 设置管理处.GYD_DH, 设置管理处.Gyd_name"
                       " FROM 区域管理人员"
                       " INNER JOIN 区域对应管理处 ON 区域管理人员.区域号 = 区域对应管理处.区域码"
                       " INNER JOIN 设置管理处 ON 区域对应管理处.管理处码 = 设置管理处.GYD_DH"
                       " INNER JOIN 区域设置 ON 区域管理人员.区域号 = 区域设置.区域编号"
                       " WHERE 区域管理人员.工号 = ? AND 区域对应管理处.区域码 IN (%1)"
                       " AND 区域管理人员.终止日期 IS NULL")
            .arg(db::Placeholders(areaCodes.size())),
        args, [&offices](const db::Rows& row) {
            offices.append({row.text(0), row.text(1)});
        });
    if (!read)
        return read.error();
    // The query has no ORDER BY; the order of the offices comes from this sort alone.
    app::SortByCode(offices, [](const ManagedOffice& o) { return o.code; });
    return offices;
}

db::Result<QList<AreaDispatcher>> AreaDispatchers(const QString& areaCode) {
    return AreaDispatchers(QStringList{areaCode});
}

db::Result<QList<AreaDispatcher>> AreaDispatchers(const QStringList& areaCodes) {
    QList<AreaDispatcher> dispatchers;
    if (areaCodes.isEmpty())
        return dispatchers;
    // Both the assignment and the employment must be open: someone with a 离职日期 is left out even if
    // the area assignment was never ended. A person managing two of the areas under one name comes
    // once.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT DISTINCT 区域管理人员.工号, 区域管理人员.姓名"
                       " FROM 区域管理人员 INNER JOIN 员工档案 ON 区域管理人员.工号 = 员工档案.工号"
                       " WHERE 区域管理人员.区域号 IN (") +
            db::Placeholders(areaCodes.size()) +
            QStringLiteral(") AND 区域管理人员.终止日期 IS NULL AND 员工档案.离职日期 IS NULL"
                           " ORDER BY 区域管理人员.工号"),
        db::ValuesOf(areaCodes), [&dispatchers](const db::Rows& row) {
            dispatchers.append({row.text(0), row.text(1)});
        });
    if (!read)
        return read.error();
    return dispatchers;
}

QStringList CodesOf(const QList<ManagedArea>& areas) {
    QStringList codes;
    for (const ManagedArea& a : areas)
        codes << a.code;
    return codes;
}

QStringList CodesOf(const QList<ManagedOffice>& offices) {
    QStringList codes;
    for (const ManagedOffice& o : offices)
        codes << o.code;
    return codes;
}

QString NoAreaMessage(const QString& staffNo, const QString& staffName) {
    return QStringLiteral("工号【") + staffNo + QLatin1Char(' ') + staffName +
           QStringLiteral("】尚未加入区域管理，\n请去进行区域管理人员设置！");
}

// True means stop, the reverse of a permission check. The message names the current login, so
// `areas` should be those read for that user.
bool RefuseUserWithoutArea(const QList<ManagedArea>& areas) {
    if (!areas.isEmpty())
        return false;
    app::Inform(NoAreaMessage(app::Login().CurrentStaffNo, app::Login().CurrentStaffName));
    return true;
}

bool RefuseAreasWithoutOffices(const QList<ManagedOffice>& offices) {
    if (!offices.isEmpty())
        return false;
    app::Inform(kNoOfficeMessage);
    return true;
}

}  // namespace app
