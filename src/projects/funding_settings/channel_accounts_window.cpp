/*
 * Edits the reimbursement account and the funds-freeze account of the funding channels for the
 * department and category chosen in two combo boxes. A choice loads the stored settings into a
 * grid with an entry row after them, and a floating line edit passes what is typed or picked
 * straight into the cell beneath it. The grid therefore holds the working state, while loadedRows_
 * keeps the rows as they stood after the load and is what unsaved changes are measured against. A
 * save checks the rows, writes them in one transaction and loads them again. Copy and paste carry
 * rows from one choice to another.
 */
#include "projects/funding_settings/channel_accounts_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/account_picker_window.h"
#include "app/codes.h"
#include "app/list_fill.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/action_label.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/twips.h"

namespace projects {

using app::Inform;
using app::named;
using app::NewButton;
using app::ShowSystemError;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;
using enum ChannelAccountLabel;

namespace {

// Builds the header text of the grid. Blanks pad each caption to the width wanted for its column,
// and "<" asks for left alignment. There are four captions but five columns: the "|" after the
// last caption opens the column kSettingId, which has no caption.
QString SettingsFormat() {
    const auto column = [](const char* header, int width, bool left) {
        return (left ? QStringLiteral("<") : QString()) + QString::fromUtf8(header).leftJustified(width) +
               QLatin1Char('|');
    };
    return column("序", 3, false) + column("资金渠道", 22, true) + column("对应报销科目", 53, true) +
           column("资金冻结科目", 40, true);
}

// A setting in grid row `r`: its number, texts and, once saved, its key.
void WriteSettingRow(FlexGrid& grid, int r, const ChannelAccountRow& row) {
    // An ID of 0 becomes an empty cell, and gridRows() reads an empty cell back as 0, so a row not
    // saved yet stays recognisable on its way through the grid. Command2_Click() tests the same
    // cell to refuse such rows.
    grid.setRowTexts(r, {QString::number(r), row.channel, row.account, row.freeze,
                         row.id != 0 ? QString::number(row.id) : QString()});
}

}  // namespace

frm零星工程资金渠道对应预算科目设置::frm零星工程资金渠道对应预算科目设置(QWidget* parent) : app::ChildWindow(parent) {
    SetUp(QStringLiteral("frm零星工程资金渠道对应预算科目设置"), QStringLiteral("零星工程资金渠道对应预算科目设置"),
          10800, 7800);
    for (auto [index, caption] : {std::pair{DepartmentCaption, "预算部门"},
                                  {CategoryCaption, "工程类别"},
                                  {Note, "【注】一种工程类别，其对于报销科目应该是一致的"}})
        NewLabel(Label1, this, index, QString::fromUtf8(caption));
    for (auto [index, caption] : {std::pair{Copy, "复制"}, {PasteTo, "粘贴到"}}) {
        NewActionLabel(Label1, this, index, QString::fromUtf8(caption));
        // The colour is bound to the enabled state, so a disabled label falls back to the normal
        // disabled look and does not seem clickable.
        Label1[index]->setStyleSheet(QStringLiteral("QLabel:enabled { color: #0000ff; }"));
    }
    // There is nothing to paste until Label1_Click() has completed a copy and enables this label.
    Label1[PasteTo]->setEnabled(false);
    Label1[Note]->setStyleSheet(QStringLiteral("color: #c00000;"));
    Combo1 = named<QComboBox>(this, QStringLiteral("Combo1"));
    Combo2 = named<QComboBox>(this, QStringLiteral("Combo2"));
    NotWork({Combo1, Combo2});  // choose the settings shown
    Combo1->setMinimumWidth(Twips::toPixelsX(3000));
    Combo2->setMinimumWidth(Twips::toPixelsX(2400));
    MSFlexGrid1 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("保存/刷新"));
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("删除"));
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("退出"));

    auto* choices = new QHBoxLayout;
    choices->addWidget(Label1[DepartmentCaption]);
    choices->addWidget(Combo1);
    choices->addSpacing(Twips::toPixelsX(300));
    choices->addWidget(Label1[CategoryCaption]);
    choices->addWidget(Combo2);
    choices->addStretch(1);
    auto* actions = new QHBoxLayout;
    actions->addWidget(Label1[Note]);
    actions->addStretch(1);
    actions->addWidget(Label1[Copy]);
    actions->addSpacing(Twips::toPixelsX(150));
    actions->addWidget(Label1[PasteTo]);
    actions->addSpacing(Twips::toPixelsX(300));
    for (QPushButton* b : {Command1, Command2, Command3})
        actions->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(actions);

    // The editor, its drop-down button and the channel list float over the grid.
    Text1 = named<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setFrame(false);
    Text1->hide();
    Command4 = named<QToolButton>(this, QStringLiteral("Command4"));
    Command4->setArrowType(Qt::DownArrow);
    Command4->resize(Twips::toPixelsX(255), Twips::toPixelsY(255));
    Command4->hide();
    List1 = named<platform::DropDownList>(this, QStringLiteral("List1"));
    List1->setMinimumWidth(Twips::toPixelsX(3300));
    List1->hide();
    wire();
}

// The combo boxes are connected through activated, which Qt emits for a choice by the user and not
// for setCurrentIndex(). Filling the lists or putting an old choice back in leaveRows() therefore
// loads nothing, and Form_Activate() has to call Combo1_Click() itself.
void frm零星工程资金渠道对应预算科目设置::wire() {
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    // The editors are placed over a cell once and do not move with it. After a scroll they would
    // lie over a different cell from the one they write to, so they are hidden.
    for (QScrollBar* bar : {MSFlexGrid1->verticalScrollBar(), MSFlexGrid1->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { hideEditors(); });
    // textChanged also fires when code calls setText(). The picks in List1_Click() and
    // Command4_Click() rely on this to reach the grid.
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Command4, &QToolButton::clicked, this, [this] { Command4_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
    ConnectActions(Label1, {Copy, PasteTo}, this, [this](ChannelAccountLabel index) { Label1_Click(index); });
}

void frm零星工程资金渠道对应预算科目设置::Form_Load() {
    // Cleared on each load, so that the first activation afterwards may again choose a lone
    // department.
    activated_ = false;
    app::CenterInMdiClient(this);
    获取部门();
    获取资金渠道();
    获取类别();
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFormatString(SettingsFormat(), FlexGrid::PadBlanks::InFont);
    MSFlexGrid1->setFixedCols(1);
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    // The ID column is hidden by zero width but keeps its text, from which saving and deleting
    // take the key.
    MSFlexGrid1->setColWidth(kSettingId, 0);
}

// Runs its body once per load, since a window may be activated many times. With a single
// department it is chosen for the user; the category is still open at that moment, so the load
// records the department and leaves just the header row.
void frm零星工程资金渠道对应预算科目设置::Form_Activate() {
    if (activated_)
        return;
    activated_ = true;
    if (Combo1->count() == 1) {
        Combo1->setCurrentIndex(0);
        Combo1_Click();
    }
}

// Lists the departments that have an entry without an end date in 设置管理处. They are gathered first
// and sorted by code in memory. The item text is code, blank, name, and app::CodeOf() is later
// applied to this text to get the query argument, so its form must stay in step with that
// function.
void frm零星工程资金渠道对应预算科目设置::获取部门() {
    Combo1->clear();
    struct Department {
        QString code;
        QString name;
    };
    QList<Department> departments;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 职能部门编号, 职能部门名称 FROM 职能部门new WHERE 职能部门编号 IN"
                       " (SELECT 对应部门代号 FROM 设置管理处 WHERE 终止日期 IS NULL)"),
        {}, [&](const db::Rows& row) {
            departments.append({row.text(0), row.text(1)});
        });
    if (!read)
        return ShowSystemError(read.error());
    app::SortByCode(departments, [](const Department& d) { return d.code; });
    for (const Department& d : departments)
        Combo1->addItem(d.code + QLatin1Char(' ') + d.name);
    // Qt selects the first item added to an empty combo box. Without this line a department would
    // seem chosen although no rows were loaded for it.
    Combo1->setCurrentIndex(-1);
}

void frm零星工程资金渠道对应预算科目设置::获取资金渠道() {
    List1->clear();
    const db::Status read = db::forEach(QStringLiteral("SELECT ID, 渠道 FROM 零星工程资金渠道 ORDER BY ID"), {},
                                        [this](const db::Rows& row) { List1->addItem(row.text(1)); });
    if (!read)
        ShowSystemError(read.error());
}

void frm零星工程资金渠道对应预算科目设置::获取类别() {
    Combo2->clear();
    const db::Status read = db::forEach(QStringLiteral("SELECT ID, 类别 FROM 零星工程项目类别 ORDER BY ID"), {},
                                        [this](const db::Rows& row) { Combo2->addItem(row.text(1)); });
    if (!read)
        ShowSystemError(read.error());
    Combo2->setCurrentIndex(-1);
}

void frm零星工程资金渠道对应预算科目设置::hideEditors() {
    List1->hide();
    Command4->hide();
    Text1->hide();
    // With no edit cell set, Text1_Change() ignores further changes of the text, so a hidden
    // editor cannot write into the grid.
    editRow_ = -1;
    editCol_ = -1;
}

// Both combo boxes end here, as Combo2_Click() just calls this method. leaveRows() must come
// before the load, because the load overwrites the grid and loadedRows_, and with them the changes
// not saved.
void frm零星工程资金渠道对应预算科目设置::Combo1_Click() {
    hideEditors();
    if (!leaveRows())
        return;
    if (Combo1->currentIndex() >= 0)
        LoadChannelAccountRows(Combo1->currentText());
}

// Compares the grid with loadedRows_ by position and over all four fields. `except` is a grid row,
// counted from 1, while the lists count from 0: except = 2 skips rows[1]. A different number of
// rows counts as a change whatever `except` says.
bool frm零星工程资金渠道对应预算科目设置::unsaved(int except) const {
    const QList<ChannelAccountRow> rows = gridRows();
    if (rows.size() != loadedRows_.size())
        return true;
    for (int i = 0; i < rows.size(); ++i)
        if (i + 1 != except && rows[i] != loadedRows_[i])
            return true;
    return false;
}

QString frm零星工程资金渠道对应预算科目设置::UnsavedWork() const {
    return unsaved() ? QStringLiteral("资金渠道对应预算科目设置") : QString();
}

bool frm零星工程资金渠道对应预算科目设置::SaveUnsavedWork() { return saveRows(); }

void frm零星工程资金渠道对应预算科目设置::DropUnsavedWork() {
    // The editor goes first; it would otherwise stay over the restored cell with the dropped text.
    hideEditors();
    showRows(loadedRows_);
}

// On refusal both combo boxes return to the texts of the last load. findText() gives -1 for a text
// it does not find, so an empty loadedCategory_ leaves the category without a choice, as it was
// before.
bool frm零星工程资金渠道对应预算科目设置::leaveRows() {
    if (app::MayLeaveWork(*this))
        return true;
    // The rows stay for a correction, under the choice they belong to.
    Combo1->setCurrentIndex(Combo1->findText(loadedDepartment_));
    Combo2->setCurrentIndex(Combo2->findText(loadedCategory_));
    return false;
}

void frm零星工程资金渠道对应预算科目设置::Combo2_Click() { Combo1_Click(); }

// Used for restoring and for pasting. It leaves loadedRows_ alone, so rows shown this way are
// still compared with the last load.
void frm零星工程资金渠道对应预算科目设置::showRows(const QList<ChannelAccountRow>& rows) {
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i)
        WriteSettingRow(*MSFlexGrid1, i + 1, rows[i]);
}

// The department comes as an argument, but the category is read from Combo2 at the time of the
// call. Both are recorded before the query, because saveRows() writes under the recorded pair and
// not under what the combo boxes show.
void frm零星工程资金渠道对应预算科目设置::LoadChannelAccountRows(const QString& departmentText) {
    loadedDepartment_ = departmentText;
    loadedCategory_ = Combo2->currentText();
    loadedRows_.clear();
    // Without a category there is nothing to query. The grid keeps its header row and loadedRows_
    // is empty, so the two agree and nothing counts as unsaved.
    if (Combo2->currentIndex() < 0) {
        MSFlexGrid1->setRows(1);
        return;
    }
    // The category is compared whole: a name may hold blanks.
    const db::Result<int> read = app::FillGridRows(
        *MSFlexGrid1,
        {QStringLiteral("SELECT ID, 资金渠道, 对应科目, 对应科目名称, 预算科目, 预算科目名称"
                        " FROM 零星工程资金与科目关系设置 WHERE 对应部门 = ? AND 工程类别 = ? ORDER BY ID"),
         {app::CodeOf(departmentText), Combo2->currentText()}},
        [](FlexGrid& grid, int r, const db::Rows& row) {
            WriteSettingRow(grid, r,
                            {row.text(1), StoredAccountText(row.value(2), row.value(3)),
                             StoredAccountText(row.value(4), row.value(5)), row.toInt(0)});
            return true;
        });
    if (!read)
        return ShowSystemError(read.error());
    MSFlexGrid1->setRedraw(false);
    // The entry row starts with the category's reimbursement account.
    const int entry = MSFlexGrid1->rows();
    // rows() includes the header, so the old count is the index of the new row. With two settings
    // rows() is 3: the entry row becomes row 3, the count 4, and the account is taken from row 2.
    // Without settings the entry row is row 1 and there is no account to take over.
    MSFlexGrid1->setRows(entry + 1);
    MSFlexGrid1->setRowTexts(entry, {});
    if (entry > 1)
        MSFlexGrid1->setTextMatrix(entry, kSettingAccount, MSFlexGrid1->textMatrix(entry - 1, kSettingAccount));
    MSFlexGrid1->setRedraw(true);
    // Taken after the entry row is filled, so the account placed there in advance does not count
    // as a change by the user.
    loadedRows_ = gridRows();
    MSFlexGrid1->setRow(entry);
    MSFlexGrid1->setCol(kSettingChannel);
    MSFlexGrid1_Click();
}

// Puts the editor and its button on the current cell. The header row, the serial column and the
// hidden ID column are left out. The load calls this too, to open the channel cell of the entry
// row.
void frm零星工程资金渠道对应预算科目设置::MSFlexGrid1_Click() {
    hideEditors();
    if (MSFlexGrid1->rows() <= 1)
        return;
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    if (row < 1 || row >= MSFlexGrid1->rows() || col < kSettingChannel || col > kSettingFreeze)
        return;
    const platform::GridEditors editors(MSFlexGrid1, {Text1, Command4});
    // The edit cell is set after hideEditors() has cleared the old one. setText() below triggers
    // Text1_Change(), which then writes the new cell's own text back to it; with the old cell
    // still set, that cell would be overwritten.
    editRow_ = row;
    editCol_ = col;
    Text1->setText(MSFlexGrid1->textMatrix(row, col));
    editors.show(Text1, row, col, platform::EditorFit::Cell, /*focus=*/false);
    editors.show(Command4, row, col, platform::EditorFit::RightEdge, /*focus=*/false);
}

void frm零星工程资金渠道对应预算科目设置::Text1_Change() {
    if (editRow_ >= 1 && editRow_ < MSFlexGrid1->rows())
        MSFlexGrid1->setTextMatrix(editRow_, editCol_, Text1->text());
}

// What the button does depends on the column: for a channel it opens or closes the list, for the
// two accounts it opens the account picker. Either way the result goes into Text1, and from there
// to the cell.
void frm零星工程资金渠道对应预算科目设置::Command4_Click() {
    if (editRow_ < 1)
        return;
    if (editCol_ == kSettingChannel) {
        if (List1->isVisible()) {
            List1->hide();
            return;
        }
        // Below the cell when the list fits in the window there, else above it.
        platform::GridEditors(MSFlexGrid1, {List1})
            .show(
                List1, {editRow_, editCol_},
                [this](const QRect& cell, const QWidget& list) {
                    // QRect::bottom() is the last pixel inside the cell, hence the + 1. In a
                    // window 600 high, a cell from 480 to 499 takes a list 100 high at 500, since
                    // 500 + 100 still fits; a list 200 high would end at 700 and is placed at 480
                    // - 200 = 280.
                    const int top = cell.bottom() + 1 + list.height() <= height() ? cell.bottom() + 1
                                                                                  : cell.top() - list.height();
                    return QRect(QPoint(cell.left(), top), list.size());
                },
                platform::EditorClip::Whole);
        return;
    }
    if (editCol_ != kSettingAccount && editCol_ != kSettingFreeze)
        return;
    const QString held = MSFlexGrid1->textMatrix(editRow_, editCol_);
    const app::FinanceAccount preset = app::SplitAccountText(held);
    const std::optional<app::FinanceAccount> chosen = app::frm财务科目浏览::choose(app::kAccountModeFundingChannel,
                                                                                   preset);
    // Left with 退出 the cell keeps its account; a summary account (no code,
    // no name) empties it rather than leaving a lone blank.
    Text1->setText(chosen ? app::AccountText(chosen->code, chosen->name).trimmed() : held);
}

void frm零星工程资金渠道对应预算科目设置::List1_Click() {
    if (QListWidgetItem* item = List1->currentItem())
        Text1->setText(item->text());
    List1->hide();
}

// Reads the rows below the header, the entry row included, so list index i is grid row i + 1. The
// serial number is not read and plays no part in comparisons.
QList<ChannelAccountRow> frm零星工程资金渠道对应预算科目设置::gridRows() const {
    QList<ChannelAccountRow> rows;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        rows.append({MSFlexGrid1->textMatrix(r, kSettingChannel), MSFlexGrid1->textMatrix(r, kSettingAccount),
                     MSFlexGrid1->textMatrix(r, kSettingFreeze), MSFlexGrid1->textMatrix(r, kSettingId).toLongLong()});
    return rows;
}

// The entry row takes part in the check, with the account copied into it or whatever has replaced
// that.
bool frm零星工程资金渠道对应预算科目设置::报销科目一致性核对() {
    if (FirstDifferentAccount(gridRows()) < 0)
        return true;
    Inform(QStringLiteral("同一个工程类别，其报销科目应该一致，请核对!"));
    return false;
}

void frm零星工程资金渠道对应预算科目设置::Command1_Click() { saveRows(); }

// Checks first, then writes all or nothing, then reloads. True also covers the cases with nothing
// to write, so callers may go on; after false the rows are still on screen.
bool frm零星工程资金渠道对应预算科目设置::saveRows() {
    const QList<ChannelAccountRow> rows = gridRows();
    if (rows.isEmpty())
        return true;
    // Rows belong to a department and a category.
    if (loadedDepartment_.isEmpty() || loadedCategory_.isEmpty())
        return false;
    if (!报销科目一致性核对())
        return false;
    const ChannelAccountSave plan = PlanChannelAccountSave(rows, app::CodeOf(loadedDepartment_), loadedCategory_);
    if (plan.incompleteRow >= 0) {
        Inform(QStringLiteral("第") + QString::number(plan.incompleteRow + 1) + QStringLiteral("行数据不完整！"));
        return false;
    }
    // Reached with no writes when the plan has left out the entry row and there is no other row.
    if (plan.writes.isEmpty())
        return true;
    int vanished = -1;
    {
        // The inner block ends the transaction's scope before the message about a deleted setting
        // appears, so the wait for the user falls outside it.
        db::Transaction transaction;
        if (!transaction.begun()) {
            ShowSystemError(transaction.error());
            return false;
        }
        for (const ChannelAccountSave::Write& write : plan.writes) {
            const db::Result<int> changed = db::execute(write.statement.sql, write.statement.args);
            if (!changed) {
                transaction.rollback();
                ShowSystemError(changed.error());
                return false;
            }
            // An update that touches no row means its ID is gone from the table. Inserts are not
            // tested this way. The loop stops at once, and the rollback below also takes back the
            // rows written before.
            if (write.update && *changed == 0) {
                vanished = write.row;
                break;
            }
        }
        if (vanished >= 0) {
            transaction.rollback();
        } else if (const db::Status done = transaction.commit(); !done) {
            ShowSystemError(done.error());
            return false;
        }
    }
    // Another user deleted a setting shown here: nothing is written, the rows stay for a new choice.
    if (vanished >= 0) {
        Inform(QStringLiteral("第") + QString::number(vanished + 1) +
               QStringLiteral("行的设置已被删除，请重新选择工程类别后核对！"));
        return false;
    }
    // Reading again brings the IDs of the rows just inserted. Without them the next save would
    // insert the same rows a second time.
    LoadChannelAccountRows(loadedDepartment_);
    return true;
}

void frm零星工程资金渠道对应预算科目设置::Command2_Click() {
    const int row = MSFlexGrid1->row();
    const bool saved = MSFlexGrid1->rows() > 1 && row >= 1 && row < MSFlexGrid1->rows() &&
                       !MSFlexGrid1->textMatrix(row, kSettingId).isEmpty();
    if (!saved)
        return MsgBox::information(QStringLiteral("请选择已保存的资金渠道对应预算科目设置!"),
                                   QStringLiteral("系统设置"));
    // The list is read again after the delete: other rows' changes would go.
    if (unsaved(row))
        return Inform(QStringLiteral("资金渠道对应预算科目设置已修改，请先保存"));
    // The question quotes the cells as they are on screen, including edits to this row not saved
    // yet, which unsaved(row) let pass. The delete itself goes by ID.
    const QString question = QStringLiteral("您确定要删除\n资金渠道【") +
                             MSFlexGrid1->textMatrix(row, kSettingChannel) + QStringLiteral("】\n对应报销科目【") +
                             MSFlexGrid1->textMatrix(row, kSettingAccount) + QStringLiteral("】\n对应资金冻结科目【") +
                             MSFlexGrid1->textMatrix(row, kSettingFreeze) + QStringLiteral("】\n的设置吗?");
    if (!MsgBox::question(question, app::kPromptTitle))
        return;
    const db::Result<int> deleted = db::execute(QStringLiteral("DELETE FROM 零星工程资金与科目关系设置 WHERE ID = ?"),
                                                {MSFlexGrid1->textMatrix(row, kSettingId).toLongLong()});
    // Only an error stops here. If the setting was already gone, the delete touches no row and the
    // reload takes it off the screen.
    if (!deleted)
        return ShowSystemError(deleted.error());
    hideEditors();
    LoadChannelAccountRows(loadedDepartment_);
}

void frm零星工程资金渠道对应预算科目设置::Label1_Click(ChannelAccountLabel index) {
    if (index == Copy) {
        // The old copy is dropped first, and dropped again if a row fails the test below, so a
        // refused copy never leaves part of the rows behind.
        CopiedChannelAccounts.clear();
        // The entry row is no setting; every other row must be saved as shown.
        QList<ChannelAccountRow> rows = gridRows();
        if (!rows.isEmpty())
            rows.removeLast();
        for (int i = 0; i < rows.size(); ++i) {
            const ChannelAccountRow& row = rows[i];
            if (row.id == 0 || i >= loadedRows_.size() || row != loadedRows_[i]) {
                CopiedChannelAccounts.clear();
                return MsgBox::plain(QStringLiteral("你没有保存当前的设置，不能复制"));
            }
            // The ID is set to 0 so that pasted rows count as new and are inserted for their new
            // department and category, instead of updating the settings they were copied from.
            CopiedChannelAccounts.append({row.channel, row.account, row.freeze, 0});
        }
        Inform(QStringLiteral("复制完成!"));
        Label1[PasteTo]->setEnabled(true);
    } else if (index == PasteTo) {
        // The pasted rows take the place of those shown.
        if (!app::MayLeaveWork(*this))
            return;
        hideEditors();
        // Pasting changes just the grid. loadedRows_ still holds the rows loaded before, so the
        // pasted ones count as unsaved until saveRows() has written them, and DropUnsavedWork()
        // can bring the former rows back.
        showRows(CopiedChannelAccounts);
    }
}

}  // namespace projects
