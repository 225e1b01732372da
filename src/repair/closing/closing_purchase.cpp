// Purchase requests of a closing and the temporary materials of new items.
#include "repair/closing/closing_purchase.h"

#include <QRegularExpression>

#include "app/conversions.h"
#include "db/claim.h"
#include "db/query.h"

namespace repair {

namespace {

const QString kTemporaryPrefix = QStringLiteral("临时-");

double NumberOf(const QString& text) { return app::LeadingNumber(text).value_or(0); }

// The regular expression of one bracketed list's inside.
QString ListExpression(const QString& inside) {
    if (inside.isEmpty())
        return {};
    QString expression = QStringLiteral("[");
    qsizetype i = 0;
    if (inside.startsWith(QLatin1Char('!'))) {
        expression += QLatin1Char('^');
        i = 1;
    }
    for (; i < inside.size(); ++i) {
        const QChar ch = inside.at(i);
        // A "-" between two characters makes a range; elsewhere it is itself.
        if (ch == QLatin1Char('-') && i > 0 && i + 1 < inside.size() && expression.size() > 1)
            expression += QLatin1Char('-');
        else
            expression += QRegularExpression::escape(QString(ch));
    }
    return expression + QLatin1Char(']');
}

}  // namespace

QString PurchaseAmount(const QString& price, const QString& quantity) {
    QString text = QString::number(NumberOf(price) * NumberOf(quantity), 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

bool NameMatches(const QString& name, const QString& typed) {
    QString expression = QStringLiteral("^.*");
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar ch = typed.at(i);
        if (ch == QLatin1Char('?')) {
            expression += QLatin1Char('.');
        } else if (ch == QLatin1Char('*')) {
            expression += QStringLiteral(".*");
        } else if (ch == QLatin1Char('#')) {
            expression += QStringLiteral("[0-9]");
        } else if (ch == QLatin1Char('[') && typed.indexOf(QLatin1Char(']'), i + 1) > i) {
            const qsizetype close = typed.indexOf(QLatin1Char(']'), i + 1);
            expression += ListExpression(typed.mid(i + 1, close - i - 1));
            i = close;
        } else {
            expression += QRegularExpression::escape(QString(ch));
        }
    }
    expression += QStringLiteral(".*$");
    const QRegularExpression pattern(expression, QRegularExpression::DotMatchesEverythingOption);
    // A reversed range ("[z-a]") is no valid list: it matches nothing.
    return pattern.isValid() && pattern.match(name).hasMatch();
}

QString NewItemRefusal(const QString& name, const QString& spec, const QString& unit) {
    if (name.isEmpty())
        return QStringLiteral("请输入物品名称");
    if (spec.isEmpty())
        return QStringLiteral("请输入物品规格型号");
    if (unit.isEmpty())
        return QStringLiteral("请输入物品计量单位");
    return {};
}

QString TemporaryMaterialNumber(qint64 serial) {
    return kTemporaryPrefix + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
}

db::Result<TemporaryMaterial> AddTemporaryMaterial(const QString& name, const QString& spec, const QString& unit) {
    const auto next = [&](const QVariant& refused) -> db::Result<db::CodeRow> {
        qint64 serial = 0;
        if (refused.isValid()) {
            serial = refused.toString().mid(kTemporaryPrefix.size()).toLongLong() + 1;
        } else {
            const auto largest = db::scalar(QStringLiteral("SELECT MAX(流水号) FROM KC材料设置"));
            if (!largest)
                return largest.error();
            serial = largest->isNull() ? 1 : largest->toLongLong() + 1;
        }
        return db::CodeRow{QStringLiteral("KC材料设置"),
                           QStringLiteral("材料编号"),
                           TemporaryMaterialNumber(serial),
                           {QStringLiteral("材料名称"), QStringLiteral("规格型号"), QStringLiteral("计量单位"),
                            QStringLiteral("流水号"), QStringLiteral("终止"), QStringLiteral("所属类别ID")},
                           {name, spec, unit, serial, 0, QVariant()}};
    };
    const auto claimed = db::ClaimCode(next);
    if (!claimed)
        return claimed.error();
    TemporaryMaterial material;
    material.number = claimed->row.code.toString();
    material.serial = claimed->row.values.at(3).toLongLong();
    return material;
}

}  // namespace repair
