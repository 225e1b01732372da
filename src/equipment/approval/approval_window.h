#pragma once
// 设备、设施养护计划审批: the plan steps waiting at the user's post. A click
// shows the step's plan (header line, lines, the opinions so far); 同意 hands
// the plan on to the next step of its department's route or approves it,
// 不同意 ends its approval. What the window reads and writes is in
// approval_store.h.
#include <QString>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/unsaved_edits.h"
#include "equipment/approval/approval_store.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QResizeEvent;
class QStatusBar;

namespace platform {
class FlexGrid;
}

namespace equipment {

class frm设备设施养护计划审批 : public app::ChildWindow {
public:
    explicit frm设备设施养护计划审批(QWidget* parent = nullptr);
    ~frm设备设施养护计划审批() override;

    void 年度计划();
    void 月度计划();
    void 详细列表(const QString& number, bool yearly);
    void 审批意见列表(const QString& number);

    // An opinion typed and not yet stored with a decision.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;

    // 0 待您审批的计划, 1 the header line, 2 审批意见, 3 其他人审批意见, 4 the hint
    std::array<QLabel*, 5> Label1{};
    QListWidget* List1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // 同意
    QPushButton* Command2 = nullptr;  // 不同意
    QPushButton* Command4 = nullptr;  // 退出
    QStatusBar* StatusBar1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load() override;
    void wire();
    void Form_Resize();
    void fitOpinions();

    void LoadPendingApprovals();
    void ShowPlanForApproval();
    void ApprovePlanStep();
    void RejectPlanStep();
    // Asks `question` and decides the step shown; true when it was written.
    bool decide(bool agree, const QString& question);
    // Forgets the plan shown and empties what showed it.
    void clearShownPlan();
    void removeShownItem();

    // The step shown with its plan, kept together for the decision.
    std::optional<ShownStep> shown_;
    // The grid's month for a monthly plan ("3月").
    QString monthOf(const ShownStep& step) const;
    // The opinion box as last emptied by a decision.
    app::UnsavedEdits opinion_;
};

}  // namespace equipment
