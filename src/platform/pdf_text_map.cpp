#include "platform/pdf_text_map.h"

#include <QByteArrayView>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QRawFont>

#include "platform/fonts.h"

namespace platform {

namespace {

bool isRadical(char32_t c) { return c >= 0x2E80 && c <= 0x2FDF; }

// Radicals of the supplement have no compatibility mapping: the ideograph
// that the print fonts draw with the same glyph is the one meant.
QHash<char32_t, char32_t> radicalsByGlyph() {
    QHash<char32_t, char32_t> map;
    for (const char* face : {"黑体", "宋体"}) {
        const QRawFont raw = QRawFont::fromFont(NamedFont(QString::fromUtf8(face)));
        if (!raw.isValid())
            continue;
        QHash<quint32, QList<char32_t>> radicalsOfGlyph;  // a supplement and a Kangxi radical may share one
        for (char32_t r = 0x2E80; r <= 0x2FDF; ++r)
            if (const quint32 glyph = raw.glyphIndexesForString(QString::fromUcs4(&r, 1)).value(0))
                radicalsOfGlyph[glyph] << r;
        QString ideographs;
        for (char32_t u = 0x4E00; u <= 0x9FFF; ++u)
            ideographs += QChar(u);
        const QList<quint32> glyphs = raw.glyphIndexesForString(ideographs);
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            for (char32_t r : radicalsOfGlyph.value(glyphs[i]))
                if (!map.contains(r))
                    map.insert(r, char32_t(0x4E00 + i));
        }
    }
    return map;
}

int hexValue(QByteArrayView digits) {
    bool ok = false;
    const int v = QByteArray(digits.data(), digits.size()).toInt(&ok, 16);
    return ok ? v : -1;
}

void writeHex(char* at, int value) {
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 3; i >= 0; --i, value >>= 4)
        at[i] = digits[value & 0xF];
}

// The code of a glyph's text in a map line; tab is drawn with the space glyph.
int restored(int code) {
    if (code == 0x09)
        return 0x20;
    return isRadical(char32_t(code)) ? int(IdeographOfRadical(char32_t(code))) : code;
}

// One "<from> <to> <text>" or "<from> <to> [<text> …]" line of a bfrange block.
void restoreLine(char* line, qsizetype length) {
    QList<qsizetype> codes;  // offsets of four-digit <XXXX> tokens
    bool list = false;
    for (qsizetype i = 0; i < length; ++i) {
        if (line[i] == '[')
            list = true;
        if (line[i] == '<' && i + 5 < length && line[i + 5] == '>')
            codes << i + 1;
    }
    if (codes.size() < 3)
        return;
    const int from = hexValue(QByteArrayView(line + codes[0], 4));
    const int to = hexValue(QByteArrayView(line + codes[1], 4));
    // A single text for several glyphs counts up from it: leave such a run alone.
    if (!list && from != to)
        return;
    for (qsizetype k = 2; k < codes.size(); ++k) {
        const int code = hexValue(QByteArrayView(line + codes[k], 4));
        if (code >= 0 && restored(code) != code)
            writeHex(line + codes[k], restored(code));
    }
}

}  // namespace

char32_t IdeographOfRadical(char32_t c) {
    if (!isRadical(c))
        return c;
    const QString folded = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC);
    if (folded.size() == 1 && !isRadical(folded.at(0).unicode()))
        return folded.at(0).unicode();
    static const QHash<char32_t, char32_t> byGlyph = radicalsByGlyph();
    return byGlyph.value(c, c);
}

bool RestorePdfTextMap(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray original = file.readAll();
    file.close();
    QByteArray pdf = original;
    static const QByteArray begin = "beginbfrange\n";
    static const QByteArray end = "endbfrange";
    for (qsizetype at = pdf.indexOf(begin); at >= 0; at = pdf.indexOf(begin, at)) {
        at += begin.size();
        const qsizetype stop = pdf.indexOf(end, at);
        if (stop < 0)
            break;
        while (at < stop) {
            qsizetype eol = pdf.indexOf('\n', at);
            if (eol < 0 || eol > stop)
                eol = stop;
            restoreLine(pdf.data() + at, eol - at);
            at = eol + 1;
        }
    }
    if (pdf == original)
        return true;
    // Same length: every offset in the file stays valid.
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return file.write(pdf) == pdf.size();
}

}  // namespace platform
