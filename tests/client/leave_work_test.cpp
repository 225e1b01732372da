// An action that would replace, hide or close work typed and not stored asks
// once: 是 stores what the screen held and goes on, 否 writes nothing and goes
// on, 取消 writes nothing and keeps the typing; nothing typed, or a save just
// made, asks nothing.
#include "leave_work.h"

namespace unsavedwork {
namespace {

TEST_P(LeaveWork, AsksOnceBeforeTheWorkIsReplacedHiddenOrClosed) {
    const auto& [c, how] = GetParam();
    c.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    if (how != Leave::NothingTyped)
        c.type(*this);
    if (how == Leave::RightAfterSave)
        c.save(*this);
    ASSERT_FALSE(HasFatalFailure());
    if (how != Leave::RightAfterSave) {
        ASSERT_NE(c.stored(), c.saved) << "the work is stored already";
    }
    const QStringList before = Snapshot(c.writes);
    const QStringList storedBefore = c.stored();
    questions.clear();
    c.action(*this);
    ASSERT_FALSE(HasFatalFailure());

    switch (how) {
    case Leave::NothingTyped:
    case Leave::RightAfterSave:
        EXPECT_TRUE(questions.isEmpty()) << "asked: " << questions.join(" | ").toStdString();
        EXPECT_EQ(c.stored(), storedBefore);
        return;
    case Leave::Yes:
        EXPECT_EQ(questions, QStringList{c.question});
        EXPECT_EQ(c.stored(), c.saved);
        EXPECT_EQ(c.screen(*this), c.moved);
        return;
    case Leave::No:
        EXPECT_EQ(questions, QStringList{c.question});
        EXPECT_EQ(Snapshot(c.writes), before) << "否 wrote";
        EXPECT_EQ(c.screen(*this), c.moved);
        return;
    case Leave::Cancel:
        EXPECT_EQ(questions, QStringList{c.question});
        EXPECT_EQ(Snapshot(c.writes), before) << "取消 wrote";
        EXPECT_EQ(c.screen(*this), c.kept);
        return;
    }
}

}  // namespace
}  // namespace unsavedwork
