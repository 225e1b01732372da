#pragma once
// Start-up: the settings, the one database connection, and the decision
// between the launcher's hand-over and the ordinary login.
#include <QString>

#include "db/connection.h"

namespace app {

// Settings keys of the database connection and the company titles.
namespace settings_keys {
inline const QString kDbSection = QStringLiteral("DBConfig");
inline const QString kCompanySection = QStringLiteral("CompanyName");
}  // namespace settings_keys

// Replaces the connection by a new one on the given database and opens it.
// On failure shows "错误信息：" with the reason and returns false.
bool OpenDatabase(const QString& user, const QString& password, const QString& databaseName, const QString& server,
                  db::Engine engine = db::Engine::SQLServer);

// Reads the company titles and the database settings and opens the connection;
// on failure also shows "数据库连接失败!". An unreadable settings file or an
// unknown DBConfig/Driver is a failure with a message naming the file and the key.
bool ReadSettingsAndConnect();

enum class StartupDecision {
    ShowMainWindow,  // the launcher handed over a login we could confirm
    ShowLogin,       // ordinary login
};

// The start-up decision of the login window's Load: records the command line,
// and when it carries a login context that the database confirms, connects
// and goes straight to the main window.
StartupDecision DecideStartup(const QString& commandLine);

// Whether the login context names a staff member who exists, has not left and
// holds that post in that department. Needs an open connection.
bool LoginContextConfirmed();

// The caption of the login window's version label, e.g. "V1.0版".
QString VersionLabelText();

// Loads the hand cursor into AppGlobals().HandCursor.
void LoadHandCursor();

}  // namespace app
