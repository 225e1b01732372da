/*
 * Draws the banner once into a pixmap and fits it to the widget's width at every painting.
 * paintEvent draws the whole picture, then copies of its middle strip, then the right end; later
 * steps cover parts of earlier ones, so their order matters.
 */
#include "app/banner.h"

#include <QLinearGradient>
#include <QPainter>

#include "platform/msg_box.h"
#include "platform/twips.h"

namespace app {

using platform::Twips;

QPixmap BannerPicture() {
    QPixmap pix(1028, 54);
    QPainter p(&pix);
    QLinearGradient g(0, 0, 0, 54);
    g.setColorAt(0, QColor(0x2a, 0x5d, 0x9f));
    g.setColorAt(1, QColor(0x12, 0x33, 0x66));
    p.fillRect(pix.rect(), g);
    // A thin light rule along the bottom, repeated with the middle strip.
    p.fillRect(0, 50, 1028, 2, QColor(0xe8, 0xb9, 0x4a));
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(18, 4, 560, 44), Qt::AlignVCenter | Qt::AlignLeft,
               platform::programTitle() + QStringLiteral(" 工程维修管理"));
    // The right end is squeezed into the last part of the bar: keep it plain.
    for (int x = 960; x < 1020; x += 12)
        p.fillRect(x, 14, 4, 26, QColor(0xe8, 0xb9, 0x4a, 160));
    return pix;
}

BannerBox::BannerBox(QWidget* parent) : QWidget(parent), picture_(BannerPicture()) {
    setObjectName(QStringLiteral("Picture1"));
    setFixedHeight(picture_.height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize BannerBox::sizeHint() const { return picture_.size(); }

void BannerBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    const int widthTwips = Twips::fromPixelsX(width());
    const int pictureTwips = Twips::fromPixelsX(picture_.width());
    constexpr int kStripStart = 8850, kStrip = 300, kRightEnd = 4000;
    if (pictureTwips <= kStripStart)
        return;
    const QRect strip(Twips::toPixelsX(kStripStart), 0, Twips::toPixelsX(kStrip), picture_.height());
    // Copies start at i = 1 because the picture itself already shows the strip at its own place,
    // and stop where the right end begins. At 15 twips a pixel, a width of 1200 pixels is 18000
    // twips and gives 17 copies, the last from pixel 930 to 950.
    for (int i = 1; i <= 10000 && widthTwips - kRightEnd > i * kStrip + kStripStart; ++i) {
        const QRect target(Twips::toPixelsX(i * kStrip + kStripStart), 0, strip.width(), height());
        p.drawPixmap(target, picture_, strip);
    }
    // Everything from the strip to the picture's end is squeezed into the last 4000 twips, over
    // the end of the last copy.
    const QRect rightPart(strip.left(), 0, picture_.width() - strip.left(), picture_.height());
    const QRect target(Twips::toPixelsX(widthTwips - kRightEnd), 0, Twips::toPixelsX(kRightEnd), height());
    p.drawPixmap(target, picture_, rightPart);
}

}  // namespace app
