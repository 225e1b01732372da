#pragma once
// What the two repair-order query lists share: the tree on the left, the
// period and filter boxes in two rows above the grid, the minutes box, the
// grid with its row selection and its double-click onto the task-order page,
// the export and close buttons and the status bar. Each list builds its own
// tree, columns and query on it.
#include <QString>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "repair/query_lists/order_list_rules.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace app {
class LoginStatusBar;
}
namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace repair {

// The messages and title of the filter checks, which differ between the lists.
struct FilterMessages {
    QString noSource;    // Check2 ticked, nothing chosen
    QString title;       // the title of the filter messages
    bool askSearchText;  // an empty search text is refused (else it finds every filled value)
};

class OrderListForm : public app::ChildWindow {
protected:
    // `format`: the grid's columns as designed.
    OrderListForm(const QString& name, const QStringList& sources, const QString& sourceCaption, const QString& format,
                  QWidget* parent);

    // Stops on the first ticked box without its item (its message shown);
    // otherwise the filters as the boxes hold them.
    std::optional<OrderListFilters> ReadFilters(const FilterMessages& messages);
    // The number the minutes box holds.
    double AllowedMinutesShown() const;
    // The text of the tree's chosen node up to its first blank; empty when
    // no node is chosen.
    QString ChosenNodeCode() const;
    // 报修部位列表: the two fixed locations, then those `sql` returns.
    db::Status FillLocations(const QString& sql, const QVariantList& args);
    // The export dialog with the grid, "报修统计" as sheet and title (not
    // for the header alone where exportNeedsRows).
    void ExportToExcel();
    // DTPicker1(0) the first day of this month, DTPicker1(1) its last minute.
    void SetThisMonth();

public:
    std::array<QLabel*, 3> Label1{};  // 0 及时率, 1 至, 2 the tree's heading
    platform::KeyedTree* TreeView1 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    std::array<QDateTimeEdit*, 2> DTPicker1{};
    QCheckBox* Check1 = nullptr;  // 有跟随单
    QCheckBox* Check2 = nullptr;  // the source
    QCheckBox* Check3 = nullptr;  // 报修部位
    QCheckBox* Check4 = nullptr;  // 报修状态
    QCheckBox* Check5 = nullptr;  // 地址或维修人员
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QLineEdit* Text1 = nullptr;       // minutes
    QLineEdit* Text2 = nullptr;       // search text
    QPushButton* Command1 = nullptr;  // 查询
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QFrame* Picture1 = nullptr;       // the button bar
    QPushButton* Command3 = nullptr;  // 导出Excel
    QPushButton* Command2 = nullptr;  // 关闭
    app::LoginStatusBar* StatusBar1 = nullptr;

protected:
    void Check5_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    // Connects what both lists share; each list connects the rest.
    void wireShared();
    // Opening: status bar, dates, the grid's header alone with its last three
    // columns hidden, maximised.
    void OpenShared();

    QHBoxLayout* buttonRow = nullptr;
    bool exportNeedsRows = false;  // 导出Excel does nothing for the header row alone
};

}  // namespace repair
