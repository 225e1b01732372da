/*
 * Drives four code-table settings windows through their own widgets and checks what the user sees,
 * which messages come up and which rows end in the database. The fixture keeps the window under
 * test in one pointer; opening a window sets it, and the lookup helpers search below it, so
 * opening comes first. A message is queued before the click that raises it. The button next to the
 * save button toggles add mode, so its caption tells the mode, and tests read it before pressing.
 * One parameterised suite repeats a single addition over different seeded tables to pin down how
 * the next code is found.
 */
#include <QCalendarWidget>
#include <QPlainTextEdit>

#include "app/login_status_bar.h"
#include "platform/popup_place.h"
#include "settings/common_repair_text_window.h"
#include "settings/item_category_window.h"
#include "settings/repair_category_window.h"
#include "settings/repair_location_window.h"
#include "settings_fixture.h"

namespace {

using platform::MsgAnswer;
using settings::frm常用报修内容设置;
using settings::frm报修类别设置;
using settings::frm报修部位设置;
using settings::frm维修项目类别设置;
using settingstest::listTexts;
using settingstest::rowsOf;

// What every code-table window shows of its state: the add button's caption
// and whether 保存 and 删除 are on.
class CodeTables : public settingstest::SettingsWindowTest {
protected:
    // Hands the SQL on to the base fixture, so a derived suite can have its rows in the tables
    // before a window reads them.
    explicit CodeTables(const QString& fixture = QString()) : SettingsWindowTest(fixture) {}

    // Null until openWindow() runs, and the helpers below search in it, so none of them may be
    // called earlier. A test that opens several windows addresses the latest one.
    QWidget* w = nullptr;
    // Returns the window with its own type but stores it as a plain QWidget, which is enough for
    // the helpers because they find children by object name and the windows share those names.
    template <class W>
    W* openWindow() {
        W* window = open<W>();
        w = window;
        return window;
    }

    QListWidget* list() { return child<QListWidget>(w, "List1"); }
    QLineEdit* line(const char* name) { return child<QLineEdit>(w, name); }
    // The same object name can stand for different widget types: Text3 is a line edit in the
    // category window but a multi-line box in the location window. Choose line() or note() by the
    // window that is open.
    QPlainTextEdit* note(const char* name) { return child<QPlainTextEdit>(w, name); }
    QPushButton* add() { return button(w, "Command1"); }
    QPushButton* save() { return button(w, "Command2"); }
    QPushButton* remove() { return button(w, "Command3"); }
    // A click on an entry, as the user gives it.
    void clickEntry(int row) {
        QListWidgetItem* item = list()->item(row);
        // A fatal assertion in a helper leaves the helper, not the test, so the caller goes on
        // without a selection after this failure.
        ASSERT_NE(item, nullptr) << row;
        // visualItemRect() is in viewport coordinates; an entry scrolled out of view would put the
        // click outside the viewport.
        list()->scrollToItem(item);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
    }
    // Joins the three parts with blanks and writes "-" for a disabled button: "取消新增 保存 -" is add
    // mode with saving on and deleting off.
    QString state() {
        return add()->text() + (save()->isEnabled() ? " 保存" : " -") + (remove()->isEnabled() ? " 删除" : " -");
    }

    // A category as the user adds one: 新增, name, end date, 保存.
    void addCategory(const QString& name, const QString& end = QString()) {
        // The button toggles, so pressing it while the window is already in add mode would cancel
        // the addition. The item category window captions it 添加 instead, so this helper does not
        // fit there.
        if (add()->text() == "新增")
            add()->click();
        line("Text2")->setText(name);
        line("Text3")->setText(end);
        save()->click();
    }
    // Rows come in the order they were inserted, columns joined by "|" and Null written as
    // "<null>": a first category without an end date reads "001|水电维修|<null>|1".
    QStringList categories() {
        return rowsOf("SELECT 类别编号, 类别名称, 终止日期, 流水号 FROM PG报修类别设置 ORDER BY ID");
    }
};

TEST_F(CodeTables, CategoryWindowOpensEmptyInAddModeAndKeepsItsCaptions) {
    openWindow<frm报修类别设置>();
    EXPECT_EQ(w->windowTitle(), "报修类别设置");
    const struct {
        const char* label;
        const char* caption;
    } labels[] = {{"Label1(4)", "报修类别设置"},
                  {"Label1(0)", "报修类别列表"},
                  {"Label1(1)", "类别编号"},
                  {"Label1(2)", "类别名称"},
                  {"Label1(3)", "终止日期"}};
    for (const auto& l : labels)
        EXPECT_EQ(child<QLabel>(w, l.label)->text(), l.caption) << l.label;
    // The window starts in add mode, so the addCategory() call below types straight away without
    // pressing the button.
    EXPECT_EQ(state(), "取消新增 保存 -");
    EXPECT_EQ(line("Text1")->text(), "<保存时自动生成>");
    EXPECT_TRUE(line("Text1")->isReadOnly());
    EXPECT_FALSE(child<QCalendarWidget>(w, "MonthView1")->isVisible());
    auto* bar = child<app::LoginStatusBar>(w, "StatusBar1");
    EXPECT_EQ(bar->panelText(2), "李明华");
    EXPECT_EQ(bar->panelText(4), "工程管理部");

    addCategory("水电维修");
    EXPECT_EQ(categories(), QStringList({"001|水电维修|<null>|1"}));
    // After a save: the list is read again, nothing is selected, the boxes keep the row.
    EXPECT_EQ(listTexts(list()), QStringList({"001 水电维修"}));
    EXPECT_EQ(list()->currentRow(), -1);
    EXPECT_EQ(state(), "新增 保存 删除");
    EXPECT_EQ(line("Text1")->text(), "001");
    // Nothing is selected: a second 保存 writes nothing (and says so over
    // typing) and 删除 deletes nothing.
    line("Text2")->setText("不写");
    messages.expect("请先在列表中选择要修改的报修类别!");
    save()->click();
    // Asked before 删除 is pressed, so the message is tied to the save and not to the delete that
    // follows.
    EXPECT_TRUE(messages.done());
    remove()->click();
    EXPECT_EQ(categories(), QStringList({"001|水电维修|<null>|1"}));
}

// The next code: the largest serial plus one, raised while a category, a task
// order or a contractor row holds it.
struct NumberingCase {
    // Becomes the last part of the test name, so it has to be unique and made of ASCII letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    // SQL that fills the tables before the window opens.
    const char* fixture;
    // The code is the serial padded with zeros to three digits; from 1000 on it simply grows
    // longer.
    const char* code;
    int serial;
};

// In the stray case the largest serial is 4, so 005 is tried, found taken by the row without a
// serial, and 006 is given with serial 6. In the last case 002 is held by a contractor row and 003
// by a task order, so the search passes both and ends at 004.
const NumberingCase kNumbering[] = {
    {"NineRowsGive010",
     "INSERT INTO PG报修类别设置 (类别编号, 类别名称, 流水号) VALUES ('001','a',1),('002','b',2),('003','c',3),"
     "('004','d',4),('005','e',5),('006','f',6),('007','g',7),('008','h',8),('009','i',9);",
     "010", 10},
    {"After999Comes1000", "INSERT INTO PG报修类别设置 (类别编号, 类别名称, 流水号) VALUES ('999','a',999);", "1000",
     1000},
    {"AStrayCodeIsSteppedOver",  // 005 typed in by other means while the largest serial is 4
     "INSERT INTO PG报修类别设置 (类别编号, 类别名称, 流水号) VALUES ('004','a',4),('005','b',NULL);", "006", 6},
    {"TheHighestDeletedCodeIsTakenAgain",
     "INSERT INTO PG报修类别设置 (类别编号, 类别名称, 流水号) VALUES ('001','a',1),('002','b',2);", "003", 3},
    {"ACodeTaskOrdersStillUseIsSkipped",
     "INSERT INTO PG报修类别设置 (类别编号, 类别名称, 流水号) VALUES ('001','a',1),('002','b',2);"
     "INSERT INTO PG派工单 (编号, 报修类别编号) VALUES ('00000001', '003');",
     "004", 4},
    {"ACodeContractorRowsStillUseIsSkipped",
     "INSERT INTO PG报修类别设置 (类别编号, 类别名称, 流水号) VALUES ('001','a',1);"
     "INSERT INTO PG报修类别对应外委单位 (管理处代号, 报修类别代号) VALUES ('01', '002');"
     "INSERT INTO PG派工单 (编号, 报修类别编号) VALUES ('00000001', '003');",
     "004", 4},
};

// GoogleTest finds this by the type's namespace and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const NumberingCase& c, std::ostream* os) { *os << c.name; }

class CategoryNumbering : public CodeTables, public ::testing::WithParamInterface<NumberingCase> {
protected:
    // GetParam() may be used here already, because GoogleTest sets the parameter before it
    // constructs the fixture.
    CategoryNumbering() : CodeTables(QString::fromUtf8(GetParam().fixture)) {}
};

TEST_P(CategoryNumbering, NewCategoryTakesTheNextFreeCode) {
    openWindow<frm报修类别设置>();
    addCategory("新类别");
    // Looks the row up by its name because the seeded rows are in the same table; the expected
    // text is code and serial, such as "010|10".
    EXPECT_EQ(rowsOf("SELECT 类别编号, 流水号 FROM PG报修类别设置 WHERE 类别名称 = ?", {"新类别"}),
              QStringList({QString::fromUtf8(GetParam().code) + "|" + QString::number(GetParam().serial)}));
    EXPECT_EQ(line("Text1")->text(), QString::fromUtf8(GetParam().code));
}

// The generator gives readable names, such as
// Cases/CategoryNumbering.NewCategoryTakesTheNextFreeCode/NineRowsGive010, in place of bare
// indexes.
INSTANTIATE_TEST_SUITE_P(Cases, CategoryNumbering, ::testing::ValuesIn(kNumbering),
                         [](const auto& test) { return std::string(test.param.name); });

// One window takes all inputs in turn, so a case also depends on the mode the case before it left
// behind. Accepted dates are normalised to midnight, blanks mean no end date, and impossible days
// such as 30 February are refused rather than rolled over.
TEST_F(CodeTables, CategoryEndDatesAreReadAsDatesAndStoredAsDates) {
    openWindow<frm报修类别设置>();
    const struct {
        const char* typed;
        const char* stored;  // nullptr: refused with "终止日期非法!"
        const char* shown;
    } cases[] = {
        {"2019-7-3", "2019-07-03 00:00:00", "2019-07-03"},
        {"2019/12/31 ", "2019-12-31 00:00:00", "2019-12-31"},
        {"   ", "<null>", ""},
        {"2019-02-30", nullptr, nullptr},
        {"明天", nullptr, nullptr},
        {"2019-13-01", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // The typed text is part of the name, so each case can find its own row: the first is
        // called 类别2019-7-3.
        const QString name = QStringLiteral("类别") + QString::fromUtf8(c.typed);
        if (!c.stored)
            messages.expect("终止日期非法!");
        addCategory(name, QString::fromUtf8(c.typed));
        const QStringList stored = rowsOf("SELECT 终止日期 FROM PG报修类别设置 WHERE 类别名称 = ?", {name});
        if (!c.stored) {
            EXPECT_TRUE(stored.isEmpty()) << c.typed;
            EXPECT_EQ(messages.shown().last().title, "系统提示");
            EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
            EXPECT_EQ(w->focusWidget(), line("Text3")) << c.typed;
            // A refusal stays in add mode, so the next addCategory() does not press the button and
            // simply overwrites the boxes.
            EXPECT_EQ(add()->text(), "取消新增") << c.typed;
            continue;
        }
        EXPECT_EQ(stored, QStringList({QString::fromUtf8(c.stored)})) << c.typed;
        // An entry reads code, blank, name, and after a save Text1 holds the new code. Selecting
        // the entry makes the window fill Text3 from the category, so the next check does not see
        // the text typed above.
        clickEntry(listTexts(list()).indexOf(line("Text1")->text() + " " + name));
        EXPECT_EQ(line("Text3")->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    messages.expect("请输入类别名称!");
    // A name made of blanks counts as missing, and the focus goes to the box that has to be
    // filled.
    addCategory("  ");
    EXPECT_EQ(w->focusWidget(), line("Text2"));
}

TEST_F(CodeTables, EndingAndReenablingACategoryAndOfferingItsEndDateToANewOne) {
    openWindow<frm报修类别设置>();
    addCategory("电梯故障");
    // The entry has to be selected first, as a save outside add mode writes nothing without a
    // selection.
    clickEntry(0);
    EXPECT_EQ(state(), "新增 保存 删除");
    line("Text3")->setText("2026-03-18");
    save()->click();
    EXPECT_EQ(categories(), QStringList({"001|电梯故障|2026-03-18 00:00:00|1"}));

    // 新增 while the ended category is shown keeps its end date for the new one.
    clickEntry(0);
    add()->click();
    EXPECT_EQ(line("Text1")->text(), "<保存时自动生成>");
    EXPECT_EQ(line("Text2")->text(), "");
    EXPECT_EQ(line("Text3")->text(), "2026-03-18");
    EXPECT_EQ(state(), "取消新增 保存 -");
    // Leaving add mode keeps the boxes and turns both buttons off.
    add()->click();
    EXPECT_EQ(state(), "新增 - -");
    EXPECT_EQ(line("Text3")->text(), "2026-03-18");

    // Clearing the end date puts the category back in force.
    clickEntry(0);
    line("Text3")->clear();
    save()->click();
    // An emptied box is stored as Null, not as an empty text.
    EXPECT_EQ(categories(), QStringList({"001|电梯故障|<null>|1"}));
}

TEST_F(CodeTables, TheEndDateCalendarOpensBesideTheBoxInsideTheWindowOnItsDateAndFillsIt) {
    openWindow<frm报修类别设置>();
    auto* calendar = child<QCalendarWidget>(w, "MonthView1");
    auto* pick = child<QToolButton>(w, "Command5");
    // The fixture's clock stands at 2026-03-18, so "today" does not depend on the day the test
    // runs.
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 18));  // today after loading
    line("Text3")->setText("2025-5-6");
    pick->click();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 5, 6));
    // The box is mapped into window coordinates, the ones the calendar's geometry is compared in
    // below.
    const QRect box(line("Text3")->mapTo(w, QPoint(0, 0)), line("Text3")->size());
    EXPECT_TRUE(w->rect().contains(calendar->geometry()));
    // The place is worked out with the shared placement function from the same sizes; the checks
    // around it add that the calendar lies inside the window and lines up with the box's left
    // edge.
    EXPECT_EQ(calendar->pos(), platform::PlaceBelowOrAbove(calendar->size(), box, w->rect()));
    EXPECT_EQ(calendar->x(), box.x());
    pick->click();  // a second press closes it and changes nothing
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(line("Text3")->text(), "2025-5-6");

    line("Text3")->setText("不是日期");
    pick->click();
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 5, 6));  // what it showed last
    // Emits the calendar's own signal in place of a mouse click on a day, which spares finding the
    // day's cell on screen.
    emit calendar->clicked(QDate(2026, 4, 1));
    EXPECT_EQ(line("Text3")->text(), "2026-04-01");
    EXPECT_FALSE(calendar->isVisible());
}

// Answering No must leave both rows alone. After Yes the first remaining entry is shown with 保存 on
// and 删除 off, and once the list is empty the window is back in add mode.
TEST_F(CodeTables, DeletingAsksFirstThenShowsTheFirstOrReturnsToAddMode) {
    openWindow<frm报修类别设置>();
    addCategory("甲");
    addCategory("乙");
    clickEntry(1);
    messages.expect("确认要删除名称为【乙】的报修类别吗?", MsgAnswer::No);
    remove()->click();
    EXPECT_EQ(categories().size(), 2);
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown().last().title, "系统提示");

    messages.expect("确认要删除名称为【乙】的报修类别吗?", MsgAnswer::Yes);
    remove()->click();
    EXPECT_EQ(listTexts(list()), QStringList({"001 甲"}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(line("Text2")->text(), "甲");
    EXPECT_EQ(state(), "新增 保存 -");

    // The entry is current already, but 删除 is off after the deletion; clicking the entry turns it
    // on again.
    clickEntry(0);
    messages.expect("确认要删除名称为【甲】的报修类别吗?", MsgAnswer::Yes);
    remove()->click();
    EXPECT_TRUE(categories().isEmpty());
    EXPECT_EQ(state(), "取消新增 保存 -");
    EXPECT_EQ(line("Text1")->text(), "<保存时自动生成>");
    // The freed code is taken again.
    addCategory("丙");
    EXPECT_EQ(categories(), QStringList({"001|丙|<null>|1"}));
}

// The name keeps its outer blanks while the description is trimmed: " 厨房 " is stored as typed, "
// 户内  " as "户内". A description left blank on adding becomes Null, one cleared while editing
// becomes an empty text, seen as the gap in "002|卫生间||2".
TEST_F(CodeTables, LocationDescriptionsAreNullWhenAddedBlankAndEmptyWhenCleared) {
    openWindow<frm报修部位设置>();
    EXPECT_EQ(child<QLabel>(w, "Label1(1)")->text(), "报修部位编号");
    EXPECT_EQ(child<QLabel>(w, "Label1(3)")->text(), "报修部位说明");
    messages.expect("请输入报修部位名称!");
    save()->click();
    EXPECT_EQ(w->focusWidget(), line("Text2"));

    line("Text2")->setText(" 厨房 ");
    save()->click();
    // The save left add mode, so the second location needs the button pressed again.
    add()->click();
    line("Text2")->setText("卫生间");
    note("Text3")->setPlainText("  户内  ");
    save()->click();
    auto locations = [] {
        return rowsOf("SELECT 部位编号, 部位名称, 部位说明, 流水号 FROM PG报修部位设置 ORDER BY ID");
    };
    EXPECT_EQ(locations(), QStringList({"001| 厨房 |<null>|1", "002|卫生间|户内|2"}));

    clickEntry(1);
    note("Text3")->setPlainText(QString());
    save()->click();
    EXPECT_EQ(locations(), QStringList({"001| 厨房 |<null>|1", "002|卫生间||2"}));

    // Leaving add mode shows the selected entry again.
    clickEntry(0);
    // The first press enters add mode and empties the boxes, the second brings the selected entry
    // back with both buttons on. The category window differs: there the boxes stay as they are and
    // both buttons go off.
    add()->click();
    EXPECT_EQ(line("Text2")->text(), "");
    add()->click();
    EXPECT_EQ(line("Text2")->text(), " 厨房 ");
    EXPECT_EQ(line("Text1")->text(), "001");
    EXPECT_EQ(state(), "新增 保存 删除");
    messages.expect("确认要删除名称为【 厨房 】的报修部位吗?", MsgAnswer::Yes);
    remove()->click();
    EXPECT_EQ(locations().size(), 1);
}

TEST_F(CodeTables, CommonTextsAreListedInTheOrderAddedAndEditedByTheirRow) {
    openWindow<frm常用报修内容设置>();
    EXPECT_EQ(child<QLabel>(w, "Label1(4)")->text(), "常用报修内容设置设置");
    EXPECT_EQ(child<QLabel>(w, "Label1(1)")->text(), "报修内容描述");
    EXPECT_EQ(w->findChild<QLineEdit*>("Text2"), nullptr);
    EXPECT_EQ(state(), "取消新增 保存 -");
    messages.expect("请输入报修内容描述!");
    // Blanks and line breaks alone count as no text.
    note("Text1")->setPlainText("  \n ");
    save()->click();
    EXPECT_EQ(w->focusWidget(), note("Text1"));

    for (const char* text : {"水龙头漏水", "灯不亮"}) {
        // The window opens in add mode, so the button is pressed for the second text but not for
        // the first.
        if (add()->text() == "新增")
            add()->click();
        note("Text1")->setPlainText(QString::fromUtf8(text));
        save()->click();
    }
    EXPECT_EQ(listTexts(list()), QStringList({"水龙头漏水", "灯不亮"}));
    clickEntry(1);
    EXPECT_EQ(note("Text1")->toPlainText(), "灯不亮");
    note("Text1")->setPlainText("客厅灯不亮");
    save()->click();
    // Sorted by ID, the changed text still stands second, so the save updated the row and did not
    // add one.
    EXPECT_EQ(rowsOf("SELECT 常用报修内容 FROM PG常用报修内容 ORDER BY ID"), QStringList({"水龙头漏水", "客厅灯不亮"}));

    // Cancelling an addition keeps what the box shows.
    clickEntry(0);
    add()->click();
    note("Text1")->setPlainText("草稿");
    add()->click();
    EXPECT_EQ(note("Text1")->toPlainText(), "草稿");
    EXPECT_EQ(state(), "新增 - -");

    // Cancelling switched 删除 off, so the entry has to be clicked again before it can be deleted.
    clickEntry(0);
    messages.expect("确认要删除【水龙头漏水】报修内容吗?", MsgAnswer::Yes);
    remove()->click();
    EXPECT_EQ(listTexts(list()), QStringList({"客厅灯不亮"}));
}

// A row edited here after another user deleted it is not reported as saved.
TEST_F(CodeTables, SavingARowDeletedMeanwhileSaysSo) {
    openWindow<frm报修部位设置>();
    line("Text2")->setText("阳台");
    save()->click();
    clickEntry(0);
    // Removes the row behind the window's back; the list still shows the entry and it is still
    // selected, so the save goes for a row that no longer exists.
    database.run("DELETE FROM PG报修部位设置;");
    line("Text2")->setText("露台");
    messages.expect("该报修部位已被删除!");
    save()->click();
    EXPECT_TRUE(rowsOf("SELECT ID FROM PG报修部位设置").isEmpty());
    // The refused save also reads the list again, so the vanished entry is gone from the screen.
    EXPECT_TRUE(list()->count() == 0);
}

TEST_F(CodeTables, QuotesSemicolonsAndChineseAreStoredAndShownBackUnchanged) {
    // Quotes, a semicolon and a comment mark would end or change a statement if the text were
    // pasted into the SQL; the next text even carries a whole DELETE for the table it is saved in.
    const QString name = QStringLiteral("O'Neil; \"类\" 1=1 --");
    const QString text = QStringLiteral("说明'; DELETE FROM PG报修部位设置; --\n第二行");
    openWindow<frm报修部位设置>();
    settingstest::typeText(line("Text2"), name);
    note("Text3")->setPlainText(text);
    save()->click();
    EXPECT_EQ(rowsOf("SELECT 部位名称, 部位说明 FROM PG报修部位设置"), QStringList({name + "|" + text.trimmed()}));
    clickEntry(0);
    EXPECT_EQ(line("Text2")->text(), name);
    EXPECT_EQ(note("Text3")->toPlainText(), text.trimmed());

    // From here on the helpers search the new window, so Text2 and List1 are no longer those of
    // the location window.
    openWindow<frm报修类别设置>();
    addCategory(name);
    clickEntry(0);
    EXPECT_EQ(line("Text2")->text(), name);
    EXPECT_EQ(listTexts(list()), QStringList({"001 " + name}));

    openWindow<frm常用报修内容设置>();
    note("Text1")->setPlainText(text);
    save()->click();
    EXPECT_EQ(rowsOf("SELECT 常用报修内容 FROM PG常用报修内容"), QStringList({text}));
    clickEntry(0);
    EXPECT_EQ(note("Text1")->toPlainText(), text);

    openWindow<frm维修项目类别设置>();
    // Codes are typed by hand in this window, so the code gets a quote and a semicolon too.
    line("Text1")->setText("A'1;");
    settingstest::typeText(line("Text2"), name);
    note("Text3")->setPlainText(text);
    save()->click();
    EXPECT_EQ(rowsOf("SELECT 编号, 名称, 说明 FROM 维修项目类别"), QStringList({"A'1;|" + name + "|" + text}));
    clickEntry(0);
    EXPECT_EQ(line("Text2")->text(), name);
    EXPECT_EQ(note("Text3")->toPlainText(), text);
}

// --- the repair-item category window -------------------------------------------

TEST_F(CodeTables, ItemCategoriesHaveTypedUniqueCodesFixedOnceSaved) {
    openWindow<frm维修项目类别设置>();
    EXPECT_EQ(child<QLabel>(w, "Label1(4)")->text(), "维修项目设置");
    EXPECT_EQ(child<QLabel>(w, "Label1(3)")->text(), "说    明");
    EXPECT_EQ(state(), "取消添加 保存 -");
    EXPECT_TRUE(line("Text1")->isEnabled());

    messages.expect("类别编号不能为空,请输入!");
    save()->click();
    EXPECT_EQ(w->focusWidget(), line("Text1"));

    line("Text1")->setText("02");
    line("Text2")->setText("电气");
    note("Text3")->setPlainText("开关插座");
    // Unlike the category window, which drops the selection after a save, this one selects what
    // was saved.
    save()->click();
    // The new entry is selected and shown: edit mode, the code locked.
    EXPECT_EQ(listTexts(list()), QStringList({"02 电气"}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(state(), "添加 保存 删除");
    EXPECT_FALSE(line("Text1")->isEnabled());

    // Entering add mode empties the code box and unlocks it; outside add mode the code cannot be
    // changed.
    add()->click();
    EXPECT_EQ(line("Text1")->text(), "");
    EXPECT_TRUE(line("Text1")->isEnabled());
    line("Text1")->setText("02");
    messages.expect("类别编号已经存在，请重新输入类别编号");
    save()->click();
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    // A blank name is stored as Null; the entry is the code and one blank, at the end.
    line("Text1")->setText("01");
    // The refused save kept add mode, so a new code is enough to try again.
    save()->click();
    // Entries follow the order of insertion, not of the codes: 01 was added later and stands below
    // 02.
    EXPECT_EQ(listTexts(list()), QStringList({"02 电气", "01 "}));
    EXPECT_EQ(rowsOf("SELECT 编号, 名称, 说明 FROM 维修项目类别 ORDER BY ID"),
              QStringList({"02|电气|开关插座", "01|<null>|<null>"}));

    // Editing changes the entry in place.
    clickEntry(0);
    line("Text2")->setText("电气'; 照明");
    save()->click();
    EXPECT_EQ(listTexts(list()), QStringList({"02 电气'; 照明", "01 "}));
    EXPECT_EQ(list()->currentRow(), 0);
}

TEST_F(CodeTables, DeletingItemCategoriesLeavesNothingSelectedAndTheLastOneLeavesAddMode) {
    openWindow<frm维修项目类别设置>();
    // The button reads 添加 here, so the loop checks for that caption itself instead of calling
    // addCategory().
    for (const char* code : {"01", "02"}) {
        if (add()->text() == "添加")
            add()->click();
        line("Text1")->setText(QString::fromUtf8(code));
        line("Text2")->setText(QStringLiteral("类") + code);
        save()->click();
    }
    clickEntry(0);
    messages.expect("确认要删除 类01 类别？", MsgAnswer::No);
    remove()->click();
    // This question comes without an icon and under the program's title, while the category window
    // asks with an exclamation mark under 系统提示.
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    EXPECT_EQ(messages.shown().last().title, platform::programTitle());
    messages.expect("确认要删除 类01 类别？", MsgAnswer::Yes);
    remove()->click();
    EXPECT_EQ(listTexts(list()), QStringList({"02 类02"}));
    EXPECT_EQ(list()->currentRow(), -1);
    // With entries left, the window stays out of add mode, selects none of them and empties the
    // name box.
    EXPECT_EQ(state(), "添加 保存 -");
    EXPECT_EQ(line("Text2")->text(), "");

    clickEntry(0);
    messages.expect("确认要删除 类02 类别？", MsgAnswer::Yes);
    remove()->click();
    EXPECT_EQ(state(), "取消添加 保存 -");
    EXPECT_TRUE(line("Text1")->isEnabled());
    // Cancelling with nothing to go back to leaves the window ready for a new category.
    line("Text1")->setText("03");
    add()->click();
    EXPECT_EQ(line("Text1")->text(), "");
    line("Text1")->setText("03");
    // Saved without pressing the button again, which shows that the cancel above emptied the code
    // box but left the window in add mode.
    save()->click();
    EXPECT_EQ(listTexts(list()), QStringList({"03 "}));
}

}  // namespace
