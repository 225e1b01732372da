#pragma once
// Keeps the focus in the child window where the user acted when a panel of it
// is hidden. Left alone, a hidden focus widget hands the focus to the first
// focusable widget of the main window when the main window is next activated
// (after a message box, say), and that widget's child window comes forward.
#include <QObject>

namespace app {

class FocusKeeper : public QObject {
public:
    // Watches every widget of the program while `parent` lives.
    explicit FocusKeeper(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace app
