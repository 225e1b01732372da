#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include "platform/desktop.h"

namespace {

// The test program runs the program's own set-up (tests/support/test_main.cpp).

QStringList dayHeaders(QCalendarWidget& calendar) {
    auto* view = calendar.findChild<QTableView*>();
    EXPECT_NE(view, nullptr);
    QStringList out;
    if (!view)
        return out;
    // The first row of the calendar's table holds the day names.
    for (int column = 0; column < view->model()->columnCount(); ++column)
        out << view->model()->index(0, column).data().toString();
    return out;
}

TEST(ChineseLocale, CalendarsStartOnMondayWithOneCharacterDaysAndNoWeekNumbers) {
    QCalendarWidget plain;
    QDateEdit dateBox;
    dateBox.setCalendarPopup(true);
    // The pop-up's calendar is made by Qt; it gets its look when polished for showing.
    dateBox.calendarWidget()->ensurePolished();
    plain.setSelectedDate(QDate(2026, 12, 3));
    plain.show();
    for (QCalendarWidget* calendar : {&plain, dateBox.calendarWidget()}) {
        EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
        EXPECT_EQ(dayHeaders(*calendar), QStringList({"一", "二", "三", "四", "五", "六", "日"}));
    }
}

// The month bar's texts from left to right.
QStringList monthBar(QCalendarWidget& calendar) {
    QList<QToolButton*> buttons;
    for (QToolButton* b : calendar.findChildren<QToolButton*>())
        if (b->isVisible() && !b->text().isEmpty())
            buttons << b;
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    QStringList out;
    for (QToolButton* b : buttons)
        out << b->text();
    return out;
}

TEST(ChineseLocale, MonthBarReadsYearThenMonthThroughEveryWayOfTurningThePage) {
    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 12, 3));
    calendar.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(monthBar(calendar), QStringList({"2026年", "12月"}));

    calendar.findChild<QToolButton*>("qt_calendar_nextmonth")->click();
    EXPECT_EQ(monthBar(calendar), QStringList({"2027年", "1月"}));

    calendar.setCurrentPage(2025, 3);
    EXPECT_EQ(monthBar(calendar), QStringList({"2025年", "3月"}));

    // Typing a year in the year box, first another year, then the same one.
    auto* yearButton = calendar.findChild<QToolButton*>("qt_calendar_yearbutton");
    auto* yearEdit = calendar.findChild<QSpinBox*>("qt_calendar_yearedit");
    for (int typed : {2030, 2030}) {
        yearButton->click();
        yearEdit->setValue(typed);
        emit yearEdit->editingFinished();
        QCoreApplication::processEvents();
        EXPECT_EQ(monthBar(calendar), QStringList({QString("%1年").arg(typed), "3月"}));
    }
}

// Destroyed while its year box is being edited, the calendar's bar is not
// relabelled from the half-destroyed calendar (the sanitizer build sees it).
TEST(ChineseLocale, ACalendarDestroyedWhileItsYearIsEditedGoesQuietly) {
    QObject watcher;
    auto* calendar = new QCalendarWidget;  // a window of its own, as a dropped-down calendar is
    calendar->show();
    QApplication::setActiveWindow(calendar);
    QCoreApplication::processEvents();
    calendar->findChild<QToolButton*>("qt_calendar_yearbutton")->click();
    auto* yearEdit = calendar->findChild<QSpinBox*>("qt_calendar_yearedit");
    yearEdit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(yearEdit->hasFocus());
    int finished = 0;
    QObject::connect(yearEdit, &QSpinBox::editingFinished, &watcher, [&finished] { ++finished; });
    delete calendar;
    EXPECT_EQ(finished, 1);  // the edit did finish on the way out
}

TEST(ChineseLocale, StandardButtonsSpeakChinese) {
    const QString catalog = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm";
    if (!QFileInfo::exists(catalog) && qEnvironmentVariableIsEmpty("CI"))
        GTEST_SKIP() << catalog.toStdString() << " is missing: scripts/setup.sh installs qt6-translations-l10n";
    ASSERT_TRUE(platform::UseChineseLocale()) << catalog.toStdString();
    QMessageBox box(QMessageBox::Question, "系统提示", "?",
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    // The access key in brackets, "是(&Y)", is not part of the caption.
    auto caption = [&box](QMessageBox::StandardButton which) {
        return box.button(which)->text().remove(QRegularExpression(R"(\(&.\)|&)"));
    };
    EXPECT_EQ(caption(QMessageBox::Ok), "确定");
    EXPECT_EQ(caption(QMessageBox::Cancel), "取消");
    EXPECT_EQ(caption(QMessageBox::Yes), "是");
    EXPECT_EQ(caption(QMessageBox::No), "否");
}

// A display name, once set, is appended by the platform to every window title.
TEST(Desktop, SetsNoDisplayNameSoTitlesAreTheCaptionsAlone) {
    EXPECT_EQ(QCoreApplication::applicationName(), "Orlimar2011");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

}  // namespace
