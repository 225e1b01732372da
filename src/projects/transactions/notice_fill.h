#pragma once
// The Word notices of a project filled from their templates: the start-work
// notice and the notices of a finding's handling.
#include <QString>
#include <optional>

#include "projects/transactions/site_rules.h"

namespace projects {

// What the template pickers offer.
inline const QString kWordTemplateFilter = QStringLiteral("Word模板文档 (*.docx);;所有文件 (*)");

// Fills the template into `kind`'s document for the project in the work
// folder; its path, or nothing with the reason in `refusal`. No box is shown:
// a caller may hold a transaction.
std::optional<QString> FillNotice(const QString& templatePath, const QString& projectName, const QString& kind,
                                  const NoticeValues& values, QString* refusal);

}  // namespace projects
