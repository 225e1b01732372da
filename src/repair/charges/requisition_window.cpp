/*
 * Builds the window, fills its grid from the database by the chosen filters and keeps the ticks
 * that decide which requisitions are printed. The constructor makes the controls and the sheet
 * panel and connects them; Form_Load then lays out the grid, loads the department's staff for the
 * recipient box and runs the first search. A tick lives in the grid itself, as the row's data with
 * a matching picture, so each filled search starts without ticks. The preview and the printing use
 * the same grid: they move its current row and ask ticked() which rows to take.
 */
#include "repair/charges/requisition_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSet>
#include <QStatusBar>
#include <algorithm>

#include "app/codes.h"
#include "app/globals.h"
#include "app/list_fill.h"
#include "app/prompts.h"
#include "app/staff_grid_routines.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "repair/charges/requisition_rules.h"

namespace repair {

using platform::FlexGrid;
using platform::Twips;

namespace {

// Design measures in twips. The grid's left and top stay as given here; its width and height
// follow the window in Picture1_Resize.
constexpr int kDesignWidth = 17415;
constexpr int kDesignHeight = 8415;
constexpr int kGridLeft = 120;
constexpr int kGridTop = 600;
constexpr int kBarHeight = 555;

// Each header padded with the blanks that give its column its width.
const QString kGridFormat = QStringLiteral(
    "序 |^选择|<维修任务单      |<领料人       |<维修结束日期     |<仓库                              "
    "|<领用单编号        |<材料                                                     "
    "|>数量           |<领料确认日期          |");

// Draws the mark instead of loading it. For false the picture has the same size but is fully
// transparent.
QPixmap tickPicture(bool ticked) {
    QPixmap picture(20, 14);
    picture.fill(Qt::transparent);
    if (ticked) {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 128, 0), 2.5));
        p.drawPolyline(QPolygonF{QPointF(4, 7), QPointF(8, 11), QPointF(16, 2)});
    }
    return picture;
}

}  // namespace

frm维修材料领用单查询::frm维修材料领用单查询(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm维修材料领用单查询"), QStringLiteral("维修材料领用单查询"));
    // No control exists yet at this point. Qt holds back the resize event of a widget that is not
    // shown, which matters because resizeEvent uses the status bar, the bottom bar, the grid and
    // the sheet panel.
    resize(sizeHint());

    Label1 = app::named<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("维修材料领用单"));
    QFont heading = platform::NamedFont(QStringLiteral("微软雅黑"), 10.5);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    Twips::place(Label1, 120, 150, 1900, 315);

    Option1[0] = app::named<QRadioButton>(this, QStringLiteral("Option1(0)"),
                                          QStringLiteral("未领用确认领用单（默认）"));
    Option1[1] = app::named<QRadioButton>(this, QStringLiteral("Option1(1)"), QStringLiteral("查询"));
    Option1[0]->setChecked(true);
    Twips::place(Option1[0], 2280, 150, 2900, 315);
    Twips::place(Option1[1], 5280, 150, 900, 315);

    Check1 = app::named<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("按领用人"));
    Twips::place(Check1, 6360, 150, 1200, 315);
    Text1 = app::named<QLineEdit>(this, QStringLiteral("Text1"));
    Twips::place(Text1, 7560, 120, 2100, 345);
    List1 = app::named<platform::DropDownList>(this, QStringLiteral("List1"));
    List1->setMinimumWidth(Twips::toPixelsX(2100));
    // Directly under Text1, whose top of 120 and height of 345 end at 465.
    List1->move(Twips::toPixelsX(7560), Twips::toPixelsY(465));
    List1->hide();

    Check2 = app::named<QCheckBox>(this, QStringLiteral("Check2"), QStringLiteral("按维修任务单编号"));
    Twips::place(Check2, 9900, 150, 1900, 315);
    Text2 = app::named<QLineEdit>(this, QStringLiteral("Text2"));
    Twips::place(Text2, 11800, 120, 2100, 345);
    // The list's conditions: the window stores nothing.
    NotWork({Check1, Text1, Check2, Text2});

    MSFlexGrid1 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));
    MSFlexGrid1->move(Twips::toPixelsX(kGridLeft), Twips::toPixelsY(kGridTop));

    Picture1 = app::named<QWidget>(this, QStringLiteral("Picture1"));
    Command3 = app::NewButton(Picture1, QStringLiteral("Command3"), QStringLiteral("查询"));
    Command1 = app::NewButton(Picture1, QStringLiteral("Command1"), QStringLiteral("打印领用单"));
    Command2 = app::NewButton(Picture1, QStringLiteral("Command2"), QStringLiteral("退出"));
    Twips::place(Command3, 240, 90, 1215, 375);
    Twips::place(Command1, 1575, 90, 1455, 375);
    // The left of 0 is provisional: Picture1_Resize keeps this button at the right end of the bar.
    Twips::place(Command2, 0, 90, 1215, 375);

    StatusBar1 = app::named<QStatusBar>(this, QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        // Panels are named from 1 while the array counts from 0: panel 2 is statusPanels_[1],
        // where Command13_Click writes the printer's name.
        statusPanels_[i] = app::named<QLabel>(StatusBar1, QStringLiteral("StatusBar1.Panel(%1)").arg(i + 1));
        StatusBar1->addWidget(statusPanels_[i], i == 0 ? 1 : 2);
    }

    for (int i = 0; i < 2; ++i) {
        // These labels are never shown; they only hold the pictures, and setTicked takes the mark
        // from Image1[0].
        Image1[i] = app::named<QLabel>(this, QStringLiteral("Image1(%1)").arg(i));
        Image1[i]->setPixmap(tickPicture(i == 0));
        Image1[i]->hide();
    }

    // Has to run before wire(), which connects Command13, Command14 and Command15 created there.
    buildSheetPanel();
    wire();
}

// Defined here because the header only declares QPrinter, and the unique_ptr needs the complete
// type to delete it.
frm维修材料领用单查询::~frm维修材料领用单查询() = default;

QSize frm维修材料领用单查询::sizeHint() const {
    return {Twips::toPixelsX(kDesignWidth), Twips::toPixelsY(kDesignHeight)};
}

void frm维修材料领用单查询::wire() {
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
}

void frm维修材料领用单查询::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    // The status bar and the bottom bar are aligned to the bottom edge.
    const int statusHeight = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - statusHeight, width(), statusHeight);
    const int barHeight = Twips::toPixelsY(kBarHeight);
    Picture1->setGeometry(0, height() - statusHeight - barHeight, width(), barHeight);
    Picture1_Resize();
}

void frm维修材料领用单查询::Picture1_Resize() {
    const QRect grid = MSFlexGrid1->geometry();
    // The grid ends 90 twips short of the window's right edge and at the top of the bottom bar. In
    // a very small window the differences turn negative, so they stop at 0.
    MSFlexGrid1->resize(std::max(0, width() - grid.left() - Twips::toPixelsX(90)),
                        std::max(0, Picture1->y() - grid.top()));
    // Read again because the resize has just changed it. The panel is then centred by the grid's
    // new size: with a grid 1000 pixels wide and a panel of 763, its left is 118.
    const QRect g = MSFlexGrid1->geometry();
    Picture3->move((g.width() - Picture3->width()) / 2, g.top() + (g.height() - Picture3->height()) / 2);
    Command2->move(Picture1->width() - Twips::toPixelsX(1895), Command2->y());
}

void frm维修材料领用单查询::Form_Load() {
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kGridFormat, FlexGrid::PadBlanks::InFont);
    // The format string ends with "|", which adds a column 10 without a header after the ten named
    // ones; it is hidden by a width of 0.
    MSFlexGrid1->setColWidth(MSFlexGrid1->cols() - 1, 0);
    MSFlexGrid1->setColAlignment(kRequisitionColTick, FlexGrid::CellAlign::Centre);
    读入领用人信息();
    查询();
}

void frm维修材料领用单查询::读入领用人信息() {
    // Cleared first, so that loading again does not list the staff twice.
    DepartmentStaff.clear();
    QSet<QString> seen;
    const db::Statement staff = app::CandidateStatement(QStringLiteral("岗位信息new.职能部门代号 = ?"),
                                                        {app::Login().CurrentDeptCode});
    const db::Status read = db::forEach(staff.sql, staff.args, [&](const db::Rows& row) {
        // A member holding two posts is listed once.
        if (!seen.contains(row.text(0))) {
            seen.insert(row.text(0));
            DepartmentStaff.append({row.text(0), row.text(1)});
        }
    });
    // Sorted even after a failed read: the members read until then stay usable in the recipient
    // list, and the error is shown afterwards.
    app::SortByCode(DepartmentStaff, [](const DepartmentStaffEntry& e) { return e.工号; });
    if (!read)
        app::ShowSystemError(read.error());
}

void frm维修材料领用单查询::查询() {
    RequisitionFilter filter;
    filter.uncollectedOnly = Option1[0]->isChecked();
    filter.byRecipient = Check1->isChecked();
    filter.recipientText = Text1->text();
    filter.byOrder = Check2->isChecked();
    filter.orderNo = Text2->text();
    filter.departmentCode = app::Login().CurrentDeptCode;
    const std::optional<db::Statement> statement = RequisitionStatement(filter);
    // Without a usable staff number in the recipient box there is no statement. The grid keeps its
    // rows and ticks, and the wait cursor has not been set yet.
    if (!statement) {
        platform::MsgBox::show(QStringLiteral("领用人信息不全"));
        return;
    }

    platform::WaitCursor wait;
    // New rows are unticked: no row data, and the blank mark is no picture at
    // all. The headers' widths came from another platform's font: a shown
    // column widens to its longest text here, and never narrows.
    const db::Result<int> filled = app::FillGridRows(
        *MSFlexGrid1, *statement,
        [](FlexGrid& grid, int row, const db::Rows& record) {
            // The eight texts go to columns 2 to 9, after the row number and an empty tick cell.
            // Their order must agree with RequisitionColumn, which finds the number in column 6
            // and the collection date in column 9.
            const QStringList t = RequisitionRowTexts(record);
            grid.setRowTexts(row, {app::RowNumber(row), QStringView(), t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]});
            return true;
        },
        {0, MSFlexGrid1->cols() - 2, /*currentOnLast=*/true});
    if (!filled)
        return app::ShowSystemError(filled.error());
    if (*filled > 0)
        MSFlexGrid1->setCol(kRequisitionColTick);
}

bool frm维修材料领用单查询::ticked(int row) const {
    // Row 0 is the header and is never ticked, nor is a row outside the grid. A row without data
    // counts as unticked, since an empty QVariant converts to false.
    return row >= 1 && row < MSFlexGrid1->rows() && MSFlexGrid1->rowData(row).toBool();
}

void frm维修材料领用单查询::setTicked(int row, bool on) {
    // Data and picture must change together: ticked() reads only the data, the user sees only the
    // picture. An empty QPixmap takes the mark away.
    MSFlexGrid1->setRowData(row, on);
    MSFlexGrid1->setCellPicture(row, kRequisitionColTick, on ? Image1[0]->pixmap() : QPixmap());
}

void frm维修材料领用单查询::Text1_Change() {
    List1->hide();
    List1->clear();
    const QString typed = Text1->text();
    // Only the name is searched. An empty box matches everyone, because every string contains the
    // empty one, so clearing the text offers the whole department.
    for (const DepartmentStaffEntry& staff : DepartmentStaff)
        if (staff.姓名.contains(typed))
            List1->addItem(staff.工号 + QLatin1Char(' ') + staff.姓名);
    if (List1->count() > 0) {
        List1->show();
        List1->raise();
    }
}

void frm维修材料领用单查询::List1_Click() {
    QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    // If this changes the text, Text1_Change runs at once and clears List1, which deletes `item`;
    // it must not be used after this call. The hide below also covers an unchanged text, for which
    // no signal comes.
    Text1->setText(item->text());
    List1->hide();
}

void frm维修材料领用单查询::MSFlexGrid1_Click() {
    if (MSFlexGrid1->rows() <= 1)
        return;
    const int row = MSFlexGrid1->row();
    // Row 0 means there is no data row to tick. As ticks are set only here, a row with a text in
    // column 9 can never get one.
    if (row < 1 || !MSFlexGrid1->textMatrix(row, kRequisitionColCollected).isEmpty())
        return;  // a collected requisition is not printed again
    MSFlexGrid1->setCol(kRequisitionColTick);
    setTicked(row, !ticked(row));
}

void frm维修材料领用单查询::Command3_Click() { 查询(); }

void frm维修材料领用单查询::Command2_Click() { app::CloseWindow(this); }

QString frm维修材料领用单查询::statusPanelText(int panel) const {
    // Takes 1 or 2, as in the panels' names; another number gives an empty string.
    return panel >= 1 && panel <= 2 ? statusPanels_[panel - 1]->text() : QString();
}

}  // namespace repair
