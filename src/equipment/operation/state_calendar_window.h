#pragma once
// 设备运行记录: how the department's equipment with operation plans in a
// year or quarter has been running, one block of rows per equipment (a row
// per recorded time of day) and a column per day, each cell painted in the
// colour of the state that held; the day panel lists, adds and changes the
// state records of one equipment and day.
//
// state_calendar_window.cpp builds the window and paints the calendar;
// state_day_panel.cpp the day panel.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/unsaved_edits.h"
#include "equipment/operation/operation_frame.h"

class QComboBox;
class QFrame;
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
class DayCells;
class FlexGrid;
class ImageCombo;
class KeyedTree;
}  // namespace platform

namespace equipment {

class frm设备运行记录 : public app::ChildWindow {
public:
    explicit frm设备运行记录(QWidget* parent = nullptr);
    ~frm设备运行记录() override;

    void GridLabel();
    void FillStateCalendar();

    // The day panel's record typed and not saved ("运行记录").
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    QComboBox* Combo1 = nullptr;  // department
    QComboBox* Combo2 = nullptr;  // year
    QComboBox* Combo3 = nullptr;  // period
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QFrame* Picture2 = nullptr;
    std::array<QLabel*, 8> Label4{};  // swatches: 0..3 in the panel, 4..7 in the legend
    QPushButton* Command4 = nullptr;  // 详细记录
    QPushButton* Command5 = nullptr;  // 退出
    app::LoginStatusBar* StatusBar1 = nullptr;
    QFrame* Picture1 = nullptr;   // the day panel
    QLabel* Label1_20 = nullptr;  // Label1(20), the today line
    QLineEdit* Text4 = nullptr;
    QToolButton* Command10 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QComboBox* Combo6 = nullptr;
    platform::DayCells* Picture3 = nullptr;
    platform::ImageCombo* ImageCombo1 = nullptr;
    QPushButton* Command2 = nullptr;  // 新增记录 / 取消新增
    std::array<QLineEdit*, 2> Text1{};
    std::array<QRadioButton*, 4> Option1{};
    QPlainTextEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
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

    void Combo1_Click();
    void Combo3_Click();
    void Command4_Click();
    void Command7_Click();
    void Combo6_Click();
    void TreeView1_NodeClick(const QString& key);
    void Label2_Click(int index);
    void ImageCombo1_Click();
    void Command2_Click();
    bool Command1_Click();

    std::optional<int> chosenYear() const;
    QString chosenEquipment() const;
    // The chosen day of the panel; invalid when none.
    QDate chosenDay() const;
    void clearRecords();
    // Raises the block of `rows` rows from `top` evenly until the equipment's
    // name shows whole in it.
    void raiseBlock(int top, int rows);
    void monthChoiceChanged();
    int chosenState() const;
    // What the record's boxes hold now counts as shown (after a fill or a save).
    void rememberRecord();
    // The record's boxes show this time, state (-1: none) and description.
    void showRecord(const QString& hour, const QString& minute, int state, const QString& text);
    // The boxes as the panel first shows them, with no record chosen.
    void showNoRecord();

    // The swatches' colours, read once: a year's calendar paints a million cells.
    std::array<QColor, 4> stateColours_{};
    QList<QDate> days_;  // the day columns from column 4
    QString equipment_;  // the code of the equipment Text4 shows (it may hold a blank)
    int chosenDay_ = 0;  // the day of the month chosen in the panel, 0: none
    bool saved_ = false;
    bool addMode_ = false;
    app::UnsavedEdits typed_;  // the record's boxes as last shown or saved
    // What the boxes held then, put back when the typing is let go.
    QString shownTime_[2];
    int shownState_ = -1;
    QString shownText_;
    QString shownRecorder_;
    HeldChoices choices_;
};

}  // namespace equipment
