/*
 * Turns one tick per second into a countdown and a reload, and filters the keys of the minutes
 * box. tick() changes nothing but its counter and answers with a Tick, which ShowRefreshTick then
 * applies to the labels and the timer. RestartRefresh is the way back to a full period.
 */
#include "repair/auto_refresh.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "app/conversions.h"

namespace repair {

AutoRefresh::Tick AutoRefresh::tick(bool on, const QString& minutes, bool entryPanelShown) {
    Tick t;
    if (!on) {
        counter_ = 0;
        t.hideSeconds = true;
        return t;
    }
    // "1" gives 60: the first tick shows 59 and the 60th reloads.
    const double period = app::LeadingNumber(minutes).value_or(0) * 60;
    if (period == 0) {
        t.hideBoth = true;
        return t;
    }
    ++counter_;
    t.secondsLeft = QString::number(period - counter_);
    // The match is by equality, so the count has to restart when the minutes change.
    if (period != counter_)
        return t;
    t.reload = !entryPanelShown;
    // The reloading tick is already the first second of the next period.
    counter_ = 1;
    t.secondsLeft = QString::number(period - counter_);
    return t;
}

void RestartRefresh(AutoRefresh& refresh, const AutoRefreshControls& c) {
    refresh.restart();
    const bool on = c.box->isChecked();
    // Showing again happens here alone; ShowRefreshTick can hide the labels but not bring them
    // back.
    c.seconds->setVisible(on);
    c.caption->setVisible(on);
    if (on)
        c.timer->start();
    else
        c.timer->stop();
}

void ShowRefreshTick(const AutoRefresh::Tick& tick, const AutoRefreshControls& c, const std::function<void()>& reload) {
    if (tick.hideBoth) {
        c.seconds->hide();
        c.caption->hide();
    }
    if (tick.hideSeconds)
        c.seconds->hide();
    if (tick.secondsLeft)
        c.seconds->setText(*tick.secondsLeft);
    if (tick.reload) {
        c.timer->stop();
        reload();
        c.timer->start();
    }
}

bool MinutesKeyRefused(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The arrow keys carry no text, so the editing keys are told by their code.
    const QString text = key->text();
    const bool digit = text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
    const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                         key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    return !(digit || editing);
}

}  // namespace repair
