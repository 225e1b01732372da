#pragma once
// What the repair reference-data windows share: the offices a user may see,
// editors laid over grid cells, date cells, and the banding of grid rows.
#include <QColor>
#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "db/result.h"
#include "settings/area_scope.h"

class QWidget;

namespace platform {
class FlexGrid;
}

namespace settings {

// Shown when a write finds no row to change: another user deleted or ended it first.
inline const QString kRecordGone = QStringLiteral("该记录已被删除或已被终止，请重新选择!");

// The offices a user may see: every office with the special permission
// `kind`, else those run by the login's department; by code, ended offices
// included. A failure is shown ("错误号：" form) after the offices read so far.
bool LoadPermittedOffices(const QString& kind, const std::function<void(const ManagedOffice&)>& add);

// Where a cell of `grid` lies in the coordinates of `host` (an ancestor of
// the grid that holds the editors). The cell is scrolled into view first.
QRect CellRectIn(platform::FlexGrid& grid, int row, int col, const QWidget* host);

// A stored date as a cell or box shows it ("yyyy-MM-dd"); "" for Null.
QString DateText(const QVariant& stored);
// A day as the grids and boxes show it: "yyyy-MM-dd".
QString DayText(const QDate& day);
// The date a cell or box holds ("yyyy-MM-dd", or any form RecognizeDate takes).
std::optional<QDate> DateOfText(const QString& text);
// A date cell's value to bind: Null for an empty text, else the date (an
// unreadable text gives Null; callers check first).
QVariant DateOrNull(const QString& text);

// Columns first..last of a data row get `colour` on even rows (2, 4, ...)
// and lose any colour on odd ones.
void BandRow(platform::FlexGrid& grid, int row, int firstCol, int lastCol, const QColor& colour);

}  // namespace settings
