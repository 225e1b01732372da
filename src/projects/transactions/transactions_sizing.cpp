// How 事务处理 sizes itself: the panels centred between the bars, never
// smaller than their controls need, and the project list filling its panel.
#include "projects/transactions/transactions_window.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>
#include <tuple>

#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "projects/project_frame.h"
#include "projects/transactions/transactions_labels.h"

namespace projects {

using platform::Twips;
using namespace transactions_labels;

namespace {

// The work area, the details box and the sheet views keep these sizes in
// twips, centred between the bars; a small window shows less of them.
constexpr int kWorkWidth = 15000;
constexpr int kWorkHeight = 9300;
constexpr int kDetailsWidth = 8000;
constexpr int kDetailsHeight = 5000;
constexpr int kViewWidth = 10725;
constexpr int kViewHeight = 8385;

}  // namespace

void frm工程项目事务处理::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    placeFloatingPanels();
}

bool frm工程项目事务处理::event(QEvent* event) {
    const bool handled = app::ChildWindow::event(event);
    if (event->type() == QEvent::LayoutRequest)
        placeFloatingPanels();
    return handled;
}

QSize frm工程项目事务处理::minimumSizeHint() const {
    QSize least = app::ChildWindow::minimumSizeHint();
    if (!Picture15)  // not built yet
        return least;
    const int bars = Picture1[0]->height() + Picture1[1]->height();
    for (const QWidget* panel : std::initializer_list<const QWidget*>{Picture3, Picture8, Picture14, Picture15})
        if (!panel->isHidden())
            least = least.expandedTo(panel->minimumSizeHint() + QSize(0, bars));
    return least;
}

void frm工程项目事务处理::placeFloatingPanels() {
    if (!Picture15)  // not built yet
        return;
    // Centred between the bars.
    const int top = Picture1[0]->height();
    const int bottom = height() - Picture1[1]->height();
    // The list's title shows whole beside a panel or not at all: where the
    // margin would leave a sliver of it, the panel takes the whole room.
    const QLabel* title = Label1[kListTitle];
    const QPoint titleEnd = title->mapTo(this, QPoint(title->sizeHint().width(), title->sizeHint().height())) -
                            QPoint(0, top);
    const std::tuple<QWidget*, int, int> panels[] = {{Picture3, kWorkWidth, kWorkHeight},
                                                     {Picture8, kDetailsWidth, kDetailsHeight},
                                                     {Picture14, kViewWidth, kViewHeight},
                                                     {Picture15, kViewWidth, kViewHeight}};
    for (const auto& [panel, w, h] : panels) {
        // Never below what the controls need: the window grows to hold it instead (minimumSizeHint).
        QSize size = QSize(std::min(Twips::toPixelsX(w), width()),
                           std::min(Twips::toPixelsY(h), std::max(0, bottom - top)))
                         .expandedTo(panel->minimumSizeHint());
        if ((width() - size.width()) / 2 < titleEnd.x())
            size.setWidth(std::max(size.width(), width()));
        if ((bottom - top - size.height()) / 2 < titleEnd.y())
            size.setHeight(std::max(size.height(), bottom - top));
        panel->setGeometry(QRect(
            QPoint(std::max(0, (width() - size.width()) / 2), std::max(0, (bottom - top - size.height()) / 2) + top),
            size));
    }
    Picture18->move((width() - Picture18->width()) / 2, top + Twips::toPixelsY(300));
    const QPoint below = Text1->mapTo(this, QPoint(0, Text1->height()));
    List1->setMinimumWidth(Text1->width() + Command6->width());
    List1->move(below);
}

void frm工程项目事务处理::fitList() {
    // The frame keeps its place under the title and ends 90 and 45 twips
    // inside the panel; the grid fills the frame; 工程地点 takes the rest.
    const int left = 120;
    const int top = 450;
    Twips::place(Shape1, left, top, Twips::fromPixelsX(Picture2->width()) - left - 90,
                 Twips::fromPixelsY(Picture2->height()) - top - 45);
    const int inset = 30;
    Twips::place(MSFlexGrid1, inset, inset, Twips::fromPixelsX(Shape1->width()) - 2 * inset,
                 Twips::fromPixelsY(Shape1->height()) - 2 * inset);
    QLabel* count = Label1[kProjectCount];
    count->adjustSize();
    count->move(std::max(0, Picture2->width() - count->width() - Twips::toPixelsX(180)), Twips::toPixelsY(90));
    FitListGrid(MSFlexGrid1, 4, 1200);
}

}  // namespace projects
