#pragma once
// Issuing a confirmation sheet: where its template is, the Word document kept
// in the sheet's row, and the issue itself, which freezes the funds and marks
// the project issued together.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "db/result.h"
#include "projects/confirmation/confirmation_answer.h"
#include "projects/confirmation/funds_freeze.h"

namespace projects {

// The file that remembers the template's path: one line, GBK.
inline const QString kTemplatePathFile = QStringLiteral("工程确认单模板.INI");
inline const QString kSheetDocumentExtension = QStringLiteral(".docx");

// The template path: the first field of the work folder's file, else of the
// program folder's; nothing when neither exists or the field is empty.
std::optional<QString> ReadTemplatePath();
// Replaces the work folder's file with `path` and a line end.
db::Status WriteTemplatePath(const QString& path);

// Stores the file `path` whole in the sheet `sheetNo` under `fileName`; false
// when no sheet has that number or its project no longer waits for it.
db::Result<bool> StoreSheetDocument(const QString& sheetNo, const QString& fileName, const QString& path);

// Writes the document stored in the sheet of the project `projectNo` into the
// work folder under its stored name, replacing an earlier copy; the file's
// path, or nothing when the sheet holds no document.
db::Result<std::optional<QString>> WriteOutSheetDocument(const QString& projectNo);

// Freezes `lines` for the project and marks it issued at `issued`, all in one
// transaction, provided the project still waits for its sheet and is not
// revoked; Taken, with nothing written, when another user was first.
db::Result<WriteOutcome> IssueSheet(const FreezeProject& project, const QList<FreezeLine>& lines,
                                    const QDateTime& issued);

}  // namespace projects
