/*
 * Keeps a copy of the texts of each grid row and compares the grid with it to find unsaved typing.
 * markSaved takes the copy, changedRow reads the grid through editorText so that text still in an
 * editor counts, and restore writes a copied row back. Rows are matched by number alone, so
 * markSaved has to run again after rows are deleted or reordered.
 */
#include "app/stored_rows.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

#include "platform/flex_grid.h"
#include "platform/grid_editors.h"

namespace app {

namespace {

QStringList RowTexts(const platform::FlexGrid& grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c)
        texts << grid.textMatrix(row, c);
    return texts;
}

// What an editor shows, for the kinds that hold typing.
std::optional<QString> TextOf(const QWidget* editor) {
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentText();
    if (const auto* date = qobject_cast<const QDateTimeEdit*>(editor))
        return date->text();
    return std::nullopt;
}

}  // namespace

StoredRows::StoredRows(platform::FlexGrid* grid, QList<int> typedCols, QList<QWidget*> editors)
    : grid_(grid), typedCols_(std::move(typedCols)) {
    for (QWidget* editor : editors)
        editors_ << editor;
    markSaved();
}

void StoredRows::markSaved() {
    rows_.clear();
    if (!grid_)
        return;
    // Header rows are copied too, so an index into rows_ is the grid's own row number.
    for (int r = 0; r < grid_->rows(); ++r)
        rows_ << RowTexts(*grid_, r);
}

bool StoredRows::stored(int row) const { return row >= 0 && row < rows_.size(); }

QString StoredRows::editorText(int row, int col) const {
    QString text = grid_->textMatrix(row, col);
    for (const QPointer<QWidget>& editor : editors_) {
        if (!editor || !editor->isVisible())
            continue;
        // A visible editor counts only for the cell it is laid on; if two lie on one cell, the
        // later in editors_ wins.
        const std::optional<platform::CellSpan> laid = platform::LaidCells(editor, *grid_);
        if (laid && laid->row == row && laid->col == col)
            if (const std::optional<QString> typed = TextOf(editor))
                text = *typed;
    }
    return text;
}

int StoredRows::changedRow() const {
    if (!grid_)
        return -1;
    for (int r = grid_->fixedRows(); r < grid_->rows(); ++r) {
        if (stored(r)) {
            for (int c = 0; c < grid_->cols(); ++c)
                if (editorText(r, c) != rows_[r].value(c))
                    return r;
            continue;
        }
        // With 5 rows copied, row 5 has nothing to compare with: it counts as changed once one of
        // typedCols_ holds text, so an added row left blank is no work.
        for (int c : typedCols_)
            if (!editorText(r, c).isEmpty())
                return r;
    }
    return -1;
}

void StoredRows::restore(int row) {
    if (!grid_ || !stored(row) || row >= grid_->rows())
        return;
    grid_->setRowTexts(row, rows_[row]);
}

}  // namespace app
