// The print-format window before printing: which formats it offers a caller,
// and the print data it prepares from the chosen format.
#include <gtest/gtest.h>

#include <QComboBox>

#include "output/print_control_window.h"
#include "print_test_support.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"

namespace {

using output::frm打印控制;
using printtest::ElementRow;
using printtest::FormatRow;

using printtest::printWith;

// Checks the print-format window against a scripted database, from the caller's tag to the
// finished print data. Each test builds a fixture text, opens a TestDatabase on it, and then has
// printWith hand the window to a lambda that inspects it. PrintWindow reads the offered names from
// the window's combo box, and PreparedData adds two formats with their elements and the rows they
// query. The database has to be there before printWith runs, because both the offer and the print
// data come from its tables.
class PrintWindow : public ::testing::Test {
protected:
    // Returns the names in the combo box's own order, so comparisons check order as well as
    // content. The window must own a child named "Combo1", as the pointer is used without a check.
    static QStringList offered(const frm打印控制* w) {
        QStringList names;
        auto* combo = w->findChild<QComboBox*>("Combo1");
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    }
};

TEST_F(PrintWindow, OffersTheFormatsOfTheCallerAndItsDepartment) {
    QString fixture;
    struct F {
        const char* name;
        const char* dept;  // nullptr: Null
        const char* window;
    } formats[] = {
        {"格式A", nullptr, "frm报修接待"}, {"格式B", "0101,0201", "frm报修接待"}, {"格式C", "0202", "frm报修接待"},
        {"格式D", "空", "frm报修接待"},    {"格式E", nullptr, "frm维修中心派工"}, {"格式F", "101", "frm报修接待"},
    };
    int id = 0;
    for (const F& f : formats) {
        FormatRow row;
        // Ids run from 1 in table order, and the expected lists below name the formats in that
        // same order.
        row.id = ++id;
        row.name = f.name;
        row.dept = f.dept ? QString(f.dept) : QString();
        row.window = f.window;
        fixture += printtest::formatInsert(row);
    }
    testsupport::TestDatabase database(fixture);
    testsupport::ScriptedMessages boxes;
    // A tag is a window name, a blank and a department. "01" is found in both "0101,0201" and
    // "101", so it brings 格式B and 格式F, while 格式A with its Null department comes with each
    // department of its window.
    struct Case {
        QString tag;
        QStringList offered;
    } cases[] = {
        {"frm报修接待 0201", {"格式A", "格式B"}},
        {"frm报修接待 01", {"格式A", "格式B", "格式F"}},  // contained anywhere in 使用部门
        {"frm报修接待 空", {"格式A", "格式D"}},
        {"frm维修中心派工 0202", {"格式E"}},
        {"报修接待 0202", {"格式A", "格式C"}},  // the window name is contained too
        {"frm报修接待", {}},                    // no blank: no department, nothing offered
    };
    for (const Case& c : cases) {
        printWith(c.tag, "{}编号|@|'1'",
                  [&c](frm打印控制* w) { EXPECT_EQ(offered(w), c.offered) << c.tag.toStdString(); });
    }
}

class PreparedData : public PrintWindow {
protected:
    // Both formats share queries and band heights and differ in id, name and elements, so a
    // difference between their print data comes from the elements alone.
    static QString fixture() {
        FormatRow a;
        a.id = 1;
        a.name = "格式A";
        a.sql = "SELECT 编号, 报修人, 接待人 FROM PG派工单 WHERE 编号 = &【编号】&";
        // 金额 is selected although no 列表字段 names it: the totals need it. The order by 序 fixes the
        // row order the test expects.
        a.lsql = "SELECT 名称, 备注, 金额\r\nFROM 测试明细 WHERE 单号 = &【编号】& ORDER BY 序";
        a.head = 40;
        a.row = 10;
        a.foot = 30;
        FormatRow b = a;
        b.id = 2;
        b.name = "格式B";
        // The 100 under 00000002 guards the parameter: if the list query ignored it, the total
        // would be 114.75 instead of 14.75.
        return QStringLiteral(
                   "CREATE TABLE 测试明细 (单号 varchar(20), 序 int, 名称 varchar(50), 备注 varchar(50), 金额 decimal(18,2));"
                   "INSERT INTO 测试明细 VALUES ('00000001', 1, '阀门', 'A┇B', 12.5), ('00000001', 2, '软管', NULL, NULL),"
                   " ('00000001', 3, '胶带', '', 2.25), ('00000002', 1, '其它', '', 100);"
                   "INSERT INTO PG派工单 (编号, 报修人, 接待人) VALUES ('00000001', '张伟', '王秀英'), ('00000002', '李娜', '刘芳');") +
               printtest::formatInsert(a) +
               printtest::elementInserts(
                   1,
                   {
                       {.kind = "字段", .content = "编号"},
                       {.kind = "字段", .content = ""},
                       {.kind = "底部字段", .content = "接待人"},
                       {.kind = "列表文字", .content = "元"},
                       {.kind = "序号"},
                       {.kind = "列表字段", .content = "名称"},
                       {.kind = "列表字段", .content = "备注"},
                       {.kind = "列表字段", .content = ""},
                       {.kind = "列表线段", .T = 0, .L = 10, .W = 10, .H = 50, .size = "2", .font = "1"},
                       {.kind = "列表线段", .T = 0, .L = 10, .W = 190, .H = 0, .size = "3", .font = "2"},
                       {.kind = "列表线段", .T = 0, .L = 10, .W = 20, .H = 5, .size = "1", .font = "1"},
                       {.kind = "列表线段", .T = 3, .L = 50, .W = 50, .H = 3, .size = "1", .font = "1"},
                       {.kind = "合计", .content = "金额"},
                       {.kind = "底部合计", .content = "金额"},
                       {.kind = "文字", .content = "说明"},
                   }) +
               printtest::formatInsert(b) +
               printtest::elementInserts(
                   2, {{.kind = "列表文字", .content = "元"}, {.kind = "序号"}, {.kind = "字段", .content = "报修人"}});
    }
};

TEST_F(PreparedData, SortsTheElementsAndRunsBothQueriesWithTheParameter) {
    testsupport::TestDatabase database(fixture());
    testsupport::ScriptedMessages boxes;
    printWith("frm报修接待 0201", "{}编号|@|'00000001'", [&boxes](frm打印控制* w) {
        const output::PrintData& d = w->printData();
        // The parameter keeps the caller's quotes here, yet the query finds 00000001 because the
        // quotes are stripped when the value is bound.
        EXPECT_EQ(d.PrintParameters, (QList<output::PrintParameter>{{"编号", "'00000001'"}}));
        // The 字段 element with empty content adds no header field.
        EXPECT_EQ(d.HeaderFields, QStringList{"编号"});
        EXPECT_EQ(d.HeaderValues, QStringList{"00000001"});
        EXPECT_EQ(d.FooterFields, QStringList{"接待人"});
        EXPECT_EQ(d.FooterValues, QStringList{"王秀英"});
        // The empty 列表字段 is missing here but still counts as a column below: two fields, five
        // columns. Null and '' both arrive as empty text.
        EXPECT_EQ(d.ListFields, (QStringList{"名称", "备注"}));
        // A value holding "┇" stays in its own column.
        EXPECT_EQ(d.ListRows, (QList<QStringList>{{"阀门", "A┇B"}, {"软管", ""}, {"胶带", ""}}));
        QStringList columnKinds;
        for (const output::PrintElement& e : d.ListColumns)
            columnKinds << e.类别;
        EXPECT_EQ(columnKinds, (QStringList{"列表文字", "序号", "列表字段", "列表字段", "列表字段"}));
        // List lines take the style from 字号 and the width from 字体; a slanted one is dropped.
        ASSERT_EQ(d.ListVerticalLines.size(), 2);
        // W and H hold the end point, not a size: L 10 to W 10 is vertical. The line from (50, 3)
        // to (50, 3) is a single point and counts as vertical only. 字号 2 gives style 1, and 字体 1
        // gives width 4.
        EXPECT_EQ(d.ListVerticalLines[0].L, 10);
        EXPECT_EQ(d.ListVerticalLines[0].style, 1);
        EXPECT_EQ(d.ListVerticalLines[0].width, 4);
        EXPECT_EQ(d.ListVerticalLines[1].L, 50);
        ASSERT_EQ(d.ListHorizontalLines.size(), 1);
        EXPECT_EQ(d.ListHorizontalLines[0].W, 190);
        EXPECT_EQ(d.ListHorizontalLines[0].style, 2);
        EXPECT_EQ(d.ListHorizontalLines[0].width, 8);
        // The size is asserted before indexing, since a failed ASSERT leaves the lambda at once
        // while an EXPECT would run on into a missing entry.
        ASSERT_EQ(d.Totals.size(), 2);
        // Elements are numbered from 1 in fixture order, which makes 合计 the 13th and 底部合计 the
        // 14th.
        EXPECT_EQ(d.Totals[0].element, 13);
        EXPECT_EQ(d.Totals[1].element, 14);
        // 12.5 + 0 + 2.25 = 14.75.
        EXPECT_DOUBLE_EQ(d.Totals[0].sum, 14.75);  // a Null amount counts 0
        EXPECT_DOUBLE_EQ(d.Totals[1].sum, 14.75);
        EXPECT_EQ(d.PageCount, 1);
        EXPECT_GT(w->layout().RowsPerPage, 3);
        EXPECT_TRUE(boxes.shown().isEmpty());
    });
}

TEST_F(PreparedData, AHeaderQueryWithoutARowLeavesNoFieldsAndNoList) {
    testsupport::TestDatabase database(fixture());
    testsupport::ScriptedMessages boxes;
    printWith("frm报修接待 0201", "{}编号|@|'00009999'", [](frm打印控制* w) {
        const output::PrintData& d = w->printData();
        // Field names come from the format's elements, so they remain when the query returns no
        // row; only the values are empty.
        EXPECT_EQ(d.HeaderFields, QStringList{"编号"});
        EXPECT_TRUE(d.HeaderValues.isEmpty());
        EXPECT_TRUE(d.FooterValues.isEmpty());
        EXPECT_TRUE(d.ListRows.isEmpty());
        // The total stays in the list with sum 0, and an empty list still takes one page.
        EXPECT_EQ(d.Totals[0].sum, 0);
        EXPECT_EQ(d.PageCount, 1);
    });
}

TEST_F(PreparedData, ChoosingAnotherFormatRebuildsEverything) {
    testsupport::TestDatabase database(fixture());
    testsupport::ScriptedMessages boxes;
    printWith("frm报修接待 0201", "{}编号|@|'00000001'", [](frm打印控制* w) {
        // Three rows first, so that the empty list after the switch proves the old data was
        // cleared.
        ASSERT_EQ(w->printData().ListRows.size(), 3);
        // Index 1 is 格式B, the second format offered. The combo box signals the change before
        // setCurrentIndex returns, so the data read next is already rebuilt.
        w->findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
        const output::PrintData& d = w->printData();
        EXPECT_EQ(w->elements().size(), 3);
        // 列表文字 and 序号 without any 列表字段: no list rows, although the list query exists.
        EXPECT_EQ(d.ListColumns.size(), 2);
        EXPECT_TRUE(d.ListFields.isEmpty());
        EXPECT_TRUE(d.ListRows.isEmpty());
        EXPECT_TRUE(d.Totals.isEmpty());
        EXPECT_TRUE(d.ListVerticalLines.isEmpty());
        EXPECT_EQ(d.HeaderFields, QStringList{"报修人"});
        EXPECT_EQ(d.HeaderValues, QStringList{"张伟"});
        EXPECT_TRUE(d.FooterFields.isEmpty());
    });
}

}  // namespace
