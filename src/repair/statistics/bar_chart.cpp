#include "repair/statistics/bar_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "app/conversions.h"
#include "platform/twips.h"

namespace repair {

namespace {

// Halves to the even neighbour, as counts are rounded.
double Rounded(double v) { return std::nearbyint(v); }

// Numbers keep the place of a sign before them.
QString Signed(double v) { return QLatin1Char(' ') + app::PlainNumber(v); }

constexpr double kAxisX = 400;     // the value axis, unless its labels need more room
constexpr double kZeroStrip = 40;  // a bar of 0 still shows its colour
constexpr double kGap = 60;        // between two texts, and around the plot

// The headings under the baseline, each centred under its slot (kept right
// of the axis and inside the canvas); one that would touch the heading
// before it on a line goes down to the next line.
struct HeadingPlace {
    double left;
    int line;
};
QList<HeadingPlace> PlaceHeadings(const QStringList& headings, int n, double axisX, double slot, double width,
                                  const ChartFontMetrics& metrics, int* lines) {
    QList<HeadingPlace> placed;
    QList<double> lineEnds;  // the right edge of the last heading of each line
    for (int j = 0; j < n; ++j) {
        const double w = metrics.width(headings.value(j));
        const double centred = axisX + j * slot + slot / 2 - w / 2;
        const double left = std::max(axisX, std::min(centred, width - w));
        int line = 0;
        while (line < lineEnds.size() && left < lineEnds[line] + kGap)
            ++line;
        if (line == lineEnds.size())
            lineEnds << 0;
        lineEnds[line] = left + w;
        placed << HeadingPlace{left, line};
    }
    *lines = std::max(1, int(lineEnds.size()));
    return placed;
}

}  // namespace

double ChartMaximum(const QStringList& cells) {
    double maximum = 0;
    for (const QString& cell : cells)
        maximum = std::max(maximum, app::LeadingNumber(cell).value_or(0));
    return maximum;
}

ChartPicture DrawBarChart(const ChartRow& row, double maximum, double width, double height,
                          const ChartFontMetrics& metrics) {
    ChartPicture p;
    const int n = int(row.cells.size());
    const double h = metrics.lineHeight;
    const double top = maximum + maximum / (n + 3);

    // The scale, bottom up: 0, then the value of each grid line.
    QStringList scale{Signed(0)};
    for (int i = 1; i <= n + 3; ++i) {
        const double value = i * top / (n + 3);
        scale << Signed(maximum < 10 ? Rounded(value * 10) / 10 : Rounded(value));
    }
    double widest = 0;
    for (const QString& label : scale)
        widest = std::max(widest, metrics.width(label));
    const double axisX = std::max(kAxisX, Rounded(widest + 2 * kGap));
    const double slot = Rounded((width - axisX) / (n + 1));

    int headingLines = 1;
    const QList<HeadingPlace> headings = PlaceHeadings(row.headings, n, axisX, slot, width, metrics, &headingLines);
    // Room for the headings under the baseline and for a count over the tallest bar.
    const double y0 = Rounded(height - headingLines * h - kGap);
    const double plotTop = h + kGap;
    const double plot = std::max(0.0, y0 - plotTop);
    const double step = Rounded(plot / (n + 3));

    p.lines << ChartLine{QLineF(axisX, 0, axisX, y0), false, 2} << ChartLine{QLineF(axisX, y0, width, y0), false, 2};
    // Scale labels end left of the axis, centred on their lines; with lines
    // closer than a text is high only every so many lines is labelled.
    const int every = step > 0 ? std::max(1, int(std::ceil(h / step))) : n + 3;
    for (int i = 0; i <= n + 3; ++i) {
        const double y = y0 - i * step;
        if (i > 0)
            p.lines << ChartLine{QLineF(axisX, y, width, y), true, 1};
        if (i % every == 0)
            p.texts << ChartText{QPointF(axisX - kGap - metrics.width(scale[i]), std::max(0.0, y - h / 2)), scale[i]};
    }
    for (int i = 1; i <= n; ++i)
        p.lines << ChartLine{QLineF(axisX + i * slot, 0, axisX + i * slot, y0), true, 1};
    for (int j = 0; j < n; ++j) {
        const double v = app::LeadingNumber(row.cells[j]).value_or(0);
        const double left = axisX + j * slot;
        const double barTop = Rounded(y0 - v / top * plot);
        const QRectF bar = QRectF(QPointF(left, y0 - kZeroStrip), QPointF(left + slot, barTop)).normalized();
        p.boxes << ChartBox{bar, row.colours.value(j)};
        // The count just over its bar.
        const QString& count = row.cells[j];
        if (!count.isEmpty()) {
            const double w = metrics.width(count);
            p.texts << ChartText{QPointF(std::max(axisX, left + (slot - w) / 2), bar.top() - h), count};
        }
        p.texts << ChartText{QPointF(headings[j].left, y0 + kGap / 2 + headings[j].line * h), row.headings.value(j)};
    }
    return p;
}

void PaintChart(QPainter& painter, const ChartPicture& picture, double sx, double sy) {
    painter.save();
    for (const ChartBox& b : picture.boxes)
        painter.fillRect(QRectF(b.rect.x() * sx, b.rect.y() * sy, b.rect.width() * sx, b.rect.height() * sy), b.colour);
    for (const ChartLine& l : picture.lines) {
        QPen pen(Qt::black);
        pen.setWidth(l.widthPixels);
        pen.setStyle(l.dotted ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.drawLine(QLineF(l.line.x1() * sx, l.line.y1() * sy, l.line.x2() * sx, l.line.y2() * sy));
    }
    painter.setPen(Qt::black);
    for (const ChartText& t : picture.texts)
        painter.drawText(QRectF(t.topLeft.x() * sx, t.topLeft.y() * sy, 1e5, 1e5),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t.text);
    painter.restore();
}

ChartCanvas::ChartCanvas(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

double ChartCanvas::twipWidth() const { return platform::Twips::fromPixelsXF(width()); }

double ChartCanvas::twipHeight() const { return platform::Twips::fromPixelsYF(height()); }

ChartFontMetrics ChartCanvas::fontMetrics() const {
    const QFontMetricsF fm(font());
    return {[fm](const QString& text) { return platform::Twips::fromPixelsXF(fm.horizontalAdvance(text)); },
            platform::Twips::fromPixelsYF(fm.height())};
}

void ChartCanvas::setPicture(const ChartPicture& picture) {
    picture_ = picture;
    update();
}

void ChartCanvas::clearPicture() { setPicture({}); }

QImage ChartCanvas::image(double scale) const {
    QImage out(size() * scale, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.scale(scale, scale);
    painter.setFont(font());
    PaintChart(painter, picture_, platform::Twips::toPixelsXF(1), platform::Twips::toPixelsYF(1));
    return out;
}

void ChartCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintChart(painter, picture_, platform::Twips::toPixelsXF(1), platform::Twips::toPixelsYF(1));
}

bool IsColourRejected(int red, int green, int blue, const QList<QColor>& taken) {
    if (std::abs(red - green) < 10 && std::abs(red - blue) < 10 && std::abs(green - blue) < 10)
        return true;
    // Within this distance two bars side by side look alike; 200 such colours
    // still fit easily among the light ones.
    constexpr int kNear = 20;
    for (const QColor& c : taken) {
        const int dr = red - c.red(), dg = green - c.green(), db = blue - c.blue();
        if (dr * dr + dg * dg + db * db < kNear * kNear)
            return true;
    }
    return false;
}

QList<QColor> BuildChartColourTable(std::mt19937& random) {
    std::uniform_int_distribution<int> component(120, 255);
    QList<QColor> table;
    while (table.size() < kChartColours) {
        const int r = component(random), g = component(random), b = component(random);
        if (!IsColourRejected(r, g, b, table))
            table << QColor(r, g, b);
    }
    return table;
}

std::mt19937& ChartRandom() {
    static std::mt19937 random(kChartRandomSeed);
    return random;
}

}  // namespace repair
