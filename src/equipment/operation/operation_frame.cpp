/*
 * Fills and reads the period boxes, heads the day columns, and guards box choices that would
 * replace unsaved work. HeldChoices remembers what each box showed when the window last followed a
 * choice. A new choice is undone, put to the gate, and only then applied, followed and remembered.
 * Code that changes the boxes by itself must call hold() afterwards, or a refused choice brings
 * back an outdated entry.
 */
#include "equipment/operation/operation_frame.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "app/globals.h"
#include "app/prompts.h"
#include "app/unsaved_work.h"
#include "equipment/operation/operation_rules.h"
#include "equipment/operation/operation_store.h"
#include "platform/clock.h"
#include "platform/day_cells.h"
#include "platform/flex_grid.h"

namespace equipment {

void LoadPeriodBoxes(QComboBox& departments, QComboBox& years, QComboBox& periods) {
    if (const auto own = OwnEquipmentDepartments(app::Login().CurrentDeptCode); own)
        departments.addItems(*own);
    else
        app::ShowSystemError(own.error());
    departments.setCurrentIndex(-1);
    const QDate today = platform::Clock::today();
    // Index 1 below is this year only if the box starts empty: in 2024 it gets 2023, 2024 and
    // 2025.
    for (int year = today.year() - 1; year <= today.year() + 1; ++year)
        years.addItem(QString::number(year));
    years.setCurrentIndex(1);
    // The period box must already hold its entries, with the quarters at index 1 to 4; August
    // selects 3.
    periods.setCurrentIndex(QuarterOf(today.month()));
}

std::optional<int> YearOfBox(const QComboBox& years) {
    bool ok = false;
    const int year = years.currentText().trimmed().toInt(&ok);
    // Blanks around the number are accepted, but a text such as 20x4 or a year outside the range
    // gives none.
    if (!ok || year < 1753 || year > 9999)
        return std::nullopt;
    return year;
}

void ShowMonthCells(platform::DayCells& cells, std::optional<int> year, int month) {
    // For May 2024, which starts on a Wednesday, the first day goes to cell 3 and 31 days follow.
    if (year)
        cells.setMonth(FirstDayCell(*year, month), DaysInMonth(*year, month));
    else
        cells.setMonth(0, 0);
}

void LabelDayColumns(platform::FlexGrid& grid, int firstCol, const QList<QDate>& days, bool centreCells) {
    // Sets the total column count, so columns after the last day disappear; the grid needs three
    // heading rows.
    grid.setCols(firstCol + int(days.size()));
    for (int i = 0; i < days.size(); ++i) {
        const int c = firstCol + i;
        grid.setColWidth(c, 270);
        grid.setFixedAlignment(c, platform::FlexGrid::CellAlign::Centre);
        if (centreCells)
            grid.setColAlignment(c, platform::FlexGrid::CellAlign::Centre);
        grid.setTextMatrix(0, c, QString::number(days[i].month()) + QStringLiteral("月"));
        grid.setTextMatrix(1, c, WeekdayText(days[i]));
        grid.setTextMatrix(2, c, QString::number(days[i].day()));
    }
}

HeldChoices::HeldChoices(QList<QComboBox*> boxes) {
    for (QComboBox* box : boxes)
        held_.append({box, box->currentIndex(), box->currentText()});
}

void HeldChoices::hold() {
    // A box destroyed in the meantime reads as null and is passed over.
    for (Held& h : held_)
        if (h.box) {
            h.index = h.box->currentIndex();
            h.text = h.box->currentText();
        }
}

void HeldChoices::putBack(QComboBox* box) const {
    for (const Held& h : held_)
        if (h.box == box) {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(h.index);
            // The text goes in last because choosing an index overwrites the edit field, and a
            // typed text may match no entry.
            if (box->isEditable())
                box->setEditText(h.text);
        }
}

bool HeldChoices::holds(const QComboBox* box, int index, const QString& text) const {
    for (const Held& h : held_)
        if (h.box == box)
            return h.index == index && h.text == text;
    return false;
}

void HeldChoices::connectGated(QComboBox* box, QWidget* window, app::UnsavedWorkHolder& holder,
                               std::function<void()> follow) {
    // The connection keeps this object and the holder by reference, so both must live as long as
    // the box and window can send the signal.
    QObject::connect(box, &QComboBox::activated, window, [this, box, &holder, follow = std::move(follow)] {
        // The work is asked about, and stored, under the entry it was typed for.
        const int chosen = box->currentIndex();
        const QString text = box->currentText();
        // Enter in a typed box reports the entry it shows again, as it does
        // once more after 取消 put a typed entry back: nothing changes.
        if (box->isEditable() && holds(box, chosen, text))
            return;
        putBack(box);
        if (!app::MayLeaveWork(holder))
            return;
        {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(chosen);
            if (box->isEditable())
                box->setEditText(text);
        }
        // hold() comes after follow() because following one box may change the others, and all of
        // them are recorded together.
        follow();
        hold();
    });
}

}  // namespace equipment
