#pragma once
// Values of the return-visit and confirmation windows that need no window:
// the amounts as each sheet shows them, the visit time's text, the messages
// of a write that found the order no longer waiting, and the visit's write.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include "db/result.h"

namespace repair {

struct SheetAmounts {
    QString labour;
    QString material;
    QString total;
};

// The visit sheet: each amount as "0.00", "0" when Null, the sum as "0.00".
SheetAmounts VisitSheetAmounts(const QVariant& labour, const QVariant& material);
// The confirmation sheet and list: each amount and the sum as "0.00", Null
// as 0, so that the three read alike side by side.
SheetAmounts ConfirmationAmounts(const QVariant& labour, const QVariant& material);

QString VisitNotWaitingMessage(const QString& number);
QString AlreadyConfirmedMessage(const QString& number);

// The verdicts of the three result buttons.
enum class Verdict { Accepted, Rejected, Rework };
QString VerdictText(Verdict verdict);

// One row of PG维修回访记录.
struct VisitAnswerRow {
    QString question;
    QString option;
    QString opinion;
    bool operator==(const VisitAnswerRow&) const = default;
};

struct VisitToWrite {
    QString number;   // the order the sheet shows
    QDateTime time;   // 回访时间
    QString visitor;  // 回访人
    QString method;   // 回访方式
    Verdict verdict = Verdict::Accepted;
    QString reason;  // 验收不合格原因, trimmed; Null when empty
    QList<VisitAnswerRow> answers;
    // For a rework order: the user's department and bare area codes.
    QString deptCode;
    QString deptName;
    QString userAreas;
};

// Taken: the order was visited at another desk first (or is no longer closed).
enum class VisitOutcome { Written, Taken, OrderGone, Failed };

struct VisitWritten {
    VisitOutcome outcome = VisitOutcome::Failed;
    QString reworkNumber;  // the rework order's 编号
    db::DbError error;     // Failed
};

// The visit, its answers and (for a rework) the new order and its chaining,
// in one transaction: all or nothing. The order must still be closed and
// not visited; otherwise Taken and nothing is written. A rework of an
// order that is gone gives OrderGone.
VisitWritten WriteVisit(const VisitToWrite& visit);

// Taken: someone confirmed the order first.
enum class ConfirmOutcome { Confirmed, Taken, Failed };
struct Confirmation {
    ConfirmOutcome outcome = ConfirmOutcome::Failed;
    db::DbError error;
};
// Confirms order `id` unless someone confirmed it first.
Confirmation ConfirmOrder(qint64 id, const QString& staffName, const QString& note);

}  // namespace repair
