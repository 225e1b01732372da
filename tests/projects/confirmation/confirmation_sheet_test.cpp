// The sheet panel of 工程确认: a project's confirmation sheet opened from the
// lists, its funding lines edited in the grid, the checks of 保存 and the
// rows it writes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "confirmation_fixture.h"

namespace {

using projects::frm工程确认;
using testsupport::rowsOf;
using testsupport::typeText;
using namespace projects::confirmation_labels;

// Two awaiting projects of "土建 一类" (the second approved later, so row
// 2), and a confirmed one with a sheet of a proportional and a fixed line.
// 基金 has an account for D1 and the whole category name, 补贴 none.
const QString kProjects = QStringLiteral(
    "INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号) VALUES ('01', '翠湖', 'D1');"
    "INSERT INTO 零星工程项目类别 (类别) VALUES ('土建 一类');"
    "INSERT INTO 零星工程立项记录 (立项编号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 申报日期, 审批日期,"
    " 审批通过, 确认单生成日期, 确认日期, 确认) VALUES"
    " ('P-1', '屋面防水', '1栋', '土建 一类', '01', 'D1', '2026-01-01 00:00:00', '2026-02-01 00:00:00', 1, NULL,"
    "  NULL, NULL),"
    " ('P-2', '门禁', NULL, '土建 一类', '01', 'D1', '2026-01-01 00:00:00', '2026-02-02 00:00:00', 1, NULL, NULL,"
    "  NULL),"
    " ('P-3', '步道', '花园', '土建 一类', '01', 'D1', '2026-01-01 00:00:00', '2026-01-02 00:00:00', 1,"
    "  '2026-01-10 00:00:00', '2026-01-20 00:00:00', 1);"
    "INSERT INTO 零星工程确认单 (编号, 工程编号, 出资方, 施工队伍, 材料选用, 人工费, 约定, 预算, 流水号) VALUES"
    " ('QR-2026-00000007', 'P-3', '业委会', '委托物业', NULL, '另行约定', '无', 1234.5, 7);"
    "INSERT INTO 零星工程资金 (确认单编号, 资金, 按比例, 比例, 金额, 对应科目, 科目名称) VALUES"
    " ('QR-2026-00000007', '基金', 1, 100, 234.5, '5101', '维修基金'),"
    " ('QR-2026-00000007', '自筹', 0, NULL, 1000, NULL, NULL);"
    "INSERT INTO 零星工程资金渠道 (ID, 渠道) VALUES (1, '基金'), (2, '补贴');"
    "INSERT INTO 零星工程资金与科目关系设置 (对应部门, 工程类别, 资金渠道, 预算科目, 预算科目名称) VALUES"
    " ('D1', '土建 一类', '基金', '5101', '维修基金'), ('D1', '土建', '补贴', '5109', '别类');");

class ConfirmationSheet : public testsupport::WindowTest, protected testsupport::ConfirmationControls {
protected:
    ConfirmationSheet() : WindowTest(kProjects) {}
    void SetUp() override {
        login({"1001", "张伟", "D1", "工程部", "P1", "工程员"});
        WindowTest::SetUp();
        w = open<frm工程确认>();
        w->DefaultAgreementText = QStringLiteral("一、质保两年\n二、分期付款");
        chooseCategory(w, QStringLiteral("土建 一类"));
    }
    void openAwaiting(int row) {
        showList(w, 0);
        testsupport::doubleClick(w, "MSFlexGrid1", row, 3);
        QApplication::processEvents();
    }
    void openConfirmed(int row) {
        showList(w, 2);
        testsupport::doubleClick(w, "MSFlexGrid3", row, 3);
        QApplication::processEvents();
    }
    void clickLabel(ConfirmationLabel index) { ConfirmationControls::clickLabel(w, index); }
    QString labelText(ConfirmationLabel index) const { return ConfirmationControls::labelText(w, index); }
    bool shown(const char* name) const { return child<QWidget>(w, name)->isVisible(); }
    QString box(const char* name) const { return child<QLineEdit>(w, name)->text(); }
    // 保存 expecting `message`.
    void saveSays(const QString& message) {
        messages.expect(message);
        clickLabel(kSave);
        EXPECT_TRUE(messages.done()) << message.toStdString();
    }
    void addLine() { testsupport::click(w, "Command1(0)"); }
    void pickChannel(const QString& channel) {
        testsupport::click(w, "Command3");
        ASSERT_TRUE(shown("List2"));
        testsupport::clickItem(w, "List2", channel);
    }
    // A click on a cell of the funding grid.
    void clickFunding(int row, int col) { testsupport::click(w, "MSFlexGrid6", row, col); }
    // Opens the number box on a cell of the funding grid and types into it.
    void typeNumber(int row, int col, const QString& text) {
        clickFunding(row, col);
        auto* number = child<QLineEdit>(w, "Text3");
        ASSERT_TRUE(number->isVisible());
        number->selectAll();
        QTest::keyClick(number, Qt::Key_Backspace);
        typeText(number, text);
    }
    // P-3 and its sheet back in the awaiting list, in its first row.
    void awaitP3() {
        database.run(QStringLiteral(
            "UPDATE 零星工程立项记录 SET 确认单生成日期 = NULL, 确认日期 = NULL WHERE 立项编号 = 'P-3'"));
        chooseCategory(w, QStringLiteral("土建 一类"));
        openAwaiting(1);
        ASSERT_EQ(labelText(kProjectNumber), "P-3");
    }
    QStringList funding() const { return testsupport::gridRows(grid(w, "MSFlexGrid6"), 5); }

    frm工程确认* w = nullptr;
};

TEST_F(ConfirmationSheet, ANewSheetIsCheckedInOrderThenNumberedSavedAndReopenedForPrinting) {
    openAwaiting(1);
    ASSERT_TRUE(shown("Picture3"));
    EXPECT_EQ(labelText(kProjectNumber), "P-1");
    EXPECT_EQ(labelText(kSheetNumberLine), "编号:【保存时自动生成】");
    EXPECT_EQ(child<QPlainTextEdit>(w, "Text2(4)")->toPlainText(), "一、质保两年\n二、分期付款");
    EXPECT_EQ(labelText(kBudgetInCapitals), "(大写)");
    EXPECT_FALSE(label(w, kPrint)->isEnabled());
    EXPECT_TRUE(shown("Command1(0)"));
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List2")), (QStringList{"基金", "补贴"}));

    saveSays(QStringLiteral("请输入出资方"));
    testsupport::type(w, "Text2(0)", QStringLiteral("业委会'甲;"));
    saveSays(QStringLiteral("请输入工程预算"));
    testsupport::type(w, "Text2(5)", QStringLiteral("1000"));
    EXPECT_EQ(labelText(kBudgetInCapitals), "壹仟圆整");
    saveSays(QStringLiteral("请确定资金渠道"));

    // A picked channel brings its account; the same channel twice is refused.
    addLine();
    EXPECT_TRUE(shown("Text4"));
    pickChannel(QStringLiteral("基金"));
    typeNumber(1, 3, QStringLiteral("60"));
    addLine();
    pickChannel(QStringLiteral("基金"));
    saveSays(QStringLiteral("基金资金渠道重复"));
    // Typing a channel drops the account picked before.
    retype(w, "Text4", QStringLiteral("补贴"));
    typeNumber(2, 3, QStringLiteral("30"));
    QTest::keyClick(child<QLineEdit>(w, "Text3"), Qt::Key_Return);
    EXPECT_EQ(funding(), (QStringList{"1|基金||60|600.00|5101 维修基金", "2|补贴||30|300.00|"}));
    saveSays(QStringLiteral("各资金渠道出资比例合计为90%，请核对"));

    // An untouched line at the end is dropped by the save.
    typeNumber(2, 3, QStringLiteral("40"));
    addLine();
    // The serial follows the largest of the table.
    saveSays(QStringLiteral("保存完成"));
    EXPECT_EQ(labelText(kSheetNumberLine), "编号：QR-2026-00000008");
    EXPECT_FALSE(label(w, kPrint)->isEnabled());
    EXPECT_EQ(rowsOf(QStringLiteral(
                  "SELECT 编号, 工程编号, 出资方, 约定, 预算, 流水号 FROM 零星工程确认单 WHERE 工程编号 = 'P-1'")),
              QStringList{"QR-2026-00000008|P-1|业委会'甲;|一、质保两年\n二、分期付款|1000|8"});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 资金, 按比例, 比例, 金额, 对应科目, 科目名称 FROM 零星工程资金"
                                    " WHERE 确认单编号 = 'QR-2026-00000008' ORDER BY ID")),
              (QStringList{"基金|1|60|600|5101|维修基金", "补贴|1|40|400|<null>|<null>"}));
    EXPECT_EQ(funding(), (QStringList{"1|基金||60|600.00|5101 维修基金", "2|补贴||40|400.00|"}));

    // A second save rewrites the same sheet.
    typeNumber(1, 3, QStringLiteral("50"));
    typeNumber(2, 3, QStringLiteral("50"));
    saveSays(QStringLiteral("保存完成"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 金额 FROM 零星工程资金 WHERE 确认单编号 = 'QR-2026-00000008' ORDER BY ID")),
              (QStringList{"500", "500"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM 零星工程确认单")), QStringList{"2"});

    openAwaiting(1);
    EXPECT_EQ(labelText(kSheetNumberLine), "编号：QR-2026-00000008");
    EXPECT_EQ(w->Picture3->key().sheet, "QR-2026-00000008");
    EXPECT_TRUE(label(w, kPrint)->isEnabled());
    EXPECT_EQ(box("Text2(5)"), "1000.00");

    // A look at the reopened sheet with the channel box open on line 1.
    clickFunding(1, 1);
    EXPECT_TRUE(shown("Command3"));
    if (const QString dir = qEnvironmentVariable("ESTATE_SHOT_DIR"); !dir.isEmpty())
        main->grab().save(dir + QStringLiteral("/confirmation_sheet.png"));
}

TEST_F(ConfirmationSheet, AConfirmedSheetOpensWithoutItsActionsAndShowsItsLinesAsStored) {
    openConfirmed(1);
    EXPECT_EQ(labelText(kSheetNumberLine), "编号：QR-2026-00000007");
    EXPECT_EQ(box("Text2(5)"), "1234.50");
    EXPECT_EQ(labelText(kBudgetInCapitals), "壹仟贰佰叁拾肆圆伍角");
    EXPECT_EQ(box("Text2(2)"), "");
    EXPECT_EQ(funding(), (QStringList{"1|基金||100|234.50|5101 维修基金", "2|自筹|||1000.00|"}));
    for (const char* hidden : {"Label1(4)", "Label1(80)", "Command1(0)", "Command1(1)"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    clickLabel(kSheetExit);
    EXPECT_FALSE(shown("Picture3"));

    // An awaiting project afterwards shows them again, on an empty sheet.
    openAwaiting(2);
    EXPECT_TRUE(shown("Label1(4)"));
    EXPECT_TRUE(shown("Command1(1)"));
    EXPECT_TRUE(funding().isEmpty());
    EXPECT_EQ(labelText(kSheetNumberLine), "编号:【保存时自动生成】");
}

// A sheet that may no longer be written takes no typing, picks or line
// edits: what it shows stays what is stored, and closing it asks nothing.
TEST_F(ConfirmationSheet, AConfirmedSheetTakesNoTyping) {
    openConfirmed(1);
    const auto screen = [this] {
        QStringList values;
        for (const char* name : {"Text2(0)", "Text2(1)", "Text2(2)", "Text2(3)", "Text2(5)"})
            values << box(name);
        return values << child<QPlainTextEdit>(w, "Text2(4)")->toPlainText() << funding();
    };
    const QStringList stored = screen();
    for (const char* name : {"Text2(0)", "Text2(1)", "Text2(2)", "Text2(3)", "Text2(5)", "Text2(4)"})
        testsupport::type(w, name, QStringLiteral("7"));
    QTest::keyClick(child<QLineEdit>(w, "Text2(5)"), Qt::Key_Return);
    for (const char* drop : {"Command2(0)", "Command2(1)", "Command2(2)"})
        EXPECT_FALSE(child<QToolButton>(w, drop)->isEnabled()) << drop;
    struct Cell {
        int row, col;
    };
    for (const Cell& cell : {Cell{1, 1}, Cell{1, 2}, Cell{1, 3}, Cell{2, 4}}) {
        clickFunding(cell.row, cell.col);
        EXPECT_FALSE(shown("Text3") || shown("Text4")) << cell.row << "," << cell.col;
    }
    EXPECT_EQ(screen(), stored);
    EXPECT_EQ(w->UnsavedWork(), "");

    // An awaiting sheet opened after it takes typing again.
    openAwaiting(1);
    testsupport::type(w, "Text2(0)", QStringLiteral("甲"));
    EXPECT_EQ(box("Text2(0)"), "甲");
    EXPECT_TRUE(child<QToolButton>(w, "Command2(0)")->isEnabled());
    EXPECT_EQ(w->UnsavedWork(), "工程确认单");
}

TEST_F(ConfirmationSheet, TheRatioBoxAndTheAmountBoxOpenOnlyOnTheirKindOfLine) {
    openAwaiting(1);
    addLine();
    // Reused while untouched: one line, reinitialised.
    testsupport::type(w, "Text4", QStringLiteral("只打的字"));
    addLine();
    EXPECT_EQ(funding(), QStringList{"1|只打的字||0|0|"});

    clickFunding(1, 4);
    EXPECT_FALSE(shown("Text3"));
    EXPECT_TRUE(shown("Picture8"));
    // The flag turns the line into a fixed amount and opens the amount box.
    platform::FlexGrid* lines = grid(w, "MSFlexGrid6");
    clickFunding(1, 2);
    EXPECT_TRUE(shown("Text3"));
    EXPECT_EQ(lines->col(), 4);
    EXPECT_EQ(lines->textMatrix(1, 3), "");
    // What is typed replaces the text the box opened with.
    testsupport::type(w, "Text3", QStringLiteral("1a0.0.1-"));
    EXPECT_EQ(box("Text3"), "10.01");
    EXPECT_EQ(lines->textMatrix(1, 4), "10.01");
    clickFunding(1, 3);
    EXPECT_FALSE(shown("Text3"));
    clickFunding(1, 2);
    EXPECT_EQ(lines->col(), 3);
    EXPECT_TRUE(shown("Text3"));
    addLine();
    clickFunding(2, 3);
    testsupport::type(w, "Text3", QStringLiteral("33.33"));
    EXPECT_EQ(lines->textMatrix(2, 3), "33.33");
    clickFunding(1, 1);
    clickFunding(2, 3);
    testsupport::type(w, "Text3", QStringLiteral("50"));
    EXPECT_EQ(lines->textMatrix(2, 3), "50");

    // The budget box takes the same keys, silently.
    testsupport::type(w, "Text2(5)", QStringLiteral("12x.5.6"));
    EXPECT_EQ(box("Text2(5)"), "12.56");
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ConfirmationSheet, RatiosTypedWithFivePlacesAddUpExactlyAndStaySoAfterASave) {
    openAwaiting(1);
    testsupport::type(w, "Text2(0)", QStringLiteral("业委会"));
    testsupport::type(w, "Text2(5)", QStringLiteral("1000"));
    const char* const ratios[3] = {"33.33333", "33.33333", "33.33334"};
    for (int i = 0; i < 3; ++i) {
        addLine();
        retype(w, "Text4", QStringLiteral("渠道%1").arg(i + 1));
        typeNumber(i + 1, 3, QString::fromUtf8(ratios[i]));
    }
    saveSays(QStringLiteral("保存完成"));
    EXPECT_EQ(funding(),
              (QStringList{"1|渠道1||33.33333|333.33|", "2|渠道2||33.33333|333.33|", "3|渠道3||33.33334|333.34|"}));
    // Read back from the table, they still add up.
    saveSays(QStringLiteral("保存完成"));
}

TEST_F(ConfirmationSheet, DeletingASavedLineAsksAndRemovesItAtOnce) {
    awaitP3();
    clickFunding(2, 1);
    messages.expect(QStringLiteral("确定要删除第2行的资金渠道吗?"), platform::MsgAnswer::No);
    testsupport::click(w, "Command1(1)");
    EXPECT_EQ(funding().size(), 2);
    messages.expect(QStringLiteral("确定要删除第2行的资金渠道吗?"), platform::MsgAnswer::Yes);
    testsupport::click(w, "Command1(1)");
    EXPECT_EQ(funding(), QStringList{"1|基金||100|234.50|5101 维修基金"});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 资金 FROM 零星工程资金")), QStringList{"基金"});
}

TEST_F(ConfirmationSheet, SavingASheetDeletedMeanwhileSaysSoAndWritesNothing) {
    awaitP3();
    expectNoLockWhileABoxIsUp();
    database.run(QStringLiteral("DELETE FROM 零星工程确认单"));
    saveSays(QStringLiteral("确认单QR-2026-00000007已被删除，不能保存，请核对！"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM 零星工程资金")), QStringList{"2"});
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT ID FROM 零星工程确认单")).isEmpty());
}

}  // namespace
