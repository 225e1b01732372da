/*
 * Checks the warehouse material lines of an order and posts one requisition for each, costed from
 * the receipts it draws on. CheckRequisitions reads the lines and compares their summed need with
 * the stock; PostRequisitions then takes the resulting plan and, line by line, creates the
 * requisition, its link row and its draws, inside one transaction. Quantities and prices travel as
 * scaled integers and become decimal text only when stored. Stock can shrink between check and
 * post, so each draw is tested again in the database, and a shortfall gives up the whole plan.
 */
#include "repair/closing/closing_requisitions.h"

#include <QDateTime>
#include <algorithm>

#include "app/conversions.h"
#include "app/lenient_scaled.h"
#include "app/prompts.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "platform/msg_box.h"
#include "repair/closing/closing_funding.h"
#include "repair/closing/closing_labour.h"
#include "repair/closing/closing_stock.h"
#include "repair/order_numbering.h"

namespace repair {

namespace {

const QString kFromStock = QStringLiteral("仓库领用");
const QString kTable = QStringLiteral("KC领用单");

// Quantities are held in thousandths and prices in ten-thousandths, so a quantity times a price
// comes out in ten-millionths.
constexpr int kQuantityPlaces = 3;
constexpr int kPricePlaces = 4;

QString Quantity(qint64 thousandths) { return app::FormatScaled(thousandths, kQuantityPlaces); }

// n / d rounded half away from zero (d > 0).
qint64 RoundedQuotient(__int128 n, __int128 d) {
    // Doubling both sides lets the half be added without fractions: 5 / 2 becomes (10 + 2) / 4 =
    // 3. The sign is put back afterwards, so -5 / 2 gives -3.
    const __int128 q = (n < 0 ? -n : n) * 2 + d;
    const __int128 r = q / (d * 2);
    return static_cast<qint64>(n < 0 ? -r : r);
}

QString Today() { return db::dateTimeText(QDateTime(platform::Clock::today(), QTime(0, 0))); }

// The code in front of a "code name" text. Text without a blank comes back whole, and text that
// starts with a blank gives an empty code.
QString BeforeBlank(const QString& text) { return text.section(QLatin1Char(' '), 0, 0); }

// A code-name choice as the code to store: Null for none or the placeholder.
QVariant ChosenCode(const QString& text, const QString& placeholder) {
    const QString code = BeforeBlank(text);
    if (text.isEmpty() || text == placeholder || code.isEmpty())
        return QVariant();
    return code;
}

QString NotAboveZeroMessage(const RequisitionLine& line) {
    return line.materialCode + QLatin1Char(' ') + line.materialName +
           QStringLiteral("领用数量必须大于0，请核对实际领用数量！");
}

}  // namespace

// ---- numbers

db::Result<RequisitionNumbering> 获取字(const QString& workers) {
    // When several rules match, the one with the lowest ID counts.
    const db::Result<db::Record> rule = db::firstRow(
        QStringLiteral("SELECT 文头, 是否部门简称, 是否含年, 是否含月, 是否含日, 流水号位数 FROM 编码规则"
                       " WHERE 编号 = ? AND 名称 = ? ORDER BY ID"),
        {QStringLiteral("物资管理"), QStringLiteral("领用单")});
    if (!rule)
        return rule.error();
    if (rule->empty())
        return RequisitionNumbering{QStringLiteral("LL"), 6};
    QString prefix = rule->text(0);
    if (rule->toBool(1)) {
        // The first worker value follows the prefix. The contractor has no staff number, so only
        // the dash is added.
        const QString first = workers.section(QLatin1Char(','), 0, 0);
        prefix += QLatin1Char('-') + (first == kContractorWorker ? QString() : first);
    }
    const QDate today = platform::Clock::today();
    QString date;
    if (rule->toBool(2))
        date += today.toString(QStringLiteral("yyyy"));
    if (rule->toBool(3))
        date += today.toString(QStringLiteral("MM"));
    if (rule->toBool(4))
        date += today.toString(QStringLiteral("dd"));
    // The date part gets its dash only if at least one of year, month and day was asked for; year
    // and month alone give "-202403" in March 2024.
    if (!date.isEmpty())
        prefix += QLatin1Char('-') + date;
    // Null means six digits, while a negative count is raised to 0 and so pads nothing.
    const int digits = rule->isNull(5) ? 6 : static_cast<int>(std::max<qint64>(rule->toInt(5), 0));
    return RequisitionNumbering{prefix, digits};
}

QString RequisitionNumber(const RequisitionNumbering& numbering, qint64 serial) {
    // Prefix "LL", six digits and serial 42 give "LL-000042". A serial longer than the digit count
    // is not cut.
    return numbering.prefix + QLatin1Char('-') +
           QString::number(serial).rightJustified(numbering.digits, QLatin1Char('0'));
}

// ---- the check

QString RequisitionLine::warehouseCode() const { return BeforeBlank(warehouse); }

QString RequisitionContext::recipient() const {
    const QString first = workers.section(QLatin1Char(','), 0, 0);
    return first == kContractorWorker ? staffNo : first;
}

QString StockShortMessage(const QString& materialCode, const QString& materialName) {
    return materialCode + QLatin1Char(' ') + materialName + QStringLiteral("库存不足，请核对实际领用数量！");
}

std::optional<RequisitionPlan> CheckRequisitions(const QString& orderNumber, bool lineBeingAdded) {
    if (lineBeingAdded) {
        platform::MsgBox::plain(QStringLiteral("材料清单有一条记录未保存请核对！"));
        return std::nullopt;
    }
    // Kept in ID order, which is also the order in which the post numbers and draws the lines.
    RequisitionPlan lines;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, 材料编号, 材料名称, 规格型号, 仓库, 数量 FROM PG维修材料清单"
                       " WHERE 派工单编号 = ? AND 材料来源 = ? ORDER BY ID"),
        {orderNumber, kFromStock}, [&lines](const db::Rows& row) {
            lines.append({row.toInt(0), row.text(1), row.text(2), row.text(3), row.text(4),
                          app::LenientScaled(row.text(5), kQuantityPlaces)});
        });
    if (!read) {
        app::ShowSystemError(read.error());
        return std::nullopt;
    }
    // Each line becomes a requisition of its own, so each must draw something.
    for (const RequisitionLine& line : lines) {
        if (line.quantity <= 0) {
            platform::MsgBox::plain(NotAboveZeroMessage(line));
            return std::nullopt;
        }
    }
    // Lines of one material, name, model and warehouse draw on the same stock together.
    QList<RequisitionLine> groups;
    // The groups serve only the stock comparison. Two lines of 3 and 4 would each pass against a
    // stock of 5, but their sum of 7 does not.
    for (const RequisitionLine& line : lines) {
        const auto same = std::find_if(groups.begin(), groups.end(), [&line](const RequisitionLine& g) {
            return g.materialCode == line.materialCode && g.materialName == line.materialName && g.spec == line.spec &&
                   g.warehouse == line.warehouse;
        });
        if (same == groups.end())
            groups.append(line);
        else
            same->quantity += line.quantity;
    }
    for (const RequisitionLine& group : groups) {
        const db::Result<double> stock = 查询当前库存(group.materialCode, group.warehouseCode());
        if (!stock) {
            app::ShowSystemError(stock.error());
            return std::nullopt;
        }
        // Both sides are whole thousandths here, so no floating-point comparison decides the
        // matter; a need equal to the stock passes.
        if (app::LenientScaled(app::PlainNumber(*stock), kQuantityPlaces) < group.quantity) {
            platform::MsgBox::plain(StockShortMessage(group.materialCode, group.materialName));
            return std::nullopt;
        }
    }
    // The single lines are returned, not the groups, because each line gets its own requisition.
    return lines;
}

// ---- the post

db::Result<PostedRequisition> 新建领用单(const RequisitionLine& line, const RequisitionContext& context,
                                         const RequisitionNumbering& numbering) {
    // Price, amount and 提交日期 are absent here; they are filled in once the draws have fixed the
    // cost.
    const QList<OrderColumn> columns{
        {QStringLiteral("仓库编号"), line.warehouseCode()},
        {QStringLiteral("部门编号"), app::TextOrNull(context.deptCode)},
        {QStringLiteral("领用用途"), ChosenCode(context.materialUse, kNoMaterialUse)},
        {QStringLiteral("材料编号"), line.materialCode},
        {QStringLiteral("材料名称"), app::TextOrNull(line.materialName)},
        {QStringLiteral("规格"), app::TextOrNull(line.spec)},
        {QStringLiteral("维修单编号"), context.orderNumber},
        {QStringLiteral("领用人工号"), app::TextOrNull(context.recipient())},
        {QStringLiteral("科目代号"), ChosenCode(context.costAccount, kNoCostAccount)},
        {QStringLiteral("预算"), context.companyBorne ? 1 : 0},
        {QStringLiteral("领出数量"), Quantity(line.quantity)},
    };
    // The callback lets the numbering build the full number for whichever serial it tries.
    const db::Result<NumberedOrder> numbered = NextSerialCode(
        {kTable, QStringLiteral("领用单编号"),
         [&numbering](qint64 serial) { return RequisitionNumber(numbering, serial); }},
        columns);
    if (!numbered)
        return numbered.error();
    // The link ID stays 0 until PostRequisitions has inserted the link row, which needs this
    // number first.
    return PostedRequisition{numbered->id, numbered->number, 0};
}

// Needs linkId to be set, since both the draws and the final pricing refer to it. A false result
// can come after some draws have been written, so the caller must not commit then.
db::Result<bool> 领用申领对应保存(const PostedRequisition& requisition, const RequisitionLine& line) {
    struct Candidate {
        qint64 id;
        qint64 left;   // thousandths
        qint64 price;  // ten-thousandths
    };
    QList<Candidate> candidates;
    // Receipts of the same date are taken by line ID, which keeps the order of draws fixed.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT KC入库单详细.ID, KC入库单详细.数量 - KC入库单详细.领用, KC入库单详细.单价"
                       " FROM KC入库单 INNER JOIN KC入库单详细 ON KC入库单.入库单编号 = KC入库单详细.入库单编号"
                       " WHERE KC入库单详细.数量 > KC入库单详细.领用 AND KC入库单.入库日期 IS NOT NULL"
                       " AND KC入库单详细.统一采购 = 1 AND KC入库单.仓库编号 = ? AND KC入库单.材料编号 = ?"
                       " ORDER BY KC入库单.入库日期, KC入库单详细.ID"),
        {line.warehouseCode(), line.materialCode}, [&candidates](const db::Rows& row) {
            candidates.append({row.toInt(0), app::LenientScaled(row.text(1), kQuantityPlaces),
                               app::LenientScaled(row.text(2), kPricePlaces)});
        });
    if (!read)
        return read.error();

    qint64 remaining = line.quantity;
    __int128 cost = 0;  // ten-millionths
    for (const Candidate& c : candidates) {
        if (remaining <= 0)
            break;
        // Takes what is still needed or what the receipt has left, whichever is less: a need of 5
        // against receipts of 3 and 4 draws 3, then 2.
        const qint64 drawn = std::min(remaining, c.left);
        // A remainder above 0 in the database can still be 0 in thousandths; such a receipt is
        // passed over without an allocation row.
        if (drawn <= 0)
            continue;
        const db::Result<int> allocated = db::execute(
            QStringLiteral("INSERT INTO KC领用申领对应 (领用清单ID, 申领清单ID, 对应入库单详细ID, 领用数)"
                           " VALUES (?, ?, ?, ?)"),
            {requisition.linkId, line.lineId, c.id, Quantity(drawn)});
        if (!allocated)
            return allocated.error();
        // Stated against what is left now: another closing may have drawn
        // on the line since it was read. Compared in thousandths, as stored.
        const db::Result<int> raised = db::execute(
            QStringLiteral("UPDATE KC入库单详细 SET 领用 = 领用 + CAST(? AS decimal(18, 3))"
                           " WHERE ID = ? AND ROUND((数量 - 领用) * 1000, 0) >= ?"),
            {Quantity(drawn), c.id, drawn});
        if (!raised)
            return raised.error();
        // The condition in the UPDATE no longer held, so the receipt has less than the planned
        // draw. The allocation row inserted just before is left for the rollback.
        if (*raised == 0)
            return false;
        remaining -= drawn;
        // Widened before multiplying, so that a large quantity at a high price does not overflow
        // 64 bits.
        cost += __int128(drawn) * c.price;
    }
    // The receipts ran out before the quantity was covered.
    if (remaining > 0)
        return false;

    // The average is rounded to cents; the amount is the drawn cost rounded,
    // not the rounded price times the quantity.
    const QString price = app::FormatScaled(RoundedQuotient(cost, __int128(line.quantity) * 100), 2);
    // Both divisors bring ten-millionths to cents. One unit at 4 and two at 3 cost 100000000,
    // which gives a price of 3.33 and an amount of 10.00, where 3 × 3.33 would be 9.99. The price
    // division relies on a quantity above 0, which the check ensures.
    const QString amount = app::FormatScaled(RoundedQuotient(cost, 100000), 2);
    const db::Result<int> link = db::execute(
        QStringLiteral("UPDATE KC领用单对应清单 SET 单价 = ?, 金额 = ? WHERE ID = ?"),
        {price, amount, requisition.linkId});
    if (!link)
        return link.error();
    // The requisition gets its submission date together with its price, only after the full
    // quantity has been drawn.
    const db::Result<int> header = db::execute(
        QStringLiteral("UPDATE KC领用单 SET 单价 = ?, 金额 = ?, 提交日期 = ? WHERE ID = ?"),
        {price, amount, Today(), requisition.id});
    if (!header)
        return header.error();
    return true;
}

db::Result<RequisitionPosting> PostRequisitions(const RequisitionPlan& plan, const RequisitionContext& context) {
    RequisitionPosting posting;
    // With nothing to post, no transaction is opened and the empty refusal reads as success.
    if (plan.isEmpty())
        return posting;
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    // Read once, so all requisitions of this post share the same prefix and digit count.
    const db::Result<RequisitionNumbering> numbering = 获取字(context.workers);
    if (!numbering)
        return numbering.error();
    for (const RequisitionLine& line : plan) {
        db::Result<PostedRequisition> requisition = 新建领用单(line, context, *numbering);
        if (!requisition)
            return requisition.error();
        const QString quantity = Quantity(line.quantity);
        // Requested, issued and drawn quantity are all the full line quantity. Price and amount
        // start at 0 and are overwritten after the draws.
        const db::Result<qint64> link = db::insert(
            QStringLiteral(
                "INSERT INTO KC领用单对应清单 (领用单编号, 清单编号, 清单ID, 清单类别, 申请数量, 已领用, 单价,"
                " 领用数量, 金额) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {requisition->number, context.orderNumber, line.lineId, QStringLiteral("维修"), quantity, quantity, 0,
             quantity, 0});
        if (!link)
            return link.error();
        // Must be set before the draws are made, because they store this ID and the pricing
        // updates the row by it.
        requisition->linkId = *link;
        const db::Result<bool> drawn = 领用申领对应保存(*requisition, line);
        if (!drawn)
            return drawn.error();
        // One short line refuses the whole plan, so the returned list is empty even if earlier
        // lines had been drawn in full.
        if (!*drawn) {
            // Left uncommitted, the guard undoes what this post wrote.
            return RequisitionPosting{{}, StockShortMessage(line.materialCode, line.materialName)};
        }
        posting.posted.append(*requisition);
    }
    // A single commit covers all lines, so the caller gets the posted list only when every one of
    // them was written.
    if (const db::Status s = tx.commit(); !s)
        return s.error();
    return posting;
}

}  // namespace repair
