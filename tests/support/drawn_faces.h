#pragma once
// The fonts a text is really drawn from, fallbacks included: a line whose
// Latin letters come from one face and its Chinese from another shows two.
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <QTextLayout>

namespace testsupport {

inline QList<QRawFont> fontsDrawing(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<QRawFont> fonts;
    for (const QGlyphRun& run : layout.glyphRuns())
        fonts << run.rawFont();
    return fonts;
}

// The families drawing `text`, each once, in the order they first draw, in
// small letters (a face reached by a substitution keeps the substitute's case).
inline QString familiesDrawing(const QString& text, const QFont& font) {
    QStringList families;
    for (const QRawFont& raw : fontsDrawing(text, font))
        if (!families.contains(raw.familyName().toLower()))
            families << raw.familyName().toLower();
    return families.join(QStringLiteral(", "));
}

}  // namespace testsupport
