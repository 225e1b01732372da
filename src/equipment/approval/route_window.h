#pragma once
// 设备设施养护计划审批流程: the approval route of each planning department,
// the ordered steps (a department and a post each) through which its
// maintenance plans are approved. The department and post cells are filled
// from drop-downs: the department tree and the posts with their holders.
// What the window reads and writes is in route_store.h.
#include <QList>
#include <QString>
#include <array>

#include "app/child_window.h"
#include "app/department_tree.h"
#include "equipment/approval/route_store.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace equipment {

// Columns of the route grid; column 3 is never used.
enum RouteColumn { kRouteStep = 0, kRouteDepartment, kRoutePost, kRouteUnused, kRouteCols };

// The grid's mode: the blank row takes a new step, a step row is changed.
enum class RouteMode { Adding, Changing };

class frm设备设施养护计划审批流程 : public app::ChildWindow {
public:
    explicit frm设备设施养护计划审批流程(QWidget* parent = nullptr);
    ~frm设备设施养护计划审批流程() override;

    void Cankuliebiao();
    void 添加岗位();

    // The route's steps changed, moved or begun and not stored.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    std::array<QLabel*, 5> Label1{};  // 1 审批环节, 4 设备管理部门
    QListWidget* List1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QListWidget* List2 = nullptr;
    QToolButton* Command6 = nullptr;
    QToolButton* Command7 = nullptr;
    std::array<QPushButton*, 2> Command1{};
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 2> Panels{};  // panels 1 and 2 of the status bar

private:
    void Form_Load() override;
    void wire();

    void List1_Click();
    void MSFlexGrid1_Click();
    void TreeView1_NodeClick(const QString& key);
    void List2_Click();
    void Command6_Click();
    void Command7_Click();
    void Command1_Click(int index);
    void Command3_Click();
    void Command4_Click();

    void LoadRoute();
    void MoveRouteStep(int index);
    // True once stored; a refusal says why.
    bool SaveRoute();
    void DeleteRouteStep();

    void hideDropDowns();
    // Shows `drop` over the cell's right edge and `picker` below (or above) the cell.
    void dropDown(QToolButton* drop, QWidget* picker, int row, int col);
    void dropPicker(QWidget* picker, int row, int col);
    void setMode(RouteMode mode);
    void appendBlankRow();
    // The step rows of the grid, top to bottom.
    QList<RouteStepRow> stepRows() const;
    void storeIds(const QList<qint64>& ids);
    // The step rows as the grid shows them, to tell them from those stored.
    QStringList shownSteps() const;
    // The blank row holds a department chosen for a step not yet made.
    bool stepBegun() const;
    // The planning department the route belongs to; empty before one is chosen.
    QString planningDepartment_;
    QList<app::DepartmentRow> departments_;
    // shownSteps() as last loaded or stored.
    QStringList storedSteps_;
};

}  // namespace equipment
