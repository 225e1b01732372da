/*
 * Drives a clickable label with synthetic mouse events while counting its clicked signals, then
 * grabs it into an image to judge the colours it paints. Both tests parent the label to a window
 * on the stack, which deletes it when the test ends.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "platform/action_label.h"

namespace {

using platform::ActionLabel;

TEST(ActionLabel, ALeftClickOnAnEnabledLabelIsItsClick) {
    QWidget window;
    window.resize(200, 100);
    auto* label = new ActionLabel(QStringLiteral("保存"), &window);
    label->setGeometry(10, 10, 80, 24);
    window.show();
    QSignalSpy clicks(label, &ActionLabel::clicked);
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
    // Pressed on the label and released outside it: no click.
    QTest::mousePress(label, Qt::LeftButton);
    // The point is in the label's own coordinates: (150, 50) lies beyond its 80 by 24 area. The
    // spy's count is cumulative, so staying at 1 means no new signal.
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(150, 50));
    EXPECT_EQ(clicks.count(), 1);
    label->setEnabled(false);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

// How many of the label's pixels are drawn reddish, and how many in a
// colour that is neither grey nor the background.
struct Ink {
    int red = 0;
    int coloured = 0;
};
Ink InkOf(QLabel* label) {
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) > 160 && qGreen(c) < 100 && qBlue(c) < 100)
                ++ink.red;
            // Grey has equal channels, so (128, 128, 128) spreads 0 while pure red spreads 255;
            // differences up to 16 still pass as grey.
            if (std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 16)
                ++ink.coloured;
        }
    return ink;
}

TEST(ActionLabel, ADisabledLabelIsDrawnGreyWhateverColourItWasGiven) {
    QWidget window;
    auto* label = new ActionLabel(QStringLiteral("删除"), &window);
    label->setGeometry(0, 0, 120, 40);
    QFont big = label->font();
    // Large glyphs give enough solid stroke pixels, since blended edges can miss the red limits.
    big.setPixelSize(28);
    label->setFont(big);
    QPalette p = label->palette();
    // Without a group argument this fills the Disabled group too, so the palette alone would leave
    // disabled text red.
    p.setColor(QPalette::WindowText, Qt::red);  // every state, as windows colour them
    label->setPalette(p);
    window.show();
    EXPECT_GT(InkOf(label).red, 20);
    label->setEnabled(false);
    EXPECT_EQ(InkOf(label).coloured, 0);
    label->setEnabled(true);
    EXPECT_GT(InkOf(label).red, 20);
}

}  // namespace
