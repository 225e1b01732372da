/*
 * Keeps a project's confirmation sheet, one row of 零星工程确认单, together with its funding lines, rows
 * of 零星工程资金 tied to it by 确认单编号. Creating and updating follow one path: open a transaction, write
 * the sheet row, write the lines, commit last, so that an early return leaves nothing behind.
 * Reading goes from the project number to the sheet and from the sheet's number to its lines, and
 * the pair can be compared later with a fresh reading. Database failures come back as errors,
 * while a project without a sheet gives an empty optional.
 */
#include "projects/confirmation/sheet_store.h"

#include "app/conversions.h"
#include "app/lenient_scaled.h"
#include "db/claim.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"

namespace projects {

namespace {

// The order must match TextValues, because the INSERT and the UPDATE of a sheet pair these names
// with its values by position.
const QStringList kTextColumns = {QStringLiteral("出资方"), QStringLiteral("施工队伍"), QStringLiteral("材料选用"),
                                  QStringLiteral("人工费"), QStringLiteral("约定"),     QStringLiteral("预算")};

// Never Null: a blank box is an empty text.
QString NotNull(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// Read and formatted at the same two places; the two numbers have to change together.
QString Money(const QString& text) { return app::FormatScaled(app::LenientScaled(text, 2), 2); }

QVariantList TextValues(const SheetTexts& t) {
    return {NotNull(t.出资方), NotNull(t.施工队伍), NotNull(t.材料选用),
            NotNull(t.人工费), NotNull(t.约定),     Money(t.预算)};
}

// Every line is written, changed or not; a saved line that another user
// deleted meanwhile is written again.
db::Status WriteLines(const QString& number, const FundingLines& lines) {
    // Needs the caller's open transaction: the first failing line ends the loop, and the lines
    // already written are undone only by the caller's rollback.
    for (const FundingLine& line : lines) {
        const AccountColumns account = AccountOf(line.account);
        // A line that is not proportional stores Null here, whatever text its ratio still holds;
        // FundingLineOf turns that back into an empty text.
        const QVariant ratio = line.proportional ? QVariant(app::FormatScaled(
                                                       app::LenientScaled(line.ratio, kRatioPlaces), kRatioPlaces))
                                                 : QVariant();
        // Both statements below share this order. The UPDATE puts the line's ID and the sheet
        // number after the values, the INSERT puts the sheet number before them.
        const QVariantList values = {
            NotNull(line.channel), line.proportional ? 1 : 0, ratio, Money(line.amount), account.code, account.name};
        // An empty ID marks a line that was never saved and goes straight to the INSERT. The
        // UPDATE also asks for the sheet number, so an ID belonging to another sheet is not
        // overwritten.
        if (!line.id.isEmpty()) {
            const db::Result<int> changed = db::execute(
                QStringLiteral("UPDATE 零星工程资金 SET 资金 = ?, 按比例 = ?, 比例 = ?, 金额 = ?, 对应科目 = ?,"
                               " 科目名称 = ? WHERE ID = ? AND 确认单编号 = ?"),
                values + QVariantList{line.id.toLongLong(), number});
            if (!changed)
                return changed.error();
            if (*changed > 0)
                continue;
        }
        // The INSERT names no ID, so a line written again gets a new one. `lines` is const and
        // does not learn it: the caller has to read the sheet again before saving or deleting by
        // ID.
        const db::Result<int> added = db::execute(
            QStringLiteral("INSERT INTO 零星工程资金 (确认单编号, 资金, 按比例, 比例, 金额, 对应科目, 科目名称)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{number} + values);
        if (!added)
            return added.error();
    }
    return {};
}

}  // namespace

// Should a project have several sheets, the one with the lowest ID is taken; InsertSheet looks for
// another user's sheet in the same order.
db::Result<std::optional<SheetRecord>> SheetOfProject(const QString& projectNo) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT ID, 编号, 出资方, 施工队伍, 材料选用, 人工费, 约定, 预算 FROM 零星工程确认单"
                       " WHERE 工程编号 = ? ORDER BY ID"),
        {projectNo});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<SheetRecord>();
    SheetRecord sheet;
    sheet.编号 = row->text(QStringLiteral("编号"));
    // Filled by position in the member order of SheetTexts. The budget is brought to two places
    // here, so that the same stored number always gives the same text when two readings are
    // compared.
    sheet.texts = {row->text(QStringLiteral("出资方")),   row->text(QStringLiteral("施工队伍")),
                   row->text(QStringLiteral("材料选用")), row->text(QStringLiteral("人工费")),
                   row->text(QStringLiteral("约定")),     app::FormatFixed(row->value(QStringLiteral("预算")), 2)};
    return std::optional<SheetRecord>(sheet);
}

db::Result<std::optional<StoredSheet>> ReadStoredSheet(const QString& projectNo) {
    const db::Result<std::optional<SheetRecord>> record = SheetOfProject(projectNo);
    if (!record)
        return record.error();
    if (!*record)
        return std::optional<StoredSheet>();
    // The lines refer to the sheet's number, not to the project, so they can be read only after
    // the sheet.
    const db::Result<FundingLines> lines = LinesOfSheet((*record)->编号);
    if (!lines)
        return lines.error();
    return std::optional<StoredSheet>(StoredSheet{**record, *lines});
}

db::Result<bool> SheetUnchanged(const QString& projectNo, const StoredSheet& read) {
    const db::Result<std::optional<StoredSheet>> now = ReadStoredSheet(projectNo);
    if (!now)
        return now.error();
    // Compares formatted texts, so `read` must come from ReadStoredSheet and not from the boxes: a
    // typed budget of 1000 would differ from the stored "1000.00".
    return *now && **now == read;
}

db::Result<InsertedSheet> InsertSheet(const QString& projectNo, const SheetTexts& texts, const FundingLines& lines) {
    const int year = platform::Clock::today().year();
    // Opened before the number is claimed, so that a failure in the lines also takes back the
    // sheet row and its number.
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    qint64 serial = 0;
    std::optional<QString> existing;  // the sheet another user gave the project meanwhile
    // Supplies the row for each attempt. `refused` is invalid on the first call, which looks up
    // the serial; on a later call it is valid, and the callback either stops because the project
    // already has a sheet or moves to the next serial. The captured `serial` carries the count
    // between calls.
    const db::Result<db::Claimed> claimed = db::ClaimCode([&](const QVariant& refused) -> db::Result<db::CodeRow> {
        if (refused.isValid()) {
            // Refused for the project's own sheet rather than the number: stop there.
            const db::Result<QVariant> other = db::scalar(
                QStringLiteral("SELECT 编号 FROM 零星工程确认单 WHERE 工程编号 = ? ORDER BY ID"), {projectNo});
            if (!other)
                return other.error();
            if (other->isValid()) {
                // Handed out through a captured variable, because the error returned next only
                // ends the claiming and does not carry the number.
                existing = other->toString();
                return db::DbError{QStringLiteral("-1"), QStringLiteral("这个工程已有确认单")};
            }
            ++serial;
        } else {
            const db::Result<QVariant> largest = db::scalar(QStringLiteral("SELECT MAX(流水号) FROM 零星工程确认单"));
            if (!largest)
                return largest.error();
            // MAX over an empty table is Null, hence the start at 1. With 41 as the largest serial
            // the first attempt uses 42, and after a refusal 43.
            serial = largest->isNull() ? 1 : largest->toLongLong() + 1;
        }
        db::CodeRow row;
        row.table = QStringLiteral("零星工程确认单");
        row.codeColumn = QStringLiteral("编号");
        row.code = SheetNumber(year, serial);
        // The project number, the six text columns and the serial make eight columns; the values
        // below must keep the same order.
        row.columns = QStringList{QStringLiteral("工程编号")} + kTextColumns + QStringList{QStringLiteral("流水号")};
        row.values = QVariantList{projectNo} + TextValues(texts) + QVariantList{serial};
        row.freeColumn = QStringLiteral("工程编号");
        row.freeValue = projectNo;
        return row;
    });
    // Has to come before the test of `claimed`: finding another user's sheet also ends the claim
    // with an error, which would otherwise be reported as a failure.
    if (existing)
        return InsertedSheet{*existing, true};  // the guard rolls back
    if (!claimed)
        return claimed.error();
    const QString number = claimed->row.code.toString();
    if (db::Status s = WriteLines(number, lines); !s)
        return s.error();
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return InsertedSheet{number, false};
}

// The test that the project is neither issued nor revoked stands in the UPDATE's own WHERE, so the
// test and the write are one statement and no separate check has to come before it.
db::Result<SheetSave> UpdateSheet(const QString& number, const SheetTexts& texts, const FundingLines& lines) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    // Becomes "出资方 = ?, 施工队伍 = ?" and so on; the sheet number is bound last, for the WHERE.
    QStringList sets;
    for (const QString& column : kTextColumns)
        sets << column + QStringLiteral(" = ?");
    // An issued sheet has its freeze written from these texts and lines: it stays as issued.
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE 零星工程确认单 SET ") + sets.join(QStringLiteral(", ")) +
            QStringLiteral(" WHERE 编号 = ? AND EXISTS (SELECT 1 FROM 零星工程立项记录 P"
                           " WHERE P.立项编号 = 零星工程确认单.工程编号 AND P.确认单生成日期 IS NULL"
                           " AND P.工程撤销人 IS NULL)"),
        TextValues(texts) + QVariantList{number});
    if (!changed)
        return changed.error();
    // No row matched, either because the sheet is gone or because its project did not pass the
    // EXISTS. Looking for the number alone tells the two apart.
    if (*changed == 0) {  // the guard rolls back
        const db::Result<bool> there = db::exists(QStringLiteral("SELECT ID FROM 零星工程确认单 WHERE 编号 = ?"),
                                                  {number});
        if (!there)
            return there.error();
        return *there ? SheetSave::Taken : SheetSave::Gone;
    }
    // Lines absent from `lines` stay in the table; removing one is DeleteLine's work.
    if (db::Status s = WriteLines(number, lines); !s)
        return s.error();
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return SheetSave::Saved;
}

db::Statement LinesOfSheetStatement(const QString& number) {
    return {QStringLiteral("SELECT ID, 资金, 按比例, 比例, 金额, 对应科目, 科目名称 FROM 零星工程资金"
                           " WHERE 确认单编号 = ? ORDER BY ID"),
            {number}};
}

// Reads by position: 0 to 6 follow the SELECT list of LinesOfSheetStatement, so the two must be
// changed together.
FundingLine FundingLineOf(const db::Rows& r) {
    FundingLine line;
    line.id = r.text(0);
    line.channel = r.text(1);
    line.proportional = r.toBool(2);
    line.ratio = line.proportional && !r.isNull(3) ? app::PlainNumber(r.toDouble(3)) : QString();
    line.amount = app::FormatFixed(r.value(4), 2);
    // Code and name are joined by a space; trimming leaves a code without a name bare, and an
    // empty text when both are missing.
    line.account = (r.text(5) + QLatin1Char(' ') + r.text(6)).trimmed();
    return line;
}

db::Result<FundingLines> LinesOfSheet(const QString& number) {
    FundingLines lines;
    const db::Statement statement = LinesOfSheetStatement(number);
    // If reading breaks off midway, the error is returned and the lines gathered so far are
    // dropped.
    const db::Status read = db::forEach(statement.sql, statement.args,
                                        [&](const db::Rows& r) { lines << FundingLineOf(r); });
    if (!read)
        return read.error();
    return lines;
}

// The number of deleted rows is not looked at, so a line that another user has already removed
// counts as success.
db::Status DeleteLine(const QString& id) {
    const db::Result<int> deleted = db::execute(QStringLiteral("DELETE FROM 零星工程资金 WHERE ID = ?"),
                                                {id.toLongLong()});
    if (!deleted)
        return deleted.error();
    return {};
}

// Department and category are tested inside the subquery, so that a channel without a setting for
// them still appears; in an outer WHERE they would drop it. A channel with two matching settings
// appears twice.
db::Result<QList<ChannelChoice>> ChannelChoices(const QString& department, const QString& category) {
    QList<ChannelChoice> choices;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 零星工程资金渠道.渠道, AA.预算科目, AA.预算科目名称 FROM 零星工程资金渠道 LEFT JOIN"
                       " (SELECT 资金渠道, 预算科目, 预算科目名称 FROM 零星工程资金与科目关系设置"
                       " WHERE 对应部门 = ? AND 工程类别 = ?) AA ON 零星工程资金渠道.渠道 = AA.资金渠道"
                       " ORDER BY 零星工程资金渠道.ID"),
        {department, category}, [&](const db::Rows& r) {
            choices << ChannelChoice{r.text(0), (r.text(1) + QLatin1Char(' ') + r.text(2)).trimmed()};
        });
    if (!read)
        return read.error();
    return choices;
}

// The inner join needs both the project record and its sheet; if either is absent the result is
// empty, not an error.
db::Result<std::optional<IssuedSheet>> IssuedSheetOf(const QString& projectNo) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral(
            "SELECT 零星工程立项记录.立项编号, 零星工程立项记录.工程名称, 零星工程立项记录.工程地址,"
            " 零星工程立项记录.确认单生成日期, 零星工程确认单.预算, 零星工程确认单.编号, 零星工程确认单.出资方"
            " FROM 零星工程立项记录 INNER JOIN 零星工程确认单 ON 零星工程立项记录.立项编号 = 零星工程确认单.工程编号"
            " WHERE 零星工程立项记录.立项编号 = ? ORDER BY 零星工程确认单.ID"),
        {projectNo});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<IssuedSheet>();
    IssuedSheet s;
    // Positions follow the SELECT list, where the budget stands before the sheet's number and
    // funder.
    s.立项编号 = row->text(0);
    s.工程名称 = row->text(1);
    s.工程地址 = row->text(2);
    const QDateTime issued = row->dateTime(3);
    // The date may be Null in the record; it then becomes an empty text.
    s.确认单生成日期 = issued.isValid() ? issued.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
    s.预算 = row->isNull(4) ? QString() : app::PlainNumber(row->toDouble(4));
    s.编号 = row->text(5);
    s.出资方 = row->text(6);
    return std::optional<IssuedSheet>(s);
}

}  // namespace projects
