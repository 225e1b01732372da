/*
 * Drives the area window through its widgets and compares captions, enabled states and boxes with
 * the rows left in 区域设置. A test opens the window, works through addArea or the list, and queues an
 * expected message before the click that raises it. The first button switches between browsing and
 * adding, so its caption tells the mode. The numbering cases seed their tables through the
 * fixture's constructor, before the window exists, and share one test body.
 */
#include <QPlainTextEdit>
#include <QTimer>

#include "app/login_status_bar.h"
#include "db/claim.h"
#include "db/query.h"
#include "settings/area_settings_window.h"
#include "settings_fixture.h"

namespace {

using settings::frm区域设置;
using settingstest::listTexts;
using settingstest::rowsOf;

// Opening the window is left to the test bodies, so a test can insert rows or install a hook
// first. The accessors look up children of w, which is null until openWindow has run.
class AreaSettings : public settingstest::SettingsWindowTest {
protected:
    explicit AreaSettings(const QString& fixture = QString()) : SettingsWindowTest(fixture) {}

    frm区域设置* w = nullptr;
    void openWindow() { w = open<frm区域设置>(); }

    QListWidget* list() { return child<QListWidget>(w, "List1"); }
    QLineEdit* code() { return child<QLineEdit>(w, "Text1"); }
    QLineEdit* name() { return child<QLineEdit>(w, "Text2"); }
    QPlainTextEdit* note() { return child<QPlainTextEdit>(w, "Text3"); }
    QPushButton* add() { return button(w, "Command1"); }
    QPushButton* save() { return button(w, "Command2"); }
    QPushButton* remove() { return button(w, "Command3"); }

    // Saves one new area from either mode. The first button is clicked only while it reads 新增; on
    // an empty table or after a refused save it reads 取消新增, and a click would mean cancel. Both
    // boxes are overwritten because an earlier description stays when adding starts.
    void addArea(const QString& areaName, const QString& description = QString()) {
        if (add()->text() == "新增")
            add()->click();
        name()->setText(areaName);
        note()->setPlainText(description);
        save()->click();
    }
    // Gives one string for each row in insertion order, with the columns joined by a bar and Null
    // spelled out, so that it differs from an empty text.
    QStringList areas() { return rowsOf("SELECT 区域编号, 区域名称, 区域说明, 流水号 FROM 区域设置 ORDER BY ID"); }
};

TEST_F(AreaSettings, AnEmptyTableOpensInAddModeAndTheFirstAreaGets001) {
    openWindow();
    EXPECT_EQ(w->windowTitle(), "区域设置");
    EXPECT_EQ(add()->text(), "取消新增");
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_FALSE(remove()->isEnabled());
    EXPECT_EQ(code()->text(), "<保存时自动生成>");
    EXPECT_TRUE(code()->isReadOnly());

    // The window is already adding, so the helper leaves the first button alone. The outer spaces
    // of the description are dropped before storing, and serial 1 becomes code 001.
    addArea("东区", "  靠东  ");
    EXPECT_EQ(areas(), QStringList({"001|东区|靠东|1"}));
    EXPECT_EQ(listTexts(list()), QStringList({"001 东区"}));
    // After a save: browsing, both buttons on, nothing selected, the boxes keep the area.
    EXPECT_EQ(add()->text(), "新增");
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_TRUE(remove()->isEnabled());
    EXPECT_EQ(list()->currentRow(), -1);
    EXPECT_EQ(code()->text(), "001");
    EXPECT_EQ(name()->text(), "东区");
    // 删除 has no area to act on until one is selected.
    remove()->click();
    EXPECT_EQ(areas().size(), 1);
}

TEST_F(AreaSettings, StatusBarShowsTheUserAndFollowsTheClock) {
    openWindow();
    auto* bar = child<app::LoginStatusBar>(w, "StatusBar1");
    EXPECT_EQ(bar->panelCount(), 6);
    EXPECT_EQ(QStringList({bar->panelText(1), bar->panelText(2), bar->panelText(3), bar->panelText(4),
                           bar->panelText(5), bar->panelText(6)}),
              QStringList({"操作员", "李明华", "部门", "工程管理部", "2026-03-18", "10:20:30"}));
    // The timer belongs to the window and ticks once a second.
    ASSERT_NE(bar->timer(), nullptr);
    EXPECT_EQ(bar->timer()->parent(), w);
    EXPECT_TRUE(bar->timer()->isActive());
    EXPECT_EQ(bar->timer()->interval(), 1000);
    clock.set(QStringLiteral("2026-03-19 00:00:05"));
    // Three seconds leave room for the one-second timer to fire. The clock was moved past
    // midnight, so the date panel must have changed with the time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->panelText(6) == "00:00:05"; }, 3000));
    EXPECT_EQ(bar->panelText(5), "2026-03-19");
}

// The next code: the largest serial plus one, raised while an area has it or
// rows of a deleted area still name it.
struct NumberingCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    const char* fixture;
    const char* code;
    // The expected 流水号. The code is this number padded with zeros to three digits: 10 gives 010,
    // while 1000 keeps its four.
    int serial;
};

// Two cases take a closer look. With areas 001 and 002 and repair staff on 003 and 004, the
// largest serial 2 gives 3, and both named codes are passed over for 005. With the single area 002
// under serial 1, the first try is 002 itself, so 003 follows. A manager row with an end date
// still blocks its code.
const NumberingCase kNumbering[] = {
    {"NineAreasGive010",
     "INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001','a',1),('002','b',2),('003','c',3),"
     "('004','d',4),('005','e',5),('006','f',6),('007','g',7),('008','h',8),('009','i',9);",
     "010", 10},
    {"After999Comes1000", "INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('999','a',999);", "1000", 1000},
    {"TheLargestSerialDecidesNotTheGaps",  // 002 was deleted
     "INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001','a',1),('003','c',3);", "004", 4},
    {"AFreedLastCodeIsTakenAgain",  // 003 was deleted and nothing names it
     "INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001','a',1),('002','b',2);", "003", 3},
    {"ACodeOfficesStillNameIsSkipped",
     "INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001','a',1),('002','b',2);"
     "INSERT INTO 区域对应管理处 (区域码, 管理处码) VALUES ('003','01');",
     "004", 4},
    {"ACodeManagersStillNameIsSkipped",
     "INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001','a',1),('002','b',2);"
     "INSERT INTO 区域管理人员 (区域号, 工号, 终止日期) VALUES ('003','1003','2025-01-01 00:00:00');",
     "004", 4},
    {"ACodeRepairStaffStillNameIsSkipped",
     "INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001','a',1),('002','b',2);"
     "INSERT INTO PG区域维修人员 (区域号, 工号) VALUES ('003','1004'),('004','1004');",
     "005", 5},
    {"ACodeTakenUnderAnotherSerialIsSkipped", "INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('002','a',1);",
     "003", 3},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const NumberingCase& c, std::ostream* os) { *os << c.name; }

class AreaNumbering : public AreaSettings, public ::testing::WithParamInterface<NumberingCase> {
protected:
    // GetParam is static and is set before the test object is built, so it can already be read
    // while the base class receives its SQL.
    AreaNumbering() : AreaSettings(QString::fromUtf8(GetParam().fixture)) {}
};

TEST_P(AreaNumbering, NewAreaTakesTheNextFreeCode) {
    openWindow();
    addArea("新区域");
    const QStringList added = rowsOf("SELECT 区域编号, 流水号 FROM 区域设置 WHERE 区域名称 = ?", {"新区域"});
    EXPECT_EQ(added, QStringList({QString::fromUtf8(GetParam().code) + "|" + QString::number(GetParam().serial)}));
    EXPECT_EQ(code()->text(), QString::fromUtf8(GetParam().code));
}

INSTANTIATE_TEST_SUITE_P(Cases, AreaNumbering, ::testing::ValuesIn(kNumbering),
                         [](const auto& test) { return std::string(test.param.name); });

// A second user saves an area between this window's read of the next code and
// its insert: the window takes the code after it.
TEST_F(AreaSettings, ACodeTakenWhileSavingGivesTheNextOne) {
    ASSERT_TRUE(db::execute("INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001', 'a', 1)").ok());
    bool raced = false;
    // The hook gets the row about to be inserted and stores that very code first. exchange returns
    // the old value of raced, so this happens on the first attempt, 002, alone; the second, 003,
    // goes through. The hook has to stay in scope until the save is over.
    db::ClaimHook hook([&](const db::CodeRow& row) {
        if (!std::exchange(raced, true)) {
            ASSERT_TRUE(
                db::execute("INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES (?, N'他人', 2)", {row.code})
                    .ok());
        }
    });
    openWindow();
    addArea("新区域");
    EXPECT_TRUE(raced);
    EXPECT_EQ(rowsOf("SELECT 区域编号, 区域名称, 流水号 FROM 区域设置 ORDER BY ID"),
              QStringList({"001|a|1", "002|他人|2", "003|新区域|3"}));
    EXPECT_EQ(code()->text(), "003");
    EXPECT_EQ(listTexts(list()).size(), 3);
}

TEST_F(AreaSettings, DeletingAnAreaAsksFirstAndANewAreaDoesNotInheritItsOffices) {
    openWindow();
    for (const char* n : {"一区", "二区", "三区"})
        addArea(QString::fromUtf8(n));
    // The pair is added after the three areas: had it been there earlier, 003 would have been
    // skipped and 三区 would be 004.
    database.run("INSERT INTO 区域对应管理处 (区域码, 管理处码) VALUES ('003','01');");

    list()->setCurrentRow(2);
    EXPECT_EQ(name()->text(), "三区");
    messages.expect("确认要删除名称为【三区】的区域吗?", platform::MsgAnswer::No);
    remove()->click();
    EXPECT_EQ(areas().size(), 3);
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown().last().title, "系统提示");

    messages.expect("确认要删除名称为【三区】的区域吗?", platform::MsgAnswer::Yes);
    remove()->click();
    EXPECT_EQ(rowsOf("SELECT 区域编号 FROM 区域设置 ORDER BY 区域编号"), QStringList({"001", "002"}));
    // The pair stays where it was, and the first area is shown with 删除 off.
    EXPECT_EQ(rowsOf("SELECT 区域码 FROM 区域对应管理处"), QStringList({"003"}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(name()->text(), "一区");
    EXPECT_FALSE(remove()->isEnabled());

    // The largest serial left is 2, which points to 003, but the pair kept above still names that
    // code. The new area therefore gets 004 and no offices.
    addArea("四区");
    EXPECT_EQ(rowsOf("SELECT 区域编号 FROM 区域设置 WHERE 区域名称 = ?", {"四区"}), QStringList({"004"}));
}

TEST_F(AreaSettings, DeletingTheLastAreaReturnsToAddMode) {
    openWindow();
    addArea("唯一");
    list()->setCurrentRow(0);
    messages.expect("确认要删除名称为【唯一】的区域吗?", platform::MsgAnswer::Yes);
    remove()->click();
    EXPECT_TRUE(areas().isEmpty());
    EXPECT_EQ(add()->text(), "取消新增");
    EXPECT_EQ(code()->text(), "<保存时自动生成>");
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_FALSE(remove()->isEnabled());
}

TEST_F(AreaSettings, BlankAndDuplicateNamesAreRefusedWithTheirMessages) {
    openWindow();
    addArea("东区");
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"   ", "请输入区域名称!"}, {"", "请输入区域名称!"}, {"东区", "区域名称不能重复,请重新输入!"}};
    for (const auto& c : cases) {
        // A refused save leaves the window adding, so the next addArea goes straight to the boxes.
        // A name of spaces alone counts as no name.
        messages.expect(QString::fromUtf8(c.message));
        addArea(QString::fromUtf8(c.name));
        EXPECT_EQ(messages.shown().last().title, "系统提示") << c.name;
        EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information) << c.name;
        EXPECT_EQ(w->focusWidget(), name()) << c.name;
        EXPECT_EQ(add()->text(), "取消新增") << c.name;
    }
    EXPECT_EQ(areas().size(), 1);
}

TEST_F(AreaSettings, EditingKeepsTheNameAsTypedAndAllowsAnotherAreasName) {
    openWindow();
    addArea("东区", "说明");
    addArea("西区");
    // An area added without a description stores Null, whereas clearing the box in the edit below
    // stores an empty text.
    EXPECT_EQ(areas(), QStringList({"001|东区|说明|1", "002|西区|<null>|2"}));

    list()->setCurrentRow(0);
    EXPECT_EQ(code()->text(), "001");
    EXPECT_EQ(note()->toPlainText(), "说明");
    EXPECT_EQ(add()->text(), "新增");
    name()->setText("西区 ");
    note()->setPlainText(QString());
    save()->click();
    // Only the blank test trims; an edited empty description is an empty text.
    EXPECT_EQ(areas(), QStringList({"001|西区 ||1", "002|西区|<null>|2"}));
    EXPECT_EQ(list()->currentRow(), -1);

    // Without a selected area 保存 writes nothing, and says so over typing.
    name()->setText("不写");
    messages.expect("请先在列表中选择要修改的区域!");
    save()->click();
    // Confirms that the queued message was shown; unchanged rows alone would not tell a refusal
    // from a click that did nothing.
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(areas(), QStringList({"001|西区 ||1", "002|西区|<null>|2"}));
}

TEST_F(AreaSettings, CancellingAnAddShowsTheSelectedAreaAgain) {
    openWindow();
    addArea("东区", "说明");
    list()->setCurrentRow(0);
    add()->click();
    EXPECT_EQ(add()->text(), "取消新增");
    EXPECT_EQ(code()->text(), "<保存时自动生成>");
    EXPECT_EQ(name()->text(), "");
    EXPECT_EQ(note()->toPlainText(), "说明");  // kept
    EXPECT_FALSE(remove()->isEnabled());
    // The same button now cancels. The row stayed selected during the add, so its code and name
    // return to the boxes.
    add()->click();
    EXPECT_EQ(add()->text(), "新增");
    EXPECT_EQ(code()->text(), "001");
    EXPECT_EQ(name()->text(), "东区");
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_TRUE(remove()->isEnabled());
}

TEST_F(AreaSettings, QuotesSemicolonsAndChineseAreStoredAndShownBackUnchanged) {
    // Pasted into a statement, these quotes, semicolons and dashes would change its meaning. The
    // text must come through insert, update, list and the question before deleting as a plain
    // value.
    const QString areaName = QStringLiteral("O'Neil; \"区\" 1=1 --");
    const QString description = QStringLiteral("说明'; DELETE FROM 区域设置; --\n第二行");
    openWindow();
    addArea(areaName, description);
    EXPECT_EQ(areas(), QStringList({"001|" + areaName + "|" + description + "|1"}));
    list()->setCurrentRow(0);
    EXPECT_EQ(name()->text(), areaName);
    EXPECT_EQ(note()->toPlainText(), description);
    EXPECT_EQ(listTexts(list()), QStringList({"001 " + areaName}));

    const QString edited = QStringLiteral("区'域'; 改");
    name()->setText(edited);
    note()->setPlainText(edited);
    save()->click();
    EXPECT_EQ(areas(), QStringList({"001|" + edited + "|" + edited + "|1"}));
    list()->setCurrentRow(0);
    EXPECT_EQ(name()->text(), edited);
    messages.expect("确认要删除名称为【" + edited + "】的区域吗?", platform::MsgAnswer::Yes);
    remove()->click();
    EXPECT_TRUE(areas().isEmpty());
}

}  // namespace
