#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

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
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(150, 50));
    EXPECT_EQ(clicks.count(), 1);
    label->setEnabled(false);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
