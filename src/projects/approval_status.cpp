#include "projects/approval_status.h"

#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

#include "app/list_fill.h"
#include "db/query.h"
#include "platform/flex_grid.h"
#include "platform/wait_cursor.h"
#include "projects/project_state.h"

namespace projects {

namespace {

// Room a cell keeps beside its text, in twips.
constexpr int kCellMargin = 90;

const QString kWaiting = QStringLiteral("等待审批");

}  // namespace

void SetUpApprovalStatusGrid(platform::FlexGrid* grid) {
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setFormatString(
        QStringLiteral("序 |<审批人%1|<审批日期%2|^审批结果|<审批意见%3")
            .arg(QString(39, QLatin1Char(' ')), QString(12, QLatin1Char(' ')), QString(90, QLatin1Char(' '))));
    grid->setWordWrap(true);
}

int OpinionLines(const QString& opinion, int columnWidth, const std::function<double(const QString&)>& textWidth) {
    const QStringList pieces = opinion.split(QStringLiteral("\r\n"));
    double widest = 0;
    for (const QString& piece : pieces)
        widest = std::max(widest, textWidth(piece));
    if (columnWidth <= 0 || widest + kCellMargin <= columnWidth)
        return 0;
    int lines = int(pieces.size()) - 1;
    for (const QString& piece : pieces) {
        const qint64 w = std::llround(textWidth(piece) + kCellMargin);
        if (w > columnWidth)
            lines += int(w / columnWidth) + (w % columnWidth ? 1 : 0);
    }
    return lines;
}

db::Status FillApprovalStatus(platform::FlexGrid* grid, const QString& number) {
    platform::WaitCursor wait;
    const QFontMetricsF metrics(grid->font());
    // The holder of a post: the lowest staff number among those on it now.
    const db::Result<int> filled = app::FillGridRows(
        *grid,
        {QStringLiteral("SELECT D.职能部门名称, G.岗位名称, T.审批人, E.姓名, T.审批日期, T.同意, T.审批意见"
                        " FROM 零星工程审批表 T INNER JOIN 职能部门new D ON T.部门 = D.职能部门编号"
                        " INNER JOIN 岗位信息new G ON T.岗位 = G.岗位代号"
                        " LEFT JOIN (SELECT 岗位代号, MIN(员工代号) AS 工号 FROM 岗位员工new WHERE 离岗日期 IS NULL"
                        " GROUP BY 岗位代号) H ON H.岗位代号 = T.岗位"
                        " LEFT JOIN 员工档案 E ON E.工号 = H.工号"
                        " WHERE T.编号 = ? ORDER BY T.序, T.ID"),
         {number}},
        [&](platform::FlexGrid& g, int r, const db::Rows& row) {
            const QString person = row.isNull(2) ? row.text(3) : row.text(2);
            QStringList cells{QString::number(r),
                              row.text(0) + QLatin1Char(' ') + row.text(1) + QLatin1Char(' ') + person};
            if (row.isNull(4)) {
                cells << kWaiting << QString() << QString();
                g.setRowTexts(r, cells);
                return true;
            }
            const QString opinion = row.text(6);
            cells << StoredDateText(row.value(4)) << (row.toBool(5) ? QStringLiteral("同意") : QStringLiteral("不同意"))
                  << opinion;
            g.setRowTexts(r, cells);
            const double perPixel = g.twipsPerPixelX();
            const int lines = OpinionLines(opinion, g.colWidth(4), [&](const QString& text) {
                return metrics.horizontalAdvance(text) * perPixel;
            });
            const int height = int(std::lround(metrics.height() * g.twipsPerPixelY() * lines));
            if (lines > 0 && g.rowHeight(r) < height)
                g.setRowHeight(r, height);
            return true;
        });
    if (!filled)
        return filled.error();
    return {};
}

}  // namespace projects
