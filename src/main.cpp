#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "app/globals.h"
#include "app/startup.h"
#include "platform/msg_box.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlimar2011"));
    QApplication::setApplicationDisplayName(platform::programTitle());

    // The launcher passes the login context as one comma-separated argument;
    // a shell may have split it at blanks, so put the parts back together.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    const app::StartupDecision decision = app::DecideStartup(commandLine);

    QMainWindow mainWindow;
    mainWindow.setWindowTitle(platform::programTitle());
    auto* area = new QMdiArea(&mainWindow);
    mainWindow.setCentralWidget(area);
    auto* label = new QLabel(&mainWindow);
    label->setAlignment(Qt::AlignCenter);
    label->setText(decision == app::StartupDecision::ShowMainWindow
                       ? QStringLiteral("%1 %2（%3）").arg(app::AppGlobals().CompanyTitle,
                                                          app::Login().CurrentStaffName,
                                                          app::Login().CurrentPostName)
                       : QStringLiteral("系统登录"));
    mainWindow.statusBar();
    area->addSubWindow(label)->show();
    app::LoadHandCursor();
    mainWindow.resize(1024, 700);
    mainWindow.show();
    return application.exec();
}
