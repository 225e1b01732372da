// The frame of the confirmation window: what it loads, the category choice,
// the four lists with their grids and the actions of the grids and labels.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>

#include "app/prompts.h"
#include "app/shared_routines.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "projects/application/project_register.h"
#include "projects/application_sheet_view.h"
#include "projects/confirmation/confirmation_answer.h"
#include "projects/confirmation/confirmation_sheet_panel.h"
#include "projects/confirmation/confirmation_window.h"
#include "projects/confirmation/revocation_panel.h"
#include "projects/confirmation/sheet_document.h"
#include "projects/confirmation/sheet_print_panel.h"
#include "projects/confirmation/sheet_processing_panel.h"
#include "projects/project_frame.h"

namespace projects {

using platform::FlexGrid;
using platform::MsgBox;
using namespace confirmation_labels;

namespace {

// The columns of a list grid that act.
constexpr int kFirstAction = 9;
constexpr int kSecondAction = 10;
constexpr int kLastDataColumn = 8;

}  // namespace

void frm工程确认::Form_Load() {
    LoadOfficeNames();
    获取工程类别();
    获取约定();
    ListPanels->setCurrentWidget(Picture2);
}

void frm工程确认::LoadOfficeNames() {
    const db::Result<QList<OfficeName>> offices = ReadOfficeNames();
    if (!offices) {
        app::ShowSystemError(offices.error());
        return;
    }
    OfficeNames = *offices;
}

void frm工程确认::获取工程类别() {
    const db::Result<QList<ProjectCategory>> categories = ReadProjectCategories();
    if (!categories) {
        app::ShowSystemError(categories.error());
        return;
    }
    List4->clear();
    for (const ProjectCategory& c : *categories)
        List4->addItem(c.name);
}

void frm工程确认::获取约定() { DefaultAgreementText += ReadDefaultAgreement(); }

void frm工程确认::Command7_Click() {
    // Sized as it drops: to the categories it holds now.
    PlaceDroppedPanel(Picture13, Text10, Text10->width() + Command7->width());
    Picture13->setVisible(!Picture13->isVisible());
    Picture13->raise();
}

void frm工程确认::List4_Click() {
    if (!List4->currentItem() || !List4->currentItem()->isSelected())
        return;
    Text10->setText(List4->currentItem()->text());
    Picture14->hide();  // its project may be listed no more
    获取待确认项目();
    获取确认中项目();
    获取已确认项目();
    获取未确认项目();
    Picture13->hide();
}

void frm工程确认::loadList(ConfirmationList list, FlexGrid* grid, ConfirmationEntries& entries,
                           ConfirmationLabel countLabel) {
    const db::Result<int> filled = FillConfirmationList(*grid, list, Text10->text(), OfficeNames, entries);
    Label1[countLabel]->setText(QString::number(entries.size()));
    fitListGrid(grid);  // widened columns leave the address less room
    if (!filled)
        app::ShowSystemError(filled.error());
}

void frm工程确认::获取待确认项目() {
    loadList(ConfirmationList::Awaiting, MSFlexGrid1, lists.AwaitingProjects, kAwaitingCount);
}

void frm工程确认::获取确认中项目() {
    loadList(ConfirmationList::Confirming, MSFlexGrid2, lists.ConfirmingProjects, kConfirmingCount);
}

void frm工程确认::获取已确认项目() {
    loadList(ConfirmationList::Confirmed, MSFlexGrid3, lists.ConfirmedProjects, kConfirmedCount);
}

void frm工程确认::获取未确认项目() {
    loadList(ConfirmationList::NotConfirmed, MSFlexGrid4, lists.NotConfirmedProjects, kNotConfirmedCount);
}

int frm工程确认::projectRow(FlexGrid* grid, const ConfirmationEntries& entries) const {
    const int r = grid->row();
    return r >= 1 && r <= entries.size() && r < grid->rows() ? r : 0;
}

namespace {

// Marks the data columns of the grid's current row.
void SelectDataColumns(FlexGrid* grid) {
    grid->setCol(0);
    grid->setColSel(kLastDataColumn);
}

}  // namespace

void frm工程确认::MSFlexGrid1_Click() {
    if (!projectRow(MSFlexGrid1, lists.AwaitingProjects))
        return;
    const int r = MSFlexGrid1->row();
    if (MSFlexGrid1->col() == kFirstAction) {
        MSFlexGrid1_DblClick();
    } else if (MSFlexGrid1->col() == kSecondAction) {
        Picture9->open(lists.AwaitingProjects.at(r - 1));  // 撤销工程
    }
}

void frm工程确认::MSFlexGrid1_DblClick() {
    const int r = projectRow(MSFlexGrid1, lists.AwaitingProjects);
    if (!r)
        return;
    Picture3->open(lists.AwaitingProjects.at(r - 1), true, DefaultAgreementText);
}

void frm工程确认::MSFlexGrid2_Click() {
    if (!projectRow(MSFlexGrid2, lists.ConfirmingProjects))
        return;
    if (MSFlexGrid2->col() == kFirstAction)
        确认单打印();
    else if (MSFlexGrid2->col() == kSecondAction)
        MSFlexGrid2_DblClick();
    SelectDataColumns(MSFlexGrid2);
}

void frm工程确认::MSFlexGrid2_DblClick() {
    const int r = projectRow(MSFlexGrid2, lists.ConfirmingProjects);
    if (!r)
        return;
    Picture11->open(lists.ConfirmingProjects.at(r - 1));
}

void frm工程确认::MSFlexGrid3_Click() {
    if (!projectRow(MSFlexGrid3, lists.ConfirmedProjects))
        return;
    if (MSFlexGrid3->col() == kFirstAction)
        MSFlexGrid3_DblClick();
    SelectDataColumns(MSFlexGrid3);
}

void frm工程确认::MSFlexGrid3_DblClick() {
    const int r = projectRow(MSFlexGrid3, lists.ConfirmedProjects);
    if (!r)
        return;
    Picture3->open(lists.ConfirmedProjects.at(r - 1), false, DefaultAgreementText);
}

void frm工程确认::MSFlexGrid4_Click() {
    if (!projectRow(MSFlexGrid4, lists.NotConfirmedProjects))
        return;
    if (MSFlexGrid4->col() == kFirstAction)
        MSFlexGrid4_DblClick();
    SelectDataColumns(MSFlexGrid4);
}

void frm工程确认::MSFlexGrid4_DblClick() {
    const int r = projectRow(MSFlexGrid4, lists.NotConfirmedProjects);
    if (!r)
        return;
    // A refused or revoked project's sheet, read-only, when it has one.
    const ConfirmationListEntry entry = lists.NotConfirmedProjects.at(r - 1);
    const db::Result<bool> hasSheet = ProjectHasSheet(entry.立项编号);
    if (!hasSheet) {
        app::ShowSystemError(hasSheet.error());
        return;
    }
    if (!*hasSheet)
        return;
    Picture3->open(entry, false, DefaultAgreementText);
}

void frm工程确认::确认单打印() {
    const int r = projectRow(MSFlexGrid2, lists.ConfirmingProjects);
    if (!r)
        return;
    const db::Result<std::optional<QString>> written = WriteOutSheetDocument(
        lists.ConfirmingProjects.at(r - 1).立项编号);
    if (!written) {
        app::ShowSystemError(written.error());
        return;
    }
    if (*written)
        app::OpenForUser(**written);
}

void frm工程确认::showList(int labelIndex) {
    struct Item {
        ConfirmationLabel label;
        QFrame* panel;
        int icon;
    };
    for (const Item& item : {Item{kAwaitingItem, Picture2, 0}, Item{kConfirmingItem, Picture4, 1},
                             Item{kConfirmedItem, Picture5, 2}, Item{kNotConfirmedItem, Picture6, 4}}) {
        if (item.label != labelIndex)
            continue;
        // The application shown belongs to a project of the list left.
        if (ListPanels->currentWidget() != item.panel)
            Picture14->hide();
        ListPanels->setCurrentWidget(item.panel);
        Image1[3]->move(Image1[3]->x(), Image1[size_t(item.icon)]->y());
    }
}

void frm工程确认::Label1_Click(int index) {
    switch (index) {
    case kExit: app::CloseWindow(this); break;
    case kAwaitingItem:
    case kConfirmingItem:
    case kConfirmedItem:
    case kNotConfirmedItem: showList(index); break;
    default: break;
    }
}

void frm工程确认::afterIssue(app::WriteOutcome outcome) {
    获取待确认项目();
    获取确认中项目();
    Picture3->hide();
    Picture10->hide();
    if (outcome == app::WriteOutcome::Taken)
        MsgBox::plain(kAnsweredMeanwhile);
}

void frm工程确认::afterAnswer(app::WriteOutcome outcome) {
    获取已确认项目();
    获取未确认项目();
    获取确认中项目();
    // A project answered meanwhile has left the confirming list: the panel
    // closes all the same.
    Picture11->hide();
    if (outcome == app::WriteOutcome::Taken)
        MsgBox::plain(kAnsweredMeanwhile);
}

void frm工程确认::afterRevocation(app::WriteOutcome outcome) {
    获取已确认项目();
    获取待确认项目();
    获取未确认项目();
    获取确认中项目();
    Picture9->hide();
    MsgBox::plain(outcome == app::WriteOutcome::Written ? QStringLiteral("工程撤销完成") : kAnsweredMeanwhile);
}

}  // namespace projects
