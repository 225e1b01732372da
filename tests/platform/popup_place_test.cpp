#include <gtest/gtest.h>

#include <QWidget>

#include "platform/popup_place.h"

using platform::PlaceBelowOrAbove;

namespace {

TEST(PopupPlace, BelowTheBoxAboveWhenNoRoomAndAlwaysInside) {
    const QRect area(0, 0, 400, 300);
    const QSize popup(240, 180);
    const struct {
        const char* what;
        QRect box;
        Qt::Alignment side;
        QPoint at;
    } cases[] = {
        {"room below", {20, 30, 100, 20}, Qt::AlignLeft, {20, 50}},
        {"just room below", {20, 100, 100, 20}, Qt::AlignLeft, {20, 120}},
        {"no room below: above", {20, 200, 100, 20}, Qt::AlignLeft, {20, 20}},
        {"box at the bottom edge", {20, 280, 100, 20}, Qt::AlignLeft, {20, 100}},
        {"right edges lined up", {200, 30, 100, 20}, Qt::AlignRight, {60, 50}},
        {"too far right: moved in", {300, 30, 100, 20}, Qt::AlignLeft, {160, 50}},
        {"too far left: moved in", {20, 30, 100, 20}, Qt::AlignRight, {0, 50}},
        {"room on neither side: inside, more below", {20, 110, 100, 20}, Qt::AlignLeft, {20, 120}},
        {"room on neither side: inside, more above", {20, 150, 100, 20}, Qt::AlignLeft, {20, 0}},
        {"box above the area", {20, -40, 100, 20}, Qt::AlignLeft, {20, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = PlaceBelowOrAbove(popup, c.box, area, c.side);
        EXPECT_EQ(at, c.at);
        EXPECT_TRUE(area.contains(QRect(at, popup)));
    }
    // Wider or taller than the area: its top-left corner stays visible.
    EXPECT_EQ(PlaceBelowOrAbove(QSize(500, 400), QRect(300, 250, 50, 20), area), QPoint(0, 0));
}

TEST(PopupPlace, AChildPopupMovesInsideItsWindow) {
    QWidget window;
    window.resize(400, 300);
    QWidget box(&window);
    box.setGeometry(20, 270, 100, 20);
    QWidget popup(&window);
    popup.resize(240, 180);
    popup.move(20, 290 - 400);
    PlaceBelowOrAbove(&popup, &box);
    EXPECT_EQ(popup.geometry(), QRect(20, 90, 240, 180));
}

}  // namespace
