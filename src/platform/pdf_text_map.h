#pragma once
// Qt's PDF writer maps each glyph back to the lowest code point that the font
// maps to it. The CJK fonts draw a radical and its ideograph with one glyph
// (⽬ U+2F6C and 目 U+76EE), and Qt draws tab with the space glyph, so copy and
// search in a printed PDF would give ⽬ for 目. This puts the ideographs and
// the space back into the file's glyph-to-text maps, in place.
#include <QString>

namespace platform {

// The ideograph a radical stands for in the print fonts; other characters as they are.
char32_t IdeographOfRadical(char32_t c);

// Rewrites the glyph-to-text maps of the PDF file `path`; false when the file
// cannot be read or written.
bool RestorePdfTextMap(const QString& path);

}  // namespace platform
