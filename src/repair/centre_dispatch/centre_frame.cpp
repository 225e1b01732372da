// The dispatch frame: opening an order from the list, choosing the workers,
// dispatching, re-dispatching and voiding it.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/conversions.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "repair/centre_dispatch/centre_dispatch.h"
#include "repair/centre_dispatch/centre_list.h"
#include "repair/centre_dispatch/centre_window.h"
#include "repair/order_numbering.h"
#include "repair/orders/order_list.h"
#include "repair/orders/order_states.h"
#include "repair/report_source_rule.h"
#include "repair/visit_record.h"
#include "repair/worker_load.h"
#include "repair/worker_names.h"

namespace repair {

using platform::MsgBox;
using platform::Twips;

namespace {

// The time for the boxes and list cells, to the minute. DispatchCentreOrder takes its own clock
// reading for the stored date.
QString nowText() { return platform::Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm")); }

// Chooses `text` in a drop-down list; a text it does not hold chooses nothing.
void choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

// Shows `text` in an editable box, its item chosen when it has one.
void showText(QComboBox* box, const QString& text) {
    // The index goes first: choosing an item, or none, replaces the edit text, so the text has to
    // be set after it.
    box->setCurrentIndex(box->findText(text));
    box->setCurrentText(text);
}

}  // namespace

// Gives the place where a box's last chosen item is kept, for the four boxes whose text can be
// typed over. The writes take the remembered value, not the typed one. Other boxes give null, so a
// caller with an arbitrary box must test the pointer.
QString* frm报修派工::rememberedOf(const QComboBox* box) {
    if (box == Combo2)
        return &remembered_.dispatcher;
    if (box == Combo6)
        return &remembered_.location;
    if (box == Combo7)
        return &remembered_.category;
    if (box == Combo8)
        return &remembered_.level;
    return nullptr;
}

// The flag and the button's caption change together here, because Command12_Click picks the kind
// of dispatch by the flag while the user goes by the caption.
void frm报修派工::setRedispatching(bool on) {
    redispatching_ = on;
    Command12->setText(on ? QStringLiteral("重新派工") : QStringLiteral("派工确定"));
}

// Tries the current row first and searches the list only when that row holds another order. Row 0
// is the heading, so callers take a result below 1 as not listed.
int frm报修派工::listRowOfOrder() const {
    const int current = MSFlexGrid1->row();
    if (current >= 1 && current < MSFlexGrid1->rows() &&
        MSFlexGrid1->textMatrix(current, kCentreNumber) == order_.number)
        return current;
    return FindOrderRow(*MSFlexGrid1, order_.number);
}

// Shows a refusal and returns true when the caller has to stop. The focus is set after the message
// box has closed, on the child whose object name the refusal carries.
bool frm报修派工::refused(const std::optional<Refusal>& refusal) {
    if (!refusal)
        return false;
    MsgBox::information(refusal->message, refusal->title);
    if (auto* control = findChild<QWidget*>(refusal->focus))
        control->setFocus();
    return true;
}

void frm报修派工::MSFlexGrid1_DblClick() {
    // The click before it asked already: after 取消 the frame keeps its work.
    if (clickStayed_ || MSFlexGrid1->rows() <= 1 || !MSFlexGrid1->isEnabled() || !app::MayLeaveWork(*this))
        return;
    const int row = MSFlexGrid1->row();
    const QString number = MSFlexGrid1->textMatrix(row, kCentreNumber);
    const QString office = MSFlexGrid1->textMatrix(row, kCentreOffice);
    // Picture2 is closed before the order is loaded, since ShowOrderForDispatch asks it whether a
    // worker was chosen there and would then open the order for a new dispatch.
    if (Picture2)
        Picture2->Close();
    setRedispatching(false);
    Command12->setEnabled(true);
    Command13->setEnabled(true);
    Label5[0]->setText(Combo9->currentText());
    centre(Frame1);
    const platform::WaitCursor wait;
    ShowOrderForDispatch(number);
    // Chooses the order's office in Combo10 by the code before the first space, so "03" finds "03
    // 东苑". An order without an office, or a Combo10 with nothing chosen, leaves the box alone.
    if (!office.isEmpty() && Combo10->currentIndex() >= 0) {
        for (int i = 0; i < Combo10->count(); ++i) {
            if (Combo10->itemText(i).section(QLatin1Char(' '), 0, 0) == office) {
                Combo10->setCurrentIndex(i);
                Combo10_Click();
                break;
            }
        }
    }
    // The dispatch date the opening sets is no typing.
    Text1[18]->setText(nowText());
    // Second call, after the one in ShowOrderForDispatch, because the date was filled in since. It
    // could not be filled earlier: a blank Text1(18) is what tells the loading that the order is
    // not dispatched yet.
    dispatchStored();
}

// Takes the present boxes as the saved state and locks or opens the unit box to match the dispatch
// button. Call it after Command12 has been enabled or disabled, or Text1(8) follows the old state.
void frm报修派工::dispatchStored() {
    savedDispatch_.markSaved();
    Text1[8]->setReadOnly(!Command12->isEnabled());
}

void frm报修派工::ClearOrderFields() {
    for (int i = 0; i < 21; ++i) {
        // Number 4 is a multi-line box held in a separate member, so it is handled outside the
        // array.
        if (i == 4) {
            Text1_4->clear();
            Text1_4->setReadOnly(true);
            continue;
        }
        Text1[size_t(i)]->clear();
        Text1[size_t(i)]->setReadOnly(true);
    }
    // The unit stays open for typing here; dispatchStored locks it again when the order cannot be
    // dispatched.
    Text1[8]->setReadOnly(false);
}

// Loads one order into the frame and decides which buttons it allows. The columns are read by
// position, so a column added to the SELECT anywhere but at the end shifts the numbers below. The
// left joins keep an order whose office, category or room has no match.
void frm报修派工::ShowOrderForDispatch(const QString& number) {
    ClearOrderFields();
    const db::Result<db::Record> o = db::firstRow(
        QStringLiteral("SELECT PG派工单.ID, PG派工单.编号, PG派工单.管理处, 设置管理处.Gyd_name, FWXZK.fwxz_xz,"
                       " PG派工单.报修来源, PG派工单.报修方式, PG派工单.报修人, PG派工单.地址, PG派工单.联系电话,"
                       " PG派工单.报修部位, PG派工单.报修类别编号, PG报修类别设置.类别名称, PG派工单.维修项目,"
                       " PG派工单.维修等级, PG派工单.设备名称, PG派工单.维修单位, PG派工单.报修时间, PG派工单.接待人,"
                       " PG派工单.提交上级派工日期, PG派工单.报修内容, PG派工单.派工人, PG派工单.维修人,"
                       " PG派工单.派工日期, PG派工单.预约时间, PG派工单.销单日期, PG派工单.撤消时间, PG派工单.预约时段,"
                       " PG派工单.费用自理, PG派工单.保修"
                       " FROM PG派工单 LEFT JOIN 设置管理处 ON PG派工单.管理处 = 设置管理处.GYD_DH"
                       " LEFT JOIN PG报修类别设置 ON PG派工单.报修类别编号 = PG报修类别设置.类别编号"
                       " LEFT JOIN 室表 ON PG派工单.室ID = 室表.S_ID"
                       " LEFT JOIN FWXZK ON 室表.房屋性质 = FWXZK.fwxz_dh"
                       " WHERE PG派工单.编号 = ?"),
        {number});
    if (!o) {
        app::ShowSystemError(o.error());
        return;
    }
    // Nothing of the previous order stays behind.
    order_ = {};
    orderOffice_.clear();
    chosen_ = {};
    if (o->empty()) {
        // No such order: the emptied boxes are taken as saved, so leaving the frame does not ask
        // about them.
        savedCorrections_.markSaved();
        savedDispatch_.markSaved();
        return;
    }
    // Shown, and remembered as the box's choice.
    const auto preset = [this](QComboBox* box, const QString& text) {
        // Use it with Combo2, Combo6, Combo7 and Combo8 only: rememberedOf gives null for another
        // box, and the next line writes through it.
        showText(box, text);
        *rememberedOf(box) = text;
    };
    order_ = {o->toInt(0), o->text(1)};
    orderOffice_ = o->text(2);
    Label5[1]->setText(o->isNull(3) ? QString() : o->text(2) + QLatin1Char(' ') + o->text(3));
    Label5[2]->setText(o->text(4));
    Text1[6]->setText(o->text(1));
    // Source and manner.
    const QString stored = o->text(5);
    // A Null source counts as 微信报修.
    const QString source = o->isNull(5) || stored == QStringLiteral("微信报修") ? QStringLiteral("微信报修") : stored;
    choose(Combo1, source);
    // Runs before the manner is set, because the source's rule may choose a manner and enable or
    // disable Combo5. The lines below then put the order's own manner over it.
    Combo1_Click();
    if (o->isNull(6))
        Combo5->setCurrentIndex(-1);
    else if (source == QStringLiteral("微信报修"))
        choose(Combo5, QStringLiteral("微信"));
    else if (source == QStringLiteral("验房报修"))
        choose(Combo5, QStringLiteral("APP"));
    else
        choose(Combo5, o->text(6));
    Text1[1]->setText(o->text(7));
    Text1[2]->setText(o->text(8));
    Text1[3]->setText(o->text(9));
    preset(Combo6, o->text(10));
    // Code and name with a space between, "0102 水管". When the category has no name the code stands
    // alone, and CheckCorrections refuses it until a full item is chosen.
    preset(Combo7, o->isNull(12) ? o->text(11) : o->text(11) + QLatin1Char(' ') + o->text(12));
    Text1[14]->setText(o->text(13));
    preset(Combo8, o->text(14));
    Text1[7]->setText(o->text(15));
    Text1[8]->setText(o->text(16));
    Text1[0]->setText(app::MinuteTimeText(o->value(17)));
    Text1[16]->setText(o->text(18));
    Text1[17]->setText(app::MinuteTimeText(o->value(19)));
    Text1_4->setPlainText(o->text(20));
    // An order nobody has dispatched yet proposes the user as dispatcher, and remembers that as
    // the choice.
    preset(Combo2, o->isNull(21) ? OwnDispatcherText() : o->text(21));
    // The stored workers are what a dispatch writes until others are chosen.
    const QString workers = o->text(22);
    chosen_ = workers.isEmpty() ? WorkerChoice{} : WorkerChoiceOf(workers, WorkerNames(workers));
    Text1[9]->setText(chosen_.names);
    Text1[18]->setText(app::MinuteTimeText(o->value(23)));
    Text1[5]->setText(app::MinuteTimeText(o->value(24)));
    Text1[19]->setText(app::MinuteTimeText(o->value(25)));
    Text1[20]->setText(app::MinuteTimeText(o->value(26)));
    choose(Combo4, o->text(27));
    Check2->setChecked(o->toBool(28));
    Check1->setChecked(o->toBool(29));
    // The correction boxes are final here, while the dispatch side waits for the buttons below.
    savedCorrections_.markSaved();

    if (!(Picture2 && Picture2->showsChosenWorker())) {
        // A first dispatch needs an empty dispatch date. An order closed (Text1(19)) or voided
        // (Text1(20)) can be neither dispatched nor voided, whatever its date says.
        Command12->setEnabled(Text1[18]->text().isEmpty());
        Command13->setEnabled(true);
        if (!Text1[20]->text().isEmpty() || !Text1[19]->text().isEmpty()) {
            Command12->setEnabled(false);
            Command13->setEnabled(false);
        }
    } else {
        // A worker was chosen in Picture2: the same button now re-dispatches, even though the
        // order has a date, and voiding is off.
        Command13->setEnabled(false);
        Command12->setEnabled(true);
        setRedispatching(true);
    }
    dispatchStored();
}

void frm报修派工::Combo1_Click() {
    // The rule answers with optional parts; a part that is not given leaves Combo5 as it is.
    const ReportSourceMannerRule::MannerBox manner = ReportSourceMannerRule::OnSource(Combo1->currentText());
    if (manner.manner)
        choose(Combo5, *manner.manner);
    if (manner.enabled)
        Combo5->setEnabled(*manner.enabled);
}

void frm报修派工::Combo5_Click() {
    // The rule may answer with a manner other than the one clicked, and the box then jumps to that
    // one.
    choose(Combo5, ReportSourceMannerRule::OnManner(Combo1->currentText(), Combo5->currentText()));
}

void frm报修派工::Command18_Click() {
    const QString category = Combo7->currentText();
    // "0102 水管" gives "0102"; a text without a space gives an empty code.
    const QString code = category.contains(QLatin1Char(' ')) ? category.section(QLatin1Char(' '), 0, 0) : QString();
    const db::Result<WorkerChoices> choices = LoadWorkerChoices(orderOffice_, code, Text1[8]->text(),
                                                                {ChosenAreaCode_});
    // Emptied before the result is tested, so a failed load does not leave the previous order's
    // workers to choose from.
    List3->clear();
    if (!choices)
        app::ShowSystemError(choices.error());
    else
        List3->addItems(choices->entries);
    // Just above the workers box, at its left edge.
    const QPoint at = Text1[9]->mapTo(this, QPoint(0, 0));
    Picture11->move(at.x() + Twips::toPixelsX(15), at.y() - Picture11->height() - Twips::toPixelsY(30));
    // The same button opens and closes the list; the workers are read again on either click.
    Picture11->setVisible(!Picture11->isVisible());
    Picture11->raise();
}

void frm报修派工::Command30_Click() {
    QStringList entries;
    for (int i = 0; i < List3->count(); ++i)
        if (List3->item(i)->isSelected())
            entries << List3->item(i)->text();
    // chosen_ is what a dispatch writes; Text1(9) merely shows its names and serves the check for
    // an empty choice.
    chosen_ = TakeWorkerChoice(entries);
    Text1[9]->setText(chosen_.names);
    Picture11->hide();
}

void frm报修派工::Command29_Click() { Picture11->hide(); }

// Stops a dispatch while corrections are pending, since the dispatch does not write those fields.
bool frm报修派工::correctionsUnsaved() {
    if (!savedCorrections_.any())
        return false;
    app::Inform(QStringLiteral("任务单已修改，请先保存修改"));
    return true;
}

void frm报修派工::Command12_Click() {
    if (correctionsUnsaved())
        return;
    if (refused(CheckCentreDispatch(
            {Combo2->currentText(), Text1[9]->text(), Text1[18]->text(), Text1[5]->text(), Combo4->currentText()})))
        return;
    if (!MsgBox::question(CentreDispatchQuestion(order_.number), app::kPromptTitle, platform::MsgIcon::Exclamation))
        return;
    // The dispatcher is the remembered item, although the check above looked at the visible text.
    // Empty parts of the area list are dropped: "01,,02" gives two codes.
    const Dispatch dispatch{chosen_, remembered_.dispatcher, Text1[8]->text(),
                            UserAreaCodes_.split(QLatin1Char(','), Qt::SkipEmptyParts)};
    if (redispatching_)
        redispatch(dispatch);
    else
        firstDispatch(dispatch);
}

void frm报修派工::firstDispatch(const Dispatch& dispatch) {
    const auto refusal = DispatchCentreOrder(order_, dispatch, Text1[5]->text(), Combo4->currentText());
    // Two levels of failure: no result is a database error, a result holding a refusal means that
    // the order's state forbade the write. Either way the frame stays as it was, for another try.
    if (!refusal) {
        app::ShowSystemError(refusal.error());
        return;
    }
    if (*refusal) {
        app::Inform(CentreRefusalMessage(order_.number, **refusal));
        return;
    }
    if (const int row = listRowOfOrder(); row >= 1) {
        MSFlexGrid1->setCellPicture(row, kCentreState, DotPicture(OrderDot::Dispatched));
        MSFlexGrid1->setTextMatrix(row, kCentreSlot, Combo4->currentText());
        MSFlexGrid1->setTextMatrix(row, kCentreAppointment, Text1[5]->text());
        MSFlexGrid1->setTextMatrix(row, kCentreDispatched, nowText());
        // The dispatcher written, not a text typed over it.
        MSFlexGrid1->setTextMatrix(row, kCentreDispatcher, dispatch.dispatcher);
        const QString workers = Text1[9]->text();
        // Drops the part before the first space, so "A12 B C" is listed as "B C"; a text without a
        // space is listed whole.
        MSFlexGrid1->setTextMatrix(row, kCentreWorkers,
                                   workers.contains(QLatin1Char(' ')) ? workers.section(QLatin1Char(' '), 1) : workers);
    }
    // Disabled first, so that dispatchStored also locks the unit box.
    Command12->setEnabled(false);
    dispatchStored();
}

// Changes the workers of an order already dispatched. The list row is not touched here; instead
// Picture2 gets the new workers and Picture1 reads the worker load again, where these are present.
void frm报修派工::redispatch(const Dispatch& dispatch) {
    const auto refusal = RedispatchOwnOrder(order_, dispatch, Text1[5]->text(), Combo4->currentText());
    if (!refusal) {
        app::ShowSystemError(refusal.error());
        return;
    }
    if (*refusal) {
        app::Inform(RedispatchMessage(order_, **refusal));
        return;
    }
    Command12->setEnabled(false);
    dispatchStored();
    if (Picture2)
        Picture2->SetWorker(chosen_.workers, chosen_.names);
    if (Picture1)
        Picture1->LoadWorkerLoad();
}

void frm报修派工::Command13_Click() {
    if (!MsgBox::question(CentreVoidQuestion(order_.number), app::kPromptTitle, platform::MsgIcon::Exclamation))
        return;
    const db::Result<int> changed = VoidOrder(order_, app::Login().CurrentStaffName);
    if (!changed) {
        app::ShowSystemError(changed.error());
        return;
    }
    // No row changed means that the order's state had moved on, so neither the list nor the
    // buttons change.
    if (*changed == 0) {
        app::Inform(OrderTakenMessage(order_.number));
        return;
    }
    const QString now = nowText();
    if (const int row = listRowOfOrder(); row >= 1)
        MSFlexGrid1->setTextMatrix(row, kCentreVoided, now);
    // The box and both buttons end up as ShowOrderForDispatch would set them for a voided order,
    // so no reload is needed.
    Text1[20]->setText(now);
    Command13->setEnabled(false);
    Command12->setEnabled(false);
    dispatchStored();
}

void frm报修派工::Command6_Click() {
    // Asks about unsaved work first; if the user stays, the frame and Picture9 remain open.
    if (!app::MayLeaveWork(*this))
        return;
    Frame1->hide();
    if (Picture9)
        Picture9->hide();
}

}  // namespace repair
