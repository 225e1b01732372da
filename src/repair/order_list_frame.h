#pragma once
// The bar over an order list: which of the user's areas it shows, the two
// period options with their two dates, and the state boxes that narrow it.
// The reception, the repair centre, the closing and the return visit build
// it here, each with its own names, captions and order; the window lays out
// what follows the bar (its buttons, legends) and reads the controls.
#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace repair {

// One period option: its control name, its caption and the caption before it
// (none when empty).
struct PeriodOption {
    QString name{};
    QString caption{};
    QString label{};
};

// A state box: where the window keeps it, its name, its caption and whether
// the window opens with it ticked.
struct StateBox {
    QCheckBox** into = nullptr;
    const char* name = "";
    const char* caption = "";
    bool ticked = false;
};

struct OrderListBarDesign {
    // A bold title in front of the areas; none when empty.
    QString title{};
    // With `areaChoice`, the box of the user's areas (captioned 区域) and,
    // hidden, the box `areaTexts` of their texts; the bar runs in one line,
    // "至" between the dates. Without, `areaTexts` shows the areas above
    // `officeText`, the office of the chosen row, read-only, and the bar
    // stands in columns: the captions over the options, the dates stacked.
    QString areaChoice{};
    QString areaTexts{};
    QString officeText{};
    // The shown boxes on a grey face, taking the focus only when clicked.
    bool greyBoxes = false;
    PeriodOption defaultPeriod{};
    PeriodOption chosenPeriod{};
    std::vector<StateBox> states{};
};

// The controls of the bar. `row` holds them from the title to the second
// date; `stateRow` holds the state boxes, for the window to place (none
// without state boxes).
struct OrderListBar {
    QLabel* title = nullptr;
    QComboBox* areaChoice = nullptr;
    QLineEdit* areaTexts = nullptr;
    QLineEdit* officeText = nullptr;
    QRadioButton* defaultPeriod = nullptr;
    QRadioButton* chosenPeriod = nullptr;
    std::array<QDateEdit*, 2> dates{};  // DTPicker1(0), DTPicker1(1), shown as yyyy-MM-dd
    QHBoxLayout* row = nullptr;
    QHBoxLayout* stateRow = nullptr;
};

OrderListBar BuildOrderListBar(QWidget* window, const OrderListBarDesign& design);

}  // namespace repair
