/*
 * Checks a funder's answer, records it on the project and its sheet, and revokes projects that
 * have no sheet yet. The updates of the project repeat the expected state in their WHERE clause,
 * so a count of zero rows shows that another user was first. RecordAnswer does not check the
 * answer itself: AnswerRefusal has to be called before it.
 */
#include "projects/confirmation/confirmation_answer.h"

#include <QVariant>

#include "app/conversions.h"
#include "db/query.h"
#include "db/transaction.h"

namespace projects {

QString AnswerRefusal(const FunderAnswer& answer) {
    // A refusal needs its reason (blanks pass); a confirmation its pictures.
    if (!answer.confirmed && answer.opinion.isEmpty())
        return QStringLiteral("请输入出资方不确认的原由");
    if (answer.confirmed && answer.pictures == 0)
        return QStringLiteral("请添加确认单图片");
    if (!app::RecognizeDate(answer.dateText))
        return QStringLiteral("请输入确认处理日期");
    // Blanks alone do not count as a signer, but the name is stored as typed.
    if (answer.signer.trimmed().isEmpty())
        return QStringLiteral("请输入签章人");
    return {};
}

db::Result<app::WriteOutcome> RecordAnswer(const QString& number, const QString& sheetNo, const FunderAnswer& answer) {
    const QVariant date = app::DateOrNull(answer.dateText);
    // An empty opinion is stored as Null, not as an empty text.
    const QVariant opinion = answer.opinion.isEmpty() ? QVariant() : QVariant(answer.opinion);
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    // Only a confirmation moves 进度 on; a refusal leaves the project's progress as it was.
    const db::Result<int> project =
        answer.confirmed
            ? db::execute(
                  QStringLiteral("UPDATE 零星工程立项记录 SET 确认日期 = ?, 备注 = ?, 签章人 = ?, 确认 = 1, 进度 = ?"
                                 " WHERE 立项编号 = ? AND 确认单生成日期 IS NOT NULL AND 确认日期 IS NULL"),
                  {date, opinion, answer.signer, kConfirmedProgress, number})
            : db::execute(QStringLiteral("UPDATE 零星工程立项记录 SET 确认日期 = ?, 备注 = ?, 签章人 = ?, 确认 = 0"
                                         " WHERE 立项编号 = ? AND 确认单生成日期 IS NOT NULL AND 确认日期 IS NULL"),
                          {date, opinion, answer.signer, number});
    if (!project)
        return project.error();
    // Returns before the sheet is touched and without a commit.
    if (*project == 0)
        return app::WriteOutcome::Taken;
    const db::Result<int> sheet = db::execute(
        QStringLiteral("UPDATE 零星工程确认单 SET 确认日期 = ?, 出资方意见 = ?, 签章人 = ? WHERE 编号 = ?"),
        {date, opinion, answer.signer, sheetNo});
    if (!sheet)
        return sheet.error();
    if (const db::Status done = tx.commit(); !done)
        return done.error();
    return app::WriteOutcome::Written;
}

db::Result<app::WriteOutcome> RevokeProject(const QString& number, const QString& reason, const QString& staffNo) {
    // A single statement both tests and writes, so two users revoking at once cannot both succeed.
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE 零星工程立项记录 SET 工程撤销原因 = ?, 工程撤销人 = ?"
                       " WHERE 立项编号 = ? AND 确认单生成日期 IS NULL AND 工程撤销人 IS NULL"),
        {reason, staffNo, number});
    if (!changed)
        return changed.error();
    return *changed > 0 ? app::WriteOutcome::Written : app::WriteOutcome::Taken;
}

}  // namespace projects
