/*
 * Builds the panels, title rows, pickers, pagers and total boxes that windows are assembled from.
 * Widgets are created under a parent that owns them, so the returned pointers and structs are
 * handles, not ownership. A floating panel is set up hidden and later brought up by ShowCentred or
 * ShowInside, which place it before showing and raising it. No signals are connected here; what a
 * button does is left to the caller.
 */
#include "app/panel_look.h"

#include <QColor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/amount_sum.h"
#include "app/child_window.h"
#include "app/conversions.h"
#include "platform/fonts.h"
#include "platform/popup_place.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace app {

QFrame* NewPanel(QWidget* parent, const QString& name) {
    auto* f = named<QFrame>(parent, name);
    f->setAutoFillBackground(true);
    return f;
}

void SetTitleFont(QWidget* label, int points) {
    QFont title = platform::NamedFont(QStringLiteral("微软雅黑"), points);
    title.setBold(true);
    label->setFont(title);
}

void SetUpFloatingPanel(QFrame* panel) {
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    // A child that was never hidden explicitly would appear together with its window; this keeps
    // the panel down until it is shown itself.
    panel->hide();
    platform::KeepInsideHolder(panel);
}

// The row is parented to the panel but not placed: the caller must add it to the panel's layout,
// as NewTreePicker does. Inside the row the label inherits the white text colour.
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
    // The stretch gives the label all spare width, which pushes the buttons AddTitleButton appends
    // to the right end.
    layout->addWidget(title, 1);
    return row;
}

QWidget* PanelTitleRow(QFrame* panel, const QString& title) { return PanelTitleRow(panel, new QLabel(title, panel)); }

QToolButton* AddTitleButton(QWidget* titleRow, const QString& name, const QString& text) {
    auto* button = new QToolButton(titleRow);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);  // flat until pressed
    button->setFocusPolicy(Qt::NoFocus);
    // Needs a row that already has a layout, as PanelTitleRow returns; a bare widget's layout() is
    // null.
    titleRow->layout()->addWidget(button);
    return button;
}

void RenameControls(QWidget* panel, std::initializer_list<std::pair<const char*, const char*>> names) {
    // Pairs apply in order to the names as they then stand: with A to B followed by B to C, a
    // control called A can end as C. Each pair renames at most one control, and a name not found
    // is skipped.
    for (const auto& [from, to] : names)
        if (QObject* control = panel->findChild<QObject*>(QString::fromUtf8(from)))
            control->setObjectName(QString::fromUtf8(to));
}

QFrame* FloatingPanel(QWidget* window, const QString& name) {
    QFrame* panel = NewPanel(window, name);
    SetUpFloatingPanel(panel);
    return panel;
}

void ShowCentred(QWidget* panel, QSize designed) {
    platform::KeepInsideHolder(panel);
    if (const QWidget* window = panel->parentWidget()) {
        // Not below what its controls need, which a layout keeps no smaller.
        const QSize least = panel->minimumSizeHint().expandedTo(panel->minimumSize());
        const QSize room = window->size();
        // The minimum is applied last, so it wins over the window's size. Designed 400 by 300 in a
        // window of 320 by 500 gives 320 by 300 at (0, 100); if the controls need a width of 360,
        // the panel gets it and sits at x 0, not -20.
        const QSize size = designed.boundedTo(room).expandedTo(least);
        panel->resize(size);
        panel->move(std::max(0, (room.width() - size.width()) / 2), std::max(0, (room.height() - size.height()) / 2));
    }
    panel->show();
    panel->raise();
}

void ShowInside(QWidget* panel) {
    platform::KeepInsideHolder(panel);
    platform::MoveInside(panel);
    panel->show();
    panel->raise();
}

QToolButton* SmallButton(QWidget* parent, const QString& name, const QString& text) {
    auto* b = named<QToolButton>(parent, name);
    b->setText(text);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

namespace {

// Raises both hints alike, so that a layout neither prefers nor squeezes the box to less than the
// longest amount.
class TotalBox final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    QSize sizeHint() const override { return wideEnough(QLineEdit::sizeHint()); }
    QSize minimumSizeHint() const override { return wideEnough(QLineEdit::minimumSizeHint()); }

private:
    // The text measured is a negative amount, so the minus sign has room too. It is formatted
    // once, but its width is taken anew at each call and so follows a change of font.
    QSize wideEnough(QSize size) const {
        // Measured as the box measures its own hint: the text, the box's
        // margin either side of it (two pixels), the cursor, its text margins
        // and the frame its style draws around them.
        static const QString longest = FormatScaled(-kMostStoredCents, 2);
        const QMargins margins = textMargins();
        const int text = fontMetrics().horizontalAdvance(longest) + 2 * 2 + 1 + margins.left() + margins.right();
        QStyleOptionFrame option;
        initStyleOption(&option);
        const int width =
            style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, size.height()), this).width();
        size.setWidth(std::max(size.width(), width));
        return size;
    }
};

}  // namespace

QLineEdit* NewTotalBox(QWidget* parent, const QString& name) {
    auto* box = named<TotalBox>(parent, name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Column 1 with span 2 puts the label in grid column 2 and the field in 3 to 5, so the next free
// pair is column 3. The field must have its parent already, because the label is created under the
// same one.
void AddField(QGridLayout* grid, int row, int column, const QString& label, QWidget* field, int span) {
    auto* text = new QLabel(label, field->parentWidget());
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(text, row, column * 2);
    grid->addWidget(field, row, column * 2 + 1, 1, span * 2 - 1);
}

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

TreePicker NewTreePicker(QWidget* parent, const QString& title, const QStringList& names, int widthTwips,
                         int heightTwips) {
    TreePicker p;
    // value() yields an empty string for a missing entry, so a short list leaves controls unnamed
    // instead of failing.
    p.frame = named<QFrame>(parent, names.value(0));
    SetUpFloatingPanel(p.frame);
    p.tree = named<platform::KeyedTree>(p.frame, names.value(1));
    p.choose = NewButton(p.frame, names.value(2), QStringLiteral("选择"));
    p.close = NewButton(p.frame, names.value(3), QStringLiteral("关闭"));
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

PagerControls BuildPager(QFrame* Picture8, const QString& label) {
    PagerControls c;
    const char* tips[4] = {"首页", "上一页", "下一页", "尾页"};
    const char* glyphs[4] = {"|◀", "◀", "▶", "▶|"};
    auto* row = new QHBoxLayout(Picture8);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        c.Image2[i] = SmallButton(Picture8, QStringLiteral("Image2(%1)").arg(i), QString::fromUtf8(glyphs[i]));
        c.Image2[i]->setToolTip(QString::fromUtf8(tips[i]));
        row->addWidget(c.Image2[i]);
        // The page label goes in after the second button, between back and forward; Image2 indexes
        // 0 to 3 stay first, previous, next, last.
        if (i == 1) {
            c.Label19 = named<QLabel>(Picture8, QStringLiteral("Label19"), label);
            row->addWidget(c.Label19);
        }
    }
    row->addWidget(named<QLabel>(Picture8, QStringLiteral("Label21"), QStringLiteral("转到")));
    c.Text6 = named<QLineEdit>(Picture8, QStringLiteral("Text6"));
    c.Text6->setFixedWidth(platform::Twips::toPixelsX(600));
    row->addWidget(c.Text6);
    row->addWidget(named<QLabel>(Picture8, QStringLiteral("Label22"), QStringLiteral("页")));
    return c;
}

// The window must not have a layout yet. Stretch goes to the list in both directions, so enlarging
// the window grows the list rather than the panels around it.
void LayOutListWindow(QWidget* window, QWidget* top, QWidget* left, QWidget* list, QWidget* buttons,
                      QWidget* statusBar) {
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(left);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(list, 1);
    column->addWidget(buttons);
    body->addLayout(column, 1);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addLayout(body, 1);
    layout->addWidget(statusBar);
}

}  // namespace app
