#pragma once
// A month calendar of 42 day cells in 6 rows of 7 under a heading row
// 日 一 二 三 四 五 六 (Sunday first, 日 and 六 in red). Cell i is named
// "Label2(i)"; a cell of the month shows its day number, the others are blank
// and disabled. A cell's look is its background colour.
#include <QColor>
#include <QFrame>
#include <QList>

class QLabel;

namespace platform {

class DayCells : public QFrame {
    Q_OBJECT
public:
    static constexpr int kCells = 42;
    // The looks of a cell: window background, chosen (&H00FFC0C0), taken (button face).
    enum class Look { Free, Selected, Taken };

    explicit DayCells(QWidget* parent = nullptr);

    // Lays out the month: day d in cell first + d - 1 enabled with its number,
    // every other cell blank and disabled, every cell free.
    void setMonth(int firstCell, int days);
    // Every cell free and enabled, captions kept.
    void freeAll();
    QString caption(int cell) const;
    // The cell of day `day`; -1 when the month has none.
    int cellOfDay(int day) const;
    Look look(int cell) const;
    void setLook(int cell, Look look);
    QLabel* cell(int index) const { return cells_[index]; }
    static QColor colourOf(Look look);

signals:
    void cellClicked(int cell);
    void cellDoubleClicked(int cell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLabel*> cells_;
    QList<Look> looks_;
};

}  // namespace platform
