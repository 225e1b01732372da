// Opening the repair centre's window, choosing an area and its offices, and
// the order list with its refresh, find and timed refresh.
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

#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "app/user_scope.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/wait_cursor.h"
#include "repair/centre_dispatch/centre_list.h"
#include "repair/centre_dispatch/centre_window.h"
#include "repair/order_picture_panel.h"
#include "repair/orders/order_list.h"
#include "repair/orders/order_states.h"
#include "repair/visit_record.h"
#include "repair/worker_load.h"

namespace repair {

// The order matters: the dates, Option1 and the grid's columns must be ready before LoadUserAreas,
// because that call already fills the list through Combo9_Click. The early return for a user
// without an area leaves the order's choice boxes unfilled.
void frm报修派工::Form_Load() {
    Text2->clear();
    StatusBar2->showLogin();
    const QDate today = platform::Clock::today();
    DTPicker1[0]->setDate(today.addMonths(-1));
    DTPicker1[1]->setDate(today);
    Option1->setChecked(true);
    // They show the opened order's values only.
    Check1->setEnabled(false);
    Check2->setEnabled(false);
    refresh_.restart();
    Timer1->setInterval(1000);
    {
        // Blocked so that setting the text does not run Text4_Change, which would restart the
        // refresh through Check7_Click.
        const QSignalBlocker quiet(Text4);
        Text4->setText(QStringLiteral("0"));
    }
    Timer1->stop();
    // The worker load counts down from the opening, shown or not.
    Picture1->Text4->setText(QStringLiteral("1"));
    Picture1->Timer2->start();
    const platform::WaitCursor wait;
    LoadTimeSlots();
    SetUpCentreGrid(*MSFlexGrid1);
    for (int i = 0; i < 3; ++i)
        Image1[size_t(i)]->setPixmap(DotPicture(static_cast<OrderDot>(i)));

    // Cleared first, so that an empty code after LoadUserAreas means the user has no area.
    ChosenAreaCode_.clear();
    LoadUserAreas();
    if (ChosenAreaCode_.isEmpty()) {
        // Nothing is disabled: the window stays open with empty lists.
        app::Inform(app::NoAreaMessage(app::Login().CurrentStaffNo, app::Login().CurrentStaffName));
        return;
    }
    Combo1->addItems(kReportSources);
    Combo5->addItems(kReportManners);
    Combo8->addItems(kRepairLevels);
    // Qt selects the first item when items are added to an empty box; -1 takes that choice away
    // again.
    for (QComboBox* c : {Combo1, Combo5, Combo8})
        c->setCurrentIndex(-1);
    LoadRepairParts(Combo6);
    LoadRepairCategories(Combo7);
}

void frm报修派工::LoadTimeSlots() {
    Combo4->clear();
    Combo4->addItems(kAppointmentSlots);
    Combo4->setCurrentIndex(-1);
}

void frm报修派工::LoadUserAreas() {
    const UserAreaLists areas = LoadUserAreaList(Combo9);
    QuotedAreaCodes_ = areas.quoted;
    UserAreaCodes_ = areas.bare;
    // Stands for all the user's areas until Combo9_Click, called below when the box has entries,
    // replaces it with the one chosen code.
    ChosenAreaCode_ = QuotedAreaCodes_;
    Text5->setText(areas.texts);
    if (Combo9->count() > 0) {
        // Qt reports no change when index 0 is already current, so the handler is called directly;
        // the blocker keeps it from running twice when the index does change.
        const QSignalBlocker quiet(Combo9);
        Combo9->setCurrentIndex(0);
        Combo9_Click();
    }
}

void frm报修派工::Combo9_Click() {
    // Another area lists other orders: the frame's work is put away first.
    if (shownArea_ >= 0 && shownArea_ != Combo9->currentIndex()) {
        if (!app::MayLeaveWork(*this)) {
            // Putting the old area back must not raise the change signal, or this handler would
            // run again for it.
            const QSignalBlocker quiet(Combo9);
            Combo9->setCurrentIndex(shownArea_);
            return;
        }
        Command6_Click();
    }
    shownArea_ = Combo9->currentIndex();
    // The code is the part before the first blank: an entry "03 North" gives "03".
    ChosenAreaCode_ = Combo9->currentText().section(QLatin1Char(' '), 0, 0);
    AreaOfficeCodes_.clear();
    LoadAreaOffices();
    if (AreaOfficeCodes_.isEmpty()) {
        app::Inform(app::kNoOfficeMessage);
        MSFlexGrid1->setRows(1);
        MSFlexGrid1->setEnabled(false);
        return;
    }
    // An area with offices makes the list usable again.
    MSFlexGrid1->setEnabled(true);
    LoadAreaDispatchers();
    FillGrid1();
}

void frm报修派工::LoadAreaOffices() {
    AreaOfficeCodes_ = LoadAreaOfficeList(Combo10, ChosenAreaCode_);
    if (Combo10->count() > 0) {
        const QSignalBlocker quiet(Combo10);
        Combo10->setCurrentIndex(0);
        Combo10_Click();
    }
}

void frm报修派工::Combo10_Click() { LoadOfficeList(); }

void frm报修派工::LoadOfficeList() {
    repair::LoadOfficeList(Combo3, OfficeContacts_, app::Login().CurrentStaffNo, ChosenAreaCode_);
}

void frm报修派工::LoadAreaDispatchers() {
    // The box is not emptied: a second area adds its managers behind the first's.
    const db::Result<QString> own = repair::LoadAreaDispatchers(nullptr, Combo2, ChosenAreaCode_);
    // A failed or empty read keeps the dispatcher remembered before.
    if (own && !own->isEmpty())
        remembered_.dispatcher = *own;
}

CentreListFilter frm报修派工::listFilter() const {
    CentreListFilter f;
    f.offices = AreaOfficeCodes_;
    f.untilToday = Option1->isChecked();
    f.from = DTPicker1[0]->date();
    f.to = DTPicker1[1]->date();
    f.Check3 = Check3->isChecked();
    f.Check6 = Check6->isChecked();
    f.Check4 = Check4->isChecked();
    f.Check8 = Check8->isChecked();
    f.Check5 = Check5->isChecked();
    f.Check9 = Check9->isChecked();
    return f;
}

void frm报修派工::FillGrid1() {
    const db::Status filled = FillCentreGrid(*MSFlexGrid1, listFilter());
    if (!filled)
        app::ShowSystemError(filled.error());
}

void frm报修派工::Command2_Click() {
    if (!app::MayLeaveWork(*this))
        return;
    Frame1->hide();
    Picture14->hide();
    const platform::WaitCursor wait;
    MSFlexGrid1->setRows(1);
    // Lets the hidden panels and the emptied list be painted before the query blocks the window.
    // User input stays out, so a click cannot start another action in the middle of the refresh.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FillGrid1();
}

void frm报修派工::Command4_Click() {
    const int row = FindOrderRow(*MSFlexGrid1, Text2->text());
    if (row < 1)
        return;
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setTopRow(row);
    // A found row goes through the same gate as a clicked one: if the user stays with the open
    // work, the selection moves back to the frame's order.
    MSFlexGrid1_Click();
}

void frm报修派工::MSFlexGrid1_Click() {
    clickStayed_ = false;
    if (MSFlexGrid1->rows() <= 1)
        return;
    if (!app::MayLeaveWork(*this)) {
        // Records that the click was refused and the frame still shows its former order.
        clickStayed_ = true;
        backToFrameRow();
        return;
    }
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
    for (QWidget* panel :
         {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Picture14), static_cast<QWidget*>(Picture9)})
        panel->hide();
}

void frm报修派工::backToFrameRow() {
    const int row = listRowOfOrder();
    // Row 0 is the header; when the order is no longer in the list, the selection stays where it
    // is.
    if (row < 1)
        return;
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
}

// A hidden frame counts as having no unsaved work, which is why DropUnsavedWork needs to do no
// more than hide it. If both kinds are pending, the corrections are the ones named.
QString frm报修派工::UnsavedWork() const {
    if (!Frame1->isVisible())
        return QString();
    if (savedCorrections_.any())
        return QStringLiteral("任务单");
    return savedDispatch_.any() ? QStringLiteral("派工信息") : QString();
}

bool frm报修派工::SaveUnsavedWork() {
    // Only the dispatch button stores the dispatch; where it is off, nothing
    // is written and the user drops the typing.
    if (savedDispatch_.any() && !Command12->isEnabled()) {
        RefuseOrderSave();
        return false;
    }
    // Corrections are stored before the dispatch. The button handlers return no result, so success
    // is read from the state: corrections still pending after Command23_Click mean that the save
    // failed, and the dispatch is then not attempted. The last line checks the dispatch in the
    // same way.
    if (savedCorrections_.any()) {
        Command23_Click();
        if (savedCorrections_.any())
            return false;
    }
    if (savedDispatch_.any())
        Command12_Click();
    return UnsavedWork().isEmpty();
}

// Every action past the gate hides the frame or fills it again.
void frm报修派工::DropUnsavedWork() { Frame1->hide(); }

void frm报修派工::Command1_Click() { app::CloseWindow(this); }

void frm报修派工::Check7_Click() { RestartRefresh(refresh_, {Check7, Label7, Label8, Timer1}); }

// A new interval starts the count afresh, then Check7_Click brings the timer and its labels into
// line with it.
void frm报修派工::Text4_Change() {
    refresh_.restart();
    Check7_Click();
}

void frm报修派工::Timer1_Timer() {
    // Skipped, not postponed, while the dispatch frame is open.
    ShowRefreshTick(refresh_.tick(Check7->isChecked(), Text4->text(), Frame1->isVisible()),
                    {Check7, Label7, Label8, Timer1}, [this] { Command2_Click(); });
}

// Ticking this box clears the other; unticking it leaves Check2 alone, so both can be off.
void frm报修派工::Check1_Click() {
    if (Check1->isChecked())
        Check2->setChecked(false);
}

}  // namespace repair
