/*
 * Draws glyph outlines filled and stroked in one colour, and works out the rectangle such glyphs
 * cover. Both functions place glyph outlines at the origin plus the glyph's position and take the
 * stroke from the same constant, so the rectangle fits the drawing.
 */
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

QRectF GlyphInk(const QPointF& origin, const QGlyphRun& run, bool thickened) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    // Half the pen falls outside the outline: at 56 pixels the pen is 2 wide and the ink grows by
    // 1 on each side.
    const double grow = thickened ? font.pixelSize() * kBoldStroke / 2 : 0;
    QRectF ink;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        QRectF box = font.pathForGlyph(glyphs[i]).boundingRect();
        if (box.isEmpty())  // the pictures of colour glyphs have no outlines
            box = font.boundingRect(glyphs[i]);
        // Blank glyphs add nothing.
        if (!box.isEmpty())
            ink |= box.translated(origin + positions[i]).adjusted(-grow, -grow, grow, grow);
    }
    return ink;
}

}  // namespace platform
