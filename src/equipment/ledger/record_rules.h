#pragma once
// What the record dialog checks before it writes, and the values it binds.
#include <QString>
#include <QVariant>
#include <optional>

namespace equipment {

// A box the dialog checks before anything is written.
enum class CheckedKind { Date, Number };
struct CheckedBox {
    QString caption;  // as in "请输入合法" + caption
    CheckedKind kind;
    QString text;
};

// The refusal of a box whose text is no date or no number ("请输入合法" and
// its caption); nothing for an empty box or a valid text. A number is an
// optional sign and digits with at most one point, blanks around it allowed.
std::optional<QString> RefusalOf(const CheckedBox& box);

// The value a box writes: Null for an empty box; a date box its day, a
// number box its trimmed text, any other box its text as typed.
QVariant TextValue(const QString& text);
QVariant DateValue(const QString& text);
QVariant NumberValue(const QString& text);

}  // namespace equipment
