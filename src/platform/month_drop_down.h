#pragma once
// The month view that drops under a date box: one calendar with the Chinese
// set-up (weeks from Monday, "2026年 12月"), a child of the window or panel it
// shows in, hidden until a box's button drops it. It opens below the box, or
// above it when there is no room below, inside its parent's edges, and
// remembers which box it serves, so that a day click knows where to write.
#include <QCalendarWidget>
#include <QDate>
#include <QPointer>
#include <optional>

namespace platform {

class MonthDropDown : public QCalendarWidget {
public:
    explicit MonthDropDown(QWidget* parent = nullptr);

    // Shows the view at `day` (its selected day and page) under `box`, lined
    // up with the box's left edge, or its right edge with Qt::AlignRight; no
    // day keeps the page and selection as they are.
    void dropUnder(QWidget* box, std::optional<QDate> day = std::nullopt, Qt::Alignment side = Qt::AlignLeft);
    // The button beside a box: hides the view when it is open for `box`,
    // otherwise drops it there. True when it is now shown.
    bool toggleUnder(QWidget* box, std::optional<QDate> day = std::nullopt, Qt::Alignment side = Qt::AlignLeft);

    // The box it was last dropped under (null before the first drop, or when
    // that box is gone).
    QWidget* servedBox() const { return served_; }

private:
    QPointer<QWidget> served_;
};

}  // namespace platform
