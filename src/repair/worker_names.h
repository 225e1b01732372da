#pragma once
// The names shown for a task order's worker value (`维修人`): staff numbers
// joined by ",", "维保单位" or an outside contractor's name.
#include <QHash>
#include <QString>

#include "db/result.h"

namespace repair {

// The names of the staff numbers in `staffNos`, joined by "," in staff-number
// order; "维保单位" when none of them is a staff member (or a name is Null);
// empty for a value that is blank. A failed read gives an empty text: the
// names are only shown, never stored.
QString WorkerNames(const QString& staffNos);

// The same names for many orders from one read of the staff, for the lists:
// one statement however many rows, and no IN list that outgrows the server's
// limit on bound values.
class StaffNames {
public:
    static db::Result<StaffNames> Read();
    // What WorkerNames gives for `staffNos`. Each value is worked out once:
    // a list repeats the same few workers on many rows.
    QString NamesOf(const QString& staffNos) const;

private:
    QHash<QString, QString> names_;         // staff number -> name ("维保单位" for a Null name)
    mutable QHash<QString, QString> memo_;  // staffNos -> their names
};

}  // namespace repair
