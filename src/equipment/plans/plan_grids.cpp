/*
 * Sets a grid up as the yearly matrix or the monthly list, fills it from plan lines and raises
 * rows until the wrapped text has room. The layout has to come first, because the fills write data
 * rows and rely on the headings, columns and word wrap it has set. Matrix lines pass, one piece of
 * equipment at a time, through a writer that makes a row of each piece and must be closed with
 * finish. Monthly lines go through the shared row filler, one line to a row. A fill keeps one text
 * measure for its whole length, and row heights change through Raise, which never lowers a row.
 */
#include "equipment/plans/plan_grids.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QStringView>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>
#include <algorithm>
#include <utility>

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
        : font(grid.font()),
          metrics(font),
          perPixelX(grid.twipsPerPixelX()),
          lineHeight(LineHeight(grid) * grid.twipsPerPixelY()) {}
    // A line's width, each distinct line measured once per fill: plan
    // contents repeat the same items from piece to piece.
    double width(QStringView line) const {
        // The key has to own its characters: the view points into text that may be gone while the
        // cache still lives.
        const QString text = line.toString();
        auto known = widths.constFind(text);
        if (known == widths.constEnd())
            known = widths.insert(text, metrics.horizontalAdvance(text) * perPixelX);
        return known.value();
    }
    // The height of "德" as laid out, its fallback font included.
    static double LineHeight(const FlexGrid& grid) {
        QTextLayout layout(QStringLiteral("德"), grid.font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // A line has no height until it is given a width. This one is far wider than the single
        // character needs, so nothing wraps.
        line.setLineWidth(100000);
        layout.endLayout();
        return QFontMetricsF(grid.font()).leading() + line.height();
    }
    // The lines `text` shows in a wrapping cell `width` pixels wide: its
    // text lines, each wrapped as the cell wraps it. Laying out is what a
    // fill would spend its time on, so each distinct text is laid out once
    // per width; a measure lives for one fill, in which the font stays.
    int wrappedLines(const QString& text, double width) const {
        // The width belongs in the key because the same text breaks differently in a wider column.
        // The font does not, since it is fixed for the life of the measure.
        const std::pair<QString, double> key(text, width);
        auto known = wraps.constFind(key);
        if (known == wraps.constEnd())
            known = wraps.insert(key, WrappedLines(text, font, width));
        return known.value();
    }
    static int WrappedLines(QStringView text, const QFont& font, double width) {
        QTextOption wrapping;
        wrapping.setWrapMode(QTextOption::WordWrap);
        int lines = 0;
        for (QStringView line : text.split(QLatin1Char('\n'))) {
            QTextLayout layout(line.toString(), font);
            layout.setTextOption(wrapping);
            layout.beginLayout();
            // Each createLine continues where the last line ended, and setLineWidth decides how
            // much text that line takes. The loop ends when no text is left.
            for (QTextLine shown = layout.createLine(); shown.isValid(); shown = layout.createLine())
                shown.setLineWidth(width);
            layout.endLayout();
            // An empty text line still takes up one line in the cell, hence at least 1.
            lines += std::max(1, layout.lineCount());
        }
        return lines;
    }
    // Stays declared before metrics: members are initialised in declaration order, and metrics is
    // built from this font.
    QFont font;
    QFontMetricsF metrics;
    double perPixelX;
    double lineHeight;  // h
    // Mutable, because the measure is handed around as const and still fills its caches.
    mutable QHash<QString, double> widths;
    mutable QHash<std::pair<QString, double>, int> wraps;
};

int LineCount(QStringView text) { return int(text.count(QLatin1Char('\n'))) + 1; }

// Leaves a row alone that is already high enough, so the months of one row can call this in turn
// and the tallest wins.
void Raise(FlexGrid& grid, int row, double height) {
    const int twips = qRound(height);
    if (twips > grid.rowHeight(row))
        grid.setRowHeight(row, twips);
}

// Works from the text already in the cell, so the cell must be written first. A line too wide for
// the column adds its wrapped lines on top of its own count. One line needing 5200 twips in a
// column of 2500 gives n = 1 + 1 + 3 = 5, and the row becomes 6 line heights.
void GrowNewRow(FlexGrid& grid, int row, int col, const TextMeasure& m) {
    const QStringView text = grid.textView(row, col);
    const int w = grid.colWidth(col);
    int n = LineCount(text) + 1;
    // A hidden column has width 0, which would be divided by below; its text lines alone count
    // then.
    if (w > 0)
        for (QStringView line : text.split(QLatin1Char('\n'))) {
            const double needed = m.width(line) + kTextMargin;
            if (needed > w) {
                const int t = qRound(needed);
                // Division rounded up: 5200 / 2500 is 2 with a remainder, so 3.
                n += t / w + (t % w ? 1 : 0);
            }
        }
    Raise(grid, row, n * m.lineHeight + m.lineHeight);
}

// The lines `text` shows in column `col`: its text lines, each wrapped at
// the column's width when the grid wraps.
int ShownLines(const FlexGrid& grid, int col, const QString& text, const TextMeasure& m) {
    if (!grid.wordWrap())
        return LineCount(text);
    // Column widths are in twips and the text layout works in pixels. The lower bound of 1 keeps
    // the width positive for a hidden or very narrow column.
    return m.wrappedLines(text, std::max(1.0, grid.colWidth(col) / grid.twipsPerPixelX() - grid.cellMarginPixels()));
}

// `text`: the cell's text, as written into it.
void GrowToText(FlexGrid& grid, int row, int col, const QString& text, const TextMeasure& m) {
    Raise(grid, row, ShownLines(grid, col, text, m) * m.lineHeight + kTextMargin);
}

}  // namespace

QString PlanAmount(const QVariant& amount) { return app::FormatFixed(amount, 2); }

// Turns CR LF pairs into single line feeds, the break that the line counting splits on. Text
// without a carriage return is passed back as it is.
QString CellText(const QString& content) {
    return content.contains(QLatin1Char('\r')) ? QString(content).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                               : content;
}

void LayOutYearlyMatrix(FlexGrid& grid, const MatrixLook& look) {
    // The rows are raised for wrapped contents: the cells wrap them.
    grid.setWordWrap(true);
    grid.setMergeCells(FlexGrid::MergeMode::Free);
    // The third row is there while two rows become fixed; the last step drops it and leaves just
    // the headings.
    grid.setRows(3);
    grid.setCols(kMatrixCols);
    grid.setFixedRows(2);
    // Hides columns 26 to 38: the twelve line IDs in 26 to 37 and the equipment code in 38.
    for (int c = MatrixIdCol(1); c <= kMatrixCodeCol; ++c)
        grid.setColWidth(c, 0);
    grid.setFixedCols(2);
    // Both heading rows carry the same text, so that merging columns 0 and 1 can join them into
    // one tall heading.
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
        // The month stands over both of its columns, so that merging row 0 can join the pair.
        // Month 1 has columns 2 and 3, month 12 has 24 and 25.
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
    grid.setWordWrap(true);
    // The same grid may have been the matrix before, so the merging set there is switched off
    // again.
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
    // In the matrix, columns 4 and 5 carry the heading of month 2; here they are the hidden ID and
    // code, so that text is cleared.
    grid.setTextMatrix(0, kListId, QString());
    grid.setTextMatrix(0, kListCode, QString());
    grid.setColWidth(kListEquipment, kListNameWidth);
    grid.setColWidth(kListCost, kCostWidth);
    grid.setColWidth(kListSeq, kListSeqWidth);
    grid.setColWidth(kListId, 0);
    grid.setColWidth(kListCode, 0);
    grid.setColAlignment(kListCost, FlexGrid::CellAlign::Right);
    const int width = qRound(grid.width() * grid.twipsPerPixelX());
    // The content gets what the other columns leave, less a further 400 twips. A grid 10000 twips
    // wide gives 10000 - 400 - 2000 - 1000 - 400 = 6200; a narrow one stops at 0.
    grid.setColWidth(kListContent, std::max(0, width - kListSeqWidth - kListNameWidth - kCostWidth - 400));
}

namespace {

// Writes the matrix one piece at a time: rows are grown in steps and cut
// once at the end, the grid does not draw meanwhile.
class MatrixWriter {
public:
    // Remembers whether the grid was drawing and drops the old data rows. Drawing stays off until
    // finish.
    MatrixWriter(FlexGrid& grid, const MatrixLook& look) : grid_(grid), look_(look), measure_(grid) {
        redraw_ = grid.redraw();
        grid.setRedraw(false);
        grid.setRows(2);
    }
    // The lines of one piece in month order; they are the writer's to change.
    void piece(QList<MaintenancePlanLine>& lines) {
        if (lines.isEmpty())
            return;
        ++row_;
        // Doubling keeps the number of resizes small: 2 rows become 4, then 8. finish cuts the
        // spare ones.
        if (row_ >= grid_.rows())
            grid_.setRows(std::max(row_ + 1, grid_.rows() * 2));
        const MaintenancePlanLine& first = lines.first();
        grid_.setTextMatrix(row_, 0, QString::number(row_ - 1));
        grid_.setTextMatrix(row_, 1, first.equipment + QLatin1Char(' ') + first.name);
        grid_.setTextMatrix(row_, kMatrixCodeCol, first.equipment);
        bool newRow = true;
        for (MaintenancePlanLine& line : lines) {
            const int m = MonthOfText(line.month);
            // A line whose month is not recognised has no column and is skipped. newRow stays set,
            // so the first line actually written still counts as the new row's.
            if (m == 0)
                continue;
            const int content = MatrixContentCol(m);
            // Breaks change in place: the text is the writer's own.
            if (line.content.contains(QLatin1Char('\r')))
                line.content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            grid_.setTextMatrix(row_, content, line.content);
            grid_.setTextMatrix(row_, MatrixCostCol(m), PlanAmount(line.cost));
            grid_.setTextMatrix(row_, MatrixIdCol(m), QString::number(line.id));
            // Both rules need the cell's final text, so the height follows the writing. Under
            // LineUnits the first month written sets the generous height, and later months raise
            // it only if their text needs more.
            if (newRow && look_.growth == RowGrowth::LineUnits)
                GrowNewRow(grid_, row_, content, measure_);
            else
                GrowToText(grid_, row_, content, line.content, measure_);
            newRow = false;
        }
    }
    // Must run after the last piece, even when reading failed: it is what turns drawing back to
    // its earlier state. Without any piece row_ is still 1, so the two heading rows remain and no
    // data row is made current.
    void finish() {
        grid_.setRows(row_ + 1);
        if (row_ >= 2)
            grid_.setRow(row_);
        // The number and the equipment's code and name stay whole.
        app::WidenToLongestTexts(grid_, 0, 1);
        grid_.setRedraw(redraw_);
    }

private:
    FlexGrid& grid_;
    const MatrixLook& look_;
    const TextMeasure measure_;
    bool redraw_ = true;
    // The last heading row; the first piece moves on to row 2.
    int row_ = 1;
};

}  // namespace

void FillYearlyMatrix(FlexGrid& grid, QList<MaintenancePlanLine> lines, const MatrixLook& look) {
    MatrixWriter writer(grid, look);
    QList<MaintenancePlanLine> piece;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Compares with the piece collected so far, not with lines[i - 1], which has already been
        // moved from. Equipment that is not in one run would get several rows.
        if (!piece.isEmpty() && lines[i].equipment != piece.back().equipment) {
            writer.piece(piece);
            piece.clear();
        }
        piece.append(std::move(lines[i]));
    }
    // The last piece has no successor to trigger it. With no lines at all it is empty, and the
    // writer ignores it.
    writer.piece(piece);
    writer.finish();
}

db::Status LoadYearlyMatrix(FlexGrid& grid, const QString& number, const MatrixLook& look) {
    MatrixWriter writer(grid, look);
    const db::Status read = ForEachPlanPiece(number,
                                             [&writer](QList<MaintenancePlanLine>& lines) { writer.piece(lines); });
    // Runs before the status is returned, so after a failed read the grid shows the pieces written
    // up to then and draws again.
    writer.finish();
    return read;
}

void WriteMonthlyRow(FlexGrid& grid, int row, const MaintenancePlanLine& line) {
    grid.setTextMatrix(row, kListSeq, QString::number(row));
    grid.setTextMatrix(row, kListEquipment, line.equipment + QLatin1Char(' ') + line.name);
    grid.setTextMatrix(row, kListContent, CellText(line.content));
    // A Null cost reads 0.00 here, while the matrix leaves it empty.
    grid.setTextMatrix(row, kListCost, line.cost.isNull() ? QStringLiteral("0.00") : PlanAmount(line.cost));
    grid.setTextMatrix(row, kListId, QString::number(line.id));
    grid.setTextMatrix(row, kListCode, line.equipment);
}

db::Status LoadMonthlyList(FlexGrid& grid, const QString& number, const QString& month) {
    // Shared by all rows of this fill, so contents that recur are measured once.
    const TextMeasure measure(grid);
    const db::Result<int> filled = app::FillGridRows(
        grid, MonthLinesStatement(number, month),
        [&measure](FlexGrid& g, int row, const db::Rows& record) {
            WriteMonthlyRow(g, row, LineOfRow(record));
            GrowNewRow(g, row, kListContent, measure);
            return true;
        },
        app::ListFill{.widenFrom = 1, .widenTo = 1, .currentOnLast = true});
    if (!filled)
        return filled.error();
    return {};
}

// The measure lives for this one call, so its caches serve a single cell.
void GrowForNewRow(FlexGrid& grid, int row, int col) { GrowNewRow(grid, row, col, TextMeasure(grid)); }

void GrowForText(FlexGrid& grid, int row, int col) {
    GrowToText(grid, row, col, grid.textMatrix(row, col), TextMeasure(grid));
}

}  // namespace equipment
