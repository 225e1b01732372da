/*
 * Finds the table rows a page marks by name and puts unnamed copies back in by plain string
 * search, without parsing the HTML. The marker cut out by the scan is the key that later locates
 * the place of insertion.
 */
#include "documents/drafts/page_rows.h"

namespace documents {

QList<InsertableRow> InsertableRows(const QString& html) {
    static const QString kStart = QStringLiteral("<TR NAME");
    QList<InsertableRow> rows;
    for (qsizetype s = html.indexOf(kStart, 0, Qt::CaseInsensitive); s >= 0;
         s = html.indexOf(kStart, s + 1, Qt::CaseInsensitive)) {
        // The name must follow as "=" and a double-quoted value.
        qsizetype q1 = s + kStart.size();
        while (q1 < html.size() && html.at(q1) == u' ')
            ++q1;
        if (q1 >= html.size() || html.at(q1) != u'=')
            continue;
        ++q1;
        while (q1 < html.size() && html.at(q1) == u' ')
            ++q1;
        if (q1 >= html.size() || html.at(q1) != u'"')
            continue;
        const qsizetype q2 = html.indexOf(u'"', q1 + 1);
        if (q2 < 0)
            break;
        InsertableRow row;
        row.name = html.mid(q1 + 1, q2 - q1 - 1);
        // A bracket in the name means the quote found lies beyond this tag; s is unchanged, so the
        // scan resumes just after this start.
        if (row.name.contains(u'>'))
            continue;
        row.marker = html.mid(s, q2 - s + 1);
        if (const qsizetype end = html.indexOf(QStringLiteral("</TR>"), q2, Qt::CaseInsensitive); end >= 0)
            row.copy = html.mid(s, end + 5 - s).replace(row.marker, QStringLiteral("<TR "));
        rows.append(row);
        s = q2;
    }
    return rows;
}

std::optional<QString> WithRowInserted(const QString& html, const QString& marker, const QString& copy) {
    // An empty marker would match at 0 and put the copy ahead of the whole page.
    const qsizetype at = marker.isEmpty() ? -1 : html.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    return html.left(at) + copy + html.mid(at);
}

}  // namespace documents
