/*
 * Shows how many open orders each worker holds, and the orders behind one of those counts.
 * WorkerLoadPanel lists the counts and reloads them on a timer whose seconds WorkerLoadCountdown
 * keeps; a double click emits the row's workers. WorkerOrdersPanel lists the orders of the workers
 * it is given and emits an order number when a redispatch is asked for. Both panels fill their
 * grid through free functions that take the days and the centre switch, and both queries start
 * from the same condition, whose two day parameters must therefore be bound first.
 */
#include "repair/worker_load.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/list_fill.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "repair/order_filters.h"
#include "repair/worker_names.h"

namespace repair {

using platform::FlexGrid;
using platform::Twips;

namespace {

// Open orders given to a worker and reported in the days bound first.
const QString kOpenDispatched = QStringLiteral(
    " WHERE 报修时间 >= ? AND 报修时间 < ? AND 派工日期 IS NOT NULL AND 维修人 <> N'维保单位'");
// Begins with AND because it is appended to a statement that already has its WHERE.
const QString kHandedToCentre = QStringLiteral(" AND 提交上级派工日期 IS NOT NULL");

// Sets the column count from the headers and cuts the grid to one fixed row, so row 0 is the
// header and data starts at row 1. The click handlers count on that.
void setHeaders(FlexGrid* grid, const QStringList& headers) {
    grid->setCols(int(headers.size()));
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setRowTexts(0, headers);
    grid->setSelectionMode(FlexGrid::SelMode::ByRow);
}

}  // namespace

// --- values -------------------------------------------------------------------

db::Statement WorkerLoadQuery(const db::DateRange& days, bool centreOnly) {
    // Groups by the stored 维修人 text, so an order given to several workers together counts once
    // under that combination, not once for each of them. The condition 维修人 <> N'维保单位' also drops
    // orders whose 维修人 is Null, since that comparison is not true in SQL. The days are half open:
    // an order reported exactly at days.until is left out.
    return {QStringLiteral("SELECT Count(维修人) AS 单数, 维修人 FROM PG派工单") + kOpenDispatched + kNotClosed +
                kNotVoided + (centreOnly ? kHandedToCentre : QString()) + QStringLiteral(" GROUP BY 维修人"),
            {days.from, days.until}};
}

db::Status FillWorkerLoad(FlexGrid& grid, const db::DateRange& days, bool centreOnly) {
    // The staff names are read once, ahead of the rows; if that fails the grid has not been
    // touched yet.
    const db::Result<StaffNames> staff = StaffNames::Read();
    if (!staff)
        return staff.error();
    int total = 0;
    const db::Result<int> filled = app::FillGridRows(
        grid, WorkerLoadQuery(days, centreOnly),
        [&](FlexGrid& g, int row, const db::Rows& r) {
            const int count = int(r.toInt(0));
            const QString workers = r.text(1);
            total += count;
            // Column 3 keeps the workers as stored. The panel hides it, and the double click needs
            // it because the names in column 1 cannot be used to query 维修人.
            g.setRowTexts(row, {QString::number(row), staff->NamesOf(workers), QString::number(count), workers});
            return true;
        },
        {.widenFrom = 0, .widenTo = grid.cols() - 1});
    if (!filled)
        return filled.error();
    // The total goes into a new row after the last one: with a header and two workers rows() is 3,
    // the grid grows to 4 and row 3 takes the total. It is also added when no worker has orders,
    // with 0, so a successful fill leaves more than the header. A failed fill returns above
    // without a total.
    const int last = grid.rows();
    grid.setRows(last + 1);
    grid.setRowTexts(last, {QString(), kLoadTotal, QString::number(total), QString()});
    return {};
}

// The text in workers must be the stored 维修人 value, as it is compared for equality. Its
// placeholder follows the two days of kOpenDispatched, which fixes the order of the parameters.
db::Statement WorkerOrdersQuery(const QString& workers, const db::DateRange& days, bool centreOnly) {
    // Orders of offices the system knows, and those of none; each once.
    return {QStringLiteral("SELECT 编号, 报修人, 地址, 报修时间, 报修内容, 派工日期, 接单时间 FROM PG派工单") +
                kOpenDispatched + QStringLiteral(" AND 维修人 = ?") + kNotClosed + kNotVoided +
                (centreOnly ? kHandedToCentre : QString()) +
                QStringLiteral(" AND (管理处 IS NULL OR 管理处 IN (SELECT GYD_DH FROM 设置管理处)) ORDER BY 编号"),
            {days.from, days.until, workers}};
}

db::Status FillWorkerOrders(FlexGrid& grid, const QString& workers, const db::DateRange& days, bool centreOnly) {
    const db::Result<int> filled = app::FillGridRows(
        grid, WorkerOrdersQuery(workers, days, centreOnly),
        [](FlexGrid& g, int row, const db::Rows& r) {
            // MSFlexGrid3_Click reads these positions: 1 is the order number, 7 the time the
            // worker accepted it, and 8 the redispatch cell. Moving a column here means changing
            // the handler and the headers too.
            g.setRowTexts(
                row, {QString::number(row), r.text(0), r.text(1), r.text(2), app::MinuteTimeText(r.value(3)), r.text(4),
                      app::MinuteTimeText(r.value(5)), app::MinuteTimeText(r.value(6)), QStringLiteral("重派工")});
            g.setCellForeColor(row, 8, QColor(0, 0, 255));
            return true;
        },
        {.widenFrom = 0, .widenTo = grid.cols() - 1});
    if (!filled)
        return filled.error();
    return {};
}

// Called once a second and decides what the labels show and whether to reload. With "1" the period
// is 60: the first tick shows 59, the 59th shows 1, and the 60th asks for a reload and shows 59
// again.
WorkerLoadCountdown::Tick WorkerLoadCountdown::tick(const QString& minutes, bool hasRows, bool panelVisible) {
    Tick t;
    const double period = app::LeadingNumber(minutes).value_or(0) * 60;
    // Text without a leading number counts as 0 and switches the countdown off, as an empty list
    // does. The counter goes back to 0, so a later start runs a full period.
    if (period == 0 || !hasRows) {
        counter_ = 0;
        return t;
    }
    t.labelsShown = true;
    ++counter_;
    if (counter_ == period) {
        // A hidden panel is not reloaded, but its counter starts over all the same, so the
        // countdown goes on in step.
        t.reload = panelVisible;
        // The reloading tick is already the first second of the next period.
        counter_ = 1;
    }
    t.secondsLeft = QString::number(period - counter_);
    return t;
}

// --- the load panel -------------------------------------------------------------

WorkerLoadPanel::WorkerLoadPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture12"));
    app::SetUpFloatingPanel(this);
    new platform::DraggablePanel(this);

    QWidget* title = app::PanelTitleRow(this, QStringLiteral("派工单提醒"));
    Image2_2 = app::AddTitleButton(title, QStringLiteral("Image2(2)"), QString());
    Image2_1 = app::AddTitleButton(title, QStringLiteral("Image2(1)"));

    body_ = new QWidget(this);
    MSFlexGrid2 = app::named<FlexGrid>(body_, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setToolTip(QStringLiteral("双击查看明细"));
    // The fourth header is empty because its column gets width 0 below and only carries the stored
    // workers text.
    setHeaders(MSFlexGrid2, {QStringLiteral("序"), QStringLiteral("维修人员"), QStringLiteral("单数"), QString()});
    MSFlexGrid2->setColAlignment(0, FlexGrid::CellAlign::Centre);
    MSFlexGrid2->setColAlignment(1, FlexGrid::CellAlign::Left);
    MSFlexGrid2->setColAlignment(2, FlexGrid::CellAlign::Right);
    MSFlexGrid2->setColWidth(0, 500);
    MSFlexGrid2->setColWidth(1, 3000);
    MSFlexGrid2->setColWidth(2, 800);
    MSFlexGrid2->setColWidth(3, 0);
    Command9 = app::NewButton(body_, QStringLiteral("Command9"), QStringLiteral("刷新"));
    Command6 = app::NewButton(body_, QStringLiteral("Command6"), QStringLiteral("关闭"));
    Text4 = app::named<QLineEdit>(body_, QStringLiteral("Text4"));
    Text4->setText(QStringLiteral("1"));
    Text4->setFixedWidth(Twips::toPixelsX(400));
    Label13 = app::named<QLabel>(body_, QStringLiteral("Label13"));
    Label13->setStyleSheet(QStringLiteral("color: red;"));
    // Room for four digits is reserved so that the row does not shift as the countdown loses
    // digits.
    Label13->setMinimumWidth(Label13->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    Label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5_25 = app::named<QLabel>(body_, QStringLiteral("Label5(25)"));
    Label5_25->setText(QStringLiteral("秒后刷新"));
    Label13->hide();
    Label5_25->hide();

    auto* every = new QHBoxLayout;
    every->addWidget(new QLabel(QStringLiteral("每隔"), body_));
    every->addWidget(Text4);
    every->addWidget(new QLabel(QStringLiteral("分种刷新"), body_));
    every->addStretch(1);
    every->addWidget(Label13);
    every->addWidget(Label5_25);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command9);
    buttons->addWidget(Command6);
    auto* inner = new QVBoxLayout(body_);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(MSFlexGrid2, 1);
    inner->addLayout(every);
    inner->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(title);
    layout->addWidget(body_, 1);
    setMinimumSize(0, 0);
    // The height of 0 is a placeholder that setHeightTwips replaces at once. That call uses body_
    // and Image2_2, so it has to come after both have been created.
    resize(Twips::toPixelsX(4800), 0);
    setHeightTwips(kExpandedTwips);

    // One timeout is one second of the countdown, so the interval and the factor 60 in tick belong
    // together. The timer is not started here.
    Timer2 = app::named<QTimer>(this, QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    wire();
}

void WorkerLoadPanel::wire() {
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Image2_1, &QToolButton::clicked, this, [this] { Image2_1_Click(); });
    connect(Image2_2, &QToolButton::clicked, this, [this] { Image2_2_Click(); });
    connect(MSFlexGrid2, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid2_DblClick(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

// Keeps the two widgets and the distances, because the corner is worked out again when the panel
// opens or changes its height.
void WorkerLoadPanel::placeBy(QWidget* list, QWidget* bottomBar, int rightTwips, int bottomTwips) {
    list_ = list;
    bottomBar_ = bottomBar;
    rightTwips_ = rightTwips;
    bottomTwips_ = bottomTwips;
    placeAtCorner();
}

void WorkerLoadPanel::placeAtCorner() {
    QWidget* parent = parentWidget();
    // Without a parent or before placeBy there is nothing to measure from, and the panel stays
    // where it is.
    if (!parent || !list_ || !bottomBar_)
        return;
    // Goes through global coordinates, since the list and the bar may have other parents than the
    // panel. In pixels, a list at x 10 with width 800, a panel 320 wide and a distance of 20 give
    // x = 10 + 800 - 320 - 20 = 470. The bottom edge is measured upwards from the top of the bar
    // in the same way.
    const QPoint list = parent->mapFromGlobal(list_->mapToGlobal(QPoint(0, 0)));
    const int barTop = parent->mapFromGlobal(bottomBar_->mapToGlobal(QPoint(0, 0))).y();
    move(list.x() + list_->width() - width() - Twips::toPixelsX(rightTwips_),
         barTop - height() - Twips::toPixelsY(bottomTwips_));
}

// The state is read from the height and not kept in a flag, so setHeightTwips is the place to
// change it: a plain resize would leave the body and the icon behind.
bool WorkerLoadPanel::collapsed() const { return Twips::fromPixelsY(height()) <= kCollapsedTwips; }

void WorkerLoadPanel::setHeightTwips(int twips) {
    const bool collapse = twips <= kCollapsedTwips;
    body_->setVisible(!collapse);
    resize(width(), Twips::toPixelsY(twips));
    // The toggle shows what a click will do.
    Image2_2->setIcon(
        style()->standardIcon(collapse ? QStyle::SP_TitleBarUnshadeButton : QStyle::SP_TitleBarShadeButton));
}

// Without rows in the calling list the grid is cut to its header, and the panel is neither shown
// nor hidden.
void WorkerLoadPanel::Open(bool listHasRows) {
    if (!listHasRows) {
        MSFlexGrid2->setRows(1);
        return;
    }
    placeAtCorner();
    show();
    raise();
    // Lets the panel paint itself before the query blocks the event loop; otherwise it would
    // appear only once the data is there.
    QApplication::processEvents();
    LoadWorkerLoad();
}

void WorkerLoadPanel::LoadWorkerLoad() {
    // days_ is called at each load, so a reload follows the days as they are then; when it is not
    // set, a default DateRange is used.
    const db::Status filled = FillWorkerLoad(*MSFlexGrid2, days_ ? days_() : db::DateRange{}, centreOnly_);
    if (!filled)
        app::ShowErrorRunTogether(filled.error());
}

// Switches between the two heights. The panel is hidden meanwhile so that resizing and moving are
// not seen as two jumps, and placeAtCorner comes after the new height because it computes the top
// from height(). A panel that was dragged away returns to its corner.
void WorkerLoadPanel::Image2_2_Click() {
    hide();
    setHeightTwips(collapsed() ? kExpandedTwips : kCollapsedTwips);
    placeAtCorner();
    show();
}

// A double click only opens a collapsed panel; it does not collapse an open one.
void WorkerLoadPanel::Picture12_DblClick() {
    if (!collapsed())
        return;
    Image2_2_Click();
}

void WorkerLoadPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    Picture12_DblClick();
    // Accepting the event keeps it from going on to the parent widget.
    event->accept();
}

void WorkerLoadPanel::MSFlexGrid2_DblClick() {
    if (MSFlexGrid2->rows() <= 1)
        return;
    const int row = MSFlexGrid2->row();
    // The stored text from column 3 is for querying and the names from column 1 are for showing,
    // in the order ShowWorker takes them.
    emit workerChosen(MSFlexGrid2->textMatrix(row, 3), MSFlexGrid2->textMatrix(row, 1));
}

void WorkerLoadPanel::Timer2_Timer() {
    // With centreOnly_ the countdown runs even while the grid holds just its header, so orders
    // that arrive later are picked up; otherwise it needs at least one row below the header.
    const WorkerLoadCountdown::Tick t = countdown_.tick(Text4->text(), centreOnly_ || MSFlexGrid2->rows() > 1,
                                                        isVisible());
    Label13->setVisible(t.labelsShown);
    Label5_25->setVisible(t.labelsShown);
    if (t.labelsShown)
        Label13->setText(t.secondsLeft);
    if (t.reload) {
        // A slow reload must not start another.
        Timer2->stop();
        LoadWorkerLoad();
        Timer2->start();
    }
}

// --- the orders of one worker -------------------------------------------------------

WorkerOrdersPanel::WorkerOrdersPanel(QWidget* parent) : QFrame(parent) {
    // Builds the panel empty; rows come with SetWorker or LoadWorkerOrders.
    setObjectName(QStringLiteral("Picture13"));
    app::SetUpFloatingPanel(this);
    new platform::DraggablePanel(this);

    QWidget* title = app::PanelTitleRow(this, QStringLiteral("维修人派工单列表"));
    Image2_3 = app::AddTitleButton(title, QStringLiteral("Image2(3)"));
    Label15 = app::named<QLabel>(this, QStringLiteral("Label15"));
    Label15->setText(QStringLiteral("维修人"));
    MSFlexGrid3 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid3"));
    setHeaders(MSFlexGrid3, {QStringLiteral("序"), QStringLiteral("任务单编号"), QStringLiteral("报修人"),
                             QStringLiteral("地址"), QStringLiteral("报修时间"), QStringLiteral("报修内容"),
                             QStringLiteral("派工时间"), QStringLiteral("接单时间"), QStringLiteral("操作")});
    MSFlexGrid3->setColAlignment(0, FlexGrid::CellAlign::Centre);
    MSFlexGrid3->setColAlignment(8, FlexGrid::CellAlign::Centre);
    // One width for each of the nine headers above; the loop's bound has to change together with
    // both lists.
    const int widths[] = {500, 1100, 900, 2000, 1800, 2400, 1800, 1800, 700};
    for (int c = 0; c < 9; ++c)
        MSFlexGrid3->setColWidth(c, widths[c]);
    Command10 = app::NewButton(this, QStringLiteral("Command10"), QStringLiteral("关闭"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 4);
    layout->addWidget(title);
    layout->addWidget(Label15);
    layout->addWidget(MSFlexGrid3, 1);
    layout->addWidget(Command10, 0, Qt::AlignRight);
    resize(Twips::toPixelsX(13800), Twips::toPixelsY(5000));
    wire();
}

void WorkerOrdersPanel::wire() {
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Image2_3, &QToolButton::clicked, this, [this] { Image2_3_Click(); });
    connect(MSFlexGrid3, &FlexGrid::clicked, this, [this] { MSFlexGrid3_Click(); });
}

// Centres the panel over its parent, shows it and then loads, so each newly chosen worker brings
// it back to the middle even if it was dragged.
void WorkerOrdersPanel::ShowWorker(const QString& workers, const QString& names) {
    if (QWidget* parent = parentWidget())
        move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    show();
    raise();
    showsChosenWorker_ = true;
    SetWorker(workers, names);
}

// Changes the worker without moving or showing the panel. workers_ must be set before the load,
// which takes the worker from there.
void WorkerOrdersPanel::SetWorker(const QString& workers, const QString& names) {
    Label15->setText(QStringLiteral("维修人:") + names);
    workers_ = workers;
    LoadWorkerOrders();
}

// Can be called again to refresh the same worker, as it reads workers_, days_ and centreOnly_
// afresh.
void WorkerOrdersPanel::LoadWorkerOrders() {
    const db::Status filled = FillWorkerOrders(*MSFlexGrid3, workers_, days_ ? days_() : db::DateRange{}, centreOnly_);
    if (!filled)
        app::ShowSystemError(filled.error());
}

// Hides the panel and drops the mark that it shows a chosen worker; workers_ and the rows stay
// until the next SetWorker.
void WorkerOrdersPanel::Close() {
    hide();
    showsChosenWorker_ = false;
}

void WorkerOrdersPanel::Command10_Click() { Close(); }

void WorkerOrdersPanel::MSFlexGrid3_Click() {
    const int row = MSFlexGrid3->row();
    // Only the redispatch cell of a data row reacts; the header and the other columns are ignored.
    if (row < 1 || MSFlexGrid3->col() != 8)
        return;
    const QString number = MSFlexGrid3->textMatrix(row, 1);
    // Any text in the accepted time means a worker has taken the order, and the request stops with
    // a message. Otherwise only the signal goes out, as the panel itself changes nothing in the
    // order. The check uses the row as last loaded.
    if (!MSFlexGrid3->textMatrix(row, 7).isEmpty()) {
        app::Inform(QStringLiteral("派工单已被维修人员接单,不能重新派工!"));
        return;
    }
    emit redispatchAsked(number);
}

}  // namespace repair
