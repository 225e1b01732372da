#pragma once
// 设备二维码: the ledger's label panel. The label is drawn once on a
// surface of 70 × 72 mm (the symbol over the width and all but the bottom
// 400 twips, the code line and the address line below it, wrapped and set
// smaller where they are too long for it); the preview, the clipboard picture
// and the printed label are that surface scaled to a square of the size
// typed in millimetres, the printed label with its lines printed as text.
#include <QFrame>
#include <QImage>
#include <QString>
#include <optional>

#include "output/text_fit.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace equipment {

class InspectionLabelPanel : public QFrame {
public:
    // The surface in twips and its drawing resolution (4 twips to the pixel).
    static constexpr int kSurfaceWidth = 3968;
    static constexpr int kSurfaceHeight = 4082;
    static constexpr int kSurfaceDpi = 360;
    // The width of the panel over which Enter centres the preview, in millimetres.
    static constexpr double kPanelWidth = 82;

    explicit InspectionLabelPanel(QWidget* window);

    // Draws `symbol` and the two lines on the surface and the preview at the
    // size in Text9 (not moved); the panel is shown by the caller.
    void drawLabel(const QImage& symbol, const QString& codeLine, const QString& placeLine);
    // The surface as last drawn.
    const QImage& surface() const { return surface_; }

    QLabel* Label2 = nullptr;    // the code line
    QLabel* Label3 = nullptr;    // the address line
    QLabel* Picture3 = nullptr;  // the preview
    QLineEdit* Text9 = nullptr;
    QLabel* SizeCaption = nullptr;     // Label1(107)
    QPushButton* Command11 = nullptr;  // 复制二维码
    QPushButton* Command9 = nullptr;   // 打印二维码
    QPushButton* Command10 = nullptr;  // 关闭

private:
    void wire();
    void Text9_KeyPress();
    void Command11_Click();
    void Command9_Click();
    // The size in Text9; nothing (refused with a message) unless a number above 0.
    std::optional<double> typedSize();
    std::optional<double> typedSizeOrNone() const;
    // The preview at `size` millimetres square, its left edge where it is.
    void drawPreview(double size);
    // The surface scaled to `size` millimetres square at `dpi` dots per inch.
    QImage scaledLabel(double size, double dpi) const;
    // The symbol drawn on a new surface, with the lines unless `withLines` is false.
    QImage drawSurface(bool withLines) const;

    QImage symbol_;
    output::PlacedText lines_;  // on the surface, in its twips
    QImage surface_;
    double previewSize_ = 70;
};

}  // namespace equipment
