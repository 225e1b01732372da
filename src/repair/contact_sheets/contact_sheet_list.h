#pragma once
// The contact-sheet list: the sheets of a range of sheet dates whose orders
// lie in the ticked areas, pending or decided, one row per sheet with the
// last print of it.
#include <QList>
#include <QString>
#include <QStringList>

#include "db/date_range.h"
#include "db/query.h"

namespace repair {

// One listed sheet; Null columns read as "".
struct ContactSheetRow {
    QString 联系单编号;
    QString 编号;      // the follow-up order that carries the sheet
    QString 任务单号;  // the originating order
    QString 联系原因;
    QString 勘查人;
    QString 经办人;      // the text before its first blank
    QString 联系单日期;  // "yyyy-mm-dd"
    QString 处理结果;
    QString 处理日期;  // "yyyy-mm-dd"
    QString 处理人;
    QString 职能部门名称;
    QString 岗位名称;
    QString 工号;  // the handler's
    qint64 PG派工单ID = 0;
    QString 最后打印;  // name, blank, "yyyy-mm-dd hh:mm"; "" when never printed
};

struct ContactSheetFilter {
    db::DateRange days;  // of 联系单日期
    QStringList areaCodes;
    bool pending = true;  // 处理日期 Null, else set
};

// The list statement. A sheet counts for an area when the code is part of
// the follow-up order's or the originating order's area list, or of the area
// of an office the originating order's office is paired with; an originating
// order whose office has no pair is not listed.
db::Statement ContactSheetStatement(const ContactSheetFilter& filter);
ContactSheetRow ReadContactSheetRow(const db::Rows& row);
db::Result<QList<ContactSheetRow>> LoadContactSheets(const ContactSheetFilter& filter);

}  // namespace repair
