#pragma once
// The design the two area staff windows share: an area list with the area's
// offices, a grid of the staff assigned to the area with an editor laid over
// its cells, a drop-down list of candidates opened by a "…" button and, for
// users with the window's special permission, a department panel from which
// the staff of any department can be picked. Assignments are ended, never
// deleted; the caption of 新增 tells whether a new line is being entered.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

#include "settings/staff_assignment_routines.h"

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

namespace settings {

// What tells the two windows apart.
struct StaffAssignmentDesign {
    QString objectName;
    QString caption;
    QString table;           // the rows read and written
    QString permissionKind;  // of HasSpecialPermission
    bool onlyPostHolders;    // list only staff who hold a post now, one line per post
    bool saveNeedsOffice;    // 保存 does nothing while the area has no office
    bool refuseEmptyDepartment;  // 确定 on a department without staff says so
    QString endQuestionTail;     // after "是否终止【工号 姓名"
};

// Shown when a write finds its row ended or gone: someone else was first.
inline const QString kAssignmentAlreadyEnded = QStringLiteral("该记录已被终止或已不存在!");
// Shown when 保存 meets a new line on which nobody was picked.
inline const QString kPickStaffFirst = QStringLiteral("请先选择人员!");

class StaffAssignmentForm : public QWidget {
public:
    // Hides (height 0) or shows the first candidate whose staff number this is.
    void 整理列表(const QString& staffNo, bool hide);

    void Combo1_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    void MSFlexGrid2_Click();
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();

    bool SpecialPermissionGranted = false;
    QStringList AreaDepartmentList;
    QList<StaffDepartmentRow> StaffDepartmentRows;

    std::array<QLabel*, 4> Label1{};
    QComboBox* Combo1 = nullptr;
    QListWidget* List1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QToolButton* Command6 = nullptr;
    QFrame* Picture1 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;

protected:
    StaffAssignmentForm(const StaffAssignmentDesign& design, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void wire();
    void Form_Load();
    bool adding() const;
    void setEditButtons(bool enabled);
    void hideFloating();
    void addBlankLine();
    // Lays the "…" button and the editor over a cell of the grid.
    void openEditor(int row, int col, bool withButton, bool focus);
    void placeCandidates();
    void highlight(int row);
    void rehideStaffInForce();
    bool fillStaffGrid();
    bool lineOk(int row) const;

    StaffAssignmentDesign design_;
    bool loaded_ = false;
    QString areaCode_;     // the chosen area, kept when it was chosen
    int highlighted_ = -1;  // the painted line (the grid's Tag)
    int line_ = -1;         // the line the editor and the buttons act on
    int editCol_ = -1;      // the column the editor lies over
};

}  // namespace settings
