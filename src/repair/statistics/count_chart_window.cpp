/*
 * Builds the window's controls, fills its lists and runs the refresh that turns the chosen
 * conditions into one table row per office and a total row. A refresh checks the ticked offices
 * and the worker's name, stores them in members, and then filters() joins these members with the
 * controls as input for the count statement. Columns are addressed by number, so the order of
 * headings, status boxes, categories and counts has to agree. Row 0 holds the headings; a table
 * with no further row has nothing to show, which the click, preview and export handlers test
 * first.
 */
#include "repair/statistics/count_chart_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/codes.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/list_fill.h"
#include "app/login_status_bar.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "db/query.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/month_drop_down.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "repair/date_range_picker.h"
#include "repair/orders/entry_lists.h"
#include "repair/statistics/area_office_tree.h"
#include "repair/statistics/bar_chart.h"
#include "repair/statistics/count_export.h"
#include "repair/statistics/statistics_export.h"
#include "repair/statistics/statistics_query.h"

namespace repair {

using app::named;
using app::NewButton;
using platform::FlexGrid;
using platform::Twips;

namespace {

const QString kAll = QStringLiteral("全部");

// One entry per column, parted by |, where a leading ^ centres, < aligns left and > aligns right.
// The ten statuses fill columns 2 to 11, source and location 12 and 13, the rest 14 to 21.
// LayOutCountColumns later moves the last eight to the right by the number of categories.
const QString kCountFormat = QStringLiteral(
    "^序  |<管理处                |>已派工|>未派工|>已销单|>未销单|>已作废|>未作废|>已回访|>未回访|>跟随单|>中心派工"
    "|>报修来源|>报修部位|>报修方式|>预约时段|>维修人|>报修人|>派工人|>接待人|>报修地址|>报修内容");

// The box of each status measure, in CountStatus order, and the boxes ticked at opening.
constexpr int kStatusBox[kStatusMeasures] = {1, 6, 2, 7, 8, 9, 3, 10, 4, 5};
// Indexed by box number, so entry 0 is a filler. The table follows the order of the measures
// instead, and kStatusBox translates: measure 1 is box 6, 未派工, the heading of column 3.
const char* const kStatusCaption[11] = {"",       "已派工", "已销单", "已回访", "跟随单", "中心派工",
                                        "未派工", "未销单", "已作废", "未作废", "未回访"};
constexpr bool kTickedAtOpening[11] = {false, true, true, false, false, true, true, true, false, false, false};

// Text1(2..7): the label index and caption of each further condition.
struct TextCondition {
    int label;
    const char* caption;
};
// Entry i belongs to Text1[i + 2], as Text1[0] and Text1[1] hold the dates. The last six table
// columns and the labels in the export have the same order, so an entry moved here must be moved
// there as well. The label indexes skip 11, 12 and 14, which other labels occupy.
constexpr TextCondition kTextConditions[kTextMeasures] = {{10, "维 修 人"}, {13, "报 修 人"}, {15, "派 工 人"},
                                                          {16, "接 待 人"}, {17, "报修地址"}, {18, "报修内容"}};

// A plain child widget does not paint a background of its own, so the fill is switched on to make
// the palette colour show. Leaving the colour out passes an invalid QColor, and the palette stays
// as it is.
QFrame* Box(QWidget* parent, const QString& name, const QColor& colour = QColor()) {
    auto* f = named<QFrame>(parent, name);
    f->setAutoFillBackground(true);
    if (colour.isValid()) {
        QPalette palette = f->palette();
        palette.setColor(QPalette::Window, colour);
        f->setPalette(palette);
    }
    return f;
}

void Colour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

// The order matters: buildBody hands the date boxes and buttons made by buildFilterBar to the date
// picker, and wire() connects controls from all four build methods, whose pointers are null until
// those have run.
frm维修统计直方图::frm维修统计直方图(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm维修统计直方图"), QStringLiteral("维修统计直方图"));
    setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));
    buildFilterBar();
    buildBody();
    buildMoreConditions();
    buildPreview();
    wire();
    resize(Twips::toPixelsX(15360), Twips::toPixelsY(9600));
    NoBoxIsWork(this);
}

// Defined here, where DateRangePicker is a complete type. The header merely declares that class,
// and the unique_ptr member could not delete it there.
frm维修统计直方图::~frm维修统计直方图() = default;

void frm维修统计直方图::buildFilterBar() {
    Picture1 = Box(this, QStringLiteral("Picture1"), QColor(0xDC, 0xEB, 0xFA));
    Picture1->setFixedHeight(Twips::toPixelsY(855));
    auto label = [this](int i, const char* text) {
        Label1[i] = named<QLabel>(Picture1, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(text));
        return Label1[i];
    };
    auto* grid = new QGridLayout(Picture1);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    QFont title = platform::NamedFont(QStringLiteral("微软雅黑"), 12);
    title.setBold(true);
    label(0, "维修统计直方图")->setFont(title);
    grid->addWidget(Label1[0], 0, 0, 2, 1);
    grid->addWidget(label(1, "报修日期范围"), 0, 1, 2, 1);
    for (int i = 0; i < 2; ++i) {
        Text1[i] = named<QLineEdit>(Picture1, QStringLiteral("Text1(%1)").arg(i));
        Command3[i] = app::SmallButton(Picture1, QStringLiteral("Command3(%1)").arg(i), QStringLiteral("▼"));
        grid->addWidget(label(i == 0 ? 8 : 2, i == 0 ? "从" : "至"), i, 2);
        grid->addWidget(app::WithButton(Picture1, Text1[i], Command3[i]), i, 3);
    }
    // Two rows of status boxes, each "done" above its "not done".
    const int pairs[5][2] = {{1, 6}, {2, 7}, {8, 9}, {3, 10}, {5, 4}};
    // The five pairs take columns 4 to 8, which leaves col at 9. The combos and their labels then
    // use 9 to 13, the two buttons 14, and the empty column 15 takes the spare width. The last
    // pair is 中心派工 above 跟随单, two separate marks rather than opposites.
    int col = 4;
    for (const auto& pair : pairs) {
        for (int r = 0; r < 2; ++r) {
            const int n = pair[r];
            Check[n] = named<QCheckBox>(Picture1, QStringLiteral("Check%1").arg(n),
                                        QString::fromUtf8(kStatusCaption[n]));
            grid->addWidget(Check[n], r, col);
        }
        ++col;
    }
    auto combo = [this](const char* name) { return named<QComboBox>(Picture1, QString::fromUtf8(name)); };
    Combo1 = combo("Combo1");
    Combo2 = combo("Combo2");
    Combo4 = combo("Combo4");
    Combo5 = combo("Combo5");
    Combo3 = combo("Combo3");
    grid->addWidget(label(4, "报修来源"), 0, col);
    grid->addWidget(Combo1, 0, col + 1);
    grid->addWidget(label(7, "报修部位"), 1, col);
    grid->addWidget(Combo2, 1, col + 1);
    grid->addWidget(label(6, "报修方式"), 0, col + 2);
    grid->addWidget(Combo4, 0, col + 3);
    grid->addWidget(label(14, "预约时段"), 1, col + 2);
    grid->addWidget(Combo5, 1, col + 3);
    // The category list fills this combo, yet every category has a column of its own.
    grid->addWidget(label(5, "报修类别"), 0, col + 4);
    grid->addWidget(Combo3, 1, col + 4);
    // The hidden combo is still filled by LoadCategoryList, but filters() does not read it, so its
    // selection has no effect on the counts.
    Label1[5]->hide();
    Combo3->hide();
    Label3 = NewButton(Picture1, QStringLiteral("Label3"), QStringLiteral("更多条件>>"));
    Label3->setFlat(true);
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    Command4 = NewButton(Picture1, QStringLiteral("Command4"), QStringLiteral("刷新"));
    grid->addWidget(Label3, 0, col + 5);
    grid->addWidget(Command4, 1, col + 5);
    grid->setColumnStretch(col + 6, 1);
}

void frm维修统计直方图::buildBody() {
    const AreaOfficePanel areas = BuildAreaOfficePanel(this, 2970);
    Picture2 = areas.Picture2;
    Label1[3] = areas.Label13;
    Option1 = areas.Option1;
    Option2 = areas.Option2;
    TreeView1 = areas.TreeView1;

    // The chart takes two thirds of the height, the count table the rest.
    auto* right = new QWidget(this);
    Picture5 = Box(right, QStringLiteral("Picture5"));
    Label2 = named<QLabel>(Picture5, QStringLiteral("Label2"), QStringLiteral("维修统计直方图"));
    QFont bold = Label2->font();
    bold.setBold(true);
    bold.setPointSize(12);
    Label2->setFont(bold);
    Colour(Label2, QColor(0, 0, 128));
    Label4 = named<QLabel>(Picture5, QStringLiteral("Label4"));
    Colour(Label4, QColor(128, 0, 0));
    Label4->setFont(bold);
    Label4->hide();
    Picture6 = named<ChartCanvas>(Picture5, QStringLiteral("Picture6"));
    auto* titles = new QHBoxLayout;
    titles->addWidget(Label4, 1);
    titles->addWidget(Label2);
    titles->addStretch(1);
    auto* chart = new QVBoxLayout(Picture5);
    chart->setContentsMargins(Twips::toPixelsX(30), 2, Twips::toPixelsX(30), Twips::toPixelsY(60));
    chart->addLayout(titles);
    chart->addWidget(Picture6, 1);

    Picture3 = Box(right, QStringLiteral("Picture3"));
    MSFlexGrid1 = named<FlexGrid>(Picture3, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setToolTip(QStringLiteral("点击查看直方图"));
    auto* table = new QVBoxLayout(Picture3);
    table->setContentsMargins(0, 0, Twips::toPixelsX(60), Twips::toPixelsY(60));
    table->addWidget(MSFlexGrid1);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addWidget(Picture5, 2);
    column->addWidget(Picture3, 1);

    Picture4 = Box(this, QStringLiteral("Picture4"));
    Command7 = NewButton(Picture4, QStringLiteral("Command7"), QStringLiteral("导出Excel"));
    ProgressBar1 = named<QProgressBar>(Picture4, QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    Command2 = NewButton(Picture4, QStringLiteral("Command2"), QStringLiteral("打印预览"));
    Command1 = NewButton(Picture4, QStringLiteral("Command1"), QStringLiteral("退出"));
    auto* buttons = new QHBoxLayout(Picture4);
    buttons->addWidget(Command7);
    buttons->addWidget(ProgressBar1, 1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    buttons->addWidget(Command1);

    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostCaptionAndClock);
    app::LayOutListWindow(this, Picture1, Picture2, right, Picture4, StatusBar1);

    MonthView1 = named<platform::MonthDropDown>(this, QStringLiteral("MonthView1"));
    dates = std::make_unique<DateRangePicker>(std::array<QLineEdit*, 2>{Text1[0], Text1[1]},
                                              std::array<QAbstractButton*, 2>{Command3[0], Command3[1]}, MonthView1);
}

void frm维修统计直方图::buildMoreConditions() {
    Picture7 = app::FloatingPanel(this, QStringLiteral("Picture7"));
    Picture7->resize(Twips::toPixelsX(4950), Twips::toPixelsY(2235));
    Label1[9] = named<QLabel>(Picture7, QStringLiteral("Label1(9)"), QStringLiteral("统计条件"));
    QWidget* titleRow = app::PanelTitleRow(Picture7, Label1[9]);
    Image1[0] = app::AddTitleButton(titleRow, QStringLiteral("Image1(0)"));
    auto* grid = new QGridLayout;
    for (int i = 0; i < kTextMeasures; ++i) {
        const TextCondition& t = kTextConditions[i];
        Label1[t.label] = named<QLabel>(Picture7, QStringLiteral("Label1(%1)").arg(t.label),
                                        QString::fromUtf8(t.caption));
        Text1[i + 2] = named<QLineEdit>(Picture7, QStringLiteral("Text1(%1)").arg(i + 2));
        // Two conditions share a grid row, label before box: i = 3 gives row 1, with the label in
        // column 2 and Text1[5] in column 3.
        grid->addWidget(Label1[t.label], i / 2, (i % 2) * 2);
        grid->addWidget(Text1[i + 2], i / 2, (i % 2) * 2 + 1);
    }
    auto* layout = new QVBoxLayout(Picture7);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(titleRow);
    layout->addLayout(grid, 1);
}

void frm维修统计直方图::wire() {
    connect(Command1, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
    connect(Label3, &QPushButton::clicked, this, [this] { Label3_Click(); });
    connect(Image1[0], &QToolButton::clicked, this, [this] { Picture7->hide(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Picture8->hide(); });
    connect(Image1[1], &QToolButton::clicked, this, [this] { Picture8->hide(); });
    connect(TreeView1, &platform::KeyedTree::nodeChecked, this,
            [this](const QString& key, bool checked) { AreaOfficeNodeChecked(TreeView1, key, checked); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

// InitCountTable has to come before LoadCategoryList, which builds on the headings it set and
// makes room for the categories. Nothing is counted here; the table keeps just its heading row
// until Command4 is pressed.
void frm维修统计直方图::Form_Load() {
    StatusBar1->showLogin();
    dates->startWithLastMonth();
    for (int i = 2; i < 8; ++i)
        Text1[i]->clear();
    WorkerStaffNumbers.clear();
    MonthView1->hide();
    Option1->setChecked(true);
    for (int n = 1; n <= 10; ++n)
        Check[n]->setChecked(kTickedAtOpening[n]);
    SelectedOfficeCodes.clear();
    InitCountTable();
    Combo1->clear();
    Combo1->addItem(kAll);
    Combo1->addItems(kReportSources);
    Combo1->setCurrentIndex(0);
    LoadRepairParts();
    LoadAreaOfficeTree();
    LoadCategoryList();
    LoadReportMannerList();
    LoadTimeSlotList();
    BuildChartColourTable();
    // Its own size, not the frame's guess from the contents.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->resize(sub->size().expandedTo(size() + QSize(sub->width() - width(), sub->height() - height())));
}

void frm维修统计直方图::InitCountTable() {
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(kCountColumns);
    MSFlexGrid1->setRow(0);
    MSFlexGrid1->setFormatString(kCountFormat, FlexGrid::PadBlanks::InFont);
    for (int c = 0; c < kCountColumns; ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
}

// Puts the category columns between location at 13 and manner, which moves the last eight columns
// right by n. With 3 categories these take 14 to 16, 报修方式 goes to 17 and 报修内容 to 24. Headings 2 to
// 11 are not written here and come from InitCountTable. Command4_Click relies on the same offsets.
void frm维修统计直方图::LayOutCountColumns() {
    const int n = int(CategoryColumns.size());
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(n + kCountColumns);
    MSFlexGrid1->setRow(0);
    for (int c = 0; c < n + kCountColumns; ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    // The designed widths, widened where a heading would be cut here.
    auto head = [&](int col, const QString& text, int width) {
        MSFlexGrid1->setTextMatrix(0, col, text);
        MSFlexGrid1->setColWidth(col, std::max(width, MSFlexGrid1->twipsToShow(text)));
    };
    head(0, QStringLiteral("序"), 500);
    head(1, QStringLiteral("管理处"), 2400);
    head(12, QStringLiteral("报修来源"), 1000);
    head(13, QStringLiteral("报修部位"), 1000);
    for (int k = 0; k < n; ++k)
        head(14 + k, CategoryColumns[k].name, 600);
    const char* const tail[8] = {"报修方式", "预约时段", "维修人",   "报修人",
                                 "派工人",   "接待人",   "报修地址", "报修内容"};
    const int widths[8] = {1000, 1000, 700, 700, 700, 700, 900, 900};
    for (int i = 0; i < 8; ++i)
        head(n + 14 + i, QString::fromUtf8(tail[i]), widths[i]);
}

void frm维修统计直方图::LoadRepairParts() {
    // The parts read before an error stay listed.
    Combo2->clear();
    repair::LoadRepairParts(Combo2);
    // Filling an empty combo makes its first entry current, and an insertion above it moves the
    // selection along to index 1. The reset to 0 is what makes 全部 the choice. EntriesAfterAll also
    // counts on 全部 standing at index 0.
    Combo2->insertItem(0, kAll);
    Combo2->setCurrentIndex(0);
}

void frm维修统计直方图::LoadAreaOfficeTree() { repair::LoadAreaOfficeTree(TreeView1, app::Login().CurrentStaffNo); }

void frm维修统计直方图::LoadCategoryList() {
    Combo3->clear();
    CategoryColumns.clear();
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 类别编号, 类别名称 FROM PG报修类别设置 WHERE 终止日期 IS NULL"), {},
        [this](const db::Rows& row) {
            CategoryColumns.append({row.text(0), row.text(1)});
        });
    // The order of this list fixes the order of the combo entries, of the category headings and,
    // through filters(), of the categories given to the count statement, so it is sorted before
    // any of them use it.
    app::SortByCode(CategoryColumns, [](const CountCategory& c) { return c.code; });
    Combo3->addItem(kAll);
    for (const CountCategory& c : CategoryColumns)
        Combo3->addItem(c.code + QLatin1Char(' ') + c.name);
    Combo3->setCurrentIndex(0);
    if (!read) {
        app::ShowErrorLines(read.error(), app::kPromptTitle);
        return;
    }
    if (!CategoryColumns.isEmpty())
        LayOutCountColumns();
}

void frm维修统计直方图::LoadReportMannerList() {
    Combo4->clear();
    Combo4->addItem(kAll);
    Combo4->addItems(kReportManners);
    Combo4->setCurrentIndex(0);
}

void frm维修统计直方图::LoadTimeSlotList() {
    Combo5->clear();
    Combo5->addItem(kAll);
    Combo5->addItems(kAppointmentSlots);
    Combo5->setCurrentIndex(0);
}

// The repair:: prefix picks the free function; without it the name would find this method, which
// takes no argument. Form_Load makes the table once, and LoadOfficeCounts picks colours from it at
// each refresh.
void frm维修统计直方图::BuildChartColourTable() { ChartColourTable = repair::BuildChartColourTable(ChartRandom()); }

void frm维修统计直方图::Label3_Click() {
    // Right below the filter bar, its right edge under the label's.
    const QPoint labelTopLeft = Label3->mapTo(this, QPoint(0, 0));
    // Label3 sits inside Picture1 while the panel is placed in the window, hence the mapped point.
    // A label at x = 1000 and 80 wide with a panel 330 wide gives x = 750, so both end at 1080.
    Picture7->move(labelTopLeft.x() + Label3->width() - Picture7->width(), Picture1->y() + Picture1->height());
    Picture7->setVisible(!Picture7->isVisible());
    if (Picture7->isVisible())
        Picture7->raise();
}

// Offices, areas and worker numbers are the ones Command4_Click stored, while the other conditions
// are read from the controls at the moment of the call. The refresh therefore sets those members
// first. Status i is read from box kStatusBox[i], which puts the ticks into the order of the
// table's columns.
CountFilters frm维修统计直方图::filters() const {
    CountFilters f;
    f.days = dates->days();
    f.offices = SelectedOfficeCodes;
    f.areas = SelectedAreaCodes;
    f.byArea = Option2->isChecked();
    for (int i = 0; i < kStatusMeasures; ++i)
        f.statuses[i] = Check[kStatusBox[i]]->isChecked();
    f.source = Combo1->currentText();
    f.part = Combo2->currentText();
    f.manner = Combo4->currentText();
    f.slot = Combo5->currentText();
    for (int i = 0; i < kTextMeasures; ++i)
        f.texts[i] = Text1[i + 2]->text();
    f.workerNumbers = WorkerStaffNumbers;
    f.categories = CategoryColumns;
    return f;
}

void frm维修统计直方图::Command4_Click() {
    platform::WaitCursor wait;
    Picture7->hide();
    // Lets Qt handle pending events, so the hidden panel can vanish from the screen before the
    // database calls hold up the event loop.
    QApplication::processEvents();
    SelectedOfficeCodes.clear();
    const TickedCodes ticked = TickedCodesOf(*TreeView1);
    if (ticked.offices.isEmpty()) {
        app::Inform(QStringLiteral("请勾选统计管理区域！"));
        return;
    }
    SelectedOfficeCodes = ticked.offices;
    SelectedAreaCodes = ticked.areas;

    const QString worker = Text1[2]->text();
    // The typed name is turned into staff numbers before anything in the table changes. A failed
    // lookup or a name that matches nobody ends the refresh here, so the earlier counts keep the
    // headings they were made with.
    if (!worker.trimmed().isEmpty()) {
        const db::Result<QStringList> numbers = WorkerNumbersNamed(worker);
        if (!numbers) {
            app::ShowSystemError(numbers.error());
            return;
        }
        if (numbers->isEmpty()) {
            app::Inform(QStringLiteral("没有满足维修人条件的数据!"));
            Text1[2]->setFocus();
            return;
        }
        WorkerStaffNumbers = *numbers;
    }

    const int n = int(CategoryColumns.size());
    MSFlexGrid1->setTextMatrix(0, 12, QStringLiteral("来源:") + Combo1->currentText());
    const QString part = Combo2->currentText();
    // A location entry is "code name", and section(' ', 1) returns what follows the first blank,
    // further blanks included: "03 厨房" gives "厨房". 全部 has no blank and would give an empty text,
    // so it is used as it is.
    MSFlexGrid1->setTextMatrix(0, 13,
                               QStringLiteral("部位:") + (part == kAll ? part : part.section(QLatin1Char(' '), 1)));
    MSFlexGrid1->setTextMatrix(0, n + 14, QStringLiteral("方式:") + Combo4->currentText());
    MSFlexGrid1->setTextMatrix(0, n + 15, QStringLiteral("时段:") + Combo5->currentText());
    // Copied once the checks have passed, so the export states the conditions behind the counts
    // and not what was typed since.
    for (int i = 0; i < 8; ++i)
        RefreshedTexts[i] = Text1[i]->text();
    Label4->hide();
    Picture6->clearPicture();
    LoadOfficeCounts();
}

void frm维修统计直方图::LoadOfficeCounts() {
    const OfficeCountStatement counts = OfficeCountStatementOf(filters());
    FlexGrid* grid = MSFlexGrid1;
    const int cols = grid->cols();
    // One sum per table column: sums[c] belongs to column c, and entries 0 and 1 stay unused.
    QList<double> sums(cols, 0.0);
    const db::Result<int> filled = app::FillGridRows(
        *grid, counts.statement, [&](FlexGrid& g, int row, const db::Rows& record) {
            const OfficeCounts office = ReadOfficeCounts(record, counts.computed);
            QStringList cells{QString::number(row), office.name};
            // Count i goes to column i + 2, behind the number and the name. A missing count leaves
            // its cell blank and adds nothing to the sum, whereas a count of zero is written as 0.
            for (int i = 0; i < office.counts.size(); ++i) {
                const std::optional<qint64>& c = office.counts[i];
                cells << (c ? QString::number(*c) : QString());
                if (c)
                    sums[i + 2] += double(*c);
            }
            g.setRowTexts(row, cells);
            return true;
        });
    if (!filled) {
        app::ShowSystemError(filled.error());
        return;
    }
    // Switched off after the error return, so that path cannot leave the table without repainting.
    // The total row and the colours then appear together once it is switched on again.
    grid->setRedraw(false);
    QStringList total{QString(), QStringLiteral("合    计")};
    for (int c = 2; c < cols; ++c)
        total << app::PlainNumber(sums[c]);
    // The total is an ordinary last row with an empty number cell, so it can be charted, previewed
    // and exported like an office.
    grid->setRows(grid->rows() + 1);
    grid->setRowTexts(grid->rows() - 1, total);

    // Each refresh colours the columns anew from the window's colour table.
    std::uniform_int_distribution<int> pick(0, kChartColourChoices - 1);
    // A column has one colour from top to bottom, and DrawBarChart reads it back from the cells
    // for its bars. The picks are independent, so two columns may share a colour. The distribution
    // includes both of its ends, hence the - 1 in its upper limit. Column 0 gets no colour.
    for (int c = 1; c < cols; ++c) {
        const QColor colour = ChartColourTable.value(pick(ChartRandom()));
        for (int r = 1; r < grid->rows(); ++r)
            grid->setCellBackColor(r, c, colour);
    }
    grid->setRedraw(true);
    grid->setRow(grid->rows() - 1);
    grid->setCol(cols - 1);
    // The total row's last cell is current for the chart; the view keeps the
    // office names in sight.
    grid->horizontalScrollBar()->setValue(0);
}

namespace {

// A combo's entries after its first, "全部".
QStringList EntriesAfterAll(const QComboBox* combo) {
    QStringList entries;
    for (int i = 1; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

}  // namespace

void frm维修统计直方图::Command7_Click() {
    // Nothing to export before a refresh.
    if (MSFlexGrid1->rows() <= 1)
        return;
    // Dates and texts come from the last refresh, while locations, manners and slots are the
    // complete lists of the combos, not the chosen entries.
    CountExportConditions conditions;
    conditions.from = RefreshedTexts[0];
    conditions.to = RefreshedTexts[1];
    conditions.parts = EntriesAfterAll(Combo2);
    conditions.manners = EntriesAfterAll(Combo4);
    conditions.timeSlots = EntriesAfterAll(Combo5);
    for (int i = 0; i < kTextMeasures; ++i)
        conditions.texts[i] = RefreshedTexts[i + 2];
    // The lambda holds conditions by reference, so it may run only while this method has not yet
    // returned.
    RunExportHandOff(this, {Command1, Command2, Command7}, QStringLiteral("维修统计数据_"), ProgressBar1,
                     MSFlexGrid1->rows(),
                     [this, &conditions](const QString& chosen, const std::function<void(int)>& progress) {
                         ExportCountTable(*MSFlexGrid1, conditions, chosen, progress);
                     });
}

}  // namespace repair
