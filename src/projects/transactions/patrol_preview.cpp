/*
 * Keeps the picture in the image drawing_ and shows a pixmap copy of it after each change, so
 * drawing goes to the image first and to the label second. The box and the square are given in
 * twips and turned into pixels, which makes the pixel size depend on the conversion. The drag
 * rectangle is separate: four child frames lie over the label and the mouse handlers move them, so
 * it is not part of what drawing() returns.
 */
#include "projects/transactions/patrol_preview.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "app/child_window.h"
#include "platform/twips.h"

namespace projects {

using platform::Twips;

PatrolPreview::PatrolPreview(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("Picture10"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFixedSize(Twips::toPixelsX(kWidth), Twips::toPixelsY(kHeight));
    for (int i = 0; i < 4; ++i) {
        QFrame* line = Line1[size_t(i)] = app::named<QFrame>(this, QStringLiteral("Line1(%1)").arg(i));
        line->setAutoFillBackground(true);
        QPalette black = line->palette();
        black.setColor(QPalette::Window, Qt::black);
        line->setPalette(black);
        line->hide();
    }
    // Comes after setFixedSize, because the image takes its size from width() and height().
    clearDrawing();
}

void PatrolPreview::clearDrawing() {
    drawing_ = QImage(width(), height(), QImage::Format_RGB32);
    drawing_.fill(Qt::white);
    setPixmap(QPixmap::fromImage(drawing_));
}

void PatrolPreview::drawSymbol(const QImage& symbol) {
    {
        // The inner block ends the painter before the image is copied into the pixmap.
        QPainter painter(&drawing_);
        painter.drawImage(QRect(0, 0, Twips::toPixelsX(kSquare), Twips::toPixelsY(kSquare)), symbol);
    }
    setPixmap(QPixmap::fromImage(drawing_));
}

void PatrolPreview::setLine(int index, QPoint from, QPoint to) {
    // The rectangle includes both end points, so a line keeps a thickness of one pixel: (4,20) to
    // (10,20) gives 7 by 1. Normalizing serves drags to the left or upwards.
    const QRect span = QRect(from, to).normalized();
    Line1[size_t(index)]->setGeometry(span.left(), span.top(), span.width(), span.height());
}

void PatrolPreview::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    start_ = event->position().toPoint();
    for (int i = 0; i < 4; ++i) {
        setLine(i, start_, start_);
        Line1[size_t(i)]->show();
        Line1[size_t(i)]->raise();
    }
}

void PatrolPreview::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return;
    const QPoint p = event->position().toPoint();
    setLine(0, start_, QPoint(p.x(), start_.y()));
    setLine(1, start_, QPoint(start_.x(), p.y()));
    setLine(2, QPoint(p.x(), start_.y()), p);
    setLine(3, QPoint(start_.x(), p.y()), p);
}

// The lines stay visible where they are until the next left press collapses them.
void PatrolPreview::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace projects
