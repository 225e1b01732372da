#pragma once
// 报修派工: the repair centre's window. The orders that the offices of one of
// the user's areas handed to the centre, and the floating dispatch frame
// where one of them is dispatched, re-dispatched, voided, corrected, printed
// and looked at (pictures, visit, the workers' load).
//
// The class is split by subject: centre_window.cpp builds the controls and
// wires them; centre_load.cpp the opening, the areas and the list;
// centre_frame.cpp the dispatch frame; centre_corrections.cpp the intake
// corrections and the equipment pick; centre_panels.cpp the pictures, the
// visit, the worker load and the picker; centre_print.cpp printing. Its
// rules: centre_list.* the list, centre_dispatch.* the dispatch and the
// corrections; repair/orders/ what it shares with the reception.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

#include "app/child_window.h"
#include "app/unsaved_edits.h"
#include "repair/auto_refresh.h"
#include "repair/orders/entry_lists.h"
#include "repair/orders/equipment_tree.h"
#include "repair/orders/order_dispatch.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace repair {

class DateTimePickerPopup;
class OrderPicturePanel;
class VisitRecordPanel;
class WorkerLoadPanel;
class WorkerOrdersPanel;

class frm报修派工 : public app::ChildWindow {
public:
    explicit frm报修派工(QWidget* parent = nullptr);
    ~frm报修派工() override;

    // ---- opening, areas, list (centre_load.cpp)
    void LoadUserAreas();
    void LoadAreaOffices();
    void LoadOfficeList();
    void LoadAreaDispatchers();
    void Combo9_Click();
    void Combo10_Click();
    void FillGrid1();
    void Command2_Click();
    void Command4_Click();
    void Command1_Click();
    void MSFlexGrid1_Click();
    void Check7_Click();
    void Text4_Change();
    void Timer1_Timer();
    void Check1_Click();

    // ---- the dispatch frame (centre_frame.cpp)
    void MSFlexGrid1_DblClick();
    void ShowOrderForDispatch(const QString& number);
    void ClearOrderFields();
    void LoadTimeSlots();
    void Command18_Click();
    void Command30_Click();
    void Command29_Click();
    void Command12_Click();
    void Command13_Click();
    void Command6_Click();
    void Combo1_Click();
    void Combo5_Click();

    // ---- corrections and the equipment pick (centre_corrections.cpp)
    void Command23_Click();
    // Fills the equipment tree; no control of the window calls it.
    void 设备列表();
    void TreeView2_NodeClick(const QString& key);
    void Command19_Click();
    void Command21_Click();

    // ---- pictures, visit, worker load, picker (centre_panels.cpp)
    void Command24_Click();
    void Command28_Click();
    void Command9_Click();
    // A load row double-clicked: that worker's open orders.
    void OpenWorkerOrders(const QString& workers, const QString& names);
    // 重派工 of an order in the worker's list: the frame shows it.
    void OpenForRedispatch(const QString& number);
    void Command10_Click();
    void Command17_Click();
    void Picture4_Written(const QString& text);

    // ---- printing (centre_print.cpp)
    void Command5_Click();

    // Window values.
    const QString& ChosenAreaCode() const { return ChosenAreaCode_; }
    const QStringList& AreaOfficeCodes() const { return AreaOfficeCodes_; }
    const QString& UserAreaCodes() const { return UserAreaCodes_; }
    const OfficeEntries& OfficeContacts() const { return OfficeContacts_; }
    const QString& ChosenWorkerNumbers() const { return chosen_.workers; }
    const QString& ChosenWorkerNames() const { return chosen_.names; }
    // The equipment code of the last pick (nothing writes it).
    const QString& PickedEquipment() const { return equipmentKey_; }
    int RefreshCounter() const { return refresh_.counter(); }
    // The 报修内容 box, a multi-line box.
    QString Text1Text(int index) const;

    // The frame's corrections and dispatch not yet stored, and their save:
    // 保存修改, then 派工确定 / 重新派工.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    // ---- controls: the filter strip
    QComboBox* Combo9 = nullptr;  // 区域
    QLineEdit* Text5 = nullptr;   // the user's areas, kept out of sight
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    std::array<QDateEdit*, 2> DTPicker1{};
    QCheckBox* Check3 = nullptr;      // 已派工
    QCheckBox* Check6 = nullptr;      // 未派工
    QCheckBox* Check4 = nullptr;      // 已销单
    QCheckBox* Check8 = nullptr;      // 未销单
    QCheckBox* Check5 = nullptr;      // 已作废
    QCheckBox* Check9 = nullptr;      // 未作废
    QLabel* Label6 = nullptr;         // 任务单已打印
    QPushButton* Command2 = nullptr;  // 刷新
    QPushButton* Command9 = nullptr;  // 派工单提醒
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    // The bottom bar.
    QFrame* Picture7 = nullptr;
    std::array<QLabel*, 3> Image1{};  // 未派单, 已派单, 已销单
    QLineEdit* Text2 = nullptr;       // 任务单编号
    QPushButton* Command4 = nullptr;  // 定位查找
    QCheckBox* Check7 = nullptr;      // 定时刷新
    QLineEdit* Text4 = nullptr;       // minutes
    QLabel* Label7 = nullptr;         // seconds left
    QLabel* Label8 = nullptr;         // 秒后刷新
    QPushButton* Command1 = nullptr;  // 退出
    app::LoginStatusBar* StatusBar2 = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- the dispatch frame
    QFrame* Frame1 = nullptr;
    QWidget* Picture8 = nullptr;         // its title strip
    QToolButton* Image2_0 = nullptr;     // "Image2(0)"
    std::array<QLabel*, 3> Label5{};     // 区域, 管理处, 房屋性质
    std::array<QLineEdit*, 21> Text1{};  // Text1[4] stays null: see Text1_4
    QPlainTextEdit* Text1_4 = nullptr;   // 报修内容, named "Text1(4)"
    QComboBox* Combo10 = nullptr;        // 管理处 of the area
    QComboBox* Combo3 = nullptr;         // every office of the area, hidden
    QComboBox* Combo1 = nullptr;         // 报修来源
    QComboBox* Combo5 = nullptr;         // 报修方式
    QComboBox* Combo6 = nullptr;         // 报修部位
    QComboBox* Combo7 = nullptr;         // 报修类别
    QComboBox* Combo8 = nullptr;         // 维修等级
    QComboBox* Combo2 = nullptr;         // 中心派工人
    QComboBox* Combo4 = nullptr;         // 预约时段
    QCheckBox* Check1 = nullptr;         // 保修期内
    QCheckBox* Check2 = nullptr;         // 收取维修费用（有偿服务）
    QToolButton* Command18 = nullptr;    // the worker list
    QToolButton* Command10 = nullptr;    // 预约时间 picker
    QToolButton* Command17 = nullptr;    // 派工日期 picker
    QPushButton* Command12 = nullptr;    // 派工确定 / 重新派工
    QPushButton* Command13 = nullptr;    // 作废报修单
    QPushButton* Command23 = nullptr;    // 保存修改
    QPushButton* Command5 = nullptr;     // 打印
    QPushButton* Command24 = nullptr;    // 维修图片
    QPushButton* Command28 = nullptr;    // 回访查看
    QPushButton* Command6 = nullptr;     // 关闭
    // The worker list.
    QFrame* Picture11 = nullptr;
    QListWidget* List3 = nullptr;
    QPushButton* Command30 = nullptr;  // 确定
    QPushButton* Command29 = nullptr;  // 取消
    // The equipment of the department and the equipment inside a unit.
    QFrame* Picture5 = nullptr;
    platform::KeyedTree* TreeView2 = nullptr;
    QPushButton* Command19 = nullptr;  // 选择
    QPushButton* Command20 = nullptr;  // 取消
    QFrame* Picture6 = nullptr;
    platform::KeyedTree* TreeView3 = nullptr;
    QPushButton* Command21 = nullptr;  // 选择
    QPushButton* Command22 = nullptr;  // 取消
    // The worker load, and one worker's orders, which opens the frame for a
    // re-dispatch.
    WorkerLoadPanel* Picture1 = nullptr;
    WorkerOrdersPanel* Picture2 = nullptr;
    // The visit record of the order, its pictures and the date-time picker.
    VisitRecordPanel* Picture9 = nullptr;
    OrderPicturePanel* Picture14 = nullptr;
    DateTimePickerPopup* Picture4 = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTop();
    void buildFrame();
    void buildWorkerList();
    void wire();
    void buildEquipmentPanels();
    void buildPanels();
    void centre(QWidget* panel);
    void setText1(int index, const QString& text);
    // The list's filters as the controls show them.
    struct CentreListFilter listFilter() const;

    QString ChosenAreaCode_;
    QString QuotedAreaCodes_;
    QStringList AreaOfficeCodes_;
    QString UserAreaCodes_;
    OfficeEntries OfficeContacts_;
    AutoRefresh refresh_;
    // The maintenance unit of each equipment node, and the unit of each
    // in-suite node (nothing adds those nodes).
    EquipmentMaintainers EquipmentNodeContractors_;
    QHash<QString, QString> suiteContractors_;

    // The order the frame shows, kept when it was loaded: every action of
    // the frame acts on it, never on the list's current row.
    PanelOrder order_;
    QString orderOffice_;
    // The workers a dispatch writes (ChosenWorkerNumbers, ChosenWorkerNames).
    WorkerChoice chosen_;
    // The item last chosen or shown in each editable box: what a dispatch or
    // a correction writes, and what a refused check puts back; typed text is
    // not remembered.
    struct Remembered {
        QString dispatcher;  // Combo2
        QString location;    // Combo6
        QString category;    // Combo7
        QString level;       // Combo8
    } remembered_;
    QString* rememberedOf(const QComboBox* box);
    // The five correction boxes as the order was loaded or last saved by
    // 保存修改: a dispatch refuses while they hold a correction not saved,
    // which the workers would otherwise never see.
    app::UnsavedEdits savedCorrections_;
    bool correctionsUnsaved();
    // The dispatch as the frame was filled or last dispatched, re-dispatched
    // or voided: the unit, the workers chosen, the dispatcher chosen, the
    // dispatch date, the appointment and its slot.
    app::UnsavedEdits savedDispatch_;
    // Where the dispatch button is off nothing stores the unit: it takes no typing.
    void dispatchStored();
    QString equipmentKey_;
    // An order opened from a worker's list: 派工确定 re-dispatches it.
    bool redispatching_ = false;
    void setRedispatching(bool on);
    // The row of the order list that shows order_, or -1.
    int listRowOfOrder() const;
    // After 取消 of the gate: the list's current row is again the frame's
    // order's; a click the gate kept from it also stops its double click.
    void backToFrameRow();
    bool clickStayed_ = false;
    // The area the list shows, for 取消 of an area change.
    int shownArea_ = -1;
    // Shows a check's refusal and focuses its control; false when there is none.
    bool refused(const std::optional<Refusal>& refusal);
    void firstDispatch(const Dispatch& dispatch);
    void redispatch(const Dispatch& dispatch);
};

}  // namespace repair
