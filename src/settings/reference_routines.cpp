/*
 * Gives the settings windows one place to report the outcome of a save and to read the offices a
 * login may see, with failures shown here and only a bool handed back.
 */
#include "settings/reference_routines.h"

#include "app/globals.h"
#include "app/prompts.h"
#include "db/query.h"

namespace settings {

using app::ShowErrorLines;

bool ReportSave(const db::Result<bool>& saved) {
    // The error is tested first, because a failed result holds no value to look at. A stored false
    // means the row was gone.
    if (!saved)
        app::ShowSystemError(saved.error());
    else if (!*saved)
        app::Inform(kRecordGone);
    return saved && *saved;
}

bool LoadPermittedOffices(const QString& kind, const std::function<void(const app::ManagedOffice&)>& add) {
    const db::Result<bool> everyOffice = app::HasSpecialPermission(kind);
    if (!everyOffice) {
        ShowErrorLines(everyOffice.error());
        return false;
    }
    // One handler serves both queries, so both must select the code first and the name second.
    const auto each = [&add](const db::Rows& row) { add({row.text(0), row.text(1)}); };
    const db::Status read = *everyOffice
                                ? db::forEach(QStringLiteral("SELECT GYD_DH, Gyd_name FROM 设置管理处 ORDER BY GYD_DH"),
                                              {}, each)
                                : db::forEach(
                                      QStringLiteral("SELECT GYD_DH, Gyd_name FROM 设置管理处 WHERE 对应部门代号 = ?"
                                                     " ORDER BY GYD_DH"),
                                      {app::Login().CurrentDeptCode}, each);
    if (!read)
        ShowErrorLines(read.error());
    return read.ok();
}

}  // namespace settings
