#include "app/startup.h"

#include "app/globals.h"
#include "db/query.h"
#include "platform/msg_box.h"
#include "platform/settings.h"

namespace app {

using platform::MsgBox;
using platform::Settings;

namespace {

void showConnectionError(const QString& reason) {
    MsgBox::information(QStringLiteral("错误信息：") + reason, QStringLiteral("信息文本"));
}

// A settings value as a message shows it: a long one is cut.
QString shownValue(const QString& value) {
    constexpr int kShown = 40;
    return value.size() > kShown ? value.left(kShown) + QStringLiteral("…") : value;
}

// Why the settings cannot say which database to open; empty when they can.
QString settingsProblem(const QString& driver) {
    using namespace settings_keys;
    if (!Settings::readable())
        return QStringLiteral("无法读取配置文件 %1 中的数据库设置 [%2]").arg(Settings::filePath(), kDbSection);
    if (!db::engineNamed(driver))
        return QStringLiteral("配置文件 %1 中 [%2] Driver 的值无法识别: \"%3\" (应为 SQLServer 或 SQLite)")
            .arg(Settings::filePath(), kDbSection, shownValue(driver));
    return QString();
}

}  // namespace

bool OpenDatabase(const QString& user, const QString& password, const QString& databaseName, const QString& server,
                  db::Engine engine) {
    db::ConnectionConfig config;
    config.engine = engine;
    config.user = user;
    config.password = password;
    config.database = databaseName;
    config.server = server;
    const db::Status status = db::Connection::open(config);
    if (status)
        return true;
    showConnectionError(status.error().description);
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
    const QString driver = Settings::text(kDbSection, QStringLiteral("Driver"));

    // Missing or unknown settings must not quietly become a SQL Server login with empty values.
    const QString problem = settingsProblem(driver);
    if (!problem.isEmpty())
        showConnectionError(problem);
    else if (OpenDatabase(user, password, database, server, *db::engineNamed(driver)))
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

QString VersionLabelText() { return QStringLiteral("V%1.%2版").arg(ESTATE_VERSION_MAJOR).arg(ESTATE_VERSION_MINOR); }

void LoadHandCursor() { AppGlobals().HandCursor = QCursor(Qt::PointingHandCursor); }

}  // namespace app
