/*
 * Shows a department's run plans as a calendar grid, one row per equipment and time slot and one
 * column per day, with a floating panel for entering new plans. The constructor builds the widgets
 * and connects them; Form_Load then fills the boxes and draws the first header. A change of period
 * rebuilds the day columns before the plans are filled in, because a plan's cells are found
 * through the list of days behind those columns. The pictures in the cells carry the state: one
 * marks a planned day, the other a selected one, and clicks read and swap them. The selected row
 * and column bounds must be reset whenever the rows are replaced.
 */
#include "equipment/operation/plan_calendar_window.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/globals.h"
#include "app/list_fill.h"
#include "app/login_status_bar.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "app/unsaved_work.h"
#include "equipment/equipment_picker_tree.h"
#include "equipment/operation/operation_frame.h"
#include "equipment/operation/operation_store.h"
#include "platform/clock.h"
#include "platform/day_cells.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace equipment {

using app::named;
using platform::FlexGrid;
using platform::Twips;

namespace {

// Rows 0 to 2 hold month, weekday and date; a grid row below this number is therefore never a
// plan.
constexpr int kHeaderRows = 3;
// The day at index i of days_ stands in column 5 + i.
constexpr int kFirstDayCol = 5;
// This column has two uses: the captions of the three header rows at the top and the run control
// of the slot below them.
constexpr int kControlCol = 4;

// A green ball with a white highlight on `ground`.
QPixmap Ball(const QColor& ground, int height) {
    // The width is fixed and the height varies with the caller; the ball keeps its size.
    QPixmap picture(19, height);
    picture.fill(ground);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 255, 0));
    // Centres the 12 pixel ball: a height of 14 leaves 1 pixel above it, a height of 16 leaves 2.
    const int top = (height - 12) / 2;
    painter.drawEllipse(3, top, 12, 12);
    painter.setBrush(Qt::white);
    painter.drawEllipse(6, top + 2, 4, 4);
    return picture;
}

}  // namespace

// The order matters: buildBar shows the two pictures made here, and wire connects widgets that
// buildBar and buildPanel create, so it comes last.
frm设备运行计划::frm设备运行计划(QWidget* parent) : app::ChildWindow(parent, app::Frame::Fixed) {
    SetUp(QStringLiteral("frm设备运行计划"), QStringLiteral("设备运行计划"), 15600, 9600);
    // Both pictures are made once and reused for the cells. isPlanned and isSelectedRun compare
    // cache keys, so a ball drawn anew would look the same but not be recognised.
    planPicture_ = Ball(Qt::white, 14);
    selectedPicture_ = Ball(QColor(0, 0, 255), 16);
    auto* top = new QHBoxLayout;
    const QStringList captions = {"部门", "年份", "月份"};
    Combo1 = named<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(Twips::toPixelsX(2600));
    Combo2 = named<QComboBox>(this, QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo3 = named<QComboBox>(this, QStringLiteral("Combo3"));
    Combo3->addItems({"全年", "一季度", "二季度", "三季度", "四季度"});
    // No period is chosen at first. Code that reads the index raises -1 to 0, so until a choice is
    // made the whole year counts.
    Combo3->setCurrentIndex(-1);
    const std::array<QComboBox*, 3> boxes = {Combo1, Combo2, Combo3};
    for (int i = 0; i < 3; ++i) {
        Label1[size_t(i)] = named<QLabel>(this, QStringLiteral("Label1(%1)").arg(i), captions[i]);
        top->addWidget(Label1[size_t(i)]);
        top->addWidget(boxes[size_t(i)]);
    }
    top->addStretch(1);
    MSFlexGrid1 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    // Merging takes effect in the rows and columns that GridLabel and FillPlanCalendar mark for
    // it.
    MSFlexGrid1->setMergeCells(FlexGrid::MergeMode::Free);
    // A long plan text wraps inside the row the fill raises for it.
    MSFlexGrid1->setWordWrap(true);
    buildBar();
    StatusBar1 = new app::LoginStatusBar(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Twips::toPixelsX(60), Twips::toPixelsY(45), Twips::toPixelsX(60), 0);
    column->addLayout(top);
    column->addWidget(MSFlexGrid1, 1);
    column->addWidget(Picture2);
    column->addWidget(StatusBar1);
    buildPanel();
    wire();
}

frm设备运行计划::~frm设备运行计划() = default;

void frm设备运行计划::buildBar() {
    Picture2 = named<QFrame>(this, QStringLiteral("Picture2"));
    auto* row = new QHBoxLayout(Picture2);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        Image1[size_t(i)] = named<QLabel>(Picture2, QStringLiteral("Image1(%1)").arg(i));
        row->addWidget(Image1[size_t(i)]);
    }
    // The outer two labels are the legend of the calendar: the planned ball and the selected one.
    Image1[0]->setPixmap(planPicture_);
    Image1[2]->setPixmap(selectedPicture_);
    Image1[1]->hide();
    row->addStretch(1);
    Command4 = app::NewButton(Picture2, QStringLiteral("Command4"), QStringLiteral("新增"));
    Command3 = app::NewButton(Picture2, QStringLiteral("Command3"), QStringLiteral("删除"));
    Command5 = app::NewButton(Picture2, QStringLiteral("Command5"), QStringLiteral("退出"));
    // Adding waits until Combo1_Click has filled a calendar, deleting until a click has selected a
    // run.
    Command4->setEnabled(false);
    Command3->setEnabled(false);
    row->addWidget(Command4);
    row->addWidget(Command3);
    row->addWidget(Command5);
}

void frm设备运行计划::buildPanel() {
    Picture1 = app::FloatingPanel(this, QStringLiteral("Picture1"));
    Label1[14] = named<QLabel>(Picture1, QStringLiteral("Label1(14)"), QStringLiteral("计划内容"));
    QWidget* titleRow = app::PanelTitleRow(Picture1, Label1[14]);
    Image2 = app::AddTitleButton(titleRow, QStringLiteral("Image2"));
    auto* grid = new QGridLayout;
    // Creates a label and files it in Label1 under the index that its name also carries. The
    // constructor uses 0 to 2, the panel 3 to 14, so a new label needs an index of its own.
    auto label = [this](int index, const QString& caption, QWidget* parent) {
        Label1[size_t(index)] = named<QLabel>(parent, QStringLiteral("Label1(%1)").arg(index), caption);
        return Label1[size_t(index)];
    };
    Text4 = named<QLineEdit>(Picture1, QStringLiteral("Text4"));
    // The filter is what brings up Command10 when this box is entered.
    Text4->installEventFilter(this);
    Text4->setMinimumWidth(Twips::toPixelsX(2600));
    Command10 = app::SmallButton(Picture1, QStringLiteral("Command10"));
    // Hidden until the box is entered, it keeps its room: the panel is laid
    // out once and must not shift when the button appears.
    QSizePolicy keepRoom = Command10->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    Command10->setSizePolicy(keepRoom);
    Command10->hide();
    grid->addWidget(label(11, QStringLiteral("设备"), Picture1), 0, 0);
    grid->addWidget(app::WithButton(Picture1, Text4, Command10), 0, 1);
    Combo6 = named<QComboBox>(Picture1, QStringLiteral("Combo6"));
    grid->addWidget(label(12, QStringLiteral("月份"), Picture1), 1, 0);
    grid->addWidget(Combo6, 1, 1);
    Picture3 = named<platform::DayCells>(Picture1, QStringLiteral("Picture3"));
    Picture3->setEnabled(false);
    grid->addWidget(Picture3, 2, 0, 1, 2);

    Frame1 = named<QGroupBox>(Picture1, QStringLiteral("Frame1"), QStringLiteral("运行控制"));
    auto* control = new QGridLayout(Frame1);
    Combo5 = named<QComboBox>(Frame1, QStringLiteral("Combo5"));
    Combo5->setMinimumWidth(Twips::toPixelsX(3000));
    Command9 = app::NewButton(Frame1, QStringLiteral("Command9"), QStringLiteral("新增时间段"));
    control->addWidget(label(9, QStringLiteral("时间段"), Frame1), 0, 0);
    control->addWidget(Combo5, 0, 1);
    control->addWidget(Command9, 0, 2);
    Frame2 = named<QGroupBox>(Frame1, QStringLiteral("Frame2"), QStringLiteral("时间段设置"));
    auto* slot = new QGridLayout(Frame2);
    Option1[0] = named<QRadioButton>(Frame2, QStringLiteral("Option1(0)"), kDailyRun);
    Option1[1] = named<QRadioButton>(Frame2, QStringLiteral("Option1(1)"), kContinuousRun);
    Option1[0]->setChecked(true);
    slot->addWidget(Option1[0], 0, 0, 1, 2);
    slot->addWidget(Option1[1], 0, 2, 1, 3);
    const QStringList units = {"开始时间：", "时", "分", "结束时间：", "时", "分"};
    // The boxes are start hour, start minute, end hour and end minute, in that order.
    for (int i = 0; i < 4; ++i) {
        Text1[size_t(i)] = named<QLineEdit>(Frame2, QStringLiteral("Text1(%1)").arg(i), QStringLiteral("00"));
        Text1[size_t(i)]->setMaxLength(2);
        Text1[size_t(i)]->setFixedWidth(Twips::toPixelsX(450));
        Text1[size_t(i)]->installEventFilter(this);
    }
    for (int line = 0; line < 2; ++line) {
        slot->addWidget(label(3 + 3 * line, units[3 * line], Frame2), 1 + line, 0);
        slot->addWidget(Text1[size_t(2 * line)], 1 + line, 1);
        slot->addWidget(label(4 + 3 * line, units[3 * line + 1], Frame2), 1 + line, 2);
        slot->addWidget(Text1[size_t(2 * line + 1)], 1 + line, 3);
        slot->addWidget(label(5 + 3 * line, units[3 * line + 2], Frame2), 1 + line, 4);
    }
    Command8 = app::NewButton(Frame2, QStringLiteral("Command8"), QStringLiteral("时间段确定"));
    slot->addWidget(Command8, 3, 0, 1, 5);
    Frame2->setEnabled(false);
    control->addWidget(Frame2, 1, 0, 1, 3);
    grid->addWidget(Frame1, 0, 2, 3, 1);

    Text2 = named<QLineEdit>(Picture1, QStringLiteral("Text2"));
    grid->addWidget(label(10, QStringLiteral("计划内容及运行要求"), Picture1), 3, 0);
    grid->addWidget(Text2, 3, 1, 1, 2);
    Command1 = app::NewButton(Picture1, QStringLiteral("Command1"), QStringLiteral("保存"));
    Command7 = app::NewButton(Picture1, QStringLiteral("Command7"), QStringLiteral("退出"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(label(13, QStringLiteral("注：结束时间00时表示次日0点"), Picture1), 1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command7);
    grid->addLayout(buttons, 4, 0, 1, 3);

    auto* column = new QVBoxLayout(Picture1);
    column->setContentsMargins(2, 2, Twips::toPixelsX(90), Twips::toPixelsY(90));
    column->addWidget(titleRow);
    column->addLayout(grid);
    // The panel is in no layout of the window, so it must take its size here; Form_Resize centres
    // it by that size.
    Picture1->adjustSize();
    Picture1->hide();

    // The tree is a child of the panel but not of its layout, so it can drop down over the other
    // fields without moving them.
    TreeView1 = named<platform::KeyedTree>(Picture1, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->resize(Twips::toPixelsX(4200), Twips::toPixelsY(3600));
    TreeView1->hide();

    // A slot's times, content and control typed over what was shown or added.
    slotTyped_ = app::UnsavedEdits({Text1[0], Text1[1], Text1[2], Text1[3], Option1[0], Option1[1], Text2});
}

void frm设备运行计划::wire() {
    // A period, department, month or slot chosen over marked days or a
    // typed slot asks first.
    choices_ = HeldChoices({Combo1, Combo2, Combo3, Combo5, Combo6});
    // The department and period pick the calendar; the month, slot and record
    // what the panel shows.
    NotWork({Combo1, Combo2, Combo3, Combo5, Combo6});
    choices_.connectGated(Combo1, this, *this, [this] { Combo1_Click(); });
    choices_.connectGated(Combo2, this, *this, [this] { Combo2_Click(); });
    choices_.connectGated(Combo3, this, *this, [this] { Combo3_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    // The new entry would replace what the panel holds, so unsaved work is asked about before the
    // handler runs.
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (app::MayLeaveWork(*this))
            Command4_Click();
    });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
    connect(Image2, &QToolButton::clicked, this, [this] { closePanel(); });
    connect(Command7, &QPushButton::clicked, this, [this] { closePanel(); });
    // The button toggles the tree. It opens at the lower left corner of Text4, in the panel's
    // coordinates because the panel is its parent, and is raised above the sibling widgets it
    // covers.
    connect(Command10, &QToolButton::clicked, this, [this] {
        if (TreeView1->isVisible()) {
            TreeView1->hide();
            return;
        }
        const QPoint at = Text4->mapTo(Picture1, QPoint(0, Text4->height()));
        TreeView1->move(at);
        TreeView1->show();
        TreeView1->raise();
    });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this, [this](const QString& key) {
        // The question comes up just for a node that stands for a piece of equipment. Other nodes
        // pass straight to the handler, since they yield no equipment to switch to.
        if (!PickedEquipment(key).isEmpty() && !app::MayLeaveWork(*this)) {
            TreeView1->hide();
            return;
        }
        TreeView1_NodeClick(key);
    });
    choices_.connectGated(Combo5, this, *this, [this] { Combo5_Click(); });
    choices_.connectGated(Combo6, this, *this, [this] { Combo6_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    // `clicked` comes from the user and not from setChecked, so code can set the run control
    // without starting the handler.
    for (int i = 0; i < 2; ++i)
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    // An edited time no longer matches the confirmed slot, so saving is locked. textChanged also
    // fires when code sets the text, so code that fills these boxes must enable Command1
    // afterwards, not before.
    for (QLineEdit* box : Text1)
        connect(box, &QLineEdit::textChanged, Command1, [this] { Command1->setEnabled(false); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Picture3, &platform::DayCells::cellDoubleClicked, this, [this](int i) { Label2_DblClick(i); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// Watches without consuming: the event goes on to the base class and the box still handles it. The
// mouse press is needed beside the focus event because a click into a box that already has the
// focus brings no FocusIn.
bool frm设备运行计划::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text4 && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        Command10->show();
    // The time boxes take two characters at most, so a digit typed into a full "00" would be
    // refused. With the text selected it replaces the old value.
    if (event->type() == QEvent::FocusIn)
        for (QLineEdit* box : Text1)
            if (watched == box)
                box->selectAll();
    return app::ChildWindow::eventFilter(watched, event);
}

// Combo3_Click is called directly so that the header appears before the user has chosen anything.
// If the equipment tree can't be read, the error is shown and the window still opens. The choices
// are held last, once the boxes have their starting values.
void frm设备运行计划::Form_Load() {
    LoadPeriodBoxes(*Combo1, *Combo2, *Combo3);
    Combo3_Click();
    if (const db::Status tree = LoadEquipmentPickerTree(*TreeView1, app::Login().CurrentDeptCode); !tree)
        app::ShowSystemError(tree.error());
    StatusBar1->showLogin();
    choices_.hold();
}

void frm设备运行计划::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    Form_Resize();
}

void frm设备运行计划::Form_Resize() {
    // Never below 0, so that in a window smaller than the panel its top left corner stays visible.
    Picture1->move(std::max(0, (width() - Picture1->width()) / 2), std::max(0, (height() - Picture1->height()) / 2));
}

std::optional<int> frm设备运行计划::chosenYear() const { return YearOfBox(*Combo2); }

// The items read "code name"; the part before the first space is the code that the queries compare
// with.
QString frm设备运行计划::chosenDepartment() const { return Combo1->currentText().section(QLatin1Char(' '), 0, 0); }

QString frm设备运行计划::chosenEquipment() const { return equipment_; }

// --- the calendar grid -----------------------------------------------------------

void frm设备运行计划::GridLabel() {
    // Rebuilds the grid's frame for the chosen period and ends with the header rows alone, so a
    // caller that wants plans shown must call FillPlanCalendar afterwards. Redrawing is off in
    // between to spare the half-built states.
    FlexGrid& g = *MSFlexGrid1;
    g.setRedraw(false);
    g.setRows(4);
    g.setCols(5);
    g.setFixedRows(kHeaderRows);
    g.setFixedCols(4);
    const QStringList titles = {"序", "设备", "计划", "时段"};
    const std::array<int, 5> widths = {300, 2500, 2500, 1480, 1080};
    // The title is repeated in the three header rows, and with the column marked for merging they
    // show as one cell. The same mark joins the equal sequence numbers and names of one
    // equipment's rows further down.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < kHeaderRows; ++r)
            g.setTextMatrix(r, c, titles[c]);
        g.setMergeCol(c, true);
    }
    const QStringList labels = {"月份", "星期", "日期"};
    for (int r = 0; r < kHeaderRows; ++r)
        g.setTextMatrix(r, kControlCol, labels[r]);
    for (int c = 0; c < 5; ++c) {
        g.setColWidth(c, widths[size_t(c)]);
        g.setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    }
    for (int c = 1; c <= 3; ++c)
        g.setColAlignment(c, FlexGrid::CellAlign::Left);
    // Cleared first, so that without a valid year no days of the former period remain for
    // dayColumn to find.
    days_.clear();
    if (const std::optional<int> year = chosenYear())
        days_ = DaysOfPeriod(*year, std::max(0, Combo3->currentIndex()));
    LabelDayColumns(g, kFirstDayCol, days_, true);
    // Row 0 repeats the month over its days; merging turns that into one heading per month.
    g.setMergeRow(0, true);
    g.setRows(kHeaderRows);
    g.setRedraw(true);
}

// Month and day are enough to find the column because days_ covers a single year. With the first
// quarter shown, 3 February is index 33 (31 days of January and 2 more) and so column 38. The
// result is -1 for a day outside the period, which callers must test.
int frm设备运行计划::dayColumn(int month, int day) const {
    for (int i = 0; i < days_.size(); ++i)
        if (days_[i].month() == month && days_[i].day() == day)
            return kFirstDayCol + i;
    return -1;
}

// Looks up the first day and counts on from there, since the days of a month stand in adjacent
// columns. January 10..12 starts at column 14 and ends at 14 + 12 - 10 = 16. Nothing is drawn if
// the first day is outside the period or the range is reversed; an end beyond the grid is cut at
// the last column.
void frm设备运行计划::drawRun(int row, int month, int firstDay, int lastDay) {
    const int from = dayColumn(month, firstDay);
    if (from < 0 || lastDay < firstDay)
        return;
    const int to = std::min(from + lastDay - firstDay, MSFlexGrid1->cols() - 1);
    for (int c = from; c <= to; ++c)
        MSFlexGrid1->setCellPicture(row, c, planPicture_);
}

bool frm设备运行计划::isPlanned(int row, int col) const {
    // Copies of a QPixmap share its cache key, so this tells which of the two pictures a cell was
    // given without comparing pixels.
    return MSFlexGrid1->cellPicture(row, col).cacheKey() == planPicture_.cacheKey();
}

bool frm设备运行计划::isSelectedRun(int row, int col) const {
    return MSFlexGrid1->cellPicture(row, col).cacheKey() == selectedPicture_.cacheKey();
}

void frm设备运行计划::FillPlanCalendar() {
    const std::optional<int> year = chosenYear();
    // Row 0 stands for no selection, which is unambiguous because it is a header row. The reset
    // comes before the refill, as the old numbers would point at unrelated rows.
    SelectedRow = SelectedFirstCol = SelectedLastCol = 0;
    Command3->setEnabled(false);
    if (!year) {
        MSFlexGrid1->setRows(kHeaderRows);
        return;
    }
    // These three carry over from record to record. Both texts start empty, and a slot key
    // contains at least its separators, so the first record opens a row.
    QString equipment;
    QString slotKey;
    int sequence = 0;
    const db::Result<int> filled = app::FillGridRows(
        *MSFlexGrid1, PlanCalendarStatement(chosenDepartment(), *year, std::max(0, Combo3->currentIndex())),
        [&](FlexGrid& g, int row, const db::Rows& record) {
            const TimeSlot slot{record.text(5), record.text(6), record.text(7), record.text(8)};
            const QString code = record.text(0);
            const QString key = SlotKey(slot);
            // The statement sorts plans of one slot together, so comparing with the previous
            // record is enough. Such a record draws its days into the row above and returns false
            // because it uses no row of its own. Plans on 3..5 and 10..12 of one slot thus share
            // one row.
            if (code == equipment && key == slotKey) {
                drawRun(row - 1, int(record.toInt(2)), int(record.toInt(3)), int(record.toInt(4)));
                return false;
            }
            // The number counts equipment, not rows: two slots of the first piece both show 1, and
            // the next piece shows 2.
            const bool newEquipment = code != equipment;
            if (newEquipment)
                ++sequence;
            equipment = code;
            slotKey = key;
            const QString text = code + QLatin1Char(' ') + record.text(1);
            g.setRowTexts(
                row, {QString::number(sequence), text, slot.content, SlotTimeText(slot.start, slot.end), slot.control});
            // The row keeps its code: the text cannot tell it from a name.
            g.setRowData(row, code);
            // Measures the texts in the grid, so it must follow setRowTexts. The name is fitted
            // just in the equipment's first row, because the rows below repeat it.
            fitRow(row, newEquipment);
            g.setMergeRow(row, true);
            drawRun(row, int(record.toInt(2)), int(record.toInt(3)), int(record.toInt(4)));
            return true;
        });
    if (!filled)
        app::ShowSystemError(filled.error());
}

void frm设备运行计划::fitRow(int row, bool withName) {
    FlexGrid& g = *MSFlexGrid1;
    const QFontMetrics metrics(font());
    if (withName) {
        // Measured in pixels, compared in twips like the column widths, with 90 twips added for
        // margins.
        const int width = int(metrics.horizontalAdvance(g.textMatrix(row, 1)) * g.twipsPerPixelX()) + 90;
        // Whole division plus one gives the lines needed: a name of 5200 twips in a column of 2500
        // gives 5200 / 2500 + 1 = 3 header row heights.
        if (width > g.colWidth(1))
            g.setRowHeight(row, (width / g.colWidth(1) + 1) * g.rowHeight(0));
    }
    // The plan text wraps whole in its row, the first of a piece too,
    // inside the cell's text margins.
    const QString content = g.textMatrix(row, 2);
    if (!content.isEmpty()) {
        // The width makes the text wrap as in the cell; the height is just ample room for the
        // measurement.
        const QRect area(0, 0, Twips::toPixelsX(g.colWidth(2)) - g.cellMarginPixels(), 10000);
        const int height = int(metrics.boundingRect(area, Qt::TextWordWrap, content).height() * g.twipsPerPixelY()) +
                           90;
        // Raises the row and never lowers it, so the taller of name and plan text decides.
        if (height > g.rowHeight(row))
            g.setRowHeight(row, height);
    }
}

// Turns the selected run back into a planned one. The column bounds keep their values; SelectedRow
// at 0 is what makes a second call do nothing.
void frm设备运行计划::清除选中() {
    for (int c = SelectedFirstCol; SelectedRow > 0 && c <= SelectedLastCol; ++c)
        if (isSelectedRun(SelectedRow, c))
            MSFlexGrid1->setCellPicture(SelectedRow, c, planPicture_);
    SelectedRow = 0;
}

void frm设备运行计划::MSFlexGrid1_Click() {
    FlexGrid& g = *MSFlexGrid1;
    const int r = g.mouseRow();
    const int c = g.mouseCol();
    // Header cells and clicks outside the columns leave the selection as it is.
    if (r < kHeaderRows || c < 0)
        return;
    // A click inside the selected run keeps it, so Command3 stays enabled.
    if (isSelectedRun(r, c))
        return;
    // A click on a cell without a plan drops the selection, and with it the permission to delete.
    if (!isPlanned(r, c)) {
        清除选中();
        SelectedRow = SelectedFirstCol = SelectedLastCol = 0;
        Command3->setEnabled(false);
        return;
    }
    g.setRedraw(false);
    // The old run must be restored before the new one is searched: the loops below follow planned
    // cells, and cells still showing the selected picture would stop them.
    清除选中();
    SelectedRow = r;
    // A run ends at the month's edge even if the next month is planned too, because plans are
    // stored by month.
    const QString month = g.textMatrix(0, c);
    int first = c;
    // Walks left while painting and stops one cell too far, hence the + 1 below. Clicking 5
    // January with 3..8 planned paints columns 9 to 7, stops at 6 and gives 7. Plans that touch
    // without a gap are selected as one run.
    while (first >= kControlCol && isPlanned(r, first) && g.textMatrix(0, first) == month) {
        g.setCellPicture(r, first, selectedPicture_);
        --first;
    }
    SelectedFirstCol = first + 1;
    // Starts beside the clicked cell, which now shows the selected picture and would end this loop
    // at once. In the same example it stops at 13 and gives 12.
    int last = c + 1;
    while (last < g.cols() && isPlanned(r, last) && g.textMatrix(0, last) == month) {
        g.setCellPicture(r, last, selectedPicture_);
        ++last;
    }
    SelectedLastCol = last - 1;
    Command3->setEnabled(true);
    g.setRedraw(true);
}

void frm设备运行计划::Combo1_Click() {
    // Without a year there is nothing to fill, and adding stays disabled.
    if (Combo2->currentIndex() < 0 && !chosenYear())
        return;
    FillPlanCalendar();
    Picture1->hide();
    Command4->setEnabled(true);
}

void frm设备运行计划::Combo2_Click() {
    // The day columns and weekdays depend on the year, so the whole period is rebuilt and not just
    // the rows. Until a period is chosen, nothing happens.
    if (Combo3->currentIndex() >= 0)
        Combo3_Click();
}

void frm设备运行计划::Combo3_Click() {
    // Must come before FillPlanCalendar, which places the plans by the days set up here.
    GridLabel();
    Combo6->clear();
    for (int m : MonthsOfPeriod(std::max(0, Combo3->currentIndex())))
        Combo6->addItem(QString::number(m));
    // Qt selects the first item added to an empty box; this undoes it, so that the month has to be
    // chosen.
    Combo6->setCurrentIndex(-1);
    // Without a department the header stands alone.
    if (Combo1->currentIndex() >= 0)
        FillPlanCalendar();
}

}  // namespace equipment
