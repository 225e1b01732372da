/*
 * Finds a short Chinese reason why a path cannot be written, read or created, by looking at the
 * file system at the time of the call. The checks run in order and the first that applies gives
 * the text, so their order decides which cause is named. A general text closes each function when
 * no check applies.
 */
#include "platform/file_faults.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace platform {

namespace {

// The nearest of `path`'s folders that exists, `path` itself included.
QFileInfo NearestExisting(const QString& path) {
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // With just /a existing, /a/b/c climbs through /a/b to /a. A root is its own parent, which
    // ends the loop even where the root itself is missing.
    for (;;) {
        const QFileInfo info(at);
        // exists() follows links and is false for a dangling one, though its name is taken.
        if (info.exists() || info.isSymLink())
            return info;
        const QString up = info.absolutePath();
        if (up == at)
            return info;
        at = up;
    }
}

// Why nothing can be made inside the existing folder `folder`.
QString FolderRefuses(const QFileInfo& folder) {
    const QStorageInfo storage(folder.absoluteFilePath());
    // Asked before the permissions, because a read-only disk may also make the folder unwritable
    // and is the more exact cause.
    if (storage.isValid() && storage.isReadOnly())
        return QStringLiteral("磁盘只读");
    if (!folder.isWritable())
        return QStringLiteral("没有写入权限");
    return QString();
}

}  // namespace

QString WriteCause(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("同名的文件夹已存在");
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("文件夹不存在");
    if (const QString refused = FolderRefuses(folder); !refused.isEmpty())
        return refused;
    // A write-protected file can lie in a writable folder.
    if (info.exists() && !info.isWritable())
        return QStringLiteral("没有写入权限");
    const QStorageInfo storage(folder.absoluteFilePath());
    // Invalid storage information is passed over.
    if (storage.isValid() && storage.bytesAvailable() == 0)
        return QStringLiteral("磁盘空间不足");
    return QStringLiteral("写入出错");
}

QString ReadCause(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("文件不存在");
    if (info.isDir())
        return QStringLiteral("是一个文件夹");
    if (!info.isReadable())
        return QStringLiteral("没有读取权限");
    return QStringLiteral("读取出错");
}

QString FolderCause(const QString& folder) {
    const QFileInfo existing = NearestExisting(folder);
    // If /a/b is a file, asking for /a/b/c names /a/b, the part in the way.
    if (existing.exists() && !existing.isDir())
        return QStringLiteral("%1 是一个文件").arg(QDir::toNativeSeparators(existing.absoluteFilePath()));
    if (const QString refused = FolderRefuses(existing); !refused.isEmpty())
        return refused;
    return QStringLiteral("无法创建");
}

}  // namespace platform
