/*
 * Exercises the panel that shows a repair order's return visit, without the window that normally
 * hosts it. A bare QWidget carries a button whose click passes the order number in `shown` to
 * ToggleAbove, and the panel then reads that order from the test database. The tests check what is
 * filled in, where the panel lands relative to the button and the window edges, and how the column
 * widths grow. Orders that are not both closed and visited must give a message and leave the panel
 * untouched.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "repair/visit_record.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using repair::VisitRecordPanel;

// 1 visited with a failed acceptance, 2 visited without a reason or answers,
// 3 visited but not closed, 4 closed but not visited; 5 has short answers.
const char* kVisits = R"sql(
INSERT INTO PG派工单 (ID, 编号, 是否销单, 是否回访, 回访人, 回访时间, 回访方式, 回访结果, 验收不合格原因) VALUES
  (1, '1', 1, 1, '张三', '2026-03-04 15:20:00', '电话', '不满意', '漏水未修好'),
  (2, '2', 1, 1, NULL, NULL, NULL, '满意', NULL),
  (3, '3', 0, 1, '张三', '2026-03-04 15:20:00', '电话', '满意', NULL),
  (4, '4', 1, 0, NULL, NULL, NULL, NULL, NULL),
  (5, '5', 1, 1, '李四', '2026-03-05 09:00:00', '上门', '满意', NULL);
INSERT INTO PG维修回访记录 (ID, 任务单编号, 回访内容, 选项) VALUES
  (11, '1', '维修人员是否按约定时间上门，并在工作结束后清理现场', '否，迟到两个小时以上而且没有提前电话通知'),
  (10, '1', '收费', NULL),
  (12, '5', '态度', '好');
)sql";

// Stands in for a host window. `database` is declared first, so it is constructed before the
// widgets and destroyed after them; `window` owns the button and the panel and deletes both.
class VisitRecord : public ::testing::Test {
protected:
    VisitRecord() : database(QString::fromUtf8(kVisits)) {
        window.resize(900, 700);
        Command17 = new QPushButton(QStringLiteral("回访结果"), &window);
        Command17->setObjectName(QStringLiteral("Command17"));
        Command17->setGeometry(400, 600, 90, 25);
        panel = new VisitRecordPanel(&window);
        // The window's 回访结果 button asks for the visit of the order it shows.
        QObject::connect(Command17, &QPushButton::clicked, panel, [this] { panel->ToggleAbove(Command17, shown); });
        window.show();
    }
    // The user clicks 回访结果 while the window shows order `number`.
    void askFor(const char* number) {
        // The number has to be stored before the click, because the button's handler reads `shown`
        // at the moment it runs.
        shown = QString::fromUtf8(number);
        testsupport::click(&window, "Command17");
    }
    QStringList boxes() const {
        QStringList texts;
        for (const QLineEdit* box : panel->Text5)
            texts << box->text();
        return texts;
    }

    testsupport::TestDatabase database;
    testsupport::ScriptedMessages messages;
    QWidget window;
    QPushButton* Command17 = nullptr;
    VisitRecordPanel* panel = nullptr;
    QString shown;
};

TEST_F(VisitRecord, AVisitedClosedOrderFillsTheBoxesAndAnswersAndEachClickTogglesThePanel) {
    const struct {
        const char* number;
        QStringList boxes;
        QStringList answers;
        int x;  // the button's left edge, or the panel moved in to the window's right edge
    } cases[] = {
        {"2", {"", "", "满意", ""}, {}, 400},
        {"1",
         {"2026-03-04", "电话", "不满意(漏水未修好)", "张三"},
         {"收费|", "维修人员是否按约定时间上门，并在工作结束后清理现场|否，迟到两个小时以上而且没有提前电话通知"},
         -1},
    };
    // Order 2 comes first so that the fuller order 1 must replace its blanks. Order 1's answers
    // were inserted as ID 11 and then 10, but are expected in ID order, and the NULL option of ID
    // 10 reads as empty text after the "|".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        askFor(c.number);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->x(), c.x < 0 ? window.width() - panel->width() : c.x);
        // The panel's bottom edge stays 15 twips above the button, whose top is at 600.
        EXPECT_EQ(panel->y() + panel->height() + platform::Twips::toPixelsY(15), 600);
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(testsupport::gridRows(panel->MSFlexGrid4), c.answers);
        EXPECT_EQ(panel->MSFlexGrid4->textMatrix(0, 1), QStringLiteral("报修人评论"));
        // The second click hides the panel and fills it all the same.
        testsupport::retypeText(panel->Text5[0], QStringLiteral("x"));
        askFor(c.number);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(boxes(), c.boxes);
    }
}

TEST_F(VisitRecord, ColumnsWidenToLongAnswersAndNeverShrink) {
    const int question = panel->MSFlexGrid4->colWidth(0), answer = panel->MSFlexGrid4->colWidth(1);
    askFor("1");
    const QFontMetrics metrics(panel->font());
    // The expected width is the text's width in twips plus 90 for padding. The column's earlier
    // width wins if it is larger, hence the max below.
    const int widest = platform::Twips::fromPixelsX(
                           metrics.horizontalAdvance(QStringLiteral("否，迟到两个小时以上而且没有提前电话通知"))) +
                       90;
    EXPECT_GT(panel->MSFlexGrid4->colWidth(0), question);
    EXPECT_NEAR(panel->MSFlexGrid4->colWidth(1), std::max(answer, widest), 15);  // whole pixels
    const int wide0 = panel->MSFlexGrid4->colWidth(0), wide1 = panel->MSFlexGrid4->colWidth(1);
    // Order 5 has only the short texts 态度 and 好, so the widths measured for order 1 would shrink
    // here if they were computed afresh for each order.
    askFor("5");
    EXPECT_EQ(testsupport::gridRows(panel->MSFlexGrid4), QStringList{"态度|好"});
    EXPECT_EQ(panel->MSFlexGrid4->colWidth(0), wide0);
    EXPECT_EQ(panel->MSFlexGrid4->colWidth(1), wide1);
}

TEST_F(VisitRecord, WithoutRoomAboveTheButtonThePanelOpensBelowItInsideTheWindow) {
    Command17->setGeometry(860, 40, 90, 25);  // near the top, half out on the right
    askFor("2");
    // The button's bottom edge is 40 + 25 = 65, and the panel starts the same 15 twips below it
    // that it otherwise keeps above.
    EXPECT_EQ(panel->y(), 40 + 25 + platform::Twips::toPixelsY(15));
    EXPECT_TRUE(window.rect().contains(panel->geometry()));
}

TEST_F(VisitRecord, AnOrderNotClosedOrNotVisitedIsToldEachTimeAndThePanelStaysAsItWas) {
    // Order 2 leaves the panel open with known contents, so the loop can tell an untouched panel
    // from one that was cleared or hidden.
    askFor("2");
    ASSERT_TRUE(panel->isVisible());
    // 3 appears twice to show that the message is not given just once per order; 99 has no row at
    // all and is treated like an order without a visit.
    for (const char* number : {"3", "4", "3", "99"}) {
        messages.expect(QStringLiteral("维修单没有回访记录!"));
        askFor(number);
        EXPECT_TRUE(panel->isVisible()) << number;
        EXPECT_EQ(boxes(), QStringList({"", "", "满意", ""})) << number;
    }
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().title, QStringLiteral("系统提示"));
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
    testsupport::click(panel, "Image2(6)");
    EXPECT_FALSE(panel->isVisible()) << "its close button";
}

}  // namespace
