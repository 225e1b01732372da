#pragma once
// 维修统计直方图: for every ticked office the task orders reported in a range
// of days, counted per status, source, location, category, manner, slot and
// six texts, in a count table; one row of it drawn as a bar chart, previewed
// and printed.
//
// count_chart_window.cpp builds the controls, wires them and holds the
// refresh, the count table and the export button; count_chart_print.cpp the
// chart of a row, its preview and printing. Its rules: count_query.* (the
// counts), bar_chart.* (the chart), count_export.* (the workbook).
#include <QColor>
#include <QList>
#include <QStringList>
#include <array>
#include <memory>

#include "app/child_window.h"
#include "platform/month_drop_down.h"
#include "repair/statistics/count_query.h"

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
class DraggablePanel;
class FlexGrid;
class KeyedTree;
class MonthDropDown;
}  // namespace platform

namespace repair {

class ChartCanvas;
class DateRangePicker;

inline const QString kNoChartData = QStringLiteral("无画直方图的统计数据，请重新选择管理处!");

class frm维修统计直方图 : public app::ChildWindow {
public:
    explicit frm维修统计直方图(QWidget* parent = nullptr);
    ~frm维修统计直方图() override;

    void InitCountTable();
    void LayOutCountColumns();
    void LoadRepairParts();
    void LoadAreaOfficeTree();
    void LoadCategoryList();
    void LoadReportMannerList();
    void LoadTimeSlotList();
    void BuildChartColourTable();

    void Label3_Click();
    void Command4_Click();
    void LoadOfficeCounts();
    void MSFlexGrid1_Click();
    void Command2_Click();
    void Command6_Click();
    void Command7_Click();
    // The largest count of `row`, into ChartMaximum.
    void RowMaximum(int row);
    void DrawBarChart(ChartCanvas* canvas, int row);

    // The state of the last refresh that got past the office check.
    QStringList SelectedOfficeCodes;
    QStringList SelectedAreaCodes;
    QStringList WorkerStaffNumbers;
    QList<CountCategory> CategoryColumns;
    QList<QColor> ChartColourTable;
    double ChartMaximum = 0;
    // Text1 as the last refresh read it: the export states these.
    std::array<QString, 8> RefreshedTexts;

    QFrame* Picture1 = nullptr;
    std::array<QLabel*, 19> Label1{};
    std::array<QLineEdit*, 8> Text1{};
    std::array<QToolButton*, 2> Command3{};
    std::array<QCheckBox*, 11> Check{};  // Check1..Check10 at 1..10
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo5 = nullptr;
    QPushButton* Label3 = nullptr;
    QPushButton* Command4 = nullptr;
    QFrame* Picture2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QFrame* Picture5 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    ChartCanvas* Picture6 = nullptr;
    QFrame* Picture3 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QFrame* Picture4 = nullptr;
    QPushButton* Command7 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QFrame* Picture7 = nullptr;
    std::array<QToolButton*, 2> Image1{};
    QFrame* Picture8 = nullptr;
    ChartCanvas* Picture9 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command5 = nullptr;
    platform::MonthDropDown* MonthView1 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;

    std::unique_ptr<DateRangePicker> dates;

private:
    void Form_Load() override;
    void buildFilterBar();
    void buildBody();
    void buildMoreConditions();
    void buildPreview();
    void wire();
    CountFilters filters() const;

    platform::DraggablePanel* previewDrag_ = nullptr;
};

}  // namespace repair
