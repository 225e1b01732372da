#pragma once
// The printer object as print layouts use it: a current font, a current point,
// a line style and width; positions in millimetres or twips from the top-left
// corner of the printable area; text, lines, boxes, pictures, new page and end
// of document. It draws through QPainter on a QPrinter (or, in tests, on any
// paint device). Pictures go into a PDF losslessly, and its text copies and
// searches as the characters printed.
//
// Nothing reaches the device before the first drawing: a job that draws
// nothing creates no document at all. A new page asked for is started only
// when something more is drawn, so no blank page trails a job.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>

class QPaintDevice;
class QPainter;

namespace platform {

enum class ScaleMode { Millimetre, Twip };

// The printer's drawing styles by their numbers.
enum class DrawStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Invisible = 5, InsideSolid = 6 };

class PagePainter {
public:
    // Draws on `device` (not owned), which must outlive the painter.
    explicit PagePainter(QPaintDevice* device);
    ~PagePainter();  // ends the document
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    // The unit of every position and size; millimetres at the start.
    void setScaleMode(ScaleMode mode) { scale_ = mode; }
    ScaleMode scaleMode() const { return scale_; }
    // The printable area in the current unit.
    double scaleWidth() const;
    double scaleHeight() const;

    // Font of the texts that follow, by the name a form or format gives; the
    // packaged font that stands for it prints (see platform/fonts.h). Bold
    // prints bold in faces without a bold of their own too, and emoji print in
    // colour, each without moving a character.
    void setFontName(const QString& name);
    // Sizes of 0 points and less are refused: false, and the size stays.
    bool setFontSize(double points);
    void setFontBold(bool on) { font_.setBold(on); }
    void setFontItalic(bool on) { font_.setItalic(on); }
    void setFontUnderline(bool on) { font_.setUnderline(on); }
    void setFontStrikethru(bool on) { font_.setStrikeOut(on); }
    const QFont& font() const { return font_; }

    // Width of the widest line of `text` and height of its lines, in the current unit and font.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QStringLiteral("的")) const;
    // Where the ink of `text` would lie, in the current unit from the point
    // it is printed at; empty for a text that leaves none.
    QRectF textInk(const QString& text) const;

    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }

    // Prints `text` with the top-left corner of its first character at the
    // current point, which then moves to the end of the text. Lines after a
    // line break (CR LF or LF) start at the same x, one text height lower.
    void print(const QString& text);
    void printAt(double x, double y, const QString& text);

    // Refused numbers (outside the styles, widths below 1 device pixel)
    // return false and leave the setting as it was.
    bool setDrawStyle(int style);
    int drawStyle() const { return style_; }
    bool setDrawWidth(int pixels);
    int drawWidth() const { return width_; }

    // A line in the current style and width.
    void line(double x1, double y1, double x2, double y2, const QColor& color = Qt::black);
    // A rectangle between two corners, outlined in the current style and width, or filled.
    void box(double x1, double y1, double x2, double y2, const QColor& color = Qt::black, bool filled = false);
    // `picture` stretched over width × height with its top-left corner at (x, y).
    void paintPicture(const QImage& picture, double x, double y, double width, double height);

    // Asks for a new page; it is started when something more is drawn.
    void newPage();
    // Ends the print job; a new page asked for and not drawn on is dropped.
    void endDoc();

    // Pages that received drawing so far.
    int pageCount() const { return pages_; }
    // Whether drawing was refused by the device (a PDF file that cannot be
    // written, a printer that cannot be reached); nothing was drawn from then on.
    bool failed() const { return failed_; }

private:
    bool ensurePage();
    double unitsPerInch() const;
    double toDeviceX(double v) const;
    double toDeviceY(double v) const;
    void applyPen(const QColor& color);
    // Bold asked for in a face without a bold of its own: drawn regular and thickened.
    bool thickened() const;
    // The font that metrics and drawing use.
    QFont drawnFont() const;
    // One line of text with its baseline's left end at `baseline`, in the
    // dots of the text space (see page_painter.cpp).
    void drawLine(const QPointF& baseline, const QString& text);
    void drawLineInTextSpace(const QPointF& baseline, const QString& text);

    QPaintDevice* device_;
    std::unique_ptr<QPainter> painter_;
    ScaleMode scale_ = ScaleMode::Millimetre;
    QFont font_;
    double x_ = 0;
    double y_ = 0;
    int style_ = 0;
    int width_ = 1;
    int pages_ = 0;
    bool pendingPage_ = false;
    bool failed_ = false;
};

}  // namespace platform
