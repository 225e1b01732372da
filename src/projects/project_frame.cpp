/*
 * Arranges the parts the project windows share: the outer layout, the navigation bar, boxed and
 * dropped panels, the stretching column of a list grid and the approval-status panel. Panel sizes
 * given in twips become pixels before they meet Qt geometry, while grid column widths stay in
 * twips. The builders take a callback for clickable labels, so the caller decides how those are
 * made and kept.
 */
#include "projects/project_frame.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

#include "app/child_window.h"
#include "app/list_fill.h"
#include "app/panel_look.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/popup_place.h"
#include "platform/twips.h"
#include "projects/approval_status.h"

namespace projects {

using app::named;
using platform::Twips;

void SetUpBoxedPanel(QFrame* panel) {
    panel->setAutoFillBackground(true);
    panel->setFrameShape(QFrame::Box);
    panel->hide();
    platform::KeepInsideHolder(panel);
}

void CentreIn(QWidget* window, QWidget* panel, int widthTwips, int heightTwips) {
    // The size is cut before the centring, so a panel larger than the window starts at 0, 0
    // instead of at a negative offset.
    const QSize size(std::min(Twips::toPixelsX(widthTwips), window->width()),
                     std::min(Twips::toPixelsY(heightTwips), window->height()));
    panel->setGeometry(
        QRect(QPoint((window->width() - size.width()) / 2, (window->height() - size.height()) / 2), size));
}

void TogglePopupBelow(QWidget* popup, QWidget* below) {
    platform::KeepInsideHolder(popup);
    // Worked out in the coordinates of the popup's parent, which must be an ancestor of `below`
    // for mapTo. A popup 200 pixels wide under a button of 80 starts 120 pixels left of the
    // button.
    popup->move(below->mapTo(popup->parentWidget(), QPoint(below->width() - popup->width(), below->height())));
    popup->setVisible(!popup->isVisible());
    popup->raise();
}

void PlaceDroppedPanel(QWidget* panel, const QWidget* box, int width) {
    const QPoint below = box->mapTo(panel->parentWidget(), QPoint(0, box->height()));
    const QSize needed = panel->sizeHint();
    panel->setGeometry(below.x(), below.y(), std::max(width, needed.width()), needed.height());
}

void LayOutProjectFrame(QWidget* window, QWidget* top, QWidget* left, QWidget* lists, QWidget* bottom,
                        QWidget* status) {
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(left);
    middle->addWidget(lists, 1);
    auto* whole = new QVBoxLayout(window);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(0);
    whole->addWidget(top);
    whole->addLayout(middle, 1);
    whole->addWidget(bottom);
    if (status)
        whole->addWidget(status);
}

void FitListGrid(platform::FlexGrid* grid, int taking, int minimumTwips) {
    // Room for the grid's frame and a vertical scroll bar.
    constexpr int kFrameAndScrollBar = 270;
    int others = 0;
    // Stops before the last column, whose width is set to 0 below and must not be counted.
    for (int c = 0; c + 1 < grid->cols(); ++c)
        if (c != taking)
            others += grid->colWidth(c);
    grid->setColWidth(grid->cols() - 1, 0);
    // All in twips: a grid 9000 wide whose other columns take 5000 leaves 9000 - 5000 - 270 =
    // 3730, or `minimumTwips` where that is more.
    grid->setColWidth(taking, std::max(minimumTwips, Twips::fromPixelsX(grid->width()) - others - kFrameAndScrollBar));
    // Comes after the width is set, which would otherwise undo the widening.
    app::WidenToLongestTexts(*grid, taking, taking);
}

void BuildNavigation(QWidget* bar, std::initializer_list<NavigationItem> items, QLabel** label1, QLabel** image1,
                     const std::function<QLabel*(int index, const QString& caption)>& actionLabel,
                     int countWidthTwips) {
    int top = 300;
    for (const NavigationItem& e : items) {
        // `image1` and `label1` are plain arrays: they must reach the highest index the items use,
        // and `image1` also index 3. No item may use icon 3, because the marker takes that slot
        // after the loop.
        image1[e.icon] = named<QLabel>(bar, QStringLiteral("Image1(%1)").arg(e.icon), QStringLiteral("◆"));
        Twips::place(image1[e.icon], 250, top, 300, 360);
        Twips::place(actionLabel(e.label, QString::fromUtf8(e.caption)), 600, top, 1200, 360);
        label1[e.count] = named<QLabel>(bar, app::LabelName(e.count), QStringLiteral("0"));
        Twips::place(label1[e.count], 1850, top, countWidthTwips, 360);
        // Items stand 600 twips apart from 300 down, so the third is at 1500.
        top += 600;
    }
    image1[3] = named<QLabel>(bar, QStringLiteral("Image1(3)"), QStringLiteral("▶"));
    Twips::place(image1[3], 30, 300, 200, 360);
}

StatusPanel BuildStatusPanel(
    QWidget* window, const std::function<QLabel*(QWidget* parent, int index, const QString& caption)>& actionLabel) {
    StatusPanel s;
    s.panel = app::NewPanel(window, QStringLiteral("Picture9"));
    s.panel->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(s.panel);
    auto* top = new QHBoxLayout;
    s.title = named<QLabel>(s.panel, app::LabelName(38), QStringLiteral("项目审批情况"));
    top->addWidget(s.title);
    top->addStretch(1);
    top->addWidget(actionLabel(s.panel, 39, QStringLiteral("返回")));
    s.grid = named<platform::FlexGrid>(s.panel, QStringLiteral("MSFlexGrid6"));
    SetUpApprovalStatusGrid(s.grid);
    layout->addLayout(top);
    layout->addWidget(s.grid, 1);
    s.panel->hide();
    return s;
}

}  // namespace projects
