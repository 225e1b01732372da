/*
 * Turns a stored worker value, staff numbers joined by commas, into the names to show. WorkerNames
 * asks the database for just the numbers listed, while StaffNames reads the staff table once in
 * Read and answers NamesOf from that hash. Both collect pairs of number and name and end in
 * JoinNames, so order and fallback are the same.
 */
#include "repair/worker_names.h"

#include <QStringList>
#include <algorithm>

#include "db/query.h"

namespace repair {

namespace {

const QString kMaintenanceUnit = QStringLiteral("维保单位");

// Names of the rows found, in staff-number order.
QString JoinNames(QList<std::pair<QString, QString>> found) {
    if (found.isEmpty())
        return kMaintenanceUnit;
    // Numbers compare as text, so "10" comes before "9". NamesOf relies on this sort: it collects
    // names in the order the value lists them.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& [no, name] : found)
        names << name;
    return names.join(QLatin1Char(','));
}

QString NameOf(const db::Rows& row) { return row.isNull(1) ? kMaintenanceUnit : row.text(1); }

}  // namespace

QString WorkerNames(const QString& staffNos) {
    if (staffNos.trimmed().isEmpty())
        return {};
    // The pieces are looked up as they stand, blanks included.
    const QStringList pieces = staffNos.split(QLatin1Char(','));
    db::NoTimeout noLimit;
    QList<std::pair<QString, QString>> found;
    // One placeholder is bound per piece. There is at least one, since blank values returned
    // above.
    const db::Status read = db::forEach(QStringLiteral("SELECT 工号, 姓名 FROM 员工档案 WHERE 工号 IN (") +
                                            db::Placeholders(pieces.size()) + QStringLiteral(") ORDER BY 工号"),
                                        db::ValuesOf(pieces), [&](const db::Rows& row) {
                                            found.append({row.text(0), NameOf(row)});
                                        });
    if (!read)
        return {};
    return JoinNames(found);
}

db::Result<StaffNames> StaffNames::Read() {
    StaffNames staff;
    db::NoTimeout noLimit;
    const db::Status read = db::forEach(QStringLiteral("SELECT 工号, 姓名 FROM 员工档案"), {},
                                        [&](const db::Rows& row) { staff.names_.insert(row.text(0), NameOf(row)); });
    if (!read)
        return read.error();
    return staff;
}

QString StaffNames::NamesOf(const QString& staffNos) const {
    if (staffNos.trimmed().isEmpty())
        return {};
    if (const auto known = memo_.constFind(staffNos); known != memo_.constEnd())
        return *known;
    QList<std::pair<QString, QString>> found;
    QStringList seen;  // IN matches each staff member once, however often listed
    for (const QString& piece : staffNos.split(QLatin1Char(','))) {
        const auto it = names_.constFind(piece);
        // Numbers not on the staff are dropped: "7,x,7" gives the name of 7 once.
        if (it == names_.constEnd() || seen.contains(piece))
            continue;
        seen << piece;
        found.append({piece, *it});
    }
    // The whole value is the key, so "1,2" and "2,1" are kept separately though their names are
    // equal.
    return *memo_.insert(staffNos, JoinNames(found));
}

}  // namespace repair
