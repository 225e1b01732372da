// The application sheet of a project, and the search of the four list panels.
#include <QLineEdit>
#include <QPushButton>

#include "platform/flex_grid.h"
#include "projects/application_sheet_view.h"
#include "projects/confirmation/confirmation_window.h"

namespace projects {

using platform::FlexGrid;

void frm工程确认::申请单内容(const QString& projectNumber) { Picture14->open(projectNumber); }

namespace {

// Only this column is searched.
constexpr int kNumberColumn = 2;
constexpr int kLastMarkedColumn = 8;
const QString kFind = QStringLiteral("查找");
const QString kFindNext = QStringLiteral("下一个");

}  // namespace

// Selects the next row whose number contains the text. The panel, 0 to 3, picks grid, box, button
// and starting row alike. An empty box matches every row.
void frm工程确认::Search_Click(int panel) {
    FlexGrid* grids[4] = {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, MSFlexGrid4};
    FlexGrid* grid = grids[panel];
    QPushButton* button = SearchButton[size_t(panel)];
    int& from = SearchFrom[size_t(panel)];
    const QString wanted = SearchBox[size_t(panel)]->text();
    // Row 0 is never searched, even if the stored start is 0.
    for (int r = std::max(1, from); r < grid->rows(); ++r) {
        if (!grid->textMatrix(r, kNumberColumn).contains(wanted, Qt::CaseSensitive))
            continue;
        grid->setRow(r);
        grid->setCol(0);
        grid->setColSel(kLastMarkedColumn);
        // A hit in row 5 makes the next click start at row 6.
        from = r + 1;
        const QRect cell = grid->cellRect(r, kNumberColumn);
        // Scrolls only when the row is not fully in view.
        if (r < grid->topRow() || cell.isEmpty() || cell.bottom() > grid->height())
            grid->setTopRow(r);
        button->setText(kFindNext);
        return;
    }
    // No further hit: the next click starts from the top.
    Search_Change(panel);
}

void frm工程确认::Search_Change(int panel) {
    // The next search starts over.
    SearchFrom[size_t(panel)] = 1;
    SearchButton[size_t(panel)]->setText(kFind);
}

}  // namespace projects
