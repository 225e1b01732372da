/*
 * Drives the reception window's entry panel through its buttons and boxes: starting a new report,
 * cancelling it, and joining common contents to the report text. Each fixture passes its own rows
 * to ReceptionTest, whose SetUp logs the user in. The window is not opened there, so a test calls
 * openWindow first, which sets w for the steps after it. Expected times come from the test's
 * clock, not from the machine's.
 */
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "reception_fixture.h"

namespace {

using receptiontest::ReceptionTest;

// An order under warranty handed to the centre, its worker named by the reporter.
class ReceptionOrderShown : public ReceptionTest {
protected:
    // The three flags and the worker are set so that opening this order changes boxes that a new
    // report must put back.
    ReceptionOrderShown()
        : ReceptionTest(
              "INSERT INTO PG派工单 (编号, 流水号, 管理处, 报修来源, 报修方式, 报修人, 地址, 报修时间, 报修内容,"
              " 报修部位, 维修项目, 维修等级, 预约时段, 维修人, 保修, 上级派工, 报修人指定维修人) VALUES"
              " ('00000001', 1, '01', '业户报修', '电话', '张伟', '翠湖花园3栋502', '2026-03-18 09:00:00',"
              " '厨房水管漏水', '厨房', '自用部位', '普通维修', '上午', '1004', 1, 1, 1);") {}
};

class ReceptionContents : public ReceptionTest {
protected:
    // Inserted in this order, the contents stand in List2 as items 0, 1 and 2, which the chosen
    // indexes below count on.
    ReceptionContents() : ReceptionTest("INSERT INTO PG常用报修内容 (常用报修内容) VALUES ('A'), ('B'), ('C');") {}
};

TEST_F(ReceptionOrderShown, ANewReportStartsBlankWithTheTimeAndTheUserAndNothingOfTheOrderBefore) {
    openWindow();
    // What the order shown before leaves in the panel.
    testsupport::doubleClick(w, "MSFlexGrid1", 1, 2);
    // These assertions show that the panel really holds something of the old order. Without them
    // the blank checks further down could pass on a panel that was never filled.
    ASSERT_EQ(w->entryText(0), "00000001");
    for (const char* box : {"Check4", "Check7"})
        ASSERT_TRUE(child<QCheckBox>(w, box)->isChecked()) << box;
    ASSERT_EQ(child<QLineEdit>(w, "Text8")->text(), "陈志强");
    ASSERT_EQ(w->entryText(2), "张伟");
    ASSERT_FALSE(child<QLabel>(w, "Label9")->isHidden());

    testsupport::click(w, "Command42");
    EXPECT_TRUE(child<QFrame>(w, "Picture7")->isVisible());
    // The number is given out at saving, so until then the box holds this placeholder and cannot
    // be typed in.
    EXPECT_EQ(w->entryText(0), "<保存时自动生成>");
    EXPECT_TRUE(child<QLineEdit>(w, "Text7(0)")->isReadOnly());
    EXPECT_EQ(w->entryText(2), "");
    // Report time and appointment both start at the clock's time, cut to the minute.
    EXPECT_EQ(w->entryText(8), "2026-03-18 10:20");
    EXPECT_EQ(w->entryText(9), "2026-03-18 10:20");
    EXPECT_EQ(child<QComboBox>(w, "Combo13")->currentText(), "王秀英 1003");
    EXPECT_EQ(w->Dispatcher(), "王秀英 1003");
    EXPECT_EQ(child<QComboBox>(w, "Combo8")->currentText(), "王秀英");
    EXPECT_EQ(child<QLabel>(w, "Label8(0)")->text(), "001 甲");
    EXPECT_EQ(child<QPushButton>(w, "Command41")->text(), "取消新增");
    EXPECT_TRUE(child<QPushButton>(w, "Command29")->isEnabled());
    EXPECT_FALSE(child<QFrame>(w, "Picture10")->isEnabled());
    for (const char* box : {"Check4", "Check5", "Check7"})
        EXPECT_FALSE(child<QCheckBox>(w, box)->isChecked()) << box;
    EXPECT_EQ(child<QLineEdit>(w, "Text8")->text(), "");
    EXPECT_TRUE(child<QLabel>(w, "Label9")->isHidden());
    // An index of -1 means that no entry is chosen, which is more than an empty text.
    for (const char* box : {"Combo1", "Combo4", "Combo5", "Combo6", "Combo7", "Combo11"})
        EXPECT_EQ(child<QComboBox>(w, box)->currentIndex(), -1) << box;
}

TEST_F(ReceptionTest, CancellingANewReportOverAnEmptyListLeavesAnEmptyPanelThatCannotSave) {
    openWindow();
    testsupport::click(w, "Command42");
    // Five minutes on, the second new report must show 10:25. A time kept from the first one would
    // still read 10:20.
    clock.set(QStringLiteral("2026-03-18 10:25:00"));
    testsupport::click(w, "Command41");  // cancel
    EXPECT_EQ(child<QPushButton>(w, "Command41")->text(), "新增报修");
    EXPECT_FALSE(child<QPushButton>(w, "Command29")->isEnabled());
    EXPECT_FALSE(child<QFrame>(w, "Picture10")->isEnabled());
    EXPECT_EQ(w->entryText(0), "<保存时自动生成>");
    EXPECT_EQ(w->entryText(8), "");

    testsupport::click(w, "Command41");  // a new report from inside the panel
    EXPECT_EQ(child<QPushButton>(w, "Command41")->text(), "取消新增");
    EXPECT_EQ(w->entryText(8), "2026-03-18 10:25");
}

TEST_F(ReceptionContents, CommonContentsJoinTheChosenOnesBehindTheReportText) {
    openWindow();
    auto* list = child<QListWidget>(w, "List2");
    testsupport::click(w, "Command42");
    auto* panel = child<QFrame>(w, "Picture9");
    auto* text = child<QPlainTextEdit>(w, "Text7(10)");

    // A text of blanks counts as empty and is replaced: "   " with items 1 and 2 gives "B,C". Any
    // other text stays as typed, its trailing blank too, and the items follow behind a comma: "A "
    // gives "A ,B,C". With nothing chosen the text is left alone.
    struct Case {
        const char* before;
        QList<int> chosen;
        const char* after;
    } cases[] = {
        {"", {1, 2}, "B,C"},
        {"   ", {1, 2}, "B,C"},
        {"A ", {1, 2}, "A ,B,C"},
        {"漏水", {}, "漏水"},
    };
    for (const Case& c : cases) {
        testsupport::retypeText(text, QString::fromUtf8(c.before));
        QTest::mouseDClick(text->viewport(), Qt::LeftButton);
        EXPECT_TRUE(panel->isVisible());
        // The panel has to end above the text box, whose top edge mapTo gives in the window's
        // coordinates.
        EXPECT_LE(panel->geometry().bottom(), text->mapTo(w, QPoint(0, 0)).y());
        // A click takes an item or gives it back.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected() != c.chosen.contains(i))
                testsupport::clickItem(w, "List2", list->item(i)->text());
        testsupport::click(w, "Command33");
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(text->toPlainText(), QString::fromUtf8(c.after)) << c.before;
    }
    // A second double-click hides the panel again; another box's does nothing.
    QTest::mouseDClick(text->viewport(), Qt::LeftButton);
    QTest::mouseDClick(text->viewport(), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    QTest::mouseDClick(child<QLineEdit>(w, "Text7(2)"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());

    // 全选 takes every item and gives them back.
    QTest::mouseDClick(text->viewport(), Qt::LeftButton);
    testsupport::click(w, "Check6");
    EXPECT_EQ(list->selectedItems().size(), 3);
    testsupport::click(w, "Check6");
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

// The plain fixture inserts no common contents, so the list is empty and a tick left standing
// would stand for no item.
TEST_F(ReceptionTest, SelectAllStaysClearOverAnEmptyContentsList) {
    openWindow();
    testsupport::click(w, "Command42");
    QTest::mouseDClick(child<QPlainTextEdit>(w, "Text7(10)")->viewport(), Qt::LeftButton);
    ASSERT_EQ(child<QListWidget>(w, "List2")->count(), 0);
    testsupport::click(w, "Check6");
    EXPECT_FALSE(child<QCheckBox>(w, "Check6")->isChecked());
}

}  // namespace
