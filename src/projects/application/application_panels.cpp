// A project of the lists on the entry sheet, for editing while it is new and
// for reading after, and the approval records of a submitted project.
#include <QFrame>
#include <QListWidget>

#include "app/codes.h"
#include "app/prompts.h"
#include "platform/flex_grid.h"
#include "projects/application/application_window.h"
#include "projects/application/entry_sheet.h"
#include "projects/approval_status.h"

namespace projects {

using platform::FlexGrid;

namespace {

// The entry of grid row `row` (row r shows entry r - 1), when the row holds a project.
const ProjectListEntry* EntryOfRow(const FlexGrid* grid, const QList<ProjectListEntry>& list, int row) {
    if (row < 1 || row > list.size() || grid->textMatrix(row, grid->cols() - 1).isEmpty())
        return nullptr;
    return &list[row - 1];
}

// After a click the row stays selected from column 0 to `lastCol`.
void SelectRow(FlexGrid* grid, int lastCol) {
    const int row = grid->row();
    grid->setCol(0);
    grid->setRow(row);
    grid->setColSel(lastCol);
}

}  // namespace

void frm工程项目立项申请::openProject(const ProjectListEntry* entry, bool edit, const QString& title) {
    if (!entry)
        return;
    // The sheet's typing is settled first; its save adds to the lists, so
    // the project clicked is kept as it was listed.
    const ProjectListEntry clicked = *entry;
    entry = &clicked;
    if (!app::MayLeaveWork(*this)) {
        // The new-project list's highlight goes back to the project whose typing stays.
        const QString shown = Picture3->projectNumber();
        for (int r = 1; r < MSFlexGrid1->rows(); ++r)
            if (!shown.isEmpty() && MSFlexGrid1->textMatrix(r, 1) == shown)
                MSFlexGrid1->setRow(r);
        return;
    }
    // The office as the office list names it; none when the user may not apply for it.
    QString office;
    for (int i = 0; i < List4->count(); ++i)
        if (app::CodeOf(List4->item(i)->text()) == entry->对应管理处) {
            office = List4->item(i)->text();
            break;
        }
    Picture3->openProject(*entry, office, edit, title);
}

void frm工程项目立项申请::立项内容(int row) {
    openProject(EntryOfRow(MSFlexGrid1, lists.NewProjects, row), true, QStringLiteral("新工程立项审批单"));
}

void frm工程项目立项申请::审批中立项内容(int row) {
    openProject(EntryOfRow(MSFlexGrid3, lists.ProjectsUnderApproval, row), false, QStringLiteral("审批中工程"));
}

void frm工程项目立项申请::在建立项内容(int row) {
    openProject(EntryOfRow(MSFlexGrid4, lists.ProjectsInProgress, row), false, QStringLiteral("在建工程"));
}

void frm工程项目立项申请::未批准立项内容(int row) {
    openProject(EntryOfRow(MSFlexGrid7, lists.NotApprovedProjects, row), false, QStringLiteral("未通过工程"));
}

void frm工程项目立项申请::审批情况列表(const QString& projectNumber) {
    if (const db::Status read = FillApprovalStatus(MSFlexGrid6, projectNumber); !read) {
        app::ShowSystemError(read.error());
        return;
    }
    Picture9->show();
    Picture9->raise();
}

void frm工程项目立项申请::MSFlexGrid3_Click() {
    FlexGrid* grid = MSFlexGrid3;
    const int row = grid->row();
    if (!EntryOfRow(grid, lists.ProjectsUnderApproval, row))
        return;
    if (grid->col() == 8)
        MSFlexGrid3_DblClick();
    else if (grid->col() == 9)
        审批情况列表(grid->textMatrix(row, 1));
}

void frm工程项目立项申请::MSFlexGrid3_DblClick() { 审批中立项内容(MSFlexGrid3->row()); }

void frm工程项目立项申请::MSFlexGrid4_Click() {
    FlexGrid* grid = MSFlexGrid4;
    if (!EntryOfRow(grid, lists.ProjectsInProgress, grid->row()))
        return;
    if (grid->col() == 8)
        MSFlexGrid4_DblClick();
    SelectRow(grid, 7);
}

void frm工程项目立项申请::MSFlexGrid4_DblClick() { 在建立项内容(MSFlexGrid4->row()); }

void frm工程项目立项申请::MSFlexGrid7_Click() {
    FlexGrid* grid = MSFlexGrid7;
    const int row = grid->row();
    if (!EntryOfRow(grid, lists.NotApprovedProjects, row))
        return;
    if (grid->col() == 7)
        MSFlexGrid7_DblClick();
    else if (grid->col() == 8)
        审批情况列表(grid->textMatrix(row, 2));
    SelectRow(grid, 6);
}

void frm工程项目立项申请::MSFlexGrid7_DblClick() { 未批准立项内容(MSFlexGrid7->row()); }

}  // namespace projects
