#pragma once
// Issuing a confirmation sheet: where its template is, the Word document kept
// in the sheet's row, and the issue itself, which freezes the funds and marks
// the project issued together.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/write_outcome.h"
#include "db/result.h"
#include "projects/confirmation/confirmation_lists.h"
#include "projects/confirmation/funds_freeze.h"
#include "projects/confirmation/sheet_store.h"

namespace projects {

// The file that remembers the template's path: one line, GBK.
inline const QString kTemplatePathFile = QStringLiteral("工程确认单模板.INI");
inline const QString kSheetDocumentExtension = QStringLiteral(".docx");

// The template path: the first field of the work folder's file, else of the
// program folder's; nothing when neither exists or the field is empty.
std::optional<QString> ReadTemplatePath();
// Replaces the work folder's file with `path` and a line end.
db::Status WriteTemplatePath(const QString& path);

// Stores the file `path` whole in the sheet of `key` under `fileName`. Taken,
// with nothing stored, when the sheet is no longer as `read` holds it (another
// user saved it since); nothing is stored either when its project no longer
// waits for it, which the issue then finds.
db::Result<app::WriteOutcome> StoreSheetDocument(const SheetKey& key, const StoredSheet& read, const QString& fileName,
                                                 const QString& path);

// Writes the document stored in the sheet of the project `projectNo` into the
// work folder under its stored name, replacing an earlier copy; the file's
// path, or nothing when the sheet holds no document.
db::Result<std::optional<QString>> WriteOutSheetDocument(const QString& projectNo);

// Freezes `lines` for the project and marks it issued at `issued`, all in one
// transaction, provided the project still waits for its sheet, is not revoked
// and its sheet is still as `read` holds it; Taken, with nothing written, when
// another user was first.
db::Result<app::WriteOutcome> IssueSheet(const FreezeProject& project, const StoredSheet& read,
                                         const QList<FreezeLine>& lines, const QDateTime& issued);

}  // namespace projects
