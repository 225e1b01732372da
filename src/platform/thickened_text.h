#pragma once
// Bold for faces without a bold of their own, the same on every page: the
// regular face's outlines filled and stroked. The toolkit's own thickening of
// such faces (the text drawn twice, a hair apart) is too faint to be seen on
// paper and breaks the words of a PDF's text. The outlines keep every
// advance, so lines break and end where the regular face puts them; the text
// itself goes under them in no ink, for copying and searching (as drawn
// text, a slanted face would lean otherwise than its outlines).
#include <QColor>
#include <QPointF>
#include <QRectF>

class QGlyphRun;
class QPainter;

namespace platform {

// The glyphs of `run`, placed from `origin`, as thickened outlines in `colour`.
void PaintThickened(QPainter& painter, const QPointF& origin, const QGlyphRun& run, const QColor& colour);

// Where the ink of the glyphs of `run`, placed from `origin`, lies: their
// outlines, grown by the stroke where they are `thickened`.
QRectF GlyphInk(const QPointF& origin, const QGlyphRun& run, bool thickened);

}  // namespace platform
