#pragma once
// The hexadecimal escapes \'hh\'hh the rich text box writes for characters
// outside ASCII: a lead and a trail byte of code page 936 per character.
#include <QString>

namespace documents::rtf_html {

// A malformed escape: the conversion stops with this text as its error.
struct ConversionError {
    QString what;
};

// 10 to 15 for "a" to "f", 0 for any other character.
int HexDigitValue(QChar c);

// One pair "lead,trail[text]": the character of the two bytes followed by
// any text after the trail's two digits. Throws ConversionError when the
// lead does not start with "a" to "f" or another digit is no hexadecimal
// digit in lower case.
QString GbkPairToChar(const QString& pair);

// An escape run without backslashes ("'d6'd0'ce'c4xyz"): every pair of items
// decoded, an unpaired last item dropped.
QString DecodeGbkEscapes(const QString& run);

}  // namespace documents::rtf_html
