// The day panel of 设备运行记录: an equipment, a month and a day give the
// day's state records; one is added or the chosen one changed.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/line_breaks.h"
#include "app/prompts.h"
#include "app/unsaved_choice.h"
#include "equipment/equipment_picker_tree.h"
#include "equipment/operation/operation_frame.h"
#include "equipment/operation/operation_rules.h"
#include "equipment/operation/state_calendar_window.h"
#include "equipment/operation/state_store.h"
#include "platform/clock.h"
#include "platform/day_cells.h"
#include "platform/image_combo.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"

namespace equipment {

using platform::DayCells;
using platform::MsgBox;

namespace {

// The captions of Command2. Each handler here that changes addMode_ sets the matching caption with
// it; Command1_Click goes by addMode_ alone.
const QString kAddRecord = QStringLiteral("新增记录");
const QString kCancelAdd = QStringLiteral("取消新增");

}  // namespace

QString frm设备运行记录::chosenEquipment() const { return equipment_; }

// Callers must test isValid(): besides a missing year, month or day, a day the month does not have
// also gives an invalid date, as 31 would in month 2.
QDate frm设备运行记录::chosenDay() const {
    const std::optional<int> year = chosenYear();
    if (!year || chosenDay_ == 0 || Combo6->currentIndex() < 0)
        return {};
    return QDate(*year, Combo6->currentText().toInt(), chosenDay_);
}

// The index of the checked option is the state number itself, stored in the record and used to
// pick the swatch in Label4.
int frm设备运行记录::chosenState() const {
    for (int state = 0; state < 4; ++state)
        if (Option1[size_t(state)]->isChecked())
            return state;
    return kNoState;
}

// An empty text means there is nothing to save or let go.
QString frm设备运行记录::UnsavedWork() const { return typed_.any() ? QStringLiteral("运行记录") : QString(); }

bool frm设备运行记录::SaveUnsavedWork() {
    // With records listed and none chosen nor 新增记录 pressed, 保存 is off.
    if (!Command1->isEnabled()) {
        MsgBox::show(QStringLiteral("请先选择要修改的运行记录或点击新增记录"));
        return false;
    }
    return Command1_Click();
}

// Puts back the copies rememberRecord took. The recorder needs its own line because showRecord
// leaves Text3 alone, and markSaved comes last so that the restored boxes are what counts as
// shown.
void frm设备运行记录::DropUnsavedWork() {
    showRecord(shownTime_[0], shownTime_[1], shownState_, shownText_);
    Text3->setText(shownRecorder_);
    typed_.markSaved();
}

void frm设备运行记录::showRecord(const QString& hour, const QString& minute, int state, const QString& text) {
    Text1[0]->setText(hour);
    Text1[1]->setText(minute);
    // No state chosen is a state too.
    app::ChooseOption({Option1[0], Option1[1], Option1[2], Option1[3]}, state);
    Text2->setPlainText(text);
}

void frm设备运行记录::showNoRecord() {
    // 记录人 stays: it is carried to the next record.
    showRecord(QStringLiteral("00"), QStringLiteral("00"), -1, QString());
    rememberRecord();
}

// The copies and the mark are taken together: were only one of them renewed, DropUnsavedWork would
// restore something other than what later typing is measured against.
void frm设备运行记录::rememberRecord() {
    for (int i = 0; i < 2; ++i)
        shownTime_[i] = Text1[size_t(i)]->text();
    // showRecord takes -1 for no state, so kNoState is translated before it is kept.
    shownState_ = chosenState() == kNoState ? -1 : chosenState();
    shownText_ = Text2->toPlainText();
    shownRecorder_ = Text3->text();
    typed_.markSaved();
}

void frm设备运行记录::clearRecords() {
    ImageCombo1->clear();
    ImageCombo1->setCurrentIndex(-1);
}

// Combo6_Click is called outright, so the cells and the boxes are reset even when the first month
// was already chosen. It also turns Picture3 on again if Text4 still holds an equipment from an
// earlier opening.
void frm设备运行记录::Command4_Click() {
    Picture1->show();
    Picture1->raise();
    Label1_20->setText(TodayLine(platform::Clock::today()));
    Picture3->setEnabled(false);
    Combo6->setCurrentIndex(0);
    Combo6_Click();
    clearRecords();
    Picture3->freeAll();
    chosenDay_ = 0;
    // Counts saves from this opening on; Command7_Click repaints the calendar only if there was
    // one.
    saved_ = false;
}

void frm设备运行记录::Command7_Click() {
    Picture1->hide();
    if (saved_)
        FillStateCalendar();
}

// Shared by the choice of an equipment and of a month. Days can be clicked only when both are
// there. Command1 goes on with them, but with chosenDay_ at 0 a save stops at the date check until
// a day is clicked.
void frm设备运行记录::monthChoiceChanged() {
    const bool ready = !Text4->text().isEmpty() && Combo6->currentIndex() >= 0;
    Picture3->setEnabled(ready);
    Command1->setEnabled(ready);
    clearRecords();
    chosenDay_ = 0;
    // What a record of another piece or month left in the boxes would be saved under this one.
    showNoRecord();
}

void frm设备运行记录::Combo6_Click() {
    if (Combo6->currentIndex() < 0)
        return;
    ShowMonthCells(*Picture3, chosenYear(), Combo6->currentText().toInt());
    monthChoiceChanged();
}

void frm设备运行记录::TreeView1_NodeClick(const QString& key) {
    TreeView1->hide();
    // A node that stands for no equipment gives an empty code: the tree closes and the earlier
    // choice stays.
    const QString code = PickedEquipment(key);
    if (code.isEmpty())
        return;
    // Text4 has to be filled before monthChoiceChanged, which reads it to decide whether the days
    // can be clicked.
    Text4->setText(TreeView1->text(key));
    equipment_ = code;
    for (int i = 0; i < DayCells::kCells; ++i)
        Picture3->setLook(i, DayCells::Look::Free);
    monthChoiceChanged();
}

namespace {

// The list picture of a state: a small bar in its colour.
QPixmap StateBar(const QLabel* swatch) {
    QPixmap bar(16, 10);
    // A record without a state has no swatch and shows as an empty frame.
    bar.fill(swatch ? swatch->palette().color(QPalette::Window) : QColor(Qt::transparent));
    QPainter painter(&bar);
    painter.setPen(Qt::darkGray);
    // An outline drawn with this pen reaches one pixel past the given width and height, so 15 by 9
    // just fills the 16 by 10 bar.
    painter.drawRect(0, 0, 15, 9);
    return bar;
}

}  // namespace

// Takes the day from the cell's caption; a blank caption converts to 0, which means no day. The
// day must be in chosenDay_ before chosenDay() is asked, since that builds the date from it.
void frm设备运行记录::Label2_Click(int index) {
    const QString caption = Picture3->caption(index);
    chosenDay_ = caption.toInt();
    for (int i = 0; i < DayCells::kCells; ++i)
        Picture3->setLook(i, DayCells::Look::Free);
    if (chosenDay_ == 0)
        return;
    // The day's records are listed with none chosen: nothing of another day's shows.
    showNoRecord();
    const QDate day = chosenDay();
    if (!day.isValid())
        return;
    // Today itself is allowed. For a later day both buttons go off, so nothing can be added or
    // saved under it.
    if (day > platform::Clock::today()) {
        MsgBox::show(QStringLiteral("不能输入大于今天的记录"));
        clearRecords();
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        return;
    }
    // A later day clicked before may have turned this off.
    Command2->setEnabled(true);
    Picture3->setLook(index, DayCells::Look::Selected);
    const auto records = ReadDayRecords(chosenEquipment(), day);
    if (!records) {
        app::ShowSystemError(records.error());
        return;
    }
    clearRecords();
    // The key is the letter T and the record's ID, such as T42; ImageCombo1_Click and
    // Command1_Click cut off the first character to get 42 back.
    for (const DayRecord& record : *records)
        ImageCombo1->addKeyedItem(QStringLiteral("T%1").arg(record.id), record.time,
                                  StateBar(record.state == kNoState ? nullptr : Label4[size_t(record.state)]));
    ImageCombo1->setCurrentIndex(-1);
    // A day without records starts in add mode with saving on. If there are records, one must be
    // picked or 新增记录 pressed first.
    addMode_ = records->isEmpty();
    Command2->setText(addMode_ ? kCancelAdd : kAddRecord);
    Command1->setEnabled(addMode_);
}

void frm设备运行记录::ImageCombo1_Click() {
    // The list holds only key, time and colour, so the description and the recorder are fetched by
    // ID.
    const auto record = ReadRecord(ImageCombo1->currentKey().mid(1).toInt());
    if (!record) {
        app::ShowSystemError(record.error());
        return;
    }
    if (!*record)
        return;
    // The stored time is hour, colon, minute: 08:30 gives 08 and 30.
    Text1[0]->setText((*record)->time.left(2));
    Text1[1]->setText((*record)->time.right(2));
    Text2->setPlainText((*record)->description);
    Text3->setText((*record)->recorder);
    if ((*record)->state != kNoState)
        Option1[size_t((*record)->state)]->setChecked(true);
    // With add mode off, 保存 changes the picked record instead of inserting another.
    addMode_ = false;
    Command2->setText(kAddRecord);
    Command1->setEnabled(true);
}

// Leaving add mode turns saving off as well, until a record is picked or add mode is entered
// again.
void frm设备运行记录::Command2_Click() {
    addMode_ = !addMode_;
    Command2->setText(addMode_ ? kCancelAdd : kAddRecord);
    Command1->setEnabled(addMode_);
    if (addMode_)
        Text1[0]->setFocus();
}

// Saves by inserting in add mode and by updating the picked record otherwise. False means nothing
// was saved; SaveUnsavedWork passes that on to its caller.
bool frm设备运行记录::Command1_Click() {
    const QDate day = chosenDay();
    if (!day.isValid()) {
        MsgBox::show(QStringLiteral("请选择日期"));
        return false;
    }
    // Times are stored and sorted as text, so both parts need two digits: 08:30 sorts before
    // 10:00, but 8:30 would sort after it. The result goes back into the boxes, which then show
    // what is stored.
    for (QLineEdit* box : Text1)
        box->setText(TwoDigits(box->text()));
    DayRecord record;
    record.time = Text1[0]->text() + QLatin1Char(':') + Text1[1]->text();
    if (!IsTimeOfDay(record.time)) {
        MsgBox::show(QStringLiteral("时间非法"));
        return false;
    }
    record.state = chosenState();
    // Must come before the bar is made: the state is used as an index into Label4.
    if (record.state == kNoState) {
        MsgBox::show(QStringLiteral("请选择运行状态"));
        return false;
    }
    record.description = app::WithCrLf(Text2->toPlainText());
    record.recorder = Text3->text();
    const QPixmap bar = StateBar(Label4[size_t(record.state)]);
    if (addMode_) {
        // Looks for the same equipment, day and time, so that adding does not give one moment two
        // records.
        const auto exists = RecordExists(chosenEquipment(), day, record.time);
        if (!exists) {
            app::ShowSystemError(exists.error());
            return false;
        }
        if (*exists) {
            MsgBox::show(QStringLiteral("您想新增的运行记录已经存在，请核对"));
            return false;
        }
        const auto id = InsertRecord(chosenEquipment(), day, record);
        if (!id) {
            app::ShowSystemError(id.error());
            return false;
        }
        // The new record becomes the chosen one; as add mode ends below, a second 保存 updates it
        // rather than adding it again.
        ImageCombo1->setCurrentIndex(ImageCombo1->addKeyedItem(QStringLiteral("T%1").arg(*id), record.time, bar));
    } else {
        const int index = ImageCombo1->currentIndex();
        // With nothing chosen there is no ID to update, and the save ends without a message.
        record.id = ImageCombo1->currentKey().mid(1).toInt();
        if (index < 0 || record.id == 0)
            return false;
        const auto changed = UpdateRecord(record);
        if (!changed) {
            app::ShowSystemError(changed.error());
            return false;
        }
        // The count is of rows changed: 0 means that no record has this ID any more.
        if (*changed == 0) {
            MsgBox::show(QStringLiteral("该运行记录已被他人删除，本次操作未保存！"));
            return false;
        }
        ImageCombo1->setItem(index, record.time, bar);
    }
    addMode_ = false;
    Command2->setText(kAddRecord);
    saved_ = true;
    // From here on the saved contents are what DropUnsavedWork goes back to.
    rememberRecord();
    // The list shows the record saved; a choice put back shows it again.
    choices_.hold();
    return true;
}

}  // namespace equipment
