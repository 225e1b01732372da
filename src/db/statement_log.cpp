/*
 * Counts the statements prepared and, in builds with the log compiled in and a folder set in the
 * environment, appends each distinct SQL text to a file per process.
 */
#include "db/statement_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace db {

bool StatementLog::enabled() {
#ifdef ESTATE_STATEMENT_LOG
    return !qEnvironmentVariableIsEmpty("ESTATE_STATEMENT_LOG_DIR");
#else
    return false;
#endif
}

namespace {
quint64 preparedCount = 0;
}  // namespace

quint64 StatementLog::prepared() { return preparedCount; }

void StatementLog::record(const QString& sql) {
    ++preparedCount;
#ifdef ESTATE_STATEMENT_LOG
    // Read once, at the first call; a later change of the variable has no effect here.
    static const QString dir = qEnvironmentVariable("ESTATE_STATEMENT_LOG_DIR");
    if (dir.isEmpty())
        return;
    static QSet<QString> seen;
    if (seen.contains(sql))
        return;
    seen.insert(sql);
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/statements-%1.jsonl").arg(QCoreApplication::applicationPid()));
    if (!f.open(QIODevice::Append | QIODevice::WriteOnly))
        return;
    // One JSON string per line: ["..."] without its brackets.
    QByteArray line = QJsonDocument(QJsonArray{sql}).toJson(QJsonDocument::Compact);
    // ["a"] becomes "a". JSON escapes line breaks inside the SQL, so each statement stays on one
    // line.
    line = line.mid(1, line.size() - 2);
    line.append('\n');
    f.write(line);
#else
    Q_UNUSED(sql);
#endif
}

}  // namespace db
