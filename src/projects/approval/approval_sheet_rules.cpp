/*
 * Works on plain values without touching a widget: a title picked from two flags, a sort by step,
 * and a store call that passes over empty files.
 */
#include "projects/approval/approval_sheet_rules.h"

#include <QFileInfo>
#include <algorithm>

namespace projects {

QString DecidedSheetTitle(bool approvalFinished, bool approved) {
    const QString state = !approvalFinished ? QStringLiteral("审批中")
                          : approved        ? QStringLiteral("审批通过")
                                            : QStringLiteral("审批未通过");
    return QStringLiteral("工程立项审批单 [") + state + QStringLiteral("]");
}

QList<ProjectAttachment> AttachmentsByStep(QList<ProjectAttachment> attachments) {
    // Steps 2, none, 1 come out as none, 1, 2.
    std::stable_sort(attachments.begin(), attachments.end(),
                     [](const ProjectAttachment& a, const ProjectAttachment& b) {
                         // No step sorts before every step, as the database sorts Null.
                         return a.step < b.step;
                     });
    return attachments;
}

db::Result<std::optional<qint64>> StoreApproverAttachment(const QString& number, int step, const QString& path) {
    // QFileInfo gives size 0 for a path that does not exist too, so a missing file also ends here
    // with no ID and no error.
    if (QFileInfo(path).size() == 0)
        return std::optional<qint64>();
    const db::Result<qint64> id = StoreAttachment(number, kApproverAttachment, path, step);
    if (!id)
        return id.error();
    return std::optional<qint64>(*id);
}

}  // namespace projects
