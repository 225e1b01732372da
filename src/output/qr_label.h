#pragma once
// The QR symbol of a label text, as the label windows make it.
#include <QImage>
#include <QString>
#include <optional>

namespace output {

class clsQRCode;

// The symbol of `text`, or nothing after telling the user why not: characters
// the label's code page cannot hold (a reader would see "?"), or more text
// than one symbol holds.
std::optional<QImage> LabelSymbol(clsQRCode& encoder, const QString& text);

}  // namespace output
