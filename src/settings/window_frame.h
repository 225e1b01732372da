#pragma once
// What every settings window does with the frame it is shown in.
#include <QString>
#include <QVariant>

class QWidget;

namespace settings {

// A fixed border without maximise and minimise buttons, when the window sits
// in a child-window frame of the main window.
void UseFixedFrame(QWidget* window);
// Closes the window, with its child-window frame if it has one.
void CloseWindow(QWidget* window);

// A text column's value: Null for the empty text, else the text.
QVariant TextOrNull(const QString& text);

}  // namespace settings
