#pragma once
// Controls the transactions window makes in more than one of its files.
#include <QString>

class QLabel;
class QWidget;

namespace platform {
class FlexGrid;
}

namespace projects {

// A grid of one header row in the given format string.
platform::FlexGrid* NewGrid(QWidget* parent, const QString& name, const QString& format);
// Centres every header of `grid`, hides its last column and leaves its header row.
void PrepareGrid(platform::FlexGrid* grid);
// A plain caption.
QLabel* Caption(QWidget* parent, const QString& text);

}  // namespace projects
