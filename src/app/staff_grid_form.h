#pragma once
// The staff-assignment windows: a grid of the staff assigned to an area, an
// office or a department with an editor laid over its cells, a drop-down list
// of candidates (and, on dated grids, a calendar) opened by a "…" button.
// Assignments are ended, never deleted; the caption of 新增 tells whether a
// new line is being entered.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

#include "app/child_window.h"
#include "app/staff_grid_routines.h"
#include "app/stored_rows.h"
#include "platform/grid_editors.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
class KeyedTree;
class MonthDropDown;
}  // namespace platform

namespace app {

// Shown when a write finds its row ended or gone: someone else was first.
inline const QString kAssignmentAlreadyEnded = QStringLiteral("该记录已被终止或已不存在!");
// Shown when 保存 meets a new line on which nobody was picked.
inline const QString kPickStaffFirst = QStringLiteral("请先选择人员!");
// Shown when another line is clicked while a new one is being entered.
inline const QString kOnlyTheNewLine = QStringLiteral("新增状态，不能选择非新增行！");

// Whether the user holds the special permission `kind`, and the department
// tree that follows from it (the tree depends on the answer: it comes after
// the check). Failures are shown; a failed check grants nothing.
bool LoadPermittedDepartments(const QString& kind, platform::KeyedTree& tree, QList<StaffDepartmentRow>& rows);

// Where a staff grid keeps its rows and how its candidate list reads. The
// table and column names are constants of the windows' designs, joined into
// the statements; no value of a row ever is.
struct StaffGridDesign {
    QString table;            // the rows read and written
    QString ownerColumn;      // the area or office of a row; empty: the rows carry none
    bool stampsSaver;         // writes record who saved and when (CzyDH, updatedate)
    QString endQuestionTail;  // after "是否终止【工号 姓名"
    // The candidate's staff number: the whole cell or, with candStaffBeforeBlank,
    // its text before the first blank.
    int candStaffColumn;
    bool candStaffBeforeBlank;
    int candNameColumn;
    int candPostColumn;
    int candNoteColumn;  // -1: picking leaves the note alone
    int candidatesLeft;  // twips from the grid's left edge to the list's
    // A 开始日期 column before 终止日期 (kColStart, kColDatedEnded, kColDatedId);
    // the dates are picked from a calendar, and a line added by 新增 starts today.
    bool dated;
    // Said by "…" while the candidate list is empty; empty: the list opens anyway.
    QString noCandidates;
};

// What a click on a cell opens, on which column.
enum class CellEditor {
    None,
    Candidates,  // the read-only editor with "…" dropping the candidate list
    Typed,       // the editor, typed into the cell
    Calendar,    // the read-only editor with "…" dropping the calendar
};
struct CellEditing {
    int col;
    CellEditor editor;
};

// One line of the grid, as its cells show it.
struct StaffLine {
    QString id;
    QString staffNo;
    QString name;
    QString post;
    QString note;
    QString start;  // "yyyy-mm-dd"; dated grids only
    QString end;    // "yyyy-mm-dd"; empty while in force
};

// A column 保存 writes; with keepWhenNull an update keeps the stored value
// where this one is Null. The column is a name of the code and goes into the
// statement's text; the value is always bound.
struct StoredValue {
    QString column;
    QVariant value;
    bool keepWhenNull = false;
};

// The grid, its editor and candidates, and the buttons that act on its lines.
// The window builds its own layout with the add… helpers, in its own order.
class StaffGridForm : public app::ChildWindow {
public:
    // Hides (height 0) or shows the first candidate with this staff number.
    void 整理列表(const QString& staffNo, bool hide);

    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    void MSFlexGrid2_Click();
    void MonthView1_DateClick(const QDate& day);
    void Text1_Change();
    virtual void Command1_Click();
    virtual void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    virtual void Command6_Click();

    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QToolButton* Command6 = nullptr;
    platform::MonthDropDown* MonthView1 = nullptr;  // dated grids only
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;  // only where the window has 删除
    QPushButton* Command5 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;

protected:
    StaffGridForm(const QString& name, const QString& caption, const StaffGridDesign& design, QWidget* parent);

    // The window's heading over the grid.
    static void styleHeading(QLabel* label);
    // MSFlexGrid1, its staff numbers struck on ended lines.
    void addStaffGrid();
    // Command1 to Command5 (Command4 删除 with `withDelete` only); all but
    // 退出 start disabled.
    void addButtons(const QString& saveCaption, bool withDelete = true);
    // Text1, Command6, MSFlexGrid2 and, on dated grids, MonthView1: hidden,
    // outside the layout.
    void addFloatingPieces(int buttonHeightTwips, int candidatesWidthTwips);
    // The connections of the grid, its floating pieces and its buttons; a
    // window's own wire() adds those of its other controls.
    void wire();

    // Closes what else may lie over the grid when a line is chosen or added.
    virtual void hideOtherPanels() {}
    // Says that only the new line may be chosen while adding.
    virtual void refuseOtherLine() = 0;
    // The area or office (ownerColumn) a new row belongs to.
    virtual QVariant owner() const = 0;
    // What a click on column `col` opens: the name's candidates (from 工号
    // too) and the typed note.
    virtual CellEditing editingOf(int col) const;
    // A row of the statement showStaff() reads: ID, 工号, 姓名, 岗位, 说明, 终止日期.
    virtual StaffLine readLine(const db::Rows& row) const;
    // The columns 保存 writes besides the owner and the saver's stamps:
    // 工号, 姓名, 岗位, 说明.
    virtual QList<StoredValue> storedValues(const StaffLine& line) const;

    // Nothing to act on yet: 新增 shows its caption and is disabled with the others.
    void disableEditing();
    // Enables 新增 and lists the lines that `statement` reads (see readLine);
    // when there is none, a new one is begun.
    void showStaff(const db::Statement& statement);
    void placeCandidates();

    bool lineOk(int row) const;
    // The line the editor and the buttons act on (-1: none) and its cells.
    int currentLine() const { return line_; }
    StaffLine lineAt(int row) const;
    int endColumn() const { return grid_.dated ? int(kColDatedEnded) : int(kColEnded); }
    int idColumn() const { return endColumn() + 1; }

    // The editor, its "…" button and what it drops, floating over the grid.
    platform::GridEditors floating_;
    // The lines as read or saved: a line edited or a new one picked is the
    // window's unsaved work.
    app::StoredRows stored_;

private:
    void setEditButtons(bool enabled);
    // Numbered lines, ended ones struck; the staff in force leave the candidates.
    bool fillStaffGrid(const db::Statement& statement);
    // A blank line at the end; on a dated grid with `startToday` dated today.
    void addBlankLine(bool startToday);
    // A blank line at the end, chosen as by a click on its name.
    void editNewLine(bool startToday);
    // A blank line, entered as new, with the editor on its name.
    void startAdding();
    // Lays the editor (and the "…" button) over a cell of the grid.
    void openEditor(int row, const CellEditing& editing, bool focus);
    void highlight(int row);
    void rehideStaffInForce();

    StaffGridDesign grid_;
    int highlighted_ = -1;  // the painted line
    int line_ = -1;         // the line the editor and the buttons act on
    int editCol_ = -1;      // the column the editor lies over
    CellEditor editor_ = CellEditor::None;
    app::AddMode addMode_;
};

}  // namespace app
