#include "projects/confirmation/sheet_document.h"

#include <QDir>
#include <QFile>
#include <QVariant>

#include "app/file_writing.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/app_paths.h"
#include "platform/text_codec.h"
#include "projects/attachments.h"
#include "projects/confirmation/confirmation_lists.h"

namespace projects {

using platform::AppPaths;

std::optional<QString> ReadTemplatePath() {
    for (const QString& folder : {AppPaths::workFolder(), AppPaths::programFolder()}) {
        QFile file(QDir(folder).filePath(kTemplatePathFile));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList fields = ReadFields(platform::Gbk::decode(file.readAll()));
        if (fields.isEmpty() || fields.first().isEmpty())
            return std::nullopt;
        return fields.first();
    }
    return std::nullopt;
}

db::Status WriteTemplatePath(const QString& path) {
    const QString target = QDir(AppPaths::workFolder()).filePath(kTemplatePathFile);
    return app::WriteWholeFile(target, platform::Gbk::encode(path + QStringLiteral("\r\n")));
}

db::Result<app::WriteOutcome> StoreSheetDocument(const SheetKey& key, const StoredSheet& read, const QString& fileName,
                                                 const QString& path) {
    const db::Result<QByteArray> content = ReadWholeFile(path);
    if (!content)
        return content.error();
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    // A sheet another user issued meanwhile keeps the document issued with it.
    const db::Result<int> stored = db::execute(
        QStringLiteral("UPDATE 零星工程确认单 SET 文件名 = ?, 文件 = ? WHERE 编号 = ? AND 工程编号 IN"
                       " (SELECT 立项编号 FROM 零星工程立项记录 WHERE 确认单生成日期 IS NULL AND 工程撤销人 IS NULL)"),
        {fileName, *content, key.sheet});
    if (!stored)
        return stored.error();
    // Read after the write, which holds another user's save of the sheet
    // until this one ends.
    const db::Result<bool> unchanged = SheetUnchanged(key.project, read);
    if (!unchanged)
        return unchanged.error();
    if (!*unchanged)
        return app::WriteOutcome::Taken;  // the guard rolls back
    if (const db::Status done = tx.commit(); !done)
        return done.error();
    return app::WriteOutcome::Written;
}

db::Result<std::optional<QString>> WriteOutSheetDocument(const QString& projectNo) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT 文件名, 文件 FROM 零星工程确认单 WHERE 工程编号 = ? ORDER BY ID"), {projectNo});
    if (!row)
        return row.error();
    if (row->empty() || row->isNull(0) || row->isNull(1))
        return std::optional<QString>();
    // The stored name, older ".Doc" ones too, as a plain name in the work folder.
    const QString target = AppPaths::fileInFolder(AppPaths::workFolder(), row->text(0));
    if (target.isEmpty())
        return app::NoFileName(row->text(0));
    if (const db::Status written = app::WriteWholeFile(target, row->value(1).toByteArray()); !written)
        return written.error();
    return std::optional<QString>(target);
}

db::Result<app::WriteOutcome> IssueSheet(const FreezeProject& project, const StoredSheet& read,
                                         const QList<FreezeLine>& lines, const QDateTime& issued) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    const db::Result<int> marked = db::execute(
        QStringLiteral("UPDATE 零星工程立项记录 SET 确认单生成日期 = ? WHERE 立项编号 = ?"
                       " AND 确认单生成日期 IS NULL AND 工程撤销人 IS NULL"),
        {db::dateTimeText(issued), project.number});
    if (!marked)
        return marked.error();
    if (*marked == 0)
        return app::WriteOutcome::Taken;  // issued or revoked meanwhile; the guard rolls back
    // The project's row, written first, holds another user's save of the
    // sheet until this issue ends; a save that came first shows here.
    const db::Result<bool> unchanged = SheetUnchanged(project.number, read);
    if (!unchanged)
        return unchanged.error();
    if (!*unchanged)
        return app::WriteOutcome::Taken;
    if (const db::Result<QString> frozen = WriteFreeze(project, lines, issued.date()); !frozen)
        return frozen.error();
    if (const db::Status done = tx.commit(); !done)
        return done.error();
    return app::WriteOutcome::Written;
}

}  // namespace projects
