/*
 * Drives the repair-order closing window (报修销单) with simulated clicks, keys and database rows, and
 * checks what its list, order frame and panels show and what is written back. A typical case seeds
 * the database or changes the login, opens the window, opens a list row and then works one of that
 * order's panels. Seeding comes before openWindow or a refresh, because the list is read at those
 * moments. A prompt is announced to messages before the action that raises it. The clicked row and
 * the opened order are separate states: clicks move the former, while the panels work on the
 * latter.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "app/login_status_bar.h"
#include "closing_fixture.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "repair/closing/closing_attachments.h"
#include "repair/closing/closing_checks.h"
#include "repair/closing/closing_funding.h"
#include "repair/closing/closing_labour.h"
#include "repair/closing/closing_material.h"
#include "repair/closing/closing_pictures.h"
#include "repair/closing/closing_purchase.h"
#include "repair/closing/closing_window.h"
#include "support/window_test.h"

namespace {

using closingtest::ClosingWindow;
using repair::FindClosingRow;
using repair::frm报修销单;
using testsupport::comboTexts;

// Opening stops early for such a user: the area box keeps its plain caption, the dispatcher box
// stays empty, and refresh (Command34) and search (Command64) are disabled so that neither can run
// without an area. The login has to precede openWindow, because the refusal comes up while the
// window opens.
TEST_F(ClosingWindow, AUserWithoutAnAreaIsRefusedWithAnEmptyListAndNoSearch) {
    login({"1001", "周建国", "0101", "总经理办公室", "010101", "总经理"});
    messages.expect("工号【1001 周建国】尚未加入区域管理，\n请去进行区域管理人员设置！");
    openWindow();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().value(0).title, "系统提示");
    // Row 0 is the header, so a count of 1 means an empty list and orders start at row 1.
    EXPECT_EQ(list()->rows(), 1);
    EXPECT_FALSE(button(w, "Command34")->isEnabled());
    EXPECT_FALSE(button(w, "Command64")->isEnabled());
    EXPECT_TRUE(button(w, "Command52")->isEnabled());
    EXPECT_EQ(text("Text16"), "区域");
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->count(), 0);
}

// This user does have an area, 003, so refresh and search stay enabled, unlike for a user without
// one. What fails is the step from areas to offices, and the loading stops there. A later refresh
// has no offices to list and must not raise the message again.
TEST_F(ClosingWindow, AreasWithoutOfficesListNothingAndARefreshStaysQuiet) {
    login({"1005", "刘芳", "0202", "金桂苑管理处", "020202", "客服接待员"});
    messages.expect("提取区域管理处代码失败!");
    openWindow();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(text("Text16"), "003 丙");
    EXPECT_TRUE(button(w, "Command34")->isEnabled());
    EXPECT_TRUE(button(w, "Command64")->isEnabled());
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->count(), 0) << "nothing after the offices loads";
    testsupport::click(w, "Command34");
    EXPECT_EQ(list()->rows(), 1);
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST_F(ClosingWindow, LoadsTheScopeTheDispatchersAndTheFilters) {
    openWindow();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(w->windowTitle(), "报修销单");
    EXPECT_EQ(text("Text16"), "001 甲,002 乙");
    EXPECT_EQ(w->ManagedAreas(), QStringList({"001", "002"}));
    EXPECT_EQ(w->ManagedOffices(), QStringList({"01", "02"}));
    // The managers of both areas in force who have not left, by staff number.
    for (const char* box : {"Combo1", "Combo8", "Combo9"})
        EXPECT_EQ(comboTexts(child<QComboBox>(w, box)), QStringList({"李明华", "王秀英"})) << box;
    // Option2 lists orders whatever their dispatch day, Option3 applies the two date boxes. The
    // boxes are therefore filled on opening but have no effect yet.
    EXPECT_TRUE(child<QRadioButton>(w, "Option2")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option3")->isChecked());
    // The default period runs from one month before the current day up to that day: 2026-02-18 to
    // 2026-03-18, the same day the status bar shows.
    EXPECT_EQ(child<QDateEdit>(w, "DTPicker1(0)")->date(), QDate(2026, 2, 18));
    EXPECT_EQ(child<QDateEdit>(w, "DTPicker1(1)")->date(), QDate(2026, 3, 18));
    EXPECT_EQ(text("Text22"), "");
    auto* bar = child<app::LoginStatusBar>(w, "StatusBar2");
    // An ASSERT rather than an EXPECT, because the panels below are read by index and their texts
    // mean nothing with another number of panels.
    ASSERT_EQ(bar->panelCount(), 9);
    EXPECT_EQ(bar->panelText(1), "操作员");
    EXPECT_EQ(bar->panelText(2), "王秀英");
    EXPECT_EQ(bar->panelText(4), "翠湖花园管理处");
    EXPECT_EQ(bar->panelText(6), "客服接待员");
    EXPECT_EQ(bar->panelText(8), "2026-03-18");
    EXPECT_EQ(list()->toolTip(), "双击进行销单");
    for (const char* panel : {"Frame1", "Picture8", "Picture13", "Picture14", "Picture15", "Picture17", "Picture4"})
        EXPECT_FALSE(child<QWidget>(w, panel)->isVisible()) << panel;
}

TEST_F(ClosingWindow, ListsTheOpenOrdersWithTheirSourcesFallBacksAndColours) {
    openWindow();
    using C = repair::ClosingListColumn;
    // These columns are joined with | in the order given here, so an empty cell still holds its
    // place. Order 0000103 has no workers, which gives two bars in a row between its dispatch time
    // and 是.
    const int shown[] = {C::kClosingColNumber,   C::kClosingColSource,     C::kClosingColReportTime,
                         C::kClosingColReceiver, C::kClosingColDispatched, C::kClosingColWorkers,
                         C::kClosingColDone,     C::kClosingColCategory,   C::kClosingColHouse,
                         C::kClosingColOffice,   C::kClosingColDispatcher, C::kClosingColWarranty,
                         C::kClosingColAccount,  C::kClosingColId};
    QStringList rows;
    for (int r = 1; r < list()->rows(); ++r) {
        QStringList cells;
        for (int c : shown)
            cells << list()->textMatrix(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    // The expected order is part of the check: the seven-character number comes first, then the
    // eight-character ones ascending. A plain text sort would put 0000103 last, since its fifth
    // character is 1 where the others have 0. Other tests open rows by bare number and depend on
    // this order: row 1 is 0000103, row 2 00000101, row 3 00000102, row 4 00000104.
    EXPECT_EQ(rows,
              QStringList({
                  "0000103|微信报修|2026-03-17 10:00|王秀英|2026-03-17 10:30||是|||01 翠湖花园|王秀英 1003|0||3",
                  "00000101|业户报修 电话|2026-03-17 09:05|王秀英|2026-03-17 09:30|陈志强,赵德胜|否|001 水电|住宅|"
                  "01 翠湖花园|王秀英 1003|1|5401|1",
                  "00000102|微信报修 APP|2026-03-16 14:20|刘芳|2026-03-16 15:00|吴海涛|协调|||02 金桂苑|刘芳 1005|0||2",
                  "00000104|验房报修 APP|2026-03-15 08:00|王秀英|2026-03-15 08:30|维保单位|否|||01 翠湖花园|"
                  "李明华 1002|0||4",
                  "00000105|微信报修 微信|2026-03-18 08:00|刘芳|2026-03-18 08:10|赵德胜|否|||02 金桂苑|刘芳 1005|0||5",
              }));
    EXPECT_EQ(list()->textMatrix(1, 0), "1");
    EXPECT_EQ(list()->textMatrix(5, 0), "5");
    EXPECT_EQ(list()->textMatrix(2, C::kClosingColAppointment), "2026-03-18 09:00");
    EXPECT_EQ(list()->textMatrix(2, C::kClosingColRepairItem), "自用部位");
    QStringList rowData;
    for (int r = 1; r < list()->rows(); ++r)
        rowData << list()->rowData(r).toString();
    // The value attached to each row agrees with its warranty cell above: 1 for 00000101 in row 2,
    // 0 for the rest.
    EXPECT_EQ(rowData, QStringList({"0", "1", "0", "0", "0"}));

    // The coordinated order is dark blue from column 1 to the last; column 0 and the others keep the default.
    for (int r = 1; r < list()->rows(); ++r)
        for (int c = 0; c < repair::kClosingListCols; ++c) {
            // Row 3 is 00000102, the one order here whose done column reads 协调.
            const bool blue = r == 3 && c >= 1;
            EXPECT_EQ(list()->cellForeColor(r, c), blue ? QColor(0, 0, 192) : QColor()) << r << "," << c;
        }
    // Zero width hides the columns from the office to the last, yet textMatrix still returns their
    // content, as the office texts compared above show. Code that needs a hidden value can read it
    // from the row.
    for (int c = repair::kClosingColOffice; c < repair::kClosingListCols; ++c)
        EXPECT_EQ(list()->colWidth(c), 0) << c;
}

TEST_F(ClosingWindow, TheDispatchDaysTakeEffectOnTheNextRefresh) {
    openWindow();
    child<QRadioButton>(w, "Option3")->click();
    testsupport::retype(w, "DTPicker1(0)", "2026-03-17");
    testsupport::retype(w, "DTPicker1(1)", "2026-03-17");
    EXPECT_EQ(child<QDateEdit>(w, "DTPicker1(0)")->date(), QDate(2026, 3, 17));
    EXPECT_EQ(child<QDateEdit>(w, "DTPicker1(1)")->date(), QDate(2026, 3, 17));
    EXPECT_EQ(numbers().size(), 5) << "changing the filter loads nothing";
    testsupport::click(w, "Command34");
    // With the first and last day equal, the whole day must count: 0000103 was dispatched at 10:30
    // and 00000101 at 09:30 on 2026-03-17. Comparing with midnight of the last day would lose
    // both.
    EXPECT_EQ(numbers(), QStringList({"0000103", "00000101"}));
    // The date boxes still hold 2026-03-17, so getting five rows back shows that Option2 ignores
    // them rather than that the period was reset.
    child<QRadioButton>(w, "Option2")->click();
    testsupport::click(w, "Command34");
    EXPECT_EQ(numbers().size(), 5);
}

TEST_F(ClosingWindow, TheSearchSelectsTheWholeRowOfTheNumberOnly) {
    // Enough orders that the found row has to be scrolled to.
    database.run(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)"
        " INSERT INTO PG派工单 (编号, 管理处, 报修时间, 派工日期) SELECT printf('%08d', 200 + i), '01',"
        " '2026-03-17 08:00:00', '2026-03-17 08:10:00' FROM n");
    openWindow();
    auto* office = child<QLineEdit>(w, "Text17");
    const QString officeBefore = office->text();
    const int row = FindClosingRow(*list(), "00000210");
    // The five standard orders fill rows 1 to 5 and the inserted ones run from 00000201 to
    // 00000260. 00000210 is the tenth of these, hence row 5 + 10 = 15, far enough down that the
    // list has to scroll.
    ASSERT_EQ(row, 15);
    testsupport::retype(w, "Text22", "00000210");
    testsupport::click(w, "Command64");
    // A whole row is selected by putting the current cell in column 0 and stretching the selection
    // to the last column. The found row also becomes the top one, so it is in view wherever the
    // list stood before.
    EXPECT_EQ(list()->row(), row);
    EXPECT_EQ(list()->col(), 0);
    EXPECT_EQ(list()->rowSel(), row);
    EXPECT_EQ(list()->colSel(), repair::kClosingListCols - 1);
    EXPECT_EQ(list()->topRow(), row);
    EXPECT_EQ(office->text(), officeBefore) << "the search does not touch the office box";
    EXPECT_FALSE(child<QWidget>(w, "Frame1")->isVisible()) << "nor open the order";

    // The number must match in full: a leading part, a trailing blank, an empty box and a number
    // that is not listed all miss. A miss leaves selection and scroll position as they were and
    // says nothing, unlike Enter in the order's own number box, which reports it.
    for (const char* miss : {"0000021", "00000210 ", "", "00000106"}) {
        testsupport::retype(w, "Text22", miss);
        testsupport::click(w, "Command64");
        EXPECT_EQ(list()->row(), row) << miss;
        EXPECT_EQ(list()->topRow(), row) << miss;
    }
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ClosingWindow, ARowClickShowsItsOfficeAndHidesThePictures) {
    openWindow();
    auto* pictures = child<QFrame>(w, "Picture17");
    // The order is opened first, since Command70 shows the pictures of an opened order.
    openRow(2);
    testsupport::click(w, "Command70");
    ASSERT_TRUE(pictures->isVisible());
    // The click lands in column 2, but the current column is expected to be 0: a click is widened
    // to the whole row just as a search hit is.
    testsupport::clickCell(list(), 3, 2);
    EXPECT_EQ(text("Text17"), "02 金桂苑");
    EXPECT_EQ(list()->row(), 3);
    EXPECT_EQ(list()->col(), 0);
    EXPECT_EQ(list()->colSel(), repair::kClosingListCols - 1);
    EXPECT_FALSE(pictures->isVisible());
}

TEST_F(ClosingWindow, OpeningFillsTheFrameFromTheRowAndKeepsTheOrder) {
    openWindow();
    // A contact sheet number is planted before any order is opened, so the empty value expected
    // further down shows that opening clears it.
    w->setContactSheetNo("LXD00000007");
    // Another order's closing panel left open with another closer typed.
    openRow(3);
    testsupport::click(w, "Command26");
    ASSERT_TRUE(child<QFrame>(w, "Picture8")->isVisible());
    testsupport::retype(w, "Combo1", "李明华");
    // The closer typed is dropped (否) as another order opens.
    messages.expect("销单信息已修改，是否保存？", platform::MsgAnswer::No);
    openRow(2);
    EXPECT_TRUE(messages.done());
    auto* frame = child<QFrame>(w, "Frame1");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_FALSE(child<QFrame>(w, "Picture8")->isVisible());
    // Several boxes are derived rather than copied. The source cell "业户报修 电话" is split at its
    // blank into box 10 (业户报修) and box 11 (电话), and box 7 adds the mark (由报修人指定) to the two
    // workers' names.
    const struct {
        int box;
        const char* text;
    } boxes[] = {{0, "2026-03-17 09:05"},
                 {1, "张伟"},
                 {2, "3栋502"},
                 {3, "13800000001"},
                 {4, "水管漏水"},
                 {5, "2026-03-18 09:00"},
                 {6, "00000101"},
                 {7, "陈志强,赵德胜 (由报修人指定)"},
                 {8, "王秀英 1003"},
                 {9, "厨房"},
                 {10, "业户报修"},
                 {11, "电话"},
                 {12, "水泵"},
                 {13, "001 水电"},
                 {14, "自用部位"},
                 {15, "普通维修"},
                 {16, "甲维保"},
                 {17, "上午"},
                 {18, "王秀英"}};
    for (const auto& b : boxes) {
        // The byte array made by toUtf8 lives until the end of the full expression, so its pointer
        // is valid for this call. Keeping the pointer in a variable would leave it dangling.
        auto* box = child<QLineEdit>(w, QStringLiteral("Text1(%1)").arg(b.box).toUtf8().constData());
        EXPECT_EQ(box->text(), b.text) << b.box;
        EXPECT_TRUE(box->isReadOnly()) << b.box;
    }
    EXPECT_EQ(child<QLabel>(w, "Label6(0)")->text(), "001 甲,002 乙");
    EXPECT_EQ(child<QLabel>(w, "Label6(1)")->text(), "01 翠湖花园");
    EXPECT_EQ(child<QLabel>(w, "Label6(2)")->text(), "住宅");
    // The closer typed for the other order is gone: answering No drops the edit, and opening sets
    // the box afresh.
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), "王秀英");
    EXPECT_EQ(w->ContactSheetNo(), "");
    for (const char* b : {"Command13", "Command14", "Command22", "Command26"})
        EXPECT_TRUE(button(w, b)->isEnabled()) << b;

    const repair::ClosingOrder& kept = w->OpenedOrder();
    EXPECT_EQ(kept.id, 1);
    EXPECT_EQ(kept.number, "00000101");
    EXPECT_EQ(kept.office, "01 翠湖花园");
    EXPECT_EQ(kept.reportTime, "2026-03-17 09:05");
    EXPECT_EQ(kept.repairItem, "自用部位");
    EXPECT_EQ(kept.account, "5401");

    // A click on another row changes the office box, never the order kept.
    testsupport::clickCell(list(), 3, 1);
    EXPECT_EQ(text("Text17"), "02 金桂苑");
    EXPECT_EQ(w->OpenedOrder().number, "00000101");
    EXPECT_EQ(w->OpenedOrder().id, 1);

    // An order without a blank in its source shows it whole, the manner empty,
    // and the workers without the mark.
    openRow(1);
    EXPECT_EQ(text("Text1(10)"), "微信报修");
    EXPECT_EQ(text("Text1(11)"), "");
    EXPECT_EQ(text("Text1(7)"), "");
    // The id is the order's database key and follows neither the row nor the number's place in the
    // list: row 1 has id 3, row 2 has id 1.
    EXPECT_EQ(w->OpenedOrder().id, 3);
}

TEST_F(ClosingWindow, AnEmptyListOpensNothing) {
    login({"1005", "刘芳", "0202", "金桂苑管理处", "020202", "客服接待员"});
    messages.expect("提取区域管理处代码失败!");
    openWindow();
    // With no orders the header is the one row left to double-click, and it must not be taken for
    // an order.
    testsupport::doubleClick(w, "MSFlexGrid1", 0, 1);
    EXPECT_FALSE(child<QWidget>(w, "Frame1")->isVisible());
    // An id of 0 stands for no order opened.
    EXPECT_EQ(w->OpenedOrder().id, 0);
}

TEST_F(ClosingWindow, EnterInTheNumberBoxFindsTheOrderAgainOrSaysItIsGone) {
    openWindow();
    openRow(4);
    // The selection is moved away to row 1 while the frame still shows 00000104, so that Enter has
    // something to bring back.
    testsupport::clickCell(list(), 1, 1);
    auto* number = child<QLineEdit>(w, "Text1(6)");
    QTest::keyClick(number, Qt::Key_A);
    EXPECT_EQ(list()->row(), 1) << "another key does nothing";
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(list()->row(), 4);
    // Row 4 was in view already. A search through Text22, by contrast, brings the row it finds to
    // the top.
    EXPECT_EQ(list()->topRow(), 1) << "found without scrolling";
    EXPECT_EQ(text("Text17"), "01 翠湖花园");

    // Marking the order as closed in the database does not touch the list on screen; the refresh
    // that follows drops the row.
    database.run("UPDATE PG派工单 SET 是否销单 = 1 WHERE 编号 = '00000104'");
    testsupport::click(w, "Command34");
    messages.expect("未找到00000104任务单");
    // The refresh has hidden the order frame, but the number box keeps its text, and the key event
    // goes straight to that box. The number in the message therefore still names 00000104.
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_TRUE(messages.done());
    const platform::MsgRecord& box = messages.shown().value(0);
    EXPECT_EQ(box.title, platform::programTitle());
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(box.icon, platform::MsgIcon::None);
}

TEST_F(ClosingWindow, RefreshHidesTheFrameAndPicturesAndKeepsTheChosenWorkers) {
    openWindow();
    openRow(2);
    testsupport::click(w, "Command26");
    testsupport::click(w, "Command58");
    testsupport::clickItem(w, "List5", "1006 赵德胜【维修工】");
    testsupport::click(w, "Command60");
    // The repairer picked into the closing record is dropped (否) with it.
    messages.expect("销单信息已修改，是否保存？", platform::MsgAnswer::No);
    // The closing record is cancelled before the other panels are opened, because the order frame
    // with its buttons is disabled while the record is up.
    testsupport::click(w, "Command27");
    EXPECT_TRUE(messages.done());
    testsupport::click(w, "Command70");
    testsupport::click(w, "Command47");
    ASSERT_TRUE(child<QWidget>(w, "Picture17")->isVisible());
    ASSERT_TRUE(child<QWidget>(w, "Picture13")->isVisible());
    testsupport::click(w, "Command34");
    EXPECT_FALSE(child<QWidget>(w, "Frame1")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "Picture17")->isVisible());
    EXPECT_TRUE(child<QWidget>(w, "Picture13")->isVisible()) << "the other panels keep their visibility";
    // Order 00000101 came with two workers and the picker reduced them to 1006. That choice
    // outlives both the No to saving and the refresh.
    EXPECT_EQ(w->ChosenWorkerCodes(), "1006");
    EXPECT_EQ(w->ChosenWorkerNames(), "赵德胜");
}

TEST_F(ClosingWindow, CloseIconsAndTheFrameButtonHideTheirPanels) {
    openWindow();
    // Every panel opened: the order, its pictures and attachments, the
    // closing record, an unfinished order's route and its contact sheet.
    openRow(2);
    // Pictures and attachments are opened before Command26, which disables the order frame holding
    // their buttons. The unfinished tick and its reason are then needed for Command3 to offer the
    // route panel, and the route choice for Command53 to open the contact sheet.
    testsupport::click(w, "Command70");
    testsupport::click(w, "Command47");
    testsupport::click(w, "Command26");
    testsupport::setTicked(w, "Check2");
    testsupport::retype(w, "Text2(5)", "等待材料");
    testsupport::click(w, "Command3");
    clickOption("Option7", 1);
    testsupport::click(w, "Command53");
    // The order matters: entry i is the panel that close icon Image1(i) hides. The loop relies on
    // this when it expects entries 0 to i hidden and the later ones still visible.
    const char* panels[] = {"Picture13", "Picture14", "Picture15", "Frame1", "Picture17"};
    for (const char* p : panels)
        ASSERT_TRUE(child<QWidget>(w, p)->isVisible()) << p;
    for (int i = 0; i < 5; ++i) {
        // The order's frame is disabled under the closing record until 取消.
        if (i == 3) {
            // The record's unfinished reason, not closed yet, is dropped (否).
            messages.expect("销单信息已修改，是否保存？", platform::MsgAnswer::No);
            testsupport::click(w, "Command27");
            EXPECT_TRUE(messages.done());
        }
        testsupport::click(w, QStringLiteral("Image1(%1)").arg(i).toUtf8().constData());
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(child<QWidget>(w, panels[j])->isVisible(), j > i) << i << " " << panels[j];
        // The closing record is up for the first three icons and goes away at i = 3 through 取消,
        // not through an icon.
        EXPECT_EQ(child<QWidget>(w, "Picture8")->isVisible(), i < 3) << "only its own panel closes";
    }
    openRow(2);
    testsupport::click(w, "Command6");
    EXPECT_FALSE(child<QWidget>(w, "Frame1")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "Picture8")->isVisible());
}

TEST_F(ClosingWindow, DraggingTheTitleStripMovesTheOrderFrame) {
    openWindow();
    openRow(2);
    auto* frame = child<QFrame>(w, "Frame1");
    auto* strip = child<QFrame>(w, "Picture16");
    const QPoint before = frame->pos();
    const QPoint grip(strip->width() / 3, strip->height() / 2);
    // A real click goes to the topmost widget at that point, so a child lying on the strip gets
    // the events if there is one. The position is then mapped into that widget's own coordinates,
    // since QTest and QMouseEvent expect local ones.
    QWidget* target = strip->childAt(grip) ? strip->childAt(grip) : strip;
    const QPoint at = target->mapFrom(strip, grip);
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    // The move is built by hand so that it carries the left button as held. In a Qt move event
    // button() is NoButton and the held buttons are in buttons(); without the latter it would be a
    // hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(-40, 25)),
                     target->mapToGlobal(QPointF(at + QPoint(-40, 25))), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at + QPoint(-40, 25));
    EXPECT_EQ(frame->pos(), before + QPoint(-40, 25));
}

TEST_F(ClosingWindow, TheReportTextTakesTheWidthTheOtherColumnsLeave) {
    openWindow();
    // The window fills the main window: resizing that resizes the list.
    const auto resizeMain = [this](int width) {
        main->resize(width, main->height());
        QApplication::processEvents();
    };
    const int listWidth = list()->width();
    resizeMain(main->width() + 120);
    ASSERT_GT(list()->width(), listWidth);
    int others = 0;
    for (int c = 0; c < repair::kClosingListCols; ++c)
        if (c != repair::kClosingColContent)
            others += list()->colWidth(c);
    // Column widths are in twips and widget widths in pixels, hence the conversion. The report
    // text gets the list width less the other columns and less a further 300 twips; hidden columns
    // add 0 to the sum. One pixel of tolerance covers rounding in the conversion.
    const int expected = platform::Twips::fromPixelsX(list()->width()) - others - 300;
    ASSERT_GT(expected, 0);
    EXPECT_NEAR(list()->colWidth(repair::kClosingColContent), expected, platform::Twips::fromPixelsX(1));
    // Other columns wider than the list leave it the width of its longest text.
    list()->setColWidth(repair::kClosingColAddress, platform::Twips::fromPixelsX(list()->width()));
    // The address column alone is now as wide as the list was, so the remainder would be -300
    // twips or less, and the list shrinks by 120 pixels on top. The width then has to come from
    // the longest text, which cutTexts confirms by finding none cut off.
    resizeMain(main->width() - 120);
    EXPECT_GT(list()->colWidth(repair::kClosingColContent), 0);
    EXPECT_EQ(testsupport::cutTexts(list()), QStringList());
}

TEST_F(ClosingWindow, TheTimeBoxesShowTheirPickerButtonAndTheCancelReasonFollowsTheChoice) {
    openWindow();
    openRow(2);
    testsupport::click(w, "Command26");
    auto* panel = child<QFrame>(w, "Picture8");
    auto* arrival = child<QToolButton>(w, "Command9");
    auto* completion = child<QToolButton>(w, "Command10");
    // The cases run in sequence on one panel, so they also check the changes between boxes: from
    // the completion button to the arrival button at Text2(0), and from there to neither at
    // Text2(4).
    const struct {
        const char* box;
        bool arrivalShown;
        bool completionShown;
    } cases[] = {{"Text2(1)", false, true},
                 {"Text2(6)", false, true},
                 {"Text2(0)", true, false},
                 {"Text2(4)", false, false},
                 {"Text2(7)", false, false}};
    for (const auto& c : cases) {
        testsupport::click(w, c.box);
        // isVisibleTo asks whether the button would show if the panel did, which tests the
        // button's own state apart from that of the windows around it.
        EXPECT_EQ(arrival->isVisibleTo(panel), c.arrivalShown) << c.box;
        EXPECT_EQ(completion->isVisibleTo(panel), c.completionShown) << c.box;
    }
    // The completion choice of a finished closing.
    testsupport::retype(w, "Text2(1)", "2026-03-18 10:20");
    testsupport::click(w, "Command3");
    auto* reason = child<QLineEdit>(w, "Text24");
    clickOption("Option6", 1);
    EXPECT_TRUE(reason->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), "取消原因");
    testsupport::retypeText(reason, "业主不在家");
    clickOption("Option6", 0);
    EXPECT_FALSE(reason->isEnabled());
    // Going back to the first choice locks the reason but does not erase it, so a text in this box
    // does not by itself mean a cancelled order.
    EXPECT_EQ(reason->text(), "业主不在家");
}

TEST_F(ClosingWindow, TheStaffListsAndTheWorkerPickerSetTheRepairers) {
    openWindow();
    // The same staff appear in three forms: code, name and post in List5, code and name in Combo2,
    // name alone in Combo10. The entry 维保单位 has no code, so code that splits an entry at its blank
    // must allow for one without.
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List5")),
              QStringList({"维保单位", "1004 陈志强【维修工】", "1006 赵德胜【维修工】"}));
    EXPECT_EQ(comboTexts(child<QComboBox>(w, "Combo2")), QStringList({"维保单位", "1004 陈志强", "1006 赵德胜"}));
    EXPECT_EQ(comboTexts(child<QComboBox>(w, "Combo10")), QStringList({"陈志强", "赵德胜"}));

    openRow(2);
    testsupport::click(w, "Command26");
    testsupport::click(w, "Command58");
    auto* picker = child<QFrame>(w, "Picture1");
    ASSERT_TRUE(picker->isVisible());
    // Ctrl adds to the selection where a plain click would replace it. 1006 is clicked before
    // 1004, yet the result reads 1004,1006: the workers are collected in list order, not in the
    // order of the clicks.
    testsupport::clickItem(w, "List5", "1006 赵德胜【维修工】", Qt::ControlModifier);
    testsupport::clickItem(w, "List5", "1004 陈志强【维修工】", Qt::ControlModifier);
    testsupport::click(w, "Command60");
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(w->ChosenWorkerCodes(), "1004,1006");
    EXPECT_EQ(w->ChosenWorkerNames(), "陈志强,赵德胜");
    EXPECT_EQ(text("Text2(9)"), "陈志强,赵德胜");
}

TEST_F(ClosingWindow, TheArrivalIsCheckedAgainstTheOpenedOrderNotTheClickedRow) {
    openWindow();
    openRow(2);                            // reported 2026-03-17 09:05
    testsupport::clickCell(list(), 1, 1);  // another order, reported 10:00
    testsupport::click(w, "Command26");
    testsupport::click(w, "Command9");
    auto* picker = child<QFrame>(w, "Picture4");
    ASSERT_TRUE(picker->isVisible());
    auto* composed = child<QLineEdit>(picker, "Text3");

    // The message is announced here but falls due at the first Command7; composing the time raises
    // nothing.
    messages.expect("到达时间必须大于报修时间!");
    testsupport::click(picker, "Command45");
    testsupport::clickDay(picker, "MonthView1", QDate(2026, 3, 17));
    testsupport::click(picker, "Label2(9)");
    testsupport::click(picker, "Label3(4)");
    // The day, hour label 9 and minute label 4 make 09:04, one minute before the opened order was
    // reported at 09:05.
    EXPECT_EQ(composed->text(), "2026-03-17 09:04");
    testsupport::click(picker, "Command7");
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(picker->isVisible()) << "a refused time keeps the picker open";
    EXPECT_EQ(text("Text2(0)"), "2026-03-17 09:04") << "and stays in the box";

    // Minute 5 makes 09:05, equal to the report time, and that is accepted despite the wording 大于
    // in the message. Row 1 was reported at 10:00, so a check against the clicked row would have
    // refused it.
    testsupport::click(picker, "Label3(5)");
    testsupport::click(picker, "Command7");
    EXPECT_FALSE(picker->isVisible()) << "equal to the opened order's report time, before the clicked row's";
    EXPECT_EQ(text("Text2(0)"), "2026-03-17 09:05");
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST_F(ClosingWindow, TheLocationAndCategoryListsWriteTheWholeEntry) {
    openWindow();
    openRow(2);
    // One list widget serves both buttons and is refilled on each press, with its choice going to
    // the box of the button last pressed.
    auto* list6 = child<QListWidget>(w, "List6");
    const struct {
        const char* button;
        const char* box;
        const char* entry;
    } cases[] = {{"Command62", "Text1(9)", "01 厨房"}, {"Command63", "Text1(13)", "001 水电"}};
    for (const auto& c : cases) {
        testsupport::click(w, c.button);
        ASSERT_TRUE(list6->isVisible()) << c.button;
        ASSERT_EQ(testsupport::listTexts(list6), QStringList({c.entry})) << c.button;
        // Item views receive mouse events on their viewport, and visualItemRect gives coordinates
        // in that viewport, so the click is sent there and not to the list itself.
        QTest::mouseClick(list6->viewport(), Qt::LeftButton, {}, list6->visualItemRect(list6->item(0)).center());
        EXPECT_FALSE(list6->isVisible()) << c.button;
        // The entry goes in with its code: the location box read 厨房 when the order was opened and
        // now reads 01 厨房.
        EXPECT_EQ(text(c.box), c.entry) << c.button;
    }
}

TEST_F(ClosingWindow, PicturesAndAttachmentsFollowTheOpenedOrderNotTheClickedRow) {
    openWindow();
    openRow(2);
    testsupport::clickCell(list(), 1, 1);
    testsupport::click(w, "Command47");
    auto* attachments = child<repair::ClosingAttachmentsPanel>(w, "Picture13");
    EXPECT_TRUE(attachments->isVisible());
    // Id 1 belongs to the opened 00000101; the row clicked afterwards is 0000103 with id 3.
    EXPECT_EQ(attachments->orderId(), 1);
    EXPECT_EQ(text("Text18"), "维修单:00000101 , 维修项目:自用部位");

    testsupport::click(w, "Command70");
    auto* pictures = child<repair::ClosingPicturesPanel>(w, "Picture17");
    EXPECT_TRUE(pictures->isVisible());
    EXPECT_EQ(pictures->orderId(), 1);
}

TEST_F(ClosingWindow, OpeningLoadsTheOrdersLabourLinesAndItsOfficesRate) {
    // The rate belongs to office 01 and is dated before the current day, so it is in force for
    // 00000101. Office 02 gets none, which the second half of the test uses.
    ASSERT_TRUE(db::execute("INSERT INTO PG维修工时收费标准设置 (管理处代号, 工时单价, 设置日期) "
                            "VALUES ('01', 80, '2026-01-01 00:00:00')")
                    .ok());
    ASSERT_TRUE(
        db::execute("INSERT INTO PG维修人工费清单 (任务单编号, 维修项目代号, 维修项目, 维修工时, 工时单价, 数量, "
                    "人工费) VALUES ('00000101', '01', N'换角阀', 0.5, 80, 1, 40)")
            .ok());
    openWindow();
    auto* labour = child<repair::ClosingLabourPanel>(w, "Picture3");
    openRow(FindClosingRow(*list(), "00000101"));
    EXPECT_EQ(labour->OfficeLabourRate(), "80.00");
    const platform::FlexGrid* lines = grid(labour, "MSFlexGrid2");
    // The header and the one inserted line. The ASSERT guards the read of row 1 below.
    ASSERT_EQ(lines->rows(), 2);
    EXPECT_EQ(lines->textMatrix(1, 2), "换角阀");
    testsupport::click(w, "Command14");
    EXPECT_TRUE(labour->isVisible());

    // An office without a rate in force charges nothing, not the last office's rate.
    openRow(FindClosingRow(*list(), "00000102"));
    EXPECT_EQ(labour->OfficeLabourRate(), "0.00");
    // Order 00000102 has no labour lines, and the grid is back to its header: the lines of the
    // order before are cleared, not added to.
    EXPECT_EQ(lines->rows(), 1);
}

TEST_F(ClosingWindow, ACollectedFeeNamesTheOpenedOrdersPayerNotTheClickedRow) {
    openWindow();
    openRow(FindClosingRow(*list(), "00000102"));
    testsupport::clickCell(list(), FindClosingRow(*list(), "00000101"), 1);
    testsupport::click(w, "Command26");
    auto* collected = child<QCheckBox>(w, "Check1");
    clickOption("Option1", 0);  // 有偿服务
    ASSERT_TRUE(collected->isEnabled());
    // Unticking first gives the click a known start, so that it surely switches the box on,
    // whatever the panel had loaded.
    testsupport::setTicked(collected, false);
    collected->click();
    // The payer is made up of house and name. It is that of 00000102, although 00000101 is the
    // selected row.
    EXPECT_EQ(text("Text11"), "5栋201 李娜");
}

TEST_F(ClosingWindow, ThePurchasePanelSearchesTheCatalogueAndTheDepartmentsWarehouses) {
    // Catalogue and warehouses are loaded with the window and not with an order, so all rows have
    // to exist before openWindow. The warehouse also needs its link to department 0201, because
    // the list shows a department's warehouses and not the whole table.
    ASSERT_TRUE(
        db::execute("INSERT INTO KC材料分类 (ID, 上级类别ID, 分类名称, 级别) VALUES (1, NULL, N'水暖', 1)").ok());
    ASSERT_TRUE(db::execute("INSERT INTO KC材料设置 (材料编号, 材料名称, 规格型号, 计量单位, 所属类别ID) "
                            "VALUES ('C0102', N'角阀', 'DN15', N'个', 1)")
                    .ok());
    ASSERT_TRUE(db::execute("INSERT INTO KC仓库设置 (仓库编号, 仓库名称) VALUES ('01', N'翠湖花园维修仓')").ok());
    ASSERT_TRUE(db::execute("INSERT INTO KC仓库对应服务部门 (仓库编号, 部门编号) VALUES ('01', '0201')").ok());
    openWindow();
    auto* purchase = child<repair::PurchasePanel>(w, "Picture9");
    ASSERT_EQ(purchase->catalogue().size(), 1);
    EXPECT_EQ(purchase->catalogue()[0].name, "角阀");
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(purchase, "List3")), QStringList({"01 翠湖花园维修仓"}));
    EXPECT_EQ(child<platform::KeyedTree>(purchase, "TreeView3")->nodeCount(), 2);  // the category and its material
}

TEST_F(ClosingWindow, OpeningLoadsTheMaterialLinesAndPreselectsTheStoredAccountWithoutWritingIt) {
    // The accounts on offer come from the purposes: the repair purpose is linked to 6602 and 5401,
    // and both are also named in the account table. Order 00000101 already stores 5401, so it has
    // an entry to be preselected.
    for (const char* sql : {"INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5401', N'维修成本'), ('6602', N'费用')",
                            "INSERT INTO KC领用用途 (ID, 编号, 用途, 工程维修) VALUES (1, '01', N'有偿维修', 1)",
                            "INSERT INTO KC领用用途对应科目 (用途ID, 科目编号) VALUES (1, '6602'), (1, '5401')",
                            "INSERT INTO KC仓库设置 (仓库编号, 仓库名称) VALUES ('01', N'翠湖花园维修仓')",
                            "INSERT INTO KC仓库对应服务部门 (仓库编号, 部门编号) VALUES ('01', '0201')",
                            "INSERT INTO PG维修材料清单 (派工单编号, 材料来源, 材料名称, 数量, 单价, 金额) "
                            "VALUES ('00000101', N'代购', N'角阀', 2, 12.5, 25)"})
        ASSERT_TRUE(db::execute(QString::fromUtf8(sql)).ok()) << sql;
    openWindow();
    auto* material = child<repair::ClosingMaterialPanel>(w, "Picture5");
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(material, "Combo4")), QStringList({"01 翠湖花园维修仓"}));
    openRow(FindClosingRow(*list(), "00000101"));
    EXPECT_EQ(child<QComboBox>(material, "Combo3")->currentText(), "5401 维修成本");
    EXPECT_EQ(db::scalar("SELECT 材料成本对应科目 FROM PG派工单 WHERE 编号 = '00000101'")->toString(), "5401");
    // The total of the single line, 2 x 12.5 = 25, shown with two decimals.
    EXPECT_EQ(text("Text4(1)"), "25.00");
    testsupport::click(w, "Command13");
    EXPECT_TRUE(material->isVisible());
    EXPECT_EQ(grid(material, "MSFlexGrid3")->textMatrix(1, 2), "角阀");

    // Another account chosen is written to the opened order, not the clicked row.
    testsupport::clickCell(list(), FindClosingRow(*list(), "00000102"), 1);
    // A choice by the user is written at once, without a save button, which is why filling the box
    // on opening has to be kept apart from choosing in it.
    testsupport::choose(w, "Combo3", "6602 费用");
    EXPECT_EQ(db::scalar("SELECT 材料成本对应科目 FROM PG派工单 WHERE 编号 = '00000101'")->toString(), "6602");
    EXPECT_TRUE(db::scalar("SELECT 材料成本对应科目 FROM PG派工单 WHERE 编号 = '00000102'")->isNull());

    // An order whose account is not offered: no entry chosen, nothing written.
    openRow(FindClosingRow(*list(), "00000102"));
    // This box falls back to index 0, whereas the combo boxes Combo2 and Combo6 of the closing
    // panel start at -1. Code testing for "nothing chosen" has to use the right one.
    EXPECT_EQ(child<QComboBox>(material, "Combo3")->currentIndex(), 0);
    EXPECT_TRUE(db::scalar("SELECT 材料成本对应科目 FROM PG派工单 WHERE 编号 = '00000102'")->isNull());
    EXPECT_EQ(grid(material, "MSFlexGrid3")->rows(), 1);
    EXPECT_EQ(text("Text4(1)"), "0.00");
}

TEST_F(ClosingWindow, TheClosingPanelLoadsTheOrdersOwnRepairersAndFunding) {
    openWindow();
    openRow(2);  // 00000101: two workers, under warranty
    testsupport::click(w, "Command26");
    EXPECT_TRUE(child<QFrame>(w, "Picture8")->isVisible());
    EXPECT_FALSE(child<QFrame>(w, "Frame1")->isEnabled());
    EXPECT_EQ(text("Text2(0)"), "2026-03-18 10:20") << "no arrival yet: now";
    EXPECT_EQ(text("Text2(1)"), "");
    EXPECT_EQ(text("Text2(9)"), "陈志强,赵德胜");
    // Codes and names loaded from an order need not run in step: 1006 stands first here, while the
    // first name in Text2(9) is that of 1004. Do not pair the two texts by position.
    EXPECT_EQ(w->ChosenWorkerCodes(), "1006,1004");
    EXPECT_TRUE(child<QCheckBox>(w, "Check3")->isChecked());
    // Warranty rules out paid service for this order, and with it the box for a collected fee, so
    // both are locked.
    EXPECT_FALSE(child<QRadioButton>(w, "Option1(0)")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(w, "Option1(0)")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(w, "Check1")->isEnabled());
    EXPECT_EQ(w->销单结果(42), "尚未销单");

    testsupport::click(w, "Command27");
    EXPECT_FALSE(child<QFrame>(w, "Picture8")->isVisible());
    EXPECT_TRUE(child<QFrame>(w, "Frame1")->isEnabled());

    // An order without workers leaves none from the order before.
    openRow(1);
    // Row 1 is 0000103, which has no workers. Without a reset, the two of 00000101 would still
    // stand here and could be stored with the wrong order.
    testsupport::click(w, "Command26");
    EXPECT_EQ(text("Text2(9)"), "");
    EXPECT_EQ(w->ChosenWorkerCodes(), "");
    EXPECT_EQ(w->ChosenWorkerNames(), "");
}

// What the user leaves in the closing panel of one order, not committed, is
// not found in the next order's: each box is that order's or starts afresh.
TEST_F(ClosingWindow, EachOrdersClosingPanelStartsFromThatOrder) {
    // Gives 00000104 a stored paid service and a confirmed fee, so that values read from the order
    // can be told apart from those left over by the one before.
    database.run("UPDATE PG派工单 SET 费用自理 = 1, 收款确认 = 1 WHERE 编号 = '00000104'");
    openWindow();
    // 00000101 is under warranty on an owner's report: no paid service.
    openRow(FindClosingRow(*list(), "00000101"));
    testsupport::click(w, "Command26");
    // The lock has to be in place first; otherwise finding paid service enabled for 00000102 would
    // not show that it was lifted again.
    ASSERT_FALSE(child<QRadioButton>(w, "Option1(0)")->isEnabled());
    testsupport::click(w, "Command27");

    // 00000102: paid service open as for a first order; the fee collected
    // with an invoice number, a repairer chosen, unfinished, its route offered.
    openRow(FindClosingRow(*list(), "00000102"));
    testsupport::click(w, "Command26");
    auto* paid = child<QRadioButton>(w, "Option1(0)");
    EXPECT_TRUE(paid->isEnabled());
    clickOption("Option1", repair::kPaidService);
    testsupport::setTicked(w, "Check1");
    ASSERT_EQ(text("Text11"), "5栋201 李娜");
    testsupport::retype(w, "Text10", "00001234");
    clickOption("Option5", repair::kQuotaInvoice);
    // Entry 0 is 维保单位, so index 1 is the first worker with a code. value() gives an empty text
    // instead of failing when the list is shorter.
    testsupport::choose(w, "Combo2", comboTexts(child<QComboBox>(w, "Combo2")).value(1));
    testsupport::setTicked(w, "Check2");
    testsupport::retype(w, "Text2(5)", "缺配件");
    testsupport::click(w, "Command3");
    auto* route = child<QFrame>(w, "Picture15");
    ASSERT_TRUE(route->isVisible());
    clickOption("Option7", repair::kRouteWriteOff);

    // 00000104, opened while the route of 00000102 is up, its record dropped (否).
    messages.expect("销单信息已修改，是否保存？", platform::MsgAnswer::No);
    // Opening from the list works even with the closing record and the route still up. The open
    // edits raise the save question first, and No lets the new order open.
    openRow(FindClosingRow(*list(), "00000104"));
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(route->isVisible()) << "the route of the order before";
    testsupport::click(w, "Command26");
    EXPECT_FALSE(child<QCheckBox>(w, "Check2")->isChecked());
    EXPECT_EQ(text("Text2(5)"), "");
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentIndex(), -1);
    EXPECT_TRUE(paid->isEnabled());
    // Ticked because the order itself has its fee confirmed, not because 00000102 was left that
    // way; the invoice number typed there is gone.
    EXPECT_TRUE(child<QCheckBox>(w, "Check1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option5(2)")->isChecked());
    EXPECT_EQ(text("Text10"), "");
    EXPECT_EQ(child<QComboBox>(w, "Combo6")->currentIndex(), -1);
    // House and name are joined with a blank, and with no house the text starts with that blank.
    // Compare "5栋201 李娜" above.
    EXPECT_EQ(text("Text11"), " 华茂");
    testsupport::setTicked(w, "Check2");
    testsupport::retype(w, "Text2(5)", "等待业主");
    testsupport::click(w, "Command3");
    ASSERT_TRUE(route->isVisible());
    // The route starts at its first choice again, although kRouteWriteOff was clicked for
    // 00000102.
    EXPECT_TRUE(child<QRadioButton>(w, "Option7(0)")->isChecked());
    EXPECT_EQ(text("Text21(0)"), "00000104");
}

TEST_F(ClosingWindow, ConfirmingChecksThePanelThenOffersTheCompletionChoiceOrTheRoute) {
    openWindow();
    openRow(2);
    testsupport::click(w, "Command26");
    // The arrival is filled with the current time when the panel opens, but the completion is left
    // empty, so this is the first thing a confirmation without edits runs into.
    messages.expect("请设置维修完成时间！");
    testsupport::click(w, "Command3");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(child<QFrame>(w, "Picture2")->isVisible());

    testsupport::retype(w, "Text2(1)", "2026-03-18 10:20");
    testsupport::click(w, "Command3");
    EXPECT_TRUE(child<QFrame>(w, "Picture2")->isVisible());
    // Finished is the preset choice, and the cancel reason is locked as long as it stands.
    EXPECT_TRUE(child<QRadioButton>(w, "Option6(0)")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(w, "Text24")->isEnabled());

    // Unfinished: the route panel with the number and reason, shown and hidden in turn.
    testsupport::setTicked(w, "Check2");
    testsupport::retype(w, "Text2(5)", "缺配件");
    auto* route = child<QFrame>(w, "Picture15");
    testsupport::click(w, "Command3");
    EXPECT_TRUE(route->isVisible());
    EXPECT_EQ(text("Text21(0)"), "00000101");
    EXPECT_EQ(text("Text21(1)"), "缺配件");
    testsupport::click(w, "Command3");
    EXPECT_FALSE(route->isVisible());
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST_F(ClosingWindow, TheSignatureBoxFillsAnEmptySignerWithTheReporter) {
    openWindow();
    openRow(2);
    testsupport::click(w, "Command26");
    auto* signer = child<QLineEdit>(w, "Text2(6)");
    auto* signature = child<QCheckBox>(w, "Check4");
    // Three clicks: on fills the signer from the report, off clears the box, and on again finds a
    // typed name and leaves it alone. Ticking therefore fills an empty box only.
    signature->click();
    EXPECT_EQ(signer->text(), "张伟");
    signature->click();
    EXPECT_EQ(signer->text(), "");
    testsupport::retypeText(signer, "李四");
    signature->click();
    EXPECT_EQ(signer->text(), "李四") << "a signer already there stays";
}

// A read-only box filled with a text longer than itself shows its beginning,
// as it would read on paper: the phone number is not taken for another one.
TEST_F(ClosingWindow, AFilledBoxLongerThanItsTextShowsItsBeginning) {
    const QString phone = QStringLiteral("0571-88001007 13800001007");
    // Id 1 is order 00000101. The longer text is stored before the window opens so that the list
    // picks it up.
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE PG派工单 SET 联系电话 = ? WHERE ID = 1"), {phone}));
    openWindow();
    // A small main window with the closing window maximized in it fixes the width of the box, so
    // whether the text overflows does not depend on the screen.
    main->resize(1024, 700);
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->showMaximized();
    QApplication::processEvents();
    // numbers() counts from 0 at the first order while the grid has its header in row 0, hence the
    // + 1.
    openRow(int(numbers().indexOf(QStringLiteral("00000101"))) + 1);
    auto* box = child<QLineEdit>(w, "Text1(3)");
    // setText on a QLineEdit leaves the cursor at the end, which scrolls a long text to its tail.
    // The cursor therefore has to be set back after filling. The width check below makes sure the
    // text really overflows, as otherwise the whole of it would show wherever the cursor stood.
    ASSERT_EQ(box->text(), phone);
    // Wider than the box inside its margins (2 px a side of the text).
    ASSERT_GT(box->fontMetrics().horizontalAdvance(phone), box->contentsRect().width() - 4) << "the text is cut";
    // The box keeps its cursor in view: at the start, the start shows.
    EXPECT_EQ(box->cursorPosition(), 0);
}

}  // namespace
