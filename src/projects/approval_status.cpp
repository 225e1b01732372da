#include "projects/approval_status.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

#include "app/list_fill.h"
#include "db/query.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "projects/project_state.h"

namespace projects {

namespace {

// Room a cell keeps beside its text, in twips.
constexpr int kCellMargin = 90;
// Room for the grid's frame and a vertical scroll bar, in twips.
constexpr int kFrameAndScrollBar = 270;
// The opinion column is never narrower, in twips.
constexpr int kOpinionMinimum = 2400;

enum StatusColumn { kStep = 0, kPerson, kDate, kResult, kOpinion };

const QString kWaiting = QStringLiteral("等待审批");

// The person, date and result columns hold their longest texts and the
// opinion takes the rest of the grid's width; a row grows for an opinion
// that needs more lines in it, and shrinks back when it no longer does.
void FitColumns(platform::FlexGrid* grid) {
    app::WidenToLongestTexts(*grid, kPerson, kResult);
    int others = 0;
    for (int c = kStep; c < kOpinion; ++c)
        others += grid->colWidth(c);
    grid->setColWidth(
        kOpinion, std::max(kOpinionMinimum, platform::Twips::fromPixelsX(grid->width()) - others - kFrameAndScrollBar));
    const QFontMetricsF metrics(grid->font());
    const double perPixel = grid->twipsPerPixelX();
    for (int r = grid->fixedRows(); r < grid->rows(); ++r) {
        grid->setRowHeight(r, -1);
        const int lines = OpinionLines(grid->textMatrix(r, kOpinion), grid->colWidth(kOpinion),
                                       [&](const QString& text) { return metrics.horizontalAdvance(text) * perPixel; });
        const int height = int(std::lround(metrics.height() * grid->twipsPerPixelY() * lines));
        if (lines > 0 && grid->rowHeight(r) < height)
            grid->setRowHeight(r, height);
    }
}

// Fits the columns again whenever the grid changes size (its panel is laid
// out only when first shown).
class FitOnResize : public QObject {
public:
    explicit FitOnResize(platform::FlexGrid* grid) : QObject(grid), grid_(grid) { grid->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_ && event->type() == QEvent::Resize)
            FitColumns(grid_);
        return false;
    }

private:
    platform::FlexGrid* grid_;
};

}  // namespace

void SetUpApprovalStatusGrid(platform::FlexGrid* grid) {
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setFormatString(
        QStringLiteral("序 |<审批人%1|<审批日期%2|^审批结果|<审批意见%3")
            .arg(QString(39, QLatin1Char(' ')), QString(12, QLatin1Char(' ')), QString(90, QLatin1Char(' '))),
        platform::FlexGrid::PadBlanks::InFont);
    grid->setWordWrap(true);
    new FitOnResize(grid);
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
            if (row.isNull(4))
                cells << kWaiting << QString() << QString();
            else
                cells << StoredDateText(row.value(4))
                      << (row.toBool(5) ? QStringLiteral("同意") : QStringLiteral("不同意")) << row.text(6);
            g.setRowTexts(r, cells);
            return true;
        });
    FitColumns(grid);
    if (!filled)
        return filled.error();
    return {};
}

}  // namespace projects
