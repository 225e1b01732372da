#pragma once
// Reading a project's application sheet as the windows that look back at it
// show it, read-only.
#include <QString>
#include <optional>

#include "db/result.h"

namespace projects {

// The ten boxes of the sheet, in their order on it.
struct ApplicationSheet {
    QString office, applicant, appliedOn, address, category, name, term, urgent, description, requirement;
};

// The sheet of the project `projectNumber`; nothing when there is no such
// project or its office is unknown.
db::Result<std::optional<ApplicationSheet>> ReadApplicationSheet(const QString& projectNumber);

}  // namespace projects
