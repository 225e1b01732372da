#include "settings/reference_routines.h"

#include "app/globals.h"
#include "app/prompts.h"
#include "db/query.h"

namespace settings {

using app::ShowErrorLines;

bool LoadPermittedOffices(const QString& kind, const std::function<void(const ManagedOffice&)>& add) {
    const db::Result<bool> everyOffice = HasSpecialPermission(kind);
    if (!everyOffice) {
        ShowErrorLines(everyOffice.error());
        return false;
    }
    db::Result<db::Rows> rows =
        *everyOffice ? db::select(QStringLiteral("SELECT GYD_DH, Gyd_name FROM 设置管理处 ORDER BY GYD_DH"))
                     : db::select(QStringLiteral("SELECT GYD_DH, Gyd_name FROM 设置管理处 WHERE 对应部门代号 = ?"
                                                 " ORDER BY GYD_DH"),
                                  {app::Login().CurrentDeptCode});
    if (!rows) {
        ShowErrorLines(rows.error());
        return false;
    }
    while (rows->next())
        add({rows->text(0), rows->text(1)});
    if (rows->error()) {
        ShowErrorLines(*rows->error());
        return false;
    }
    return true;
}

}  // namespace settings
