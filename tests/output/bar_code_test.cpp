/*
 * Checks output::BarPrint by recording the boxes it draws and comparing them with widths built
 * from a separate pattern table. RecordingSurface turns the pen-relative calls into absolute
 * rectangles, drawnElements turns those into pairs of space and bar, and expectedElements builds
 * the same pairs from the text. Further tests cover the symbol's total width, skipped characters,
 * the scale divisor and a scale of zero. The last one draws through ImageBarSurface and counts
 * dark pixels instead.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QRectF>
#include <cmath>

#include "output/bar_code.h"
#include "support/scripted_messages.h"

namespace {

// Every box drawn, in absolute coordinates, and where the pen stood.
class RecordingSurface : public output::BarSurface {
public:
    void point(double x, double y, const QColor& color) override {
        x_ = x;
        y_ = y;
        points.append({QPointF(x, y), color});
    }
    // The first corner is relative to the pen, the second to the first corner, and the pen ends at
    // the second. Offsets may be negative, so the rectangle is normalized before its edges are
    // read.
    void filledBox(double dx1, double dy1, double dx2, double dy2, const QColor& color) override {
        const QPointF a(x_ + dx1, y_ + dy1), b(a.x() + dx2, a.y() + dy2);
        x_ = b.x();
        y_ = b.y();
        boxes.append(QRectF(a, b).normalized());
        EXPECT_EQ(color, QColor(0, 0, 0));
    }
    QList<std::pair<QPointF, QColor>> points;
    QList<QRectF> boxes;

private:
    double x_ = 0, y_ = 0;
};

// The published Codabar patterns: bar, space, bar, space, bar, space, bar; w wide, n narrow.
struct Pattern {
    char c;
    const char* elements;
};
const Pattern kPatterns[] = {
    {'0', "nnnnnww"}, {'1', "nnnnwwn"}, {'2', "nnnwnnw"}, {'3', "wwnnnnn"}, {'4', "nnwnnwn"}, {'5', "wnnnnwn"},
    {'6', "nwnnnnw"}, {'7', "nwnnwnn"}, {'8', "nwwnnnn"}, {'9', "wnnwnnn"}, {'A', "nnwwnwn"}, {'B', "nwnwnnw"},
};

// The (space in front, bar) widths of the elements of `chars`, each character led by its gap.
QList<std::pair<double, double>> expectedElements(const QString& chars) {
    // Each character gives four pairs. The first space is the 33 gap; the later ones are elements
    // 1, 3 and 5, between the bars at 0, 2, 4 and 6. '0' (nnnnnww) gives (33, 16.5), (26.4, 16.5),
    // (26.4, 16.5), (61.7, 45.5), 242.5 in all. A character without a pattern adds nothing.
    QList<std::pair<double, double>> out;
    for (QChar ch : chars)
        for (const Pattern& p : kPatterns)
            if (p.c == ch.toLatin1())
                for (int k = 0; k < 4; ++k)
                    out.append({k == 0 ? 33.0 : (p.elements[2 * k - 1] == 'w' ? 61.7 : 26.4),
                                p.elements[2 * k] == 'w' ? 45.5 : 16.5});
    return out;
}

QList<std::pair<double, double>> drawnElements(const RecordingSurface& s, double startX) {
    QList<std::pair<double, double>> out;
    // Each space is measured from the right edge of the box before, so the boxes must come in
    // drawing order, left to right.
    double x = startX;
    for (const QRectF& b : s.boxes) {
        out.append({b.left() - x, b.width()});
        x = b.right();
    }
    return out;
}

void expectSameElements(const QList<std::pair<double, double>>& drawn,
                        const QList<std::pair<double, double>>& expected) {
    // A differing count stops here, before the loop could index past the shorter list.
    ASSERT_EQ(drawn.size(), expected.size());
    for (int i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].first, expected[i].first, 1e-6) << "space of element " << i;
        EXPECT_NEAR(drawn[i].second, expected[i].second, 1e-6) << "bar of element " << i;
    }
}

TEST(BarPrint, EveryCharacterDrawsItsPatternBetweenStartAAndStopB) {
    RecordingSurface s;
    ASSERT_TRUE(output::BarPrint(s, 1, QStringLiteral("0123456789"), 100, 500));
    // The single point is white and sets the pen at the start, from which the first gap is
    // measured.
    ASSERT_EQ(s.points.size(), 1);
    EXPECT_EQ(s.points[0].first, QPointF(100, 500));
    EXPECT_EQ(s.points[0].second, QColor(255, 255, 255));
    expectSameElements(drawnElements(s, 100), expectedElements(QStringLiteral("A0123456789B")));
    for (const QRectF& b : s.boxes) {
        EXPECT_NEAR(b.bottom(), 500, 1e-9);
        EXPECT_NEAR(b.top(), 200, 1e-9);
    }
}

TEST(BarPrint, SpanOfTheSymbol) {
    // A and B are 277.8 wide each with their gaps, 555.6 together, and a digit is 242.5. Six
    // digits from 7800 end at 7800 + 555.6 + 1455 = 9810.6. In the last case only 1, 2, 3 and 4
    // count.
    const struct {
        QString text;
        double x;
        double right;
    } cases[] = {
        {QStringLiteral("000123"), 7800, 9810.6},  // a six-digit serial on the sheet
        {QString(), 0, 555.6},                     // start and stop alone
        {QStringLiteral("12-3x4C"), 0, 555.6 + 4 * 242.5},
    };
    for (const auto& c : cases) {
        RecordingSurface s;
        output::BarPrint(s, 1, c.text, c.x, 1320);
        ASSERT_FALSE(s.boxes.isEmpty());
        EXPECT_NEAR(s.boxes.last().right(), c.right, 1e-6) << c.text.toStdString();
        EXPECT_NEAR(s.boxes.first().height(), 300, 1e-9);
    }
}

TEST(BarPrint, OtherCharactersTakeNoRoomAndInnerStartStopDrawTheirPatterns) {
    RecordingSurface plain, mixed;
    output::BarPrint(plain, 1, QStringLiteral("1234"), 0, 0);
    output::BarPrint(mixed, 1, QStringLiteral("12-3 x4"), 0, 0);
    // Equal boxes mean that a skipped character leaves not even its gap behind.
    EXPECT_EQ(mixed.boxes, plain.boxes);

    RecordingSurface inner;
    output::BarPrint(inner, 1, QStringLiteral("1A2B"), 0, 0);
    // The outer A and B are still added around the ones in the text.
    expectSameElements(drawnElements(inner, 0), expectedElements(QStringLiteral("A1A2BB")));
}

TEST(BarPrint, ScaleDividesEveryCoordinateAndSize) {
    RecordingSurface one, two;
    output::BarPrint(one, 1, QStringLiteral("000123"), 7800, 1320);
    output::BarPrint(two, 2, QStringLiteral("000123"), 7800, 1320);
    EXPECT_EQ(two.points[0].first, QPointF(3900, 660));
    ASSERT_EQ(two.boxes.size(), one.boxes.size());
    for (int i = 0; i < one.boxes.size(); ++i) {
        // At scale 2 both position and size halve, so the start (7800, 1320) becomes (3900, 660).
        const QRectF half(one.boxes[i].topLeft() / 2, one.boxes[i].size() / 2);
        EXPECT_NEAR(two.boxes[i].left(), half.left(), 1e-6);
        EXPECT_NEAR(two.boxes[i].width(), half.width(), 1e-6);
        EXPECT_NEAR(two.boxes[i].top(), half.top(), 1e-6);
        EXPECT_NEAR(two.boxes[i].height(), half.height(), 1e-6);
    }
}

TEST(BarPrint, ScaleZeroIsReportedAndDrawsNothing) {
    testsupport::ScriptedMessages boxes;
    // The message has to be scripted before BarPrint runs. Here `boxes` holds message boxes, while
    // s.boxes holds bars.
    boxes.expect(QStringLiteral("11 除数为零"));
    RecordingSurface s;
    EXPECT_FALSE(output::BarPrint(s, 0, QStringLiteral("1"), 10, 10));
    EXPECT_TRUE(boxes.done());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Vantrel"));
    EXPECT_TRUE(s.boxes.isEmpty());
}

// On a screen picture (15 twips to the pixel) a narrow bar is barely more
// than a pixel: every bar must still show, apart from its neighbours.
TEST(BarPrint, PictureBarsStaySolidAndSeparate) {
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    output::ImageBarSurface surface(image, 15, 15);
    output::BarPrint(surface, 1, QStringLiteral("000123"), 300, 600);
    const int row = 30;  // within the bars (y 300 to 600 twips: rows 20 to 40)
    int bars = 0;
    int run = 0;
    QList<int> widths;
    for (int x = 0; x < image.width(); ++x) {
        const bool dark = image.pixelColor(x, row) == QColor(0, 0, 0);
        if (dark)
            ++run;
        // A run ends at a light pixel or at the last column, so a bar touching the right edge
        // would still be counted.
        if ((!dark || x == image.width() - 1) && run > 0) {
            ++bars;
            widths.append(run);
            run = 0;
        }
    }
    // Six digits plus start and stop make 8 characters of 4 bars. Two bars that merged, or one
    // that vanished, would change the count.
    EXPECT_EQ(bars, 8 * 4);
    for (int w : widths) {
        EXPECT_GE(w, 1);
        // A wide bar is 45.5 / 15, about 3 pixels, and may touch a fourth.
        EXPECT_LE(w, 4);
    }
    // Solid from the top of the bars (row 20) to the baseline (row 40).
    int first = 0;
    while (first < image.width() && image.pixelColor(first, row) != QColor(0, 0, 0))
        ++first;
    for (int y = 20; y < 40; ++y)
        EXPECT_EQ(image.pixelColor(first, y), QColor(0, 0, 0)) << y;
    // The bars fill rows 20 to 39, so the rows just outside must stay white.
    EXPECT_EQ(image.pixelColor(first, 19), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(first, 40), QColor(255, 255, 255));
}

}  // namespace
