#pragma once
// The approval windows lay their controls out in twips, as designed.
#include <QWidget>

#include "platform/twips.h"

namespace equipment {

inline void PlaceInTwips(QWidget* w, int left, int top, int width, int height) {
    using platform::Twips;
    w->setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width), Twips::toPixelsY(height));
}

}  // namespace equipment
