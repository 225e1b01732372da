/*
 * Runs a list of stored rows beside a set of edit boxes, leaving the table and the boxes to
 * virtual functions of the derived panel. Opening reads the rows and shows one of them or starts a
 * new entry; clicks then show, add, save or delete. The add mode, the list's current entry and the
 * remembered contents of the boxes must agree. Code that fills or empties the boxes therefore
 * marks them saved afterwards, or the user would be asked about changes never typed.
 */
#include "equipment/ledger/entry_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/msg_box.h"

namespace equipment {

namespace {

qint64 IdOf(const QListWidgetItem* item) { return item->data(Qt::UserRole).toLongLong(); }

// Entries wrap at the list's width, so that a long company's period shows
// on a second line, not behind a scroll bar.
class WrappedEntries final : public QStyledItemDelegate {
public:
    explicit WrappedEntries(QListWidget* list) : QStyledItemDelegate(list), list_(list) {
        list->setWordWrap(true);
        list->setResizeMode(QListView::Adjust);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem within = option;
        within.rect = QRect(0, 0, list_->viewport()->width(), 1);
        within.features |= QStyleOptionViewItem::WrapText;
        return QStyledItemDelegate::sizeHint(within, index);
    }

private:
    QListWidget* list_;
};

}  // namespace

// Builds the common frame only. The derived constructor adds its boxes to the grid and then calls
// wire, as overrides in the derived class cannot be reached from here.
EntryPanel::EntryPanel(QWidget* dialog, const EntryPanelNames& names, const QString& title, Opening opening)
    : QFrame(dialog), opening_(opening), title_(title) {
    setObjectName(QString::fromUtf8(names.panel));
    app::SetUpFloatingPanel(this);
    QWidget* titleRow = app::PanelTitleRow(this, title);
    closeImage = app::AddTitleButton(titleRow, QString::fromUtf8(names.image));
    list = app::named<QListWidget>(this, QString::fromUtf8(names.list));
    list->setItemDelegate(new WrappedEntries(list));
    addButton = app::NewButton(this, QString::fromUtf8(names.add), QStringLiteral("新增"));
    deleteButton = app::NewButton(this, QString::fromUtf8(names.remove), QStringLiteral("删除"));
    saveButton = app::NewButton(this, QString::fromUtf8(names.save), QStringLiteral("确定"));
    closeButton = app::NewButton(this, QString::fromUtf8(names.close), QStringLiteral("退出"));
    addMode_ = app::AddMode(addButton, QStringLiteral("新增"), QStringLiteral("取消"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 6);
    layout->addWidget(titleRow);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(6, 4, 6, 0);
    body->addWidget(list, 2);
    auto* right = new QVBoxLayout;
    fields_ = new QGridLayout;
    fields_->setVerticalSpacing(4);
    right->addLayout(fields_);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {addButton, deleteButton, saveButton, closeButton})
        buttons->addWidget(b);
    right->addLayout(buttons);
    body->addLayout(right, 5);
    layout->addLayout(body, 1);
}

void EntryPanel::wire(QList<QWidget*> boxes) {
    typed_ = app::UnsavedEdits(std::move(boxes));
    connect(list, &QListWidget::itemClicked, this, [this] { List_Click(); });
    connect(addButton, &QPushButton::clicked, this, [this] { New_Click(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { Save_Click(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { Delete_Click(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { Close_Click(); });
    connect(closeImage, &QToolButton::clicked, this, [this] { Close_Click(); });
}

// Does not ask about unsaved typing, so mayLeaveEntry has to come first where that matters.
// Clearing the list deletes its items, which is why shown_ is reset with it.
void EntryPanel::open(const QString& code) {
    show();
    raise();
    list->clear();
    shown_ = nullptr;
    code_ = code.trimmed();
    if (code_.isEmpty())
        return;
    const db::Result<QList<PanelEntry>> entries = readEntries(code_);
    if (!entries) {
        app::ShowSystemError(entries.error());
        return;
    }
    for (const PanelEntry& e : *entries) {
        auto* item = new QListWidgetItem(e.text, list);
        item->setData(Qt::UserRole, e.id);
    }
    if (list->count() == 0) {
        enterNewMode();
        return;
    }
    // With five rows, Opening::First selects row 0 and Opening::Last row 4. Setting the current
    // row does not emit itemClicked, so the boxes are filled by an explicit call.
    list->setCurrentRow(opening_ == Opening::First ? 0 : list->count() - 1);
    showSelected();
}

QString EntryPanel::unconfirmedEntry() const {
    return typed_.any() ? title_ + QStringLiteral("已修改，请先确定保存") : QString();
}

bool EntryPanel::mayLeaveEntry() {
    if (!typed_.any())
        return true;
    if (!platform::MsgBox::question(title_ + QStringLiteral("已修改，尚未确定保存，是否放弃修改？"), QString(),
                                    platform::MsgIcon::None))
        return false;
    // The boxes keep their text; only the state they are compared with moves, so the same typing
    // is not asked about twice.
    typed_.markSaved();
    return true;
}

bool EntryPanel::confirmEntry() {
    Save_Click();
    return !typed_.any();
}

void EntryPanel::Close_Click() {
    if (mayLeaveEntry())
        hide();
}

// By the time itemClicked arrives the list has already moved its current entry, so a refusal has
// to move it back.
void EntryPanel::List_Click() {
    if (!mayLeaveEntry()) {
        // The list marks the entry the boxes hold.
        list->setCurrentItem(shown_);
        if (!shown_)
            list->clearSelection();
        return;
    }
    showSelected();
}

// The mode, shown_ and the delete button change only after the row was read, so a failed read or a
// vanished row leaves them alone.
void EntryPanel::showSelected() {
    const QListWidgetItem* item = list->currentItem();
    if (!item)
        return;
    const db::Result<bool> shown = showRow(IdOf(item));
    if (!shown) {
        app::ShowSystemError(shown.error());
        return;
    }
    if (!*shown)
        return;
    shown_ = list->currentItem();
    typed_.markSaved();
    addMode_.leave();
    deleteButton->setEnabled(true);
}

void EntryPanel::enterNewMode() {
    addMode_.enter();
    clearBoxes();
    typed_.markSaved();
    deleteButton->setEnabled(false);
    firstBox()->setFocus();
}

void EntryPanel::New_Click() {
    if (!addMode_.on()) {
        if (mayLeaveEntry())
            enterNewMode();
        return;
    }
    // Cancelling drops the typing without a question and refills the boxes from the current entry.
    // An empty list has none, and new mode stays on.
    showSelected();
}

// Marks the boxes saved only after a successful write; confirmEntry relies on that to tell whether
// the save went through.
void EntryPanel::Save_Click() {
    if (code_.isEmpty())
        return;
    const std::optional<QString> text = checkedEntry();
    if (!text)
        return;
    // Edit mode with nothing selected (after a deletion) saves a new row.
    QListWidgetItem* selected = addMode_.on() ? nullptr : list->currentItem();
    if (selected) {
        const db::Result<int> changed = updateRow(IdOf(selected));
        if (!changed) {
            app::ShowSystemError(changed.error());
            return;
        }
        if (*changed == 0) {
            platform::MsgBox::plain(QStringLiteral("该条目已被他人删除，本次操作未保存！"));
            return;
        }
        selected->setText(*text);
        typed_.markSaved();
        return;
    }
    const db::Result<qint64> added = addRow(code_);
    if (!added) {
        app::ShowSystemError(added.error());
        return;
    }
    auto* item = new QListWidgetItem(*text, list);
    item->setData(Qt::UserRole, *added);
    // Reading the new row back fills the boxes from what was stored, leaves new mode and enables
    // deletion.
    list->setCurrentItem(item);
    showSelected();
}

void EntryPanel::Delete_Click() {
    const QListWidgetItem* selected = list->currentItem();
    if (!selected || !platform::MsgBox::question(deleteQuestion(), QString(), platform::MsgIcon::None))
        return;
    const db::Result<int> deleted = deleteRow(IdOf(selected));
    if (!deleted) {
        app::ShowSystemError(deleted.error());
        return;
    }
    // takeItem hands ownership of the item to the caller, so it must be deleted here, and shown_
    // may not go on pointing at it.
    delete list->takeItem(list->row(selected));
    shown_ = nullptr;
    // Qt may make a neighbouring entry current after the removal. Clearing that keeps the list in
    // step with the emptied boxes, so the next save adds a row and does not overwrite the
    // neighbour.
    list->setCurrentItem(nullptr);
    list->clearSelection();
    deleteButton->setEnabled(false);
    clearBoxes();
    typed_.markSaved();
}

}  // namespace equipment
