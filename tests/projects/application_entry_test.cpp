// Entering a project in 工程项目立项申请: the checks of the save, the number
// a new project gets, the row as typed, and saving it again.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "application_fixture.h"
#include "projects/application/project_entry.h"
#include "support/scripted_dialogs.h"

namespace {

using projects::frm工程项目立项申请;
using testsupport::rowsOf;

// The number is built as letter, office, year in brackets and serial. A letter that is empty or
// only blanks falls back to LX, and a letter with a trailing blank is trimmed, so "X " gives "X-".
// The office goes in as given: "1" is not padded to "01".
TEST(ProjectNumber, JoinsLetterOfficeYearAndAtLeastEightDigits) {
    struct Case {
        const char* letter;
        const char* office;
        int year;
        qint64 serial;
        const char* number;
    };
    // Eight digits is a minimum and not a limit: serial 42 becomes 00000042, while the nine digits
    // of 123456789 stay whole and nothing is cut off.
    const Case cases[] = {
        {"", "03", 2019, 12, "LX-03(2019)-00000012"},
        {"  ", "03", 2019, 12, "LX-03(2019)-00000012"},
        {"TJ", "01", 2026, 42, "TJ-01(2026)-00000042"},
        {"X ", "1", 2026, 123456789, "X-1(2026)-123456789"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(projects::ProjectNumber(QString::fromUtf8(c.letter), QString::fromUtf8(c.office), c.year, c.serial),
                  QString::fromUtf8(c.number));
}

// 土建 numbers with TJ. The largest serial is 41 and the next number of
// office 02 in 2026 is taken already.
const QString kEntry = QStringLiteral(
    "INSERT INTO 零星工程项目类别 (类别, 字, 平行) VALUES ('设备', NULL, 0), ('土建', 'TJ', 0);"
    "UPDATE 零星工程立项记录 SET 流水号 = 41 WHERE ID = 6;"
    "INSERT INTO 零星工程立项记录 (ID, 立项编号, 工程名称, 对应管理处, 作废日期) VALUES"
    " (20, 'TJ-02(2026)-00000042', '别人刚存的', '02', '2026-03-18 10:00:00');");

// The SQL of kEntry is added on top of the register's own seed, so each test starts with largest
// serial 41 and with the number ending in 42 already taken for office 02.
class ApplicationEntry : public testsupport::ApplicationRegister {
protected:
    ApplicationEntry() : ApplicationRegister(kEntry) {}
    // Picks through the list as a user would: the button opens the list, the item is made current,
    // and the click handler is called directly because setting the current item is not a click.
    // The ASSERT sits in a helper, so a missing category leaves this function but not the calling
    // test, which goes on with no category chosen.
    static void pickCategory(frm工程项目立项申请* w, const QString& name) {
        w->Command1[0]->click();
        const QList<QListWidgetItem*> items = w->List1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        w->List1->setCurrentItem(items.first());
        w->List1_Click();
        EXPECT_FALSE(w->List1->isVisible());
    }
    // Counts every row whatever its state, voided ones included, so a row written by a refused
    // save shows up even if no list displays it.
    static int projectCount() { return rowsOf(QStringLiteral("SELECT ID FROM 零星工程立项记录")).size(); }
};

TEST_F(ApplicationEntry, ANewProjectStartsFromTheOfficeUserAndTodayAndIsRefusedUntilComplete) {
    // The clock is set before the window opens, because the panel fills the report date from it.
    clock.set(QStringLiteral("2026-03-18 08:00:00"));
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    clickLabel(w, 3);
    EXPECT_TRUE(w->Picture3->isVisible());
    EXPECT_EQ(w->Label1[6]->text(), "新工程立项审批单");
    EXPECT_EQ(w->Label1[29]->text(), "项目编号 《保存时自动生成》");
    EXPECT_EQ(w->Text1[0]->text(), "01 翠湖 花园");
    EXPECT_EQ(w->Text1[1]->text(), "张伟");
    EXPECT_EQ(w->Text1[2]->text(), "2026-03-18");
    EXPECT_FALSE(w->Text1[0]->isReadOnly());
    EXPECT_TRUE(w->Text1[4]->isReadOnly());
    EXPECT_FALSE(w->Label1[17]->isEnabled());
    EXPECT_FALSE(w->Label1[18]->isEnabled());

    // Each refusal in its order; the last two are ours.
    const int before = projectCount();
    // Both fields come prefilled, so they have to be emptied before the refusals for a missing
    // applicant and a missing date can be reached.
    w->Text1[1]->clear();
    w->Text1[2]->clear();
    struct Step {
        std::function<void()> change;
        QString message;
    };
    // The changes add up: each step repairs what the step before was refused for and leaves the
    // next fault in place. The date 2019-02-30 shows the order of the checks. It is not empty, so
    // the missing category is reported first, and only once a category is picked is the date
    // refused as no real day. The short form 2019-7-3 then passes, which leaves office 04, one
    // this user is not offered.
    const Step steps[] = {
        {[] {}, QStringLiteral("请输入工程部位或项目(名称)")},
        {[w] { w->Text1[5]->setText(QStringLiteral("换水泵")); }, QStringLiteral("请输入申报人")},
        {[w] { w->Text1[1]->setText(QStringLiteral("张伟")); }, QStringLiteral("请输入申报日期")},
        {[w] { w->Text1[2]->setText(QStringLiteral("2019-02-30")); }, QStringLiteral("请选择工程类别")},
        {[w] { pickCategory(w, QStringLiteral("土建")); }, QStringLiteral("申报日期不是有效的日期，请重新输入")},
        {[w] {
             w->Text1[2]->setText(QStringLiteral("2019-7-3"));
             w->Text1[0]->setText(QStringLiteral("04 北岸"));
         },
         QStringLiteral("申报单位不是可以立项的管理处，请重新选择")},
    };
    for (const Step& s : steps) {
        s.change();
        // The expected box is scripted before the click, since it comes up and is answered while
        // the save is still running.
        messages.expect(s.message);
        clickLabel(w, 12);
        EXPECT_TRUE(messages.done()) << s.message.toStdString();
        EXPECT_EQ(messages.shown().last().title, platform::programTitle());
        EXPECT_EQ(projectCount(), before);
    }
}

TEST_F(ApplicationEntry, NumbersANewProjectByThePermittedOfficeItNamesAndStoresItAsTyped) {
    clock.set(QStringLiteral("2026-03-18 08:00:00"));
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    clickLabel(w, 3);
    // The window opened on office 01. Typing another permitted office here must carry through to
    // the number (02), the office column (02) and the department (D2).
    w->Text1[0]->setText(QStringLiteral("02 碧水湾"));
    w->Text1[2]->setText(QStringLiteral("2026-3-5"));
    w->Text1[3]->setText(QStringLiteral("3栋\"东\"侧"));
    pickCategory(w, QStringLiteral("土建"));
    w->Text1[5]->setText(QStringLiteral("屋面'渗漏;维修"));
    // Two blanks are stored as two blanks. The second save below empties the same field and gets
    // NULL instead, so blank and empty must be kept apart.
    w->Text1[6]->setText(QStringLiteral("  "));
    w->Command1[1]->click();
    // The items are selected in the opposite order to the text expected in the field: 消防 is
    // clicked first, yet 电梯 comes first in the result.
    for (const char* item : {"消防", "电梯"}) {
        w->List2->findItems(QString::fromUtf8(item), Qt::MatchExactly).first()->setSelected(true);
        w->List2_Click();
    }
    EXPECT_EQ(w->Text1[7]->text(), "电梯 消防");
    clickLabel(w, 12);
    EXPECT_TRUE(messages.shown().isEmpty());

    // The largest serial is 41, so 42 is tried first. Row 20 already carries TJ-02(2026)-00000042,
    // so the save moves on to 43, and the same 43 must land in 流水号.
    const QString number = QStringLiteral("TJ-02(2026)-00000043");
    // The columns of a row are joined with "|" and NULL is written as <null>. The quotes and the
    // semicolon in the name must arrive unchanged, and the short date 2026-3-5 is stored as a full
    // date at midnight.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 流水号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 工程期限, 工程介绍,"
                              " 业委会要求, 急修项目, 申报人, 申报日期, CzyDH, UpdateDate, 提交审批日期"
                              " FROM 零星工程立项记录 WHERE 立项编号 = ?"),
               {number}),
        QStringList(
            {"43|屋面'渗漏;维修|3栋\"东\"侧|土建|02|D2|  |<null>|<null>|电梯 消防|张伟|2026-03-05 00:00:00|1001|"
             "2026-03-18 08:00:00|<null>"}));
    // The panel shows the saved project, ready to submit; the grid lists it as typed.
    EXPECT_EQ(w->Label29Tag, number);
    EXPECT_EQ(w->Label1[29]->text(), "工程编号【" + number + "】");
    EXPECT_TRUE(w->Label1[17]->isEnabled());
    EXPECT_TRUE(w->Text1[0]->isReadOnly());
    // Row 0 is the header, so the last row index equals the number of listed projects, and column
    // 0 repeats it as the running number.
    const int last = w->MSFlexGrid1->rows() - 1;
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(last, 1), number);
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(last, 2), "屋面'渗漏;维修");
    EXPECT_EQ(w->MSFlexGrid1->row(), last);
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(last, 0), QString::number(last));

    // Saved again from the panel, whatever row of the grid is current: the
    // number, office, department and creator stay.
    clock.set(QStringLiteral("2026-03-19 09:00:00"));
    // Row 1 is project 1. If the save took its project from the current grid row and not from the
    // panel, it would overwrite that one; the checks on project 1 below would catch it.
    w->MSFlexGrid1->setRow(1);
    w->Text1[5]->setText(QStringLiteral("屋面渗漏维修"));
    w->Text1[6]->clear();
    clickLabel(w, 12);
    // The seed's highest ID is 20, so this condition finds just what the test inserted. A single
    // row proves that the second save updated the project and did not add another, and UpdateDate
    // still shows the first save although the clock has moved on.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 立项编号, 流水号, 工程名称, 对应管理处, 对应部门, 工程期限, CzyDH, UpdateDate"
                              " FROM 零星工程立项记录 WHERE ID > 20")),
        QStringList({number + "|43|屋面渗漏维修|02|D2|<null>|1001|2026-03-18 08:00:00"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 工程名称 FROM 零星工程立项记录 WHERE ID = 1")),
              QStringList({"屋顶'防水;改造"}));
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(last, 2), "屋面渗漏维修");
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, 2), "屋顶'防水;改造");
}

TEST_F(ApplicationEntry, AFileThatCannotBeStoredLeavesNoProject) {
    expectNoLockWhileABoxIsUp();
    testsupport::ScriptedDialogs dialogs;
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    clickLabel(w, 3);
    w->Text1[5]->setText(QStringLiteral("换水泵"));
    pickCategory(w, QStringLiteral("设备"));
    // The path does not exist, and the failure is expected from the save, not from picking the
    // file. That puts it after the form's own checks have passed, where a project row could be
    // left behind.
    dialogs.expectOpen(QStringLiteral("/nonexistent/folder/清单.xlsx"));
    clickLabel(w, 26);
    const int before = projectCount();
    // Only the start of the message is compared, because the rest is the error's own number and
    // text.
    messages.expectPrefix(QStringLiteral("错误号"));
    clickLabel(w, 12);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(projectCount(), before);
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT ID FROM 零星工程附件")).isEmpty());
    // The tag holds the project number after a successful save. Left empty here, it keeps the
    // panel from pointing at a project that has no row.
    EXPECT_EQ(w->Label29Tag, "");
}

}  // namespace
