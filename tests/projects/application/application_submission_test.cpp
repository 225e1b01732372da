// Submitting a new project of 工程项目立项申请: its category's steps become
// its path, the first steps their records, and the project is stamped, all
// or nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <functional>

#include "application_fixture.h"
#include "projects/application/project_register.h"
#include "support/scripted_dialogs.h"

namespace {

using platform::MsgAnswer;
using projects::frm工程项目立项申请;
using testsupport::rowsOf;
using Label = projects::ApplicationLabel;

// 土建 approves step by step (steps 2, 5 and 9), 消防 in parallel; 旧名 has
// steps but no category row; 设备 has no steps.
const QString kCategories = QStringLiteral(
    "INSERT INTO 零星工程项目类别 (类别, 字, 平行) VALUES ('土建', 'TJ', 0), ('消防', 'XF', 1), ('设备', NULL, 0);"
    "INSERT INTO 零星工程立项审批环节设置 (类别, 序, 部门, 岗位, 决策) VALUES ('土建', 5, 'D2', 'P2', 0),"
    " ('土建', 2, 'D1', 'P1', 0), ('土建', 9, 'D9', 'P9', 1), ('消防', 1, 'D1', 'P1', 1), ('消防', 2, 'D2', 'P2', 0),"
    " ('消防', 3, 'D9', 'P9', 1), ('旧名', 1, 'D1', 'P1', 0), ('旧名', 2, 'D2', 'P2', 1);");

// Number of the project with ID 1, which stands in row 1 of the new grid. The path and the
// approval records are tied to a project by this number, while the tests change the project itself
// by its ID.
const QString kNumber = QStringLiteral("LX-01(2026)-00000001");

// Adds the categories and their steps to the base data, and reads back the three things a
// submission writes for kNumber: the path, the records before the approvers and the date on the
// project. Each comes from the database and not from the window, so what the grids show can't hide
// a missing write.
class ApplicationSubmission : public testsupport::ApplicationRegister {
protected:
    ApplicationSubmission() : ApplicationRegister(kCategories) {}
    static QStringList path() {
        return rowsOf(QStringLiteral("SELECT 序, 部门, 岗位, 决策 FROM 零星工程审批路径 WHERE 编号 = ? ORDER BY 序"),
                      {kNumber});
    }
    // The approval date stands last, so a step still waiting for its decision ends in <null>.
    static QStringList records() {
        return rowsOf(
            QStringLiteral("SELECT 序, 部门, 岗位, 决策, 审批日期 FROM 零星工程审批表 WHERE 编号 = ? ORDER BY 序"),
            {kNumber});
    }
    static QStringList stamp() {
        return rowsOf(QStringLiteral("SELECT 提交审批日期 FROM 零星工程立项记录 WHERE 立项编号 = ?"), {kNumber});
    }
};

// The path takes every step of the category; how many get a record depends on 平行. 土建 is stored in
// the order 5, 2, 9, and its path must come out as 2, 5, 9 with a record for step 2 alone. 消防 is
// parallel, so its three steps all get one at once.
TEST_F(ApplicationSubmission, CopiesTheCategorysStepsAndPutsTheFirstOnesBeforeTheirApprovers) {
    struct Case {
        const char* category;
        QStringList path;
        QStringList records;
    };
    const Case cases[] = {
        {"土建", {"2|D1|P1|0", "5|D2|P2|0", "9|D9|P9|1"}, {"2|D1|P1|0|<null>"}},
        {"消防", {"1|D1|P1|1", "2|D2|P2|0", "3|D9|P9|1"}, {"1|D1|P1|1|<null>", "2|D2|P2|0|<null>", "3|D9|P9|1|<null>"}},
        // A category no longer listed approves step by step.
        {"旧名", {"1|D1|P1|0", "2|D2|P2|1"}, {"1|D1|P1|0|<null>"}},
    };
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    clock.set(QStringLiteral("2026-03-18 11:30:00"));
    for (const Case& c : cases) {
        // Each round submits project 1 afresh: rows of the previous category are removed, the date
        // is cleared so that the project counts as new again, and the next category is set.
        database.run(QStringLiteral("DELETE FROM 零星工程审批路径; DELETE FROM 零星工程审批表;"
                                    " UPDATE 零星工程立项记录 SET 提交审批日期 = NULL, 工程类别 = '%1' WHERE ID = 1")
                         .arg(QString::fromUtf8(c.category)));
        // The database was changed behind the window's back, and the grid lost project 1 with the
        // previous submission. Choosing the office reads it in again.
        chooseOffice(w, QStringLiteral("01 翠湖 花园"));
        ASSERT_EQ(grid(w, "MSFlexGrid1")->textMatrix(1, 1), kNumber);
        // Column 9 is 提交.
        testsupport::click(w, "MSFlexGrid1", 1, 9);
        EXPECT_EQ(path(), c.path) << c.category;
        EXPECT_EQ(records(), c.records) << c.category;
        EXPECT_EQ(stamp(), QStringList({"2026-03-18 11:30:00"})) << c.category;
        // The register reloads on the new-project list, the project under approval.
        EXPECT_EQ(child<QStackedWidget>(w, "ListPanels")->currentWidget(), child<QFrame>(w, "Picture2"));
        // Project 2 is left among the new ones, and project 1 joins 4 and 5 under approval.
        EXPECT_EQ(counts(w).mid(0, 2), QStringList({"1", "3"})) << c.category;
    }
}

// Three submissions fail one after the other for different reasons. None may leave anything
// behind, so the tables are checked once, after the last.
TEST_F(ApplicationSubmission, WritesNothingWithoutAPathAfterAnotherUsersWriteOrOnAFailure) {
    expectNoLockWhileABoxIsUp();
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    // No path for the category.
    database.run(QStringLiteral("UPDATE 零星工程立项记录 SET 工程类别 = '设备' WHERE ID = 1"));
    chooseOffice(w, QStringLiteral("01 翠湖 花园"));
    messages.expect(QStringLiteral("设备类别的审批路径没有设置，请联系系统管理员"));
    // 设备 is a listed category, but kCategories gives it no steps, so there is nothing to copy and
    // the user is told which category it is.
    testsupport::click(w, "MSFlexGrid1", 1, 9);
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(messages.shown().last().title == platform::programTitle());

    // A record the database refuses leaves no path and no stamp.
    database.run(
        QStringLiteral("UPDATE 零星工程立项记录 SET 工程类别 = '土建' WHERE ID = 1;"
                       "CREATE TRIGGER refuse BEFORE INSERT ON 零星工程审批表"
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    chooseOffice(w, QStringLiteral("01 翠湖 花园"));
    // Just the beginning is compared, as the rest of the text depends on the error the database
    // reports.
    messages.expectPrefix(QStringLiteral("错误号"));
    testsupport::click(w, "MSFlexGrid1", 1, 9);
    EXPECT_TRUE(messages.done());
    // Without this the next attempt could fail because of the trigger and would say nothing about
    // the void.
    database.run(QStringLiteral("DROP TRIGGER refuse"));

    // Another user voided it meanwhile.
    database.run(QStringLiteral("UPDATE 零星工程立项记录 SET 作废日期 = '2026-03-18 10:00:00' WHERE ID = 1"));
    // The office is deliberately not chosen again here. The grid has to keep showing project 1 as
    // new, or the click would not reach the voided project.
    messages.expect(projects::kProjectChangedMeanwhile);
    testsupport::click(w, "MSFlexGrid1", 1, 9);
    EXPECT_TRUE(messages.done());

    // The trigger refuses inserts into 零星工程审批表 and nothing else, so an empty path shows that path
    // rows don't survive when a record fails.
    EXPECT_TRUE(path().isEmpty());
    EXPECT_TRUE(records().isEmpty());
    EXPECT_EQ(stamp(), QStringList({"<null>"}));
}

TEST_F(ApplicationSubmission, ThePanelSubmitsTheProjectItShowsNotTheGridsCurrentRow) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    testsupport::click(w, "MSFlexGrid1", 1, 8);
    QFrame* sheet = child<QFrame>(w, "Picture3");
    ASSERT_TRUE(sheet->isVisible());
    // Moves the grid to project 2 while the sheet still shows project 1, so the two disagree about
    // which project is meant.
    grid(w, "MSFlexGrid1")->setRow(2);
    clickLabel(w, Label::Submit);
    EXPECT_FALSE(sheet->isVisible());
    // ID < 3 keeps the question to projects 1 and 2, the two of the new list; of these just the
    // one on the sheet may carry a date.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ID FROM 零星工程立项记录 WHERE 提交审批日期 IS NOT NULL AND ID < 3")),
              QStringList({"1"}));
    EXPECT_EQ(records(), QStringList({"2|D1|P1|0|<null>"}));
}

// 提交 stores what the sheet holds before it submits: each box of the sheet
// and a picked file. A save that is refused submits nothing and keeps the
// typing on the open sheet.
TEST_F(ApplicationSubmission, ThePanelSavesWhatIsTypedBeforeItSubmits) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("报价.txt"));
    {
        // The file closes at the end of this inner block, so its content is written out before the
        // dialog hands over the path. The folder and the file go when the test ends.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("100");
    }
    testsupport::ScriptedDialogs dialogs;
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    clock.set(QStringLiteral("2026-03-18 11:30:00"));
    // Nine stored fields, the number of attached files and the submission date, in one row.
    // coalesce turns a missing date into '-', so the state before submission can be compared as
    // plain text.
    const QString stored = QStringLiteral(
        "SELECT 申报人, 申报日期, 工程地址, 工程类别, 工程名称, 工程期限, 急修项目, 工程介绍, 业委会要求,"
        " (SELECT count(*) FROM 零星工程附件 WHERE 零星工程附件.编号 = 零星工程立项记录.立项编号), coalesce(提交审批日期, '-')"
        " FROM 零星工程立项记录 WHERE ID = 1");
    // The stored fields as the fixture has them; each edit changes one.
    const QStringList before = QStringList{"王五", "2026-03-01 00:00:00", "1栋",  "土建", "屋顶'防水;改造",
                                           "30天", "电梯 消防",           "渗水", "尽快", "0"};
    // Each entry makes one change on the open sheet. field is the position of that change in
    // before, and value is what must be stored there, which can differ from what was typed:
    // 2026-3-2 becomes 2026-03-02 00:00:00.
    const struct {
        const char* edit;
        std::function<void()> make;
        int field;
        QString value;
    } edits[] = {
        {"申报人", [&] { testsupport::retypeText(box(w, 1), QStringLiteral("李四")); }, 0, "李四"},
        {"申报日期", [&] { testsupport::retypeText(box(w, 2), QStringLiteral("2026-3-2")); }, 1, "2026-03-02 00:00:00"},
        {"工程地址", [&] { testsupport::retypeText(box(w, 3), QStringLiteral("2栋")); }, 2, "2栋"},
        {"工程类别", [&] { pick(w, "Command1(0)", "List1", QStringLiteral("消防")); }, 3, "消防"},
        {"工程名称", [&] { testsupport::retypeText(box(w, 5), QStringLiteral("屋顶防水")); }, 4, "屋顶防水"},
        {"工程期限", [&] { testsupport::retypeText(box(w, 6), QStringLiteral("35天")); }, 5, "35天"},
        {"急修项目", [&] { pick(w, "Command1(1)", "List2", QStringLiteral("消防")); }, 6, "消防"},
        {"情况概述", [&] { testsupport::retypeText(box(w, 8), QStringLiteral("漏水")); }, 7, "漏水"},
        {"业委会要求", [&] { testsupport::retypeText(box(w, 9), QStringLiteral("月底前")); }, 8, "月底前"},
        {"a picked file",
         [&] {
             // The answer is queued before the click, since the dialog opens while the click is
             // handled.
             dialogs.expectOpen(file);
             clickLabel(w, Label::AddAttachment);
         },
         9, "1"},
    };
    for (const auto& e : edits) {
        // Adds the name of the edit to any failure, as all rounds share the checks below.
        SCOPED_TRACE(e.edit);
        // Undoes the previous round completely, the submission as well as the edit, so that each
        // round differs from before in one field. The doubled quote is how SQL writes a single one
        // inside a text.
        database.run(QStringLiteral(
            "DELETE FROM 零星工程审批路径; DELETE FROM 零星工程审批表; DELETE FROM 零星工程附件;"
            " UPDATE 零星工程立项记录 SET 提交审批日期 = NULL, 申报人 = '王五', 申报日期 = '2026-03-01 00:00:00',"
            " 工程地址 = '1栋', 工程类别 = '土建', 工程名称 = '屋顶''防水;改造', 工程期限 = '30天',"
            " 急修项目 = '电梯 消防', 工程介绍 = '渗水', 业委会要求 = '尽快' WHERE ID = 1"));
        chooseOffice(w, QStringLiteral("01 翠湖 花园"));
        // Stops at once if the reset doesn't give the fields in before; the comparison after the
        // submission would mean nothing then.
        ASSERT_EQ(rowsOf(stored), QStringList({(before + QStringList{"-"}).join('|')}));
        testsupport::click(w, "MSFlexGrid1", 1, 8);
        e.make();
        // Submits straight after the edit, without 确定 in between, so the submission itself has to
        // do the saving.
        clickLabel(w, Label::Submit);
        // For the period, entry 5 turns from 30天 into 35天 and the other nine stay. Comparing the
        // whole row shows that the edit arrived and also that saving changed nothing else.
        QStringList after = before;
        after[e.field] = e.value;
        EXPECT_EQ(rowsOf(stored), QStringList({(after + QStringList{"2026-03-18 11:30:00"}).join('|')}));
        EXPECT_FALSE(child<QFrame>(w, "Picture3")->isVisible());
        EXPECT_EQ(counts(w).mid(0, 2), QStringList({"1", "3"}));
        // The path is the saved category's: 消防 approves in parallel.
        EXPECT_EQ(records().size(), after[3] == "消防" ? 3 : 1);
    }

    // A project just saved by 确定 and edited again.
    clickLabel(w, Label::NewApplication);
    testsupport::retypeText(box(w, 5), QStringLiteral("换灯"));
    pick(w, "Command1(0)", "List1", QStringLiteral("土建"));
    testsupport::retypeText(box(w, 6), QStringLiteral("20天"));
    clickLabel(w, Label::Confirm);
    // The number is there once 确定 has saved the new project. The sheet stays open on it, which
    // lets the test go on editing the same project.
    const QString number = w->Picture3->projectNumber();
    ASSERT_FALSE(number.isEmpty());
    // 20天 is stored already. 25天 in the database proves that submitting saves a second time and
    // doesn't rely on the earlier 确定.
    testsupport::retypeText(box(w, 6), QStringLiteral("25天"));
    clickLabel(w, Label::Submit);
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 工程期限, 提交审批日期 IS NOT NULL FROM 零星工程立项记录 WHERE 立项编号 = ?"),
               {number}),
        QStringList({"25天|1"}));

    // A save refused: nothing is written or submitted and the typing stays.
    database.run(QStringLiteral("UPDATE 零星工程立项记录 SET 提交审批日期 = NULL WHERE ID = 1"));
    chooseOffice(w, QStringLiteral("01 翠湖 花园"));
    testsupport::click(w, "MSFlexGrid1", 1, 8);
    testsupport::retypeText(box(w, 6), QStringLiteral("40天"));
    // The empty name is what gets the save refused. The period changed just before it is the
    // witness: it must stay in its box and must not reach the database.
    testsupport::retypeText(box(w, 5), QString());
    messages.expect(QStringLiteral("请输入工程部位或项目(名称)"));
    clickLabel(w, Label::Submit);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral(
                  "SELECT 工程名称, 工程期限, coalesce(提交审批日期, '-') FROM 零星工程立项记录 WHERE ID = 1")),
              QStringList({"屋顶'防水;改造|30天|-"}));
    EXPECT_TRUE(child<QFrame>(w, "Picture3")->isVisible());
    EXPECT_EQ(box(w, 6)->text(), "40天");
    // The grid's 提交 of the project on the sheet waits for the same save.
    messages.expect(QStringLiteral("请输入工程部位或项目(名称)"));
    // Row 1 is the project still open on the sheet, with the name still empty. Submitting it from
    // the grid has to run into the same refusal and not pass by the unsaved typing.
    testsupport::click(w, "MSFlexGrid1", 1, 9);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(stamp(), QStringList({"<null>"}));
}

}  // namespace

namespace {

// With other windows open, a submission refused for its category leaves the window in front.
TEST_F(ApplicationSubmission, ARefusedSubmissionLeavesTheWindowInFront) {
    // With no steps left for any category, the refusal comes whatever category project 1 has.
    database.run(QStringLiteral("DELETE FROM 零星工程立项审批环节设置"));
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    openOtherWindows(w);
    // Column 4 holds the category, which the message begins with; it is read from the grid so that
    // the test doesn't depend on the fixture's value.
    const QString category = grid(w, "MSFlexGrid1")->textMatrix(1, 4);
    testsupport::click(w, "MSFlexGrid1", 1, 8);
    ASSERT_TRUE(child<QFrame>(w, "Picture3")->isVisible());
    // Puts the focus into a box of the sheet. That box is hidden when the sheet closes, so the
    // focus has to move elsewhere, and it must not take another window to the front with it.
    testsupport::click(w, "Text1(5)");
    messages.expect(category + QStringLiteral("类别的审批路径没有设置，请联系系统管理员"));
    clickLabel(w, Label::Submit);
    ASSERT_TRUE(messages.done());
    // A refusal for the category closes the sheet, unlike the refused save in the test above,
    // which keeps it open.
    ASSERT_FALSE(child<QFrame>(w, "Picture3")->isVisible());
    expectInFront(w);
}

}  // namespace
