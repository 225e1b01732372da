/*
 * Tests the labour lines of a closing, first as plain arithmetic on texts and then through the
 * panel with a database, a fixed clock and scripted messages. A panel test loads an order with
 * open(), picks a cell, types into the single editor Text5 and saves or deletes with the buttons.
 * Results are read from the grid, the stored rows and six boxes. Two of those, Text23 and Text8,
 * follow the lines on screen, while the charge boxes handed in from outside follow the stored
 * lines, so between an edit and its save they differ.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "db/query.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/tree_view.h"
#include "repair/closing/closing_labour.h"
#include "support/captions_in_view.h"
#include "support/fixed_clock.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using repair::ClosingLabourPanel;
using repair::LabourCells;
using testsupport::clickCell;
using testsupport::gridRows;
using testsupport::rowsOf;

// Whole however long, never wrapped: the save refuses what 人工费 cannot store.
TEST(LabourRules, ALinesFeeIsHoursTimesRateTimesQuantityReadLeniently) {
    // A text is read as far as it makes a number and blanks inside it are dropped: "1 2" is 12 and
    // "1.5x" is 1.5, so 2 × 1.5 × 3 = 9.00. Half a cent rounds up, 0.125 × 45 = 5.625 giving 5.63.
    // A product of eighteen digits is still written whole, but the last one, near 10^46, gives an
    // empty text.
    const struct {
        const char *hours, *rate, *quantity, *fee;
    } cases[] = {
        {"2", "30", "1", "60.00"},
        {"0.25", "80.00", "1", "20.00"},
        {"0.125", "45", "1", "5.63"},
        {"0.5", "40", "2", "40.00"},
        {"", "40", "1", "0.00"},
        {"abc", "40", "1", "0.00"},
        {"1 2", "1", "1", "12.00"},
        {"2", "1.5x", "3", "9.00"},
        {"0.333", "33.33", "3", "33.30"},
        {"1000000", "999.99", "10", "9999900000.00"},
        {"1", "18446744073709.5517", "10000", "184467440737095517.00"},
        {"1", "9999999999999999.99", "1", "9999999999999999.99"},
        {"99999999999999.9999", "9999999999999999.99", "9999999999999999.99", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::LabourLineFee(c.hours, c.rate, c.quantity), QString::fromUtf8(c.fee))
            << c.hours << " " << c.rate << " " << c.quantity;
}

// Hours are weighted by quantity before the comparison with one hour: 0.5 × 2 + 1 = 2.00 stays,
// and the fees add up to 70.00. Two lines of 0.25 make 0.5, so one hour is charged at the rate of
// line rateLine, 80.00 or 100.00. Exactly one hour is not raised, and an empty list gives one hour
// at 0.00.
TEST(LabourRules, UnderOneHourInAllTheTotalIsOneHourAtTheChosenLinesRate) {
    const struct {
        QList<LabourCells> lines;
        int rateLine;
        const char *hours, *fee;
    } cases[] = {
        // hours, rate, quantity, fee
        {{{"0.25", "80.00", "1", "20.00"}, {"0.25", "100.00", "1", "25.00"}}, 0, "1.00", "80.00"},
        {{{"0.25", "80.00", "1", "20.00"}, {"0.25", "100.00", "1", "25.00"}}, 1, "1.00", "100.00"},
        {{{"0.5", "40.00", "1", "20.00"}, {"0.25", "60.00", "1", "15.00"}}, 0, "1.00", "40.00"},
        {{{"0.5", "40.00", "2", "40.00"}, {"1", "30.00", "1", "30.00"}}, 0, "2.00", "70.00"},
        {{{"0.5", "40.00", "1", "20.00"}, {"0.5", "30.00", "1", "15.00"}}, 1, "1.00", "35.00"},  // exactly one hour
        {{{"1.25", "40.00", "2", "100.00"}, {"", "30.00", "", ""}}, 1, "2.50", "100.00"},
        {{{"0", "40.00", "1", "0.00"}}, 0, "1.00", "40.00"},
        {{}, 0, "1.00", "0.00"},
    };
    for (const auto& c : cases) {
        const repair::LabourTotals totals = repair::LabourTotalsOf(c.lines, c.rateLine);
        EXPECT_EQ(totals.hours, QString::fromUtf8(c.hours)) << c.fee;
        EXPECT_EQ(totals.fee, QString::fromUtf8(c.fee)) << c.hours;
    }
    // LabourHours is the plain weighted sum, 0.25 × 1 + 0.125 × 2 = 0.50, without the minimum of
    // one hour.
    EXPECT_EQ(repair::LabourHours({{"0.25", "80", "1", ""}, {"0.125", "80", "2", ""}}), QStringLiteral("0.50"));
    EXPECT_EQ(repair::ChargeSum(QStringLiteral("45.00"), QStringLiteral("15.50")), QStringLiteral("60.50"));
    EXPECT_EQ(repair::ChargeSum(QString(), QStringLiteral("abc")), QStringLiteral("0.00"));
    // Sums past what a fee column stores are no sums.
    EXPECT_EQ(repair::ChargeSum(QStringLiteral("9999999999999999.99"), QStringLiteral("0.01")), QString());
    // One cent below the limit has to come out exactly. A double cannot hold cents at this size,
    // so the sum needs exact decimal arithmetic.
    EXPECT_EQ(repair::ChargeSum(QStringLiteral("9999999999999999.99"), QStringLiteral("-0.01")),
              QStringLiteral("9999999999999999.98"));
    // Ten lines that each just fit give a total that does not, and the total is then empty; one
    // such line alone keeps its fee.
    const QList<LabourCells> full(10, {"1", "9999999999999999.99", "1", "9999999999999999.99"});
    EXPECT_EQ(repair::LabourTotalsOf(full, 0).fee, QString());
    EXPECT_EQ(repair::LabourTotalsOf(full.mid(0, 1), 0).fee, QStringLiteral("9999999999999999.99"));
}

// Both the product of the three numbers and the fee text are checked: the fourth line is refused
// for its product although -16.16 would fit, the sixth for its text although 0.5 × 40 is small.
// The lines on rate and quantity use zero hours or a small rate, so that the fee passes and the
// check of the cells is reached.
TEST(LabourRules, ALineIsRefusedByItsFeeThenByTheFirstCellItsColumnCannotStore) {
    const struct {
        LabourCells line;
        const char* refused;  // nullptr: the line can be stored
    } cases[] = {
        {{"1", "9999999999999999.99", "1", "9999999999999999.99"}, nullptr},
        {{"99999999999999.9999", "0.01", "1", "1000000000000.00"}, nullptr},
        {{"1", "18446744073709.5517", "10000", "184467440737095517.00"}, "人工费超出可保存的最大金额"},
        {{"1", "18446744073709.5517", "10000", "-16.16"}, "人工费超出可保存的最大金额"},
        {{"99999999999999.9999", "9999999999999999.99", "9999999999999999.99", ""}, "人工费超出可保存的最大金额"},
        {{"0.5", "40", "1", "184467440737095517.00"}, "人工费超出可保存的最大金额"},
        {{"100000000000000", "0.01", "1", "1000000000000.00"}, "维修工时超出可保存的最大值 99999999999999.9999"},
        {{"0", "10000000000000000", "1", "0.00"}, "工时单价超出可保存的最大金额"},
        {{"0", "1", "1e17", "0.00"}, "数量超出可保存的最大值 9999999999999999.99"},
    };
    for (const auto& c : cases) {
        const std::optional<QString> refused = repair::LabourLineRefusal(c.line);
        if (!c.refused)
            EXPECT_EQ(refused, std::nullopt) << c.line.rate.toStdString();
        else
            EXPECT_TRUE(refused && refused->startsWith(QString::fromUtf8(c.refused)) &&
                        refused->endsWith(QStringLiteral("，本行未保存")))
                << refused.value_or(QStringLiteral("<none>")).toStdString();
    }
    // An empty fee cell does not get round the limit, since the product is worked out again. The
    // whole message is compared here, while the table looks at its beginning and end.
    EXPECT_EQ(repair::LabourLineRefusal({"1", "18446744073709.5517", "10000", ""}),
              QStringLiteral("人工费超出可保存的最大金额 9999999999999999.99，本行未保存"));
}

// The closing compares the lines a window saved as typed with the lines read
// back: each typed form must compare equal to itself stored, and no other.
TEST(LabourRules, ALineSavedAsTypedComparesEqualToItsStoredForm) {
    testsupport::TestDatabase database(QStringLiteral("INSERT INTO PG派工单 (编号) VALUES ('N1');"));
    // The forms that could differ after storing are an empty number against a 0, a number with
    // text behind it, blanks round a number, and an empty code or remark.
    const repair::LabourLineValues typed[] = {
        {"", "换灯管", "2", "45", "1", "90.00", ""},
        {"A1", "换开关", "0.125", "45.5", "3", "17.06", "夜间"},
        {"", "疏通", "1.5小时", "", " 2 ", "0.00", ""},
        {"", "零工", "", "0", "0", "", ""},
    };
    for (const repair::LabourLineValues& line : typed) {
        const auto added = repair::AddLabourLine(QStringLiteral("N1"), line);
        ASSERT_TRUE(added && *added) << line.name.toStdString();
    }
    const auto read = repair::ReadLabourLines(QStringLiteral("N1"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), std::size(typed));
    for (qsizetype i = 0; i < read->size(); ++i) {
        const repair::LabourLine& l = read->at(i);
        // Both sides go through LabourStoredForm, so a typed "45" and the value read back for it
        // meet in one form. The seven cells are copied out in the order LabourLineValues takes
        // them.
        const repair::LabourLineValues stored = repair::LabourStoredForm(
            {l.code, l.name, l.hours, l.rate, l.quantity, l.fee, l.remark});
        EXPECT_EQ(repair::LabourStoredForm(typed[i]), stored) << l.name.toStdString();
        repair::LabourLineValues other = typed[i];
        // No typed line has the quantity 4, so this change has to show. Without it, a form that
        // dropped the value altogether would pass the comparison above.
        other.quantity = QStringLiteral("4");
        EXPECT_NE(repair::LabourStoredForm(other), stored) << l.name.toStdString();
    }
}

// Later blanks belong to the name, as in 更换 水龙头. A text without a blank is all code and leaves the
// name empty.
TEST(LabourRules, APickedItemKeepsItsWholeNameOnlyTheCodeEndsAtTheFirstBlank) {
    const struct {
        const char *text, *code, *name;
    } cases[] = {
        {"0101 更换水龙头", "0101", "更换水龙头"},
        {"0101 更换 水龙头 (厨房)", "0101", "更换 水龙头 (厨房)"},
        {"0101", "0101", ""},
    };
    for (const auto& c : cases) {
        const repair::PickedItem item = repair::SplitItemText(QString::fromUtf8(c.text));
        EXPECT_EQ(item.code, QString::fromUtf8(c.code)) << c.text;
        EXPECT_EQ(item.name, QString::fromUtf8(c.name)) << c.text;
    }
}

// Office 01 has an ended rate and one in force (80); office 02 only one that
// starts tomorrow. Item 0101 carries a blank in its name; 0103 has ended and
// 0104 starts tomorrow; category 02 has no items. Order 00000007 has three
// lines; it and 00000008 and 00000009 are open.
const char* kFixture = R"sql(
INSERT INTO PG派工单 (编号, 是否销单) VALUES ('00000007', 0), ('00000008', 0), ('00000009', 0);
INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号) VALUES ('01', '翠湖花园', '0201'), ('02', '金桂苑', '0202');
INSERT INTO PG维修工时收费标准设置 (管理处代号, 工时单价, 设置日期, 终止日期) VALUES
    ('01', 40.00, '2024-01-01 00:00:00', '2026-03-17 00:00:00'),
    ('01', 80.00, '2026-03-18 00:00:00', NULL),
    ('02', 60.00, '2026-03-19 00:00:00', NULL);
INSERT INTO 维修项目类别 (编号, 名称) VALUES ('02', '电气'), ('01', '给排水');
INSERT INTO 维修项目工时设置 (类别编号, 编号, 名称, 工时, 设置日期, 终止日期, 使用次数) VALUES
    ('01', '0101', '更换 水龙头', 0.25, '2024-01-01 00:00:00', NULL, 5),
    ('01', '0102', '更换角阀', 0.50, '2024-01-01 00:00:00', NULL, 9),
    ('01', '0105', '疏通下水道', 1.00, '2024-01-01 00:00:00', '2026-03-18 00:00:00', 5),
    ('01', '0103', '更换软管', 0.30, '2022-01-01 00:00:00', '2026-03-17 00:00:00', 20),
    ('01', '0104', '更换阀门', 0.30, '2026-03-19 00:00:00', NULL, 30);
INSERT INTO PG维修人工费清单 (ID, 任务单编号, 维修项目代号, 维修项目, 维修工时, 工时单价, 数量, 人工费, 备注) VALUES
    (1, '00000007', '0102', '更换角阀', 0.5, 40, 1, 20, '厨房'),
    (2, '00000007', NULL, '手工项目', NULL, NULL, NULL, NULL, NULL),
    (3, '00000007', '0101', '更换 水龙头', 0.25, 60, 1, 15, NULL),
    (4, '00000008', '0101', '更换 水龙头', 0.25, 60, 1, 15, NULL);
)sql";

// Gives each test the panel inside a plain window, with the charge boxes as separate controls of
// that window. Actions go through mouse and keyboard, and the helpers turn the boxes, the use
// counts and the stored rows into texts that can be compared at one go.
class ClosingLabour : public ::testing::Test {
protected:
    ClosingLabour() : database(QString::fromUtf8(kFixture)) {}
    void SetUp() override {
        window.resize(1400, 900);
        for (int i = 0; i < 3; ++i) {
            text4[i] = new QLineEdit(&window);
            text9[i] = new QLineEdit(&window);
        }
        panel = new ClosingLabourPanel(&window);
        // In both sets of boxes the first takes the labour, the second holds the material and the
        // third their sum, as in 35.00 + 15.50 = 50.50. The panel has to know them before a load,
        // because loading already writes the labour and the sum.
        panel->setChargeBoxes(text4, text9);
        window.show();
        // What the window's charge boxes hold before the panel books into them.
        testsupport::retypeText(text4[1], QStringLiteral("15.50"));
        testsupport::retypeText(text9[1], QStringLiteral("15.50"));
    }

    platform::FlexGrid* grid() const { return panel->MSFlexGrid2; }
    // The rate is loaded for the order's office, since a picked item is charged with it. Pending
    // events are run after the panel is shown, so that later clicks and geometry checks meet a
    // finished layout.
    void open(const QString& number, const QString& office = QStringLiteral("01")) {
        panel->LoadOfficeLabourRate(office);
        panel->人工费列表(number);
        panel->showCentred();
        QApplication::processEvents();
    }
    // Enter in the cell editor after typing `text` over its content.
    void enter(const QString& text) {
        // Selecting the old content first makes the typed text replace it.
        panel->Text5->selectAll();
        testsupport::typeText(panel->Text5, text);
        QTest::keyClick(panel->Text5, Qt::Key_Return);
    }
    // The order is hours and labour total as shown on the panel, then labour and sum of each set
    // of charge boxes. The material boxes are left out.
    QStringList boxes() const {
        return {panel->Text23->text(), panel->Text8->text(), text4[0]->text(),
                text4[2]->text(),      text9[0]->text(),     text9[2]->text()};
    }
    // Sorted by item code, so 0101 is the first entry whatever its count.
    static QStringList uses() {
        return rowsOf(QStringLiteral("SELECT 编号, 使用次数 FROM 维修项目工时设置 ORDER BY 编号"));
    }
    // Values come as the database holds them, so a rate reads 80 where the grid shows 80.00.
    // Sorting by ID puts a newly added line last.
    static QStringList stored(const QString& number) {
        return rowsOf(
            QStringLiteral("SELECT ID, 任务单编号, 维修项目代号, 维修项目, 维修工时, 工时单价, 数量, 人工费, 备注 "
                           "FROM PG维修人工费清单 WHERE 任务单编号 = ? ORDER BY ID"),
            {number});
    }
    // Needs a line whose picker button Command15 is showing; the click on the node enables
    // Command24, which takes the item over.
    void pick(const QString& key) {
        QTest::mouseClick(panel->Command15, Qt::LeftButton);
        testsupport::clickNode(panel->TreeView2, key);
        QTest::mouseClick(panel->Command24, Qt::LeftButton);
    }

    // Stands before the window so that it is there first and goes last, after the window and the
    // panel in it.
    testsupport::TestDatabase database;
    // On this day office 01's rate of 80 begins, and item 0105, whose end date is the same day,
    // still counts as in force.
    testsupport::FixedClock clock{QStringLiteral("2026-03-18 10:20:30")};
    testsupport::ScriptedMessages messages;
    QWidget window;
    std::array<QLineEdit*, 3> text4{}, text9{};
    ClosingLabourPanel* panel = nullptr;
};

TEST_F(ClosingLabour, LoadingShowsTheLinesAndPutsTheirPlainSumIntoTheFeeBoxes) {
    open(QStringLiteral("00000007"));
    EXPECT_EQ(grid()->cols(), 9);
    EXPECT_EQ(grid()->textMatrix(0, 2), QStringLiteral("维修项目"));
    // The hidden ninth column carries the row's ID, by which the tests below tell a stored line
    // from a new one.
    EXPECT_EQ(grid()->colWidth(8), 0);
    // Null numbers show as 0, while a Null code or remark shows as an empty cell. The second line
    // therefore adds nothing to the hours or the fee.
    EXPECT_EQ(gridRows(grid()), (QStringList{"1|0102|更换角阀|0.50|40.00|1.00|20.00|厨房|1", "2||手工项目|0|0|0|0||2",
                                             "3|0101|更换 水龙头|0.25|60.00|1.00|15.00||3"}));
    // 0.75 hours: the load and the opening show no minimum.
    EXPECT_EQ(boxes(), (QStringList{"0.75", "35.00", "35.00", "50.50", "35.00", "50.50"}));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry().center(), window.rect().center());
    EXPECT_EQ(panel->Command1->text(), QStringLiteral("添加"));
    EXPECT_FALSE(panel->Command2->isEnabled());
    EXPECT_FALSE(panel->Command19->isEnabled());

    open(QStringLiteral("00000009"));
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(boxes(), (QStringList{"0", "0.00", "0.00", "15.50", "0.00", "15.50"}));
    // Leaving an addition on an empty grid: one hour at no rate.
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    // The second click on the same button cancels the addition. That recomputes the totals with
    // the minimum of one hour, unlike the load before it, which showed 0.
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(panel->Command1->text(), QStringLiteral("添加"));
    EXPECT_EQ(panel->Text23->text(), QStringLiteral("1.00"));
    EXPECT_EQ(panel->Text8->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ClosingLabour, TheTreeListsItemsInForceMostUsedFirstAndARatelessOfficeGivesZero) {
    panel->LoadRepairItemTree();
    // Categories are sorted by number, and 02 stays although it has no items. Within 01 the use
    // count decides, 9 before 5, and the tie between 0101 and 0105 falls to the smaller code. The
    // high counts of 0103 and 0104 do not help them, as neither is in force on this day.
    EXPECT_EQ(panel->TreeView2->keys(), (QStringList{"L01", "S0102", "S0101", "S0105", "L02"}));
    EXPECT_EQ(panel->TreeView2->text(QStringLiteral("S0101")), QStringLiteral("0101 更换 水龙头"));
    EXPECT_EQ(panel->TreeView2->text(QStringLiteral("L02")), QStringLiteral("02 电气"));

    EXPECT_EQ(panel->OfficeLabourRate(), QStringLiteral("0.00"));
    panel->LoadOfficeLabourRate(QStringLiteral("01"));
    EXPECT_EQ(panel->OfficeLabourRate(), QStringLiteral("80.00"));
    // Loading an office without a rate in force has to reset the 80.00 of the office before it.
    panel->LoadOfficeLabourRate(QStringLiteral("02"));
    EXPECT_EQ(panel->OfficeLabourRate(), QStringLiteral("0.00"));

    // A picked item of the rate-less office is charged 0.00, not office 01's rate.
    open(QStringLiteral("00000009"), QStringLiteral("02"));
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    pick(QStringLiteral("S0101"));
    // Picking fills code, name, hours and rate. Quantity and fee stay empty until a quantity is
    // entered.
    EXPECT_EQ(gridRows(grid(), 6), QStringList{"|0101|更换 水龙头|0.25|0.00||"});
}

TEST_F(ClosingLabour, AnAddedLineIsStoredOnceAndCountsOneUseOfItsItemOnly) {
    // Blanks round the order number are cut off: the line below is stored and found under
    // 00000009.
    open(QStringLiteral(" 00000009 "));
    const QStringList before = uses();
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    EXPECT_EQ(panel->Command1->text(), QStringLiteral("取消添加"));
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_TRUE(panel->Text5->isVisible());
    EXPECT_TRUE(panel->Command15->isVisible());
    EXPECT_TRUE(panel->Command19->isEnabled());
    EXPECT_FALSE(panel->Command2->isEnabled());

    QTest::mouseClick(panel->Command15, Qt::LeftButton);
    EXPECT_TRUE(panel->Picture7->isVisible());
    EXPECT_FALSE(panel->Command24->isEnabled());
    // A category is no item, so clicking one must leave the confirm button disabled.
    testsupport::clickNode(panel->TreeView2, QStringLiteral("L01"));
    EXPECT_FALSE(panel->Command24->isEnabled());
    pick(QStringLiteral("S0101"));
    EXPECT_FALSE(panel->Picture7->isVisible());
    // Hours and rate come from the pick, so the editor goes straight to the quantity.
    EXPECT_EQ(grid()->col(), 5);
    EXPECT_TRUE(panel->Text5->isVisible());
    enter(QStringLiteral("2"));
    // 0.5 hours in all: one hour at this line's rate. The fee boxes keep
    // the stored lines' totals until the line is saved.
    EXPECT_EQ(gridRows(grid()), QStringList{"|0101|更换 水龙头|0.25|80.00|2|40.00||"});
    EXPECT_EQ(boxes(), (QStringList{"1.00", "80.00", "0.00", "15.50", "0.00", "15.50"}));
    // Enter on the quantity skips the computed fee in column 6 and opens the remark.
    EXPECT_EQ(grid()->col(), 7);
    enter(QStringLiteral("厨房'1\";2"));
    EXPECT_FALSE(panel->Text5->isVisible());

    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    const QStringList lines = stored(QStringLiteral("00000009"));
    ASSERT_EQ(lines.size(), 1);
    // The database assigns the ID, so it is cut off for the comparison and reused below to show
    // that the next save updates this very row.
    const QString id = lines[0].section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(lines[0].section(QLatin1Char('|'), 1),
              QStringLiteral("00000009|0101|更换 水龙头|0.25|80|2|40|厨房'1\";2"));
    EXPECT_EQ(gridRows(grid()), QStringList{"1|0101|更换 水龙头|0.25|80.00|2|40.00|厨房'1\";2|" + id});
    EXPECT_EQ(panel->Command1->text(), QStringLiteral("添加"));
    EXPECT_TRUE(panel->Command2->isEnabled());
    QStringList after = before;
    // Saving a new line with an item code raises that item's count from 5 to 6 and leaves the
    // others alone.
    after.replace(0, QStringLiteral("0101|6"));
    EXPECT_EQ(uses(), after);

    // Saving it again writes the same row and counts nothing.
    clickCell(grid(), 1, 3);
    enter(QStringLiteral("1.5"));
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("00000009")),
              QStringList{id + "|00000009|0101|更换 水龙头|1.5|80|2|240|厨房'1\";2"});
    // Three hours pass the minimum, so the fee is the plain product 1.5 × 80 × 2 = 240.00, and
    // with the material 255.50. After the save the charge boxes agree with the panel.
    EXPECT_EQ(boxes(), (QStringList{"3.00", "240.00", "240.00", "255.50", "240.00", "255.50"}));
    EXPECT_EQ(uses(), after);

    // A line typed by hand: no code, no remark, no use counted.
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    clickCell(grid(), 2, 2);
    enter(QStringLiteral("清理 下水口；\"临时\""));
    // Hours and rate go in before the quantity, because Enter on the quantity refuses a line that
    // lacks either.
    for (const auto& [col, value] : {std::pair{3, "0.5"}, {4, "40"}, {5, "1"}}) {
        clickCell(grid(), 2, col);
        enter(QString::fromUtf8(value));
    }
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("00000009")).value(1).section(QLatin1Char('|'), 1),
              QStringLiteral("00000009|<null>|清理 下水口；\"临时\"|0.5|40|1|20|<null>"));
    EXPECT_EQ(uses(), after);
    // A fresh load shows that name and remark come back from the database with their quotes and
    // semicolons, not just from the grid.
    panel->人工费列表(QStringLiteral("00000009"));
    EXPECT_EQ(grid()->textMatrix(2, 2), QStringLiteral("清理 下水口；\"临时\""));
    EXPECT_EQ(grid()->textMatrix(1, 7), QStringLiteral("厨房'1\";2"));
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ClosingLabour, ALineWhoseTotalCannotBeStoredIsRefusedAndNothingIsWritten) {
    // 40 short of what 人工费 stores.
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE PG维修人工费清单 SET 人工费 = 9999999999999960 WHERE ID = 4")));
    open(QStringLiteral("00000008"));
    const QStringList before = stored(QStringLiteral("00000008"));
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    clickCell(grid(), 2, 2);
    enter(QStringLiteral("清理下水口"));
    for (const auto& [col, value] : {std::pair{3, "1"}, {4, "40"}, {5, "1"}}) {
        clickCell(grid(), 2, col);
        enter(QString::fromUtf8(value));
    }
    // The line itself fits, but 9999999999999960 + 40 is one cent above the limit. The message is
    // announced before the click because it comes up while the click is handled.
    messages.expect(repair::TotalTooLargeMessage(QStringLiteral("人工费合计")));
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().value(0).text,
              QStringLiteral("人工费合计超出可保存的最大金额 9999999999999999.99，本行未保存"));
    EXPECT_EQ(stored(QStringLiteral("00000008")), before);

    // The labour alone fits, but not with the material beside it.
    clickCell(grid(), 2, 4);
    // With a rate of 30 the labour comes to 9999999999999990.00 and fits, but adding the
    // material's 15.50 goes over. The refused line is still in the grid, so changing one cell is
    // enough to try again.
    enter(QStringLiteral("30"));
    messages.expect(repair::TotalTooLargeMessage(QStringLiteral("维修费合计")));
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(stored(QStringLiteral("00000008")), before);
}

// A line's own fee is shown whole and refused when 人工费 cannot store it;
// a fee of sixteen whole digits is read, shown and stored whole.
TEST_F(ClosingLabour, ALineWhoseOwnFeeCannotBeStoredIsRefusedAndALongOneIsStoredWhole) {
    open(QStringLiteral("00000009"));
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    clickCell(grid(), 1, 2);
    enter(QStringLiteral("清理下水口"));
    // Fills one line in the order hours, rate, quantity, so that the Enter on the quantity finds
    // the other two and computes the fee.
    const auto typeLine = [&](const char* hours, const char* rate, const char* quantity) {
        for (const auto& [col, value] : {std::pair{3, hours}, {4, rate}, {5, quantity}}) {
            clickCell(grid(), 1, col);
            enter(QString::fromUtf8(value));
        }
    };
    typeLine("1", "18446744073709.5517", "10000");
    EXPECT_EQ(grid()->textMatrix(1, 6), QStringLiteral("184467440737095517.00"));
    messages.expect(QStringLiteral("人工费超出可保存的最大金额 9999999999999999.99，本行未保存"));
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(stored(QStringLiteral("00000009")), QStringList());

    // The refused line is corrected in place and saved as the order's first row.
    typeLine("1", "9999999999999900", "1");
    EXPECT_EQ(grid()->textMatrix(1, 6), QStringLiteral("9999999999999900.00"));
    EXPECT_EQ(panel->Text8->text(), QStringLiteral("9999999999999900.00"));
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("00000009")).value(0).section(QLatin1Char('|'), 1),
              QStringLiteral("00000009|<null>|清理下水口|1|9999999999999900|1|9999999999999900|<null>"));
    EXPECT_EQ(boxes().mid(2), (QStringList{"9999999999999900.00", "9999999999999915.50", "9999999999999900.00",
                                           "9999999999999915.50"}));
    EXPECT_TRUE(messages.shown().size() == 1);
}

// Numbers stored or typed show whole, not cut on the left where they would
// read as other numbers; each order's lines size the columns afresh.
TEST_F(ClosingLabour, LongNumbersShowWholeAndEachOrderSizesItsOwnColumns) {
    // The stored fee is not hours × rate × quantity, and the grid is expected to show what is
    // stored rather than work it out again.
    ASSERT_TRUE(db::execute(
        QStringLiteral("INSERT INTO PG维修人工费清单 (ID, 任务单编号, 维修项目, 维修工时, 工时单价, 数量, 人工费)"
                       " VALUES (5, '00000010', N'高空作业', 100.25, 99999999.99, 1, 9999999999.00)")));
    const auto widths = [&] {
        QList<int> w;
        for (int c = repair::kLabourHours; c <= repair::kLabourFee; ++c)
            w << grid()->columnWidth(c);
        return w;
    };
    open(QStringLiteral("00000007"));
    // Order 00000007 has short numbers, so its widths serve as the standard that must return after
    // the wide order has been shown.
    const QList<int> designed = widths();
    open(QStringLiteral("00000010"));
    EXPECT_EQ(gridRows(grid()), QStringList({"1||高空作业|100.25|99999999.99|1.00|9999999999.00||5"}));
    EXPECT_EQ(testsupport::cutTexts(grid(), 1), QStringList());

    open(QStringLiteral("00000007"));
    EXPECT_EQ(widths(), designed);
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    clickCell(grid(), 4, repair::kLabourName);
    enter(QStringLiteral("高空作业"));
    clickCell(grid(), 4, repair::kLabourHours);
    enter(QStringLiteral("1000000.25"));
    clickCell(grid(), 4, repair::kLabourRate);
    enter(QStringLiteral("99999999.99"));
    // The editor lies over its widened cell.
    EXPECT_EQ(panel->Text5->geometry(), platform::CellRectIn(*grid(), 4, repair::kLabourRate, panel));
    clickCell(grid(), 4, repair::kLabourQuantity);
    enter(QStringLiteral("10"));
    // 1000000.25 × 99999999.99 × 10 is 1000000249899999.975, rounded to .98. Adding the 35.00 of
    // the stored lines gives the total checked in Text8.
    EXPECT_EQ(grid()->textMatrix(4, repair::kLabourFee), QStringLiteral("1000000249899999.98"));
    EXPECT_EQ(testsupport::cutTexts(grid(), 1), QStringList());
    // The fee box shows the total whole, not its last digits.
    QLineEdit* fee = panel->Text8;
    EXPECT_EQ(fee->text(), QStringLiteral("1000000249900034.98"));
    // Compares the width of the drawn text with the width the whole text needs. A box that is too
    // narrow would draw less; two pixels are allowed for the edges.
    EXPECT_GE(testsupport::boxTextInk(fee), fee->fontMetrics().tightBoundingRect(fee->text()).width() - 2)
        << "box " << fee->width() << " px wide";
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ClosingLabour, ARemarkTypedWithoutEnterIsStoredWithItsLine) {
    open(QStringLiteral("00000009"));
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    pick(QStringLiteral("S0101"));
    enter(QStringLiteral("2"));
    ASSERT_EQ(grid()->col(), 7);
    panel->Text5->selectAll();
    testsupport::typeText(panel->Text5, QStringLiteral("厨房"));
    // The editor is still open here, so the save has to take the remark out of it first.
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("00000009")).value(0).section(QLatin1Char('|'), 1),
              QStringLiteral("00000009|0101|更换 水龙头|0.25|80|2|40|厨房"));

    // Typed on a stored line, then another line is clicked: the remark stays for 确定.
    open(QStringLiteral("00000007"));
    clickCell(grid(), 3, 7);
    testsupport::typeText(panel->Text5, QStringLiteral("阳台"));
    // Leaving the line puts the open remark into its cell but does not store it.
    clickCell(grid(), 1, 3);
    EXPECT_EQ(grid()->textMatrix(3, 7), QStringLiteral("阳台"));
    clickCell(grid(), 3, 1);
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("00000007")).value(2).section(QLatin1Char('|'), 8), QStringLiteral("阳台"));
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ClosingLabour, EnterAndSaveRefuseIncompleteLinesWithTheirMessages) {
    open(QStringLiteral("00000009"));
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    messages.expect(QStringLiteral("请输入维修项目"));
    QTest::mouseClick(panel->Command19, Qt::LeftButton);

    clickCell(grid(), 1, 2);
    enter(QStringLiteral("换锁"));
    // Quantity is tried with hours and rate both empty. The hours are asked for first and the
    // editor jumps to them, with no fee computed.
    clickCell(grid(), 1, 5);
    messages.expect(QStringLiteral("维修工时不能为空，请填写维修工时！"));
    enter(QStringLiteral("1"));
    EXPECT_EQ(grid()->col(), 3);
    EXPECT_TRUE(panel->Text5->isVisible());
    EXPECT_EQ(grid()->textMatrix(1, 6), QString()) << "nothing computed";
    enter(QStringLiteral("0.5"));
    // The save has its own check with one message for the three numbers; here the hours are
    // filled, but rate and quantity are not.
    messages.expect(QStringLiteral("请完整输入工时、工时单价及数量"));
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    clickCell(grid(), 1, 5);
    messages.expect(QStringLiteral("工时单价不能为空，请填写工时单价！"));
    enter(QStringLiteral("1"));
    EXPECT_EQ(grid()->col(), 4);

    // Number cells take digits and one point; the remark takes anything.
    messages.expect(QStringLiteral("只能输入数字和小数点"));
    messages.expect(QStringLiteral("小数点已经存在"));
    // The x and the second point are each refused with a message, in that order, and the other
    // keys go in, which leaves 40.5.
    enter(QStringLiteral("4x0.5."));
    EXPECT_EQ(grid()->textMatrix(1, 4), QStringLiteral("40.5"));
    clickCell(grid(), 1, 7);
    enter(QStringLiteral("ab."));
    EXPECT_EQ(grid()->textMatrix(1, 7), QStringLiteral("ab."));
    // No editor on the fee.
    clickCell(grid(), 1, 6);
    EXPECT_FALSE(panel->Text5->isVisible());
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(stored(QStringLiteral("00000009")).isEmpty());
}

TEST_F(ClosingLabour, DeletingRecomputesWithTheFirstLinesRateAndEmptiesToZero) {
    open(QStringLiteral("00000007"));
    clickCell(grid(), 2, 1);
    EXPECT_TRUE(panel->Command2->isEnabled());
    QTest::mouseClick(panel->Command2, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("00000007")).size(), 2);
    // The lines left over keep the numbers they were loaded with, so the second one still shows 3.
    EXPECT_EQ(gridRows(grid(), 1), (QStringList{"1|0102", "3|0101"}));
    // 0.5 @ 40 and 0.25 @ 60: one hour at the first line's rate.
    EXPECT_EQ(boxes(), (QStringList{"1.00", "40.00", "40.00", "55.50", "40.00", "55.50"}));
    EXPECT_FALSE(panel->Text5->isVisible());

    for (int i = 0; i < 2; ++i) {
        // The line below moves up after each deletion, so row 1 is the right one both times.
        clickCell(grid(), 1, 1);
        QTest::mouseClick(panel->Command2, Qt::LeftButton);
    }
    EXPECT_TRUE(stored(QStringLiteral("00000007")).isEmpty());
    EXPECT_EQ(stored(QStringLiteral("00000008")).size(), 1);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_FALSE(panel->Command2->isEnabled());
    // Deleting the last line leaves zero hours. The minimum of one hour that a cancelled addition
    // shows on an empty grid does not apply here.
    EXPECT_EQ(boxes(), (QStringList{"0.00", "0.00", "0.00", "15.50", "0.00", "15.50"}));
}

TEST_F(ClosingLabour, AddingIsDroppedByClickingAnotherLineAndASaveOfALineDeletedElsewhereSaysSo) {
    open(QStringLiteral("00000007"));
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    clickCell(grid(), 4, 2);
    EXPECT_EQ(grid()->rows(), 5) << "a click on the new line keeps it";
    EXPECT_FALSE(panel->Command2->isEnabled());
    // Choosing a stored line ends the addition: the unsaved row disappears and the add button gets
    // its first caption back.
    clickCell(grid(), 1, 2);
    EXPECT_EQ(grid()->rows(), 4);
    EXPECT_EQ(panel->Command1->text(), QStringLiteral("添加"));
    EXPECT_TRUE(panel->Command2->isEnabled());
    EXPECT_TRUE(panel->Command19->isEnabled());

    // Removes the row behind the panel's back, as another user would; the grid still shows it with
    // its ID.
    ASSERT_TRUE(db::execute(QStringLiteral("DELETE FROM PG维修人工费清单 WHERE ID = 1")));
    enter(QStringLiteral("更换角阀门"));
    messages.expect(repair::kLabourLineGone);
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    EXPECT_TRUE(messages.done());
    // The save must not bring the deleted line back as a new row, so just the two others remain.
    EXPECT_EQ(stored(QStringLiteral("00000007")).size(), 2);
}

// 保存 takes what the open editor holds as Enter does, its checks included,
// and the totals it leaves are those of the stored lines.
TEST_F(ClosingLabour, SaveTakesTheOpenEditorAsEnterAndLeavesTheTotalsOfTheStoredLines) {
    open(QStringLiteral("00000007"));
    clickCell(grid(), 1, 5);
    panel->Text5->selectAll();
    testsupport::typeText(panel->Text5, QStringLiteral("3"));
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("00000007")).value(0), QStringLiteral("1|00000007|0102|更换角阀|0.5|40|3|60|厨房"));
    EXPECT_EQ(boxes(), (QStringList{"1.75", "75.00", "75.00", "90.50", "75.00", "90.50"}));
    EXPECT_TRUE(panel->人工费清单保存完整性());

    // Line 3 edited and not saved while line 1 is saved again: line 3 counts as stored.
    clickCell(grid(), 3, 3);
    enter(QStringLiteral("2"));
    EXPECT_EQ(boxes(), (QStringList{"3.50", "180.00", "75.00", "90.50", "75.00", "90.50"}));
    EXPECT_FALSE(panel->人工费清单保存完整性());
    clickCell(grid(), 1, 7);
    testsupport::typeText(panel->Text5, QStringLiteral("阳台"));
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("00000007")).value(0).section(QLatin1Char('|'), 8), QStringLiteral("阳台"));
    EXPECT_EQ(boxes(), (QStringList{"1.75", "75.00", "75.00", "90.50", "75.00", "90.50"}));
    EXPECT_FALSE(panel->人工费清单保存完整性());

    // A quantity typed on a line without hours: Enter's message, nothing written.
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    clickCell(grid(), 4, 2);
    enter(QStringLiteral("换锁"));
    clickCell(grid(), 4, 5);
    panel->Text5->selectAll();
    testsupport::typeText(panel->Text5, QStringLiteral("1"));
    messages.expect(QStringLiteral("维修工时不能为空，请填写维修工时！"));
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    EXPECT_TRUE(messages.done());
    // The refused save leads the user to the missing hours, just as Enter would have done.
    EXPECT_EQ(grid()->col(), 3);
    EXPECT_EQ(stored(QStringLiteral("00000007")).size(), 3);
}

}  // namespace
