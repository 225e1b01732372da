/*
 * Runs the window that lists contact sheets by area and date and opens them for viewing or
 * handling. Form_Load prepares the grid, the permission and the areas but lists nothing; a tab or
 * the refresh button goes through listTab, which has LoadContactSheetList fill SheetRows and
 * ShowContactSheetPage copy one page of them into the grid. A click on the action cell opens the
 * sheet panel, a double click the order panel. Tab changes, refresh, grid clicks and closing the
 * sheet panel first ask app::MayLeaveWork, since a typed conclusion could be lost. tab_,
 * highlighted_ and panelMode_ carry the state between these steps.
 */
#include "repair/contact_sheets/contact_sheet_window.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/child_window.h"
#include "app/codes.h"
#include "app/list_fill.h"
#include "app/login_status_bar.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "app/staff_grid_routines.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/month_drop_down.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "repair/date_range_picker.h"
#include "repair/detail_panel.h"
#include "repair/paged_grid.h"

namespace repair {

using app::named;
using app::NewButton;
using platform::FlexGrid;
using platform::Twips;

namespace {

const QString kPendingTab = QStringLiteral("待处理联系单");
const QString kDecidedTab = QStringLiteral("已处理联系单");
const QColor kTabOn(0, 192, 192);
const QColor kTabOff(128, 255, 255);
const QColor kRowHighlight(0, 192, 192);
const QColor kActionColour(0, 0, 255);

// One entry per column between the bars: ^ centres, < aligns left, and the padding blanks set the
// starting width. The two empty entries at the end are columns 15 and 16, which
// SetupContactSheetGrid hides. The order must match the texts that ShowContactSheetPage writes.
const QString kGridFormat = QStringLiteral(
    "^序    |<联系单编号       |<维修单编号 |<原维修单编号 |<联系单原因    |<勘查人                  |<经办人    "
    "|<联系单日期    |<处理结果    |<处理日期          |<处理人    |<部门                |<岗位                "
    "|<最后打印                           |^操作||");

// The colour shows only on a widget that fills its own background, which Box switches on.
// shapeFill reads the same palette role back.
void Fill(QFrame* shape, const QColor& colour) {
    QPalette p = shape->palette();
    p.setColor(QPalette::Window, colour);
    shape->setPalette(p);
}

QFrame* Box(QWidget* parent, const QString& name) {
    auto* f = named<QFrame>(parent, name);
    f->setAutoFillBackground(true);
    return f;
}

}  // namespace

// wire comes after the three builders because it connects widgets that they create. The panels are
// made after the frame, so as later siblings they lie above the grid.
frm维修工作联系单处理::frm维修工作联系单处理(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm维修工作联系单处理"), QStringLiteral("维修工作联系单处理"));
    setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));
    buildFrame();
    buildOrderPanel();
    buildSheetPanel();
    wire();
    resize(Twips::toPixelsX(15360), Twips::toPixelsY(9000));
}

frm维修工作联系单处理::~frm维修工作联系单处理() = default;

void frm维修工作联系单处理::buildFrame() {
    Picture1 = Box(this, QStringLiteral("Picture1"));
    Picture1->setFixedHeight(Twips::toPixelsY(630));
    Label1[0] = named<QLabel>(Picture1, QStringLiteral("Label1(0)"), QStringLiteral("维修工作联系单处理"));
    QFont title = platform::NamedFont(QStringLiteral("微软雅黑"), 15);
    title.setBold(true);
    Label1[0]->setFont(title);
    Command1 = NewButton(Picture1, QStringLiteral("Command1"), QStringLiteral("退出"));
    auto* top = new QHBoxLayout(Picture1);
    top->addWidget(Label1[0]);
    top->addStretch(1);
    top->addWidget(Command1);

    Picture2 = Box(this, QStringLiteral("Picture2"));
    Picture2->setFixedWidth(Twips::toPixelsX(2490));
    Shape1 = Box(Picture2, QStringLiteral("Shape1"));
    Shape2 = Box(Picture2, QStringLiteral("Shape2"));
    Label3 = NewButton(Shape1, QStringLiteral("Label3"), kPendingTab);
    Label4 = NewButton(Shape2, QStringLiteral("Label4"), kDecidedTab);
    // The frame around each flat button is what carries the tab's colour; the margins of 4 pixels
    // leave a rim of it visible.
    for (auto [shape, label] : {std::pair{Shape1, Label3}, std::pair{Shape2, Label4}}) {
        label->setFlat(true);
        auto* l = new QHBoxLayout(shape);
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(label);
    }
    Fill(Shape1, kTabOn);
    Fill(Shape2, kTabOff);
    Label1[1] = named<QLabel>(Picture2, QStringLiteral("Label1(1)"), QStringLiteral("请选择区域"));
    List1 = named<QListWidget>(Picture2, QStringLiteral("List1"));
    Label5 = named<QLabel>(Picture2, QStringLiteral("Label5"), QStringLiteral("列表日期范围"));
    Label6 = named<QLabel>(Picture2, QStringLiteral("Label6"), QStringLiteral("至"));
    // Index 0 is the start of the date range and index 1 its end, for the box and its button
    // alike.
    for (int i = 0; i < 2; ++i) {
        Text1[i] = named<QLineEdit>(Picture2, QStringLiteral("Text1(%1)").arg(i));
        Command3[i] = app::SmallButton(Picture2, QStringLiteral("Command3(%1)").arg(i), QStringLiteral("▼"));
    }
    Command4 = NewButton(Picture2, QStringLiteral("Command4"), QStringLiteral("刷新"));
    auto* left = new QVBoxLayout(Picture2);
    left->addWidget(Shape1);
    left->addWidget(Shape2);
    left->addWidget(Label1[1]);
    left->addWidget(List1, 1);
    left->addWidget(Label5);
    left->addWidget(app::WithButton(Picture2, Text1[0], Command3[0]));
    left->addWidget(Label6);
    left->addWidget(app::WithButton(Picture2, Text1[1], Command3[1]));
    left->addWidget(Command4);

    Picture3 = Box(this, QStringLiteral("Picture3"));
    Label2 = named<QLabel>(Picture3, QStringLiteral("Label2"));
    Picture8 = Box(Picture3, QStringLiteral("Picture8"));
    const app::PagerControls pagerControls = app::BuildPager(Picture8, QStringLiteral("第 01 页 共 01 页"));
    Image2 = pagerControls.Image2;
    Label19 = pagerControls.Label19;
    Text6 = pagerControls.Text6;
    MSFlexGrid1 = named<FlexGrid>(Picture3, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setToolTip(QStringLiteral("双击查看详细"));
    auto* titleRow = new QGridLayout;
    titleRow->addWidget(Label2, 0, 0, Qt::AlignLeft);
    titleRow->addWidget(Picture8, 0, 0, Qt::AlignHCenter);
    auto* right = new QVBoxLayout(Picture3);
    right->setContentsMargins(0, 0, Twips::toPixelsX(60), Twips::toPixelsY(60));
    right->addLayout(titleRow);
    right->addWidget(MSFlexGrid1, 1);
    Picture4 = Box(this, QStringLiteral("Picture4"));
    Picture4->setFixedHeight(Twips::toPixelsY(135));

    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostAndClock);
    app::LayOutListWindow(this, Picture1, Picture2, Picture3, Picture4, StatusBar1);

    MonthView1 = named<platform::MonthDropDown>(this, QStringLiteral("MonthView1"));
    // One calendar serves both date boxes, so it has to exist before the picker is given it.
    dates = std::make_unique<DateRangePicker>(std::array<QLineEdit*, 2>{Text1[0], Text1[1]},
                                              std::array<QAbstractButton*, 2>{Command3[0], Command3[1]}, MonthView1);
    // The pager does not know the rows: it calls back with a page number, and ShowContactSheetPage
    // fills the grid from SheetRows.
    pager = new PagedGrid({MSFlexGrid1, Label19, {Image2[0], Image2[1], Image2[2], Image2[3]}, Text6},
                          [this](int page) { ShowContactSheetPage(page); });
    // Installed last, because eventFilter uses pager as soon as the grid is resized.
    MSFlexGrid1->installEventFilter(this);
}

void frm维修工作联系单处理::wire() {
    connect(Command1, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
    connect(Label3, &QPushButton::clicked, this, [this] { Label3_Click(); });
    connect(Label4, &QPushButton::clicked, this, [this] { Label4_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    // The order panel takes no input that is stored, so it hides without asking; the sheet panel
    // goes through closeSheetPanel.
    connect(Command5, &QPushButton::clicked, Picture5, &QWidget::hide);
    connect(Command6, &QPushButton::clicked, this, [this] { closeSheetPanel(); });
    // Connections from the close icon to the panel itself are removed first; otherwise the icon
    // could hide the panel without the question about a typed conclusion.
    disconnect(Image1[1], nullptr, Picture7, nullptr);
    connect(Image1[1], &QToolButton::clicked, this, [this] { closeSheetPanel(); });
    // The dates and the page choose what is listed.
    NotWork({Text1[0], Text1[1], Text6});
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { PrintContactSheet(); });
}

// No query for sheets runs here: listTab needs at least one ticked area, and the areas start
// unticked.
void frm维修工作联系单处理::Form_Load() {
    StatusBar1->showLogin();
    dates->startWithLastMonth();
    MonthView1->hide();
    // Neither tab is marked until one is clicked.
    Fill(Shape1, kTabOff);
    SetupContactSheetGrid();
    LoadHandlerPermission();
    LoadAreaList();
    // The pending tab is preset, so that a refresh before any tab was clicked lists pending
    // sheets.
    tab_ = Label3->text();
    Label2->setText(tab_);
    pager->CurrentPage = 1;
    // Opened maximised once; a restored window stays as the user left it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMaximized();
}

// Tab 0 is the pending one; any other number answers for the decided one.
QColor frm维修工作联系单处理::shapeFill(int tab) const {
    return (tab == 0 ? Shape1 : Shape2)->palette().color(QPalette::Window);
}

void frm维修工作联系单处理::SetupContactSheetGrid() {
    // Only the heading row is left. The column count has to be set before stretchColumns, which
    // returns at once while it differs from kSheetColCount.
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(kSheetColCount);
    MSFlexGrid1->setRow(0);
    MSFlexGrid1->setFormatString(kGridFormat, FlexGrid::PadBlanks::InFont);
    for (int c = 0; c < kSheetColCount; ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    // Columns 15 and 16 hold the handler's staff number and PG派工单ID for each row; a width of 0
    // keeps them out of sight.
    MSFlexGrid1->setColWidth(16, 0);
    MSFlexGrid1->setColWidth(15, 0);
    stretchColumns();
}

void frm维修工作联系单处理::LoadAreaList() {
    List1->clear();
    app::ForEachArea([this](const QString& text, qint64 id) {
        auto* item = new QListWidgetItem(text, List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An explicit state is needed: Qt draws no check box for an item that has only the
        // checkable flag.
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, id);
    });
}

void frm维修工作联系单处理::Label3_Click() { loadTab(Label3->text()); }

void frm维修工作联系单处理::Label4_Click() { loadTab(Label4->text()); }

// Asks about unsaved typing and then lists. Command4_Click has asked already, so it calls listTab
// directly and the user is not asked twice.
void frm维修工作联系单处理::loadTab(const QString& caption) {
    if (app::MayLeaveWork(*this))
        listTab(caption);
}

void frm维修工作联系单处理::listTab(const QString& caption) {
    Picture5->hide();
    Picture7->hide();
    QStringList codes;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked)
            codes << app::CodeOf(List1->item(i)->text());
    // Kept as one text, for example "01,02"; LoadContactSheetList splits it at the commas again.
    TickedAreaCodes = codes.join(QLatin1Char(','));
    // Returning before tab_ changes leaves heading, tab colours and tab_ describing the list
    // chosen before.
    if (codes.isEmpty()) {
        app::Inform(QStringLiteral("请选择区域!"));
        return;
    }
    // Must be set before the load: LoadContactSheetList and ShowContactSheetPage both tell pending
    // from decided by tab_.
    tab_ = caption;
    Label2->setText(tab_);
    const bool pending = caption == Label3->text();
    Fill(Shape1, pending ? kTabOn : kTabOff);
    Fill(Shape2, pending ? kTabOff : kTabOn);
    pager->CurrentPage = 1;
    highlighted_ = -1;
    if (LoadContactSheetList()) {
        ShowContactSheetPage(pager->CurrentPage);
        return;
    }
    MSFlexGrid1->setRows(1);
    app::Inform(kNoSheetInRange);
}

void frm维修工作联系单处理::Command4_Click() {
    // The list stays as it is until the sheet open is settled.
    if (!app::MayLeaveWork(*this))
        return;
    // The grid is emptied before the reload, so old rows do not stay on screen when no area is
    // ticked.
    MSFlexGrid1->setRows(1);
    highlighted_ = -1;
    if (tab_ == Label3->text() || tab_ == Label4->text())
        listTab(tab_);
}

bool frm维修工作联系单处理::LoadContactSheetList() {
    platform::WaitCursor wait;
    // Cleared before anything can fail: after a query error or with a missing date the list is
    // empty and does not show the previous tab's sheets.
    SheetRows.clear();
    // A box without a date finds no sheet.
    if (const std::optional<db::DateRange> days = dates->days()) {
        const ContactSheetFilter filter{*days, TickedAreaCodes.split(QLatin1Char(','), Qt::SkipEmptyParts),
                                        tab_ == Label3->text()};
        db::Result<QList<ContactSheetRow>> rows = LoadContactSheets(filter);
        if (!rows)
            app::ShowSystemError(rows.error());
        else
            SheetRows = std::move(*rows);
    }
    return pager->loaded(int(SheetRows.size()));
}

void frm维修工作联系单处理::ShowContactSheetPage(int page) {
    const bool pending = tab_ == Label3->text();
    // first is an index into SheetRows, counted from 0. With first at 20, grid row 1 shows
    // SheetRows[20] under serial 21, so the numbering runs on across pages.
    const auto [first, count] = pager->span(page, int(SheetRows.size()));
    MSFlexGrid1->setRedraw(false);
    // Shrinking to the heading first discards the earlier page's rows. highlighted_ is reset at
    // the end without unpainting, which relies on those rows being gone.
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setRows(1 + count);
    for (int i = 0; i < count; ++i) {
        const ContactSheetRow& s = SheetRows[first + i];
        const int r = 1 + i;
        // Seventeen texts in the order of kGridFormat. The action text comes from the tab, and
        // MSFlexGrid1_Click later decides by that text what to open.
        MSFlexGrid1->setRowTexts(
            r, {QString::number(first + i + 1), s.联系单编号, s.编号, s.任务单号, s.联系原因, s.勘查人, s.经办人,
                s.联系单日期, s.处理结果, s.处理日期, s.处理人, s.职能部门名称, s.岗位名称, s.最后打印,
                pending ? QStringLiteral("处理") : QStringLiteral("查看"), s.工号, QString::number(s.PG派工单ID)});
        MSFlexGrid1->setCellForeColor(r, kSheetColAction, kActionColour);
    }
    if (count > 0) {
        MSFlexGrid1->setRow(count);
        MSFlexGrid1->setCol(kSheetColAction);
    }
    // Columns widen to the page's texts, never narrow; the two wide ones share what is left.
    app::WidenToLongestTexts(*MSFlexGrid1, 0, kSheetColCount - 1);
    stretchColumns();
    MSFlexGrid1->setRedraw(true);
    // The list was out of sight while it filled: it shows from its first row
    // and its left edge, whichever cell is current.
    if (count > 0) {
        MSFlexGrid1->setTopRow(MSFlexGrid1->fixedRows());
        MSFlexGrid1->setLeftCol(MSFlexGrid1->fixedCols());
    }
    pager->showLabel(page);
    highlighted_ = -1;
}

// Moves the mark to row, which must be an existing data row. The previous index is checked against
// the row count because the grid may have shrunk since. Column 0 keeps its own colour. Redraw is
// off meanwhile, so the change appears at once.
void frm维修工作联系单处理::highlight(int row) {
    MSFlexGrid1->setRedraw(false);
    if (highlighted_ >= 1 && highlighted_ < MSFlexGrid1->rows() && highlighted_ != row)
        for (int c = 1; c < kSheetColCount; ++c)
            MSFlexGrid1->setCellBackColor(highlighted_, c, QColor());
    for (int c = 1; c < kSheetColCount; ++c)
        MSFlexGrid1->setCellBackColor(row, c, kRowHighlight);
    highlighted_ = row;
    MSFlexGrid1->setRedraw(true);
}

void frm维修工作联系单处理::MSFlexGrid1_Click() {
    if (!app::MayLeaveWork(*this)) {
        // The row of the sheet in hand stays the marked one.
        if (highlighted_ >= 1 && highlighted_ < MSFlexGrid1->rows())
            MSFlexGrid1->setRow(highlighted_);
        return;
    }
    Picture5->hide();
    Picture7->hide();
    if (MSFlexGrid1->rows() <= 1)
        return;
    // The cell as clicked, before anything moves the current cell.
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    // A click that leaves the heading current marks and opens nothing.
    if (row < 1)
        return;
    highlight(row);
    // Elsewhere in the row a click only marks it.
    if (col != kSheetColAction)
        return;
    const QString action = MSFlexGrid1->textMatrix(row, kSheetColAction);
    // The permission is needed for handling only; a decided sheet can be viewed without it.
    if (action == QStringLiteral("处理") && !MayProcessSheets) {
        app::Inform(QStringLiteral("您没有处理维修工作联系单的权限！"));
        return;
    }
    if (action == QStringLiteral("处理") || action == QStringLiteral("查看"))
        openSheet(action, row);
}

void frm维修工作联系单处理::MSFlexGrid1_DblClick() {
    if (MSFlexGrid1->rows() <= 1)
        return;
    // Cleared first, because ShowOrderDetail writes only when it finds a row: an order without a
    // sheet would otherwise show the previous order's texts.
    ClearOrderDetail();
    Picture5->bringUp();
    // The originating order is wanted here, whereas openSheet passes the follow-up order's number.
    ShowOrderDetail(MSFlexGrid1->textMatrix(MSFlexGrid1->row(), kSheetColOrigin));
}

// Names the work at risk, or gives "" when there is none. Typing counts only while the panel is
// visible and was opened for handling; changes made while viewing are ignored.
QString frm维修工作联系单处理::UnsavedWork() const {
    const bool typed = Picture7->isVisible() && panelMode_ == QStringLiteral("处理") &&
                       Text3[16]->text() != shownConclusion_;
    return typed ? QStringLiteral("联系单处理结论") : QString();
}

// The conclusion is stored with a decision only, and which one is the user's to say.
bool frm维修工作联系单处理::SaveUnsavedWork() {
    app::Inform(QStringLiteral("处理结论随处理结果保存，请先选择“派工”或“作废”!"));
    Text3[16]->setFocus();
    // False tells the caller that nothing was stored.
    return false;
}

// Every action past the gate hides the sheet panel or fills it again.
void frm维修工作联系单处理::DropUnsavedWork() { Picture7->hide(); }

// Shared by the close button and the close icon, so both ask before a typed conclusion is given
// up.
void frm维修工作联系单处理::closeSheetPanel() {
    if (app::MayLeaveWork(*this))
        Picture7->hide();
}

void frm维修工作联系单处理::stretchColumns() {
    if (MSFlexGrid1->cols() != kSheetColCount)
        return;  // not set up yet
    // With the two elastic columns at 0, the sum below counts only the space that the other
    // columns take.
    MSFlexGrid1->setColWidth(4, 0);
    MSFlexGrid1->setColWidth(8, 0);
    int sum = 0;
    for (int c = 0; c < kSheetColCount; ++c)
        sum += MSFlexGrid1->colWidth(c);
    // Column widths are in twips, so the grid's pixel width is converted before the sum is taken
    // off.
    const int spare = Twips::fromPixelsX(MSFlexGrid1->width()) - sum;
    // Never narrower than their longest texts: what one text needs beyond its
    // half comes out of the other's half as far as the other's text allows.
    std::array<int, 2> need{};
    for (int i : {0, 1}) {
        const int c = i == 0 ? 4 : 8;
        const QString heading = MSFlexGrid1->textMatrix(0, c).trimmed();
        // Starts from the heading's width, since WidenToLongestTexts only widens: a column once
        // made wide can shrink again this way.
        MSFlexGrid1->setColWidth(c, MSFlexGrid1->twipsToShow(heading));
        app::WidenToLongestTexts(*MSFlexGrid1, c, c);
        need[size_t(i)] = MSFlexGrid1->colWidth(c);
    }
    // Column 4 aims at 300 twips less than column 8, and another 300 stay free. A spare of 4000
    // with needs of 1000 each gives 1700 and 2000, exactly the 3700 allowed.
    int reason = std::max(need[0], int(std::lround(spare / 2.0 - 300)));
    int result = std::max(need[1], int(std::lround(spare / 2.0)));
    const int over = reason + result - (spare - 300);
    // With a spare of 4000 and needs of 2500 and 1000, the widths start at 2500 and 2000, 800 over
    // the 3700 allowed; column 8 gives that up and ends at 1200. If it cannot cover the excess,
    // column 4 gives the rest down to its own need. When both are at their need, the excess stays
    // and the columns together exceed the space.
    if (over > 0) {
        const int fromResult = std::min(over, result - need[1]);
        result -= fromResult;
        reason -= std::min(over - fromResult, reason - need[0]);
    }
    MSFlexGrid1->setColWidth(4, reason);
    MSFlexGrid1->setColWidth(8, result);
}

// Both panels float over the window rather than sit in its layout, so they are centred again by
// hand; a window 1000 wide puts a panel of 700 at 150. A panel not built yet is skipped.
void frm维修工作联系单处理::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    for (QFrame* panel : {static_cast<QFrame*>(Picture5), static_cast<QFrame*>(Picture7)})
        if (panel)
            panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
}

// Watches the grid's own resizing, which also happens when the layout changes around it. The pager
// is told first, then the elastic columns are shared out for the new width. The event is not
// swallowed: the base class decides the result.
bool frm维修工作联系单处理::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSFlexGrid1 && event->type() == QEvent::Resize) {
        pager->resized();
        stretchColumns();
    }
    return app::ChildWindow::eventFilter(watched, event);
}

}  // namespace repair
