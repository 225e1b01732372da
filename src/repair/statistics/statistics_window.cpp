/*
 * Builds the repair statistics window and shows its result page by page. The constructor creates
 * the controls band by band and connects them last; Form_Load then gives the conditions their
 * starting values and fills the choice lists. A refresh leaves its lines in StatisticsRows, and
 * ShowStatisticsPage copies the slice the pager names into the grid, so turning a page runs no
 * query. Resizing the grid makes the pager work out its page size again.
 */
#include "repair/statistics/statistics_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "app/globals.h"
#include "app/list_fill.h"
#include "app/login_status_bar.h"
#include "app/panel_look.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/month_drop_down.h"
#include "platform/popup_place.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "repair/date_range_picker.h"
#include "repair/orders/entry_lists.h"
#include "repair/paged_grid.h"
#include "repair/statistics/area_office_tree.h"

namespace repair {

using app::named;
using app::NewButton;
using platform::FlexGrid;
using platform::Twips;

namespace {

// The order must follow StatisticsCellText: position 0 is the running number, 1 to 20 are the
// texts, 21 to 26 the numbers. The sign before each caption aligns its column: ^ centred, < left,
// > right.
const QString kGridFormat = QStringLiteral(
    "^序  |<管理处    |<任务单编号  |<报修来源  |<方式  |<报修人    |<地址         |<联系电话    |<报修日期    "
    "|<报修内容      |<报修部位/类别  |<维修等级  |<接待/派工人  |<派工日期    |<维修人      |<销单日期    "
    "|<作废日期    |<回访日期     |<原任务单号  |<联系单编号  |<未完成原因    |>材料费    |>人工费    "
    "|>维修费合计    |>实际工时(h) |>维修质量 |>服务态度 ");

// Doubles as "no condition": StatisticsStatement skips the part filter on exactly this text, and
// as a source it matches none of the filtered values.
const QString kAll = QStringLiteral("全部");

// Check1..Check12: caption, and whether the window opens with it ticked.
struct StatusBox {
    const char* caption;
    bool ticked;
};
// Indexed by box number, so entry 0 is a filler. With the opening ticks, 1 with 6 admits orders
// dispatched or not, 2 with 7 admits closed ones and open ones that are not voided, and 5 alone
// demands 上级派工=1.
const StatusBox kStatusBoxes[13] = {
    {"", false},           {"已派工", true},  {"已销单", true},  {"已回访", false}, {"跟随单", false},
    {"中心派工", true},    {"未派工", true},  {"未销单", true},  {"已作废", false}, {"未作废", false},
    {"报修人取消", false}, {"转注销", false}, {"转计划", false},
};

// The filled background makes the frame opaque, which Picture9 needs because it floats over other
// controls.
QFrame* Box(QWidget* parent, const QString& name) {
    auto* f = named<QFrame>(parent, name);
    f->setAutoFillBackground(true);
    return f;
}

// Runs `action` when a mouse button is released over the watched widget.
class ReleaseWatcher : public QObject {
public:
    // The watched widget becomes the parent and deletes the watcher with itself, so a caller can
    // create one with new and keep no pointer.
    ReleaseWatcher(QWidget* watched, std::function<void()> action) : QObject(watched), action_(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The release still reaches the panel below, which ends its drag on it.
        if (event->type() == QEvent::MouseButtonRelease)
            action_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

}  // namespace

frm维修统计::frm维修统计(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm维修统计"), QStringLiteral("维修统计"));
    setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));
    // The order matters: buildBody hands the date boxes and their buttons from buildFilterBand to
    // the date picker, and wire uses controls of all the build steps, so it comes after them.
    buildFilterBand();
    buildBody();
    buildMoreConditions();
    resize(Twips::toPixelsX(15360), Twips::toPixelsY(9000));
    buildDetails();
    wire();
    NoBoxIsWork(this);
}

// Defined here, where DateRangePicker is a complete type, as destroying the picker held in `dates`
// requires.
frm维修统计::~frm维修统计() = default;

void frm维修统计::buildFilterBand() {
    Picture1 = Box(this, QStringLiteral("Picture1"));
    Picture1->setFixedHeight(Twips::toPixelsY(855));
    // Stores the new label in Label1[i] as well as returning it, so the index must be the one in
    // its object name.
    auto label = [this](QWidget* parent, int i, const char* text) {
        Label1[i] = named<QLabel>(parent, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(text));
        return Label1[i];
    };
    auto* grid = new QGridLayout(Picture1);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    QFont title = platform::NamedFont(QStringLiteral("微软雅黑"), 12);
    title.setBold(true);
    label(Picture1, 0, "维修情况统计")->setFont(title);
    grid->addWidget(Label1[0], 0, 0, 2, 1);
    grid->addWidget(label(Picture1, 1, "报修日期范围"), 0, 1, 2, 1);
    for (int i = 0; i < 2; ++i) {
        Text1[i] = named<QLineEdit>(Picture1, QStringLiteral("Text1(%1)").arg(i));
        Command3[i] = app::SmallButton(Picture1, QStringLiteral("Command3(%1)").arg(i), QStringLiteral("▼"));
        // Row 0 is the start of the range with Label1(8), row 1 its end with Label1(2).
        grid->addWidget(label(Picture1, i == 0 ? 8 : 2, i == 0 ? "从" : "至"), i, 2);
        grid->addWidget(app::WithButton(Picture1, Text1[i], Command3[i]), i, 3);
    }
    // Five columns of status boxes, two rows each (the third column holds three).
    const int layout[5][3] = {{1, 6, 0}, {2, 7, 0}, {8, 9, 0}, {3, 4, 5}, {10, 11, 12}};
    // Grid columns 0 to 3 hold the title, the range caption, 从/至 and the date boxes. The five
    // stacks take 4 to 8, the worker and reporter pair 9 and 10, the source and part pair 11 and
    // 12, and the two buttons 13.
    int col = 4;
    for (const auto& column : layout) {
        auto* stack = new QVBoxLayout;
        stack->setSpacing(0);
        for (int n : column) {
            // 0 only pads the shorter columns. No box is made for it, which is why the loops over
            // Check start at 1.
            if (n == 0)
                continue;
            Check[n] = named<QCheckBox>(Picture1, QStringLiteral("Check%1").arg(n),
                                        QString::fromUtf8(kStatusBoxes[n].caption));
            stack->addWidget(Check[n]);
        }
        grid->addLayout(stack, 0, col++, 2, 1);
    }
    grid->addWidget(label(Picture1, 5, "维修人"), 0, col);
    grid->addWidget(label(Picture1, 6, "报修人"), 1, col);
    for (int i = 2; i < 4; ++i) {
        Text1[i] = named<QLineEdit>(Picture1, QStringLiteral("Text1(%1)").arg(i));
        grid->addWidget(Text1[i], i - 2, col + 1);
    }
    col += 2;
    grid->addWidget(label(Picture1, 4, "报修来源"), 0, col);
    grid->addWidget(label(Picture1, 7, "报修部位"), 1, col);
    Combo1 = named<QComboBox>(Picture1, QStringLiteral("Combo1"));
    Combo2 = named<QComboBox>(Picture1, QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    // Typing into 报修部位 refreshes nothing, nor does Enter on a text that is no entry.
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(Combo1, 0, col + 1);
    grid->addWidget(Combo2, 1, col + 1);
    col += 2;
    Label3 = NewButton(Picture1, QStringLiteral("Label3"), QStringLiteral("更多条件>>"));
    Label3->setFlat(true);
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    Command4 = NewButton(Picture1, QStringLiteral("Command4"), QStringLiteral("刷新"));
    grid->addWidget(Label3, 0, col);
    grid->addWidget(Command4, 1, col);
    // The empty column after the buttons takes the spare width, so the controls stay together on
    // the left.
    grid->setColumnStretch(col + 1, 1);
}

// Picture9 belongs to no layout of the window: it gets its size here and its place in
// Label3_Click, and starts hidden.
void frm维修统计::buildMoreConditions() {
    Picture9 = Box(this, QStringLiteral("Picture9"));
    Picture9->setFrameShape(QFrame::Box);
    Picture9->resize(Twips::toPixelsX(4950), Twips::toPixelsY(2610));
    platform::KeepInsideHolder(Picture9);
    auto* grid = new QGridLayout(Picture9);
    Label1[9] = named<QLabel>(Picture9, QStringLiteral("Label1(9)"), QStringLiteral("统计条件"));
    grid->addWidget(Label1[9], 0, 0, 1, 4);
    // Puts the label at `col` and its box in the next column. A span of 3 from column 0 lets the
    // address box cover columns 1 to 3, the width of a row with two pairs.
    auto add = [&](int labelIndex, const char* text, QWidget* box, int row, int col, int span = 1) {
        Label1[labelIndex] = named<QLabel>(Picture9, QStringLiteral("Label1(%1)").arg(labelIndex),
                                           QString::fromUtf8(text));
        grid->addWidget(Label1[labelIndex], row, col);
        grid->addWidget(box, row, col + 1, 1, span);
    };
    auto combo = [this](const char* name) {
        auto* c = named<QComboBox>(Picture9, QString::fromUtf8(name));
        c->setEditable(true);
        return c;
    };
    // These boxes must exist before the add calls below place them in the grid.
    for (int i = 4; i < 8; ++i)
        Text1[i] = named<QLineEdit>(Picture9, QStringLiteral("Text1(%1)").arg(i));
    Combo3 = combo("Combo3");
    Combo4 = combo("Combo4");
    Combo5 = combo("Combo5");
    add(10, "报修类别", Combo3, 1, 0);
    add(11, "报修方式", Combo4, 1, 2);
    add(12, "报修地址", Text1[4], 2, 0, 3);
    add(13, "报修内容", Text1[5], 3, 0, 3);
    add(14, "预约时段", Combo5, 4, 0);
    add(15, "接待人", Text1[6], 4, 2);
    add(16, "派工人", Text1[7], 5, 0);
    // The panel closes by its own icon too.
    Image1[2] = named<QToolButton>(Picture9, QStringLiteral("Image1(2)"));
    Image1[2]->setText(QStringLiteral("×"));
    Image1[2]->setAutoRaise(true);  // flat until pressed
    // Without focus of its own, the icon does not take the keyboard from the box being edited.
    Image1[2]->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(Image1[2], 0, 4, Qt::AlignRight | Qt::AlignTop);
    Picture9->hide();
}

void frm维修统计::buildBody() {
    // The area panel is built elsewhere; its controls are copied into the window's own members
    // because the refresh reads the ticks from TreeView1 and the choice from Option2.
    const AreaOfficePanel areas = BuildAreaOfficePanel(this, 2850);
    Picture2 = areas.Picture2;
    Label1[3] = areas.Label13;
    Option1 = areas.Option1;
    Option2 = areas.Option2;
    TreeView1 = areas.TreeView1;

    Picture3 = Box(this, QStringLiteral("Picture3"));
    Picture8 = Box(Picture3, QStringLiteral("Picture8"));
    const app::PagerControls pagerControls = app::BuildPager(Picture8, PageLabel(0, 0));
    Image2 = pagerControls.Image2;
    Label19 = pagerControls.Label19;
    Text6 = pagerControls.Text6;
    MSFlexGrid1 = named<FlexGrid>(Picture3, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setToolTip(QStringLiteral("双击查看详细"));
    Label2 = named<QLabel>(Picture3, QStringLiteral("Label2"), QStringLiteral("正在导出数据，请稍等......"));
    Label2->hide();
    auto* right = new QVBoxLayout(Picture3);
    right->setContentsMargins(0, 0, Twips::toPixelsX(60), Twips::toPixelsY(60));
    right->addWidget(Picture8, 0, Qt::AlignHCenter);
    right->addWidget(MSFlexGrid1, 1);
    right->addWidget(Label2, 0, Qt::AlignHCenter);

    Picture4 = Box(this, QStringLiteral("Picture4"));
    ProgressBar1 = named<QProgressBar>(Picture4, QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    Command2 = NewButton(Picture4, QStringLiteral("Command2"), QStringLiteral("导出Excel"));
    Command1 = NewButton(Picture4, QStringLiteral("Command1"), QStringLiteral("退出"));
    auto* buttons = new QHBoxLayout(Picture4);
    buttons->addWidget(Command2);
    buttons->addWidget(ProgressBar1, 1);
    // No stretch of its own: the progress bar, while shown, takes the whole band.
    buttons->addStretch(0);
    buttons->addWidget(Command1);

    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostCaptionAndClock);
    app::LayOutListWindow(this, Picture1, Picture2, Picture3, Picture4, StatusBar1);

    // Created after the window's layout and not passed to it, so the calendar can drop down over
    // the bands.
    MonthView1 = named<platform::MonthDropDown>(this, QStringLiteral("MonthView1"));
    // Boxes and buttons are paired by position: Command3[0] serves Text1[0], the start, and
    // Command3[1] serves Text1[1], the end.
    dates = std::make_unique<DateRangePicker>(std::array<QLineEdit*, 2>{Text1[0], Text1[1]},
                                              std::array<QAbstractButton*, 2>{Command3[0], Command3[1]}, MonthView1);
    // The callback is how the pager gets a page drawn: it passes the page number, and
    // ShowStatisticsPage fills the grid from the lines already read.
    pager = new PagedGrid({MSFlexGrid1, Label19, {Image2[0], Image2[1], Image2[2], Image2[3]}, Text6},
                          [this](int page) { ShowStatisticsPage(page); });
    // Installed after the pager is made, because eventFilter uses the pager at the first resize of
    // the grid.
    MSFlexGrid1->installEventFilter(this);
}

void frm维修统计::wire() {
    connect(Command1, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
    connect(Label3, &QPushButton::clicked, this, [this] { Label3_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeChecked, this,
            [this](const QString& key, bool checked) { AreaOfficeNodeChecked(TreeView1, key, checked); });

    // The refresh: its button, and a pick from either list once a refresh chose offices.
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    // activated comes from the user's picks, not from setCurrentIndex, so filling the lists in
    // Form_Load starts no refresh.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });

    // The detail panels.
    connect(Image1[0], &QToolButton::clicked, this, [this] { Command5_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Image1[2], &QToolButton::clicked, Picture9, &QWidget::hide);
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { PrintContactSheet(); });
    connect(MSFlexGrid1, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    // An event filter stands in for a click signal here; the watcher is owned by Image3.
    new ReleaseWatcher(Image3, [this] { Image3_Click(); });

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frm维修统计::Form_Load() {
    StatusBar1->showLogin();
    dates->startWithLastMonth();
    for (int i = 2; i < 8; ++i)
        Text1[i]->clear();
    MatchedWorkerNumbers.clear();
    MonthView1->hide();
    // Empty until a refresh finds ticked offices, which keeps picks in Combo1 and Combo2 from
    // querying before that.
    SelectedOffices.clear();
    Option1->setChecked(true);
    for (int n = 1; n <= 12; ++n)
        Check[n]->setChecked(kStatusBoxes[n].ticked);
    SetStatisticsGridHeader();
    pager->CurrentPage = 1;
    Combo1->clear();
    Combo1->addItem(kAll);
    Combo1->addItems(kReportSources);
    Combo1->setCurrentIndex(0);
    LoadRepairPartFilter();
    LoadAreaOfficeTree();
    LoadRepairCategories();
    LoadReportManners();
    LoadAppointmentSlots();
    // Opened maximised once; a restored window stays as the user left it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMaximized();
}

void frm维修统计::SetStatisticsGridHeader() {
    // One row means the header alone, so this also empties the list.
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(kStatisticsColumns);
    MSFlexGrid1->setRow(0);
    MSFlexGrid1->setFormatString(kGridFormat, FlexGrid::PadBlanks::InFont);
    MSFlexGrid1->setFixedCols(kStatisticsFixedColumns);
    // Centres the headings whatever alignment the format string gives the column below them.
    for (int c = 0; c < kStatisticsColumns; ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
}

void frm维修统计::LoadRepairPartFilter() {
    // The parts read before an error stay listed.
    repair::LoadRepairParts(Combo2);
    // Goes in after the parts are loaded and at the top, so that index 0 selects it even when the
    // loading failed.
    Combo2->insertItem(0, kAll);
    Combo2->setCurrentIndex(0);
}

// The qualifier is needed: the bare name would find this member instead of the free function.
void frm维修统计::LoadAreaOfficeTree() { repair::LoadAreaOfficeTree(TreeView1, app::Login().CurrentStaffNo); }

void frm维修统计::LoadRepairCategories() {
    repair::LoadRepairCategories(Combo3);
    // Index -1 leaves the editable box empty, and an empty text adds no condition to the
    // statement. The manner and slot lists start the same way.
    Combo3->setCurrentIndex(-1);
}

void frm维修统计::LoadReportManners() {
    Combo4->clear();
    Combo4->addItems({QStringLiteral("电话"), QStringLiteral("上门"), QStringLiteral("纸质")});
    Combo4->setCurrentIndex(-1);
}

void frm维修统计::LoadAppointmentSlots() {
    Combo5->clear();
    Combo5->addItems(kAppointmentSlots);
    Combo5->setCurrentIndex(-1);
}

void frm维修统计::Label3_Click() {
    // Right below the filter band, its right edge under the label's.
    const QPoint labelTopLeft = Label3->mapTo(this, QPoint(0, 0));
    // Label3 lies inside the filter band while the panel is a child of the window, hence the
    // mapped position. With the label at x 900 and 80 wide, a panel 330 wide goes to 650, and both
    // end at 980.
    Picture9->move(labelTopLeft.x() + Label3->width() - Picture9->width(), Picture1->y() + Picture1->height());
    Picture9->setVisible(!Picture9->isVisible());
    if (Picture9->isVisible())
        Picture9->raise();
}

void frm维修统计::ShowStatisticsPage(int page) {
    // `first` counts from 0 in StatisticsRows, and `count` can be 0. The totals line is an
    // ordinary line here, so it appears after the last order, on the last page.
    const auto [first, count] = pager->span(page, int(StatisticsRows.size()));
    // Painting stays off until the rows are filled and the columns widened, so the page appears in
    // one step.
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setRows(1 + count);
    QStringList cells;
    // In each text "\r\n" is replaced before "\n"; the other way round, a pair would leave a stray
    // "\r" beside the blank.
    for (int i = 0; i < count; ++i) {
        const StatisticsRow& s = StatisticsRows[first + i];
        cells.clear();
        // The number runs through the whole result: with `first` 50 the page starts at 51. The
        // totals line is numbered too, 121 after 120 orders.
        cells << QString::number(first + i + 1);
        // A page row is one line high: the line breaks of a text show as blanks.
        for (int c = 1; c < kStatisticsColumns; ++c)
            cells << StatisticsCellText(s, c)
                         .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                         .replace(QLatin1Char('\n'), QLatin1Char(' '));
        MSFlexGrid1->setRowTexts(1 + i, cells);
    }
    // Row 0 is the header, so row `count` is the page's last line; an empty page has no line to
    // make current.
    if (count > 0)
        MSFlexGrid1->setRow(count);
    app::WidenToLongestTexts(*MSFlexGrid1, 0, kStatisticsColumns - 1);
    MSFlexGrid1->setRedraw(true);
    pager->showLabel(page);
}

bool frm维修统计::eventFilter(QObject* watched, QEvent* event) {
    // The lower limit is applied after resized(), so a grid too low for a single line still leaves
    // a page size of 1. The event then goes on to the base class.
    if (watched == MSFlexGrid1 && event->type() == QEvent::Resize) {
        pager->resized();
        // The page fill divides by it.
        pager->PageSize = std::max(pager->PageSize, 1);
    }
    return app::ChildWindow::eventFilter(watched, event);
}

}  // namespace repair
