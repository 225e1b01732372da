// The states every project window derives from a project row's dates and
// flags, read from stored rows as the windows read them.
#include <gtest/gtest.h>

#include "db/query.h"
#include "projects/project_state.h"
#include "support/test_database.h"

namespace {

using projects::ProjectState;
using S = ProjectState;

// A row's dates and flags as stored (Null where empty) and the lists it
// belongs to.
struct StateCase {
    const char* name;
    // The order is that of the placeholders in the INSERT below; a mark added or moved here must
    // be moved there and in each row of kCases.
    QVariant submitted, decided, approved, settled, sheetIssued, answered, confirmed, revoked;
    // Empty when the row belongs to no register list.
    std::optional<S> registerList;
    // Compared as a list, so the order of the states counts as well as their presence.
    QList<S> confirmationLists;
};

// A default QVariant is invalid and is bound as NULL.
const QVariant N;  // Null
// Every date in the table is this same one, so the cases test whether a date is present, not which
// came first.
const QVariant D = QStringLiteral("2026-03-01 09:00:00");

// N and D must stay defined above this table, as it copies them during start-up. A decided row
// shows the three values of a flag: approved 1 gives InProgress, 0 gives NotApproved, and Null
// gives no register list.
const StateCase kCases[] = {
    {"new", N, N, N, N, N, N, N, N, S::New, {}},
    {"new even with later marks", N, D, 1, D, N, N, N, N, S::New, {S::AwaitingConfirmation}},
    {"under approval", D, N, N, N, N, N, N, N, S::UnderApproval, {}},
    {"decided without a decision", D, D, N, N, N, N, N, N, std::nullopt, {}},
    {"not approved", D, D, 0, N, N, N, N, N, S::NotApproved, {}},
    {"approved awaits its sheet", D, D, 1, N, N, N, N, N, S::InProgress, {S::AwaitingConfirmation}},
    {"sheet issued", D, D, 1, N, D, N, N, N, S::InProgress, {S::ConfirmationIssued}},
    {"confirmed", D, D, 1, N, D, D, 1, N, S::InProgress, {S::Confirmed}},
    {"refused by the funder", D, D, 1, N, D, D, 0, N, S::InProgress, {S::NotConfirmed}},
    {"answered without an answer", D, D, 1, N, D, D, N, N, S::InProgress, {}},
    {"revoked before its sheet",
     D,
     D,
     1,
     N,
     N,
     N,
     N,
     QStringLiteral("1001"),
     S::InProgress,
     {S::AwaitingConfirmation, S::NotConfirmed}},
    {"revoked after confirming",
     D,
     D,
     1,
     N,
     D,
     D,
     1,
     QStringLiteral("1001"),
     S::InProgress,
     {S::Confirmed, S::NotConfirmed}},
    {"settled", D, D, 1, D, D, D, 1, N, S::Completed, {S::Confirmed}},
    {"a sheet without approval", D, D, 0, N, D, N, N, N, S::NotApproved, {S::ConfirmationIssued}},
};

TEST(ProjectState, RegisterAndConfirmationListsFollowTheStoredDatesAndFlags) {
    testsupport::TestDatabase database;
    for (const StateCase& c : kCases) {
        // The queries below do not name the project, so the table may hold only the row of the
        // current case.
        ASSERT_TRUE(db::execute(QStringLiteral("DELETE FROM 零星工程立项记录")));
        ASSERT_TRUE(db::execute(
            QStringLiteral("INSERT INTO 零星工程立项记录 (立项编号, 提交审批日期, 审批日期, 审批通过, 结算日期,"
                           " 确认单生成日期, 确认日期, 确认, 工程撤销人) VALUES ('LX-1', ?, ?, ?, ?, ?, ?, ?, ?)"),
            {c.submitted, c.decided, c.approved, c.settled, c.sheetIssued, c.answered, c.confirmed, c.revoked}));
        // The marks are read back from the database rather than taken from the case, so the types
        // the driver returns are tested too.
        const db::Result<db::Record> row = db::firstRow(QStringLiteral(
            "SELECT 提交审批日期, 审批日期, 审批通过, 结算日期, 确认单生成日期, 确认日期, 确认, 工程撤销人"
            " FROM 零星工程立项记录"));
        // A failed query is ruled out first, since the record may be looked into only when there
        // is one.
        ASSERT_TRUE(row && !row->empty()) << c.name;
        const projects::ProjectMarks marks = projects::MarksOf(*row);
        EXPECT_EQ(projects::RegisterState(marks), c.registerList) << c.name;
        EXPECT_EQ(projects::ConfirmationStates(marks), c.confirmationLists) << c.name;
        // The query of each register list finds the row exactly when RegisterState puts it there.
        for (S list : {S::New, S::UnderApproval, S::NotApproved, S::InProgress, S::Completed}) {
            // The same rule exists as SQL and as code; running the condition against the stored
            // row keeps the two in step.
            const db::Result<bool> found = db::exists(QStringLiteral("SELECT ID FROM 零星工程立项记录 WHERE ") +
                                                      projects::RegisterCondition(list));
            ASSERT_TRUE(found) << c.name;
            // An empty registerList equals no state, so "decided without a decision" must be
            // missed by all five queries, while "settled" is found by Completed alone.
            EXPECT_EQ(*found, c.registerList == list) << c.name << " list " << int(list);
        }
    }
}

}  // namespace

TEST(ProjectState, StoredDatesShowTheirDayAndAnyTimeOfDay) {
    // Text and QDateTime values are both covered. Midnight counts as no time of day and is
    // dropped, but February 30 is no date, so that text comes back unchanged, zeros included.
    const struct {
        QVariant stored;
        const char* shown;
    } cases[] = {
        {QVariant(), ""},
        {QStringLiteral("2019-07-03 00:00:00"), "2019-07-03"},
        {QStringLiteral("2019-07-03 14:05:09"), "2019-07-03 14:05:09"},
        {QDateTime(QDate(2019, 7, 3), QTime(0, 0)), "2019-07-03"},
        {QDateTime(QDate(2019, 7, 3), QTime(8, 30)), "2019-07-03 08:30:00"},
        {QStringLiteral("2019-02-30 00:00:00"), "2019-02-30 00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(projects::StoredDateText(c.stored), QString::fromUtf8(c.shown)) << c.stored.toString().toStdString();
}
