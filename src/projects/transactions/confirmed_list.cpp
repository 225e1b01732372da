#include "projects/transactions/confirmed_list.h"

#include <QColor>
#include <QHash>

#include "app/list_fill.h"
#include "platform/flex_grid.h"

namespace projects {

db::Result<int> FillConfirmedProjects(platform::FlexGrid& grid, const db::Statement& statement,
                                      const QList<PermittedOffice>& offices, ConfirmedProjects& entries) {
    QHash<QString, QString> officeNames;
    // The first office of a code names it.
    for (auto it = offices.crbegin(); it != offices.crend(); ++it)
        officeNames.insert(it->code, it->name);
    entries.clear();
    const QString doing = QStringLiteral("事务处理");
    app::ListFill fill{.widenFrom = 1, .widenTo = 9, .band = {QColor(171, 203, 239), 1, 7}};
    fill.columnColours.append({10, QColor(0, 0, 255)});
    return app::FillGridRows(
        grid, statement,
        [&](platform::FlexGrid& g, int row, const db::Rows& r) {
            ConfirmedProject p = ConfirmedProjectOf(r);
            g.setRowTexts(row, {QString::number(row), officeNames.value(p.对应管理处), p.立项编号, p.工程名称,
                                p.工程地址, p.工程类别, p.预算, p.申报日期, p.确认日期, p.进度, doing, p.ID});
            entries.append(std::move(p));
            return true;
        },
        fill);
}

}  // namespace projects
