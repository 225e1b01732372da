/*
 * Moves whole files between disk and the 零星工程附件 table, and opens them for the user. On the way in,
 * a file is read completely into memory before its row is inserted. On the way out, the row's
 * content is written to a path derived from the attachment's ID and name, and that path goes to
 * the desktop. Since the path depends on nothing else, a later call can find an earlier copy
 * again. Failures come back as error values, and each step runs only when the one before it
 * succeeded.
 */
#include "projects/attachments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/file_writing.h"
#include "app/shared_routines.h"
#include "db/query.h"
#include "platform/app_paths.h"

namespace projects {

db::Statement AttachmentsStatement(const QString& number) {
    return {QStringLiteral("SELECT ID, 性质, 附件名称, 序 FROM 零星工程附件 WHERE 编号 = ? ORDER BY ID"), {number}};
}

db::Result<QList<ProjectAttachment>> ReadAttachments(const QString& number) {
    QList<ProjectAttachment> attachments;
    const db::Statement statement = AttachmentsStatement(number);
    const db::Status read = db::forEach(statement.sql, statement.args, [&](const db::Rows& row) {
        ProjectAttachment a{row.toInt(0), row.text(1), row.text(2), std::nullopt};
        // Stays empty for Null, so a stored 序 of 0 is still told apart from no step.
        if (!row.isNull(3))
            a.step = int(row.toInt(3));
        attachments.append(a);
    });
    if (!read)
        return read.error();
    return attachments;
}

db::Result<QByteArray> ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return app::CannotRead(path);
    const QByteArray content = file.readAll();
    // readAll returns whatever it got before a failure, so only the error state shows that the
    // content is cut short.
    if (file.error() != QFileDevice::NoError)
        return app::CannotRead(path);
    return content;
}

db::Result<qint64> StoreAttachment(const QString& number, const QString& kind, const QString& path,
                                   std::optional<int> step) {
    const db::Result<QByteArray> content = ReadWholeFile(path);
    if (!content)
        return content.error();
    return StoreAttachmentContent(number, kind, QFileInfo(path).fileName(), *content, step);
}

db::Result<qint64> StoreAttachmentContent(const QString& number, const QString& kind, const QString& name,
                                          const QByteArray& content, std::optional<int> step) {
    // A missing step is passed as an invalid QVariant rather than 0, the counterpart of the isNull
    // test in ReadAttachments.
    return db::insert(
        QStringLiteral("INSERT INTO 零星工程附件 (编号, 性质, 附件名称, 附件内容, 序) VALUES (?, ?, ?, ?, ?)"),
        {number, kind, name, content, step ? QVariant(*step) : QVariant()});
}

QString AttachmentCopyPath(qint64 id, const QString& name) {
    // A folder per attachment, so that two of the same name never share a copy.
    return platform::AppPaths::fileInFolder(QDir(platform::AppPaths::tempFolder()).filePath(QString::number(id)), name);
}

db::Result<QString> WriteOutAttachment(qint64 id, const QString& name) {
    const db::Result<QVariant> content = db::scalar(QStringLiteral("SELECT 附件内容 FROM 零星工程附件 WHERE ID = ?"),
                                                    {id});
    if (!content)
        return content.error();
    const QString target = AttachmentCopyPath(id, name);
    if (target.isEmpty())
        return app::NoFileName(name);
    // The folder named after the ID may not exist yet, and writing the file does not create it.
    if (const db::Status made = app::MakeFolder(QFileInfo(target).absolutePath()); !made)
        return made.error();
    if (const db::Status written = app::WriteWholeFile(target, content->toByteArray()); !written)
        return written.error();
    return target;
}

db::Status OpenAttachment(qint64 id, const QString& name, bool copyMade) {
    if (copyMade) {
        // When the copy is gone or the name gives no path, control falls through to
        // WriteOutAttachment, which writes the file anew or returns the error.
        const QString copy = AttachmentCopyPath(id, name);
        if (!copy.isEmpty() && QFileInfo::exists(copy)) {
            app::OpenForUser(copy);
            return {};
        }
    }
    const db::Result<QString> path = WriteOutAttachment(id, name);
    if (!path)
        return path.error();
    app::OpenForUser(*path);
    return {};
}

}  // namespace projects
