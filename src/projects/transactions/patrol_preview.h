#pragma once
// 巡检二维码标签预览 (Picture10) of 工程项目事务处理: a white picture box on
// which each preview draws the symbol over a square of 4755 twips at its top
// left, over what was drawn before; and the drag rectangle (Line1(0..3)) that
// a held left button draws on it, which changes nothing else.
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <array>

class QFrame;

namespace projects {

class PatrolPreview : public QLabel {
public:
    // The symbol's square and the picture box, in twips.
    static constexpr int kSquare = 4755;
    static constexpr int kWidth = 4815;
    static constexpr int kHeight = 5415;

    explicit PatrolPreview(QWidget* parent);

    // `symbol` stretched over the square, module for module.
    void drawSymbol(const QImage& symbol);
    void clearDrawing();
    const QImage& drawing() const { return drawing_; }

    std::array<QFrame*, 4> Line1{};

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setLine(int index, QPoint from, QPoint to);

    QImage drawing_;
    bool dragging_ = false;
    QPoint start_;
};

}  // namespace projects
