#pragma once
// Keeps a scroll area's scroll bars from repainting while it lays itself
// out. QAbstractScrollArea raises both bars at every layout, and a raise
// repaints a bar though nothing about it changed: after a grid's refill that
// was most of its first paint. A bar whose place, range or position did change
// is repainted at the end.
#include <QRect>
#include <vector>

class QAbstractScrollArea;
class QScrollBar;
class QWidget;

namespace platform {

class QuietScrollBars {
public:
    explicit QuietScrollBars(QAbstractScrollArea& area);
    ~QuietScrollBars();
    QuietScrollBars(const QuietScrollBars&) = delete;
    QuietScrollBars& operator=(const QuietScrollBars&) = delete;

private:
    struct Shape {
        QRect place;
        bool visible;
        int minimum, maximum, page, value;
        bool operator==(const Shape&) const = default;
    };
    static Shape shape(const QScrollBar& bar);
    struct Kept {
        QScrollBar* bar;
        QWidget* holder;
        Shape before;
    };
    std::vector<Kept> kept_;
};

}  // namespace platform
