#include "settings/reference_routines.h"

#include <QWidget>

#include "app/conversions.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "db/query.h"
#include "platform/flex_grid.h"

namespace settings {

using app::ShowErrorLines;

bool LoadPermittedOffices(const QString& kind, const std::function<void(const ManagedOffice&)>& add) {
    const db::Result<bool> everyOffice = HasSpecialPermission(kind);
    if (!everyOffice) {
        ShowErrorLines(everyOffice.error());
        return false;
    }
    db::Result<db::Rows> rows =
        *everyOffice ? db::select(QStringLiteral("SELECT GYD_DH, Gyd_name FROM 设置管理处 ORDER BY GYD_DH"))
                     : db::select(QStringLiteral("SELECT GYD_DH, Gyd_name FROM 设置管理处 WHERE 对应部门代号 = ?"
                                                 " ORDER BY GYD_DH"),
                                  {app::Login().CurrentDeptCode});
    if (!rows) {
        ShowErrorLines(rows.error());
        return false;
    }
    while (rows->next())
        add({rows->text(0), rows->text(1)});
    if (rows->error()) {
        ShowErrorLines(*rows->error());
        return false;
    }
    return true;
}

QRect CellRectIn(platform::FlexGrid& grid, int row, int col, const QWidget* host) {
    QRect r = grid.cellRect(row, col);
    if (row >= grid.fixedRows() && (r.isEmpty() || !grid.viewport()->geometry().contains(r.center()))) {
        grid.setTopRow(row);
        r = grid.cellRect(row, col);
    }
    if (r.isEmpty())
        return {};
    return QRect(grid.mapTo(host, r.topLeft()), r.size());
}

QString DateText(const QVariant& stored) {
    const QDateTime when = db::parseDateTime(stored);
    return when.isValid() ? when.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

std::optional<QDate> DateOfText(const QString& text) { return app::RecognizeDate(text); }

QVariant DateOrNull(const QString& text) {
    const std::optional<QDate> day = DateOfText(text);
    return day ? QVariant(*day) : QVariant(QMetaType::fromType<QDate>());
}

void BandRow(platform::FlexGrid& grid, int row, int firstCol, int lastCol, const QColor& colour) {
    const QColor look = row % 2 == 0 ? colour : QColor();
    for (int c = firstCol; c <= lastCol; ++c)
        grid.setCellBackColor(row, c, look);
}

QString DayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace settings
