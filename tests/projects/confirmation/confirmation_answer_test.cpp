/*
 * Checks how a funder's answer is validated and how revocations and answers are stored.
 * AnswerRefusal is tested without a database and returns the message for the first thing missing,
 * or an empty text. RevokeProject and RecordAnswer run against a small test database, and the rows
 * are read back afterwards. Both report Written when the project was in the right state and Taken
 * when it was not, in which case the rows must be unchanged.
 */
#include "projects/confirmation/confirmation_answer.h"

#include <gtest/gtest.h>

#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using app::WriteOutcome;
using projects::FunderAnswer;

TEST(FunderAnswer, IsCheckedInTheOrderTheUserIsTold) {
    const struct {
        // The values stand for confirmed, number of pictures, date, signer and opinion. With
        // confirmation, picture, date and signer are checked in that order; 2026-02-30 has the
        // right form but is no real day, so it gets the same message as an empty date. Without it,
        // the missing reason is named even though date and signer are empty too.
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
    EXPECT_EQ(*projects::RevokeProject(QStringLiteral("LX-1"), QStringLiteral(" 业主'反对; "), QStringLiteral("1001")),
              WriteOutcome::Written);
    // The first call filled 工程撤销人, so the second finds the project taken, and the first reason and
    // person survive.
    EXPECT_EQ(*projects::RevokeProject(QStringLiteral("LX-1"), QStringLiteral("再次"), QStringLiteral("1003")),
              WriteOutcome::Taken);
    // LX-2 already has a sheet date and LX-3 a revoking person; either one is enough to turn the
    // revocation down.
    EXPECT_EQ(*projects::RevokeProject(QStringLiteral("LX-2"), QStringLiteral("已出单"), QStringLiteral("1001")),
              WriteOutcome::Taken);
    EXPECT_EQ(*projects::RevokeProject(QStringLiteral("LX-3"), QStringLiteral("已撤销"), QStringLiteral("1001")),
              WriteOutcome::Taken);
    EXPECT_EQ(testsupport::rowsOf(
                  QStringLiteral("SELECT 立项编号, 工程撤销原因, 工程撤销人 FROM 零星工程立项记录 ORDER BY ID")),
              QStringList({"LX-1| 业主'反对; |1001", "LX-2|<null>|<null>", "LX-3|<null>|1002"}));
}

TEST(FunderAnswerRecord, WritesProjectAndSheetTogetherOnceTheSheetIsIssued) {
    testsupport::TestDatabase database(QStringLiteral(
        "INSERT INTO 零星工程立项记录 (立项编号, 确认单生成日期, 确认日期, 备注, 进度) VALUES"
        " ('LX-1', '2026-03-01 00:00:00', NULL, '旧备注', '施工'), ('LX-2', NULL, NULL, NULL, NULL),"
        " ('LX-3', '2026-03-01 00:00:00', '2026-03-09 00:00:00', NULL, NULL);"
        "INSERT INTO 零星工程确认单 (工程编号, 编号) VALUES ('LX-1', 'QR-1'), ('LX-2', 'QR-2'), ('LX-3', 'QR-3');"));
    // The date without leading zeros is accepted and stored as 2026-03-05 00:00:00. The signer
    // keeps his blanks, and the empty opinion becomes NULL, which also replaces the old 备注.
    const FunderAnswer yes{true, 1, QStringLiteral("2026-3-5"), QStringLiteral(" 王五 "), QString()};
    EXPECT_EQ(*projects::RecordAnswer(QStringLiteral("LX-1"), QStringLiteral("QR-1"), yes), WriteOutcome::Written);
    // Not issued yet, answered already, or answered twice: nothing is written.
    EXPECT_EQ(*projects::RecordAnswer(QStringLiteral("LX-2"), QStringLiteral("QR-2"), yes), WriteOutcome::Taken);
    EXPECT_EQ(*projects::RecordAnswer(QStringLiteral("LX-3"), QStringLiteral("QR-3"), yes), WriteOutcome::Taken);
    const FunderAnswer no{false, 0, QStringLiteral("2026-03-06"), QStringLiteral("李"), QStringLiteral("  ")};
    // A later refusal cannot overturn the recorded yes: 确认 stays 1 and the first date and signer
    // remain.
    EXPECT_EQ(*projects::RecordAnswer(QStringLiteral("LX-1"), QStringLiteral("QR-1"), no), WriteOutcome::Taken);
    EXPECT_EQ(
        testsupport::rowsOf(QStringLiteral("SELECT 立项编号, 确认日期, 备注, 签章人, 确认, 进度 FROM 零星工程立项记录"
                                           " ORDER BY ID")),
        QStringList({"LX-1|2026-03-05 00:00:00|<null>| 王五 |1|出资方已确认", "LX-2|<null>|<null>|<null>|<null>|<null>",
                     "LX-3|2026-03-09 00:00:00|<null>|<null>|<null>|<null>"}));
    // The sheets of LX-2 and LX-3 stay empty as well, so a refused answer leaves neither table
    // half written.
    EXPECT_EQ(testsupport::rowsOf(
                  QStringLiteral("SELECT 编号, 确认日期, 出资方意见, 签章人 FROM 零星工程确认单 ORDER BY ID")),
              QStringList({"QR-1|2026-03-05 00:00:00|<null>| 王五 ", "QR-2|<null>|<null>|<null>",
                           "QR-3|<null>|<null>|<null>"}));
}

}  // namespace
