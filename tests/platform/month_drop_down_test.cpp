#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>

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

// A window may have designed the view smaller than a month needs: dropped,
// it shows every day of the week whole, Saturday and Sunday included.
TEST(MonthDropDown, ShowsTheWholeMonthWhateverSizeItWasGiven) {
    const QSize designed[] = {{185, 194}, {240, 180}, {120, 90}};
    for (const QSize& size : designed) {
        BoxedWindow w;
        w.view.setFixedSize(size);
        w.view.dropUnder(&w.top, QDate(2026, 2, 27));
        QCoreApplication::processEvents();
        const auto* days = w.view.findChild<QTableView*>();
        ASSERT_NE(days, nullptr);
        const QAbstractItemModel* model = days->model();
        const QRect sunday = days->visualRect(model->index(1, model->columnCount() - 1));
        const QRect lastRow = days->visualRect(model->index(model->rowCount() - 1, 0));
        EXPECT_TRUE(days->viewport()->rect().contains(sunday)) << size.width() << "x" << size.height();
        EXPECT_TRUE(days->viewport()->rect().contains(lastRow)) << size.width() << "x" << size.height();
        EXPECT_TRUE(w.window.rect().contains(w.view.geometry()));
    }
}

}  // namespace
