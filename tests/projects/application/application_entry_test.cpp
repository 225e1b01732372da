// Entering a project in 工程项目立项申请: the checks of the save, the number
// a new project gets, the row as typed, and saving it again.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "application_fixture.h"
#include "projects/application/project_entry.h"
#include "support/scripted_dialogs.h"

namespace {

using projects::frm工程项目立项申请;
using testsupport::rowsOf;
using Label = projects::ApplicationLabel;

// Checks how a project is numbered, entered and saved, first by calling the number function alone
// and then through the window. The window tests click NewApplication, fill the sheet's boxes and
// lists, and click Confirm. They then compare the messages, the sheet, the grid and the rows of
// 零星工程立项记录. Their fixture adds categories and a number that is already taken to the common
// register, so the expected numbers depend on both sets of rows.
TEST(ProjectNumber, JoinsLetterOfficeYearAndAtLeastEightDigits) {
    struct Case {
        const char* letter;
        const char* office;
        int year;
        qint64 serial;
        const char* number;
    };
    // A blank letter becomes LX and blanks around a letter are dropped. The serial is filled with
    // zeros to eight digits, 12 giving 00000012, while nine digits stay whole; the office is used
    // as given, so "1" is not filled.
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

class ApplicationEntry : public testsupport::ApplicationRegister {
protected:
    // The extra rows are run after the common ones, as the update in them needs project 6 to
    // exist.
    ApplicationEntry() : ApplicationRegister(kEntry) {}
    static void pickCategory(frm工程项目立项申请* w, const QString& name) {
        pick(w, "Command1(0)", "List1", name);
        EXPECT_FALSE(child<QListWidget>(w, "List1")->isVisible());
    }
    // Counts voided projects too, so no inserted row can escape it.
    static int projectCount() { return rowsOf(QStringLiteral("SELECT ID FROM 零星工程立项记录")).size(); }
};

TEST_F(ApplicationEntry, ANewProjectStartsFromTheOfficeUserAndTodayAndIsRefusedUntilComplete) {
    // Set before the window opens, as the date box is filled from this clock.
    clock.set(QStringLiteral("2026-03-18 08:00:00"));
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    clickLabel(w, Label::NewApplication);
    EXPECT_TRUE(child<QFrame>(w, "Picture3")->isVisible());
    EXPECT_EQ(label(w, Label::SheetTitle)->text(), "新工程立项审批单");
    EXPECT_EQ(label(w, Label::NumberLine)->text(), "项目编号 《保存时自动生成》");
    // The office's code, a blank and its name; the name holds a blank of its own, so only the
    // first one parts the two.
    EXPECT_EQ(box(w, 0)->text(), "01 翠湖 花园");
    EXPECT_EQ(box(w, 1)->text(), "张伟");
    EXPECT_EQ(box(w, 2)->text(), "2026-03-18");
    EXPECT_FALSE(box(w, 0)->isReadOnly());
    EXPECT_TRUE(box(w, 4)->isReadOnly());
    // Nothing is saved yet that could be submitted or voided; the next test finds Submit enabled
    // after its save.
    EXPECT_FALSE(label(w, Label::Submit)->isEnabled());
    EXPECT_FALSE(label(w, Label::Void)->isEnabled());

    // Each refusal in its order; the last two are ours.
    const int before = projectCount();
    // With the name still empty, three boxes now lack a value at once, so the messages show the
    // order of the checks.
    box(w, 1)->clear();
    box(w, 2)->clear();
    struct Step {
        std::function<void()> change;
        QString message;
    };
    // The steps build on each other: each mends what the message before it named and leaves the
    // next fault. 2019-02-30 passes as a date that is filled in, so the missing category is
    // reported first and the date itself only after that.
    const Step steps[] = {
        {[] {}, QStringLiteral("请输入工程部位或项目(名称)")},
        {[w] { testsupport::typeText(box(w, 5), QStringLiteral("换水泵")); }, QStringLiteral("请输入申报人")},
        {[w] { testsupport::typeText(box(w, 1), QStringLiteral("张伟")); }, QStringLiteral("请输入申报日期")},
        {[w] { testsupport::typeText(box(w, 2), QStringLiteral("2019-02-30")); }, QStringLiteral("请选择工程类别")},
        {[w] { pickCategory(w, QStringLiteral("土建")); }, QStringLiteral("申报日期不是有效的日期，请重新输入")},
        {[w] {
             // A date without leading zeros is accepted, so only the office is left to refuse: 04
             // belongs to D9, where the user holds no post.
             box(w, 2)->setText(QStringLiteral("2019-7-3"));
             box(w, 0)->setText(QStringLiteral("04 北岸"));
         },
         QStringLiteral("申报单位不是可以立项的管理处，请重新选择")},
    };
    for (const Step& s : steps) {
        s.change();
        // Queued before the click, because the message comes up while Confirm is being handled.
        messages.expect(s.message);
        clickLabel(w, Label::Confirm);
        EXPECT_TRUE(messages.done()) << s.message.toStdString();
        EXPECT_EQ(messages.shown().last().title, platform::programTitle());
        EXPECT_EQ(projectCount(), before);
    }
}

TEST_F(ApplicationEntry, NumbersANewProjectByThePermittedOfficeItNamesAndStoresItAsTyped) {
    clock.set(QStringLiteral("2026-03-18 08:00:00"));
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    clickLabel(w, Label::NewApplication);
    // Office 02 belongs to D2, the department of the user's second post, while the login is in D1.
    // The row must therefore store D2, the office's department.
    box(w, 0)->setText(QStringLiteral("02 碧水湾"));
    box(w, 2)->setText(QStringLiteral("2026-3-5"));
    box(w, 3)->setText(QStringLiteral("3栋\"东\"侧"));
    pickCategory(w, QStringLiteral("土建"));
    // The quote and the semicolon would break a statement put together from the text.
    box(w, 5)->setText(QStringLiteral("屋面'渗漏;维修"));
    // Blanks are stored as typed, whereas the same box cleared further down is stored as null.
    box(w, 6)->setText(QStringLiteral("  "));
    // Each pick closes the list; the ticks add up.
    for (const char* item : {"消防", "电梯"})
        pick(w, "Command1(1)", "List2", QString::fromUtf8(item));
    EXPECT_FALSE(child<QListWidget>(w, "List2")->isVisible());
    // 消防 was picked first, so the text does not follow the order of the clicks.
    EXPECT_EQ(box(w, 7)->text(), "电梯 消防");
    clickLabel(w, Label::Confirm);
    EXPECT_TRUE(messages.shown().isEmpty());

    // The largest 流水号 is 41, but TJ-02(2026)-00000042 is taken by row 20, which has no 流水号 itself.
    // The number therefore moves on to 43, and 流水号 is stored as 43 with it.
    const QString number = QStringLiteral("TJ-02(2026)-00000043");
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 流水号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 工程期限, 工程介绍,"
                              " 业委会要求, 急修项目, 申报人, 申报日期, CzyDH, UpdateDate, 提交审批日期"
                              " FROM 零星工程立项记录 WHERE 立项编号 = ?"),
               {number}),
        QStringList(
            {"43|屋面'渗漏;维修|3栋\"东\"侧|土建|02|D2|  |<null>|<null>|电梯 消防|张伟|2026-03-05 00:00:00|1001|"
             "2026-03-18 08:00:00|<null>"}));
    // The panel shows the saved project, ready to submit; the grid lists it as typed.
    EXPECT_EQ(w->Picture3->projectNumber(), number);
    EXPECT_EQ(label(w, Label::NumberLine)->text(), "工程编号【" + number + "】");
    EXPECT_TRUE(label(w, Label::Submit)->isEnabled());
    EXPECT_TRUE(box(w, 0)->isReadOnly());
    platform::FlexGrid* list = grid(w, "MSFlexGrid1");
    // Row 0 is the heading, so the last row's index is also the running number shown in column 0.
    const int last = list->rows() - 1;
    EXPECT_EQ(list->textMatrix(last, 1), number);
    EXPECT_EQ(list->textMatrix(last, 2), "屋面'渗漏;维修");
    EXPECT_EQ(list->row(), last);
    EXPECT_EQ(list->textMatrix(last, 0), QString::number(last));

    // Saved again from the panel, whatever row of the grid is current: the
    // number, office, department and creator stay.
    clock.set(QStringLiteral("2026-03-19 09:00:00"));
    // Makes project 1 current in the grid; a save that went by the grid's row would rename that
    // project instead.
    list->setRow(1);
    box(w, 5)->setText(QStringLiteral("屋面渗漏维修"));
    box(w, 6)->clear();
    clickLabel(w, Label::Confirm);
    // The one row found above ID 20 shows that the second save updated and did not insert. Its
    // UpdateDate is still that of the first save although the clock has moved on.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 立项编号, 流水号, 工程名称, 对应管理处, 对应部门, 工程期限, CzyDH, UpdateDate"
                              " FROM 零星工程立项记录 WHERE ID > 20")),
        QStringList({number + "|43|屋面渗漏维修|02|D2|<null>|1001|2026-03-18 08:00:00"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 工程名称 FROM 零星工程立项记录 WHERE ID = 1")),
              QStringList({"屋顶'防水;改造"}));
    EXPECT_EQ(list->textMatrix(last, 2), "屋面渗漏维修");
    EXPECT_EQ(list->textMatrix(1, 2), "屋顶'防水;改造");
}

TEST_F(ApplicationEntry, AFileThatCannotBeStoredLeavesNoProject) {
    expectNoLockWhileABoxIsUp();
    // This fixture has no scripted dialogs of its own, so they are set up here, before
    // AddAttachment asks for a file.
    testsupport::ScriptedDialogs dialogs;
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    clickLabel(w, Label::NewApplication);
    box(w, 5)->setText(QStringLiteral("换水泵"));
    pickCategory(w, QStringLiteral("设备"));
    // The folder does not exist, yet picking the file raises no message; the failure comes when
    // Confirm reads it.
    dialogs.expectOpen(QStringLiteral("/nonexistent/folder/清单.xlsx"));
    clickLabel(w, Label::AddAttachment);
    const int before = projectCount();
    // Only the start is compared, as the rest tells the particular error.
    messages.expectPrefix(QStringLiteral("错误号"));
    clickLabel(w, Label::Confirm);
    EXPECT_TRUE(messages.done());
    // Neither the project nor an attachment may be left behind, so both tables are checked.
    EXPECT_EQ(projectCount(), before);
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT ID FROM 零星工程附件")).isEmpty());
    // The sheet still holds a new project: the next 确定 inserts again.
    EXPECT_EQ(w->Picture3->projectNumber(), "");
    EXPECT_EQ(label(w, Label::NumberLine)->text(), "项目编号 《保存时自动生成》");
}

}  // namespace
