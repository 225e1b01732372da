#pragma once
// The font dialog. Every font dialog of the program goes through here so
// that tests can answer it (a font, or cancel) and see what it opened with.
#include <QFont>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

// Answers in place of the user (tests): the font chosen, or nothing for Cancel.
using FontDialogResponder = std::function<std::optional<QFont>(const QFont& initial)>;

class FontDialog {
public:
    // Screen and printer fonts with the effects (underline, strikeout)
    // offered; opens on `initial`. The font chosen, or nothing on Cancel.
    static std::optional<QFont> getFont(const QFont& initial, QWidget* parent = nullptr);

    // Installs a responder that replaces the real dialog; an empty one restores it.
    static void setResponder(FontDialogResponder responder);
};

}  // namespace platform
