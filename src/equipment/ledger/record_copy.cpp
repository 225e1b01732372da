// 设备信息: the batch copy. A run of digits picked with the mouse in the
// code of Text2 is counted on, past codes taken in any department, until the
// copies asked for are made or the run's width is used up.
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>

#include "app/conversions.h"
#include "app/prompts.h"
#include "app/unsaved_work.h"
#include "equipment/ledger/contractor_panel.h"
#include "equipment/ledger/equipment_store.h"
#include "equipment/ledger/record_dialog.h"
#include "equipment/ledger/record_rules.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/wait_cursor.h"

namespace equipment {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The end of a copy stopped early, with the copies not made.
QString StoppedCopy(const QString& reason, qint64 left) {
    return reason + kLineBreak + QStringLiteral("结束本次设备复制！剩余【") + QString::number(left) +
           QStringLiteral("】条未复制！");
}

}  // namespace

// Pressing the mouse in Text2 empties the three segment boxes and releasing it fills them from the
// new selection, so they don't keep a segment from an earlier pick. Every event still goes on to
// the base class, because Text2 needs the same presses and releases to make its selection.
bool frm设备信息::eventFilter(QObject* watched, QEvent* event) {
    // calendarBox_ stays null until a date button is first pressed. The ancestor test limits this
    // to the panel's own date boxes, so a calendar opened for a box of the record stays up.
    if (watched == Picture1 && event->type() == QEvent::Hide && calendarBox_ && Picture1->isAncestorOf(calendarBox_))
        MonthView1->hide();
    // Form_Activate enables Frame1 only when an existing piece is shown; while adding, clicks in
    // Text2 pick nothing. The loop starts at 1 because CopyBoxes[0] holds the number of copies,
    // which a new pick must not wipe.
    if (watched == Text2 && Frame1->isEnabled()) {
        if (event->type() == QEvent::MouseButtonPress)
            for (int i = 1; i <= 3; ++i)
                CopyBoxes[size_t(i)]->clear();
        else if (event->type() == QEvent::MouseButtonRelease)
            PickCodeSegment();
    }
    return app::ChildDialog::eventFilter(watched, event);
}

// The selection's offsets are measured in Text2 but cut from handOver_.code, so the shown text has
// to begin with that code. A selection running past the code's end is refused.
void frm设备信息::PickCodeSegment() {
    if (!Text2->hasSelectedText())
        return;
    // The piece's own code: it may hold a blank, which its name follows too.
    const std::optional<CodeSegment> segment = equipment::PickCodeSegment(handOver_.code, Text2->selectionStart(),
                                                                          int(Text2->selectedText().size()));
    if (!segment || !CopyRunOf(segment->digits)) {
        app::Inform(QStringLiteral("必须选择设备编号中的数字编号!"));
        Text2->setFocus();
        return;
    }
    CopyBoxes[1]->setText(segment->prefix);
    CopyBoxes[2]->setText(segment->digits);
    CopyBoxes[3]->setText(segment->suffix);
}

// The checks run from the cheapest up: segment, count, room in the run, then the two questions to
// the user. Nothing is written before both are passed.
void frm设备信息::Command13_Click() {
    const CodeSegment segment{CopyBoxes[1]->text(), CopyBoxes[2]->text(), CopyBoxes[3]->text()};
    if (segment.prefix.isEmpty() && segment.digits.isEmpty() && segment.suffix.isEmpty()) {
        app::Inform(QStringLiteral("请用鼠标选择被复制设备的编号中的纯数字编号段!"));
        Text2->setFocus();
        return;
    }
    const std::optional<CopyCount> count = CopyCountOf(CopyBoxes[0]->text());
    if (!count) {
        app::Inform(QStringLiteral("请输入复制设备数量!"));
        CopyBoxes[0]->setFocus();
        return;
    }
    const std::optional<CopyRun> run = CopyRunOf(segment.digits);
    // The number as typed is compared here, not the rounded one: with "97" picked there is room
    // for 2, so 2.4 is refused although it rounds to 2. Codes already taken aren't known yet;
    // CopyEquipment meets those as it goes.
    if (!run || ExceedsRun(*run, count->asked)) {
        app::Inform(QStringLiteral("复制数量超出数字编号段的最大范围!"));
        CopyBoxes[0]->setFocus();
        return;
    }
    const QString source = handOver_.code;
    if (source.isEmpty())
        return;
    // The copies are of the record as stored, and the dialog closes after.
    if (!app::MayLeaveWork(*this))
        return;
    if (!platform::MsgBox::question(QStringLiteral("您确定要复制【") + app::PlainNumber(count->asked) +
                                        QStringLiteral("】条设备是") + kLineBreak + QStringLiteral("【") +
                                        Text2->text() + QStringLiteral("】的数据吗?"),
                                    app::kPromptTitle))
        return;
    {
        platform::WaitCursor wait;
        CopyEquipment(source, segment, count->copies);
    }
    // CopyEquipment returns nothing, so the outcome is Copied after an early stop too. It has to
    // be set before accept(), since EditEquipmentRecord reads it once exec() returns.
    outcome_ = EquipmentOutcome{EquipmentOutcome::Kind::Copied, source, QString()};
    accept();
}

// With "A-007-B" split at 007, three copies asked for and 008 taken, the copies become 009, 010
// and 011. Taken numbers are skipped and don't count as copies.
void frm设备信息::CopyEquipment(const QString& source, const CodeSegment& segment, qint64 count) {
    const std::optional<CopyRun> run = CopyRunOf(segment.digits);
    if (!run)
        return;
    qint64 last = run->value;
    for (qint64 i = 1; i <= count; ++i) {
        qint64 candidate = last + 1;
        for (;;) {
            // Checked for each candidate, since skipped codes use up room the caller counted as
            // free. With "97", two copies and 98 taken, the first gets 99, the second reaches 100
            // and the run stops with 1 left. The copy being attempted counts as not made, hence
            // the + 1.
            if (candidate > run->maximum) {
                app::Inform(StoppedCopy(QStringLiteral("复制设备时，自动编号超出数字编号段的最大范围【") +
                                            QString::number(run->maximum) + QStringLiteral("】，"),
                                        count - i + 1));
                return;
            }
            const QString code = CandidateCode(segment, run->width, candidate);
            const db::Result<bool> taken = CodeTaken(code);
            // A failed look-up ends the whole run; it must not be read as a free code. The answer
            // itself is tested further down.
            if (!taken) {
                app::ShowSystemError(taken.error());
                return;
            }
            if (*taken) {
                ++candidate;
                continue;
            }
            // Each copy reads the source again: the copies are of the row as stored.
            const db::Result<db::Record> row = ReadEquipment(source);
            if (!row) {
                app::ShowSystemError(row.error());
                return;
            }
            if (row->empty()) {
                app::Inform(
                    StoppedCopy(QStringLiteral("复制设备时，被复制的设备【") + source + QStringLiteral("】已不存在，"),
                                count - i + 1));
                return;
            }
            const db::Result<std::optional<qint64>> added = AddCopy(*row, code);
            if (!added) {
                app::ShowSystemError(added.error());
                return;
            }
            if (!added->has_value()) {  // taken since the look-up
                ++candidate;
                continue;
            }
            break;
        }
        // The next search starts after the number just used, so codes found taken aren't looked up
        // again.
        last = candidate;
    }
    app::Inform(QStringLiteral("【") + QString::number(count) + QStringLiteral("】条设备复制完毕!"));
}

}  // namespace equipment
