/*
 * Checks how open repair orders are counted per worker, listed for one worker and kept fresh by a
 * timer. The SQL rows go into a test database, from which the fill functions load bare grids in
 * the first tests and the panels' own grids in the later ones. A double click on a load row passes
 * that row's workers to the orders panel, whose action cell then asks for a new dispatch. The
 * fixed clock decides which orders fall within the three days, so the expected counts hold on
 * whatever day the tests run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "repair/order_filters.h"
#include "repair/worker_load.h"
#include "support/fixed_clock.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using platform::Twips;
using repair::WorkerLoadCountdown;
using repair::WorkerLoadPanel;
using repair::WorkerOrdersPanel;
using testsupport::FixedClock;
using testsupport::ScriptedMessages;
using testsupport::TestDatabase;

// Today is 18 March; the list's three days are 16 to 18 March. 1004 holds
// orders 1, 2 (accepted, another office) and 11 (an office the system does not
// know); 1004 with 1006 share order 3; of 1006's orders only 12 is open in
// those days (its contact sheet was decided otherwise than void): 4 went to
// "维保单位", 5 is closed, 6 and 7 are voided, 8 was reported on the 15th, 9
// is not dispatched. Order 10 has no office and went to a contractor.
const char* kOrders = R"sql(
INSERT INTO 员工档案 (工号, 姓名) VALUES ('1004', '陈志强'), ('1006', '赵德胜');
INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('02', '金桂苑');
INSERT INTO PG派工单 (编号, 管理处, 报修人, 地址, 报修时间, 报修内容, 派工日期, 维修人, 是否销单, 撤消时间,
                      联系单处理结果, 接单时间) VALUES
  ('00000001', '01', '张伟', '3栋502', '2026-03-18 09:00:00', '水管漏水', '2026-03-18 09:10:00', '1004', 0, NULL, NULL, NULL),
  ('00000002', '02', '李娜', '5栋201', '2026-03-17 14:00:00', '灯不亮', '2026-03-17 14:05:00', '1004', 0, NULL, NULL,
   '2026-03-17 15:00:00'),
  ('00000003', '01', NULL, NULL, '2026-03-16 00:00:00', NULL, '2026-03-16 08:00:00', '1004,1006', 0, NULL, NULL, NULL),
  ('00000004', '01', NULL, NULL, '2026-03-18 09:00:00', NULL, '2026-03-18 09:10:00', '维保单位', 0, NULL, NULL, NULL),
  ('00000005', '01', NULL, NULL, '2026-03-18 09:00:00', NULL, '2026-03-18 09:10:00', '1006', 1, NULL, NULL, NULL),
  ('00000006', '01', NULL, NULL, '2026-03-18 09:00:00', NULL, '2026-03-18 09:10:00', '1006', 0,
   '2026-03-18 09:20:00', NULL, NULL),
  ('00000007', '01', NULL, NULL, '2026-03-18 09:00:00', NULL, '2026-03-18 09:10:00', '1006', 0, NULL, '作废', NULL),
  ('00000008', '01', NULL, NULL, '2026-03-15 23:59:59', NULL, '2026-03-16 08:00:00', '1006', 0, NULL, NULL, NULL),
  ('00000009', '01', NULL, NULL, '2026-03-18 09:00:00', NULL, NULL, '1006', 0, NULL, NULL, NULL),
  ('00000010', NULL, '王芳', '1栋', '2026-03-18 10:00:00', '门锁坏', '2026-03-18 10:05:00', '某机电公司', 0, NULL, NULL,
   NULL),
  ('00000011', '09', NULL, NULL, '2026-03-18 09:00:00', NULL, '2026-03-18 09:10:00', '1004', 0, NULL, NULL, NULL),
  ('00000012', '01', NULL, NULL, '2026-03-18 23:59:59', NULL, '2026-03-18 09:10:00', '1006', 0, NULL, '已处理', NULL);
)sql";

// The data rows of a grid, columns `first`..`last` joined by "|".
QStringList cells(const platform::FlexGrid& grid, int first, int last) {
    // Starts below the fixed header rows and takes both end columns, so a grid with nothing but
    // its header gives an empty list.
    QStringList out;
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        QStringList row;
        for (int c = first; c <= last; ++c)
            row << grid.textMatrix(r, c);
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// Members are built in the order they are declared: the clock has to be fixed before threeDays
// asks for the report days, or the range would follow the real date and miss the orders above.
class WorkerLoadData : public ::testing::Test {
protected:
    TestDatabase database{QString::fromUtf8(kOrders)};
    FixedClock clock{QStringLiteral("2026-03-18 10:00:00")};
    db::DateRange threeDays = repair::ReportDays(true, {}, {});
};

// Orders are grouped by the whole worker value, so order 3 with "1004,1006" gets a row of its own
// and adds nothing to the 3 of 1004 (orders 1, 2 and 11). The contractor of order 10 appears under
// the name 维保单位, while order 4, which has that very text as its worker, is left out. The total is
// 3 + 1 + 1 + 1 = 6. The range goes by the report time: order 8, reported on the 15th and
// dispatched on the 16th, counts for the 15th.
TEST_F(WorkerLoadData, CountsOpenDispatchedOrdersPerWorkerValueWithTheirTotal) {
    const struct {
        const char* what;
        db::DateRange days;
        QStringList rows;
    } cases[] = {
        {"three days",
         threeDays,
         {"陈志强|3|1004", "陈志强,赵德胜|1|1004,1006", "赵德胜|1|1006", "维保单位|1|某机电公司", "合计|6|"}},
        {"chosen days",
         repair::ReportDays(false, QDate(2026, 3, 15), QDate(2026, 3, 15)),
         {"赵德胜|1|1006", "合计|1|"}},
        {"no order", repair::ReportDays(false, QDate(2026, 3, 1), QDate(2026, 3, 2)), {"合计|0|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::FlexGrid grid;
        // Four columns: the running number, then the names, count and workers that the comparison
        // reads.
        grid.setCols(4);
        const db::Status filled = repair::FillWorkerLoad(grid, c.days);
        ASSERT_TRUE(filled.ok()) << filled.error().message().toStdString();
        // names|count|workers after the running number
        EXPECT_EQ(cells(grid, 1, 3), c.rows);
    }
}

// The list can be shorter than the count. For 1004 the load says 3, but order 11 is not listed
// because its office 09 is not set up. Order 3 is missing for 1004 and for 1006 alike, since the
// worker value has to match as a whole. An empty worker, which the total row passes on, finds
// nothing.
TEST_F(WorkerLoadData, ListsAWorkersOpenOrdersOnceEach) {
    const struct {
        const char* workers;
        QStringList rows;
    } cases[] = {
        {"1004",
         {"00000001|张伟|3栋502|2026-03-18 09:00|水管漏水|2026-03-18 09:10|",
          "00000002|李娜|5栋201|2026-03-17 14:00|灯不亮|2026-03-17 14:05|2026-03-17 15:00"}},
        // No office: listed once although two offices are set up.
        {"某机电公司", {"00000010|王芳|1栋|2026-03-18 10:00|门锁坏|2026-03-18 10:05|"}},
        {"1006", {"00000012|||2026-03-18 23:59||2026-03-18 09:10|"}},
        {"维保单位", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workers);
        platform::FlexGrid grid;
        // Nine columns: the running number, the seven compared below and the action in column 8.
        grid.setCols(9);
        const db::Status filled = repair::FillWorkerOrders(grid, QString::fromUtf8(c.workers), threeDays);
        ASSERT_TRUE(filled.ok()) << filled.error().message().toStdString();
        // 编号 through 接单时间, between the running number and the action
        EXPECT_EQ(cells(grid, 1, 7), c.rows);
    }
}

// N minutes in Text4: the ticks at which a shown panel reloads.
TEST(WorkerLoadCountdownTest, ReloadsEveryNMinutesCountingTheReloadingTick) {
    // The tick that reloads is already the first of the next round, so only the first round has
    // its full length. One minute gives 60, then 60 + 59 = 119; two minutes give 120, then 120 +
    // 119 = 239, and the next would fall after the 300 ticks tried here. Text such as "2分" counts
    // by its leading number, while zero, empty or other text stops the countdown.
    const struct {
        const char* minutes;
        bool hasRows;
        bool visible;
        QList<int> reloads;
        bool labelsShown;
    } cases[] = {
        {"1", true, true, {60, 119, 178, 237, 296}, true},
        {"2", true, true, {120, 239}, true},
        {"2分", true, true, {120, 239}, true},
        {"1", true, false, {}, true},  // counts on while hidden, reloads nothing
        {"1", false, true, {}, false},
        {"0", true, true, {}, false},
        {"", true, true, {}, false},
        {"abc", true, true, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.minutes) + (c.visible ? " shown" : " hidden"));
        WorkerLoadCountdown countdown;
        QList<int> reloads;
        // Stays true once a tick has shown the labels, so the cases expecting false need them
        // hidden through all 300 ticks.
        bool shown = false;
        for (int t = 1; t <= 300; ++t) {
            const auto tick = countdown.tick(QString::fromUtf8(c.minutes), c.hasRows, c.visible);
            shown = shown || tick.labelsShown;
            if (tick.reload)
                reloads << t;
        }
        EXPECT_EQ(reloads, c.reloads);
        EXPECT_EQ(shown, c.labelsShown);
    }
    // Follows the displayed seconds of a one-minute round: the first tick leaves 59, the loop runs
    // ticks 2 to 59, and the 60th shows 59 again instead of 60 because it belongs to the new
    // round. Losing the rows puts the counter back to 0, so a later round starts in full.
    WorkerLoadCountdown countdown;
    EXPECT_EQ(countdown.tick("1", true, true).secondsLeft, "59");
    for (int t = 2; t < 60; ++t)
        countdown.tick("1", true, true);
    EXPECT_EQ(countdown.tick("1", true, true).secondsLeft, "59");  // the 60th tick reloads
    EXPECT_EQ(countdown.tick("1", true, true).secondsLeft, "58");
    EXPECT_FALSE(countdown.tick("1", false, true).labelsShown);  // the table emptied
    EXPECT_EQ(countdown.counter(), 0);
}

// The panels over a stand-in window: an order list with its bottom bar.
class WorkerLoadPanels : public WorkerLoadData {
protected:
    // Fixing 96 DPI makes the pixel sizes expected below independent of the screen. Both panels
    // get their source of report days before they are opened, because loading needs the range.
    void SetUp() override {
        Twips::setDpiForTests(96, 96);  // 15 twips to the pixel
        window = std::make_unique<QWidget>();
        window->resize(1100, 800);
        list = new QWidget(window.get());
        list->setGeometry(10, 10, 1000, 600);
        bar = new QWidget(window.get());
        bar->setGeometry(10, 700, 1000, 40);
        load = new WorkerLoadPanel(window.get());
        load->setReportDays([this] { return threeDays; });
        load->placeBy(list, bar);
        orders = new WorkerOrdersPanel(window.get());
        orders->setReportDays([this] { return threeDays; });
        window->show();
    }
    // The DPI is set through a static call and would outlast the fixture, so each test gives up
    // its 96 at the end.
    void TearDown() override { Twips::setDpiForTests(0, 0); }

    // Where the load panel belongs: 30 twips inside the list's right edge and
    // 45 twips above the bar.
    QPoint corner() const { return {1010 - load->width() - 2, 700 - load->height() - 3}; }
    // Moves a panel as a user would, by its title; the offset is in pixels.
    void drag(QWidget* panel, QPoint by) {
        const QPoint grip(20, 8);  // on the title
        QTest::mousePress(panel, Qt::LeftButton, {}, grip);
        // A move is caused by no button but happens while the left one is held, hence NoButton
        // followed by LeftButton.
        QMouseEvent move(QEvent::MouseMove, QPointF(grip + by), panel->mapToGlobal(QPointF(grip + by)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, grip + by);
    }

    // Stands in for the message boxes: a test states the expected message before the action that
    // raises it.
    ScriptedMessages messages;
    // Owns the widgets below, which are its children and go with it. As a member of the derived
    // fixture it is destroyed before the database and the clock of the base.
    std::unique_ptr<QWidget> window;
    QWidget* list = nullptr;
    QWidget* bar = nullptr;
    WorkerLoadPanel* load = nullptr;
    WorkerOrdersPanel* orders = nullptr;
};

// Open(false) leaves the panel hidden with only the header row; Open(true) shows, places and fills
// it.
TEST_F(WorkerLoadPanels, OpensAtTheListsLowerRightAndLoads) {
    load->Open(false);
    EXPECT_FALSE(load->isVisible());
    EXPECT_EQ(load->MSFlexGrid2->rows(), 1);

    load->Open(true);
    ASSERT_TRUE(load->isVisible());
    EXPECT_EQ(load->height(), 354);  // 5310 twips
    EXPECT_EQ(load->pos(), corner());
    EXPECT_EQ(testsupport::gridRows(load->MSFlexGrid2),
              QStringList({"1|陈志强|3|1004", "2|陈志强,赵德胜|1|1004,1006", "3|赵德胜|1|1006",
                           "4|维保单位|1|某机电公司", "|合计|6|"}));
    // The workers column has no width but keeps its text, which a double click on the row needs.
    EXPECT_EQ(load->MSFlexGrid2->colWidth(3), 0);
    EXPECT_EQ(load->Text4->text(), "1");

    testsupport::click(window.get(), "Image2(1)");
    EXPECT_FALSE(load->isVisible());
}

// Collapsing and expanding both drop the dragged offset and return to the corner. That corner
// depends on the current height: its top is 700 - 354 - 3 = 343 when expanded and 700 - 26 - 3 =
// 671 when collapsed.
TEST_F(WorkerLoadPanels, CollapsesAndExpandsBackAtTheCornerAfterADrag) {
    load->Open(true);
    drag(load, {-300, -200});
    EXPECT_EQ(load->pos(), corner() + QPoint(-300, -200));

    QToolButton* toggle = testsupport::child<QToolButton>(load, "Image2(2)");
    // The key identifies the icon's content, so a different key after the click shows that the
    // button changed its picture.
    const qint64 expandedIcon = toggle->icon().cacheKey();
    testsupport::click(load, "Image2(2)");
    EXPECT_TRUE(load->collapsed());
    EXPECT_EQ(load->height(), 26);  // 390 twips
    EXPECT_EQ(load->pos(), corner());
    EXPECT_NE(toggle->icon().cacheKey(), expandedIcon);

    drag(load, {-100, -50});
    QTest::mouseDClick(load, Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_FALSE(load->collapsed());
    EXPECT_EQ(load->height(), 354);
    EXPECT_EQ(load->pos(), corner());
    EXPECT_TRUE(load->isVisible());

    // An expanded panel ignores the double click.
    drag(load, {-40, 0});
    QTest::mouseDClick(load, Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_EQ(load->height(), 354);
    EXPECT_EQ(load->pos(), corner() + QPoint(-40, 0));
}

TEST_F(WorkerLoadPanels, TimerReloadsAShownPanel) {
    load->Open(true);
    // Closes one of the three orders of 1004 behind the panel's back. The grid has to keep showing
    // 3 through 59 ticks and drop to 2 on the 60th, the default being one minute.
    database.run("UPDATE PG派工单 SET 是否销单 = 1 WHERE 编号 = '00000001'");
    testsupport::tick(load, "Timer2", 59);
    EXPECT_TRUE(load->Label13->isVisible());
    EXPECT_EQ(load->Label13->text(), "1");
    EXPECT_EQ(load->MSFlexGrid2->textMatrix(1, 2), "3");
    testsupport::tick(load, "Timer2");
    EXPECT_EQ(load->MSFlexGrid2->textMatrix(1, 2), "2");
    EXPECT_EQ(load->Label13->text(), "59");

    // Zero minutes ends the countdown, and the next tick hides the seconds together with their
    // caption.
    testsupport::retypeText(load->Text4, "0");
    testsupport::tick(load, "Timer2");
    EXPECT_FALSE(load->Label13->isVisible());
    EXPECT_FALSE(testsupport::child<QLabel>(load, "Label5(25)")->isVisible());
}

TEST_F(WorkerLoadPanels, ALoadRowOpensItsWorkersOrders) {
    load->Open(true);
    QStringList chosen;
    // The panels do not call each other here: the load panel only emits the signal, and this
    // connection hands the workers and names to the orders panel.
    QObject::connect(load, &WorkerLoadPanel::workerChosen, orders, [&](const QString& workers, const QString& names) {
        chosen = {workers, names};
        orders->ShowWorker(workers, names);
    });
    // Lets pending layout and show events run before cell positions are read.
    QApplication::processEvents();
    const QRect cell = load->MSFlexGrid2->cellRect(1, 1);
    // Mouse events have to go to the child widget that lies under the cell, with the point mapped
    // into that child's own coordinates.
    QWidget* target = load->MSFlexGrid2->childAt(cell.center());
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(load->MSFlexGrid2, cell.center()));
    QTest::mouseDClick(target, Qt::LeftButton, {}, target->mapFrom(load->MSFlexGrid2, cell.center()));
    EXPECT_EQ(chosen, QStringList({"1004", "陈志强"}));
    EXPECT_TRUE(orders->isVisible());
    EXPECT_TRUE(orders->showsChosenWorker());
    EXPECT_EQ(orders->Label15->text(), "维修人:陈志强");
    EXPECT_EQ(testsupport::gridRows(orders->MSFlexGrid3, 1), QStringList({"1|00000001", "2|00000002"}));
    EXPECT_EQ(orders->MSFlexGrid3->textMatrix(1, 8), "重派工");
    EXPECT_EQ(orders->MSFlexGrid3->cellForeColor(1, 8), QColor(0, 0, 255));

    // The 合计 row opens an empty worker.
    testsupport::doubleClickCell(load->MSFlexGrid2, 5, 1);
    // Row 5 is the total, after four worker rows. Its workers text is empty, so the orders grid
    // keeps just its header although the panel still opens.
    EXPECT_EQ(chosen, QStringList({"", "合计"}));
    EXPECT_EQ(orders->Label15->text(), "维修人:合计");
    EXPECT_EQ(orders->MSFlexGrid3->rows(), 1);

    // Closing also forgets the chosen worker, which is checked apart from visibility.
    testsupport::click(window.get(), "Command10");
    EXPECT_FALSE(orders->isVisible());
    EXPECT_FALSE(orders->showsChosenWorker());
}

// Order 2 has an acceptance time, so its action cell brings the message and no signal; order 1 has
// none and its number is sent out. The final list holding only order 1 proves that the refused
// click emitted nothing.
TEST_F(WorkerLoadPanels, TheActionCellRefusesAnAcceptedOrder) {
    orders->ShowWorker("1004", "陈志强");
    QStringList asked;
    QObject::connect(orders, &WorkerOrdersPanel::redispatchAsked, orders,
                     [&](const QString& number) { asked << number; });
    testsupport::clickCell(orders->MSFlexGrid3, 1, 5);  // not the action cell
    EXPECT_TRUE(asked.isEmpty());
    messages.expect("派工单已被维修人员接单,不能重新派工!");
    testsupport::clickCell(orders->MSFlexGrid3, 2, 8);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().value(0).title, "系统提示");
    // The refused click still selects its row.
    EXPECT_EQ(orders->MSFlexGrid3->rowSel(), 2);
    testsupport::clickCell(orders->MSFlexGrid3, 1, 8);
    EXPECT_EQ(asked, QStringList({"00000001"}));

    drag(orders, {30, 40});
    const QPoint moved = orders->pos();
    testsupport::click(window.get(), "Image2(3)");
    EXPECT_FALSE(orders->isVisible());
    EXPECT_FALSE(orders->showsChosenWorker());
    // Taking the drag back off gives the place where ShowWorker had opened the panel: the middle
    // of the 1100 by 800 window.
    EXPECT_EQ(moved - QPoint(30, 40), QPoint((1100 - orders->width()) / 2, (800 - orders->height()) / 2));
}

TEST_F(WorkerLoadPanels, DatabaseErrorsAreShown) {
    load->Open(true);
    orders->ShowWorker("1004", "陈志强");
    // The table goes only after both panels have loaded, so the errors come from the reloads that
    // follow.
    database.run("DROP TABLE PG派工单");
    // Only the start is compared, as the rest depends on the database's own error. The two panels
    // word it differently: the load panel uses a full-width colon, the orders panel a plain colon
    // and a space.
    messages.expectPrefix("错误号：");
    testsupport::click(load, "Command9");
    // Has to stop the test on failure, because the next lines index the first message.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].text.contains("错误描述："));
    EXPECT_FALSE(messages.shown()[0].text.contains('\n'));
    EXPECT_EQ(messages.shown()[0].title, "系统提示");
    messages.expectPrefix("错误号: ");
    orders->LoadWorkerOrders();
    EXPECT_TRUE(messages.done());
}

}  // namespace
