/*
 * Lets the user pick a pending step, read its plan and agree or reject. A click reads the step
 * afresh into shown_, fills both grids from it and only then enables the decision frame. Both
 * buttons run through decide(), which asks, stores through DecideStep and takes the item off the
 * list. shown_ is the single record of what would be decided, so it is set before the details load
 * and emptied once a decision is over. The typed opinion is tracked apart from it in opinion_.
 */
#include "equipment/approval/approval_window.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "app/globals.h"
#include "app/line_breaks.h"
#include "app/list_fill.h"
#include "app/prompts.h"
#include "equipment/plans/plan_grids.h"
#include "equipment/plans/plan_store.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/twips.h"

namespace equipment {

using app::named;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;

namespace {

constexpr int kWidth = 15360;  // twips
constexpr int kHeight = 9900;
constexpr int kFrameHeight = 3660;
constexpr int kMargin = 45;
// The pending list is as wide as an item with a long department name.
constexpr int kListWidth = 4300;
// Left edge of everything right of the list: 60 + 4300 + 120 = 4480 twips.
constexpr int kRightLeft = 60 + kListWidth + 120;
// In the format string a bar separates the columns and "<" aligns to the left; the trailing spaces
// pad a heading to widen its column.
const QString kOpinionFormat = QStringLiteral("序|<部门") + QString(10, QLatin1Char(' ')) +
                               QStringLiteral("|<审批人|<审批意见") + QString(17, QLatin1Char(' '));

}  // namespace

// Only creates the controls; the ones that follow the window's size get their places in
// Form_Resize. StatusBar1 is assigned last of them, because Form_Resize takes it as the sign that
// all the others exist.
frm设备设施养护计划审批::frm设备设施养护计划审批(QWidget* parent) : app::ChildWindow(parent) {
    SetUp(QStringLiteral("frm设备设施养护计划审批"), QStringLiteral("设备、设施养护计划审批"), kWidth, kHeight);

    Label1[0] = named<QLabel>(this, QStringLiteral("Label1(0)"), QStringLiteral("待您审批的计划"));
    Twips::place(Label1[0], 60, 90, kListWidth, 255);
    List1 = named<QListWidget>(this, QStringLiteral("List1"));
    Label1[1] = named<QLabel>(this, QStringLiteral("Label1(1)"));
    Twips::place(Label1[1], kRightLeft, 90, kWidth - kRightLeft - kMargin, 255);
    MSFlexGrid1 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));

    Frame1 = named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("审批"));
    Label1[3] = named<QLabel>(Frame1, QStringLiteral("Label1(3)"), QStringLiteral("其他人审批意见"));
    Twips::place(Label1[3], 120, 330, 2000, 255);
    MSFlexGrid2 = named<FlexGrid>(Frame1, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setCols(4);
    MSFlexGrid2->setRows(2);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setFormatString(kOpinionFormat);
    Label1[2] = named<QLabel>(Frame1, QStringLiteral("Label1(2)"), QStringLiteral("审批意见"));
    Twips::place(Label1[2], 120, 2040, 1000, 255);
    Label1[4] = named<QLabel>(Frame1, QStringLiteral("Label1(4)"), QStringLiteral("输入时，尽量用回车换行"));
    Twips::place(Label1[4], 1200, 2040, 3000, 255);
    Label1[4]->setStyleSheet(QStringLiteral("color: gray;"));
    Text1 = named<QPlainTextEdit>(Frame1, QStringLiteral("Text1"));
    Command1 = app::NewButton(Frame1, QStringLiteral("Command1"), QStringLiteral("同意"));
    Command2 = app::NewButton(Frame1, QStringLiteral("Command2"), QStringLiteral("不同意"));
    // A child of the window and not of Frame1, so that leaving stays possible while the frame is
    // disabled.
    Command4 = app::NewButton(this, QStringLiteral("Command4"), QStringLiteral("退出"));

    StatusBar1 = named<QStatusBar>(this, QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Needs Text1 to exist, as it watches that box for typed text.
    opinion_ = app::UnsavedEdits({Text1});
    wire();
}

frm设备设施养护计划审批::~frm设备设施养护计划审批() = default;

void frm设备设施养护计划审批::wire() {
    connect(List1, &QListWidget::itemClicked, this, [this] { ShowPlanForApproval(); });
    connect(Command1, &QPushButton::clicked, this, [this] { ApprovePlanStep(); });
    connect(Command2, &QPushButton::clicked, this, [this] { RejectPlanStep(); });
    connect(Command4, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
}

void frm设备设施养护计划审批::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    Form_Resize();
}

// Works upwards from the bottom in twips: status bar, then the frame of fixed height, then the
// plan grid in what is left. With a height of 9900 and a status bar of 330, statusTop is 9570,
// frameTop 9570 - 45 - 3660 = 5865 and the plan grid 5865 - 45 - 390 = 5430 high. The lower limits
// of 600 and 6000 keep sizes positive in a very small window.
void frm设备设施养护计划审批::Form_Resize() {
    if (!StatusBar1)
        return;  // a resize while the controls are made
    const int width = Twips::fromPixelsX(this->width());
    const int height = Twips::fromPixelsY(this->height());
    const int statusHeight = Twips::fromPixelsY(StatusBar1->sizeHint().height());
    const int statusTop = height - statusHeight;
    Twips::place(StatusBar1, 0, statusTop, width, statusHeight);
    Twips::place(List1, 60, 390, kListWidth, std::max(600, statusTop - kMargin - 390));
    const int frameLeft = kRightLeft;
    const int frameTop = statusTop - kMargin - kFrameHeight;
    const int frameWidth = std::max(6000, width - kMargin - frameLeft);
    Twips::place(Frame1, frameLeft, frameTop, frameWidth, kFrameHeight);
    Twips::place(MSFlexGrid2, 120, 600, frameWidth - 60 - 120, 1380);
    Twips::place(Text1, 120, 2340, frameWidth - 120 - 1680, 1200);
    Twips::place(Command1, frameWidth - 1440, 2160, 1200, 375);
    Twips::place(Command2, frameWidth - 1440, 2640, 1200, 375);
    // 退出 lies over the frame's lower right corner, below the two decisions.
    Twips::place(Command4, frameLeft + frameWidth - 1440, frameTop + 3120, 1200, 375);
    // The button and the frame are overlapping siblings; raised, the button is drawn on top and
    // gets the clicks.
    Command4->raise();
    Twips::place(MSFlexGrid1, frameLeft, 390, width - kMargin - frameLeft, std::max(600, frameTop - kMargin - 390));
    // Comes after MSFlexGrid2 has its new width, which the column is computed from.
    fitOpinions();
}

void frm设备设施养护计划审批::fitOpinions() {
    // The opinion takes what the other columns leave.
    int others = 0;
    for (int c = 0; c < 3; ++c)
        others += MSFlexGrid2->colWidth(c);
    // For a grid 10000 wide whose first three columns take 4000, the opinion gets 10000 - 4000 -
    // 400 = 5600. It never falls below 600, even when the others fill the grid.
    MSFlexGrid2->setColWidth(3, std::max(600, Twips::fromPixelsX(MSFlexGrid2->width()) - others - 400));
}

// The frame starts disabled, since no plan is shown until an item is clicked.
void frm设备设施养护计划审批::Form_Load() {
    Form_Resize();
    年度计划();
    Frame1->setEnabled(false);
    LoadPendingApprovals();
}

// Each item carries its step's ID as user data. ShowPlanForApproval and removeShownItem find the
// step by that ID, so the item's text is free to change.
void frm设备设施养护计划审批::LoadPendingApprovals() {
    List1->clear();
    const db::Statement pending = PendingStepsStatement(app::Login().CurrentPostCode);
    const db::Status read = db::forEach(pending.sql, pending.args, [this](const db::Rows& row) {
        auto* item = new QListWidgetItem(QLatin1Char('[') + row.text(2) + QStringLiteral("] ") + row.text(1), List1);
        item->setData(Qt::UserRole, row.toInt(0));
    });
    if (!read)
        app::ShowSystemError(read.error());
}

// Lays out the empty yearly grid; 详细列表 fills it. The first column is measured from the window's
// font, so that its heading fits.
void frm设备设施养护计划审批::年度计划() {
    const QFontMetrics metrics(font());
    LayOutYearlyMatrix(*MSFlexGrid1,
                       MatrixLook{.seqWidth = Twips::fromPixelsX(metrics.horizontalAdvance(QStringLiteral("序"))) + 90,
                                  .nameWidth = 2000,
                                  .growth = RowGrowth::TextHeight});
}

void frm设备设施养护计划审批::月度计划() { LayOutMonthlyList(*MSFlexGrid1); }

// Cuts the month out of the period: for "2024年3月" the part after 年 is "3月", which is parsed and
// written again in the grid's form. A period without 年 gives an empty text.
QString frm设备设施养护计划审批::monthOf(const ShownStep& step) const {
    const qsizetype year = step.period.indexOf(QStringLiteral("年"));
    return year < 0 ? QString() : MonthText(MonthOfText(step.period.mid(year + 1)));
}

// The month of a monthly plan comes from shown_ and not from the arguments, so shown_ has to be
// set before this call.
void frm设备设施养护计划审批::详细列表(const QString& number, bool yearly) {
    // A monthly plan lists its lines too, so that no plan is decided unseen.
    const db::Status read = yearly ? LoadYearlyMatrix(*MSFlexGrid1, number, MatrixLook{.growth = RowGrowth::TextHeight})
                                   : LoadMonthlyList(*MSFlexGrid1, number, shown_ ? monthOf(*shown_) : QString());
    if (!read)
        app::ShowSystemError(read.error());
}

void frm设备设施养护计划审批::审批意见列表(const QString& number) {
    const db::Result<int> steps = app::FillGridRows(
        *MSFlexGrid2, OpinionsStatement(number),
        [](FlexGrid& grid, int row, const db::Rows& record) {
            grid.setTextMatrix(row, 0, QString::number(row));
            grid.setTextMatrix(row, 1, record.text(1));
            grid.setTextMatrix(row, 2, record.text(2));
            // A Null in this field leaves the opinion cell blank.
            if (!record.isNull(5)) {
                grid.setTextMatrix(row, 3, CellText(record.text(4)));
                GrowForText(grid, row, 3);
            }
            return true;
        },
        app::ListFill{.widenFrom = 1, .widenTo = 2});
    // Filling may have widened columns 1 and 2, so the opinion's share is computed again.
    fitOpinions();
    if (!steps)
        app::ShowSystemError(steps.error());
}

void frm设备设施养护计划审批::clearShownPlan() {
    shown_.reset();
    Label1[1]->clear();
    // Keeps just the heading rows, whatever number the last layout, yearly or monthly, has set.
    MSFlexGrid1->setRows(MSFlexGrid1->fixedRows());
    MSFlexGrid2->setRows(1);
    Frame1->setEnabled(false);
}

// Reads the step again by ID instead of trusting the list, which may be older than the data. The
// layout for the kind of plan comes before its lines, and the frame is enabled last.
void frm设备设施养护计划审批::ShowPlanForApproval() {
    const QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    const db::Result<std::optional<ShownStep>> step = ReadShownStep(item->data(Qt::UserRole).toLongLong());
    if (!step) {
        app::ShowSystemError(step.error());
        return;
    }
    if (!step->has_value()) {
        // The step is gone: nothing of the plan shown before may stay to be decided.
        clearShownPlan();
        return;
    }
    shown_ = **step;
    if (shown_->yearly)
        年度计划();
    else
        月度计划();
    详细列表(shown_->plan, shown_->yearly);
    Label1[1]->setText(HeaderLine(item->text(), *shown_));
    审批意见列表(shown_->plan);
    Frame1->setEnabled(true);
}

// Searches by the ID in shown_, so it has to run before shown_ is emptied.
void frm设备设施养护计划审批::removeShownItem() {
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->data(Qt::UserRole).toLongLong() == shown_->id) {
            // takeItem hands the item over to the caller, who has to delete it.
            delete List1->takeItem(i);
            break;
        }
    // Removing an item can make a neighbour current. With no current item, decide() refuses until
    // the user clicks a plan.
    List1->setCurrentRow(-1);
}

// Returns true only for a stored decision. A refusal to confirm or a database error leaves the
// plan on show for another try. Taken and Gone both remove the item and clear the plan, because a
// second try could not succeed.
bool frm设备设施养护计划审批::decide(bool agree, const QString& question) {
    if (!shown_ || !List1->currentItem())
        return false;
    if (MsgBox::show(question, platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return false;
    const app::LoginContext& login = app::Login();
    const QString opinion = app::WithCrLf(Text1->toPlainText());
    // The braces fill Decision by position. Opinion, post and approver are all QString, so a
    // swapped order would still compile.
    const db::Result<StepDecision> decided = DecideStep(
        *shown_, {agree, opinion, login.CurrentPostCode, login.CurrentStaffName, platform::Clock::now()});
    if (!decided) {
        app::ShowSystemError(decided.error());
        return false;
    }
    // Runs for each outcome the database has answered, as the step is no longer waiting in any of
    // them.
    removeShownItem();
    if (*decided != StepDecision::Done) {
        clearShownPlan();
        MsgBox::plain(*decided == StepDecision::Taken
                          ? QStringLiteral("该计划的这一审批环节已有他人审批，您的意见未保存！")
                          : QStringLiteral("该计划已被删除，您的意见未保存！"));
        return false;
    }
    shown_.reset();
    // Stored with the decision; the box keeps it for the next plan.
    opinion_.markSaved();
    return true;
}

// Names what would be lost on leaving, or gives an empty text when the opinion box holds nothing
// new.
QString frm设备设施养护计划审批::UnsavedWork() const { return opinion_.any() ? QStringLiteral("审批意见") : QString(); }

// Answers false because nothing has been stored; the typed text stays in the box.
bool frm设备设施养护计划审批::SaveUnsavedWork() {
    // An opinion is stored only with a decision.
    MsgBox::plain(QStringLiteral("请先点击同意或不同意保存审批意见"));
    return false;
}

void frm设备设施养护计划审批::ApprovePlanStep() {
    if (!decide(true, QStringLiteral("确认同意该计划？")))
        return;
    MSFlexGrid1->setRows(1);
    MSFlexGrid2->setRows(1);
    // Decided, as after a rejection: an opinion typed now would be a
    // decision that does nothing.
    Frame1->setEnabled(false);
}

// Leaves the rejected plan's lines readable. With shown_ already empty they cannot be decided
// again.
void frm设备设施养护计划审批::RejectPlanStep() {
    if (!decide(false, QStringLiteral("确认否决该计划？")))
        return;
    Frame1->setEnabled(false);
}

}  // namespace equipment
