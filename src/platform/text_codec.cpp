#include "platform/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtGlobal>

namespace platform {

namespace {
// Qt reaches ICU for code pages beyond UTF and Latin-1. ICU's "windows-936" is
// the table Windows itself uses for code page 936 (0x80 is the euro sign, 0xFF
// maps to U+F8F5), where plain GBK tables of other libraries differ in those
// corners; ICU names "GBK" and "CP936" are aliases of the same table.
constexpr const char* codePage = "windows-936";

void requireValid(const QStringConverter& converter) {
    if (!converter.isValid())
        qFatal("Qt was built without ICU: no converter for code page 936");
}
}  // namespace

QByteArray Gbk::encode(const QString& text) {
    QStringEncoder encoder(codePage, QStringConverter::Flag::Stateless);
    requireValid(encoder);
    return encoder.encode(text);
}

QString Gbk::decode(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return QString();
    QStringDecoder decoder(codePage, QStringConverter::Flag::Stateless);
    requireValid(decoder);
    // The converter silently drops a lead byte left at the very end. A NUL
    // byte is never a trail byte, so it flushes that lead byte out as U+FFFD
    // and comes back as a NUL character of its own, which is then dropped.
    QString text = decoder.decode(bytes + '\0');
    text.chop(1);
    return text;
}

QString Gbk::unencodable(const QString& text) {
    QStringEncoder encoder(codePage, QStringConverter::Flag::Stateless);
    requireValid(encoder);
    QString found;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        i += character.size();
        // The encoder writes "?" for what it cannot hold; half a pair is no
        // character at all.
        const bool lost = (!pair && character.at(0).isSurrogate()) ||
                          (character != QStringLiteral("?") && QByteArray(encoder.encode(character)) == "?");
        if (lost && !found.contains(character))
            found += character;
    }
    return found;
}

QString WithLoneSurrogatesReplaced(const QString& text) {
    QString out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (out.isNull())
            out = text;
        out[i] = QChar::ReplacementCharacter;
    }
    return out.isNull() ? text : out;
}

}  // namespace platform
