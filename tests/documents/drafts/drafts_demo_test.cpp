#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>

#include "documents/drafts/drafts_fixture.h"
#include "output/print_test_support.h"
#include "platform/flex_grid.h"
#include "platform/rich_text_box.h"
#include "platform/tree_view.h"
#include "support/printed_lines.h"
#include "support/scripted_dialogs.h"

namespace testsupport {

using documents::frmXZ文件草稿箱New;

// The window on the demo data, as the demo user 1002 李明华 opens it; with
// ESTATE_SCREENSHOT set, a picture of each content panel is saved there
// (run under xvfb-run to see the window as a user does).
class DraftsDemoTest : public WindowTest {
protected:
    DraftsDemoTest() : WindowTest(QString(), true) {}
    void SetUp() override {
        login({"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"});
        WindowTest::SetUp();
        platform::AppPaths::setWorkFolder(work.path());
        client::InstallDocumentLink();
    }
    void TearDown() override {
        WindowTest::TearDown();
        app::DocumentDraftLink::install({});
        platform::AppPaths::setWorkFolder(QString());
    }
    // The window as the site records open it with `mode`.
    static frmXZ文件草稿箱New* openDrafts(const QString& mode = QStringLiteral("异常处理")) {
        app::DocumentDraftLink::open(mode, [](const app::DraftHandBack&) {});
        QApplication::processEvents();
        return app::defaultInstance<frmXZ文件草稿箱New>();
    }
    void shoot(QWidget* w, const char* name) {
        const QString folder = qEnvironmentVariable("ESTATE_SCREENSHOT");
        if (folder.isEmpty())
            return;
        // The web view paints a moment after it has loaded.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 1500)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        w->grab().save(folder + u'/' + QString::fromUtf8(name) + QStringLiteral(".png"));
    }
    // A new 工程整改请示 on the demo template, titled 水泵房整改 and saved.
    frmXZ文件草稿箱New* savedRequest() {
        frmXZ文件草稿箱New* w = openDrafts();
        [&] {
            ASSERT_NE(w, nullptr);
            clickNode(w, "TreeView2", QStringLiteral("2 CK"));
            click(w, "Label4(0)");
            type(w, "Text2(0)", QStringLiteral("水泵房整改"));
            click(w, "Label4(1)");
            ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
        }();
        return w;
    }
    QTemporaryDir work;
};

TEST_F(DraftsDemoTest, DemoDocumentsOpen) {
    auto* w = openDrafts();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(listTexts(child<QListWidget>(w, "Combo3")), (QStringList{"0102 工程管理部", "0301 维修服务中心"}));
    EXPECT_EQ(w->部门简称表, (QStringList{"GCB", "WX"}));
    EXPECT_EQ(listTexts(child<QListWidget>(w, "Combo1")), (QStringList{"一般", "紧急", "特急"}));
    EXPECT_FALSE(child<platform::KeyedTree>(w, "TreeView3")->contains(QStringLiteral("Z3"))) << "voided seal";
    shoot(w, "drafts-free");

    clickNode(w, "TreeView2", QStringLiteral("2 CK"));
    const QString body = child<platform::RichTextBox>(w, "Text3")->text();
    for (const char* placeholder : {"{主题}", "{文件编号}", "{紧急程度}", "{所属部门}"})
        EXPECT_TRUE(body.contains(QString::fromUtf8(placeholder))) << placeholder;
    shoot(w, "drafts-rtf");

    clickNode(w, "TreeView2", QStringLiteral("1 CK"));
    EXPECT_EQ(child<QLabel>(w, "Label24")->text(), QStringLiteral("模板格式：HTML格式"));
    EXPECT_EQ(child<QLineEdit>(w, "Text11")->text(), QStringLiteral("行政公章"));
    shoot(w, "drafts-html");
    click(w, "Label1(38)");
    shoot(w, "drafts-seal");
}

// The expense report of the demo begins with the head of the drafting
// department on a fixed path; the rectification request's path can be
// edited, and the shared custom path is offered, no own one.
TEST_F(DraftsDemoTest, DemoRoutingPath) {
    auto* w = openDrafts();
    ASSERT_NE(w, nullptr);
    clickNode(w, "TreeView2", QStringLiteral("3 CK"));
    click(w, "Label1(37)");
    EXPECT_EQ(steps(w), (QStringList{"1 工程部经理", "2 会计", "3 总经理"}));
    QStringList holders;
    platform::FlexGrid* cards = child<platform::FlexGrid>(w, "MSFlexGrid2");
    for (int i = 0; i < 3; ++i)
        if (const std::optional<StepCard> card = ReadCard(cards->textMatrix(i / cards->cols(), i % cards->cols())))
            holders << card->lines.at(2);
    EXPECT_EQ(holders, (QStringList{"李明华", "钱文静", "周建国"}));
    EXPECT_EQ(cards->textMatrix(0, 0),
              QStringLiteral("    [ 1 ]\n    工程管理部\n    工程部经理\n    李明华\n    审批环节"));
    // The patrol group under the ended safety department shows nowhere.
    EXPECT_FALSE(child<platform::KeyedTree>(w, "TreeView4")->contains(QStringLiteral("$0105")));
    EXPECT_TRUE(child<QLabel>(w, "Label9(1)")->isVisible());
    shoot(w, "routing-path");
    clickNode(w, "TreeView2", QStringLiteral("2 CK"));
    click(w, "Label1(37)");
    click(w, "MSFlexGrid2", 0, 0);
    // The step's buttons leave its first line ("[ 1 ]") readable: they start
    // right of its ink, with room for a step number of two digits.
    const QImage picture = cards->grab().toImage();
    const QRect card = cards->cellRect(0, 0);
    int textRight = 0;
    for (int y = card.top() + 2; y < card.top() + 18; ++y)
        for (int x = card.left() + 12; x < card.right() - 2; ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                textRight = std::max(textRight, x);
    ASSERT_GT(textRight, 0);
    for (const char* button : {"Picture17(0)", "Picture17(1)"}) {
        ASSERT_TRUE(child<QWidget>(w, button)->isVisible()) << button;
        EXPECT_GT(cards->mapFromGlobal(child<QWidget>(w, button)->mapToGlobal(QPoint())).x(), textRight + 8) << button;
    }
    click(w, "Picture17(0)");
    shoot(w, "routing-step");
    click(w, "Label1(25)");
    click(w, "Label1(21)");
    clickNode(w, "TreeView4", QStringLiteral("$0102"));
    shoot(w, "routing-add");
    click(w, "Label1(28)");
    EXPECT_EQ(listTexts(child<QListWidget>(w, "List1")), QStringList{"公司通用路线"});
    EXPECT_EQ(listTexts(child<QListWidget>(w, "List2")), QStringList());
    click(w, "Picture8(5)");
    shoot(w, "routing-custom");
    click(w, "Label1(9)");
    shoot(w, "routing-editor");
}

// The demo request 工程整改请示 sets its number line and its department
// right: filled by the save, they stay right in the stored RTF, on screen
// and on paper, while its title stays centred.
TEST_F(DraftsDemoTest, TheRequestKeepsItsLinesSetRight) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    frmXZ文件草稿箱New* w = savedRequest();
    ASSERT_FALSE(HasFatalFailure());
    const QString caption = child<QLabel>(w, "Label13(1)")->text();
    const QString number = caption.section(u'：', 1);
    ASSERT_FALSE(number.isEmpty()) << caption.toStdString();

    // Each paragraph is a line of the stored RTF.
    const QByteArray raw =
        db::scalar(QStringLiteral("SELECT 文件内容 FROM XZ文件记录 WHERE 编号 = ?"), {number})->toByteArray();
    const QStringList lines = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2)
                                  .split(QStringLiteral("\r\n"));
    const auto lineWith = [&](const QString& held) {
        for (const QString& line : lines)
            if (line.contains(RtfEscaped(held)))
                return line;
        ADD_FAILURE() << "no stored line holds " << held.toStdString() << "\n" << lines.join(u'\n').toStdString();
        return QString();
    };
    const QString numberLine = lineWith(QStringLiteral("文号："));
    EXPECT_TRUE(numberLine.contains(number) && numberLine.contains(QStringLiteral("\\qr")) &&
                !numberLine.contains(QStringLiteral("\\qc")))
        << numberLine.toStdString();
    const QString departmentLine = lineWith(QStringLiteral("工程管理部"));
    EXPECT_TRUE(departmentLine.contains(QStringLiteral("\\qr")) && !departmentLine.contains(QStringLiteral("\\qc")))
        << departmentLine.toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("水泵房整改")).contains(QStringLiteral("\\qc")));

    // On paper and on screen both lines end at the right edge, beyond the title.
    ScriptedDialogs dialogs;
    const QString pdf = work.filePath(QStringLiteral("request.pdf"));
    dialogs.expectPrintToPdf(pdf);
    click(w, "Label4(3)");
    const QList<printtest::PdfWord> words = printtest::pdfWords(pdf);
    // The right end of the printed word that begins with `start`.
    const auto endOf = [&words](const QString& start) {
        for (const printtest::PdfWord& word : words)
            if (word.text.startsWith(start))
                return word.right;
        ADD_FAILURE() << "nothing printed begins with " << start.toStdString();
        return 0.0;
    };
    const double urgencyEnd = endOf(QStringLiteral("紧急程度"));
    const double departmentEnd = endOf(QStringLiteral("工程管理部"));
    const double titleEnd = endOf(QStringLiteral("水泵房整改"));
    EXPECT_NEAR(urgencyEnd, departmentEnd, 0.5);
    EXPECT_GT(departmentEnd, titleEnd + 20);
    EXPECT_TRUE(dialogs.done());

    auto* box = child<platform::RichTextBox>(w, "Text3");
    for (const QString& shown : {number, QStringLiteral("工程管理部")}) {
        box->select(int(box->text().indexOf(shown)), 1);
        EXPECT_EQ(box->selAlignment(), 1) << shown.toStdString();
    }
}

// The saved request's lines made bold in faces without a bold of their own
// print where they printed before: "一、整改内容：" in 楷体 14 underlined, and
// the 宋体 line whose underlined blanks come before 元. Every line, the
// title in 黑体 bold among them, starts and ends where it did.
TEST_F(DraftsDemoTest, BoldLinesOfTheRequestPrintInPlace) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    frmXZ文件草稿箱New* w = savedRequest();
    ASSERT_FALSE(HasFatalFailure());

    auto* box = child<platform::RichTextBox>(w, "Text3");
    const auto selectLine = [box](const QString& start) {
        const QString text = box->text();
        const int from = int(text.indexOf(start));
        ASSERT_GE(from, 0) << start.toStdString();
        const int end = int(text.indexOf(u'\n', from));
        box->select(from, (end < 0 ? int(text.size()) : end) - from);
    };
    const QString contentLine = QStringLiteral("一、整改内容：");
    const QString costLine = QStringLiteral("二、所需费用：");
    ScriptedDialogs dialogs;
    constexpr int kDpi = 600;
    const auto printed = [&](const QString& name) {
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        const QString pdf = work.filePath(name);
        dialogs.expectPrintToPdf(pdf);
        click(w, "Label4(3)");
        return testsupport::glyphInkOfLines(testsupport::printedPageTop(pdf, kDpi, 120), kDpi);
    };
    selectLine(contentLine);
    QFont kai(QStringLiteral("楷体"));
    kai.setPointSizeF(14);
    kai.setUnderline(true);
    dialogs.expectFont(kai);
    click(w, "Command9");
    const QList<testsupport::LineInk> regular = printed(QStringLiteral("regular.pdf"));
    for (const QString& line : {contentLine, costLine}) {
        selectLine(line);
        click(w, "Check3(0)");
        ASSERT_EQ(box->selBold(), true) << line.toStdString();
    }
    const QList<testsupport::LineInk> bold = printed(QStringLiteral("bold.pdf"));
    EXPECT_TRUE(dialogs.done());
    ASSERT_GE(regular.size(), 6);
    ASSERT_EQ(bold.size(), regular.size());
    for (qsizetype i = 0; i < regular.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bold[i].left, regular[i].left, 0.3);
        EXPECT_NEAR(bold[i].right, regular[i].right, 0.3);
    }
}

// The demo notice opens as stored and goes to the keeper of its seal; the
// request's paragraph panel is drawn over its text.
TEST_F(DraftsDemoTest, DemoNoticeIsSentForSealReview) {
    auto* w = openDrafts(QStringLiteral("异常处理|TZ2026-0001"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(child<QLineEdit>(w, "Text2(0)")->text(), QStringLiteral("翠湖花园停水通知"));
    EXPECT_EQ(child<QLabel>(w, "Label24")->text(), QStringLiteral("模板格式：HTML格式"));
    shoot(w, "drafts-loaded");
    auto* due = child<QLineEdit>(w, "Text2(5)");
    due->clear();
    type(w, "Text2(5)", QStringLiteral("2026-03-20"));
    messages.expect(QStringLiteral("发送成功！"));
    click(w, "Label4(2)");
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 文件ID, 部门, 岗位, 顺序, 盖章环节 FROM XZ文件流转情况")),
              QStringList{"2|0101|010101|-1|1"});
    settle();

    w = openDrafts();
    clickNode(w, "TreeView2", QStringLiteral("2 CK"));
    click(w, "Command13");
    shoot(w, "drafts-paragraph");
}

}  // namespace testsupport
