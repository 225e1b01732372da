#pragma once
// The funder's answer on an issued confirmation sheet, and the revocation of
// a project still waiting for its sheet.
#include <QString>

#include "app/write_outcome.h"
#include "db/result.h"

namespace projects {

struct FunderAnswer {
    bool confirmed = true;  // 确认; false: 未确认
    int pictures = 0;       // pictures of the signed sheet shown
    QString dateText;       // as typed
    QString signer;         // as typed
    QString opinion;        // as typed
};

// Why the answer cannot be recorded, checked in the order the user is told;
// empty when it can.
QString AnswerRefusal(const FunderAnswer& answer);

// Records the answer on the project `number` and its sheet `sheetNo`, both in
// one transaction, provided the sheet is issued and not answered yet; Taken
// when another user answered or the project changed.
db::Result<app::WriteOutcome> RecordAnswer(const QString& number, const QString& sheetNo, const FunderAnswer& answer);

// Revokes the project `number` for `reason` by `staffNo`, provided it still
// waits for its sheet and is not revoked; Taken when another user was first.
db::Result<app::WriteOutcome> RevokeProject(const QString& number, const QString& reason, const QString& staffNo);

inline const QString kConfirmedProgress = QStringLiteral("出资方已确认");
// What the user is told when a write was Taken.
inline const QString kAnsweredMeanwhile = QStringLiteral("这个工程已被其他用户处理，列表已重新读取。");

}  // namespace projects
