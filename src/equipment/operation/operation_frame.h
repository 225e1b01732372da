#pragma once
// What the operation plan and state windows share around their calendars:
// the period boxes, the month of the day cells and the day columns' headings.
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QWidget;

namespace app {
class UnsavedWorkHolder;
}

namespace platform {
class DayCells;
class FlexGrid;
}  // namespace platform

namespace equipment {

// The user's own departments that hold equipment (none chosen; a read error
// is shown), last, this and next year with this one chosen, and today's quarter.
void LoadPeriodBoxes(QComboBox& departments, QComboBox& years, QComboBox& periods);
// The year of the year box; none for a text that is no year the database takes.
std::optional<int> YearOfBox(const QComboBox& years);
// Shows `month` of `year` in the day cells; no days without a year.
void ShowMonthCells(platform::DayCells& cells, std::optional<int> year, int month);
// Gives the columns from `firstCol` one day of `days` each: 270 twips wide,
// headed by month, weekday and day; their cells centred when `centreCells`.
void LabelDayColumns(platform::FlexGrid& grid, int firstCol, const QList<QDate>& days, bool centreCells);

// The entries of a window's choice boxes (department, year, period, month,
// slot, record) as the window shows them. A choice that would replace work
// asks the gate first; when the user stays, the box shows its entry again.
class HeldChoices {
public:
    HeldChoices() = default;
    explicit HeldChoices(QList<QComboBox*> boxes);
    // What the boxes show now stands (after the window followed a choice).
    void hold();
    // Connects `box`'s activation to `follow` through the gate of `window`.
    void connectGated(QComboBox* box, QWidget* window, app::UnsavedWorkHolder& holder, std::function<void()> follow);

private:
    void putBack(QComboBox* box) const;
    bool holds(const QComboBox* box, int index, const QString& text) const;

    struct Held {
        QPointer<QComboBox> box;
        int index = -1;
        QString text;
    };
    QList<Held> held_;
};

}  // namespace equipment
