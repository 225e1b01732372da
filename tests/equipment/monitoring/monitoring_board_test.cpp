// 设备监控: the department list, the board's headers, what a load of today
// writes and shows, the state panel and its hours, the legend.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QSet>

#include "client/menu_commands.h"
#include "db/query.h"
#include "db/statement_log.h"
#include "monitoring_fixture.h"

namespace {

using equipment_test::BoardTest;
using equipment_test::DayRow;
using testsupport::click;
using testsupport::doubleClick;
using testsupport::rowsOf;

// 24 characters: `first` states then dark hours.
QString Hours(const QString& first) { return first + QString(24 - first.size(), QLatin1Char('.')); }

using Board = BoardTest;

// Being scrapped today already counts as scrapped: with the clock on 03-18 a date of 03-18 removes
// the piece and 03-19 keeps it. Q is the one piece that earns D2 its place in the list, so its
// date decides whether the list is empty.
TEST_F(Board, OffersTheOwnDepartmentOnlyWhileOneOfItsPiecesWithItemsIsNotScrappedByToday) {
    struct Case {
        const char* scrapped;  // 设备 Q's 报废日期
        bool offered;
    } cases[] = {
        {nullptr, true}, {"2026-03-17 00:00:00", false}, {"2026-03-18 00:00:00", false}, {"2026-03-19 00:00:00", true}};
    login({"1002", "李明", "D2", "保安部", "P9", "保安"});
    for (const Case& c : cases) {
        // A null date is bound as an empty QVariant, which stores NULL and not an empty text.
        ASSERT_TRUE(db::execute("UPDATE 设备 SET 报废日期 = ? WHERE 编号 = 'Q'",
                                {c.scrapped ? QVariant(QString(c.scrapped)) : QVariant()}));
        openBoard();
        auto* combo = child<QComboBox>(w, "Combo1");
        EXPECT_EQ(testsupport::comboTexts(combo), c.offered ? QStringList{"D2 保安部"} : QStringList{})
            << (c.scrapped ? c.scrapped : "none");
        // Nothing is chosen on opening, even when a single department is offered.
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(child<QDateEdit>(w, "DTPicker1")->date(), QDate(2026, 3, 18));
        // The department list is filled as the board opens, so each case needs a new window.
        app::CloseWindow(w);
        testsupport::settle();
    }
}

TEST_F(Board, ShowsItsHeadersMergedAndTheItemsOfTheDepartmentByCategoryAndCode) {
    openBoard();
    // Two columns for equipment and item, 24 hours and the place. Hour h is therefore in column h
    // + 2, which the column numbers in the tests below rely on.
    EXPECT_EQ(board()->cols(), 27);
    EXPECT_EQ(board()->rows(), 2);
    EXPECT_FALSE(button(w, "Command2")->isEnabled());
    EXPECT_FALSE(child<QFrame>(w, "Picture1")->isVisible());
    EXPECT_FALSE(child<QFrame>(w, "Frame3")->isVisible());
    QStringList row0{"时间段", "时间段"}, row1{"设备名称", "监控项目"};
    for (int h = 0; h < 24; ++h)
        row0 << QString::number(h) + ":00", row1 << QString::number(h) + ":00";
    row0 << "安放地点";
    row1 << "安放地点";
    for (int row : {0, 1}) {
        QStringList texts;
        for (int col = 0; col < board()->cols(); ++col)
            texts << board()->textMatrix(row, col);
        EXPECT_EQ(texts, row ? row1 : row0);
    }
    // The rectangle is column, row, width, height: 时间段 spans the first two columns of the top row.
    // Each later header is one column wide and spans both header rows.
    EXPECT_EQ(board()->mergedRange(0, 0), QRect(0, 0, 2, 1));
    for (int col = 2; col <= 26; ++col) {
        EXPECT_EQ(board()->mergedRange(0, col), QRect(col, 0, 1, 2)) << col;
        EXPECT_EQ(board()->colWidth(col), 720) << col;
    }

    testsupport::choose(w, "Combo1", "D1 工程部");
    QStringList items;
    // Items start below the two header rows, and row data holds the item's ID.
    for (int row = 2; row < board()->rows(); ++row)
        items << board()->textMatrix(row, 0) + '|' + board()->textMatrix(row, 1) + '|' + board()->textMatrix(row, 26) +
                     '|' + board()->rowData(row).toString();
    EXPECT_EQ(items, QStringList({"旧泵|外观|泵房|4", "水泵|压力|泵房|1", "水泵|声音|泵房|2", "风机|转速||3"}));
    // Rows 3 and 4 are the two items of the same pump, so they share one name cell.
    EXPECT_EQ(board()->mergedRange(3, 0), QRect(0, 3, 1, 2));
}

// What the first and later loads of today write into an item's row and show.
TEST_F(Board, ALoadOfTodayCreatesMissingRowsAndCarriesTheLatestStateIntoAnEmptyCurrentHour) {
    // In the strings each character is one hour from 0 to 23, and a dot is an hour without a
    // state. A new row is filled from hour 0 through the current hour with the last state of the
    // latest earlier day, or 0 if there is none. An existing row gets its current hour alone: at
    // 11:10 "111111112" becomes "111111112..2", and hours 9 and 10 stay empty.
    struct Case {
        const char* what;
        QString rows;  // fixture rows of item 1
        const char* clock;
        QString expected;  // item 1 today, stored and shown
    } cases[] = {
        {"no earlier row", "", "2026-03-18 10:20:30", Hours("00000000000")},
        {"earlier 状态23 = 2",
         DayRow(1, "2026-03-10", QString(23, '1') + "2") + DayRow(1, "2026-03-09", QString(24, '3')),
         "2026-03-18 10:20:30", Hours("22222222222")},
        {"earlier 状态23 empty", DayRow(1, "2026-03-17", Hours("1111")), "2026-03-18 10:20:30", Hours("00000000000")},
        {"11:10 after 08 was set to 2", DayRow(1, "2026-03-18", Hours("111111112")), "2026-03-18 11:10:00",
         Hours("111111112..2")},
        {"12:05 with 11 set later", DayRow(1, "2026-03-18", Hours("111111112..3")), "2026-03-18 12:05:00",
         Hours("111111112..33")},
        {"current hour set", DayRow(1, "2026-03-18", Hours("1..........1")), "2026-03-18 11:59:59",
         Hours("1..........1")},
        {"nothing before the current hour",
         DayRow(1, "2026-03-18", Hours("....")) + DayRow(1, "2026-03-17", QString(23, '1') + "2"),
         "2026-03-18 03:00:00", Hours("...2")},
        {"at 00:xx", "", "2026-03-18 00:05:00", Hours("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The load of the case before has written rows, which would count as earlier states here.
        ASSERT_TRUE(db::execute("DELETE FROM 设备监控表"));
        // The rows are several statements joined by semicolons, and each is run on its own.
        for (const QString& statement : c.rows.split(';', Qt::SkipEmptyParts))
            ASSERT_TRUE(db::execute(statement));
        clock.set(QString(c.clock));
        load();
        EXPECT_EQ(stored(1), QStringList{c.expected});
        // The lights on screen must agree with what was stored.
        EXPECT_EQ(lights(equipment_test::kPressureRow), c.expected);
        // Characters from position 11 on are the time of day. Hours 0 to `hour` are hour + 1
        // characters, so 10:20 expects eleven zeros.
        const int hour = QTime::fromString(QString(c.clock).mid(11), "HH:mm:ss").hour();
        EXPECT_EQ(stored(3), QStringList{Hours(QString(hour + 1, '0'))}) << "an item without rows";
        app::CloseWindow(w);
        testsupport::settle();
    }
}

// The second load is the same department chosen again at a later hour; it must update the existing
// rows and not add a second set.
TEST_F(Board, ASecondLoadOfTheDayAddsNoRowAndOnlyFillsAnEmptyCurrentHour) {
    load();
    EXPECT_EQ(monitoringRows(), 4);
    // Hour 10 is changed after the first load, so a value carried over at 12:00 must come from the
    // database and not from what the board showed before.
    ASSERT_TRUE(db::execute("UPDATE 设备监控表 SET 状态10 = 2 WHERE 项目ID = 1"));
    clock.set(QStringLiteral("2026-03-18 12:00:00"));
    testsupport::choose(w, "Combo1", "D1 工程部");
    EXPECT_EQ(monitoringRows(), 4);
    // Hour 12 takes the 2 of hour 10, the nearest hour with a state, and the skipped hour 11 stays
    // empty.
    EXPECT_EQ(stored(1), QStringList{Hours("00000000002.2")});
    EXPECT_EQ(stored(2), QStringList{Hours("00000000000.0")});
}

// Filling in rows is for today alone. Opening a past day must not make up states for it, even for
// the items that lack a row there.
TEST_F(Board, APastDayWithoutRowsShowsNoLightsAndWritesNothingAndAPastRowIsOnlyShown) {
    ASSERT_TRUE(db::execute(DayRow(2, "2026-03-10", "0123")));
    load();
    // Counted after the load, so today's new rows and the one of 03-10 are both in it.
    const int today = monitoringRows();
    setDay(QDate(2026, 3, 10));
    EXPECT_EQ(monitoringRows(), today);
    // Hours("") is 24 dots, a row without a single light.
    EXPECT_EQ(lights(equipment_test::kPressureRow), Hours(""));
    EXPECT_EQ(lights(equipment_test::kSoundRow), Hours("0123"));
    EXPECT_EQ(stored(1, "2026-03-10"), QStringList());
}

// Each light drawn in the middle of its hour cell, the clicked (current) cell's
// too, on either side of a sideways scroll: the middle of the light's ink is
// the middle of the cell.
TEST_F(Board, EachLightSitsInTheMiddleOfItsHourCell) {
    clock.set(QStringLiteral("2026-03-18 23:20:30"));
    // Every hour has a state and all four states come up in turn, so there is a light of each kind
    // to measure.
    ASSERT_TRUE(db::execute(DayRow(1, "2026-03-18", "012301230123012301230123")));
    load();
    // Makes one cell of the row current, because a selected cell is drawn on a different ground.
    click(w, "MSFlexGrid1", equipment_test::kPressureRow, 3);
    QSet<int> seen;
    // The 24 hours do not have to fit the view at once. One pass measures the left end and one the
    // right, and `seen` gathers the columns of both.
    for (const bool scrolled : {false, true}) {
        SCOPED_TRACE(scrolled ? "scrolled to the last hour" : "the first hours");
        if (scrolled)
            board()->horizontalScrollBar()->setValue(board()->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        const QImage drawn = board()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The viewport's area in the board's coordinates, which cellRect() and the grabbed image
        // use as well. Pixels are looked up by these coordinates directly, which holds at a device
        // pixel ratio of 1.
        const QRect view(board()->viewport()->mapTo(board(), QPoint()), board()->viewport()->size());
        for (int col = 2; col < 26; ++col) {
            // Inside the cell's rules and wholly in view.
            const QRect cell = board()->cellRect(equipment_test::kPressureRow, col).adjusted(2, 2, -2, -2);
            if (cell.isEmpty() || !view.contains(cell))
                continue;
            // Ink: what differs from the ground at both ends of its line (a
            // selected cell's ground need not be one colour).
            QRect ink;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    if (const QRgb shown = drawn.pixel(x, y);
                        shown != drawn.pixel(cell.left(), y) && shown != drawn.pixel(cell.right(), y))
                        ink |= QRect(x, y, 1, 1);
            SCOPED_TRACE(col);
            ASSERT_FALSE(ink.isEmpty()) << "a light shows";
            const QPointF offset = QRectF(ink).center() - QRectF(cell).center();
            // One pixel is allowed because an odd width cannot sit exactly in the middle of an
            // even one.
            EXPECT_LE(std::abs(offset.x()), 1.0) << ink.x() << " in " << cell.x() << "+" << cell.width();
            EXPECT_LE(std::abs(offset.y()), 1.0) << ink.y() << " in " << cell.y() << "+" << cell.height();
            seen << col;
        }
    }
    // Cells out of view are skipped without a failure, so this count proves that no hour was left
    // unmeasured.
    EXPECT_EQ(seen.size(), 24) << "every hour seen";
}

// A bar can hold the right state and still show old pixels. The test therefore compares the
// screen's pixels with a fresh drawing, once after a reload that brings the bar up and once after
// a reload that leaves it alone.
TEST_F(Board, AReloadShowsTheScrollBarsAsTheyNowAre) {
    // What is on screen, not a fresh rendering: a bar that a reload changed
    // must have been repainted, one it left alone must still show right.
    auto onScreen = [](QWidget* part) {
        QWidget* top = part->window();
        // Takes the window's picture from the screen and cuts the part out of it; grab() would
        // draw the widget anew and hide a missed repaint.
        const QPixmap screen = top->screen()->grabWindow(top->winId());
        return screen.copy(QRect(part->mapTo(top, QPoint()), part->size()))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    auto rendered = [](QWidget* part) { return part->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    load();
    // Small enough that 64 items overflow the board while four still fit.
    w->resize(700, 320);
    QApplication::processEvents();
    QScrollBar* bar = board()->verticalScrollBar();
    ASSERT_FALSE(bar->isVisible());  // four items fit
    for (int id = 100; id < 160; ++id)
        ASSERT_TRUE(db::execute("INSERT INTO 设备监控项目 (ID, 设备编号, 监控项目) VALUES (?, 'P2', ?)",
                                {id, QStringLiteral("项目%1").arg(id)}));
    // Choosing the same department again reloads the board with the 60 added items.
    testsupport::choose(w, "Combo1", "D1 工程部");
    QApplication::processEvents();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(onScreen(bar), rendered(bar));
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    setDay(QDate(2026, 3, 17));  // the same rows: the bars stay as they were
    QApplication::processEvents();
    // A reload with the same rows must also keep the scroll position.
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(onScreen(bar), rendered(bar));
    EXPECT_EQ(onScreen(board()->horizontalScrollBar()), rendered(board()->horizontalScrollBar()));
}

// Without a department there is nothing to load: the board keeps its two header rows and no row is
// written.
TEST_F(Board, ChangingTheDayBeforeChoosingADepartmentDoesNothing) {
    openBoard();
    setDay(QDate(2026, 3, 17));
    EXPECT_EQ(board()->rows(), 2);
    EXPECT_EQ(monitoringRows(), 0);
}

// Column is hour + 2, so at 10:20 columns 12 and 11 are the current and the previous hour; 10 is
// too old and 13 is still to come. Shortly after midnight the previous hour belongs to yesterday,
// so column 25, hour 23 of today, must not open the panel.
TEST_F(Board, TheStatePanelOpensOnlyOnTodaysCurrentOrPreviousHour) {
    struct Case {
        const char* clock;
        int col;
        bool past;
        bool opens;
    } cases[] = {{"2026-03-18 10:20:30", 12, false, true},  {"2026-03-18 10:20:30", 11, false, true},
                 {"2026-03-18 10:20:30", 10, false, false}, {"2026-03-18 10:20:30", 13, false, false},
                 {"2026-03-18 10:20:30", 1, false, false},  {"2026-03-18 10:20:30", 12, true, false},
                 {"2026-03-18 00:10:00", 2, false, true},   {"2026-03-18 00:10:00", 25, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clock << " col " << c.col << (c.past ? " past" : ""));
        clock.set(QString(c.clock));
        load();
        if (c.past)
            setDay(QDate(2026, 3, 17));
        // The cell must be scrolled into view before it can be double-clicked.
        showCol(c.col);
        doubleClick(w, "MSFlexGrid1", equipment_test::kSoundRow, c.col);
        auto* panel = child<QFrame>(w, "Picture1");
        EXPECT_EQ(panel->isVisible(), c.opens);
        if (c.opens) {
            // At the cell's corner, or moved in to show whole.
            const QPoint corner = board()->mapTo(w, board()->cellRect(equipment_test::kSoundRow, c.col).topLeft());
            EXPECT_TRUE(w->rect().contains(panel->geometry()));
            // Either the panel starts at the cell's left edge or it was pushed left until it
            // touches the window's right edge; the next line asks the same of top and bottom.
            EXPECT_TRUE(panel->x() == corner.x() || panel->geometry().right() == w->rect().right());
            EXPECT_TRUE(panel->y() == corner.y() || panel->geometry().bottom() == w->rect().bottom());
        }
        app::CloseWindow(w);
        testsupport::settle();
    }
}

// The panel goes with its cell as the board scrolls sideways, and is away
// while the cell is out of view.
TEST_F(Board, TheStatePanelGoesWithItsCellAndIsAwayWhileTheCellIsOutOfView) {
    clock.set(QStringLiteral("2026-03-18 22:20:30"));
    const int col = 24;  // hour 22
    load();
    showCol(col);
    QScrollBar* across = board()->horizontalScrollBar();
    // If the hour were visible without scrolling, the steps below could not move it out of view
    // and would prove nothing.
    ASSERT_GT(across->value(), across->minimum()) << "the hour is reached by scrolling";
    doubleClick(w, "MSFlexGrid1", equipment_test::kSoundRow, col);
    auto* panel = child<QFrame>(w, "Picture1");
    ASSERT_TRUE(panel->isVisible());
    // At the cell's corner, or moved in to show whole.
    const auto cornerShown = [&] {
        // Worked out anew at each call, because the cell moves with the scroll bar.
        const QPoint corner = board()->mapTo(w, board()->cellRect(equipment_test::kSoundRow, col).topLeft());
        return (panel->x() == corner.x() || panel->geometry().right() == w->rect().right()) &&
               (panel->y() == corner.y() || panel->geometry().bottom() == w->rect().bottom());
    };
    ASSERT_TRUE(cornerShown());

    const auto cellShows = [&] {
        const QRect cell = board()->cellRect(equipment_test::kSoundRow, col);
        // childAt() gives null for a point outside the board, so this is false once the middle of
        // the cell has been scrolled away.
        return !cell.isEmpty() && board()->childAt(cell.center());
    };
    // A panel away from view is cut away whole: neither drawn nor clicked.
    const auto panelShows = [&] {
        // The panel may count as visible while its mask leaves nothing of it to see, so both are
        // checked. An empty mask region means that no mask is set.
        return panel->isVisible() &&
               (panel->mask().isEmpty() || panel->mask().boundingRect().intersects(panel->rect()));
    };
    const int opened = across->value();
    // A single step keeps the cell in view, so the panel must move along and not disappear.
    across->setValue(opened - 1);
    QApplication::processEvents();
    ASSERT_TRUE(cellShows());
    EXPECT_TRUE(panelShows());
    EXPECT_TRUE(cornerShown()) << "one step left";
    across->setValue(across->minimum());
    QApplication::processEvents();
    ASSERT_FALSE(cellShows());
    EXPECT_FALSE(panelShows()) << "scrolled back to the first hours";
    // Back at the old position the panel must return by itself, without another double-click.
    across->setValue(opened);
    QApplication::processEvents();
    EXPECT_TRUE(panelShows());
    EXPECT_TRUE(cornerShown()) << "scrolled back to the hour";
}

TEST_F(Board, AStateLightSetsTheCellsHourAndAllTheSameOnlyTheLitItems) {
    // Hour 09 of items 2 and 4 is empty; hour 10 of all is set, so the load writes nothing.
    const std::pair<int, const char*> rows[] = {
        {1, "00000000011"}, {2, "000000000.1"}, {3, "00000000011"}, {4, "000000000.1"}};
    for (const auto& [item, states] : rows)
        ASSERT_TRUE(db::execute(DayRow(item, "2026-03-18", Hours(states))));
    load();
    // Column 12 is hour 10, the current hour. This first part sets one item, with the box for all
    // items unticked.
    doubleClick(w, "MSFlexGrid1", equipment_test::kSoundRow, 12);
    click(w, "Image1(2)");
    EXPECT_FALSE(child<QFrame>(w, "Picture1")->isVisible());
    // Hour 10 alone changed; the empty hour 9 beside it stays empty.
    EXPECT_EQ(stored(2), QStringList{Hours("000000000.2")});
    EXPECT_EQ(lights(equipment_test::kSoundRow), Hours("000000000.2"));

    // Column 11 is hour 9, where items 1 and 3 have a state and items 2 and 4 have none.
    doubleClick(w, "MSFlexGrid1", equipment_test::kPressureRow, 11);
    click(w, "Check1");
    click(w, "Image1(3)");
    // Both lit items take state 3 in hour 9 and keep their 1 in hour 10.
    for (int item : {1, 3})
        EXPECT_EQ(stored(item), QStringList{Hours("00000000031")}) << item;
    // Character 9 is hour 9: "the same for all" must not light an hour that was empty.
    for (int item : {2, 4})
        EXPECT_EQ(stored(item).value(0).mid(9, 1), ".") << item;
    EXPECT_EQ(lights(equipment_test::kFanRow), Hours("00000000031"));
    EXPECT_EQ(lights(equipment_test::kOldPumpRow), Hours("000000000.1"));

    doubleClick(w, "MSFlexGrid1", equipment_test::kOldPumpRow, 12);
    // The tick is remembered from one opening of the panel to the next.
    EXPECT_TRUE(child<QCheckBox>(w, "Check1")->isChecked());
    // Command1 closes the panel without choosing a state.
    click(w, "Command1");
    EXPECT_FALSE(child<QFrame>(w, "Picture1")->isVisible());
}

TEST_F(Board, AStateForAnItemWhoseDayRowWasDeletedMeanwhileWritesNothingAndSaysSo) {
    // Hour 09 is lit for items 1 and 3 only.
    const std::pair<int, const char*> rows[] = {
        {1, "00000000011"}, {2, "000000000.1"}, {3, "00000000011"}, {4, "000000000.1"}};
    for (const auto& [item, states] : rows)
        ASSERT_TRUE(db::execute(DayRow(item, "2026-03-18", Hours(states))));
    load();
    doubleClick(w, "MSFlexGrid1", equipment_test::kPressureRow, 11);
    // With this ticked the state goes to items 1 and 3 together, so the write covers a row that is
    // about to be deleted.
    click(w, "Check1");
    // Deleted behind the open board, as another user might do it: the board still shows item 3 as
    // lit.
    ASSERT_TRUE(db::execute("DELETE FROM 设备监控表 WHERE 项目ID = 3"));
    messages.expect("该监控记录已被他人删除，本次操作未保存！");
    click(w, "Image1(3)");
    EXPECT_TRUE(messages.done());
    // Item 1's row still exists but must stay unchanged too. The states are written for all the
    // items or for none, and the lights follow what was stored.
    EXPECT_EQ(stored(1), QStringList{Hours("00000000011")});
    EXPECT_EQ(lights(equipment_test::kPressureRow), Hours("00000000011"));
    EXPECT_FALSE(child<QFrame>(w, "Picture1")->isVisible());
}

// The legend's pictures share the name Image1 with the panel's state lights and differ by index
// alone, so a handler for the whole group could take a click on them for a choice.
TEST_F(Board, TheLegendLightsChangeNothing) {
    load();
    const QStringList before = stored(1);
    for (const char* light : {"Image1(4)", "Image1(5)", "Image1(6)", "Image1(7)"})
        click(w, light);
    EXPECT_EQ(stored(1), before);
    EXPECT_EQ(lights(equipment_test::kPressureRow), before.value(0));
    EXPECT_FALSE(child<QFrame>(w, "Picture1")->isVisible());
}

TEST_F(Board, TheMenuCommandOpensOneBoard) {
    client::InstallMenuCommands(*main);
    // The second click on the menu must not open a second window.
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("设备监控"), QStringLiteral("frm设备监控")), 1);
}

// A first load of the day prepares the same statements whatever the number of items.
TEST_F(Board, AFirstLoadPreparesAsManyStatementsForFiveHundredItemsAsForFive) {
    // Uses EXPECT_TRUE because ASSERT_TRUE returns without a value and cannot stand in a lambda
    // that returns a count. Both tables are emptied first, so the two runs differ in the number of
    // items alone.
    auto preparedForItems = [this](int count) {
        EXPECT_TRUE(db::execute("DELETE FROM 设备监控项目"));
        EXPECT_TRUE(db::execute("DELETE FROM 设备监控表"));
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(db::execute("INSERT INTO 设备监控项目 (设备编号, 监控项目) VALUES (?, ?)",
                                    {i % 2 ? "P1" : "P2", QString::number(i)}));
        EXPECT_TRUE(db::execute(DayRow(1, "2026-03-17", "1")));
        openBoard();
        // Read after the board is open, so that the difference covers just the load started by
        // choosing the department.
        const quint64 before = db::StatementLog::prepared();
        testsupport::choose(w, "Combo1", "D1 工程部");
        const quint64 prepared = db::StatementLog::prepared() - before;
        // One row of today for each item, and the row of 03-17 added above.
        EXPECT_EQ(monitoringRows(), count + 1);
        app::CloseWindow(w);
        testsupport::settle();
        return prepared;
    };
    const quint64 five = preparedForItems(5);
    // Equal counts mean that the items are handled in sets or by reused statements. Preparing one
    // statement per item would add 495 here.
    EXPECT_EQ(preparedForItems(500), five);
}

// On SQL Server the check that an item has no row of the day yet keeps its
// range locked until the load's transaction ends, so a second board loading
// at the same moment waits and then finds the row instead of adding another.
TEST_F(Board, AFirstLoadAddsTheDayRowsWithTheCheckSqlServerKeepsLocked) {
    if (!db::StatementLog::enabled())
        GTEST_SKIP() << "this build does not log statements";
    load();
    // Proves that this load did add rows, so its insert must be in the log.
    ASSERT_EQ(stored(3), QStringList{Hours("00000000000")});
    // The log is named after the process ID, so the test reads the statements of its own process.
    QFile log(QDir(qEnvironmentVariable("ESTATE_STATEMENT_LOG_DIR"))
                  .filePath(QString("statements-%1.jsonl").arg(QCoreApplication::applicationPid())));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QStringList inserts;
    for (const QByteArray& line : log.readAll().split('\n'))
        if (const QString sql = QJsonDocument::fromJson("[" + line + "]").array().at(0).toString();
            sql.startsWith("INSERT INTO 设备监控表 ") && sql.contains(" NOT EXISTS "))
            inserts << sql;
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(inserts.isEmpty());
    for (const QString& sql : inserts)
        EXPECT_TRUE(
            sql.endsWith(" WHERE NOT EXISTS (SELECT 1 FROM 设备监控表 WITH (UPDLOCK, HOLDLOCK)"
                         " WHERE 项目ID = ? AND 日期 = ?)"))
            << sql.toStdString();
}

}  // namespace
