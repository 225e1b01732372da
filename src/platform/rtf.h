#pragma once
// Rich text format for the rich text box: a reader into a QTextDocument and a
// writer out of one, for what the editor's tools and the document templates
// use (fonts, sizes, styles, colours, character offsets, alignment, indents,
// tables). Unknown control words are ignored and destinations we do not show
// ({\*...}, pictures, style sheets, document info) are skipped, so no text of
// the body is lost.
//
// The writer lays the text out in lines that line-based readers of the wider
// system rely on: line 0 the header with the font table, line 1 the colour
// table, then a line per paragraph (every paragraph after the first begins
// with \par) and a line per table row, non-ASCII characters as lower-case
// \'hh escapes of code page 936 (\uN where 936 cannot hold them), and the
// closing brace alone on the last line. Lines end with CR LF.
#include <QString>

class QTextCharFormat;
class QTextDocument;

namespace platform {

// Properties the document keeps beyond what QTextFormat holds itself.
enum RtfProperty {
    // Character offset in twips (positive raises); 0 or absent is the base line.
    kRtfCharOffset = 0x100000 + 1,
    // Indents in twips as read or set, so that they survive pixel rounding.
    kRtfLeftIndent,
    kRtfRightIndent,
    kRtfFirstIndent,
    // The name the text's font was given (宋体, 黑体): what the RTF stores,
    // while screen and paper show the packaged font that stands for it.
    kRtfFontName,
};

// Twips per pixel of the document's layout (96 dots per inch).
inline constexpr double kTwipsPerPixel = 15.0;

// The furthest a character offset (twips) and a table cell's right edge
// (twips) may go: far beyond any page, so that a stored or pasted RTF asking
// for more is clamped instead of overflowing.
inline constexpr int kRtfMaxCharOffset = 32767;
inline constexpr int kRtfMaxCellRight = 1000000;

// Gives `format` the font named `name`, shown and printed as the fixed pages
// show and print that name.
void SetRtfFont(QTextCharFormat& format, const QString& name);
// The name the font of `format` was given; else its first family, else empty.
QString RtfFontName(const QTextCharFormat& format);

// Replaces the content of `document` by the RTF `rtf`. Text that is not RTF
// (no "{\rtf" at its start) is taken as plain text.
void ReadRtf(const QString& rtf, QTextDocument* document);

// The RTF text of `document`; text whose format names no font is in
// `defaultFontName`, or in the family of the document's default font.
QString WriteRtf(const QTextDocument* document, const QString& defaultFontName = QString());

}  // namespace platform
