#include "platform/thickened_text.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>

namespace platform {

namespace {
// The outline stroke, as a share of the em.
constexpr double kBoldStroke = 1.0 / 28;
}  // namespace

void PaintThickened(QPainter& painter, const QPointF& origin, const QGlyphRun& run, const QColor& colour) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QPainterPath outlines;
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        outlines.addPath(font.pathForGlyph(glyphs[i]).translated(origin + positions[i]));
    painter.fillPath(outlines, colour);
    painter.strokePath(outlines,
                       QPen(colour, font.pixelSize() * kBoldStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

}  // namespace platform
