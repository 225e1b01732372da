#pragma once
// The fonts that windows, fixed pages and print formats name (宋体, 黑体, 楷体,
// 微软雅黑, a format's font field) are not on this platform. Each name stands
// for a packaged font of the same style whose Latin letters are its own, so a
// bilingual caption keeps the width it was laid out for, on screen and paper.
#include <QFont>
#include <QString>
#include <QStringList>

class QRawFont;

namespace platform {

// The installed family shown and printed for `name`: song faces as Noto Serif
// CJK SC, hei faces as Noto Sans CJK SC, kai faces as AR PL UKai CN, other
// known Windows faces by their style; an installed family is itself; any
// other name, or a face whose stand-in is missing, gives Noto Sans CJK SC.
QString PackagedFamily(const QString& name);

// The names a font is chosen by, as the pages and templates name faces: the
// Chinese faces, then the Latin ones. Each shows as its stand-in.
const QStringList& DesignedFontNames();

// A font of `points` in PackagedFamily(name); characters that family lacks
// come from Noto Sans CJK SC, emoji from Noto Color Emoji.
QFont NamedFont(const QString& name, double points = 9);

// The colour emoji font, Noto Color Emoji: a 👍 typed into a report shows as
// one, not as an empty box.
QString EmojiFamily();
// The face of the desktop's own texts (message boxes, menus, title bars).
inline const QString kDesktopFaceName = QStringLiteral("微软雅黑");
// Makes the program's own font (boxes, menus, title bars, windows that name
// no face) the desktop's face at the platform's size, drawn as NamedFont
// draws it: Latin letters, digits and Chinese from one stand-in, emoji in
// colour. Run once at start-up after UseStandInFaces, before the first window.
void UseStandInProgramFont();
// Makes a font that names a face itself (QFont("宋体") in a window) show as
// NamedFont shows it. Left to the platform, such a face has its Latin
// letters and digits from one font and its Chinese from another. Run once at
// start-up, before the first window.
void UseStandInFaces();

// Colour fonts hold pictures, not outlines: drawn as text into a PDF they leave no ink.
bool IsColourFont(const QRawFont& font);
// Whether `family` has a bold face of its own; without one bold is the
// regular face thickened.
bool HasBoldFace(const QString& family);

}  // namespace platform
