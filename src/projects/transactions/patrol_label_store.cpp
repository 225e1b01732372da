/*
 * Database access for the patrol panel: the items offered for a category, and the labels saved for
 * a project. A label's items are stored as one text in 项目, in the line format of PatrolItemLines,
 * which the panel parses when the label is shown again.
 */
#include "projects/transactions/patrol_label_store.h"

#include <QVariant>

#include "app/globals.h"
#include "platform/clock.h"

namespace projects {

db::Result<QList<PatrolItemRow>> ReadPatrolItems(const QString& category) {
    QList<PatrolItemRow> items;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 项目标识, 编号, 内容名称 FROM 零星工程检查内容 WHERE 工程类别 = ? AND 终止日期 IS NULL "
                       "ORDER BY 项目标识, 编号"),
        {category}, [&items](const db::Rows& r) {
            items.append({r.text(0), r.text(1), r.text(2)});
        });
    if (!read)
        return read.error();
    return items;
}

// Only builds the statement; the panel runs it while filling its list and reads the columns by
// position, so their order must stay. Ordering by ID puts the newest label last.
db::Statement SavedLabelsStatement(const QString& projectNumber) {
    return {QStringLiteral("SELECT 标题, 项目, 生成日期 FROM 零星工程二维码标签 WHERE 工程编号 = ? ORDER BY ID"),
            {projectNumber}};
}

db::Status SavePatrolLabel(const QString& projectNumber, const QString& title, const QString& itemLines) {
    const db::Result<int> added = db::execute(
        QStringLiteral("INSERT INTO 零星工程二维码标签 (工程编号, 标题, 项目, 生成日期, CZYDH, UpdateDate) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {projectNumber, title, itemLines, platform::Clock::today(), app::Login().CurrentStaffNo,
         platform::Clock::now()});
    if (!added)
        return added.error();
    return {};
}

}  // namespace projects
