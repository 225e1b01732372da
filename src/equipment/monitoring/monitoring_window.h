#pragma once
// frm设备监控: the hourly monitoring board of a department. One row per
// monitoring item, one light per hour of the shown day; the state panel sets
// the current or previous hour of today, and a fault light there becomes an
// internal repair order through the repair panel.
#include <QDate>
#include <QList>
#include <QString>

#include "app/child_window.h"
#include "equipment/monitoring/monitoring_rules.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QResizeEvent;

namespace platform {
class FlexGrid;
}

namespace equipment {

class RepairPanel;
class StatePanel;

class frm设备监控 : public app::ChildWindow {
public:
    explicit frm设备监控(QWidget* parent = nullptr);
    ~frm设备监控() override;

    // The repair panel's order typed and not raised.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    // Loads the chosen department's items for the shown day.
    void LoadMonitoringItems();
    // Reads (and, for today, creates and carries on) the day's states and paints them.
    void ShouCondition(const QDate& day);

    QComboBox* Combo1 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QPushButton* Command2 = nullptr;  // 报修处理
    QPushButton* Command3 = nullptr;  // 退出
    StatePanel* Picture1 = nullptr;
    QWidget* Picture2 = nullptr;  // the legend
    RepairPanel* Frame3 = nullptr;

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void wire();
    void SetGridHeaders();
    void PaintRow(int row);
    bool IsToday() const;

    void Combo1_Click();
    void DTPicker1_Change();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void SetHourState(int code);
    void Command2_Click();
    bool RaiseMonitoringRepair();

    QString deptCode_;
    int shownDeptIndex_ = -1;  // Combo1's entry the board shows
    QDate shownDay_;
    QList<DayStates> states_;  // per item row, from grid row 2
    int stateRow_ = -1;        // the cell the state panel was opened at
    int stateCol_ = -1;
    int repairRow_ = -1;  // the cell the repair panel was opened for
    int repairCol_ = -1;
};

}  // namespace equipment
