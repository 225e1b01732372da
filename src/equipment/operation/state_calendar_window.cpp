/*
 * Shows the running states of a department's equipment as coloured day cells over a year or a
 * quarter, and builds the panel for the detailed records of a day. The constructor lays out the
 * window and connects the signals; Form_Load then fills the boxes and the equipment tree and draws
 * the headings. A change of period first rebuilds days_ and the columns in GridLabel, then
 * FillStateCalendar reads the blocks and paints them, so the two must run in that order.
 * stateColours_, taken from the panel's swatches, supplies the cell colours. Choices that would
 * replace a typed record ask about unsaved work first.
 */
#include "equipment/operation/state_calendar_window.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <span>
#include <vector>

#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "app/unsaved_work.h"
#include "equipment/equipment_picker_tree.h"
#include "equipment/operation/operation_frame.h"
#include "equipment/operation/operation_rules.h"
#include "equipment/operation/operation_store.h"
#include "equipment/operation/state_store.h"
#include "platform/clock.h"
#include "platform/day_cells.h"
#include "platform/flex_grid.h"
#include "platform/image_combo.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace equipment {

using app::named;
using platform::FlexGrid;
using platform::Twips;

namespace {

// Rows 0 to 2 hold month, weekday and date.
constexpr int kHeaderRows = 3;
// Columns 0 to 3 hold the sequence, the equipment, the time and the labels of the heading rows, so
// days_[0] is column 4.
constexpr int kFirstDayCol = 4;
// The position is the state number. StateColour, Option1 and the swatches use the same numbers, so
// a change of order has to be made in all of them.
const QStringList kStateCaptions = {"停机", "运行", "故障但运行", "故障待修"};

// State 0 and unknown numbers take the base colour of the palette.
QColor StateColour(int state) {
    switch (state) {
    case 1: return QColor(0, 255, 0);
    case 2: return QColor(255, 192, 128);
    case 3: return QColor(255, 0, 0);
    default: return QPalette().color(QPalette::Base);
    }
}

// `index` only names the label and `state` picks the colour; the two differ in the legend. Without
// autoFillBackground Qt wouldn't paint the palette's Window colour.
QLabel* Swatch(QWidget* parent, int index, int state) {
    auto* swatch = named<QLabel>(parent, QStringLiteral("Label4(%1)").arg(index));
    swatch->setAutoFillBackground(true);
    swatch->setFrameShape(QFrame::Box);
    swatch->setFixedSize(Twips::toPixelsX(300), Twips::toPixelsY(200));
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, StateColour(state));
    swatch->setPalette(palette);
    return swatch;
}

}  // namespace

frm设备运行记录::frm设备运行记录(QWidget* parent) : app::ChildWindow(parent, app::Frame::Fixed) {
    SetUp(QStringLiteral("frm设备运行记录"), QStringLiteral("设备运行记录"), 15600, 9600);
    auto* top = new QHBoxLayout;
    Combo1 = named<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(Twips::toPixelsX(2600));
    Combo2 = named<QComboBox>(this, QStringLiteral("Combo2"));
    Combo3 = named<QComboBox>(this, QStringLiteral("Combo3"));
    Combo3->addItems({"全年", "一季度", "二季度", "三季度", "四季度"});
    // Adding items made the first one current; this leaves the period unchosen.
    Combo3->setCurrentIndex(-1);
    top->addWidget(new QLabel(QStringLiteral("部门"), this));
    top->addWidget(Combo1);
    top->addWidget(new QLabel(QStringLiteral("年份"), this));
    top->addWidget(Combo2);
    top->addWidget(new QLabel(QStringLiteral("月份"), this));
    top->addWidget(Combo3);
    top->addStretch(1);
    MSFlexGrid1 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    // Free merging joins neighbouring cells of equal text, in the rows and columns that GridLabel
    // switches on.
    MSFlexGrid1->setMergeCells(FlexGrid::MergeMode::Free);
    // A long equipment name wraps inside its block, which the fill raises for it.
    MSFlexGrid1->setWordWrap(true);
    buildBar();
    StatusBar1 = new app::LoginStatusBar(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Twips::toPixelsX(60), Twips::toPixelsY(45), Twips::toPixelsX(60), 0);
    column->addLayout(top);
    column->addWidget(MSFlexGrid1, 1);
    column->addWidget(Picture2);
    column->addWidget(StatusBar1);
    // The panel floats over the window and isn't part of the column layout. wire comes last
    // because it uses widgets made by both build methods.
    buildPanel();
    wire();
}

frm设备运行记录::~frm设备运行记录() = default;

void frm设备运行记录::buildBar() {
    Picture2 = named<QFrame>(this, QStringLiteral("Picture2"));
    auto* row = new QHBoxLayout(Picture2);
    row->setContentsMargins(0, 0, 0, 0);
    auto* legend = new QLabel(QStringLiteral("图例："), Picture2);
    legend->setStyleSheet(QStringLiteral("color: blue"));
    row->addWidget(legend);
    for (int state = 0; state < 4; ++state) {
        // Label4 holds two sets: 0 to 3 stand beside the options in the panel, 4 to 7 in this
        // legend. State 2 is therefore Label4(6) here.
        Label4[size_t(4 + state)] = Swatch(Picture2, 4 + state, state);
        row->addWidget(Label4[size_t(4 + state)]);
        row->addWidget(new QLabel(kStateCaptions[state], Picture2));
    }
    row->addStretch(1);
    Command4 = app::NewButton(Picture2, QStringLiteral("Command4"), QStringLiteral("详细记录"));
    Command5 = app::NewButton(Picture2, QStringLiteral("Command5"), QStringLiteral("退出"));
    // Combo1_Click enables it once a department has been chosen.
    Command4->setEnabled(false);
    row->addWidget(Command4);
    row->addWidget(Command5);
}

void frm设备运行记录::buildPanel() {
    Picture1 = app::FloatingPanel(this, QStringLiteral("Picture1"));
    Label1_20 = named<QLabel>(Picture1, QStringLiteral("Label1(20)"));
    Label1_20->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    auto* grid = new QGridLayout;
    grid->addWidget(Label1_20, 0, 0, 1, 4);
    Text4 = named<QLineEdit>(Picture1, QStringLiteral("Text4"));
    Text4->installEventFilter(this);
    Command10 = app::SmallButton(Picture1, QStringLiteral("Command10"));
    // Stays hidden until eventFilter sees Text4 get the focus or a click.
    Command10->hide();
    grid->addWidget(new QLabel(QStringLiteral("设备"), Picture1), 1, 0);
    grid->addWidget(app::WithButton(Picture1, Text4, Command10), 1, 1, 1, 3);
    Combo6 = named<QComboBox>(Picture1, QStringLiteral("Combo6"));
    grid->addWidget(new QLabel(QStringLiteral("月份"), Picture1), 2, 0);
    grid->addWidget(Combo6, 2, 1);
    Picture3 = named<platform::DayCells>(Picture1, QStringLiteral("Picture3"));
    Picture3->setEnabled(false);
    grid->addWidget(Picture3, 3, 0, 1, 2);

    auto* form = new QGridLayout;
    ImageCombo1 = named<platform::ImageCombo>(Picture1, QStringLiteral("ImageCombo1"));
    Command2 = app::NewButton(Picture1, QStringLiteral("Command2"), QStringLiteral("新增记录"));
    form->addWidget(new QLabel(QStringLiteral("已有记录"), Picture1), 0, 0);
    form->addWidget(ImageCombo1, 0, 1, 1, 3);
    form->addWidget(Command2, 0, 4);
    auto* time = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Text1[size_t(i)] = named<QLineEdit>(Picture1, QStringLiteral("Text1(%1)").arg(i), QStringLiteral("00"));
        Text1[size_t(i)]->setMaxLength(2);
        Text1[size_t(i)]->setFixedWidth(Twips::toPixelsX(450));
        Text1[size_t(i)]->installEventFilter(this);
        time->addWidget(Text1[size_t(i)]);
        time->addWidget(new QLabel(i == 0 ? QStringLiteral("时") : QStringLiteral("分"), Picture1));
    }
    time->addStretch(1);
    form->addWidget(new QLabel(QStringLiteral("开始时间："), Picture1), 1, 0);
    form->addLayout(time, 1, 1, 1, 4);
    auto* states = new QGridLayout;
    for (int state = 0; state < 4; ++state) {
        Option1[size_t(state)] = named<QRadioButton>(Picture1, QStringLiteral("Option1(%1)").arg(state),
                                                     kStateCaptions[state]);
        Label4[size_t(state)] = Swatch(Picture1, state, state);
        // Kept as members because the fill hands the grid pointers to these colours. Reading them
        // from the swatch keeps the cells in step with what the panel shows.
        stateColours_[size_t(state)] = Label4[size_t(state)]->palette().color(QPalette::Window);
        // Two states to a row, each a swatch followed by its option: state 3 goes to row 1,
        // columns 2 and 3.
        states->addWidget(Label4[size_t(state)], state / 2, 2 * (state % 2));
        states->addWidget(Option1[size_t(state)], state / 2, 2 * (state % 2) + 1);
    }
    form->addLayout(states, 2, 0, 1, 5);
    Text2 = named<QPlainTextEdit>(Picture1, QStringLiteral("Text2"));
    Text2->setFixedHeight(Twips::toPixelsY(900));
    form->addWidget(new QLabel(QStringLiteral("说明"), Picture1), 3, 0, Qt::AlignTop);
    form->addWidget(Text2, 3, 1, 1, 4);
    Text3 = named<QLineEdit>(Picture1, QStringLiteral("Text3"));
    form->addWidget(new QLabel(QStringLiteral("记录人"), Picture1), 4, 0);
    form->addWidget(Text3, 4, 1, 1, 2);
    Command1 = app::NewButton(Picture1, QStringLiteral("Command1"), QStringLiteral("保存"));
    Command7 = app::NewButton(Picture1, QStringLiteral("Command7"), QStringLiteral("退出"));
    form->addWidget(Command1, 5, 3);
    form->addWidget(Command7, 5, 4);
    grid->addLayout(form, 2, 2, 2, 2);

    auto* column = new QVBoxLayout(Picture1);
    column->setContentsMargins(Twips::toPixelsX(90), Twips::toPixelsY(90), Twips::toPixelsX(90), Twips::toPixelsY(90));
    column->addLayout(grid);
    // The panel needs its final size here, as resizeEvent centres it by its width and height.
    Picture1->adjustSize();
    Picture1->hide();

    // A child of the panel but in no layout, so it can lie over the other fields; wire places it
    // below Text4 each time it opens.
    TreeView1 = named<platform::KeyedTree>(Picture1, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->resize(Twips::toPixelsX(4200), Twips::toPixelsY(3600));
    TreeView1->hide();
}

void frm设备运行记录::wire() {
    // These are the fields that make up a record; the combos that choose which record is shown are
    // held separately in choices_.
    typed_ = app::UnsavedEdits({Text1[0], Text1[1], Option1[0], Option1[1], Option1[2], Option1[3], Text2, Text3});
    // A department, period, month or record chosen over a record typed asks first.
    choices_ = HeldChoices({Combo1, Combo2, Combo3, Combo6, ImageCombo1});
    // The department and period pick the calendar; the month, slot and record
    // what the panel shows.
    NotWork({Combo1, Combo2, Combo3, Combo6, ImageCombo1});
    choices_.connectGated(Combo1, this, *this, [this] { Combo1_Click(); });
    // A new year changes the day columns, so the whole period is redrawn, but only if one has been
    // chosen.
    choices_.connectGated(Combo2, this, *this, [this] {
        if (Combo3->currentIndex() >= 0)
            Combo3_Click();
    });
    choices_.connectGated(Combo3, this, *this, [this] { Combo3_Click(); });
    // What the day panel shows next is what it starts from.
    const auto gated = [this](const std::function<void()>& action) {
        // On a refusal the action doesn't run, and false tells the caller so. After an action, the
        // record shown and the combo choices become the new starting point.
        if (!app::MayLeaveWork(*this))
            return false;
        action();
        rememberRecord();
        choices_.hold();
        return true;
    };
    // `gated` is captured by value because it is a local of wire and is gone by the time the
    // button is clicked.
    connect(Command4, &QPushButton::clicked, this, [this, gated] { gated([this] { Command4_Click(); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
    connect(Command7, &QPushButton::clicked, this, [this, gated] { gated([this] { Command7_Click(); }); });
    connect(Command10, &QToolButton::clicked, this, [this] {
        if (TreeView1->isVisible()) {
            TreeView1->hide();
            return;
        }
        // The position is mapped into Picture1, the parent of the tree, and lies just under the
        // text box.
        TreeView1->move(Text4->mapTo(Picture1, QPoint(0, Text4->height())));
        TreeView1->show();
        TreeView1->raise();
    });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this, [this, gated](const QString& key) {
        // A key without an equipment code does nothing and leaves the tree open. If an equipment
        // was picked but the user stays with the typed record, the tree is closed here because
        // TreeView1_NodeClick didn't run.
        if (!PickedEquipment(key).isEmpty() && !gated([this, key] { TreeView1_NodeClick(key); }))
            TreeView1->hide();
    });
    choices_.connectGated(Combo6, this, *this, [this] { Combo6_Click(); });
    connect(Picture3, &platform::DayCells::cellClicked, this,
            [this, gated](int i) { gated([this, i] { Label2_Click(i); }); });
    choices_.connectGated(ImageCombo1, this, *this, [this] {
        ImageCombo1_Click();
        rememberRecord();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// Watches Text4 and the two time boxes without swallowing an event, since the base class gives the
// result.
bool frm设备运行记录::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text4 && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        Command10->show();
    // A time box takes two characters and starts with "00", so it is full; with the text selected,
    // typing replaces it.
    if (event->type() == QEvent::FocusIn)
        for (QLineEdit* box : Text1)
            if (watched == box)
                box->selectAll();
    return app::ChildWindow::eventFilter(watched, event);
}

void frm设备运行记录::Form_Load() {
    const app::LoginContext& login = app::Login();
    LoadPeriodBoxes(*Combo1, *Combo2, *Combo3);
    // A failure to load the tree is reported, and the rest of the window is still set up.
    if (const db::Status tree = LoadEquipmentPickerTree(*TreeView1, login.CurrentDeptCode); !tree)
        app::ShowSystemError(tree.error());
    // Called directly to draw the headings and fill the months for the starting period.
    Combo3_Click();
    Text3->setText(login.CurrentStaffName);
    StatusBar1->showLogin();
    // Has to follow the filling above, or the staff name put into Text3 would count as typed.
    rememberRecord();
    choices_.hold();
}

// Keeps the panel centred. In a window smaller than the panel the position stops at 0, so its top
// left corner stays in view.
void frm设备运行记录::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    Picture1->move(std::max(0, (width() - Picture1->width()) / 2), std::max(0, (height() - Picture1->height()) / 2));
}

std::optional<int> frm设备运行记录::chosenYear() const { return YearOfBox(*Combo2); }

// Rebuilds headings and day columns and leaves no data rows, so a fill has to follow if states are
// to show.
void frm设备运行记录::GridLabel() {
    FlexGrid& g = *MSFlexGrid1;
    g.setRedraw(false);
    g.setRows(4);
    // Going down to the four fixed columns drops the day columns of the earlier period.
    g.setCols(4);
    g.setFixedRows(kHeaderRows);
    g.setFixedCols(4);
    const QStringList titles = {"序", "设备", "时间"};
    const std::array<int, 4> widths = {300, 2500, 700, 500};
    // The same title goes into all three heading rows so that the column merge below shows it as
    // one tall cell.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < kHeaderRows; ++r)
            g.setTextMatrix(r, c, titles[c]);
    const QStringList labels = {"月份", "星期", "日期"};
    for (int r = 0; r < kHeaderRows; ++r)
        g.setTextMatrix(r, 3, labels[r]);
    for (int c = 0; c < 4; ++c) {
        g.setColWidth(c, widths[size_t(c)]);
        g.setFixedAlignment(c, FlexGrid::CellAlign::Centre);
        g.setMergeCol(c, true);
    }
    g.setColAlignment(2, FlexGrid::CellAlign::Left);
    // Emptied first: without a valid year the grid gets no day columns. A period of -1, none
    // chosen, is treated as index 0, the full year.
    days_.clear();
    if (const std::optional<int> year = chosenYear())
        days_ = DaysOfPeriod(*year, std::max(0, Combo3->currentIndex()));
    LabelDayColumns(g, kFirstDayCol, days_, false);
    // Joins the equal month names in row 0 into one heading over their days.
    g.setMergeRow(0, true);
    g.setRows(kHeaderRows);
    g.setRedraw(true);
}

// Expects days_ and the columns to be set by GridLabel for the same year and period. Redrawing is
// off while it works, so each return has to turn it on again.
void frm设备运行记录::FillStateCalendar() {
    FlexGrid& g = *MSFlexGrid1;
    g.setRedraw(false);
    g.setRows(kHeaderRows);
    const std::optional<int> year = chosenYear();
    // With no year or department the grid keeps its headings only.
    if (!year || Combo1->currentIndex() < 0) {
        g.setRedraw(true);
        return;
    }
    // The department's code is the text before the first blank: "03 ABC" gives "03".
    const QString department = Combo1->currentText().section(QLatin1Char(' '), 0, 0);
    const auto blocks = ReadStateBlocks(department, *year, std::max(0, Combo3->currentIndex()));
    if (!blocks) {
        g.setRedraw(true);
        app::ShowSystemError(blocks.error());
        return;
    }
    // Read once before the loop, so the blocks are all painted against the same date and time.
    const QDate today = platform::Clock::today();
    const QString now = platform::Clock::now().toString(QStringLiteral("HH:mm"));
    // Counting first lets the grid be sized once. Both passes take the rows from BlockTimes, so
    // the total matches what is filled in.
    int total = kHeaderRows;
    for (const StateBlock& block : *blocks)
        total += int(BlockTimes(block.times).size());
    g.setRows(total);
    int top = kHeaderRows;
    int sequence = 0;
    // A block's colours, a row of days after another, handed to the grid a row at a time.
    const size_t dayCount = size_t(days_.size());
    std::vector<const QColor*> colours;
    for (const StateBlock& block : *blocks) {
        ++sequence;
        const QStringList rows = BlockTimes(block.times);
        const QString equipment = block.code + QLatin1Char(' ') + block.name;
        for (int r = 0; r < rows.size(); ++r)
            g.setRowTexts(top + r, {QString::number(sequence), equipment, rows[r]});
        // Must follow the texts, since raiseBlock measures the name in column 1 of the block's top
        // row.
        raiseBlock(top, int(rows.size()));
        // Cells start as null, so a day for which the painter reports nothing isn't given the
        // colour of the block before.
        colours.assign(size_t(rows.size()) * dayCount, nullptr);
        PaintStateBlock(rows, days_, block.initial, block.records, today, now, [&](int row, int day, int state) {
            // A state outside 0 to 3 leaves the cell null and never indexes past the four colours.
            if (state >= 0 && state <= 3)
                colours[size_t(row) * dayCount + size_t(day)] = &stateColours_[size_t(state)];
        });
        // Each grid row gets its own slice of the flat list: with 90 days, row 2 of the block
        // starts at entry 180.
        for (int r = 0; r < rows.size(); ++r)
            g.setCellBackColors(top + r, kFirstDayCol,
                                std::span<const QColor* const>(colours).subspan(size_t(r) * dayCount, dayCount));
        top += int(rows.size());
    }
    g.setRedraw(true);
}

// Raises the rows of a block until the wrapped equipment name fits their joint height. `rows` must
// be at least 1, as the height is divided by it.
void frm设备运行记录::raiseBlock(int top, int rows) {
    FlexGrid& g = *MSFlexGrid1;
    // The width is that of the column less the cell margin, in pixels; the height of 10000 is just
    // room enough for the text to wrap freely.
    const QRect area(0, 0, Twips::toPixelsX(g.colWidth(1)) - g.cellMarginPixels(), 10000);
    // The measured pixels are turned into twips, the unit of the row heights, with 90 twips added
    // as a margin.
    const int needed = int(QFontMetrics(g.font()).boundingRect(area, Qt::TextWordWrap, g.textMatrix(top, 1)).height() *
                           g.twipsPerPixelY()) +
                       90;
    int height = 0;
    for (int r = top; r < top + rows; ++r)
        height += g.rowHeight(r);
    if (height >= needed)
        return;
    // Rounded up so that the sum isn't short: 1000 twips over 3 rows gives 334 each, 1002 in all.
    // A row that is already higher keeps its height.
    const int each = (needed + rows - 1) / rows;
    for (int r = top; r < top + rows; ++r)
        g.setRowHeight(r, std::max(each, g.rowHeight(r)));
}

void frm设备运行记录::Combo1_Click() {
    // Stops only if no year is selected and the box yields none either; a year readable from the
    // box is enough.
    if (Combo2->currentIndex() < 0 && !chosenYear())
        return;
    FillStateCalendar();
    // The panel is closed because it may still show equipment of the department chosen before.
    Picture1->hide();
    Command4->setEnabled(true);
}

void frm设备运行记录::Combo3_Click() {
    // Comes first because it rebuilds days_, which the fill below uses to size and paint the rows.
    GridLabel();
    Combo6->clear();
    for (int m : MonthsOfPeriod(std::max(0, Combo3->currentIndex())))
        Combo6->addItem(QString::number(m));
    // Adding items to the emptied combo selected the first month; the user is to pick one.
    Combo6->setCurrentIndex(-1);
    // Without a department there is nothing to read, and the grid stays with the headings just
    // drawn.
    if (Combo1->currentIndex() >= 0)
        FillStateCalendar();
}

}  // namespace equipment
