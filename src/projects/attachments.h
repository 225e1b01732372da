#pragma once
// The files of a project: rows of 零星工程附件, each holding one whole file.
// The application, approval and confirmation windows store, list, write out
// and open them through here.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "db/query.h"
#include "db/result.h"

namespace projects {

// The kind the application writes.
inline const QString kApplicationAttachment = QStringLiteral("申请");

struct ProjectAttachment {
    qint64 id = 0;
    QString kind;             // 性质
    QString name;             // 附件名称
    std::optional<int> step;  // 序
};

// The attachments of the project `number`, by ID: ID, 性质, 附件名称, 序.
db::Statement AttachmentsStatement(const QString& number);
db::Result<QList<ProjectAttachment>> ReadAttachments(const QString& number);

// The whole content of the file `path`; a file that cannot be read is an
// error that names it.
db::Result<QByteArray> ReadWholeFile(const QString& path);

// Stores `content`, read before, as the attachment `name` of the project
// `number`; its new ID. Joins the caller's transaction.
db::Result<qint64> StoreAttachmentContent(const QString& number, const QString& kind, const QString& name,
                                          const QByteArray& content, std::optional<int> step = std::nullopt);

// Stores the file `path` whole under the project `number`; its new ID. Joins
// the caller's transaction. A file that cannot be read is an error.
db::Result<qint64> StoreAttachment(const QString& number, const QString& kind, const QString& path,
                                   std::optional<int> step = std::nullopt);

// Writes the attachment `id` out as a plain file named after `name` in a
// folder of its own (the work folder's Temp, then the ID), replacing an
// earlier copy whole and without execute permission; the file's path.
db::Result<QString> WriteOutAttachment(qint64 id, const QString& name);

// Where the attachment `id` named `name` is written out; empty when `name`
// gives no plain file name.
QString AttachmentCopyPath(qint64 id, const QString& name);

// Writes the attachment out and opens it with the desktop's program for it;
// when nothing opens it, the user is told which file. With `copyMade` an
// existing copy is opened as it lies, without reading the database again.
db::Status OpenAttachment(qint64 id, const QString& name, bool copyMade = false);

}  // namespace projects
