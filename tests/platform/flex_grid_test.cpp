/*
 * Pins down a table with fixed leading rows and columns, from its format string and dimensions
 * through merges, row edits, mouse and keys to painting, sizes in twips and suspended redraw. The
 * tests build a FlexGrid, change it through its setters and compare the outcome with its getters,
 * its model's roles, the table view underneath or a grabbed image. Where positions on screen or
 * mouse events matter, the grid is shown first so that its layout is settled. Row and column
 * numbers count the fixed ones too.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "support/captions_in_view.h"
#include "support/captured_warnings.h"
#include "support/text_height.h"

using platform::FlexGrid;
using platform::Twips;
using Align = FlexGrid::CellAlign;
using Merge = FlexGrid::MergeMode;

namespace {

// The FlexGrid's refusals for the length of a test.
class GridWarnings : public testsupport::CapturedWarnings {
public:
    // The count runs from construction, so the object has to exist before the calls whose refusals
    // are to be counted. Tests that go on using it after a first refusal compare the growth rather
    // than the total.
    GridWarnings() : CapturedWarnings(QStringLiteral("FlexGrid")) {}
};

// All texts of a row, "a,b,c".
QString rowText(const FlexGrid& g, int row) {
    // The fields are joined without quoting, so this suits only rows whose texts hold no comma.
    // Empty cells still show: a blank row of three columns reads ",,".
    QStringList t;
    for (int c = 0; c < g.cols(); ++c)
        t << g.textMatrix(row, c);
    return t.join(QLatin1Char(','));
}

QStringList allRows(const FlexGrid& g) {
    QStringList rows;
    for (int r = 0; r < g.rows(); ++r)
        rows << rowText(g, r);
    return rows;
}

// Sends the mouse to the middle of a cell, to whichever part of the grid draws it.
void mouseAt(FlexGrid& g, int row, int col, QTest::MouseAction action, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // cellRect answers in the grid's coordinates, but the event must go to the child that draws
    // the cell, in that child's own coordinates; childAt finds it and mapFrom converts the point.
    // The ASSERTs leave only this helper, so a cell off screen marks the test as failed while the
    // calling test carries on.
    const QRect r = g.cellRect(row, col);
    ASSERT_FALSE(r.isEmpty()) << "cell " << row << "," << col << " not on screen";
    QWidget* target = g.childAt(r.center());
    ASSERT_NE(target, nullptr);
    QTest::mouseEvent(action, target, Qt::LeftButton, mods, target->mapFrom(&g, r.center()));
}

// The role holds horizontal and vertical flags in one integer. Masking off the vertical ones lets
// AlignLeft | AlignVCenter compare equal to plain AlignLeft.
Qt::Alignment horizontal(const QVariant& alignmentRole) {
    return Qt::Alignment(alignmentRole.toInt()) & Qt::AlignHorizontal_Mask;
}

void showGrid(FlexGrid& g, QSize size = QSize(420, 260)) {
    g.resize(size);
    g.show();
    // Waiting for exposure matters to the callers, which read cell rectangles, send mouse events
    // or grab images right after this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
}

// --- format string -----------------------------------------------------------

TEST(FlexGridFormat, ColumnPartSetsColsHeadersAndAlignments) {
    // Bars separate columns, so "<Name|^Qty|>Price|Note" with three bars gives four columns, and
    // "|Name|" gives three, the outer two with empty headers. A leading <, ^ or > sets the
    // alignment to left, centre or right and is cut from the header; without a marker the column
    // is General.
    const struct {
        QString format;
        QStringList headers;
        std::vector<Align> aligns;
    } cases[] = {
        {"<Name|^Qty|>Price|Note",
         {"Name", "Qty", "Price", "Note"},
         {Align::Left, Align::Centre, Align::Right, Align::General}},
        {"^序号|<楼栋名称", {"序号", "楼栋名称"}, {Align::Centre, Align::Left}},
        // blanks widen the column but are not part of the header text
        {"  Name  |>  Amount ", {"Name", "Amount"}, {Align::General, Align::Right}},
        // markers count only as the first character
        {"a<b|x>|^>y", {"a<b", "x>", ">y"}, {Align::General, Align::General, Align::Centre}},
        {"|Name|", {"", "Name", ""}, {Align::General, Align::General, Align::General}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        FlexGrid g;
        // Seven columns are more than any of the formats has, so each case must cut the count down
        // to the number of its items.
        g.setCols(7);
        g.setColAlignment(1, Align::Right);  // the format string replaces earlier alignments
        g.setFormatString(c.format);
        ASSERT_EQ(g.cols(), c.headers.size());
        EXPECT_EQ(g.rows(), 2);
        EXPECT_EQ(g.fixedRows(), 1);
        EXPECT_EQ(g.fixedCols(), 1);
        EXPECT_EQ(g.formatString(), c.format);
        for (int col = 0; col < g.cols(); ++col) {
            EXPECT_EQ(g.textMatrix(0, col), c.headers[col]) << "column " << col;
            EXPECT_EQ(g.colAlignment(col), c.aligns[size_t(col)]) << "column " << col;
        }
    }
}

TEST(FlexGridFormat, AlignmentReachesTheDataCellsAndFixedCellsStayCentred) {
    FlexGrid g;
    g.setFormatString("<L|^C|>R|G|G");
    g.setRows(3);
    // Without a fixed column, column 0 holds data below the header too, so its own marker can be
    // checked along with the others.
    g.setFixedCols(0);
    g.addItem("12.50\t12.50\t12.50\t12.50\tabc", 1);
    g.setFixedAlignment(4, Align::Left);
    // The first three columns obey their markers although all hold the same 12.50. The two General
    // columns go by content: 12.50 reads as a number and goes right, abc goes left.
    const Qt::Alignment data[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    // Column markers do not reach the header cells. Only the last one leaves the centre, because
    // setFixedAlignment was called for column 4, and that call in turn leaves the data cell below
    // it alone.
    const Qt::Alignment header[] = {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter,
                                    Qt::AlignLeft};
    const QAbstractItemModel* m = g.model();
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(horizontal(m->index(1, c).data(Qt::TextAlignmentRole)), data[c]) << "data column " << c;
        EXPECT_EQ(horizontal(m->index(0, c).data(Qt::TextAlignmentRole)), header[c]) << "header column " << c;
        EXPECT_TRUE(Qt::Alignment(m->index(1, c).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignVCenter);
    }
}

TEST(FlexGridFormat, BlanksMakeColumnsWiderAndEveryHeaderFits) {
    // Four padding blanks are as wide as two Chinese characters, as in 宋体,
    // unless they are measured in the grid's own font.
    const QString format = QStringLiteral("Name|Name    |<Name        |楼栋名称");
    // The first two cases expect the same width, which ties the call without a measure to
    // HalfWidth.
    const struct {
        const char* measure;
        std::function<void(FlexGrid&)> set;
        QString asWideAsFourBlanks;
    } cases[] = {
        {"default", [&](FlexGrid& g) { g.setFormatString(format); }, QStringLiteral("中中")},
        {"half width", [&](FlexGrid& g) { g.setFormatString(format, FlexGrid::PadBlanks::HalfWidth); },
         QStringLiteral("中中")},
        {"in the font", [&](FlexGrid& g) { g.setFormatString(format, FlexGrid::PadBlanks::InFont); },
         QStringLiteral("    ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.measure);
        FlexGrid g;
        c.set(g);
        const QFontMetrics fm(g.font());
        const double tpp = g.twipsPerPixelX();
        // Widths are kept in twips, so they are divided by the twips in a pixel and rounded before
        // being compared with font metrics. The last loop compares them with the view's own
        // columns and starts at 1, because column 0 is fixed and hidden in the view.
        auto px = [&](int col) { return qRound(g.colWidth(col) / tpp); };
        const int blanks = fm.horizontalAdvance(c.asWideAsFourBlanks);
        // Column 1 has four blanks more than column 0, and column 2 four more than column 1, so
        // both differences must equal four blanks. The second also shows that the < marker adds no
        // width. One pixel of tolerance allows for rounding.
        EXPECT_NEAR(px(1) - px(0), blanks, 1);
        EXPECT_NEAR(px(2) - px(1), blanks, 1);
        EXPECT_GE(px(0), fm.horizontalAdvance(QStringLiteral("Name")));
        EXPECT_GE(px(3), fm.horizontalAdvance(QStringLiteral("楼栋名称")));
        EXPECT_EQ(g.textMatrix(0, 2), "Name");
        // The view uses the same widths.
        for (int col = 1; col < g.cols(); ++col)
            EXPECT_EQ(g.columnWidth(col), px(col)) << "column " << col;
    }
}

TEST(FlexGridFormat, RowPartFillsColumnZeroAndSetsRows) {
    // After the semicolon, item n goes to row n of column 0. "|A|B;|North|South|East" has three
    // column items and four row items, so a grid of ten rows and two columns becomes four rows by
    // three columns, with North in row 1 and East in row 3.
    const struct {
        QString format;
        int startRows;
        int startCols;
        int rows;
        int cols;
        std::vector<std::pair<QPoint, QString>> cells;  // (col, row) -> text
    } cases[] = {
        {"|A|B;|North|South|East", 10, 2, 4, 3, {{{0, 0}, ""}, {{1, 0}, "A"}, {{0, 1}, "North"}, {{0, 3}, "East"}}},
        // a first row item names the corner; an empty one keeps the column part's
        {"Key|A;Area|R1", 2, 2, 2, 2, {{{0, 0}, "Area"}, {{1, 0}, "A"}, {{0, 1}, "R1"}}},
        {"Key|A;|R1", 2, 2, 2, 2, {{{0, 0}, "Key"}, {{0, 1}, "R1"}}},
        // an empty column part leaves Cols alone
        {";|R1|R2", 2, 5, 3, 5, {{{0, 1}, "R1"}, {{0, 2}, "R2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        FlexGrid g;
        g.setRows(c.startRows);
        g.setCols(c.startCols);
        g.setFormatString(c.format);
        EXPECT_EQ(g.rows(), c.rows);
        EXPECT_EQ(g.cols(), c.cols);
        for (const auto& [cell, text] : c.cells)
            EXPECT_EQ(g.textMatrix(cell.y(), cell.x()), text) << cell.y() << "," << cell.x();
    }

    FlexGrid g;
    // Column 0 has an empty caption here, so its width can only come from the row items, the
    // longest of which must fit.
    g.setFormatString("|A;|N|A much longer row header");
    const int px = qRound(g.colWidth(0) / g.twipsPerPixelX());
    EXPECT_GE(px, QFontMetrics(g.font()).horizontalAdvance(QStringLiteral("A much longer row header")));
}

TEST(FlexGridFormat, ColumnPartLeavesRowsAlone) {
    FlexGrid g;
    g.setRows(10);
    // The cell lies inside the default two columns and inside the three that the format sets, so
    // its text can be lost only if the rows are rebuilt.
    g.setTextMatrix(5, 1, QStringLiteral("kept"));
    g.setFormatString("A|B|C");
    EXPECT_EQ(g.rows(), 10);
    EXPECT_EQ(g.textMatrix(5, 1), "kept");
}

// --- dimensions ------------------------------------------------------------------

TEST(FlexGridDimensions, FixedRowsAndColumnsCountInsideRowsAndCols) {
    FlexGrid g;
    // A new grid is two by two with one fixed row and one fixed column, which leaves (1,1) as the
    // single data cell and the current one.
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 1);

    g.setRows(10);
    g.setCols(6);
    g.setFixedRows(2);
    g.setFixedCols(2);
    EXPECT_EQ(g.rows(), 10);
    EXPECT_EQ(g.cols(), 6);
    EXPECT_EQ(g.model()->rowCount(), 10);
    EXPECT_EQ(g.model()->columnCount(), 6);
    g.setTextMatrix(1, 1, QStringLiteral("fixed"));
    EXPECT_EQ(g.model()->index(1, 1).data().toString(), "fixed");
    // The data area of the view leaves the fixed ones to the bands.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(g.isRowHidden(r), r < 2) << "row " << r;
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g.isColumnHidden(c), c < 2) << "column " << c;

    // Fewer fixed rows must give row 1 back to the view. If it stayed hidden there, neither the
    // header band nor the data area would show it.
    g.setFixedRows(1);
    EXPECT_FALSE(g.isRowHidden(1));
}

TEST(FlexGridDimensions, FixedCountsFollowShrinkingAndRejectTooMany) {
    const struct {
        // The fixed count comes down only as far as the new size forces it: of 5 rows with 3
        // fixed, cutting to 2 leaves 2 fixed and cutting to 3 leaves all 3 fixed. Cutting to 0
        // leaves none.
        int rows, fixed, newRows, expectFixed;
    } shrink[] = {{5, 3, 2, 2}, {5, 3, 3, 3}, {5, 1, 1, 1}, {5, 1, 0, 0}};
    for (const auto& c : shrink) {
        FlexGrid g;
        g.setRows(c.rows);
        g.setCols(c.rows);
        g.setFixedRows(c.fixed);
        g.setFixedCols(c.fixed);
        g.setRows(c.newRows);
        g.setCols(c.newRows);
        EXPECT_EQ(g.fixedRows(), c.expectFixed) << c.rows << " rows, " << c.fixed << " fixed, to " << c.newRows;
        EXPECT_EQ(g.fixedCols(), c.expectFixed) << c.rows << " cols, " << c.fixed << " fixed, to " << c.newRows;
    }

    GridWarnings warnings;
    FlexGrid g;
    g.setRows(3);
    // Counts that do not fit are refused as a whole, not trimmed to the nearest possible value: 4
    // fixed of 3 rows and -1 fixed columns both leave the count at 1 and give one warning each.
    g.setFixedRows(4);
    g.setFixedCols(-1);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(warnings.count(), 2);
}

TEST(FlexGridDimensions, ShrinkingDropsContentsAndMovesTheCurrentCellInside) {
    FlexGrid g;
    g.setRows(6);
    g.setCols(5);
    g.setTextMatrix(4, 2, QStringLiteral("row gone"));
    g.setTextMatrix(2, 4, QStringLiteral("column gone"));
    g.setCellBackColor(2, 4, Qt::red);
    g.setRow(5);
    g.setCol(4);
    // The spy starts after setRow and setCol so that their signals are not counted. Cutting to 4
    // rows then moves the current cell from row 5 to 3, and cutting to 3 columns from column 4 to
    // 2, which makes two signals.
    QSignalSpy moved(&g, &FlexGrid::rowColChange);
    g.setRows(4);
    g.setCols(3);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(moved.count(), 2);
    // Growing back to the old size must bring up blank cells; texts and colours of cut cells are
    // dropped, not kept out of sight.
    g.setRows(6);
    g.setCols(5);
    EXPECT_EQ(g.textMatrix(4, 2), "");
    EXPECT_EQ(g.textMatrix(2, 4), "");
    EXPECT_FALSE(g.cellBackColor(2, 4).isValid());
}

TEST(FlexGridDimensions, FixedRowsAndColumnsStayInPlaceWhenScrolling) {
    FlexGrid g;
    g.setRows(200);
    g.setCols(30);
    for (int r = 0; r < g.rows(); ++r)
        g.setRowTexts(r, {QString::number(r), QStringLiteral("x")});
    showGrid(g);
    // Both rectangles are taken before any scrolling and serve as the reference for where the
    // fixed cells must still be afterwards.
    const QRect header = g.cellRect(0, 1);
    const QRect rowHeader = g.cellRect(5, 0);

    g.setTopRow(100);
    QApplication::processEvents();
    EXPECT_EQ(g.topRow(), 100);
    EXPECT_EQ(g.cellRect(0, 1), header);
    EXPECT_EQ(g.cellRect(100, 1).top(), header.bottom() + 1);  // right under the header row
    EXPECT_EQ(g.cellRect(100, 0).top(), g.cellRect(100, 1).top());
    // With row 100 at the top, a click on the header must report row 0 and one just below it row
    // 100. Finding the clicked row therefore has to tell the header band from the scrolled data
    // area.
    mouseAt(g, 0, 1, QTest::MouseClick);
    EXPECT_EQ(g.mouseRow(), 0);
    mouseAt(g, 100, 1, QTest::MouseClick);
    EXPECT_EQ(g.mouseRow(), 100);
    EXPECT_EQ(g.row(), 100);

    g.horizontalScrollBar()->setValue(10);  // per column: the 11th non-fixed column at the left
    QApplication::processEvents();
    EXPECT_EQ(g.cellRect(100, 0).left(), rowHeader.left());
    EXPECT_EQ(g.cellRect(100, 11).left(), rowHeader.right() + 1);
    EXPECT_EQ(g.cellRect(0, 11).left(), g.cellRect(100, 11).left());
    // A column scrolled away may answer with an empty rectangle or with one lying behind the row
    // header; both count as out of view.
    EXPECT_TRUE(g.cellRect(100, 5).isEmpty() || g.cellRect(100, 5).right() < rowHeader.right());
    mouseAt(g, 100, 0, QTest::MouseClick);
    EXPECT_EQ(g.mouseCol(), 0);
    EXPECT_EQ(g.mouseRow(), 100);

    // Row 1 is the smallest useful top row here, since row 0 is fixed and is drawn in the header
    // band.
    g.setTopRow(1);
    QApplication::processEvents();
    EXPECT_EQ(g.topRow(), 1);
}

TEST(FlexGridLook, ACaptionStandsWholeOverThePartOfItsColumnInView) {
    // Columns that reach past the grid's right edge: padded wide, widened for
    // a long text; captions centred, left or right in them.
    const struct {
        const char* name;
        QString format;
        Align captionAlign;
        QString longText;  // widens the last column when given
    } cases[] = {
        {"padded, centred", QStringLiteral("序|<名称     |<备注") + QString(120, u' '), Align::Centre, {}},
        {"padded, right", QStringLiteral("序|<名称     |<备注") + QString(120, u' '), Align::Right, {}},
        {"padded, left", QStringLiteral("序|<名称     |<备注") + QString(120, u' '), Align::Left, {}},
        {"long text, centred", QStringLiteral("序|<名称     |<报修内容"), Align::Centre, QString(300, u'漏')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid g;
        g.setFormatString(c.format);
        g.setFixedAlignment(2, c.captionAlign);
        g.setRows(3);
        g.setTextMatrix(1, 1, QStringLiteral("水管"));
        if (!c.longText.isEmpty()) {
            g.setTextMatrix(1, 2, c.longText);
            // Setting the text does not widen the column by itself; the width is set to what the
            // 300 characters need, which takes the column past the edge of the window.
            g.setColWidth(2, g.twipsToShow(c.longText));
        }
        showGrid(g);
        // The case proves something only if the column is cut off by the edge. cellRect and the
        // viewport's geometry are both in the grid's coordinates, so they can be compared
        // directly.
        ASSERT_GT(g.cellRect(0, 2).right(), g.viewport()->geometry().right()) << "the column must reach past the edge";
        // The captions found out of view are joined into one string, so that a failure prints
        // which ones they are.
        EXPECT_EQ(testsupport::captionsOutOfView(g).join(u'\n').toStdString(), "");

        // Scrolled so the wide column comes first, its caption still shows.
        g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
        QApplication::processEvents();
        EXPECT_EQ(testsupport::captionsOutOfView(g).join(u'\n').toStdString(), "");
    }
}

TEST(FlexGridLook, AColumnCutToLessThanItsCaptionShowsTheCaptionsBeginning) {
    FlexGrid g;
    g.setFormatString(QStringLiteral("序|<名称|报修内容") + QString(40, u' '));
    g.setRows(3);
    showGrid(g);
    const QRect view = g.viewport()->geometry();
    // 名称 widened so that 30 px of 报修内容 show at the grid's right edge.
    g.setColWidth(1, Twips::fromPixelsX(view.right() - 30 - g.cellRect(0, 1).left() + 1));
    QApplication::processEvents();
    const QRect cell = g.cellRect(0, 2);
    // The widened column 1 ends at view.right() - 30, so this one begins at view.right() - 29, and
    // counting both ends leaves 30 pixels in view.
    ASSERT_EQ(view.right() - cell.left() + 1, 30);
    const QImage shot = g.grab().toImage();
    // The sample lies two pixels in from the cell's corner, off the lines around it. A pixel
    // counts as ink only when its lightness differs by more than 100, so faint smoothing is passed
    // over.
    const int background = QColor(shot.pixel(cell.left() + 2, cell.top() + 2)).lightness();
    int firstInk = -1;
    // The scan goes column by column from the left, and the outer condition ends it after the
    // first column with ink, so firstInk is the leftmost ink in the cell.
    for (int x = cell.left() + 2; x < view.right() && firstInk < 0; ++x)
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            if (std::abs(QColor(shot.pixel(x, y)).lightness() - background) > 100) {
                firstInk = x;
                break;
            }
    ASSERT_GE(firstInk, 0) << "nothing of the caption shows";
    // The padding puts the middle of the whole column far to the right, so ink this close to the
    // left edge means that the caption was placed by the part in view.
    EXPECT_LE(firstInk, cell.left() + g.cellMarginPixels() + 2) << "the caption begins where its column does";
}

// A month over its days, as the day boards show them: scrolled so that one
// day of October is left at the grid's left edge, the merged "10月" must read
// as its beginning ("1…"), never as its end ("0月", a month of its own). So
// must a caption wider than its own column.
TEST(FlexGridLook, ACaptionCutToLessThanItselfShowsItsBeginningMergedOrNot) {
    constexpr int kDay = 270;  // twips: far narrower than "10月"
    const QString october = QStringLiteral("10月");
    const struct {
        const char* name;
        bool merged;
        Align align;
    } cases[] = {
        {"merged month cut at the left edge", true, Align::Centre},
        {"merged month cut at the left edge, set right", true, Align::Right},
        {"merged month cut at the left edge, set left", true, Align::Left},
        {"a day's own caption, centred", false, Align::Centre},
        {"a day's own caption, set right", false, Align::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid g;
        g.setCols(13);
        g.setRows(3);
        g.setFixedRows(2);
        g.setMergeCells(Merge::Free);
        // This flag is all that parts the merged cases from the others. Without it each day draws
        // "10月" for itself in a column too narrow for the text.
        g.setMergeRow(0, c.merged);
        // Columns 1 to 6 stand for 26 to 31 October and columns 7 to 12 for 1 to 6 November:
        // column 6 gets 25 + 6 = 31 and column 7 gets 7 - 6 = 1.
        for (int col = 1; col < g.cols(); ++col) {
            g.setColWidth(col, kDay);
            g.setFixedAlignment(col, c.align);
            g.setTextMatrix(0, col, col <= 6 ? october : QStringLiteral("11月"));
            g.setTextMatrix(1, col, QString::number(col <= 6 ? 25 + col : col - 6));
        }
        showGrid(g, QSize(160, 160));          // a few days in view
        // Columns 1 to 5 scroll off and column 0 stays because it is fixed, which leaves column 6
        // as the first day. The assertion below makes sure of that before any pixels are compared.
        g.horizontalScrollBar()->setValue(5);  // per column
        const QRect day = g.cellRect(0, 6);    // 31 October
        ASSERT_EQ(day.left(), g.viewport()->geometry().left()) << "31 October must be the first day in view";

        // The reference shows the beginning of the caption over the width of one day, and the
        // header must match it pixel for pixel. The ink summaries serve only to make a failure
        // readable.
        const QImage beginning = testsupport::captionBeginning(g, 0, 6, october, day.width());
        ASSERT_FALSE(beginning.isNull());
        const QImage shown = testsupport::headerCellStart(g, day, day.width());
        EXPECT_TRUE(shown == beginning) << "ink by column: " << testsupport::inkColumns(shown)
                                        << "\n  its beginning: " << testsupport::inkColumns(beginning);
    }
}

// --- merges --------------------------------------------------------------------------

struct MergeCase {
    const char* name;
    // Mode and flags work together: a run of equal texts merges only where the mode allows it and
    // its row or column carries the flag.
    Merge mode;
    int fixedRows;
    std::vector<int> mergeRows;
    std::vector<int> mergeCols;
    std::vector<const char*> rows;                 // tab-separated, 5 columns, 1 fixed column
    std::vector<std::pair<QPoint, QRect>> expect;  // (col,row) -> range (x = col, y = row)
};

// Takes the row first, as the grid's methods do, but builds a rectangle with x as the column:
// cells(1, 2, 4) covers rows 1 to 4 of column 2. The points in the tables beside it are column
// first.
QRect cells(int row, int col, int rows = 1, int cols = 1) { return QRect(col, row, cols, rows); }

TEST(FlexGridMerge, EqualNeighboursInMergeRowsAndColumnsShowAsOne) {
    // Any cell of a range must answer with the whole range. With RestrictColumns, column 2 holds x
    // in rows 1 to 4 but is split into rows 1-2 and 3-4, where column 1 changes from A to B; Free
    // leaves it one run of four. In the last case Z fills columns 2 and 3 of rows 1 and 2, which
    // gives a two by two block. The Z in row 3 stays alone, since its neighbour is w and its row
    // has no flag.
    const MergeCase cases[] = {
        {"header row merges equal neighbours",
         Merge::Free,
         1,
         {0},
         {},
         {"\tCost\tCost\tState\tState", "\tCost\tCost\tx\tx"},
         {{{1, 0}, cells(0, 1, 1, 2)},
          {{2, 0}, cells(0, 1, 1, 2)},
          {{3, 0}, cells(0, 3, 1, 2)},
          {{1, 1}, cells(1, 1)}}},
        {"never across the fixed column's edge",
         Merge::Free,
         1,
         {0, 1},
         {},
         {"A\tA\tB\tB\tB", "x\tx\ty\tz\tz"},
         {{{0, 0}, cells(0, 0)},
          {{1, 0}, cells(0, 1)},
          {{2, 0}, cells(0, 2, 1, 3)},
          {{0, 1}, cells(1, 0)},
          {{1, 1}, cells(1, 1)},
          {{3, 1}, cells(1, 3, 1, 2)}}},
        {"merge column joins equal rows, empty cells stay apart",
         Merge::Free,
         1,
         {},
         {1},
         {"\tH", "\tA", "\tA", "\tB", "\tB", "\tB", "\t", "\t"},
         {{{1, 1}, cells(1, 1, 2)},
          {{1, 2}, cells(1, 1, 2)},
          {{1, 3}, cells(3, 1, 3)},
          {{1, 5}, cells(3, 1, 3)},
          {{1, 6}, cells(6, 1)},
          {{1, 7}, cells(7, 1)}}},
        {"a column without the flag stays apart",
         Merge::Free,
         1,
         {},
         {1},
         {"\tH\tH", "\tA\tA", "\tA\tA"},
         {{{1, 1}, cells(1, 1, 2)}, {{2, 1}, cells(1, 2)}, {{2, 2}, cells(2, 2)}}},
        {"never across the fixed row's edge",
         Merge::Free,
         1,
         {},
         {1},
         {"\tA", "\tA", "\tA"},
         {{{1, 0}, cells(0, 1)}, {{1, 1}, cells(1, 1, 2)}}},
        {"Never ignores the flags",
         Merge::Never,
         1,
         {0},
         {1},
         {"\tA\tA", "\tA", "\tA"},
         {{{1, 0}, cells(0, 1)}, {{1, 1}, cells(1, 1)}}},
        {"FixedOnly merges fixed cells only",
         Merge::FixedOnly,
         1,
         {0},
         {1},
         {"\tA\tA", "\tA", "\tA"},
         {{{1, 0}, cells(0, 1, 1, 2)}, {{1, 1}, cells(1, 1)}}},
        {"Free: a right column merges across left groups",
         Merge::Free,
         1,
         {},
         {1, 2},
         {"", "\tA\tx", "\tA\tx", "\tB\tx", "\tB\tx"},
         {{{2, 1}, cells(1, 2, 4)}}},
        {"RestrictColumns: a right column merges only inside left groups",
         Merge::RestrictColumns,
         1,
         {},
         {1, 2},
         {"", "\tA\tx", "\tA\tx", "\tB\tx", "\tB\tx"},
         {{{1, 1}, cells(1, 1, 2)}, {{2, 1}, cells(1, 2, 2)}, {{2, 3}, cells(3, 2, 2)}}},
        {"RestrictColumns: the first data column is free",
         Merge::RestrictColumns,
         1,
         {},
         {1},
         {"", "\tA", "\tA"},
         {{{1, 1}, cells(1, 1, 2)}}},
        {"Free: second header row merges across the first's groups",
         Merge::Free,
         2,
         {0, 1},
         {},
         {"\tA\tA\tB\tB", "\tx\tx\tx\ty"},
         {{{1, 1}, cells(1, 1, 1, 3)}}},
        {"RestrictRows: second header row merges only under merged cells",
         Merge::RestrictRows,
         2,
         {0, 1},
         {},
         {"\tA\tA\tB\tB", "\tx\tx\tx\ty"},
         {{{1, 0}, cells(0, 1, 1, 2)}, {{1, 1}, cells(1, 1, 1, 2)}, {{3, 1}, cells(1, 3)}}},
        {"two header rows: vertical and horizontal merges side by side",
         Merge::Free,
         2,
         {0, 1},
         {1},
         {"\tName\tCost\tCost", "\tName\tFee\tTax"},
         {{{1, 0}, cells(0, 1, 2)}, {{1, 1}, cells(0, 1, 2)}, {{2, 0}, cells(0, 2, 1, 2)}, {{2, 1}, cells(1, 2)}}},
        {"equal cells in merge rows and columns form a rectangle",
         Merge::Free,
         1,
         {1, 2},
         {2, 3},
         {"", "\tq\tZ\tZ", "\tq\tZ\tZ", "\tq\tZ\tw"},
         {{{2, 1}, cells(1, 2, 2, 2)},
          {{3, 2}, cells(1, 2, 2, 2)},
          {{2, 3}, cells(3, 2)},
          {{1, 1}, cells(1, 1, 1, 1)}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid g;
        g.setCols(5);
        g.setRows(int(c.rows.size()));
        // The rows have to be set before the fixed count, because more fixed rows than rows are
        // refused.
        g.setFixedRows(c.fixedRows);
        for (int r = 0; r < int(c.rows.size()); ++r)
            g.setRowTexts(r, QString::fromUtf8(c.rows[size_t(r)]).split(QLatin1Char('\t')));
        g.setMergeCells(c.mode);
        for (int r : c.mergeRows)
            g.setMergeRow(r, true);
        for (int col : c.mergeCols)
            g.setMergeCol(col, true);
        for (const auto& [cell, range] : c.expect)
            EXPECT_EQ(g.mergedRange(cell.y(), cell.x()), range) << "cell " << cell.y() << "," << cell.x();
        // Data-area merges are spans of the view.
        QApplication::processEvents();
        for (const auto& [cell, range] : c.expect) {
            // Fixed cells are skipped because the view hides them and the bands draw them. Of the
            // other ranges, each is checked once, from its top left cell.
            if (cell.y() < g.fixedRows() || cell.x() < g.fixedCols() || range.topLeft() != cell)
                continue;
            EXPECT_EQ(g.rowSpan(cell.y(), cell.x()), range.height()) << "view span at " << cell.y() << "," << cell.x();
            EXPECT_EQ(g.columnSpan(cell.y(), cell.x()), range.width())
                << "view span at " << cell.y() << "," << cell.x();
        }
    }
}

TEST(FlexGridMerge, MergesFollowTextAndRowChanges) {
    FlexGrid g;
    g.setCols(3);
    g.setRows(1);
    g.setMergeCells(Merge::Free);
    g.setMergeCol(1, true);
    for (int i = 0; i < 3; ++i)
        g.addItem(QStringLiteral("%1\tA\tz").arg(i));
    // The view's spans are read only after the event loop has run, which leaves the grid free to
    // rebuild them late. mergedRange is asked of the grid itself.
    QApplication::processEvents();
    ASSERT_EQ(g.mergedRange(1, 1), cells(1, 1, 3));
    EXPECT_EQ(g.rowSpan(1, 1), 3);

    // Each step works on the result of the one before, so their order counts. Rows 1 to 3 start as
    // A A A; the equal row inserted at 2 makes four, and C inserted at 3 gives A A C A A, hence
    // the ranges 1-2, 3 and 4-5. Removing row 3 joins four again, and D in row 4 leaves three.
    const struct {
        const char* what;
        std::function<void(FlexGrid&)> change;
        std::vector<std::pair<QPoint, QRect>> expect;  // (col,row) -> range
    } steps[] = {
        {"a different text splits the run",
         [](FlexGrid& f) { f.setTextMatrix(2, 1, QStringLiteral("B")); },
         {{{1, 1}, cells(1, 1)}, {{1, 2}, cells(2, 1)}, {{1, 3}, cells(3, 1)}}},
        {"the same text again joins it",
         [](FlexGrid& f) { f.setTextMatrix(2, 1, QStringLiteral("A")); },
         {{{1, 1}, cells(1, 1, 3)}}},
        {"an equal row inserted inside grows it",
         [](FlexGrid& f) { f.addItem(QStringLiteral("x\tA\tz"), 2); },
         {{{1, 1}, cells(1, 1, 4)}}},
        {"another row inserted inside cuts it",
         [](FlexGrid& f) { f.addItem(QStringLiteral("x\tC\tz"), 3); },
         {{{1, 1}, cells(1, 1, 2)}, {{1, 3}, cells(3, 1)}, {{1, 4}, cells(4, 1, 2)}}},
        {"removing the odd row joins it again", [](FlexGrid& f) { f.removeItem(3); }, {{{1, 1}, cells(1, 1, 4)}}},
        {"a whole row of new texts",
         [](FlexGrid& f) {
             f.setRowTexts(4, {"x", "D"});
         },
         {{{1, 1}, cells(1, 1, 3)}, {{1, 4}, cells(4, 1)}}},
        {"the flag off ends it", [](FlexGrid& f) { f.setMergeCol(1, false); }, {{{1, 1}, cells(1, 1)}}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(g);
        QApplication::processEvents();  // what the user sees after the change
        for (const auto& [cell, range] : step.expect) {
            EXPECT_EQ(g.mergedRange(cell.y(), cell.x()), range) << "cell " << cell.y() << "," << cell.x();
            if (range.topLeft() == cell) {
                EXPECT_EQ(g.rowSpan(cell.y(), cell.x()), range.height())
                    << "view span at " << cell.y() << "," << cell.x();
            }
        }
    }
}

TEST(FlexGridMerge, MergesMadeWithRedrawOffAppearWhenRedrawReturns) {
    FlexGrid g;
    g.setMergeCells(Merge::Free);
    g.setMergeCol(1, true);
    g.setRedraw(false);
    g.setRows(1001);
    // (r - 1) / 10 puts rows 1 to 10 in group 0 and rows 991 to 1000 in group 99, so spans of ten
    // must begin at rows 1 and 991. No events are processed after setRedraw(true): the spans have
    // to be right as soon as it returns.
    for (int r = 1; r < g.rows(); ++r)
        g.setTextMatrix(r, 1, QStringLiteral("group %1").arg((r - 1) / 10));
    g.setRedraw(true);
    EXPECT_EQ(g.rowSpan(1, 1), 10);
    EXPECT_EQ(g.rowSpan(991, 1), 10);
    EXPECT_EQ(g.mergedRange(995, 1), cells(991, 1, 10));
}

// --- rows ----------------------------------------------------------------------------------

TEST(FlexGridRows, AddItemAndRemoveItem) {
    struct Step {
        bool add;
        QString text;
        int index;  // add: -1 appends; remove: the row
    };
    // Adding accepts an index up to the number of rows, where it appends; removing needs an
    // existing row that is not fixed. In the last case the grid has two rows, so adding at 3 or -2
    // and removing 2 or -1 are each refused, which makes the four warnings.
    const struct {
        const char* name;
        std::vector<Step> steps;
        QStringList rows;  // after the steps, header row included
        int warnings;
    } cases[] = {
        {"appends", {{true, "a\tb\tc", -1}, {true, "d\te\tf", -1}}, {"H0,H1,H2", "a,b,c", "d,e,f"}, 0},
        {"inserts before an index",
         {{true, "a", -1}, {true, "c", -1}, {true, "b", 2}},
         {"H0,H1,H2", "a,,", "b,,", "c,,"},
         0},
        {"index == rows appends", {{true, "a", 1}, {true, "b", 2}}, {"H0,H1,H2", "a,,", "b,,"}, 0},
        {"index 0 pushes the header down", {{true, "a", -1}, {true, "new", 0}}, {"new,,", "H0,H1,H2", "a,,"}, 0},
        {"fields beyond Cols are dropped", {{true, "a\tb\tc\td\te", -1}}, {"H0,H1,H2", "a,b,c"}, 0},
        {"empty fields stay empty", {{true, "\t\tc", -1}, {true, "", -1}}, {"H0,H1,H2", ",,c", ",,"}, 0},
        {"removes a data row",
         {{true, "a", -1}, {true, "b", -1}, {true, "c", -1}, {false, "", 2}},
         {"H0,H1,H2", "a,,", "c,,"},
         0},
        {"removes the last data row", {{true, "a", -1}, {false, "", 1}}, {"H0,H1,H2"}, 0},
        {"a fixed row cannot be removed", {{true, "a", -1}, {false, "", 0}}, {"H0,H1,H2", "a,,"}, 1},
        {"indexes outside the rows are refused",
         {{true, "a", -1}, {true, "x", 3}, {true, "x", -2}, {false, "", 2}, {false, "", -1}},
         {"H0,H1,H2", "a,,"},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridWarnings warnings;
        FlexGrid g;
        g.setFormatString("H0|H1|H2");
        // The format string leaves the default two rows. Cutting to one keeps only the header, so
        // the first appended item becomes row 1.
        g.setRows(1);
        for (const Step& s : c.steps) {
            if (s.add)
                g.addItem(s.text, s.index);
            else
                g.removeItem(s.index);
        }
        EXPECT_EQ(allRows(g), c.rows);
        // The model must agree with the grid's own row count, which the line above has checked
        // through the texts.
        EXPECT_EQ(g.model()->rowCount(), c.rows.size());
        EXPECT_EQ(warnings.count(), c.warnings);
        // Only the fixed row is left to the header band, wherever rows went in.
        for (int r = 0; r < g.rows(); ++r)
            EXPECT_EQ(g.isRowHidden(r), r < g.fixedRows()) << "row " << r;
        // Dropped fields do not come back with more columns.
        g.setCols(5);
        for (int r = 0; r < g.rows(); ++r)
            EXPECT_EQ(g.textMatrix(r, 3) + g.textMatrix(r, 4), "") << "row " << r;
    }
}

TEST(FlexGridRows, RowDataAndCellLookMoveWithTheirRow) {
    FlexGrid g;
    g.setCols(3);
    g.setRows(1);
    for (int i = 1; i <= 4; ++i) {
        g.addItem(QStringLiteral("r%1").arg(i));
        // The values start at 1001 so that none of them can be mistaken for the 0 that a row
        // without data reads as.
        g.setRowData(i, qint64(1000 + i));
    }
    g.setCellBackColor(3, 1, Qt::yellow);
    g.setCellFontBold(4, 2, true);
    // The insertion moves r3 and r4 down one row and the removal moves them up again, so they end
    // at their old numbers. Colour or bold that missed either move would show up on a neighbouring
    // row.
    g.addItem(QStringLiteral("new"), 2);      // r1 new r2 r3 r4
    g.removeItem(1);                          // new r2 r3 r4
    EXPECT_EQ(g.rowData(1).toLongLong(), 0);  // a new row carries nothing
    EXPECT_EQ(g.rowData(2).toLongLong(), 1002);
    EXPECT_EQ(g.rowData(4).toLongLong(), 1004);
    EXPECT_EQ(g.textMatrix(3, 0), "r3");
    EXPECT_EQ(g.cellBackColor(3, 1), QColor(Qt::yellow));
    EXPECT_FALSE(g.cellBackColor(2, 1).isValid());
    EXPECT_TRUE(g.cellFontBold(4, 2));
}

TEST(FlexGridRows, AddingAboveKeepsTheCurrentRowNumberAndItsHighlight) {
    FlexGrid g;
    g.setCols(3);
    g.setRows(1);
    for (int i = 0; i < 5; ++i)
        g.addItem(QStringLiteral("r%1").arg(i));
    g.setSelectionMode(FlexGrid::SelMode::ByRow);
    g.setRow(3);
    // The current cell is a place in the grid, not a particular record: r2 was in row 3 and moves
    // to 4, yet row 3 stays current. Qt's selection model follows a row that moves, so the grid
    // has to bring highlight and current index back to row 3.
    g.addItem(QStringLiteral("top"), 1);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.currentIndex().row(), 3);
    EXPECT_TRUE(g.selectionModel()->isSelected(g.model()->index(3, 2)));
    EXPECT_FALSE(g.selectionModel()->isSelected(g.model()->index(4, 2)));
    g.removeItem(1);
    EXPECT_EQ(g.row(), 3);
    EXPECT_TRUE(g.selectionModel()->isSelected(g.model()->index(3, 2)));
    EXPECT_FALSE(g.selectionModel()->isSelected(g.model()->index(2, 2)));
}

// --- texts -----------------------------------------------------------------------------------

TEST(FlexGridTexts, OutsideTheGridReadsEmptyAndWritesNothing) {
    FlexGrid g;
    g.setRows(3);
    g.setCols(4);
    for (int r = 0; r < 3; ++r)
        g.setRowTexts(r, {"a", "b", "c", "d"});
    const QStringList before = allRows(g);
    const QPoint outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 4}, {3, 4}, {100, 100}};  // (row, col)
    // Capturing starts after the fill. Each of the six places is read once and written once, and
    // both are refused with a warning, which makes twelve.
    GridWarnings warnings;
    for (const QPoint& p : outside) {
        EXPECT_EQ(g.textMatrix(p.x(), p.y()), "") << p.x() << "," << p.y();
        g.setTextMatrix(p.x(), p.y(), QStringLiteral("x"));
    }
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.cols(), 4);
    EXPECT_EQ(allRows(g), before);
    EXPECT_EQ(warnings.count(), 2 * int(std::size(outside)));
}

TEST(FlexGridTexts, TextsSurviveRewritingReshapingAndLongValues) {
    // The same edits on the grid and on a plain copy of its texts.
    FlexGrid g;
    g.setCols(4);
    g.setRows(150);
    std::vector<QStringList> expect(150, QStringList(4, QString()));
    // Every write goes to the grid and to the plain copy alike. The row and column changes further
    // down are likewise made on both, so the two have to be kept in step when steps are added.
    auto put = [&](int r, int c, const QString& t) {
        g.setTextMatrix(r, c, t);
        expect[size_t(r)][c] = t;
    };
    // Each of the 600 cells is rewritten twelve times with texts of varying length. Rounds 2, 5, 8
    // and 11 empty column 3; as 11 is the last round, that column ends up empty.
    for (int round = 0; round < 12; ++round)
        for (int r = 0; r < 150; ++r)
            for (int c = 0; c < 4; ++c)
                put(r, c,
                    round % 3 == 2 && c == 3 ? QString() : QStringLiteral("%1 第%2行 %3").arg(round).arg(r).arg(c));
    // The text has 70,003 characters, more than a 16-bit length could count. The next cell gets
    // its first 100, so two texts with the same beginning but different lengths sit near each
    // other.
    const QString longText = QString(70000, QChar(u'长')) + QStringLiteral("end");
    put(5, 1, longText);
    put(6, 2, longText.left(100));
    g.removeItem(3);
    expect.erase(expect.begin() + 3);
    // Three fields go into four columns, so the copy gets an empty fourth text.
    g.addItem(QStringLiteral("a\t\tc"), 7);
    expect.insert(expect.begin() + 7, QStringList{"a", "", "c", ""});
    // Giving fewer texts than columns empties the rest of the row; old texts do not stay behind in
    // columns 2 and 3.
    g.setRowTexts(9, {"x", "y"});
    expect[9] = QStringList{"x", "y", "", ""};
    g.setCols(3);
    for (QStringList& row : expect)
        row.removeLast();
    // The long text was put in row 5 and moved to row 4 when row 3 was removed, while the later
    // insertion at 7 lies below it. This write therefore replaces a long text with one twice its
    // length.
    put(4, 1, longText + longText);

    ASSERT_EQ(g.rows(), int(expect.size()));
    for (int r = 0; r < g.rows(); ++r)
        ASSERT_EQ(rowText(g, r), expect[size_t(r)].join(QLatin1Char(','))) << "row " << r;
    EXPECT_EQ(g.model()->index(4, 1).data().toString().size(), 2 * longText.size());
}

TEST(FlexGridRows, ABigGridGrowsShrinksAndTakesRowsInTheMiddleWithoutLosingAny) {
    // Large enough for the cell table and the rows to live in mapped memory.
    FlexGrid g;
    g.setCols(6);
    g.setRows(1);
    int rows = 1;
    // The count goes up, down to 100 and up again. The inner loop starts at the previous count, so
    // nothing is written on the way down, and the second growth fills only rows 100 to 249999.
    for (const int target : {300000, 100, 250000}) {
        g.setRedraw(false);
        g.setRows(target);
        for (int r = rows; r < target; ++r) {
            g.setTextMatrix(r, 5, QString::number(r));
            g.setRowData(r, r);
        }
        rows = target;
        g.setRedraw(true);
    }
    // Old rows from 5 on move down by one, so row 200000 holds old row 199999 when it is removed.
    // Afterwards rows 6 to 199999 hold their number less one, and from row 200000 on the old
    // numbers fit again.
    g.addItem(QStringLiteral("a\tb"), 5);
    g.removeItem(200000);
    ASSERT_EQ(g.rows(), 250000);
    EXPECT_EQ(g.textMatrix(4, 5), "4");
    EXPECT_EQ(g.textMatrix(5, 0), "a");
    EXPECT_EQ(g.textMatrix(6, 5), "5");
    EXPECT_EQ(g.rowData(99).toInt(), 98);
    EXPECT_EQ(g.textMatrix(199999, 5), "199998");
    EXPECT_EQ(g.textMatrix(200000, 5), "200000");  // the row after the removed one
    EXPECT_EQ(g.rowData(249999).toInt(), 249999);
}

TEST(FlexGridTexts, ClearEmptiesCellsAndKeepsEverythingElse) {
    FlexGrid g;
    g.setFormatString("^No|<Name|>Amount");
    g.setFixedCols(1);
    g.setColWidth(2, 1500);
    // The format string leaves the blank default row 1 in place, so the two items are appended as
    // rows 2 and 3 and the grid has four rows.
    g.addItem("1\tA\t10");
    g.addItem("2\tB\t20");
    g.setRowData(2, qint64(7));
    g.setCellForeColor(2, 1, Qt::red);
    g.setCellPicture(2, 2, QPixmap(8, 8));
    g.setRow(2);
    // The width is read back and not assumed to be 1500, because a width is kept in whole pixels
    // and may come back slightly different.
    const int width = g.colWidth(2);
    g.clear();
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(allRows(g), QStringList({",,", ",,", ",,", ",,"}));  // headers included
    EXPECT_FALSE(g.cellForeColor(2, 1).isValid());
    EXPECT_TRUE(g.cellPicture(2, 2).isNull());
    EXPECT_EQ(g.colWidth(2), width);
    EXPECT_EQ(g.colAlignment(2), Align::Right);
    EXPECT_EQ(g.rowData(2).toLongLong(), 7);
    EXPECT_EQ(g.row(), 2);
    // A cleared cell gives the view no value at all, not an empty string.
    EXPECT_FALSE(g.model()->index(2, 1).data().isValid());
}

// --- mouse and keys ------------------------------------------------------------------------------

TEST(FlexGridMouse, ClicksSetTheCurrentCellAndTheMouseCell) {
    FlexGrid g;
    g.setFormatString("No|A|B|C");
    g.setRows(1);
    for (int i = 0; i < 8; ++i)
        g.addItem(QStringLiteral("%1\ta\tb\tc").arg(i));
    showGrid(g, QSize(420, 320));
    QSignalSpy clicks(&g, &FlexGrid::clicked);
    QSignalSpy doubles(&g, &FlexGrid::doubleClicked);
    QSignalSpy moves(&g, &FlexGrid::rowColChange);
    QSignalSpy sels(&g, &FlexGrid::selChange);

    // The counts are running totals, so the steps depend on their order. Every click is counted,
    // but rowColChange comes only when the current cell moves and selChange only when the
    // selection does. The shift click on (5,3) keeps (3,2) current and moves just the selection's
    // end; clicks on fixed cells change only the mouse cell and the click count.
    const struct {
        const char* what;
        int row, col;
        Qt::KeyboardModifiers mods;
        int expRow, expCol, expRowSel, expColSel;
        int clicks, moves, sels;  // running totals
    } steps[] = {
        {"a data cell", 3, 2, Qt::NoModifier, 3, 2, 3, 2, 1, 1, 1},
        {"the same cell again", 3, 2, Qt::NoModifier, 3, 2, 3, 2, 2, 1, 1},
        {"shift extends the selection", 5, 3, Qt::ShiftModifier, 3, 2, 5, 3, 3, 1, 2},
        {"a header cell leaves the current cell", 0, 1, Qt::NoModifier, 3, 2, 5, 3, 4, 1, 2},
        {"a fixed column cell leaves it too", 4, 0, Qt::NoModifier, 3, 2, 5, 3, 5, 1, 2},
        {"another data cell", 7, 1, Qt::NoModifier, 7, 1, 7, 1, 6, 2, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        mouseAt(g, s.row, s.col, QTest::MouseClick, s.mods);
        EXPECT_EQ(g.mouseRow(), s.row);
        EXPECT_EQ(g.mouseCol(), s.col);
        EXPECT_EQ(g.row(), s.expRow);
        EXPECT_EQ(g.col(), s.expCol);
        EXPECT_EQ(g.rowSel(), s.expRowSel);
        EXPECT_EQ(g.colSel(), s.expColSel);
        EXPECT_EQ(clicks.count(), s.clicks);
        EXPECT_EQ(moves.count(), s.moves);
        EXPECT_EQ(sels.count(), s.sels);
    }

    // A double click arrives as press, release, second press, release. The first pair is the
    // seventh click and makes row 2 current; the second pair must add only the double click.
    mouseAt(g, 2, 3, QTest::MousePress);
    mouseAt(g, 2, 3, QTest::MouseRelease);
    mouseAt(g, 2, 3, QTest::MouseDClick);
    mouseAt(g, 2, 3, QTest::MouseRelease);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(clicks.count(), 7);  // a double click is not a second click
    EXPECT_EQ(g.row(), 2);

    // Below the last row there is no cell.
    const QRect last = g.cellRect(g.rows() - 1, 1);
    // Ten pixels under the last row the column can still be told but the row cannot, so mouseRow
    // is -1 while mouseCol is 1, and the current cell stays where it was.
    const QPoint below(last.center().x(), last.bottom() + 10);
    QWidget* target = g.childAt(below);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&g, below));
    EXPECT_EQ(g.mouseRow(), -1);
    EXPECT_EQ(g.mouseCol(), 1);
    EXPECT_EQ(g.row(), 2);
}

TEST(FlexGridMouse, AClickOnAMergedCellTakesTheRowUnderTheMouse) {
    FlexGrid g;
    g.setFormatString("No|Building|Unit");
    g.setRows(1);
    for (int i = 0; i < 4; ++i)
        g.addItem(QStringLiteral("%1\tNorth\t%1").arg(i));
    g.setMergeCells(Merge::Free);
    g.setMergeCol(1, true);
    showGrid(g);
    ASSERT_EQ(g.rowSpan(1, 1), 4);
    // Rows 1 to 4 show a single North cell. For a point inside a span QTableView answers with the
    // span's top left cell, which would be row 1, so the grid has to work out the row from the
    // mouse position. Row 3 was filled with i = 2, hence the unit "2".
    mouseAt(g, 3, 1, QTest::MouseClick);
    EXPECT_EQ(g.mouseRow(), 3);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.textMatrix(g.row(), 2), "2");
}

TEST(FlexGridMouse, SelectionShowsInTheViewWholeRowsByRow) {
    FlexGrid g;
    g.setFormatString("No|A|B|C");
    g.setRows(1);
    for (int i = 0; i < 8; ++i)
        g.addItem(QStringLiteral("%1\ta\tb\tc").arg(i));
    showGrid(g, QSize(420, 320));
    const QItemSelectionModel* sm = g.selectionModel();
    auto selected = [&](int r, int c) { return sm->isSelected(g.model()->index(r, c)); };

    // A click and a shift click span a block, here rows 2 to 4 of columns 1 and 2. That puts (3,2)
    // inside, and (3,3) and (5,1) just outside.
    mouseAt(g, 2, 1, QTest::MouseClick);
    mouseAt(g, 4, 2, QTest::MouseClick, Qt::ShiftModifier);
    EXPECT_TRUE(selected(3, 2));
    EXPECT_FALSE(selected(3, 3));
    EXPECT_FALSE(selected(5, 1));

    g.setSelectionMode(FlexGrid::SelMode::ByRow);
    mouseAt(g, 2, 2, QTest::MouseClick);
    mouseAt(g, 4, 1, QTest::MouseClick, Qt::ShiftModifier);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.rowSel(), 4);
    // By row, the columns clicked make no difference: rows 2 to 4 are selected across columns 1 to
    // 3, while the fixed column 0 is left out.
    for (int r = 1; r <= 5; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(selected(r, c), r >= 2 && r <= 4 && c >= 1) << r << "," << c;

    // Dragging extends the selection as well.
    mouseAt(g, 6, 2, QTest::MousePress);
    const QRect to = g.cellRect(8, 2);
    QTest::mouseMove(g.viewport(), g.viewport()->mapFrom(&g, to.center()));  // with the button held
    mouseAt(g, 8, 2, QTest::MouseRelease);
    // The cell where the button went down stays current; dragging moves only the selection's end
    // and the mouse cell.
    EXPECT_EQ(g.row(), 6);
    EXPECT_EQ(g.rowSel(), 8);
    EXPECT_EQ(g.mouseRow(), 8);
}

TEST(FlexGridKeys, ArrowsMoveTheCurrentCellAndShiftExtends) {
    FlexGrid g;
    g.setFormatString("No|A|B");
    g.setRows(1);
    for (int i = 0; i < 5; ++i)
        g.addItem(QStringLiteral("%1\ta\tb").arg(i));
    showGrid(g);
    g.setFocus();
    // Code may put the current cell on a fixed row, although the arrow keys never lead there.
    g.setRow(0);  // still on the header after filling
    // Each key starts from where the last one left off, in a grid with data in rows 1 to 5 and
    // columns 1 to 2. Shift with Down moves only the selection's end, to row 2 and then 3, with
    // (1,2) still current. Ctrl+End jumps to (5,2) and draws the selection together again, and
    // Home stops at column 1, the first that is not fixed.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int row, col, rowSel, colSel;
    } steps[] = {
        {Qt::Key_Down, Qt::NoModifier, 1, 1, 1, 1},  // from the header to the first data row
        {Qt::Key_Down, Qt::NoModifier, 2, 1, 2, 1},     {Qt::Key_Up, Qt::NoModifier, 1, 1, 1, 1},
        {Qt::Key_Up, Qt::NoModifier, 1, 1, 1, 1},  // not into the fixed row
        {Qt::Key_Right, Qt::NoModifier, 1, 2, 1, 2},    {Qt::Key_Right, Qt::NoModifier, 1, 2, 1, 2},
        {Qt::Key_Down, Qt::ShiftModifier, 1, 2, 2, 2},  {Qt::Key_Down, Qt::ShiftModifier, 1, 2, 3, 2},
        {Qt::Key_End, Qt::ControlModifier, 5, 2, 5, 2}, {Qt::Key_Home, Qt::NoModifier, 5, 1, 5, 1},
    };
    for (const auto& s : steps) {
        QTest::keyClick(&g, s.key, s.mods);
        EXPECT_EQ(g.row(), s.row) << "key " << s.key;
        EXPECT_EQ(g.col(), s.col) << "key " << s.key;
        EXPECT_EQ(g.rowSel(), s.rowSel) << "key " << s.key;
        EXPECT_EQ(g.colSel(), s.colSel) << "key " << s.key;
    }
}

// --- look -------------------------------------------------------------------------------------------

TEST(FlexGridLook, CellColoursBoldAndPicturesReachTheView) {
    FlexGrid g;
    g.setRows(4);
    g.setCols(3);
    QPixmap picture(10, 10);
    picture.fill(Qt::blue);
    g.setCellForeColor(2, 1, Qt::red);
    g.setCellBackColor(2, 2, Qt::yellow);
    g.setCellFontBold(3, 1, true);
    g.setCellPicture(3, 2, picture);
    g.setCellBackColor(0, 1, Qt::green);  // a fixed cell can have its own colour too
    const QAbstractItemModel* m = g.model();
    auto data = [&](int r, int c, int role) { return m->index(r, c).data(role); };

    EXPECT_EQ(data(2, 1, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(data(2, 2, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    EXPECT_TRUE(data(3, 1, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(data(3, 2, Qt::DecorationRole).value<QPixmap>().toImage(), picture.toImage());
    EXPECT_EQ(data(0, 1, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::green));
    // Plain cells: fixed ones grey, data ones without a colour of their own.
    EXPECT_EQ(data(0, 2, Qt::BackgroundRole).value<QBrush>().color(), g.backColorFixed());
    EXPECT_EQ(data(1, 0, Qt::BackgroundRole).value<QBrush>().color(), g.backColorFixed());
    // A role without a setting must give an invalid value, because the view then falls back on its
    // own palette and font; a valid default would override them.
    for (int role : {Qt::ForegroundRole, Qt::BackgroundRole, Qt::FontRole, Qt::DecorationRole})
        EXPECT_FALSE(data(1, 1, role).isValid()) << "role " << role;
    // Fixed cells are not selectable, which keeps them out of the highlight even when whole rows
    // are selected.
    EXPECT_FALSE(g.model()->flags(m->index(0, 1)) & Qt::ItemIsSelectable);

    // Setting an invalid colour, no bold or a null picture takes the setting away.
    g.setCellForeColor(2, 1, QColor());
    g.setCellBackColor(2, 2, QColor());
    g.setCellFontBold(3, 1, false);
    g.setCellPicture(3, 2, QPixmap());
    EXPECT_FALSE(data(2, 1, Qt::ForegroundRole).isValid());
    EXPECT_FALSE(data(2, 2, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(data(3, 1, Qt::FontRole).isValid());
    EXPECT_FALSE(data(3, 2, Qt::DecorationRole).isValid());
}

TEST(FlexGridLook, CellPicturesStayRightWhilePicturesComeAndGo) {
    // Many boards share one light per state; thumbnails replace theirs over
    // and over. Either way every cell must keep showing its own picture.
    FlexGrid g;
    g.setRows(5);
    g.setCols(6);
    auto filled = [](QColor colour) {
        QPixmap p(6, 6);
        p.fill(colour);
        return p;
    };
    // Copies of a pixmap share its cacheKey, so comparing keys shows that a cell holds this very
    // picture and not merely one that looks the same.
    const QPixmap red = filled(Qt::red), green = filled(Qt::green);
    for (int col = 0; col < 6; ++col)
        g.setCellPicture(1, col, col % 2 ? red : green);
    g.setCellPicture(4, 5, red);
    QPixmap last;
    // Cell (2,3) is replaced 300 times and the six cells of row 3 take turns, 50 times each.
    // Dropping so many pictures must not disturb red and green, which other cells still share.
    for (int i = 0; i < 300; ++i) {
        last = filled(QColor::fromHsv(i % 360, 200, 200));
        g.setCellPicture(2, 3, last);
        g.setCellPicture(3, i % 6, filled(QColor::fromHsv((i * 7) % 360, 100, 100)));
    }
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(g.cellPicture(1, col).cacheKey(), (col % 2 ? red : green).cacheKey()) << "col " << col;
    EXPECT_EQ(g.cellPicture(2, 3).cacheKey(), last.cacheKey());
    EXPECT_EQ(g.model()->index(2, 3).data(Qt::DecorationRole).value<QPixmap>().toImage(), last.toImage());

    // Red moves from (4,5) to (3,5), and row 2 now shows what row 3 held, so the last thumbnail
    // must not be left behind at (2,3).
    g.removeItem(2);  // rows below move up with their pictures
    EXPECT_EQ(g.cellPicture(3, 5).cacheKey(), red.cacheKey());
    EXPECT_TRUE(g.cellPicture(2, 3).isNull() || g.cellPicture(2, 3).cacheKey() != last.cacheKey());
    g.setCols(4);  // cut columns take their pictures along
    g.setCols(6);
    EXPECT_TRUE(g.cellPicture(1, 5).isNull());
    EXPECT_EQ(g.cellPicture(1, 3).cacheKey(), red.cacheKey());

    // A row of pictures at once: a null one takes the cell's away; a run
    // reaching past the last column sets nothing.
    g.setCellPictures(1, 2, {green, QPixmap(), green});
    EXPECT_EQ(g.cellPicture(1, 2).cacheKey(), green.cacheKey());
    EXPECT_TRUE(g.cellPicture(1, 3).isNull());
    EXPECT_EQ(g.cellPicture(1, 4).cacheKey(), green.cacheKey());
    // The run started at column 2, so the cell to the left of it has to be untouched.
    EXPECT_EQ(g.cellPicture(1, 1).cacheKey(), red.cacheKey());
    GridWarnings warnings;
    // Three pictures from column 4 on would need columns 4 to 6, but the last is 5. The call is
    // refused as a whole with one warning, so even the two that would fit are not set.
    g.setCellPictures(4, 4, {green, green, green});
    EXPECT_EQ(warnings.count(), 1);
    EXPECT_TRUE(g.cellPicture(4, 4).isNull());
    EXPECT_TRUE(g.cellPicture(4, 5).isNull());

    // By pointer: a null entry leaves its cell alone, a null pixmap clears it.
    const QPixmap none;
    // Starting at column 1, red goes to column 1, column 2 keeps the green it got above, red goes
    // to column 3, and the null pixmap empties column 4.
    const std::array<const QPixmap*, 4> byPointer{&red, nullptr, &red, &none};
    g.setCellPictures(1, 1, byPointer);
    EXPECT_EQ(g.cellPicture(1, 1).cacheKey(), red.cacheKey());
    EXPECT_EQ(g.cellPicture(1, 2).cacheKey(), green.cacheKey());
    EXPECT_EQ(g.cellPicture(1, 3).cacheKey(), red.cacheKey());
    EXPECT_TRUE(g.cellPicture(1, 4).isNull());
    const int warned = warnings.count();
    g.setCellPictures(3, 3, byPointer);  // past the last column: nothing set
    EXPECT_EQ(warnings.count(), warned + 1);
    EXPECT_TRUE(g.cellPicture(3, 3).isNull());
}

// A grid that wraps its texts wraps them in every row, not only in the
// selected one (which the style paints).
TEST(FlexGridLook, AWrappingGridWrapsTheTextOfEveryRow) {
    FlexGrid g;
    g.setRows(3);
    g.setCols(2);
    // At 96 dpi this is 80 pixels, and the row height of 900 twips set below is 60. The 17
    // characters cannot fit on one line that wide, but there is height for more lines.
    g.setColWidth(1, 1200);
    g.setWordWrap(true);
    for (int r = 1; r < 3; ++r) {
        g.setRowHeight(r, 900);
        g.setTextMatrix(r, 1, QStringLiteral("管道漏水需要更换整段水管并清理现场"));
    }
    g.setSelectionMode(FlexGrid::SelMode::ByRow);
    g.setRow(2);
    g.setCol(1);
    showGrid(g);
    QApplication::processEvents();
    const QImage shot = g.viewport()->grab().toImage();
    QRect cell = g.cellRect(1, 1);  // not selected
    // cellRect counts from the grid's corner, while the image shows only the viewport, so the
    // rectangle is shifted by the viewport's position.
    cell.translate(-g.viewport()->pos());
    auto inkBetween = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                n += QColor(shot.pixel(x, y)).lightness() < 128 ? 1 : 0;
        return n;
    };
    // A single line centred in the row would leave the top and bottom quarters all but blank; ink
    // in both shows that the text runs over several lines.
    const int quarter = cell.height() / 4;
    EXPECT_GT(inkBetween(cell.top(), cell.top() + quarter), 10) << "the first of several lines";
    EXPECT_GT(inkBetween(cell.bottom() - quarter, cell.bottom()), 10) << "the last of several lines";
}

TEST(FlexGridLook, CellsArePaintedWithTheirTextColourBoldAndPicture) {
    FlexGrid g;
    g.setRows(5);
    g.setCols(4);
    g.setColWidth(1, 1400);
    g.setColWidth(2, 600);
    QPixmap picture(10, 10);
    picture.fill(Qt::blue);
    for (int r = 1; r < 5; ++r)
        g.setTextMatrix(r, 1, QStringLiteral("WWW 设备"));
    g.setCellForeColor(1, 1, Qt::red);
    g.setCellFontBold(2, 1, true);
    g.setCellPicture(3, 2, picture);
    g.setTextMatrix(4, 2, QStringLiteral("a text far too long for its cell"));
    g.setSelectionMode(FlexGrid::SelMode::ByRow);
    g.setRow(4);
    g.setCol(3);
    showGrid(g);
    g.setRow(0);  // no highlight over the cells looked at
    QApplication::processEvents();
    const QImage shot = g.viewport()->grab().toImage();
    // Counts the pixels of one cell that satisfy pick. The cell is read from an image of the
    // viewport alone, so its rectangle is shifted in the same way as in the wrapping test.
    auto count = [&](int r, int c, auto pick) {
        QRect rect = g.cellRect(r, c);
        rect.translate(-g.viewport()->pos());
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                n += pick(QColor(shot.pixel(x, y))) ? 1 : 0;
        return n;
    };
    // Smoothed text edges blend with the background, so red is matched by range. The filled
    // picture keeps its exact colour and can be compared for equality.
    const auto reddish = [](QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
    const auto blue = [](QColor c) { return c == QColor(Qt::blue); };
    const auto ink = [](QColor c) { return c.lightness() < 128; };
    EXPECT_GT(count(1, 1, reddish), 10);
    EXPECT_EQ(count(3, 1, reddish), 0);
    // Both rows hold the same text in the same column, so the weight of the font is all that can
    // make a difference.
    EXPECT_GT(count(2, 1, ink), count(3, 1, ink));  // bold lays down more ink
    // The picture is 10 by 10 and drawn unscaled, so exactly 100 pixels must be blue; another
    // number would mean that it was cut or stretched.
    EXPECT_EQ(count(3, 2, blue), 100);
    EXPECT_EQ(count(4, 3, ink), 0);  // a long text stops at its cell's edge
}

TEST(FlexGridLook, RowBandsAndColumnColoursGiveWayToACellsOwnColour) {
    FlexGrid g;
    g.setCols(5);
    g.setRows(1);
    for (int i = 1; i <= 4; ++i)
        g.addItem(QStringLiteral("r%1").arg(i));
    // Row colours reach only columns 1 and 2 here, which is why (2,3) stays plain although row 2
    // is cyan. A cell's own colour comes first: (4,2) is yellow on a cyan row and (2,3) has green
    // text in a blue column.
    g.setRowColourColumns(1, 2);
    g.setRowBackColor(2, Qt::cyan);
    g.setRowBackColor(4, Qt::cyan);
    g.setColForeColor(3, Qt::blue);
    g.setColForeColor(0, Qt::red);  // column 0 is fixed: its cells keep the fixed look
    g.setCellBackColor(4, 2, Qt::yellow);
    g.setCellForeColor(2, 3, Qt::green);
    const QAbstractItemModel* m = g.model();
    auto brush = [&](int r, int c, int role) { return m->index(r, c).data(role).value<QBrush>().color(); };

    EXPECT_EQ(g.cellBackColor(2, 1), QColor(Qt::cyan));
    EXPECT_EQ(brush(2, 2, Qt::BackgroundRole), QColor(Qt::cyan));
    EXPECT_FALSE(g.cellBackColor(2, 3).isValid());  // outside the band columns
    EXPECT_FALSE(g.cellBackColor(3, 1).isValid());
    EXPECT_EQ(g.cellBackColor(4, 2), QColor(Qt::yellow));
    EXPECT_EQ(g.cellForeColor(1, 3), QColor(Qt::blue));
    EXPECT_EQ(brush(4, 3, Qt::ForegroundRole), QColor(Qt::blue));
    EXPECT_EQ(g.cellForeColor(2, 3), QColor(Qt::green));
    EXPECT_FALSE(g.cellForeColor(0, 3).isValid());  // the header row
    EXPECT_FALSE(g.cellForeColor(1, 0).isValid());

    // Bands move with their rows; a cell's own colour taken away shows the band again.
    g.removeItem(1);  // r2 r3 r4
    EXPECT_EQ(g.cellBackColor(1, 1), QColor(Qt::cyan));
    EXPECT_FALSE(g.cellBackColor(2, 1).isValid());
    // r4 now stands in row 3. Its cyan was covered by the cell's yellow, not replaced, so it shows
    // again once the yellow is taken away.
    g.setCellBackColor(3, 2, QColor());
    EXPECT_EQ(g.cellBackColor(3, 2), QColor(Qt::cyan));
    g.clear();
    EXPECT_FALSE(g.cellBackColor(1, 1).isValid());
    EXPECT_EQ(g.cellForeColor(1, 3), QColor(Qt::blue));  // a column's colour stays, as its alignment does
}

TEST(FlexGridLook, FixedCellsArePaintedGreyAndDataCellsInTheirColours) {
    FlexGrid g;
    g.setRows(5);
    g.setCols(4);
    g.setBackColorFixed(QColor(192, 192, 192));
    g.setCellBackColor(2, 2, Qt::yellow);
    g.setCellBackColor(3, 0, Qt::cyan);
    g.setSelectionMode(FlexGrid::SelMode::ByRow);
    g.setRow(4);  // keep the highlight away from the cells looked at
    showGrid(g);
    // The whole grid is grabbed because the fixed cells are drawn outside the viewport. cellRect
    // fits this image without shifting.
    const QImage shot = g.grab().toImage();
    auto colourAt = [&](int r, int c) {
        const QRect rect = g.cellRect(r, c);
        // Three pixels in from the corner is clear of the lines between cells, and the cells here
        // hold no text that could colour the sample.
        return QColor(shot.pixel(rect.topLeft() + QPoint(3, 3)));
    };
    EXPECT_EQ(colourAt(0, 1), QColor(192, 192, 192));
    EXPECT_EQ(colourAt(0, 0), QColor(192, 192, 192));
    EXPECT_EQ(colourAt(1, 0), QColor(192, 192, 192));
    EXPECT_EQ(colourAt(3, 0), QColor(Qt::cyan));
    EXPECT_EQ(colourAt(2, 2), QColor(Qt::yellow));
    EXPECT_EQ(colourAt(1, 1), g.palette().color(QPalette::Base));
}

// --- layout in twips ----------------------------------------------------------------------------------

TEST(FlexGridLayout, TwipsFollowTheScreenDpi) {
    // An inch has 1440 twips, so pixels are twips * dpi / 1440, rounded, and reading back gives
    // those whole pixels in twips. At 96 dpi 1000 twips are 66.7, so 67 pixels, which read back as
    // 67 * 15 = 1005; at 120 dpi they are 83.3, so 83 pixels, and 83 * 12 = 996.
    const struct {
        qreal dpi;
        int twips;
        int pixels;
        int readBack;
    } cases[] = {
        {96, 1440, 96, 1440}, {96, 1000, 67, 1005}, {96, 15, 1, 15}, {120, 1440, 120, 1440}, {120, 1000, 83, 996},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.twips << " twips at " << c.dpi);
        Twips::setDpiForTests(c.dpi, c.dpi);
        FlexGrid g;
        g.setRows(4);
        g.setCols(4);
        g.setColWidth(2, c.twips);
        g.setRowHeight(2, c.twips);
        EXPECT_EQ(g.columnWidth(2), c.pixels);
        // The grid's own rowHeight answers in twips and hides the one in QTableView, so the pixel
        // height has to be asked for by its qualified name.
        EXPECT_EQ(g.QTableView::rowHeight(2), c.pixels);
        EXPECT_EQ(g.colWidth(2), c.readBack);
        EXPECT_EQ(g.rowHeight(2), c.readBack);
    }
    // The resolution is static and outlives the grid. Left as it was, the last case's 120 dpi
    // would carry over into the layout of later tests.
    Twips::setDpiForTests(0, 0);
}

TEST(FlexGridLayout, SizesOfFixedRowsAndColumnsMoveTheDataArea) {
    Twips::setDpiForTests(96, 96);
    FlexGrid g;
    g.setRows(6);
    g.setCols(4);
    showGrid(g);
    g.setColWidth(0, 1500);  // 100 px
    g.setRowHeight(0, 450);  // 30 px
    g.setRowHeight(3, 0);    // hidden
    QApplication::processEvents();
    EXPECT_EQ(g.cellRect(2, 1).left() - g.cellRect(2, 0).left(), 100);
    EXPECT_EQ(g.cellRect(1, 1).top() - g.cellRect(0, 1).top(), 30);
    // A height of 0 takes the row out of the layout: its rectangle is empty and row 4 begins
    // directly under row 2.
    EXPECT_TRUE(g.cellRect(3, 1).isEmpty());
    EXPECT_EQ(g.cellRect(4, 1).top(), g.cellRect(2, 1).bottom() + 1);
    // A width of -1 returns the column to the default, which column 1 still has because its width
    // was never set.
    g.setColWidth(0, -1);
    EXPECT_EQ(g.colWidth(0), g.colWidth(1));
    Twips::setDpiForTests(0, 0);
}

TEST(FlexGridLayout, AColumnGivingWayKeepsTheColumnsAfterItInView) {
    FlexGrid g;
    g.setFormatString(QStringLiteral("序|<意见建议") + QString(60, u' ') + QStringLiteral("|指导") + QString(10, u' '));
    g.setColGivingWay(1);
    // colWidth keeps telling the width that was set, whereas columnWidth tells what the view uses
    // at the moment. The checks below depend on the two drifting apart while the grid is narrow.
    const int designed = g.colWidth(1);
    const int designedPx = qRound(designed / g.twipsPerPixelX());
    showGrid(g, QSize(300, 200));
    const QRect view = g.viewport()->geometry();
    // In 300 pixels the padded column must give up width so that the one after it ends exactly at
    // the view's right edge. The later sizes test the limits: 2000 pixels restore the full width,
    // and 80 squeeze it no further than its caption.
    EXPECT_LT(g.columnWidth(1), designedPx);
    EXPECT_EQ(g.cellRect(0, 2).right(), view.right()) << "指导 stands whole at the edge";
    EXPECT_EQ(g.colWidth(1), designed) << "the width the window set is kept";

    g.resize(2000, 200);
    QApplication::processEvents();
    EXPECT_EQ(g.columnWidth(1), designedPx) << "room enough: as designed";
    g.resize(80, 200);
    QApplication::processEvents();
    EXPECT_EQ(g.columnWidth(1), g.pixelsToShow(QStringLiteral("意见建议"))) << "never narrower than its caption";
}

TEST(FlexGridLayout, DefaultRowsAreOneHeightThatHoldsALineOfChineseText) {
    FlexGrid g;
    g.setRows(3);
    g.setCols(2);
    g.setTextMatrix(1, 1, QStringLiteral("Latin only"));
    g.setTextMatrix(2, 1, QStringLiteral("报修类别"));
    showGrid(g);
    // The Latin row sets the measure. Chinese characters may come from another font with taller
    // lines, yet rows of both kinds must be equally high.
    const int latin = g.QTableView::rowHeight(1);
    EXPECT_EQ(g.QTableView::rowHeight(2), latin);
    EXPECT_EQ(g.rowHeight(0), g.rowHeight(1));
    EXPECT_EQ(g.rowHeight(1), g.heightForLines(1));
    // The line under a row is part of the row's height, so the text has one pixel less to stand
    // in.
    const int gridLine = 1;
    EXPECT_GE(latin - gridLine, testsupport::laidOutTextHeight(QStringLiteral("报修类别"), g.font()));
    // Rows for more lines hold each of them.
    for (int lines : {2, 3, 5}) {
        SCOPED_TRACE(lines);
        // Joining n copies puts n - 1 line breaks between them, which makes exactly the number of
        // lines the height is asked for.
        const QString text = QStringList(lines, QStringLiteral("□ 很满意 Ag")).join(QStringLiteral("\r\n"));
        g.setRowHeight(2, g.heightForLines(lines));
        EXPECT_GE(g.QTableView::rowHeight(2) - gridLine, testsupport::laidOutTextHeight(text, g.font()));
    }
}

// --- redraw ---------------------------------------------------------------------------------------------

TEST(FlexGridRedraw, ABulkFillWithRedrawOffShowsCompleteWhenRedrawReturns) {
    FlexGrid g;
    g.setFormatString("No|Name|Amount");
    g.setColWidth(2, 2400);
    g.setRows(6);
    g.setRowHeight(3, 600);
    g.setRow(2);
    showGrid(g);
    // The spies start once the grid is filled and shown, so they count only what the model signals
    // while redraw is off.
    QSignalSpy changed(g.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(g.model(), &QAbstractItemModel::rowsInserted);

    g.setRedraw(false);
    g.setRows(1001);
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            g.setTextMatrix(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
    g.addItem(QStringLiteral("first\tx\ty"), 1);  // the row with its own height moves to 4
    // While redraw is off the model must announce neither changed cells nor new rows, although its
    // contents have changed. The checks after setRedraw(true) make sure that the view has then
    // caught up on everything.
    EXPECT_EQ(changed.count() + inserted.count(), 0);
    g.setRedraw(true);
    QApplication::processEvents();

    EXPECT_EQ(g.model()->rowCount(), 1002);
    // The row added at 1 pushed the others down, so the text written to row 500 is now found in
    // row 501.
    EXPECT_EQ(g.model()->index(501, 2).data().toString(), "500-2");
    EXPECT_EQ(g.model()->index(1, 0).data().toString(), "first");
    EXPECT_TRUE(g.isRowHidden(0));
    EXPECT_FALSE(g.isRowHidden(1));
    EXPECT_EQ(g.columnWidth(2), Twips::toPixelsX(2400));
    EXPECT_EQ(g.QTableView::rowHeight(4), Twips::toPixelsY(600));
    // Row 3 had the height of its own before the insertion; now it must be back at the default,
    // the same as row 5.
    EXPECT_EQ(g.QTableView::rowHeight(3), g.QTableView::rowHeight(5));
    // The current row keeps its number, not its contents, just as it does when rows are added with
    // redraw on.
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.currentIndex(), g.model()->index(2, 1));
    // The scroll range shows that the view knows the new row count: even counted by rows, 1001
    // data rows less the few in view leave well over 900.
    EXPECT_GT(g.verticalScrollBar()->maximum(), 900);
}

}  // namespace
