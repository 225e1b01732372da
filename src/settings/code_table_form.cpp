/*
 * Builds a window that edits one small table, driven by a design that holds its columns, captions
 * and messages. CodeTableWindow makes the boxes and CodeTableSettingsForm gives them behaviour. A
 * picked entry passes the gate for unsaved work, then List1_Click reads it and sets shownId_; 保存
 * runs Command2_Click and saveRow, which inserts in add mode and otherwise updates shownId_. The
 * mode, shownId_, edits_ and the enabled buttons have to agree, so code that loads or clears the
 * boxes ends with markSaved. NextSerialCode finds codes for new rows.
 */
#include "settings/code_table_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/prompts.h"
#include "app/quiet_choice.h"
#include "app/user_scope.h"
#include "db/claim.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/twips.h"

namespace settings {

using app::CloseWindow;
using app::Inform;
using app::kAddCaption;
using app::kPromptTitle;
using app::NewButton;
using app::ShowSystemError;
using platform::MsgBox;
using platform::Twips;

namespace {

// Stands in the code box while an entry is being added. It is display only: saveRow inserts the
// generated code and then shows that code here.
const QString kGenerated = QStringLiteral("<保存时自动生成>");

QPlainTextEdit* newNoteBox(QWidget* parent, const QString& name) {
    auto* box = app::named<QPlainTextEdit>(parent, name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next box; without this it would be typed into the note.
    box->setTabChangesFocus(true);
    return box;
}

QLineEdit* newLineBox(QWidget* parent, const QString& name) {
    auto* box = app::named<QLineEdit>(parent, name);
    return box;
}

}  // namespace

// --- the layout --------------------------------------------------------------

CodeTableWindow::CodeTableWindow(const CodeTableLook& look, const QString& addCaption, QWidget* parent)
    : app::ChildWindow(parent) {
    SetUp(look.objectName, look.caption, 8625, 5235);

    // The layout below goes by these indexes: 0 heads the list, 1 to 3 stand beside the boxes and
    // 4 is the title.
    auto label = [this](int index, const QString& text) {
        Label1[index] = app::named<QLabel>(this, QStringLiteral("Label1(%1)").arg(index), text);
        return Label1[index];
    };
    auto heading = [](QLabel* l, const char* colour) {
        l->setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 10.5));
        l->setStyleSheet(QStringLiteral("color:%1").arg(QLatin1String(colour)));
    };
    heading(label(0, look.listLabel), "#000080");
    heading(label(4, look.title), "#800000");
    const QFont songti = platform::NamedFont(QStringLiteral("宋体"), 9);
    label(1, look.codeLabel)->setFont(songti);
    // A look with two line boxes must give a name label, since the layout places label 2 whenever
    // Text2 exists.
    if (!look.nameLabel.isEmpty())
        label(2, look.nameLabel)->setFont(songti);
    if (look.third != ThirdBox::None)
        label(3, look.thirdLabel)->setFont(songti);

    List1 = app::named<QListWidget>(this, QStringLiteral("List1"));
    // Here the entry is one long text and Text2 is not made. The layout then skips the second row
    // and nameBox falls back to Text1.
    if (look.textInFirstBox) {
        Text1 = newNoteBox(this, QStringLiteral("Text1"));
    } else {
        Text1 = newLineBox(this, QStringLiteral("Text1"));
        Text2 = newLineBox(this, QStringLiteral("Text2"));
    }
    // What goes into the grid's third row: the note box itself, or a holder that keeps the date
    // box and its calendar button together.
    QWidget* thirdCell = nullptr;
    if (look.third == ThirdBox::Description) {
        Text3 = newNoteBox(this, QStringLiteral("Text3"));
        thirdCell = Text3;
    } else if (look.third == ThirdBox::EndDate) {
        Text3 = newLineBox(this, QStringLiteral("Text3"));
        Command5 = app::named<QToolButton>(this, QStringLiteral("Command5"));
        Command5->setText(QStringLiteral("…"));
        Command5->setFixedSize(Twips::toPixelsX(255), Twips::toPixelsY(300));
        thirdCell = new QWidget(this);
        auto* row = new QHBoxLayout(thirdCell);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(Text3, 1);
        row->addWidget(Command5);
        // The calendar is put in no layout, because Command5 opens it under Text3.
        MonthView1 = app::named<platform::MonthDropDown>(this, QStringLiteral("MonthView1"));
        MonthView1->setFixedSize(Twips::toPixelsX(3600), Twips::toPixelsY(2700));
    }

    Command1 = NewButton(this, QStringLiteral("Command1"), addCaption);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("保存"));
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("删除"));
    Command4 = NewButton(this, QStringLiteral("Command4"), QStringLiteral("退出"));
    // No entry is loaded yet, so there is nothing to save or delete.
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    StatusBar1 = new app::LoginStatusBar(this, look.panels);

    auto* left = new QVBoxLayout;
    left->addWidget(Label1[0]);
    left->addWidget(List1, 1);
    auto* boxes = new QGridLayout;
    boxes->addWidget(Label1[1], 0, 0, look.textInFirstBox ? Qt::AlignTop : Qt::Alignment());
    boxes->addWidget(Text1, 0, 1);
    if (Text2) {
        boxes->addWidget(Label1[2], 1, 0);
        boxes->addWidget(Text2, 1, 1);
    }
    if (thirdCell) {
        boxes->addWidget(Label1[3], 2, 0, look.third == ThirdBox::Description ? Qt::AlignTop : Qt::Alignment());
        boxes->addWidget(thirdCell, 2, 1);
    }
    // The row of the note box takes the spare height: row 0 for a text entry, row 2 for a
    // description. With line boxes only, the empty row 3 takes it and the boxes stay at the top.
    boxes->setRowStretch(look.textInFirstBox ? 0 : look.third == ThirdBox::Description ? 2 : 3, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addWidget(Label1[4]);
    right->addLayout(boxes, 1);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);
}

// Lets callers treat line boxes and note boxes alike. A null pointer or another kind of widget
// gives an empty text.
QString CodeTableWindow::textOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* note = qobject_cast<const QPlainTextEdit*>(box))
        return note->toPlainText();
    return QString();
}

// A null pointer or another kind of widget is passed over without effect.
void CodeTableWindow::setTextOf(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* note = qobject_cast<QPlainTextEdit*>(box))
        note->setPlainText(text);
}

// The ID kept in the current row, or -1 without one, as after each LoadCodeList.
qint64 CodeTableWindow::selectedId() const {
    const QListWidgetItem* item = List1->currentItem();
    return item && List1->currentRow() >= 0 ? item->data(Qt::UserRole).toLongLong() : -1;
}

// --- numbering ---------------------------------------------------------------

QString FormatSerialCode(qint64 serial) { return QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0')); }

// Starts one above the highest stored 流水号, or above `above` if that is higher, and steps on while
// the code is in use. With a maximum of 12 it tries 13; if a users table still holds "013", it
// tries 14. An empty table starts at 1. The number is not reserved, so the caller must expect that
// someone else may insert it first.
db::Result<SerialCode> NextSerialCode(const QString& table, const QString& codeColumn, const QList<CodeUser>& users,
                                      qint64 above) {
    db::Result<QVariant> max = db::scalar(QStringLiteral("SELECT max(流水号) AS LSH FROM %1").arg(table));
    if (!max)
        return max.error();
    // Table and column names cannot be bound as values and become part of the SQL text, so they
    // must come from the program's designs and never from typed input.
    QString taken = QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(codeColumn, table);
    for (const CodeUser& user : users)
        taken += QStringLiteral(" UNION ALL SELECT %1 FROM %2 WHERE %1 = ?").arg(user.column, user.table);
    SerialCode next;
    next.serial = std::max(max->isNull() ? 1 : max->toLongLong() + 1, above + 1);
    for (;;) {
        // Three digits are a minimum: 7 gives "007" and 1000 gives "1000".
        next.code = FormatSerialCode(next.serial);
        // Each SELECT in the union has its own placeholder for the same code, so three users
        // tables need four values.
        const QVariantList args(users.size() + 1, next.code);
        db::Result<bool> used = db::exists(taken, args);
        if (!used)
            return used.error();
        if (!*used)
            return next;
        ++next.serial;
    }
}

// --- the shared behaviour ----------------------------------------------------

CodeTableSettingsForm::CodeTableSettingsForm(const CodeTableDesign& design, QWidget* parent)
    : CodeTableWindow(design.look, kAddCaption, parent), design_(design) {
    addMode_ = app::AddMode(Command1);
    // The code is generated, not typed. The cast needs Text1 to be a line box, so a design with a
    // code must not set textInFirstBox.
    if (hasCode())
        static_cast<QLineEdit*>(Text1)->setReadOnly(true);
    QList<QWidget*> boxes;
    // Only the boxes this look has are watched for typing.
    for (QWidget* box : {Text1, Text2, Text3})
        if (box)
            boxes << box;
    edits_ = app::UnsavedEdits(boxes);
    wire();
}

void CodeTableSettingsForm::wire() {
    // The row left behind goes along because the gate may have to return to it when its work is
    // unsaved.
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
    if (Command5) {
        connect(Command5, &QToolButton::clicked, this, [this] { Command5_Click(); });
        connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    }
}

void CodeTableSettingsForm::Form_Load() {
    if (design_.look.panels == app::LoginStatusBar::Panels::LoginAndClock)
        StatusBar1->showLogin();
    if (MonthView1)
        MonthView1->setSelectedDate(platform::Clock::today());
    // Must come before the first row is selected: it marks the empty boxes as saved, so the gate
    // finds no unsaved work.
    iniText();
    LoadCodeList();
    // Selecting the row raises the signal that shows the entry. An empty table has nothing to
    // show, so the form starts with adding.
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    else
        enterAddMode();
}

// The box that holds the name column: Text2 next to a code, Text1 when the entry is only a text.
QWidget* CodeTableSettingsForm::nameBox() const { return Text2 ? Text2 : Text1; }

// Used when the list is empty, after loading or after the last entry was deleted. It does not
// clear the boxes; both callers have run iniText before.
void CodeTableSettingsForm::enterAddMode() {
    addMode_.enter();
    Command2->setEnabled(true);
    Command3->setEnabled(false);
    if (hasCode())
        setTextOf(Text1, kGenerated);
    // Comes after the placeholder is set, or that text would count as the user's typing.
    edits_.markSaved();
}

void CodeTableSettingsForm::iniText() {
    // A calendar left open would pick a day into the next entry's box.
    if (MonthView1)
        MonthView1->hide();
    for (QWidget* box : {Text1, Text2, Text3})
        if (box)
            setTextOf(box, QString());
    // No entry is shown until one has been read, so a save outside add mode finds no row to
    // update.
    shownId_ = -1;
    edits_.markSaved();
}

QString CodeTableSettingsForm::UnsavedWork() const { return edits_.any() ? design_.workName : QString(); }

QString CodeTableSettingsForm::noEntryMessage() const {
    return QStringLiteral("请先在列表中选择要修改的%1!").arg(design_.workName);
}

bool CodeTableSettingsForm::SaveUnsavedWork() {
    // After leaving add mode 保存 is off: the typing has no entry to go to.
    // Right after a save 保存 itself says so.
    if (!Command2->isEnabled())
        return app::RefuseWhilePending(true, noEntryMessage());
    // The click handler returns nothing, so the outcome is read from edits_: it is marked saved
    // only after saveRow succeeded, and a refused name or a failed write leaves the edits
    // standing.
    Command2_Click();
    return !edits_.any();
}

void CodeTableSettingsForm::DropUnsavedWork() {
    // Outside add mode the shown entry is selected and read again from the table, which replaces
    // the typing. If it is no longer in the list, or a new entry was being typed, the boxes are
    // cleared instead.
    if (!addMode_.on() && shownId_ >= 0 && app::SelectKeyQuietly(*List1, shownId_)) {
        // The stored entry is shown again.
        List1_Click();
        return;
    }
    // iniText forgets the shown entry, so its ID is held here and put back after the clearing.
    const qint64 shown = shownId_;
    iniText();
    shownId_ = shown;
    if (addMode_.on() && hasCode())
        setTextOf(Text1, kGenerated);
    edits_.markSaved();
}

void CodeTableSettingsForm::entryPicked(QListWidgetItem* before) {
    if (app::PickEntryThroughGate(*List1, *this, before))
        List1_Click();
}

// Signals are blocked while the list is rebuilt; otherwise clearing and filling it would run
// entryPicked on a half-filled list. A row reads "001 name" with a code, or is the text itself
// without one.
void CodeTableSettingsForm::LoadCodeList() {
    const QSignalBlocker quiet(List1);
    List1->clear();
    const QString sql =
        hasCode() ? QStringLiteral("SELECT ID, %1, %2 FROM %3 ORDER BY %1")
                        .arg(design_.codeColumn, design_.nameColumn, design_.table)
                  : QStringLiteral("SELECT ID, %1 FROM %2 ORDER BY ID").arg(design_.nameColumn, design_.table);
    const db::Status read = db::forEach(sql, {}, [this](const db::Rows& row) {
        const QString text = hasCode() ? row.text(1) + QLatin1Char(' ') + row.text(2) : row.text(1);
        auto* item = new QListWidgetItem(text, List1);
        item->setData(Qt::UserRole, row.toInt(0));
    });
    // Entries read before a failure stay.
    if (!read)
        ShowSystemError(read.error());
    // Leaves no entry selected, so the caller decides what is shown next, and saveRow refuses to
    // change an entry until one is picked.
    List1->setCurrentRow(-1);
}

void CodeTableSettingsForm::List1_Click() {
    const qint64 id = selectedId();
    if (id < 0)
        return;
    // Clears before reading, so a failed read leaves empty boxes and not the former entry beside
    // the newly selected row.
    iniText();
    addMode_.leave();
    if (!hasCode()) {
        // The entry is the text itself: nothing to read.
        setTextOf(Text1, List1->currentItem()->text());
        shownId_ = id;
        Command2->setEnabled(true);
        Command3->setEnabled(true);
        edits_.markSaved();
        return;
    }
    QString sql = QStringLiteral("SELECT %1, %2").arg(design_.codeColumn, design_.nameColumn);
    // Column 2 is in the result only when there is a third box; the reads of it below depend on
    // the same condition.
    if (Text3)
        sql += QStringLiteral(", ") + design_.thirdColumn;
    sql += QStringLiteral(" FROM %1 WHERE ID = ? ORDER BY %2").arg(design_.table, design_.codeColumn);
    const db::Result<db::Record> row = db::firstRow(sql, {id});
    if (!row)
        return ShowSystemError(row.error());
    if (row->empty()) {
        // Deleted at another station meanwhile: nothing to show or change.
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        return;
    }
    setTextOf(Text1, row->text(0));
    setTextOf(Text2, row->text(1));
    if (design_.look.third == ThirdBox::EndDate)
        setTextOf(Text3, app::DateText(row->value(2)));
    else if (Text3)
        setTextOf(Text3, row->text(2));
    // Set only once the boxes hold the entry, because saveRow updates the row with this ID.
    shownId_ = id;
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    edits_.markSaved();
}

// One button starts and ends add mode; the mode found at the press decides which.
void CodeTableSettingsForm::Command1_Click() {
    // Leaving add mode is the user's own word on the new entry: only 新增
    // over unsaved work asks.
    const bool adding = addMode_.on();
    if (!adding && !app::MayLeaveWork(*this))
        return;
    if (MonthView1)
        MonthView1->hide();
    if (!adding) {
        // The list selection and shownId_ stay as they were; saveRow inserts all the same while
        // add mode is on.
        addMode_.enter();
        Command2->setEnabled(true);
        Command3->setEnabled(false);
        // The third box keeps what it showed: it is offered for the new row.
        if (hasCode()) {
            setTextOf(Text1, kGenerated);
            setTextOf(Text2, QString());
            Text2->setFocus();
        } else {
            setTextOf(Text1, QString());
            Text1->setFocus();
        }
        edits_.markSaved();
        return;
    }
    addMode_.leave();
    // With 保存 off, SaveUnsavedWork refuses later typing until an entry is shown or adding starts
    // again.
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    // What the boxes keep is no entry any more: nothing asks about it.
    edits_.markSaved();
    // With a row selected, its entry is read back and both buttons come on again. Without one,
    // List1_Click returns at once and the boxes keep their text.
    if (design_.reshowAfterCancel)
        List1_Click();
}

void CodeTableSettingsForm::Command2_Click() {
    const QString name = textOf(nameBox());
    // Trimming serves this test only; the name is stored as typed.
    if (name.trimmed().isEmpty()) {
        Inform(design_.nameMissing);
        nameBox()->setFocus();
        return;
    }
    if (design_.look.third == ThirdBox::EndDate) {
        const QString end = textOf(Text3);
        // An empty end date is allowed. A text that is no date stops here, before anything is
        // written.
        if (!end.trimmed().isEmpty() && !app::DateOfText(end)) {
            Inform(QStringLiteral("终止日期非法!"));
            Text3->setFocus();
            return;
        }
    }
    // On failure the mode, the list and the edits stay as they are, so the user can correct the
    // entry and press again.
    if (!saveRow(name))
        return;
    // The reload leaves no row selected while the saved text stays in the boxes; a further change
    // needs a new pick from the list.
    LoadCodeList();
    addMode_.leave();
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    edits_.markSaved();
}

// Inserts in add mode, otherwise updates the row shownId_. It shows its own messages and returns
// false when the typing is still unsaved.
bool CodeTableSettingsForm::saveRow(const QString& name) {
    const QString third = Text3 ? textOf(Text3) : QString();
    if (addMode_.on()) {
        // A design without this message allows equal names.
        if (!design_.duplicateName.isEmpty()) {
            db::Result<bool> duplicate = db::exists(
                QStringLiteral("SELECT ID FROM %1 WHERE %2 = ?").arg(design_.table, design_.nameColumn), {name});
            if (!duplicate) {
                ShowSystemError(duplicate.error());
                return false;
            }
            if (*duplicate) {
                Inform(design_.duplicateName);
                nameBox()->setFocus();
                return false;
            }
        }
        // Columns and values must grow together, since the values are bound by position.
        QStringList columns{design_.nameColumn};
        QVariantList values{name};
        if (design_.look.third == ThirdBox::EndDate) {
            columns << design_.thirdColumn;
            values << app::DateOrNull(third.trimmed());
        } else if (Text3) {
            columns << design_.thirdColumn;
            values << app::TextOrNull(third.trimmed());
        }
        qint64 newId = 0;
        if (hasCode()) {
            // Another user may take the code between the read and the insert: then the next one is taken.
            SerialCode number;
            // Called for each try. The first starts from the highest stored serial; after a
            // refusal the last serial is the lower bound, so when "013" was refused the next try
            // is 14 or higher. `number` lives outside the lambda to carry the serial from one try
            // to the next and to the code box afterwards.
            db::Result<db::Claimed> claimed = db::ClaimCode([&](const QVariant& refused) -> db::Result<db::CodeRow> {
                db::Result<SerialCode> next = NextSerialCode(design_.table, design_.codeColumn, design_.codeUsers,
                                                             refused.isValid() ? number.serial : 0);
                if (!next)
                    return next.error();
                number = *next;
                // The serial is stored beside the code because NextSerialCode takes the maximum of
                // that column.
                return db::CodeRow{design_.table, design_.codeColumn, number.code,
                                   columns + QStringList{QStringLiteral("流水号")},
                                   values + QVariantList{number.serial}};
            });
            if (!claimed) {
                ShowSystemError(claimed.error());
                return false;
            }
            setTextOf(Text1, number.code);
            newId = claimed->id;
        } else {
            // Without a code no two users can compete for one, so a plain insert is enough.
            db::Result<qint64> id = db::insert(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(design_.table, columns.join(QStringLiteral(", ")), db::Placeholders(columns.size())),
                values);
            if (!id) {
                ShowSystemError(id.error());
                return false;
            }
            newId = *id;
        }
        // With the new ID kept, DropUnsavedWork can find the added entry in the list and show it
        // again.
        shownId_ = newId;
        return true;
    }
    // Without a selected entry (as right after a save) there is nothing to
    // change: typing made since is not stored, so it is not taken for saved.
    if (List1->currentRow() < 0 || shownId_ < 0) {
        // Pressing 保存 again with nothing typed since the last save counts as saved, without a
        // message.
        if (!edits_.any())
            return true;
        Inform(noEntryMessage());
        return false;
    }
    QString set = design_.nameColumn + QStringLiteral(" = ?");
    QVariantList values{name};
    if (design_.look.third == ThirdBox::EndDate) {
        set += QStringLiteral(", %1 = ?").arg(design_.thirdColumn);
        values << app::DateOrNull(third.trimmed());
    } else if (Text3) {
        set += QStringLiteral(", %1 = ?").arg(design_.thirdColumn);
        values << third;
    }
    // The ID is bound last, since its placeholder follows those of the SET part.
    values << shownId_;
    db::Result<int> changed = db::execute(QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(design_.table, set),
                                          values);
    if (!changed) {
        ShowSystemError(changed.error());
        return false;
    }
    // No row changed means that the entry was deleted meanwhile. The user is told, yet true is
    // returned, so Command2_Click reloads the list without it.
    if (*changed == 0)
        Inform(design_.goneMessage);
    return true;
}

// Goes by the selected row. After a save none is selected, so the press does nothing until an
// entry is picked.
void CodeTableSettingsForm::Command3_Click() {
    const qint64 id = selectedId();
    if (List1->count() == 0 || id < 0)
        return;
    // The question quotes the name box as it stands, including changes not yet saved.
    if (!MsgBox::question(design_.deleteHead + textOf(nameBox()) + design_.deleteTail, kPromptTitle,
                          platform::MsgIcon::Exclamation))
        return;
    db::Result<int> deleted = db::execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(design_.table), {id});
    if (!deleted)
        return ShowSystemError(deleted.error());
    // Clearing also marks the boxes as saved, so selecting the first row below does not meet the
    // gate with the deleted entry's edits.
    iniText();
    LoadCodeList();
    if (List1->count() > 0) {
        List1->setCurrentRow(0);
        // Selecting the row has just shown it and turned 删除 on. Turned off again, it needs a fresh
        // pick, such as a click on that row, before the next deletion.
        Command3->setEnabled(false);
    } else {
        enterAddMode();
    }
}

void CodeTableSettingsForm::Command4_Click() { CloseWindow(this); }

void CodeTableSettingsForm::Command5_Click() { MonthView1->toggleUnder(Text3, app::DateOfText(textOf(Text3))); }

// The edits are not marked saved here: a day picked is the user's change and has to be stored like
// typing.
void CodeTableSettingsForm::MonthView1_DateClick(const QDate& date) {
    setTextOf(Text3, date.toString(QStringLiteral("yyyy-MM-dd")));
    MonthView1->hide();
}

}  // namespace settings
