#pragma once
// Every row of the given tables, each prefixed with its table's name, to see
// that a refused posting left them as they were.
#include <QStringList>
#include <initializer_list>

#include "support/window_test.h"

namespace posttest {

inline QStringList TableRows(std::initializer_list<const char*> tables) {
    QStringList rows;
    for (const char* table : tables) {
        const QString name = QString::fromUtf8(table);
        for (const QString& row : testsupport::rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(name)))
            rows << name + QLatin1Char(':') + row;
    }
    return rows;
}

}  // namespace posttest
