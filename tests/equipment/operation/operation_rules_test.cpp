// The operation rules alone: calendars (expected values from Python's
// calendar module), runs of marked cells, slots and clashes, time texts, the
// today line and the painting of a state block.
#include <gtest/gtest.h>

#include <QVariant>
#include <map>

#include "equipment/operation/operation_rules.h"

namespace equipment {
namespace {

TEST(OperationCalendar, MonthsFollowTheRealCalendar) {
    struct Case {
        int year, month, firstCell, days;
    };
    // Cell 0 is a Sunday and cell 6 a Saturday. February has 29 days in 2028 but 28 in 2100, a
    // century year not divisible by 400.
    for (const Case& c : {Case{2026, 2, 0, 28}, Case{2026, 8, 6, 31}, Case{2027, 5, 6, 31}, Case{2028, 2, 2, 29},
                          Case{2027, 2, 1, 28}, Case{2100, 2, 1, 28}, Case{2026, 7, 3, 31}}) {
        EXPECT_EQ(FirstDayCell(c.year, c.month), c.firstCell) << c.year << "-" << c.month;
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    }
    // A 31-day month starting on a Saturday ends in cell 36.
    EXPECT_EQ(FirstDayCell(2026, 8) + DaysInMonth(2026, 8) - 1, 36);
}

TEST(OperationCalendar, PeriodsGiveTheColumnsOfBothGrids) {
    // The plan grid has 5 columns before the days, the state grid 4.
    EXPECT_EQ(5 + DaysOfPeriod(2028, 0).size(), 371);
    // Period 0 is the whole year, 1 to 4 a quarter. 2027 gives 5 + 365 = 370, and its first
    // quarter 5 + 31 + 28 + 31 = 95; the leap year 2028 adds one column to each.
    EXPECT_EQ(5 + DaysOfPeriod(2027, 0).size(), 370);
    EXPECT_EQ(5 + DaysOfPeriod(2028, 1).size(), 96);
    EXPECT_EQ(5 + DaysOfPeriod(2027, 1).size(), 95);
    EXPECT_EQ(4 + DaysOfPeriod(2028, 0).size(), 370);
    EXPECT_EQ(4 + DaysOfPeriod(2027, 1).size(), 94);
    EXPECT_EQ(MonthsOfPeriod(4), QList<int>({10, 11, 12}));
    EXPECT_EQ(QuarterOf(3), 1);
    EXPECT_EQ(QuarterOf(12), 4);
    // Monday is 1, but Sunday is written 日 and not 7.
    EXPECT_EQ(WeekdayText(QDate(2026, 7, 20)), "1");
    EXPECT_EQ(WeekdayText(QDate(2026, 7, 26)), "日");
}

TEST(OperationRuns, MarkedCellsFormRuns) {
    QList<bool> marked(kDayCells, false);
    for (int cell : {2, 3, 4, 7, 8})  // days 3, 4, 5, 8, 9 of a month starting in cell 0
        marked[cell] = true;
    // Runs hold cell positions with both ends included, not day numbers. The unmarked cells 5 and
    // 6 split the marks into two runs.
    EXPECT_EQ(RunsOf(marked), QList<CellRun>({{2, 4}, {7, 8}}));
    // Saturday and the next Sunday are one run; cell 0 starts a run; the last cell ends one.
    QList<bool> week(kDayCells, false);
    // Cell 13 ends the second week and 14 starts the third, so a run must not break at the end of
    // a calendar row. Cells 0 and 41 test both ends of the list, where a run has no neighbour on
    // one side.
    week[0] = week[13] = week[14] = week[41] = true;
    EXPECT_EQ(RunsOf(week), QList<CellRun>({{0, 0}, {13, 14}, {41, 41}}));
}

TEST(OperationSlots, KeysTimesAndClashes) {
    EXPECT_EQ(SlotKey({"08:00", "17:30", "供水", kDailyRun}), "08:00|17:30 供水");
    // The blank after the end time stays when the content is empty, so keys must be built and
    // compared in exactly this form.
    EXPECT_EQ(SlotKey({"08:00", "17:30", "", kDailyRun}), "08:00|17:30 ");
    EXPECT_EQ(SlotTimeText("22:00", "00:00"), "22:00-次日00:00");
    // This slot passes midnight too, but the 次日 mark is expected for the end 00:00 and not for
    // 06:00.
    EXPECT_EQ(SlotTimeText("22:00", "06:00"), "22:00-06:00");
    EXPECT_EQ(SlotCaption({"08:00", "17:30", "x", kDailyRun}), "08:00-17:30(每天开停)");

    // Overlap alone is no clash between daily slots: 08:00-12:00 and 10:00-14:00 may stand
    // together. Equal start and end times do clash even when the content differs, and a continuous
    // run clashes with a daily one whichever of the two is new.
    const TimeSlot other{"10:00", "14:00", "", kDailyRun};
    const TimeSlot same{"08:00", "12:00", "另一内容", kDailyRun};
    const TimeSlot continuous{"00:00", "00:00", "", kContinuousRun};
    EXPECT_FALSE(Clashes(kDailyRun, "08:00", "12:00", other));
    EXPECT_TRUE(Clashes(kDailyRun, "08:00", "12:00", same));
    EXPECT_TRUE(Clashes(kDailyRun, "08:00", "12:00", continuous));
    EXPECT_TRUE(Clashes(kContinuousRun, "00:00", "00:00", other));
}

TEST(OperationTimes, BoxesAndTimesOfDay) {
    EXPECT_EQ(TwoDigits("7"), "07");
    EXPECT_EQ(TwoDigits("05"), "05");
    // Text that is not a single digit comes back unchanged, so TwoDigits does not replace the
    // check by IsTimeOfDay.
    EXPECT_EQ(TwoDigits("ab"), "ab");
    EXPECT_EQ(TwoDigits(""), "");
    for (const char* good : {"00:00", "07:05", "23:59"})
        EXPECT_TRUE(IsTimeOfDay(good)) << good;
    // 7:05 fails for its one-digit hour. 24:00 is no time of day here, though BlockTimes uses it
    // as the closing row of a block.
    for (const char* bad : {"24:00", "12:60", "ab:00", "7:05", ""})
        EXPECT_FALSE(IsTimeOfDay(bad)) << bad;
}

TEST(OperationTimes, TodayLine) {
    EXPECT_EQ(TodayLine(QDate(2026, 7, 20)), "今天：2026年07月20日 星期1");
    EXPECT_EQ(TodayLine(QDate(2026, 7, 26)), "今天：2026年07月26日 星期日");
}

TEST(OperationStates, StoredStates) {
    EXPECT_EQ(OperationStateOf(QVariant(2)), 2);
    EXPECT_EQ(OperationStateOf(QVariant()), kNoState);
    // Codes outside the known range are treated like Null, so a stray stored number gets no state
    // of its own.
    EXPECT_EQ(OperationStateOf(QVariant(4)), kNoState);
    EXPECT_EQ(OperationStateOf(QVariant(-1)), kNoState);
    // The times come back sorted, and 00:00 and 24:00 stand once each although the input already
    // has them. They are added when missing, as the empty list shows.
    EXPECT_EQ(BlockTimes({"08:30", "00:00", "24:00", "07:00"}), QStringList({"00:00", "07:00", "08:30", "24:00"}));
    EXPECT_EQ(BlockTimes({}), QStringList({"00:00", "24:00"}));
}

// Paints a block of July 2026 and keeps the cells as "row,day" -> state.
class StateBlockTest : public ::testing::Test {
protected:
    // A cell the painter leaves blank has no key in the map, so tests check blanks with count()
    // and painted cells with at(), which throws when the key is missing. Rows index `rows`;
    // columns index `days`, by default the third quarter.
    std::map<std::pair<int, int>, int> paint(const QStringList& rows, int initial, const QList<StateRecord>& records,
                                             const QDate& today, const QString& now,
                                             const QList<QDate>& days = DaysOfPeriod(2026, 3)) {
        std::map<std::pair<int, int>, int> cells;
        PaintStateBlock(rows, days, initial, records, today, now, [&](int row, int col, int state) {
            cells[{row, col}] = state;
        });
        return cells;
    }
    // 1 July is column 0. A date outside the third quarter gives -1.
    static int col(int month, int day) { return int(DaysOfPeriod(2026, 3).indexOf(QDate(2026, month, day))); }
};

TEST_F(StateBlockTest, ARecordChangesTheStateFromItsRow) {
    // The rows are 00:00, 08:30 and 24:00, so the record sits in row 1 and the carried state shows
    // in row 0 from the next day on.
    const QStringList rows = BlockTimes({"08:30"});
    const auto cells = paint(rows, 0, {{7, 5, "08:30", 1}}, QDate(2026, 7, 23), "10:00");
    EXPECT_EQ(cells.at({0, col(7, 4)}), 0);  // before the record: the initial state
    EXPECT_EQ(cells.at({0, col(7, 5)}), 0);
    EXPECT_EQ(cells.at({1, col(7, 5)}), 1);
    EXPECT_EQ(cells.at({2, col(7, 5)}), 1);
    EXPECT_EQ(cells.at({0, col(7, 6)}), 1);  // the next days keep it
    EXPECT_EQ(cells.at({2, col(7, 22)}), 1);
    // Today up to the current time only; later days blank.
    EXPECT_EQ(cells.at({1, col(7, 23)}), 1);
    EXPECT_EQ(cells.count({2, col(7, 23)}), 0u);
    EXPECT_EQ(cells.count({0, col(7, 24)}), 0u);
}

TEST_F(StateBlockTest, TwoRecordsInADay) {
    const QStringList rows = BlockTimes({"08:00", "17:00"});
    // Of the rows 00:00, 08:00, 17:00 and 24:00, state 1 fills 08:00 alone, because the record at
    // 17:00 sets 0 again. The next day starts from the last record, not the first.
    const auto cells = paint(rows, 0, {{7, 2, "08:00", 1}, {7, 2, "17:00", 0}}, QDate(2026, 7, 23), "10:00");
    EXPECT_EQ(cells.at({0, col(7, 2)}), 0);
    EXPECT_EQ(cells.at({1, col(7, 2)}), 1);
    EXPECT_EQ(cells.at({2, col(7, 2)}), 0);
    EXPECT_EQ(cells.at({3, col(7, 2)}), 0);
    EXPECT_EQ(cells.at({1, col(7, 3)}), 0);
}

TEST_F(StateBlockTest, LastRecordOnTheFirstOfJulyAndTodayThe23rd) {
    const QStringList rows = BlockTimes({"06:00"});
    const auto cells = paint(rows, 0, {{7, 1, "06:00", 3}}, QDate(2026, 7, 23), "05:00");
    // One record has to carry across the whole gap to the day before today, in each row of the
    // block.
    for (int day = 2; day <= 22; ++day)
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(cells.at({row, col(7, day)}), 3) << day;
    EXPECT_EQ(cells.at({0, col(7, 23)}), 3);
    EXPECT_EQ(cells.count({1, col(7, 23)}), 0u);  // 06:00 is after 05:00
    EXPECT_EQ(cells.count({0, col(7, 24)}), 0u);
}

TEST_F(StateBlockTest, NoRecordsPaintTheInitialStateUpToNow) {
    // Without record times the rows are just 00:00 and 24:00, and on 3 July the second lies after
    // 09:00.
    const auto cells = paint(BlockTimes({}), 2, {}, QDate(2026, 7, 3), "09:00");
    EXPECT_EQ(cells.at({1, col(7, 2)}), 2);
    EXPECT_EQ(cells.at({0, col(7, 3)}), 2);
    EXPECT_EQ(cells.count({1, col(7, 3)}), 0u);
    EXPECT_EQ(cells.count({0, col(7, 4)}), 0u);
    EXPECT_EQ(cells.size(), 2u * 2 + 1);  // 1 and 2 July whole, 3 July's 00:00
}

TEST_F(StateBlockTest, APeriodAfterTodayStaysBlank) {
    // Today is before the first column, so not even the initial state may be painted.
    EXPECT_TRUE(paint(BlockTimes({}), 1, {}, QDate(2026, 6, 20), "09:00").empty());
}

TEST_F(StateBlockTest, ARecordOnTodayPaintsTodayDownToItsRowOnly) {
    const QStringList rows = BlockTimes({"08:00"});
    const auto cells = paint(rows, 0, {{7, 23, "08:00", 1}}, QDate(2026, 7, 23), "12:00");
    EXPECT_EQ(cells.at({1, col(7, 23)}), 1);
    // The 24:00 row is later than 12:00, so the new state stops at its own row today.
    EXPECT_EQ(cells.count({2, col(7, 23)}), 0u);
}

TEST_F(StateBlockTest, AStateOutsideTheCodesPaintsNothing) {
    const QStringList rows = BlockTimes({"08:00"});
    const auto cells = paint(rows, 1, {{7, 2, "08:00", kNoState}}, QDate(2026, 7, 5), "12:00");
    EXPECT_EQ(cells.at({0, col(7, 2)}), 1);
    // kNoState ends the initial state 1 and is carried on like any other state, so 3 July stays
    // blank although it lies before today.
    EXPECT_EQ(cells.count({1, col(7, 2)}), 0u);
    EXPECT_EQ(cells.count({0, col(7, 3)}), 0u);
}

}  // namespace
}  // namespace equipment
