#pragma once
// Program-wide values: the logged-in user and post, the command line the
// program was started with, and the company titles from the settings.
#include <QCursor>
#include <QString>
#include <QStringList>

namespace app {

// The user and post of the current login, written only by start-up and the
// login window, read by every window.
struct LoginContext {
    QString CurrentStaffNo;
    QString CurrentStaffName;
    QString CurrentDeptCode;
    QString CurrentDeptName;
    QString CurrentPostCode;
    QString CurrentPostName;
    QString CurrentDeptCategoryCode;
    QString CurrentDeptCategoryName;
    QString CurrentPostCategoryCode;
    QString CurrentPostCategoryName;

    static constexpr int kValueCount = 10;

    void clear() { *this = LoginContext(); }
    // The ten values in their fixed order (the command line's order).
    QStringList values() const;
    // Sets the values from `parts` in that order; missing ones become empty.
    void setValues(const QStringList& parts);
    bool isSuperUser() const;
};

// The staff number that the built-in super user logs in with.
inline const QString kSuperUserStaffNo = QStringLiteral("超级用户");

LoginContext& Login();

struct Globals {
    QString HostCommandLine;  // empty when the program runs alone
    QString CompanyTitle;
    QString CompanyTitleEnglish;
    QCursor HandCursor;  // shown over labels that act as links
};

Globals& AppGlobals();

// The connection string of the last connection attempt. It carries the
// password: never show, log or put it in a message.
const QString& DbConnectionString();

}  // namespace app
