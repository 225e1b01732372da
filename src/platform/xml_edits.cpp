#include "platform/xml_edits.h"

#include <algorithm>

namespace platform {

QString ApplyXmlEdits(QString text, std::vector<XmlEdit> edits) {
    std::stable_sort(edits.begin(), edits.end(), [](const XmlEdit& a, const XmlEdit& b) { return a.pos > b.pos; });
    for (qsizetype i = 0, j; i < qsizetype(edits.size()); i = j) {
        j = i;
        while (j < qsizetype(edits.size()) && edits[j].pos == edits[i].pos)
            ++j;
        for (qsizetype k = j - 1; k >= i; --k)
            text.replace(edits[k].pos, edits[k].length, edits[k].text);
    }
    return text;
}

QString XmlEscaped(QStringView text, bool attribute) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += attribute ? QLatin1String("&quot;") : QLatin1String("\""); break;
        case '\t': out += attribute ? QLatin1String("&#9;") : QLatin1String("\t"); break;
        case '\n': out += attribute ? QLatin1String("&#10;") : QLatin1String("\n"); break;
        case '\r': out += attribute ? QLatin1String("&#13;") : QLatin1String("\r"); break;
        default:
            if (c.unicode() >= 0x20)
                out += c;
        }
    }
    return out;
}

}  // namespace platform
