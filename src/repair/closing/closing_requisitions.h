#pragma once
// The stock requisitions that closing a completed task order posts: one for
// every warehouse material line, drawn first in first out from the receipts.
// The posting is split in two. The check runs before anything is written and may show
// boxes; it returns the plan, or nothing when the closing must stop. The
// post writes the plan without a box and without committing: it joins the
// caller's transaction, and when it refuses (someone else drew the stock or
// issued the invoice first) the caller rolls back and shows the refusal.
#include <QList>
#include <QString>
#include <optional>

#include "db/result.h"

namespace repair {

// The maintenance contractor as the order's worker value.
inline const QString kContractorWorker = QStringLiteral("维保单位");

// --- requisition numbers ----------------------------------------------------------

// The numbering rule of requisitions: the number is prefix, "-" and the
// serial with leading zeros up to `digits` (none for 0 or less).
struct RequisitionNumbering {
    QString prefix;
    int digits = 6;
};
// 获取字: the rule row 物资管理/领用单 of 编码规则, or "LL" and six digits
// without one. `workers` is the order's worker value (staff numbers joined
// by ",", or "维保单位"): its first staff number is the worker part.
db::Result<RequisitionNumbering> 获取字(const QString& workers);
// The number of `serial` under `numbering`.
QString RequisitionNumber(const RequisitionNumbering& numbering, qint64 serial);

// --- requisitions ---------------------------------------------------------------

// One saved warehouse material line of the order.
struct RequisitionLine {
    qint64 lineId = 0;  // PG维修材料清单.ID
    QString materialCode;
    QString materialName;
    QString spec;
    QString warehouse;    // "编号 名称" as the line keeps it
    qint64 quantity = 0;  // thousandths
    QString warehouseCode() const;
};
using RequisitionPlan = QList<RequisitionLine>;

// Who and what the requisitions are for.
struct RequisitionContext {
    QString orderNumber;
    QString workers;            // the order's worker value, as for 获取字
    QString staffNo;            // the closing user's CurrentStaffNo
    QString deptCode;           // the closing user's CurrentDeptCode
    QString materialUse;        // ChosenMaterialUse ("编号 用途"); empty or the placeholder: none
    QString costAccount;        // Combo3's text ("code name"); empty or "无对应科目": none
    bool companyBorne = false;  // the funding source 物业公司承担 (预算 1)
    // 领用人工号: the first repairer, or the closing user for the contractor.
    QString recipient() const;
};

// 建立领用单, its check: with `lineBeingAdded` refuses with "材料清单有一条记录
// 未保存请核对！" (the caller shows the material panel); a saved warehouse line
// whose quantity is not above 0, and a material whose lines of one warehouse,
// name and model together need more than the warehouse holds, are
// refused with their messages. Returns the saved warehouse lines in the
// order they were entered (empty: nothing to post), or nothing when refused.
std::optional<RequisitionPlan> CheckRequisitions(const QString& orderNumber, bool lineBeingAdded);

// One posted requisition.
struct PostedRequisition {
    qint64 id = 0;
    QString number;
    qint64 linkId = 0;  // its KC领用单对应清单 row
};

// What a post did: `refusal` empty when everything was written; otherwise
// the message to show once the caller has rolled back.
struct RequisitionPosting {
    QList<PostedRequisition> posted;
    QString refusal;
};

// 建立领用单, its post: per plan line a requisition (新建领用单), its link row
// and its first-in first-out allocation (领用申领对应保存), priced at the
// average cost drawn. Joins the caller's transaction.
db::Result<RequisitionPosting> PostRequisitions(const RequisitionPlan& plan, const RequisitionContext& context);

// 新建领用单: adds the requisition of `line` under the next free number of
// `numbering` (the largest 流水号 plus one, stepped past numbers taken).
db::Result<PostedRequisition> 新建领用单(const RequisitionLine& line, const RequisitionContext& context,
                                         const RequisitionNumbering& numbering);

// 领用申领对应保存: draws the requisition's quantity from the centrally bought,
// posted receipt lines of its material and warehouse, oldest receipt first,
// records each draw, raises their 领用 and prices the requisition and its
// link row. False when the receipts no longer hold the quantity (another
// closing drew on them after the check); what was written then must be
// rolled back by the caller.
db::Result<bool> 领用申领对应保存(const PostedRequisition& requisition, const RequisitionLine& line);

// "<材料编号> <材料名称>库存不足，请核对实际领用数量！"
QString StockShortMessage(const QString& materialCode, const QString& materialName);

}  // namespace repair
