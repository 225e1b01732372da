/*
 * Turns a stored format and the caller's parameters into the data the pages are drawn from. The
 * elements are first sorted by kind into field names, list columns, lines and totals; the names
 * found then decide whether the header query and the list query run. The layout has to be worked
 * out beforehand, because the page count depends on the rows a page holds.
 */
#include "output/print_data.h"

#include <algorithm>
#include <cmath>

#include "db/query.h"
#include "output/print_value_format.h"

namespace output {

namespace {

// Row: db::Rows or db::Record.
template <class Row>
QString valueText(const Row& row, const QString& column) {
    const int i = row.indexOf(column);
    return i < 0 ? QString() : PlainText(row.value(i));
}

// A missing column, a Null or a text that does not read as a number counts as 0 and leaves a total
// unchanged.
double valueNumber(const db::Rows& row, const QString& column) {
    const int i = row.indexOf(column);
    if (i < 0 || row.isNull(i))
        return 0;
    const QVariant v = row.value(i);
    if (v.typeId() == QMetaType::QString)
        return ReadsAsNumber(v.toString()) ? v.toString().trimmed().toDouble() : 0;
    return v.toDouble();
}

}  // namespace

PrintLayout LayoutFor(const PrintFormat& format, double pageHeight) {
    PrintLayout layout;
    layout.PageHeight = pageHeight;
    layout.FooterHeight = format.底部;
    layout.ListTop = format.头部;
    layout.RowHeight = format.列表;
    if (layout.RowHeight > 0) {
        // A 297 mm page with a 40 mm header and a 20 mm footer leaves 237 mm; rows of 7 mm give
        // 33.86, so 33 rows.
        const double room = layout.PageHeight - layout.FooterHeight - layout.ListTop;
        // A hair of tolerance: 100 mm of room holds ten 10 mm rows.
        const double fit = std::floor(room / layout.RowHeight + 1e-9);
        layout.RowsPerPage = fit >= 1 ? int(std::min(fit, 100000.0)) : 1;
    }
    return layout;
}

int PagesFor(qsizetype rows, int rowsPerPage) {
    const qsizetype perPage = std::max(1, rowsPerPage);
    if (rows <= 0)
        return 1;
    // Rounds up: 21 rows at 10 a page give (21 + 9) / 10 = 3.
    return int((rows + perPage - 1) / perPage);
}

db::Status PreparePrintData(const PrintFormat& format, const QList<PrintElement>& elements,
                            const QList<PrintParameter>& parameters, int rowsPerPage, PrintData& data) {
    data = PrintData();
    data.PrintParameters = parameters;

    for (int n = 1; n <= elements.size(); ++n) {
        const PrintElement& e = elements[n - 1];
        if (e.类别 == kind::字段) {
            if (!e.内容.isEmpty())
                data.HeaderFields << e.内容;
        } else if (e.类别 == kind::底部 + kind::字段) {
            if (!e.内容.isEmpty())
                data.FooterFields << e.内容;
        } else if (e.类别 == kind::列表线段) {
            // W is the right end of the line, not a length, so L equal to W means a vertical line.
            // A line that is neither vertical nor level is dropped.
            ListLine line{e.T, e.L, e.W, ScaledLeadingNumber(e.字号, 1, -1), ScaledLeadingNumber(e.字体, 4)};
            if (e.L == e.W)
                data.ListVerticalLines << line;
            else if (e.T == e.H)
                data.ListHorizontalLines << line;
        } else if (IsListColumn(e)) {
            data.ListColumns << e;
            if (e.类别 == kind::列表字段 && !e.内容.isEmpty())
                data.ListFields << e.内容;
        } else if (e.类别 == kind::合计 || e.类别 == kind::底部 + kind::合计) {
            // The element's position goes along, because the renderer finds the sum by it.
            data.Totals << PrintTotal{n, e.内容, 0};
        }
    }

    if ((!data.HeaderFields.isEmpty() || !data.FooterFields.isEmpty()) && !format.Sql.isEmpty()) {
        const BoundQuery q = BindParameters(format.Sql, parameters);
        const db::Result<db::Record> row = db::firstRow(q.sql, q.args);
        if (!row)
            return row.error();
        if (row->empty())
            return {};  // no header row: no field values and no list
        // Values are added in the order of the names, so one index serves both lists.
        for (const QString& name : std::as_const(data.HeaderFields))
            data.HeaderValues << valueText(*row, name);
        for (const QString& name : std::as_const(data.FooterFields))
            data.FooterValues << valueText(*row, name);
    }

    if (!data.ListFields.isEmpty() && !format.LSql.isEmpty()) {
        QString listSql = format.LSql;
        listSql.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        const BoundQuery q = BindParameters(listSql, parameters);
        // The totals grow while the rows are read and so cover the whole print, not a page. After
        // a failure part way the rows and sums read so far remain and PageCount stays 1.
        const db::Status read = db::forEach(q.sql, q.args, [&data](const db::Rows& row) {
            QStringList texts;
            for (const QString& name : std::as_const(data.ListFields))
                texts << valueText(row, name);
            data.ListRows << texts;
            for (PrintTotal& total : data.Totals)
                total.sum += valueNumber(row, total.column);
        });
        if (!read)
            return read;
    }

    data.PageCount = PagesFor(data.ListRows.size(), rowsPerPage);
    return {};
}

}  // namespace output
