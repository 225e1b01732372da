#pragma once
// The list a text box drops under or over itself when its arrow is clicked.
// It keeps the size its items need: as wide as its longest item and as high
// as several rows, so that no item is cut and the user sees a choice, not a
// strip with a scroll bar. A minimum width (the box's) is kept as well.
#include <QListWidget>

namespace platform {

class DropDownList : public QListWidget {
public:
    // Rows shown before the list scrolls.
    static constexpr int kRowsShown = 8;

    explicit DropDownList(QWidget* parent = nullptr);
    ~DropDownList() override;

    // Sizes the list to its items now; it does so itself whenever they change.
    void fitItems();
    // The size its items need: what a layout that holds it gives it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Items added measure only themselves: a list filled item by item stays
    // quick to fill.
    void itemsAdded(int first, int last);
    void refit();

    int widest_ = 0;  // the widest item's width
    QSize fitted_;
};

}  // namespace platform
