/*
 * Maintains the list of funding channel names, the same table from which the channel accounts
 * window fills its drop-down list. One channel at a time is added or renamed in a line edit
 * floating over its grid cell; the typed text stays there and the grid keeps the stored name until
 * a save. chosenRow_ and chosenId_ name the channel being edited, addMode_ tells an addition from
 * a rename, and backToIdle() clears all three. Saving and deleting go by ID and then read the list
 * again.
 */
#include "projects/funding_settings/channel_window.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/list_fill.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"

namespace projects {

using app::named;
using app::NewButton;
using app::ShowSystemError;
using platform::FlexGrid;
using platform::MsgBox;

namespace {

// The row mark of a channel read from the table; the new row has none.
constexpr int kSavedRow = 1;

// The closing "|" opens a third column without a caption, kChannelId, which Form_Load() hides by
// giving it no width.
QString ChannelFormat() {
    return QStringLiteral("序").leftJustified(5) + QLatin1Char('|') + QLatin1Char('<') +
           QStringLiteral("资金渠道").leftJustified(74) + QLatin1Char('|');
}

}  // namespace

QString ChannelExistsMessage(const QString& name) { return name + QStringLiteral(" 这个资金渠道已经存在，请核对！"); }

frm工程项目资金渠道设置::frm工程项目资金渠道设置(QWidget* parent) : app::ChildWindow(parent) {
    SetUp(QStringLiteral("frm工程项目资金渠道设置"), QStringLiteral("工程项目资金渠道设置"), 5700, 6600);
    MSFlexGrid1 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    Command1 = NewButton(this, QStringLiteral("Command1"), app::kAddCaption);
    addMode_ = app::AddMode(Command1);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("保存"));
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("删除"));
    Command4 = NewButton(this, QStringLiteral("Command4"), QStringLiteral("退出"));
    // Saving and deleting need a chosen row, so both buttons start disabled and are enabled when a
    // row is opened.
    Command2->setEnabled(false);
    Command3->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(buttons);

    // The editor floats over the channel cell being added or renamed.
    Text1 = named<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setFrame(false);
    Text1->hide();
    wire();
}

void frm工程项目资金渠道设置::wire() {
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
}

void frm工程项目资金渠道设置::Form_Load() {
    app::CenterInMdiClient(this);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFormatString(ChannelFormat(), FlexGrid::PadBlanks::InFont);
    MSFlexGrid1->setFixedCols(1);
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    MSFlexGrid1->setColWidth(kChannelId, 0);
    获取资金渠道();
}

void frm工程项目资金渠道设置::获取资金渠道() {
    const db::Result<int> read = app::FillGridRows(
        *MSFlexGrid1, {QStringLiteral("SELECT ID, 渠道 FROM 零星工程资金渠道 ORDER BY ID"), {}},
        [](FlexGrid& grid, int r, const db::Rows& row) {
            grid.setRowTexts(r, {QString::number(r), row.text(1), row.text(0)});
            // The mark separates stored rows from the blank one that Command1_Click() appends.
            // Cancelling relies on it to avoid removing a stored channel.
            grid.setRowData(r, kSavedRow);
            return true;
        });
    if (!read)
        ShowSystemError(read.error());
}

// Text1 is not connected to the grid, so typing leaves the cell as it was. UnsavedWork() depends
// on this when it compares the two.
void frm工程项目资金渠道设置::openEditor(int row, const QString& text) {
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(kChannelName);
    Text1->setText(text);
    platform::GridEditors(MSFlexGrid1, {Text1}).show(Text1, row, kChannelName);
}

void frm工程项目资金渠道设置::backToIdle() {
    addMode_.leave();
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Text1->clear();
    Text1->hide();
    // A chosenRow_ below 1 means no row is open. Command2_Click() and Command3_Click() then do
    // nothing, and SaveUnsavedWork() takes it as the sign that the edit has ended.
    chosenRow_ = -1;
    chosenId_ = 0;
}

// An addition counts as unsaved once something is typed; a rename counts when the text differs
// from the stored name in the grid. Opening a channel and leaving it unchanged therefore raises no
// question.
QString frm工程项目资金渠道设置::UnsavedWork() const {
    if (chosenRow_ < 1 || chosenRow_ >= MSFlexGrid1->rows())
        return QString();
    if (addMode_.on())
        return Text1->text().isEmpty() ? QString() : QStringLiteral("资金渠道");
    const QString name = MSFlexGrid1->textMatrix(chosenRow_, kChannelName);
    return Text1->text() == name ? QString() : QStringLiteral("资金渠道【") + name + QStringLiteral("】");
}

// Command2_Click() returns nothing, so its outcome is read from chosenRow_. True means that no
// edit is left open, which is also the case after the channel turned out to be deleted.
bool frm工程项目资金渠道设置::SaveUnsavedWork() {
    Command2_Click();
    // A refused save keeps the row chosen with its text.
    return chosenRow_ < 1;
}

void frm工程项目资金渠道设置::DropUnsavedWork() {
    const int last = MSFlexGrid1->rows() - 1;
    // The new row is the last one and lacks the saved mark. The test last >= 1 protects the header
    // row.
    if (addMode_.on() && last >= 1 && MSFlexGrid1->rowData(last).toInt() != kSavedRow)
        MSFlexGrid1->removeItem(last);
    backToIdle();
}

// While a channel is being added this passes without asking; the callers deal with add mode
// themselves.
bool frm工程项目资金渠道设置::leaveRename() { return addMode_.on() || app::MayLeaveWork(*this); }

// A click has already moved the grid's selection by the time it is refused. This puts it back on
// the row under the editor.
void frm工程项目资金渠道设置::keepChosenRowSelected() {
    if (chosenRow_ >= 1 && chosenRow_ < MSFlexGrid1->rows()) {
        MSFlexGrid1->setRow(chosenRow_);
        MSFlexGrid1->setCol(kChannelName);
    }
}

// One button for two actions: it starts an addition, or in add mode cancels it and removes the new
// row.
void frm工程项目资金渠道设置::Command1_Click() {
    if (!addMode_.on() && !leaveRename())
        return;
    // Counted after leaveRename(), since a save made there reads the list again and may change the
    // number of rows.
    const int last = MSFlexGrid1->rows() - 1;
    if (addMode_.on()) {
        if (last >= 1 && MSFlexGrid1->rowData(last).toInt() != kSavedRow)
            MSFlexGrid1->removeItem(last);
        backToIdle();
        return;
    }
    // A blank row is appended unless one is already at the end. With three channels last is 3, the
    // count goes from 4 to 5, and the new row is row 4.
    if (last < 1 || MSFlexGrid1->rowData(last).toInt() == kSavedRow) {
        MSFlexGrid1->setRows(last + 2);
        MSFlexGrid1->setRowTexts(last + 1, {});
        MSFlexGrid1->setRowData(last + 1, 0);
    }
    chosenRow_ = MSFlexGrid1->rows() - 1;
    // No stored channel is being edited, so there is no ID yet; the insert in Command2_Click()
    // does not use this value.
    chosenId_ = 0;
    openEditor(chosenRow_, QString());
    addMode_.enter();
    Command2->setEnabled(true);
    Command3->setEnabled(false);
}

void frm工程项目资金渠道设置::MSFlexGrid1_Click() {
    if (MSFlexGrid1->rows() <= 1)
        return;
    // While a channel is added, the clicks leave the new row where it is.
    if (addMode_.on())
        return keepChosenRowSelected();
    int row = MSFlexGrid1->row();
    if (row < 1 || row >= MSFlexGrid1->rows())
        return;
    // The clicked channel, found again when a save reads the list anew.
    const QString clicked = MSFlexGrid1->textMatrix(row, kChannelId);
    if (!leaveRename())
        return keepChosenRowSelected();
    // The row number may no longer fit after a reload, so the row is searched by the ID noted
    // before. If that channel has gone, row stays -1 and no editor opens.
    row = -1;
    for (int r = 1; r < MSFlexGrid1->rows() && row < 0; ++r)
        if (MSFlexGrid1->textMatrix(r, kChannelId) == clicked)
            row = r;
    if (row < 1)
        return;
    chosenRow_ = row;
    chosenId_ = MSFlexGrid1->textMatrix(row, kChannelId).toLongLong();
    openEditor(row, MSFlexGrid1->textMatrix(row, kChannelName));
    Command2->setEnabled(true);
    Command3->setEnabled(true);
}

// Skips the row being edited, so saving a channel under its own name is not a clash. The
// comparison is exact: "abc" and "ABC" are two names.
bool frm工程项目资金渠道设置::nameTaken(const QString& name) const {
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        if (r != chosenRow_ && MSFlexGrid1->textMatrix(r, kChannelName) == name)
            return true;
    return false;
}

// Checks the name against the grid, then against the table inside the transaction, and then
// inserts or updates. The result is kept in `outcome`, so the messages about a taken name or a
// deleted channel appear after the transaction's scope has ended.
void frm工程项目资金渠道设置::Command2_Click() {
    if (chosenRow_ < 1)
        return;
    const QString name = Text1->text();
    if (nameTaken(name))
        return MsgBox::plain(ChannelExistsMessage(name));

    // The list on screen may be old: names saved meanwhile by others count
    // too, compared as exactly as the list (the database may ignore case).
    enum class Outcome { Written, Taken, Vanished };
    Outcome outcome = Outcome::Written;
    {
        db::Transaction transaction;
        if (!transaction.begun())
            return ShowSystemError(transaction.error());
        bool taken = false;
        const db::Status read = db::forEach(QStringLiteral("SELECT ID, 渠道 FROM 零星工程资金渠道"), {},
                                            [&](const db::Rows& row) {
                                                // The channel's own record is passed over by ID, as
                                                // nameTaken() does by row. Names are compared here
                                                // and not in the SQL, so that both checks follow the
                                                // same rule.
                                                if (row.toInt(0) != chosenId_ && row.text(1) == name)
                                                    taken = true;
                                            });
        if (!read) {
            transaction.rollback();
            return ShowSystemError(read.error());
        }
        if (taken) {
            outcome = Outcome::Taken;
        } else if (addMode_.on()) {
            const db::Result<qint64> id = db::insert(QStringLiteral("INSERT INTO 零星工程资金渠道 (渠道) VALUES (?)"),
                                                     {name});
            if (!id) {
                transaction.rollback();
                return ShowSystemError(id.error());
            }
        } else {
            const db::Result<int> changed = db::execute(
                QStringLiteral("UPDATE 零星工程资金渠道 SET 渠道 = ? WHERE ID = ?"), {name, chosenId_});
            if (!changed) {
                transaction.rollback();
                return ShowSystemError(changed.error());
            }
            // No row changed means the ID no longer exists. The commit below is then skipped.
            if (*changed == 0)
                outcome = Outcome::Vanished;
        }
        if (outcome == Outcome::Written) {
            if (const db::Status done = transaction.commit(); !done)
                return ShowSystemError(done.error());
        }
    }
    // A taken name returns with the editor still open, so another can be typed. A deleted channel
    // instead goes on to the reload, which removes it from the list; its message must come first,
    // because it reads the name from the old grid row.
    if (outcome == Outcome::Taken)
        return MsgBox::plain(ChannelExistsMessage(name));
    if (outcome == Outcome::Vanished)
        MsgBox::plain(QStringLiteral("资金渠道【") + MSFlexGrid1->textMatrix(chosenRow_, kChannelName) +
                      QStringLiteral("】已被删除，请核对！"));
    获取资金渠道();
    backToIdle();
}

// Not available while adding, as the new row has nothing stored to delete. The question shows the
// stored name from the grid, not a new name typed over it.
void frm工程项目资金渠道设置::Command3_Click() {
    if (chosenRow_ < 1 || addMode_.on())
        return;
    if (!MsgBox::question(QStringLiteral("确定要删除资金渠道【") + MSFlexGrid1->textMatrix(chosenRow_, kChannelName) +
                              QStringLiteral("】吗?"),
                          app::kPromptTitle))
        return;
    const db::Result<int> deleted = db::execute(QStringLiteral("DELETE FROM 零星工程资金渠道 WHERE ID = ?"),
                                                {chosenId_});
    if (!deleted)
        return ShowSystemError(deleted.error());
    // The editor is closed before the list is read again, because the rows below the deleted one
    // move up and chosenRow_ would point to another channel.
    backToIdle();
    获取资金渠道();
}

}  // namespace projects
