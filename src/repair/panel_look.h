#pragma once
// The look the floating panels of the repair windows share: a raised frame,
// hidden until something shows it, and a blue title row.
#include <QString>

class QFrame;
class QLabel;
class QToolButton;
class QWidget;

namespace repair {

// Gives `panel` the raised frame of a floating panel and hides it.
void SetUpFloatingPanel(QFrame* panel);

// A blue title row for `panel` that takes over the label `title` (bold,
// white), so that the panel can still change its text.
QWidget* PanelTitleRow(QFrame* panel, QLabel* title);

// A small image button named `name` at the right end of a title row (it looks
// pressed while the mouse is down on it); `text` is its glyph.
QToolButton* AddTitleButton(QWidget* titleRow, const QString& name, const QString& text = QStringLiteral("×"));

}  // namespace repair
