#pragma once
// What the data rows of a grid held when they were last filled or saved, to
// tell a row typed over (or added and typed into) and not saved, and to put
// a stored row back. An editor open on a cell with other text than the cell
// counts as typing into that cell's row.
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace platform {
class FlexGrid;
}

namespace app {

class StoredRows {
public:
    StoredRows() = default;
    // `typedCols`: the columns of a row added since that hold the user's
    // entry (not its number nor a default the window put in); `editors`:
    // boxes laid on the grid's cells whose text goes into the cell later.
    StoredRows(platform::FlexGrid* grid, QList<int> typedCols, QList<QWidget*> editors = {});

    // Every row as it is now counts as stored (after a fill, a save, a delete).
    void markSaved();
    // The first data row typed over or added and typed into; -1 for none.
    int changedRow() const;
    bool any() const { return changedRow() >= 0; }
    // Whether `row` was there at the last markSaved().
    bool stored(int row) const;
    // A stored row gets its texts back.
    void restore(int row);

private:
    QString editorText(int row, int col) const;

    QPointer<platform::FlexGrid> grid_;
    QList<int> typedCols_;
    QList<QPointer<QWidget>> editors_;
    QList<QStringList> rows_;
};

}  // namespace app
