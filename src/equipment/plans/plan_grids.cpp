#include "equipment/plans/plan_grids.h"

#include <QFontMetricsF>
#include <QSet>
#include <QStringView>
#include <QTextLayout>
#include <QtMath>

#include "app/conversions.h"
#include "app/list_fill.h"
#include "platform/flex_grid.h"

namespace equipment {

using platform::FlexGrid;

namespace {

const QString kSeqHeader = QStringLiteral("序");
const QString kNameHeader = QStringLiteral("设备名称");
const QString kContentHeader = QStringLiteral("维保内容");
constexpr int kContentWidth = 2500;
constexpr int kCostWidth = 1000;
constexpr int kListSeqWidth = 400;
constexpr int kListNameWidth = 2000;
constexpr int kTextMargin = 90;

// The measures of the grid's font in twips.
struct TextMeasure {
    explicit TextMeasure(const FlexGrid& grid)
        : metrics(grid.font()),
          perPixelX(grid.twipsPerPixelX()),
          lineHeight(LineHeight(grid) * grid.twipsPerPixelY()) {}
    double width(QStringView line) const { return metrics.horizontalAdvance(line.toString()) * perPixelX; }
    // The height of "德" as laid out, its fallback font included.
    static double LineHeight(const FlexGrid& grid) {
        QTextLayout layout(QStringLiteral("德"), grid.font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(100000);
        layout.endLayout();
        return QFontMetricsF(grid.font()).leading() + line.height();
    }
    QFontMetricsF metrics;
    double perPixelX;
    double lineHeight;  // h
};

int LineCount(QStringView text) { return int(text.count(QLatin1Char('\n'))) + 1; }

void Raise(FlexGrid& grid, int row, double height) {
    const int twips = qRound(height);
    if (twips > grid.rowHeight(row))
        grid.setRowHeight(row, twips);
}

void GrowNewRow(FlexGrid& grid, int row, int col, const TextMeasure& m) {
    const QStringView text = grid.textView(row, col);
    const int w = grid.colWidth(col);
    int n = LineCount(text) + 1;
    if (w > 0)
        for (QStringView line : text.split(QLatin1Char('\n'))) {
            const double needed = m.width(line) + kTextMargin;
            if (needed > w) {
                const int t = qRound(needed);
                n += t / w + (t % w ? 1 : 0);
            }
        }
    Raise(grid, row, n * m.lineHeight + m.lineHeight);
}

void GrowToText(FlexGrid& grid, int row, int col, const TextMeasure& m) {
    Raise(grid, row, LineCount(grid.textView(row, col)) * m.lineHeight + kTextMargin);
}

}  // namespace

QString PlanAmount(const QVariant& amount) { return app::FormatFixed(amount, 2); }

QString CellText(const QString& content) {
    return content.contains(QLatin1Char('\r')) ? QString(content).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                               : content;
}

void LayOutYearlyMatrix(FlexGrid& grid, const MatrixLook& look) {
    grid.setMergeCells(FlexGrid::MergeMode::Free);
    grid.setRows(3);
    grid.setCols(kMatrixCols);
    grid.setFixedRows(2);
    for (int c = MatrixIdCol(1); c <= kMatrixCodeCol; ++c)
        grid.setColWidth(c, 0);
    grid.setFixedCols(2);
    grid.setTextMatrix(0, 0, kSeqHeader);
    grid.setTextMatrix(0, 1, kNameHeader);
    grid.setTextMatrix(1, 0, kSeqHeader);
    grid.setTextMatrix(1, 1, kNameHeader);
    grid.setFixedAlignment(0, FlexGrid::CellAlign::Centre);
    grid.setFixedAlignment(1, FlexGrid::CellAlign::Centre);
    if (look.seqWidth >= 0)
        grid.setColWidth(0, look.seqWidth);
    if (look.nameWidth >= 0)
        grid.setColWidth(1, look.nameWidth);
    for (int m = 1; m <= 12; ++m) {
        const int content = MatrixContentCol(m), cost = MatrixCostCol(m);
        grid.setTextMatrix(0, content, MonthText(m));
        grid.setTextMatrix(0, cost, MonthText(m));
        grid.setTextMatrix(1, content, kContentHeader);
        grid.setTextMatrix(1, cost, QStringLiteral("预算"));
        grid.setColWidth(content, kContentWidth);
        grid.setColWidth(cost, kCostWidth);
        grid.setFixedAlignment(content, FlexGrid::CellAlign::Centre);
        grid.setFixedAlignment(cost, FlexGrid::CellAlign::Centre);
        grid.setColAlignment(cost, FlexGrid::CellAlign::Right);
    }
    grid.setMergeRow(0, true);
    grid.setMergeCol(0, true);
    grid.setMergeCol(1, true);
    grid.setRows(2);
}

void LayOutMonthlyList(FlexGrid& grid) {
    grid.setMergeCells(FlexGrid::MergeMode::Never);
    grid.setMergeRow(0, false);
    grid.setMergeCol(0, false);
    grid.setMergeCol(1, false);
    grid.setRows(1);
    grid.setCols(kListCols);
    grid.setFixedCols(2);
    grid.setTextMatrix(0, kListSeq, kSeqHeader);
    grid.setTextMatrix(0, kListEquipment, kNameHeader);
    grid.setTextMatrix(0, kListContent, kContentHeader);
    grid.setTextMatrix(0, kListCost, QStringLiteral("费用"));
    grid.setTextMatrix(0, kListId, QString());
    grid.setTextMatrix(0, kListCode, QString());
    grid.setColWidth(kListEquipment, kListNameWidth);
    grid.setColWidth(kListCost, kCostWidth);
    grid.setColWidth(kListSeq, kListSeqWidth);
    grid.setColWidth(kListId, 0);
    grid.setColWidth(kListCode, 0);
    grid.setColAlignment(kListCost, FlexGrid::CellAlign::Right);
    const int width = qRound(grid.width() * grid.twipsPerPixelX());
    grid.setColWidth(kListContent, std::max(0, width - kListSeqWidth - kListNameWidth - kCostWidth - 400));
}

void FillYearlyMatrix(FlexGrid& grid, const QList<MaintenancePlanLine>& lines, const MatrixLook& look) {
    const TextMeasure measure(grid);
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    grid.setRows(2);
    // One row per equipment: the rows are made at once.
    int equipmentRows = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (i == 0 || lines[i].equipment != lines[i - 1].equipment)
            ++equipmentRows;
    grid.setRows(2 + equipmentRows);
    int row = 1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const MaintenancePlanLine& line = lines[i];
        const bool newRow = i == 0 || line.equipment != lines[i - 1].equipment;
        if (newRow) {
            ++row;
            grid.setTextMatrix(row, 0, QString::number(row - 1));
            grid.setTextMatrix(row, 1, line.equipment + QLatin1Char(' ') + line.name);
            grid.setTextMatrix(row, kMatrixCodeCol, line.equipment);
        }
        const int m = MonthOfText(line.month);
        if (m == 0)
            continue;
        const int content = MatrixContentCol(m);
        grid.setTextMatrix(row, content, CellText(line.content));
        grid.setTextMatrix(row, MatrixCostCol(m), PlanAmount(line.cost));
        grid.setTextMatrix(row, MatrixIdCol(m), QString::number(line.id));
        if (newRow && look.growth == RowGrowth::LineUnits)
            GrowNewRow(grid, row, content, measure);
        else
            GrowToText(grid, row, content, measure);
    }
    if (row >= 2)
        grid.setRow(row);
    grid.setRedraw(redraw);
}

db::Status LoadYearlyMatrix(FlexGrid& grid, const QString& number, const MatrixLook& look) {
    const db::Result<QList<MaintenancePlanLine>> lines = ReadPlanLines(number);
    if (!lines) {
        grid.setRows(2);
        return lines.error();
    }
    FillYearlyMatrix(grid, *lines, look);
    return {};
}

void WriteMonthlyRow(FlexGrid& grid, int row, const MaintenancePlanLine& line) {
    grid.setTextMatrix(row, kListSeq, QString::number(row));
    grid.setTextMatrix(row, kListEquipment, line.equipment + QLatin1Char(' ') + line.name);
    grid.setTextMatrix(row, kListContent, CellText(line.content));
    grid.setTextMatrix(row, kListCost, line.cost.isNull() ? QStringLiteral("0.00") : PlanAmount(line.cost));
    grid.setTextMatrix(row, kListId, QString::number(line.id));
    grid.setTextMatrix(row, kListCode, line.equipment);
}

db::Status LoadMonthlyList(FlexGrid& grid, const QString& number, const QString& month) {
    const TextMeasure measure(grid);
    const db::Result<int> filled = app::FillGridRows(
        grid, MonthLinesStatement(number, month),
        [&measure](FlexGrid& g, int row, const db::Rows& record) {
            WriteMonthlyRow(g, row, LineOfRow(record));
            GrowNewRow(g, row, kListContent, measure);
            return true;
        },
        app::ListFill{.currentOnLast = true});
    if (!filled)
        return filled.error();
    return {};
}

void GrowForNewRow(FlexGrid& grid, int row, int col) { GrowNewRow(grid, row, col, TextMeasure(grid)); }

void GrowForText(FlexGrid& grid, int row, int col) { GrowToText(grid, row, col, TextMeasure(grid)); }

}  // namespace equipment
