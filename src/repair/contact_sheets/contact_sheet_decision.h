#pragma once
// The decision on a pending contact sheet: the sheet takes the handler, the
// conclusion and the time; its follow-up order takes "派工" or "作废".
#include <QDateTime>
#include <QString>

#include "app/write_outcome.h"
#include "db/result.h"

namespace repair {

struct SheetDecision {
    QString sheetNo;     // 联系单编号
    QString followUpNo;  // 编号 of the order that carries the sheet
    QString decision;    // "派工" or "作废"
    QString conclusion;  // as typed; trailing blanks are dropped
    QDateTime now;
};

// Both rows in one transaction, the sheet only while still pending: a sheet
// decided meanwhile keeps its decision and nothing is written (Taken). The
// transaction has ended when this returns.
db::Result<app::WriteOutcome> WriteSheetDecision(const SheetDecision& d);

// The conclusion as it is stored: leading blanks kept, trailing ones dropped.
QString StoredConclusion(const QString& typed);

}  // namespace repair
