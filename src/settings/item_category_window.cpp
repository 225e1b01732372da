/*
 * Lets the user add, change and delete repair item categories, with the stored ones in a list and
 * the current one in three text boxes. Form_Load fills the list once; a pick passes the
 * unsaved-work gate and is then read afresh from the database into the boxes. Saving inserts a row
 * in add mode and otherwise updates the one whose ID is in shownId_, then adjusts the list entry
 * instead of reloading. shownId_ and the record of unsaved edits must move together with the
 * boxes, so TextCls resets both.
 */
#include "settings/item_category_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/prompts.h"
#include "app/quiet_choice.h"
#include "app/user_scope.h"
#include "db/claim.h"
#include "db/query.h"
#include "platform/msg_box.h"

namespace settings {

using app::CloseWindow;
using app::Inform;
using app::ShowSystemError;
using platform::MsgBox;

namespace {

const QString kAdd = QStringLiteral("添加");
const QString kCancelAdd = QStringLiteral("取消添加");

CodeTableLook itemCategoryLook() {
    CodeTableLook look;
    look.objectName = QStringLiteral("frm维修项目类别设置");
    look.caption = QStringLiteral("维修项目类别设置");
    look.title = QStringLiteral("维修项目设置");
    look.listLabel = QStringLiteral("维修项目类别");
    look.codeLabel = QStringLiteral("类别编号");
    look.nameLabel = QStringLiteral("类别名称");
    look.thirdLabel = QStringLiteral("说    明");
    look.third = ThirdBox::Description;
    look.panels = app::LoginStatusBar::Panels::ClockOnly;
    return look;
}

// Shared by loading, adding and saving, so an entry looks the same whichever way it came: code A1
// and name Doors give "A1 Doors".
QString entryText(const QString& code, const QString& name) { return code + QLatin1Char(' ') + name; }

}  // namespace

frm维修项目类别设置::frm维修项目类别设置(QWidget* parent) : CodeTableWindow(itemCategoryLook(), kAdd, parent) {
    addMode_ = app::AddMode(Command1, kAdd, kCancelAdd);
    edits_ = app::UnsavedEdits({Text1, Text2, Text3});
    wire();
}

void frm维修项目类别设置::wire() {
    connect(List1, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem*, QListWidgetItem* before) { entryPicked(before); });
    // A click shows the entry even when it is the one already selected; a
    // click the gate sent back to the entry holding the work is no pick.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item == List1->currentItem())
            entryPicked(item);
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void frm维修项目类别设置::Form_Load() {
    {
        // With signals on, clearing the list or resetting its row could start a pick halfway
        // through the load. They are back on before row 0 is selected below, and that selection is
        // what fills the boxes.
        const QSignalBlocker quiet(List1);
        List1->clear();
        const db::Status read = db::forEach(QStringLiteral("SELECT 编号, 名称, 说明, ID FROM 维修项目类别 ORDER BY ID"),
                                            {}, [this](const db::Rows& row) {
                                                auto* item = new QListWidgetItem(entryText(row.text(0), row.text(1)),
                                                                                 List1);
                                                item->setData(Qt::UserRole, row.toInt(3));
                                            });
        if (!read)
            ShowSystemError(read.error());
        List1->setCurrentRow(-1);
    }
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    else
        enterAddMode();
}

void frm维修项目类别设置::enterAddMode() {
    addMode_.enter();
    Command2->setEnabled(true);
    Command3->setEnabled(false);
    Text1->setEnabled(true);
}

// Looks by ID because the current item cannot be relied on: when a pick starts the gate, the list
// already stands on the new entry while the boxes still hold the old one.
QListWidgetItem* frm维修项目类别设置::shownEntry() const {
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->data(Qt::UserRole).toLongLong() == shownId_)
            return List1->item(i);
    return nullptr;
}

void frm维修项目类别设置::TextCls() {
    for (QWidget* box : {Text1, Text2, Text3})
        setTextOf(box, QString());
    shownId_ = -1;
    edits_.markSaved();
}

QString frm维修项目类别设置::UnsavedWork() const { return edits_.any() ? QStringLiteral("维修项目类别") : QString(); }

bool frm维修项目类别设置::SaveUnsavedWork() {
    // After a delete no category is shown and 保存 has nothing to change.
    if (!addMode_.on() && shownId_ < 0)
        return app::RefuseWhilePending(true, QStringLiteral("请先在列表中选择要修改的维修项目类别!"));
    Command2_Click();
    // Command2_Click returns nothing, but each of its refusals and errors leaves the edits
    // unmarked, so work still pending here means the save failed; a duplicate code, for instance,
    // gives false.
    return !edits_.any();
}

void frm维修项目类别设置::DropUnsavedWork() {
    if (!addMode_.on() && app::SelectKeyQuietly(*List1, shownId_)) {
        // The stored category is shown again.
        List1_Click();
        return;
    }
    const qint64 shown = shownId_;
    TextCls();
    shownId_ = shown;
}

void frm维修项目类别设置::entryPicked(QListWidgetItem* before) {
    if (app::PickEntryThroughGate(*List1, *this, before))
        List1_Click();
}

void frm维修项目类别设置::List1_Click() {
    const qint64 id = selectedId();
    if (id < 0)
        return;
    // Emptied before the read: after an error or a vanished row the boxes are blank and shownId_
    // is -1, and Command2_Click then changes nothing.
    TextCls();
    addMode_.leave();
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT 编号, 名称, 说明 FROM 维修项目类别 WHERE ID = ?"), {id});
    if (!row)
        return ShowSystemError(row.error());
    if (row->empty()) {
        // Deleted at another station meanwhile.
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        return;
    }
    setTextOf(Text1, row->text(0));
    setTextOf(Text2, row->text(1));
    setTextOf(Text3, row->text(2));
    // A saved code cannot be changed.
    Text1->setEnabled(false);
    shownId_ = id;
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    // TextCls took the empty boxes as saved, so without a second mark the text just loaded would
    // count as the user's edits.
    edits_.markSaved();
}

void frm维修项目类别设置::Command1_Click() {
    // Leaving add mode is the user's own word on the new entry: only 新增
    // over unsaved work asks.
    const bool adding = addMode_.on();
    if (!adding && !app::MayLeaveWork(*this))
        return;
    if (!adding) {
        addMode_.enter();
        Command2->setEnabled(true);
        Command3->setEnabled(false);
        TextCls();
        Text1->setEnabled(true);
        Text1->setFocus();
        return;
    }
    TextCls();
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    if (List1->count() == 0) {
        // Nothing to go back to: the window stays ready for a new category.
        Command2->setEnabled(true);
        Text1->setEnabled(true);
        Text1->setFocus();
        return;
    }
    // Add mode leaves the list's current row alone, so cancelling can read that entry again;
    // List1_Click also leaves add mode and enables both buttons. After a delete no row is current,
    // and 保存 and 删除 stay off for now.
    if (List1->currentRow() >= 0)
        List1_Click();
    else
        addMode_.leave();
}

void frm维修项目类别设置::Command2_Click() {
    const QString code = textOf(Text1);
    if (code.trimmed().isEmpty()) {
        Inform(QStringLiteral("类别编号不能为空,请输入!"));
        Text1->setFocus();
        return;
    }
    const QString name = textOf(Text2);
    const QString note = textOf(Text3);
    if (addMode_.on()) {
        // Three outcomes: an error, no ID because the code is taken, or the new ID. The first two
        // keep add mode and the typed text, so the user can correct it and save again.
        db::Result<std::optional<qint64>> id = db::InsertNew({QStringLiteral("维修项目类别"),
                                                              QStringLiteral("编号"),
                                                              app::TextOrNull(code),
                                                              {QStringLiteral("名称"), QStringLiteral("说明")},
                                                              {app::TextOrNull(name), app::TextOrNull(note)}});
        if (!id)
            return ShowSystemError(id.error());
        if (!*id) {
            Inform(QStringLiteral("类别编号已经存在，请重新输入类别编号"));
            Text1->setFocus();
            return;
        }
        auto* item = new QListWidgetItem(entryText(code, name), List1);
        item->setData(Qt::UserRole, **id);
        // Must come before the selection below, which goes through the gate and would otherwise
        // find the category just stored still counted as unsaved.
        edits_.markSaved();
        // Selecting the new entry shows it and returns to edit mode.
        List1->setCurrentItem(item);
        return;
    }
    if (shownId_ < 0) {
        Inform(QStringLiteral("保存失败!"));
        return;
    }
    // The code is locked while a stored category is shown, so it serves as a second check: if the
    // row was deleted or given another code meanwhile, no row matches and the save is reported as
    // failed.
    db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE 维修项目类别 SET 名称 = ?, 说明 = ? WHERE ID = ? AND 编号 = ?"),
        {app::TextOrNull(name), app::TextOrNull(note), shownId_, code});
    if (!changed)
        return ShowSystemError(changed.error());
    if (*changed == 0) {
        Inform(QStringLiteral("保存失败!"));
        return;
    }
    if (QListWidgetItem* entry = shownEntry())
        entry->setText(entryText(code, name));
    edits_.markSaved();
}

void frm维修项目类别设置::Command3_Click() {
    const qint64 id = selectedId();
    if (id < 0)
        return;
    if (!MsgBox::question(QStringLiteral("确认要删除 ") + textOf(Text2) + QStringLiteral(" 类别？"), QString(),
                          platform::MsgIcon::None))
        return;
    db::Result<int> deleted = db::execute(QStringLiteral("DELETE FROM 维修项目类别 WHERE ID = ?"), {id});
    if (!deleted)
        return ShowSystemError(deleted.error());
    {
        // Removing the current item makes Qt move to a neighbour, which would start a pick; with
        // signals blocked the list ends with nothing selected.
        const QSignalBlocker quiet(List1);
        delete List1->currentItem();
        List1->setCurrentRow(-1);
    }
    TextCls();
    Command3->setEnabled(false);
    Command2->setEnabled(true);
    if (List1->count() == 0)
        enterAddMode();
}

void frm维修项目类别设置::Command4_Click() { CloseWindow(this); }

}  // namespace settings
