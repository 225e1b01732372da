#include "equipment/ledger/label_rules.h"

#include "app/conversions.h"

namespace equipment {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString WithoutLineEnds(QString text) { return text.remove(kLineEnd); }

}  // namespace

QString InspectionLabelText(const QString& departmentBox, const QString& code, const QString& nodeText,
                            const QList<LabelItem>& items) {
    // The node text is the code, a blank and the name.
    const QString name = nodeText.mid(code.size() + 1).section(QLatin1Char(' '), 0, 0);
    QString text = QStringLiteral("设备巡检") + kLineEnd;
    text += QStringLiteral("管理处编号:") + departmentBox.section(QLatin1Char(' '), 0, 0) + kLineEnd;
    text += QStringLiteral("设备编号:") + WithoutLineEnds(code) + kLineEnd;
    text += QStringLiteral("设备名称:") + WithoutLineEnds(name) + kLineEnd;
    text += QStringLiteral("//") + kLineEnd;
    for (const LabelItem& item : items) {
        if (item.name.isNull())
            continue;
        const QString type = item.valueType.isNull() ? QStringLiteral("String") : item.valueType.toString();
        text += WithoutLineEnds(item.name.toString()) + QLatin1Char('|') + type + kLineEnd;
    }
    return text;
}

QString LabelCodeLine(const QString& nodeText) { return nodeText.trimmed(); }

QString LabelPlaceLine(const QString& place) { return QStringLiteral("安装地址：") + place.trimmed(); }

std::optional<double> LabelSizeOf(const QString& text) {
    const std::optional<qint64> thousandths = app::ReadScaled(text, 3);
    if (!thousandths || *thousandths <= 0 || *thousandths > qint64(kLargestLabelSize * 1000))
        return std::nullopt;
    return double(*thousandths) / 1000;
}

}  // namespace equipment
