#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "reception_fixture.h"

namespace {

using receptiontest::ReceptionTest;

TEST_F(ReceptionTest, ANewReportStartsBlankWithTheTimeAndTheUserAndNothingOfTheOrderBefore) {
    openWindow();
    // What an order shown before would have left in the panel.
    child<QCheckBox>(w, "Check4")->setChecked(true);
    child<QCheckBox>(w, "Check7")->setChecked(true);
    child<QLineEdit>(w, "Text8")->setText("陈志强");
    child<QLineEdit>(w, "Text7(2)")->setText("张伟");
    child<QLabel>(w, "Label9")->show();

    testsupport::click(w, "Command42");
    EXPECT_TRUE(child<QFrame>(w, "Picture7")->isVisible());
    EXPECT_EQ(w->entryText(0), "<保存时自动生成>");
    EXPECT_TRUE(child<QLineEdit>(w, "Text7(0)")->isReadOnly());
    EXPECT_EQ(w->entryText(2), "");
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
    for (const char* box : {"Combo1", "Combo4", "Combo5", "Combo6", "Combo7", "Combo11"})
        EXPECT_EQ(child<QComboBox>(w, box)->currentIndex(), -1) << box;
}

TEST_F(ReceptionTest, CancellingANewReportOverAnEmptyListLeavesAnEmptyPanelThatCannotSave) {
    openWindow();
    testsupport::click(w, "Command42");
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

TEST_F(ReceptionTest, CommonContentsJoinTheChosenOnesBehindTheReportText) {
    openWindow();
    auto* list = child<QListWidget>(w, "List2");
    list->clear();
    list->addItems({"A", "B", "C"});
    testsupport::click(w, "Command42");
    auto* panel = child<QFrame>(w, "Picture9");
    auto* text = child<QPlainTextEdit>(w, "Text7(10)");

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
        text->setPlainText(QString::fromUtf8(c.before));
        QTest::mouseDClick(text->viewport(), Qt::LeftButton);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_LE(panel->geometry().bottom(), text->mapTo(w, QPoint(0, 0)).y());
        list->clearSelection();
        for (int i : c.chosen)
            list->item(i)->setSelected(true);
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

    child<QCheckBox>(w, "Check6")->click();
    EXPECT_EQ(list->selectedItems().size(), 3);
    list->clear();
    child<QCheckBox>(w, "Check6")->click();
    child<QCheckBox>(w, "Check6")->click();
    EXPECT_FALSE(child<QCheckBox>(w, "Check6")->isChecked());
}

}  // namespace
