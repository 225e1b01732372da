#pragma once
// The staff-assignment windows: a grid of the staff assigned to an area or an
// office with an editor laid over its cells and a drop-down list of candidates
// opened by a "…" button. Assignments are ended, never deleted; the caption
// of 新增 tells whether a new line is being entered.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "app/child_window.h"
#include "app/staff_grid_routines.h"
#include "platform/grid_editors.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace app {

// Shown when a write finds its row ended or gone: someone else was first.
inline const QString kAssignmentAlreadyEnded = QStringLiteral("该记录已被终止或已不存在!");
// Shown when 保存 meets a new line on which nobody was picked.
inline const QString kPickStaffFirst = QStringLiteral("请先选择人员!");

// Where a staff grid keeps its rows and how its candidate list reads.
struct StaffGridDesign {
    QString table;            // the rows read and written
    QString ownerColumn;      // the area or office of a row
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
};

// The grid, its editor and candidates, and the buttons that act on its lines.
// The window builds its own layout with the add… helpers, in its own order.
class StaffGridForm : public app::ChildWindow {
public:
    // Hides (height 0) or shows the first candidate with this staff number.
    void 整理列表(const QString& staffNo, bool hide);

    virtual void Combo1_Click() = 0;
    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    void MSFlexGrid2_Click();
    void Text1_Change();
    virtual void Command1_Click();
    virtual void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    virtual void Command6_Click();

    QComboBox* Combo1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QToolButton* Command6 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;

protected:
    StaffGridForm(const QString& name, const QString& caption, const StaffGridDesign& design, QWidget* parent);

    // The window's heading over the grid.
    static void styleHeading(QLabel* label);
    // MSFlexGrid1, its staff numbers struck on ended lines.
    void addStaffGrid();
    // Command1 to Command5; all but 退出 start disabled.
    void addButtons(const QString& saveCaption);
    // Text1, Command6 and MSFlexGrid2, hidden, outside the layout.
    void addFloatingPieces(int buttonHeightTwips, int candidatesWidthTwips);
    void wire();

    // Closes what else may lie over the grid when a line is chosen or added.
    virtual void hideOtherPanels() {}
    // Says that only the new line may be chosen while adding.
    virtual void refuseOtherLine() = 0;
    // The area or office (ownerColumn) a new row belongs to.
    virtual QVariant owner() const = 0;

    // Nothing to act on yet: 新增 shows its caption and is disabled with the others.
    void disableEditing();
    // Enables 新增 and lists the lines that `statement` reads (ID, 工号, 姓名,
    // 岗位, 说明, 终止日期); when there is none, a new one is begun.
    void showStaff(const db::Statement& statement);
    void placeCandidates();

    // The editor, its "…" button and the candidates that float over the grid.
    platform::GridEditors floating_;

private:
    bool lineOk(int row) const;
    void setEditButtons(bool enabled);
    // Numbered lines, ended ones struck; the staff in force leave the candidates.
    bool fillStaffGrid(const db::Statement& statement);
    void addBlankLine();
    // A blank line at the end, chosen as by a click on its name.
    void editNewLine();
    // A blank line, entered as new, with the editor on its name.
    void startAdding();
    // Lays the "…" button and the editor over a cell of the grid.
    void openEditor(int row, int col, bool withButton, bool focus);
    void highlight(int row);
    void rehideStaffInForce();

    StaffGridDesign grid_;
    int highlighted_ = -1;  // the painted line (the grid's Tag)
    int line_ = -1;         // the line the editor and the buttons act on
    int editCol_ = -1;      // the column the editor lies over
    app::AddMode addMode_;
};

// What tells the two area staff windows apart.
struct StaffAssignmentDesign {
    QString objectName;
    QString caption;
    QString table;               // the rows read and written
    QString permissionKind;      // of HasSpecialPermission
    bool onlyPostHolders;        // list only staff who hold a post now, one line per post
    bool saveNeedsOffice;        // 保存 does nothing while the area has no office
    bool refuseEmptyDepartment;  // 确定 on a department without staff says so
    QString endQuestionTail;     // after "是否终止【工号 姓名"
};

// The design the two area staff windows share: an area list with the area's
// offices over the staff grid and, for users with the window's special
// permission, a department panel from which the staff of any department can
// be picked.
class StaffAssignmentForm : public StaffGridForm {
public:
    void Combo1_Click() override;
    void Command1_Click() override;
    void Command2_Click() override;
    void Command6_Click() override;
    void Command7_Click();

    bool SpecialPermissionGranted = false;
    QStringList AreaDepartmentList;
    QList<StaffDepartmentRow> StaffDepartmentRows;

    std::array<QLabel*, 4> Label1{};
    QListWidget* List1 = nullptr;
    QFrame* Picture1 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QPushButton* Command7 = nullptr;

protected:
    StaffAssignmentForm(const StaffAssignmentDesign& design, QWidget* parent);

private:
    void Form_Load() override;
    void hideOtherPanels() override;
    void refuseOtherLine() override;
    QVariant owner() const override;

    StaffAssignmentDesign design_;
    QString areaCode_;  // the chosen area, kept when it was chosen
};

}  // namespace app
