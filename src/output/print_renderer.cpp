/*
 * Draws the prepared print data page by page, in millimetres. On each page the fixed elements of
 * header and footer come first, then the list rows that fit; the row counter carries on to the
 * next page while the line counter starts again at 1. Table elements have their own queries, which
 * must be read before drawing: their rows are stored under the element's number, where the table
 * drawing looks them up. Texts are measured in the printer's current font, so the font has to be
 * set before a text is placed.
 */
#include "output/print_renderer.h"

#include <algorithm>
#include <cmath>

#include "db/query.h"
#include "output/line_start.h"
#include "output/print_value_format.h"
#include "platform/clock.h"

namespace output {

using platform::PagePainter;

namespace {

// A printer setting from a stored number; out-of-range numbers, and numbers
// that overflowed, come back as -1, which the printer refuses, keeping its setting.
int settingOf(std::optional<double> v) {
    // Written as a negated "less than" so that NaN is refused too.
    if (!v || !(std::abs(*v) < 1e6))
        return -1;
    return int(RoundHalfEven(*v).value_or(-1));
}

void setLine(PagePainter& printer, std::optional<double> style, std::optional<double> width) {
    printer.setDrawStyle(settingOf(style));
    printer.setDrawWidth(settingOf(width));
}

bool isFooter(const PrintElement& e) { return e.类别.contains(kind::底部); }

QString pageKind(const QString& kindText) {
    // A leading "底部" is cut off so that a footer element takes the same drawing branch as its
    // header counterpart; the caller works out the shift from the full kind.
    return kindText.startsWith(kind::底部) ? kindText.mid(kind::底部.size()) : kindText;
}

bool flagOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (ReadsAsNumber(t))
        return t.toDouble() != 0;
    return false;
}

// A table element's content: its query, then "{}"-separated sections of
// "|"-separated column values (names, widths, alignments, formats, the total
// row flag, the summed columns, the row height).
struct TableText {
    explicit TableText(const PrintElement& e) : sections(e.内容.split(QStringLiteral("{}"))) {
        // A table keeps its sizes in fields that serve other purposes elsewhere: the column count
        // in 行间距 and the row count in 对齐. A missing section reads as empty text, and a column
        // count out of range becomes 0.
        columns = std::max(0, settingOf(e.行间距));
        rows = e.对齐;
        totalRow = flagOf(sections.value(5));
    }
    QString query() const { return sections.value(0); }
    QStringList list(int section) const { return sections.value(section).split(QLatin1Char('|')); }

    QStringList sections;
    int columns = 0;
    int rows = 0;
    bool totalRow = false;
};

// The placement rule: aligned by 对齐 inside L .. L + W, at the height y.
void place(PagePainter& printer, const PrintElement& e, const QString& text, double y) {
    // With L = 10, W = 50 and a text 20 wide, x is 40 for alignment 1, 25 for 2 and 10 otherwise.
    const double width = printer.textWidth(text);
    double x = e.L;
    if (e.对齐 == 1)
        x = e.L + e.W - width;
    else if (e.对齐 == 2)
        x = e.L + (e.W - width) / 2;
    printer.printAt(x, y, text);
}

QString textOf(const QVariant& value, const PrintElement& e) { return FormatValue(value, e.FormatString); }

// A wrapped field: lines cut where they reach the width W, from x = L.
void printWrapped(PagePainter& printer, const PrintElement& e, const QString& value, double y) {
    if (value.isEmpty())
        return;
    // The step is the height of one Chinese character in the current font times 行间距. FormatString
    // and 对齐 have no effect on wrapped text.
    const double step = printer.textHeight(QStringLiteral("的")) * e.行间距;
    for (const QString& source : value.split(QStringLiteral("\r\n"))) {
        QString piece;
        for (int i = 0; i < source.size(); ++i) {
            // A surrogate pair is added whole, so a cut cannot fall between its halves.
            piece += source[i];
            if (source[i].isHighSurrogate() && i + 1 < source.size())
                piece += source[++i];
            // A full line keeps a closing mark that follows it.
            const bool closingNext = i + 1 < source.size() && StartsNoLine(source.mid(i + 1, 1));
            // The cut comes after the character that reaches W, so a line can run past W by part
            // of that character and by the closing marks it keeps.
            if (printer.textWidth(piece) >= e.W && !closingNext) {
                printer.printAt(e.L, y, piece);
                piece.clear();
                y += step;
            }
        }
        if (!piece.isEmpty())
            printer.printAt(e.L, y, piece);
        // An empty source line prints nothing but still takes its step, so blank lines keep their
        // height.
        y += step;
    }
}

void printField(RenderJob& job, const PrintElement& e, bool footer, double y) {
    const QStringList& fields = footer ? job.data.FooterFields : job.data.HeaderFields;
    const QStringList& values = footer ? job.data.FooterValues : job.data.HeaderValues;
    // A name's position is also the position of its value. A field used twice finds the first
    // entry, which holds the same value.
    const qsizetype i = e.内容.isEmpty() ? -1 : fields.indexOf(e.内容);
    if (i < 0 || i >= values.size())
        return;  // no such field, or the header query found no row
    if (e.换行)
        printWrapped(job.printer, e, values[i], y);
    else
        place(job.printer, e, textOf(values[i], e), y);
}

void elementPass(RenderJob& job, int page) {
    PagePainter& printer = job.printer;
    for (int n = 1; n <= job.elements.size(); ++n) {
        const PrintElement& e = job.elements[n - 1];
        SetElementFont(printer, e);
        const bool footer = isFooter(e);
        // Footer elements measure T from the top of the footer band: on a 297 mm page with a 20 mm
        // band, T = 5 lands at 282.
        const double shift = footer ? job.layout.PageHeight - job.layout.FooterHeight : 0;
        const double y = e.T + shift;
        const QString k = pageKind(e.类别);
        if (k == kind::文字) {
            place(printer, e, e.内容, y);
        } else if (k == kind::时间) {
            place(printer, e, textOf(platform::Clock::now(), e), y);
        } else if (k == kind::页码) {
            place(printer, e, textOf(page, e), y);
        } else if (k == kind::页数) {
            place(printer, e, textOf(job.data.PageCount, e), y);
        } else if (k == kind::字段) {
            printField(job, e, footer, y);
        } else if (k == kind::合计) {
            // Matching by element number keeps two totals of the same column apart. The sum covers
            // the whole list, so it is the same on each page.
            for (const PrintTotal& total : job.data.Totals) {
                if (total.element == n) {
                    place(printer, e, textOf(total.sum, e), y);
                    break;
                }
            }
        } else if (k == kind::图片) {
            if (job.picture)
                printer.paintPicture(job.picture(e.内容, e.W, e.H), e.L, y, e.W, e.H);
        } else if (k == kind::线段) {
            // The style comes from 字体 and the width from 字号, the other way round from the lines of
            // the list. W and H are the end point, not a size.
            setLine(printer, ScaledLeadingNumber(e.字体, 1, -1), ScaledLeadingNumber(e.字号, 4));
            printer.line(e.L, e.T + shift, e.W, e.H + shift);
        } else if (k == kind::表格) {
            if (job.table)
                job.table(n);
            else
                PrintTable(job, n);
        }
    }
}

// The list rows of one page; `row` and `lineOnPage` carry over to the next page.
void listSection(RenderJob& job, int& row, int& lineOnPage) {
    const PrintData& data = job.data;
    const PrintLayout& layout = job.layout;
    PagePainter& printer = job.printer;
    if (!data.hasList())
        return;
    // The vertical lines reach down to the footer band even when the rows do not fill the page.
    for (const ListLine& line : data.ListVerticalLines) {
        setLine(printer, line.style, line.width);
        printer.line(line.L, layout.ListTop, line.L, layout.PageHeight - layout.FooterHeight);
    }
    while (row < data.ListRows.size()) {
        for (const ListLine& line : data.ListHorizontalLines) {
            setLine(printer, line.style, line.width);
            // Unlike the texts below, this counts from the lower edge of the row: with ListTop 40,
            // rows of 7 and T = 0, the first row's text starts at 40 and its line lies at 47.
            const double y = line.T + layout.ListTop + lineOnPage * layout.RowHeight;
            printer.line(line.L, y, line.W, y);
        }
        for (const PrintElement& c : data.ListColumns) {
            SetElementFont(printer, c);
            const double y = layout.ListTop + c.T + (lineOnPage - 1) * layout.RowHeight;
            if (c.类别 == kind::列表文字) {
                place(printer, c, c.内容, y);
            } else if (c.类别 == kind::序号) {
                place(printer, c, textOf(row + 1, c), y);
            } else if (c.类别 == kind::列表字段) {
                const qsizetype i = c.内容.isEmpty() ? -1 : data.ListFields.indexOf(c.内容);
                if (i >= 0)
                    place(printer, c, textOf(data.ListRows[row].value(i), c), y);
            }
        }
        ++row;
        ++lineOnPage;
        // The counter has already moved on: at 10 rows a page it is 11 after the tenth row, which
        // starts the new page.
        if (lineOnPage > layout.RowsPerPage) {
            printer.newPage();
            lineOnPage = 1;
            break;
        }
    }
}

double numberOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QString)
        return ReadsAsNumber(v.toString()) ? v.toString().trimmed().toDouble() : 0;
    return v.toDouble();
}

// One cell text, placed by the column's alignment and centred in the row.
void printCell(PagePainter& printer, const QString& text, double x, double width, const QString& align, double y,
               double rowHeight) {
    // For a cell at 20, 30 wide, with a text of 10, x is 39.5 for alignment 1, 30 for 2 and 20.5
    // for 0 or none. The height of a fixed character, not of the text, keeps the cells of a row
    // level.
    const double textWidth = printer.textWidth(text);
    const QString a = align.trimmed();
    if (a == QLatin1String("1"))
        printer.setCurrentX(x + (width - textWidth) - 0.5);
    else if (a == QLatin1String("2"))
        printer.setCurrentX(x + (width - textWidth) / 2);
    else if (a.isEmpty() || a == QLatin1String("0"))
        printer.setCurrentX(x + 0.5);
    // any other alignment goes on where the previous text ended
    printer.setCurrentY(y + (rowHeight - printer.textHeight(QStringLiteral("单"))) / 2);
    printer.print(text);
}

}  // namespace

void SetElementFont(PagePainter& printer, const PrintElement& element) {
    printer.setFontName(element.字体);
    // A size that is neither empty nor a number sets nothing, so the size in force before stays.
    if (element.字号.isEmpty())
        printer.setFontSize(9);
    else if (ReadsAsNumber(element.字号))
        printer.setFontSize(element.字号.trimmed().toDouble());
    printer.setFontBold(element.粗体);
    printer.setFontItalic(element.斜体);
    printer.setFontUnderline(element.下划线);
    printer.setFontStrikethru(element.删除线);
}

void RenderPages(RenderJob& job) {
    if (job.elements.isEmpty())
        return;
    job.printer.setScaleMode(platform::ScaleMode::Millimetre);
    int page = 1;
    int row = 0;
    int lineOnPage = 1;
    // With 21 rows at 10 a page, `row` stands at 10, 20 and 21 after the three pages. PageCount
    // must be counted with the layout's RowsPerPage; a lower count would end the print before the
    // remaining rows.
    for (;;) {
        elementPass(job, page);
        listSection(job, row, lineOnPage);
        ++page;
        // The last page is the one that took the last list row.
        if (page > job.data.PageCount || !job.data.hasList() || row >= job.data.ListRows.size())
            break;
    }
    job.printer.endDoc();
}

void ReadTables(RenderJob& job) {
    for (int n = 1; n <= job.elements.size(); ++n) {
        const PrintElement& e = job.elements[n - 1];
        if (pageKind(e.类别) != kind::表格)
            continue;
        const TableText table(e);
        if (table.query().trimmed().isEmpty())
            continue;
        // The entry is made before the query runs and stays without a value when the query fails.
        // A query without rows gets an empty list instead, and its total row is still drawn.
        std::optional<QList<QVariantList>>& read = job.tableRows[n];
        const BoundQuery q = BindParameters(table.query(), job.data.PrintParameters);
        auto result = db::select(q.sql, q.args);
        if (!result) {
            job.errors << result.error();
            continue;
        }
        // The row limit is kept while reading, so the query runs as it was written.
        const int limit = table.totalRow ? table.rows - 1 : table.rows;
        const QStringList names = table.list(1);
        QList<int> at;
        // A column without a name, or one the result does not have, is marked -1 and gives an
        // empty cell.
        for (int c = 0; c < table.columns; ++c)
            at << (names.value(c).isEmpty() ? -1 : result->indexOf(names.value(c)));
        read.emplace();
        // With a total row the last line is kept free, so a table of 5 rows takes 4 records. The
        // limit is tested first, so no record beyond it is fetched.
        for (int r = 0; r < limit && result->next(); ++r) {
            QVariantList values;
            for (int c = 0; c < table.columns; ++c)
                values << (at[c] < 0 ? QVariant() : result->value(at[c]));
            *read << values;
        }
        // Rows read before the error stay in the list and are drawn.
        if (result->error())
            job.errors << *result->error();
    }
}

void PrintTable(RenderJob& job, int element) {
    if (element < 1 || element > job.elements.size())
        return;
    const PrintElement& e = job.elements[element - 1];
    PagePainter& printer = job.printer;

    const double top = e.类别.contains(kind::底部) ? printer.scaleHeight() + e.T - job.layout.FooterHeight : e.T;
    const double left = e.L;
    // A table keeps its line width in FormatString: 1 gives 4 device pixels, counted below as 4 ×
    // 0.2645 = 1.058 mm. The font is not set here; the texts use the one already in force.
    const std::optional<double> lineWidth = ScaledLeadingNumber(e.FormatString, 4);
    printer.setDrawWidth(settingOf(lineWidth));
    const double lineMillimetres = lineWidth.value_or(0) * 0.2645;
    const TableText table(e);
    const int columns = table.columns;
    const int rows = table.rows;
    const bool totalRow = table.totalRow;
    const QStringList widthTexts = table.list(2);
    const QStringList aligns = table.list(3);
    const QStringList patterns = table.list(4);
    const QStringList summedTexts = table.list(6);
    // A size that overflows takes no room.
    const double rowHeight = LeadingNumber(table.sections.value(7)).value_or(0);
    auto width = [&widthTexts](int c) { return LeadingNumber(widthTexts.value(c)).value_or(0); };
    auto summed = [&](int c) { return totalRow && flagOf(summedTexts.value(c)); };

    // For a table, 换行 switches the grid on. The grid covers the full row count, filled or not, and
    // comes before the rows are looked up, so it appears even when the query failed. The top and
    // left edges come last, because the right end is known only once the column widths are added
    // up.
    if (e.换行) {
        double right = left;
        for (int r = 0; r < rows; ++r) {
            const double y = top + r * rowHeight;
            double x = left;
            for (int c = 0; c < columns; ++c) {
                x += width(c);
                printer.line(x, y, x, y + rowHeight);
            }
            printer.line(left + 0.132, y + rowHeight, x, y + rowHeight);
            right = x;
        }
        if (rows <= 0)
            for (int c = 0; c < columns; ++c)
                right += width(c);
        printer.line(left, top, right, top);
        printer.line(left, top, left, top + rows * rowHeight);
    }

    const auto read = job.tableRows.find(element);
    if (read == job.tableRows.end() || !read->second)
        return;  // no query, or it failed
    const QList<QVariantList>& tableRows = *read->second;
    // The sums are local, so they start at 0 each time the table is drawn, once for each page.
    QList<double> totals(std::max(columns, 0), 0.0);
    for (int r = 0; r < tableRows.size(); ++r) {
        const QVariantList& values = tableRows.at(r);
        const double y = top + r * rowHeight;
        double x = left;
        for (int c = 0; c < columns; ++c) {
            QString text;
            const QVariant v = values.value(c);
            if (v.isValid() && !v.isNull()) {
                text = FormatValue(v, patterns.value(c));
                if (summed(c))
                    totals[c] += numberOf(v);
            }
            printCell(printer, text, x, width(c), aligns.value(c), y, rowHeight);
            x += width(c);
        }
    }

    if (totalRow) {
        // The total takes the last line of the table even when fewer records were read: with top
        // 100 and 5 rows of 6 mm it starts at 124, plus the line width and 0.132.
        const double y = top + lineMillimetres + 0.132 + (rows - 1) * rowHeight;
        double x = left;
        for (int c = 0; c < columns; ++c) {
            const QString text = summed(c) ? FormatValue(totals[c], patterns.value(c)) : QString();
            printCell(printer, text, x, width(c), aligns.value(c), y, rowHeight);
            x += width(c);
        }
    }
}

}  // namespace output
