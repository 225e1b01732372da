#pragma once
// The font dialog. Every font dialog of the program goes through here so
// that tests can answer it (a font, or cancel) and see what it opened with.
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

// A character format as the font dialog shows and gives it. A property
// without a value is one the selection holds mixed: the dialog shows it
// empty or partly ticked, and gives it back without a value unless the user
// chose one.
struct FontChoice {
    std::optional<QString> family;
    std::optional<double> points;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikeOut;

    FontChoice() = default;
    // Every property of `font`, its family by the name the font was given: a
    // whole font is a choice.
    FontChoice(const QFont& font);
    bool operator==(const FontChoice&) const = default;
};

// Answers in place of the user (tests): the choice, or nothing for Cancel.
using FontDialogResponder = std::function<std::optional<FontChoice>(const FontChoice& initial)>;

class FontDialog {
public:
    // Offers the faces by the names the pages give them (宋体, 黑体, 楷体, …),
    // the styles, sizes such as 10.5 and the effects (underline, strikeout);
    // opens on `initial`, whose name is kept when the list lacks it. The
    // choice as the dialog shows it at 确定, its family the name as chosen,
    // or nothing on Cancel.
    static std::optional<FontChoice> getFont(const FontChoice& initial, QWidget* parent = nullptr);

    // Installs a responder that replaces the real dialog; an empty one restores it.
    static void setResponder(FontDialogResponder responder);
};

}  // namespace platform
