/*
 * Builds the approval window and joins its two lists, the sheet Picture3 and the status panel
 * Picture9. Form_Load reads posts, offices and categories and then fills both grids; a double
 * click on a row, or a click in its action column, opens the record in the sheet, from which
 * decide and 保存意见 write back to the database. PendingApprovals and DecidedApprovals mirror the
 * grids, entry i standing in grid row i + 1, so fillList renews both sides together. An edited
 * opinion is guarded by keepOrDropOpinion before another record takes its place.
 */
#include "projects/approval/approval_window.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/globals.h"
#include "app/list_fill.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/action_label.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "projects/approval/approval_sheet.h"
#include "projects/approval_status.h"
#include "projects/list_columns.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::Twips;
using enum ApprovalLabel;

namespace {

// Shading of columns 1 to 7 on even list rows.
const QColor kEvenRowShade(171, 203, 239);
const QColor kActionBlue(0, 0, 255);

// The list grids' format: the project columns, one action and the hidden ID.
QString ListFormat(int actionBlanks) {
    // The action has to land in column 9 and the ID in column 10: fillList writes its texts in
    // that order and the click handlers test for column 9. Another project column would shift
    // both.
    return GridFormat(ProjectListColumns(true) + QList<FormatColumn>{{"操作", '^', actionBlanks}, {"", 0, 0}});
}

}  // namespace

frm工程立项审批::frm工程立项审批(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm工程立项审批"), QStringLiteral("工程立项审批"));
    setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));
    buildBars();
    buildListPanels();

    // Needs the bars and the list panels, so both builders come first.
    LayOutProjectFrame(this, Picture1[0], Picture1[2], ListPanels, Picture1[1]);

    Picture3 = named<ApprovalSheet>(this, QStringLiteral("Picture3"));
    buildStatusPanel();
    // Comes after the builders because it connects labels and grids that they create, among them
    // those of the sheet.
    wire();
    // A resize centres Picture3 and Picture9, so both exist before the window gets its size.
    resize(Twips::toPixelsX(15360), Twips::toPixelsY(9000));
}

frm工程立项审批::~frm工程立项审批() = default;

QLabel* frm工程立项审批::actionLabel(QWidget* parent, int index, const QString& caption) {
    return NewActionLabel(Label1, parent, ApprovalLabel(index), caption);
}

void frm工程立项审批::buildBars() {
    Picture1[0] = app::NewPanel(this, QStringLiteral("Picture1(0)"));
    Picture1[0]->setFixedHeight(Twips::toPixelsY(555));
    auto* top = new QHBoxLayout(Picture1[0]);
    NewLabel(Label1, Picture1[0], Title, QStringLiteral("工程项目立项审批"));
    app::SetTitleFont(Label1[Title], 14);
    top->addWidget(Label1[Title]);
    top->addStretch(1);
    top->addWidget(actionLabel(Picture1[0], int(Exit), QStringLiteral("退出")));
    top->addSpacing(Twips::toPixelsX(300));

    Picture1[1] = app::NewPanel(this, QStringLiteral("Picture1(1)"));
    Picture1[1]->setFixedHeight(Twips::toPixelsY(45));

    Picture1[2] = app::NewPanel(this, QStringLiteral("Picture1(2)"));
    Picture1[2]->setFixedWidth(Twips::toPixelsX(2295));
    BuildNavigation(
        Picture1[2],
        {{int(PendingNav), int(PendingCount), 0, "待审批项目"}, {int(DecidedNav), int(DecidedCount), 1, "审批完项目"}},
        Label1.data(), Image1.data(),
        [this](int index, const QString& caption) { return actionLabel(Picture1[2], index, caption); });
}

void frm工程立项审批::buildListPanels() {
    ListPanels = named<QStackedWidget>(this, QStringLiteral("ListPanels"));
    auto panel = [this](const char* name, ApprovalLabel headingIndex, const char* heading, const char* gridName,
                        int actionBlanks) {
        QFrame* p = app::NewPanel(ListPanels, QString::fromUtf8(name));
        auto* layout = new QVBoxLayout(p);
        QLabel* title = NewLabel(Label1, p, headingIndex, QString::fromUtf8(heading));
        QFont bold = font();
        bold.setBold(true);
        title->setFont(bold);
        auto* grid = named<FlexGrid>(p, QString::fromUtf8(gridName));
        // The heading row alone. The click handlers take fewer than two rows as an empty list.
        grid->setRows(1);
        grid->setFormatString(ListFormat(actionBlanks), FlexGrid::PadBlanks::InFont);
        // The last column carries the record's ID and is kept at width 0, out of the user's sight.
        grid->setColWidth(grid->cols() - 1, 0);
        // Lets eventFilter refit the columns when the grid itself changes size.
        grid->installEventFilter(this);
        layout->addWidget(title);
        layout->addWidget(grid, 1);
        ListPanels->addWidget(p);
        return std::pair{p, grid};
    };
    // Added first, so the stack starts with the pending list; QStackedWidget makes its first page
    // the current one.
    std::tie(Picture2, MSFlexGrid1) = panel("Picture2", PendingHeading, "待审批工程", "MSFlexGrid1", 6);
    std::tie(Picture4, MSFlexGrid3) = panel("Picture4", DecidedHeading, "已审批工程", "MSFlexGrid3", 3);
}

void frm工程立项审批::buildStatusPanel() {
    const StatusPanel status = BuildStatusPanel(this, [this](QWidget* parent, int index, const QString& caption) {
        return actionLabel(parent, index, caption);
    });
    Picture9 = status.panel;
    Label1[StatusTitle] = status.title;
    MSFlexGrid6 = status.grid;
}

void frm工程立项审批::wire() {
    ConnectActions(Label1, {Exit, PendingNav, DecidedNav, StatusBack}, this,
                   [this](ApprovalLabel index) { Label1_Click(index); });
    // The sheet has a label array of its own, but its actions share the ApprovalLabel numbering
    // and end in the same Label1_Click.
    ConnectActions(Picture3->Label1, {OtherApprovals, Approve, Reject, Back}, this,
                   [this](ApprovalLabel index) { Label1_Click(index); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(MSFlexGrid3, &FlexGrid::clicked, this, [this] { MSFlexGrid3_Click(); });
    connect(MSFlexGrid3, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid3_DblClick(); });
}

bool frm工程立项审批::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize)
        for (FlexGrid* grid : {MSFlexGrid1, MSFlexGrid3})
            if (watched == grid)
                fitListGrid(grid);
    // The resize is only observed here: the event still goes to the base class, whose answer
    // decides whether the grid receives it.
    return app::ChildWindow::eventFilter(watched, event);
}

void frm工程立项审批::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    // The sheet and the status panel keep their size, centred over the window.
    CentreIn(this, Picture3, 10725, 8385);
    CentreIn(this, Picture9, 12405, 8385);
}

void frm工程立项审批::fitListGrid(FlexGrid* grid) {
    // Column 4, 工程地点, takes the width the others leave.
    FitListGrid(grid, 4, 1200);
}

// The order matters: the lists query by ApproverPosts and show names from Offices, so both must be
// read before 审批表列表 runs.
void frm工程立项审批::Form_Load() {
    获取审批岗位();
    LoadAllOffices();
    获取工程类别();
    审批表列表();
}

void frm工程立项审批::Form_Activate() {
    // The window is maximised through its MDI frame; with any other parent nothing happens.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMaximized();
}

void frm工程立项审批::获取审批岗位() {
    const db::Result<QStringList> posts = ApproverPostsOf(app::Login().CurrentStaffNo);
    if (!posts) {
        app::ShowSystemError(posts.error());
        // With no posts the lists shrink to the records stamped with the user's own number,
        // instead of relying on posts from an earlier read.
        ApproverPosts.clear();
        return;
    }
    ApproverPosts = *posts;
}

void frm工程立项审批::LoadAllOffices() {
    // Appends to Offices, so a second call would enter the offices again. An office missing after
    // a failure shows as an empty name in the lists.
    if (const db::Status read = ReadAllOffices(Offices); !read)
        app::ShowErrorLines(read.error());
}

void frm工程立项审批::获取工程类别() {
    const db::Result<QList<CategoryMode>> modes = ReadCategoryModes();
    if (!modes) {
        app::ShowSystemError(modes.error());
        return;
    }
    CategoryModes = *modes;
}

bool frm工程立项审批::获取审批方式(int index) const {
    // `index` counts entries from 0 while grid row 0 is the heading: index 0 reads row 1. Column 5
    // is 工程类别.
    return IsParallel(CategoryModes, MSFlexGrid1->textMatrix(index + 1, 5));
}

void frm工程立项审批::审批表列表() {
    // The decided list is read only if the pending one succeeded, so a broken connection brings
    // one error message, not two.
    if (fillList(ApprovalList::Pending))
        fillList(ApprovalList::Decided);
}

void frm工程立项审批::新审批列表() { fillList(ApprovalList::Pending); }
void frm工程立项审批::已审批列表() { fillList(ApprovalList::Decided); }

QString frm工程立项审批::officeName(const QString& code) const {
    for (const app::ManagedOffice& o : Offices)
        if (o.code == code)
            return o.name;
    return {};
}

bool frm工程立项审批::fillList(ApprovalList list) {
    const bool pending = list == ApprovalList::Pending;
    FlexGrid* grid = pending ? MSFlexGrid1 : MSFlexGrid3;
    QList<ApprovalListEntry>& entries = pending ? PendingApprovals : DecidedApprovals;
    const QString action = pending ? QStringLiteral("审批") : QStringLiteral("查看");
    // Emptied before the grid is refilled, so that no entry of the earlier read stays in front and
    // shifts the match between rows and entries.
    entries.clear();
    // Widening stops at cols() - 2, column 9 of 0 to 10, so that the hidden ID column keeps its
    // width of 0.
    const db::Result<int> filled = app::FillGridRows(
        *grid, ApprovalListStatement(list, ApproverPosts, app::Login().CurrentStaffNo),
        [&](FlexGrid& g, int r, const db::Rows& record) {
            // An entry is added for each row written, in the same order; 立项内容 and 已审批立项内容 turn a
            // row into an index on this ground.
            const ApprovalListEntry& e = entries.emplaceBack(ReadApprovalEntry(record));
            g.setRowTexts(r, {QString::number(r), officeName(e.对应管理处), e.编号, e.工程名称, e.工程地址, e.工程类别,
                              e.急修项目, e.工程期限, e.申报日期, action, e.ID});
            return true;
        },
        app::ListFill{.widenFrom = 1,
                      .widenTo = grid->cols() - 2,
                      .band = {kEvenRowShade, 1, 7},
                      .columnColours = {{9, kActionBlue}}});
    fitListGrid(grid);  // widened columns leave 工程地点 less room
    if (!filled) {
        app::ShowSystemError(filled.error());
        return false;
    }
    Label1[pending ? PendingCount : DecidedCount]->setText(QString::number(*filled));
    return true;
}

// Finds a record by its ID, as its position may change whenever the lists are read again; -1 when
// it is no longer there.
int frm工程立项审批::entryIndex(const QList<ApprovalListEntry>& entries, const QString& id) {
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].ID == id)
            return i;
    return -1;
}

QString frm工程立项审批::UnsavedWork() const {
    // isHidden() asks about the sheet itself. isVisible() would also be false while the window
    // around it is not shown, and an edited opinion would then go unnoticed.
    return !Picture3->isHidden() && Picture3->mode() == SheetMode::Approving && Picture3->opinionModified()
               ? QStringLiteral("审批意见")
               : QString();
}

bool frm工程立项审批::SaveUnsavedWork() { return 保存意见(); }

// True lets the caller replace or hide the sheet; on false the caller must leave it as it is.
bool frm工程立项审批::keepOrDropOpinion() {
    if (app::MayLeaveWork(*this))
        return true;
    // The pending list's highlight goes back to the record whose opinion stays.
    const int index = entryIndex(PendingApprovals, QString::number(Picture3->recordId()));
    // Entry i stands in grid row i + 1; the bound keeps the highlight inside the grid.
    if (index >= 0 && index + 1 < MSFlexGrid1->rows())
        MSFlexGrid1->setRow(index + 1);
    return false;
}

void frm工程立项审批::立项内容(int row) {
    // Row 0 is the heading, so row 1 opens entry 0.
    if (row < 1 || row > PendingApprovals.size())
        return;
    // The lists may be read again while the opinion shown is saved.
    const QString id = PendingApprovals[row - 1].ID;
    if (!keepOrDropOpinion())
        return;
    // Saving can find the record on the sheet taken and read the lists again. The record clicked
    // in row 3 may then stand in row 2, which is why its ID is looked up and the old row is not
    // used.
    const int index = entryIndex(PendingApprovals, id);
    if (index < 0)
        return;
    const ApprovalListEntry& e = PendingApprovals[index];
    // The identity line of a post that is not the user's own.
    const db::Result<ApproverIdentity> identity = ReadApproverIdentity(app::Login().CurrentStaffNo, e.岗位);
    // The record opens in spite of the error, just without an identity line.
    if (!identity)
        app::ShowSystemError(identity.error());
    Picture3->openPending(e, officeName(e.对应管理处), identity ? *identity : ApproverIdentity{});
}

void frm工程立项审批::已审批立项内容(int row) {
    if (row < 1 || row > DecidedApprovals.size())
        return;
    const QString id = DecidedApprovals[row - 1].ID;
    if (!keepOrDropOpinion())
        return;
    // Looked up again for the same reason as in 立项内容: leaving the sheet may have refilled this
    // list too.
    const int index = entryIndex(DecidedApprovals, id);
    if (index < 0)
        return;
    const ApprovalListEntry& e = DecidedApprovals[index];
    Picture3->openDecided(e, officeName(e.对应管理处));
}

void frm工程立项审批::审批情况列表(const QString& projectNumber) {
    if (const db::Status read = FillApprovalStatus(MSFlexGrid6, projectNumber); !read) {
        app::ShowSystemError(read.error());
        return;
    }
    // Shown only after a successful read, and raised because it may have to cover the sheet it was
    // called from.
    Picture9->show();
    Picture9->raise();
}

void frm工程立项审批::审批同意() { decide(true); }

void frm工程立项审批::审批不同意() {
    // A rejection needs a reason, and blanks or line breaks alone do not count. An approval may
    // stay empty, as Decide then fills in "同意".
    if (Picture3->Text2->toPlainText().trimmed().isEmpty()) {
        platform::MsgBox::show(QStringLiteral("请输入审批意见"));
        return;
    }
    decide(false);
}

void frm工程立项审批::decide(bool approve) {
    // The sheet also shows decided records, which must not be decided again.
    if (Picture3->mode() != SheetMode::Approving)
        return;
    QTextEdit* opinion = Picture3->Text2;
    const Decision decision{Picture3->recordId(), approve, opinion->toPlainText(), app::Login().CurrentStaffNo,
                            app::Login().CurrentStaffName};
    const db::Result<DecisionResult> result = Decide(decision);
    if (!result) {
        app::ShowSystemError(result.error());
    } else if (result->outcome == DecisionOutcome::Taken) {
        platform::MsgBox::show(kDecidedMeanwhile);
    } else if (result->outcome == DecisionOutcome::NotAuthorised) {
        platform::MsgBox::show(kNoLongerAuthorised);
    } else if (result->delegated) {
        // The box shows what was stored with the delegation note.
        opinion->setPlainText(result->opinion);
    }
    // A decided record has to move from the pending list to the decided one, and one taken by
    // someone else has to leave the pending list.
    审批表列表();
    Picture3->hide();
}

bool frm工程立项审批::保存意见() {
    const qint64 record = Picture3->recordId();
    const QString opinion = Picture3->Text2->toPlainText();
    const db::Result<bool> saved = SaveOpinion(record, opinion);
    if (!saved) {
        app::ShowSystemError(saved.error());
        return false;
    }
    if (!*saved) {
        // Decided by another: the record leaves the sheet, no opinion is kept for it.
        platform::MsgBox::show(kDecidedMeanwhile);
        Picture3->hide();
        审批表列表();
        return false;
    }
    Picture3->opinionSaved();
    // The lists are not read again after a save, so the entry in memory takes the new text;
    // otherwise opening the record again would show the old opinion.
    for (ApprovalListEntry& e : PendingApprovals)
        if (e.ID.toLongLong() == record)
            e.审批意见 = opinion;
    return true;
}

void frm工程立项审批::MSFlexGrid1_Click() {
    if (MSFlexGrid1->rows() < 2)
        return;
    // A click in the action column opens the record just as a double click does.
    if (MSFlexGrid1->col() == 9)
        MSFlexGrid1_DblClick();
    // Marks columns 0 to 8 and leaves the action out. It has to come after the test above, because
    // setCol replaces the column that was clicked.
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(8);
}

void frm工程立项审批::MSFlexGrid1_DblClick() {
    if (MSFlexGrid1->rows() < 2)
        return;
    立项内容(MSFlexGrid1->row());
}

void frm工程立项审批::MSFlexGrid3_Click() {
    if (MSFlexGrid3->rows() < 2)
        return;
    // Same order as in MSFlexGrid1_Click: test the clicked column first, then move the selection.
    if (MSFlexGrid3->col() == 9)
        MSFlexGrid3_DblClick();
    MSFlexGrid3->setCol(0);
    MSFlexGrid3->setColSel(8);
}

void frm工程立项审批::MSFlexGrid3_DblClick() {
    if (MSFlexGrid3->rows() < 2)
        return;
    已审批立项内容(MSFlexGrid3->row());
}

void frm工程立项审批::Label1_Click(ApprovalLabel index) {
    switch (index) {
    case Exit: app::CloseWindow(this); break;
    case Approve: 审批同意(); break;
    case Back:
        // The sheet stays open while its opinion may not be left.
        if (keepOrDropOpinion())
            Picture3->hide();
        break;
    case Reject: 审批不同意(); break;
    case PendingNav:
        ListPanels->setCurrentWidget(Picture2);
        // Image1[3] keeps its horizontal place and takes the height of the image at the chosen
        // entry, Image1[0] here and Image1[1] for the decided list.
        Image1[3]->move(Image1[3]->x(), Image1[0]->y());
        Picture3->Label1[OpinionCaption]->show();
        break;
    case DecidedNav:
        ListPanels->setCurrentWidget(Picture4);
        Image1[3]->move(Image1[3]->x(), Image1[1]->y());
        Picture3->Label1[OpinionCaption]->hide();
        break;
    case OtherApprovals: 审批情况列表(Picture3->projectNumber()); break;
    case StatusBack: Picture9->hide(); break;
    // Titles, headings and counts are labels too, but have no action.
    default: break;
    }
}

}  // namespace projects
