#pragma once
// The reception window's task-order list (MSFlexGrid1): its filters, its one
// query, the row writer that the fill and the saves share, and the find,
// which the repair centre's list uses too.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "db/query.h"
#include "db/result.h"

namespace platform {
class FlexGrid;
}

namespace repair {

// Columns of the list. 25 to 36 are hidden; the last holds the order's ID.
enum OrderListColumn {
    kColNo = 0,
    kColDot = 1,
    kColNumber = 2,
    kColSource = 3,
    kColReport = 9,
    kColDispatched = 15,
    kColDone = 16,
    kColClosed = 17,
    kColWorkers = 21,
    kColFirstHidden = 25,
    kColOffice = 26,
    kColToCentre = 29,
    kColSheetResult = 31,
    kColSheetNo = 35,
    kColId = 36,
    kOrderListCols = 37
};

// The list's filters as the window holds them. An empty office list lists nothing.
struct OrderListFilter {
    QStringList offices;        // office codes (GYD_DH) of the chosen area
    bool lastThreeDays = true;  // Option1: today and the two days before; else from..to
    QDate from;                 // DTPicker1(0)
    QDate to;                   // DTPicker1(1)
    // The status boxes.
    bool Check1 = false;   // 已派工
    bool Check10 = true;   // 未派工
    bool Check2 = false;   // 已作废
    bool Check11 = true;   // 未作废
    bool Check3 = false;   // 已销单
    bool Check12 = false;  // 未销单
    bool Check8 = false;   // 跟随单
    bool Check9 = false;   // 中心派工
    bool Check14 = false;  // 报修人取消
    bool Check15 = false;  // 转注销
    bool Check16 = false;  // 转计划
};

// The list statement for `filter` (offices not empty); days by platform::Clock.
db::Statement OrderListQuery(const OrderListFilter& filter);

// One order as the list shows it: texts as written into the cells (times as
// "yyyy-MM-dd hh:mm", Null as empty), and the values the rules decide on.
struct OrderListRecord {
    qint64 id = 0;
    QString 编号, 报修人, 地址, 联系电话, 报修部位, 报修时间, 报修内容, 预约时间, 派工日期, 销单日期, 维修人, 回访时间,
        确认时间, 接待人, 管理处, 派工人, 撤消时间, 维修单位, 设备ID, 设备名称, ZH_ID, 提交上级派工日期, 原任务单编号,
        微信名, fwxz_xz, 维修等级, 预约时段, 维修项目, 联系单编号, 联系单处理日期, 联系单处理结果, 报修类别编号,
        gyd_name;
    QVariant 报修来源, 报修方式, 维修情况, 类别名称;  // Null tells here
    bool 维修完成 = false, 保修 = false, 费用自理 = false, 上级派工 = false, 报修人指定维修人 = false,
         打印任务单 = false;
};

// The list row of the order with this ID, for rewriting a row after a save;
// nothing when it is not there.
db::Result<std::optional<OrderListRecord>> ReadOrderRow(qint64 id);

// Columns, headers, widths, alignments, fixed rows and columns of the list;
// the grid ends with its header row only.
void SetUpOrderGrid(platform::FlexGrid& grid);

// Writes `record` into `row` (cells, colours, dot, height, row data; column 0
// holds `row`), widens the shown columns its texts need and keeps 25 to 36
// hidden. `workerNames` as WorkerNames gives them for the order's 维修人.
void WriteOrderRow(platform::FlexGrid& grid, int row, const OrderListRecord& record, const QString& workerNames);

// Empties the list to its header row and fills it from one list query and one
// staff read; the first row ends selected. No office: no query, empty list.
// A failed read returns its error with the list empty (the caller shows it).
db::Status FillGrid1(platform::FlexGrid& grid, const OrderListFilter& filter);

// The first row whose number (column 2) is exactly `number`; -1 when none.
int FindOrderRow(const platform::FlexGrid& grid, const QString& number);

// Who printed the contact sheet first and when ("姓名 yyyy-MM-dd hh:mm");
// empty when it was never printed.
db::Result<QString> ContactSheetFirstPrint(const QString& sheetNo);

}  // namespace repair
