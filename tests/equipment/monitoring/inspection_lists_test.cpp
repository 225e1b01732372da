// 设备巡检记录查看: the query with its conditions and messages, the full
// list, the photo marks and the abnormal list with its orders' states.
#include <gtest/gtest.h>

#include <QPushButton>

#include "inspection_fixture.h"
#include "platform/msg_box.h"

namespace {

using equipment_test::Jpeg;
using equipment_test::ViewerTest;
using testsupport::click;
using testsupport::gridRows;
using testsupport::rowsOf;

// Colour of the conclusion in column 10 of a row judged abnormal.
const QColor kRed(255, 0, 0);

// D1's records of 03-17 and 03-18: P2 (category 01) before P1 (0101).
const QStringList kFullList = {
    "1|P2\r\n风机| |机电|1|转速|>=0.2|0.1|李四|2026-03-18 09:00:00|不符 ↓|额定转速||",
    "2|P1\r\n水泵|泵房|水泵|1|压力|5-10|12|张三|2026-03-17 08:00:00|不符 ↑|MPa||",
    "2|P1\r\n水泵|泵房|水泵|2|指示灯|亮|异常|李四|2026-03-17 08:05:00|异常|||",
    "2|P1\r\n水泵|泵房|水泵|3|声音|正常|无异响平稳|张三|2026-03-17 08:10:00|正常|||",
    "2|P1\r\n水泵|泵房|水泵|4|压力|5-10|7|李四|2026-03-18 07:00:00|正常|MPa||",
};

// Of the nine seeded records five remain: 17 and 19 miss the period, while 16 and 18 belong to D3
// and D2. The line breaks stored in record 13's reading and in item 4's description are gone from
// the cells.
TEST_F(ViewerTest, TheQueryListsTheTickedDepartmentsRecordsOfThePeriodJudged) {
    openViewer();
    query();
    // The second argument is the last column compared, so this covers columns 0 to 13; the data
    // type in column 14 is checked on its own.
    EXPECT_EQ(gridRows(full(), 13), kFullList);
    EXPECT_EQ(full()->textMatrix(1, 14), "Numeric");
    // Row data holds the record's ID, which ties a row to its record whatever the sort order.
    EXPECT_EQ(full()->rowData(1).toLongLong(), 14);
    EXPECT_EQ(full()->rowData(5).toLongLong(), 15);
    // Row 1 reads 0.1 against >=0.2, and row 3 is a Boolean item read as false.
    EXPECT_EQ(full()->cellForeColor(1, 10), kRed);
    EXPECT_EQ(full()->cellForeColor(3, 10), kRed);
    EXPECT_NE(full()->cellForeColor(4, 10), kRed);  // a String item is never abnormal
    // Record 15 reads 7, inside 5-10.
    EXPECT_NE(full()->cellForeColor(5, 10), kRed);
    EXPECT_FALSE(child<QFrame>(w, "Picture7")->isVisible());
    EXPECT_TRUE(full()->isVisible());
    EXPECT_FALSE(abnormal()->isVisible());
}

// The steps build on each other in one window: two refusals, a query that fills the list, then an
// empty result that must leave the filled list alone.
TEST_F(ViewerTest, RefusalsAndAnEmptyResultKeepTheListsAsTheyWere) {
    openViewer();
    click(w, "Command4");
    // Nothing is ticked yet. The expected text is set before the click that raises the message.
    messages.expect("请选择部门");
    click(w, "Command10");
    ASSERT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().at(0).icon, platform::MsgIcon::None);

    tickDepartment("D1");
    // Option2 selects by single piece, and with no piece ticked the query is refused even though a
    // department is chosen.
    click(w, "Option2");
    messages.expect("请勾选单台设备!");
    click(w, "Command10");
    ASSERT_TRUE(messages.done());
    // shown() keeps the earlier messages, so the second refusal is at index 1.
    EXPECT_EQ(messages.shown().at(1).icon, platform::MsgIcon::Information);
    EXPECT_EQ(messages.shown().at(1).title, "系统提示");

    click(w, "Option1");
    click(w, "Command10");
    // The header and D1's five records. The last step needs this filled list to prove that it is
    // kept.
    ASSERT_EQ(full()->rows(), 6);

    // A first day after the last finds nothing, and the list stays.
    click(w, "Command4");
    setPeriod(QDate(2026, 3, 18), QDate(2026, 3, 17));
    messages.expect("没有满足条件的设备巡检记录！");
    click(w, "Command10");
    ASSERT_TRUE(messages.done());
    EXPECT_EQ(gridRows(full(), 13), kFullList);
    // An empty result leaves the panel open for another try, whereas a query that finds rows hides
    // it.
    EXPECT_TRUE(child<QFrame>(w, "Picture7")->isVisible());
}

TEST_F(ViewerTest, CategoriesEquipmentNamesPlacesAndInspectorsNarrowTheList) {
    grantAllDepartments();
    // The quote, semicolon and blank must reach the query as part of one name, since names are
    // split at commas only.
    ASSERT_TRUE(db::execute("UPDATE 检查记录 SET 检查人 = ? WHERE ID = 15", {QStringLiteral("O'Neil; 王")}));
    openViewer();
    click(w, "Command4");
    tickDepartment("D1");
    // Ticking the category ticks P1 below it. This tick stays on through the whole table of cases,
    // so each condition narrows P1's records 11, 12, 13 and 15 further.
    testsupport::tickNode(equipmentTree(), "T0101");
    click(w, "Command10");
    EXPECT_EQ(gridRows(full(), 0).size(), 4);  // P1's four rows; D3's gate has its own 管理处

    // One condition: the check box that turns it on, its text box, the text typed and the record
    // IDs expected in list order. No IDs means that the query must answer with the message that
    // nothing was found.
    struct Case {
        const char* check;
        const char* box;
        QString text;
        QList<qint64> ids;
    } cases[] = {
        {"Check4", "Text2", "O'Neil; 王，张三", {11, 13, 15}},
        {"Check4", "Text2", "", {11, 12, 13, 15}},  // ticked without names: anyone
        {"Check7", "Text1", " 水 ", {11, 12, 13, 15}},
        {"Check7", "Text1", "泵'; --", {}},
        {"Check8", "Text3", "泵房", {11, 12, 13, 15}},
    };
    auto* conditions = child<QFrame>(w, "Picture7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Matters in the first round, where the query above has hidden the panel. Later rounds
        // find it open, and another click on the toggle would close it.
        if (!conditions->isVisible())
            click(w, "Command4");
        // The check goes first because it enables the box for typing.
        click(w, c.check);
        auto* edit = child<QLineEdit>(w, c.box);
        // A box keeps its text when its check is cleared, so what an earlier case typed has to be
        // removed.
        edit->clear();
        testsupport::typeText(edit, c.text);
        if (c.ids.isEmpty())
            messages.expect("没有满足条件的设备巡检记录！");
        click(w, "Command10");
        ASSERT_TRUE(messages.done());
        if (!c.ids.isEmpty()) {
            QList<qint64> ids;
            // Row 0 is the header.
            for (int r = 1; r < full()->rows(); ++r)
                ids << full()->rowData(r).toLongLong();
            EXPECT_EQ(ids, c.ids);
            // The successful query hid the panel; it must be open again for the check below to be
            // clicked.
            click(w, "Command4");
        }
        // Clears the condition so that the next case is tested with its own condition alone.
        click(w, c.check);
    }
    // By equipment: only the ticked piece.
    click(w, "Option2");
    // Clearing the category clears P1 with it, which leaves P2 as the one ticked piece.
    testsupport::tickNode(equipmentTree(), "T0101", false);
    testsupport::tickNode(equipmentTree(), "SP2");
    click(w, "Command10");
    EXPECT_EQ(gridRows(full(), 1), QStringList{"1|P2\r\n风机"});
}

// The code 'SP 1' holds a blank and itself begins with the S that marks equipment keys. Its key is
// "SSP 1", and a code cut at the blank or stripped of both letters would not find the record.
TEST_F(ViewerTest, APieceWhoseCodeHoldsABlankIsChosenByItsWholeCode) {
    ASSERT_TRUE(
        db::execute("INSERT INTO 设备 (编号, 名称, 类型, 部门编号, 安放地点)"
                    " VALUES ('SP 1', N'软水泵', '0101', 'D1', N'泵房')"));
    ASSERT_TRUE(db::execute(
        "INSERT INTO 设备监控项目 (ID, 设备编号, 监控项目, 数据类型) VALUES (8, 'SP 1', N'硬度', 'String')"));
    ASSERT_TRUE(
        db::execute("INSERT INTO 检查记录 (ID, 分类标识, 管理处, 对象, 内容编号, 检查情况, 检查人, 检查时间)"
                    " VALUES (20, N'设备巡检', 'D1', N'硬度', 'SP 1', N'合格', N'张三', '2026-03-18 08:00:00')"));
    openViewer();
    click(w, "Command4");
    tickDepartment("D1");
    click(w, "Option2");
    testsupport::tickNode(equipmentTree(), "SSP 1");
    click(w, "Command10");
    EXPECT_EQ(gridRows(full(), 1), QStringList{"1|SP 1\r\n软水泵"});
}

// Unticking disables a box but keeps its text, so ticking it again brings the condition back as
// typed.
TEST_F(ViewerTest, NameAndPlaceBoxesFollowTheirChecks) {
    openViewer();
    click(w, "Command4");
    EXPECT_FALSE(child<QLineEdit>(w, "Text1")->isEnabled());
    click(w, "Check7");
    EXPECT_TRUE(child<QLineEdit>(w, "Text1")->isEnabled());
    testsupport::type(w, "Text1", "泵");
    click(w, "Check7");
    EXPECT_FALSE(child<QLineEdit>(w, "Text1")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), "泵");
    click(w, "Check8");
    EXPECT_TRUE(child<QLineEdit>(w, "Text3")->isEnabled());
}

TEST_F(ViewerTest, ARecordWithPhotosIsMarkedOnceInBlue) {
    // Three photos on one record must still give one row and one mark; a plain join to the
    // attachments would list the record three times.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(db::execute("INSERT INTO 检查记录附件 (记录ID, 内容) VALUES (11, ?)", {Jpeg(40 + i)}));
    // A second item of the same name matches record 11 twice: only the upper row is marked.
    ASSERT_TRUE(
        db::execute("INSERT INTO 设备监控项目 (设备编号, 监控项目, 标准值, 数据类型) VALUES "
                    "('P1', N'压力', '1-20', 'Numeric')"));
    openViewer();
    query();
    QStringList marks;
    for (int r = 1; r < full()->rows(); ++r)
        marks << QString::number(full()->rowData(r).toLongLong()) + QLatin1Char(':') + full()->textMatrix(r, 12);
    // Records 11 and 15 are both readings of 压力 and so appear twice each, once per item of that
    // name. Record 11's photo mark stands on the upper of its two rows.
    EXPECT_EQ(marks, QStringList({"14:", "11:查看图片", "11:", "12:", "13:", "15:", "15:"}));
    EXPECT_EQ(full()->cellForeColor(2, 12), QColor(0, 0, 255));
}

TEST_F(ViewerTest, TheAbnormalListNumbersItsEquipmentAndShowsTheOrdersStates) {
    // One order for each state. The first has both a void date and a closing date, so it also
    // shows that voided wins over closed.
    ASSERT_TRUE(db::execute(
        "INSERT INTO PG派工单 (编号, 流水号, 撤消时间, 销单日期, 派工日期) VALUES "
        "('00000001', 1, '2026-03-18 08:00:00', '2026-03-18 08:00:00', NULL), ('00000002', 2, NULL, "
        "'2026-03-18 08:00:00', NULL), ('00000003', 3, NULL, NULL, '2026-03-18 08:00:00'), ('00000004', 4, NULL, NULL, NULL)"));
    // Readings 1 and 20 fall below and above 5-10, which gives P1 two more abnormal rows, one in
    // each direction.
    ASSERT_TRUE(
        db::execute("INSERT INTO 检查记录 (ID, 管理处, 对象, 内容编号, 检查情况, 检查人, 检查时间) VALUES "
                    "(21, 'D1', N'压力', 'P1', '1', N'张三', '2026-03-17 09:00:00'), "
                    "(22, 'D1', N'压力', 'P1', '20', N'张三', '2026-03-17 10:00:00')"));
    struct Link {
        int record;
        const char* order;
    } links[] = {{14, "00000001"}, {11, "00000002"}, {12, "00000003"}, {21, "00000004"}, {22, "00000099"}};
    // Order 00000099 does not exist, so record 22 shows its number with an empty state.
    for (const Link& l : links)
        ASSERT_TRUE(db::execute("UPDATE 检查记录 SET 派工单编号 = ? WHERE ID = ?", {QString(l.order), l.record}));
    openViewer();
    query();
    // P1's rows are numbered 1, 2, 4 and 5: they keep the numbers of the full list, where the
    // normal reading of 声音 is number 3.
    EXPECT_EQ(gridRows(abnormal()),
              QStringList(
                  {"1|P2\r\n风机| |机电|1|转速|>=0.2|0.1|李四|2026-03-18 09:00:00|不符 ↓|额定转速||00000001|已作废撤消",
                   "2|P1\r\n水泵|泵房|水泵|1|压力|5-10|12|张三|2026-03-17 08:00:00|不符 ↑|MPa||00000002|已销单",
                   "2|P1\r\n水泵|泵房|水泵|2|指示灯|亮|异常|李四|2026-03-17 08:05:00|异常|||00000003|已派工",
                   "2|P1\r\n水泵|泵房|水泵|4|压力|5-10|1|张三|2026-03-17 09:00:00|不符 ↓|MPa||00000004|未派工",
                   "2|P1\r\n水泵|泵房|水泵|5|压力|5-10|20|张三|2026-03-17 10:00:00|不符 ↑|MPa||00000099|"}));
    for (int r = 1; r < abnormal()->rows(); ++r) {
        EXPECT_NEAR(abnormal()->rowHeight(r), 640, 15);  // whole pixels
        EXPECT_EQ(abnormal()->cellForeColor(r, 10), kRed);
    }
    // Row data is the record ID in this list too.
    EXPECT_EQ(abnormal()->rowData(3).toLongLong(), 12);

    // 统计后筛选异常 switches the lists.
    click(w, "Check1");
    EXPECT_TRUE(abnormal()->isVisible());
    EXPECT_FALSE(full()->isVisible());
    click(w, "Check1");
    EXPECT_TRUE(full()->isVisible());
}

TEST_F(ViewerTest, WithoutAbnormalRowsTheAbnormalListHoldsItsHeaderOnly) {
    // Against >=0.2 a reading of 0.3 is normal, and the other record of that day reads 7 within
    // 5-10, so nothing abnormal is left.
    ASSERT_TRUE(db::execute("UPDATE 检查记录 SET 检查情况 = '0.3' WHERE ID = 14"));
    openViewer();
    // Ticked before the query, so the abnormal list must be the one shown even when it turns out
    // empty.
    click(w, "Check1");
    click(w, "Command4");
    // The same day at both ends covers that whole day: records 14 and 15 are found, and the one at
    // midnight of 03-19 is not.
    setPeriod(QDate(2026, 3, 18), QDate(2026, 3, 18));
    tickDepartment("D1");
    click(w, "Command10");
    EXPECT_EQ(full()->rows(), 3);
    EXPECT_EQ(abnormal()->rows(), 1);
    EXPECT_TRUE(abnormal()->isVisible());
}

}  // namespace
