/*
 * Checks where popups and panels end up, first on plain rectangles and then on real widgets. A
 * popup is placed once for each call, whereas a panel handed to KeepInsideHolder is adjusted again
 * when its holder is resized or when it is shown. Staying inside the area comes before lining up
 * with the box.
 */
#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QWidget>

#include "platform/popup_place.h"

using platform::KeepInsideHolder;
using platform::PlaceBelowOrAbove;
using platform::ShownPanelsNeed;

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
        // The popup is 240×180. A box ending at 120 just leaves room, as 120 + 180 = 300; one
        // starting at 200 does not, so the popup goes to 200 - 180 = 20. Lined up on the right, x
        // is 200 + 100 - 240 = 60. With the box at 110 there are 170 pixels below and 110 above,
        // so it goes below, pushed up to 120.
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
    // The popup starts 110 pixels above the window, a place that must not matter. Below the box
    // only 10 pixels are left, so it goes above, at 270 - 180 = 90.
    popup.move(20, 290 - 400);
    PlaceBelowOrAbove(&popup, &box);
    EXPECT_EQ(popup.geometry(), QRect(20, 90, 240, 180));
}

// A panel kept inside its holder, in a shown window, as the holder is made
// smaller: moved left and up; one a layout fills also made smaller, not
// below what its controls need, and given its size back where there is room.
TEST(PopupPlace, AKeptPanelStaysInsideAHolderMadeSmaller) {
    const struct {
        const char* what;
        bool laidOut;
        QSize least;  // what its controls need
        QRect put;    // in a holder of 400×300
        QSize holder;
        QRect kept;
    } cases[] = {
        {"room enough: stays", false, {}, {250, 150, 100, 80}, {380, 260}, {250, 150, 100, 80}},
        {"moved left and up", false, {}, {250, 150, 100, 80}, {300, 200}, {200, 120, 100, 80}},
        {"no layout: keeps its size", false, {}, {50, 50, 300, 200}, {200, 150}, {0, 0, 300, 200}},
        {"a layout: made smaller", true, {120, 100}, {50, 50, 300, 200}, {200, 150}, {0, 0, 200, 150}},
        {"not below what it needs", true, {250, 180}, {50, 50, 300, 200}, {200, 150}, {0, 0, 250, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(500, 400);
        auto* holder = new QWidget(&window);
        holder->resize(400, 300);
        auto* panel = new QWidget(holder);
        if (c.laidOut) {
            auto* inside = new QWidget(panel);
            inside->setMinimumSize(c.least);
            auto* layout = new QVBoxLayout(panel);
            // Without margins the least size of the panel is exactly that of the widget inside it,
            // which the checks below rely on.
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(inside);
        }
        panel->setGeometry(c.put);
        KeepInsideHolder(panel);
        window.show();
        holder->resize(c.holder);
        // Moved left and up means 300 - 100 = 200 and 200 - 80 = 120. A panel that still does not
        // fit is put at 0, 0 and reaches past the right and bottom edges.
        EXPECT_EQ(panel->geometry(), c.kept);
        // A panel with a layout needs its least size, one without needs the size it was given,
        // even where the holder is smaller.
        EXPECT_EQ(ShownPanelsNeed(holder), c.laidOut ? c.least : c.put.size());
        holder->resize(400, 300);
        // Only the size is compared, so the position after growing again is left open.
        EXPECT_EQ(panel->size(), c.put.size()) << "room again";
        panel->hide();
        EXPECT_FALSE(ShownPanelsNeed(holder).isValid()) << "hidden";
    }
}

// A hidden panel left outside a holder made smaller comes inside when it is shown.
TEST(PopupPlace, AKeptPanelShownLaterComesInside) {
    QWidget window;
    window.resize(500, 400);
    auto* holder = new QWidget(&window);
    holder->resize(400, 300);
    auto* panel = new QWidget(holder);
    panel->setGeometry(250, 150, 100, 80);
    panel->hide();
    KeepInsideHolder(panel);
    window.show();
    holder->resize(300, 200);
    // The resize leaves a hidden panel where it was; showing it is what moves it.
    EXPECT_EQ(panel->pos(), QPoint(250, 150));
    panel->show();
    EXPECT_EQ(panel->geometry(), QRect(200, 120, 100, 80));
}

}  // namespace
