#pragma once
// 报修接待: the reception desk's window. The task-order list of the offices of
// one of the user's areas, with its filters and automatic refresh, and the
// floating entry panel where reports are taken, opened and changed.
//
// The class is split by subject: reception_window.cpp builds the controls and
// wires them; reception_list.cpp holds the opening, the area scoping and the
// list; reception_open.cpp opening an order; reception_entry.cpp new reports
// and the common contents; reception_pickers.cpp the entry lists and pickers;
// reception_save.cpp the saves; reception_dispatch.cpp the dispatch strip;
// reception_worker_load.cpp the worker load and the re-dispatch from it;
// reception_pictures.cpp the time picker, the pictures, the signature and the
// visit; reception_print.cpp printing. Its rules: reception_rules.* an
// opened order's actions, address_tree.* the address picker; repair/orders/
// what it shares with the repair centre.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/unsaved_edits.h"
#include "db/result.h"
#include "repair/auto_refresh.h"
#include "repair/orders/entry_lists.h"
#include "repair/orders/equipment_tree.h"
#include "repair/orders/order_dispatch.h"
#include "repair/orders/order_entry.h"
#include "repair/reception/address_tree.h"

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
namespace output {
struct TaskOrderOffice;
}
namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace repair {

class DateTimePickerPopup;
class OrderPicturePanel;
class SignatureEnlargement;
class VisitRecordPanel;
class WorkerLoadPanel;
class WorkerOrdersPanel;

// What the number box shows until a new report is saved.
inline const QString kNumberOnSave = QStringLiteral("<保存时自动生成>");

class frm报修接待 : public app::ChildWindow {
public:
    explicit frm报修接待(QWidget* parent = nullptr);
    ~frm报修接待() override;

    // ---- opening, scoping, list (reception_list.cpp)
    void LoadUserAreas();
    void LoadAreaOffices();
    void LoadAreaDispatchers();
    void Combo9_Click();
    void Combo10_Click();
    void FillGrid1();
    void Command2_Click();
    void Command4_Click();
    void Check13_Click();
    void Text2_Change();
    void Timer1_Timer();
    void MSFlexGrid1_Click();
    void Command43_Click();

    // ---- entry panel (reception_open, _entry, _pickers, _save.cpp)
    void MSFlexGrid1_DblClick();
    void ShowOrderByNumber(const QString& number);
    void ClearEntryFields();
    void Command42_Click();
    void Command41_Click();
    void Command29_Click();
    void SaveNewOrder();
    void SaveOrderChanges();
    void Command14_Click();
    void Combo3_Click();
    void Combo4_Click();
    void Combo5_Click();
    void Combo7_Click();
    void Command23_Click();
    void TreeView1_NodeClick(const QString& key);
    void Command15_Click();
    void Command25_Click();
    void TreeView2_NodeClick(const QString& key);
    void TreeView3_NodeClick(const QString& key);
    void Command24_Click();
    void TreeView4_NodeClick(const QString& key);
    void Text7_DblClick(int index);
    void Check6_Click();
    void Command33_Click();

    // ---- the dispatch strip (reception_dispatch.cpp)
    void Command35_Click();
    void Command1_Click();
    void Command37_Click();
    void Command38_Click();
    void Command36_Click();
    // ---- the worker load and re-dispatch (reception_worker_load.cpp)
    void Command5_Click();
    // A load row double-clicked: that worker's open orders.
    void OpenWorkerOrders(const QString& workers, const QString& names);
    // 重派工 of an order in the worker's list: the entry panel shows it.
    void OpenForRedispatch(const QString& number);
    // 重新派工 pressed and confirmed.
    void RedispatchPanelOrder();

    // ---- the time picker, pictures and visit (reception_pictures.cpp)
    void Command27_Click();  // report time
    void Command28_Click();  // appointment time
    void Picture4_Written(const QString& text);
    void Command11_Click();  // 相关图片
    void Command17_Click();  // 回访结果

    // ---- printing (reception_print.cpp)
    void Command40_Click();
    void Command39_Click();

    // The text of an entry box Text7(i) (the report text is a multi-line box).
    QString entryText(int index) const;
    void setEntryText(int index, const QString& text);
    // Window values.
    const QString& AreaCodes() const { return AreaCodes_; }
    const QString& AreaCodeList() const { return AreaCodeList_; }
    const QStringList& OfficeCodes() const { return OfficeCodes_; }
    int RefreshCounter() const { return refresh_.counter(); }
    // The dispatcher a dispatch writes: the entry last set, never the typed text.
    const QString& Dispatcher() const { return dispatcher_; }

    // The entry panel's typing not yet saved, and its save.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    // ---- controls
    // Top of the window.
    QComboBox* Combo9 = nullptr;
    QLineEdit* Text6 = nullptr;  // the user's areas, kept out of sight
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    std::array<QDateEdit*, 2> DTPicker1{};
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check8 = nullptr;
    QCheckBox* Check9 = nullptr;
    QCheckBox* Check10 = nullptr;
    QCheckBox* Check11 = nullptr;
    QCheckBox* Check12 = nullptr;
    QCheckBox* Check14 = nullptr;
    QCheckBox* Check15 = nullptr;
    QCheckBox* Check16 = nullptr;
    QPushButton* Command2 = nullptr;   // 刷新
    QPushButton* Command42 = nullptr;  // 新增报修
    QPushButton* Command5 = nullptr;   // 派工单提醒
    std::array<QLabel*, 4> Legend{};   // the four colours
    std::array<QLabel*, 4> Image1{};   // the four state dots
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    // Bottom bar.
    QFrame* Frame1 = nullptr;
    QCheckBox* Check13 = nullptr;      // 定时刷新
    QLineEdit* Text2 = nullptr;        // minutes
    QLabel* Label11 = nullptr;         // seconds left
    QLabel* Label12 = nullptr;         // 秒后刷新
    QLineEdit* Text1 = nullptr;        // order number to find
    QPushButton* Command4 = nullptr;   // 定位查找
    QPushButton* Command43 = nullptr;  // 退出
    app::LoginStatusBar* StatusBar2 = nullptr;
    QTimer* Timer1 = nullptr;

    // The entry panel.
    QFrame* Picture7 = nullptr;
    std::array<QToolButton*, 7> Image2{};  // title-row buttons of the floating panels
    std::array<QLabel*, 3> Label8{};       // area, office (hidden), house kind
    QComboBox* Combo10 = nullptr;          // 管理处
    std::array<QLineEdit*, 13> Text7{};    // Text7[10] stays null: see Text7_10
    QPlainTextEdit* Text7_10 = nullptr;    // 报修内容, named "Text7(10)"
    QComboBox* Combo1 = nullptr;           // 报修部位类别
    QComboBox* Combo2 = nullptr;           // 报修类别
    QComboBox* Combo4 = nullptr;           // 报修来源
    QComboBox* Combo5 = nullptr;           // 报修方式
    QComboBox* Combo6 = nullptr;           // 维修等级
    QComboBox* Combo7 = nullptr;           // 报修部位
    QComboBox* Combo8 = nullptr;           // 接待人员
    QComboBox* Combo11 = nullptr;          // 预约时段
    QToolButton* Command23 = nullptr;      // address picker
    QToolButton* Command25 = nullptr;      // equipment picker
    QToolButton* Command24 = nullptr;      // repair-item picker (not offered)
    QToolButton* Command27 = nullptr;      // report time
    QToolButton* Command28 = nullptr;      // appointment time
    QCheckBox* Check4 = nullptr;           // 保修期内
    QCheckBox* Check5 = nullptr;           // 收取维修费用（有偿服务）
    QCheckBox* Check7 = nullptr;           // 中心派工
    QPushButton* Command29 = nullptr;      // 保存
    QPushButton* Command41 = nullptr;      // 新增报修 / 取消新增
    QPushButton* Command11 = nullptr;      // 相关图片
    QPushButton* Command17 = nullptr;      // 回访结果
    QPushButton* Command14 = nullptr;      // 关闭
    QLabel* Image4 = nullptr;              // the signature thumbnail
    // The dispatch strip of the entry panel.
    QFrame* Picture10 = nullptr;
    QComboBox* Combo13 = nullptr;      // 派工者
    QLineEdit* Text8 = nullptr;        // 指定维修员
    QToolButton* Command35 = nullptr;  // worker picker
    QLabel* Label9 = nullptr;          // 提示 : 维修人员由报修人指定
    QPushButton* Command36 = nullptr;  // 作废报修单
    QPushButton* Command37 = nullptr;  // 管理处派工
    QPushButton* Command38 = nullptr;  // 提交维修中心
    QPushButton* Command39 = nullptr;  // 打印空白任务单
    QPushButton* Command40 = nullptr;  // 打印任务单

    // The address panel.
    QFrame* Picture3 = nullptr;
    QComboBox* Combo3 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QPushButton* Command15 = nullptr;
    // Public-area equipment, in-suite equipment and repair items.
    QFrame* Picture5 = nullptr;
    platform::KeyedTree* TreeView2 = nullptr;
    QPushButton* Command20 = nullptr;
    QFrame* Picture6 = nullptr;
    platform::KeyedTree* TreeView3 = nullptr;
    QPushButton* Command22 = nullptr;
    QFrame* Picture8 = nullptr;
    platform::KeyedTree* TreeView4 = nullptr;
    QPushButton* Command30 = nullptr;
    // Common repair contents.
    QFrame* Picture9 = nullptr;
    QListWidget* List2 = nullptr;
    QCheckBox* Check6 = nullptr;
    QPushButton* Command33 = nullptr;
    QPushButton* Command34 = nullptr;
    // The date-and-time picker of the report and appointment times.
    DateTimePickerPopup* Picture4 = nullptr;
    // The worker choice under the workers box.
    QFrame* Picture11 = nullptr;
    QListWidget* List3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    // Panels that the list closes (the signature, its visit record, the
    // pictures and one worker's orders).
    QFrame* Picture1 = nullptr;  // the signature enlargement
    // The worker load and one worker's orders.
    WorkerLoadPanel* Picture12 = nullptr;
    WorkerOrdersPanel* Picture13 = nullptr;
    QFrame* Picture14 = nullptr;
    QFrame* Picture15 = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTop();
    void buildEntryPanel();
    void buildPickerPanels();
    void buildWorkerChoice();
    void buildPicturePanels();
    void buildWorkerLoad();
    void wire();
    void refuseUser();
    // The lists and trees of the entry panel, in the order the opening loads them.
    void loadEntryLists();
    void hideListPanels();
    // Puts a floating panel in the middle of the window, in front.
    void centrePanel(QFrame* panel);
    // Sets the new-report defaults; `fromTopBar` for 新增报修 above the list.
    void startNewReport(bool fromTopBar);
    // Fills the entry panel from the list's current row.
    void openListRow();
    // After 取消 of the gate: the list's current row is again the one whose
    // order the entry panel holds.
    void backToWorkRow();
    // The list row current when the entry panel took its work; a click the
    // gate kept from it (取消) also stops the double click that follows.
    int workRow_ = -1;
    bool clickStayed_ = false;
    // The area the list shows, for 取消 of an area change.
    int shownArea_ = -1;
    // The office of the list row (column 26) chosen in a box, as if clicked.
    void chooseOffice(QComboBox* box, const QString& code);
    // Chooses in an office box, without its signal, the entry of `code`;
    // none when it has no such entry.
    static void showOffice(QComboBox* box, const QString& code);
    // Re-reads the order with this ID into the current list row (after a save).
    void rewriteListRow(int row, qint64 id);
    // The list's filters as the controls show them.
    struct OrderListFilter listFilter() const;
    // The reporter's signature of the order into the thumbnail.
    void loadSignature(const QString& number);
    // A click on the signature thumbnail shows or hides its enlargement.
    bool signatureClicked(QObject* watched, QEvent* event);

    QString AreaCodes_;
    QString AreaCodeList_;
    QStringList OfficeCodes_;
    AutoRefresh refresh_;
    // The offices of the address panel (parallel to Combo3), the shop units of
    // its tree, the maintainers of the equipment tree, the reporter's own
    // equipment; pictures 1 to 4 of the trees.
    OfficeEntries OfficeEntries_;
    ShopUnitEntries ShopUnitEntries_;
    EquipmentMaintainers EquipmentMaintainers_;
    QList<OwnEquipment> ownEquipment_;
    QList<QIcon> images_;
    // Places a dropped panel under a box of the entry panel.
    void dropBelow(QFrame* panel, QWidget* box, bool leftAligned = true);
    // The entry panel's values as a save reads them.
    OrderEntry entryValues() const;
    // Shows a check's refusal and focuses its control; false when there is none.
    bool refused(const std::optional<Refusal>& refusal);
    // A save shows the manner it stores: the one the source forces.
    void showMannerToSave();
    // The order the panel shows, as it was opened or saved: what a save of
    // changes writes to, in the state it was received in.
    ReceivedOrder openedOrder_;
    // The order the panel holds, for the dispatch strip's actions, and its office.
    PanelOrder panelOrder_;
    QString panelOffice_;
    // The chosen workers: what a dispatch or a save of changes writes.
    WorkerChoice workerChoice_;
    // The keys behind the address, reporter and equipment boxes, as the
    // pickers or the opened order left them: what a save writes.
    QString addressKey_;    // 室ID
    QString reporterKey_;   // the owner's ZH_ID, or a commercial unit's contract number
    QString equipmentKey_;  // 设备ID
    // Whether the address tree shows a commercial office's units.
    bool commercialAddresses_ = false;
    QString dispatcher_;
    // 新增报修 / 取消新增 of the panel.
    app::AddMode addMode_;
    // An order opened from a worker's list: 管理处派工 re-dispatches it.
    bool redispatching_ = false;
    // The boxes a save of the opened order writes, as last shown or saved,
    // and the equipment key behind its box: another piece of the same name
    // picked is an edit too. The appointment apart: a re-dispatch writes it.
    app::UnsavedEdits savedEntry_;
    app::UnsavedEdits savedAppointment_;
    QString savedEquipmentKey_;
    void markEntrySaved();
    void setRedispatching(bool on);
    // Clears the keys a new report or a cleared address starts without.
    void clearAddressKeys();
    // The office whose address tree gave the keys above.
    QString addressOffice_;
    // An order once saved keeps its office: the office boxes take no other.
    void lockOffice(bool locked);
    SignatureEnlargement* signature_ = nullptr;
    OrderPicturePanel* pictures_ = nullptr;
    // After a dispatch or hand-over wrote `changed` rows: the error or the
    // stale-order message, else the order's list row again and its actions off.
    void orderMovedOn(const db::Result<int>& changed);
    // Tells the user the entry holds edits not yet saved; true then.
    bool entryUnsaved();
    // The office chosen in the address panel, as a print heads its form.
    std::optional<output::TaskOrderOffice> addressOffice() const;
    VisitRecordPanel* visit_ = nullptr;
};

}  // namespace repair
