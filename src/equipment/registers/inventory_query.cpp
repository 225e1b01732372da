/*
 * Turns a set of inventory conditions into either a refusal message or a parameterised SELECT, and
 * runs that statement into the 17-column grid. A caller first asks InventoryRefusal, then builds
 * the statement, then fills a grid that SetUpInventoryGrid has shaped. The heading table, the
 * SELECT list and the date columns form one order: grid column c shows field c - 1, because column
 * 0 holds the row number.
 */
#include "equipment/registers/inventory_query.h"

#include <QColor>

#include "app/conversions.h"
#include "app/list_fill.h"
#include "platform/flex_grid.h"

namespace equipment {

namespace {

struct Heading {
    const char* text;
    int blanks;
};
// In the order of the SELECT list, after the row number. The blanks are appended to the header
// before its width is measured, so they set the column's starting width.
const Heading kHeadings[] = {
    {"序", 2},       {"设备类型", 6},     {"设备编号", 0}, {"设备名称", 3},   {"型号", 0},         {"规格", 3},
    {"品牌", 0},     {"主要技术指标", 2}, {"安放地点", 1}, {"启用日期", 0},   {"保修截止日期", 0}, {"使用年限", 0},
    {"保养周期", 0}, {"保养周期单位", 0}, {"设备状态", 0}, {"设备供应商", 2}, {"所属业委会", 2}};
constexpr int kColumns = 17;
// Column 9 reads field 8 of the SELECT. A field added before it moves this number too.
constexpr int kFirstDateColumn = 9;  // 启用日期, then 保修截止日期

// The condition " AND column IN (?, ...)" with its values, when switched on.
void AddCondition(QString& sql, QVariantList& args, const char* column, const std::optional<QStringList>& values) {
    // A condition switched off adds neither text nor values, so the placeholders and the arguments
    // stay in step.
    if (!values)
        return;
    // The column name goes into the text as it is, so it must be a literal from the code; the
    // values are only bound. Two names give " AND SB.名称 IN (?, ?)".
    sql += QStringLiteral(" AND ") + QString::fromUtf8(column) + QStringLiteral(" IN (") +
           db::Placeholders(values->size()) + QLatin1Char(')');
    args += db::ValuesOf(*values);
}

}  // namespace

QString InventoryRefusal(const InventoryConditions& c) {
    // Departments have no switch: an empty list stops the query, while the other conditions stop
    // it only when switched on and left empty.
    if (c.departments.isEmpty())
        return QStringLiteral("请选择统计的部门或者你没有的查看勾选部门的权限！");
    if (c.categories && c.categories->isEmpty())
        return QStringLiteral("请选择设备类别！");
    if (c.names && c.names->isEmpty())
        return QStringLiteral("请选择设备名称！");
    if (c.states && c.states->isEmpty())
        return QStringLiteral("请选择设备状态！");
    if (c.committees && c.committees->isEmpty())
        return QStringLiteral("请选择所属业委会！");
    return {};
}

db::Statement InventoryStatement(const InventoryConditions& c) {
    // The inner join leaves out equipment whose 类型 matches no category.
    QString sql = QStringLiteral(
                      "SELECT SL.名称 AS 设备类型, SB.编号, SB.名称, SB.型号, SB.规格, SB.品牌, SB.主要技术指标,"
                      " SB.安放地点, SB.启用日期, SB.保修截止日期, SB.使用年限, SB.保养周期,"
                      " SB.保养周期单位, SB.设备状态, SB.设备供应商, SB.所属业委会"
                      " FROM 设备 SB INNER JOIN 设备类别 SL ON SB.类型 = SL.编号"
                      " WHERE SB.部门编号 IN (") +
                  db::Placeholders(c.departments.size()) + QLatin1Char(')');
    // The values are bound by position: the departments come first, then each condition in the
    // order its text is appended.
    QVariantList args = db::ValuesOf(c.departments);
    AddCondition(sql, args, "SB.类型", c.categories);
    AddCondition(sql, args, "SB.名称", c.names);
    AddCondition(sql, args, "SB.设备状态", c.states);
    AddCondition(sql, args, "SB.所属业委会", c.committees);
    return {sql, args};
}

void SetUpInventoryGrid(platform::FlexGrid& grid) {
    grid.setCols(kColumns);
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setFixedCols(4);
    for (int c = 0; c < kColumns; ++c) {
        const QString header = QString::fromUtf8(kHeadings[c].text) + QString(kHeadings[c].blanks, QLatin1Char(' '));
        grid.setTextMatrix(0, c, header);
        grid.setColWidth(c, grid.twipsToShow(header));
        grid.setFixedAlignment(c, platform::FlexGrid::CellAlign::Centre);
        grid.setColAlignment(c, c < 4 ? platform::FlexGrid::CellAlign::Centre : platform::FlexGrid::CellAlign::Left);
    }
}

db::Result<int> FillInventoryGrid(platform::FlexGrid& grid, const db::Statement& statement) {
    app::ListFill options;
    options.widenFrom = 1;
    options.widenTo = kColumns - 1;
    // The band starts at column 4, the first one that is not fixed.
    options.band = {QColor(208, 218, 250), 4, kColumns - 1};
    // One list of texts serves every row: a long list pays for no allocation per row.
    QStringList texts(kColumns);
    return app::FillGridRows(
        grid, statement,
        [&texts](platform::FlexGrid& g, int row, const db::Rows& record) {
            texts[0] = QString::number(row);
            for (int c = 1; c < kColumns; ++c)
                texts[c] = c == kFirstDateColumn || c == kFirstDateColumn + 1 ? app::DateText(record.value(c - 1))
                                                                              : record.text(c - 1);
            g.setRowTexts(row, texts);
            return true;
        },
        options);
}

}  // namespace equipment
