#pragma once
// 联系单处理人员设置: the staff who may decide work contact sheets, by
// department. A person is picked from the department's post holders and
// given a start date; a handler is ended with today's date, never deleted.
// With the special permission 联系单处理人员 every department and every
// handler is shown, otherwise the user's own department.
#include <QList>
#include <QString>
#include <array>

#include "app/child_window.h"
#include "app/staff_grid_routines.h"
#include "platform/grid_editors.h"

class QCalendarWidget;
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
}  // namespace platform

namespace repair {

inline const QString kPermissionContactSheetHandlers = QStringLiteral("联系单处理人员");

// Columns of the handler grid.
enum HandlerColumn {
    kHandlerSerial = 0,
    kHandlerStaffNo,
    kHandlerName,
    kHandlerPost,
    kHandlerNote,
    kHandlerStart,
    kHandlerEnd,
    kHandlerId,
};

class frm联系单处理人员设置 : public app::ChildWindow {
public:
    explicit frm联系单处理人员设置(QWidget* parent = nullptr);

    // Hides (height 0) or shows the first pick-list row of the staff number.
    void 整理列表(const QString& staffNo, bool hide);

    void TreeView1_NodeClick(const QString& key);
    void MSFlexGrid1_Click();
    void MSFlexGrid2_Click();
    void Command6_Click();
    void MonthView1_DateClick(const QDate& day);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    bool SpecialPermissionGranted = false;
    QList<app::StaffDepartmentRow> StaffDepartmentRows;

    std::array<QLabel*, 3> Label1{};
    platform::KeyedTree* TreeView1 = nullptr;
    QLineEdit* Text2 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    QCalendarWidget* MonthView1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QToolButton* Command6 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command5 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;

private:
    enum class CellMode { Staff, Start, End };

    void Form_Load() override;
    void wire();
    void SetupHandlerGrid();
    void SetupStaffPickGrid();
    bool lineOk(int row) const;
    void setEditButtons(bool enabled);
    void hideEditors();
    void highlight(int row);
    void addBlankRow(bool today);
    // Opens the editor of a cell of the row the buttons act on.
    void openCell(int row, int col);
    void placePopup(QWidget* popup, int leftTwips, bool rightAligned);
    void rehideHandlersInForce();

    QString department_;
    int highlighted_ = -1;
    int line_ = -1;  // the row 保存 and 终止 act on
    CellMode mode_ = CellMode::Staff;
    app::AddMode addMode_;
    platform::GridEditors floating_;
};

}  // namespace repair
