#pragma once
// 报修销单: the closing window. The dispatched open orders of the offices of
// all the user's areas; an order opened from the list in the order frame,
// and from there the closing panel and the panels of charges, pictures and
// attachments that float over the list.
//
// The class is split by subject: closing_window.cpp builds the controls and
// wires them; closing_load.cpp holds the load, the scoping and the list;
// closing_open.cpp opening an order, finding it again and the frame's panel
// buttons; closing_panel.cpp the closing panel's loading and checks;
// closing_save.cpp the completion choice, the routes of an unfinished order,
// the contact sheet and the save. The rules they apply live beside them
// (closing_checks, closing_commit, closing_list and the panels' files).
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

#include "app/child_window.h"
#include "app/unsaved_edits.h"
#include "app/user_scope.h"
#include "repair/closing/closing_commit.h"
#include "repair/closing/closing_list.h"
#include "repair/closing/closing_pickers.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
class MonthDropDown;
}  // namespace platform

namespace repair {

class ClosingAttachmentsPanel;
struct RequisitionContext;
struct ReceivableInputs;
class ClosingPicturesPanel;
class ClosingLabourPanel;
class ClosingMaterialPanel;
class PaymentArea;
class PurchasePanel;
class DateTimePickerPopup;
class WorkerPickerPanel;

class frm报修销单 : public app::ChildWindow {
public:
    explicit frm报修销单(QWidget* parent = nullptr);
    ~frm报修销单() override;

    // ---- load, scope and list (closing_load.cpp)
    void SetupClosingGrids();
    void LoadUserAreas();
    void LoadAreaOffices();
    void LoadAreaRepairStaff();
    void LoadAreaDispatchers();
    void FillGrid1();
    void Command34_Click();  // 刷新
    void Command64_Click();  // 定位查找
    void MSFlexGrid1_Click();
    void Command52_Click();  // 退出
    void Form_Resize();

    // ---- the order frame (closing_open.cpp)
    void MSFlexGrid1_DblClick();
    void Text1_KeyPress(int index, int keyAscii);
    void Command6_Click();  // 关闭
    void Image1_Click(int index);
    void Option6_Click(int index);
    void Text2_GotFocus(int index);
    void Command9_Click();   // arrival-time picker
    void Command10_Click();  // completion-time picker
    void Command47_Click();  // 维修附件
    void Command70_Click();  // 维修图片

    // ---- the closing panel (closing_panel.cpp)
    void Command26_Click();  // 销单
    void 显示销单信息(const QString& number);
    void Command27_Click();  // 取消
    void Command3_Click();   // 确定销单
    void Check4_Click();     // 有报修人签字
    QString 销单结果(const QVariant& ignored = {}) const;
    // False while a new material line is pending.
    bool 材料清单保存完整性() const;

    // ---- saving (closing_save.cpp)
    void UpdateData();
    // 材料消耗情况: the material lines as one text; a pending new line is dropped.
    QString 材料消耗情况();
    // SaveData: the follow-up order of the opened order; its number, or "0".
    QString SaveData();
    void Command65_Click();  // 继续销单
    void Command66_Click();  // 取消销单
    void Command53_Click();  // 确认销单 of the route
    void Command59_Click();  // 取消 of the route
    void Command57_Click();  // 保存联系单/销单
    void Command56_Click();  // 关闭 of the contact sheet
    void Command54_Click();  // 联系单日期
    void Command55_Click();  // 协调日期
    void MonthView2_DateClick(const QDate& day);

    // Window values.
    const QStringList& ManagedAreas() const { return ManagedAreas_; }
    const QStringList& ManagedOffices() const { return ManagedOffices_; }
    // The order the frame shows, as it was opened: what every action on it uses.
    const ClosingOrder& OpenedOrder() const { return opened_; }
    const QString& ContactSheetNo() const { return ContactSheetNo_; }
    void setContactSheetNo(const QString& number) { ContactSheetNo_ = number; }
    // The repairers the closing writes; set by the closing panel and its picker only.
    const QString& ChosenWorkerCodes() const { return ChosenWorkerCodes_; }
    const QString& ChosenWorkerNames() const { return ChosenWorkerNames_; }
    void setChosenWorkers(const QString& codes, const QString& names);

    // The opened order's work not yet stored: its charge lines, then what
    // the closing panel holds; saved as their own save buttons save it.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    // ---- controls
    // The top strip.
    QLineEdit* Text16 = nullptr;      // the user's areas
    QLineEdit* Text17 = nullptr;      // the office of the chosen row
    QRadioButton* Option2 = nullptr;  // 所有未销单
    QRadioButton* Option3 = nullptr;  // 选择派工日期
    std::array<QDateEdit*, 2> DTPicker1{};
    QLineEdit* Text22 = nullptr;       // order number to find
    QPushButton* Command64 = nullptr;  // 定位查找
    QPushButton* Command34 = nullptr;  // 刷新
    QPushButton* Command52 = nullptr;  // 退出
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    app::LoginStatusBar* StatusBar2 = nullptr;

    // The order frame and its title strip.
    QFrame* Frame1 = nullptr;
    QFrame* Picture16 = nullptr;
    std::array<QLineEdit*, 19> Text1{};
    std::array<QLabel*, 3> Label6{};    // area, office, house nature
    QLabel* ClosingState = nullptr;     // "尚未销单"
    std::array<QLineEdit*, 3> Text4{};  // 人工费, 材料费, 维修费合计
    QPushButton* Command70 = nullptr;   // 维修图片
    QPushButton* Command47 = nullptr;   // 维修附件
    QPushButton* Command22 = nullptr;   // 材料请购
    QPushButton* Command14 = nullptr;   // 人工费核算
    QPushButton* Command13 = nullptr;   // 材料清单
    QPushButton* Command26 = nullptr;   // 销单
    QPushButton* Command6 = nullptr;    // 关闭
    QToolButton* Command62 = nullptr;   // location picker
    QToolButton* Command63 = nullptr;   // category picker
    QListWidget* List6 = nullptr;       // their shared drop-down list

    // The closing panel (维修记录).
    QFrame* Picture8 = nullptr;
    std::array<QLineEdit*, 10> Text2{};
    QToolButton* Command9 = nullptr;         // arrival-time picker
    QToolButton* Command10 = nullptr;        // completion-time picker
    QToolButton* Command58 = nullptr;        // worker picker
    QCheckBox* Check1 = nullptr;             // 确认已收费
    QCheckBox* Check2 = nullptr;             // 未完成
    QCheckBox* Check3 = nullptr;             // 本次维修属保修
    QCheckBox* Check4 = nullptr;             // 有报修人签字
    std::array<QRadioButton*, 4> Option4{};  // rating
    std::array<QRadioButton*, 4> Option1{};  // funding
    std::array<QRadioButton*, 3> Option5{};  // invoice
    std::array<QLineEdit*, 3> Text9{};       // 确认记账费用
    QComboBox* Combo1 = nullptr;             // 销单人
    QComboBox* Combo2 = nullptr;             // repairers
    QPushButton* Command3 = nullptr;         // 确定销单
    QPushButton* Command27 = nullptr;        // 取消
    // The completion choice inside the closing panel.
    QFrame* Picture2 = nullptr;
    std::array<QRadioButton*, 2> Option6{};
    QLineEdit* Text24 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* Command65 = nullptr;  // 继续销单
    QPushButton* Command66 = nullptr;  // 取消销单

    // The worker picker.
    WorkerPickerPanel* Picture1 = nullptr;
    QListWidget* List5 = nullptr;
    QPushButton* Command60 = nullptr;
    QPushButton* Command61 = nullptr;
    // The contact sheet and its name boxes.
    QFrame* Picture14 = nullptr;
    QLineEdit* Text20 = nullptr;  // the sheet's number: given when saved
    std::array<QLineEdit*, 10> Text19{};
    QToolButton* Command54 = nullptr;
    QToolButton* Command55 = nullptr;
    platform::MonthDropDown* MonthView2 = nullptr;
    QPushButton* Command57 = nullptr;
    QPushButton* Command56 = nullptr;
    QComboBox* Combo8 = nullptr;   // 联系经办人
    QComboBox* Combo9 = nullptr;   // 协调经办人
    QComboBox* Combo10 = nullptr;  // 勘查人
    // The unfinished route, the charge panels (materials, labour, purchase
    // requests), the pictures, the attachments and the time picker.
    QFrame* Picture15 = nullptr;
    std::array<QLineEdit*, 2> Text21{};  // the unfinished order's number and reason
    std::array<QRadioButton*, 4> Option7{};
    QPushButton* Command53 = nullptr;
    QPushButton* Command59 = nullptr;
    QFrame* Picture5 = nullptr;  // the material lines (material_)
    QFrame* Picture3 = nullptr;  // the labour lines (labour_)
    QFrame* Picture9 = nullptr;
    ClosingPicturesPanel* Picture17 = nullptr;
    ClosingAttachmentsPanel* Picture13 = nullptr;
    DateTimePickerPopup* Picture4 = nullptr;
    std::array<QToolButton*, 5> Image1{};  // close icons of 13, 14, 15, Frame1 and 17

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClosingLabourPanel* labour_ = nullptr;
    ClosingMaterialPanel* material_ = nullptr;
    PaymentArea* payment_ = nullptr;
    PurchasePanel* purchase_ = nullptr;
    // The material catalogue into the trees and the purchase panel, and the warehouses.
    void loadCatalogue();
    void buildTop();
    void buildOrderFrame();
    void buildClosingPanel();
    void buildOtherPanels();
    void wire();
    // The load from the grids to the filled list; it stops where the user's scope ends.
    void loadScopeAndList();
    // The list's filter as the controls show it.
    ClosingListFilter listFilter() const;
    // The row made current with the whole row selected.
    void highlightRow(int row);
    // The same, with the row's office shown and the pictures hidden.
    void selectRow(int row);
    // Ticks or unticks a box from code; its click handling runs when the value changes.
    void setTicked(QCheckBox* box, bool ticked);
    // Puts a floating panel in the middle of the window, in front.
    void centrePanel(QFrame* panel);
    // The closing panel's values as the statements write them.
    ClosingFields closingFields() const;
    // What the stock requisitions and the receivable of the opened order read.
    RequisitionContext requisitionContext() const;
    ReceivableInputs receivableInputs() const;
    // What a closing is planned from, as the controls hold it.
    ClosingInputs closingInputs() const;
    // False, with the error or the order's taken message shown, unless the
    // statement wrote the opened order.
    bool written(const db::Result<int>& rows);
    // What the lists' open editors hold put in, as Enter puts it; false,
    // with the list named and shown, while a list holds a line not stored
    // as the screen shows it: a closing writes nothing then.
    bool linesStored();
    // The lines the lists hold as stored.
    OrderLines heldLines() const;
    // False, with the lists loaded again and the user told, when another
    // desk changed the opened order's lines since the lists last read or saved them.
    bool linesUnchanged();
    // The lists loaded again from the database, then the user told why.
    void reloadChangedLines();
    // The stock and invoice checks of a completed closing, into `in`; false when one stops it.
    bool checkPostings(ClosingInputs& in);
    // Writes the planned closing and reports it.
    void saveClosing(const ClosingPlan& plan);
    void CommitReporterCancellation();
    // The opened order leaves the list; the rest are numbered again.
    void removeOpenedRow();
    // After a closing: the panels and the frame hidden, the charge buttons off.
    void hideClosedOrder();
    // The unfinished route and its contact sheet put away, the route back to
    // 生成跟随单: they are offered again from the closing panel as it then stands.
    void hideRoutePanels();
    // Fills the contact sheet from the opened order.
    void fillContactSheet();

    // The closing panel's boxes as 销单 filled them, the contact sheet's as
    // 确认销单 filled it.
    app::UnsavedEdits panelEdits_;
    app::UnsavedEdits sheetEdits_;
    QString panelWork() const;
    // The contact sheet typed in; a reporter's cancellation with its reason typed.
    QString sheetWork() const;
    QString choiceWork() const;
    // What the closing panel and the panels it opened hold, the one typed
    // furthest along named first.
    QString closingWork() const;
    // Carries the closing on from the furthest panel shown, as its own
    // button would; true once nothing of it is left unsaved.
    bool saveClosingWork();
    // The gate before the contact sheet or the completion choice is put
    // away or filled afresh.
    bool mayLeaveSheet();
    bool mayLeaveChoice();
    // The closing panel put away with the panels it opened, the order's
    // lists to work on again.
    void putAwayClosingPanel();
    // The order frame put away with its closing panel.
    void putAwayOrder();

    CodeList codeList_;  // List6 and what it holds
    QList<app::ManagedArea> areas_;
    QStringList ManagedAreas_;
    QStringList ManagedOffices_;
    ClosingOrder opened_;
    QString ContactSheetNo_;
    QString ChosenWorkerCodes_;
    QString ChosenWorkerNames_;
};

}  // namespace repair
