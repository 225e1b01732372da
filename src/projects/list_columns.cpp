/*
 * Turns column descriptions into the format string of a list grid and supplies the leading columns
 * the project lists share.
 */
#include "projects/list_columns.h"

#include <QStringList>

namespace projects {

QString GridFormat(const QList<FormatColumn>& columns) {
    QStringList items;
    for (const FormatColumn& c : columns) {
        QString item;
        // An alignment of 0 adds no mark: {"序", 0, 1} becomes 序 and one blank, {"工程编号", '<', 23}
        // becomes <工程编号 and 23 blanks.
        if (c.align)
            item += QLatin1Char(c.align);
        item += QString::fromUtf8(c.header) + QString(c.blanks, QLatin1Char(' '));
        items << item;
    }
    return items.join(QLatin1Char('|'));
}

QList<FormatColumn> ProjectListColumns(bool withOffice) {
    QList<FormatColumn> columns = {{"序", 0, 1},          {"工程编号", '<', 23}, {"工程名称", '<', 44},
                                   {"工程地点", '<', 6},  {"类别", '<', 7},      {"急修项目", '<', 20},
                                   {"工程期限", '<', 28}, {"申报日期", '<', 7}};
    // Inserted at index 1, so 工程编号 and the columns after it move up by one when the office is
    // shown.
    if (withOffice)
        columns.insert(1, {"申报单位", '<', 22});
    return columns;
}

}  // namespace projects
