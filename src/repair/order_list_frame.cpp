/*
 * Creates the controls of the bar as children of the window and arranges them in one of two ways,
 * chosen by whether the design names an area choice. The period options and dates are created once
 * and then placed either in one line or in stacked columns. Only the state boxes get a starting
 * value; choosing a period, setting the dates and connecting signals are left to the window. Both
 * rows come back without a parent layout, so the window has to add them to its own.
 */
#include "repair/order_list_frame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "platform/twips.h"

namespace repair {

using app::named;
using platform::Twips;

namespace {

QLabel* caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

QVBoxLayout* stacked(QWidget* upper, QWidget* lower) {
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(upper);
    column->addWidget(lower);
    return column;
}

// A grey box takes the focus by click only, which keeps it out of the Tab order while its text can
// still be selected. Base is the palette role a line edit paints its background with.
QLineEdit* shownBox(QWidget* window, const QString& name, bool grey) {
    auto* box = named<QLineEdit>(window, name);
    box->setReadOnly(true);
    box->setMinimumWidth(Twips::toPixelsX(2400));
    if (grey) {
        box->setFocusPolicy(Qt::ClickFocus);
        QPalette face = box->palette();
        face.setColor(QPalette::Base, QColor(224, 224, 224));
        box->setPalette(face);
    }
    return box;
}

}  // namespace

OrderListBar BuildOrderListBar(QWidget* window, const OrderListBarDesign& design) {
    // Members the design does not ask for stay null: title, areaChoice or officeText, and
    // stateRow. A window must use only those its own design creates.
    OrderListBar bar;
    bar.row = new QHBoxLayout;
    if (!design.title.isEmpty()) {
        bar.title = caption(window, design.title);
        QFont bold = bar.title->font();
        bold.setBold(true);
        bold.setPointSizeF(10.5);
        bar.title->setFont(bold);
        bar.row->addWidget(bar.title);
        bar.row->addSpacing(12);
    }

    const bool inLine = !design.areaChoice.isEmpty();
    if (inLine) {
        bar.areaChoice = named<QComboBox>(window, design.areaChoice);
        bar.areaChoice->setMinimumWidth(Twips::toPixelsX(1800));
        // In the one-line bar this box is hidden and never placed in the row; it only holds text
        // for the window to read.
        bar.areaTexts = named<QLineEdit>(window, design.areaTexts);
        bar.areaTexts->hide();
        bar.row->addWidget(caption(window, QStringLiteral("区域")));
        bar.row->addWidget(bar.areaChoice);
    } else {
        bar.areaTexts = shownBox(window, design.areaTexts, design.greyBoxes);
        bar.officeText = shownBox(window, design.officeText, design.greyBoxes);
        bar.row->addLayout(stacked(bar.areaTexts, bar.officeText));
    }
    bar.row->addSpacing(12);

    const auto option = [window](const PeriodOption& o) { return named<QRadioButton>(window, o.name, o.caption); };
    bar.defaultPeriod = option(design.defaultPeriod);
    bar.chosenPeriod = option(design.chosenPeriod);
    // The group makes these two exclude each other and nothing else. Without it, Qt would make all
    // ungrouped radio buttons of the same parent exclusive together, including others the window
    // may have.
    auto* options = new QButtonGroup(window);
    options->addButton(bar.defaultPeriod);
    options->addButton(bar.chosenPeriod);
    for (int i = 0; i < 2; ++i) {
        bar.dates[size_t(i)] = named<QDateEdit>(window, QStringLiteral("DTPicker1(%1)").arg(i));
        bar.dates[size_t(i)]->setCalendarPopup(true);
        bar.dates[size_t(i)]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }

    if (inLine) {
        // An option without a label gets no caption widget, so no empty gap appears before it.
        const auto labelled = [&](const PeriodOption& o, QRadioButton* button) {
            if (!o.label.isEmpty())
                bar.row->addWidget(caption(window, o.label));
            bar.row->addWidget(button);
        };
        labelled(design.defaultPeriod, bar.defaultPeriod);
        bar.row->addSpacing(12);
        labelled(design.chosenPeriod, bar.chosenPeriod);
        bar.row->addWidget(bar.dates[0]);
        bar.row->addWidget(caption(window, QStringLiteral("至")));
        bar.row->addWidget(bar.dates[1]);
    } else {
        // The stacked bar shows only the default period's label; the chosen period's label has no
        // place here.
        bar.row->addLayout(stacked(caption(window, design.defaultPeriod.label), bar.defaultPeriod));
        bar.row->addWidget(bar.chosenPeriod);
        bar.row->addLayout(stacked(bar.dates[0], bar.dates[1]));
    }

    if (design.states.empty())
        return bar;  // no row for the window to place, nor to leak
    bar.stateRow = new QHBoxLayout;
    for (const StateBox& state : design.states) {
        auto* box = named<QCheckBox>(window, QString::fromUtf8(state.name), QString::fromUtf8(state.caption));
        box->setChecked(state.ticked);
        // `into` may be null for a box the window does not need to keep. The tick is set before
        // the window gets the pointer, so handlers it connects later do not see that first change.
        if (state.into)
            *state.into = box;
        bar.stateRow->addWidget(box);
    }
    return bar;
}

}  // namespace repair
