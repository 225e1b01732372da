/*
 * Supplies the fixed list of kinds and the pure calculations behind the inspection list. A number
 * is put together from prefix and serial, and a row height comes from counting the wrapped rows of
 * two texts and taking the larger count. Text measuring and line heights come in as functions, so
 * nothing here touches a widget or the database.
 */
#include "projects/inspection_items/inspection_items_rules.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace projects {

namespace {

// The cell's margins and borders beside the text, in twips.
constexpr double kCellSpace = 90;

}  // namespace

const QList<InspectionKind>& InspectionKinds() {
    // Built once, so the returned reference stays valid. The position is the button index, so
    // moving an entry changes what a button means.
    static const QList<InspectionKind> kinds = {
        {QStringLiteral("进度检查"), QStringLiteral("JJ"), QStringLiteral("进度")},
        {QStringLiteral("质量检查"), QStringLiteral("ZJ"), QStringLiteral("质量")},
        {QStringLiteral("安全检查"), QStringLiteral("AJ"), QStringLiteral("安全")},
        {QStringLiteral("环境检查"), QStringLiteral("HJ"), QStringLiteral("环境")},
        {QStringLiteral("其他检查"), QStringLiteral("QT"), QStringLiteral("其他")},
    };
    return kinds;
}

QString InspectionItemNumber(const QString& prefix, qint64 serial) {
    // Prefix "XJJ" and serial 7 give "XJJ-000007"; a serial of seven digits is kept whole.
    return prefix + QLatin1Char('-') + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
}

int InspectionCellLines(const QString& text, int columnWidth, const std::function<double(const QString&)>& widthOf) {
    if (text.isEmpty())
        return 0;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    qint64 count = lines.size();
    // Without a width there is nothing to wrap in, and the division below would be by zero.
    if (columnWidth <= 0)
        return int(count);
    for (const QString& line : lines) {
        const double needed = widthOf(line) + kCellSpace;
        if (needed <= columnWidth)
            continue;
        const auto x = qint64(std::nearbyint(needed));  // halves to even
        // The line itself is counted already, so only the extra rows are added: 2500 in a column
        // of 1000 gives 2 - 1 + 1 = 2 more, three in all.
        count += x / columnWidth - 1 + (x % columnWidth != 0 ? 1 : 0);
    }
    return int(count);
}

int InspectionRowHeight(const QString& guide, int guideWidth, const QString& params, int paramsWidth,
                        const std::function<double(int)>& heightOfLines, int currentHeight,
                        const std::function<double(const QString&)>& widthOf) {
    const int lines = std::max(InspectionCellLines(guide, guideWidth, widthOf),
                               InspectionCellLines(params, paramsWidth, widthOf));
    const double h = lines > 0 ? heightOfLines(lines) : 0;
    return h > currentHeight ? int(std::nearbyint(h)) : currentHeight;
}

}  // namespace projects
