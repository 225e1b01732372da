#pragma once
// 维修服务任务单确认: the completion confirmation. The visited, not yet
// confirmed orders of one of the user's areas; one shown on the ruled sheet
// with its visit, and confirmed with a note of the follow-up.
//
// completion_confirmation_window.cpp builds, wires and holds every handler;
// beside it: completion_confirmation_list.* (the list's query and fill),
// completion_confirmation_sheet.* (the ruled sheet) and visit_rules.* (the
// confirmation's write).
#include <QString>
#include <QStringList>

#include "app/child_window.h"
#include "app/unsaved_edits.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
}

namespace repair {

class ConfirmationSheet;

class frm维修服务任务单确认 : public app::ChildWindow {
public:
    explicit frm维修服务任务单确认(QWidget* parent = nullptr);
    ~frm维修服务任务单确认() override;

    void LoadUserAreas();
    void LoadAreaOffices(const QString& areaCode);
    void FillGrid1();
    void Combo1_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void Command1_Click();  // 确认
    void Command2_Click();  // 退出
    void Command3_Click();  // 详细
    void Command4_Click();  // 取消
    void Picture1_Resize();
    void Picture3_Resize();
    void VScroll1_Change();

    // The order the sheet shows; 0 before a row was clicked.
    qint64 shownOrder() const { return shownId_; }

    // The note typed and not yet confirmed; 确认 stores it.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    QLabel* Label1_67 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text3 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QFrame* Picture3 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QFrame* Picture1 = nullptr;  // ConfirmationPanel
    ConfirmationSheet* Picture2 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command4 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    void setUpList();
    // The note as the sheet was filled or confirmed.
    app::UnsavedEdits note_;

    QString chosenArea_;
    QStringList offices_;
    qint64 shownId_ = 0;
    QString shownNumber_;
};

}  // namespace repair
