#pragma once
// Test builds record every SQL text they prepare (never the values) so that CI
// can check each statement against a T-SQL parser. In other builds this is a no-op.
#include <QString>
#include <QtGlobal>

namespace db {

class StatementLog {
public:
    // Appends `sql` once per process to $ESTATE_STATEMENT_LOG_DIR/statements-<pid>.jsonl.
    static void record(const QString& sql);
    // How many statements this process has prepared, logged or not: a load
    // that prepares per row shows here.
    static quint64 prepared();
    // Whether this build logs at all.
    static bool enabled();
};

}  // namespace db
