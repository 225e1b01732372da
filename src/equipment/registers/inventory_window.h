#pragma once
// 设备统计信息: the equipment of the ticked departments, narrowed to ticked
// categories and chosen names, states and owners' committees, in one grid
// that goes to a spreadsheet.
#include <QList>
#include <QString>

#include "app/child_window.h"
#include "app/department_tree.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QResizeEvent;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
class KeyedTree;
class MultiSelectList;
}  // namespace platform

namespace equipment {

class frm设备统计信息 : public app::ChildWindow {
public:
    explicit frm设备统计信息(QWidget* parent = nullptr);

    // Every node under `key`, at any depth, takes its tick: in the department
    // tree and in the category tree.
    void 子节点联动(const QString& key);
    void 子节点联动1(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // As wide as the conditions need: in a small main window the area
    // scrolls to the last of them instead of cutting it off.
    QSize minimumSizeHint() const override;

private:
    void Form_Load() override;
    void Form_Resize();
    void wire();
    void buildConditions();

    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check5_Click();
    void Check6_Click();
    void Text1_Change();
    void TreeView1_NodeCheck(const QString& key);
    void TreeView2_NodeCheck(const QString& key);
    void Command1_Click();
    void Command5_Click();
    void Command6_Click();

    void RunInventoryQuery();
    void LoadCategoryCheckTree();
    void LoadEquipmentNameList();
    void LoadEquipmentStateList();
    void LoadOwnersCommitteeList();
    // Places the grid between the conditions (or the top) and the button bar.
    void placeGrid();

    QFrame* Picture2 = nullptr;  // the conditions panel
    QLabel* Label1 = nullptr;    // 部门选择
    platform::KeyedTree* TreeView1 = nullptr;
    QFrame* Picture3 = nullptr;
    QCheckBox* Check7 = nullptr;  // 节点联动 (departments)
    QCheckBox* Check2 = nullptr;  // 全选 (departments)
    QGroupBox* Frame1 = nullptr;  // 统计条件
    QCheckBox* Check1 = nullptr;  // 设备类别
    platform::KeyedTree* TreeView2 = nullptr;
    QCheckBox* Check4 = nullptr;  // 节点联动 (categories)
    QCheckBox* Check3 = nullptr;  // 设备名称
    QLineEdit* Text1 = nullptr;   // the name filter
    platform::MultiSelectList* List1 = nullptr;
    QCheckBox* Check6 = nullptr;  // 全选 (names)
    QCheckBox* Check5 = nullptr;  // 设备状态
    platform::MultiSelectList* List2 = nullptr;
    QCheckBox* Check8 = nullptr;  // 所属业委会
    platform::MultiSelectList* List3 = nullptr;
    QFrame* Picture4 = nullptr;  // the button bar
    QPushButton* Command6 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command4 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;

    QList<app::DepartmentRow> departments_;
};

}  // namespace equipment
