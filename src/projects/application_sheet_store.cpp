/*
 * Reads one sheet with a single joined query and keeps three outcomes apart: an error, an empty
 * optional when no row matches, and a filled sheet.
 */
#include "projects/application_sheet_store.h"

#include "db/query.h"
#include "projects/project_state.h"

namespace projects {

db::Result<std::optional<ApplicationSheet>> ReadApplicationSheet(const QString& projectNumber) {
    // The inner join drops a project whose 对应管理处 matches no GYD_DH, so it is answered just like an
    // unknown number.
    const db::Result<db::Record> r = db::firstRow(
        QStringLiteral("SELECT 设置管理处.Gyd_name, 零星工程立项记录.申报人, 零星工程立项记录.申报日期,"
                       " 零星工程立项记录.工程地址, 零星工程立项记录.工程类别, 零星工程立项记录.工程名称,"
                       " 零星工程立项记录.工程期限, 零星工程立项记录.急修项目, 零星工程立项记录.工程介绍,"
                       " 零星工程立项记录.业委会要求 FROM 零星工程立项记录"
                       " INNER JOIN 设置管理处 ON 零星工程立项记录.对应管理处 = 设置管理处.GYD_DH"
                       " WHERE 零星工程立项记录.立项编号 = ?"),
        {projectNumber});
    if (!r)
        return r.error();
    if (r->empty())
        return std::optional<ApplicationSheet>();
    // Filled by position: the SELECT's columns must keep the order of the struct's members. Column
    // 2, 申报日期, lands in appliedOn.
    return std::optional<ApplicationSheet>(ApplicationSheet{r->text(0), r->text(1), StoredDateText(r->value(2)),
                                                            r->text(3), r->text(4), r->text(5), r->text(6), r->text(7),
                                                            r->text(8), r->text(9)});
}

}  // namespace projects
