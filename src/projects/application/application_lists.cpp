// The register: the offices the user may apply for, the categories, the
// five state lists with their counts and grids, the navigation and the
// new-project grid with its void.
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>

#include "app/globals.h"
#include "app/list_fill.h"
#include "app/prompts.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/wait_cursor.h"
#include "projects/application/address_picker.h"
#include "projects/application/application_window.h"
#include "projects/application/entry_sheet.h"
#include "projects/project_frame.h"

namespace projects {

using platform::FlexGrid;
using enum ApplicationLabel;

void frm工程项目立项申请::Form_Load() {
    // The document drafts keep their page templates there.
    QDir().mkpath(QDir(platform::AppPaths::workFolder()).filePath(QStringLiteral("HTMLTemplate")));
    // The offices come first because loading them selects the first one and fills its register;
    // the panel for new projects is brought forward last.
    LoadPermittedOffices();
    获取工程类别();
    ListPanels->setCurrentWidget(Picture2);
}

void frm工程项目立项申请::LoadPermittedOffices() {
    const db::Result<QList<PermittedOffice>> offices = ReadPermittedOffices();
    if (!offices) {
        app::ShowSystemError(offices.error());
        return;
    }
    List4->clear();
    OfficeDetails = *offices;
    // Items are added in the order of OfficeDetails, which lets List4_Click use the row number as
    // the index into it.
    for (const PermittedOffice& office : OfficeDetails)
        List4->addItem(office.item());
    if (List4->count() > 0) {
        List4->setCurrentRow(0);
        List4_Click();
    }
    // Gives the address picker the same offices, which also loads the buildings of the first one.
    // After a failed read this is not reached and the picker keeps what it had.
    Picture8->setOffices(OfficeDetails);
}

void frm工程项目立项申请::List4_Click() {
    const int i = List4->currentRow();
    if (i < 0 || i >= OfficeDetails.size())
        return;
    Text3->setText(List4->item(i)->text());
    // Must be set before the register is read, since fillList takes the office code from
    // ChosenOffice.
    ChosenOffice = OfficeDetails[i];
    获取零星工程项目();
    showList(NewNav);
    Picture7->hide();
}

void frm工程项目立项申请::获取工程类别() {
    const db::Result<QList<ProjectCategory>> categories = ReadProjectCategories();
    if (!categories) {
        app::ShowSystemError(categories.error());
        return;
    }
    Categories = *categories;
    Picture3->setCategories(Categories);
}

// Refills the five lists one after another for ChosenOffice and stops at the first that fails. The
// user then sees one error instead of up to five, and the lists after the failed one keep their
// earlier content.
void frm工程项目立项申请::获取零星工程项目() {
    platform::WaitCursor wait;
    for (ProjectState list : {ProjectState::New, ProjectState::UnderApproval, ProjectState::InProgress,
                              ProjectState::Completed, ProjectState::NotApproved})
        if (!fillList(list))
            return;
}

bool frm工程项目立项申请::fillList(ProjectState list) {
    struct Target {
        FlexGrid* grid;
        QList<ProjectListEntry>* entries;
        ApplicationLabel count;
    };
    // Starts out as the new-project list, and the switch replaces grid, entries and count label
    // together for the other four states. The three must belong to the same state, or a count
    // would appear beside the wrong heading.
    Target t{MSFlexGrid1, &lists.NewProjects, NewCount};
    switch (list) {
    case ProjectState::UnderApproval: t = {MSFlexGrid3, &lists.ProjectsUnderApproval, UnderApprovalCount}; break;
    case ProjectState::InProgress: t = {MSFlexGrid4, &lists.ProjectsInProgress, InProgressCount}; break;
    case ProjectState::Completed: t = {MSFlexGrid5, &lists.CompletedProjects, CompletedCount}; break;
    case ProjectState::NotApproved: t = {MSFlexGrid7, &lists.NotApprovedProjects, NotApprovedCount}; break;
    default: break;
    }
    const db::Result<int> filled = FillRegisterList(*t.grid, ChosenOffice.code, list, *t.entries,
                                                    [this](const QString& code) { return officeName(code); });
    fitListGrid(t.grid);  // widened columns leave the name less room
    // The count label is left as it was when the read fails; false tells the caller to stop.
    if (!filled) {
        app::ShowSystemError(filled.error());
        return false;
    }
    Label1[t.count]->setText(QString::number(*filled));
    return true;
}

void frm工程项目立项申请::新工程列表() { fillList(ProjectState::New); }
void frm工程项目立项申请::审批中列表() { fillList(ProjectState::UnderApproval); }
void frm工程项目立项申请::在建工程列表() { fillList(ProjectState::InProgress); }
void frm工程项目立项申请::完成工程列表() { fillList(ProjectState::Completed); }
void frm工程项目立项申请::未批准工程列表() { fillList(ProjectState::NotApproved); }

// Looks the code up among the permitted offices, so the name comes back empty for an office the
// user may not apply for.
QString frm工程项目立项申请::officeName(const QString& code) const {
    for (const PermittedOffice& office : OfficeDetails)
        if (office.code == code)
            return office.name;
    return {};
}

void frm工程项目立项申请::showList(ApplicationLabel nav) {
    struct Target {
        ApplicationLabel label;
        QFrame* panel;
        int icon;
    };
    // Ties each navigation label to its panel and to the entry of Image1 whose height the marker
    // takes. The numbers skip 3 because Image1[3] is the marker itself.
    const Target targets[] = {
        {NewNav, Picture2, 0},       {UnderApprovalNav, Picture4, 1}, {InProgressNav, Picture5, 2},
        {CompletedNav, Picture6, 4}, {NotApprovedNav, Picture10, 5},
    };
    for (const Target& t : targets) {
        if (t.label != nav)
            continue;
        ListPanels->setCurrentWidget(t.panel);
        t.panel->raise();
        // Only the height changes: for UnderApprovalNav the marker keeps its x and takes the y of
        // Image1[1].
        Image1[3]->move(Image1[3]->x(), Image1[size_t(t.icon)]->y());
        Label1[NewApplication]->setVisible(nav == NewNav);
    }
}

void frm工程项目立项申请::Label1_Click(ApplicationLabel index) {
    switch (index) {
    case Exit: app::CloseWindow(this); break;
    case NewApplication:
        // The sheet is opened afresh only if the user may leave what is typed on it; otherwise it
        // stays as it is.
        if (app::MayLeaveWork(*this))
            Picture3->openNew(Text3->text(), app::Login().CurrentStaffName, platform::Clock::today());
        break;
    case Back:
        if (app::MayLeaveWork(*this))
            Picture3->hide();
        break;
    case Confirm: 保存(); break;
    case Submit: {
        // The project the sheet shows, with what is typed on it saved first;
        // a save that writes nothing keeps the sheet open with the typing.
        const QString number = Picture3->projectNumber();
        if (!saveBeforeSubmitting(number))
            break;
        // The list supplies the category that goes with the number. The inner break ends this loop
        // and not the switch, so the sheet is hidden after it.
        for (const ProjectListEntry& e : lists.NewProjects)
            if (!number.isEmpty() && e.立项编号 == number) {
                提交审批(e.立项编号, e.工程类别);
                break;
            }
        Picture3->hide();
        break;
    }
    case NewNav:
    case UnderApprovalNav:
    case InProgressNav:
    case CompletedNav:
    case NotApprovedNav: showList(index); break;
    case StatusBack: Picture9->hide(); break;
    default: break;
    }
}

void frm工程项目立项申请::Command1_Click(int index) {
    if (index == 2) {
        TogglePopupBelow(Picture8, Picture3->Command1[2]);
    } else if (index == 5) {
        // Sized as it drops: to the offices it holds now.
        PlaceDroppedPanel(Picture7, Text3, Text3->width());
        Picture7->setVisible(!Picture7->isVisible());
        Picture7->raise();
    }
}

void frm工程项目立项申请::MSFlexGrid1_Click() {
    FlexGrid* grid = MSFlexGrid1;
    if (grid->rows() <= 1)
        return;
    // Held in a variable because the actions below can refill the grid or move its current row
    // before the selection is restored.
    int row = grid->row();
    // A row without a project offers no action.
    if (grid->textMatrix(row, grid->cols() - 1).isEmpty())
        return;
    switch (grid->col()) {
    case 8:
        MSFlexGrid1_DblClick();
        // Kept on the sheet's project when its typing stays there.
        row = grid->row();
        break;
    case 9: {
        // The save rewrites the row when the sheet holds edits of its project;
        // submitted, that project leaves the sheet as the sheet's 提交 leaves it.
        const QString number = grid->textMatrix(row, 1);
        if (!saveBeforeSubmitting(number))
            break;
        // Worked out before submitting, so that it tells what the sheet showed at the time of the
        // click.
        const bool onSheet = !Picture3->isHidden() && Picture3->projectNumber() == number;
        提交审批(number, grid->textMatrix(row, 4));
        if (onSheet)
            Picture3->hide();
        break;
    }
    case 10: voidCurrentProject(); break;
    default: break;
    }
    // The grid may have become shorter. If row 4 was the last of five and a void leaves four rows,
    // 4 < 4 fails and nothing is selected; otherwise columns 0 to 7 of the row are marked again.
    if (row < grid->rows()) {
        grid->setRow(row);
        grid->setCol(0);
        grid->setColSel(7);
    }
}

void frm工程项目立项申请::MSFlexGrid1_DblClick() {
    if (MSFlexGrid1->rows() <= 1)
        return;
    立项内容(MSFlexGrid1->row());
}

// Takes the project's ID from the last column of the current row. MSFlexGrid1_Click has already
// turned away rows where that cell is empty, which would convert to 0.
void frm工程项目立项申请::voidCurrentProject() {
    const qint64 id = MSFlexGrid1->textMatrix(MSFlexGrid1->row(), MSFlexGrid1->cols() - 1).toLongLong();
    if (platform::MsgBox::show(QStringLiteral("确认要作废这一个工程立项"), platform::MsgButtons::YesNo) !=
        platform::MsgAnswer::Yes)
        return;
    const db::Result<bool> voided = VoidProject(id, app::Login().CurrentStaffNo);
    if (!voided) {
        app::ShowSystemError(voided.error());
        return;
    }
    // Runs for both answers of VoidProject. When it is false the project was changed meanwhile, so
    // the grids are brought up to date before the message appears.
    获取零星工程项目();
    if (!*voided)
        platform::MsgBox::information(kProjectChangedMeanwhile);
}

}  // namespace projects
