#include "projects/transactions/confirmed_list.h"

#include <QColor>
#include <QHash>

#include "app/list_fill.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"

namespace projects {

db::Result<int> FillConfirmedProjects(platform::FlexGrid& grid, const db::Statement& statement,
                                      const QList<PermittedOffice>& offices, ConfirmedProjects& entries) {
    QHash<QString, QString> officeNames;
    // The first office of a code names it.
    for (auto it = offices.crbegin(); it != offices.crend(); ++it)
        officeNames.insert(it->code, it->name);
    entries.clear();
    const QString doing = QStringLiteral("事务处理");
    const QColor blue(0, 0, 255);
    const QColor band(171, 203, 239);
    return app::FillGridRows(
        grid, statement,
        [&](platform::FlexGrid& g, int row, const db::Rows& r) {
            ConfirmedProject p = ConfirmedProjectOf(r);
            g.setRowTexts(row, {QString::number(row), officeNames.value(p.对应管理处), p.立项编号, p.工程名称,
                                p.工程地址, p.工程类别, p.预算, p.申报日期, p.确认日期, p.进度, doing, p.ID});
            g.setCellForeColor(row, 10, blue);
            if (row % 2 == 0)
                platform::BandRow(g, row, 1, 7, band);
            entries.append(std::move(p));
            return true;
        },
        app::ListFill{1, 9});
}

}  // namespace projects
