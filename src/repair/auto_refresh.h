#pragma once
// The count of a list's automatic refresh, one step per second of the
// window's timer. The window owns the timer and the labels; this decides what
// a tick shows and whether the list reloads.
#include <QString>
#include <optional>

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

}  // namespace repair
