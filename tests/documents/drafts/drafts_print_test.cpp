#include <QMdiSubWindow>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

#include "documents/drafts/drafts_fixture.h"
#include "documents/html_view.h"
#include "output/print_test_support.h"
#include "platform/rich_text_box.h"
#include "platform/twips.h"
#include "support/scripted_dialogs.h"

namespace testsupport {

using documents::frmXZ文件草稿箱New;
using platform::MsgAnswer;

namespace {

QString PdfText(const QString& path) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    text.waitForFinished(60000);
    // Some fonts map CJK characters to their radical look-alikes; NFKC undoes it.
    return QString::fromUtf8(text.readAllStandardOutput()).remove(u' ').normalized(QString::NormalizationForm_KC);
}

}  // namespace

class DraftsPrintTest : public DraftsWindowTest {
protected:
    ScriptedDialogs dialogs;
};

// "打印" prints the rich text's selection, else all of it, else the page.
TEST_F(DraftsPrintTest, PrintsSelectionAllOrThePage) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    frmXZ文件草稿箱New* w = openDrafts();
    auto* editor = child<platform::RichTextBox>(w, "Text3");
    type(w, "Text3", QStringLiteral("第一段甲乙"));
    QTest::keyClick(editor, Qt::Key_Return);
    type(w, "Text3", QStringLiteral("第二段丙丁"));

    const QString all = work.filePath(QStringLiteral("all.pdf"));
    dialogs.expectPrintToPdf(all);
    click(w, "Label4(3)");
    EXPECT_TRUE(PdfText(all).contains(QStringLiteral("第一段甲乙")));
    EXPECT_TRUE(PdfText(all).contains(QStringLiteral("第二段丙丁")));

    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Home, Qt::ShiftModifier);
    const QString part = work.filePath(QStringLiteral("part.pdf"));
    dialogs.expectPrintToPdf(part);
    click(w, "Label4(3)");
    EXPECT_TRUE(PdfText(part).contains(QStringLiteral("第二段丙丁")));
    EXPECT_FALSE(PdfText(part).contains(QStringLiteral("第一段")));

    // Another name replaces the text typed.
    messages.expect(kUnsavedDraft, MsgAnswer::No);
    clickNode(w, "TreeView2", QStringLiteral("11 CK"));
    const QString page = work.filePath(QStringLiteral("page.pdf"));
    dialogs.expectPrintToPdf(page);
    click(w, "Label4(3)");
    EXPECT_TRUE(PdfText(page).contains(QStringLiteral("停水通知《标题》"))) << PdfText(page).toStdString();
    EXPECT_TRUE(dialogs.done());

    // A cancelled dialog prints nothing.
    const QString cancelled = work.filePath(QStringLiteral("cancelled.pdf"));
    dialogs.expectPrintCancel();
    click(w, "Label4(3)");
    EXPECT_FALSE(QFile::exists(cancelled));
}

// Printing right after a save prints the whole document: the save's filled
// placeholders are not left selected.
TEST_F(DraftsPrintTest, PrintingAfterASavePrintsItAll) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    frmXZ文件草稿箱New* w = openDrafts();
    clickNode(w, "TreeView2", QStringLiteral("12 CK"));
    type(w, "Text2(0)", QStringLiteral("整改请示"));
    messages.expect(kNoPath, platform::MsgAnswer::Yes);
    click(w, "Label4(1)");
    ASSERT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：QSWY202603-000001"));
    const QString saved = work.filePath(QStringLiteral("saved.pdf"));
    dialogs.expectPrintToPdf(saved);
    click(w, "Label4(3)");
    const QString printed = PdfText(saved);
    EXPECT_TRUE(printed.contains(QStringLiteral("整改请示")) &&
                printed.contains(QStringLiteral("No.QSWY202603-000001")))
        << printed.toStdString();
}

// Bold in a face without a bold of its own prints as the pages print it:
// thickened well beyond the regular print, and copied once as text.
TEST_F(DraftsPrintTest, BoldPrintsAsOnThePages) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    const QString line = QStringLiteral("粗体中文测试");
    frmXZ文件草稿箱New* w = openDrafts();
    auto* editor = child<platform::RichTextBox>(w, "Text3");
    type(w, "Text3", line);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QFont song(QStringLiteral("宋体"));
    song.setPointSizeF(12);
    dialogs.expectFont(song);
    click(w, "Command9");
    const auto printedInk = [&](const QString& name) {
        const QString file = work.filePath(name);
        dialogs.expectPrintToPdf(file);
        click(w, "Label4(3)");
        EXPECT_EQ(PdfText(file).split(u'\n', Qt::SkipEmptyParts).value(0), line);
        return printtest::inkShare(printtest::wordPicture(file, printtest::wordNamed(printtest::pdfWords(file), line)));
    };
    const double plain = printedInk(QStringLiteral("plain.pdf"));
    click(w, "Check3(0)");
    ASSERT_EQ(editor->selBold(), true);
    const double bold = printedInk(QStringLiteral("bold.pdf"));
    EXPECT_GT(plain, 0.02);
    EXPECT_GT(bold, printtest::kBoldInk * plain) << plain << " " << bold;
    EXPECT_TRUE(dialogs.done());
}

// Indents print in their real length: a template's first-line indent and
// the left and first-line indents set in 格式调整 start the printed lines as
// far right of the unindented paragraph as the indents say, in millimetres.
TEST_F(DraftsPrintTest, IndentsPrintInTheirLength) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Long enough to take two lines on paper.
    QString filler;
    for (int i = 0; i < 8; ++i)
        filler += QStringLiteral("排版缩进对齐测试");
    setRequestTemplate({QStringLiteral("\\pard ") + RtfEscaped(QStringLiteral("甲段没有缩进")),
                        QStringLiteral("\\par\\pard\\fi420 ") + RtfEscaped(QStringLiteral("乙段") + filler),
                        QStringLiteral("\\par\\pard ") + RtfEscaped(QStringLiteral("丙段") + filler)});
    frmXZ文件草稿箱New* w = openDrafts();
    clickNode(w, "TreeView2", QStringLiteral("12 CK"));
    auto* box = child<platform::RichTextBox>(w, "Text3");
    box->select(int(box->text().indexOf(u'丙')), 0);
    click(w, "Command13");
    for (int i = 0; i < 4; ++i)
        click(w, "Command11(0)");
    click(w, "Check4");
    ASSERT_EQ(text(w, "Text10(0)"), QStringLiteral("4字符"));
    click(w, "Command14");
    const int left = box->selIndent().value_or(0);
    const int first = -box->selHangingIndent().value_or(0);
    ASSERT_GT(left, 0);
    ASSERT_EQ(first * 2, left) << "two characters hang the first line";

    const QString file = work.filePath(QStringLiteral("indents.pdf"));
    dialogs.expectPrintToPdf(file);
    click(w, "Label4(3)");
    const QList<printtest::PdfWord> words = printtest::pdfWords(file);
    // The start of the line that begins with `start`, and of the line after it.
    const auto lineStarts = [&](const QString& start) -> std::pair<double, double> {
        for (qsizetype i = 0; i + 1 < words.size(); ++i)
            if (words[i].text.startsWith(start))
                return {words[i].x, words[i + 1].x};
        ADD_FAILURE() << "no line begins with " << start.toStdString();
        return {};
    };
    const auto mm = [](int twips) { return twips / 1440.0 * 25.4; };
    const double base = lineStarts(QStringLiteral("甲段")).first;
    const auto [templateFirst, templateNext] = lineStarts(QStringLiteral("乙段"));
    EXPECT_NEAR(templateFirst - base, mm(420), 0.25);
    EXPECT_NEAR(templateNext - base, 0, 0.25);
    const auto [typedFirst, typedNext] = lineStarts(QStringLiteral("丙段"));
    EXPECT_NEAR(typedFirst - base, mm(left + first), 0.25);
    EXPECT_NEAR(typedNext - base, mm(left), 0.25);
    EXPECT_TRUE(dialogs.done());
}

// The page widths and their scroll bars in the window.
TEST_F(DraftsPrintTest, PageWidthsScrollWhatIsCutOff) {
    frmXZ文件草稿箱New* w = openDrafts();
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    sub->showNormal();
    sub->resize(platform::Twips::toPixelsX(15120), platform::Twips::toPixelsY(10950));
    QApplication::processEvents();
    // Rich text: A4 landscape is wider than the panel; the bar scrolls the editor.
    click(w, "Command13");
    click(w, "Option2(2)");
    auto* bar = child<QScrollBar>(w, "HScroll1");
    auto* editor = child<QWidget>(w, "Text3");
    ASSERT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    const int before = editor->x();
    bar->setValue(bar->maximum());
    EXPECT_LT(editor->x(), before);
    // At the end the page's right edge meets the panel's margin.
    EXPECT_NEAR(editor->x() + editor->width(), child<QWidget>(w, "Picture6")->width() - platform::Twips::toPixelsX(60),
                2);
    click(w, "Option2(0)");
    EXPECT_FALSE(bar->isVisible());

    // HTML: landscape scrolls by the part cut off beside the tool strip.
    clickNode(w, "TreeView2", QStringLiteral("11 CK"));
    click(w, "Option4(1)");
    auto* htmlBar = child<QScrollBar>(w, "HScroll2");
    auto* view = child<QWidget>(w, "WebBrowser1");
    ASSERT_TRUE(htmlBar->isVisible());
    const int visible = platform::Twips::fromPixelsX(child<QWidget>(w, "Picture9")->width()) - 1365;
    EXPECT_EQ(htmlBar->maximum(), 15880 - visible);
    htmlBar->setValue(htmlBar->maximum());
    EXPECT_NEAR(view->x(), -platform::Twips::toPixelsX(15880 - visible), 1);
    click(w, "Option4(0)");
    EXPECT_FALSE(htmlBar->isVisible());
    EXPECT_GT(view->x(), 0);
}

}  // namespace testsupport
