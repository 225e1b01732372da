#pragma once
// The frame the project windows share: a title bar on top, the navigation
// bar on the left with its items, the list panels beside it, a thin bar
// below them and, where the window has one, a status bar at the bottom.
#include <QFrame>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

#include "app/label_array.h"

class QLabel;
class QWidget;

namespace platform {
class FlexGrid;
}

namespace projects {

// A panel that calls `fit` whenever it is sized, so that its list and boxes
// follow the window.
class FittedPanel : public QFrame {
public:
    explicit FittedPanel(std::function<void()> fit, QWidget* parent = nullptr) : QFrame(parent), fit_(std::move(fit)) {
        setAutoFillBackground(true);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        fit_();
    }

private:
    std::function<void()> fit_;
};

// A panel of a project window that owns its controls: it paints its own
// background inside a box and stays hidden until opened.
void SetUpBoxedPanel(QFrame* panel);

// Centres `panel` on `window` at its size in twips, cut to the window's.
void CentreIn(QWidget* window, QWidget* panel, int widthTwips, int heightTwips);

// Shows `popup` right under `below`, its right edge on `below`'s, in front;
// hides it when it is shown.
void TogglePopupBelow(QWidget* popup, QWidget* below);

// Places the frame `panel` around a dropped list under `box`: at least
// `width` wide, and as wide and high as the list needs for its items.
void PlaceDroppedPanel(QWidget* panel, const QWidget* box, int width);

// Lays `top`, `left` beside `lists`, `bottom` and `status` (may be null)
// out on `window`, edge to edge.
void LayOutProjectFrame(QWidget* window, QWidget* top, QWidget* left, QWidget* lists, QWidget* bottom,
                        QWidget* status = nullptr);

// Column `taking` of a list grid takes the width the other columns leave (a
// frame and a scroll bar aside), never less than `minimumTwips` nor than its
// longest text; the last column, the record's ID, stays hidden. Called when
// the grid changes size and after each fill, which may widen the others.
void FitListGrid(platform::FlexGrid* grid, int taking, int minimumTwips);

// One item of the navigation bar: its clickable label, count label and icon.
struct NavigationItem {
    int label, count, icon;
    const char* caption;
};

// Puts the items on `bar` one under another, each with its icon
// ("Image1(icon)"), its label made by `actionLabel` and its count
// ("Label1(count)", "0"), then the marker "Image1(3)" beside the first.
// `label1` and `image1` receive the labels by index.
void BuildNavigation(QWidget* bar, std::initializer_list<NavigationItem> items, QLabel** label1, QLabel** image1,
                     const std::function<QLabel*(int index, const QString& caption)>& actionLabel,
                     int countWidthTwips = 500);

// The approval-status panel "Picture9", hidden: its title "Label1(38)"
// "项目审批情况", the action "返回" (index 39, made by `actionLabel`) and the
// status grid "MSFlexGrid6" set up for `审批情况列表`.
struct StatusPanel {
    QFrame* panel = nullptr;
    QLabel* title = nullptr;
    platform::FlexGrid* grid = nullptr;
};
StatusPanel BuildStatusPanel(
    QWidget* window, const std::function<QLabel*(QWidget* parent, int index, const QString& caption)>& actionLabel);

}  // namespace projects
