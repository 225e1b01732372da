/*
 * Carries out the file work and words its failures: each error has the number -1 and text for the
 * user, and the two operations return an empty status when they succeed. The cause is worked out
 * from the path after the operation has failed.
 */
#include "app/file_writing.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/file_faults.h"

namespace app {

namespace {

db::DbError FileError(const QString& text) { return db::DbError{QStringLiteral("-1"), text}; }

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

db::DbError NoFileName(const QString& name) { return FileError(QStringLiteral("“%1”不是有效的文件名").arg(name)); }

db::DbError CannotWrite(const QString& path) {
    return FileError(QStringLiteral("%1 无法写入：%2").arg(Shown(path), platform::WriteCause(path)));
}

db::DbError CannotRead(const QString& path) {
    return FileError(QStringLiteral("%1 无法读取：%2").arg(Shown(path), platform::ReadCause(path)));
}

db::Status MakeFolder(const QString& folder) {
    if (QDir().mkpath(folder))
        return {};
    return FileError(QStringLiteral("文件夹 %1 无法创建：%2").arg(Shown(folder), platform::FolderCause(folder)));
}

db::Status WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    // QSaveFile writes a temporary file that replaces `path` only in commit(), so a return before
    // that leaves the earlier file untouched.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return CannotWrite(path);
    // Set after the commit, when `path` names the new file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return {};
}

}  // namespace app
