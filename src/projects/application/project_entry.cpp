/*
 * Builds project numbers and writes the entered fields to 零星工程立项记录, as a new row or over an
 * existing one. Insert and update share one column list and one value list, matched by position.
 * An insert offers candidate numbers to the claim until one is accepted; an update carries its
 * conditions in the statement itself and reports whether a row was hit.
 */
#include "projects/application/project_entry.h"

#include "app/conversions.h"
#include "db/query.h"
#include "platform/clock.h"

namespace projects {

namespace {

// The order must match FieldValues entry by entry; a column added here needs its value at the same
// place there.
const QStringList kFieldColumns = {
    QStringLiteral("工程名称"), QStringLiteral("申报人"),   QStringLiteral("申报日期"),
    QStringLiteral("工程地址"), QStringLiteral("工程类别"), QStringLiteral("工程期限"),
    QStringLiteral("急修项目"), QStringLiteral("工程介绍"), QStringLiteral("业委会要求")};

QVariantList FieldValues(const ProjectFields& f) {
    return {f.工程名称,
            f.申报人,
            db::dateTimeText(f.申报日期.startOfDay()),
            app::TextOrNull(f.工程地址),
            f.工程类别,
            app::TextOrNull(f.工程期限),
            app::TextOrNull(f.急修项目),
            app::TextOrNull(f.工程介绍),
            app::TextOrNull(f.业委会要求)};
}

}  // namespace

// A letter of spaces counts as none. The serial is padded, not cut: 12 becomes 00000012, while a
// nine-digit serial keeps all its digits.
QString ProjectNumber(const QString& letter, const QString& officeCode, int year, qint64 serial) {
    const QString prefix = letter.trimmed().isEmpty() ? QStringLiteral("LX") : letter.trimmed();
    return prefix + QLatin1Char('-') + officeCode + QLatin1Char('(') + QString::number(year) + QStringLiteral(")-") +
           QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
}

db::Result<NewProject> InsertProject(const ProjectFields& fields, const QString& letter, const QString& officeCode,
                                     const QString& department, const QString& staffNo) {
    // Kept outside the lambda so that it survives from one attempt to the next.
    qint64 serial = 0;
    const db::Result<db::Claimed> claimed = db::ClaimCode([&](const QVariant& refused) -> db::Result<db::CodeRow> {
        // A valid value means the last number was refused. Stepping on from it matters, because
        // reading the maximum again could give the same serial: with a maximum of 11, the attempts
        // are 12, 13, 14.
        if (refused.isValid()) {
            ++serial;
        } else {
            const db::Result<QVariant> largest = db::scalar(QStringLiteral("SELECT MAX(流水号) FROM 零星工程立项记录"));
            if (!largest)
                return largest.error();
            // An empty table gives Null, and numbering starts at 1.
            serial = largest->isNull() ? 1 : largest->toLongLong() + 1;
        }
        db::CodeRow row;
        row.table = QStringLiteral("零星工程立项记录");
        row.codeColumn = QStringLiteral("立项编号");
        row.code = ProjectNumber(letter, officeCode, platform::Clock::today().year(), serial);
        row.columns = kFieldColumns + QStringList{QStringLiteral("流水号"), QStringLiteral("对应管理处"),
                                                  QStringLiteral("对应部门"), QStringLiteral("CzyDH"),
                                                  QStringLiteral("UpdateDate")};
        row.values = FieldValues(fields) +
                     QVariantList{serial, officeCode, department, staffNo, db::dateTimeText(platform::Clock::now())};
        return row;
    });
    if (!claimed)
        return claimed.error();
    // The number comes from the claimed row, as earlier attempts may have been refused.
    return NewProject{claimed->id, claimed->row.code.toString()};
}

db::Result<bool> UpdateProject(const QString& number, const ProjectFields& fields) {
    QStringList sets;
    for (const QString& column : kFieldColumns)
        sets << column + QStringLiteral(" = ?");
    // Checking the state within the UPDATE leaves no gap between check and write in which another
    // user could submit the project.
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE 零星工程立项记录 SET ") + sets.join(QStringLiteral(", ")) +
            QStringLiteral(" WHERE 立项编号 = ? AND 提交审批日期 IS NULL AND 作废日期 IS NULL"),
        FieldValues(fields) + QVariantList{number});
    if (!changed)
        return changed.error();
    // No row changed means the project was submitted, voided or not found under this number.
    return *changed > 0;
}

}  // namespace projects
