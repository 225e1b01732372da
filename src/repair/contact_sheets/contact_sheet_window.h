#pragma once
// 维修工作联系单处理: the work contact sheets of the ticked areas and a range
// of sheet dates, pending or decided, page by page. A handler opens a
// pending sheet, writes a conclusion and lets its follow-up order be
// dispatched ("派工") or voids it ("作废"); the panels show the originating
// order and the sheet, and a sheet goes to the printed contact-sheet page.
//
// contact_sheet_window.cpp builds the controls, wires them and holds the list
// and its pages; contact_sheet_panels.cpp the order and sheet panels and the
// print hand-off; contact_sheet_decision.cpp the decision. Its rules:
// contact_sheet_list.* (the list statement), contact_sheet_decision.h (the
// decision's write).
#include <QList>
#include <QString>
#include <array>
#include <memory>

#include "app/child_window.h"
#include "platform/month_drop_down.h"
#include "repair/contact_sheets/contact_sheet_list.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
class MonthDropDown;
}  // namespace platform

namespace repair {

class DateRangePicker;
class DetailPanel;
class PagedGrid;

// Said when a decision finds its sheet decided already (by someone else, or
// a sheet shown as pending again after paging).
inline const QString kSheetAlreadyDecided = QStringLiteral("该维修工作联系单已被处理,不能重复处理!");
inline const QString kNoSheetInRange = QStringLiteral("无满足列表日期范围的数据，请重新设置日期范围！");

// Columns of the list that the window and the print page read.
enum ContactSheetColumn {
    kSheetColSerial = 0,
    kSheetColNo = 1,
    kSheetColOrder = 2,
    kSheetColOrigin = 3,
    kSheetColHandler = 10,
    kSheetColDept = 11,
    kSheetColPost = 12,
    kSheetColLastPrint = 13,
    kSheetColAction = 14,
    kSheetColCount = 17,
};

class frm维修工作联系单处理 : public app::ChildWindow {
public:
    explicit frm维修工作联系单处理(QWidget* parent = nullptr);
    ~frm维修工作联系单处理() override;

    // The list of sheets by area, its tabs and pages
    void SetupContactSheetGrid();
    void LoadAreaList();
    bool LoadContactSheetList();
    void ShowContactSheetPage(int page);
    void Label3_Click();
    void Label4_Click();
    void Command4_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();

    // The decision
    void LoadHandlerPermission();
    void Command7_Click();
    void Command9_Click();
    void SaveContactSheetDecision(const QString& decision);

    // The panels and the print
    void ClearOrderDetail();
    void ShowOrderDetail(const QString& orderNo);
    void ClearContactSheetDetail();
    void ShowContactSheetDetail(const QString& orderNo);
    void Command8_Click();
    void PrintContactSheet();

    // The conclusion typed into a sheet to handle and not yet decided on.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    // The caption of the tab shown.
    QString currentTab() const { return tab_; }
    // The fill colours of the tab boxes.
    QColor shapeFill(int tab) const;
    int highlightedRow() const { return highlighted_; }

    QString TickedAreaCodes;
    QList<ContactSheetRow> SheetRows;
    bool MayProcessSheets = false;

    QFrame* Picture1 = nullptr;
    std::array<QLabel*, 2> Label1{};
    QPushButton* Command1 = nullptr;
    QFrame* Picture2 = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QPushButton* Label3 = nullptr;
    QPushButton* Label4 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label5 = nullptr;
    std::array<QLineEdit*, 2> Text1{};
    QLabel* Label6 = nullptr;
    std::array<QToolButton*, 2> Command3{};
    QPushButton* Command4 = nullptr;
    QFrame* Picture3 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* Picture8 = nullptr;
    std::array<QToolButton*, 4> Image2{};
    QLabel* Label19 = nullptr;
    QLineEdit* Text6 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QFrame* Picture4 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;
    platform::MonthDropDown* MonthView1 = nullptr;

    DetailPanel* Picture5 = nullptr;
    QLabel* Label7 = nullptr;
    QList<QLineEdit*> Text2;  // 0..27
    QPushButton* Command5 = nullptr;
    DetailPanel* Picture7 = nullptr;
    QList<QLineEdit*> Text3;  // 0..18
    QPushButton* Command10 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command6 = nullptr;
    std::array<QToolButton*, 2> Image1{};

    std::unique_ptr<DateRangePicker> dates;
    PagedGrid* pager = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load() override;
    void buildFrame();
    void buildOrderPanel();
    void buildSheetPanel();
    void wire();
    // The tab `caption` listed, once the sheet open is settled.
    void loadTab(const QString& caption);
    void listTab(const QString& caption);
    void highlight(int row);
    void stretchColumns();
    void openSheet(const QString& mode, int row);
    void decide(const QString& decision, const QString& confirmation);

    QString tab_;
    int highlighted_ = -1;  // the painted row
    QString areaCodesFilter_;
    // The sheet the panel shows, kept when it was filled.
    QString panelMode_;
    QString panelSheetNo_;
    QString panelOrderNo_;
    // The conclusion as the sheet panel was filled.
    QString shownConclusion_;
    // 关闭 of the sheet panel, its title icon too.
    void closeSheetPanel();
    // The handler fields of a sheet opened to look at: those of its list row.
    QString viewDept_;
    QString viewPost_;
    QString viewHandler_;
};

}  // namespace repair
