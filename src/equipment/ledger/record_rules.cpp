#include "equipment/ledger/record_rules.h"

#include "app/conversions.h"

namespace equipment {

std::optional<QString> RefusalOf(const CheckedBox& box) {
    if (box.text.isEmpty())
        return std::nullopt;
    const bool valid = box.kind == CheckedKind::Date ? app::RecognizeDate(box.text).has_value()
                                                     : app::ReadScaled(box.text, 2).has_value();
    if (valid)
        return std::nullopt;
    return QStringLiteral("请输入合法") + box.caption;
}

QVariant TextValue(const QString& text) { return app::TextOrNull(text); }

QVariant DateValue(const QString& text) { return app::DateOrNull(text); }

QVariant NumberValue(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text.trimmed());
}

}  // namespace equipment
