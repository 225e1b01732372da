#pragma once
// What the repair reference-data windows share: the offices a user may see.
#include <QList>
#include <QString>
#include <functional>

#include "app/user_scope.h"
#include "db/result.h"

namespace settings {

// Shown when a write finds no row to change: another user deleted or ended it first.
inline const QString kRecordGone = QStringLiteral("该记录已被删除或已被终止，请重新选择!");

// The outcome of a save run in its own transaction: false when a row it
// changes was gone. Shows the error or kRecordGone; true when it was written.
bool ReportSave(const db::Result<bool>& saved);

// The offices a user may see: every office with the special permission
// `kind`, else those run by the login's department; by code, ended offices
// included. A failure is shown ("错误号：" form) after the offices read so far.
bool LoadPermittedOffices(const QString& kind, const std::function<void(const app::ManagedOffice&)>& add);

}  // namespace settings
