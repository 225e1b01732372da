#pragma once
// The pixels a cell's text needs, laid out line by line as item views lay it
// out (fallback fonts for Chinese letters included).
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QTextLayout>
#include <QtMath>

namespace testsupport {

inline int laidOutTextHeight(const QString& text, const QFont& font) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
    lines.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    QTextLayout layout(lines, font);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(100000);
        height += leading + line.height();
    }
    layout.endLayout();
    return qCeil(height);
}

}  // namespace testsupport
