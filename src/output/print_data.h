#pragma once
// The data of one print of a format, prepared from the format's two queries
// and its elements before the pages are drawn, and the page layout it is
// drawn with.
#include <QList>
#include <QString>
#include <QStringList>

#include "db/result.h"
#include "output/print_format.h"

namespace output {

// Millimetres, except RowsPerPage. The format's bands give the layout: the
// list starts below the header band (头部), each list row is 列表 high and the
// footer band (底部) sits at the bottom of the page, whose height is the
// printable height of the paper in the printer.
struct PrintLayout {
    int RowsPerPage = 1;  // always at least 1
    double ListTop = 0;
    double RowHeight = 0;
    double PageHeight = 0;
    double FooterHeight = 0;
    bool operator==(const PrintLayout&) const = default;
};

// The layout of `format` on a page `pageHeight` millimetres high: as many
// rows as fit between the header and the footer band, and at least one (also
// for a design whose list rows have no height).
PrintLayout LayoutFor(const PrintFormat& format, double pageHeight);

// Pages for `rows` list rows at `rowsPerPage` a page, at least 1.
int PagesFor(qsizetype rows, int rowsPerPage);

// A "列表线段": vertical ones use L; horizontal ones T (offset in the row), L and W.
struct ListLine {
    double T = 0;
    double L = 0;
    double W = 0;
    // Nothing when the stored number overflows.
    std::optional<double> style = 0;  // drawing style number (the number in 字号 minus 1)
    std::optional<double> width = 0;  // device pixels (the number in 字体 times 4)
};

// A "合计" or "底部合计" element and the sum of its list column.
struct PrintTotal {
    int element = 0;  // numbered from 1
    QString column;
    double sum = 0;
};

struct PrintData {
    QList<PrintParameter> PrintParameters;
    QStringList HeaderFields;
    QStringList HeaderValues;  // empty when the header query returned no row
    QStringList FooterFields;
    QStringList FooterValues;
    QStringList ListFields;
    // One value per name of ListFields; a value may hold any character.
    QList<QStringList> ListRows;
    QList<PrintElement> ListColumns;
    QList<ListLine> ListVerticalLines;
    QList<ListLine> ListHorizontalLines;
    QList<PrintTotal> Totals;
    int PageCount = 1;

    // The format has a list when it names at least one list field.
    bool hasList() const { return !ListFields.isEmpty(); }
};

// Builds the print data of `format` from empty: sorts its elements, runs the
// header query for the fields and the list query for the list rows and the
// totals, each with the caller's parameters bound, and counts the pages at
// `rowsPerPage`. On a database error the data is left as far as it got.
db::Status PreparePrintData(const PrintFormat& format, const QList<PrintElement>& elements,
                            const QList<PrintParameter>& parameters, int rowsPerPage, PrintData& data);

}  // namespace output
