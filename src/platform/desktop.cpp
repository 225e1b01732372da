#include "platform/desktop.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

void UseChineseCalendar(QCalendarWidget* calendar) {
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
}

}  // namespace platform
