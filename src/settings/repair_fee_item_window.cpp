/*
 * Lets the user pick the one charge item in SetupSFXM that carries the mark 维修费对应. Form_Load reads
 * the items, sorts them by code and selects the marked one. A selection in the list copies its
 * text to Text1, which edits_ watches, so a changed choice counts as unsaved work. Command1_Click
 * confirms the choice and moves the mark in one transaction. The row ID travels in the entry's
 * user data from the read to the update.
 */
#include "settings/repair_fee_item_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/child_window.h"
#include "app/codes.h"
#include "app/prompts.h"
#include "app/user_scope.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/msg_box.h"
#include "settings/reference_routines.h"

namespace settings {

using app::CloseWindow;
using app::NewButton;
using app::ShowSystemError;
using platform::MsgBox;

frm维修费对应收费项目设置::frm维修费对应收费项目设置(QWidget* parent) : app::ChildWindow(parent) {
    SetUp(QStringLiteral("frm维修费对应收费项目设置"), QStringLiteral("维修费对应收费项目设置"), 6600, 5400);
    Label1 = app::named<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("对应项目"));
    Text1 = app::named<QLineEdit>(this, QStringLiteral("Text1"));
    // The text comes only from a list entry, so what the box names can be found in the table.
    Text1->setReadOnly(true);
    List1 = app::named<QListWidget>(this, QStringLiteral("List1"));
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("确定"));
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("退出"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Text1, 1, 0);
    layout->addWidget(List1, 2, 0, 3, 1);
    layout->addWidget(Command1, 2, 1);
    layout->addWidget(Command2, 3, 1);
    layout->setRowStretch(4, 1);
    edits_ = app::UnsavedEdits({Text1});
    wire();
}

void frm维修费对应收费项目设置::wire() {
    // A choice is a selected entry: the list making its first entry current on
    // getting the focus is none.
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    // This catches choices made with the keyboard, and itemClicked a click on an entry already
    // selected. When both fire, the second just writes the same text again.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frm维修费对应收费项目设置::Form_Load() {
    struct Item {
        qint64 id;
        QString code;
        QString name;
        bool marked;
    };
    QList<Item> items;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, DH, XM, 维修费对应 FROM SetupSFXM"), {}, [&items](const db::Rows& row) {
            // A NULL mark counts as unmarked, like 0.
            items.append({row.toInt(0), row.text(1), row.text(2), !row.isNull(3) && row.toInt(3) != 0});
        });
    if (!read)
        ShowSystemError(read.error());
    // Shorter codes first: 2 before 10.
    app::SortByCode(items, [](const Item& i) { return i.code; });

    // Clearing the list and selecting the marked entry would otherwise run List1_Click while the
    // list is still being filled.
    const QSignalBlocker quiet(List1);
    List1->clear();
    Text1->clear();
    for (const Item& i : items) {
        auto* entry = new QListWidgetItem(i.code + QLatin1Char(' ') + i.name, List1);
        entry->setData(Qt::UserRole, i.id);
        // The marked item is also the entry chosen, so that 确定 acts on what the box names.
        if (i.marked) {
            Text1->setText(entry->text());
            List1->setCurrentItem(entry);
        }
    }
    // Comes after the box is filled, so the stored choice is the state later changes are measured
    // against.
    edits_.markSaved();
}

QString frm维修费对应收费项目设置::UnsavedWork() const {
    return edits_.any() ? QStringLiteral("维修费对应收费项目") : QString();
}

// Command1_Click returns nothing, so the outcome is read from edits_: a refused question or a
// failed write leaves the edit standing, and the answer is false.
bool frm维修费对应收费项目设置::SaveUnsavedWork() {
    Command1_Click();
    return !edits_.any();
}

// Reads the table again rather than restoring a remembered text, so a mark set meanwhile by
// another user shows up too.
void frm维修费对应收费项目设置::DropUnsavedWork() { Form_Load(); }

QListWidgetItem* frm维修费对应收费项目设置::chosenEntry() const {
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void frm维修费对应收费项目设置::List1_Click() {
    if (const QListWidgetItem* entry = chosenEntry())
        Text1->setText(entry->text());
}

void frm维修费对应收费项目设置::Command1_Click() {
    const QListWidgetItem* entry = chosenEntry();
    if (Text1->text().isEmpty() || !entry)
        return MsgBox::plain(QStringLiteral("请选择维修费对应收费项目"));
    if (!MsgBox::question(QStringLiteral("确认维修费对应收费项目为") + Text1->text() + QStringLiteral("?"), QString(),
                          platform::MsgIcon::None))
        return;
    // Both updates or neither: the table never stays without its marked item.
    const qint64 id = entry->data(Qt::UserRole).toLongLong();
    // Clearing comes before marking, since the first update touches the whole table and would wipe
    // a new mark. If the chosen item no longer exists, the second update changes 0 rows and the
    // function leaves before the commit.
    const bool saved = ReportSave([id]() -> db::Result<bool> {
        db::Transaction tx;
        if (!tx.begun())
            return tx.error();
        db::Result<int> cleared = db::execute(QStringLiteral("UPDATE SetupSFXM SET 维修费对应 = 0"));
        if (!cleared)
            return cleared.error();
        db::Result<int> marked = db::execute(QStringLiteral("UPDATE SetupSFXM SET 维修费对应 = 1 WHERE ID = ?"), {id});
        if (!marked)
            return marked.error();
        if (*marked != 1)
            return false;
        if (db::Status done = tx.commit(); !done)
            return done.error();
        return true;
    }());
    if (saved)
        edits_.markSaved();
}

void frm维修费对应收费项目设置::Command2_Click() { CloseWindow(this); }

}  // namespace settings
