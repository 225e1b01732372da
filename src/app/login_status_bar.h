#pragma once
// The status bar of the business windows: "操作员" and the user's name, "部门"
// and the department's name ("岗位" and the post on some), then the date and
// the time, which follow the program's clock through a timer owned by the
// window.
#include <QList>
#include <QStatusBar>

class QLabel;
class QTimer;

namespace app {

class LoginStatusBar : public QStatusBar {
public:
    enum class Panels {
        LoginAndClock,             // 操作员, name, 部门, department, date, time
        LoginPostAndClock,         // the same with 岗位 and the post after the department
        LoginPostCaptionAndClock,  // the same with a fixed caption before the date
        ClockOnly,                 // date, time
        LockKeysAndClock,          // two empty panels, Num Lock, Caps Lock, date, time
    };

    // A child of `window`; its timer belongs to `window` too. `caption` is
    // the fixed caption's text.
    explicit LoginStatusBar(QWidget* window, Panels panels = Panels::LoginAndClock, const QString& caption = {});

    int panelCount() const { return int(panels_.size()); }
    // Panels are counted from 1, as the window's own code counts them.
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);

    // Panels 2 and 4 from the login: CurrentStaffName and CurrentDeptName,
    // and panel 6 CurrentPostName when the bar shows the post.
    void showLogin();
    // The date and time panels from the program's clock.
    void tick();

    QTimer* timer() const { return timer_; }

    // The lock panels ("NUM", "CAPS") read as on; they follow the lock keys
    // pressed while the program runs, starting off.
    bool numLockShown() const;
    bool capsLockShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLabel*> panels_;
    int datePanel_ = 0;
    QLabel* numLock_ = nullptr;
    QLabel* capsLock_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace app
