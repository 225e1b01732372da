#pragma once
// A floating panel that the user moves by dragging it anywhere on its face.
#include <QObject>
#include <QPoint>

class QWidget;

namespace platform {

// A panel that follows the mouse while a button is held down on it, or on
// its `handle` (a title strip) when one is given.
class DraggablePanel : public QObject {
public:
    explicit DraggablePanel(QWidget* panel, QWidget* handle = nullptr);
    bool dragging() const { return dragging_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* panel_;
    QWidget* handle_;
    bool dragging_ = false;
    QPoint grip_;
};

}  // namespace platform
