// 设备信息: showing a record, checking and saving it, the committee list.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/codes.h"
#include "app/conversions.h"
#include "app/prompts.h"
#include "equipment/ledger/contractor_panel.h"
#include "equipment/ledger/equipment_store.h"
#include "equipment/ledger/monitoring_panel.h"
#include "equipment/ledger/record_dialog.h"
#include "equipment/ledger/record_rules.h"
#include "platform/msg_box.h"

namespace equipment {

namespace {

// Serves two cases: ShouInformation reading no row for the code, and StoreEquipment updating none.
const QString kNoPiece = QStringLiteral("所选项目不是单体设备！");

// The chosen item of a list; text typed over it is no choice.
QVariant ChosenItem(const QComboBox* combo) {
    // An editable box can keep its index while the text is changed, so the two are compared: item
    // "月" overtyped as "月份" gives a Null. The Null carries the string type, and StoreEquipment
    // tests it with isNull().
    const int i = combo->currentIndex();
    if (i < 0 || combo->currentText() != combo->itemText(i))
        return QVariant(QMetaType::fromType<QString>());
    return combo->itemText(i);
}

// A value that is empty or not in the list selects nothing; an editable box would still show its
// former text, so that is blanked as well.
void ChooseItem(QComboBox* combo, const QString& value) {
    combo->setCurrentIndex(value.isEmpty() ? -1 : combo->findText(value, Qt::MatchExactly));
    if (combo->currentIndex() < 0 && combo->isEditable())
        combo->setEditText(QString());
}

}  // namespace

// The list is emptied before the result is looked at, so a failed read leaves no committees from
// an earlier load to pick.
void frm设备信息::LoadOwnersCommitteeList() {
    const db::Result<QStringList> committees = OwnersCommittees();
    Combo3->clear();
    if (!committees) {
        app::Inform(QStringLiteral("错误码：") + committees.error().number + QStringLiteral(" 错误描述：") +
                    committees.error().description);
        return;
    }
    // A QComboBox selects its first item by itself when filled from empty, so the index has to be
    // set after the items are in.
    Combo3->addItems(*committees);
    // One value is offered but not preset.
    Combo3->setCurrentIndex(committees->size() >= 2 ? 0 : -1);
    if (committees->size() < 2)
        Combo3->setEditText(QString());
}

// Fills the boxes from the row stored under handOver_.code. A failed read leaves them untouched; a
// code without a row also locks the four buttons.
void frm设备信息::ShouInformation() {
    const db::Result<db::Record> row = ReadEquipment(handOver_.code);
    if (!row) {
        app::ShowSystemError(row.error());
        return;
    }
    if (row->empty()) {
        app::Inform(kNoPiece);
        // Nothing may be listed or stored under a code without its piece.
        for (QPushButton* b : {Command1, Command13, Command5, Command6})
            b->setEnabled(false);
        return;
    }
    const db::Record& r = *row;
    setBoxText(kCodeBox, handOver_.code);
    // StoreEquipment writes these columns back from a list of its own, so a column added or moved
    // to another box has to change in both places.
    const std::pair<int, const char*> texts[] = {
        {kNameBox, "名称"},         {kModelBox, "型号"},     {kSpecBox, "规格"},     {kBrandBox, "品牌"},
        {kPriceBox, "设备价格"},    {kPlaceBox, "安放地点"}, {kLifeBox, "使用年限"}, {kIntervalBox, "保养周期"},
        {kTechBox, "主要技术指标"}, {kNoteBox, "备注"},
    };
    for (const auto& [box, column] : texts)
        setBoxText(box, r.text(QString::fromUtf8(column)));
    setBoxText(kWarrantyBox, app::DateText(r.value(QStringLiteral("保修截止日期"))));
    setBoxText(kStartBox, app::DateText(r.value(QStringLiteral("启用日期"))));
    // Indexed by box number less 6: box 6 takes 内部编号, box 9 takes lower[3], 制造日期, and box 18 the
    // last, 设备供应商. The order must match the textB numbers in StoreEquipment.
    const char* lower[] = {"内部编号", "出厂编号", "图纸座标", "制造日期", "购买日期", "报废日期",  "数量",
                           "安装费",   "使用情况", "建设单位", "安装单位", "使用单位", "设备供应商"};
    for (int n = 6; n <= 18; ++n) {
        const QString column = QString::fromUtf8(lower[n - 6]);
        // Boxes 9 to 11 are the three dates, the same ones StoreEquipment checks and binds as
        // dates.
        const bool date = n >= 9 && n <= 11;
        textB(n)->setText(date ? app::DateText(r.value(column)) : r.text(column));
    }
    // A choice preset by LoadOwnersCommitteeList must go here, or the next save would give the
    // record a committee it does not have.
    if (r.isNull(QStringLiteral("所属业委会"))) {
        Combo3->setCurrentIndex(-1);
        Combo3->setEditText(QString());
    } else {
        // Only the text is set, so a committee that is not in the list still shows; StoreEquipment
        // saves the text, not the index, and so keeps it.
        Combo3->setEditText(r.text(QStringLiteral("所属业委会")));
    }
    ChooseItem(Combo1, r.text(QStringLiteral("保养周期单位")));
    ChooseItem(Combo2, r.text(QStringLiteral("设备状态")));
}

// Closes the dialog only after a successful store; a refusal or a database error leaves it open
// with the entries in place.
void frm设备信息::SaveEquipment() {
    if (StoreEquipment())
        accept();
}

// Runs the checks first, each one telling the user and returning false with nothing written, then
// updates or adds the record depending on handOver_.adding. True means the row is stored, outcome_
// is set and the entries are marked saved.
bool frm设备信息::StoreEquipment() {
    // The dialog closes on a save: an entry left in a panel, shown or hidden, would go with it.
    for (const EntryPanel* panel : {static_cast<EntryPanel*>(Picture1), static_cast<EntryPanel*>(Picture2)})
        if (const QString unconfirmed = panel->unconfirmedEntry(); !unconfirmed.isEmpty()) {
            // The panel words its own message; an empty text means it holds nothing pending.
            platform::MsgBox::plain(unconfirmed);
            return false;
        }
    if (boxText(kCodeBox).isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请输入设备、设施编号"));
        return false;
    }
    if (boxText(kNameBox).isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请输入设备、设施名称"));
        return false;
    }
    // Trees, lists and labels show a piece as its code, a blank and its name.
    if (handOver_.adding && app::CodeHoldsBlank(boxText(kCodeBox))) {
        // Asked only of a new piece, so one already stored under a code with a blank can still be
        // edited and saved.
        platform::MsgBox::plain(QStringLiteral("设备、设施编号不能含有空格，请重新输入"));
        Text3[kCodeBox]->setFocus();
        return false;
    }
    // Every date and number is checked before anything is written: the
    // database would refuse the whole row for one it cannot convert.
    const CheckedBox checks[] = {
        {QStringLiteral("保修截止日期"), CheckedKind::Date, boxText(kWarrantyBox)},
        {QStringLiteral("启用日期"), CheckedKind::Date, boxText(kStartBox)},
        {QStringLiteral("制造日期"), CheckedKind::Date, textB(9)->text()},
        {QStringLiteral("购买日期"), CheckedKind::Date, textB(10)->text()},
        {QStringLiteral("报废日期"), CheckedKind::Date, textB(11)->text()},
        {QStringLiteral("价格"), CheckedKind::Number, boxText(kPriceBox)},
        {QStringLiteral("使用年限"), CheckedKind::Number, boxText(kLifeBox)},
        {QStringLiteral("保养周期"), CheckedKind::Number, boxText(kIntervalBox)},
        {QStringLiteral("数量"), CheckedKind::Number, textB(12)->text()},
        {QStringLiteral("安装费"), CheckedKind::Number, textB(13)->text()},
    };
    // Stops at the first refusal: "12.5.1" as the price has two points and gives "请输入合法价格". Empty
    // boxes pass and are written as Null, so DateValue and NumberValue below meet only empty or
    // valid texts.
    for (const CheckedBox& check : checks)
        if (const std::optional<QString> refusal = RefusalOf(check)) {
            platform::MsgBox::plain(*refusal);
            return false;
        }

    const QString code = boxText(kCodeBox);
    const QString name = boxText(kNameBox);
    // Typed text counts as a committee even when it is not in the list, unlike the unit and the
    // state; blanks alone are written as Null.
    const QString committee = Combo3->currentText();
    // The code is left out because both store calls take it separately; unit and state are left
    // out because the two branches below treat a missing choice differently.
    ColumnValues values{
        {QStringLiteral("名称"), TextValue(name)},
        {QStringLiteral("型号"), TextValue(boxText(kModelBox))},
        {QStringLiteral("规格"), TextValue(boxText(kSpecBox))},
        {QStringLiteral("品牌"), TextValue(boxText(kBrandBox))},
        {QStringLiteral("设备价格"), NumberValue(boxText(kPriceBox))},
        {QStringLiteral("安放地点"), TextValue(boxText(kPlaceBox))},
        {QStringLiteral("保修截止日期"), DateValue(boxText(kWarrantyBox))},
        {QStringLiteral("使用年限"), NumberValue(boxText(kLifeBox))},
        {QStringLiteral("保养周期"), NumberValue(boxText(kIntervalBox))},
        {QStringLiteral("启用日期"), DateValue(boxText(kStartBox))},
        {QStringLiteral("主要技术指标"), TextValue(boxText(kTechBox))},
        {QStringLiteral("备注"), TextValue(boxText(kNoteBox))},
        {QStringLiteral("所属业委会"), committee.trimmed().isEmpty() ? TextValue(QString()) : QVariant(committee)},
        {QStringLiteral("内部编号"), TextValue(textB(6)->text())},
        {QStringLiteral("出厂编号"), TextValue(textB(7)->text())},
        {QStringLiteral("图纸座标"), TextValue(textB(8)->text())},
        {QStringLiteral("制造日期"), DateValue(textB(9)->text())},
        {QStringLiteral("购买日期"), DateValue(textB(10)->text())},
        {QStringLiteral("报废日期"), DateValue(textB(11)->text())},
        {QStringLiteral("数量"), NumberValue(textB(12)->text())},
        {QStringLiteral("安装费"), NumberValue(textB(13)->text())},
        {QStringLiteral("使用情况"), TextValue(textB(14)->text())},
        {QStringLiteral("建设单位"), TextValue(textB(15)->text())},
        {QStringLiteral("安装单位"), TextValue(textB(16)->text())},
        {QStringLiteral("使用单位"), TextValue(textB(17)->text())},
        {QStringLiteral("设备供应商"), TextValue(textB(18)->text())},
    };
    const QVariant unit = ChosenItem(Combo1);
    const QVariant state = ChosenItem(Combo2);

    if (!handOver_.adding) {
        // An existing record gets both columns even when they are Null, so that removing a choice
        // also clears what was stored.
        values.prepend({QStringLiteral("设备状态"), state});
        values.prepend({QStringLiteral("保养周期单位"), unit});
        const db::Result<int> changed = UpdateEquipment(code, values);
        if (!changed) {
            app::ShowSystemError(changed.error());
            return false;
        }
        // The statement ran but met no row under this code, so nothing was saved and the dialog
        // must not close as if it had been.
        if (*changed == 0) {
            app::Inform(kNoPiece);
            return false;
        }
        // Set before returning, since SaveEquipment closes the dialog right after and the outcome
        // has to be ready by then.
        outcome_ = EquipmentOutcome{EquipmentOutcome::Kind::Saved, code, name};
        typed_.markSaved();
        return true;
    }

    // A new record leaves the unit and the state unassigned unless one is chosen.
    if (!state.isNull())
        values.prepend({QStringLiteral("设备状态"), state});
    if (!unit.isNull())
        values.prepend({QStringLiteral("保养周期单位"), unit});
    // The result has two layers: a database error, and within a successful call the outcome, which
    // may still say that nothing was added.
    const db::Result<AddOutcome> added = AddEquipment(
        {handOver_.department, handOver_.categoryCode, handOver_.parentCode, code, values});
    if (!added) {
        app::ShowSystemError(added.error());
        return false;
    }
    // A taken code is not a database error, so it needs its own check; the other entries stay and
    // only the code has to be retyped.
    if (*added == AddOutcome::CodeTaken) {
        platform::MsgBox::plain(code + QStringLiteral(" 编号已经存在，请输入新的编号"));
        Text3[kCodeBox]->setFocus();
        return false;
    }
    outcome_ = EquipmentOutcome{EquipmentOutcome::Kind::Added, code, name};
    typed_.markSaved();
    return true;
}

}  // namespace equipment
