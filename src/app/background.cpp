/*
 * Builds a pixmap of the viewport's size, filled with the button colour and covered by the picture
 * when it loads, and sets it as the area's background brush.
 */
#include "app/background.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>

#include "app/main_window.h"
#include "platform/app_paths.h"

namespace app {

void Frmtu::PaintBackground(MDIForm1& main) {
    QMdiArea* area = main.mdiArea();
    const QSize size = area->viewport()->size();
    if (size.isEmpty())
        return;
    QPixmap canvas(size);
    canvas.fill(QApplication::palette().color(QPalette::Button));
    const QImage picture(platform::AppPaths::programFolder() + QStringLiteral("/MDI.BMP"));
    if (!picture.isNull()) {
        // The block ends the painter before the canvas goes into the brush.
        QPainter p(&canvas);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), size), picture);
    }
    area->setBackground(QBrush(canvas));
}

}  // namespace app
