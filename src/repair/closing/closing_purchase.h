#pragma once
// The purchase requests of a closing: the amount of a requested item, the
// name search of the item entry, and the temporary material a new item adds
// to the stock catalogue until the stock side gives it its real number.
#include <QString>

#include "db/result.h"

namespace repair {

// 单价 × 数量, each the number its text begins with (0 for none), in the
// shortest plain decimal form: "12.5" × "2" → "25".
QString PurchaseAmount(const QString& price, const QString& quantity);

// Whether `name` contains `typed` read as a pattern: ? one character, * any
// run, # one digit, [list] / [!list] one character of (not of) the list with
// ranges a-z; an unclosed "[" stands for itself. Letter case counts.
bool NameMatches(const QString& name, const QString& typed);

// The first failed check of a new item, in the order name, specification,
// unit (each exactly empty; blanks are text); empty when all are given.
QString NewItemRefusal(const QString& name, const QString& spec, const QString& unit);

// "临时-" and `serial` in eight digits.
QString TemporaryMaterialNumber(qint64 serial);

struct TemporaryMaterial {
    QString number;
    qint64 serial = 0;
};
// Adds a temporary material to KC材料设置: the next serial after the
// catalogue's largest (1 for none), the one after it while the number is
// taken; not ended, in no category.
db::Result<TemporaryMaterial> AddTemporaryMaterial(const QString& name, const QString& spec, const QString& unit);

}  // namespace repair
