#pragma once
// The bar chart of one row of the count table: first what to paint (lines,
// boxes, texts in twips from the canvas's top-left corner), then a canvas that
// keeps and paints it. Also the light colours of the count columns and bars.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <random>

class QPainter;

namespace repair {

struct ChartLine {
    QLineF line;
    bool dotted = false;
    int widthPixels = 1;
};
struct ChartBox {
    QRectF rect;  // normalised
    QColor colour;
};
struct ChartText {
    QPointF topLeft;
    QString text;
    bool operator==(const ChartText&) const = default;
};
struct ChartPicture {
    QList<ChartLine> lines;
    QList<ChartBox> boxes;
    QList<ChartText> texts;
};

// One row of the count table from column 2 on: the headings, the cell texts
// and the cell colours.
struct ChartRow {
    QStringList headings;
    QStringList cells;
    QList<QColor> colours;
};

// Width of a text and height of a line in the canvas's font, in twips.
struct ChartFontMetrics {
    std::function<double(const QString&)> width;
    double lineHeight = 0;
};

// The largest count of the row (the leading number of each cell, 0 for an empty one).
double ChartMaximum(const QStringList& cells);

// The chart of `row` on a canvas of `width` × `height` twips, scaled to
// `maximum` (above 0): axes, dotted grid with scale labels, a bar per column
// in its colour with its count above it and its heading under the baseline.
// No two texts overlap and every text stays on the canvas: the headings take
// as many lines as they need, the scale labels as many lines as they fit.
ChartPicture DrawBarChart(const ChartRow& row, double maximum, double width, double height,
                          const ChartFontMetrics& metrics);

// A canvas that keeps the last chart drawn on it and paints it.
class ChartCanvas : public QWidget {
public:
    explicit ChartCanvas(QWidget* parent = nullptr);
    // The canvas's size and font measures, in twips.
    double twipWidth() const;
    double twipHeight() const;
    ChartFontMetrics fontMetrics() const;
    void setPicture(const ChartPicture& picture);
    void clearPicture();
    const ChartPicture& picture() const { return picture_; }
    // What the canvas shows, at its own size times `scale` (finer for paper).
    QImage image(double scale = 1) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartPicture picture_;
};

// Paints `picture` with a scale of `pixelsPerTwip` (x and y).
void PaintChart(QPainter& painter, const ChartPicture& picture, double pixelsPerTwipX, double pixelsPerTwipY);

// --- colours ----------------------------------------------------------------------

inline constexpr int kChartColours = 200;
// Count columns take their colour from the first entries only.
inline constexpr int kChartColourChoices = 191;

// A colour too near grey (all three components within 9 of each other) or
// too near a colour already taken, so that neighbouring bars stand apart.
bool IsColourRejected(int red, int green, int blue, const QList<QColor>& taken);

// 200 light colours (components 120 to 255) drawn from `random`.
QList<QColor> BuildChartColourTable(std::mt19937& random);

// The random numbers of the count chart: one generator for the run of the
// program with a fixed seed, so that its first window builds the same colours
// in every run.
std::mt19937& ChartRandom();
inline constexpr unsigned kChartRandomSeed = 5489u;

}  // namespace repair
