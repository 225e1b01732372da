#pragma once
// The amount of a spare part: quantity times unit price, each read as the
// number its text starts with, multiplied in exact decimal and written in the
// general number form (up to 15 significant digits, no grouping, no trailing
// zeros).
#include <QString>

namespace equipment {

QString SparePartAmount(const QString& quantity, const QString& unitPrice);

}  // namespace equipment
