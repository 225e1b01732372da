/*
 * Holds the program-wide state in two function-local statics, built on first use and shared by
 * every caller through a reference. The login values can travel as a plain list, written by
 * values() and read back by setValues().
 */
#include "app/globals.h"

#include "db/connection.h"

namespace app {

QStringList LoginContext::values() const {
    return {CurrentStaffNo,          CurrentStaffName,       CurrentDeptCode,         CurrentDeptName,
            CurrentPostCode,         CurrentPostName,        CurrentDeptCategoryCode, CurrentDeptCategoryName,
            CurrentPostCategoryCode, CurrentPostCategoryName};
}

void LoginContext::setValues(const QStringList& parts) {
    // Must keep the order of values(), or a list passed on would land in the wrong fields.
    QString* fields[kValueCount] = {&CurrentStaffNo,          &CurrentStaffName,        &CurrentDeptCode,
                                    &CurrentDeptName,         &CurrentPostCode,         &CurrentPostName,
                                    &CurrentDeptCategoryCode, &CurrentDeptCategoryName, &CurrentPostCategoryCode,
                                    &CurrentPostCategoryName};
    // Three parts fill the first three fields and empty the other seven; parts past the tenth are
    // ignored.
    for (int i = 0; i < kValueCount; ++i)
        *fields[i] = i < parts.size() ? parts[i] : QString();
}

bool LoginContext::isSuperUser() const { return CurrentStaffNo == kSuperUserStaffNo; }

LoginContext& Login() {
    static LoginContext context;
    return context;
}

Globals& AppGlobals() {
    static Globals globals;
    return globals;
}

const QString& DbConnectionString() { return db::Connection::connectionString(); }

}  // namespace app
