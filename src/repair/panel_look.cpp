/*
 * Builds the common parts of the windows' floating panels: raised frames, blue title rows, small
 * buttons, labelled fields and a complete tree picker. The functions only create and arrange;
 * showing a panel and connecting its buttons is left to the caller. Qt parents own the widgets
 * made here.
 */
#include "repair/panel_look.h"

#include <QColor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace repair {

void SetUpFloatingPanel(QFrame* panel) {
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    // Panels start hidden, so the caller must show them.
    panel->hide();
}

// Takes over an existing label, which moves from its old parent into the row. The row is only made
// a child of the panel; the caller still has to put it into a layout.
QWidget* PanelTitleRow(QFrame* panel, QLabel* title) {
    auto* row = new QWidget(panel);
    // Without this the row would not paint the blue set in its palette.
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
    // The title takes all the spare width, so buttons added later sit at the right edge.
    layout->addWidget(title, 1);
    return row;
}

QWidget* PanelTitleRow(QFrame* panel, const QString& title) { return PanelTitleRow(panel, new QLabel(title, panel)); }

// The row must already have a layout, as one from PanelTitleRow does.
QToolButton* AddTitleButton(QWidget* titleRow, const QString& name, const QString& text) {
    auto* button = new QToolButton(titleRow);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);  // flat until pressed
    // A click leaves the focus in the field where the user was.
    button->setFocusPolicy(Qt::NoFocus);
    titleRow->layout()->addWidget(button);
    return button;
}

QFrame* FloatingPanel(QWidget* window, const QString& name) {
    auto* panel = app::named<QFrame>(window, name);
    SetUpFloatingPanel(panel);
    return panel;
}

QToolButton* SmallButton(QWidget* parent, const QString& name, const QString& text) {
    auto* b = app::named<QToolButton>(parent, name);
    b->setText(text);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// Each field column uses two grid columns, one for the label and one for the field. Column 1 with
// a span of 2 puts the label in grid column 2 and the field in 3 to 5. The span must be at least
// 1, and the field needs its parent first, since the label shares it.
void AddField(QGridLayout* grid, int row, int column, const QString& label, QWidget* field, int span) {
    auto* text = new QLabel(label, field->parentWidget());
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(text, row, column * 2);
    grid->addWidget(field, row, column * 2 + 1, 1, span * 2 - 1);
}

// Joins a box and its button into one widget, so that the pair can go into a single cell, for
// example as the field of AddField.
QWidget* WithButton(QWidget* parent, QWidget* box, QToolButton* button) {
    auto* both = new QWidget(parent);
    box->setParent(both);
    button->setParent(both);
    auto* layout = new QHBoxLayout(both);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(box, 1);
    layout->addWidget(button);
    return both;
}

// `names` holds the object names in a fixed order: frame, tree, choose button, close button. A
// missing entry becomes an empty name, not a failure.
TreePicker NewTreePicker(QWidget* parent, const QString& title, const QStringList& names, int widthTwips,
                         int heightTwips) {
    TreePicker p;
    p.frame = app::named<QFrame>(parent, names.value(0));
    SetUpFloatingPanel(p.frame);
    p.tree = app::named<platform::KeyedTree>(p.frame, names.value(1));
    p.choose = app::NewButton(p.frame, names.value(2), QStringLiteral("选择"));
    p.close = app::NewButton(p.frame, names.value(3), QStringLiteral("关闭"));
    // Nothing is selected in a new tree; the caller enables the button once there is something to
    // choose.
    p.choose->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(p.choose);
    buttons->addWidget(p.close);
    auto* layout = new QVBoxLayout(p.frame);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PanelTitleRow(p.frame, title));
    layout->addWidget(p.tree, 1);
    layout->addLayout(buttons);
    p.frame->resize(platform::Twips::toPixelsX(widthTwips), platform::Twips::toPixelsY(heightTwips));
    return p;
}

}  // namespace repair
