#pragma once
// Files the program writes out of the database, and what the user is told
// when it cannot: the file or folder and what is wrong with it, shown as the
// system shows an error (number -1).
#include <QByteArray>
#include <QString>

#include "db/result.h"

namespace app {

// "“<name>”不是有效的文件名": a stored name that leaves no plain file name.
db::DbError NoFileName(const QString& name);

// "<path> 无法写入：<cause>".
db::DbError CannotWrite(const QString& path);

// "<path> 无法读取：<cause>".
db::DbError CannotRead(const QString& path);

// Makes `folder`, and the folders above it, when missing.
db::Status MakeFolder(const QString& folder);

// Writes `bytes` whole as the file `path`: an earlier file there is replaced
// whole, or stays as it was when the write fails. The file is left readable
// by all and writable by its owner only, never executable.
db::Status WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace app
