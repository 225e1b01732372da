#include <QApplication>

#include "app/login_window.h"
#include "app/main_window.h"
#include "app/program.h"
#include "client/document_link.h"
#include "client/menu_commands.h"
#include "documents/html_view.h"
#include "platform/memory_use.h"

int main(int argc, char** argv) {
    platform::KeepFreedMemoryForReuse();
    QApplication application(argc, argv);
    app::SetUpApplication();

    // Tells whether the document pages' web engine starts on this machine
    // and under this user, without a database or a login.
    if (QCoreApplication::arguments().value(1) == QLatin1String("--check-html-view"))
        return documents::CheckHtmlView();

    // The launcher passes the login context as one comma-separated argument;
    // a shell may have split it at blanks, so put the parts back together.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));

    app::MDIForm1::setCommandInstaller(client::InstallMenuCommands);
    client::InstallDocumentLink();
    auto* login = new app::frmLogin();
    login->setAttribute(Qt::WA_DeleteOnClose);
    if (!login->Form_Load(commandLine))
        login->show();
    return application.exec();
}
