/*
 * Turns a run of apostrophe-marked hex bytes into text by joining its items two by two as lead and
 * trail and decoding each pair as GBK. A pair that fails a check throws ConversionError, so no
 * partial text is returned.
 */
#include "documents/drafts/rtf_html/gbk_escapes.h"

#include <QStringList>

#include "platform/text_codec.h"

namespace documents::rtf_html {

namespace {

// A digit after the lead's first: decimal below "a", else as HexDigitValue.
int DigitValue(QChar c, const QString& pair) {
    if (c < QLatin1Char('a')) {
        if (!c.isDigit() || c.unicode() > 0x7F)
            throw ConversionError{QStringLiteral("不是十六进制数字：") + pair};
        return c.unicode() - '0';
    }
    return HexDigitValue(c);
}

}  // namespace

// Gives 0 for anything but lower-case a to f, decimal digits included; GbkPairToChar relies on
// this to refuse other leads.
int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'a' && u <= u'f' ? 10 + (u - u'a') : 0;
}

QString GbkPairToChar(const QString& pair) {
    const qsizetype comma = pair.indexOf(u',');
    const QString lead = comma < 0 ? pair : pair.left(comma);
    const QString trailItem = comma < 0 ? QString() : pair.mid(comma + 1);
    const QString trail = trailItem.size() > 2 ? trailItem.left(2) : trailItem;
    const QString trailing = trailItem.size() > 2 ? trailItem.mid(2) : QString();
    if (lead.isEmpty() || trail.isEmpty())
        throw ConversionError{QStringLiteral("转义不完整：") + pair};
    const int leadHigh = HexDigitValue(lead.front());
    // The table covers lead bytes A0 to FF only.
    if (leadHigh < 10)
        throw ConversionError{QStringLiteral("不是汉字的首字节：") + pair};
    const int leadLow = DigitValue(lead.back(), pair);
    const int trailHigh = DigitValue(trail.front(), pair);
    const int trailLow = DigitValue(trail.back(), pair);
    QByteArray bytes;
    // For d6,d0 this gives 13 * 16 + 6 = 214 and 13 * 16 + 0 = 208, which decode to 中.
    bytes.append(char(leadHigh * 16 + leadLow));
    bytes.append(char(trailHigh * 16 + trailLow));
    return platform::Gbk::decode(bytes) + trailing;
}

QString DecodeGbkEscapes(const QString& run) {
    const QStringList items = run.split(u'\'');
    QString out;
    // Starts at 1 because item 0 is what precedes the first apostrophe; a last item without a
    // partner is skipped.
    for (qsizetype i = 1; i + 1 < items.size(); i += 2)
        out += GbkPairToChar(items.at(i) + u',' + items.at(i + 1));
    return out;
}

}  // namespace documents::rtf_html
