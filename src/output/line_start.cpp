/*
 * Looks a character up in a fixed list; empty strings and surrogate pairs give false.
 */
#include "output/line_start.h"

namespace output {

bool StartsNoLine(const QString& character) {
    static const QString closing = QStringLiteral("，。、；：？！）》〉」』】〕］｝”’…％·,.;:?!)]}%");
    return character.size() == 1 && closing.contains(character.at(0));
}

}  // namespace output
