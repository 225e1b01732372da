/*
 * Checks an entry panel's values and turns them into the columns of a task order, for a new order
 * and for changes to an opened one. Both checks run through one table and both saves through one
 * column builder, with the Save value choosing where they differ. A new order's columns go to
 * NextSerialNumber, while changes become a single UPDATE that applies only if the order is still
 * in the state it was opened in. The saves do not run the checks themselves, so callers do that
 * first.
 */
#include "repair/orders/order_entry.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>

#include "app/conversions.h"
#include "app/line_breaks.h"
#include "app/prompts.h"
#include "db/query.h"
#include "repair/order_numbering.h"
#include "repair/report_source_rule.h"

namespace repair {

namespace {

// Which save writes the columns.
enum class Save { New, Changes };

// What counts as an empty box: no text at all, or also a text of blanks;
// Unchecked where the save does not check the box.
enum class Missing { Empty, Blank, Unchecked };

// One row of the check table: the member pointer names the field to read, and the two Missing
// values say how strict each save is about it. The table's order decides which message appears
// when several boxes are empty, so moving a row changes what the user sees first.
struct Check {
    QString OrderEntry::*field;
    Missing forNew;
    Missing forChanges;  // an opened order was checked when taken: blanks pass
    const char* message;
    const char* focus;
};

// In the order the panel is checked.
const Check kChecks[] = {
    {&OrderEntry::报修来源, Missing::Empty, Missing::Empty, "请选择报修来源!", "Combo4"},
    {&OrderEntry::报修方式, Missing::Empty, Missing::Empty, "请选择报修方式!", "Combo5"},
    {&OrderEntry::地址, Missing::Blank, Missing::Empty, "请选择报修地址!", "Text7(1)"},
    {&OrderEntry::报修人, Missing::Blank, Missing::Blank, "请输入报修人名!", "Text7(2)"},
    {&OrderEntry::报修部位, Missing::Blank, Missing::Empty, "请选择报修部位!", "Combo7"},
    {&OrderEntry::维修项目, Missing::Empty, Missing::Unchecked, "请选择报修部位l类别!", "Combo1"},
    {&OrderEntry::报修内容, Missing::Blank, Missing::Blank, "请选输入报修内容!", "Text7(10)"},
    {&OrderEntry::维修等级, Missing::Blank, Missing::Empty, "请选择维修等级!", "Combo6"},
    {&OrderEntry::报修类别, Missing::Blank, Missing::Empty, "请选择报修类别!", "Combo2"},
    {&OrderEntry::预约时段, Missing::Blank, Missing::Empty, "请选择预约时段!", "Combo11"},
    {&OrderEntry::接待人, Missing::Blank, Missing::Empty, "报修接待人员不能为空,请选择报修接待人员!", "Combo8"},
};

bool missing(const QString& text, Missing how) {
    switch (how) {
    case Missing::Empty: return text.isEmpty();
    // An empty text passes all_of as well, so Blank includes Empty. The plain space is the one
    // character that counts as blank; a tab or line break makes the text count as filled.
    case Missing::Blank: return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
    case Missing::Unchecked: return false;
    }
    return false;
}

// Works on a copy whose 报修方式 is replaced by the value the save would write, so the check judges
// the saved manner and not the one given. reportColumns applies the same rule and the two must
// stay in step.
std::optional<Refusal> firstRefusal(const OrderEntry& given, Save save) {
    OrderEntry entry = given;
    entry.报修方式 = ReportSourceMannerRule::MannerToSave(entry.报修来源, entry.报修方式);
    for (const Check& c : kChecks)
        if (missing(entry.*(c.field), save == Save::New ? c.forNew : c.forChanges))
            return Refusal{QString::fromUtf8(c.message), app::kPromptTitle, QString::fromUtf8(c.focus)};
    return std::nullopt;
}

// The code is the part before the first blank: "03 Water" gives "03", and a text without a blank
// is taken whole.
QVariant categoryCode(const QString& category) { return app::TextOrNull(category.section(QLatin1Char(' '), 0, 0)); }

// The report's columns that both saves write; the new save adds
// numbering, department and office before them.
QList<OrderColumn> reportColumns(const OrderEntry& e, Save save) {
    using app::DateTimeOrNull;
    using app::TextOrNull;
    QList<OrderColumn> c;
    c.append({QStringLiteral("报修人"), e.报修人});
    c.append({QStringLiteral("地址"), TextOrNull(e.地址)});
    // An empty key adds no column at all, so saving changes leaves the stored reporter as it is
    // instead of clearing it. The same holds for 室ID below.
    if (!e.reporterKey.isEmpty()) {
        if (e.commercialOffice) {
            c.append({QStringLiteral("客户编号"), e.reporterKey});
        } else {
            bool number = false;
            const qlonglong owner = e.reporterKey.toLongLong(&number);
            // A key that does not parse as a number is passed on as text, not as the 0 that
            // toLongLong returns on failure.
            c.append({QStringLiteral("ZH_ID"), number ? QVariant(owner) : QVariant(e.reporterKey)});
        }
    }
    if (!e.室ID.isEmpty())
        c.append({QStringLiteral("室ID"), e.室ID});
    c.append({QStringLiteral("联系电话"), TextOrNull(e.联系电话)});
    c.append({QStringLiteral("报修内容"), TextOrNull(app::WithCrLf(e.报修内容))});
    c.append({QStringLiteral("报修时间"), DateTimeOrNull(e.报修时间)});
    c.append({QStringLiteral("预约时间"), DateTimeOrNull(e.预约时间)});
    c.append({QStringLiteral("预约时段"), TextOrNull(e.预约时段)});
    c.append({QStringLiteral("接待人"), TextOrNull(e.接待人)});
    c.append({QStringLiteral("报修来源"), TextOrNull(e.报修来源)});
    c.append({QStringLiteral("报修方式"), TextOrNull(ReportSourceMannerRule::MannerToSave(e.报修来源, e.报修方式))});
    c.append({QStringLiteral("报修部位"), TextOrNull(e.报修部位)});
    c.append({QStringLiteral("设备名称"), TextOrNull(e.设备名称)});
    c.append({QStringLiteral("维修单位"), TextOrNull(e.维修单位)});
    c.append({QStringLiteral("设备ID"), TextOrNull(e.设备ID)});
    c.append({QStringLiteral("保修"), e.保修 ? 1 : 0});
    // A repair under warranty is never paid by the reporter.
    if (save == Save::Changes || !e.保修)
        c.append({QStringLiteral("费用自理"), e.费用自理 && !e.保修 ? 1 : 0});
    if (save == Save::Changes) {
        // The workers stand only while the workers box names them.
        c.append({QStringLiteral("维修人"), e.workerNames.isEmpty() ? QVariant() : TextOrNull(e.维修人)});
        c.append({QStringLiteral("上级派工"), e.上级派工 ? 1 : 0});
        // The state text follows the flag: taking back the hand-over also clears "已受理" to Null.
        c.append({QStringLiteral("处理状态"), e.上级派工 ? QVariant(QStringLiteral("已受理")) : QVariant()});
    }
    // An opened order keeps only a grade of the list; a typed one becomes Null.
    const bool keepGrade = save == Save::New || e.gradeListed;
    c.append({QStringLiteral("维修等级"), keepGrade ? TextOrNull(e.维修等级) : QVariant()});
    c.append({QStringLiteral("维修项目"), TextOrNull(e.维修项目)});
    c.append({QStringLiteral("报修类别编号"), categoryCode(e.报修类别)});
    return c;
}

}  // namespace

std::optional<Refusal> CheckNewOrder(const OrderEntry& entry) { return firstRefusal(entry, Save::New); }

std::optional<Refusal> CheckOrderChanges(const OrderEntry& entry) { return firstRefusal(entry, Save::Changes); }

// Adds the login's department, and the office if there is one, ahead of the report columns. The
// number is not among them: NextSerialNumber receives the columns and its result is returned as it
// comes.
db::Result<NumberedOrder> SaveNewOrder(const OrderEntry& entry, const app::LoginContext& login) {
    QList<OrderColumn> columns{{QStringLiteral("部门编号"), app::TextOrNull(login.CurrentDeptCode)},
                               {QStringLiteral("部门名称"), app::TextOrNull(login.CurrentDeptName)}};
    if (!entry.管理处.isEmpty())
        columns.append({QStringLiteral("管理处"), entry.管理处});
    columns += reportColumns(entry, Save::New);
    return NextSerialNumber(columns);
}

// Returns the number of rows changed; 0 means the order was no longer in the expected state and
// nothing was written. Column names and values are collected in the same loop, which keeps the
// placeholders and the bound values in step.
db::Result<int> SaveOrderChanges(const ReceivedOrder& order, const OrderEntry& entry) {
    QStringList set;
    QVariantList values;
    for (const OrderColumn& c : reportColumns(entry, Save::Changes)) {
        set << c.column + QStringLiteral(" = ?");
        values << c.value;
    }
    // This is the flag the order had when opened, not the one in the entry, which is already among
    // the SET values. Ticking the hand-over on an order opened without it writes 1 but looks for
    // 0.
    values << order.number << (order.上级派工 ? 1 : 0);
    // The coalesce calls let a Null flag count as 0; a plain comparison with Null is never true
    // and would shut those orders out.
    return db::execute(QStringLiteral("UPDATE PG派工单 SET %1 WHERE 编号 = ? AND 派工日期 IS NULL"
                                      " AND coalesce(上级派工, 0) = ? AND coalesce(是否销单, 0) <> 1"
                                      " AND 撤消时间 IS NULL")
                           .arg(set.join(QStringLiteral(", "))),
                       values);
}

QString NewOrderSavedMessage(const QString& number) {
    return QStringLiteral("新增报修单【") + number + QStringLiteral("】保存成功！");
}

QString OrderSavedMessage(const QString& number) {
    return QStringLiteral("任务单【") + number + QStringLiteral("】保存成功！");
}

}  // namespace repair
