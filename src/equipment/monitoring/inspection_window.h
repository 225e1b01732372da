#pragma once
// frm设备巡检记录查看: the inspection records that the mobile client writes,
// listed for a period, departments and equipment, judged against their
// items' standard values, with the abnormal ones apart. Part files:
// inspection_window.cpp (frame, trees, layout), inspection_lists.cpp (query,
// judgement, abnormal list), inspection_actions.cpp (repair orders, photos)
// and inspection_export.cpp (workbook and export dialog).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/child_window.h"
#include "app/department_tree.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace app {
class LoginStatusBar;
}

namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace equipment {

class InspectionList;
class InspectionPhotoPanel;
class RepairPanel;

// Columns of both lists.
enum InspectionListColumn {
    kSerialCol = 0,
    kEquipmentCol = 1,
    kListPlaceCol = 2,
    kItemCol = 5,
    kStandardCol = 6,
    kReadingCol = 7,
    kTimeCol = 9,
    kConclusionCol = 10,
    kPhotoCol = 12,
    kOrderCol = 13,
    kTypeOrStateCol = 14,  // full list: 数据类型; abnormal list: 完成情况
    kInspectionCols = 15,
};

class frm设备巡检记录查看 : public app::ChildWindow {
public:
    explicit frm设备巡检记录查看(QWidget* parent = nullptr);
    ~frm设备巡检记录查看() override;

    // The repair panel's order typed and not raised.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    // Gives every descendant of `key` the node's tick.
    static void 子节点联动(platform::KeyedTree& tree, const QString& key);

    // The tool strip.
    QFrame* Picture2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command4 = nullptr;  // 统计条件
    QPushButton* Command1 = nullptr;  // 导出Excel
    QPushButton* Command2 = nullptr;  // 报修处理
    QPushButton* Command3 = nullptr;  // 退出
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;

    // The condition panel.
    QFrame* Picture7 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QCheckBox* Check3 = nullptr;
    platform::KeyedTree* TreeView2 = nullptr;
    QCheckBox* Check2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QCheckBox* Check4 = nullptr;
    QLineEdit* Text2 = nullptr;
    QCheckBox* Check7 = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check8 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command10 = nullptr;  // 确定
    QPushButton* Command9 = nullptr;   // 关闭

    RepairPanel* Frame3 = nullptr;
    InspectionPhotoPanel* Picture3 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;

    // The ticked departments' codes, in tree order.
    const QStringList& SelectedDepartmentCodes() const { return selectedDepartments_; }

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void wire();
    void SetListHeaders(platform::FlexGrid* grid, bool abnormal);
    void PlaceFloatingPanels();

    // Trees.
    void LoadDepartmentTree();
    void LoadInspectionCategoryTree();
    void LoadInspectionEquipmentTree();
    void RebuildSelectedDepartments();
    void TreeView1_NodeCheck(const QString& key);
    void TreeView2_NodeCheck(const QString& key);
    void Check3_Click();
    void Check2_Click();
    void Command4_Click();

    // Query.
    void RunInspectionQuery();
    // The abnormal rows of the listed ones, renumbered, with their orders' states.
    void BuildAbnormalList(const InspectionList& list);
    void Check1_Click();

    // Repair orders and photos.
    // Fills the repair panel from the grid's current row and shows it; with
    // `onRedConclusion` only when that cell is a red 结论.
    void OpenRepairPanel(platform::FlexGrid* grid, bool linkRecord, bool onRedConclusion = true);
    bool RaiseInspectionRepair();
    void ShowPhoto(platform::FlexGrid* grid);

    // Export.
    void Command1_Click();
    void ExportInspectionsToExcel(const QString& chosen);
    void ExportAbnormalList();

    QList<app::DepartmentRow> departmentList_;
    QStringList selectedDepartments_;
    // The period of the last query that listed rows.
    QDate listedFrom_;
    QDate listedTo_;
    // The record the repair panel writes its order's number into (0: none).
    qint64 repairLink_ = 0;
    // The list and record the repair panel was filled from.
    const platform::FlexGrid* repairList_ = nullptr;
    qint64 repairRecord_ = 0;
};

}  // namespace equipment
