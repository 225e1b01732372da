/*
 * Swaps the extension of a chosen path for .xlsx by text alone, keeping the folder part as typed.
 */
#include "app/workbook_path.h"

#include <QFileInfo>

namespace app {

QString StatisticsWorkbookPath(const QString& chosen) {
    const QFileInfo file(chosen);
    const QString name = file.fileName();
    // Searches the file name only, so a dot in a folder name never cuts the path.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot < 0 ? name : name.left(dot);
    return chosen.left(chosen.size() - name.size()) + base + QStringLiteral(".xlsx");
}

}  // namespace app
