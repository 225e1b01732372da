#pragma once
// 工程项目事务处理: the approved and confirmed projects of the user's offices,
// and, for the project opened from the list, the work area with its tabs:
// construction team, contract, payment plan and receivable ledger; payments
// and their allocation; the site-record panels; and the application and
// confirmation sheet views.
//
// The window's parts:
//   transactions_window.cpp     the frame, the work area and the wiring
//   transactions_list.cpp       the load, the office choice, the list, the
//                               sort dialog, opening a project and the
//                               Label1 dispatcher
//   confirmed_list.*            the list's entries beside its rows
//   transactions_contract.cpp   the construction team, the contract, the pickers
//   transactions_plan.cpp       the payment plan
//   transactions_views.cpp      the receivable ledger and the two sheet views
//   payment_panel.*             Picture5(1), the payments and their allocation
//   inspection_panel.*          Picture9(0), the inspection records and
//                               their handling
//   other_records_panel.*       Picture9(3), the other records
//   notice_panel.*              Picture5(5), the start-work notice, its
//                               receipt (Picture12(1)) and the start
//   notice_fill.*               the Word notices filled from their templates
//   patrol_panel.*              Picture5(6), the patrol QR labels
//   patrol_preview.*            the label preview on it
//   transactions_labels.h       the roles of the Label1 numbers
//   transactions_look.h         the grids and captions the parts make
// The rules live in transaction_rules.*, site_rules.* and
// patrol_label_rules.*; the reads and writes in transaction_store.*,
// site_store.* and patrol_label_store.*.
#include <QDate>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/child_window.h"
#include "app/department_tree.h"
#include "app/list_fill.h"
#include "app/unsaved_edits.h"
#include "platform/grid_editors.h"
#include "projects/application/project_register.h"
#include "projects/application_sheet_view.h"
#include "projects/transactions/confirmed_list.h"
#include "projects/transactions/site_store.h"
#include "projects/transactions/transaction_store.h"
#include "projects/transactions/transactions_labels.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace app {
class NumericKeyGuard;
struct DraftHandBack;
}  // namespace app

namespace platform {
class FlexGrid;
class KeyedTree;
class MonthDropDown;
}  // namespace platform

namespace projects {

class InspectionPanel;
class NoticePanel;
class OtherRecordsPanel;
class PatrolPanel;
class PaymentPanel;

class frm工程项目事务处理 : public app::ChildWindow {
public:
    explicit frm工程项目事务处理(QWidget* parent = nullptr);
    ~frm工程项目事务处理() override;

    // ---- list (transactions_list.cpp)
    void LoadPermittedOffices();
    void 获取已确认项目();
    void 已确认项目排序();
    void List1_Click();
    void Command6_Click();
    void Check1_Click();
    void Combo4_Click(int level);
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void Label1_Click(int index);
    void 事务处理信息显示();
    void 回复选项初始状态();
    void 恢复记录选项初始状态();

    // ---- construction team and contract (transactions_contract.cpp)
    void 获取合同类型();
    void 施工队伍信息();
    void Option1_Click();
    // A click on the other option hides what was typed under the chosen one
    // (a contract, or a plan without contract): it is asked about first. True
    // when the click may take effect; otherwise the option chosen stays.
    bool mayLeaveContractChoice();
    void 新增合同清空();
    bool 保存合同();
    void 显示合同信息(const QString& number);
    // False when nothing was stored (said so).
    bool 施工队伍确定();
    void Command1_Click(int index);
    void MonthView3_DateClick(const QDate& day);
    void TreeView1_NodeClick(const QString& key);
    void 部门定位(const QString& text);

    // ---- payment plan (transactions_plan.cpp)
    void 显示付款计划(const QString& owner, bool contract);
    // False when nothing was stored (said so).
    bool 保存付款计划();
    void 新计划();
    void 急修付款计划建立();
    void 删除付款计划();
    void MSFlexGrid2_Click();
    void Text3_Change();
    // Enter in the plan editor.
    void Text3_KeyPress(int key);

    // The name of the department `code` in the department tree; "" when none.
    QString 部门名称(const QString& code) const;

    // ---- ledger and sheet views (transactions_views.cpp)
    void 应收台账信息();
    // False when nothing was stored (said so).
    bool 保存应收台账信息();
    void MSFlexGrid3_Click();
    void Text15_Change();
    void 申请单显示(const QString& number);
    void 确认单显示(const QString& number);

    // What the drafts window hands back when it closes, for the inspection panel.
    void DraftHandedBack(const app::DraftHandBack& back);

    // The entries of the list, row r showing entry r-1.
    ConfirmedProjects confirmedProjects;
    QList<PermittedOffice> PermittedOffices;
    QString OfficeFilter;  // the chosen office's code; empty for all
    // The project opened from the list, kept until another is opened.
    ConfirmedProject opened;
    QList<ContractType> ContractTypeEntries;
    QList<app::DepartmentRow> DepartmentRows;

    // ---- controls
    TransactionLabels Label1;
    std::array<QFrame*, 2> Picture1{};
    QFrame* Picture2 = nullptr;
    QFrame* Picture3 = nullptr;
    QFrame* Picture4 = nullptr;
    std::array<QFrame*, 8> Picture5{};
    PaymentPanel* payments = nullptr;           // Picture5(1)
    OtherRecordsPanel* otherRecords = nullptr;  // Picture9(3)
    PatrolPanel* patrol = nullptr;              // Picture5(6)
    InspectionPanel* inspection = nullptr;      // Picture9(0)
    NoticePanel* notice = nullptr;              // Picture5(5)
    QFrame* Picture6 = nullptr;
    QFrame* Picture7 = nullptr;
    QFrame* Picture8 = nullptr;
    std::array<QFrame*, 4> Picture9{};
    ApplicationSheetView* Picture14 = nullptr;
    QFrame* Picture15 = nullptr;
    QFrame* Picture18 = nullptr;
    QFrame* Shape1 = nullptr;
    std::array<QFrame*, 42> Shape2{};
    std::array<QGroupBox*, 3> Frame1{};
    QLabel* Label4 = nullptr;
    QLabel* Image1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QToolButton* Command6 = nullptr;
    QCheckBox* Check1 = nullptr;
    QListWidget* List1 = nullptr;
    std::array<QComboBox*, 4> Combo4{};
    std::array<QCheckBox*, 4> Check4{};
    std::array<QPushButton*, 2> Command5{};
    std::array<QLineEdit*, 14> Text2{};
    std::array<QToolButton*, 7> Command1{};
    std::array<QRadioButton*, 2> Option1{};
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text15 = nullptr;
    std::array<QLineEdit*, 7> Text5{};
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    std::array<QPlainTextEdit*, 6> Text16{};
    QPushButton* Command2 = nullptr;
    QPushButton* Command7 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    platform::FlexGrid* MSFlexGrid3 = nullptr;
    platform::FlexGrid* MSFlexGrid5 = nullptr;
    std::array<platform::FlexGrid*, 3> MSFlexGrid6{};  // (0) is the inspection panel's
    platform::FlexGrid* MSFlexGrid11 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    platform::MonthDropDown* MonthView3 = nullptr;

    // What the opened project's panels hold typed or picked and not stored:
    // the construction unit, the contract, the payment plan, the ledger,
    // the start-work notice and a new other record.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A panel's controls came to need more room (a notice issued shows its
    // receipt): the panels are placed again.
    bool event(QEvent* event) override;
    // The work area and the views open between the bars, no smaller than
    // their controls need: in a small main window the area scrolls to them.
    QSize minimumSizeHint() const override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    // What the panels read the opened project through.
    OpenedProject openedProject();
    void buildTopBar();
    void buildListPanel();
    void buildSortDialog();
    void buildWorkArea();
    void buildTeamPanel(QFrame* panel);
    void buildContractFrame(QGroupBox* frame);
    void buildPlanFrame(QGroupBox* frame);
    void buildLedgerFrame(QGroupBox* frame);
    void buildRecordPanels(QFrame* panel);
    void buildSettlementPanel(QFrame* panel);
    void buildDetailsBox();
    void wireSitePanels();
    void buildApplicationView();
    void buildConfirmationView();
    void wire();
    void placeFloatingPanels();
    void fitList();
    // Loads the list with the statement for the office filter and `order`.
    void loadList(const QString& orderClause, bool sorted);
    // The tab `index` marked, its panel in front.
    void chooseTab(int index);
    void chooseSubTab(int index);
    void setMarker(int shape, const QColor& colour);
    // Applies `change` to the opened project and to its list entry and row.
    void changeOpened(const std::function<void(ConfirmedProject&)>& change);
    void showProgressInList();
    // The plan grid's rows as its cells hold them.
    QList<PlanRow> planRows() const;
    bool withContract() const;
    QString planOwner() const;
    void placePlanEditor();
    void fitPlanDateColumn();
    void showError(const db::DbError& error) const;
    // Each piece of the opened project's work: its name and its save, in
    // the order the gate takes them.
    struct WorkPiece {
        QString name;
        std::function<bool()> save;
    };
    QList<WorkPiece> unsavedPieces() const;
    bool planEdited() const;
    bool ledgerEdited() const;
    QStringList ledgerTexts() const;
    // The list's highlight on the opened project's row.
    void selectOpenedRow();

    // The box a day picked in MonthView3 goes to (签订日期 or 生效日期); none
    // for the plan's date cell.
    QPointer<QLineEdit> calendarBox_;
    // The box a department picked in the tree goes to (合同事务处理部门,
    // 处理部门 or the notice's 通知签发部门).
    QPointer<QLineEdit> departmentBox_;
    // Filters the plan editor's keys while it edits an amount.
    app::NumericKeyGuard* amountGuard_ = nullptr;
    // The plan's 日期 to 支付金额, sized for each project's rows.
    app::RefittedColumns planColumns_{1, 3};
    // The boxes and lists as last filled or stored.
    app::UnsavedEdits teamEdits_;
    app::UnsavedEdits contractEdits_;
    app::UnsavedEdits planBoxes_;
    QList<PlanRow> storedPlan_;
    // The new plan row as the window proposed it, before any typing.
    std::optional<PlanRow> proposedRow_;
    QStringList storedLedger_;
};

}  // namespace projects
