// The bar chart as what it paints, and the colour table of the count columns.
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <cmath>

#include "chart_texts.h"
#include "repair/statistics/bar_chart.h"

namespace {

using charttest::Misplaced;
using charttest::RectOf;
using repair::ChartPicture;
using repair::ChartRow;

constexpr double kWidth = 12300;
constexpr double kHeight = 7245;
// Headings take one line of 200 under the baseline and 60 around it.
constexpr double kBaseline = kHeight - 200 - 60;
constexpr double kPlotTop = 200 + 60;  // room for a count over the tallest bar

// Twenty count columns (a table of 22): the first `max`, one empty, the rest 1.
ChartRow TwentyColumns(int max) {
    ChartRow row;
    for (int i = 0; i < 20; ++i) {
        row.headings << QStringLiteral("列%1").arg(i);
        row.cells << (i == 0 ? QString::number(max) : i == 1 ? QString() : QStringLiteral("1"));
        row.colours << QColor(120 + i, 200, 255 - i);
    }
    return row;
}

// Every text 100 twips wide, lines 200 high.
const repair::ChartFontMetrics kMetrics{[](const QString&) { return 100.0; }, 200};
// 100 twips a character.
const repair::ChartFontMetrics kByLength{[](const QString& t) { return 100.0 * double(t.size()); }, 200};

ChartPicture Draw(int max) { return repair::DrawBarChart(TwentyColumns(max), max, kWidth, kHeight, kMetrics); }

// The scale labels, written left of the value axis, bottom up.
QStringList ScaleLabels(const ChartPicture& p) {
    QStringList out;
    for (const repair::ChartText& t : p.texts)
        if (t.topLeft.x() < 400)
            out << t.text;
    return out;
}

TEST(BarChart, DrawsTwentyBarsOnAGridOfTwentyThreeByTwentyLines) {
    const ChartPicture p = Draw(8);
    int horizontal = 0, vertical = 0, solid = 0;
    for (const repair::ChartLine& l : p.lines) {
        if (!l.dotted) {
            ++solid;
            EXPECT_EQ(l.widthPixels, 2);
        } else if (l.line.y1() == l.line.y2()) {
            ++horizontal;
            EXPECT_EQ(l.line.x1(), 400);
            EXPECT_EQ(l.line.x2(), kWidth);
        } else {
            ++vertical;
            EXPECT_EQ(l.line.y2(), kBaseline);
        }
    }
    EXPECT_EQ(solid, 2);
    EXPECT_EQ(horizontal, 23);
    EXPECT_EQ(vertical, 20);
    ASSERT_EQ(p.boxes.size(), 20);
    // Slots of (12300 - 400) / 21 = 566.7, rounded, side by side from the axis.
    const double slot = 567;
    for (int j = 0; j < 20; ++j) {
        EXPECT_EQ(p.boxes[j].rect.left(), 400 + j * slot) << j;
        EXPECT_EQ(p.boxes[j].rect.width(), slot) << j;
        if (j != 1) {
            EXPECT_EQ(p.boxes[j].rect.bottom(), kBaseline - 40) << j;
        }
        EXPECT_EQ(p.boxes[j].colour, QColor(120 + j, 200, 255 - j)) << j;
    }
    // The tallest bar reaches 23/24 of the plot; an empty cell is a 40-twip strip on the baseline.
    const double plot = kBaseline - kPlotTop;
    EXPECT_EQ(p.boxes[0].rect.top(), std::nearbyint(kBaseline - plot * 23 / 24));
    EXPECT_EQ(p.boxes[1].rect, QRectF(400 + slot, kBaseline - 40, slot, 40));
    // The count centred just over its bar, the heading centred under its slot; none for the empty cell.
    const double top = p.boxes[0].rect.top();
    EXPECT_TRUE(p.texts.contains(repair::ChartText{QPointF(400 + 233.5, top - 200), QStringLiteral("8")}));
    EXPECT_TRUE(p.texts.contains(repair::ChartText{QPointF(400 + 233.5, kBaseline + 30), QStringLiteral("列0")}));
    EXPECT_TRUE(p.texts.contains(
        repair::ChartText{QPointF(400 + 3 * slot + 233.5, p.boxes[3].rect.top() - 200), QStringLiteral("1")}));
    EXPECT_EQ(p.texts.size(), 24 + 19 + 20);
    EXPECT_EQ(Misplaced(p, kMetrics, kWidth, kHeight), QStringList());
}

TEST(BarChart, ScaleLabelsHaveOneDecimalBelowTenAndNoneFromTen) {
    struct Case {
        int max;
        QStringList first;
        QString last;
    };
    const Case cases[] = {
        {8, {" 0", " 0.4", " 0.7", " 1.1"}, " 8.3"},
        {10, {" 0", " 0", " 1", " 1"}, " 10"},
        {230, {" 0", " 10", " 21", " 31"}, " 240"},
    };
    for (const Case& c : cases) {
        const QStringList labels = ScaleLabels(Draw(c.max));
        ASSERT_EQ(labels.size(), 24) << c.max;
        EXPECT_EQ(labels.mid(0, 4), c.first) << c.max;
        EXPECT_EQ(labels.last(), c.last) << c.max;
    }
}

// The count table's headings on canvases of the window's sizes: headings too
// wide for their slots go down a line, the scale labels only every so many
// lines, and no text overlaps another or leaves the canvas.
TEST(BarChart, NoTextOverlapsAnotherOrLeavesTheCanvas) {
    const QStringList headings = {"已派工",   "未派工",   "已销单",    "未销单",    "已作废",        "未作废",
                                  "已回访",   "未回访",   "跟随单",    "中心派工",  "来源:业户报修", "部位:全部",
                                  "水电维修", "门窗五金", "方式:全部", "时段:全部", "维修人",        "报修人",
                                  "派工人",   "接待人",   "报修地址",  "报修内容"};
    ChartRow row;
    for (int i = 0; i < headings.size(); ++i) {
        row.headings << headings[i];
        row.cells << (i == 4 ? QString() : QString::number(i == 0 ? 1350 : i * 7));
        row.colours << QColor(200, 200, 120 + i);
    }
    const struct {
        double width, height;
        bool oneLine;  // every heading fits its slot
    } canvases[] = {{12450, 1650, false}, {15000, 4000, false}, {40000, 7245, true}};
    for (const auto& c : canvases) {
        SCOPED_TRACE(c.width);
        const ChartPicture p = repair::DrawBarChart(row, 1350, c.width, c.height, kByLength);
        EXPECT_EQ(Misplaced(p, kByLength, c.width, c.height), QStringList());
        // Every heading under its own slot, on as many lines as the slots ask for.
        QSet<double> lines;
        for (int j = 0; j < headings.size(); ++j) {
            const auto at = std::find_if(p.texts.begin(), p.texts.end(),
                                         [&](const repair::ChartText& t) { return t.text == headings[j]; });
            ASSERT_NE(at, p.texts.end()) << j;
            const QRectF bar = p.boxes[j].rect;
            const double centre = RectOf(*at, kByLength).center().x();
            EXPECT_TRUE(centre >= bar.left() - kByLength.width(headings[j]) &&
                        centre <= bar.right() + kByLength.width(headings[j]))
                << j;
            EXPECT_GT(at->topLeft.y(), bar.bottom()) << j;
            lines.insert(at->topLeft.y());
        }
        EXPECT_EQ(lines.size() == 1, c.oneLine) << lines.size();
        // The tallest bar's count stays on the canvas, over its bar.
        EXPECT_TRUE(p.texts.contains(repair::ChartText{
            QPointF(p.boxes[0].rect.left() + (p.boxes[0].rect.width() - 400) / 2, p.boxes[0].rect.top() - 200),
            QStringLiteral("1350")}));
    }
}

TEST(BarChart, MaximumReadsTheLeadingNumbersOfTheCells) {
    EXPECT_EQ(repair::ChartMaximum({"", "3", "12", "0"}), 12);
    EXPECT_EQ(repair::ChartMaximum({"", "0"}), 0);
}

TEST(ChartColours, TwoHundredLightDistinctColoursTheSameInEveryRun) {
    std::mt19937 first(repair::kChartRandomSeed);
    std::mt19937 second(repair::kChartRandomSeed);
    const QList<QColor> table = repair::BuildChartColourTable(first);
    EXPECT_EQ(repair::BuildChartColourTable(second), table);
    ASSERT_EQ(table.size(), 200);
    QSet<QRgb> seen;
    for (const QColor& c : table) {
        for (int v : {c.red(), c.green(), c.blue()}) {
            EXPECT_GE(v, 120);
            EXPECT_LE(v, 255);
        }
        EXPECT_FALSE(std::abs(c.red() - c.green()) < 10 && std::abs(c.red() - c.blue()) < 10 &&
                     std::abs(c.green() - c.blue()) < 10);
        seen.insert(c.rgb());
    }
    EXPECT_EQ(seen.size(), 200);
    // The next window of the same run draws other colours.
    EXPECT_NE(repair::BuildChartColourTable(first), table);
}

TEST(ChartColours, RejectsNearGreyAndNearATakenColour) {
    const QList<QColor> taken = {QColor(200, 150, 130)};
    struct Case {
        int r, g, b;
        bool rejected;
    };
    const Case cases[] = {
        {200, 191, 195, true},   // all within 9: grey
        {200, 190, 195, false},  // red and green 10 apart
        {205, 155, 135, true},   // next to the taken colour
        {220, 150, 130, false},  // 20 away
    };
    for (const Case& c : cases)
        EXPECT_EQ(repair::IsColourRejected(c.r, c.g, c.b, taken), c.rejected) << c.r << "," << c.g << "," << c.b;
}

}  // namespace
