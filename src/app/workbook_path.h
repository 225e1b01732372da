#pragma once
#include <QString>

namespace app {

// The workbook an export writes for a path chosen in the save dialog: its file
// name without the extension, plus ".xlsx" ("a.b/表.xls" → "a.b/表.xlsx",
// "表" → "表.xlsx").
QString StatisticsWorkbookPath(const QString& chosen);

}  // namespace app
