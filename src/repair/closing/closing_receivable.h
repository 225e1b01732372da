#pragma once
// The receivable that closing a paid repair makes, with the invoice issued for
// it. Split like the requisitions (closing_requisitions.h): the check asks its
// questions before anything is written, the post writes inside the caller's
// transaction and refuses when the invoice was issued by someone else first.
#include <QString>
#include <QVariant>
#include <optional>

#include "db/result.h"
#include "repair/closing/closing_funding.h"
#include "repair/closing/closing_requisitions.h"

namespace repair {

// The no-receivable outcome.
inline const QString kNoReceivable = QStringLiteral("无");

// The closing values the receivable reads; those of the order are the ones
// kept when it was opened.
struct ReceivableInputs {
    QString zhId;               // the order's ZH_ID, "" for none
    QString customerNo;         // the order's 客户编号, "" for none
    QString orderNumber;        // 编号
    bool paidService = false;   // funding source 有偿服务
    ChargeItem chargeItem;      // RepairFeeChargeItem
    bool feeCollected = false;  // Check1 确认已收费
    int invoiceKind = -1;       // Option5 (InvoiceKind), -1 none
    QString invoiceNumber;      // Text10
    QString bookCode;           // the chosen book's 入库单编号
    QString payer;              // Text11
    QString fee;                // Text9(2), "0.00"
    QString completionTime;     // Text2(1), "yyyy-mm-dd hh:mm"
    QString signer;             // Text2(6)
    QString workers;            // the order's worker value
    QString workerNames;        // their names joined by ","
    QString userName;           // the closing user (销单人)
    QString userDept;           // CurrentDeptCode
    bool issuesInvoice() const { return feeCollected && invoiceKind == kIssuedInvoice; }
};

struct ReceivablePlan {
    ReceivableInputs in;
    bool none = true;      // no receivable is made
    qint64 invoiceId = 0;  // the blank invoice to fill; 0 for none
};

// 建立应收帐, its check: "无" for an order without resident or customer, for
// another funding source and without a charge item; for an issued invoice
// "请确定发票编号" when the number names no blank invoice of the book, then
// the confirmation of the invoice data (No stops). Nothing when the closing
// must stop.
std::optional<ReceivablePlan> CheckReceivable(const ReceivableInputs& in);

// The text of the invoice confirmation.
QString InvoiceConfirmation(const ReceivableInputs& in);

struct ReceivablePosting {
    QString outcome;  // the new ZJ_ID, or "无"
    QString refusal;  // as for RequisitionPosting
    // The order's WYZJ_ID: the ZJ_ID, Null for "无".
    QVariant wyzjId() const;
};

// 建立应收帐, its post: fills the invoice (stating it is still blank), adds its
// 票据开票数据 line and the WYZJ row. Joins the caller's transaction.
db::Result<ReceivablePosting> PostReceivable(const ReceivablePlan& plan);

}  // namespace repair
