/*
 * Derives a project's state from the dates and flags of its row, once in memory and once as SQL,
 * and turns stored dates into the text of the lists. The register states exclude one another,
 * while the confirmation states are tested one by one and may overlap. RegisterState and
 * RegisterCondition express the same rules, so a change to one needs the same change in the other.
 */
#include "projects/project_state.h"

#include <QDate>
#include <QTime>

#include "app/conversions.h"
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

QString RegisterCondition(ProjectState list) {
    // For a Null 审批通过 both "= 0" and "<> 0" are unknown in SQL, so a decided row without a
    // decision falls out of the three lists built on this, as RegisterState returns nothing for
    // it.
    const QString decided = QStringLiteral("提交审批日期 IS NOT NULL AND 审批日期 IS NOT NULL");
    switch (list) {
    case ProjectState::New: return QStringLiteral("提交审批日期 IS NULL");
    case ProjectState::UnderApproval: return QStringLiteral("提交审批日期 IS NOT NULL AND 审批日期 IS NULL");
    case ProjectState::NotApproved: return decided + QStringLiteral(" AND 审批通过 = 0");
    case ProjectState::InProgress: return decided + QStringLiteral(" AND 审批通过 <> 0 AND 结算日期 IS NULL");
    case ProjectState::Completed: return decided + QStringLiteral(" AND 审批通过 <> 0 AND 结算日期 IS NOT NULL");
    default: return QStringLiteral("1 = 0");  // no register list
    }
}

QList<ProjectState> ConfirmationStates(const ProjectMarks& m) {
    QList<ProjectState> states;
    // A Null decision counts as not approved here.
    const bool approved = m.decided && m.approved.value_or(false);
    if (approved && !m.sheetIssued)
        states << ProjectState::AwaitingConfirmation;
    // Does not ask for approval, unlike the other three tests.
    if (m.sheetIssued && !m.answered)
        states << ProjectState::ConfirmationIssued;
    if (approved && m.answered && m.confirmed.value_or(false))
        states << ProjectState::Confirmed;
    // An empty `confirmed` is not equal to false, so an answered row with a Null decision does not
    // count as refused. A project confirmed and then revoked is in both Confirmed and
    // NotConfirmed.
    if (approved && ((m.answered && m.confirmed == false) || m.revoked))
        states << ProjectState::NotConfirmed;
    return states;
}

QString StoredDateText(const QVariant& stored) {
    if (stored.isNull())
        return {};
    // The stored text is already what the lists show: long registers would
    // otherwise spend their time parsing moments in the local time zone.
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        if (app::IsStoredMoment(text))
            return text.endsWith(QStringLiteral(" 00:00:00")) ? text.left(10) : text;
    }
    const QDateTime moment = db::parseDateTime(stored);
    // Text that cannot be read as a moment is shown as it is stored.
    if (!moment.isValid())
        return stored.toString();
    if (moment.time() == QTime(0, 0))
        return moment.toString(QStringLiteral("yyyy-MM-dd"));
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QStringView StoredDateView(const QVariant& stored, QString& made) {
    if (stored.typeId() == QMetaType::QString) {
        // Points at the string inside the variant, so `stored` must outlive the view and stay
        // unchanged.
        const QString& text = *static_cast<const QString*>(stored.constData());
        if (app::IsStoredMoment(text))
            return text.endsWith(u" 00:00:00") ? QStringView(text).left(10) : QStringView(text);
    }
    made = StoredDateText(stored);
    return made;
}

}  // namespace projects
