/*
 * Creates the order window's controls in code, ties their signals to handlers and refits the sheet
 * as the window changes size. Positions are written in twips and become pixels on placing. The
 * constructor works in dependency order: the panel, the sheet and the strip, then the edit
 * trackers, which need Text1 filled, then the signals. Form_Load lists the department and sets the
 * date, which fills the order list. From there clicks in the lists, the boxes and the calendar all
 * end in the sheet's boxes: a box's read-only flag decides whether a pick may write it, and
 * shownId_ and equipmentCode_ tell what the texts belong to.
 */
#include "equipment/orders/order_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>

#include "app/codes.h"
#include "app/globals.h"
#include "app/line_breaks.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "equipment/in_service.h"
#include "output/fixed_page.h"
#include "platform/clock.h"
#include "platform/drop_down_list.h"
#include "platform/fonts.h"
#include "platform/list_view.h"
#include "platform/month_drop_down.h"
#include "platform/twips.h"

namespace equipment {

using app::named;
using platform::Twips;

namespace {

constexpr int kSheetWidth = 11415;  // twips
constexpr int kSheetHeight = 7695;
constexpr int kScrollWidth = 255;
// The panel is designed higher than the sheet, so an uncut panel shows it whole.
constexpr int kPanelWidth = kSheetWidth + kScrollWidth + 120;
constexpr int kPanelHeight = kSheetHeight + 300;
constexpr int kWindowWidth = kPanelWidth + 300;
// Less the 480 twips above the list and the 560 of the strip, 9300 leaves 8260, so the panel of
// 7695 + 300 = 7995 stands uncut at the designed size.
constexpr int kWindowHeight = 9300;
constexpr int kStripHeight = 560;
constexpr int kListTop = 480;

int px(int twips) { return Twips::toPixelsX(twips); }
int py(int twips) { return Twips::toPixelsY(twips); }

// No width or height is kept, because buildSheet lets the label take its size from its caption;
// left and top are twips on the sheet.
struct LabelDesign {
    const char* caption;
    int left, top;
    double size;
    bool bold;
};

// A row's position is its index in Label2, so rows can't be reordered freely: Form_Load writes the
// company title into row 0. A row too few still compiles and leaves a null caption at the end.
constexpr LabelDesign kLabels[kSheetLabelCount] = {
    {"公司", 2790, 330, 10.5, true},
    {"设备、设施养护任务单", 1470, 870, 15, true},
    {" ", 1620, 660, 12, true},
    {"维保日期", 6060, 270, 9, false},
    {"编号", 8400, 270, 9, false},
    {"设备设施名称", 6060, 600, 9, false},
    {"维保人(单位)", 6060, 930, 9, false},
    {"计划编号", 6030, 1260, 9, false},
    {"维保内容及要求：", 180, 1590, 9, false},
    {"维保情况：", 180, 4290, 9, false},
    {"完成时间", 210, 6990, 9, false},
    {"完成人", 3540, 6990, 9, false},
    {"验收人", 6810, 6990, 9, false},
    {"出单人：", 120, 7365, 9, false},
    {"出单日期：", 2730, 7365, 9, false},
    {"销单人：", 5640, 7365, 9, false},
    {"销单日期：", 8370, 7365, 9, false},
};

// Each row holds the two end points, x1, y1, x2, y2, in twips on the sheet. The index is the
// line's place in Line1 and in its object name, so a new line belongs at the end, with
// kSheetLineCount raised.
constexpr int kLines[kSheetLineCount][4] = {
    {120, 180, 11190, 180},     // 0 top
    {5970, 1170, 11190, 1170},  // 1
    {120, 180, 120, 7230},      // 2 left border
    {5970, 180, 5970, 1500},    // 3
    {11190, 180, 11190, 7240},  // 4 right border
    {6840, 180, 6840, 510},     // 5
    {5970, 510, 11190, 510},    // 6
    {8340, 180, 8340, 510},     // 7
    {8790, 180, 8790, 510},     // 8
    {7200, 510, 7200, 1170},    // 9
    {5970, 840, 11190, 840},    // 10
    {6810, 1170, 6810, 1500},   // 11
    {120, 1500, 11190, 1500},   // 12
    {120, 4230, 11190, 4230},   // 13
    {120, 6900, 11190, 6900},   // 14
    {120, 7230, 11190, 7230},   // 15 bottom
    {3450, 6900, 3450, 7230},   // 16
    {990, 6900, 990, 7230},     // 17
    {4170, 6900, 4170, 7230},   // 18
    {6720, 6900, 6720, 7230},   // 19
    {7410, 6900, 7410, 7230},   // 20
    {120, 1830, 11190, 1830},   // 21
    {120, 4500, 11190, 4500},   // 22
};

}  // namespace

frm养护单管理::frm养护单管理(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm养护单管理"), QStringLiteral("养护单管理"));
    // Qt holds back the resize event of a widget that isn't shown yet. That matters here, since
    // resizeEvent uses Picture2, which buildStrip makes further down.
    resize(px(kWindowWidth), py(kWindowHeight));

    Label1[0] = named<QLabel>(this, QStringLiteral("Label1(0)"), QStringLiteral("部门"));
    Twips::place(Label1[0], 120, 120, 420, 240);
    Combo1 = named<QComboBox>(this, QStringLiteral("Combo1"));
    Twips::place(Combo1, 600, 90, 3000, 300);
    Label1[1] = named<QLabel>(this, QStringLiteral("Label1(1)"), QStringLiteral("月份"));
    Twips::place(Label1[1], 3840, 120, 420, 240);
    DTPicker1 = named<QDateEdit>(this, QStringLiteral("DTPicker1"));
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DTPicker1->setCalendarPopup(true);
    Twips::place(DTPicker1, 4320, 90, 1700, 300);
    Check1 = named<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("只显示未完成的养护单"));
    Check1->setChecked(true);
    Twips::place(Check1, 6300, 90, 3200, 300);

    ListView1 = named<platform::ListView>(this, QStringLiteral("ListView1"));
    // The two names widest, the dates alike, the ID all but hidden.
    ListView1->setColumns({QStringLiteral("序"), QStringLiteral("养护单编号"), QStringLiteral("设备、设施名称"),
                           QStringLiteral("维修养护人（单位）"), QStringLiteral("维保日期"), QStringLiteral("派单日期"),
                           QStringLiteral("完成日期"), QStringLiteral("销单日期"), QString()},
                          {500, 1300, 2500, 2500, 1150, 1150, 1150, 1150, 15});
    // The ID is for the window, not the user: a header keeps its sections
    // wider than the design's 15 twips, and the last one takes the spare width.
    ListView1->setColumnHidden(8, true);
    ListView1->move(px(90), py(kListTop));

    // Made after ListView1, so as the later sibling it is stacked over the list and covers it when
    // shown. Its width stays as set here; Picture2_Resize changes the height and the position.
    Picture3 = named<QFrame>(this, QStringLiteral("Picture3"));
    Picture3->setFrameShape(QFrame::Box);
    Picture3->setLineWidth(1);
    Picture3->resize(px(kPanelWidth), py(kPanelHeight));
    Picture3->setAutoFillBackground(true);
    Picture3->hide();
    for (int i = 0; i < 2; ++i) {
        // The sheet's shadow on the panel.
        Shape1[size_t(i)] = named<QFrame>(Picture3, QStringLiteral("Shape1(%1)").arg(i));
        Shape1[size_t(i)]->setStyleSheet(QStringLiteral("background: #808080"));
        Shape1[size_t(i)]->hide();
    }
    VScroll1 = named<QScrollBar>(Picture3, QStringLiteral("VScroll1"), Qt::Vertical);
    VScroll1->hide();
    buildSheet();
    buildStrip();
    savedBoxes_ = app::UnsavedEdits(
        {Text1[kPlannedDayBox], Text1[kEquipmentBox], Text1[kMaintainerBox], Text1[kContentBox]});
    // Pieces may share a name: a pick of another piece is an edit though the box reads the same.
    savedBoxes_.watch([this] { return QVariant(equipmentCode_); });
    // The number box is in neither tracker, as setEditable keeps it read-only and nobody can type
    // in it.
    stepBoxes_ = app::UnsavedEdits({Text1[kResultBox], Text1[kDoneDayBox], Text1[kDoneByBox], Text1[kAcceptedByBox],
                                    Text1[kDispatcherBox], Text1[kDispatchDayBox], Text1[kCloserBox],
                                    Text1[kCloseDayBox]});
    // The department, the month and the filter choose what is listed.
    NotWork({Combo1, DTPicker1, Check1});
    // Connected last, so that the values set while building, such as the picker's first date, run
    // no handler on a half-built window.
    wire();
}

frm养护单管理::~frm养护单管理() = default;

// The order of creation is also the stacking order: lines and labels lie lowest, the boxes above
// them, and the button, the equipment list and the calendar on top, where they can drop over the
// boxes.
void frm养护单管理::buildSheet() {
    Picture1 = named<QWidget>(Picture3, QStringLiteral("Picture1"));
    Picture1->resize(px(kSheetWidth), py(kSheetHeight));
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);

    for (int i = 0; i < kSheetLineCount; ++i)
        Line1[size_t(i)] = new output::PageLine(Picture1, QStringLiteral("Line1(%1)").arg(i), kLines[i][0],
                                                kLines[i][1], kLines[i][2], kLines[i][3]);
    for (int i = 0; i < kSheetLabelCount; ++i) {
        const LabelDesign& d = kLabels[i];
        auto* label = new output::PageLabel(Picture1, QStringLiteral("Label2(%1)").arg(i));
        QFont font = platform::NamedFont(QStringLiteral("宋体"), d.size);
        font.setBold(d.bold);
        label->setFont(font);
        label->setText(QString::fromUtf8(d.caption));
        // Each label fits its width to its caption.
        label->setTwipGeometry(d.left, d.top, 0, 0);
        label->adjustSize();
        Label2[size_t(i)] = label;
    }
    const QFont boxFont = platform::NamedFont(QStringLiteral("宋体"), 9);
    for (int i = 0; i < kSheetBoxCount; ++i) {
        const QRect place = SheetBoxTwips(i);
        QWidget* box = nullptr;
        // These two boxes are QPlainTextEdit and the rest QLineEdit. boxText, setBoxText,
        // setBoxEditable and boxOpen test for the first and cast to the second without a check, so
        // a third kind of widget here would break all four.
        if (i == kContentBox || i == kResultBox) {
            auto* multi = new QPlainTextEdit(Picture1);
            multi->setFrameShape(QFrame::NoFrame);
            multi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            multi->setTabChangesFocus(true);
            // Mouse presses in a QPlainTextEdit reach its viewport, not the widget itself, so
            // without this filter a click in the text would not arrive at Text1_Click.
            multi->viewport()->installEventFilter(this);
            box = multi;
        } else {
            auto* line = new QLineEdit(Picture1);
            app::ShowFilledTextFromStart(line);
            line->setFrame(false);
            line->setTextMargins(0, 0, 0, 0);
            box = line;
        }
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        box->setFont(boxFont);
        Twips::place(box, place.left(), place.top(), place.width(), place.height());
        box->installEventFilter(this);
        Text1[size_t(i)] = box;
    }
    const QRect equipment = SheetBoxTwips(kEquipmentBox);
    Command8 = named<QToolButton>(Picture1, QStringLiteral("Command8"));
    Command8->setArrowType(Qt::DownArrow);
    // QRect::right() is left + width - 1, hence the + 1: a box from 100 with width 50 has right()
    // 149 and its edge at 150. The button sits inside that edge, over the end of the name box.
    Command8->setGeometry(px(equipment.right() + 1) - py(210), py(equipment.top()), py(210), py(210));
    Command8->hide();
    List1 = named<platform::DropDownList>(Picture1, QStringLiteral("List1"));
    // At least as wide as the name box; wider for a longer name.
    List1->setMinimumWidth(px(equipment.width()));
    List1->hide();
    MonthView1 = named<platform::MonthDropDown>(Picture1, QStringLiteral("MonthView1"));
}

void frm养护单管理::buildStrip() {
    Picture2 = named<QWidget>(this, QStringLiteral("Picture2"));
    Command9 = app::NewButton(Picture2, QStringLiteral("Command9"), QStringLiteral("查看养护单"));
    Command1 = app::NewButton(Picture2, QStringLiteral("Command1"), QStringLiteral("新增养护单"));
    Command2 = app::NewButton(Picture2, QStringLiteral("Command2"), QStringLiteral("保存养护单"));
    Command3 = app::NewButton(Picture2, QStringLiteral("Command3"), QStringLiteral("作废养护单"));
    Command4 = app::NewButton(Picture2, QStringLiteral("Command4"), QStringLiteral("打印养护单"));
    Command5 = app::NewButton(Picture2, QStringLiteral("Command5"), QStringLiteral("派单"));
    Command6 = app::NewButton(Picture2, QStringLiteral("Command6"), QStringLiteral("销单"));
    Command7 = app::NewButton(Picture2, QStringLiteral("Command7"), QStringLiteral("退出"));
    int left = 120;
    for (QPushButton* b : {Command9, Command1, Command2, Command3, Command4, Command5, Command6, Command7}) {
        Twips::place(b, left, 90, 1300, 380);
        // Leaving is the one thing possible before an order is chosen; the other buttons start
        // disabled and are enabled by the handlers as the state allows.
        b->setEnabled(b == Command7);
        left += 1420;
    }
    // Whether a new order is being entered is kept in this object alone, and entering() asks it.
    adding_ = app::AddMode(Command1, QStringLiteral("新增养护单"), QStringLiteral("取消新增"));
}

void frm养护单管理::wire() {
    // activated comes from the user's choice and not from setCurrentIndex, so code may reset the
    // department without running the handler. dateChanged and valueChanged below do fire on
    // changes by code, which is why those are made under a QSignalBlocker.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { DTPicker1_Change(); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& day) { MonthView1_DateClick(day); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    ListView1->onItemClick = [this](int row) { ListView1_ItemClick(row); };
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(Command8, &QToolButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

// Text1_Click runs before the box itself sees the press. The event is then passed on and not
// swallowed, so the click still sets the cursor and the focus.
bool frm养护单管理::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < kSheetBoxCount; ++i) {
            QWidget* box = Text1[size_t(i)];
            auto* multi = qobject_cast<QPlainTextEdit*>(box);
            if (watched == box || (multi && watched == multi->viewport())) {
                Text1_Click(i);
                break;
            }
        }
    }
    return app::ChildWindow::eventFilter(watched, event);
}

void frm养护单管理::Form_Load() {
    app::CenterInMdiClient(this);
    const db::Statement inService = InService();
    // The user's own department is the only one that can appear, and it does so only with
    // equipment that passes the InService condition. That condition stands first in the WHERE, so
    // its arguments must come before the department code, or the placeholders would be bound to
    // the wrong values.
    db::Status read = db::forEach(
        QStringLiteral("SELECT DISTINCT 职能部门new.职能部门编号, 职能部门new.职能部门名称"
                       " FROM 设备 INNER JOIN 职能部门new ON 设备.部门编号 = 职能部门new.职能部门编号"
                       " WHERE ") +
            inService.sql + QStringLiteral(" AND 职能部门new.职能部门编号 = ?"),
        inService.args + QVariantList{app::Login().CurrentDeptCode},
        [&](const db::Rows& row) { Combo1->addItem(row.text(0) + QLatin1Char(' ') + row.text(1)); });
    // QComboBox selects the first item added to an empty box by itself. Taking that back leaves
    // the department open until the user picks one, and chosenDepartment() returns an empty string
    // until then.
    Combo1->setCurrentIndex(-1);
    if (!read)
        app::ShowSystemError(read.error());
    Label2[0]->setText(app::AppGlobals().CompanyTitle);
    Label2[0]->adjustSize();
    {
        // The handler is called once by hand below. Left to the signal, it would run a second time
        // when the date changes, and not at all if the picker already held today.
        const QSignalBlocker quiet(DTPicker1);
        DTPicker1->setDate(platform::Clock::today());
    }
    DTPicker1_Change();
    calendarBox_ = kPlannedDayBox;
}

// --- the frame ------------------------------------------------------------------

void frm养护单管理::DTPicker1_Change() {
    const QDate day = DTPicker1->date();
    MonthView1->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    // The calendar is bound to the chosen month, so a day picked for a box falls in the month the
    // list is showing.
    MonthView1->setDateRange(FirstOfMonth(day), LastOfMonth(day));
    显示养护单();
}

// A press on any box first closes whatever was dropped down, so the calendar and the equipment
// list don't stay open over another box. Then the four date boxes open the calendar, if they take
// typing.
void frm养护单管理::Text1_Click(int index) {
    MonthView1->hide();
    List1->hide();
    // A box that takes no typing takes no pick either: the calendar stays
    // shut over what is stored.
    if (!boxOpen(index))
        return;
    switch (index) {
    case kPlannedDayBox:
    case kCloseDayBox: MonthView1->dropUnder(Text1[size_t(index)], std::nullopt, Qt::AlignRight); break;
    case kDoneDayBox:
    case kDispatchDayBox: MonthView1->dropUnder(Text1[size_t(index)], std::nullopt, Qt::AlignLeft); break;
    default: return;
    }
    // Reached by the date boxes alone. A click elsewhere keeps the former target, which does no
    // harm as the calendar is hidden by then.
    calendarBox_ = index;
}

void frm养护单管理::MonthView1_DateClick(const QDate& day) {
    MonthView1->hide();
    // The box is tested again at the moment of writing, so a day can't overwrite a box that has
    // become read-only. Days are written with leading zeros, as in 2024-03-05.
    if (boxOpen(calendarBox_))
        setBoxText(calendarBox_, day.toString(QStringLiteral("yyyy-MM-dd")));
}

void frm养护单管理::List1_Click() {
    const QListWidgetItem* item = List1->currentItem();
    List1->hide();
    if (!item || !equipmentOpen())
        return;
    // The item carries the equipment's code at 0 and its name at 1. The sheet shows the name and
    // equipmentCode_ keeps the code, so both must change together; value() yields an empty string
    // for a missing entry.
    const QStringList piece = item->data(Qt::UserRole).toStringList();
    setBoxText(kEquipmentBox, piece.value(1));
    equipmentCode_ = piece.value(0);
}

// Without unsaved work the clicked order is simply shown. With it, the selection goes back to the
// order being edited, or to no row for a new one, while the user is asked; a refusal leaves both
// the sheet and that selection as they were.
void frm养护单管理::ListView1_ItemClick(int row) {
    // The ID is read before anything is asked, because the row number may mean another order
    // afterwards.
    const qint64 clicked = ListView1->text(row, kOrderIdColumn).toLongLong();
    if (!UnsavedWork().isEmpty()) {
        // The order on the sheet clicked again keeps its typing.
        if (!entering() && clicked == shownId_) {
            Command9->setEnabled(true);
            return;
        }
        // Until the question is answered the list shows the order of the work.
        ListView1->selectRow(entering() ? -1 : rowOfOrder(shownId_));
        if (!app::MayLeaveWork(*this))
            return;
        // Saving or dropping the work may have refilled the list, so the clicked order is looked
        // up by its ID and not by the old row. The selection must be in place before the sheet is
        // filled.
        ListView1->selectRow(rowOfOrder(clicked));
    }
    显示维保单();
    Command9->setEnabled(true);
}

int frm养护单管理::rowOfOrder(qint64 id) const {
    for (int row = 0; row < ListView1->rowCount(); ++row)
        if (ListView1->text(row, kOrderIdColumn) == QString::number(id))
            return row;
    return -1;
}

// --- layout ---------------------------------------------------------------------

QSize frm养护单管理::sizeHint() const { return {px(kWindowWidth), py(kWindowHeight)}; }

void frm养护单管理::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    // The strip keeps to the window's bottom edge and spans its width.
    Picture2->setGeometry(0, height() - py(kStripHeight), width(), py(kStripHeight));
    // Has to follow the strip's placing, as the space for the list and the panel is measured from
    // Picture2->y().
    Picture2_Resize();
}

// Shares out the height above the strip. In a window 9300 twips high, room is 9300 - 560 - 480 =
// 8260, so the panel keeps 7995 and is centred at about 480 + 132 = 612. At 8000 high room is
// 6960: the panel shrinks to that, starts at the list's top, and Picture3_Resize adds the scroll
// bar.
void frm养护单管理::Picture2_Resize() {
    const int free = Picture2->y();
    ListView1->resize(std::max(0, width() - ListView1->x() - px(90)), std::max(0, free - ListView1->y()));
    const int designed = py(kPanelHeight);
    // The sheet lies between the filter row and the strip, never over the
    // department, the month or the check box; it takes its designed height
    // again whenever there is room.
    const int room = std::max(0, free - ListView1->y());
    const int height = std::min(designed, room);
    const int left = (width() - Picture3->width()) / 2;
    const int top = ListView1->y() + (height == designed ? (room - designed) / 2 : 0);
    Picture3->setGeometry(left, top, Picture3->width(), height);
    Picture3_Resize();
}

// Works on the contents rectangle, which leaves out the panel's border. A sheet lower than that is
// centred without a bar; one as high or higher starts at the top and gets the bar.
void frm养护单管理::Picture3_Resize() {
    const QRect inner = Picture3->contentsRect();
    const int sheetLeft = inner.left() + px(60);
    if (inner.height() > Picture1->height()) {
        Picture1->move(sheetLeft, inner.top() + (inner.height() - Picture1->height()) / 2);
        VScroll1->hide();
    } else {
        Picture1->move(sheetLeft, inner.top());
        VScroll1->setGeometry(inner.right() + 1 - px(kScrollWidth), inner.top(), px(kScrollWidth), inner.height());
        {
            // The sheet has just been put at the top, so the bar is set to match without
            // VScroll1_Change moving it in between. Each resize of a cut panel therefore scrolls
            // back to the top.
            const QSignalBlocker quiet(VScroll1);
            // The range is the hidden part in pixels: a sheet of 513 in a panel of 400 gives 0 to
            // 113, and at 113 the sheet's bottom edge meets the panel's.
            VScroll1->setRange(0, Picture1->height() - inner.height());
            VScroll1->setPageStep(inner.height());
            VScroll1->setValue(0);
        }
        VScroll1->show();
        VScroll1->raise();
    }
}

// The scroll value is how many pixels of the sheet lie above the panel's top edge, so a larger
// value moves the sheet up.
void frm养护单管理::VScroll1_Change() {
    Picture1->move(Picture1->x(), Picture3->contentsRect().top() - VScroll1->value());
}

// --- the sheet's boxes ----------------------------------------------------------

QString frm养护单管理::boxText(int index) const {
    QWidget* box = Text1[size_t(index)];
    // Multi-line text leaves with CR LF breaks, the counterpart of setBoxText, which turns them
    // into the editor's single LF.
    if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
        return app::WithCrLf(multi->toPlainText());
    return static_cast<QLineEdit*>(box)->text();
}

void frm养护单管理::setBoxText(int index, const QString& text) {
    QWidget* box = Text1[size_t(index)];
    if (auto* multi = qobject_cast<QPlainTextEdit*>(box)) {
        QString shown = text;
        // replace() works in place, hence the copy of the const argument.
        multi->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else {
        static_cast<QLineEdit*>(box)->setText(text);
    }
}

// Read-only rather than disabled, so a closed box can still be scrolled and its text selected. The
// flag is also the only record of the state: boxOpen reads it back for every pick.
void frm养护单管理::setBoxEditable(int index, bool on) {
    QWidget* box = Text1[size_t(index)];
    if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
        multi->setReadOnly(!on);
    else
        static_cast<QLineEdit*>(box)->setReadOnly(!on);
}

void frm养护单管理::setEditable(const std::array<bool, kSheetBoxCount>& editable) {
    // A state change closes the calendar: a click meant for the boxes below
    // it picks no day.
    MonthView1->hide();
    // The number box stays closed whatever the caller asks for; setBoxText can still fill it. The
    // equipment button and list below depend on the flags set in this loop.
    for (int i = 0; i < kSheetBoxCount; ++i)
        setBoxEditable(i, editable[size_t(i)] && i != kNumberBox);
    // The pick writes the name box: it goes with the box's typing.
    Command8->setEnabled(equipmentOpen());
    if (!equipmentOpen())
        List1->hide();
}

bool frm养护单管理::boxOpen(int index) const {
    const QWidget* box = Text1[size_t(index)];
    if (const auto* multi = qobject_cast<const QPlainTextEdit*>(box))
        return !multi->isReadOnly();
    return !static_cast<const QLineEdit*>(box)->isReadOnly();
}

bool frm养护单管理::equipmentOpen() const { return boxOpen(kEquipmentBox); }

// Emptying comes before markSaved, so that the blank sheet is what later typing is compared with.
// equipmentCode_ belongs to it, since savedBoxes_ watches the code too: cleared afterwards, it
// would count as an edit.
void frm养护单管理::emptyBoxes() {
    for (int i = 0; i < kSheetBoxCount; ++i)
        setBoxText(i, QString());
    equipmentCode_.clear();
    planLine_ = QVariant();
    savedBoxes_.markSaved();
    stepBoxes_.markSaved();
}

void frm养护单管理::focusBox(int index) { Text1[size_t(index)]->setFocus(); }

// The combo items read "code name", as Form_Load joins them, and the code is taken back out of
// that text. An empty result means no department is chosen.
QString frm养护单管理::chosenDepartment() const {
    return Combo1->currentIndex() < 0 ? QString() : app::CodeOf(Combo1->currentText());
}

QString frm养护单管理::chosenMonth() const { return OrderMonthText(DTPicker1->date()); }

bool frm养护单管理::entering() const { return adding_.on(); }

// The button's caption is the state itself, with no flag beside it. Code that opens or closes the
// sheet must set exactly this text, and rewording it in one place alone would leave viewing()
// false.
bool frm养护单管理::viewing() const { return Command9->text() == QStringLiteral("关闭查看"); }

}  // namespace equipment
