#pragma once
// The texts of a drawn chart that a reader could not read whole: those that
// overlap another text or leave the canvas.
#include <QRectF>
#include <QStringList>

#include "repair/statistics/bar_chart.h"

namespace charttest {

inline QRectF RectOf(const repair::ChartText& t, const repair::ChartFontMetrics& metrics) {
    return {t.topLeft, QSizeF(metrics.width(t.text), metrics.lineHeight)};
}

// As "text@x,y", in twips; empty when every text shows whole.
inline QStringList Misplaced(const repair::ChartPicture& p, const repair::ChartFontMetrics& metrics, double width,
                             double height) {
    QStringList out;
    const QRectF canvas(0, 0, width, height);
    for (int i = 0; i < p.texts.size(); ++i) {
        const QRectF r = RectOf(p.texts[i], metrics);
        bool bad = !canvas.contains(r);
        for (int j = 0; j < p.texts.size(); ++j)
            bad = bad || (j != i && r.intersects(RectOf(p.texts[j], metrics)));
        if (bad)
            out << QStringLiteral("%1@%2,%3").arg(p.texts[i].text).arg(r.x()).arg(r.y());
    }
    return out;
}

}  // namespace charttest
