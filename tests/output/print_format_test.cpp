// The texts stored in print formats: parameters, their binding into the
// stored queries, picture texts, value patterns, and the page layout.
#include <gtest/gtest.h>

#include <limits>

#include "output/print_data.h"
#include "output/print_format.h"
#include "output/print_value_format.h"

namespace {

using namespace output;

TEST(PrintParameters, ListItemGivesNamesAndValuesAsWritten) {
    struct Case {
        QString item;
        QList<PrintParameter> parameters;
    } cases[] = {
        {"{}编号|@|'00001234'", {{"编号", "'00001234'"}}},
        {"ignored{}编号|@|'1'{}类别|@|维修", {{"编号", "'1'"}, {"类别", "维修"}}},
        {"编号|@|'1'", {}},  // without "{}" there is no parameter
        {"{}备注|@|a|@|b", {{"备注", "a|@|b"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseParameterItem(c.item), c.parameters) << c.item.toStdString();
    EXPECT_EQ(ParameterItem({{"编号", "'00001234'"}}), "{}编号|@|'00001234'");
}

TEST(PrintParameters, MarkersBecomeBoundValuesAndNothingElseChanges) {
    const QList<PrintParameter> p{{"编号", "'00001234'"}, {"类别", "水电"}, {"编号", "'second'"}};
    struct Case {
        QString stored, sql;
        QVariantList args;
    } cases[] = {
        {"SELECT 1 FROM PG派工单", "SELECT 1 FROM PG派工单", {}},
        // the caller's quotes enclose the value; the first parameter of a name wins
        {"SELECT * FROM PG派工单 WHERE 编号 = &【编号】&", "SELECT * FROM PG派工单 WHERE 编号 = ?", {"00001234"}},
        {"SELECT 1 WHERE a = &【编号】& OR b = &【编号】& AND c = &【类别】&",
         "SELECT 1 WHERE a = ? OR b = ? AND c = ?",
         {"00001234", "00001234", "水电"}},
        // an unknown name stays in the text
        {"SELECT 1 WHERE a = &【工号】&", "SELECT 1 WHERE a = &【工号】&", {}},
        // inside a string constant the whole constant becomes one value
        {"SELECT 1 WHERE a LIKE '%&【类别】&''s%' AND b = 'x'", "SELECT 1 WHERE a LIKE ? AND b = 'x'", {"%水电's%"}},
        // comments and quoted names are left alone
        {"SELECT 1 -- &【编号】&\nWHERE [&【编号】&] = 1 /* &【类别】& */",
         "SELECT 1 -- &【编号】&\nWHERE [&【编号】&] = 1 /* &【类别】& */",
         {}},
        {"SELECT &【&【编号】&", "SELECT &【?", {"00001234"}},
        // a Unicode constant is bound whole, its N included; doubled quotes stand for one
        {"SELECT 1 WHERE a = N'&【编号】&'", "SELECT 1 WHERE a = ?", {"00001234"}},
        {"SELECT 1 WHERE a = n'X'' &【类别】&' AND b = N'y'''", "SELECT 1 WHERE a = ? AND b = N'y'''", {"X' 水电"}},
        {"SELECT 1 WHERE a = 'X'' &【编号】&'", "SELECT 1 WHERE a = ?", {"X' 00001234"}},
        // an N that ends a word is not a prefix
        {"SELECT CASE a WHEN'&【类别】&' THEN 1 END", "SELECT CASE a WHEN? THEN 1 END", {"水电"}},
    };
    for (const Case& c : cases) {
        const BoundQuery q = BindParameters(c.stored, p);
        EXPECT_EQ(q.sql, c.sql) << c.stored.toStdString();
        EXPECT_EQ(q.args, c.args) << c.stored.toStdString();
    }
    // A value with a quote and a semicolon is one value, whatever it holds.
    const BoundQuery q = BindParameters("DELETE FROM t WHERE 编号 = &【编号】&", {{"编号", "'1'; DROP TABLE t; --'"}});
    EXPECT_EQ(q.sql, "DELETE FROM t WHERE 编号 = ?");
    EXPECT_EQ(q.args, QVariantList{"1'; DROP TABLE t; --"});
}

TEST(PictureText, RowsNeedAFollowingSeparatorAndValuesAFollowingBlank) {
    const QColor background(Qt::white);
    // Three rows each ending with CR LF: the third (blue, black) is not drawn.
    const QImage image = PictureFromText("0 255 \r\n65280 -1 \r\n16711680 0 \r\n", QSize(3, 3), background);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(0, 1), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(1, 1), background);  // negative: left alone
    EXPECT_EQ(image.pixelColor(0, 2), background);
    EXPECT_EQ(image.pixelColor(2, 0), background);

    struct Case {
        QString text;
        int drawn;  // pixels of row 0 that are not background
    } cases[] = {
        {"0 255 \r\n\r\n", 2},     {"0 255\r\n\r\n", 1},  // the last value has no blank after it
        {" 255 \r\n\r\n", 2},                             // an empty value is black
        {"x 255 \r\n\r\n", 2},                            // so is one that is no number
        {"0 255 \r\n", 0},                                // no separator after the row's own
        {"0 0 0 0 0 \r\n\r\n", 3},                        // beyond the picture: cut off
    };
    for (const Case& c : cases) {
        const QImage img = PictureFromText(c.text, QSize(3, 2), background);
        int drawn = 0;
        for (int x = 0; x < 3; ++x)
            drawn += img.pixelColor(x, 0) != background;
        EXPECT_EQ(drawn, c.drawn) << c.text.toStdString();
    }
}

TEST(PrintValues, PatternsOfTheSystemsNotation) {
    struct Case {
        QVariant value;
        QString pattern, text;
    } cases[] = {
        {2.345, "0.00", "2.35"},  // exact decimal, halves away from zero
        {-2.5, "0", "-3"},
        {QString("1234567.891"), "#,##0.00", "1,234,567.89"},
        {0.5, "#.00", ".50"},
        {3, "第0页", "第3页"},
        {3, "\"共\"0\"页\"", "共3页"},
        {0.256, "0.0%", "25.6%"},
        {-4, "0;(0)", "(4)"},
        {0, "0.00;-0.00;零", "零"},
        {QString("12.5"), "", "12.5"},
        {0.1 + 0.2, "", "0.3"},  // a sum of amounts prints as the amount
        {QString("2024-05-06 14:30:00"), "yyyy-mm-dd hh:mm", "2024-05-06 14:30"},
        {QDateTime(QDate(2024, 5, 6), QTime(9, 5, 7)), "yyyy年m月d日 h:nn:ss", "2024年5月6日 9:05:07"},
        {QDateTime(QDate(2024, 5, 6), QTime(15, 5)), "yy/mm/dd hh:mm AM/PM", "24/05/06 03:05 PM"},
        {QString("2019-02-30"), "yyyy-mm-dd", "2019-02-30"},  // not a date: printed as it stands
        {QString("维修"), "0.00", "维修"},
        {45000, "yyyy-mm-dd", "2023-03-15"},  // a number under a date pattern counts days
        {1e300, "yyyy-mm-dd", "1e+300"},      // too many days for a date: as it stands
        {-1e18, "yyyy-mm-dd", "-1e+18"},
        {QVariant(), "0.00", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatValue(c.value, c.pattern), c.text)
            << c.value.toString().toStdString() << " / " << c.pattern.toStdString();
    EXPECT_EQ(PlainText(QDateTime(QDate(2024, 5, 6), QTime(0, 0))), "2024-05-06");
    EXPECT_EQ(PlainText(QDateTime(QDate(2024, 5, 6), QTime(8, 1, 2))), "2024-05-06 08:01:02");
}

TEST(PrintValues, LeadingNumbersAndHalfEvenRounding) {
    EXPECT_EQ(LeadingNumber("2"), 2);
    EXPECT_EQ(LeadingNumber(" 1.5mm"), 1.5);
    EXPECT_EQ(LeadingNumber("宋体"), 0);
    EXPECT_EQ(LeadingNumber(""), 0);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.2), 1);
}

TEST(PrintValues, NumbersBeyondWhatTheRoundingHoldsAreRefused) {
    const double limit = 9223372036854775808.0;  // 2^63
    const struct {
        double value;
        std::optional<qint64> rounded;
    } cases[] = {
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {1e300, std::nullopt},
        {-1e300, std::nullopt},
        {limit, std::nullopt},
        {-limit, std::numeric_limits<qint64>::min()},
        {9.2e18, 9200000000000000000LL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(PictureText, AValueThatOverflowsLeavesItsPixelAlone) {
    const QColor background(Qt::white);
    const QImage image = PictureFromText("&H" + QString(30, 'F') + " 1e300 1e400 255 \r\n\r\n", QSize(4, 1),
                                         background);
    EXPECT_EQ(image.pixelColor(0, 0), background);
    EXPECT_EQ(image.pixelColor(1, 0), background);
    EXPECT_EQ(image.pixelColor(2, 0), background);
    EXPECT_EQ(image.pixelColor(3, 0), QColor(255, 0, 0));
}

TEST(PrintLayout, RowsPerPageComeFromTheBandsAndAreNeverZero) {
    auto format = [](double head, double row, double foot) {
        PrintFormat f;
        f.头部 = head;
        f.列表 = row;
        f.底部 = foot;
        return f;
    };
    struct Case {
        PrintFormat format;
        double pageHeight;
        int rowsPerPage;
    } cases[] = {
        {format(30, 10, 160), 290, 10},                                  // 100 mm between the bands
        {format(30, 10, 155), 290, 10},                                  // 105 mm: ten whole rows
        {format(50, 8, 30), 290, 26},   {format(30, 0, 30), 290, 1},     // rows without height
        {format(30, -5, 30), 290, 1},   {format(200, 10, 150), 290, 1},  // no room at all
        {format(0, 10, 0), 0, 1},
    };
    for (const Case& c : cases) {
        const PrintLayout layout = LayoutFor(c.format, c.pageHeight);
        EXPECT_EQ(layout.RowsPerPage, c.rowsPerPage) << c.format.头部 << "/" << c.format.列表 << "/" << c.format.底部;
        EXPECT_EQ(layout.ListTop, c.format.头部);
        EXPECT_EQ(layout.RowHeight, c.format.列表);
        EXPECT_EQ(layout.FooterHeight, c.format.底部);
        EXPECT_EQ(layout.PageHeight, c.pageHeight);
    }
    struct Pages {
        qsizetype rows;
        int perPage, pages;
    } pages[] = {{25, 10, 3}, {20, 10, 2}, {0, 10, 1}, {1, 10, 1}, {5, 2, 3}, {7, 0, 7}};
    for (const Pages& p : pages)
        EXPECT_EQ(PagesFor(p.rows, p.perPage), p.pages) << p.rows << "/" << p.perPage;
}

}  // namespace
