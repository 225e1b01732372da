// The frame of the confirmation window: what it loads, the category choice,
// the four lists with their grids and the actions of the grids and labels.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>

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
// In use in the awaiting and confirming lists; the other two act on the first action column alone.
constexpr int kSecondAction = 10;
// Ends the marking before the action columns, which start at 9.
constexpr int kLastDataColumn = 8;

}  // namespace

// The office names are loaded first because loadList hands them to the fill. No project list is
// filled here: that waits for a category in List4_Click.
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
    // Cleared only after a successful read, so an error leaves the categories that were there.
    List4->clear();
    for (const ProjectCategory& c : *categories)
        List4->addItem(c.name);
}

// Appends to the text already present, so a second call would add the agreement twice.
void frm工程确认::获取约定() { DefaultAgreementText += ReadDefaultAgreement(); }

void frm工程确认::Command7_Click() {
    // Sized as it drops: to the categories it holds now.
    PlaceDroppedPanel(Picture13, Text10, Text10->width() + Command7->width());
    Picture13->setVisible(!Picture13->isVisible());
    Picture13->raise();
}

void frm工程确认::List4_Click() {
    // A click can leave a current item that is not selected; that is no choice, and the lists
    // stay.
    if (!List4->currentItem() || !List4->currentItem()->isSelected())
        return;
    // Must be set before the four reads below, since loadList takes the category from this box.
    Text10->setText(List4->currentItem()->text());
    Picture14->hide();  // its project may be listed no more
    获取待确认项目();
    获取确认中项目();
    获取已确认项目();
    获取未确认项目();
    Picture13->hide();
}

// Shared by the four lists. The grid and `entries` are filled together, so grid row r shows entry
// r - 1; projectRow and the gate rely on that.
void frm工程确认::loadList(ConfirmationList list, FlexGrid* grid, ConfirmationEntries& entries,
                           ConfirmationLabel countLabel) {
    const db::Result<int> filled = FillConfirmationList(*grid, list, Text10->text(), OfficeNames, entries);
    // Counts the entries rather than the grid's rows, which include the heading, and is updated
    // even when the read failed.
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

// The current row if it shows a project, else 0, which is the heading and so serves as "none".
// With three entries, row 3 gives 3, while rows 0 and 4 give 0.
int frm工程确认::projectRow(FlexGrid* grid, const ConfirmationEntries& entries) const {
    const int r = grid->row();
    return r >= 1 && r <= entries.size() && r < grid->rows() ? r : 0;
}

namespace {

// Marks the data columns of the grid's current row.
void SelectDataColumns(FlexGrid* grid) {
    // Moves the current column to 0, so the click handlers must have tested col() before calling
    // this.
    grid->setCol(0);
    grid->setColSel(kLastDataColumn);
}

// A panel that takes typing, and the project it shows.
struct WorkPanel {
    // Widget and holder are the same panel seen in two roles: one for its place in the stack, the
    // other for its unsaved work. Neither is owned here.
    QWidget* widget;
    app::UnsavedWorkHolder* holder;
    QString project;
};

// The panels that hold work, in front first; `kept` is left out.
QList<WorkPanel> WorkingPanels(const frm工程确认& w, const app::UnsavedWorkHolder* kept = nullptr) {
    QList<WorkPanel> panels;
    for (const WorkPanel& p : {WorkPanel{w.Picture3, w.Picture3, w.Picture3->key().project},
                               WorkPanel{w.Picture10, w.Picture10, w.Picture10->key().project},
                               WorkPanel{w.Picture11, w.Picture11, w.Picture11->key().project},
                               WorkPanel{w.Picture9, w.Picture9, w.Picture9->project()}})
        if (p.holder != kept && !p.holder->UnsavedWork().isEmpty())
            panels << p;
    // Qt's raise() moves a widget to the end of its parent's children, so a higher index means
    // further in front. This needs the panels to be direct children of the window, as indexOf
    // gives -1 for others.
    const QObjectList& stack = w.children();  // the last raised is last
    std::sort(panels.begin(), panels.end(), [&stack](const WorkPanel& a, const WorkPanel& b) {
        return stack.indexOf(a.widget) > stack.indexOf(b.widget);
    });
    return panels;
}

// Empty when no panel holds work, which is what UnsavedWork returns for nothing to save.
QString WorkNames(const QList<WorkPanel>& panels) {
    QStringList names;
    for (const WorkPanel& p : panels)
        names << p.holder->UnsavedWork();
    return names.join(QStringLiteral("、"));
}

// Each panel's own save in turn; one that refuses stops the rest.
bool SaveEach(const QList<WorkPanel>& panels) {
    // Asks again for unsaved work because the list was made before the first save, and an earlier
    // save may have settled a later panel.
    for (const WorkPanel& p : panels)
        if (!p.holder->UnsavedWork().isEmpty() && !p.holder->SaveUnsavedWork())
            return false;
    return true;
}

void DropEach(const QList<WorkPanel>& panels) {
    for (const WorkPanel& p : panels)
        p.holder->DropUnsavedWork();
}

}  // namespace

// This and the two methods below build the panel list afresh on each call, so they see the panels
// as they stand now.
QString frm工程确认::UnsavedWork() const { return WorkNames(WorkingPanels(*this)); }

bool frm工程确认::SaveUnsavedWork() { return SaveEach(WorkingPanels(*this)); }

void frm工程确认::DropUnsavedWork() { DropEach(WorkingPanels(*this)); }

// Leads from a clicked row to its project, asking first about work in the open panels. The result
// is empty when no project is current, when the user stays with the work, or when the project has
// left the list meanwhile.
std::optional<ConfirmationListEntry> frm工程确认::entryThroughGate(FlexGrid* grid, const ConfirmationEntries& entries,
                                                                   const app::UnsavedWorkHolder* kept) {
    const int r = projectRow(grid, entries);
    if (!r)
        return std::nullopt;
    // Copied before the question because a save may refill `entries` and shift the rows: a project
    // in row 3 stands in row 2 once the one in row 1 has gone.
    const QString number = entries.at(r - 1).立项编号;
    const QList<WorkPanel> working = WorkingPanels(*this, kept);
    // Gives the grid row, counted from 1, so that 0 can mean not listed.
    const auto rowOf = [&entries](const QString& project) {
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries.at(i).立项编号 == project)
                return int(i) + 1;
        return 0;
    };
    if (!app::MayLeaveWork(
            WorkNames(working), [&working] { return SaveEach(working); }, [&working] { DropEach(working); })) {
        // The list points again at the project whose work stays, when it lists it.
        if (const int stays = rowOf(working.first().project))
            grid->setRow(stays);
        return std::nullopt;
    }
    // The old row number may be stale after a save, so the project is looked up again by its
    // number.
    const int now = rowOf(number);
    if (!now)
        return std::nullopt;
    grid->setRow(now);
    // Handed out as a copy, so a later refill of the list does not change what the caller opens.
    return entries.at(now - 1);
}

// `edit` is true for awaiting projects and false for confirmed and not confirmed ones. Callers
// come through entryThroughGate, so the panel hidden here has had its work saved or dropped.
void frm工程确认::openSheet(const ConfirmationListEntry& entry, bool edit) {
    Picture10->hide();
    Picture3->open(entry, edit, DefaultAgreementText);
}

void frm工程确认::MSFlexGrid1_Click() {
    if (!projectRow(MSFlexGrid1, lists.AwaitingProjects))
        return;
    // The first action column does the same as a double click on the row.
    if (MSFlexGrid1->col() == kFirstAction) {
        MSFlexGrid1_DblClick();
    } else if (MSFlexGrid1->col() == kSecondAction) {
        if (const std::optional<ConfirmationListEntry> entry = entryThroughGate(MSFlexGrid1, lists.AwaitingProjects))
            Picture9->open(*entry);  // 撤销工程
    }
}

void frm工程确认::MSFlexGrid1_DblClick() {
    if (const std::optional<ConfirmationListEntry> entry = entryThroughGate(MSFlexGrid1, lists.AwaitingProjects))
        openSheet(*entry, true);
}

void frm工程确认::MSFlexGrid2_Click() {
    if (!projectRow(MSFlexGrid2, lists.ConfirmingProjects))
        return;
    if (MSFlexGrid2->col() == kFirstAction)
        确认单打印();
    else if (MSFlexGrid2->col() == kSecondAction)
        MSFlexGrid2_DblClick();
    // Follows the action, because the tests above need the column that was clicked.
    SelectDataColumns(MSFlexGrid2);
}

void frm工程确认::MSFlexGrid2_DblClick() {
    const int r = projectRow(MSFlexGrid2, lists.ConfirmingProjects);
    if (!r)
        return;
    // Opened again on its own sheet, the panel keeps the answer begun.
    const bool same = Picture11->isVisible() && Picture11->key().project == lists.ConfirmingProjects.at(r - 1).立项编号;
    // On the same project the panel is left out of the question, so the user is not asked to save
    // or drop the answer being continued; work in the other panels still counts.
    if (const std::optional<ConfirmationListEntry> entry = entryThroughGate(MSFlexGrid2, lists.ConfirmingProjects,
                                                                            same ? Picture11 : nullptr))
        Picture11->open(*entry);
}

void frm工程确认::MSFlexGrid3_Click() {
    if (!projectRow(MSFlexGrid3, lists.ConfirmedProjects))
        return;
    if (MSFlexGrid3->col() == kFirstAction)
        MSFlexGrid3_DblClick();
    // Marks the row's data whether or not an action ran.
    SelectDataColumns(MSFlexGrid3);
}

void frm工程确认::MSFlexGrid3_DblClick() {
    if (const std::optional<ConfirmationListEntry> entry = entryThroughGate(MSFlexGrid3, lists.ConfirmedProjects))
        openSheet(*entry, false);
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
    // Asked before the gate, so a project without a sheet does not make the user decide about
    // unsaved work when nothing would open.
    const db::Result<bool> hasSheet = ProjectHasSheet(entry.立项编号);
    if (!hasSheet) {
        app::ShowSystemError(hasSheet.error());
        return;
    }
    if (!*hasSheet)
        return;
    // Opens the entry returned by the gate and not the copy above, since the list may have been
    // read again in between.
    if (const std::optional<ConfirmationListEntry> listed = entryThroughGate(MSFlexGrid4, lists.NotConfirmedProjects))
        openSheet(*listed, false);
}

void frm工程确认::确认单打印() {
    const int r = projectRow(MSFlexGrid2, lists.ConfirmingProjects);
    if (!r)
        return;
    // Two results in one: an error is reported, while success without a path means that there is
    // no document to open, and nothing happens.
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
    // Pairs each menu label with its list and icon. The icon numbers skip 3 because Image1[3] is
    // the marker that moves between them.
    for (const Item& item : {Item{kAwaitingItem, Picture2, 0}, Item{kConfirmingItem, Picture4, 1},
                             Item{kConfirmedItem, Picture5, 2}, Item{kNotConfirmedItem, Picture6, 4}}) {
        if (item.label != labelIndex)
            continue;
        // The application shown belongs to a project of the list left.
        if (ListPanels->currentWidget() != item.panel)
            Picture14->hide();
        ListPanels->setCurrentWidget(item.panel);
        // Only the height changes: the marker slides beside the chosen item's icon and keeps its
        // horizontal place.
        Image1[3]->move(Image1[3]->x(), Image1[size_t(item.icon)]->y());
    }
}

// The window's captions and counts share this label array, so indexes without an action are
// ignored.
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

// Rereads the two lists between which issuing a sheet moves a project. The lists are current and
// the panels closed before the message appears, also when another user was first.
void frm工程确认::afterIssue(app::WriteOutcome outcome) {
    获取待确认项目();
    获取确认中项目();
    Picture3->hide();
    Picture10->hide();
    if (outcome == app::WriteOutcome::Taken)
        MsgBox::plain(kAnsweredMeanwhile);
}

void frm工程确认::afterAnswer(app::WriteOutcome outcome) {
    // An answered project leaves the confirming list for one of the other two, so all three are
    // read, whichever answer was given.
    获取已确认项目();
    获取未确认项目();
    获取确认中项目();
    // A project answered meanwhile has left the confirming list: the panel
    // closes all the same.
    Picture11->hide();
    if (outcome == app::WriteOutcome::Taken)
        MsgBox::plain(kAnsweredMeanwhile);
}

// Reads all four lists, so that each one and its count is current whichever list the project has
// moved to.
void frm工程确认::afterRevocation(app::WriteOutcome outcome) {
    获取已确认项目();
    获取待确认项目();
    获取未确认项目();
    获取确认中项目();
    Picture9->hide();
    // Anything but Written gets the message that another user was first.
    MsgBox::plain(outcome == app::WriteOutcome::Written ? QStringLiteral("工程撤销完成") : kAnsweredMeanwhile);
}

}  // namespace projects
