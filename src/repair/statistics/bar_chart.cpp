#include "repair/statistics/bar_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>

#include "app/conversions.h"
#include "platform/twips.h"

namespace repair {

namespace {

// Halves to the even neighbour, as counts are rounded.
double Rounded(double v) { return std::nearbyint(v); }

// Numbers keep the place of a sign before them.
QString Signed(double v) { return QLatin1Char(' ') + app::PlainNumber(v); }

constexpr double kAxisX = 400;      // the value axis; scale labels left of it
constexpr double kBelowAxis = 250;  // room for the headings under the baseline
constexpr double kZeroStrip = 40;   // a bar of 0 still shows its colour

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
    const double top = maximum + maximum / (n + 3);
    const double plot = Rounded(height - kBelowAxis);
    const double y0 = plot;
    const double step = Rounded(plot / (n + 3));
    const double slot = Rounded((width - kAxisX) / (n + 1));

    p.lines << ChartLine{QLineF(kAxisX, 0, kAxisX, y0), false, 2} << ChartLine{QLineF(kAxisX, y0, width, y0), false, 2};
    p.texts << ChartText{QPointF(0, y0 - 90), Signed(0)};
    for (int i = 1; i <= n + 3; ++i) {
        const double y = y0 - i * step;
        p.lines << ChartLine{QLineF(kAxisX, y, width, y), true, 1};
        const double value = i * top / (n + 3);
        p.texts << ChartText{QPointF(0, y), Signed(maximum < 10 ? Rounded(value * 10) / 10 : Rounded(value))};
    }
    for (int i = 1; i <= n; ++i) {
        p.lines << ChartLine{QLineF(kAxisX + i * slot, 0, kAxisX + i * slot, y0), true, 1};
        p.texts << ChartText{QPointF(kAxisX + (i - 1) * slot + 150, y0), row.headings.value(i - 1)};
    }
    const double h = metrics.lineHeight;
    for (int j = 0; j < n; ++j) {
        const double v = app::LeadingNumber(row.cells[j]).value_or(0);
        const double left = kAxisX + j * slot;
        const double barTop = Rounded(y0 - v / top * plot);
        p.boxes << ChartBox{QRectF(QPointF(left, y0 - kZeroStrip), QPointF(left + slot, barTop)).normalized(),
                            row.colours.value(j)};
        const QString& heading = row.headings.value(j);
        p.texts << ChartText{QPointF(left + (slot - metrics.width(heading)) / 2, barTop - 1.6 * h), heading};
        p.texts << ChartText{QPointF(left + (slot - metrics.width(row.cells[j])) / 2, barTop - h + 45), row.cells[j]};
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
