#pragma once
// The reception panel's two saves without the window: the checks a report
// must pass, and the row they write to PG派工单. The window reads its
// controls into an OrderEntry, shows the refusal or the outcome. A refusal
// is the dispatch checks' answer too.
#include <QString>
#include <optional>

#include "app/globals.h"
#include "db/result.h"
#include "repair/order_numbering.h"

namespace repair {

// What the entry panel hands to a save, named after the columns it fills.
// Texts are as typed or chosen; "" for an empty box or no choice.
struct OrderEntry {
    QString 报修来源;     // Combo4
    QString 报修方式;     // Combo5
    QString 地址;         // Text7(1)
    QString 室ID;         // the room or unit behind Text7(1)
    QString 报修人;       // Text7(2)
    QString reporterKey;  // behind Text7(2): the owner's ZH_ID, or a commercial office's contract number (客户编号)
    QString 联系电话;     // Text7(3)
    QString 报修时间;     // Text7(8), "yyyy-mm-dd hh:mm"
    QString 预约时间;     // Text7(9)
    QString 报修内容;     // Text7(10)
    QString 报修部位;     // Combo7
    QString 维修项目;     // Combo1, the chosen item
    QString 维修等级;     // Combo6
    bool gradeListed = false;       // Combo6's text is one of its items
    QString 报修类别;               // Combo2: code, a blank, name (报修类别编号 is the code)
    QString 预约时段;               // Combo11
    QString 接待人;                 // Combo8
    QString 设备名称;               // Text7(6)
    QString 设备ID;                 // the equipment behind Text7(6)
    QString 维修单位;               // Text7(7)
    bool 保修 = false;              // Check4
    bool 费用自理 = false;          // Check5
    bool 上级派工 = false;          // Check7
    QString workerNames;            // Text8, the chosen workers' names
    QString 维修人;                 // the chosen workers' staff numbers joined by ","
    QString 管理处;                 // code of the office chosen in Combo3
    bool commercialOffice = false;  // that office's 商用物业
};

// Why a save did not start: the text of the box, its title and the name of
// the control that takes the focus.
struct Refusal {
    QString message;
    QString title;
    QString focus;
};

// The first check a new report fails, in the order the panel is checked.
std::optional<Refusal> CheckNewOrder(const OrderEntry& entry);
// The same for changes to an opened order (fewer and milder checks).
std::optional<Refusal> CheckOrderChanges(const OrderEntry& entry);

// Adds the checked report as a new order of the user's department.
db::Result<NumberedOrder> SaveNewOrder(const OrderEntry& entry, const app::LoginContext& login);

// An order as the panel received it: its number and whether it was handed to
// the repair centre then.
struct ReceivedOrder {
    QString number;  // 编号
    bool 上级派工 = false;
};

// Writes the checked panel back into the order while it is still as
// received (not dispatched, not closed, not voided, the same hand-over); the
// rows changed: 0 when someone else acted first or the order is gone (show
// OrderTakenMessage).
db::Result<int> SaveOrderChanges(const ReceivedOrder& order, const OrderEntry& entry);

// "新增报修单【N】保存成功！"
QString NewOrderSavedMessage(const QString& number);
// "任务单【N】保存成功！"
QString OrderSavedMessage(const QString& number);

}  // namespace repair
