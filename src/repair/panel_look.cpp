#include "repair/panel_look.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

namespace repair {

void SetUpFloatingPanel(QFrame* panel) {
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    panel->hide();
}

QWidget* PanelTitleRow(QFrame* panel, QLabel* title) {
    auto* row = new QWidget(panel);
    row->setAutoFillBackground(true);
    QPalette palette = row->palette();
    palette.setColor(QPalette::Window, QColor(0, 84, 166));
    palette.setColor(QPalette::WindowText, Qt::white);
    row->setPalette(palette);
    title->setParent(row);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->addWidget(title, 1);
    return row;
}

QToolButton* AddTitleButton(QWidget* titleRow, const QString& name, const QString& text) {
    auto* button = new QToolButton(titleRow);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);  // flat until pressed
    button->setFocusPolicy(Qt::NoFocus);
    titleRow->layout()->addWidget(button);
    return button;
}

}  // namespace repair
