// Decisions of 工程立项审批: each approval or rejection stamps its record and
// moves the project along its own path in one transaction, refuses a record
// decided meanwhile or out of the user's reach, and stamps a delegated
// decision in the post holder's name.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QTextEdit>

#include "approval_fixture.h"
#include "db/query.h"
#include "projects/approval/approval_store.h"

namespace {

using projects::Decide;
using projects::DecisionOutcome;
using projects::frm工程立项审批;
using testsupport::clickLabel;
using testsupport::gridRows;
using testsupport::label;
using testsupport::openPendingRecord;
using testsupport::rowsOf;
using testsupport::SubmittedProject;
using Label = projects::ApprovalLabel;

// The projects' paths as their submission left them; C-1 was submitted
// while its category approved in parallel, C-2 while it approved step by step.
const QString kPaths = SubmittedProject("S-3", "顺三", "顺序", "01") + SubmittedProject("S-1", "顺一", "顺序", "01") +
                       SubmittedProject("B-3", "并三", "并行", "01") +
                       SubmittedProject("B-2", "并三未完", "并行", "01") +
                       SubmittedProject("B-R", "并三否决", "并行", "01") +
                       SubmittedProject("B-N", "并三非决否", "并行", "01") +
                       SubmittedProject("S-N", "顺非决否", "顺序", "01") +
                       SubmittedProject("C-1", "改顺序", "顺序", "01") +
                       SubmittedProject("C-2", "改并行", "并行", "01") +
                       QStringLiteral(
                           "INSERT INTO 零星工程审批路径 (编号, 序, 部门, 岗位, 决策) VALUES"
                           " ('S-3', 1, 'D1', 'P1', 0), ('S-3', 2, 'D2', 'P2', 0), ('S-3', 3, 'D1', 'P5', 1),"
                           " ('S-1', 1, 'D1', 'P1', 1),"
                           " ('B-3', 1, 'D1', 'P1', 1), ('B-3', 2, 'D2', 'P2', 0), ('B-3', 3, 'D1', 'P5', 0),"
                           " ('B-2', 1, 'D1', 'P1', 1), ('B-2', 2, 'D2', 'P2', 0), ('B-2', 3, 'D1', 'P5', 0),"
                           " ('B-R', 1, 'D1', 'P1', 1), ('B-R', 2, 'D2', 'P2', 0), ('B-R', 3, 'D1', 'P5', 0),"
                           " ('B-N', 1, 'D1', 'P1', 0), ('B-N', 2, 'D2', 'P2', 0), ('B-N', 3, 'D1', 'P5', 0),"
                           " ('S-N', 1, 'D1', 'P1', 0), ('S-N', 2, 'D2', 'P2', 1),"
                           " ('C-1', 1, 'D1', 'P1', 0), ('C-1', 2, 'D2', 'P2', 0),"
                           " ('C-2', 1, 'D1', 'P1', 0), ('C-2', 2, 'D2', 'P2', 0);"
                           "INSERT INTO 零星工程审批表 (编号, 序, 部门, 岗位, 决策) VALUES"
                           " ('S-3', 1, 'D1', 'P1', 0), ('S-1', 1, 'D1', 'P1', 1),"
                           " ('B-3', 1, 'D1', 'P1', 1), ('B-3', 2, 'D2', 'P2', 0), ('B-3', 3, 'D1', 'P5', 0),"
                           " ('B-2', 1, 'D1', 'P1', 1), ('B-2', 2, 'D2', 'P2', 0), ('B-2', 3, 'D1', 'P5', 0),"
                           " ('B-R', 1, 'D1', 'P1', 1), ('B-R', 2, 'D2', 'P2', 0), ('B-R', 3, 'D1', 'P5', 0),"
                           " ('B-N', 1, 'D1', 'P1', 0), ('B-N', 2, 'D2', 'P2', 0), ('B-N', 3, 'D1', 'P5', 0),"
                           " ('S-N', 1, 'D1', 'P1', 0),"
                           " ('C-1', 1, 'D1', 'P1', 0), ('C-1', 2, 'D2', 'P2', 0),"
                           " ('C-2', 1, 'D1', 'P1', 0);");

// The moment the decisions below are stamped with, as it appears in 审批日期 of a finished project.
const QString kNow = QStringLiteral("2026-03-18 10:20:30");

class ApprovalDecisions : public testsupport::ApprovalWindowTest {
protected:
    ApprovalDecisions() : ApprovalWindowTest(kPaths) {}

    // Finds the record of a step that is still undecided. In a step-by-step project the record of
    // step 2 exists only after step 1 is approved, so the ID has to be looked up right before each
    // decision and not for all steps in advance.
    static qint64 pendingId(const QString& number, int step) {
        return db::scalar(
                   QStringLiteral("SELECT ID FROM 零星工程审批表 WHERE 编号 = ? AND 序 = ? AND 审批日期 IS NULL"),
                   {number, step})
            ->toLongLong();
    }
    // Sorted by step and then by ID, so a step recorded twice by mistake would show as an extra
    // row and fail the comparison.
    static QStringList records(const QString& number) {
        return rowsOf(QStringLiteral("SELECT 序, 部门, 岗位, 决策, 审批人, 审批人工号, 同意, 审批意见"
                                     " FROM 零星工程审批表 WHERE 编号 = ? ORDER BY 序, ID"),
                      {number});
    }
    // Gives "<null>|<null>" while the approval is still running, and the decision time with 1 for
    // passed or 0 for rejected once it has ended.
    static QStringList project(const QString& number) {
        return rowsOf(QStringLiteral("SELECT 审批日期, 审批通过 FROM 零星工程立项记录 WHERE 立项编号 = ?"), {number});
    }
    static QTextEdit* opinion(frm工程立项审批* w) { return child<QTextEdit>(w, "Text2"); }
};

TEST_F(ApprovalDecisions, MovesEachProjectAlongItsOwnPath) {
    // The staff number and name are those of the person acting, who must hold the post of the step
    // or act for it by delegation.
    struct Act {
        int step;
        const char* staffNo;
        const char* name;
        bool approve;
    };
    struct Case {
        const char* number;
        QList<Act> acts;
        QStringList records;
        QString project;
    };
    // In B-2 the decisive step 1 is approved, but step 2 is still open, so the project stays
    // undecided; B-3 adds that approval and passes. In B-N step 2 is rejected with 决策 0, which
    // stops nothing, and the last approval still passes the project. C-1 has both records from the
    // start, so approving step 1 must not add a second record for step 2. C-2 has only the first,
    // so approving it must open step 2 and not finish the project.
    const Case cases[] = {
        // Each approval opens the next step with its department, post and 决策.
        {"S-3",
         {{1, "1001", "张伟", true}, {2, "1002", "李强", true}, {3, "1004", "王芳", true}},
         {"1|D1|P1|0|张伟|1001|1|同意", "2|D2|P2|0|李强|1002|1|同意", "3|D1|P5|1|王芳|1004|1|同意"},
         kNow + "|1"},
        {"S-1", {{1, "1001", "张伟", true}}, {"1|D1|P1|1|张伟|1001|1|同意"}, kNow + "|1"},
        {"B-2",
         {{3, "1004", "王芳", true}, {1, "1001", "张伟", true}},
         {"1|D1|P1|1|张伟|1001|1|同意", "2|D2|P2|0|<null>|<null>|<null>|<null>", "3|D1|P5|0|王芳|1004|1|同意"},
         "<null>|<null>"},
        {"B-3",
         {{3, "1004", "王芳", true}, {1, "1001", "张伟", true}, {2, "1002", "李强", true}},
         {"1|D1|P1|1|张伟|1001|1|同意", "2|D2|P2|0|李强|1002|1|同意", "3|D1|P5|0|王芳|1004|1|同意"},
         kNow + "|1"},
        // A decisive rejection ends the approval: pending records go, decided ones stay.
        {"B-R",
         {{2, "1002", "李强", true}, {1, "1001", "张伟", false}},
         {"1|D1|P1|1|张伟|1001|0|不行", "2|D2|P2|0|李强|1002|1|同意"},
         kNow + "|0"},
        // A rejection that is not decisive only stamps its record.
        {"S-N", {{1, "1001", "张伟", false}}, {"1|D1|P1|0|张伟|1001|0|不行"}, "<null>|<null>"},
        {"B-N",
         {{2, "1002", "李强", false}, {1, "1001", "张伟", true}, {3, "1004", "王芳", true}},
         {"1|D1|P1|0|张伟|1001|1|同意", "2|D2|P2|0|李强|1002|0|不行", "3|D1|P5|0|王芳|1004|1|同意"},
         kNow + "|1"},
        // The path's own records decide the mode, not the category as it is now.
        {"C-1",
         {{1, "1001", "张伟", true}},
         {"1|D1|P1|0|张伟|1001|1|同意", "2|D2|P2|0|<null>|<null>|<null>|<null>"},
         "<null>|<null>"},
        {"C-2",
         {{1, "1001", "张伟", true}},
         {"1|D1|P1|0|张伟|1001|1|同意", "2|D2|P2|0|<null>|<null>|<null>|<null>"},
         "<null>|<null>"},
    };
    for (const Case& c : cases) {
        const QString number = QString::fromUtf8(c.number);
        // The acts run in the order given, which for the parallel projects differs from the step
        // order on purpose: B-2 and B-3 begin with step 3.
        for (const Act& a : c.acts) {
            // An approval is passed without an opinion and is stored as 同意, as the expected
            // records show. A rejection brings its own text.
            const auto result = Decide({pendingId(number, a.step), a.approve,
                                        a.approve ? QString() : QStringLiteral("不行"), QString::fromUtf8(a.staffNo),
                                        QString::fromUtf8(a.name)});
            ASSERT_TRUE(result) << c.number;
            EXPECT_EQ(result->outcome, DecisionOutcome::Decided) << c.number << " step " << a.step;
        }
        // Compared after all acts of the case, so the rows show the records added, kept and
        // deleted along the whole path.
        EXPECT_EQ(records(number), c.records) << c.number;
        EXPECT_EQ(project(number), QStringList{c.project}) << c.number;
    }
}

TEST_F(ApprovalDecisions, RefusesARecordDecidedMeanwhileOrOutOfTheUsersReach) {
    const qint64 id = pendingId(QStringLiteral("S-3"), 1);
    // Another 张伟 holds no post of this record.
    auto refused = Decide({id, true, QString(), QStringLiteral("1003"), QStringLiteral("张伟")});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->outcome, DecisionOutcome::NotAuthorised);
    // A refused decision leaves no trace: neither a stamp on the record nor a new record for step
    // 2.
    EXPECT_EQ(records(QStringLiteral("S-3")), QStringList({"1|D1|P1|0|<null>|<null>|<null>|<null>"}));

    ASSERT_EQ(Decide({id, true, QString(), QStringLiteral("1001"), QStringLiteral("张伟")})->outcome,
              DecisionOutcome::Decided);
    // The same ID again, now with a different opinion. The record already has its decision, so the
    // answer is Taken and the new text must not replace the first one.
    const auto again = Decide({id, true, QStringLiteral("再批"), QStringLiteral("1001"), QStringLiteral("张伟")});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->outcome, DecisionOutcome::Taken);
    // No second record for step 2, and the first stamp stands.
    EXPECT_EQ(records(QStringLiteral("S-3")),
              QStringList({"1|D1|P1|0|张伟|1001|1|同意", "2|D2|P2|0|<null>|<null>|<null>|<null>"}));
}

TEST_F(ApprovalDecisions, StampsADelegatedDecisionInTheHoldersName) {
    // P2 delegates to the user's P1; its holder is 李强.
    const auto approved = Decide(
        {pendingId(QStringLiteral("B-3"), 2), true, QString(), QStringLiteral("1001"), QStringLiteral("张伟")});
    ASSERT_TRUE(approved);
    // The caller learns from this flag that the decision was made for someone else, while the
    // record itself names the holder.
    EXPECT_TRUE(approved->delegated);
    // Blanks at both ends, quotes and a semicolon are kept as typed. The note on the delegation is
    // put on a line of its own after the opinion, so the text before it stays untouched.
    const auto rejected = Decide({pendingId(QStringLiteral("B-N"), 2), false, QStringLiteral(" 不'行; 改\"期 "),
                                  QStringLiteral("1001"), QStringLiteral("张伟")});
    ASSERT_TRUE(rejected);
    // The approval had no opinion, so 同意 is filled in first and the note follows it. Both rows
    // carry the holder's name and number 1002, not those of the user 1001 who acted.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 审批人, 审批人工号, 审批意见 FROM 零星工程审批表"
                              " WHERE 序 = 2 AND 编号 IN ('B-3', 'B-N') ORDER BY 编号")),
        QStringList({"李强|1002|同意\r\n由张伟经授权代为审批", "李强|1002| 不'行; 改\"期 \r\n由张伟经授权代为审批"}));
}

TEST_F(ApprovalDecisions, TheWindowApprovesRejectsAndReloads) {
    frm工程立项审批* w = open<frm工程立项审批>();
    QWidget* sheet = child<QWidget>(w, "Picture3");
    // Taken from the window and not written as a number, so further seeded projects do not break
    // the comparison below.
    const QString pendingBefore = label(w, Label::PendingCount)->text();

    // An empty approval stores "同意" and leaves the box as it is.
    // The sheet decides its own record, whatever row of the list is current.
    openPendingRecord(w, pendingId(QStringLiteral("S-1"), 1));
    platform::FlexGrid* pending = grid(w, "MSFlexGrid1");
    // Column 10 of the list holds the record's ID. The current row is moved to S-3 while the sheet
    // still shows S-1, so a decision taken from the list would stamp the wrong project.
    pending->setRow(testsupport::rowWith(pending, 10, QString::number(pendingId(QStringLiteral("S-3"), 1))));
    opinion(w)->clear();
    clickLabel(w, Label::Approve);
    EXPECT_EQ(records(QStringLiteral("S-1")), QStringList({"1|D1|P1|1|张伟|1001|1|同意"}));
    EXPECT_EQ(records(QStringLiteral("S-3")), QStringList({"1|D1|P1|0|<null>|<null>|<null>|<null>"}));
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(opinion(w)->toPlainText(), QString());
    // S-1 has a single step, so its approval opens no further record and the count falls by
    // exactly one. Approving a project with a following step within the user's reach could leave
    // it unchanged.
    EXPECT_EQ(label(w, Label::PendingCount)->text().toInt(), pendingBefore.toInt() - 1);
    EXPECT_EQ(label(w, Label::DecidedCount)->text(), QStringLiteral("1"));

    // A rejection needs an opinion that is not only blanks.
    openPendingRecord(w, pendingId(QStringLiteral("S-N"), 1));
    opinion(w)->setPlainText(QStringLiteral("   "));
    messages.expect(QStringLiteral("请输入审批意见"));
    clickLabel(w, Label::Reject);
    EXPECT_TRUE(messages.done());
    // The sheet stays open after the refusal, so the user can add the opinion and try again.
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(records(QStringLiteral("S-N")), QStringList({"1|D1|P1|0|<null>|<null>|<null>|<null>"}));

    // Acting for P2's holder: the box then shows the opinion with its note.
    // The blanks typed for S-N are not kept.
    messages.expect(QStringLiteral("审批意见已修改，是否保存？"), platform::MsgAnswer::No);
    // Opening another record while the opinion box holds an unsaved change brings up the question
    // scripted above. Answered with no, it leaves the record of S-N as it was.
    openPendingRecord(w, pendingId(QStringLiteral("C-1"), 2));
    EXPECT_EQ(records(QStringLiteral("S-N")), QStringList({"1|D1|P1|0|<null>|<null>|<null>|<null>"}));
    opinion(w)->clear();
    clickLabel(w, Label::Approve);
    // The record stores the line break as \r\n, while the text box returns \n, so any \r is
    // removed before comparing what is shown. The stored form is checked separately below.
    EXPECT_EQ(opinion(w)->toPlainText().remove(QLatin1Char('\r')), QStringLiteral("同意\n由张伟经授权代为审批"));
    EXPECT_EQ(records(QStringLiteral("C-1")).last(),
              QStringLiteral("2|D2|P2|0|李强|1002|1|同意\r\n由张伟经授权代为审批"));
}

TEST_F(ApprovalDecisions, TheWindowRefusesWhatChangedSinceItOpened) {
    expectNoLockWhileABoxIsUp();
    frm工程立项审批* w = open<frm工程立项审批>();
    // Both IDs are fetched before anything changes. Once the other client has decided S-3, the
    // lookup for undecided records would no longer find it.
    const qint64 s3 = pendingId(QStringLiteral("S-3"), 1);
    const qint64 b3 = pendingId(QStringLiteral("B-3"), 2);

    // Another client decided the record first.
    openPendingRecord(w, s3);
    // Written straight to the database while the sheet is open, so the window still believes the
    // record is pending.
    database.run(
        QStringLiteral("UPDATE 零星工程审批表 SET 审批人 = '别人', 审批人工号 = '1009',"
                       " 审批日期 = '2026-03-18 09:00:00', 同意 = 1 WHERE 编号 = 'S-3'"));
    messages.expect(projects::kDecidedMeanwhile);
    clickLabel(w, Label::Approve);
    // The other client's stamp stands, and a single row shows that the refused approval did not
    // open step 2 either.
    EXPECT_EQ(records(QStringLiteral("S-3")), QStringList({"1|D1|P1|0|别人|1009|1|<null>"}));
    EXPECT_FALSE(child<QWidget>(w, "Picture3")->isVisible());
    // A result of 0 means no row of the list has this ID, row 0 being the header. The list was
    // therefore reloaded after the refusal.
    EXPECT_EQ(testsupport::rowWith(grid(w, "MSFlexGrid1"), 10, QString::number(s3)), 0);

    // P2's delegation ended after the window opened.
    openPendingRecord(w, b3);
    // The delegation now ends at midnight of the current day, which is earlier than the time of
    // the decision, so the right has lapsed although the list still offers the record.
    database.run(QStringLiteral("UPDATE 权限委托设置 SET 委托结束日期 = '2026-03-18 00:00:00' WHERE 岗位 = 'P2'"));
    messages.expect(projects::kNoLongerAuthorised);
    clickLabel(w, Label::Approve);
    EXPECT_TRUE(messages.done());
    // Index 1 is step 2, since the records come in step order. It is still undecided and can be
    // taken by the holder of the post.
    EXPECT_EQ(records(QStringLiteral("B-3"))[1], QStringLiteral("2|D2|P2|0|<null>|<null>|<null>|<null>"));
}

}  // namespace
