/*
 * Builds the month grid from labels and reports left clicks on them by cell index. Two lists run
 * in parallel under that index, one for the labels and one for their looks, and setLook() keeps
 * the stored look and the painted colour in step. The captions are the sole record of which day a
 * cell holds, so looking up a day searches them.
 */
#include "platform/day_cells.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

namespace platform {

DayCells::DayCells(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(1);
    grid->setContentsMargins(2, 2, 2, 2);
    const QStringList heading = {"日", "一", "二", "三", "四", "五", "六"};
    for (int c = 0; c < 7; ++c) {
        auto* head = new QLabel(heading[c], this);
        head->setAlignment(Qt::AlignCenter);
        if (c == 0 || c == 6)
            head->setStyleSheet(QStringLiteral("color: red"));
        grid->addWidget(head, 0, c);
    }
    for (int i = 0; i < kCells; ++i) {
        auto* cell = new QLabel(this);
        cell->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        cell->setAlignment(Qt::AlignCenter);
        // Without this a label does not fill its background, and the colour set by setLook() would
        // not show.
        cell->setAutoFillBackground(true);
        cell->setMinimumSize(22, 18);
        cell->installEventFilter(this);
        // Row 0 holds the headings, so cell 9 lands in row 2, column 2.
        grid->addWidget(cell, 1 + i / 7, i % 7);
        cells_ << cell;
        // The entry must exist before setLook() assigns to it by index.
        looks_ << Look::Free;
        setLook(i, Look::Free);
    }
}

QColor DayCells::colourOf(Look look) {
    switch (look) {
    case Look::Selected: return QColor(192, 192, 255);
    case Look::Taken: return QPalette().color(QPalette::Button);
    case Look::Free: break;
    }
    return QPalette().color(QPalette::Base);
}

void DayCells::setMonth(int firstCell, int days) {
    for (int i = 0; i < kCells; ++i) {
        // With firstCell 3 and 30 days, cell 3 shows 1 and cell 32 shows 30; cell 2 gives 0 and
        // cell 33 gives 31, so both stay blank.
        const int day = i - firstCell + 1;
        const bool inMonth = day >= 1 && day <= days;
        cells_[i]->setText(inMonth ? QString::number(day) : QString());
        cells_[i]->setEnabled(inMonth);
        setLook(i, Look::Free);
    }
}

void DayCells::freeAll() {
    for (int i = 0; i < kCells; ++i) {
        cells_[i]->setEnabled(true);
        setLook(i, Look::Free);
    }
}

QString DayCells::caption(int cell) const { return cells_[cell]->text(); }

// Blank cells never match, as their caption is empty and a number's text is not.
int DayCells::cellOfDay(int day) const {
    const QString text = QString::number(day);
    for (int i = 0; i < kCells; ++i)
        if (cells_[i]->text() == text)
            return i;
    return -1;
}

DayCells::Look DayCells::look(int cell) const { return looks_[cell]; }

void DayCells::setLook(int cell, Look look) {
    looks_[cell] = look;
    // Starts from the cell's own palette so that its text colour and other roles survive.
    QPalette palette = cells_[cell]->palette();
    palette.setColor(QPalette::Window, colourOf(look));
    cells_[cell]->setPalette(palette);
}

bool DayCells::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QFrame::eventFilter(watched, event);
    const auto cell = std::find(cells_.cbegin(), cells_.cend(), watched);
    const int index = cell == cells_.cend() ? -1 : int(cell - cells_.cbegin());
    // The filter sees the event before the label does, so a disabled cell has to be turned away
    // here. A double click arrives with a release before and after it: listeners get cellClicked,
    // cellDoubleClicked, then cellClicked again.
    if (index >= 0 && cells_[index]->isEnabled() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (type == QEvent::MouseButtonRelease)
            emit cellClicked(index);
        else
            emit cellDoubleClicked(index);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace platform
