/*
 * Paints the state lights of the hourly board once and hands them out by state code, so callers
 * share the same pictures.
 */
#include "equipment/monitoring/monitoring_lights.h"

#include <QPainter>
#include <QRadialGradient>
#include <array>

namespace equipment {

namespace {

QPixmap Draw(const QColor& colour) {
    constexpr int kSize = 16;
    QPixmap light(kSize, kSize);
    light.fill(Qt::transparent);
    QPainter painter(&light);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shine(QPointF(kSize * 0.35, kSize * 0.35), kSize * 0.7);
    shine.setColorAt(0, colour.lighter(170));
    shine.setColorAt(1, colour);
    painter.setBrush(shine);
    painter.setPen(QPen(colour.darker(160), 1));
    painter.drawEllipse(QRectF(1.5, 1.5, kSize - 3, kSize - 3));
    return light;
}

}  // namespace

const QPixmap& MonitoringLight(int code) {
    // The array is filled on the first call, which therefore has to come after the QGuiApplication
    // exists, as QPixmap requires.
    static const std::array<QPixmap, 5> lights{Draw(QColor(128, 128, 128)), Draw(QColor(0, 170, 0)),
                                               Draw(QColor(220, 0, 0)), Draw(QColor(240, 160, 0)), QPixmap()};
    // Codes outside 0 to 3, such as -1 or 7, go to the null picture at index 4, so no code indexes
    // past the array.
    constexpr int kNone = 4;
    return lights[static_cast<std::size_t>(code < 0 || code >= kNone ? kNone : code)];
}

}  // namespace equipment
