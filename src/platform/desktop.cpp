#include "platform/desktop.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QSpinBox>
#include <QToolButton>
#include <QTranslator>

#include "platform/fonts.h"
#include "platform/settings.h"

namespace platform {

namespace {
// Calendars are also made inside Qt (the pop-up of a date box): each gets its
// look when it is polished, before it is first shown.
class CalendarLook : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish)
            if (auto* calendar = qobject_cast<QCalendarWidget*>(watched))
                UseChineseCalendar(calendar);
        return false;
    }
};
}  // namespace

void SetUpDesktop() {
    QCoreApplication::setApplicationName(Settings::applicationName());
    UseChineseLocale();
    UseStandInFaces();
    UseStandInProgramFont();
}

bool UseChineseLocale() {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    // Set up once, however often called (the classes here carry no meta-object
    // of their own, so they are found by name).
    const QString lookName = QStringLiteral("platform_calendar_look");
    if (!app->findChild<QObject*>(lookName, Qt::FindDirectChildrenOnly)) {
        auto* look = new CalendarLook(app);
        look->setObjectName(lookName);
        app->installEventFilter(look);
    }
    if (app->findChild<QTranslator*>(QStringLiteral("qtbase_zh_CN")))
        return true;
    auto* translator = new QTranslator(app);
    translator->setObjectName(QStringLiteral("qtbase_zh_CN"));
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

namespace {
// The month bar of a Chinese calendar reads "2026年 12月": the year first, each
// with its unit. Qt's bar puts the month name first and the bare year after it
// and rewrites both whenever the page changes, so the texts are set again after
// each change.
void UseChineseMonthBar(QCalendarWidget* calendar) {
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* yearEdit = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    auto* bar = month ? qobject_cast<QHBoxLayout*>(month->parentWidget()->layout()) : nullptr;
    if (!year || !yearEdit || !bar || calendar->property("platform_month_bar").toBool())
        return;
    calendar->setProperty("platform_month_bar", true);
    // Month after the year (the year's edit box is laid over the year button).
    bar->removeWidget(month);
    bar->insertWidget(bar->indexOf(year) + 1, month);
    // A calendar being destroyed hides first, and the year box losing the focus
    // then finishes its edit; by then the calendar is only a QWidget, which
    // its QObject side tells, and there is nothing left to relabel.
    QObject* self = calendar;
    auto relabel = [self, calendar, month, year] {
        if (!self->inherits("QCalendarWidget"))
            return;
        month->setText(QStringLiteral("%1月").arg(calendar->monthShown()));
        year->setText(QStringLiteral("%1年").arg(calendar->yearShown()));
    };
    relabel();
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, calendar, relabel);
    // Typing a year in the box rewrites the year button even when the page stays.
    QObject::connect(yearEdit, &QSpinBox::editingFinished, calendar, relabel);
}
}  // namespace

void UseChineseCalendar(QCalendarWidget* calendar) {
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    UseChineseMonthBar(calendar);
}

}  // namespace platform
