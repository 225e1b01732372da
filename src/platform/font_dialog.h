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
    // Offers the faces by the names the pages give them (宋体, 黑体, 楷体, …),
    // the styles, sizes such as 10.5 and the effects (underline, strikeout);
    // opens on `initial`, whose name is kept when the list lacks it. The font
    // chosen, its family the name as chosen, or nothing on Cancel.
    static std::optional<QFont> getFont(const QFont& initial, QWidget* parent = nullptr);

    // Installs a responder that replaces the real dialog; an empty one restores it.
    static void setResponder(FontDialogResponder responder);
};

}  // namespace platform
