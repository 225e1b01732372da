#pragma once
// 维修统计: the task orders of ticked offices over a range of report dates
// and a set of conditions, page by page with a totals row. Opening it runs
// no statistics; the refresh fills the list.
//
// statistics_window.cpp builds the controls, wires them and shows a page of
// the list; statistics_refresh.cpp the refresh and its conditions;
// statistics_details.cpp the detail panels of a double-clicked order;
// statistics_excel.cpp the export button. Its rules: statistics_query.* (the
// statement), statistics_row.* (the cells and totals), statistics_export.*
// (the workbook).
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <memory>

#include "app/child_window.h"
#include "platform/month_drop_down.h"
#include "repair/statistics/statistics_query.h"
#include "repair/statistics/statistics_row.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
class KeyedTree;
class MonthDropDown;
}  // namespace platform

namespace repair {

class DateRangePicker;
class DetailPanel;
class OrderPicturePanel;
class PagedGrid;
class SignatureEnlargement;
class VisitRecordPanel;

// The list's columns: 27, the first three fixed.
inline constexpr int kStatisticsColumns = 27;
inline constexpr int kStatisticsFixedColumns = 3;

class frm维修统计 : public app::ChildWindow {
public:
    explicit frm维修统计(QWidget* parent = nullptr);
    ~frm维修统计() override;

    void SetStatisticsGridHeader();
    void LoadRepairPartFilter();
    void LoadAreaOfficeTree();
    void LoadRepairCategories();
    void LoadReportManners();
    void LoadAppointmentSlots();
    void Label3_Click();
    // Shows that page of StatisticsRows; columns widen to their texts, never narrow.
    void ShowStatisticsPage(int page);
    // The refresh: ticked offices and areas, the 维修人 lookup, the query, page 1.
    void Command4_Click();
    // StatisticsRows with the totals, PageCount and Label19; whether orders were found.
    db::Result<bool> RunStatisticsQuery();
    StatisticsConditions ConditionsOfFilters() const;
    void MSFlexGrid1_Click();
    void Combo1_Click();
    void Combo2_Click();
    QString SelectedAreas;
    QDate RefreshedFrom;  // the days of the last refresh that ran the query
    QDate RefreshedTo;

    QString SelectedOffices;
    QString MatchedWorkerNumbers;
    QList<StatisticsRow> StatisticsRows;  // the orders, then the totals

    QFrame* Picture1 = nullptr;
    std::array<QLabel*, 17> Label1{};
    std::array<QLineEdit*, 8> Text1{};
    std::array<QToolButton*, 2> Command3{};
    std::array<QCheckBox*, 13> Check{};  // Check1..Check12 at 1..12
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo5 = nullptr;
    QPushButton* Label3 = nullptr;
    QPushButton* Command4 = nullptr;
    QFrame* Picture9 = nullptr;
    QFrame* Picture2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QFrame* Picture3 = nullptr;
    QFrame* Picture8 = nullptr;
    std::array<QToolButton*, 4> Image2{};
    QLabel* Label19 = nullptr;
    QLineEdit* Text6 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* Picture4 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;
    platform::MonthDropDown* MonthView1 = nullptr;

    // Export of the whole result to a workbook.
    void Command2_Click();

    std::unique_ptr<DateRangePicker> dates;
    PagedGrid* pager = nullptr;

    // Detail panels and views: the order, its contact sheet, visit, pictures and signature
    void MSFlexGrid1_DblClick();
    // Closes the order panel and what opened inside it; the picture panel stays.
    void Command5_Click();
    void Command6_Click();
    void ClearOrderDetail();
    void ShowOrderDetail(const QString& orderNo);
    void ClearContactSheetDetail();
    void ShowContactSheetDetail(const QString& orderNo);
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Image3_Click();
    void PrintContactSheet();
    // The ID of the order the panel shows (the picture buttons act on it).
    qint64 shownOrderId() const { return shownOrderId_; }

    DetailPanel* Picture5 = nullptr;
    QLabel* Label7 = nullptr;  // Label7(0): the order panel's title
    QList<QLineEdit*> Text2;   // 0..29
    QLabel* Image3 = nullptr;  // the signature thumbnail
    QPushButton* Command9 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command5 = nullptr;
    DetailPanel* Picture7 = nullptr;
    QList<QLineEdit*> Text3;  // 0..18
    QPushButton* Command10 = nullptr;
    QPushButton* Command6 = nullptr;
    std::array<QToolButton*, 6> Image1{};
    VisitRecordPanel* Picture12 = nullptr;
    std::array<QLineEdit*, 4> Text4{};
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    OrderPicturePanel* Picture11 = nullptr;
    QPushButton* Command27 = nullptr;
    QPushButton* Command26 = nullptr;
    QPushButton* Command25 = nullptr;
    SignatureEnlargement* Picture10 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load() override;
    void buildFilterBand();
    void buildMoreConditions();
    void buildBody();
    void buildDetails();
    void wire();

    qint64 shownOrderId_ = 0;  // the ID of the order the panel shows, kept when it was filled
};

}  // namespace repair
