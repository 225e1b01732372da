#pragma once
// What the approval window's sheet decides without a window: the title of a
// decided record, the order of a project's attachments, and the storing of a
// file an approver adds.
#include <QList>
#include <QString>
#include <optional>

#include "db/result.h"
#include "projects/attachments.h"

namespace projects {

// The kind an approver's attachment is stored with.
inline const QString kApproverAttachment = QStringLiteral("审批");

// The title of the read-only sheet: the project's approval state in brackets,
// "审批中" while the project's approval has no date, whatever the result holds.
QString DecidedSheetTitle(bool approvalFinished, bool approved);

// The attachments without step (application and confirmation files) first,
// then the approvers' ones by step; equal steps keep their order.
QList<ProjectAttachment> AttachmentsByStep(QList<ProjectAttachment> attachments);

// Stores the file `path` as an approver's attachment of step `step` of the
// project `number`; its ID. An empty file stores nothing: no ID.
db::Result<std::optional<qint64>> StoreApproverAttachment(const QString& number, int step, const QString& path);

}  // namespace projects
