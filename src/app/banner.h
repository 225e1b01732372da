#pragma once
// The picture banner across the top of the main window (and the About box):
// its left part stays as drawn, its middle strip is repeated to the window's
// width and its right end always closes the bar.
#include <QPixmap>
#include <QWidget>

namespace app {

// The banner picture, 1028 × 54 pixels.
QPixmap BannerPicture();

class BannerBox : public QWidget {
public:
    explicit BannerBox(QWidget* parent = nullptr);
    const QPixmap& picture() const { return picture_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace app
