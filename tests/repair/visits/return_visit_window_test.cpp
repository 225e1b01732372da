/*
 * Follows a return visit from the list of closed orders to the rows it leaves in the database. A
 * click and a double click open an order's sheet, Command5 opens the entry panel with its
 * questionnaire, and Command2 checks the entry before Picture6 offers the verdicts. Each verdict
 * stores the visit and its answers, and one of them also creates a rework order. The tests rely on
 * a fixed clock, scripted message answers and direct queries, so that both the screen and the
 * stored result are compared. Entry left unsaved raises a question, which a test must expect
 * before reopening or closing the panel.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/picture_file.h"
#include "platform/action_label.h"
#include "platform/app_paths.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "repair/date_time_picker.h"
#include "repair/order_numbering.h"
#include "repair/order_picture_panel.h"
#include "repair/visits/questionnaire.h"
#include "repair/visits/return_visit_window.h"
#include "repair/visits/visit_list.h"
#include "repair/visits/visit_sheet.h"
#include "visit_fixture.h"

namespace {

using repair::frm报修回访;
using testsupport::rowsOf;

// Closed today and waiting: 101 (office 01, two workers, 150 and 30.5),
// 102 (office 02, no source, the maintenance unit), 107 (an inspection report,
// no worker). Closed yesterday: 103. Left out: 104 visited, 105 another
// office's, 106 not closed, 108 never dispatched.
const char* kOrders = R"sql(
INSERT INTO PG派工单 (ID, 编号, 流水号, 管理处, 室ID, 报修人, 地址, 联系电话, 报修来源, 报修方式, 报修时间, 报修内容,
  报修部位, 维修项目, 报修类别编号, 维修等级, 接待人, 派工日期, 派工人, 维修人, 是否销单, 销单日期, 消单人, 人工费, 材料费,
  保修, 费用自理, 是否回访, 微信号, 微信名, 区域DH) VALUES
 (1, '00000101', 101, '01', '7', '张伟', '3栋502', '13800000001', '业户报修', '电话', '2026-03-17 09:05:00', '水管漏水',
  '厨房', '自用部位', '001', '普通维修', '王秀英', '2026-03-17 09:30:00', '王秀英 1003', '1008,1004', 1,
  '2026-03-18 08:00:00', '王秀英', 150, 30.5, 1, 1, 0, 'wx01', '阿伟', '001'),
 (2, '00000102', 102, '02', NULL, '李娜', '5栋201', '13900000002', NULL, 'APP', '2026-03-16 14:20:00', '灯不亮',
  NULL, NULL, NULL, NULL, NULL, '2026-03-16 15:00:00', NULL, '维保单位', 1,
  '2026-03-18 09:00:00', NULL, 0, 0, 0, NULL, NULL, NULL, NULL, NULL),
 (3, '00000103', 103, '01', NULL, '周平', NULL, NULL, '微信报修', 'x', '2026-03-16 10:00:00', NULL,
  NULL, NULL, NULL, NULL, NULL, '2026-03-16 10:30:00', NULL, '1004', 1,
  '2026-03-17 23:59:00', NULL, 0, 0, 0, 0, 0, NULL, NULL, NULL),
 (4, '00000104', 104, '01', NULL, 'a', NULL, NULL, NULL, NULL, '2026-03-16 10:00:00', NULL,
  NULL, NULL, NULL, NULL, NULL, '2026-03-16 10:30:00', NULL, NULL, 1, '2026-03-18 08:00:00', NULL, 0, 0, 0, 0, 1,
  NULL, NULL, NULL),
 (5, '00000105', 105, '03', NULL, 'b', NULL, NULL, NULL, NULL, '2026-03-16 10:00:00', NULL,
  NULL, NULL, NULL, NULL, NULL, '2026-03-16 10:30:00', NULL, NULL, 1, '2026-03-18 08:00:00', NULL, 0, 0, 0, 0, 0,
  NULL, NULL, NULL),
 (6, '00000106', 106, '01', NULL, 'c', NULL, NULL, NULL, NULL, '2026-03-16 10:00:00', NULL,
  NULL, NULL, NULL, NULL, NULL, '2026-03-16 10:30:00', NULL, NULL, 0, '2026-03-18 08:00:00', NULL, 0, 0, 0, 0, 0,
  NULL, NULL, NULL),
 (7, '00000107', 107, '01', NULL, '华茂', NULL, NULL, '验房报修', '电话', '2026-03-16 10:00:00', NULL,
  NULL, NULL, NULL, NULL, NULL, '2026-03-16 10:30:00', NULL, NULL, 1, '2026-03-18 00:00:00', NULL, 0, 0, 0, 0, NULL,
  NULL, NULL, NULL),
 (8, '00000108', 108, '01', NULL, 'd', NULL, NULL, NULL, NULL, '2026-03-16 10:00:00', NULL,
  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, '2026-03-18 08:00:00', NULL, 0, 0, 0, 0, 0, NULL, NULL, NULL);
INSERT INTO PG回访内容 (ID, 内容, 说明) VALUES (1, '是否准时', '前后15分钟'), (2, '其他意见', NULL), (3, '是否满意', NULL);
INSERT INTO PG回访内容选项 (内容ID, 选项) VALUES (1, '准时'), (1, '迟到'), (3, '满意'), (3, '不满意');
)sql";

// Opens the window for 王秀英, who manages areas 001 and 002. Orders 101, 102 and 107 wait for her on
// the opening day, and the helpers repeat the clicks a user makes to reach them.
class ReturnVisitWindow : public testsupport::WindowTest {
protected:
    ReturnVisitWindow()
        : WindowTest(visittest::demoFiles({"010_staff.sql", "030_offices.sql"}) + QString::fromUtf8(visittest::kScope) +
                     QString::fromUtf8(kOrders)) {}

    void SetUp() override {
        login({"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"});
        WindowTest::SetUp();
    }

    frm报修回访* openWindow() {
        w = open<frm报修回访>();
        return w;
    }
    platform::FlexGrid* list() { return grid(w, "MSFlexGrid1"); }
    // Row 0 is the header, so the walk starts at 1 and an empty list gives an empty result.
    QStringList numbers() {
        QStringList n;
        for (int r = 1; r < list()->rows(); ++r)
            n << list()->textMatrix(r, repair::kVisitColNumber);
        return n;
    }
    // Opens the sheet of `number` as a user does: a click, then a double click.
    void openOrder(const QString& number) {
        const int row = repair::FindVisitRow(*list(), number);
        // An ASSERT in a helper returns from the helper only. The calling test goes on, so a
        // missing order shows up as this failure first and may be followed by others.
        ASSERT_GT(row, 0) << number.toStdString();
        testsupport::clickCell(list(), row, 1);
        testsupport::doubleClickCell(list(), row, 1);
    }
    // Opens the entry panel of `number`.
    void startVisit(const QString& number) {
        openOrder(number);
        testsupport::click(w->Picture1, "Command5");
    }
    // A click on a questionnaire cell.
    void clickAnswer(int row, int col) { testsupport::click(w->Picture2, "MSFlexGrid2", row, col); }
    // Ordering by ID gives the answers in the order they were written. Each line reads
    // question|option|opinion.
    QStringList answers(const QString& number) {
        return rowsOf(
            QStringLiteral("SELECT 回访内容, 选项, 意见 FROM PG维修回访记录 WHERE 任务单编号 = ? ORDER BY ID"),
            {number});
    }
    // The line holds eight fields, which tests pick with section('|', n) counted from 0: 0 是否回访, 1
    // 回访时间, 2 回访人, 3 回访方式, 4 回访结果, 5 回访验收结果, 6 验收不合格原因, 7 跟随单编号.
    QStringList visit(const QString& number) {
        return rowsOf(
            QStringLiteral("SELECT 是否回访, 回访时间, 回访人, 回访方式, 回访结果, 回访验收结果, 验收不合格原因,"
                           " 跟随单编号 FROM PG派工单 WHERE 编号 = ?"),
            {number});
    }

    frm报修回访* w = nullptr;
};

TEST_F(ReturnVisitWindow, AUserWithoutAnAreaIsRefusedAndCannotRefreshOrFind) {
    // This replaces the login from SetUp and must happen before the window opens, since the
    // message comes during opening.
    login({"1001", "周建国", "0101", "总经理办公室", "010101", "总经理"});
    messages.expect("工号【1001 周建国】尚未加入区域管理，\n请去进行区域管理人员设置！");
    openWindow();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().value(0).title, "系统提示");
    EXPECT_EQ(list()->rows(), 1);
    // Refreshing and finding are switched off for a user without an area, whereas Command10 stays
    // usable.
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command11->isEnabled());
    EXPECT_TRUE(w->Command10->isEnabled());
}

TEST_F(ReturnVisitWindow, AreasWithoutOfficesListNothingAtLoadNorOnRefresh) {
    // 1005 manages only 003, an area without offices. The user is not refused, but there is
    // nothing to read orders for.
    login({"1005", "刘芳", "0202", "金桂苑管理处", "020202", "客服接待员"});
    messages.expect("提取区域管理处代码失败!");
    openWindow();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(w->Text6->text(), "003 丙");
    EXPECT_EQ(w->Combo1->count(), 0) << "nothing after the offices loads";
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    // Command1 is still enabled here, unlike for a user without an area, so each refresh repeats
    // the message.
    messages.expect("提取区域管理处代码失败!");
    testsupport::click(w, "Command1");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(list()->rows(), 1);
}

TEST_F(ReturnVisitWindow, ListsTodaysClosingsAndARangeAfterRefresh) {
    openWindow();
    EXPECT_EQ(w->Text6->text(), "001 甲,002 乙");
    EXPECT_EQ(testsupport::comboTexts(w->Combo1), (QStringList{"李明华", "王秀英"}));
    // The combo offers the possible visitors and starts on the person who is logged in.
    EXPECT_EQ(w->Combo1->currentText(), "王秀英");
    EXPECT_EQ(w->StatusBar2->panelText(6), "客服接待员");
    // 107 was closed at 2026-03-18 00:00:00 and is listed, so the day includes its first instant.
    // 103 was closed at 23:59 the evening before and is not.
    EXPECT_EQ(numbers(), (QStringList{"00000101", "00000102", "00000107"}));
    EXPECT_EQ(list()->textMatrix(1, 0), "1");
    // The date column keeps the date with one trailing blank and no time, so a comparison without
    // the blank would fail.
    EXPECT_EQ(list()->textMatrix(1, repair::kVisitColDispatched), "2026-03-17 ");
    EXPECT_EQ(list()->textMatrix(1, repair::kVisitColOffice), "翠湖花园");
    EXPECT_EQ(list()->textMatrix(1, repair::kVisitColId), "1");
    // Office and ID are carried in columns of width zero: their text can be read from the grid
    // while the user does not see it.
    EXPECT_EQ(list()->colWidth(repair::kVisitColOffice), 0);
    EXPECT_EQ(list()->colWidth(repair::kVisitColId), 0);

    testsupport::setTicked(w->Option3);
    testsupport::retypeText(w->DTPicker1[0], "2026-03-17");
    EXPECT_EQ(numbers().size(), 3) << "a new range waits for 刷新";
    testsupport::click(w, "Command1");
    // With the start moved back a day, 103 joins at its place by number and not at the end of the
    // list.
    EXPECT_EQ(numbers(), (QStringList{"00000101", "00000102", "00000103", "00000107"}));

    testsupport::retypeText(w->DTPicker1[0], "2026-03-19");
    testsupport::click(w, "Command1");
    EXPECT_EQ(list()->rows(), 1) << "a range that ends before it starts";
}

TEST_F(ReturnVisitWindow, AReportOfSeveralLinesShowsThemAll) {
    // The text is passed as a bound value, so a real line break reaches the column.
    ASSERT_TRUE(
        db::execute("UPDATE PG派工单 SET 报修内容 = ? WHERE ID = 1", {QStringLiteral("水管漏水\r\n楼下天花板渗水")})
            .ok());
    openWindow();
    ASSERT_EQ(numbers().value(0), "00000101");
    // Only the row with two lines grows; row 2 keeps the header's height.
    EXPECT_EQ(list()->rowHeight(1), list()->heightForLines(2));
    EXPECT_EQ(list()->rowHeight(2), list()->rowHeight(0));
    EXPECT_EQ(testsupport::cutTexts(list()), QStringList());
}

TEST_F(ReturnVisitWindow, ShowsSourceMannerAndWorkersByTheirRules) {
    openWindow();
    // The range has to reach back to the 17th, because 103 was closed that day and would otherwise
    // be missing from the cases below.
    testsupport::setTicked(w->Option3);
    testsupport::retypeText(w->DTPicker1[0], "2026-03-17");
    testsupport::click(w, "Command1");
    // The stored values differ from the expected ones on purpose: 101 stores its workers as
    // 1008,1004, 103 stores "x" as its manner, and 107 stores 电话 but must show APP.
    const struct {
        const char* number;
        const char* source;
        const char* workers;
    } cases[] = {
        {"00000101", "业户报修 电话", "陈志强,吴海涛"},  // names in staff-number order
        {"00000102", "微信报修 APP", "维保单位"},        // no source: the messaging channel and the manner
        {"00000103", "微信报修 微信", "陈志强"},         // the channel's own manner, whatever is stored
        {"00000107", "验房报修 APP", ""},                // no worker
    };
    for (const auto& c : cases) {
        const int row = repair::FindVisitRow(*list(), QString::fromUtf8(c.number));
        ASSERT_GT(row, 0) << c.number;
        EXPECT_EQ(list()->textMatrix(row, repair::kVisitColSource), QString::fromUtf8(c.source)) << c.number;
        EXPECT_EQ(list()->textMatrix(row, repair::kVisitColWorkers), QString::fromUtf8(c.workers)) << c.number;
    }
}

TEST_F(ReturnVisitWindow, FindsByTheExactNumberAndPresetsTheVisit) {
    openWindow();
    messages.expect("未找到编号为【123】的任务单");
    testsupport::type(w, "Text9", "123");
    // Return in the box starts the same search as Command11. "123" must not match by part or by
    // padding with zeros.
    QTest::keyClick(w->Text9, Qt::Key_Return);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().value(0).title, "系统提示");

    // Another visitor is chosen here so that the check below can tell a reset to the logged-in
    // user from a value that was never changed.
    testsupport::retypeText(w->Combo1, "李明华");
    // 上门回访 left chosen on an earlier order's visit panel, closed unsaved.
    startVisit("00000101");
    testsupport::setTicked(w, "Option1(1)");
    // Choosing another method already counts as a change, so closing with Command3 asks first. The
    // scripted 否 drops the entry.
    messages.expect("回访记录已修改，是否保存？", platform::MsgAnswer::No);
    testsupport::click(w, "Command3");
    EXPECT_TRUE(messages.done());
    ASSERT_FALSE(w->Picture2->isVisible());
    testsupport::retypeText(w->Text9, "00000102");
    testsupport::click(w, "Command11");
    // Finding an order moves the grid to its row, 102 being the second, and fills the entry fields
    // again with their presets.
    EXPECT_EQ(list()->row(), 2);
    EXPECT_EQ(w->Text7->text(), "金桂苑");
    EXPECT_EQ(w->Combo1->currentText(), "王秀英");
    EXPECT_TRUE(w->Option1[0]->isChecked());
    // The preset visit time is the current time cut to the minute: 10:20:30 becomes 10:20.
    EXPECT_EQ(w->Text2_2->text(), "2026-03-18 10:20");
}

TEST_F(ReturnVisitWindow, TheSheetShowsTheOrderAndItsSignature) {
    const QByteArray jpeg = visittest::SmallJpeg();
    ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 签字笔迹 = ? WHERE ID = 1", {jpeg}));
    openWindow();
    openOrder("00000101");
    repair::VisitSheet* sheet = w->Picture1;
    EXPECT_TRUE(sheet->isVisible());
    // Pairs an index in Text8 with the text expected there. Boxes 31 to 33 are labour, material
    // and their sum, 150 + 30.5 = 180.50.
    const struct {
        int box;
        const char* text;
    } boxes[] = {{0, "00000101"},   {1, "业户报修"},          {2, "电话"},           {3, "张伟"},
                 {7, "水电"},       {12, "2026-03-17 09:05"}, {17, "陈志强,吴海涛"}, {21, "2026-03-18"},
                 {30, "是"},        {31, "150.00"},           {32, "30.50"},         {33, "180.50"},
                 {35, "2026-03-17"}};
    for (const auto& b : boxes)
        EXPECT_EQ(sheet->Text8[size_t(b.box)]->text(), QString::fromUtf8(b.text)) << b.box;
    EXPECT_TRUE(sheet->Text8[0]->isReadOnly());
    EXPECT_EQ(sheet->Label6[0]->text(), "001 甲,002 乙");
    EXPECT_EQ(sheet->Label6[1]->text(), "翠湖花园");
    EXPECT_EQ(sheet->Label6[2]->text(), "住宅");
    EXPECT_TRUE(sheet->Check5->isChecked());
    EXPECT_FALSE(sheet->Image3->pixmap().isNull());
    // Showing the sheet also leaves the signature in a picture file, which must hold the very
    // bytes of the column and not an image encoded a second time.
    QFile file(app::PictureFilePath(repair::kSignatureFile));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), jpeg);

    // Opening a second order on the same sheet proves that values of the first do not linger: 102
    // has no source, no signature and zero costs.
    openOrder("00000102");
    EXPECT_EQ(sheet->Text8[1]->text(), "微信报修");
    EXPECT_EQ(sheet->Text8[17]->text(), "维保单位");
    EXPECT_EQ(sheet->Text8[31]->text(), "0.00");
    EXPECT_EQ(sheet->Text8[33]->text(), "0.00");
    EXPECT_FALSE(sheet->Check5->isChecked());
    EXPECT_TRUE(sheet->Image3->pixmap().isNull()) << "an order without a signature clears the thumbnail";
}

TEST_F(ReturnVisitWindow, TheThumbnailShowsAndHidesTheEnlargementAboveItselfAndAnEmptyOneOnlyHides) {
    ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 签字笔迹 = ? WHERE ID = 1", {visittest::SmallJpeg()}));
    openWindow();
    openOrder("00000101");
    repair::SignatureEnlargement* enlargement = w->Picture7;
    const QLabel* thumbnail = w->Picture1->Image3;
    testsupport::click(w->Picture1, "Image3");
    EXPECT_TRUE(enlargement->isVisible());
    EXPECT_EQ(enlargement->Label->text(), "笔迹原图");
    EXPECT_FALSE(enlargement->Image5->pixmap().isNull());
    // The thumbnail lies inside the sheet while the enlargement is placed in the window, so its
    // corner is mapped to window coordinates before the two are compared.
    const QPoint at = thumbnail->mapTo(w, QPoint(0, 0));
    EXPECT_EQ(enlargement->x(), at.x());
    // The enlargement ends 15 twips above the thumbnail and shares its left edge.
    EXPECT_EQ(enlargement->y() + enlargement->height() + platform::Twips::toPixelsY(15), at.y());
    testsupport::click(w->Picture1, "Image3");
    EXPECT_FALSE(enlargement->isVisible());

    // Left open over the next order, which has no signature.
    testsupport::click(w->Picture1, "Image3");
    openOrder("00000102");
    ASSERT_TRUE(thumbnail->pixmap().isNull()) << "no signature";
    // The first click closes the enlargement left over from 101. The second would open it again if
    // an empty thumbnail could do so, and it must not.
    testsupport::click(w->Picture1, "Image3");
    EXPECT_FALSE(enlargement->isVisible());
    testsupport::click(w->Picture1, "Image3");
    EXPECT_FALSE(enlargement->isVisible());
}

TEST_F(ReturnVisitWindow, OneOptionPerQuestionAndTheOpinionOverTheWholeQuestion) {
    openWindow();
    startVisit("00000101");
    repair::VisitQuestionnaire& q = w->questionnaire();
    ASSERT_EQ(w->MSFlexGrid2->rows(), 6);  // 2 options, a free answer, 2 options
    EXPECT_EQ(w->ReporterLine[0]->text(), "张伟");
    // Row 2 replaces row 1 within the same question, and clicking row 2 again does not clear it.
    // Row 5 belongs to another question and leaves row 2 alone.
    clickAnswer(1, repair::kQuestionAnswer);
    clickAnswer(2, repair::kQuestionAnswer);
    clickAnswer(2, repair::kQuestionAnswer);
    clickAnswer(5, repair::kQuestionAnswer);
    EXPECT_FALSE(q.isChosen(1));
    EXPECT_TRUE(q.isChosen(2));
    EXPECT_FALSE(q.isChosen(4));
    EXPECT_TRUE(q.isChosen(5));
    EXPECT_TRUE(q.isFree(3));

    clickAnswer(2, repair::kQuestionOpinion);
    ASSERT_TRUE(w->Text4->isVisible());
    const QRect first = w->MSFlexGrid2->cellRect(1, repair::kQuestionOpinion);
    const QRect second = w->MSFlexGrid2->cellRect(2, repair::kQuestionOpinion);
    // The opinion belongs to the question, so its editor spans the cells of both option rows.
    EXPECT_EQ(w->Text4->geometry(), first.united(second));
    EXPECT_EQ(w->Text4->text(), "") << "the placeholder is not an opinion";
    testsupport::typeText(w->Text4, "ok");
    // The text is copied to each option row of the question as it is typed, while the other
    // question keeps its placeholder.
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, repair::kQuestionOpinion), "ok");
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(2, repair::kQuestionOpinion), "ok");
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(4, repair::kQuestionOpinion), "是否满意的意见和建议");

    // Opening the entry again starts afresh, once the answers are dropped (否).
    messages.expect("回访记录已修改，是否保存？", platform::MsgAnswer::No);
    testsupport::click(w, "Command3");
    EXPECT_TRUE(messages.done());
    // Once the changes are dropped, opening the entry panel for the same order starts with no
    // option chosen and the placeholder back in place.
    testsupport::click(w->Picture1, "Command5");
    EXPECT_FALSE(q.isChosen(2));
    EXPECT_FALSE(q.opinionTyped(1));
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, repair::kQuestionOpinion), "是否准时的意见和建议");
}

TEST_F(ReturnVisitWindow, ChecksTheMethodTheTimeTheVisitorAndTheReasonInOrder) {
    openWindow();
    startVisit("00000101");
    // Three mistakes are made at once: a method of one's own without text, a day that does not
    // exist (30 February) and a blank visitor. Each message then shows which check comes next as
    // the earlier mistakes are mended.
    testsupport::setTicked(w->Option1[2]);
    testsupport::retypeText(w->Text2_2, "2019-02-30 10:00");
    testsupport::retypeText(w->Combo1, "  ");
    messages.expect("请输入回访方式!");
    testsupport::click(w, "Command2");
    // A single blank is accepted as the method, so the check moves on to the time.
    testsupport::retypeText(w->Text1, " ");
    messages.expect("回访时间非法!");
    testsupport::click(w, "Command2");
    // The minute may be written with one digit: 10:5 passes and the visitor is checked next.
    testsupport::retypeText(w->Text2_2, "2026-03-18 10:5");
    messages.expect("回访人不能为空,请选择回访人!");
    testsupport::click(w, "Command2");
    EXPECT_FALSE(w->Picture6->isVisible());
    testsupport::retypeText(w->Combo1, "王秀英");
    testsupport::click(w, "Command2");
    EXPECT_TRUE(w->Picture6->isVisible());
    testsupport::retypeText(w->Text10, "   ");
    // Both rejecting buttons insist on a reason that is more than blanks, so the message is
    // expected twice, once for each click.
    messages.expect("请输入不合格原因!").expect("请输入不合格原因!");
    testsupport::click(w->Picture6, "Command12");
    testsupport::click(w->Picture6, "Command13");
    EXPECT_TRUE(messages.done());
    // The first field is still 0, and the unchanged count of 8 orders shows that no rework order
    // was made either.
    EXPECT_EQ(visit("00000101").value(0).left(2), "0|");
    EXPECT_EQ(rowsOf("SELECT count(*) FROM PG派工单").value(0), "8");
}

TEST_F(ReturnVisitWindow, WritesTheAnswersOfEachVerdict) {
    // The reason box is filled in both cases. Accepting with blanks stores NULL, while rejecting
    // stores the text with its outer blanks trimmed, "  漏水 " as 漏水.
    const struct {
        const char* name;
        const char* button;
        const char* reason;
        const char* visit;  // 回访结果|回访验收结果|验收不合格原因
    } cases[] = {
        {"accepted", "Command4", "  ", "维修验收合格|1|<null>"},
        {"rejected", "Command12", "  漏水 ", "验收不合格|0|漏水"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use order 101, so the answers and the visited flag of the round before must
        // be cleared or the order would not be listed again.
        database.run("DELETE FROM PG维修回访记录; UPDATE PG派工单 SET 是否回访 = 0 WHERE ID = 1;");
        openWindow();
        startVisit("00000101");
        testsupport::setTicked(w->Option1[2]);
        testsupport::retypeText(w->Text1, "  ");  // blanks only: a method still
        testsupport::retypeText(w->Text2_2, "2026-03-18 10:5");
        clickAnswer(2, repair::kQuestionAnswer);  // 迟到
        // The editor covers the whole question, so row 1 can be clicked although option row 2 is
        // the chosen one.
        clickAnswer(1, repair::kQuestionOpinion);
        testsupport::typeText(w->Text4, "x");
        // Typing and erasing leaves an empty opinion, which must be stored as such and must not
        // fall back to the placeholder text.
        QTest::keyClick(w->Text4, Qt::Key_Backspace);  // typed and erased
        clickAnswer(3, repair::kQuestionAnswer);
        testsupport::typeText(w->Text5, "还行");
        clickAnswer(3, repair::kQuestionText);
        EXPECT_FALSE(w->Text5->isVisible()) << "a click elsewhere puts the editor away";
        clickAnswer(3, repair::kQuestionAnswer);
        EXPECT_TRUE(w->Text5->isVisible());
        EXPECT_EQ(w->Text5->text(), "还行") << "a free answer can be edited again";
        // 是否满意: no option chosen, so its opinion is not written.
        clickAnswer(4, repair::kQuestionOpinion);
        testsupport::typeText(w->Text4, "lost");
        testsupport::click(w, "Command2");
        testsupport::retypeText(w->Text10, QString::fromUtf8(c.reason));
        testsupport::click(w->Picture6, c.button);
        // 是否满意 is absent because none of its options was chosen, even though an opinion had been
        // typed for it.
        EXPECT_EQ(answers("00000101"), (QStringList{"是否准时|迟到|", "其他意见|还行|"}));
        // The minute typed as 5 is stored as 05 with zero seconds, and the method keeps its two
        // blanks.
        EXPECT_EQ(visit("00000101").value(0),
                  "1|2026-03-18 10:05:00|王秀英|  |" + QString::fromUtf8(c.visit) + "|<null>");
        EXPECT_EQ(numbers(), (QStringList{"00000102", "00000107"}));
        // With 101 gone the remaining rows are numbered again, so 102 now starts at 1.
        EXPECT_EQ(list()->textMatrix(1, 0), "1");
        EXPECT_FALSE(w->Picture2->isVisible());
        EXPECT_FALSE(w->Picture1->isVisible());
        // The window is closed and pending events are run before the next round opens its own;
        // openWindow then gives `w` a new value.
        app::CloseWindow(w);
        testsupport::settle();
    }
}

TEST_F(ReturnVisitWindow, AnEmptyQuestionnaireWritesTheVisitAloneAndTheLastRowLeavesTheHeader) {
    // Marking 102 and 107 as visited leaves 101 as the only row, so the verdict also covers
    // removing the last one.
    database.run(
        "DELETE FROM PG回访内容选项; DELETE FROM PG回访内容; UPDATE PG派工单 SET 是否回访 = 1 WHERE ID IN (2, 7);");
    openWindow();
    ASSERT_EQ(numbers(), QStringList{"00000101"});
    startVisit("00000101");
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    // The grid has only its header, so this click must neither choose anything nor open an editor.
    clickAnswer(0, repair::kQuestionAnswer);
    testsupport::click(w, "Command2");
    testsupport::click(w->Picture6, "Command4");
    EXPECT_EQ(list()->rows(), 1);
    EXPECT_TRUE(answers("00000101").isEmpty());
    EXPECT_EQ(visit("00000101").value(0).left(2), "1|");
}

TEST_F(ReturnVisitWindow, ThePickerKeepsTheMinuteWithoutALeadingZero) {
    openWindow();
    startVisit("00000101");
    // The box starts with a padded minute, 10:05. Passing through the picker unchanged gives 10:5,
    // a form the time check accepts.
    testsupport::retypeText(w->Text2_2, "2026-03-18 10:05");
    testsupport::click(w->Picture3, "Command9");
    ASSERT_TRUE(w->Picture4->isVisible());
    EXPECT_EQ(w->Picture4->Text3->text(), "2026-03-18 10:05");
    testsupport::click(w->Picture4, "Command7");
    EXPECT_EQ(w->Text2_2->text(), "2026-03-18 10:5");
    EXPECT_FALSE(w->Picture4->isVisible());

    testsupport::retypeText(w->Text2_2, "abc");
    messages.expect("日期时间非法");
    testsupport::click(w->Picture3, "Command9");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().value(0).title, platform::programTitle());
    EXPECT_EQ(messages.shown().value(0).icon, platform::MsgIcon::None);
    testsupport::click(w->Picture3, "Command9");
    EXPECT_FALSE(w->Picture4->isVisible()) << "a second click closes it";
}

// A rework order for 101: the next number after a taken one, its columns,
// the chain; 区域DH from the rejected order or the user's areas.
TEST_F(ReturnVisitWindow, AReworkOrderStepsPastATakenNumberAndCopiesTheIntake) {
    // The highest serial number in use is 108, so the next order would be 109. That number is
    // already taken by a row without a serial number, and the rework orders must move on to 110
    // and 111.
    database.run(
        "INSERT INTO PG派工单 (编号, 流水号) VALUES ('00000109', NULL);"
        "UPDATE PG派工单 SET 区域DH = NULL WHERE ID = 2;");
    openWindow();
    for (const char* number : {"00000101", "00000102"}) {
        startVisit(QString::fromUtf8(number));
        testsupport::click(w, "Command2");
        testsupport::retypeText(w->Text10, "没修好");
        testsupport::click(w->Picture6, "Command13");
    }
    // Number and serial go up together. The intake fields come from the rejected order, the
    // department and report time from the present user and clock, and the new order is neither
    // dispatched, closed nor visited. 区域DH is 001 for the first, copied from its order, and
    // 001,002 for the second, whose order has none.
    EXPECT_EQ(
        rowsOf("SELECT 编号, 流水号, 原任务单编号, 部门编号, 部门名称, 报修时间, 管理处, 室ID, 报修人, 地址, 联系电话,"
               " 报修内容, 报修来源, 报修方式, 微信号, 微信名, 区域DH, 派工日期, 是否销单, 是否回访"
               " FROM PG派工单 WHERE 原任务单编号 IS NOT NULL ORDER BY 编号"),
        (QStringList{"00000110|110|00000101|0201|翠湖花园管理处|2026-03-18 10:20:30|01|7|张伟|3栋502|13800000001|"
                     "水管漏水|业户报修|电话|wx01|阿伟|001|<null>|0|0",
                     "00000111|111|00000102|0201|翠湖花园管理处|2026-03-18 10:20:30|02|<null>|李娜|5栋201|"
                     "13900000002|灯不亮|<null>|APP|<null>|<null>|001,002|<null>|0|0"}));
    // The chain runs both ways: the rejected order keeps the new number in 跟随单编号, and the new
    // order names it in 原任务单编号.
    EXPECT_EQ(visit("00000101").value(0).section('|', 4), "验收不合格,生成返修单|0|没修好|00000110");
    EXPECT_EQ(visit("00000102").value(0).section('|', 7), "00000111");
}

TEST_F(ReturnVisitWindow, AFailedVisitLeavesNothingWritten) {
    openWindow();
    // Goes through a complete rejection with a rework order. The chosen answer matters, since it
    // is what gives the visit a row to insert into PG维修回访记录.
    const auto attempt = [&](const QString& number) {
        startVisit(number);
        clickAnswer(1, repair::kQuestionAnswer);
        testsupport::click(w, "Command2");
        testsupport::retypeText(w->Text10, "没修好");
        testsupport::click(w->Picture6, "Command13");
    };
    // The baseline is the fixture itself: eight orders, one of them (104) already visited, and no
    // answers. Any part of a visit left behind changes one of the three counts.
    const auto nothingWritten = [&] {
        EXPECT_EQ(rowsOf("SELECT count(*) FROM PG派工单").value(0), "8");
        EXPECT_EQ(rowsOf("SELECT count(*) FROM PG派工单 WHERE 跟随单编号 IS NOT NULL OR 是否回访 = 1").value(0), "1");
        EXPECT_EQ(rowsOf("SELECT count(*) FROM PG维修回访记录").value(0), "0");
    };
    // Deleted meanwhile: the panels stay.
    startVisit("00000101");
    testsupport::click(w, "Command2");
    testsupport::retypeText(w->Text10, "没修好");
    // Renaming the order makes it vanish for a write that looks it up by number, while the row
    // still exists and can be given its number back afterwards.
    database.run("UPDATE PG派工单 SET 编号 = 'gone' WHERE ID = 1;");
    messages.expect("生成返修单出错,请重新生成！");
    testsupport::click(w->Picture6, "Command13");
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(w->Picture2->isVisible());
    database.run("UPDATE PG派工单 SET 编号 = '00000101' WHERE ID = 1;");
    nothingWritten();

    // An answer the database refuses; the reason kept from the try before is dropped (否).
    database.run("CREATE TRIGGER refuse BEFORE INSERT ON PG维修回访记录 BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The question about unsaved changes comes while the entry is being reopened, the database
    // error only at the final click, so the two are expected in this order.
    messages.expect("回访记录已修改，是否保存？", platform::MsgAnswer::No);
    // Only the beginning of the message is compared.
    messages.expectPrefix("错误号");
    attempt("00000101");
    EXPECT_TRUE(messages.done());
    nothingWritten();
    // The order stays in the list after the failure, so the visit can be entered again.
    EXPECT_EQ(numbers().size(), 3);
    database.run("DROP TRIGGER refuse;");

    // Visited at another desk after the sheet was opened.
    startVisit("00000101");
    // The flag is changed behind the open panel, so the list and the sheet are out of date and
    // only a check made while writing can notice it.
    database.run("UPDATE PG派工单 SET 是否回访 = 1 WHERE ID = 1;");
    testsupport::click(w, "Command2");
    testsupport::retypeText(w->Text10, "没修好");
    messages.expect(repair::VisitNotWaitingMessage("00000101"));
    testsupport::click(w->Picture6, "Command13");
    EXPECT_TRUE(messages.done());
    // nothingWritten does not fit here, because this test has just marked a second order as
    // visited and its count of one would fail.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM PG派工单").value(0), "8");
    EXPECT_EQ(rowsOf("SELECT count(*) FROM PG维修回访记录").value(0), "0");
}

TEST_F(ReturnVisitWindow, FreeTextIsStoredAndShownBackUnchanged) {
    // The text mixes an apostrophe, a semicolon and a double quote, and goes into the method,
    // visitor, answer, opinion and reason at once.
    const QString odd = QStringLiteral("O'Neil; 张\"三");
    openWindow();
    startVisit("00000101");
    testsupport::setTicked(w->Option1[2]);
    testsupport::retypeText(w->Text1, odd);
    testsupport::retypeText(w->Combo1, odd);
    clickAnswer(3, repair::kQuestionAnswer);
    testsupport::typeText(w->Text5, odd);
    clickAnswer(3, repair::kQuestionOpinion);
    testsupport::typeText(w->Text4, odd);
    testsupport::click(w, "Command2");
    testsupport::retypeText(w->Text10, odd);
    testsupport::click(w->Picture6, "Command12");
    EXPECT_EQ(answers("00000101"), QStringList{"其他意见|" + odd + "|" + odd});
    // The time ends in :00 although the clock stands at 10:20:30, because the box holds hours and
    // minutes only.
    EXPECT_EQ(visit("00000101").value(0),
              "1|2026-03-18 10:20:00|" + odd + "|" + odd + "|验收不合格|0|" + odd + "|<null>");
}

}  // namespace

namespace {

TEST_F(ReturnVisitWindow, TheReportTextTakesTheWidthTheOtherColumnsLeave) {
    openWindow();
    // The window is made far wider than the columns need, and the pending events are run so that
    // the grid has its new size before it is measured.
    main->resize(3000, 900);
    QApplication::processEvents();
    int used = 0;
    // The sum stops before the office column, which has a width of zero.
    for (int c = 0; c < repair::kVisitColOffice; ++c)
        used += list()->colWidth(c);
    // Column widths are in twips and the widget's width is in pixels, so the latter is converted
    // first. Together the columns fill the grid except for 300 twips, with 15 allowed for rounding
    // to whole pixels.
    EXPECT_NEAR(used, platform::Twips::fromPixelsX(list()->width()) - 300, 15);
}

// A read-only box of the sheet filled with a text longer than itself shows
// its beginning, not its end.
TEST_F(ReturnVisitWindow, AFilledBoxLongerThanItsTextShowsItsBeginning) {
    // Two phone numbers in one field make a text wider than the box; the ASSERT further down stops
    // the test if a font or layout change lets it fit.
    const QString phone = QStringLiteral("0571-88001007 13800001007");
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE PG派工单 SET 联系电话 = ? WHERE ID = 1"), {phone}));
    openWindow();
    openOrder("00000101");
    QLineEdit* box = w->Picture1->Text8[5];
    ASSERT_EQ(box->text(), phone);
    // Wider than the box inside its margins (2 px a side of the text).
    ASSERT_GT(box->fontMetrics().horizontalAdvance(phone), box->contentsRect().width() - 4) << "the text is cut";
    // The box keeps its cursor in view: at the start, the start shows.
    EXPECT_EQ(box->cursorPosition(), 0);
}

}  // namespace
