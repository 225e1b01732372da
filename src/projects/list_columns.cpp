#include "projects/list_columns.h"

#include <QFontMetrics>
#include <QStringList>

#include "platform/flex_grid.h"
#include "platform/twips.h"

namespace projects {

namespace {

// A rough width: Chinese characters count twice.
int Weight(const QString& text) {
    int weight = 0;
    for (QChar c : text)
        weight += c.unicode() >= 0x2E80 ? 2 : 1;
    return weight;
}

}  // namespace

QString GridFormat(const QList<FormatColumn>& columns) {
    QStringList items;
    for (const FormatColumn& c : columns) {
        QString item;
        if (c.align)
            item += QLatin1Char(c.align);
        item += QString::fromUtf8(c.header) + QString(c.blanks, QLatin1Char(' '));
        items << item;
    }
    return items.join(QLatin1Char('|'));
}

QList<FormatColumn> ProjectListColumns(bool withOffice) {
    QList<FormatColumn> columns = {{"序", 0, 1},          {"工程编号", '<', 23}, {"工程名称", '<', 44},
                                   {"工程地点", '<', 6},  {"类别", '<', 7},      {"急修项目", '<', 20},
                                   {"工程期限", '<', 28}, {"申报日期", '<', 7}};
    if (withOffice)
        columns.insert(1, {"申报单位", '<', 22});
    return columns;
}

void WidenToLongestTexts(platform::FlexGrid* grid, int first, int last) {
    const QFontMetrics metrics(grid->font());
    for (int c = first; c <= last; ++c) {
        if (grid->colWidth(c) == 0)
            continue;
        int widest = -1, widestRow = 0;
        for (int r = grid->fixedRows(); r < grid->rows(); ++r)
            if (const int w = Weight(grid->textMatrix(r, c)); w > widest) {
                widest = w;
                widestRow = r;
            }
        if (widest <= 0)
            continue;
        const int wanted = platform::Twips::fromPixelsX(metrics.horizontalAdvance(grid->textMatrix(widestRow, c))) + 90;
        if (wanted > grid->colWidth(c))
            grid->setColWidth(c, wanted);
    }
}

}  // namespace projects
