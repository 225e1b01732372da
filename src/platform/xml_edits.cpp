#include "platform/xml_edits.h"

#include <QXmlStreamReader>

#include <algorithm>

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
