// The contact-sheet list query and the paging and date rules it is shown with.
#include <gtest/gtest.h>

#include "contact_sheet_fixture.h"
#include "db/query.h"
#include "repair/contact_sheets/contact_sheet_list.h"
#include "repair/date_range_picker.h"
#include "repair/paged_grid.h"

namespace {

using repair::ContactSheetFilter;
using repair::ContactSheetRow;
using sheettest::Sheet;

// The page size is the number of whole header-high rows the grid holds, less one for the header:
// 2639 over 240 gives 10 whole rows, so 9. It stops at zero when not even the header fits, and a
// header height of 0 gives 0 as well.
TEST(ContactSheetPaging, PageSizeCountsWholeRowsAndNeverGoesBelowZero) {
    const struct {
        int grid, header, size;
    } cases[] = {
        {2400, 240, 9},  // 10 rows less the header
        {2520, 240, 9},  // 10.5 rows: the half row would be cut
        {2639, 240, 9},  // just short of 11
        {240, 240, 0},   // room for the header only
        {100, 240, 0},   // lower than the header: not -1
        {0, 240, 0},    {2400, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::PageSizeFor(c.grid, c.header), c.size) << c.grid << "/" << c.header;
    // A part-filled last page counts, so 25 sheets at ten a page need 3 pages while 20 fill
    // exactly 2.
    EXPECT_EQ(repair::PageCountFor(25, 10), 3);
    EXPECT_EQ(repair::PageCountFor(20, 10), 2);
    EXPECT_EQ(repair::PageCountFor(1, 10), 1);
    // Both numbers are padded to two digits; a longer one such as 120 is written in full.
    EXPECT_EQ(repair::PageLabel(1, 3), "第 01 页 共 03 页");
    EXPECT_EQ(repair::PageLabel(0, 0), "第 00 页 共 00 页");
    EXPECT_EQ(repair::PageLabel(7, 120), "第 07 页 共 120 页");
}

// The leading number of the text counts, so " 1页" is page 1. It is rounded and then held against
// the list's 3 pages: 2.5 goes to 2 and 2.6 to 3, while 0.4 becomes 0, which names no page, just
// as 4 does.
TEST(ContactSheetPaging, ThePageBoxNamesAPageOnlyWithinTheList) {
    const struct {
        const char* typed;
        std::optional<int> page;
    } cases[] = {
        {"2", 2},           {"0", std::nullopt}, {"-1", std::nullopt}, {"4", std::nullopt},   {"abc", std::nullopt},
        {"", std::nullopt}, {"2.5", 2},          {"2.6", 3},           {"0.4", std::nullopt}, {"3", 3},
        {" 1页", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::PageOfBox(QString::fromUtf8(c.typed), 3), c.page) << c.typed;
}

TEST(ContactSheetDates, ABoxWithoutADateGivesNoRange) {
    EXPECT_FALSE(repair::BoxedDays("", "2026-03-18").has_value());
    EXPECT_FALSE(repair::BoxedDays("2026-03-01", "明天").has_value());
    const auto days = repair::BoxedDays("2026-03-01", "2026-03-18");
    ASSERT_TRUE(days.has_value());
    EXPECT_EQ(days->from, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    // The range ends at the midnight after the end day, so a sheet dated 2026-03-18 23:00 still
    // falls inside it.
    EXPECT_EQ(days->until, QDateTime(QDate(2026, 3, 19), QTime(0, 0)));
}

// Each sheet is found by one kind of area term only, or by none.
const QList<Sheet> kListed = {
    {.no = "00000001",
     .office = "09",
     .followAreas = "7",
     .date = "2026-03-18 23:00:00"},                                    // the follow-up order's areas
    {.no = "00000002", .office = "09", .originAreas = "7"},             // the originating order's areas
    {.no = "00000003", .office = "07", .handledBy = "刘芳"},            // the office's area; printed twice
    {.no = "00000004", .office = "09", .followAreas = "11,9"},          // "1" is part of "11"
    {.no = "00000005", .office = "07", .followUp = false},              // no follow-up order
    {.no = "00000006", .office = "XX", .followAreas = "7"},             // an office in no area
    {.no = "00000007", .office = "01"},                                 // area 1 by its office
    {.no = "00000008", .office = "07", .decided = true},                // decided
    {.no = "00000009", .office = "07", .date = "2026-02-28 23:59:59"},  // before the range
};

// The print records of sheet 3 go in out of date order, the latest in the middle, so neither the
// first nor the last stored row can pass for the latest print.
class ContactSheetQuery : public sheettest::SheetWindowTest {
protected:
    ContactSheetQuery()
        : SheetWindowTest(sheettest::SheetsSql(kListed) +
                          "INSERT INTO PG工作联系单打印记录 (联系单号, 任务单编号, 打印日期, 工号, 姓名) VALUES"
                          " ('LXD00000003', 'F00000003', '2026-03-12 09:10', '1005', '刘芳'),"
                          " ('LXD00000003', 'F00000003', '2026-03-14 14:30', '1002', '李明华'),"
                          " ('LXD00000003', 'F00000003', '2026-03-13 08:45', '1005', '刘芳');") {}

    // A failed query is reported by the expectation and then counts as an empty list. The range of
    // 1 to 18 March leaves out sheet 9, dated 28 February.
    static QStringList load(const QStringList& areas, bool pending = true) {
        const db::DateRange days = db::daysRange(QDate(2026, 3, 1), QDate(2026, 3, 18));
        db::Result<QList<ContactSheetRow>> rows = repair::LoadContactSheets(ContactSheetFilter{days, areas, pending});
        EXPECT_TRUE(rows.ok());
        QStringList numbers;
        for (const ContactSheetRow& r : rows.valueOr({}))
            numbers << r.联系单编号;
        return numbers;
    }
};

TEST_F(ContactSheetQuery, AreasMatchByTheThreeTermsAsPartsOfCodes) {
    // With area 9 added to 7 only sheet 4 is new, since sheets 1 and 2 already match 7 through an
    // order's areas. Sheets 5 and 6 stay out for area 7: one has no follow-up order, the other an
    // office that belongs to no area.
    const struct {
        QStringList areas;
        bool pending;
        QStringList listed;
    } cases[] = {
        {{"7"}, true, {"LXD00000001", "LXD00000002", "LXD00000003"}},
        {{"1"}, true, {"LXD00000004", "LXD00000007"}},
        {{"11"}, true, {"LXD00000004"}},
        {{"7", "9"}, true, {"LXD00000001", "LXD00000002", "LXD00000003", "LXD00000004"}},
        {{"7"}, false, {"LXD00000008"}},
        {{"5"}, true, {}},
        // A code is a value, never SQL.
        {{"7' OR '1'='1"}, true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(load(c.areas, c.pending), c.listed) << c.areas.join(',').toStdString() << c.pending;
}

TEST_F(ContactSheetQuery, ARowPerSheetWithItsLatestPrintAndTheHandlersFirstWord) {
    const db::DateRange days = db::daysRange(QDate(2026, 3, 1), QDate(2026, 3, 18));
    db::Result<QList<ContactSheetRow>> rows = repair::LoadContactSheets(ContactSheetFilter{days, {"7"}, true});
    // These checks end the test early, because the rows at 0 and 2 are read by index below.
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 3);
    const ContactSheetRow& first = (*rows)[0];
    EXPECT_EQ(first.编号, "F00000001");
    EXPECT_EQ(first.任务单号, "O00000001");
    EXPECT_EQ(first.经办人, "王秀英");
    EXPECT_EQ(first.联系单日期, "2026-03-18");
    EXPECT_EQ(first.最后打印, "");
    EXPECT_GT(first.PG派工单ID, 0);
    const ContactSheetRow& printed = (*rows)[2];
    // A handler text without a space is kept whole, whereas "王秀英 客服接待员" above is cut to the name.
    EXPECT_EQ(printed.经办人, "刘芳");
    EXPECT_EQ(printed.最后打印, "李明华 2026-03-14 14:30");
}

}  // namespace
