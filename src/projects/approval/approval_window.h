#pragma once
// 工程立项审批: the approval records that fall to the user, pending and
// decided, the sheet that shows one of them and the decisions taken on it.
//
// approval_window.cpp builds the frame, the lists and the status panel, wires
// them and holds the loads, the lists, the navigation and the decisions. The
// sheet is ApprovalSheet (approval_sheet.h); what it decides without a
// window is in approval_sheet_rules.h, what the window reads and writes in
// approval_store.h; the labels' roles are in approval_labels.h.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "app/child_window.h"
#include "app/label_array.h"
#include "projects/approval/approval_labels.h"
#include "projects/approval/approval_store.h"

class QFrame;
class QLabel;
class QStackedWidget;

namespace platform {
class FlexGrid;
}  // namespace platform

namespace projects {

class ApprovalSheet;

class frm工程立项审批 : public app::ChildWindow {
public:
    explicit frm工程立项审批(QWidget* parent = nullptr);
    ~frm工程立项审批() override;

    // The user's own posts, then the posts delegating approval to them today.
    void 获取审批岗位();
    // Every office, ended ones too, by code; a failure shows its box and the
    // offices read so far stay.
    void LoadAllOffices();
    void 获取工程类别();
    // Whether the category of pending entry `index` decides in parallel.
    bool 获取审批方式(int index) const;
    // Rereads both lists, their counts and grids.
    void 审批表列表();
    void 新审批列表();
    void 已审批列表();

    // Opens the pending record of MSFlexGrid1's row `row` on the sheet for approval.
    void 立项内容(int row);
    // Opens the decided record of MSFlexGrid3's row `row` on the sheet, read-only.
    void 已审批立项内容(int row);
    // Fills the approval status of every step of the project and shows it over the sheet.
    void 审批情况列表(const QString& projectNumber);

    // Decisions on the record the sheet shows.
    void 审批同意();
    void 审批不同意();
    // False when nothing was stored (said so).
    bool 保存意见();

    void Label1_Click(ApprovalLabel index);
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void MSFlexGrid3_Click();
    void MSFlexGrid3_DblClick();

    QStringList ApproverPosts;  // own posts first, then delegated ones
    QList<ApprovalListEntry> PendingApprovals;
    QList<ApprovalListEntry> DecidedApprovals;
    QList<CategoryMode> CategoryModes;
    QList<app::ManagedOffice> Offices;  // by GYD_DH

    std::array<QFrame*, 3> Picture1{};
    QStackedWidget* ListPanels = nullptr;
    QFrame* Picture2 = nullptr;
    QFrame* Picture4 = nullptr;
    ApprovalSheet* Picture3 = nullptr;
    QFrame* Picture9 = nullptr;  // the approval status
    app::ControlArray<ApprovalLabel, QLabel, kApprovalLabels> Label1;
    std::array<QLabel*, 4> Image1{};
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::FlexGrid* MSFlexGrid3 = nullptr;
    platform::FlexGrid* MSFlexGrid6 = nullptr;

    // The opinion typed on the pending record the sheet shows.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void buildBars();
    void buildListPanels();
    void buildStatusPanel();
    void wire();
    void fitListGrid(platform::FlexGrid* grid);
    // Fills the grid of `list` and its entries from the list's query; false after an error was shown.
    bool fillList(ApprovalList list);
    QString officeName(const QString& code) const;
    void decide(bool approve);
    // An opinion typed on the pending record shown goes through the gate
    // before the sheet shows another record or closes; false while it stays.
    bool keepOrDropOpinion();
    // The index of the entry with record ID `id` in `entries`; -1 when it is gone.
    static int entryIndex(const QList<ApprovalListEntry>& entries, const QString& id);
    // A clickable label of the window.
    QLabel* actionLabel(QWidget* parent, int index, const QString& caption);
};

}  // namespace projects
