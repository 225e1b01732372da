#pragma once
// What the operation plan and state windows share around their calendars:
// the period boxes, the month of the day cells and the day columns' headings.
#include <QDate>
#include <QList>
#include <optional>

class QComboBox;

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

}  // namespace equipment
