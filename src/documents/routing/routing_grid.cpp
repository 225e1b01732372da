// The routing grid: the steps as cards, the choice of a step and the
// delivery form.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include "app/unsaved_choice.h"
#include "documents/routing/routing_panels.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace documents {

using namespace routing_labels;

namespace {

// As high as the step cards and their five lines.
constexpr int kStepRowHeight = 1395 + 60;

}  // namespace

int RoutingPanel::GridColumns() const { return qMax(1, MSFlexGrid2->cols()); }

void RoutingPanel::刷新Grid2() {
    Picture2->hide();
    Picture17[0]->hide();
    Picture17[1]->hide();
    if (!流转路径.isSet())
        return;
    platform::FlexGrid* grid = MSFlexGrid2;
    const int columns = GridColumns();
    grid->setRedraw(false);
    grid->setRows(0);
    grid->clear();
    grid->setRows(GridRows(流转路径.count(), columns));
    for (int r = 0; r < grid->rows(); ++r)
        grid->setRowHeight(r, kStepRowHeight);
    const bool byStep = StepByStep();
    const bool approval = 审批文件标志 == 1;
    for (int i = 0; i < 流转路径.count(); ++i) {
        const int row = i / columns;
        const int col = i - row * columns;
        const bool last = i == 流转路径.count() - 1;
        grid->setTextMatrix(row, col, CellText(流转路径.at(i), i + 1, byStep, approval));
        grid->setCellPicture(row, col, Image1[std::size_t(CardOf(流转路径.at(i), last, byStep))]);
    }
    grid->setRedraw(true);
}

void RoutingPanel::placeStepButton(int row, int col) {
    // Flush with the card's right edge: the step's first line ("[ 1 ]") stays readable.
    platform::LayOnCells(Picture17[0], *MSFlexGrid2, {row, col}, platform::PlaceFor(platform::EditorFit::RightEdge));
    chosenCell_ = std::make_pair(row, col);
}

void RoutingPanel::MSFlexGrid2_Click() {
    platform::FlexGrid* grid = MSFlexGrid2;
    // A step changed in its panel goes through the gate before another card
    // is chosen; the click then goes to the card clicked.
    const int clickedRow = grid->row();
    const int clickedCol = grid->col();
    if (!MayLeaveStep()) {
        if (chosenCell_) {
            grid->setRow(chosenCell_->first);
            grid->setCol(chosenCell_->second);
        }
        return;
    }
    if (clickedRow < grid->rows() && clickedCol < grid->cols()) {
        grid->setRow(clickedRow);
        grid->setCol(clickedCol);
    }
    Picture19->hide();
    chooseCurrentCell();
}

void RoutingPanel::chooseCurrentCell() {
    platform::FlexGrid* grid = MSFlexGrid2;
    Picture2->hide();
    Picture17[0]->hide();
    Picture17[1]->hide();
    if (grid->rows() == 0)
        return;
    const int row = grid->row();
    const int col = grid->col();
    grid->setRedraw(false);
    for (int r = 0; r < grid->rows(); ++r)
        for (int c = 0; c < grid->cols(); ++c)
            grid->setCellForeColor(r, c, QColor());
    const int index = row * GridColumns() + col;
    if (!流转路径.isSet() || index >= 流转路径.count()) {
        grid->setRedraw(true);
        return;
    }
    grid->setCellForeColor(row, col, QColor(255, 0, 0));
    Label1[kDeleteStep]->setVisible(true);
    grid->setRedraw(true);
    if (!PathLocked) {
        placeStepButton(row, col);
        // Beside the change button, left of it.
        const int change = Picture17[0]->width();
        platform::LayOnCells(Picture17[1], *grid, {row, col}, [change](const QRect& cell, const QWidget& button) {
            const int left = cell.right() + 1 - change - platform::Twips::toPixelsX(30) - button.width();
            return QRect(QPoint(left, cell.top()), button.size());
        });
    }
    // The unresolved head step can always be completed, never deleted from the panel.
    if (row == 0 && col == 0 && 流转路径.at(0).岗位 == kUnresolvedHeadPost) {
        placeStepButton(row, col);
        Label1[kDeleteStep]->setVisible(false);
    }
}

void RoutingPanel::指定Grid2(int index) {
    const int columns = GridColumns();
    MSFlexGrid2->setRow(index / columns);
    MSFlexGrid2->setCol(index % columns);
    MSFlexGrid2_Click();
}

std::optional<int> RoutingPanel::chosenStep() const {
    if (!chosenCell_)
        return std::nullopt;
    const int index = chosenCell_->first * GridColumns() + chosenCell_->second;
    if (index < 0 || index >= 流转路径.count())
        return std::nullopt;
    return index;
}

void RoutingPanel::Option3_Pick(int index) {
    // The form shown chosen again changes nothing.
    if (index == flowForm_)
        return;
    // The open step and the post to add belong to the form shown until now:
    // they are asked about under it, and 取消 keeps it.
    if (app::MayPickOptionOver({Option3[0], Option3[1]}, flowForm_, index,
                               [this] { return MayLeaveStep() && MayLeaveNamedPick(); }))
        Option3_Click(index);
}

void RoutingPanel::Option3_Click(int index) {
    using platform::Twips;
    flowForm_ = index;
    if (index == 0) {
        TreeView4->setGeometry(TreeView4->x(), Twips::toPixelsY(1560), TreeView4->width(), Twips::toPixelsY(3075));
        ShowCheckBoxes(*TreeView4, false);
        Check6->move(Twips::toPixelsX(1530), Twips::toPixelsY(1200));
    } else {
        TreeView4->setGeometry(TreeView4->x(), Twips::toPixelsY(30), TreeView4->width(), Twips::toPixelsY(4605));
        ShowCheckBoxes(*TreeView4, true);
        TreeView4->raise();
        Check6->move(Twips::toPixelsX(210), Twips::toPixelsY(4740));
    }
    // The ticks left now are no pick of the new form.
    ticksAsAdded_ = tickedPosts();
    if (流转路径.isSet())
        刷新Grid2();
}

}  // namespace documents
