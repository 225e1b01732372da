#pragma once
// What a closing writes into its task order and beside it: the edited fields,
// the closing itself, the unfinished routes (follow-up order, contact sheet,
// write-off) and the cancellation by the reporter. Every statement that
// closes the order states that it is still open and not voided, so that two
// desks closing one order cannot both write. A whole closing is planned from
// the window's values without touching anything (PlanClosing), then written
// in one transaction that rolls back when a step finds the order taken or a
// posting refused (CommitClosing), or the lines it books changed.
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

#include "db/result.h"
#include "repair/closing/closing_labour.h"
#include "repair/closing/closing_material.h"
#include "repair/closing/closing_receivable.h"
#include "repair/closing/closing_requisitions.h"

namespace repair {

// Routes of an unfinished order (Option7).
enum ClosingRoute { kRouteFollowUp = 0, kRouteContactSheet = 1, kRoutePlan = 2, kRouteWriteOff = 3 };

// The closing panel's values as the statements write them (boxes as typed).
struct ClosingFields {
    QString number;        // 编号
    QString arrival;       // 维修开始时间
    QString completion;    // 维修结束时间
    QString receptionist;  // 接待人
    QString workers;       // 维修人: staff numbers, or 维保单位
    QString contractor;    // 维修单位
    QString part;          // 报修部位
    QString category;      // "code name" of 报修类别
    QString fault;         // 故障现象
    QString record;        // 维修情况
    QString materials;     // 材料消耗
    QString unfinishedReason;
    bool reporterSigned = false;
    QString signer;
    QString rating;      // the chosen rating's caption; empty: not written
    QString suggestion;  // 建议
    QString funding;     // the chosen funding's caption; empty: not written
    bool paidService = false;
    bool feeCollected = false;
    bool quotaInvoice = false;
    QString quotaNumbers;  // 定额发票号码
    QString labourFee;
    QString materialFee;
    bool unfinished = false;
    QString closer;  // 消单人
};

// "" for an empty reason, else "，原因：" and the reason.
QString ReasonText(const QString& reason);

// Statement A: the edited fields. The rows written (0: closed or voided meanwhile).
db::Result<int> WriteEditedFields(const ClosingFields& f);
// A2: the edited fields and the record values of an order closed without a completion time.
db::Result<int> WriteFieldsWithoutCompletion(const ClosingFields& f);
// B: the closing, with the receivable's identity (Null for none).
db::Result<int> WriteClosing(const ClosingFields& f, const QVariant& receivable);
// C: an unfinished order closed with its follow-up order; for 转计划 the
// plan text goes into 维修情况. `guarded`: this statement is the one that closes.
db::Result<int> WriteUnfinishedClosing(const ClosingFields& f, const QString& followUp, bool plan,
                                       const QString& routeReason, bool guarded);
// D: written off, no follow-up order.
db::Result<int> WriteWriteOff(const ClosingFields& f, const QString& routeReason, bool guarded);
// The cancellation by the reporter: the record fields, "报修人取消" and the reason.
db::Result<int> WriteReporterCancellation(const ClosingFields& f, const QString& reason);

// The person and department the follow-up order is taken in by.
struct Receiver {
    QString staffName;
    QString deptCode;
    QString deptName;
};
// SaveData: a new, undispatched order repeating the unfinished order `number`
// for its reporter and fault; its number, or "0" when `number` is not found.
db::Result<QString> CreateFollowUpOrder(const QString& number, const QString& reason, const Receiver& by);

// The contact sheet of an unfinished order, as its panel holds it.
struct ContactSheetValues {
    qint64 orderId = 0;   // PG派工单ID of the unfinished order
    QString orderNumber;  // 任务单号
    QString reason;       // 联系原因
    QString surveyor;     // 勘查人
    QString handler;      // 经办人
    QString date;         // 联系单日期, "yyyy-MM-dd"
};
// "LXD" and the serial in at least eight digits.
QString ContactSheetNumber(qint64 serial);
// Numbers and adds the sheet, dates the unfinished order and gives the
// follow-up order the sheet's number; the sheet's number.
db::Result<QString> RaiseContactSheet(const ContactSheetValues& sheet, const QString& followUp, const QString& staffNo);

// 材料消耗情况: "name[quantity]" of each line, joined by ",".
QString MaterialSummary(const QList<std::pair<QString, QString>>& lines);

// The labour and material lines a completed closing books its fees, its
// material summary and its requisitions from, each by its ID in the form a
// read gives it.
struct OrderLines {
    QMap<qint64, LabourLineValues> labour;
    QMap<qint64, MaterialLineValues> material;
    bool operator==(const OrderLines&) const = default;
};
// The lines of order `number` as stored; `locked`: held read to the end of
// the transaction, so that another desk's change to them waits for it.
db::Result<OrderLines> ReadOrderLines(const QString& number, bool locked);
// Told when the lines a closing would book were changed at another desk.
QString LinesChangedMessage(const QString& number);

// The message that ends a closing: its first line, and a line or two for an unfinished route.
QString ClosingDoneMessage(const QString& number, bool unfinished, int route, const QString& followUp,
                           const QString& sheet);

// ---- a whole closing

// The questions a completed closing asks before anything of it is written; No stops it.
enum class ClosingQuestion { Completed, NoMaterials, NoLabour, NoChargeItem };
QString ClosingQuestionText(ClosingQuestion question);

// What a closing is planned from: the closing panel's values, the route of an
// unfinished order with its contact sheet, who closes, the questions the user
// has answered Yes so far and, once they have run, the stock and invoice checks.
struct ClosingInputs {
    ClosingFields fields;
    QString repairFee;             // Text9(2) 维修费用
    bool chargeItemFound = false;  // a charge item receives repair fees
    int route = kRouteFollowUp;    // Option7, for an unfinished order
    QString routeReason;           // Text21(1)
    ContactSheetValues sheet;      // for the contact-sheet and plan routes
    Receiver receiver;             // who takes the follow-up order in
    QString staffNo;               // the closing user's, on the contact sheet
    QList<ClosingQuestion> confirmed;
    RequisitionContext requisitionContext;
    OrderLines lines;                             // the lines the window holds as stored
    std::optional<RequisitionPlan> requisitions;  // CheckRequisitions, once run
    std::optional<ReceivablePlan> receivable;     // CheckReceivable, once run
    // With a completion time the order is closed in full, its postings included.
    bool completed() const { return !fields.completion.isEmpty(); }
};

// One write of a closing, in the order they are made.
enum class ClosingWrite {
    Requisitions,             // PostRequisitions
    Receivable,               // PostReceivable, with its invoice
    Closing,                  // WriteClosing, with the receivable's identity
    FieldsWithoutCompletion,  // WriteFieldsWithoutCompletion
    FollowUpOrder,            // CreateFollowUpOrder
    UnfinishedClosing,        // WriteUnfinishedClosing, naming the follow-up order
    ContactSheet,             // RaiseContactSheet, for the follow-up order
    WriteOff,                 // WriteWriteOff
};
struct ClosingStep {
    ClosingWrite write;
    bool closes = false;  // this statement closes the order: zero rows mean it was taken
    bool operator==(const ClosingStep&) const = default;
};

// What to do next: ask a question, refuse with a message, run the stock and
// invoice checks (they read the database and may ask their own questions),
// or write the steps.
struct ClosingPlan {
    enum Next { Ask, Refuse, Check, Write } next = Write;
    ClosingQuestion question = ClosingQuestion::Completed;  // Ask
    QString refusal;                                        // Refuse
    // Write.
    QList<ClosingStep> steps;
    ClosingFields fields;
    bool unfinished = false;
    int route = kRouteFollowUp;
    bool toPlan = false;  // 转计划: the unfinished closing says so in 维修情况
    QString routeReason;
    RequisitionPlan requisitions;
    RequisitionContext requisitionContext;
    OrderLines lines;  // a completed closing books these, as long as they are still stored so
    ReceivablePlan receivable;
    Receiver receiver;
    ContactSheetValues sheet;
    QString staffNo;
};

// Decides a closing from values alone: the questions in their order, the
// refusal of a fee without a funding source, the checks, then the writes of
// a completed closing (postings, closing) or of one without a completion
// time, followed by the route of an unfinished order.
ClosingPlan PlanClosing(const ClosingInputs& in);

struct ClosingOutcome {
    enum Kind { Done, Taken, LinesChanged, Refused, NoFollowUp, Failed } kind = Done;
    QString refusal;    // Refused: why a posting was refused
    db::DbError error;  // Failed
    QString followUp;   // Done: the follow-up order's number, "" for none
    QString sheet;      // Done: the contact sheet's number, "" for none
};

// Writes the plan's steps in one transaction, committed or rolled back
// before it returns: Taken when the order was closed or voided at another
// desk meanwhile, LinesChanged when a completed closing's lines are no
// longer stored as the plan holds them, Refused when stock was drawn or the
// invoice issued elsewhere since the checks, NoFollowUp when the order to
// repeat is gone.
ClosingOutcome CommitClosing(const ClosingPlan& plan);

}  // namespace repair
