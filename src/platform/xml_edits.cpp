#include "platform/xml_edits.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>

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

// Counts the attributes of each start tag: the '=' signs outside quoted
// values. Comments, character data sections, processing instructions,
// declarations and end tags carry none.
template <typename View>
std::optional<QString> CrowdedElement(View text) {
    const qsizetype n = text.size();
    int line = 1;
    auto startsWith = [&](qsizetype at, const char* s) {
        for (qsizetype k = 0; s[k]; ++k)
            if (at + k >= n || Unit(text, at + k) != char16_t(s[k]))
                return false;
        return true;
    };
    // Past the next `close` from `at`, counting lines.
    auto past = [&](qsizetype at, const char* close) {
        for (; at < n; ++at) {
            if (startsWith(at, close))
                return at + qsizetype(std::strlen(close));
            if (Unit(text, at) == u'\n')
                ++line;
        }
        return n;
    };
    for (qsizetype i = 0; i < n;) {
        const char16_t c = Unit(text, i);
        if (c == u'\n')
            ++line;
        if (c != u'<') {
            ++i;
        } else if (startsWith(i, "<!--")) {
            i = past(i + 4, "-->");
        } else if (startsWith(i, "<![CDATA[")) {
            i = past(i + 9, "]]>");
        } else if (startsWith(i, "<?")) {
            i = past(i + 2, "?>");
        } else if (startsWith(i, "<!") || startsWith(i, "</")) {
            i = past(i + 2, ">");
        } else {
            const int startLine = line;
            int attributes = 0;
            char16_t quote = 0;
            for (++i; i < n; ++i) {
                const char16_t t = Unit(text, i);
                if (t == u'\n')
                    ++line;
                if (quote) {
                    if (t == quote)
                        quote = 0;
                } else if (t == u'"' || t == u'\'') {
                    quote = t;
                } else if (t == u'=') {
                    if (++attributes > kMaxXmlAttributes)
                        return QStringLiteral("第 %1 行：一个元素带有超过 %2 个属性")
                            .arg(startLine)
                            .arg(kMaxXmlAttributes);
                } else if (t == u'>' || t == u'<') {
                    break;  // a '<' here is no XML: the reader stops at it
                }
            }
            if (i < n && Unit(text, i) == u'>')
                ++i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> CrowdedElementFault(const QByteArray& xml) {
    // Text in an encoding whose characters take more than a byte is read as
    // the reader reads it; any other keeps the marks counted here as bytes of
    // their own.
    const bool wide = xml.startsWith("\xFE\xFF") || xml.startsWith("\xFF\xFE") || xml.left(4).contains('\0');
    if (wide) {
        QStringDecoder decoder(QStringDecoder::encodingForData(xml, u'<').value_or(QStringDecoder::Utf16));
        const QString text = decoder.decode(xml);
        return CrowdedElement(QStringView(text));
    }
    return CrowdedElement(QByteArrayView(xml));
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
