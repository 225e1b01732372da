// Opening the reception window, scoping it to the user's areas, and the
// task-order list with its refresh, search and automatic refresh.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/child_window.h"
#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "app/user_scope.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/wait_cursor.h"
#include "repair/orders/order_list.h"
#include "repair/orders/order_states.h"
#include "repair/reception/reception_window.h"
#include "repair/worker_load.h"
#include "repair/worker_names.h"

namespace repair {

// The order matters: LoadUserAreas runs on through Combo9_Click to the first FillGrid1, which
// reads the option, the dates and the grid. These must be set up before it is called.
void frm报修接待::Form_Load() {
    StatusBar2->showLogin();
    Option1->setChecked(true);
    Text1->clear();
    Text6->clear();
    refresh_.restart();
    Timer1->setInterval(1000);
    Timer1->stop();
    {
        // Without the blocker the new text could run Text2_Change, which restarts the refresh
        // countdown during opening.
        const QSignalBlocker quiet(Text2);
        Text2->setText(QStringLiteral("0"));
    }
    Check13->setChecked(false);
    const QDate today = platform::Clock::today();
    DTPicker1[0]->setDate(today.addMonths(-1));
    DTPicker1[1]->setDate(today);
    SetUpOrderGrid(*MSFlexGrid1);
    // The worker load counts down from the opening, shown or not.
    Picture12->Text4->setText(QStringLiteral("1"));
    Picture12->Timer2->start();
    // The index is cast to OrderDot, so the four pictures follow the order of that enumeration.
    for (int i = 0; i < 4; ++i)
        Image1[i]->setPixmap(DotPicture(static_cast<OrderDot>(i)));

    loadEntryLists();

    AreaCodes_.clear();
    LoadUserAreas();
    // Still empty after loading means that the user has no area, and the window is refused below.
    if (!AreaCodes_.isEmpty()) {
        Combo1->clear();
        Combo1->addItems({QStringLiteral("自用部位"), QStringLiteral("公共部位"), QStringLiteral("其他部位")});
        Combo1->setCurrentIndex(0);
        return;
    }
    refuseUser();
}

void frm报修接待::refuseUser() {
    app::Inform(app::NoAreaMessage(app::Login().CurrentStaffNo, app::Login().CurrentStaffName));
    for (QWidget* w :
         std::initializer_list<QWidget*>{MSFlexGrid1, Command42, Command2, Command5, Command4, Check1, Check2, Check3,
                                         Check8, Check9, Check10, Check11, Check12, Check14})
        w->setEnabled(false);
}

void frm报修接待::LoadUserAreas() {
    const UserAreaLists areas = LoadUserAreaList(Combo9);
    // Holds for a moment only when the box has entries: Combo9_Click then replaces it with the
    // code of the selected area. AreaCodeList_ keeps the whole list, which dispatching later
    // splits at its commas.
    AreaCodes_ = areas.quoted;
    AreaCodeList_ = areas.bare;
    if (!areas.texts.isEmpty())
        Text6->setText(areas.texts);
    if (Combo9->count() > 0) {
        // The signal is held back and the handler called by hand, so it runs exactly once, even if
        // index 0 was already current.
        const QSignalBlocker quiet(Combo9);
        Combo9->setCurrentIndex(0);
        Combo9_Click();
    }
}

void frm报修接待::Combo9_Click() {
    // Another area lists other orders: the entry panel's work is put away first.
    if (shownArea_ >= 0 && shownArea_ != Combo9->currentIndex()) {
        if (!app::MayLeaveWork(*this)) {
            const QSignalBlocker quiet(Combo9);
            // The box has already moved when the user decides to stay, so it is set back quietly;
            // a signal here would enter this handler again.
            Combo9->setCurrentIndex(shownArea_);
            return;
        }
        hideListPanels();
    }
    shownArea_ = Combo9->currentIndex();
    // An entry such as "01 东区" gives the code 01.
    AreaCodes_ = Combo9->currentText().section(QLatin1Char(' '), 0, 0);
    OfficeCodes_.clear();
    LoadAreaOffices();
    if (OfficeCodes_.isEmpty()) {
        app::Inform(app::kNoOfficeMessage);
        MSFlexGrid1->setEnabled(false);
        Command42->setEnabled(false);
        return;
    }
    // A later area with offices makes the list usable again.
    MSFlexGrid1->setEnabled(true);
    Command42->setEnabled(true);
    // Offices come first, then dispatchers, then the list, because listFilter takes the
    // OfficeCodes_ just loaded.
    LoadAreaDispatchers();
    FillGrid1();
}

void frm报修接待::LoadAreaOffices() {
    OfficeCodes_ = LoadAreaOfficeList(Combo10, AreaCodes_);
    if (Combo10->count() > 0) {
        const QSignalBlocker quiet(Combo10);
        Combo10->setCurrentIndex(0);
        Combo10_Click();
    }
}

void frm报修接待::hideListPanels() {
    for (QFrame* panel : {Picture1, Picture7, Picture14})
        panel->hide();
}

void frm报修接待::Command2_Click() {
    if (!app::MayLeaveWork(*this))
        return;
    MSFlexGrid1->setRows(1);
    // Lets the emptied grid be painted before the read. User input is held back so that no click
    // can start another action in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    hideListPanels();
    const platform::WaitCursor wait;
    FillGrid1();
}

void frm报修接待::MSFlexGrid1_Click() {
    // Reset at the start of each click and set only when the user stays with unsaved work, so it
    // describes the latest click.
    clickStayed_ = false;
    if (MSFlexGrid1->rows() <= 1)
        return;
    if (!app::MayLeaveWork(*this)) {
        clickStayed_ = true;
        // The grid has already selected the clicked row, so the selection must be moved back to
        // the row of the open work.
        backToWorkRow();
        return;
    }
    // Extends the selection from column 1 to the last, so the whole row is highlighted and not
    // just the clicked cell.
    MSFlexGrid1->setCol(1);
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
    for (QFrame* panel : {Picture1, Picture7, Picture14, Picture15})
        panel->hide();
}

void frm报修接待::backToWorkRow() {
    // A new report has no number in the list yet, so the row remembered at its start is used. An
    // opened order is looked up by number, as a refill can have moved it.
    const int row = addMode_.on() ? workRow_ : FindOrderRow(*MSFlexGrid1, panelOrder_.number);
    if (row < 1 || row >= MSFlexGrid1->rows())
        return;
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(1);
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
}

QString frm报修接待::UnsavedWork() const {
    // Whatever is left in the boxes of a hidden panel does not count as work.
    if (!Picture7->isVisible())
        return QString();
    // Compares the same three things that markEntrySaved records; a new kind of editable content
    // has to be added to both.
    const bool edited = savedEntry_.any() || savedAppointment_.any() || savedEquipmentKey_ != equipmentKey_;
    return edited ? QStringLiteral("任务单") : QString();
}

bool frm报修接待::SaveUnsavedWork() {
    // A dispatched, voided or re-dispatched order takes no save of its boxes.
    if (!Command29->isEnabled() || redispatching_) {
        RefuseOrderSave();
        return false;
    }
    // The save handler returns nothing, so success is judged by whether unsaved work remains
    // afterwards.
    Command29_Click();
    return UnsavedWork().isEmpty();
}

// Every action past the gate hides the entry panel or fills it again.
void frm报修接待::DropUnsavedWork() { markEntrySaved(); }

void frm报修接待::Command43_Click() { app::CloseWindow(this); }

OrderListFilter frm报修接待::listFilter() const {
    OrderListFilter f;
    f.offices = OfficeCodes_;
    f.lastThreeDays = Option1->isChecked();
    f.from = DTPicker1[0]->date();
    f.to = DTPicker1[1]->date();
    f.Check1 = Check1->isChecked();
    f.Check10 = Check10->isChecked();
    f.Check2 = Check2->isChecked();
    f.Check11 = Check11->isChecked();
    f.Check3 = Check3->isChecked();
    f.Check12 = Check12->isChecked();
    f.Check8 = Check8->isChecked();
    f.Check9 = Check9->isChecked();
    f.Check14 = Check14->isChecked();
    f.Check15 = Check15->isChecked();
    f.Check16 = Check16->isChecked();
    return f;
}

void frm报修接待::FillGrid1() {
    // A refused user or an area without offices has no list: nothing is read.
    const db::Status filled = repair::FillGrid1(*MSFlexGrid1, listFilter());
    if (!filled)
        app::ShowSystemError(filled.error());
}

void frm报修接待::rewriteListRow(int row, qint64 id) {
    const auto record = ReadOrderRow(id);
    if (!record) {
        app::ShowSystemError(record.error());
        return;
    }
    // When the order is not found the row keeps its old content.
    if (*record)
        WriteOrderRow(*MSFlexGrid1, row, **record, WorkerNames((*record)->维修人));
}

void frm报修接待::Command4_Click() {
    const int row = FindOrderRow(*MSFlexGrid1, Text1->text());
    if (row < 1)
        return;
    // The row is selected before the click handler is called, because that works on the current
    // row. If the user then stays with unsaved work, it moves the selection back.
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setTopRow(row);
    MSFlexGrid1_Click();
}

void frm报修接待::Check13_Click() { RestartRefresh(refresh_, {Check13, Label11, Label12, Timer1}); }

void frm报修接待::Text2_Change() {
    // A new interval starts its countdown from the beginning instead of continuing the old one.
    refresh_.restart();
    Check13_Click();
}

void frm报修接待::Timer1_Timer() {
    // The tick is told whether the entry panel is open. The refresh itself goes through
    // Command2_Click and so passes the same question about unsaved work as a manual one.
    ShowRefreshTick(refresh_.tick(Check13->isChecked(), Text2->text(), Picture7->isVisible()),
                    {Check13, Label11, Label12, Timer1}, [this] { Command2_Click(); });
}

}  // namespace repair
