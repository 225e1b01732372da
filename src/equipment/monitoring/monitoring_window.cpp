/*
 * Shows one department's monitoring items for one day and lets the user set states and raise
 * repair orders from them. A chosen department or day runs LoadMonitoringItems, which fills the
 * grid rows, and then ShouCondition, which reads the states and has PaintRow draw them. Grid rows
 * and states_ run in parallel, so a change to one must keep the other in step. Clicks on the grid
 * open the state panel or enable the repair button, and each writes to the store first and touches
 * states_ and the lights only after success. Both panels act on the cell remembered when they
 * opened, not on the grid's current cell.
 */
#include "equipment/monitoring/monitoring_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/codes.h"
#include "app/globals.h"
#include "app/list_fill.h"
#include "app/prompts.h"
#include "app/unsaved_choice.h"
#include "app/unsaved_work.h"
#include "equipment/monitoring/monitoring_lights.h"
#include "equipment/monitoring/monitoring_panels.h"
#include "equipment/monitoring/monitoring_store.h"
#include "platform/action_label.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"

namespace equipment {

using app::named;
using platform::Twips;

namespace {

// Item rows start below the headings, so grid row r has its states at states_[r - kHeaderRows]:
// row 2 is entry 0, row 5 is entry 3.
constexpr int kHeaderRows = 2;
constexpr int kHourColTwips = 720;
// The day's rows of an item deleted by another client since the board was read.
const QString kRowsGone = QStringLiteral("该监控记录已被他人删除，本次操作未保存！");

QLabel* Hint(QWidget* parent, const QString& name, const QString& text) {
    auto* label = named<QLabel>(parent, name, text);
    label->setStyleSheet(QStringLiteral("color: #0000c0"));
    return label;
}

// Redraw off for a scope, back to what it was after.
class HeldRedraw {
public:
    // The earlier setting is read before redraw goes off. A hold inside another one therefore puts
    // back "off", and the grid stays quiet until the outermost hold ends.
    explicit HeldRedraw(platform::FlexGrid& grid) : grid_(grid), was_(grid.redraw()) { grid_.setRedraw(false); }
    ~HeldRedraw() { grid_.setRedraw(was_); }
    // A copy would restore the redraw setting a second time, at the end of its own scope.
    HeldRedraw(const HeldRedraw&) = delete;
    HeldRedraw& operator=(const HeldRedraw&) = delete;

private:
    platform::FlexGrid& grid_;
    bool was_;
};

}  // namespace

frm设备监控::frm设备监控(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm设备监控"), QStringLiteral("设备监控"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Combo1 = named<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(Twips::toPixelsX(2800));
    DTPicker1 = named<QDateEdit>(this, QStringLiteral("DTPicker1"));
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DTPicker1->setCalendarPopup(true);
    auto* deptLabel = named<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("选择部门"));
    deptLabel->setBuddy(Combo1);
    auto* dayLabel = named<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("日期"));
    dayLabel->setBuddy(DTPicker1);
    top->addWidget(deptLabel);
    top->addWidget(Combo1);
    top->addSpacing(Twips::toPixelsX(240));
    top->addWidget(dayLabel);
    top->addWidget(DTPicker1);
    top->addSpacing(Twips::toPixelsX(240));
    auto* hints = new QVBoxLayout;
    hints->addWidget(Hint(this, QStringLiteral("Label5"), QStringLiteral("鼠标双击当前时间单元格可输入状态")));
    hints->addWidget(Hint(this, QStringLiteral("Label6"), QStringLiteral("鼠标单击红灯状态单元格可报修处理")));
    top->addLayout(hints);
    top->addStretch();
    Command2 = app::NewButton(this, QStringLiteral("Command2"), QStringLiteral("报修处理"));
    Command3 = app::NewButton(this, QStringLiteral("Command3"), QStringLiteral("退出"));
    top->addWidget(Command2);
    top->addWidget(Command3);
    layout->addLayout(top);

    MSFlexGrid1 = named<platform::FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    layout->addWidget(MSFlexGrid1, 1);

    Picture2 = named<QWidget>(this, QStringLiteral("Picture2"));
    auto* legend = new QHBoxLayout(Picture2);
    legend->setContentsMargins(0, 0, 0, 0);
    legend->addWidget(named<QLabel>(Picture2, QStringLiteral("Label7"), QStringLiteral("[状态灯]")));
    const QString labels[] = {QStringLiteral("未运行"), QStringLiteral("正常"), QStringLiteral("故障"),
                              QStringLiteral("修理中")};
    // The state code is the index into labels and the argument for the light, while the light's
    // object name runs four higher: code 2 is 故障 under the name Image1(6).
    for (int code = 0; code < 4; ++code) {
        auto* light = named<QLabel>(Picture2, QStringLiteral("Image1(%1)").arg(code + 4));
        light->setPixmap(MonitoringLight(code));
        legend->addSpacing(Twips::toPixelsX(240));
        legend->addWidget(light);
        legend->addWidget(named<QLabel>(Picture2, QStringLiteral("Label8(%1)").arg(code), labels[code]));
    }
    legend->addSpacing(Twips::toPixelsX(480));
    legend->addWidget(named<QLabel>(Picture2, QStringLiteral("Label9"), QStringLiteral("无灯表示未输入状态")));
    legend->addStretch();
    layout->addWidget(Picture2);

    // Neither panel joins the layout, so they float over the board: LayOnCells places the state
    // panel at its cell and resizeEvent centres the repair panel.
    Picture1 = new StatePanel(this);
    Frame3 = new RepairPanel(this);
    // The board's order stores no equipment name: the box only shows it.
    Frame3->Text6[kEquipmentBox]->setReadOnly(true);
    // Off until MSFlexGrid1_Click finds a fault light that may be handled; Command2_Click counts
    // on that and does not check the cell again.
    Command2->setEnabled(false);
    // The department, the day and the tick of the state panel pick what is
    // shown and set.
    NotWork({Combo1, DTPicker1, Picture1->Check1});
    resize(Twips::toPixelsX(15000), Twips::toPixelsY(9000));
    SetGridHeaders();
    // Connecting comes last because wire() reaches into the panels and buttons made above.
    wire();
}

frm设备监控::~frm设备监控() = default;

void frm设备监控::wire() {
    // activated is sent for a user's choice only, so setting the index in code, as Form_Load does,
    // loads nothing.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    // The shown day is passed as a function, so it is read at the time of the call and not fixed
    // at its value during construction.
    app::ChooseDaysThroughGate(
        DTPicker1, *this, [this] { return shownDay_; }, [this] { DTPicker1_Change(); });
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    // Each light captures its own code by value; its place in the panel's array is the state it
    // sets.
    for (int code = 0; code < 4; ++code)
        connect(Picture1->Image1[static_cast<std::size_t>(code)], &platform::ActionLabel::clicked, this,
                [this, code] { SetHourState(code); });
    connect(Picture1->Command1, &QPushButton::clicked, Picture1, &QWidget::hide);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
    // The result is dropped here because the method shows its own messages; SaveUnsavedWork is the
    // caller that needs it.
    connect(Frame3->Command5, &QPushButton::clicked, this, [this] { RaiseMonitoringRepair(); });
    connect(Frame3->Command6, &QPushButton::clicked, Frame3, &QWidget::hide);
}

// Leaves the board empty until a department is picked. A failed read shows its error and leaves
// the department box without entries, but the day is still set.
void frm设备监控::Form_Load() {
    const db::Result<QStringList> departments = MonitoredDepartments(app::Login().CurrentDeptCode,
                                                                     platform::Clock::today());
    if (!departments)
        app::ShowSystemError(departments.error());
    else
        Combo1->addItems(*departments);
    // Adding entries to an empty combo box selects the first one, which would look like a
    // department already loaded.
    Combo1->setCurrentIndex(-1);
    // Without the blocker, setting the first day would set off the handlers that wire() put on the
    // date box.
    const QSignalBlocker quiet(DTPicker1);
    DTPicker1->setDate(platform::Clock::today());
}

// Neighbouring cells with equal text are merged, which is why headings are written more than once:
// 时间段 spans the two left columns, and each hour's heading spans both header rows. Merging column 0
// also joins the rows of one equipment name.
void frm设备监控::SetGridHeaders() {
    platform::FlexGrid& grid = *MSFlexGrid1;
    grid.setCols(kBoardCols);
    grid.setRows(kHeaderRows);
    grid.setFixedRows(kHeaderRows);
    grid.setFixedCols(2);
    grid.setMergeCells(platform::FlexGrid::MergeMode::Free);
    grid.setTextMatrix(0, 0, QStringLiteral("时间段"));
    grid.setTextMatrix(0, 1, QStringLiteral("时间段"));
    grid.setTextMatrix(1, 0, QStringLiteral("设备名称"));
    grid.setTextMatrix(1, 1, QStringLiteral("监控项目"));
    grid.setTextMatrix(0, kPlaceCol, QStringLiteral("安放地点"));
    for (int hour = 0; hour < 24; ++hour) {
        grid.setTextMatrix(0, kFirstHourCol + hour, HourHeading(hour));
        grid.setColPicturesCentred(kFirstHourCol + hour, true);
    }
    // Runs after row 0 is complete because it copies those texts into row 1; it takes in the 安放地点
    // column as well as the hours.
    for (int col = kFirstHourCol; col < kBoardCols; ++col) {
        grid.setColWidth(col, kHourColTwips);
        grid.setTextMatrix(1, col, grid.textMatrix(0, col));
        grid.setMergeCol(col, true);
    }
    grid.setColWidth(0, 1800);
    grid.setColWidth(1, 1600);
    grid.setMergeRow(0, true);
    grid.setMergeCol(0, true);
}

// Asks the clock at each call, so a board left open past midnight stops taking entries until a day
// is loaded again. Before the first load shownDay_ is a null date and the answer is false.
bool frm设备监控::IsToday() const { return shownDay_ == platform::Clock::today(); }

QString frm设备监控::UnsavedWork() const { return Frame3->typed() ? QStringLiteral("报修单") : QString(); }

// False when the part or the content is missing or the store did not take the order, so the caller
// knows that the typed text is still pending.
bool frm设备监控::SaveUnsavedWork() { return RaiseMonitoringRepair(); }

void frm设备监控::DropUnsavedWork() { Frame3->drop(); }

// A reload hides the repair panel: its order typed is asked about first.
void frm设备监控::Combo1_Click() {
    if (!app::MayLeaveWork(*this)) {
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentIndex(shownDeptIndex_);
        return;
    }
    LoadMonitoringItems();
}

// With no department chosen there is nothing to load; a later choice takes the day from the date
// box itself.
void frm设备监控::DTPicker1_Change() {
    if (Combo1->currentIndex() >= 0)
        LoadMonitoringItems();
}

// The button goes off and both panels are hidden first, since the rows they refer to are about to
// be replaced.
void frm设备监控::LoadMonitoringItems() {
    Command2->setEnabled(false);
    Picture1->hide();
    Frame3->hide();
    shownDeptIndex_ = Combo1->currentIndex();
    deptCode_ = app::CodeOf(Combo1->currentText());
    platform::WaitCursor wait;
    states_.clear();
    db::Result<int> filled = 0;
    {
        // The inner block ends the hold before an error message can open, so the grid is drawn
        // again by then.
        HeldRedraw held(*MSFlexGrid1);
        filled = app::FillGridRows(*MSFlexGrid1, MonitoredItemsStatement(deptCode_),
                                   [](platform::FlexGrid& grid, int row, const db::Rows& r) {
                                       // The fill hands over empty rows: three cells to write.
                                       grid.setTextMatrix(row, 0, r.text(1));
                                       grid.setTextMatrix(row, 1, r.text(2));
                                       grid.setTextMatrix(row, kPlaceCol, r.text(3));
                                       // The item ID travels with the row; reading, setting and
                                       // repairing all address the item through it.
                                       grid.setRowData(row, r.value(0));
                                       return true;
                                   });
    }
    // Done even after a failed fill, because the click handlers index states_ by grid row. The
    // list was cleared above, so no state of the earlier department survives.
    states_.resize(MSFlexGrid1->rows() - kHeaderRows);
    if (!filled) {
        app::ShowSystemError(filled.error());
        return;
    }
    ShouCondition(DTPicker1->date());
}

// Needs the item rows filled and states_ sized to them, as LoadMonitoringItems leaves them. The
// IDs are collected in grid order, so ids[0], states_[0] and grid row 2 mean the same item.
void frm设备监控::ShouCondition(const QDate& day) {
    shownDay_ = day;
    QList<qint64> ids;
    for (int row = kHeaderRows; row < MSFlexGrid1->rows(); ++row)
        ids << MSFlexGrid1->rowData(row).toLongLong();
    const db::Result<QHash<qint64, DayStates>> read = LoadDayStates(deptCode_, ids, day, platform::Clock::today(),
                                                                    platform::Clock::currentHour());
    if (!read) {
        app::ShowSystemError(read.error());
        return;
    }
    HeldRedraw held(*MSFlexGrid1);
    for (int row = kHeaderRows; row < MSFlexGrid1->rows(); ++row) {
        const auto found = read->constFind(ids[row - kHeaderRows]);
        // An item without a row for the day gets an empty set of states and shows no lights.
        states_[row - kHeaderRows] = found != read->cend() ? *found : DayStates{};
        PaintRow(row);
    }
}

void frm设备监控::PaintRow(int row) {
    // A state is never taken back, so only lit hours are painted.
    const DayStates& states = states_[row - kHeaderRows];
    std::array<const QPixmap*, 24> lights{};
    bool lit = false;
    for (int hour = 0; hour < 24; ++hour) {
        if (states[hour]) {
            lights[static_cast<std::size_t>(hour)] = &MonitoringLight(*states[hour]);
            lit = true;
        }
    }
    // All 24 hours go to the grid in one call, with a null pointer where an hour has no state; a
    // row without any state is skipped.
    if (lit)
        MSFlexGrid1->setCellPictures(row, kFirstHourCol, lights);
}

// The row and column tests stand before the lookup so that headings, name columns and the place
// column never index states_. An hour without a state compares unequal to kFault, and a click on
// any other cell turns the button off again.
void frm设备监控::MSFlexGrid1_Click() {
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    const bool fault = row >= kHeaderRows && col >= kFirstHourCol && col < kPlaceCol &&
                       states_[row - kHeaderRows][col - kFirstHourCol] == kFault;
    Command2->setEnabled(fault && IsToday() && IsEntryColumn(col, platform::Clock::currentHour()));
}

void frm设备监控::MSFlexGrid1_DblClick() {
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    if (row < kHeaderRows || !IsToday() || !IsEntryColumn(col, platform::Clock::currentHour()))
        return;
    // Kept for SetHourState, which runs later, when one of the panel's lights is clicked.
    stateRow_ = row;
    stateCol_ = col;
    // At the cell's corner, moved in as far as needed to show whole; it goes
    // with its cell while the board scrolls.
    platform::LayOnCells(
        Picture1, *MSFlexGrid1, {row, col},
        [this](const QRect& cell, const QWidget& panel) {
            // Example: in a window 1000 wide a panel of 300 at a cell starting at 900 moves to
            // 700. The inner max keeps the upper limit from falling below 0, which std::clamp
            // requires, when the window is smaller than the panel.
            const QPoint at(std::clamp(cell.left(), 0, std::max(0, width() - panel.width())),
                            std::clamp(cell.top(), 0, std::max(0, height() - panel.height())));
            return QRect(at, panel.size());
        },
        platform::EditorClip::Whole);
}

// With the box ticked, the code goes to every row that already has a state at this hour, and rows
// still empty there are left out; otherwise it goes to the double-clicked cell alone.
void frm设备监控::SetHourState(int code) {
    const int hour = stateCol_ - kFirstHourCol;
    QList<int> rows;
    if (Picture1->Check1->isChecked()) {
        for (int row = kHeaderRows; row < MSFlexGrid1->rows(); ++row)
            if (states_[row - kHeaderRows][hour])
                rows << row;
    } else {
        rows << stateRow_;
    }
    QList<qint64> items;
    for (int row : rows)
        items << MSFlexGrid1->rowData(row).toLongLong();
    const db::Result<bool> set = SetHourStates(shownDay_, hour, items, code);
    if (!set) {
        Picture1->hide();
        app::ShowSystemError(set.error());
        return;
    }
    if (!*set) {
        Picture1->hide();
        platform::MsgBox::plain(kRowsGone);
        return;
    }
    // Reached only after the store wrote all the rows, so the board never shows a state that was
    // not saved.
    for (int row : rows) {
        states_[row - kHeaderRows][hour] = code;
        PaintRow(row);
    }
    Picture1->hide();
}

// Three cases: an order typed for this same light is shown again, one typed for another light must
// first pass the gate, and with nothing typed the panel opens fresh.
void frm设备监控::Command2_Click() {
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    MonitoringRepair kept;
    kept.itemId = MSFlexGrid1->rowData(row).toLongLong();
    kept.day = shownDay_;
    kept.hour = col - kFirstHourCol;
    if (Frame3->typed()) {
        // The order put off for this light comes back as it was typed.
        if (Frame3->isFor(kept)) {
            Frame3->show();
            Frame3->raise();
            return;
        }
        if (!app::MayLeaveWork(*this))
            return;
    }
    // Set only after the gate: saving the earlier order there runs RaiseMonitoringRepair, which
    // still needs the old repairRow_ to repaint the right light.
    repairRow_ = row;
    repairCol_ = col;
    Frame3->open(kept, MSFlexGrid1->textMatrix(repairRow_, 0), MSFlexGrid1->textMatrix(repairRow_, kPlaceCol));
}

// Returns true only once the order is stored. Every failing path leaves the panel open with its
// text, so the user can correct it or try again; an empty address is accepted.
bool frm设备监控::RaiseMonitoringRepair() {
    const MonitoringRepair order = Frame3->order();
    if (order.part.isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请输入部位"));
        return false;
    }
    if (order.content.isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请输入报修内容"));
        return false;
    }
    // The namespace is spelled out because the plain name would find this member function instead
    // of the store's.
    const db::Result<std::optional<repair::NumberedOrder>> raised = equipment::RaiseMonitoringRepair(order);
    if (!raised) {
        app::ShowSystemError(raised.error());
        return false;
    }
    if (!*raised) {
        platform::MsgBox::plain(kRowsGone);
        return false;
    }
    // Repeats on the board what the store wrote, without a reload. The light is no longer a fault,
    // so the repair button goes off too.
    states_[repairRow_ - kHeaderRows][order.hour] = kUnderRepair;
    PaintRow(repairRow_);
    Command2->setEnabled(false);
    Frame3->filled();
    Frame3->hide();
    return true;
}

void frm设备监控::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    // Keeps the repair panel centred: a window 1000 wide and a panel 400 wide give a left edge of
    // 300.
    Frame3->move((width() - Frame3->width()) / 2, (height() - Frame3->height()) / 2);
}

}  // namespace equipment
