/*
 * Lists the not yet confirmed orders of one of the user's areas and confirms one of them with a
 * follow-up note. Choosing an area loads its offices, and these decide which rows fill
 * MSFlexGrid1. Clicking a row reads that order afresh, fills the sheet in Picture2 and remembers
 * its id and number; the panel Picture1 then covers the list for the note. Confirming works on the
 * remembered id rather than on the current row, and takes the order out of the list. The note in
 * Text1 is tracked as unsaved work, so moving to another row first passes a gate that may refuse.
 */
#include "repair/visits/completion_confirmation_window.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "app/user_scope.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "repair/visits/completion_confirmation_list.h"
#include "repair/visits/completion_confirmation_sheet.h"
#include "repair/visits/visit_list.h"
#include "repair/visits/visit_rules.h"

namespace repair {

using app::named;
using app::NewButton;
using platform::Twips;

// Widgets must exist before wire() connects them, installs the filters and hands Text1 to note_.
// Reading the areas waits for Form_Load.
frm维修服务任务单确认::frm维修服务任务单确认(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm维修服务任务单确认"), QStringLiteral("维修服务任务单完成确认"));
    build();
    wire();
}

frm维修服务任务单确认::~frm维修服务任务单确认() = default;

void frm维修服务任务单确认::build() {
    Label1_67 = named<QLabel>(this, QStringLiteral("Label1(67)"), QStringLiteral("未确认的维修服务任务单"));
    QFont bold = Label1_67->font();
    bold.setBold(true);
    bold.setPointSizeF(10.5);
    Label1_67->setFont(bold);
    Combo1 = named<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(Twips::toPixelsX(2400));
    Text3 = named<QLineEdit>(this, QStringLiteral("Text3"));
    // Read-only because the text follows the clicked row: MSFlexGrid1_Click replaces this starting
    // text with the office of the order.
    Text3->setReadOnly(true);
    Text3->setText(QStringLiteral("管理处"));
    Text3->setMinimumWidth(Twips::toPixelsX(2400));
    MSFlexGrid1 = named<platform::FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    Picture3 = named<QFrame>(this, QStringLiteral("Picture3"));
    Command3 = NewButton(Picture3, QStringLiteral("Command3"), QStringLiteral("详细"));
    Command2 = NewButton(Picture3, QStringLiteral("Command2"), QStringLiteral("退出"));
    // Stays disabled until a row has been clicked, so the panel is not opened by this button over
    // an unfilled sheet.
    Command3->setEnabled(false);
    Picture3->setFixedHeight(Twips::toPixelsY(500));
    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginAndClock);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* top = new QHBoxLayout;
    top->addWidget(Label1_67);
    top->addSpacing(12);
    top->addWidget(named<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("区域")));
    top->addWidget(Combo1);
    top->addWidget(Text3);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(top);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(Picture3);
    layout->addWidget(StatusBar1);

    // The panel and the bar's buttons are placed by their Resize handlers.
    Picture1 = named<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    Picture1->hide();
    // A child of Picture1, so the panel clips it and VScroll1_Change can scroll the sheet just by
    // moving it.
    Picture2 = named<ConfirmationSheet>(Picture1, QStringLiteral("Picture2"));
    VScroll1 = named<QScrollBar>(Picture1, QStringLiteral("VScroll1"), Qt::Vertical);
    auto* prompt = named<QLabel>(Picture1, QStringLiteral("Label1(33)"),
                                 QStringLiteral("请输入您再次回访所了解到的情况"));
    prompt->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    // The sheet's width is used here, so Picture2 needs its size by now. The gap to its right also
    // holds VScroll1, which Picture1_Resize puts directly at the sheet's right edge.
    prompt->move(Picture2->width() + Twips::toPixelsX(400), Twips::toPixelsY(120));
    prompt->adjustSize();
    Text1 = named<QPlainTextEdit>(Picture1, QStringLiteral("Text1"));
    // Uses the prompt's height, which is right only after adjustSize() above has fitted the label
    // to its bold text.
    Text1->move(prompt->x(), prompt->y() + prompt->height() + Twips::toPixelsY(60));
    Command1 = NewButton(Picture1, QStringLiteral("Command1"), QStringLiteral("确认"));
    Command4 = NewButton(Picture1, QStringLiteral("Command4"), QStringLiteral("取消"));
}

void frm维修服务任务单确认::wire() {
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    // Neither frame is a class of its own with a resizeEvent, so their resizes are caught by this
    // window's eventFilter.
    Picture1->installEventFilter(this);
    Picture3->installEventFilter(this);
    note_ = app::UnsavedEdits({Text1});
    // The area and its office choose what is listed.
    NotWork({Combo1, Text3});
}

// Lays out the children of the two frames after a size change. The event is then handed to the
// base class, which decides whether it goes further.
bool frm维修服务任务单确认::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == Picture1)
            Picture1_Resize();
        else if (watched == Picture3)
            Picture3_Resize();
    }
    return app::ChildWindow::eventFilter(watched, event);
}

void frm维修服务任务单确认::setUpList() { SetUpConfirmationList(*MSFlexGrid1); }

// The list's columns are set up before the areas are read, because LoadUserAreas already fills the
// list for the first area. The number of areas in Combo1 then decides whether the window is of use
// to this user or is refused.
void frm维修服务任务单确认::Form_Load() {
    const platform::WaitCursor wait;
    setUpList();
    LoadUserAreas();
    if (Combo1->count() > 0) {
        for (int c = 0; c < Picture2->MSFlexGrid2->cols(); ++c)
            Picture2->MSFlexGrid2->setFixedAlignment(c, platform::FlexGrid::CellAlign::Centre);
        StatusBar1->showLogin();
        StatusBar1->setPanelText(2, app::Login().CurrentPostName + QLatin1Char(' ') + app::Login().CurrentStaffName);
    } else {
        app::RefuseUserWithoutArea({});
    }
}

// Fills Combo1 with the user's areas and lists the first one. After a failed read the combo stays
// empty, which Form_Load takes as having no area.
void frm维修服务任务单确认::LoadUserAreas() {
    Combo1->clear();
    const auto areas = app::ManagedAreas(app::Login().CurrentStaffNo);
    if (!areas) {
        app::ShowSystemError(areas.error());
        return;
    }
    for (const app::ManagedArea& area : *areas)
        Combo1->addItem(area.text());
    if (Combo1->count() > 0) {
        // Setting the index in code does not emit activated, which answers to the user's choice
        // alone. Combo1_Click is therefore called by hand.
        Combo1->setCurrentIndex(0);
        Combo1_Click();
    }
}

void frm维修服务任务单确认::LoadAreaOffices(const QString& areaCode) {
    // Emptied before the query, so a failed read cannot leave the offices of the previous area in
    // force. Combo1_Click then handles the empty list like an area without offices.
    offices_.clear();
    const auto offices = app::ManagedOffices(app::Login().CurrentStaffNo, {areaCode});
    if (!offices) {
        app::ShowSystemError(offices.error());
        return;
    }
    offices_ = app::CodesOf(*offices);
}

void frm维修服务任务单确认::Combo1_Click() {
    // The area code is the part before the first space: "03 East" gives "03", and a text without a
    // space is taken whole.
    chosenArea_ = Combo1->currentText().section(QLatin1Char(' '), 0, 0);
    LoadAreaOffices(chosenArea_);
    if (!offices_.isEmpty()) {
        FillGrid1();
        return;
    }
    app::Inform(app::kNoOfficeMessage);
    // The list keeps its rows but cannot be used until the window opens again.
    MSFlexGrid1->setEnabled(false);
}

void frm维修服务任务单确认::FillGrid1() {
    const db::Status filled = FillConfirmationList(*MSFlexGrid1, offices_, app::ShowErrorRunTogether);
    if (!filled)
        app::ShowSystemError(filled.error());
}

// Makes the clicked row the shown order: its office goes into the labels, its data into the sheet,
// and the note starts empty. With the header as the sole row there is nothing to show.
void frm维修服务任务单确认::MSFlexGrid1_Click() {
    platform::FlexGrid& g = *MSFlexGrid1;
    if (g.rows() <= 1)
        return;
    // Asked before anything changes, since filling the sheet discards the note. On refusal the
    // selection goes back to the order still on the sheet, found by its id.
    if (!app::MayLeaveWork(*this)) {
        // The row of the order the note is for stays the chosen one.
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, kConfirmColId).toLongLong() == shownId_) {
                g.setRow(r);
                g.setCol(0);
                g.setColSel(g.cols() - 1);
            }
        return;
    }
    // Read after the gate, because saving the note there may remove the confirmed order and shift
    // the rows below it.
    const int row = g.row();
    Text3->setText(g.textMatrix(row, kConfirmColOffice));
    Picture2->Label3->setText(g.textMatrix(row, kConfirmColOffice));
    // Two layers to test: the result fails when the read fails, and the optional inside it is
    // empty when no order has this number. Only a found order replaces the sheet, the note and the
    // remembered id.
    const auto order = ReadConfirmation(g.textMatrix(row, kConfirmColNumber));
    if (!order) {
        app::ShowSystemError(order.error());
    } else if (order->has_value()) {
        Picture2->Fill(**order);
        // Cleared before markSaved, so that the clearing itself does not count as an edit of the
        // new order's note.
        Text1->clear();
        note_.markSaved();
        // The confirmation acts on this order, whatever row is current later.
        shownId_ = (*order)->id;
        shownNumber_ = (*order)->number;
    }
    // Column 0 up to the last column: the whole row is shown as selected, whichever cell was
    // clicked.
    g.setCol(0);
    g.setColSel(g.cols() - 1);
    Command3->setEnabled(true);
}

void frm维修服务任务单确认::MSFlexGrid1_DblClick() { Command3_Click(); }

// A non-empty text means there is work to lose and names it. An edit made before an order is shown
// does not count, as there is nothing to store it for.
QString frm维修服务任务单确认::UnsavedWork() const {
    return shownId_ != 0 && note_.any() ? QStringLiteral("回访情况") : QString();
}

// Command1_Click returns no result, so success is read from the note. A stored or already
// confirmed order marks it saved; an empty note or a failed write returns earlier and leaves its
// state as it was.
bool frm维修服务任务单确认::SaveUnsavedWork() {
    Command1_Click();
    return UnsavedWork().isEmpty();
}

// The next order's sheet starts with an empty note.
void frm维修服务任务单确认::DropUnsavedWork() {
    Text1->clear();
    note_.markSaved();
}

// Opens the panel for the order chosen by the last row click; the sheet is not filled here.
// raise() puts it above the list and its buttons.
void frm维修服务任务单确认::Command3_Click() {
    Picture1->show();
    Picture1->raise();
    Text1->setFocus();
}

// Hides the panel without touching the note or the shown id, so opening it again for the same
// order brings back what was typed.
void frm维修服务任务单确认::Command4_Click() { Picture1->hide(); }

void frm维修服务任务单确认::Command2_Click() { app::CloseWindow(this); }

// Stores the note as the confirmation of the shown order. An empty note or a failed write leaves
// the panel open with its text for another try. When the order was confirmed already, the user is
// told so, and its row still goes, because the list holds unconfirmed orders.
void frm维修服务任务单确认::Command1_Click() {
    if (shownId_ == 0)
        return;
    const QString note = Text1->toPlainText();
    if (note.isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请输入您回访的情况"));
        return;
    }
    const Confirmation done = ConfirmOrder(shownId_, app::Login().CurrentStaffName, note);
    if (done.outcome == ConfirmOutcome::Failed) {
        app::ShowSystemError(done.error);
        return;
    }
    // Stored, or the order is confirmed already: the note is done with.
    note_.markSaved();
    if (done.outcome == ConfirmOutcome::Taken)
        app::Inform(AlreadyConfirmedMessage(shownNumber_));
    platform::FlexGrid& g = *MSFlexGrid1;
    // Looks for the id, as the current row may differ by now. Row 0 is the header.
    for (int r = 1; r < g.rows(); ++r) {
        if (g.textMatrix(r, kConfirmColId).toLongLong() != shownId_)
            continue;
        // The count includes the header: 3 rows are two orders, so one row is removed; 2 rows are
        // the last order, so the grid is cut back to its header.
        if (g.rows() > 2) {
            RemoveListRow(g, r);
        } else {
            g.setRows(1);
            // The last order is gone: nothing is left to confirm while the window stays open.
            Command1->setEnabled(false);
        }
        // Removing a row shifts those below it, so the index is not used further.
        break;
    }
    Picture1->hide();
}

void frm维修服务任务单确认::Form_Activate() {
    // The window always fills the main window.
    if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->showMaximized();
}

void frm维修服务任务单确认::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    // Picture3 has a fixed height, so a change of the window's height moves it without resizing it
    // and its filter stays silent. This call keeps the panel in step.
    Picture3_Resize();
}

void frm维修服务任务单确认::Picture3_Resize() {
    // A resize may come before build() has run. Picture1 is created after Picture3 and its two
    // buttons, so once it exists, the widgets moved below exist too.
    if (!Picture3 || !Picture1)
        return;
    // Covers the list and the button bar but ends at the bar's lower edge, which leaves the status
    // bar in view. The new size in turn leads to Picture1_Resize through the filter.
    Picture1->setGeometry(0, 0, width(), Picture3->y() + Picture3->height());
    Command3->move(Twips::toPixelsX(300), (Picture3->height() - Command3->height()) / 2);
    Command2->move(Picture3->width() - Command2->width() - Twips::toPixelsX(300),
                   (Picture3->height() - Command2->height()) / 2);
}

// Shows the scroll bar when the sheet is taller than the panel, and fits the note and buttons into
// what is left.
void frm维修服务任务单确认::Picture1_Resize() {
    const int inner = Picture1->height();
    const int sheet = Picture2->height();
    if (inner >= sheet) {
        VScroll1->hide();
    } else {
        VScroll1->setGeometry(Picture2->width(), 0, VScroll1->sizeHint().width(), inner);
        // The range is the hidden part: a sheet of 900 pixels in a panel of 600 gives 0 to 300,
        // and at 300 the sheet's bottom meets the panel's.
        VScroll1->setRange(0, sheet - inner);
        VScroll1->setValue(0);
        VScroll1->show();
    }
    // Clamped at 0 because a small panel would give a negative size. The 600 twips kept free below
    // the note hold the buttons, which start 500 twips above the bottom.
    Text1->resize(std::max(0, Picture1->width() - Text1->x() - Twips::toPixelsX(120)),
                  std::max(0, inner - Text1->y() - Twips::toPixelsY(600)));
    const int top = inner - Twips::toPixelsY(500);
    Command4->move(Picture1->width() - Command4->width() - Twips::toPixelsX(120), top);
    Command1->move(Command4->x() - Command1->width() - Twips::toPixelsX(60), top);
}

// Scrolling down moves the sheet up, hence the minus sign: value 120 puts its top at -120.
void frm维修服务任务单确认::VScroll1_Change() { Picture2->move(0, -VScroll1->value()); }

}  // namespace repair
