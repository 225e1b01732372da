#include "platform/xml_edits.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

// One pass from the front: many edits of a long part cost what copying it does.
QString ApplyXmlEdits(QString text, std::vector<XmlEdit> edits) {
    if (edits.empty())
        return text;
    std::stable_sort(edits.begin(), edits.end(), [](const XmlEdit& a, const XmlEdit& b) { return a.pos < b.pos; });
    QString out;
    qsizetype size = text.size();
    for (const XmlEdit& e : edits)
        size += e.text.size() - e.length;
    out.reserve(std::max<qsizetype>(size, 0));
    qsizetype kept = 0;  // text before this is copied or replaced
    for (const XmlEdit& e : edits) {
        if (e.pos > kept)
            out += QStringView(text).mid(kept, e.pos - kept);
        out += e.text;
        kept = std::max(kept, e.pos + e.length);
    }
    if (kept < text.size())
        out += QStringView(text).mid(kept);
    return out;
}

QString XmlEscaped(QStringView text, bool attribute) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSurrogate()) {
            // A whole pair is a character XML allows; half of one is not.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                out.append(c).append(text.at(++i));
            else
                out += QChar::ReplacementCharacter;
            continue;
        }
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += attribute ? QLatin1String("&quot;") : QLatin1String("\""); break;
        case '\t': out += attribute ? QLatin1String("&#9;") : QLatin1String("\t"); break;
        case '\n': out += attribute ? QLatin1String("&#10;") : QLatin1String("\n"); break;
        case '\r': out += attribute ? QLatin1String("&#13;") : QLatin1String("\r"); break;
        case 0xFFFE:
        case 0xFFFF: break;  // not characters in XML
        default:
            if (c.unicode() >= 0x20)
                out += c;
        }
    }
    return out;
}

namespace {

char16_t Unit(QByteArrayView text, qsizetype i) { return char16_t(uchar(text[i])); }
char16_t Unit(QStringView text, qsizetype i) { return text[i].unicode(); }
QString Text(QByteArrayView text) { return QString::fromUtf8(text); }
QString Text(QStringView text) { return text.toString(); }

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

template <typename View>
bool StartsWith(View text, qsizetype at, const char* s) {
    for (qsizetype k = 0; s[k]; ++k)
        if (at + k >= text.size() || Unit(text, at + k) != char16_t(s[k]))
            return false;
    return true;
}

// Where the encodings the XML declaration at the start of `text` names lie
// (start, length), in its order; none without a declaration. The reader
// takes each in turn.
template <typename View>
std::vector<std::pair<qsizetype, qsizetype>> DeclaredEncodings(View text) {
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    const qsizetype n = text.size();
    if (!StartsWith(text, 0, "<?xml") || n < 6 || !IsSpace(Unit(text, 5)))
        return spans;
    qsizetype i = 5;
    const auto skipSpace = [&] {
        while (i < n && IsSpace(Unit(text, i)))
            ++i;
    };
    for (;;) {
        skipSpace();
        const qsizetype name = i;
        while (i < n && !IsSpace(Unit(text, i)) && Unit(text, i) != u'=' && Unit(text, i) != u'?' &&
               Unit(text, i) != u'>' && Unit(text, i) != u'"' && Unit(text, i) != u'\'')
            ++i;
        const qsizetype nameEnd = i;
        skipSpace();
        if (nameEnd == name || i >= n || Unit(text, i) != u'=')
            break;
        ++i;
        skipSpace();
        if (i >= n || (Unit(text, i) != u'"' && Unit(text, i) != u'\''))
            break;
        const char16_t quote = Unit(text, i++);
        const qsizetype value = i;
        while (i < n && Unit(text, i) != quote)
            ++i;
        if (i >= n)
            break;
        if (nameEnd - name == 8 && StartsWith(text, name, "encoding"))
            spans.emplace_back(value, i - value);
        ++i;
    }
    return spans;
}

template <typename View>
std::vector<QString> DeclaredEncodingNames(View text) {
    std::vector<QString> names;
    for (const auto& [start, length] : DeclaredEncodings(text))
        names.push_back(Text(text.sliced(start, length)));
    return names;
}

// The encoding the XML reader starts from: the one its first bytes show (a
// byte order mark, or how the '<' it starts with is written), else UTF-8.
QStringConverter::Encoding ShownEncoding(const QByteArray& xml) {
    return QStringConverter::encodingForData(xml, u'<').value_or(QStringConverter::Utf8);
}

bool Utf16(QStringConverter::Encoding encoding) {
    return encoding == QStringConverter::Utf16 || encoding == QStringConverter::Utf16LE ||
           encoding == QStringConverter::Utf16BE;
}

// Scans the markup: counts the attributes of each start tag (the '=' signs
// outside quoted values) and the namespace declarations among them, and
// follows how deep each element lies. Comments, character data sections,
// processing instructions, declarations and end tags carry no attributes.
// Where the text is no XML the reader stops, so what is counted there
// needs only to be no less than what the reader would see.
template <typename View>
std::optional<QString> MarkupFault(View text) {
    const qsizetype n = text.size();
    int line = 1;
    // Past the next `close` from `at`, counting lines.
    auto past = [&](qsizetype at, const char* close) {
        for (; at < n; ++at) {
            if (Unit(text, at) == char16_t(close[0]) && StartsWith(text, at, close))
                return at + qsizetype(std::strlen(close));
            if (Unit(text, at) == u'\n')
                ++line;
        }
        return n;
    };
    std::vector<int> declared;  // namespace declarations of each open element, innermost last
    int inForce = 0;
    for (qsizetype i = 0; i < n;) {
        const char16_t c = Unit(text, i);
        if (c == u'\n')
            ++line;
        const char16_t next = c == u'<' && i + 1 < n ? Unit(text, i + 1) : 0;
        if (c != u'<') {
            ++i;
        } else if (next == u'!' && StartsWith(text, i, "<!--")) {
            i = past(i + 4, "-->");
        } else if (next == u'!' && StartsWith(text, i, "<![CDATA[")) {
            i = past(i + 9, "]]>");
        } else if (next == u'?') {
            i = past(i + 2, "?>");
        } else if (next == u'!' && StartsWith(text, i, "<!DOCTYPE")) {
            return QStringLiteral("第 %1 行：含有文档类型声明").arg(line);
        } else if (next == u'!') {
            i = past(i + 2, ">");
        } else if (next == u'/') {
            i = past(i + 2, ">");
            if (!declared.empty()) {
                inForce -= declared.back();
                declared.pop_back();
            }
        } else {
            const int startLine = line;
            int attributes = 0, declarations = 0;
            char16_t quote = 0;
            qsizetype name = -1;  // where the last name outside values starts
            bool inName = false;
            for (++i; i < n; ++i) {
                const char16_t t = Unit(text, i);
                if (t == u'\n')
                    ++line;
                if (quote) {
                    if (t == quote)
                        quote = 0;
                    continue;
                }
                if (t == u'>' || t == u'<')
                    break;  // a '<' here is no XML: the reader stops at it
                const bool nameChar = !IsSpace(t) && t != u'=' && t != u'"' && t != u'\'';
                if (nameChar && !inName)
                    name = i;
                inName = nameChar;
                if (t == u'"' || t == u'\'') {
                    quote = t;
                } else if (t == u'=') {
                    if (++attributes > kMaxXmlAttributes)
                        return QStringLiteral("第 %1 行：一个元素带有超过 %2 个属性")
                            .arg(startLine)
                            .arg(kMaxXmlAttributes);
                    // "xmlns" or "xmlns:prefix"
                    if (name >= 0 && StartsWith(text, name, "xmlns") &&
                        (name + 5 == i || Unit(text, name + 5) == u':' || IsSpace(Unit(text, name + 5))))
                        ++declarations;
                }
            }
            if (int(declared.size()) + 1 > kMaxXmlDepth)
                return QStringLiteral("第 %1 行：元素的嵌套超过 %2 层").arg(startLine).arg(kMaxXmlDepth);
            if (inForce + declarations > kMaxXmlNamespaces)
                return QStringLiteral("第 %1 行：同时生效的命名空间声明超过 %2 个")
                    .arg(startLine)
                    .arg(kMaxXmlNamespaces);
            if (i < n && Unit(text, i) == u'>') {
                if (Unit(text, i - 1) != u'/') {
                    declared.push_back(declarations);
                    inForce += declarations;
                }
                ++i;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> XmlPartFault(const QByteArray& xml) {
    // The reader decodes the text as its first bytes show (a byte order mark,
    // or how the '<' it starts with is written), UTF-8 when they show
    // nothing; then, from the start again, as each encoding its declaration
    // names.
    const QStringConverter::Encoding shown = ShownEncoding(xml);
    if (shown == QStringConverter::Utf32BE || shown == QStringConverter::Utf32LE)
        return QStringLiteral("第 1 行：使用的编码 UTF-32 不是 UTF-8 或 UTF-16");
    const bool wide = shown != QStringConverter::Utf8;
    QString decoded;
    QByteArrayView bytes(xml);
    if (wide)
        decoded = QStringDecoder(shown).decode(xml);
    else if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const std::vector<QString> declared =
        wide ? DeclaredEncodingNames(QStringView(decoded)) : DeclaredEncodingNames(bytes);
    for (const QString& name : declared) {
        const bool utf8 = name.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
        if (!utf8 && name.compare(QLatin1String("UTF-16"), Qt::CaseInsensitive) != 0)
            return QStringLiteral("第 1 行：声明的编码 %1 不是 UTF-8 或 UTF-16").arg(name.left(40));
        if (utf8 == wide)
            return QStringLiteral("第 1 行：声明的编码 %1 与文字的编码 %2 不符")
                .arg(name, wide ? QLatin1String("UTF-16") : QLatin1String("UTF-8"));
    }
    if (wide && !declared.empty()) {
        // Declared UTF-16, it is read by its byte order mark, else in this
        // machine's byte order, which need not be the one it is written in.
        decoded = QStringDecoder(QStringConverter::Utf16).decode(xml);
        if (!decoded.startsWith(QLatin1String("<?xml")))
            return QStringLiteral("第 1 行：声明的编码 %1 与文字的字节顺序不符").arg(declared.back());
    }
    return wide ? MarkupFault(QStringView(decoded)) : MarkupFault(bytes);
}

QByteArray XmlPartInUtf8(const QByteArray& xml) {
    const QStringConverter::Encoding shown = ShownEncoding(xml);
    if (!Utf16(shown))
        return xml;
    // Read as the reader reads it: where a declaration names UTF-16 the
    // fault check has made sure the byte order is the one shown.
    const QString text = QStringDecoder(shown).decode(xml);
    std::vector<XmlEdit> edits;
    for (const auto& [start, length] : DeclaredEncodings(QStringView(text)))
        edits.push_back({start, length, QStringLiteral("UTF-8")});
    return ApplyXmlEdits(text, std::move(edits)).toUtf8();
}

QString XmlReadFault(const QXmlStreamReader& reader) {
    QString what;
    switch (reader.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError: what = QStringLiteral("内容不完整"); break;
    case QXmlStreamReader::UnexpectedElementError: what = QStringLiteral("有不应出现的元素"); break;
    case QXmlStreamReader::CustomError: what = reader.errorString(); break;
    default: what = QStringLiteral("不是格式正确的 XML"); break;
    }
    return QStringLiteral("第 %1 行第 %2 列：%3").arg(reader.lineNumber()).arg(reader.columnNumber()).arg(what);
}

}  // namespace platform
