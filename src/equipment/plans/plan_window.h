#pragma once
// 设备、设施保养计划: a department's yearly and monthly maintenance plans. The
// user picks the kind and period, queries the plans, picks one from the plan
// list and sees its lines (a yearly matrix or a monthly list), its status and
// its approval opinions; an unsubmitted plan is edited in the line editor,
// submitted or deleted; a decided plan is copied into a new one.
//
// plan_window.cpp builds the window; plan_list.cpp holds the query, the plan
// selection and the opinions; plan_editor.cpp the line editor;
// plan_operations.cpp creation, submission, deletion and copy.
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/unsaved_edits.h"
#include "equipment/plans/plan_store.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QToolButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace equipment {

// The labels of the window by their number.
enum PlanLabel {
    kDepartmentLabel = 0,
    kYearLabel = 1,
    kMonthLabel = 2,
    kStatusLabel = 5,
    kPlanNumberLabel = 7,
    kOpinionsLabel = 8,
    kPlanListTitle = 11,
    kPlanLabelCount
};

class frm设备设施保养计划 : public app::ChildWindow {
public:
    explicit frm设备设施保养计划(QWidget* parent = nullptr);
    ~frm设备设施保养计划() override;

    // The plan grid and its lines.
    void 年度计划();
    void 月度计划();
    void 详细列表(const QString& number);
    void 月份详细列表(const QString& month);
    // The approval opinions.
    void 审批意见列表(const QString& number);
    // Creating and copying plans.
    void 新建计划();
    void 年度计划复制();
    void 月份计划复制();

    // The current plan's number; empty when no plan is current.
    const QString& currentPlan() const { return currentPlan_; }

    // A line typed in the editor and not confirmed.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    std::array<QLabel*, kPlanLabelCount> Label1{};
    platform::FlexGrid* MSFlexGrid1 = nullptr;  // the plan's lines
    QFrame* Frame1 = nullptr;
    QComboBox* Combo1 = nullptr;  // department
    std::array<QRadioButton*, 2> Option1{};
    QLineEdit* Text1 = nullptr;   // year
    QComboBox* Combo2 = nullptr;  // month
    std::array<QPushButton*, 2> Command1{};
    QPushButton* Command5 = nullptr;  // 提交审批
    QPushButton* Command9 = nullptr;  // 退出
    QGroupBox* Frame2 = nullptr;      // the line editor
    QLineEdit* Text4 = nullptr;
    QToolButton* Command10 = nullptr;
    QComboBox* Combo4 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command2 = nullptr;  // 添加 / 取消
    QPushButton* Command3 = nullptr;  // 确定
    QPushButton* Command4 = nullptr;  // 删除
    platform::KeyedTree* TreeView1 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;  // approval opinions
    QFrame* Picture1 = nullptr;                 // the plan list panel
    platform::FlexGrid* MSFlexGrid3 = nullptr;
    QPushButton* Command6 = nullptr;  // 新建计划
    QPushButton* Command7 = nullptr;  // 删除计划
    QPushButton* Command8 = nullptr;  // 复制计划
    QToolButton* Image1 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load() override;
    void wire();
    void buildBottomFrame();
    void buildEditor();
    void buildPlanList();
    void Form_Resize();
    void fitOpinions();

    void Combo1_Click();
    void Command1_Click(int index);
    void MSFlexGrid3_Click();
    void Option1_Click(int index);
    void TreeView1_NodeClick(const QString& key);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void MSFlexGrid1_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();

    // The period the controls show; nothing (and a message) for a year box
    // that holds no four-digit year.
    std::optional<PlanPeriod> chosenPeriod() const;
    QString chosenDepartment() const;
    bool yearly() const;
    void Query();
    void SelectPlan(int row);
    void showBudget(const QVariant& budget);
    void clearCurrentPlan();
    void setPlanButtons(bool open);
    // The editor without a line shown: boxes emptied, editing mode.
    void clearEditor();
    void showLine(qint64 id, int row, int month);
    // Whether a click on the cell shows a line or a month of one in the editor.
    bool lineCell(int row, int col) const;
    void GridClick(int row, int col);
    // 确定: true once the line is stored.
    bool saveLine();
    // Adds the line of the equipment `code` shown as `text` ("code name").
    bool saveAdded(const QString& code, const QString& text, int month);
    bool reportTaken(const db::Result<SavedLine>& saved);
    void planGone();

    struct ListedPlan {
        QString number;
        QString period;  // 年月
        QString status;
    };
    QList<ListedPlan> plans_;  // the rows of MSFlexGrid3
    QString currentPlan_;      // Label1(7)'s plan
    int currentMonth_ = 0;     // the current monthly plan's month, 0 for a yearly plan
    app::AddMode adding_;      // Command2 reads 取消 while on
    // The code of the equipment Text4 shows, from the picker's key or the
    // grid's code column: a code may hold a blank.
    QString shownEquipment_;
    // The line the editor shows: its ID (0: none), grid row and month.
    qint64 shownLine_ = 0;
    int shownRow_ = 0;
    int shownMonth_ = 0;
    // The plan grid's cell last clicked into the editor, where a click
    // refused by the editor's work goes back to.
    int editedCellRow_ = 0;
    int editedCellCol_ = 0;
    // The plan chosen in the department box, where a choice refused by the
    // editor's work goes back to.
    int departmentIndex_ = -1;
    // The line editor's boxes as last shown or saved.
    app::UnsavedEdits editedLine_;
};

}  // namespace equipment
