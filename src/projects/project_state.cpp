#include "projects/project_state.h"

#include "db/query.h"

namespace projects {

std::optional<ProjectState> RegisterState(const ProjectMarks& m) {
    if (!m.submitted)
        return ProjectState::New;
    if (!m.decided)
        return ProjectState::UnderApproval;
    if (!m.approved)
        return std::nullopt;
    if (!*m.approved)
        return ProjectState::NotApproved;
    return m.settled ? ProjectState::Completed : ProjectState::InProgress;
}

QList<ProjectState> ConfirmationStates(const ProjectMarks& m) {
    QList<ProjectState> states;
    const bool approved = m.decided && m.approved.value_or(false);
    if (approved && !m.sheetIssued)
        states << ProjectState::AwaitingConfirmation;
    if (m.sheetIssued && !m.answered)
        states << ProjectState::ConfirmationIssued;
    if (approved && m.answered && m.confirmed.value_or(false))
        states << ProjectState::Confirmed;
    if (approved && ((m.answered && m.confirmed == false) || m.revoked))
        states << ProjectState::NotConfirmed;
    return states;
}

QString StoredDateText(const QVariant& stored) {
    if (stored.isNull())
        return {};
    const QDateTime moment = db::parseDateTime(stored);
    if (!moment.isValid())
        return stored.toString();
    if (moment.time() == QTime(0, 0))
        return moment.toString(QStringLiteral("yyyy-MM-dd"));
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace projects
