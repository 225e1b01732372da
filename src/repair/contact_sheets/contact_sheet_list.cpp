/*
 * Builds and runs the query behind the contact-sheet grid. LoadContactSheets takes the SQL and its
 * arguments from ContactSheetStatement and turns each result row into a ContactSheetRow; on an
 * error the rows read so far are dropped. Two orders must stay in step: the SELECT columns with
 * the indexes in ReadContactSheetRow, and the question marks with the argument list.
 */
#include "repair/contact_sheets/contact_sheet_list.h"

#include "app/conversions.h"

namespace repair {

namespace {

// The latest print of each sheet by anyone, and who made it: per sheet and
// time one name, so that a sheet is listed once however many printed it.
const QString kLastPrints = QStringLiteral(
    " LEFT JOIN (SELECT 联系单号, MAX(打印日期) AS Prt日期 FROM PG工作联系单打印记录 GROUP BY 联系单号) P"
    " ON P.联系单号 = s.联系单编号"
    " LEFT JOIN (SELECT 联系单号, 打印日期, MAX(姓名) AS 姓名 FROM PG工作联系单打印记录 GROUP BY 联系单号, 打印日期) W"
    " ON W.联系单号 = P.联系单号 AND W.打印日期 = P.Prt日期");

// A count of 2 gives "f.区域DH LIKE ? OR f.区域DH LIKE ?". A count of 0 gives "", which would break
// the brackets around it, so the caller tests for it.
QString Terms(const QString& column, qsizetype count) {
    QStringList terms;
    for (qsizetype i = 0; i < count; ++i)
        terms << column + QStringLiteral(" LIKE ?");
    return terms.join(QStringLiteral(" OR "));
}

// A text without a blank comes back whole; one that begins with a blank gives "".
QString FirstWord(const QString& text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

}  // namespace

db::Statement ContactSheetStatement(const ContactSheetFilter& filter) {
    const qsizetype n = filter.areaCodes.size();
    // f is the order that carries the sheet, o the one the sheet was raised from. The inner joins
    // drop a sheet that lacks either; the left joins keep it when its department or post is unset,
    // as on a pending sheet.
    QString sql = QStringLiteral(
        "SELECT s.联系单编号, f.编号, s.任务单号, s.联系原因, s.勘查人, s.经办人, s.联系单日期, s.处理结果,"
        " s.处理日期, s.处理人, d.职能部门名称, g.岗位名称, s.工号, s.PG派工单ID, P.Prt日期, W.姓名"
        " FROM PG工作联系单 s"
        " INNER JOIN PG派工单 f ON f.联系单编号 = s.联系单编号"
        " INNER JOIN PG派工单 o ON o.编号 = s.任务单号"
        " LEFT JOIN 职能部门new d ON d.职能部门编号 = s.部门"
        " LEFT JOIN 岗位信息new g ON g.岗位代号 = s.岗位");
    sql += kLastPrints;
    // The upper bound is exclusive: a sheet dated exactly at days.until is not listed.
    sql += QStringLiteral(" WHERE s.联系单日期 >= ? AND s.联系单日期 < ?");
    sql += filter.pending ? QStringLiteral(" AND s.处理日期 IS NULL") : QStringLiteral(" AND s.处理日期 IS NOT NULL");
    // EXISTS rather than a join: an office paired with several areas would otherwise repeat the
    // sheet once per area.
    sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM 区域对应管理处 a WHERE a.管理处码 = o.管理处");
    // Without codes only the office pairing is required, and the list is not narrowed by area.
    if (n > 0)
        sql += QStringLiteral(" AND (") + Terms(QStringLiteral("f.区域DH"), n) + QStringLiteral(" OR ") +
               Terms(QStringLiteral("o.区域DH"), n) + QStringLiteral(" OR ") + Terms(QStringLiteral("a.区域码"), n) +
               QStringLiteral(")");
    sql += QStringLiteral(") ORDER BY s.联系单编号, s.联系单日期");

    QVariantList args{filter.days.from, filter.days.until};
    // One run for each of the three Terms groups, in their order. Codes A and B give %A%, %B%
    // three times over, eight arguments with the two dates.
    for (int run = 0; run < 3; ++run)
        for (const QString& code : filter.areaCodes)
            args << QStringLiteral("%") + code + QStringLiteral("%");
    return {sql, args};
}

ContactSheetRow ReadContactSheetRow(const db::Rows& row) {
    ContactSheetRow r;
    r.联系单编号 = row.text(0);
    r.编号 = row.text(1);
    r.任务单号 = row.text(2);
    r.联系原因 = row.text(3);
    r.勘查人 = row.text(4);
    r.经办人 = FirstWord(row.text(5));
    r.联系单日期 = app::DateText(row.value(6));
    r.处理结果 = row.text(7);
    r.处理日期 = app::DateText(row.value(8));
    r.处理人 = row.text(9);
    r.职能部门名称 = row.text(10);
    r.岗位名称 = row.text(11);
    r.工号 = row.text(12);
    r.PG派工单ID = row.toInt(13);
    // No print date means that the join found no print, and 最后打印 stays "".
    if (!row.isNull(14))
        r.最后打印 = row.text(15) + QLatin1Char(' ') + app::MinuteTimeText(row.value(14));
    return r;
}

db::Result<QList<ContactSheetRow>> LoadContactSheets(const ContactSheetFilter& filter) {
    QList<ContactSheetRow> rows;
    const db::Statement statement = ContactSheetStatement(filter);
    const db::Status read = db::forEach(statement.sql, statement.args,
                                        [&](const db::Rows& row) { rows << ReadContactSheetRow(row); });
    if (!read)
        return read.error();
    return rows;
}

}  // namespace repair
