/*
 * Revokes awaiting projects through the confirmation window and checks the question, the reason,
 * the stored row and the list counts. A click on the action cell opens the panel for that project,
 * and the revoke label then asks its question before the reason is looked at. Boxes are scripted
 * in the order they appear, so they are queued before each click. A second case checks which
 * window is in front afterwards.
 */
#include <QPlainTextEdit>

#include "confirmation_fixture.h"
#include "projects/confirmation/confirmation_answer.h"

namespace {

using platform::FlexGrid;
using projects::frm工程确认;
using testsupport::clickCell;
using testsupport::ConfirmationWindow;
using testsupport::rowsOf;
using namespace projects::confirmation_labels;

TEST_F(ConfirmationWindow, RevokesAnAwaitingProjectAfterTheQuestionAndItsReason) {
    expectNoLockWhileABoxIsUp();
    main->resize(1800, 900);  // the action columns in view
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建"));
    const QStringList before = counts(w);
    FlexGrid* awaiting = grid(w, "MSFlexGrid1");
    auto* panel = child<QWidget>(w, "Picture9");
    clickCell(awaiting, 1, 10);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(w->Picture9->project(), "A-2");

    // After No nothing else is queued: the missing reason must not be mentioned.
    messages.expect(QStringLiteral("确认要撤销这个工程？"), platform::MsgAnswer::No);
    clickLabel(w, kRevoke);
    messages.expect(QStringLiteral("确认要撤销这个工程？"), platform::MsgAnswer::Yes)
        .expect(QStringLiteral("请输入工程撤销原因"));
    // Blanks alone are no reason here, and the complaint comes only after Yes.
    testsupport::type(w, "Text5", QStringLiteral("   "));
    clickLabel(w, kRevoke);
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 工程撤销人 FROM 零星工程立项记录 WHERE 立项编号 = 'A-2'")),
              QStringList({"<null>"}));

    retype(w, "Text5", QStringLiteral(" 业主'反对; "));
    messages.expect(QStringLiteral("确认要撤销这个工程？"), platform::MsgAnswer::Yes)
        .expect(QStringLiteral("工程撤销完成"));
    clickLabel(w, kRevoke);
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(panel->isVisible());
    // The reason is stored with its outer blanks and quote.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 工程撤销原因, 工程撤销人 FROM 零星工程立项记录 WHERE 立项编号 = 'A-2'")),
              QStringList({" 业主'反对; |1001"}));
    const QStringList after = counts(w);
    EXPECT_EQ(after[0].toInt(), before[0].toInt() - 1);
    EXPECT_EQ(after[3].toInt(), before[3].toInt() + 1);

    // Revoked by another client meanwhile: nothing written, the lists reload.
    clickCell(awaiting, 1, 10);
    // The reason typed for A-2 must not carry over to the next project.
    EXPECT_TRUE(child<QPlainTextEdit>(w, "Text5")->toPlainText().isEmpty());
    // Read from the panel, since row 1 holds a different project once A-2 has left the list.
    const QString next = w->Picture9->project();
    EXPECT_EQ(next, awaiting->textMatrix(1, 2));
    database.run(QStringLiteral("UPDATE 零星工程立项记录 SET 工程撤销人 = '1009' WHERE 立项编号 = '") + next +
                 QStringLiteral("'"));
    testsupport::type(w, "Text5", QStringLiteral("重复"));
    messages.expect(QStringLiteral("确认要撤销这个工程？"), platform::MsgAnswer::Yes)
        .expect(projects::kAnsweredMeanwhile);
    clickLabel(w, kRevoke);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 工程撤销原因, 工程撤销人 FROM 零星工程立项记录 WHERE 立项编号 = ?"), {next}),
        QStringList({"<null>|1009"}));
    // One less for A-2 and one for the project the other client revoked, which drops out only
    // through the reload.
    EXPECT_EQ(counts(w)[0].toInt(), before[0].toInt() - 2);
}

}  // namespace

namespace {

// With other windows open, a revocation leaves the confirmation window in front.
TEST_F(ConfirmationWindow, ARevocationLeavesTheWindowInFront) {
    main->resize(1800, 900);  // the action columns in view
    frm工程确认* w = open<frm工程确认>();
    // Without other windows the last check could not fail.
    openOtherWindows(w);
    chooseCategory(w, QStringLiteral("土建"));
    clickCell(grid(w, "MSFlexGrid1"), 1, 10);
    ASSERT_TRUE(child<QWidget>(w, "Picture9")->isVisible());
    testsupport::click(w, "Text5");
    testsupport::type(w, "Text5", QStringLiteral("业主反对"));
    messages.expect(QStringLiteral("确认要撤销这个工程？"), platform::MsgAnswer::Yes)
        .expect(QStringLiteral("工程撤销完成"));
    clickLabel(w, kRevoke);
    ASSERT_TRUE(messages.done());
    ASSERT_FALSE(child<QWidget>(w, "Picture9")->isVisible());
    expectInFront(w);
}

}  // namespace
