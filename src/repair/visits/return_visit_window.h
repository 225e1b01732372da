#pragma once
// 报修回访: the return-visit window. The closed, not yet visited orders of
// the user's offices; one opened on the visit sheet, and from there the
// visit entry with its questionnaire, its verdict and the rework order.
//
// return_visit_window.cpp builds the controls and wires them and holds the
// load and the list; return_visit_entry.cpp the entry panel and the save.
// Beside them: visit_list.* (the list's query and fill), visit_sheet.* (the
// sheet), questionnaire.* (the entry's grid) and visit_rules.* (the write).
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "app/child_window.h"
#include "app/unsaved_edits.h"
#include "repair/visits/visit_rules.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
}

namespace repair {

class DateTimePickerPopup;
class OrderPicturePanel;
class SignatureEnlargement;
class VisitQuestionnaire;
class VisitSheet;

class frm报修回访 : public app::ChildWindow {
public:
    explicit frm报修回访(QWidget* parent = nullptr);
    ~frm报修回访() override;

    // ---- load and list (return_visit_window.cpp)
    void LoadUserAreas();
    void LoadAreaOffices();
    void 回访内容列表();
    void FillGrid1();
    void Command1_Click();   // 刷新
    void Command10_Click();  // 退出
    void Command11_Click();  // 定位查找
    void Text9_KeyPress(int keyAscii);
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void Command14_Click();  // 维修图片
    void Image3_Click();
    void Image2_Click(int index);
    void Form_Resize();

    // ---- the visit entry (return_visit_entry.cpp)
    void Command5_Click();  // 回访记录
    void Command6_Click();  // 关闭
    void MSFlexGrid2_Click();
    void Text5_Change();
    void Text4_Change();
    void Command2_Click();   // 确定
    void Command3_Click();   // 退出
    void Command9_Click();   // the visit-time picker
    void Command4_Click();   // 维修验收合格，结束回访！
    void Command12_Click();  // 维修验收不合格，结束回访！
    void Command13_Click();  // 维修验收不合格，生成返修单！
    void Image1_Click(int index);

    // Window values.
    const QStringList& ManagedAreas() const { return ManagedAreas_; }
    const QStringList& ManagedOffices() const { return ManagedOffices_; }
    VisitQuestionnaire& questionnaire() { return *questionnaire_; }

    // The visit entry's answers, way, visitor and reason picked or typed;
    // only a verdict stores them.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    // ---- controls
    QLineEdit* Text6 = nullptr;       // the user's areas
    QLineEdit* Text7 = nullptr;       // the office of the chosen row
    QRadioButton* Option2 = nullptr;  // 一日内未回访
    QRadioButton* Option3 = nullptr;  // 选择销单日期
    std::array<QDateEdit*, 2> DTPicker1{};
    QPushButton* Command1 = nullptr;  // 刷新
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QFrame* Picture5 = nullptr;
    QLineEdit* Text9 = nullptr;
    QPushButton* Command11 = nullptr;  // 定位查找
    QPushButton* Command10 = nullptr;  // 退出
    app::LoginStatusBar* StatusBar2 = nullptr;

    VisitSheet* Picture1 = nullptr;
    SignatureEnlargement* Picture7 = nullptr;
    OrderPicturePanel* Picture14 = nullptr;

    // The visit entry panel.
    QFrame* Picture2 = nullptr;
    std::array<QLabel*, 3> ReporterLine{};   // 报修人, 地址, 电话
    std::array<QRadioButton*, 3> Option1{};  // 电话回访, 上门回访, 其他方式
    QLineEdit* Text1 = nullptr;              // the other way
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    QLineEdit* Text5 = nullptr;    // free-answer editor
    QLineEdit* Text4 = nullptr;    // opinion editor
    QFrame* Picture3 = nullptr;    // bottom bar
    QComboBox* Combo1 = nullptr;   // 回访人
    QLineEdit* Text2_2 = nullptr;  // "Text2(2)": 回访时间
    QToolButton* Command9 = nullptr;
    QPushButton* Command2 = nullptr;  // 确定
    QPushButton* Command3 = nullptr;  // 退出
    std::array<QToolButton*, 2> Image1{};
    // The conclusion panel.
    QFrame* Picture6 = nullptr;
    QLineEdit* Text10 = nullptr;  // 不合格原因
    QPushButton* Command4 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command13 = nullptr;
    DateTimePickerPopup* Picture4 = nullptr;
    std::array<QToolButton*, 5> Image2{};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTop();
    void buildEntryPanel();
    void wire();
    void loadScopeAndList();
    void selectRow(int row);
    void hideOrderPanels();
    // The visit with `verdict`, written and the list updated.
    void recordVisit(Verdict verdict);
    bool reasonGiven();

    std::unique_ptr<VisitQuestionnaire> questionnaire_;
    QStringList ManagedAreas_;
    QStringList ManagedOffices_;
    int editRow_ = -1;  // the questionnaire row an editor writes into
    // The entry as 回访记录 opened it.
    app::UnsavedEdits entry_;
    // A list click the gate kept from its row also stops its double click.
    bool clickStayed_ = false;
    // 退出 and the title icon of the entry panel.
    void closeEntry();
    // The reason typed in the conclusion panel, before the panel is put away
    // or shown afresh; a verdict stores it, and which one is the user's to say.
    QString reasonWork() const;
    bool mayLeaveReason();
};

}  // namespace repair
