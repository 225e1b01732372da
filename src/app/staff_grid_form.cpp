/*
 * Runs a grid of staff assignments in which lines are added, edited and ended. A derived window
 * calls addStaffGrid, addButtons, addFloatingPieces and wire in this order, and later showStaff
 * with its statement. A click on a line sets line_ and lays Text1 over the cell; notes, picked
 * candidates and dates are written into the grid's cells, and Command2_Click reads them from there
 * to insert or update. addMode_ decides which of the two it does, and stored_ knows which lines
 * differ from the database. Row numbers kept in line_ and highlighted_ must be reset whenever rows
 * are removed or refilled.
 */
#include "app/staff_grid_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "app/child_window.h"
#include "app/codes.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/list_fill.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "app/user_scope.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/struck_cells.h"
#include "platform/twips.h"

namespace app {

using app::CloseWindow;
using app::Inform;
using app::kAddCaption;
using app::kPromptTitle;
using app::NewButton;
using app::ShowSystemError;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;

namespace {

const QColor kHighlight(229, 248, 252);

}  // namespace

// Shows its own errors. If the permission cannot be read it counts as not granted, and the tree is
// still loaded on that footing.
bool LoadPermittedDepartments(const QString& kind, platform::KeyedTree& tree, QList<StaffDepartmentRow>& rows) {
    const db::Result<bool> granted = HasSpecialPermission(kind);
    if (!granted)
        ShowSystemError(granted.error());
    const bool special = granted.valueOr(false);
    const db::Status loaded = LoadStaffDepartmentTree(tree, special, rows);
    if (!loaded)
        ShowSystemError(loaded.error());
    return special;
}

// Sets up the bare window only; the widgets stay null until the derived constructor calls the add
// functions.
StaffGridForm::StaffGridForm(const QString& name, const QString& caption, const StaffGridDesign& design,
                             QWidget* parent)
    : app::ChildWindow(parent), grid_(design) {
    SetUp(name, caption, 13800, 8670);
}

void StaffGridForm::styleHeading(QLabel* label) {
    QFont title = platform::NamedFont(QStringLiteral("宋体"), 15.75);
    title.setBold(true);
    label->setFont(title);
    label->setStyleSheet(QStringLiteral("color:#ff8000"));
}

void StaffGridForm::addStaffGrid() {
    MSFlexGrid1 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    new platform::StruckColumnDelegate(MSFlexGrid1, kColStaffNo);
}

void StaffGridForm::addButtons(const QString& saveCaption, bool withDelete) {
    Command1 = NewButton(this, QStringLiteral("Command1"), kAddCaption);
    addMode_ = app::AddMode(Command1);
    Command2 = NewButton(this, QStringLiteral("Command2"), saveCaption);
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("终止"));
    // Command4 stays null without this, which is why the loops over the buttons test each pointer.
    if (withDelete)
        Command4 = NewButton(this, QStringLiteral("Command4"), QStringLiteral("删除"));
    Command5 = NewButton(this, QStringLiteral("Command5"), QStringLiteral("退出"));
    // Nothing can be saved or ended before a line is chosen, nor added before showStaff has run.
    // 退出 stays enabled.
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        if (b)
            b->setEnabled(false);
}

void StaffGridForm::addFloatingPieces(int buttonHeightTwips, int candidatesWidthTwips) {
    Text1 = app::named<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->hide();
    Command6 = app::named<QToolButton>(this, QStringLiteral("Command6"));
    Command6->setText(QStringLiteral("…"));
    Command6->resize(Twips::toPixelsX(255), Twips::toPixelsY(buttonHeightTwips));
    Command6->hide();
    MSFlexGrid2 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->resize(Twips::toPixelsX(candidatesWidthTwips), Twips::toPixelsY(3165));
    MSFlexGrid2->hide();
    // The staff number and the note are the columns watched for unsaved work.
    stored_ = app::StoredRows(MSFlexGrid1, {kColStaffNo, kColNote}, {Text1});
    if (!grid_.dated) {
        floating_ = platform::GridEditors(MSFlexGrid1, {Text1, Command6, MSFlexGrid2});
        return;
    }
    // Only a dated design has a calendar; elsewhere MonthView1 stays null and wire skips it.
    MonthView1 = app::named<platform::MonthDropDown>(this, QStringLiteral("MonthView1"));
    floating_ = platform::GridEditors(MSFlexGrid1, {Text1, Command6, MSFlexGrid2, MonthView1});
}

QString StaffGridForm::UnsavedWork() const {
    if (!stored_.any())
        return QString();
    // Names the work by the window's title without a closing 设置: "人员设置" gives "人员".
    QString what = windowTitle();
    if (what.endsWith(QStringLiteral("设置")))
        what.chop(2);
    return what;
}

bool StaffGridForm::SaveUnsavedWork() {
    const int row = stored_.changedRow();
    if (row < 0)
        return true;
    // The save acts on the line the buttons act on: the one holding the work.
    line_ = row;
    // The save returns nothing, so its success is read from stored_, which is marked saved only
    // after the database took the values. A refused or failed save leaves the work in place and
    // gives false.
    Command2_Click();
    return !stored_.any();
}

void StaffGridForm::DropUnsavedWork() {
    floating_.hide();
    // Asks anew for a changed row on each pass, because removing a line shifts those after it.
    // Each pass must leave its row unchanged or gone, or the loop would not end.
    for (int row = stored_.changedRow(); row >= 0; row = stored_.changedRow()) {
        if (stored_.stored(row)) {
            stored_.restore(row);
            continue;
        }
        // A new line's pick is dropped; a grid's only line stays, empty.
        if (MSFlexGrid1->rows() - 1 == 1) {
            // The start date was set by the program and not picked with the staff member, so it
            // outlives the clearing of the row.
            const QString start = grid_.dated ? MSFlexGrid1->textMatrix(row, kColStart) : QString();
            MSFlexGrid1->setRowTexts(row, {});
            if (grid_.dated)
                MSFlexGrid1->setTextMatrix(row, kColStart, start);
            continue;
        }
        MSFlexGrid1->removeItem(row);
        // The highlighted line may have been the one removed; a later highlight() must not reach
        // for it.
        if (highlighted_ >= MSFlexGrid1->rows())
            highlighted_ = -1;
        line_ = -1;
        setEditButtons(false);
        addMode_.leave();
    }
}

void StaffGridForm::wire() {
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    // The floating pieces do not move with the cells, so scrolling either way hides them.
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid2, &FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
    if (MonthView1)
        connect(MonthView1, &QCalendarWidget::clicked, this, [this](QDate day) { MonthView1_DateClick(day); });
    // textEdited comes for the user's typing only. The setText calls that fill the editor do not
    // raise it and so write nothing back into the grid.
    connect(Text1, &QLineEdit::textEdited, this, [this] { Text1_Change(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        Text1_Change();
        Text1->hide();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QToolButton::clicked, this, [this] { Command6_Click(); });
}

// Row 0 holds the headers, and -1 in line_ means no line; both fail here.
bool StaffGridForm::lineOk(int row) const { return row >= 1 && row < MSFlexGrid1->rows(); }

StaffLine StaffGridForm::lineAt(int row) const {
    // Reads the texts as they stand in the grid, edits not yet saved included.
    const auto cell = [this, row](int col) { return MSFlexGrid1->textMatrix(row, col); };
    return {cell(idColumn()), cell(kColStaffNo), cell(kColName),
            cell(kColPost),   cell(kColNote),    grid_.dated ? cell(kColStart) : QString(),
            cell(endColumn())};
}

void StaffGridForm::setEditButtons(bool enabled) {
    for (QPushButton* b : {Command2, Command3, Command4})
        if (b)
            b->setEnabled(enabled);
}

// Used before another list is loaded: no button may act on a line about to vanish. showStaff turns
// Command1 on again.
void StaffGridForm::disableEditing() {
    setEditButtons(false);
    addMode_.leave();
    Command1->setEnabled(false);
}

// Hides a person's row among the candidates, or shows it again when hide is false.
void StaffGridForm::整理列表(const QString& staffNo, bool hide) {
    ShowCandidate(*MSFlexGrid2, grid_.candStaffColumn, grid_.candStaffBeforeBlank, staffNo, hide);
}

void StaffGridForm::showStaff(const db::Statement& statement) {
    Command1->setEnabled(true);
    // A list with nothing but its header row opens its first new line at once. After a failed read
    // it does not, since the list is then not known to be empty.
    if (fillStaffGrid(statement) && MSFlexGrid1->rows() == 1)
        startAdding();
}

// Takes the fields by position: ID, 工号, 姓名, 岗位, 说明, 终止日期. The start date is left empty.
StaffLine StaffGridForm::readLine(const db::Rows& row) const {
    return {row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), QString(), app::DateText(row.value(5))};
}

bool StaffGridForm::fillStaffGrid(const db::Statement& statement) {
    // These refer to rows of the old list and would point at other people after the refill.
    highlighted_ = -1;
    line_ = -1;
    editCol_ = -1;
    editor_ = CellEditor::None;
    const db::Result<int> filled = app::FillGridRows(
        *MSFlexGrid1, statement, [this](FlexGrid& grid, int row, const db::Rows& record) {
            const StaffLine line = readLine(record);
            QStringList texts{QString::number(row), line.staffNo, line.name, line.post, line.note};
            // A dated grid has one more column here, which moves the end date and the ID one to
            // the right. Cells are therefore reached through endColumn() and idColumn() and not by
            // fixed numbers.
            if (grid_.dated)
                texts << line.start;
            texts << line.end << line.id;
            grid.setRowTexts(row, texts);
            const bool ended = !line.end.isEmpty();
            platform::SetRowStruck(grid, row, ended);
            // Only staff with a line in force leave the candidates; someone whose assignment has
            // ended can be picked again.
            if (!ended)
                整理列表(line.staffNo, true);
            return true;
        });
    // Sets what later edits are compared with, so that the lines just read do not count as work.
    stored_.markSaved();
    if (!filled)
        ShowSystemError(filled.error());
    return filled.ok();
}

void StaffGridForm::addBlankLine(bool startToday) {
    // The row count before growing is the index of the new row.
    const int r = MSFlexGrid1->rows();
    MSFlexGrid1->setRows(r + 1);
    MSFlexGrid1->setRowTexts(r, {});
    platform::SetRowStruck(*MSFlexGrid1, r, false);
    if (grid_.dated && startToday)
        MSFlexGrid1->setTextMatrix(r, kColStart, app::DayText(platform::Clock::today()));
}

void StaffGridForm::editNewLine(bool startToday) {
    addBlankLine(startToday);
    MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
    MSFlexGrid1->setCol(kColName);
    // Runs the click handler to open the editor. Add mode must already be on: the handler then
    // takes the last row as line_ and asks nothing about unsaved work.
    MSFlexGrid1_Click();
}

// Does what 新增 does, but opens the editor without taking the focus, so the control the user was on
// keeps the keyboard.
void StaffGridForm::startAdding() {
    addBlankLine(/*startToday=*/true);
    addMode_.enter();
    Command2->setEnabled(true);
    line_ = MSFlexGrid1->rows() - 1;
    MSFlexGrid1->setRow(line_);
    MSFlexGrid1->setCol(kColName);
    openEditor(line_, editingOf(kColName), /*focus=*/false);
}

CellEditing StaffGridForm::editingOf(int col) const {
    // Number and name come from one pick, so a click on either opens the candidates at the name.
    if (col == kColStaffNo || col == kColName)
        return {kColName, CellEditor::Candidates};
    if (col == kColNote)
        return {kColNote, CellEditor::Typed};
    return {col, CellEditor::None};
}

void StaffGridForm::openEditor(int row, const CellEditing& editing, bool focus) {
    if (editing.editor == CellEditor::None)
        return;
    Text1->setText(MSFlexGrid1->textMatrix(row, editing.col));
    // Names come from the candidates and dates from the calendar; only a note is typed.
    Text1->setReadOnly(editing.editor != CellEditor::Typed);
    // editCol_ and editor_ change only once the editor is really shown, as Text1_Change and
    // MonthView1_DateClick write to the cell they name.
    if (!floating_.show(Text1, row, editing.col, platform::EditorFit::Cell, focus))
        return;
    editCol_ = editing.col;
    editor_ = editing.editor;
    // The "…" button belongs to cells filled by picking; a typed note needs none.
    if (editing.editor != CellEditor::Typed)
        floating_.show(Command6, row, editing.col, platform::EditorFit::RightEdge, false);
}

void StaffGridForm::highlight(int row) {
    if (row == highlighted_)
        return;
    const int cols = MSFlexGrid1->cols();
    // The former line may no longer exist. Column 0 with the line numbers keeps its own colour in
    // both loops.
    if (lineOk(highlighted_))
        for (int c = 1; c < cols; ++c)
            MSFlexGrid1->setCellBackColor(highlighted_, c, QColor());
    for (int c = 1; c < cols; ++c)
        MSFlexGrid1->setCellBackColor(row, c, kHighlight);
    highlighted_ = row;
}

void StaffGridForm::MSFlexGrid1_Click() {
    // Asks only when the click leaves a changed line for another one. In add mode the other lines
    // are refused further down instead.
    if (const int work = stored_.changedRow(); work >= 0 && !addMode_.on() && work != MSFlexGrid1->row()) {
        // Kept because saving or dropping the work can move the grid's current cell; both are put
        // back afterwards.
        const int row = MSFlexGrid1->row();
        const int col = MSFlexGrid1->col();
        if (!app::MayLeaveWork(*this)) {
            // Back to the line whose work stays, its editor as it was.
            MSFlexGrid1->setRow(work);
            return;
        }
        MSFlexGrid1->setRow(row);
        MSFlexGrid1->setCol(col);
    }
    floating_.hide();
    hideOtherPanels();
    // Only the header is there.
    if (MSFlexGrid1->rows() <= 1)
        return;
    const int row = MSFlexGrid1->row();
    if (!lineOk(row))
        return;
    const int last = MSFlexGrid1->rows() - 1;
    // Outside add mode any line may be chosen, but one with an end date is just highlighted: its
    // buttons go off and no editor opens.
    if (!addMode_.on()) {
        highlight(row);
        line_ = row;
        if (!MSFlexGrid1->textMatrix(row, endColumn()).isEmpty()) {
            setEditButtons(false);
            return;
        }
        setEditButtons(true);
    } else if (row != last) {
        // While a line is being added, only that last line can be edited. The derived window says
        // so in its own way and the grid returns to it.
        refuseOtherLine();
        MSFlexGrid1->setRow(last);
        return;
    } else {
        line_ = row;
    }
    const CellEditing editing = editingOf(MSFlexGrid1->col());
    MSFlexGrid1->setRow(row);
    // A click on the staff number moves to the name, where the editor lies.
    MSFlexGrid1->setCol(editing.col);
    openEditor(row, editing, /*focus=*/true);
}

void StaffGridForm::MSFlexGrid1_Scroll() { floating_.hide(); }

void StaffGridForm::Text1_Change() {
    // A typed note goes into its cell, so that 保存 stores it.
    if (editor_ == CellEditor::Typed && lineOk(line_) && Text1->isVisible())
        MSFlexGrid1->setTextMatrix(line_, editCol_, Text1->text());
}

void StaffGridForm::placeCandidates() {
    const QPoint grid = MSFlexGrid1->mapTo(this, QPoint(0, 0));
    const int below = Twips::toPixelsY(300);
    // Below the button if the grid is high enough, else above it. With a grid of 400, candidates
    // of 200 and a gap of 20, a button at 100 needs 320 and the list goes to 120; a button at 250
    // would need 470, so the list goes to 50.
    const int top = MSFlexGrid1->height() >= MSFlexGrid2->height() + Command6->y() + below
                        ? Command6->y() + below
                        : Command6->y() - MSFlexGrid2->height();
    MSFlexGrid2->move(grid.x() + Twips::toPixelsX(grid_.candidatesLeft), top);
}

void StaffGridForm::Command6_Click() {
    // The one button serves both kinds of cell: dates open the calendar, names the candidates.
    if (editor_ == CellEditor::Calendar) {
        MonthView1->toggleUnder(Text1, std::nullopt, Qt::AlignRight);
        return;
    }
    // A design without this message shows the empty list instead.
    if (MSFlexGrid2->rows() == 0 && !grid_.noCandidates.isEmpty()) {
        Inform(grid_.noCandidates);
        return;
    }
    placeCandidates();
    MSFlexGrid2->setVisible(!MSFlexGrid2->isVisible());
    MSFlexGrid2->raise();
}

void StaffGridForm::MSFlexGrid2_Click() {
    if (MSFlexGrid2->rows() == 0 || !lineOk(line_))
        return;
    const int r = MSFlexGrid2->row();
    if (r < 0 || r >= MSFlexGrid2->rows())
        return;
    // Some designs hold the number and more text in one cell, with the number before a blank;
    // CodeOf takes the number alone.
    const QString staff = MSFlexGrid2->textMatrix(r, grid_.candStaffColumn);
    MSFlexGrid1->setTextMatrix(line_, kColStaffNo, grid_.candStaffBeforeBlank ? app::CodeOf(staff) : staff);
    MSFlexGrid1->setTextMatrix(line_, kColName, MSFlexGrid2->textMatrix(r, grid_.candNameColumn));
    MSFlexGrid1->setTextMatrix(line_, kColPost, MSFlexGrid2->textMatrix(r, grid_.candPostColumn));
    // A negative column means that candidates carry no note, and the line's own note is left as it
    // is.
    if (grid_.candNoteColumn >= 0)
        MSFlexGrid1->setTextMatrix(line_, kColNote, MSFlexGrid2->textMatrix(r, grid_.candNoteColumn));
    Text1->setText(MSFlexGrid2->textMatrix(r, grid_.candNameColumn));
    MSFlexGrid2->hide();
}

void StaffGridForm::MonthView1_DateClick(const QDate& day) {
    // editCol_ names a date column only while the calendar is the open editor; otherwise the day
    // would land in a name or a note.
    if (!lineOk(line_) || editor_ != CellEditor::Calendar)
        return;
    const QString text = app::DayText(day);
    MSFlexGrid1->setTextMatrix(line_, editCol_, text);
    Text1->setText(text);
    MonthView1->hide();
}

void StaffGridForm::Command1_Click() {
    // Leaving add mode is the user's own word on the new entry: only 新增
    // over unsaved work asks.
    const bool adding = addMode_.on();
    if (!adding && !app::MayLeaveWork(*this))
        return;
    floating_.hide();
    hideOtherPanels();
    // The same button starts and cancels adding. The first press opens a blank last line; the next
    // one removes it together with whatever was picked on it.
    if (!adding) {
        addMode_.enter();
        Command2->setEnabled(true);
        // The new line has no ID: nothing on it can be ended.
        Command3->setEnabled(false);
        if (Command4)
            Command4->setEnabled(false);
        editNewLine(/*startToday=*/true);
        return;
    }
    // With one line left there is no list to go back to, so the blank line and add mode stay.
    if (MSFlexGrid1->rows() - 1 == 1)
        return;
    MSFlexGrid1->removeItem(MSFlexGrid1->rows() - 1);
    if (highlighted_ >= MSFlexGrid1->rows())
        highlighted_ = -1;
    line_ = -1;
    setEditButtons(false);
    addMode_.leave();
}

void StaffGridForm::rehideStaffInForce() {
    // Shows every candidate first and then hides those in force. After an update gave a line to
    // someone else, this brings the former person back into the candidates.
    for (int r = 0; r < MSFlexGrid2->rows(); ++r)
        MSFlexGrid2->setRowHeight(r, kCandidateRowHeight);
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        if (MSFlexGrid1->textMatrix(r, endColumn()).isEmpty())
            整理列表(MSFlexGrid1->textMatrix(r, kColStaffNo), true);
}

// Gives the columns that an insert and an update both write. An empty note is stored as Null.
QList<StoredValue> StaffGridForm::storedValues(const StaffLine& line) const {
    return {{QStringLiteral("工号"), line.staffNo},
            {QStringLiteral("姓名"), line.name},
            {QStringLiteral("岗位"), line.post},
            {QStringLiteral("说明"), app::TextOrNull(line.note)}};
}

void StaffGridForm::Command2_Click() {
    if (!lineOk(line_))
        return;
    const int row = line_;
    const StaffLine line = lineAt(row);
    QList<StoredValue> values = storedValues(line);
    if (grid_.stampsSaver)
        values << StoredValue{QStringLiteral("CzyDH"), app::Login().CurrentStaffNo}
               << StoredValue{QStringLiteral("updatedate"), platform::Clock::now()};
    // Add mode inserts the new line and goes straight on to the next; otherwise the chosen line is
    // updated by its ID.
    if (addMode_.on()) {
        if (line.staffNo.isEmpty()) {
            Inform(kPickStaffFirst);
            return;
        }
        // Columns and values are added in step, so each question mark meets its own column. With
        // an owner column and the saver's stamp there are seven: the owner, the four of
        // storedValues, CzyDH and updatedate.
        QStringList columns;
        QVariantList args;
        if (!grid_.ownerColumn.isEmpty()) {
            columns << grid_.ownerColumn;
            args << owner();
        }
        for (const StoredValue& v : values) {
            columns << v.column;
            args << v.value;
        }
        const db::Result<qint64> id = db::insert(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(grid_.table, columns.join(QStringLiteral(", ")), db::Placeholders(columns.size())),
            args);
        if (!id)
            return ShowSystemError(id.error());
        // From now on the line can be updated or ended like one read from the database, without
        // loading the list again.
        MSFlexGrid1->setTextMatrix(row, idColumn(), QString::number(*id));
        if (line.end.isEmpty())
            整理列表(line.staffNo, true);
        else
            platform::SetRowStruck(*MSFlexGrid1, row, true);
        // Must come before the next blank line is opened, so that the line just stored no longer
        // counts as work.
        stored_.markSaved();
        floating_.hide();
        // The next line starts without a date: the user sets it.
        editNewLine(/*startToday=*/false);
        return;
    }
    if (line.id.isEmpty())
        return;
    QStringList sets;
    QVariantList args;
    for (const StoredValue& v : values) {
        // With keepWhenNull a Null leaves the stored value alone: coalesce(?, 说明) falls back to
        // the column itself.
        sets << (v.keepWhenNull ? QStringLiteral("%1 = coalesce(?, %1)") : QStringLiteral("%1 = ?")).arg(v.column);
        args << v.value;
    }
    // The condition on 终止日期 keeps an ended assignment as it is, even if it was ended elsewhere
    // after this list was read. No row is changed then, and the user is told below.
    const db::Result<int> changed = db::execute(QStringLiteral("UPDATE %1 SET %2 WHERE ID = ? AND 终止日期 IS NULL")
                                                    .arg(grid_.table, sets.join(QStringLiteral(", "))),
                                                args + QVariantList{line.id.toLongLong()});
    if (!changed)
        return ShowSystemError(changed.error());
    if (*changed == 0)
        return Inform(kAssignmentAlreadyEnded);
    stored_.markSaved();
    if (!line.end.isEmpty()) {
        // An end date set in its cell ends the line.
        platform::SetRowStruck(*MSFlexGrid1, row, true);
        setEditButtons(false);
        floating_.hide();
    }
    // The edit may have put another person on the line, so the candidates are worked out again.
    rehideStaffInForce();
}

void StaffGridForm::Command3_Click() {
    if (!lineOk(line_))
        return;
    const int row = line_;
    const QString id = MSFlexGrid1->textMatrix(row, idColumn());
    // A line not saved yet has nothing to end.
    if (id.isEmpty() || !MSFlexGrid1->textMatrix(row, endColumn()).isEmpty())
        return;
    const QString staffNo = MSFlexGrid1->textMatrix(row, kColStaffNo);
    // The question names the person by number and name, and nothing is written unless it is
    // confirmed.
    if (!MsgBox::question(QStringLiteral("是否终止【") + staffNo + QLatin1Char(' ') +
                              MSFlexGrid1->textMatrix(row, kColName) + grid_.endQuestionTail,
                          kPromptTitle, platform::MsgIcon::Exclamation))
        return;
    // Read once, so that the database and the grid get the same day even around midnight.
    const QDate today = platform::Clock::today();
    db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE %1 SET 终止日期 = ? WHERE ID = ? AND 终止日期 IS NULL").arg(grid_.table),
        {today, id.toLongLong()});
    if (!changed)
        return ShowSystemError(changed.error());
    // Someone else ended it first; the grid is left as it was read.
    if (*changed == 0)
        return Inform(kAssignmentAlreadyEnded);
    floating_.hide();
    // A staff member with two posts has two lines of the one row: both end.
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        // Compares the ID and not the row number, so every line of the same stored row is struck
        // and dated.
        if (MSFlexGrid1->textMatrix(r, idColumn()) != id)
            continue;
        platform::SetRowStruck(*MSFlexGrid1, r, true);
        MSFlexGrid1->setTextMatrix(r, endColumn(), app::DayText(today));
    }
    // The end date is already stored and must not count as unsaved work.
    stored_.markSaved();
    setEditButtons(false);
    // With the assignment ended, the person can be picked for a new one.
    整理列表(staffNo, false);
}

void StaffGridForm::Command5_Click() { CloseWindow(this); }

}  // namespace app
