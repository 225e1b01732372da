#include "platform/page_painter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>

#include "platform/fonts.h"
#include "platform/pdf_text_map.h"
#include "platform/thickened_text.h"

namespace platform {

namespace {

// Texts are measured and drawn in a space of 1440 dots to the inch (a dot a
// twip) scaled to the device: there every half point is a whole number of
// dots. A device sizes a font in its own whole pixels (10 points are 166 dots
// at 1200 to the inch, not 166.67), which would print a text up to a few per
// cent wider or narrower than it measured, past the end of its box.
constexpr double kTextDpi = 1440;

QStringList linesOf(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n"));
    return text.split(breaks);
}

// Colour glyphs go onto the page as pictures of the device's resolution.
void paintColourGlyphs(QPainter& painter, const QPointF& origin, const QGlyphRun& run) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QRectF cell(positions[i].x(), positions[i].y() - font.ascent(), advances[i].x(),
                          font.ascent() + font.descent());
        QImage picture(cell.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QGlyphRun one;
        one.setRawFont(font);
        one.setGlyphIndexes({glyphs[i]});
        one.setPositions({QPointF(0, font.ascent())});
        QPainter onPicture(&picture);
        onPicture.setRenderHint(QPainter::SmoothPixmapTransform);
        onPicture.drawGlyphRun(QPointF(), one);
        onPicture.end();
        painter.drawImage(QRectF(origin + cell.topLeft(), cell.size()), picture);
    }
}

}  // namespace

PagePainter::PagePainter(QPaintDevice* device) : device_(device), font_(NamedFont(QString(), 9)) {}

PagePainter::~PagePainter() { endDoc(); }

double PagePainter::unitsPerInch() const { return scale_ == ScaleMode::Millimetre ? 25.4 : 1440.0; }

double PagePainter::toDeviceX(double v) const { return v * device_->logicalDpiX() / unitsPerInch(); }
double PagePainter::toDeviceY(double v) const { return v * device_->logicalDpiY() / unitsPerInch(); }

double PagePainter::scaleWidth() const { return device_->width() * unitsPerInch() / device_->logicalDpiX(); }
double PagePainter::scaleHeight() const { return device_->height() * unitsPerInch() / device_->logicalDpiY(); }

void PagePainter::setFontName(const QString& name) { font_.setFamilies(NamedFont(name).families()); }

bool PagePainter::setFontSize(double points) {
    if (!(points > 0))
        return false;
    font_.setPointSizeF(points);
    return true;
}

double PagePainter::textWidth(const QString& text) const {
    const QFontMetricsF metrics(drawnFont(), device_);
    qreal widest = 0;
    for (const QString& line : linesOf(text))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest * unitsPerInch() / kTextDpi;
}

double PagePainter::textHeight(const QString& text) const {
    const QFontMetricsF metrics(drawnFont(), device_);
    return linesOf(text).size() * metrics.height() * unitsPerInch() / kTextDpi;
}

QRectF PagePainter::textInk(const QString& text) const {
    const QFont font = drawnFont();
    const QFontMetricsF metrics(font, device_);
    QRectF ink;
    double top = 0;
    for (const QString& line : linesOf(text)) {
        QTextLayout layout(line, font, device_);
        layout.beginLayout();
        const QTextLine laid = layout.createLine();
        layout.endLayout();
        // As drawLine places the line under its baseline.
        const QPointF origin(0, top + metrics.ascent() - laid.ascent());
        for (const QGlyphRun& run : layout.glyphRuns())
            ink |= GlyphInk(origin, run, thickened());
        top += metrics.height();
    }
    const double unit = unitsPerInch() / kTextDpi;
    return QRectF(ink.left() * unit, ink.top() * unit, ink.width() * unit, ink.height() * unit);
}

bool PagePainter::ensurePage() {
    if (failed_)
        return false;
    if (!painter_ || !painter_->isActive()) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(device_)) {
            failed_ = true;
            painter_.reset();
            return false;
        }
        painter_->setRenderHint(QPainter::Antialiasing, false);
        // Pictures go into a PDF pixel for pixel, not as JPEG.
        painter_->setRenderHint(QPainter::LosslessImageRendering, true);
        pages_ = 1;
        pendingPage_ = false;
        return true;
    }
    if (pendingPage_) {
        pendingPage_ = false;
        if (auto* paged = dynamic_cast<QPagedPaintDevice*>(device_); paged && !paged->newPage()) {
            failed_ = true;
            return false;
        }
        ++pages_;
    }
    return true;
}

void PagePainter::print(const QString& text) {
    const QStringList lines = linesOf(text);
    const QFontMetricsF metrics(drawnFont(), device_);
    const double unit = unitsPerInch() / kTextDpi;
    const double lineHeight = metrics.height() * unit;
    const double left = x_;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            y_ += lineHeight;
            x_ = left;
        }
        if (!lines[i].isEmpty()) {
            if (!ensurePage())
                return;
            drawLine(QPointF(x_, y_) / unit + QPointF(0, metrics.ascent()), lines[i]);
        }
        x_ += metrics.horizontalAdvance(lines[i]) * unit;
    }
}

bool PagePainter::thickened() const { return font_.bold() && !HasBoldFace(QFontInfo(font_).family()); }

QFont PagePainter::drawnFont() const {
    QFont font = font_;
    if (thickened())
        font.setBold(false);
    font.setPixelSize(std::max(1, qRound(font_.pointSizeF() * kTextDpi / 72)));
    return font;
}

void PagePainter::drawLine(const QPointF& baseline, const QString& text) {
    painter_->save();
    painter_->scale(device_->logicalDpiX() / kTextDpi, device_->logicalDpiY() / kTextDpi);
    drawLineInTextSpace(baseline, text);
    painter_->restore();
}

void PagePainter::drawLineInTextSpace(const QPointF& baseline, const QString& text) {
    const QFont font = drawnFont();
    const bool thick = thickened();
    const QColor ink(Qt::black);
    painter_->setFont(font);
    painter_->setPen(thick ? QColor(Qt::transparent) : ink);
    // The text itself, so that a PDF copies and searches as the characters
    // printed; then the ink that is not in the text: thickened outlines, and
    // the pictures of colour glyphs, which a PDF writer (printers too) leaves out.
    const bool pdf = painter_->paintEngine()->type() == QPaintEngine::Pdf;
    if (!thick && !pdf) {
        painter_->drawText(baseline, text);
        return;
    }
    QTextLayout layout(text, font, device_);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF origin = baseline - QPointF(0, line.ascent());
    const QList<QGlyphRun> runs = layout.glyphRuns();
    const auto colour = [](const QGlyphRun& run) { return IsColourFont(run.rawFont()); };
    if (std::none_of(runs.begin(), runs.end(), colour)) {
        painter_->drawText(baseline, text);
    } else {
        // A PDF writer reads the faces of its text unscaled, and a colour face
        // read so draws its pictures at the wrong size, or not at all, on
        // screen from then on: its glyphs stay out of the text.
        for (const QGlyphRun& run : runs)
            if (!colour(run))
                painter_->drawGlyphRun(origin, run);
    }
    for (const QGlyphRun& run : runs) {
        if (colour(run))
            paintColourGlyphs(*painter_, origin, run);
        else if (thick)
            PaintThickened(*painter_, origin, run, ink);
    }
    if (thick && (font.underline() || font.strikeOut())) {
        // The text in no ink drew its lines in none either.
        const QFontMetricsF metrics(font, device_);
        const double width = metrics.horizontalAdvance(text);
        const double thickness = std::max<qreal>(metrics.lineWidth(), 1);
        if (font.underline())
            painter_->fillRect(QRectF(baseline.x(), baseline.y() + metrics.underlinePos(), width, thickness), ink);
        if (font.strikeOut())
            painter_->fillRect(QRectF(baseline.x(), baseline.y() - metrics.strikeOutPos(), width, thickness), ink);
    }
}

void PagePainter::printAt(double x, double y, const QString& text) {
    x_ = x;
    y_ = y;
    print(text);
}

bool PagePainter::setDrawStyle(int style) {
    if (style < int(DrawStyle::Solid) || style > int(DrawStyle::InsideSolid))
        return false;
    style_ = style;
    return true;
}

bool PagePainter::setDrawWidth(int pixels) {
    if (pixels < 1)
        return false;
    width_ = pixels;
    return true;
}

void PagePainter::applyPen(const QColor& color) {
    static const Qt::PenStyle styles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                          Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
    QPen pen(color);
    pen.setCosmetic(false);
    pen.setWidthF(width_);
    pen.setStyle(styles[style_]);
    // Square ends close the corners of ruled grids; styled lines keep their pattern exact.
    pen.setCapStyle(pen.style() == Qt::SolidLine ? Qt::SquareCap : Qt::FlatCap);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
}

void PagePainter::line(double x1, double y1, double x2, double y2, const QColor& color) {
    x_ = x2;
    y_ = y2;
    if (!ensurePage())
        return;
    applyPen(color);
    painter_->drawLine(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2)));
}

void PagePainter::box(double x1, double y1, double x2, double y2, const QColor& color, bool filled) {
    x_ = x2;
    y_ = y2;
    if (!ensurePage())
        return;
    const QRectF rect =
        QRectF(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2))).normalized();
    if (filled) {
        painter_->fillRect(rect, color);
        return;
    }
    applyPen(color);
    painter_->drawRect(rect);
}

void PagePainter::paintPicture(const QImage& picture, double x, double y, double width, double height) {
    if (picture.isNull() || !ensurePage())
        return;
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->drawImage(QRectF(toDeviceX(x), toDeviceY(y), toDeviceX(width), toDeviceY(height)), picture);
}

void PagePainter::newPage() {
    if (painter_ && painter_->isActive())
        pendingPage_ = true;
}

void PagePainter::endDoc() {
    pendingPage_ = false;
    if (!painter_ || !painter_->isActive()) {
        painter_.reset();
        return;
    }
    painter_->end();
    painter_.reset();
    auto* printer = dynamic_cast<QPrinter*>(device_);
    if (printer && printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty() &&
        !RestorePdfTextMap(printer->outputFileName()))
        failed_ = true;
}

}  // namespace platform
