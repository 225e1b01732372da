/*
 * Checks the rules for answering a confirmation and for revoking a project, without opening a
 * window. AnswerRefusal gets plain structs and returns the message to show; RevokeProject runs
 * against seeded rows that are read back at the end.
 */
#include "projects/confirmation/confirmation_answer.h"

#include <gtest/gtest.h>

#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using projects::FunderAnswer;

TEST(FunderAnswer, IsCheckedInTheOrderTheUserIsTold) {
    // An empty refusal means the answer is accepted. 2026-02-30 has the right shape but is no
    // calendar date, so it is refused like a missing one. A signer made of blanks counts as
    // missing, unlike a reason made of blanks.
    const struct {
        FunderAnswer answer;
        const char* refusal;
    } cases[] = {
        {{false, 0, "", "", ""}, "请输入出资方不确认的原由"},
        {{false, 0, "2026-3-5", " 王 ", "  "}, ""},  // blanks are a reason; no picture needed
        {{true, 0, "2026-03-05", "王", "同意"}, "请添加确认单图片"},
        {{true, 1, "", "王", ""}, "请输入确认处理日期"},
        {{true, 1, "2026-02-30", "王", ""}, "请输入确认处理日期"},
        {{true, 1, "2026-03-05", "   ", ""}, "请输入签章人"},
        {{true, 2, "2026-03-05", "王", ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(projects::AnswerRefusal(c.answer), QString::fromUtf8(c.refusal))
            << c.answer.confirmed << c.answer.dateText.toStdString();
}

TEST(ProjectRevocation, TakesOnlyAProjectStillWaitingForItsSheet) {
    testsupport::TestDatabase database(
        QStringLiteral("INSERT INTO 零星工程立项记录 (立项编号, 确认单生成日期, 工程撤销人) VALUES"
                       " ('LX-1', NULL, NULL), ('LX-2', '2026-03-01 00:00:00', NULL), ('LX-3', NULL, '1002');"));
    EXPECT_TRUE(
        *projects::RevokeProject(QStringLiteral("LX-1"), QStringLiteral(" 业主'反对; "), QStringLiteral("1001")));
    // The first revocation stands: a second call returns false, and neither its reason nor its
    // person replaces the stored ones, as the rows read at the end show.
    EXPECT_FALSE(*projects::RevokeProject(QStringLiteral("LX-1"), QStringLiteral("再次"), QStringLiteral("1003")));
    EXPECT_FALSE(*projects::RevokeProject(QStringLiteral("LX-2"), QStringLiteral("已出单"), QStringLiteral("1001")));
    EXPECT_FALSE(*projects::RevokeProject(QStringLiteral("LX-3"), QStringLiteral("已撤销"), QStringLiteral("1001")));
    EXPECT_EQ(testsupport::rowsOf(
                  QStringLiteral("SELECT 立项编号, 工程撤销原因, 工程撤销人 FROM 零星工程立项记录 ORDER BY ID")),
              QStringList({"LX-1| 业主'反对; |1001", "LX-2|<null>|<null>", "LX-3|<null>|1002"}));
}

}  // namespace
