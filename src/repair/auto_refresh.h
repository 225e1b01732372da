#pragma once
// The count of a list's automatic refresh, one step per second of the
// window's timer. The window owns the timer and the labels; this decides what
// a tick shows and whether the list reloads.
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QEvent;
class QLabel;
class QTimer;

namespace repair {

class AutoRefresh {
public:
    // What one tick asks of the window.
    struct Tick {
        bool hideSeconds = false;            // hide the seconds label (Label11)
        bool hideBoth = false;               // hide the seconds label and its caption (Label11, Label12)
        std::optional<QString> secondsLeft;  // new text of the seconds label
        bool reload = false;                 // run the refresh, the timer off meanwhile
    };

    // One second passed. `on`: the refresh box is ticked; `minutes`: the text
    // of the minutes box (not a number counts 0); `entryPanelShown`: a reload
    // falling due now is skipped, not postponed.
    Tick tick(bool on, const QString& minutes, bool entryPanelShown);

    // The count starts again (the box clicked, the minutes changed).
    void restart() { counter_ = 0; }
    int counter() const { return counter_; }

private:
    int counter_ = 0;
};

// The window's side of the refresh: its box, its seconds label with the
// caption after it, and its timer.
struct AutoRefreshControls {
    QCheckBox* box = nullptr;
    QLabel* seconds = nullptr;
    QLabel* caption = nullptr;
    QTimer* timer = nullptr;
};

// The box clicked or the minutes changed: the count starts again, and the
// labels and the timer follow the box.
void RestartRefresh(AutoRefresh& refresh, const AutoRefreshControls& controls);
// Shows what a tick asks; a reload runs with the timer stopped meanwhile.
void ShowRefreshTick(const AutoRefresh::Tick& tick, const AutoRefreshControls& controls,
                     const std::function<void()>& reload);
// The minutes box takes digits and Backspace (and the keys that move): true
// for a key press it drops.
bool MinutesKeyRefused(QEvent* event);

}  // namespace repair
