#pragma once
// The login window: staff number and password, then the choice of one of the
// user's posts. Also the modal re-login dialog after a log-off (Tag "切换").
#include <QDialog>
#include <QList>
#include <QStringList>

#include "app/globals.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace app {

// Settings keys of the built-in super user; without them there is none.
namespace super_user_keys {
inline const QString kSection = QStringLiteral("SuperUser");
inline const QString kName = QStringLiteral("Name");
inline const QString kPassword = QStringLiteral("Password");
}  // namespace super_user_keys

class frmLogin : public QDialog {
public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

    // The start-up decision; true when the main window was shown instead.
    bool Form_Load(const QString& commandLine);

    void cmdOK_Click();
    void cmdCancel_Click();
    void List1_DblClick();

    // Re-login after a log-off: Tag "切换", post list hidden, password cleared.
    void prepareForRelogin();
    bool loginCompleted() const { return completed_; }

    QString Tag;

    // Closes the open login window, if any (the main window does it at load).
    static void closeIfLoaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void wire();
    void finishLogin();
    void placePostChoice();
    void showRunTimeError(const QString& number, const QString& description);

    QLineEdit* TxtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QList<LoginContext> postChoices_;
    bool completed_ = false;
};

// Shows the main window for the login just made.
void ShowMainWindow();

}  // namespace app
