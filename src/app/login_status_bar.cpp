#include "app/login_status_bar.h"

#include <QLabel>
#include <QTimer>

#include "app/child_window.h"
#include "app/globals.h"
#include "platform/clock.h"

namespace app {

LoginStatusBar::LoginStatusBar(QWidget* window, Panels panels, const QString& caption) : QStatusBar(window) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    auto add = [this](const QString& text, int stretch) {
        auto* label = named<QLabel>(this, QStringLiteral("Panel%1").arg(panels_.size() + 1), text);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        addPermanentWidget(label, stretch);
        panels_.append(label);
    };
    if (panels != Panels::ClockOnly) {
        add(QStringLiteral("操作员"), 0);
        add(QString(), 1);
        add(QStringLiteral("部门"), 0);
        add(QString(), 1);
    }
    if (panels == Panels::LoginPostAndClock || panels == Panels::LoginPostCaptionAndClock) {
        add(QStringLiteral("岗位"), 0);
        add(QString(), 1);
    }
    if (panels == Panels::LoginPostCaptionAndClock)
        add(caption, 0);
    datePanel_ = int(panels_.size()) + 1;
    add(QString(), 0);
    add(QString(), 0);

    timer_ = named<QTimer>(window, QStringLiteral("StatusBarClock"));
    timer_->setInterval(1000);
    QObject::connect(timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_->start();
    tick();
}

QString LoginStatusBar::panelText(int panel) const {
    return panel >= 1 && panel <= panels_.size() ? panels_[panel - 1]->text() : QString();
}

void LoginStatusBar::setPanelText(int panel, const QString& text) {
    if (panel >= 1 && panel <= panels_.size())
        panels_[panel - 1]->setText(text);
}

void LoginStatusBar::showLogin() {
    if (panels_.size() < 6)
        return;
    setPanelText(2, Login().CurrentStaffName);
    setPanelText(4, Login().CurrentDeptName);
    if (datePanel_ > 6)
        setPanelText(6, Login().CurrentPostName);
}

void LoginStatusBar::tick() {
    const QDateTime now = platform::Clock::now();
    setPanelText(datePanel_, now.date().toString(QStringLiteral("yyyy-MM-dd")));
    setPanelText(datePanel_ + 1, now.time().toString(QStringLiteral("HH:mm:ss")));
}

}  // namespace app
