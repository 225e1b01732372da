/*
 * Builds the query for a department's material requisitions, turns its rows into list texts, and
 * reads one requisition for a printed sheet whose fixed layout stands at the end. Rows are read by
 * column number, so a SELECT list and the code reading it must change together. The two layout
 * tables share one coordinate system.
 */
#include "repair/charges/requisition_rules.h"

#include <QStringBuilder>
#include <cmath>

#include "app/conversions.h"

namespace repair {

std::optional<db::Statement> RequisitionStatement(const RequisitionFilter& filter) {
    db::Statement s{
        QStringLiteral("SELECT KC领用单.领用单编号, KC领用单.提交日期, KC领用单.领用日期, KC领用单.仓库编号,"
                       " KC领用单.部门编号, KC领用单.领用人工号, KC领用单.材料编号, KC领用单.材料名称, KC领用单.规格,"
                       " KC领用单.单位, KC领用单.领出数量, KC领用单.维修单编号, KC仓库设置.仓库名称, 员工档案.姓名"
                       " FROM KC领用单 INNER JOIN KC仓库设置 ON KC领用单.仓库编号 = KC仓库设置.仓库编号"
                       " INNER JOIN 员工档案 ON KC领用单.领用人工号 = 员工档案.工号"
                       " WHERE KC领用单.部门编号 = ?"),
        {filter.departmentCode}};
    // This filter stands alone: the conditions on recipient and order below are then skipped.
    if (filter.uncollectedOnly) {
        s.sql += QStringLiteral(" AND KC领用单.领用日期 IS NULL");
        return s;
    }
    if (filter.byRecipient) {
        const QStringList parts = filter.recipientText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The first word counts as the staff number: "1023 name" gives 1023. Blank text yields no
        // statement at all, instead of one that lists all recipients.
        if (parts.isEmpty())
            return std::nullopt;
        s.sql += QStringLiteral(" AND KC领用单.领用人工号 = ?");
        s.args << parts.first();
    }
    if (filter.byOrder) {
        s.sql += QStringLiteral(" AND KC领用单.维修单编号 = ?");
        s.args << filter.orderNo;
    }
    return s;
}

QString QuantityText(const QVariant& stored) {
    // Tested first, since a null number could otherwise convert to 0 and read as a real quantity.
    if (stored.isNull())
        return {};
    // Integers skip the double, which cannot hold all values beyond 2^53 exactly.
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int)
        return stored.toString();
    bool number = false;
    const double value = stored.toDouble(&number);
    // Whole quantities, the usual case, need no floating-point formatting.
    if (number && value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value)))
        return QString::number(qint64(value));
    // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3. Text that is no number comes
    // back as stored.
    return number ? QString::number(value, 'g', 15) : stored.toString();
}

QStringList RequisitionRowTexts(const db::Rows& row) {
    // The return type is spelled out because % builds a lazy expression that refers to its
    // operands; the string must be formed before those temporaries die.
    const auto pair = [&](int code, int name) -> QString { return row.text(code) % QLatin1Char(' ') % row.text(name); };
    return {row.text(11),
            pair(5, 13),
            app::DateText(row.value(1)),
            pair(3, 12),
            row.text(0),
            row.text(6) % QLatin1Char(' ') % row.text(7) % QLatin1String(" [") % row.text(8) % QLatin1Char(']'),
            QuantityText(row.value(10)),
            app::DateText(row.value(2))};
}

// Takes what follows the last dash: "A-12-0007" gives "0007". Without a dash the whole number
// comes back.
QString SerialOf(const QString& requisitionNo) { return requisitionNo.section(QLatin1Char('-'), -1); }

db::Result<RequisitionSheetData> ReadRequisitionSheet(const QString& requisitionNo) {
    RequisitionSheetData sheet;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT KC领用单.领用单编号, KC仓库设置.仓库名称, KC领用单.材料编号, KC领用单.材料名称,"
                       " KC领用单.规格, KC领用单.单位, KC领用单.领出数量, 员工档案.姓名"
                       " FROM KC领用单 INNER JOIN 员工档案 ON KC领用单.领用人工号 = 员工档案.工号"
                       " INNER JOIN KC仓库设置 ON KC领用单.仓库编号 = KC仓库设置.仓库编号"
                       " WHERE KC领用单.领用单编号 = ?"),
        {requisitionNo}, [&](const db::Rows& row) {
            // Filled by position, so the values must follow the struct's member order. The leading
            // true is set here alone and marks that a row was found.
            sheet = {true,        row.text(0), row.text(1), row.text(2),
                     row.text(3), row.text(4), row.text(5), QuantityText(row.value(6)),
                     row.text(7)};
            return false;  // the first row fills the sheet
        });
    if (!read)
        return read.error();
    // A number that matches no row is no error: the sheet returns as it was created.
    return sheet;
}

// Entries 13 to 21 have a null text and give just place and font for a value, such as (1050, 870)
// beside 编号： at (405, 870).
const std::array<SheetLabel, 23> kSheetLabels{{
    {4380, 210, "宋体", 18, true, "物 品 领 用 单"}, {405, 870, "黑体", 10.5, true, "编号："},
    {405, 1290, "黑体", 10.5, true, "仓库："},       {405, 1740, "黑体", 10.5, true, "物品编号"},
    {4080, 1740, "黑体", 10.5, true, "物品名称"},    {405, 2190, "黑体", 10.5, true, "型号/规格"},
    {7140, 2190, "黑体", 10.5, true, "单位"},        {8490, 2190, "黑体", 10.5, true, "领用数量"},
    {405, 2640, "黑体", 10.5, true, "领用人"},       {5280, 2640, "黑体", 10.5, true, "发货人"},
    {7740, 2640, "黑体", 10.5, true, "发货日期"},    {420, 3090, "黑体", 10.5, true, "备注"},
    {7350, 4530, "黑体", 10.5, true, "打印日期："},  {1050, 870, "宋体", 10.5, false, nullptr},
    {1050, 1290, "宋体", 10.5, false, nullptr},      {1530, 1740, "宋体", 10.5, false, nullptr},
    {5100, 1740, "宋体", 10.5, false, nullptr},      {1530, 2190, "宋体", 10.5, false, nullptr},
    {7815, 2190, "宋体", 10.5, false, nullptr},      {10350, 2190, "宋体", 10.5, false, nullptr},
    {1230, 2640, "宋体", 10.5, false, nullptr},      {8400, 4530, "宋体", 10.5, false, nullptr},
    {2550, 2640, "黑体", 10.5, true, "领用人签字"},
}};

// The first four lines are the outer border, with weight 2. Inner rows are 450 high, from 1620 to
// 2070, 2520 and 2970, and captions start 120 below a row's top line, so moving a row means
// changing both tables.
const std::array<SheetLine, 21> kSheetLines{{
    {300, 1620, 11100, 1620, 2}, {300, 1600, 300, 4470, 2},   {11100, 1620, 11100, 4470, 2},
    {300, 4470, 11100, 4470, 2}, {1440, 1620, 1440, 2520, 1}, {3990, 1620, 3990, 2070, 1},
    {5030, 1620, 5030, 2085, 1}, {300, 2070, 11100, 2070, 1}, {300, 2520, 11100, 2520, 1},
    {7080, 2070, 7080, 2520, 1}, {7650, 2070, 7650, 2520, 1}, {8400, 2070, 8400, 2520, 1},
    {9450, 2070, 9450, 2520, 1}, {1140, 2520, 1140, 2970, 1}, {5220, 2520, 5220, 2970, 1},
    {6000, 2520, 6000, 2970, 1}, {8700, 2520, 8700, 2970, 1}, {7650, 2520, 7650, 2970, 1},
    {300, 2970, 11100, 2970, 1}, {3720, 2520, 3720, 2970, 1}, {2490, 2520, 2490, 2970, 1},
}};

}  // namespace repair
