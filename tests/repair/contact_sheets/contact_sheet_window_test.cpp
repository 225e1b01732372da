// The contact-sheet window as a handler uses it: the list and its pages, the
// decision, the two panels and the hand-off to the printed sheet.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "client/menu_commands.h"
#include "contact_sheet_fixture.h"
#include "db/query.h"
#include "output/contact_sheet_page_window.h"
#include "output/fixed_page_test_support.h"
#include "platform/month_drop_down.h"
#include "platform/twips.h"
#include "repair/date_range_picker.h"
#include "repair/detail_panel.h"
#include "repair/paged_grid.h"

namespace {

using repair::frm维修工作联系单处理;
using sheettest::listedSheets;
using sheettest::Sheet;
using testsupport::click;
using testsupport::clickCell;
using testsupport::rowsOf;

// kLight fills a tab that is not chosen; kMarked fills the chosen tab and also colours the
// highlighted grid row.
const QColor kLight(128, 255, 255);
const QColor kMarked(0, 192, 192);

// Sheets LXD00000001 to LXD00000025, all pending in area 1.
QString TwentyFiveSheets() {
    QList<Sheet> sheets;
    // The number is padded with zeros to eight digits, so 1 becomes 00000001 and the sheets sort
    // by number. The defaults of Sheet supply the rest: office 01, which belongs to area 1, the
    // date 2026-03-10 and no decision.
    for (int i = 1; i <= 25; ++i)
        sheets << Sheet{.no = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))};
    return sheettest::SheetsSql(sheets);
}

// Base of the list, decision and print tests. Its 25 sheets make two full pages of ten and a last
// one of five, so row counts of 11 and 6, header included, recur below.
class SheetList : public sheettest::SheetWindowTest {
protected:
    SheetList() : SheetWindowTest(TwentyFiveSheets()) {}

    // The pending tab of area 1 at ten sheets a page.
    frm维修工作联系单处理* openPaged() {
        // The order matters: the area has to be ticked and the page size set before the tab is
        // clicked, because that click fills the grid. A later resize of the window computes the
        // page size anew and replaces the ten.
        frm维修工作联系单处理* w = openWindow();
        tickAreas(w, {"1"});
        w->pager->PageSize = 10;
        click(w, "Label3");
        return w;
    }
};

TEST_F(SheetList, OpensEmptyOnLastMonthWithNeitherTabMarked) {
    // The clock is set before the window opens, since the date boxes are filled at that moment.
    // One month before 31 March would be 31 February, so the start falls back to the 28th.
    clock.set(QStringLiteral("2026-03-31 08:00:00"));
    frm维修工作联系单处理* w = openWindow();
    EXPECT_EQ(w->Text1[0]->text(), "2026-02-28");
    EXPECT_EQ(w->Text1[1]->text(), "2026-03-31");
    // One row means the header alone: no list is loaded until a tab or the refresh button is
    // clicked.
    EXPECT_EQ(grid_->rows(), 1);
    EXPECT_EQ(grid_->cols(), 17);
    EXPECT_EQ(grid_->textMatrix(0, 14), "操作");
    EXPECT_EQ(grid_->colWidth(15), 0);
    EXPECT_EQ(grid_->colWidth(16), 0);
    EXPECT_EQ(w->Label2->text(), "待处理联系单");
    EXPECT_EQ(w->shapeFill(0), kLight);
    EXPECT_EQ(w->shapeFill(1), kLight);
    EXPECT_FALSE(w->MonthView1->isVisible());
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
    // tickAreas finds an area by the code before the first space, so it depends on this form of
    // the entries.
    EXPECT_EQ(testsupport::listTexts(w->List1), QStringList({"1 东区", "11 北区", "7 南区", "9 西区"}));
    for (int i = 0; i < w->List1->count(); ++i)
        EXPECT_EQ(w->List1->item(i)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(w->MayProcessSheets);
}

// Without an area the tab click is refused before anything changes: grid, caption and tab mark
// stay as they were. The refresh button gives the same message but clears the grid down to its
// header.
TEST_F(SheetList, WithoutATickedAreaATabKeepsTheGridAndRefreshEmptiesIt) {
    frm维修工作联系单处理* w = openPaged();
    ASSERT_EQ(grid_->rows(), 11);
    tickAreas(w, {});
    messages.expect("请选择区域!");
    click(w, "Label4");
    EXPECT_EQ(grid_->rows(), 11);
    EXPECT_EQ(w->Label2->text(), "待处理联系单");
    EXPECT_EQ(w->shapeFill(0), kMarked);

    messages.expect("请选择区域!");
    click(w, "Command4");
    EXPECT_EQ(grid_->rows(), 1);
    EXPECT_TRUE(messages.done());
}

TEST_F(SheetList, NoSheetInTheRangeSaysSoAndBlanksTheLabel) {
    frm维修工作联系单处理* w = openWindow();
    const struct {
        const char* name;
        QStringList areas;
        QString start;
        QString end;
    } cases[] = {
        {"an area without sheets", {"9"}, "2026-03-01", "2026-03-18"},
        {"start after end", {"1"}, "2026-03-18", "2026-03-01"},
        {"an empty start box", {"1"}, "", "2026-03-18"},
        {"no date in the end box", {"1"}, "2026-03-01", "2026-03-1x"},
    };
    // Each round first fills the pending list with a valid area and range, so that the grid has
    // rows to lose and the boxes hold nothing from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tickAreas(w, {"1"});
        testsupport::retypeText(w->Text1[0], "2026-03-01");
        testsupport::retypeText(w->Text1[1], "2026-03-18");
        click(w, "Label3");
        ASSERT_GT(grid_->rows(), 1);
        tickAreas(w, c.areas);
        testsupport::retypeText(w->Text1[0], c.start);
        testsupport::retypeText(w->Text1[1], c.end);
        // The expected message is set up before the click that raises it. A box without a readable
        // date ends in this same message, as a range without sheets does.
        messages.expect(repair::kNoSheetInRange);
        click(w, "Label4");
        EXPECT_EQ(grid_->rows(), 1);
        EXPECT_EQ(w->Label19->text(), "第 00 页 共 00 页");
        // The switch to the other tab holds even though nothing was found: caption and mark move
        // to it.
        EXPECT_EQ(w->Label2->text(), "已处理联系单");
        EXPECT_EQ(w->shapeFill(1), kMarked);
        EXPECT_EQ(w->shapeFill(0), kLight);
        EXPECT_TRUE(messages.done());
    }
}

// Command3(0) opens the calendar for the start box and Command3(1) for the end box. A picked day
// is written to its box first and checked afterwards, so a wrong order is reported with the new
// date already in place.
TEST_F(SheetList, TheCalendarWritesItsBoxAndStaysOpenOnAStartAfterTheEnd) {
    frm维修工作联系单处理* w = openWindow();
    // An empty box opens the calendar at today.
    w->Text1[0]->clear();
    click(w, "Command3(0)");
    EXPECT_TRUE(w->MonthView1->isVisible());
    EXPECT_EQ(w->MonthView1->selectedDate(), QDate(2026, 3, 18));
    testsupport::clickDay(w, "MonthView1", QDate(2026, 3, 2));
    EXPECT_EQ(w->Text1[0]->text(), "2026-03-02");
    EXPECT_FALSE(w->MonthView1->isVisible());

    click(w, "Command3(1)");
    // The end box is not empty, so the calendar opens on the date it holds.
    EXPECT_EQ(w->MonthView1->selectedDate(), QDate(2026, 3, 18));
    messages.expect(repair::kStartAfterEnd);
    // The start box holds 2 March by now, so picking 1 March as the end puts the start after it.
    testsupport::clickDay(w, "MonthView1", QDate(2026, 3, 1));
    EXPECT_EQ(w->Text1[1]->text(), "2026-03-01");
    EXPECT_TRUE(w->MonthView1->isVisible());
    EXPECT_TRUE(messages.done());
    // A second click on the same button closes it.
    click(w, "Command3(1)");
    EXPECT_FALSE(w->MonthView1->isVisible());
}

// The first column counts through the whole list, not the page: it shows (page - 1) * 10 + row, so
// the last page runs from 21 to 25. Image2(0) to Image2(3) go to the first, previous, next and
// last page.
TEST_F(SheetList, PagesOfTenShowTheRunningNumbers) {
    frm维修工作联系单处理* w = openPaged();
    EXPECT_EQ(w->Label19->text(), "第 01 页 共 03 页");
    EXPECT_EQ(sheettest::column(grid_, 0), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(grid_->textMatrix(1, 14), "处理");
    EXPECT_EQ(grid_->cellForeColor(1, 14), QColor(0, 0, 255));
    EXPECT_EQ(grid_->textMatrix(1, 2), "F00000001");
    EXPECT_EQ(grid_->textMatrix(1, 3), "O00000001");
    EXPECT_EQ(grid_->textMatrix(1, 6), "王秀英");

    click(w, "Image2(3)");
    EXPECT_EQ(sheettest::column(grid_, 0), QStringList({"21", "22", "23", "24", "25"}));
    EXPECT_EQ(listedSheets(grid_).last(), "LXD00000025");
    EXPECT_EQ(w->Label19->text(), "第 03 页 共 03 页");
    click(w, "Image2(2)");  // 下一页 on the last page shows it again
    EXPECT_EQ(grid_->rows(), 6);
    click(w, "Image2(0)");
    // Going back from the first page shows the first page again.
    click(w, "Image2(1)");
    EXPECT_EQ(w->Label19->text(), "第 01 页 共 03 页");
    EXPECT_EQ(grid_->textMatrix(1, 0), "1");

    const struct {
        const char* typed;
        int page;  // 0: the box is emptied and the page stays
    } cases[] = {{"2", 2}, {"0", 0}, {"-1", 0}, {"4", 0}, {"abc", 0}, {"", 0}, {"2.5", 2}, {"2.6", 3}, {"0.4", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Every case starts from page 1, so a refused entry must leave running number 1 in the
        // first row, while "2.6" leads to page 3 and number 21.
        click(w, "Image2(0)");
        testsupport::retypeText(w->Text6, QString::fromUtf8(c.typed));
        QTest::keyClick(w->Text6, Qt::Key_Return);
        const int page = c.page ? c.page : 1;
        EXPECT_EQ(grid_->textMatrix(1, 0), QString::number((page - 1) * 10 + 1));
        EXPECT_EQ(w->Label19->text(), repair::PageLabel(page, 3));
        // An accepted entry stays in the box as typed, so "2.5" is not rewritten to 2.
        EXPECT_EQ(w->Text6->text(), c.page ? QString::fromUtf8(c.typed) : QString());
    }
}

TEST_F(SheetList, AClickHighlightsTheRowAndADoubleClickShowsTheOriginatingOrder) {
    frm维修工作联系单处理* w = openPaged();
    clickCell(grid_, 2, 4);
    EXPECT_EQ(w->highlightedRow(), 2);
    EXPECT_EQ(grid_->cellBackColor(2, 1), kMarked);
    clickCell(grid_, 3, 4);
    // An invalid QColor stands for a cell without a colour of its own: the old row loses its
    // highlight when another is clicked.
    EXPECT_EQ(grid_->cellBackColor(2, 1), QColor());
    // Column 16 has width 0, yet it is coloured too, so the highlight covers the row to its last
    // column.
    EXPECT_EQ(grid_->cellBackColor(3, 16), kMarked);
    // A single click outside the 处理 column selects the row but does not open the decision panel.
    EXPECT_FALSE(w->Picture7->isVisible());

    QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, grid_->cellRect(3, 4).center());
    EXPECT_TRUE(w->Picture5->isVisible());
    // The row lists the follow-up order F00000003 first, but the panel opens on the order the
    // sheet was raised from.
    EXPECT_EQ(w->Text2[0]->text(), "O00000003");
    EXPECT_EQ(w->Text2[25]->text(), "LXD00000003");
}

// ---- the decision ---------------------------------------------------------

class SheetDecision : public SheetList {
protected:
    // Opens the 处理 cell of `row`.
    void openRow(frm维修工作联系单处理* w, int row) {
        // Column 14 is the 处理 cell. grid_ is set by openWindow, so the window must have been
        // opened first. A failed ASSERT in this helper returns from the helper only; the calling
        // test carries on.
        clickCell(grid_, row, 14);
        ASSERT_TRUE(w->Picture7->isVisible());
    }
    // Types the conclusion, presses `button` and answers its question; `then`
    // is the box that follows (a prefix of it), if any.
    void decide(frm维修工作联系单处理* w, const QString& conclusion, const char* button = "Command9",
                platform::MsgAnswer answer = platform::MsgAnswer::Yes, const QString& then = {}) {
        // Command9 lets the repair go on and Command7 ends it, and each asks its own question. The
        // button name is wrapped in a QByteArray so that the texts are compared and not the
        // pointers.
        testsupport::retypeText(w->Text3[16], conclusion);
        messages.expect(QStringLiteral("联系单处理结果:\r\n") +
                            (QByteArray(button) == "Command9" ? QStringLiteral("继续维修,可派工!")
                                                              : QStringLiteral("终止维修,作废任务单!")) +
                            QStringLiteral("\r\n是否确定?"),
                        answer);
        // The follow-up box is queued after the question, in the order in which the two appear.
        if (!then.isEmpty())
            messages.expectPrefix(then);
        click(w, button);
    }
    // Gives one text per row, its columns joined by "|" in the order of the SELECT, with <null>
    // for an empty column.
    static QStringList sheetRow(const QString& no) {
        return rowsOf(
            "SELECT 处理人, 处理结果, 部门, 岗位, 工号, CzyDH, 处理日期, updatedate FROM PG工作联系单"
            " WHERE 联系单编号 = ?",
            {QStringLiteral("LXD") + no});
    }
    // Sorting by 编号 puts the follow-up order F before the originating order O, which is why the
    // tests read first() for the follow-up order.
    static QStringList orderRows(const QString& no) {
        return rowsOf("SELECT 编号, 联系单处理日期, 联系单处理结果 FROM PG派工单 WHERE 编号 IN (?, ?) ORDER BY 编号",
                      {QStringLiteral("F") + no, QStringLiteral("O") + no});
    }
};

TEST_F(SheetDecision, BothRowsAreWrittenAndThePageLosesTheDecidedSheet) {
    frm维修工作联系单处理* w = openPaged();
    click(w, "Image2(2)");  // 11 to 20
    // Page two starts at 11, so its third row is sheet 13.
    openRow(w, 3);          // the sheet numbered 13
    EXPECT_EQ(w->Text3[0]->text(), "LXD00000013");
    // For a pending sheet the department, post, name and date come from the login and the clock,
    // not from the sheet.
    EXPECT_EQ(w->Text3[13]->text(), "工程管理部");
    EXPECT_EQ(w->Text3[18]->text(), "工程部经理");
    EXPECT_EQ(w->Text3[14]->text(), "李明华");
    EXPECT_EQ(w->Text3[15]->text(), "2026-03-18");
    EXPECT_TRUE(w->Command9->isEnabled());
    EXPECT_TRUE(w->Command7->isEnabled());
    EXPECT_FALSE(w->Text3[16]->isReadOnly());
    EXPECT_TRUE(w->Text3[15]->isReadOnly());

    // The text has blanks at both ends, a quote and a semicolon. The leading blanks, the quote and
    // the semicolon must be stored as typed; only the trailing blanks are dropped.
    decide(w, "  楼上业主已同意'开挖';次日施工  ");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(sheetRow("00000013"),
              QStringList({"李明华|  楼上业主已同意'开挖';次日施工|0102|010201|1002|1002|2026-03-18 10:20:30|"
                           "2026-03-18 10:20:30"}));
    // Only the follow-up order receives the date and the result; the originating order stays
    // untouched.
    EXPECT_EQ(orderRows("00000013"), QStringList({"F00000013|2026-03-18 10:20:30|派工", "O00000013|<null>|<null>"}));
    // The row is taken out of the page shown and the rest is renumbered 11 to 19. No sheet of page
    // three moves up to fill the gap.
    EXPECT_EQ(sheettest::column(grid_, 0), QStringList({"11", "12", "13", "14", "15", "16", "17", "18", "19"}));
    EXPECT_FALSE(listedSheets(grid_).contains("LXD00000013"));
    EXPECT_EQ(w->highlightedRow(), 1);
    EXPECT_EQ(grid_->cellBackColor(1, 1), kMarked);
    EXPECT_FALSE(w->Picture7->isVisible());

    // Shown back unchanged on the decided tab.
    testsupport::retypeText(w->Text1[1], "2026-03-18");
    // The tab click loads the list from the database, so this shows what was really stored.
    click(w, "Label4");
    ASSERT_EQ(listedSheets(grid_), QStringList({"LXD00000013"}));
    EXPECT_EQ(grid_->textMatrix(1, 8), "  楼上业主已同意'开挖';次日施工");
    clickCell(grid_, 1, 14);
    EXPECT_EQ(w->Text3[16]->text(), "  楼上业主已同意'开挖';次日施工");
    EXPECT_EQ(w->Text3[14]->text(), "李明华");
    EXPECT_EQ(w->Text3[13]->text(), "工程管理部");
    EXPECT_EQ(w->Text3[15]->text(), "2026-03-18");
    // A decided sheet opens for reading: neither decision button can be pressed again.
    EXPECT_FALSE(w->Command9->isEnabled());
    EXPECT_FALSE(w->Command7->isEnabled());
}

TEST_F(SheetDecision, BlanksAreRefusedAndNoWritesNothing) {
    frm维修工作联系单处理* w = openPaged();
    openRow(w, 1);
    // A conclusion of blanks alone counts as empty and is refused before the question is asked.
    testsupport::retypeText(w->Text3[16], "   ");
    messages.expect("请输入维修工作联系单处理结论!");
    click(w, "Command7");
    decide(w, "业主放弃", "Command7", platform::MsgAnswer::No);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(sheetRow("00000001"), QStringList({"<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"}));
    // After a No the panel stays open, so the next decision needs no new click on the row.
    EXPECT_TRUE(w->Picture7->isVisible());

    decide(w, "业主放弃", "Command7");
    EXPECT_EQ(orderRows("00000001"), QStringList({"F00000001|2026-03-18 10:20:30|作废", "O00000001|<null>|<null>"}));
    // The only row of a page.
    click(w, "Image2(3)");
    // The last page holds sheets 21 to 25. The rows below move up after each decision, so row 1 is
    // the next sheet each time, and four rounds leave one sheet.
    for (int i = 0; i < 4; ++i) {
        openRow(w, 1);
        decide(w, "作废");
    }
    ASSERT_EQ(grid_->rows(), 2);
    openRow(w, 1);
    decide(w, "作废");
    // Emptying the page leaves the header and the old page label; the window neither turns back a
    // page nor counts the pages again.
    EXPECT_EQ(grid_->rows(), 1);
    EXPECT_EQ(w->Label19->text(), "第 03 页 共 03 页");
}

TEST_F(SheetDecision, ASheetDecidedMeanwhileKeepsItsDecision) {
    frm维修工作联系单处理* w = openPaged();
    openRow(w, 2);
    // The other handler's decision goes straight into the database while the panel is open, so the
    // window still takes the sheet for pending.
    database.run(
        "UPDATE PG工作联系单 SET 处理日期 = '2026-03-18 09:00:00', 处理人 = '王秀英', 处理结果 = '先到'"
        " WHERE 联系单编号 = 'LXD00000002'");
    // The decided sheet is noticed only after the Yes. The earlier decision then stands, the
    // follow-up order gets no result and the row stays in the grid.
    decide(w, "后到", "Command9", platform::MsgAnswer::Yes, repair::kSheetAlreadyDecided);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(sheetRow("00000002").first().section('|', 0, 1), "王秀英|先到");
    EXPECT_EQ(orderRows("00000002").first(), "F00000002|<null>|<null>");
    EXPECT_EQ(grid_->rows(), 11);

    // Paging back shows a decided sheet as pending again: still not decided twice.
    openRow(w, 3);
    decide(w, "第一次");
    // The decision took the row off the page shown, but turning the page and coming back builds it
    // from the loaded list, which still has the sheet. Only the check on saving prevents a second
    // decision.
    click(w, "Image2(2)");
    click(w, "Image2(1)");
    ASSERT_EQ(grid_->textMatrix(3, 1), "LXD00000003");
    openRow(w, 3);
    decide(w, "第二次", "Command9", platform::MsgAnswer::Yes, repair::kSheetAlreadyDecided);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(sheetRow("00000003").first().section('|', 1, 1), "第一次");
    EXPECT_EQ(grid_->rows(), 11);
}

TEST_F(SheetDecision, AFailingOrderUpdateLeavesTheSheetPending) {
    frm维修工作联系单处理* w = openPaged();
    openRow(w, 1);
    // The trigger makes every update of PG派工单 fail. The sheet must then be unchanged as well, so
    // the two updates have to stand or fall together; otherwise a sheet could be decided without
    // its order knowing.
    database.run("CREATE TRIGGER refuse BEFORE UPDATE ON PG派工单 BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    decide(w, "派工", "Command9", platform::MsgAnswer::Yes, "错误号");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(sheetRow("00000001").first(), "<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>");
    EXPECT_EQ(grid_->rows(), 11);
}

// Who may decide is read when the window opens.
TEST_F(SheetDecision, OnlyAHandlerInForceMayDecide) {
    // What counts is a row without an end date. The last case may decide although its row starts
    // on 2026-04-01, after the clock's 2026-03-18.
    const struct {
        const char* name;
        const char* rows;  // of 1002 in PG联系单处理人员
        bool may;
    } cases[] = {
        {"no row", "", false},
        {"only ended rows",
         "('1002', '2025-01-01 00:00:00', '2025-02-01 00:00:00'),"
         " ('1002', '2025-03-01 00:00:00', '2025-04-01 00:00:00')",
         false},
        {"a row starting next month", "('1002', '2026-04-01 00:00:00', NULL)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The base data gives 1002 an open row, which has to go first so that each case rests on
        // its own rows alone.
        database.run("DELETE FROM PG联系单处理人员 WHERE 工号 = '1002'");
        if (*c.rows)
            database.run(QStringLiteral("INSERT INTO PG联系单处理人员 (工号, 开始日期, 终止日期) VALUES ") +
                         QString::fromUtf8(c.rows));
        frm维修工作联系单处理* w = openPaged();
        EXPECT_EQ(w->MayProcessSheets, c.may);
        if (!c.may)
            messages.expect("您没有处理维修工作联系单的权限！");
        clickCell(grid_, 1, 14);
        EXPECT_EQ(w->Picture7->isVisible(), c.may);
        EXPECT_TRUE(messages.done());
        // The window is closed after each round because the right is read on opening; a window
        // left open would keep the answer of the previous case.
        app::CloseWindow(w);
        testsupport::settle();
    }
}

// ---- the panels -----------------------------------------------------------

const QString kPanelSheets =
    sheettest::SheetsSql({Sheet{.no = "00000001", .decided = true}, Sheet{.no = "00000002"}}) +
    // A second sheet raised from the first order, later.
    "INSERT INTO PG工作联系单 (联系单编号, 任务单号, 联系原因, 联系单日期) VALUES ('LXD00000009', 'O00000001',"
    " '需更换总阀', '2026-03-11 08:00:00');"
    "UPDATE PG派工单 SET 报修来源 = NULL, 微信名 = '晴天', 报修人指定维修人 = 1, 预约时间 = '2026-03-03 14:00:00'"
    " WHERE 编号 = 'O00000001';"
    "UPDATE PG派工单 SET 报修来源 = NULL, 维修人 = '9999' WHERE 编号 = 'O00000002';";

// Order O00000001 has two sheets here, LXD00000001 of 10 March and LXD00000009 of 11 March, and
// the second has no follow-up order.
class SheetPanels : public sheettest::SheetWindowTest {
protected:
    SheetPanels() : SheetWindowTest(kPanelSheets) {}
};

TEST_F(SheetPanels, TheOrderPanelShowsTheOriginatingOrderAndItsLastSheet) {
    frm维修工作联系单处理* w = openWindow();
    // With no source stored, box 1 shows the WeChat name after its label, or the label alone if
    // that is missing too. In box 20 the numbers 1008,1004 become names, with a note when the
    // reporter chose them; 9999 is no known employee and gives 维保单位. Box 25 takes the later of two
    // sheets.
    const struct {
        QString order;
        QList<std::pair<int, QString>> boxes;
    } cases[] = {
        {"O00000001",
         {{0, "O00000001"},
          {1, "微信名 晴天"},
          {3, "邓超"},
          {4, "翠湖花园2栋302"},
          {7, "自用部位"},
          {11, "2026-03-01 09:15"},
          {12, "2026-03-03 14:00"},
          {15, "是"},
          {16, "否"},
          {19, ""},
          {20, "陈志强,吴海涛 (由报修人指定)"},
          {21, "2026-03-02 16:00"},
          {24, "需楼上配合"},
          {25, "LXD00000009"},
          {26, "需更换总阀"},
          {27, "2026-03-11"}}},
        {"O00000002", {{0, "O00000002"}, {1, "微信名 "}, {20, "维保单位"}, {25, "LXD00000002"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order.toStdString());
        // The panel is cleared before each order, because an order without a sheet leaves the old
        // texts standing and they could pass for new ones.
        w->ClearOrderDetail();
        w->ShowOrderDetail(c.order);
        for (const auto& [box, text] : c.boxes)
            EXPECT_EQ(w->Text2[box]->text(), text) << box;
        EXPECT_TRUE(w->Text2[0]->isReadOnly());
    }
    // An order that raised no sheet leaves the panel as it was.
    w->ShowOrderDetail("F00000002");
    EXPECT_EQ(w->Text2[0]->text(), "O00000002");
}

TEST_F(SheetPanels, 查看原任务单ShowsTheSheetsOriginatingOrder) {
    frm维修工作联系单处理* w = openWindow();
    tickAreas(w, {"1"});
    click(w, "Label3");
    // LXD00000001 is decided and LXD00000009 has no follow-up order, so one sheet remains.
    ASSERT_EQ(listedSheets(grid_), QStringList({"LXD00000002"}));
    clickCell(grid_, 1, 14);
    EXPECT_EQ(w->Text3[1]->text(), "F00000002");
    EXPECT_EQ(w->Text3[2]->text(), "O00000002");
    // The time and the content come from the follow-up order and not from the one that started the
    // matter; the time is cut to the minute.
    EXPECT_EQ(w->Text3[5]->text(), "2026-03-02 16:00");
    EXPECT_EQ(w->Text3[11]->text(), "2026-03-10");
    EXPECT_EQ(w->Text3[17]->text(), "吊顶渗水");
    click(w, "Command8");
    EXPECT_TRUE(w->Picture5->isVisible());
    EXPECT_EQ(w->Text2[0]->text(), "O00000002");
    // The two panels close separately: the order panel stays open until its own button is pressed.
    click(w, "Image1(1)");
    EXPECT_FALSE(w->Picture7->isVisible());
    click(w, "Command5");
    EXPECT_FALSE(w->Picture5->isVisible());
}

// ---- the print --------------------------------------------------------------

class SheetPrint : public SheetList {
protected:
    // Looks the print window up on each call. It can be null, so the tests check it after pressing
    // Command10.
    static output::frm打印工作联系单* page() { return app::defaultInstance<output::frm打印工作联系单>(); }
    // Sets up the answer to the print dialog, prints, and returns the text of all pages joined by
    // line breaks. The file lies in the temporary directory, which is removed with the fixture.
    QString printToPdf(const QString& name) {
        const QString file = dir.filePath(name);
        dialogs.expectPrintToPdf(file);
        pagetest::pressToolbar(page(), "打印");
        EXPECT_TRUE(dialogs.done());
        return printtest::pdfPageTexts(file).join('\n');
    }
    static QStringList lastPrints(const platform::FlexGrid* grid) { return sheettest::column(grid, 13); }
    testsupport::ScriptedDialogs dialogs;
    QTemporaryDir dir;
};

TEST_F(SheetPrint, ThePageCarriesWhatThePanelShowsAndOnlyARealPrintMarksTheRow) {
    // The department name has a line break in it, and the page must still show it in one piece.
    // The login is replaced before the window opens.
    login({"1002", "李明华", "0102", "工程\r\n管理部", "010201", "工程部经理"});
    frm维修工作联系单处理* w = openPaged();
    clickCell(grid_, 2, 14);
    testsupport::retypeText(w->Text3[16], "先协调楼上业主");  // typed, not saved
    click(w, "Command10");
    ASSERT_NE(page(), nullptr);
    const QStringList empty(10, QString());
    EXPECT_EQ(lastPrints(grid_), empty);

    // A cancelled print must leave no trace, neither a mark in the list nor a row in the print
    // log.
    dialogs.expectPrintCancel();
    pagetest::pressToolbar(page(), "打印");
    EXPECT_EQ(lastPrints(grid_), empty);
    EXPECT_TRUE(rowsOf("SELECT ID FROM PG工作联系单打印记录").isEmpty());

    const QString text = printToPdf("sheet.pdf");
    EXPECT_TRUE(text.contains("维修服务分公司工作联系单"));
    EXPECT_TRUE(text.contains("工程管理部"));
    EXPECT_TRUE(text.contains("卫生间 自用部位"));
    EXPECT_TRUE(text.contains("先协调楼上业主"));
    EXPECT_TRUE(text.contains("LXD00000002"));
    QStringList marked = empty;
    // Index 1 is grid row 2, since the column helper skips the header. The mark is the user's name
    // and the clock's time, cut to the minute.
    marked[1] = "李明华 2026-03-18 10:20";
    EXPECT_EQ(lastPrints(grid_), marked);
    // The log keeps the number of the follow-up order, F00000002, and not that of the originating
    // one.
    EXPECT_EQ(rowsOf("SELECT 联系单号, 任务单编号, 工号 FROM PG工作联系单打印记录"),
              QStringList({"LXD00000002|F00000002|1002"}));

    // A print handed over from elsewhere marks no row of this list.
    output::ContactSheetPrint other;
    other.联系单编号 = "LXD00000003";
    output::PrintContactSheet(other);
    printToPdf("other.pdf");
    EXPECT_EQ(lastPrints(grid_), marked);

    // The list reads the last print back, the conclusion typed for the print dropped (否).
    messages.expect("联系单处理结论已修改，是否保存？", platform::MsgAnswer::No);
    click(w, "Command4");
    EXPECT_TRUE(messages.done());
    // Both prints were logged, so the reloaded list shows the mark on row 3 too, which stayed
    // blank while only the open window was updated.
    EXPECT_EQ(grid_->textMatrix(2, 13), "李明华 2026-03-18 10:20");
    EXPECT_EQ(grid_->textMatrix(3, 13), "李明华 2026-03-18 10:20");
}

// 处理结果 is the one text the panel lets the user shorten: typed too long
// for the paper at any size, it stops the print, and nothing is logged.
TEST_F(SheetPrint, AResultTypedTooLongForThePaperStopsThePrint) {
    login({"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"});
    frm维修工作联系单处理* w = openPaged();
    clickCell(grid_, 2, 14);
    testsupport::retypeText(w->Text3[16], QString(6000, QChar(u'中')));
    click(w, "Command10");
    ASSERT_NE(page(), nullptr);
    const QString file = dir.filePath("refused.pdf");
    messages.expect("处理结果太长，纸上印不下，没有打印。请删减后再打印。");
    dialogs.expectPrintToPdf(file);
    pagetest::pressToolbar(page(), "打印");
    EXPECT_TRUE(messages.done());
    // Neither a file nor a log row may appear, so the sheet cannot count as printed.
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(rowsOf("SELECT ID FROM PG工作联系单打印记录").isEmpty());
}

// The mark is written into a grid that is already on screen, so its column must be wide enough for
// a text that was not there when the list was filled.
TEST_F(SheetPrint, TheMarkOfAPrintShowsWholeInTheList) {
    login({"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"});
    frm维修工作联系单处理* w = openPaged();
    clickCell(grid_, 2, 14);
    click(w, "Command10");
    ASSERT_NE(page(), nullptr);
    printToPdf("sheet.pdf");
    ASSERT_EQ(grid_->textMatrix(2, 13), "李明华 2026-03-18 10:20");
    // Every text of the page whole, the mark and the two widest columns too.
    EXPECT_EQ(testsupport::cutTexts(grid_, 1), QStringList());
}

}  // namespace

namespace {

TEST_F(SheetList, AResizeRecomputesThePageSizeAndStretchesTwoColumns) {
    frm维修工作联系单处理* w = openWindow();
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    // The main window is made large enough to hold both sizes of the inner window.
    main->resize(1800, 1000);
    for (const QSize size : {QSize(1500, 420), QSize(1700, 640)}) {
        // The window opens maximised and has to be restored before it can take a size of its own.
        sub->showNormal();
        sub->resize(size);
        QApplication::processEvents();
        // As many whole rows as the grid holds above its horizontal scroll bar.
        const double row = platform::Twips::toPixelsYF(grid_->rowHeight(0));
        const int rowsArea = grid_->height() - 2 * grid_->frameWidth() -
                             grid_->horizontalScrollBar()->sizeHint().height();
        // The header and a full page must fit, and one row more must not. With rows of 16 pixels
        // in 300, 18 fit, so the page size is 17: 18 * 16 is 288 and 19 * 16 is 304. The extra
        // pixel allows for rounding.
        EXPECT_LE((w->pager->PageSize + 1) * row, rowsArea + 1);
        EXPECT_GT((w->pager->PageSize + 2) * row, rowsArea);
        // The reason column takes 300 twips less than the result column.
        EXPECT_GT(grid_->colWidth(4), 0);
        // The margin of 30 twips takes up the rounding of column widths to whole pixels.
        EXPECT_NEAR(grid_->colWidth(8) - grid_->colWidth(4), 300, 30);
    }
    // A restored window is not maximised again.
    EXPECT_FALSE(sub->isMaximized());
}

// A list filled again opens at its left edge and its first row, though the
// fill leaves the current cell on the last row's 处理 at the right end.
TEST_F(SheetList, EachFillShowsTheListFromItsLeftEdge) {
    frm维修工作联系单处理* w = openWindow();
    // A narrow main window makes the columns wider than the view, so that the grid has something
    // to scroll.
    main->resize(1024, 700);
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->showMaximized();
    QApplication::processEvents();
    tickAreas(w, {"1"});
    for (const char* button : {"Label3", "Command4", "Command4"}) {
        SCOPED_TRACE(button);
        click(w, button);
        QApplication::processEvents();
        ASSERT_GT(grid_->rows(), 1);
        // Without a scroll range the position would be 0 in any case and the next check would
        // prove nothing.
        ASSERT_GT(grid_->horizontalScrollBar()->maximum(), 0) << "the list is wider than its view";
        EXPECT_EQ(grid_->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(grid_->verticalScrollBar()->value(), 0);
    }
}

// The demo company: both menu items open their windows once, and the demo
// sheets of both areas are listed, the one printed twice once.
class DemoSheets : public testsupport::WindowTest {
protected:
    DemoSheets() : WindowTest(QString(), /*withDemo=*/true) {}
    void SetUp() override {
        login(sheettest::handlerLogin());
        WindowTest::SetUp();
    }
};

TEST_F(DemoSheets, TheMenuOpensBothWindowsOnceAndTheDemoSheetsAreListed) {
    clock.set(QDateTime::currentDateTime());  // the demo's dates follow the real day
    client::InstallMenuCommands(*main);
    for (const char* item : {"联系单处理人员设置", "维修工作联系单处理"}) {
        QAction* action = main->menuItem(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item << ": the handler's post is granted it";
        // The item is triggered twice on purpose: the second time must reuse the open window, so
        // only one inner window may carry the item's title.
        action->trigger();
        action->trigger();
        QApplication::processEvents();
        int found = 0;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            found += sub->widget()->windowTitle() == QString::fromUtf8(item);
        EXPECT_EQ(found, 1) << item;
    }
    // This is the window the menu opened, not a new one.
    auto* w = app::defaultInstance<frm维修工作联系单处理>();
    for (const QString& area : testsupport::listTexts(w->List1))
        testsupport::tickItem(w->List1, area);
    // No tab has been clicked yet; the refresh then lists the pending sheets, and Label4 below the
    // decided ones.
    click(w, "Command4");
    EXPECT_EQ(listedSheets(w->MSFlexGrid1), QStringList({"LXD00000101", "LXD00000103"}));
    EXPECT_TRUE(w->MSFlexGrid1->textMatrix(2, 13).startsWith("刘芳 "));
    click(w, "Label4");
    EXPECT_EQ(listedSheets(w->MSFlexGrid1), QStringList({"LXD00000102", "LXD00000104"}));
    EXPECT_TRUE(w->MayProcessSheets);
}

}  // namespace

namespace {

// With other windows open, the window in which the handler acted stays in front.

TEST_F(SheetDecision, ADecisionLeavesTheWindowInFront) {
    frm维修工作联系单处理* w = openPaged();
    // The other windows are opened after the sheet window and so lie over it at first; after the
    // decision it has to be the one in front.
    openOtherWindows(w);
    openRow(w, 1);
    decide(w, "业主放弃", "Command7");
    ASSERT_TRUE(messages.done());
    ASSERT_FALSE(w->Picture7->isVisible());
    expectInFront(w);
}

TEST_F(SheetPrint, ClosingThePrintPageBringsTheSheetWindowBack) {
    // Opened before the sheet window, so that they come first in creation order.
    openOtherWindows();
    frm维修工作联系单处理* w = openPaged();
    clickCell(grid_, 2, 14);
    click(w, "Command10");
    ASSERT_NE(page(), nullptr);
    // The print window is left by its own toolbar button. The sheet window it was opened from must
    // come forward then, and not one of those created earlier.
    pagetest::pressToolbar(page(), "退出");
    testsupport::settle();
    expectInFront(w);
}

}  // namespace
