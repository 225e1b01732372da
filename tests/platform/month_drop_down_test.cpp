#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/month_drop_down.h"

namespace {

using platform::MonthDropDown;

// A window with a box near the top and one at the bottom, as the list
// windows have them.
struct BoxedWindow {
    BoxedWindow() {
        window.resize(600, 400);
        top.setGeometry(20, 20, 120, 24);
        bottom.setGeometry(400, 360, 120, 24);
        window.show();
    }
    QWidget window;
    QLineEdit top{&window};
    QLineEdit bottom{&window};
    MonthDropDown view{&window};
};

TEST(MonthDropDown, DropsUnderItsBoxAboveWhenNoRoomAndStaysInsideTheWindow) {
    BoxedWindow w;
    EXPECT_FALSE(w.view.isVisible());
    EXPECT_EQ(w.view.firstDayOfWeek(), Qt::Monday);

    w.view.dropUnder(&w.top, QDate(2026, 2, 27));
    EXPECT_TRUE(w.view.isVisible());
    EXPECT_EQ(w.view.pos(), QPoint(20, 44));
    EXPECT_EQ(w.view.selectedDate(), QDate(2026, 2, 27));
    EXPECT_EQ(w.view.monthShown(), 2);
    EXPECT_EQ(w.view.servedBox(), &w.top);

    // At the bottom right: above the box, its right edge on the box's.
    w.view.dropUnder(&w.bottom, std::nullopt, Qt::AlignRight);
    EXPECT_EQ(w.view.geometry().bottom(), 359);
    EXPECT_EQ(w.view.geometry().right(), 519);
    EXPECT_TRUE(w.window.rect().contains(w.view.geometry()));
    EXPECT_EQ(w.view.selectedDate(), QDate(2026, 2, 27));  // no day: kept as it was
    EXPECT_EQ(w.view.servedBox(), &w.bottom);
}

TEST(MonthDropDown, TheButtonOfTheServedBoxClosesItAnotherBoxMovesIt) {
    BoxedWindow w;
    EXPECT_TRUE(w.view.toggleUnder(&w.top));
    EXPECT_FALSE(w.view.toggleUnder(&w.top));
    EXPECT_FALSE(w.view.isVisible());
    EXPECT_TRUE(w.view.toggleUnder(&w.top));
    EXPECT_TRUE(w.view.toggleUnder(&w.bottom));
    EXPECT_TRUE(w.view.isVisible());
    EXPECT_EQ(w.view.servedBox(), &w.bottom);
}

}  // namespace
