/*
 * Builds a row of sunken labels in one of five arrangements and keeps its date and time current.
 * The constructor appends the labels in display order, so a panel's number is its index in panels_
 * plus one. The login texts and the clock are both written through setPanelText. A one-second
 * timer drives tick(), and in the arrangement with lock panels an application-wide event filter
 * flips their state on key presses.
 */
#include "app/login_status_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "app/child_window.h"
#include "app/globals.h"
#include "platform/clock.h"

namespace app {

LoginStatusBar::LoginStatusBar(QWidget* window, Panels panels, const QString& caption) : QStatusBar(window) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    // A window's spare height goes to its content, never to the status bar.
    setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // Named before it is appended, so the first label is Panel1, matching the numbers panelText
    // takes. Stretch 0 leaves the spare width to the labels with stretch 1.
    auto add = [this](const QString& text, int stretch) {
        auto* label = named<QLabel>(this, QStringLiteral("Panel%1").arg(panels_.size() + 1), text);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        addPermanentWidget(label, stretch);
        panels_.append(label);
    };
    if (panels != Panels::ClockOnly && panels != Panels::LockKeysAndClock) {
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
    if (panels == Panels::LockKeysAndClock) {
        add(QString(), 1);
        add(QString(), 1);
        add(QStringLiteral("NUM"), 0);
        add(QStringLiteral("CAPS"), 0);
        // Indexes count from 0: these are panels 3 and 4. The enabled flag is itself the on/off
        // state, so a greyed label reads as off.
        numLock_ = panels_[2];
        capsLock_ = panels_[3];
        numLock_->setEnabled(false);
        capsLock_->setEnabled(false);
        qApp->installEventFilter(this);
    }
    // Counted from 1 like the other panel numbers: after four login panels the date is panel 5 and
    // the time panel 6. Must be set before the first tick() below.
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
    // The date is panel 7 or 8 when the post is shown. When it is panel 5, panel 6 is the time and
    // must not be overwritten.
    if (datePanel_ > 6)
        setPanelText(6, Login().CurrentPostName);
}

bool LoginStatusBar::numLockShown() const { return numLock_ && numLock_->isEnabled(); }
bool LoginStatusBar::capsLockShown() const { return capsLock_ && capsLock_->isEnabled(); }

bool LoginStatusBar::eventFilter(QObject* watched, QEvent* event) {
    // A key press reaches the filter once per widget it passes through; the
    // press is counted where it is first delivered, a widget of this program.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched == QApplication::focusWidget()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_NumLock && numLock_)
            numLock_->setEnabled(!numLock_->isEnabled());
        else if (key == Qt::Key_CapsLock && capsLock_)
            capsLock_->setEnabled(!capsLock_->isEnabled());
    }
    return QStatusBar::eventFilter(watched, event);
}

void LoginStatusBar::tick() {
    // Read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = platform::Clock::now();
    setPanelText(datePanel_, now.date().toString(QStringLiteral("yyyy-MM-dd")));
    setPanelText(datePanel_ + 1, now.time().toString(QStringLiteral("HH:mm:ss")));
}

}  // namespace app
