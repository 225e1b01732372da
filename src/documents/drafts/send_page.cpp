#include "documents/drafts/send_page.h"

#include <QRegularExpression>

namespace documents {

namespace {

constexpr auto kAnyCase = Qt::CaseInsensitive;

const QString kTextAreaStyle = QStringLiteral(
    "style=\"PADDING-BOTTOM: 1.5mm; PADDING-TOP: 1.5mm; BORDER-RIGHT-WIDTH: 0px; PADDING-LEFT: 1.5mm;"
    " PADDING-RIGHT: 1.5mm; WIDTH: 100%;");

// The ">" that closes the start tag opening at `from`; a ">" inside a quoted
// attribute value does not count. -1 when the tag is not closed.
qsizetype TagEnd(const QString& html, qsizetype from) {
    QChar quote;
    for (qsizetype k = from; k < html.size(); ++k) {
        const QChar c = html.at(k);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if ((c == u'"' || c == u'\'') && k > 0 && html.at(k - 1) == u'=') {
            quote = c;
        } else if (c == u'>') {
            return k;
        }
    }
    return -1;
}

// Where attribute `name` followed by "=" starts in a start tag, in any letter
// case; only at the start of an attribute (after a blank). -1 when absent.
qsizetype AttributeAt(const QString& tag, const QString& name) {
    const QString key = name + u'=';
    for (qsizetype at = tag.indexOf(key, 0, kAnyCase); at >= 0; at = tag.indexOf(key, at + 1, kAnyCase))
        if (at > 0 && tag.at(at - 1).isSpace())
            return at;
    return -1;
}

// The value of attribute `name`: between its quotes, or unquoted up to the
// next blank or ">". Empty when absent.
QString AttributeValue(const QString& tag, const QString& name) {
    const qsizetype at = AttributeAt(tag, name);
    if (at < 0)
        return QString();
    const qsizetype start = at + name.size() + 1;
    if (start >= tag.size())
        return QString();
    const QChar first = tag.at(start);
    if (first == u'"' || first == u'\'') {
        const qsizetype close = tag.indexOf(first, start + 1);
        return close < 0 ? tag.mid(start + 1) : tag.mid(start + 1, close - start - 1);
    }
    qsizetype end = start;
    while (end < tag.size() && !tag.at(end).isSpace() && tag.at(end) != u'>')
        ++end;
    return tag.mid(start, end - start);
}

// True when the start tag carries the bare attribute `name` (such as
// "selected" or "selected=\"\"").
bool HasAttribute(const QString& tag, const QString& name) {
    static const QRegularExpression kName(QStringLiteral("\\s([A-Za-z-]+)"));
    for (auto it = kName.globalMatch(tag); it.hasNext();)
        if (it.next().captured(1).compare(name, kAnyCase) == 0)
            return true;
    return false;
}

// "style=" + the opening double quote + the style text, without the closing
// quote; empty when the tag has no double-quoted style.
QString StyleOf(const QString& tag) {
    const qsizetype at = AttributeAt(tag, QStringLiteral("style"));
    if (at < 0 || at + 6 >= tag.size() || tag.at(at + 6) != u'"')
        return QString();
    const qsizetype close = tag.indexOf(u'"', at + 7);
    return close < 0 ? tag.mid(at) : tag.mid(at, close - at);
}

// The value of a style property: after its colon up to ";" or the end.
QString PropertyOf(const QString& style, const QString& property) {
    const qsizetype at = style.indexOf(property, 0, kAnyCase);
    if (at < 0)
        return QString();
    const qsizetype start = at + property.size();
    qsizetype end = start;
    while (end < style.size() && style.at(end) != u';' && style.at(end) != u'"')
        ++end;
    return style.mid(start, end - start);
}

QString StyleOrNothing(const QString& style) { return style.isEmpty() ? QString() : style + u'"'; }

// The length of the character reference ("&amp;", "&#39;") at `k` of `text`; 0 when none starts there.
qsizetype EntityAt(const QString& text, qsizetype k) {
    static const QRegularExpression kEntity(QStringLiteral("&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"));
    const QRegularExpressionMatch m = kEntity.match(text, k, QRegularExpression::NormalMatch,
                                                    QRegularExpression::AnchorAtOffsetMatchOption);
    return m.hasMatch() ? m.capturedLength() : 0;
}

// A password's value as the field showed it: one dot per character, a
// character reference counting as one.
QString Dots(const QString& value) {
    QString dots;
    for (qsizetype k = 0; k < value.size(); ++k) {
        if (value.at(k) == u'&')
            k += qMax<qsizetype>(1, EntityAt(value, k)) - 1;
        else if (value.at(k).isHighSurrogate() && k + 1 < value.size() && value.at(k + 1).isLowSurrogate())
            ++k;
        dots += QChar(0x25CF);
    }
    return dots;
}

}  // namespace

QString HtmlText(const QString& text) { return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;")); }

QString HtmlTextKeepingEntities(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype k = 0; k < value.size(); ++k) {
        const QChar c = value.at(k);
        if (c == u'&') {
            out += EntityAt(value, k) > 0 ? QStringLiteral("&") : QStringLiteral("&amp;");
        } else if (c == u'<') {
            out += QStringLiteral("&lt;");
        } else if (c == u'>') {
            out += QStringLiteral("&gt;");
        } else if (c == u'"') {
            out += QStringLiteral("&quot;");
        } else if (c == u'\'') {
            out += QStringLiteral("&#39;");
        } else {
            out += c;
        }
    }
    return out;
}

void FillSendingPlaceholders(QString& page, const QList<std::pair<QString, QString>>& values) {
    for (const auto& [placeholder, value] : values)
        page.replace(placeholder, HtmlText(value));
}

void FormFreezer::获取input信息(const QString& tag) {
    HtmlFieldStyle = StyleOf(tag);
    HtmlFieldValue = AttributeValue(tag, QStringLiteral("value"));
}

void FormFreezer::获取TEXTAREA(QString& element) {
    const qsizetype startEnd = TagEnd(element, 0);
    const QString startTag = startEnd < 0 ? element : element.left(startEnd + 1);
    const QString style = StyleOf(startTag);
    HtmlFieldStyle.clear();
    if (!style.isEmpty()) {
        HtmlFieldStyle = kTextAreaStyle;
        const std::pair<const char*, const char*> properties[] = {
            {"FONT-FAMILY:", " FONT-FAMILY:"}, {"FONT-SIZE:", " FONT-SIZE:"}, {"COLOR:", " COLOR:"}};
        for (const auto& [find, write] : properties)
            if (const QString value = PropertyOf(style, QString::fromLatin1(find)); !value.isEmpty())
                HtmlFieldStyle += QString::fromLatin1(write) + value + u';';
    }
    // The content runs from the start tag to the "<" of the end tag.
    const qsizetype from = startEnd < 0 ? element.size() : startEnd + 1;
    element = element.mid(from, qMax<qsizetype>(0, element.size() - 1 - from));
    // Our engine writes line ends as a line feed alone.
    HtmlFieldLines = QString(element).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
}

void FormFreezer::获取SELECT(QString& element) {
    const qsizetype startEnd = TagEnd(element, 0);
    if (startEnd < 0)
        return;
    // The span carries the list's attributes; one blank after the tag stays.
    qsizetype headEnd = startEnd + 1;
    if (headEnd < element.size() && element.at(headEnd) == u' ')
        ++headEnd;
    const QString head = QStringLiteral("<SPAN") + element.mid(7, headEnd - 7);
    QString shown;
    for (const QString& piece :
         element.mid(startEnd + 1).split(QStringLiteral("</OPTION"), Qt::KeepEmptyParts, kAnyCase)) {
        const qsizetype option = piece.indexOf(QStringLiteral("<OPTION"), 0, kAnyCase);
        if (option < 0)
            continue;
        const qsizetype optionEnd = TagEnd(piece, option);
        if (optionEnd < 0)
            continue;
        if (HasAttribute(piece.mid(option, optionEnd - option + 1), QStringLiteral("selected"))) {
            shown = piece.mid(optionEnd + 1);
            break;
        }
    }
    element = head + shown + QStringLiteral("</SPAN>");
}

QString FormFreezer::发送网页内容(QString& page) {
    // One pass over the page: what lies between the fields is copied, each
    // field written frozen. Every INPUT becomes a span showing its value, a
    // password's as dots; check boxes and radio buttons stay, the chosen ones
    // marked, and a hidden field stays unseen. Each text area becomes a
    // paragraph of its lines, each drop-down list a span of its chosen option.
    // A field of a kind whose tag or element does not end leaves the fields
    // of that kind as they stand from there on.
    QString out;
    out.reserve(page.size());
    bool inputs = true;
    bool areas = true;
    bool lists = true;
    qsizetype copied = 0;  // the page before this is written
    const auto copyTo = [&](qsizetype end) { out += QStringView(page).mid(copied, end - copied); };
    for (qsizetype i = page.indexOf(u'<'); i >= 0;) {
        const QStringView at = QStringView(page).mid(i);
        qsizetype next = i + 1;
        if (inputs && at.startsWith(u"<INPUT", kAnyCase)) {
            const qsizetype g = TagEnd(page, i);
            if (g < 0) {
                inputs = false;
            } else {
                const QString tag = page.mid(i, g - i + 1);
                const QString type = AttributeValue(tag, QStringLiteral("type"));
                const auto is = [&type](const char* kind) { return type.compare(QLatin1String(kind), kAnyCase) == 0; };
                if (!is("checkbox") && !is("radio") && !is("hidden")) {
                    获取input信息(tag);
                    copyTo(i);
                    out += QStringLiteral("<SPAN ") + StyleOrNothing(HtmlFieldStyle) + u'>';
                    out += is("password") ? Dots(HtmlFieldValue) : HtmlTextKeepingEntities(HtmlFieldValue);
                    out += QStringLiteral("</SPAN>");
                    copied = next = g + 1;
                }
            }
        } else if (areas && at.startsWith(u"<TEXTAREA", kAnyCase)) {
            const qsizetype e = page.indexOf(QStringLiteral("</"), i);
            if (e < 0) {
                areas = false;
            } else {
                QString element = page.mid(i, e - i + 1);
                获取TEXTAREA(element);
                copyTo(i);
                out += QStringLiteral("<P ") + StyleOrNothing(HtmlFieldStyle) + u'>';
                for (const QString& line : HtmlFieldLines)
                    out += QString(line).replace(u' ', QStringLiteral("&nbsp;")) + QStringLiteral("<br />");
                out += QStringLiteral("</P>");
                // An end tag that never closes takes the rest of the page with it.
                const qsizetype endTagEnd = page.indexOf(u'>', e);
                copied = next = endTagEnd < 0 ? page.size() : endTagEnd + 1;
            }
        } else if (lists && at.startsWith(u"<SELECT", kAnyCase)) {
            const qsizetype e = page.indexOf(QStringLiteral("</SELECT>"), i, kAnyCase);
            if (e < 0) {
                lists = false;
            } else {
                QString element = page.mid(i, e - i);
                获取SELECT(element);
                if (element.startsWith(QStringLiteral("<SELECT"), kAnyCase)) {
                    lists = false;  // a start tag that never closes
                } else {
                    copyTo(i);
                    out += element;
                    copied = next = e + 9;
                }
            }
        }
        i = next < page.size() ? page.indexOf(u'<', next) : -1;
    }
    copyTo(page.size());
    page = out;
    return page;
}

}  // namespace documents
