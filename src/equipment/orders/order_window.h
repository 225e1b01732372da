#pragma once
// 养护单管理: the maintenance orders of the user's department for one month.
// The list shows the month's orders; the order sheet, drawn like the printed
// form, shows one order over the list and enters, saves, dispatches, closes,
// voids and prints it; new orders are generated from the month's plan lines.
//
// order_window.cpp builds the window, the frame's handlers and its layout;
// order_list.cpp the department, the lists, the generation and 查看养护单;
// order_sheet.cpp the sheet's operations; order_print.cpp its printing.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/unsaved_edits.h"
#include "equipment/orders/order_rules.h"
#include "equipment/orders/order_store.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QResizeEvent;
class QScrollBar;
class QToolButton;

namespace output {
class PageLabel;
class PageLine;
}  // namespace output
namespace platform {
class DropDownList;
class ListView;
class MonthDropDown;
class PagePainter;
}  // namespace platform

namespace equipment {

// The order list's last column: the order's ID.
inline constexpr int kOrderIdColumn = 8;
inline constexpr int kSheetLabelCount = 17;
inline constexpr int kSheetLineCount = 23;

class frm养护单管理 : public app::ChildWindow {
public:
    explicit frm养护单管理(QWidget* parent = nullptr);
    ~frm养护单管理() override;

    // The equipment list, the order list and the generation.
    void 显示设备();
    void 显示养护单();
    void 计划维保单();
    // The sheet of one order.
    void 显示维保单();

    // The sheet as printed, on a painter in twips. Nothing printed when a
    // typed text fits its box at no size: the boxes' names are returned.
    QStringList PrintSheet(platform::PagePainter& painter) const;

    // The sheet's boxes typed or picked and not stored: the order's own
    // boxes go by 保存养护单, the dispatch's and the closing's by 派单 and 销单.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    std::array<QLabel*, 2> Label1{};
    QComboBox* Combo1 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QCheckBox* Check1 = nullptr;
    platform::ListView* ListView1 = nullptr;
    QFrame* Picture3 = nullptr;   // the sheet panel
    QWidget* Picture1 = nullptr;  // the sheet
    QScrollBar* VScroll1 = nullptr;
    std::array<QFrame*, 2> Shape1{};
    std::array<QWidget*, kSheetBoxCount> Text1{};
    std::array<output::PageLabel*, kSheetLabelCount> Label2{};
    std::array<output::PageLine*, kSheetLineCount> Line1{};
    QToolButton* Command8 = nullptr;
    platform::DropDownList* List1 = nullptr;
    platform::MonthDropDown* MonthView1 = nullptr;
    QWidget* Picture2 = nullptr;  // the button strip
    QPushButton* Command9 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;

protected:
    // The designed size: the controls are placed by hand, not by a layout.
    QSize sizeHint() const override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load() override;
    void wire();
    void buildSheet();
    void buildStrip();

    // The frame: month, calendar, lists and layout.
    void DTPicker1_Change();
    void Text1_Click(int index);
    void MonthView1_DateClick(const QDate& day);
    void List1_Click();
    void ListView1_ItemClick(int row);
    void Picture2_Resize();
    void Picture3_Resize();
    void VScroll1_Change();
    // The department, the equipment pick and the list.
    void Combo1_Click();
    void Command8_Click();
    void Command9_Click();
    // The sheet's operations.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();

    // The sheet's operations; true once stored.
    bool saveSheet();
    bool dispatchShown();
    bool closeShown();
    // Reads the order `id` into the sheet, with the state's boxes and
    // buttons while the sheet is shown.
    void showOrder(qint64 id);
    // The list's row of the order `id`, -1 when it is not listed.
    int rowOfOrder(qint64 id) const;

    QString boxText(int index) const;
    void setBoxText(int index, const QString& text);
    void setBoxEditable(int index, bool on);
    // Whether the box takes typing, and so a pick.
    bool boxOpen(int index) const;
    void setEditable(const std::array<bool, kSheetBoxCount>& editable);
    // Whether 设备设施名称 takes typing, and so a pick.
    bool equipmentOpen() const;
    void emptyBoxes();
    void focusBox(int index);
    // Applies OrderSheetEditRule to the shown order.
    void applyEditRule();
    void setWritingButtons(bool saveVoidDispatch, bool close);
    QString chosenDepartment() const;
    QString chosenMonth() const;
    bool entering() const;
    bool viewing() const;
    // What the sheet's boxes hold to save; nothing (and the message) when
    // 维保日期 holds no date.
    std::optional<OrderEntry> entryOfSheet();
    // Tells the user another user changed the order first; true then.
    bool reportTaken(const db::Result<app::WriteOutcome>& write);
    void renumberList();

    // The box the calendar writes into.
    int calendarBox_ = kPlannedDayBox;
    app::AddMode adding_;  // Command1 reads 取消新增 while on
    // The order on the sheet: its ID, number and voiding, "" / 0 for none.
    qint64 shownId_ = 0;
    QString shownNumber_;
    bool shownVoided_ = false;
    QString equipmentCode_;  // Text1(2)'s equipment
    QVariant planLine_;      // Text1(4)'s plan line
    // The boxes 保存养护单 writes, as last filled or saved.
    app::UnsavedEdits savedBoxes_;
    // The boxes 派单 and 销单 write, as last filled, preset or stored.
    app::UnsavedEdits stepBoxes_;
    // The department the list and the sheet are of: a choice left with the
    // sheet's work kept puts it back.
    int departmentIndex_ = -1;
};

}  // namespace equipment
