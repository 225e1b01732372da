#include "app/startup.h"

#include "app/globals.h"
#include "db/query.h"
#include "platform/msg_box.h"
#include "platform/settings.h"

namespace app {

using platform::MsgBox;
using platform::Settings;

bool OpenDatabase(const QString& user, const QString& password, const QString& databaseName,
                  const QString& server, db::Engine engine) {
    db::ConnectionConfig config;
    config.engine = engine;
    config.user = user;
    config.password = password;
    config.database = databaseName;
    config.server = server;
    const db::Status status = db::Connection::open(config);
    if (status)
        return true;
    MsgBox::information(QStringLiteral("错误信息：") + status.error().description, QStringLiteral("信息文本"));
    return false;
}

bool ReadSettingsAndConnect() {
    using namespace settings_keys;
    Globals& g = AppGlobals();
    g.CompanyTitle = Settings::text(kCompanySection, QStringLiteral("Name"));
    g.CompanyTitleEnglish = Settings::text(kCompanySection, QStringLiteral("Name_ENG"));

    const QString server = Settings::text(kDbSection, QStringLiteral("Svr"));
    const QString user = Settings::text(kDbSection, QStringLiteral("UID"));
    const QString password = Settings::text(kDbSection, QStringLiteral("PWD"));
    const QString database = Settings::text(kDbSection, QStringLiteral("DBname"));
    const QString driver = Settings::text(kDbSection, QStringLiteral("Driver"), QStringLiteral("SQLServer"));
    const db::Engine engine = driver.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0
                                  ? db::Engine::SQLite
                                  : db::Engine::SQLServer;

    if (OpenDatabase(user, password, database, server, engine))
        return true;
    MsgBox::information(QStringLiteral("数据库连接失败!"), QStringLiteral("连接提示"));
    return false;
}

bool LoginContextConfirmed() {
    const LoginContext& c = Login();
    const db::Result<bool> found = db::exists(
        QStringLiteral("SELECT 员工档案.工号 FROM 员工档案"
                       " INNER JOIN 岗位员工new ON 岗位员工new.员工代号 = 员工档案.工号"
                       " INNER JOIN 岗位信息new ON 岗位信息new.岗位代号 = 岗位员工new.岗位代号"
                       " WHERE 员工档案.工号 = ? AND 员工档案.离职日期 IS NULL"
                       " AND 岗位员工new.离岗日期 IS NULL"
                       " AND 岗位信息new.岗位代号 = ? AND 岗位信息new.职能部门代号 = ?"),
        {c.CurrentStaffNo.trimmed(), c.CurrentPostCode.trimmed(), c.CurrentDeptCode.trimmed()});
    return found.ok() && found.value();
}

StartupDecision DecideStartup(const QString& commandLine) {
    Globals& g = AppGlobals();
    g.HostCommandLine = commandLine;
    if (commandLine.isEmpty())
        return StartupDecision::ShowLogin;

    const QStringList parts = commandLine.split(QLatin1Char(','));
    // The launcher always passes all ten values; anything shorter is not a login.
    if (parts.size() < LoginContext::kValueCount)
        return StartupDecision::ShowLogin;
    Login().setValues(parts);

    if (!ReadSettingsAndConnect())
        return StartupDecision::ShowLogin;
    // A command line is not a password: take it only when the database agrees
    // that this person holds this post in this department.
    if (!LoginContextConfirmed()) {
        Login().clear();
        return StartupDecision::ShowLogin;
    }
    return StartupDecision::ShowMainWindow;
}

QString VersionLabelText() {
    return QStringLiteral("V%1.%2版").arg(ESTATE_VERSION_MAJOR).arg(ESTATE_VERSION_MINOR);
}

void LoadHandCursor() { AppGlobals().HandCursor = QCursor(Qt::PointingHandCursor); }

}  // namespace app
