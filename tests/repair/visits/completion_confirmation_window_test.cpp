/*
 * Drives the window in which a visited repair order is confirmed with a note, from the area combo
 * down to the stored row. Choosing an area fills the list, clicking a row loads the sheet, and
 * Command3 or a double click opens the panel where Command1 writes the confirmation. The sheet
 * keeps its order even when another area's list is loaded, and several checks depend on that.
 * Expected messages are registered before the action that raises them, and the database is read
 * back to see what was really written.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "app/login_status_bar.h"
#include "platform/msg_box.h"
#include "repair/visits/completion_confirmation_list.h"
#include "repair/visits/completion_confirmation_sheet.h"
#include "repair/visits/completion_confirmation_window.h"
#include "repair/visits/visit_rules.h"
#include "visit_fixture.h"

namespace {

using repair::frm维修服务任务单确认;
using testsupport::rowsOf;

// Area 001 (office 01) lists only 201: 202 is confirmed, 203 not visited,
// 204 not closed, 205 never dispatched. Area 002 (office 02) lists 206.
// 王秀英 also manages 003, which has no office.
const char* kOrders = R"sql(
INSERT INTO 区域管理人员 (区域号, 工号, 姓名, 终止日期) VALUES ('003', '1003', '王秀英', NULL);
INSERT INTO PG派工单 (ID, 编号, 管理处, 报修人, 地址, 报修时间, 报修内容, 报修部位, 维修项目, 派工日期, 派工人, 维修人,
  是否销单, 维修完成, 人工费, 材料费, 费用自理, 是否签字, 建议, 备注, 是否回访, 回访时间, 回访人, 回访方式, 确认时间) VALUES
 (1, '00000201', '01', '张伟', '3栋502', '2026-03-10 09:05:00',
  '卫生间的水管在夜里一直漏水，楼下邻居的天花板已经湿了一大片，请尽快安排师傅上门检查并维修，谢谢',
  '厨房', '自用部位', '2026-03-10 09:30:00', '王秀英 1003', '1004', 1, NULL, 150, 30.5, 1, 1, '好', '跟随', 1,
  '2026-03-12 10:05:00', '王秀英', '其他', NULL),
 (2, '00000202', '01', 'b', NULL, '2026-03-10 09:05:00', NULL, NULL, NULL, '2026-03-10 09:30:00', NULL, NULL, 1, 1, 0, 0,
  0, 0, NULL, NULL, 1, '2026-03-12 10:05:00', 'x', '电话回访', '2026-03-13 10:00:00'),
 (3, '00000203', '01', 'c', NULL, '2026-03-10 09:05:00', NULL, NULL, NULL, '2026-03-10 09:30:00', NULL, NULL, 1, 1, 0, 0,
  0, 0, NULL, NULL, 0, NULL, NULL, NULL, NULL),
 (4, '00000204', '01', 'd', NULL, '2026-03-10 09:05:00', NULL, NULL, NULL, '2026-03-10 09:30:00', NULL, NULL, 0, 1, 0, 0,
  0, 0, NULL, NULL, 1, '2026-03-12 10:05:00', 'x', '电话回访', NULL),
 (5, '00000205', '01', 'e', NULL, '2026-03-10 09:05:00', NULL, NULL, NULL, NULL, NULL, NULL, 1, 1, 0, 0,
  0, 0, NULL, NULL, 1, '2026-03-12 10:05:00', 'x', '电话回访', NULL),
 (6, '00000206', '02', '李娜', '5栋201', '2026-03-11 14:20:00', '灯不亮', '卫生间', NULL, '2026-03-11 15:00:00', NULL,
  '1006', 1, 1, 0, 0, 0, 0, NULL, NULL, 1, '2026-03-12 11:00:00', '李明华', '电话回访', NULL);
INSERT INTO PG维修回访记录 (任务单编号, 回访内容, 选项, 意见) VALUES
 ('00000201', '是否准时', '准时', ''), ('00000201', '其他意见', '还行', '快一点');
)sql";

// Loads the staff and office scripts, then the shared scope rows, then kOrders. Each test begins
// as 王秀英, who manages 001, 002 and 003, unless it logs in again before opening the window.
class ConfirmationWindow : public testsupport::WindowTest {
protected:
    ConfirmationWindow()
        : WindowTest(visittest::demoFiles({"010_staff.sql", "030_offices.sql"}) + QString::fromUtf8(visittest::kScope) +
                     QString::fromUtf8(kOrders)) {}

    void SetUp() override {
        login({"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"});
        WindowTest::SetUp();
    }
    frm维修服务任务单确认* openWindow() {
        w = open<frm维修服务任务单确认>();
        return w;
    }
    platform::FlexGrid* list() { return grid(w, "MSFlexGrid1"); }
    QString place(int i) { return w->Picture2->Label2[size_t(i)]->text(); }
    void chooseArea(const char* area) { testsupport::choose(w, "Combo1", QString::fromUtf8(area)); }
    // Reads back only orders 1 and 6, the two that can be listed at the start, one from each area
    // with an office. Columns are joined by "|" and NULL prints as <null>.
    QStringList confirmed() {
        return rowsOf("SELECT 编号, 确认人, 确认时间, 确认情况 FROM PG派工单 WHERE ID IN (1, 6) ORDER BY ID");
    }

    frm维修服务任务单确认* w = nullptr;
};

TEST_F(ConfirmationWindow, AUserWithoutAnAreaIsRefused) {
    // This second login replaces the one from SetUp. It has to come before openWindow, because the
    // area check runs while the window opens.
    login({"1001", "周建国", "0101", "总经理办公室", "010101", "总经理"});
    messages.expect("工号【1001 周建国】尚未加入区域管理，\n请去进行区域管理人员设置！");
    openWindow();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(w->Combo1->count(), 0);
    EXPECT_EQ(list()->rows(), 1);
}

TEST_F(ConfirmationWindow, ListsTheVisitedUnconfirmedOrdersOfTheChosenArea) {
    openWindow();
    EXPECT_EQ(testsupport::comboTexts(w->Combo1), (QStringList{"001 甲", "002 乙", "003 丙"}));
    EXPECT_EQ(w->StatusBar1->panelText(2), "客服接待员 王秀英");
    // Two rows are the header and order 201; the other four orders of office 01 each miss one
    // condition for being listed.
    ASSERT_EQ(list()->rows(), 2);
    // Splitting at "|" makes row.value(n) the text of column n, so the indexes below are grid
    // columns.
    const QStringList row = testsupport::gridRows(list()).value(0).split('|');
    EXPECT_EQ(row.mid(0, 3), (QStringList{"1", "00000201", "是"}));
    EXPECT_EQ(row.value(8), "厨房(自用部位)");
    EXPECT_EQ(row.value(12), "否") << "维修完成 Null";
    // The order stores staff number 1004, and the list shows the name that belongs to it.
    EXPECT_EQ(row.value(14), "陈志强");
    EXPECT_EQ(row.value(15), "有");
    // The third amount is not stored but is the sum of the labour and material costs: 150 + 30.5 =
    // 180.50.
    EXPECT_EQ(row.mid(18, 4), (QStringList{"150.00", "30.50", "180.50", "是"}));
    EXPECT_EQ(row.value(24), "01 翠湖花园");
    EXPECT_EQ(row.value(25), "1");
    // Column 24 still holds the office text asserted above; a width of zero only hides it from the
    // user.
    EXPECT_EQ(list()->colWidth(24), 0);
    // The long report text widens its column and keeps its row one caption high.
    EXPECT_EQ(list()->rowHeight(1), list()->rowHeight(0));
    EXPECT_EQ(testsupport::cutTexts(list()), QStringList());

    chooseArea("002 乙");
    EXPECT_EQ(testsupport::gridRows(list(), 1), QStringList{"1|00000206"});
    // Area 003 has no office, so no list can be read for it. The list is disabled, yet its two
    // rows from area 002 are not cleared.
    messages.expect("提取区域管理处代码失败!");
    chooseArea("003 丙");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_EQ(list()->rows(), 2) << "the earlier rows stay";
}

TEST_F(ConfirmationWindow, TheSheetShowsTheOrderItsTicksAndItsAnswers) {
    openWindow();
    EXPECT_FALSE(w->Command3->isEnabled());
    // One click is enough to load the sheet and enable Command3, while the panel itself is opened
    // only by the double click further down.
    testsupport::clickCell(list(), 1, 1);
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_EQ(w->Text3->text(), "01 翠湖花园");
    EXPECT_EQ(w->Picture2->Label3->text(), "01 翠湖花园");
    EXPECT_EQ(place(4), "厨房(自用部位)");
    EXPECT_EQ(place(6), "2026-03-10 09:30:00");
    EXPECT_EQ(place(11), "陈志强");
    EXPECT_EQ((QStringList{place(15), place(16), place(17)}), (QStringList{"150.00", "30.50", "180.50"}));
    EXPECT_EQ(place(19), "有");
    EXPECT_EQ(place(22), "其他");
    EXPECT_EQ(place(24), "其他") << "the method stands for the visit time";
    EXPECT_TRUE(w->Picture2->Ticks[0]->isHidden()) << "维修完成 Null: not finished";
    EXPECT_FALSE(w->Picture2->Ticks[2]->isHidden());
    EXPECT_FALSE(w->Picture2->Ticks[1]->isHidden()) << "self-paid";
    // The first column is a running number. The first answer has an empty opinion, so its line
    // ends with a bare "|".
    EXPECT_EQ(testsupport::gridRows(w->Picture2->MSFlexGrid2),
              (QStringList{"1|是否准时|准时|", "2|其他意见|还行|快一点"}));

    testsupport::doubleClick(w, "MSFlexGrid1", 1, 1);
    EXPECT_TRUE(w->Picture1->isVisible());
    EXPECT_EQ(testsupport::cutTexts(w->Picture2->MSFlexGrid2), QStringList());
    // Each tick shown sits inside its box, whole.
    for (int i : {1, 2}) {
        // The tick labels carry indexed object names offset by 30: tick 1 is Label1(31) and tick 2
        // is Label1(32).
        const QLabel* tick = child<QLabel>(w, QStringLiteral("Label1(%1)").arg(30 + i).toUtf8().constData());
        const auto* box = qobject_cast<const QFrame*>(tick->parentWidget());
        ASSERT_TRUE(box && box->frameShape() == QFrame::Box) << i;
        EXPECT_TRUE(box->contentsRect().contains(tick->geometry())) << i;
        // A label narrower than its text would cut the mark even though the label itself lies
        // inside the box.
        EXPECT_GE(tick->width(), tick->fontMetrics().horizontalAdvance(tick->text())) << i;
    }
}

TEST_F(ConfirmationWindow, ConfirmsTheSheetsOrderOnceAndOnlyWithANote) {
    // An empty list opens an empty panel: confirming it does nothing.
    database.run("UPDATE PG派工单 SET 确认时间 = '2026-03-13 10:00:00' WHERE ID = 1;");
    // 201 was given a confirmation time just before, so area 001 opens with nothing but the header
    // row.
    openWindow();
    ASSERT_EQ(list()->rows(), 1);
    testsupport::doubleClick(w, "MSFlexGrid1", 0, 1);
    ASSERT_TRUE(w->Picture1->isVisible());
    // A note is typed on purpose, so that the missing order, and not a missing note, is what keeps
    // Command1 from writing.
    testsupport::type(w->Picture1, "Text1", "x");
    testsupport::click(w->Picture1, "Command1");
    EXPECT_TRUE(w->Picture1->isVisible());
    EXPECT_EQ(confirmed().value(0), "00000201|<null>|2026-03-13 10:00:00|<null>");
    testsupport::click(w->Picture1, "Command4");
    EXPECT_FALSE(w->Picture1->isVisible());

    database.run("UPDATE PG派工单 SET 确认时间 = NULL WHERE ID = 1;");
    // Choosing the area again makes the window read the list anew. The UPDATE alone would not
    // bring 201 back into the grid.
    chooseArea("001 甲");
    testsupport::clickCell(list(), 1, 1);
    testsupport::click(w, "Command3");
    messages.expect("请输入您回访的情况");
    testsupport::click(w->Picture1, "Command1");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().value(0).title, platform::programTitle());
    EXPECT_EQ(messages.shown().value(0).icon, platform::MsgIcon::None);

    // Another area's list is current now; the sheet still shows 201.
    testsupport::click(w->Picture1, "Command4");
    chooseArea("002 乙");
    ASSERT_EQ(testsupport::gridRows(list(), 1), QStringList{"1|00000206"});
    testsupport::click(w, "Command3");
    // Two blanks count as a note and are stored as typed; only an entirely empty box is refused
    // above.
    testsupport::retypeText(w->Text1, "  ");
    testsupport::click(w->Picture1, "Command1");
    // The order written is the one on the sheet, 201, and not 206 from the list now displayed.
    EXPECT_EQ(confirmed(), (QStringList{"00000201|王秀英|2026-03-18 10:20:30|  ", "00000206|<null>|<null>|<null>"}));
    EXPECT_FALSE(w->Picture1->isVisible());
    EXPECT_EQ(list()->rows(), 2) << "201 was not in this list";

    // A second confirmation of the sheet's order overwrites nothing.
    testsupport::click(w, "Command3");
    testsupport::retypeText(w->Text1, "O'Neil; 回访");
    // 201 has a confirmation time by now, so the write is refused with a message. The first note
    // and time must survive, which the last line checks.
    messages.expect(repair::AlreadyConfirmedMessage("00000201"));
    testsupport::click(w->Picture1, "Command1");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(confirmed().value(0), "00000201|王秀英|2026-03-18 10:20:30|  ");
}

TEST_F(ConfirmationWindow, ConfirmingTheOnlyOrderDisablesConfirm) {
    openWindow();
    testsupport::doubleClick(w, "MSFlexGrid1", 1, 1);
    // The apostrophe and the semicolon would break a statement pasted together from text, so
    // reading them back unchanged shows that the note is passed as data.
    testsupport::retypeText(w->Text1, "O'Neil; 回访");
    testsupport::click(w->Picture1, "Command1");
    EXPECT_EQ(list()->rows(), 1);
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_EQ(confirmed().value(0), "00000201|王秀英|2026-03-18 10:20:30|O'Neil; 回访");
    chooseArea("002 乙");
    // The new area does have an order to confirm, so Command1 being disabled here is a leftover
    // from the emptied list of area 001.
    EXPECT_EQ(list()->rows(), 2);
    EXPECT_FALSE(w->Command1->isEnabled()) << "until the window opens again";
}

TEST_F(ConfirmationWindow, TheScrollBarShowsOnlyWhileTheSheetDoesNotFit) {
    openWindow();
    testsupport::doubleClick(w, "MSFlexGrid1", 1, 1);
    // The panel is made 100 pixels lower than the sheet, so exactly 100 pixels are hidden and the
    // bar's maximum must be 100.
    w->Picture1->resize(w->Picture1->width(), w->Picture2->height() - 100);
    EXPECT_FALSE(w->VScroll1->isHidden());
    EXPECT_EQ(w->VScroll1->maximum(), 100);
    // A click on the bar below its handle scrolls the sheet a page down.
    QTest::mouseClick(w->VScroll1, Qt::LeftButton, {}, QPoint(w->VScroll1->width() / 2, w->VScroll1->height() * 3 / 4));
    EXPECT_GT(w->VScroll1->value(), 0);
    // Scrolling moves the sheet up inside the panel, so its y is the negative of the bar's value.
    EXPECT_EQ(w->Picture2->y(), -w->VScroll1->value());
    w->Picture1->resize(w->Picture1->width(), w->Picture2->height() + 10);
    EXPECT_TRUE(w->VScroll1->isHidden());
}

}  // namespace
