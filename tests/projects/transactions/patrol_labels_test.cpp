// The patrol QR labels of 工程项目事务处理 as their user meets them: items
// chosen from the tree of the project's category, the symbol read back by
// zbarimg from the preview and the printed page, the printed square and
// title, saving and showing saved labels.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <tuple>
#include <vector>

#include "app/window_registry.h"
#include "db/query.h"
#include "output/print_test_support.h"
#include "platform/text_codec.h"
#include "projects/transactions/patrol_label_rules.h"
#include "support/fixed_clock.h"
#include "support/scripted_dialogs.h"
#include "support/symbol_reading.h"
#include "transactions_fixture.h"

namespace {

using testsupport::click;
using testsupport::gridRows;
using testsupport::rowsOf;
using namespace projects::transactions_labels;

// LX-1 of category 土建 without start date; the items of 土建 (X1 to X13,
// X12's name with a blank, X13's with a quote, X99 ended) and one item of
// another category.
const QString kPatrolFixture = QStringLiteral(R"sql(
INSERT INTO 零星工程立项记录 (ID, 立项编号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 申报日期, 审批日期,
  审批通过, 确认日期, 确认, 进度, 施工单位) VALUES
  (7, 'LX-1', '屋面防水', '7栋', '土建', '01', 'D1', '2026-01-09 00:00:00', '2026-01-10 00:00:00', 1,
   '2026-02-19 00:00:00', 1, '出资方已确认', '甲公司');
INSERT INTO 零星工程检查内容 (工程类别, 项目标识, 编号, 内容名称, 流水号, 终止日期) VALUES
  ('土建', '质量检查', 'X1', '外墙', 1, NULL), ('土建', '安全检查', 'X2', '围挡', 1, NULL),
  ('土建', '进度检查', 'X3', '工期', 1, NULL), ('土建', '进度检查', 'X4', '材料', 2, NULL),
  ('土建', '质量检查', 'X5', '防水', 2, NULL), ('土建', '质量检查', 'X6', '找平', 3, NULL),
  ('土建', '安全检查', 'X7', '用电', 2, NULL), ('土建', '环境检查', 'X8', '扬尘', 1, NULL),
  ('土建', '环境检查', 'X9', '噪声', 2, NULL), ('土建', '其他检查', 'X10', '投诉', 1, NULL),
  ('土建', '其他检查', 'X11', '资料', 2, NULL), ('土建', '质量检查', 'X12', '外墙 涂料', 4, NULL),
  ('土建', '质量检查', 'X99', '旧项', 5, '2026-01-01 00:00:00'), ('土建', '其他检查', 'X13', 'O''Neil;"围"', 3, NULL),
  ('安装', '质量检查', 'Y1', '管道', 1, NULL);
)sql");

const QString kTenLines = QStringLiteral(
    "东区巡检\r\n工程项目\r\n工程编号:LX-1\r\n工程名称:屋面防水\r\n施工单位:甲公司\r\n"
    "开工日期:\r\n//\r\nX1|外墙\r\nX2|围挡\r\n|\r\n");

using testsupport::InkBox;
using testsupport::ReadSymbol;

class PatrolLabels : public testsupport::TransactionWindow {
protected:
    PatrolLabels() : TransactionWindow(kPatrolFixture) {}

    void openLabels(const QString& project = QStringLiteral("LX-1")) {
        if (!w)
            openWindow();
        openProject(w, project);
        clickLabel(w, kPatrolTab);
    }
    platform::FlexGrid* items() const { return child<platform::FlexGrid>(w, "MSFlexGrid7"); }
    platform::FlexGrid* saved() const { return child<platform::FlexGrid>(w, "MSFlexGrid8"); }
    platform::KeyedTree* tree() const { return child<platform::KeyedTree>(w, "TreeView2"); }
    // The item `code` chosen for item row `row` from the tree.
    void choose(int row, const QString& code) {
        click(w, "MSFlexGrid7", row, 2);
        testsupport::clickNode(w, "TreeView2", projects::PatrolItemKey(code));
    }
    bool enabled(const char* button) const { return child<QPushButton>(w, button)->isEnabled(); }
    // The preview's drawing read by zbarimg, scaled up as a camera sees it.
    QByteArray previewSymbol() {
        const QImage preview = child<QLabel>(w, "Picture10")->pixmap().toImage();
        const QString file = dir_.filePath(QStringLiteral("preview.png"));
        EXPECT_TRUE(preview.scaled(preview.size() * 4).save(file));
        return ReadSymbol(file);
    }
    QString print(int size, const QString& name) {
        retype(w, "Text9", QString::number(size));
        const QString pdf = dir_.filePath(name);
        dialogs_.expectPrintToPdf(pdf, {std::nullopt, QMarginsF(0, 0, 0, 0)});
        click(w, "Command9(1)");
        EXPECT_TRUE(dialogs_.done());
        return pdf;
    }
    QByteArray printedSymbol(const QString& pdf) {
        const QString page = dir_.filePath(QStringLiteral("page"));
        printtest::runRaw("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, page});
        return ReadSymbol(page + QStringLiteral(".png"));
    }

    QTemporaryDir dir_;
    testsupport::ScriptedDialogs dialogs_;
    testsupport::FixedClock clock_{QStringLiteral("2026-06-15 10:00:00")};
};

TEST(PatrolLabelRules, TheLabelTextOfTwoItemsAndTheEmptyRowIs107GbkBytes) {
    const QString text = projects::PatrolLabelText(
        QStringLiteral("东区巡检"),
        {QStringLiteral("LX-1"), QStringLiteral("屋面防水"), QStringLiteral("甲公司"), QString()},
        {{"X1", "外墙"}, {"X2", "围挡"}, {}});
    EXPECT_EQ(text, kTenLines);
    const QByteArray bytes = platform::Gbk::encode(text);
    EXPECT_EQ(bytes.size(), 107);
    EXPECT_EQ(bytes.left(10).toHex(' '), "b6 ab c7 f8 d1 b2 bc ec 0d 0a");
    // Saved lines come back as they went, the empty row included.
    const QList<projects::PatrolItem> rows{{"X1", "外墙"}, {"X2", "围挡"}, {}};
    EXPECT_EQ(projects::ParsePatrolItemLines(projects::PatrolItemLines(rows)), rows);
    EXPECT_TRUE(projects::ParsePatrolItemLines(QString()).isEmpty());
    EXPECT_EQ(projects::SplitPatrolNode(QStringLiteral("X12 外墙 涂料")),
              (projects::PatrolItem{"X12", QStringLiteral("外墙 涂料")}));
}

TEST(PatrolLabelRules, TheTitlePrintsAt75OrFiveUnderALargerSquareAndOnlyPositiveSizesPrint) {
    const struct { double size, top; } titles[] = {{50, 75}, {70, 75}, {70.5, 75.5}, {80, 85}};
    for (const auto& t : titles)
        EXPECT_EQ(projects::PatrolTitleTop(t.size), t.top) << t.size;
    EXPECT_EQ(projects::PatrolLabelSize(QStringLiteral(" 50 ")), 50.0);
    EXPECT_EQ(projects::PatrolLabelSize(QStringLiteral("12.5")), 12.5);
    for (const char* bad : {"abc", "", "0", "-5", "1e2", "1001"})
        EXPECT_FALSE(projects::PatrolLabelSize(QString::fromUtf8(bad))) << bad;
}

TEST_F(PatrolLabels, TheTreeHoldsTheFiveKindsWithTheCategorysItemsInForce) {
    openLabels();
    EXPECT_FALSE(tree()->isVisible());
    EXPECT_EQ(tree()->childKeys(), QStringList({"进度检查", "质量检查", "安全检查", "环境检查", "其他检查"}));
    EXPECT_EQ(tree()->text("其他检查"), "其他检查项目");
    EXPECT_EQ(tree()->childKeys("质量检查"), QStringList({"JX1", "JX12", "JX5", "JX6"}));
    EXPECT_EQ(tree()->text("JX12"), "X12 外墙 涂料");
    EXPECT_FALSE(tree()->contains("JX99"));
    EXPECT_FALSE(tree()->contains("JY1"));
    EXPECT_EQ(gridRows(items()), QStringList({"1||"}));
    EXPECT_EQ(text(w, "Text8"), "");
    EXPECT_EQ(labelText(w, kPatrolSize), "×70毫米");
    retype(w, "Text9", "55");
    EXPECT_EQ(labelText(w, kPatrolSize), "×55毫米");
}

TEST_F(PatrolLabels, TheSymbolOfTheLabelReadsBackFromThePreviewAndThePrintedPage) {
    openLabels();
    testsupport::type(w, "Text8", QStringLiteral("东区巡检"));
    choose(1, "X1");
    EXPECT_FALSE(tree()->isVisible());
    choose(2, "X2");
    EXPECT_EQ(gridRows(items()), QStringList({"1|X1|外墙", "2|X2|围挡", "3||"}));
    click(w, "Command9(2)");
    const QByteArray expected = platform::Gbk::encode(kTenLines);
    ASSERT_EQ(expected.size(), 107);
    EXPECT_EQ(previewSymbol(), expected);
    EXPECT_EQ(labelText(w, kPatrolTitle), "东区巡检");
    const QString pdf = print(70, "label.pdf");
    EXPECT_EQ(printtest::pdfPageCount(pdf), 1);
    EXPECT_EQ(printedSymbol(pdf), expected);

    // What prints is the last preview, whatever the boxes hold now.
    retype(w, "Text8", QStringLiteral("西区"));
    choose(3, "X3");
    const QString later = print(70, "later.pdf");
    EXPECT_EQ(printedSymbol(later), expected);
    EXPECT_EQ(printtest::wordNamed(printtest::pdfWords(later), QStringLiteral("东区巡检")).page, 1);
}

TEST_F(PatrolLabels, TenItemsLeaveNoEmptyRowAndAnItemIsListedOnce) {
    openLabels();
    const QStringList codes = {"X1", "X2", "X3", "X4", "X5", "X6", "X7", "X8", "X9", "X10"};
    for (int i = 0; i < codes.size(); ++i)
        choose(i + 1, codes[i]);
    EXPECT_EQ(items()->rows(), 11);
    EXPECT_EQ(gridRows(items()).last(), "10|X10|投诉");

    // The tenth row takes another item in place.
    choose(10, "X11");
    EXPECT_EQ(items()->rows(), 11);
    EXPECT_EQ(gridRows(items()).last(), "10|X11|资料");

    // An item of another row is refused and the tree stays open; its own row takes it again.
    messages.expect(QStringLiteral("X1 外墙 已经在列表之中"));
    choose(10, "X1");
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(tree()->isVisible());
    EXPECT_EQ(gridRows(items()).last(), "10|X11|资料");
    choose(1, "X1");
    EXPECT_FALSE(tree()->isVisible());
    EXPECT_EQ(gridRows(items()).first(), "1|X1|外墙");

    // The grid click selects the row's item in the tree and drops the tree under the cell.
    click(w, "MSFlexGrid7", 5, 2);
    EXPECT_EQ(tree()->selectedKey(), "JX5");
    const QRect cell = platform::CellRectIn(*items(), 5, 2, tree()->parentWidget());
    EXPECT_EQ(tree()->y(), cell.bottom() + 1);
    EXPECT_EQ(tree()->x(), cell.left());
    // A kind node is not an item.
    testsupport::clickNode(w, "TreeView2", QStringLiteral("进度检查"));
    EXPECT_TRUE(tree()->isVisible());
    EXPECT_EQ(gridRows(items())[4], "5|X5|防水");

    // A name with a blank enters whole behind its code.
    choose(5, "X12");
    EXPECT_EQ(gridRows(items())[4], "5|X12|外墙 涂料");
}

TEST_F(PatrolLabels, SavedLabelsComeBackWithThePresentProjectAndAreAddedOnEachSave) {
    openLabels();
    const QString odd = QStringLiteral("O'Brien; 东区\"巡检\"");
    testsupport::type(w, "Text8", odd);
    choose(1, "X12");
    choose(2, "X13");
    ASSERT_TRUE(enabled("Command9(0)"));
    click(w, "Command9(0)");
    click(w, "Command9(0)");
    const QString stored = odd + QStringLiteral("|X12|外墙 涂料\r\nX13|O'Neil;\"围\"\r\n|\r\n|1001|2026-06-15");
    EXPECT_EQ(rowsOf("SELECT 标题, 项目, CZYDH, substring(生成日期, 1, 10) FROM 零星工程二维码标签 WHERE 工程编号 = "
                     "'LX-1' ORDER BY ID"),
              QStringList({stored, stored}));
    ASSERT_EQ(saved()->rows(), 3);
    EXPECT_EQ(saved()->textMatrix(2, 0), "2");
    EXPECT_EQ(saved()->textMatrix(2, 2), odd);

    // Another project's construction unit changes; a new window shows the saved label with it.
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE 零星工程立项记录 SET 施工单位 = ? WHERE 立项编号 = 'LX-1'"),
                            {QStringLiteral("乙公司")}));
    clickLabel(w, kExit);
    testsupport::settle();
    w = nullptr;
    openLabels();
    EXPECT_EQ(saved()->rows(), 3);
    click(w, "MSFlexGrid8", 1, 2);
    EXPECT_EQ(text(w, "Text8"), odd);
    EXPECT_EQ(gridRows(items()), QStringList({"1|X12|外墙 涂料", "2|X13|O'Neil;\"围\"", "3||"}));
    EXPECT_FALSE(enabled("Command9(0)"));
    EXPECT_EQ(previewSymbol(),
              platform::Gbk::encode(odd + QStringLiteral("\r\n工程项目\r\n工程编号:LX-1\r\n工程名称:屋面防水\r\n"
                                                         "施工单位:乙公司\r\n开工日期:\r\n//\r\nX12|外墙 涂料\r\n"
                                                         "X13|O'Neil;\"围\"\r\n|\r\n")));
    EXPECT_EQ(labelText(w, kPatrolTitle), odd);

    // 新增 starts a new label.
    click(w, "Command9(3)");
    EXPECT_TRUE(enabled("Command9(0)"));
    EXPECT_EQ(text(w, "Text8"), "");
    EXPECT_EQ(gridRows(items()), QStringList({"1||"}));
    EXPECT_EQ(labelText(w, kPatrolTitle), odd);
    EXPECT_TRUE(previewSymbol().isEmpty());
}

TEST_F(PatrolLabels, TheSquareSitsTopLeftAtTheSizeWithTheTitleAt75OrFiveBelow) {
    openLabels();
    testsupport::type(w, "Text8", QStringLiteral("东区巡检"));
    choose(1, "X1");
    click(w, "Command9(2)");
    const struct {
        int size;
        double titleTop;
    } cases[] = {{50, 75}, {70, 75}, {80, 85}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const QString pdf = print(c.size, QStringLiteral("size%1.pdf").arg(c.size));
        EXPECT_EQ(printtest::pdfPageCount(pdf), 1);
        const QString info = printtest::run("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:           1"))) << info.toStdString();
        const printtest::PdfWord title = printtest::wordNamed(printtest::pdfWords(pdf), QStringLiteral("东区巡检"));
        EXPECT_NEAR(title.y, c.titleTop, 1.0);
        EXPECT_NEAR((title.x + title.right) / 2, c.size / 2.0, 1.0);  // centred under the square
        printtest::runRaw("pdftoppm", {"-r", "254", "-png", "-singlefile", "-y", "0", "-x", "0", "-W", "1000", "-H",
                                       QString::number(c.size * 10 + 20), pdf, dir_.filePath("square")});
        const QRect ink = InkBox(QImage(dir_.filePath("square.png")));  // 10 pixels to the millimetre
        EXPECT_LE(ink.left(), 1);
        EXPECT_LE(ink.top(), 1);
        EXPECT_NEAR(ink.right() + 1, c.size * 10, 2);
        EXPECT_NEAR(ink.bottom() + 1, c.size * 10, 2);
    }
}

// A title wider than the label wraps at its width, each line centred under
// the square: every character prints within the label's width.
TEST_F(PatrolLabels, ALongTitleWrapsWithinTheLabelsWidth) {
    openLabels();
    const QString title = QStringLiteral("翠湖花园一号楼外墙及屋面防水翻新工程东区巡检");
    testsupport::type(w, "Text8", title);
    choose(1, "X1");
    click(w, "Command9(2)");
    const QString pdf = print(30, "narrow.pdf");
    printtest::expectPrintedWithin(printtest::pdfWords(pdf), title, QRectF(0, projects::PatrolTitleTop(30), 30, 50));
}

// A title wider than the preview shows whole under its square, as the print
// shows it under the label: wrapped, every line within the preview's width
// and all of them within the room under the square, set smaller when long.
TEST_F(PatrolLabels, ALongTitleShowsWholeUnderThePreviewsSquare) {
    openLabels();
    const QString titles[] = {
        QStringLiteral("翠湖花园一号楼外墙及屋面防水翻新工程东区巡检标签第一号"),
        QStringLiteral(
            "翠湖花园一号楼外墙及屋面防水翻新工程东区巡检标签第一号，金桂苑二号楼地下车库排水改造工程西区巡检标签"
            "第二号，华茂商业广场扶梯扶手更换工程巡检标签第三号"),
        QStringLiteral("LongTitleWithoutAnyBlankThatNoLineCanHoldAsAWholeWord"),
    };
    auto* label = child<QLabel>(w, labelName(kPatrolTitle).toUtf8().constData());
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        retype(w, "Text8", title);
        click(w, "Command9(2)");
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.join(QString()), title);
        const QFontMetrics metrics(label->font());
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), label->width()) << line.toStdString();
        EXPECT_LE(int(lines.size()) * metrics.lineSpacing(), label->height());
    }
}

TEST_F(PatrolLabels, ATitleEndingInWhatLooksLikeATagIsPreviewedAsTyped) {
    openLabels();
    testsupport::type(w, "Text8", QStringLiteral("东区巡检<b>"));
    click(w, "Command9(2)");
    EXPECT_EQ(testsupport::shownText(w, labelName(kPatrolTitle).toUtf8().constData()), "东区巡检<b>");
}

TEST_F(PatrolLabels, ATitleWithCharactersTheSymbolCannotHoldIsRefusedNamingThem) {
    openLabels();
    testsupport::type(w, "Text8", QStringLiteral("东区巡检😀"));
    messages.expect(QStringLiteral("巡检标签标题中有二维码无法表示的字符：😀\n请修改后再生成标签。"));
    click(w, "Command9(2)");
    EXPECT_TRUE(messages.done());
    messages.expect(QStringLiteral("请先预览二维码标签！"));
    click(w, "Command9(1)");
    EXPECT_TRUE(messages.done());
}

TEST_F(PatrolLabels, NothingPrintsBeforeAPreviewOrWithASizeThatIsNoNumber) {
    openLabels();
    messages.expect(QStringLiteral("请先预览二维码标签！"));
    click(w, "Command9(1)");  // no print dialog
    EXPECT_TRUE(messages.done());
    click(w, "Command9(2)");
    for (const char* size : {"abc", "0", ""}) {
        retype(w, "Text9", QString::fromUtf8(size));
        messages.expect(QStringLiteral("请输入合法的二维码标签打印尺寸"));
        click(w, "Command9(1)");
        EXPECT_TRUE(messages.done()) << size;
    }
    EXPECT_EQ(labelText(w, kPatrolSize), "×毫米");
    // 新增 clears the preview: nothing to print again.
    retype(w, "Text9", "60");
    click(w, "Command9(3)");
    messages.expect(QStringLiteral("请先预览二维码标签！"));
    click(w, "Command9(1)");
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(dialogs_.done());
}

TEST_F(PatrolLabels, DraggingOnThePreviewDrawsTheRectangleAndLeavesTheDrawing) {
    openLabels();
    click(w, "Command9(2)");
    QWidget* preview = child<QWidget>(w, "Picture10");
    const QImage before = child<QLabel>(w, "Picture10")->pixmap().toImage();
    QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(20, 30));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 90), preview->mapToGlobal(QPointF(60, 90)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(preview, &move);
    QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(60, 90));
    const QRect expected[] = {{20, 30, 41, 1}, {20, 30, 1, 61}, {60, 30, 1, 61}, {20, 90, 41, 1}};
    for (int i = 0; i < 4; ++i) {
        auto* line = child<QWidget>(preview, QStringLiteral("Line1(%1)").arg(i).toUtf8().constData());
        EXPECT_TRUE(line->isVisible()) << i;
        EXPECT_EQ(line->geometry(), expected[i]) << i;
    }
    EXPECT_EQ(child<QLabel>(w, "Picture10")->pixmap().toImage(), before);
}

}  // namespace

namespace {

// A label titled and given items, not saved, is asked about before 新增, a
// saved label shown, another project or the window's close replaces it: 是
// stores exactly the screen and goes on, 否 drops it and goes on, 取消 keeps
// the label as typed. Nothing typed, or right after 确定, asks nothing.
using testsupport::Leave;
enum class Act { New, SavedLabel, AnotherProject, Exit };
using LabelRow = std::tuple<Act, Leave>;

class LabelGate : public PatrolLabels, public ::testing::WithParamInterface<LabelRow> {};

TEST_P(LabelGate, AsksBeforeTheLabelTypedIsReplaced) {
    const auto& [act, how] = GetParam();
    ASSERT_TRUE(db::execute(QStringLiteral("INSERT INTO 零星工程二维码标签 (工程编号, 标题, 项目, 生成日期) VALUES"
                                           " ('LX-1', N'旧标签', ?, '2026-06-01 00:00:00')"),
                            {QStringLiteral("X2|围挡\r\n")}));
    openLabels();
    if (how != Leave::NothingTyped) {
        testsupport::type(w, "Text8", QStringLiteral("东区巡检"));
        choose(1, "X1");
    }
    if (how == Leave::RightAfterSave)
        click(w, "Command9(0)");
    const QString labels = QStringLiteral("SELECT 标题, 项目 FROM 零星工程二维码标签 ORDER BY ID");
    const QStringList before = rowsOf(labels);
    if (testsupport::Asked(how))
        messages.expect(QStringLiteral("巡检标签已修改，是否保存？"), testsupport::AnswerOf(how));
    switch (act) {
    case Act::New: click(w, "Command9(3)"); break;
    case Act::SavedLabel: click(w, "MSFlexGrid8", 1, 2); break;
    case Act::AnotherProject: openProject(w, QStringLiteral("P-1")); break;
    case Act::Exit: exitWindow(w); break;
    }
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(labels), how == Leave::Yes ? before + QStringList{"东区巡检|X1|外墙\r\n|\r\n"} : before);
    if (how == Leave::Cancel) {
        EXPECT_EQ(text(w, "Text8"), "东区巡检");
        EXPECT_EQ(gridRows(items()), QStringList({"1|X1|外墙", "2||"}));
        EXPECT_TRUE(enabled("Command9(0)"));
        return;
    }
    switch (act) {
    case Act::New:
        EXPECT_EQ(text(w, "Text8"), "");
        EXPECT_EQ(gridRows(items()), QStringList({"1||"}));
        break;
    case Act::SavedLabel:
        EXPECT_EQ(text(w, "Text8"), "旧标签");
        EXPECT_EQ(gridRows(items()), QStringList({"1|X2|围挡"}));
        break;
    case Act::AnotherProject: EXPECT_EQ(labelText(w, kProjectCaption).left(4), QStringLiteral("【P-1")); break;
    case Act::Exit: EXPECT_FALSE(app::isLoaded<projects::frm工程项目事务处理>()); break;
    }
}

std::string LabelName(const ::testing::TestParamInfo<LabelRow>& p) {
    static const char* const acts[] = {"New", "SavedLabel", "AnotherProject", "Exit"};
    return std::string(acts[int(std::get<0>(p.param))]) + "_" + testsupport::LeaveName(std::get<1>(p.param));
}

INSTANTIATE_TEST_SUITE_P(Actions, LabelGate,
                         ::testing::Combine(::testing::Values(Act::New, Act::SavedLabel, Act::AnotherProject,
                                                              Act::Exit),
                                            testsupport::kEveryLeave),
                         LabelName);

// A saved label shown again takes no 确定: its title typed over only
// changes what is previewed and printed, and so does the print size; the
// next project opens without a question.
TEST_F(PatrolLabels, ASavedLabelTypedOverAndThePrintSizeAreNoWork) {
    ASSERT_TRUE(db::execute(QStringLiteral("INSERT INTO 零星工程二维码标签 (工程编号, 标题, 项目, 生成日期) VALUES"
                                           " ('LX-1', N'旧标签', ?, '2026-06-01 00:00:00')"),
                            {QStringLiteral("X2|围挡\r\n")}));
    openLabels();
    click(w, "MSFlexGrid8", 1, 2);
    testsupport::type(w, "Text8", QStringLiteral("改"));
    retype(w, "Text9", QStringLiteral("50"));
    openProject(w, QStringLiteral("P-1"));
    EXPECT_EQ(labelText(w, kProjectCaption).left(4), QStringLiteral("【P-1"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM 零星工程二维码标签")), QStringList({"1"}));
}

}  // namespace
