#pragma once
// 设备运行计划: the operation plans of the user's department on a calendar
// grid of a year or a quarter (a row per equipment and time slot, a column per
// day), and the entry panel where an equipment's time slots are chosen or
// added, days of a month marked and the runs stored as plans. A run of
// planned days selected in the grid can be deleted.
//
// plan_calendar_window.cpp builds the window and the grid; plan_entry_panel.cpp the
// entry panel: slots, month calendar, storing and deleting.
#include <QList>
#include <QPixmap>
#include <QString>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/unsaved_edits.h"
#include "equipment/operation/operation_frame.h"
#include "equipment/operation/operation_rules.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QToolButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class DayCells;
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace equipment {

class frm设备运行计划 : public app::ChildWindow {
public:
    explicit frm设备运行计划(QWidget* parent = nullptr);
    ~frm设备运行计划() override;

    void GridLabel();
    void FillPlanCalendar();
    void 清除选中();

    // The entry panel's days marked and not stored ("运行计划"), or a time
    // slot typed and not added ("时间段").
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    // A run of marked days of the plan being entered; id 0 until stored.
    struct PlanRun {
        int first = 0;
        int last = 0;
        int id = 0;
    };

    std::array<QLabel*, 15> Label1{};
    QComboBox* Combo1 = nullptr;  // department
    QComboBox* Combo2 = nullptr;  // year
    QComboBox* Combo3 = nullptr;  // period
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QFrame* Picture2 = nullptr;
    QPushButton* Command4 = nullptr;  // 新增
    QPushButton* Command3 = nullptr;  // 删除
    QPushButton* Command5 = nullptr;  // 退出
    std::array<QLabel*, 3> Image1{};
    app::LoginStatusBar* StatusBar1 = nullptr;
    QFrame* Picture1 = nullptr;  // the entry panel
    QToolButton* Image2 = nullptr;
    QLineEdit* Text4 = nullptr;
    QToolButton* Command10 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QComboBox* Combo6 = nullptr;  // month
    platform::DayCells* Picture3 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QComboBox* Combo5 = nullptr;  // time slots
    QPushButton* Command9 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    std::array<QLineEdit*, 4> Text1{};
    QPushButton* Command8 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command1 = nullptr;  // 保存
    QPushButton* Command7 = nullptr;  // 退出

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load() override;
    void wire();
    void buildBar();
    void buildPanel();
    void Form_Resize();

    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void MSFlexGrid1_Click();
    void Command4_Click();
    void Command3_Click();
    void TreeView1_NodeClick(const QString& key);
    void Combo5_Click();
    void Combo6_Click();
    void Command9_Click();
    void Option1_Click(int index);
    bool Command8_Click();
    void Label2_DblClick(int index);
    bool Command1_Click();
    // Hides the entry panel once its work is stored or let go.
    void closePanel();

    // The year of Combo2; nothing when it holds no number.
    std::optional<int> chosenYear() const;
    QString chosenDepartment() const;
    QString chosenEquipment() const;
    QString slotControl() const;
    bool adding() const { return addMode_; }
    bool isPlanned(int row, int col) const;
    bool isSelectedRun(int row, int col) const;
    // The first day column of the month/day; -1 when the grid has none.
    int dayColumn(int month, int day) const;
    void drawRun(int row, int month, int firstDay, int lastDay);
    void drawStoredRun(int month, int firstDay, int lastDay);
    // Raises a data row so that its plan text, and with `withName` its
    // equipment, show whole in their wrapping cells.
    void fitRow(int row, bool withName);
    void setSlotEntry(bool open);
    // The slot the time boxes, Text2 and the options show.
    TimeSlot shownSlot() const;
    // The slot boxes show `slot`.
    void showSlot(const TimeSlot& slot);
    // Whether a day cell is marked but not stored, or stored but unmarked.
    bool unsavedDays() const;
    // The day cells of the runs stored since the panel opened.
    QList<bool> storedCells() const;

    QPixmap planPicture_;
    QPixmap selectedPicture_;
    QList<QDate> days_;     // the day columns from column 5
    QString equipment_;     // the code of the equipment Text4 shows (it may hold a blank)
    TimeSlot chosenSlot_;   // the slot chosen in Combo5 as stored
    bool addMode_ = false;  // the entry panel was opened by 新增
    int SelectedRow = 0;
    int SelectedFirstCol = 0;
    int SelectedLastCol = 0;
    QList<PlanRun> PlanRuns;
    app::UnsavedEdits slotTyped_;  // the slot boxes as last shown or added
    HeldChoices choices_;
};

}  // namespace equipment
