// 工程项目施工检查内容设置 as its user meets it: categories and kinds, the
// items grid with its colours and row heights, adding with the numbering,
// editing, ending and restarting, and the messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "app/login_status_bar.h"
#include "app/window_registry.h"
#include "client/menu_commands.h"
#include "db/query.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "projects/inspection_items/inspection_items_rules.h"
#include "projects/inspection_items/inspection_items_window.h"
#include "support/fixed_clock.h"
#include "support/window_test.h"

namespace {

using platform::MsgAnswer;
using projects::frm工程项目施工检查内容设置;
using testsupport::click;
using testsupport::gridRows;
using testsupport::rowsOf;

// 土建 and 消防 share the letters TJ; 设备 has none. 土建's progress items:
// one in force, one ended, one with three lines of guidance.
const QString kItemsFixture = QStringLiteral(R"sql(
INSERT INTO 零星工程项目类别 (ID, 类别, 字) VALUES (1, '土建', 'TJ'), (2, '设备', NULL), (3, '消防', 'TJ');
INSERT INTO 零星工程检查内容 (ID, 工程类别, 项目标识, 编号, 内容名称, 作业指导, 指标参数, 流水号, 终止日期) VALUES
  (11, '土建', '进度检查', 'TJJJ-000001', '工期', NULL, NULL, 1, NULL),
  (12, '土建', '进度检查', 'TJJJ-000002', '围挡', '连续围挡', '高1.8米', 2, '2026-01-01 00:00:00'),
  (13, '土建', '进度检查', 'TJJJ-000003', '材料', '一' || char(13) || char(10) || '二' || char(13) || char(10) || '三',
   NULL, 3, NULL),
  (14, '土建', '质量检查', 'TJZJ-000001', '外墙', NULL, NULL, 1, NULL);
)sql");

const QString kItemRows = QStringLiteral(
    "SELECT 工程类别, 项目标识, 编号, 内容名称, coalesce(作业指导, '<null>'), coalesce(指标参数, '<null>'), 流水号,"
    " coalesce(substring(终止日期, 1, 10), '<null>') FROM 零星工程检查内容 WHERE ID > 14 ORDER BY ID");

class InspectionItems : public testsupport::WindowTest {
protected:
    InspectionItems() : WindowTest(kItemsFixture) {}
    void SetUp() override {
        login({"1001", "张伟", "D1", "工程部", "P1", "工程员"});
        WindowTest::SetUp();
        main->resize(1600, 1000);
        w = open<frm工程项目施工检查内容设置>();
    }

    platform::FlexGrid* grid() const { return child<platform::FlexGrid>(w, "MSFlexGrid1"); }
    QWidget* editor() const { return child<QWidget>(w, "Picture3"); }
    QToolButton* kind(int i) const {
        return child<QToolButton>(w, QStringLiteral("Option1(%1)").arg(i).toUtf8().constData());
    }
    QString caption() const { return child<QLabel>(w, "Label1(4)")->text(); }
    void chooseCategory(const QString& name) { testsupport::clickNode(w, "TreeView1", QStringLiteral("G") + name); }
    void chooseKind(int i) { click(w, QStringLiteral("Option1(%1)").arg(i).toUtf8().constData()); }
    void show(const QString& category, int kindIndex) {
        chooseCategory(category);
        chooseKind(kindIndex);
    }
    // The data rows as 序|编号|名称|指导|指标|编辑|终止/启用.
    QStringList rows() const { return gridRows(grid(), projects::kItemEnd); }
    void retype(const char* box, const QString& text) {
        auto* b = child<QWidget>(w, box);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Delete);
        testsupport::typeText(b, text);
    }
    // Opens the adding row, types the name and guidance, saves.
    void add(const QString& name, const QString& guide = QString()) {
        click(w, "MSFlexGrid1", grid()->rows() - 1, projects::kItemEdit);
        EXPECT_TRUE(editor()->isVisible());
        EXPECT_EQ(child<QLineEdit>(w, "Text1(0)")->text(), "<自动生成编号>");
        retype("Text1(1)", name);
        retype("Text1(2)", guide);
        click(w, "Command1");
    }
    QString plain(const char* box) const { return child<QPlainTextEdit>(w, box)->toPlainText(); }

    frm工程项目施工检查内容设置* w = nullptr;
    testsupport::FixedClock clock_{QStringLiteral("2026-06-15 10:00:00")};
};

TEST(InspectionItemRules, NumbersAndRowHeights) {
    EXPECT_EQ(projects::InspectionItemNumber("TJJJ", 1), "TJJJ-000001");
    EXPECT_EQ(projects::InspectionItemNumber("QT", 1000000), "QT-1000000");
    // Each character 100 twips wide; the indicator column 800 twips; a line unit of 240.
    const auto width = [](const QString& text) { return 100.0 * text.size(); };
    const auto unit = [](int lines) { return 240.0 * lines; };
    const QString wide = QString(24, QChar(0x4E00));  // 2400 + 90 = 2.5 columns of 996
    const struct {
        QString guide;
        int guideWidth;
        QString params;
        int current, height;
    } cases[] = {
        {"", 1000, "", 255, 255},                                        // nothing to show: the normal height
        {"一\r\n二\r\n三", 1000, "", 255, 720},                          // three short lines
        {wide, 996, "", 255, 720},                                       // 2.5 columns wide: three rows
        {"一二三四五六七八九", 1000, "一\r\n二\r\n三\r\n四", 255, 960},  // the larger column decides
        {"一", 1000, "", 960, 960},                                      // shorter texts keep the taller row
    };
    for (const auto& c : cases)
        EXPECT_EQ(projects::InspectionRowHeight(c.guide, c.guideWidth, c.params, 800, unit, c.current, width), c.height)
            << c.guide.toStdString() << " / " << c.params.toStdString();
    // A line exactly as wide as the column with its margin stays on one row; one twip more spills.
    EXPECT_EQ(projects::InspectionCellLines("一二三四五六七八九", 990, width), 1);
    EXPECT_EQ(projects::InspectionCellLines("一二三四五六七八九", 989, width), 2);
}

TEST_F(InspectionItems, LoadsTheCategoriesWithTheLoginInTheStatusBarAndNothingChosen) {
    auto* bar = child<app::LoginStatusBar>(w, "StatusBar1");
    EXPECT_EQ(bar->panelText(1), "操作员");
    EXPECT_EQ(bar->panelText(2).trimmed(), "张伟");
    EXPECT_EQ(bar->panelText(3), "部门");
    EXPECT_EQ(bar->panelText(4).trimmed(), "工程部");
    EXPECT_EQ(bar->panelText(5), "岗位");
    EXPECT_EQ(bar->panelText(6).trimmed(), "工程员");
    auto* tree = child<platform::KeyedTree>(w, "TreeView1");
    EXPECT_EQ(tree->keys(), QStringList({"G土建", "G设备", "G消防"}));
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(caption(), "");
    EXPECT_FALSE(editor()->isVisible());
    // Maximised in its frame.
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());

    // A kind without a category is cleared again; a double-click does nothing.
    chooseKind(1);
    EXPECT_FALSE(kind(1)->isChecked());
    EXPECT_EQ(grid()->rows(), 1);
    testsupport::doubleClick(w, "MSFlexGrid1", 0, 2);
    EXPECT_FALSE(editor()->isVisible());
}

TEST_F(InspectionItems, AKindListsItsItemsByColourWithTheAddingRowAndTallerRowsForLongTexts) {
    show("土建", 0);
    EXPECT_EQ(caption(), "选择编辑 【土建】\\【进度检查】的检查内容");
    EXPECT_TRUE(kind(0)->isChecked());
    EXPECT_EQ(rows(), QStringList({"1|TJJJ-000001|工期|||编辑|终止", "2|TJJJ-000002|围挡|连续围挡|高1.8米|编辑|启用",
                                   "3|TJJJ-000003|材料|一\r\n二\r\n三||编辑|终止", "|||||编辑|"}));
    EXPECT_EQ(grid()->textMatrix(4, projects::kItemEdit), "编辑");
    EXPECT_EQ(grid()->cellForeColor(1, projects::kItemEdit), QColor(0, 0, 255));
    EXPECT_EQ(grid()->cellForeColor(1, projects::kItemEnd), QColor(255, 0, 0));
    EXPECT_EQ(grid()->cellForeColor(2, projects::kItemEnd), QColor(0, 192, 0));
    EXPECT_NE(grid()->cellForeColor(2, projects::kItemName), grid()->cellForeColor(1, projects::kItemName));
    EXPECT_EQ(grid()->textMatrix(1, projects::kItemId), "11");
    EXPECT_EQ(grid()->colWidth(projects::kItemId), 0);
    // Three lines of guidance: three line units; the others keep the normal height.
    EXPECT_EQ(grid()->rowHeight(1), grid()->rowHeight(2));
    EXPECT_EQ(grid()->rowHeight(3), grid()->heightForLines(3));

    // Another category clears the kind and the grid.
    chooseCategory("设备");
    EXPECT_FALSE(kind(0)->isChecked());
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(caption(), "选择编辑 【设备】\\");
}

TEST_F(InspectionItems, NewItemsAreNumberedByLettersKindAndTheNextFreeSerial) {
    // A blank name is refused and nothing is written.
    show("土建", 1);
    click(w, "MSFlexGrid1", 2, projects::kItemEdit);
    retype("Text1(1)", "   ");
    messages.expect(QStringLiteral("内容名称必须输入！"));
    click(w, "Command1");
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_TRUE(rowsOf(kItemRows).isEmpty());
    // Another category chosen over it: saved and refused, the panel and the
    // listing stay; the blank name is dropped when the user says so.
    const QString question = QStringLiteral("检查内容已修改，是否保存？");
    messages.expect(question, MsgAnswer::Yes).expect(QStringLiteral("内容名称必须输入！"));
    chooseCategory("消防");
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(w->TreeView1->selectedKey(), "G土建");
    EXPECT_TRUE(kind(1)->isChecked());
    EXPECT_EQ(rows().size(), 2);
    messages.expect(question, MsgAnswer::No);

    // 消防 shares TJ: its first quality item steps over 土建's TJZJ-000001 and keeps serial 2.
    show("消防", 1);
    add(QStringLiteral(" 焊缝 "));
    add(QStringLiteral("接头"));
    show("设备", 0);
    add(QStringLiteral("到货"));
    show("设备", 4);
    add(QStringLiteral("资料"));
    EXPECT_EQ(rowsOf(kItemRows), QStringList({"消防|质量检查|TJZJ-000002| 焊缝 |<null>|<null>|2|<null>",
                                              "消防|质量检查|TJZJ-000003|接头|<null>|<null>|3|<null>",
                                              "设备|进度检查|JJ-000001|到货|<null>|<null>|1|<null>",
                                              "设备|其他检查|QT-000001|资料|<null>|<null>|1|<null>"}));
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(rows(), QStringList({"1|QT-000001|资料|||编辑|终止", "|||||编辑|"}));

    // Serial 1000000 takes seven digits.
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE 零星工程检查内容 SET 流水号 = 999999 WHERE 编号 = 'QT-000001'")));
    add(QStringLiteral("归档"));
    EXPECT_EQ(rowsOf("SELECT 编号, 流水号 FROM 零星工程检查内容 WHERE 内容名称 = N'归档'"),
              QStringList({"QT-1000000|1000000"}));
}

TEST_F(InspectionItems, EndingAndRestartingAskFirstAndAnEndedItemCannotBeEdited) {
    show("土建", 0);
    const struct {
        int row;
        QString question;
        MsgAnswer answer;
        const char* ended;
        const char* action;
    } steps[] = {
        {1, "确认要终止工期这个检查项目？", MsgAnswer::No, "<null>", "终止"},
        {1, "确认要终止工期这个检查项目？", MsgAnswer::Yes, "2026-06-15", "启用"},
        {1, "确认要重新启用工期这个检查项目？", MsgAnswer::No, "2026-06-15", "启用"},
        {1, "确认要重新启用工期这个检查项目？", MsgAnswer::Yes, "<null>", "终止"},
    };
    for (const auto& s : steps) {
        messages.expect(s.question, s.answer);
        click(w, "MSFlexGrid1", s.row, projects::kItemEnd);
        EXPECT_TRUE(messages.done()) << s.question.toStdString();
        EXPECT_EQ(rowsOf("SELECT coalesce(substring(终止日期, 1, 10), '<null>') FROM 零星工程检查内容 WHERE ID = 11"),
                  QStringList({s.ended}));
        EXPECT_EQ(grid()->textMatrix(s.row, projects::kItemEnd), s.action);
    }
    // The adding row's 操作 cell does nothing.
    click(w, "MSFlexGrid1", 4, projects::kItemEnd);

    for (bool viaLink : {false, true}) {
        messages.expect(QStringLiteral("内容已被终止,不能被编辑!"));
        if (viaLink)
            click(w, "MSFlexGrid1", 2, projects::kItemEdit);
        else
            testsupport::doubleClick(w, "MSFlexGrid1", 2, 2);
        EXPECT_TRUE(messages.done());
        EXPECT_FALSE(editor()->isVisible());
    }
}

TEST_F(InspectionItems, AnEditSavesTheEditedItemTrimmedAndKeepsTheRowsHeight) {
    show("土建", 0);
    testsupport::doubleClick(w, "MSFlexGrid1", 3, 2);
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(child<QLineEdit>(w, "Text1(0)")->text(), "TJJJ-000003");
    EXPECT_EQ(plain("Text1(2)"), "一\n二\n三");
    const int tall = grid()->rowHeight(3);

    // A click on another row's plain cell leaves the edited item.
    click(w, "MSFlexGrid1", 1, 2);
    const QString odd = QStringLiteral(" O'Neil; \"材\" ");
    retype("Text1(1)", odd);
    retype("Text1(2)", QStringLiteral("a';--"));
    retype("Text1(3)", QStringLiteral("指标;'x'"));
    click(w, "Command1");
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(rowsOf("SELECT 编号, 内容名称, 作业指导, 指标参数, 流水号 FROM 零星工程检查内容 WHERE ID = 13"),
              QStringList({"TJJJ-000003|O'Neil; \"材\"|a';--|指标;'x'|3"}));
    EXPECT_EQ(rows()[2], "3|TJJJ-000003|" + odd + "|a';--|指标;'x'|编辑|终止");
    EXPECT_EQ(rows()[0], "1|TJJJ-000001|工期|||编辑|终止");
    EXPECT_EQ(grid()->rowHeight(3), tall);

    // Emptied boxes store Null; reloading gives the row its normal height back.
    testsupport::doubleClick(w, "MSFlexGrid1", 3, 2);
    retype("Text1(2)", QString());
    retype("Text1(3)", QString());
    click(w, "Command1");
    EXPECT_EQ(
        rowsOf("SELECT coalesce(作业指导, '<null>'), coalesce(指标参数, '<null>') FROM 零星工程检查内容 WHERE ID = 13"),
        QStringList({"<null>|<null>"}));
    chooseKind(0);
    EXPECT_EQ(grid()->rowHeight(3), grid()->rowHeight(1));

    // The panel follows the held mouse; 关闭 and the close image hide it.
    testsupport::doubleClick(w, "MSFlexGrid1", 1, 2);
    const QPoint at = editor()->pos();
    QTest::mousePress(editor(), Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(35, 45), editor()->mapToGlobal(QPointF(35, 45)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(editor(), &move);
    QTest::mouseRelease(editor(), Qt::LeftButton, {}, QPoint(35, 45));
    EXPECT_EQ(editor()->pos(), at + QPoint(30, 40));
    click(w, "Command2");
    EXPECT_FALSE(editor()->isVisible());
    testsupport::doubleClick(w, "MSFlexGrid1", 1, 2);
    click(w, "Image1(0)");
    EXPECT_FALSE(editor()->isVisible());
}

TEST_F(InspectionItems, OpensOnceFromTheMenuAndClosesWith退出) {
    client::InstallMenuCommands(*main);
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("工程项目施工检查内容设置"),
                                        QStringLiteral("frm工程项目施工检查内容设置")),
              1);
    click(w, "Label1(2)");
    testsupport::settle();
    EXPECT_FALSE(app::isLoaded<frm工程项目施工检查内容设置>());
}

}  // namespace
