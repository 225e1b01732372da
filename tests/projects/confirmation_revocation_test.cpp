/*
 * Walks through the revocation of a project in the window: a click in column 10 of the first list
 * opens the panel Picture9, and label 46 asks, checks the reason and writes. The walk is then
 * repeated on a project that changes in the database while its panel is open. Expected messages
 * have to be registered before the click that raises them.
 */
#include <QPlainTextEdit>

#include "confirmation_fixture.h"
#include "projects/confirmation/confirmation_answer.h"

namespace {

using projects::frm工程确认;
using testsupport::clickCell;
using testsupport::ConfirmationWindow;
using testsupport::rowsOf;

TEST_F(ConfirmationWindow, RevokesAnAwaitingProjectAfterTheQuestionAndItsReason) {
    expectNoLockWhileABoxIsUp();
    main->resize(1800, 900);  // the action columns in view
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建"));
    // Taken before anything is revoked, so that the later checks compare differences: the first
    // count loses a project and the fourth gains it.
    const QStringList before = counts(w);
    clickCell(w->MSFlexGrid1, 1, 10);
    ASSERT_TRUE(w->Picture9->isVisible());
    EXPECT_EQ(w->Picture9Tag, "A-2");

    messages.expect(QStringLiteral("确认要撤销这个工程？"), platform::MsgAnswer::No);
    clickLabel(w, 46);
    messages.expect(QStringLiteral("确认要撤销这个工程？"), platform::MsgAnswer::Yes)
        .expect(QStringLiteral("请输入工程撤销原因"));
    // Blanks do not count as a reason, and that is checked only after the question is answered
    // with Yes. The panel stays open so that the reason can be added.
    w->Text5->setPlainText(QStringLiteral("   "));
    clickLabel(w, 46);
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(w->Picture9->isVisible());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 工程撤销人 FROM 零星工程立项记录 WHERE 立项编号 = 'A-2'")),
              QStringList({"<null>"}));

    // The outer blanks, the quote and the semicolon must reach the database unchanged, although a
    // text of blanks alone is refused.
    w->Text5->setPlainText(QStringLiteral(" 业主'反对; "));
    messages.expect(QStringLiteral("确认要撤销这个工程？"), platform::MsgAnswer::Yes)
        .expect(QStringLiteral("工程撤销完成"));
    clickLabel(w, 46);
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(w->Picture9->isVisible());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 工程撤销原因, 工程撤销人 FROM 零星工程立项记录 WHERE 立项编号 = 'A-2'")),
              QStringList({" 业主'反对; |1001"}));
    const QStringList after = counts(w);
    EXPECT_EQ(after[0].toInt(), before[0].toInt() - 1);
    EXPECT_EQ(after[3].toInt(), before[3].toInt() + 1);

    // Revoked by another client meanwhile: nothing written, the lists reload.
    clickCell(w->MSFlexGrid1, 1, 10);
    EXPECT_TRUE(w->Text5->toPlainText().isEmpty());
    const QString next = w->Picture9Tag;
    // Only the person is set here, so a reason written by the window afterwards would show up in
    // the check below.
    database.run(QStringLiteral("UPDATE 零星工程立项记录 SET 工程撤销人 = '1009' WHERE 立项编号 = '") + next +
                 QStringLiteral("'"));
    w->Text5->setPlainText(QStringLiteral("重复"));
    messages.expect(QStringLiteral("确认要撤销这个工程？"), platform::MsgAnswer::Yes)
        .expect(projects::kAnsweredMeanwhile);
    clickLabel(w, 46);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 工程撤销原因, 工程撤销人 FROM 零星工程立项记录 WHERE 立项编号 = ?"), {next}),
        QStringList({"<null>|1009"}));
    // Two fewer than at the start: one revoked through the window, one by the direct update.
    EXPECT_EQ(counts(w)[0].toInt(), before[0].toInt() - 2);
}

}  // namespace
