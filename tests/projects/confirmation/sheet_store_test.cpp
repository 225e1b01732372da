// Confirmation sheets and their funding lines in the database: the sheet
// number, the sheet and its lines written together, a vanished sheet, the
// lines as the grid shows them, and the channel list of a project.
#include <gtest/gtest.h>

#include "confirmation_fixture.h"
#include "db/claim.h"
#include "db/query.h"
#include "projects/confirmation/sheet_store.h"
#include "support/fixed_clock.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using projects::FundingLine;
using projects::FundingLines;
using projects::SheetSave;
using projects::SheetTexts;
using testsupport::rowsOf;

// The apostrophes, semicolons and the \r\n break show that texts are stored as they are and never
// become part of the SQL.
const SheetTexts kTexts{QStringLiteral("业委会'甲;"),
                        QStringLiteral("委托物业"),
                        QStringLiteral("国产材料"),
                        QStringLiteral("另行约定"),
                        QStringLiteral("一、质保两年\r\n二、'分期';付款"),
                        QStringLiteral("1234.5")};

// One line of each kind, both without an ID, as a new sheet has them. The amounts are not meant to
// add up: 33.3 % alone and a fixed 5000 against a budget of 1234.5 would not pass CheckSheet. The
// store saves them anyway, so the funding rules have to be checked before it is called.
FundingLines TwoLines() {
    FundingLine proportional;
    proportional.channel = QStringLiteral("维修'基金;");
    proportional.ratio = QStringLiteral("33.3");
    proportional.amount = QStringLiteral("411.09");
    proportional.account = QStringLiteral("5101 维修 基金");
    FundingLine fixed;
    fixed.channel = QStringLiteral("业主自筹");
    // A new FundingLine is proportional by default, so the first line leaves the flag alone and
    // this one has to clear it.
    fixed.proportional = false;
    fixed.amount = QStringLiteral("5000");
    fixed.account = QStringLiteral("5102");
    return {proportional, fixed};
}

// The new sheet's number, or the error.
db::Result<QString> NumberOf(const db::Result<projects::InsertedSheet>& inserted) {
    // Only the number is passed on. Whether the sheet existed already is lost here, so a test that
    // needs to know reads the InsertedSheet itself.
    if (!inserted)
        return inserted.error();
    return inserted->number;
}

// Project P-1, approved and waiting for its sheet.
const QString kWaitingProject = QStringLiteral(
    "INSERT INTO 零星工程立项记录 (立项编号, 工程名称, 确认单生成日期, 工程撤销人) VALUES ('P-1', '屋面', NULL, NULL)");

// Gives each test its own database and a clock standing still in 2019, the year that ends up in
// the sheet numbers. Derived fixtures hand their rows to the constructor, so these are in place
// before the test body runs.
class SheetRecords : public ::testing::Test {
protected:
    explicit SheetRecords(const QString& fixture = QString()) : database(fixture) {}
    testsupport::TestDatabase database;
    testsupport::FixedClock clock{QStringLiteral("2019-05-06 09:00:00")};

    // Reads the table directly instead of through the store, in the order the rows were inserted.
    static QStringList sheets() {
        return rowsOf(QStringLiteral("SELECT 编号, 工程编号, 流水号 FROM 零星工程确认单 ORDER BY ID"));
    }
    // The raw columns show what loading hides: a NULL appears as <null>, apart from an empty text,
    // and the account as its two separate parts.
    static QStringList lines() {
        return rowsOf(QStringLiteral(
            "SELECT 确认单编号, 资金, 按比例, 比例, 金额, 对应科目, 科目名称 FROM 零星工程资金 ORDER BY ID"));
    }
};

TEST_F(SheetRecords, TheFirstSheetIsSerialOneAndTheSheetItsTextsAndLinesRoundTrip) {
    // No project row exists here, so inserting a sheet does not depend on one; the tests that
    // update a sheet add the project first.
    const db::Result<QString> number = NumberOf(projects::InsertSheet(QStringLiteral("P-1"), kTexts, TwoLines()));
    ASSERT_TRUE(number);
    EXPECT_EQ(*number, "QR-2019-00000001");
    EXPECT_EQ(sheets(), QStringList{"QR-2019-00000001|P-1|1"});
    // The account is split at its first blank, so "5101 维修 基金" fills both columns, while "5102"
    // leaves the name empty but not NULL. The fixed line has no ratio and stores NULL for it.
    EXPECT_EQ(lines(), (QStringList{"QR-2019-00000001|维修'基金;|1|33.3|411.09|5101|维修 基金",
                                    "QR-2019-00000001|业主自筹|0|<null>|5000|5102|"}));

    const db::Result<std::optional<projects::SheetRecord>> sheet = projects::SheetOfProject(QStringLiteral("P-1"));
    // Two things can be missing: the result when the query failed, and the sheet inside it when
    // the project has none.
    ASSERT_TRUE(sheet && *sheet);
    const projects::SheetRecord& s = **sheet;
    EXPECT_EQ(s.编号, "QR-2019-00000001");
    EXPECT_EQ((QStringList{s.texts.出资方, s.texts.施工队伍, s.texts.材料选用, s.texts.人工费, s.texts.约定}),
              (QStringList{kTexts.出资方, kTexts.施工队伍, kTexts.材料选用, kTexts.人工费, kTexts.约定}));
    // The budget loads with two places, although "1234.5" was typed.
    EXPECT_EQ(s.texts.预算, "1234.50");

    const db::Result<FundingLines> loaded = projects::LinesOfSheet(*number);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 2);
    const FundingLine& a = loaded->at(0);
    const FundingLine& b = loaded->at(1);
    EXPECT_EQ((QStringList{a.channel, a.ratio, a.amount, a.account}),
              (QStringList{"维修'基金;", "33.3", "411.09", "5101 维修 基金"}));
    EXPECT_TRUE(a.proportional);
    // The ID ties a loaded line to its row; DeleteLine takes it in this text form.
    EXPECT_FALSE(a.id.isEmpty());
    // Loading undoes the split and the NULL: the ratio comes back empty, and an account without a
    // name gets no trailing blank.
    EXPECT_EQ((QStringList{b.channel, b.ratio, b.amount, b.account}), (QStringList{"业主自筹", "", "5000.00", "5102"}));
    EXPECT_FALSE(b.proportional);
}

TEST_F(SheetRecords, ARatioKeepsEveryPlaceTypedThroughASaveAndALoad) {
    FundingLines lines = TwoLines();
    // Rounding to two places would change the total: CheckSheet adds up ratios exactly and passes
    // 33.33333 twice with 33.33334, but refuses 33.33 three times at 99.99 %.
    lines[0].ratio = QStringLiteral("33.33333");
    const db::Result<QString> number = NumberOf(projects::InsertSheet(QStringLiteral("P-1"), kTexts, lines));
    ASSERT_TRUE(number);
    const db::Result<FundingLines> loaded = projects::LinesOfSheet(*number);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->at(0).ratio, "33.33333");
}

TEST_F(SheetRecords, AProjectWithoutASheetHasNoneAndNullTextsLoadEmpty) {
    database.run(
        QStringLiteral("INSERT INTO 零星工程确认单 (编号, 工程编号, 预算) VALUES ('QR-2019-00000003', 'P-2', NULL)"));
    // A project without a sheet is a successful read with nothing in it, not an error.
    EXPECT_FALSE(projects::SheetOfProject(QStringLiteral("P-1"))->has_value());
    const projects::SheetRecord s = projects::SheetOfProject(QStringLiteral("P-2"))->value();
    EXPECT_EQ((QStringList{s.texts.出资方, s.texts.约定, s.texts.预算}), (QStringList{"", "", ""}));
}

TEST_F(SheetRecords, AnIssuedSheetShowsItsBudgetAsAPlainNumberWithItsProject) {
    database.run(QStringLiteral(
        "INSERT INTO 零星工程立项记录 (立项编号, 工程名称, 工程地址, 确认单生成日期) VALUES"
        " ('P-1', '屋面', NULL, '2019-05-01 14:30:05'), ('P-2', '无单', '2栋', NULL);"
        "INSERT INTO 零星工程确认单 (编号, 工程编号, 出资方, 预算) VALUES ('QR-2019-00000002', 'P-1', '业委会', 1234.5)"));
    const projects::IssuedSheet s = projects::IssuedSheetOf(QStringLiteral("P-1"))->value();
    // Unlike SheetOfProject, which pads the budget to two places, this read gives 1234.5 as it
    // stands. The missing address comes back as an empty text.
    EXPECT_EQ((QStringList{s.立项编号, s.工程名称, s.工程地址, s.编号, s.出资方, s.预算, s.确认单生成日期}),
              (QStringList{"P-1", "屋面", "", "QR-2019-00000002", "业委会", "1234.5", "2019-05-01 14:30:05"}));
    EXPECT_FALSE(projects::IssuedSheetOf(QStringLiteral("P-2"))->has_value());
}

// The row with serial 12 is inserted after the one with 57, so counting on from the newest row
// instead of the largest serial would give 13.
class SheetNumbering : public SheetRecords {
protected:
    // 57 is the largest serial, of last year; 58 of this year is taken by a
    // sheet written without one.
    SheetNumbering()
        : SheetRecords(QStringLiteral(
              "INSERT INTO 零星工程确认单 (编号, 工程编号, 流水号) VALUES ('QR-2019-00000057', 'P-7', 57),"
              " ('QR-2019-00000012', 'P-6', 12), ('QR-2020-00000059', 'P-8', NULL);")) {}
};

TEST_F(SheetNumbering, SerialsRunOnAcrossYearsAndStepOverTakenNumbers) {
    clock.set(QStringLiteral("2020-01-02 08:00:00"));
    // The largest serial, 57, belongs to 2019, yet the new year goes on with 58 instead of
    // starting again at 1. Only the year in the number changes.
    EXPECT_EQ(NumberOf(projects::InsertSheet(QStringLiteral("P-9"), kTexts, {})).valueOr(QString()),
              "QR-2020-00000058");
    // The next serial, 59, is taken: the sheet steps on to 60.
    EXPECT_EQ(NumberOf(projects::InsertSheet(QStringLiteral("P-10"), kTexts, {})).valueOr(QString()),
              "QR-2020-00000060");
}

TEST_F(SheetNumbering, ANumberAnotherUserTakesMeanwhileStepsOnAndTheLinesStayWithTheirOwnSheet) {
    clock.set(QStringLiteral("2020-01-02 08:00:00"));
    bool once = false;
    // The hook runs after a number has been chosen and before its row is inserted, which is the
    // gap where another user can take it.
    db::ClaimHook other([&](const db::CodeRow& row) {
        // A further attempt may call the hook again; the flag limits the other user to the first
        // number.
        if (once)
            return;
        once = true;
        ASSERT_TRUE(db::execute(
            QStringLiteral("INSERT INTO 零星工程确认单 (编号, 工程编号, 流水号) VALUES (?, 'P-X', 58)"), {row.code}));
    });
    // The first choice, 58, goes to the other user and 59 is taken by the fixture's row, so the
    // sheet ends up with 60.
    const db::Result<QString> number = NumberOf(projects::InsertSheet(QStringLiteral("P-9"), kTexts, TwoLines()));
    ASSERT_TRUE(number);
    EXPECT_EQ(*number, "QR-2020-00000060");
    // The lines must carry the number finally won. With the first choice they would belong to the
    // other user's sheet.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT DISTINCT 确认单编号 FROM 零星工程资金")), QStringList{"QR-2020-00000060"});
}

TEST_F(SheetRecords, ASheetAndItsLinesAreWrittenTogetherOrNotAtAll) {
    database.run(kWaitingProject);
    // The trigger lets the first line through and aborts on the second, so the failure comes when
    // part of the work is already written and has to be undone.
    database.run(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 零星工程资金 WHEN NEW.资金 = '业主自筹'"
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_FALSE(projects::InsertSheet(QStringLiteral("P-1"), kTexts, TwoLines()));
    EXPECT_TRUE(sheets().isEmpty());
    EXPECT_TRUE(lines().isEmpty());

    // Without lines the trigger does not fire, so this sheet is saved. It gets serial 1, which
    // shows that the failed attempt used up no number.
    ASSERT_TRUE(projects::InsertSheet(QStringLiteral("P-1"), kTexts, {}));
    SheetTexts changed = kTexts;
    changed.出资方 = QStringLiteral("改过的");
    EXPECT_FALSE(projects::UpdateSheet(QStringLiteral("QR-2019-00000001"), changed, TwoLines()));
    // The new text was part of the same transaction as the refused line, so the old one is back.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 出资方 FROM 零星工程确认单")), QStringList{kTexts.出资方});
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(SheetRecords, AnUpdateRewritesEveryLineAndAVanishedSheetWritesNothing) {
    database.run(kWaitingProject);
    const QString number = projects::InsertSheet(QStringLiteral("P-1"), kTexts, TwoLines()).value().number;
    // Loaded lines carry their row IDs, which lets the update tell saved lines from the one added
    // below.
    FundingLines loaded = projects::LinesOfSheet(number).value();
    loaded[0].ratio = QStringLiteral("40");
    // An empty account is stored as NULL in both columns, unlike a code without a name.
    loaded[1].account.clear();
    // A saved line another user deleted meanwhile is written again.
    ASSERT_TRUE(db::execute(QStringLiteral("DELETE FROM 零星工程资金 WHERE ID = ?"), {loaded[1].id.toLongLong()}));
    FundingLine added;
    added.channel = QStringLiteral("新渠道");
    added.ratio = QStringLiteral("60");
    loaded << added;
    SheetTexts changed = kTexts;
    changed.预算 = QStringLiteral("2000");
    // The fallback is deliberately another outcome than the expected one, so a database error
    // cannot pass for a save.
    EXPECT_EQ(projects::UpdateSheet(number, changed, loaded).valueOr(SheetSave::Gone), SheetSave::Saved);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 预算 FROM 零星工程确认单")), QStringList{"2000"});
    // The first amount stays at 411.09 although its ratio went from 33.3 to 40: the store does not
    // recalculate, so Calculate has to run before saving.
    EXPECT_EQ(lines(), (QStringList{"QR-2019-00000001|维修'基金;|1|40|411.09|5101|维修 基金",
                                    "QR-2019-00000001|业主自筹|0|<null>|5000|<null>|<null>",
                                    "QR-2019-00000001|新渠道|1|60|0|<null>|<null>"}));

    // Only the sheet goes; its lines stay behind, so the count below can show whether the update
    // touched them.
    database.run(QStringLiteral("DELETE FROM 零星工程确认单"));
    EXPECT_EQ(projects::UpdateSheet(number, changed, loaded).valueOr(SheetSave::Saved), SheetSave::Gone);
    EXPECT_EQ(lines().size(), 3);
    // The ID was read before the update and still finds its line afterwards.
    EXPECT_TRUE(projects::DeleteLine(loaded[0].id));
    EXPECT_EQ(lines().size(), 2);
}

// ---- two users on one project ---------------------------------------------------

// Another user saves the project's first sheet between this user's read of
// the serial and the insert: one sheet, the other user's, and this user is
// told of it; nothing of this user's is written.
TEST_F(SheetRecords, TwoUsersSavingTheFirstSheetOfOneProjectLeaveOneSheet) {
    database.run(kWaitingProject);
    // The other user's sheet has a different number, 7, so it is not the number that collides but
    // the project, which may have one sheet only.
    db::ClaimHook other([](const db::CodeRow&) {
        ASSERT_TRUE(
            db::execute(QStringLiteral("INSERT INTO 零星工程确认单 (编号, 工程编号, 流水号)"
                                       " VALUES ('QR-2019-00000007', 'P-1', 7)")));
    });
    // The whole InsertedSheet is kept because the outcome is in its existed flag, which NumberOf
    // would drop.
    const db::Result<projects::InsertedSheet> mine = projects::InsertSheet(QStringLiteral("P-1"), kTexts, TwoLines());
    ASSERT_TRUE(mine) << mine.error().description.toStdString();
    EXPECT_TRUE(mine->existed);
    // The caller gets the number of the sheet that was there first, not the one it had chosen for
    // itself.
    EXPECT_EQ(mine->number, "QR-2019-00000007");
    // (The other user's row, written on this connection, went with this
    // user's rolled-back transaction.)
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT 编号 FROM 零星工程确认单 WHERE 出资方 IS NOT NULL")).isEmpty());
    EXPECT_TRUE(lines().isEmpty());
}

// A sheet panel opened before another user issued (or revoked) the project
// saves nothing: not the texts, not the lines.
TEST_F(SheetRecords, ASheetIssuedOrRevokedMeanwhileIsNotRewritten) {
    // An issue date and a revoking user each close the project on their own, so either must block
    // the update.
    for (const char* meanwhile : {"UPDATE 零星工程立项记录 SET 确认单生成日期 = '2019-05-06 08:00:00'",
                                  "UPDATE 零星工程立项记录 SET 工程撤销人 = '1002'"}) {
        // The second round needs an open project again, and the first one left it issued.
        database.run(
            QStringLiteral("DELETE FROM 零星工程资金; DELETE FROM 零星工程确认单; DELETE FROM 零星工程立项记录;"));
        database.run(kWaitingProject);
        const QString number = projects::InsertSheet(QStringLiteral("P-1"), kTexts, TwoLines()).value().number;
        const QStringList linesBefore = lines();
        database.run(QString::fromUtf8(meanwhile));
        SheetTexts changed = kTexts;
        changed.预算 = QStringLiteral("99999");
        FundingLines other = TwoLines();
        other[0].ratio = QStringLiteral("50");
        // Taken differs from Gone: the sheet row still exists, but its project no longer accepts
        // changes.
        EXPECT_EQ(projects::UpdateSheet(number, changed, other).valueOr(SheetSave::Saved), SheetSave::Taken)
            << meanwhile;
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT 预算 FROM 零星工程确认单")), QStringList{"1234.5"}) << meanwhile;
        // The changed ratio of 50 must not show up either, so the whole list is compared with the
        // one read before.
        EXPECT_EQ(lines(), linesBefore) << meanwhile;
    }
}

class ChannelChoices : public SheetRecords {
protected:
    // 自筹 has no account for D1/"土建 一类"; 基金 has two rows; the accounts
    // of another department or of the category's first word do not count.
    ChannelChoices()
        : SheetRecords(QStringLiteral(
              "INSERT INTO 零星工程资金渠道 (ID, 渠道) VALUES (1, '基金'), (2, '自筹'), (3, '补贴');"
              "INSERT INTO 零星工程资金与科目关系设置 (对应部门, 工程类别, 资金渠道, 预算科目, 预算科目名称) VALUES"
              " ('D1', '土建 一类', '基金', '5101', '维修基金'), ('D1', '土建 一类', '基金', '5109', NULL),"
              " ('D2', '土建 一类', '自筹', '5102', '自筹款'), ('D1', '土建', '自筹', '5103', '别类'),"
              " ('D1', '土建 一类', '补贴', NULL, NULL);")) {}
};

// Every channel appears at least once, in the order of its ID. 基金 has two accounts and gives two
// entries, while 自筹 and 补贴 stay in the list with an empty account because nothing usable matches
// them. The category is compared as a whole, blank included, so the row for "土建" does not lend 自筹
// its 5103. The account 5109 has no name and is shown as the bare code.
TEST_F(ChannelChoices, ListEveryChannelWithItsAccountForTheWholeCategoryName) {
    const db::Result<QList<projects::ChannelChoice>> choices = projects::ChannelChoices(QStringLiteral("D1"),
                                                                                        QStringLiteral("土建 一类"));
    ASSERT_TRUE(choices);
    QStringList out;
    for (const projects::ChannelChoice& c : *choices)
        out << c.channel + QLatin1Char('|') + c.account;
    EXPECT_EQ(out, (QStringList{"基金|5101 维修基金", "基金|5109", "自筹|", "补贴|"}));
}

}  // namespace
