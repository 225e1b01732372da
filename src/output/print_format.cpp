/*
 * Reads stored print formats and their elements from the database and converts the text forms
 * around them: parameter lists, queries with markers, and pictures written as numbers. The central
 * piece walks a stored query once, tells constants, quoted names, comments and plain text apart,
 * and puts a placeholder where a known parameter's marker stood. The values travel beside the
 * statement in the order of their placeholders, so both must be appended together.
 */
#include "output/print_format.h"

#include "db/query.h"
#include "output/print_value_format.h"

namespace output {

namespace {

const QString kMarkerOpen = QStringLiteral("&【");
const QString kMarkerClose = QStringLiteral("】&");

const PrintParameter* parameterNamed(const QList<PrintParameter>& parameters, const QString& name) {
    // The match is exact, case included. The pointer leads into the caller's list and holds while
    // that list is unchanged.
    for (const PrintParameter& p : parameters)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Replaces the markers of known parameters inside a string constant by their values.
QString withValues(const QString& text, const QList<PrintParameter>& parameters, bool* replaced) {
    // An inserted value is not scanned again, so a marker inside a value stays plain text.
    // `replaced` is never reset here; the caller must start it at false.
    QString out;
    int i = 0;
    while (i < text.size()) {
        if (text.mid(i, 2) == kMarkerOpen) {
            const int end = text.indexOf(kMarkerClose, i + 2);
            if (end >= 0) {
                if (const PrintParameter* p = parameterNamed(parameters, text.mid(i + 2, end - i - 2))) {
                    out += ParameterValue(p->value);
                    *replaced = true;
                    i = end + 2;
                    continue;
                }
            }
            // For an unknown or unclosed marker just the two opening characters are copied and the
            // scan goes on right behind them, so a known marker further inside is still found.
            out += kMarkerOpen;
            i += 2;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// Whether `c` can be part of a name (so an N before a quote ends a name).
bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#') ||
           c == QLatin1Char('$');
}

// The end (one past) of a quoted part that starts at `start`; a doubled
// closing character stands for itself. An unclosed part runs to the end.
int quotedEnd(const QString& sql, int start, QChar close, bool* closed = nullptr) {
    // For 'it''s' starting at 0, the pair at 3 and 4 is skipped and the quote at 6 closes, so the
    // result is 7.
    int j = start + 1;
    while (j < sql.size()) {
        if (sql[j] == close) {
            if (j + 1 < sql.size() && sql[j + 1] == close) {
                j += 2;
                continue;
            }
            if (closed)
                *closed = true;
            return j + 1;
        }
        ++j;
    }
    if (closed)
        *closed = false;
    return int(sql.size());
}

}  // namespace

bool IsListColumn(const PrintElement& element) {
    return (element.类别.contains(kind::列表) && element.类别 != kind::列表线段) || element.类别 == kind::序号;
}

QList<PrintParameter> ParseParameterItem(const QString& item) {
    QList<PrintParameter> out;
    const QStringList pieces = item.split(QStringLiteral("{}"));
    for (int i = 1; i < pieces.size(); ++i) {
        // The first "|@|" separates, so a value may contain another. "{}a|@|1{}b" gives a with the
        // value 1 and b with an empty value.
        const int sep = pieces[i].indexOf(QStringLiteral("|@|"));
        if (sep < 0)
            out.append({pieces[i], QString()});
        else
            out.append({pieces[i].left(sep), pieces[i].mid(sep + 3)});
    }
    return out;
}

QString ParameterItem(const QList<PrintParameter>& parameters) {
    QString item;
    // Reading this text back gives the same list as long as no name or value contains "{}" and no
    // name contains "|@|".
    for (const PrintParameter& p : parameters)
        item += QStringLiteral("{}") + p.name + QStringLiteral("|@|") + p.value;
    return item;
}

QString ParameterValue(const QString& valueText) {
    // The length test keeps a lone quote from counting as both ends. One outer pair is removed;
    // quotes further inside stay.
    if (valueText.size() >= 2 && valueText.startsWith(QLatin1Char('\'')) && valueText.endsWith(QLatin1Char('\'')))
        return valueText.mid(1, valueText.size() - 2);
    return valueText;
}

BoundQuery BindParameters(const QString& storedSql, const QList<PrintParameter>& parameters) {
    BoundQuery q;
    const QString& sql = storedSql;
    int i = 0;
    // Constants, quoted names and comments are tested before the bare marker, so each is passed
    // over as a unit. "ID = &【a】&" with a given as '0012' becomes "ID = ?" with the argument 0012.
    while (i < sql.size()) {
        const QChar c = sql[i];
        // N'…' is a Unicode constant; the N belongs to it unless it ends a name.
        const bool unicodeConstant = (c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < sql.size() &&
                                     sql[i + 1] == QLatin1Char('\'') && (i == 0 || !isNameCharacter(sql[i - 1]));
        if (c == QLatin1Char('\'') || unicodeConstant) {
            const int quote = unicodeConstant ? i + 1 : i;
            bool closed = false;
            const int end = quotedEnd(sql, quote, QLatin1Char('\''), &closed);
            // `end` is one past the closing quote, so a closed constant loses two quotes and an
            // unclosed one just the first: 'ab' at 0 has end 4 and length 4 - 0 - 2 = 2.
            QString content = sql.mid(quote + 1, end - quote - (closed ? 2 : 1));
            // Doubled quotes are reduced before the values go in: a bound value is not parsed as
            // SQL, so a parameter's own doubled quotes must stay as they are.
            content.replace(QStringLiteral("''"), QStringLiteral("'"));
            bool replaced = false;
            const QString value = withValues(content, parameters, &replaced);
            if (replaced) {
                // A bound text is Unicode on both engines, so the N goes with the constant.
                q.sql += QLatin1Char('?');
                q.args << value;
            } else {
                q.sql += sql.mid(i, end - i);
            }
            i = end;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const int end = quotedEnd(sql, i, c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']'));
            q.sql += sql.mid(i, end - i);
            i = end;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            int end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? int(sql.size()) : end;
            q.sql += sql.mid(i, end - i);
            i = end;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            int end = sql.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? int(sql.size()) : end + 2;
            q.sql += sql.mid(i, end - i);
            i = end;
        } else if (sql.mid(i, 2) == kMarkerOpen) {
            const int end = sql.indexOf(kMarkerClose, i + 2);
            const PrintParameter* p = end < 0 ? nullptr : parameterNamed(parameters, sql.mid(i + 2, end - i - 2));
            if (p) {
                q.sql += QLatin1Char('?');
                q.args << ParameterValue(p->value);
                i = end + 2;
            } else {
                q.sql += kMarkerOpen;
                i += 2;
            }
        } else {
            q.sql += c;
            ++i;
        }
    }
    return q;
}

QImage PictureFromText(const QString& text, const QSize& size, const QColor& background) {
    // At least one pixel each way, since a QImage without width or height is null and has nothing
    // to fill.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(background);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Two ended lines split into three pieces, the last one empty, so the limit of size - 2 reads
    // just the first line.
    for (int y = 0; y < lines.size() - 2 && y < size.height(); ++y) {
        const QStringList values = lines[y].split(QLatin1Char(' '));
        for (int x = 0; x < values.size() - 1 && x < size.width(); ++x) {
            const std::optional<double> v = LeadingNumber(values[x]);
            const std::optional<qint64> rounded = v && *v >= 0 ? RoundHalfEven(*v) : std::nullopt;
            if (!rounded)
                continue;
            // Bits above the lower 24 are dropped and the lowest byte is red: 255 gives pure red,
            // 65280 pure green.
            const qint64 colour = *rounded & 0xFFFFFF;
            image.setPixel(x, y, qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
        }
    }
    return image;
}

db::Result<QList<PrintFormat>> LoadPrintFormats(const QString& windowName, const QString& deptCode) {
    QList<PrintFormat> formats;
    // The column numbers below follow the order of the SELECT list, so both must change together.
    // An empty code or window name gives the pattern "%%", which matches any text except Null.
    const db::Status read = db::forEach(
        QStringLiteral(
            "SELECT ID, 格式名称, 使用部门, 窗体名称, Sql, LSql, LOrder, 预览条件, 说明, PaperHeight, PaperWidth, "
            "头部, 列表, 底部 FROM 自定义打印格式"
            " WHERE (使用部门 LIKE ? OR 使用部门 IS NULL) AND 窗体名称 LIKE ? ORDER BY 格式名称"),
        {QStringLiteral("%") + deptCode + QStringLiteral("%"), QStringLiteral("%") + windowName + QStringLiteral("%")},
        [&formats](const db::Rows& row) {
            PrintFormat f;
            f.ID = row.text(0);
            f.格式名称 = row.text(1);
            f.使用部门 = row.text(2);
            f.窗体名称 = row.text(3);
            f.Sql = row.text(4);
            f.LSql = row.text(5);
            f.LOrder = row.text(6);
            f.预览条件 = row.text(7);
            f.说明 = row.text(8);
            f.PaperHeight = row.toDouble(9);
            f.PaperWidth = row.toDouble(10);
            f.头部 = row.toDouble(11);
            f.列表 = row.toDouble(12);
            f.底部 = row.toDouble(13);
            formats.append(f);
        });
    if (!read)
        return read.error();
    return formats;
}

db::Result<QList<PrintElement>> LoadPrintElements(qint64 formatId) {
    QList<PrintElement> elements;
    // The order by ID matters beyond drawing: an element's position in this list is the number
    // under which its total and its table rows are kept.
    const db::Status read = db::forEach(
        QStringLiteral(
            "SELECT ID, 格式ID, 类别, 名称, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, "
            "FormatString, 对齐, 内容 FROM 自定义打印格式详细 WHERE 格式ID = ? ORDER BY ID"),
        {formatId}, [&elements](const db::Rows& row) {
            PrintElement e;
            e.ID = row.text(0);
            e.类别 = row.text(2);
            e.名称 = row.text(3);
            e.T = row.toDouble(4);
            e.L = row.toDouble(5);
            e.W = row.toDouble(6);
            e.H = row.toDouble(7);
            e.字体 = row.text(8);
            e.字号 = row.text(9);
            e.粗体 = row.toBool(10);
            e.斜体 = row.toBool(11);
            e.下划线 = row.toBool(12);
            e.删除线 = row.toBool(13);
            e.换行 = row.toBool(14);
            e.行间距 = row.toDouble(15);
            e.FormatString = row.text(16);
            e.对齐 = qint16(row.toInt(17));
            e.内容 = row.text(18);
            elements.append(e);
        });
    if (!read)
        return read.error();
    return elements;
}

}  // namespace output
