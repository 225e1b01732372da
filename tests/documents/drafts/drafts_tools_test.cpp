#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <functional>

#include "documents/drafts/draft_save_fixture.h"
#include "documents/html_view.h"
#include "platform/fonts.h"
#include "platform/rich_text_box.h"
#include "support/font_dialog_driver.h"

namespace testsupport {

using documents::frmXZ文件草稿箱New;

namespace {

// A form whose detail row can be repeated; the row before it has no quotes.
const QString kRows = QStringLiteral(
    "INSERT INTO XZ文件名称 (ID, 文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 审批文件, 修改路径)"
    " VALUES (17, 'RW', '明细表', '01', '单级', 0, 0, 0, 1);"
    "INSERT INTO XZ文件模板 (ID, 行政文件ID, 文件编号, 模板标题, 模板文件类型, 模板内容) VALUES (7, 17, 'RW', '明细.htm',"
    " 'HTML', '<HTML><BODY><TABLE><TR><TD>楼栋</TD></TR><TR NAME=\"明细\"><TD><INPUT name=q></TD></TR></TABLE>"
    "</BODY></HTML>');");

}  // namespace

class DraftsToolsTest : public DraftSaveTest {
protected:
    DraftsToolsTest() : DraftSaveTest(kRows) {}

    // The request's rich text: a bold heading line, then a plain line.
    platform::RichTextBox* editor(frmXZ文件草稿箱New* w) {
        clickNode(w, "TreeView2", QStringLiteral("12 CK"));
        return child<platform::RichTextBox>(w, "Text3");
    }
    static bool checked(QWidget* w, const char* box) { return child<QCheckBox>(w, box)->isChecked(); }
};

// The toolbar shows the selection; a mixed one leaves the toggles unchecked
// and the text as it was. Raising and lowering exclude each other and are
// always 60 twips, which the saved text keeps.
TEST_F(DraftsToolsTest, TogglesFollowAndStyleTheSelection) {
    frmXZ文件草稿箱New* w = openDrafts();
    platform::RichTextBox* box = editor(w);
    box->select(0, 2);
    EXPECT_TRUE(checked(w, "Check3(0)"));
    box->select(0, int(box->toPlainText().size()));
    EXPECT_FALSE(checked(w, "Check3(0)"));
    EXPECT_FALSE(box->selBold().has_value()) << "reflecting changes nothing";

    // "No. " stays when the save fills the placeholders.
    const int no = int(box->toPlainText().indexOf(QStringLiteral("No.")));
    box->select(no, 2);
    click(w, "Check3(4)");
    EXPECT_EQ(box->selCharOffset(), -60);
    click(w, "Check3(3)");
    EXPECT_TRUE(checked(w, "Check3(3)"));
    EXPECT_FALSE(checked(w, "Check3(4)"));
    EXPECT_EQ(box->selCharOffset(), 60);

    box->select(no + 1, 1);
    box->setSelCharOffset(100);
    box->select(0, 0);
    box->select(no + 1, 1);
    EXPECT_TRUE(checked(w, "Check3(3)"));
    click(w, "Check3(3)");
    EXPECT_EQ(box->selCharOffset(), 0);
    click(w, "Check3(3)");
    EXPECT_EQ(box->selCharOffset(), 60);
    box->select(no + 2, 1);
    click(w, "Check3(4)");

    click(w, "Check3(0)");
    EXPECT_EQ(box->selBold(), true);
    click(w, "Option1(2)");
    EXPECT_EQ(box->selAlignment(), 2);

    type(w, "Text2(0)", QStringLiteral("整改"));
    save(w);
    const QString stored = storedText(QStringLiteral("QSWY202603-000001"));
    EXPECT_TRUE(stored.contains(QStringLiteral("\\up6"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("\\dn6")));
}

// A read-only editor is left as it is.
TEST_F(DraftsToolsTest, ToolsLeaveAReadOnlyEditor) {
    frmXZ文件草稿箱New* w = openDrafts();
    platform::RichTextBox* box = editor(w);
    const int end = int(box->toPlainText().size());
    box->select(end - 2, 2);
    box->setReadOnly(true);
    click(w, "Check3(0)");
    click(w, "Check3(3)");
    click(w, "Option1(1)");
    click(w, "Command9");
    EXPECT_EQ(box->selBold(), false);
    EXPECT_FALSE(checked(w, "Check3(0)"));
    EXPECT_EQ(box->selCharOffset(), 0);
    EXPECT_EQ(box->selAlignment(), 0);
}

// The dialog opens on the boxes' font and the selection's styles; what it
// gives (or, cancelled, what it opened with) goes to the boxes and the text.
TEST_F(DraftsToolsTest, FontDialog) {
    ScriptedDialogs dialogs;
    frmXZ文件草稿箱New* w = openDrafts();
    platform::RichTextBox* box = editor(w);
    const int end = int(box->toPlainText().size());
    box->select(end - 2, 2);
    QFont chosen(QStringLiteral("Serif"));
    chosen.setPointSizeF(14);
    chosen.setBold(true);
    dialogs.expectFont(chosen).expectFont(std::nullopt);
    click(w, "Command9");
    EXPECT_EQ(dialogs.fontDialogs().value(0).bold, false);
    EXPECT_EQ(text(w, "Text8"), chosen.family());
    EXPECT_EQ(text(w, "Text9"), QStringLiteral("14"));
    EXPECT_TRUE(checked(w, "Check3(0)"));
    EXPECT_EQ(box->selBold(), true);
    EXPECT_EQ(box->selFontSize(), 14.0);

    retype(w, "Text9", QStringLiteral("9"));
    click(w, "Command9");
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(dialogs.fontDialogs().value(1).points, 9.0);
    EXPECT_EQ(dialogs.fontDialogs().value(1).bold, true);
    EXPECT_EQ(box->selFontSize(), 9.0);
}

// The dialog opens on the selection's font by its name, size and styles; 确定
// without a change leaves the text as it was; a face chosen is stored in the
// font table by its name, not by the face standing in for it.
TEST_F(DraftsToolsTest, FontDialogOpensOnTheSelectionAndStoresNames) {
    setRequestTemplate({QStringLiteral("\\pard\\f0\\fs21\\b ") + RtfEscaped(QStringLiteral("整改标题")),
                        QStringLiteral("\\par\\pard\\b0 ") + RtfEscaped(QStringLiteral("正文"))});
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"), QStringLiteral("整改请示"));
    auto* box = child<platform::RichTextBox>(w, "Text3");
    box->select(0, 4);
    ASSERT_EQ(text(w, "Text8"), QStringLiteral("宋体"));
    const QString before = box->textRtf();
    answerFontDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("fontName"))->text(), QStringLiteral("宋体"));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("fontSize"))->text(), QStringLiteral("10.5"));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("fontStyle"))->text(), QStringLiteral("粗体"));
    });
    click(w, "Command9");
    EXPECT_EQ(box->textRtf(), before);
    EXPECT_EQ(text(w, "Text8"), QStringLiteral("宋体"));
    EXPECT_EQ(text(w, "Text9"), QStringLiteral("10.5"));

    answerFontDialog([](QDialog& dialog) { clickDialogItem(dialog, "fontNames", QStringLiteral("楷体")); });
    click(w, "Command9");
    EXPECT_EQ(text(w, "Text8"), QStringLiteral("楷体"));
    save(w);
    const QString number = text(w, "Label13(1)").section(u'：', 1);
    ASSERT_FALSE(number.isEmpty()) << text(w, "Label13(1)").toStdString();
    const QString fontTable = storedText(number).section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_TRUE(fontTable.contains(RtfEscaped(QStringLiteral("楷体")) + u';')) << fontTable.toStdString();
    EXPECT_TRUE(fontTable.contains(RtfEscaped(QStringLiteral("宋体")) + u';')) << fontTable.toStdString();
    EXPECT_FALSE(fontTable.contains(platform::PackagedFamily(QStringLiteral("楷体")))) << fontTable.toStdString();
}

// The line "二、所需费用：     元": its blank and 元 in 12 pt bold italic
// underlined 黑体, the rest in 10.5 pt 宋体. Selected whole it holds all of
// these mixed: the dialog shows them empty or partly ticked, and only what
// the user changes there changes the stored text, each part keeping the rest.
// The text takes face, size, styles and underline from the dialog, never its
// strikeout.
TEST_F(DraftsToolsTest, TheFontDialogChangesOnlyWhatTheUserChanges) {
    setRequestTemplate({QStringLiteral("\\pard\\f0\\fs21 ") + RtfEscaped(QStringLiteral("二、所需费用：")) +
                        QStringLiteral("\\ul\\b\\i\\f1\\fs24      ") + RtfEscaped(QStringLiteral("元")) +
                        QStringLiteral("\\ulnone\\b0\\i0")},
                       {QStringLiteral("宋体"), QStringLiteral("黑体")});
    // A click on the tick of the box `name`, as many times as given.
    const auto tick = [](int times, const char* name = "underline") {
        return [times, name](QDialog& dialog) {
            auto* box = dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
            QStyleOptionButton option;
            option.initFrom(box);
            const QPoint at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
            for (int i = 0; i < times; ++i)
                QTest::mouseClick(box, Qt::LeftButton, {}, at);
        };
    };
    const auto pick = [](const char* list, const char* item) {
        return [list, item](QDialog& dialog) { clickDialogItem(dialog, list, QString::fromUtf8(item)); };
    };
    struct Case {
        const char* what;
        std::function<void(QDialog&)> act;
        QStringList looks;  // of "二、所需费用：" and of "     元"
        bool accept = true;
    };
    const QString plain = QStringLiteral("宋体 10.5");
    const QString marked = QStringLiteral("黑体 12 粗 斜 下划线");
    const Case cases[] = {
        {"确定 untouched", [](QDialog&) {}, {plain, marked}},
        {"取消", [](QDialog&) {}, {plain, marked}, false},
        {"楷体", pick("fontNames", "楷体"), {QStringLiteral("楷体 10.5"), QStringLiteral("楷体 12 粗 斜 下划线")}},
        {"14", pick("fontSizes", "14"), {QStringLiteral("宋体 14"), QStringLiteral("黑体 14 粗 斜 下划线")}},
        {"常规", pick("fontStyles", "常规"), {plain, QStringLiteral("黑体 12 下划线")}},
        {"下划线 ticked", tick(1), {QStringLiteral("宋体 10.5 下划线"), marked}},
        {"下划线 ticked, then cleared", tick(2), {plain, QStringLiteral("黑体 12 粗 斜")}},
        {"下划线 back to mixed", tick(3), {plain, marked}},
        {"删除线 ticked", tick(1, "strikeOut"), {plain, marked}},
        {"楷体 with 删除线",
         [&](QDialog& dialog) {
             tick(1, "strikeOut")(dialog);
             pick("fontNames", "楷体")(dialog);
         },
         {QStringLiteral("楷体 10.5"), QStringLiteral("楷体 12 粗 斜 下划线")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"), QStringLiteral("整改请示"));
        auto* box = child<platform::RichTextBox>(w, "Text3");
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        ASSERT_EQ(box->selText(), QStringLiteral("二、所需费用：     元"));
        answerFontDialog(
            [&c](QDialog& dialog) {
                for (const char* edit : {"fontName", "fontStyle", "fontSize"})
                    EXPECT_EQ(dialog.findChild<QLineEdit*>(QString::fromLatin1(edit))->text(), QString()) << edit;
                EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("underline"))->checkState(),
                          Qt::PartiallyChecked);
                EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("strikeOut"))->checkState(), Qt::Unchecked);
                c.act(dialog);
            },
            c.accept);
        click(w, "Command9");
        save(w);
        const QString number = text(w, "Label13(1)").section(u'：', 1);
        ASSERT_FALSE(number.isEmpty()) << messages.texts().join(u'\n').toStdString();
        const QString rtf = storedText(number);
        EXPECT_FALSE(rtf.contains(QStringLiteral("\\strike"))) << rtf.toStdString();
        platform::RichTextBox stored;
        stored.setTextRtf(rtf);
        const auto looks = [&stored](int start, int length) {
            stored.select(start, length);
            QStringList shown = {stored.selFontName().value_or(QStringLiteral("?")),
                                 QString::number(stored.selFontSize().value_or(0))};
            for (const auto& [on, word] :
                 {std::pair{stored.selBold(), "粗"}, std::pair{stored.selItalic(), "斜"},
                  std::pair{stored.selUnderline(), "下划线"}, std::pair{stored.selStrikethru(), "删除线"}})
                if (!on)
                    shown << QStringLiteral("?");
                else if (*on)
                    shown << QString::fromUtf8(word);
            return shown.join(u' ');
        };
        EXPECT_EQ((QStringList{looks(0, 7), looks(7, 6)}), c.looks);
        app::CloseWindow(w);
        settle();
    }
}

// Fonts go by the names they were designed with: a new document's text is in
// the window's own font, 黑体 chosen shows in the face the pages print for
// 黑体, and the stored RTF names both, not the faces that stand for them.
TEST_F(DraftsToolsTest, FontsShowAsThePagesAndAreStoredByName) {
    database.run(
        QStringLiteral("DELETE FROM SystemSetup; INSERT INTO SystemSetup (Code, Value) VALUES ('自定义文件', '是');"));
    ScriptedDialogs dialogs;
    frmXZ文件草稿箱New* w = openDrafts();
    type(w, "Text2(0)", QStringLiteral("停电通知"));
    auto* box = child<platform::RichTextBox>(w, "Text3");
    type(w, "Text3", QStringLiteral("正文黑体"));
    EXPECT_EQ(text(w, "Text8"), QStringLiteral("微软雅黑"));
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QFont heiti(QStringLiteral("黑体"));
    heiti.setPointSizeF(12);
    dialogs.expectFont(heiti);
    click(w, "Command9");
    EXPECT_EQ(text(w, "Text8"), QStringLiteral("黑体"));
    EXPECT_EQ(QFontInfo(box->textCursor().charFormat().font()).family(),
              QFontInfo(platform::NamedFont(QStringLiteral("黑体"))).family());

    messages.expect(kNoPath, platform::MsgAnswer::Yes);
    save(w);
    const QString number = text(w, "Label13(1)").section(u'：', 1);
    ASSERT_FALSE(number.isEmpty()) << text(w, "Label13(1)").toStdString();
    const QString stored = storedText(number);
    EXPECT_FALSE(stored.contains(QStringLiteral("Noto"))) << stored.toStdString();
    platform::RichTextBox read;
    read.setTextRtf(stored);
    read.select(0, 2);
    EXPECT_EQ(read.selFontName(), QStringLiteral("微软雅黑"));
    read.select(2, 2);
    EXPECT_EQ(read.selFontName(), QStringLiteral("黑体"));
    EXPECT_TRUE(dialogs.done());
}

// The steppers count whole characters, never below 0.
TEST_F(DraftsToolsTest, MarginSteppers) {
    frmXZ文件草稿箱New* w = openDrafts();
    editor(w);
    click(w, "Command13");
    EXPECT_TRUE(child<QFrame>(w, "Picture7")->isVisible());
    struct Case {
        const char* field;
        const char* stepper;
        const char* before;
        const char* after;
    };
    for (const Case& c :
         {Case{"Text10(0)", "Command11(1)", "0字符", "0字符"}, Case{"Text10(0)", "Command11(0)", "9字符", "10字符"},
          Case{"Text10(1)", "Command12(0)", "0字符", "1字符"}, Case{"Text10(1)", "Command12(1)", "3字符", "2字符"}}) {
        SCOPED_TRACE(c.stepper);
        retype(w, c.field, QString::fromUtf8(c.before));
        click(w, c.stepper);
        EXPECT_EQ(text(w, c.field), QString::fromUtf8(c.after));
    }
}

// Indents are shown in characters, rounded up; the first line's box is grey
// for one character; applying sets the indents in widths of "字".
TEST_F(DraftsToolsTest, ParagraphPanel) {
    frmXZ文件草稿箱New* w = openDrafts();
    platform::RichTextBox* box = editor(w);
    const int end = int(box->toPlainText().size());
    box->select(end - 2, 2);
    click(w, "Command13");
    EXPECT_EQ(text(w, "Text10(0)"), QStringLiteral("0字符"));
    auto* first = child<QCheckBox>(w, "Check4");
    click(w, "Check4");
    EXPECT_EQ(first->checkState(), Qt::Checked);
    click(w, "Command14");
    EXPECT_FALSE(child<QFrame>(w, "Picture7")->isVisible());
    EXPECT_EQ(box->selIndent(), 0);
    const int width = -box->selHangingIndent().value_or(0) / 2;
    ASSERT_GT(width, 100) << "two widths of 字 hang the first line";

    box->setSelIndent(2 * width + 1);
    box->setSelHangingIndent(-width);
    click(w, "Command13");
    EXPECT_EQ(text(w, "Text10(0)"), QStringLiteral("3字符"));
    EXPECT_EQ(first->checkState(), Qt::PartiallyChecked);
    click(w, "Command14");
    EXPECT_EQ(box->selHangingIndent(), 0);
    EXPECT_EQ(box->selIndent(), 3 * width);
}

// A chosen row is copied, as the page listed it, just above itself: the
// copies stack up, the named row (with what was typed) stays last.
TEST_F(DraftsToolsTest, RowsAreInsertedAboveTheNamedRow) {
    frmXZ文件草稿箱New* w = openDrafts();
    clickNode(w, "TreeView2", QStringLiteral("17 CK"));
    EXPECT_EQ(comboTexts(child<QComboBox>(w, "Combo4")), QStringList{"明细"});
    EXPECT_FALSE(child<QPushButton>(w, "Command2")->isEnabled());
    choose(w, "Combo4", QStringLiteral("明细"));
    auto* view = child<documents::HtmlView>(w, "WebBrowser1");
    for (const char* value : {"一", "二", "三"}) {
        ASSERT_TRUE(view->runScript(QStringLiteral("document.querySelectorAll('input')[document.querySelectorAll("
                                                   "'input').length - 1].value = '") +
                                    QString::fromUtf8(value) + QStringLiteral("'; true")));
        click(w, "Command2");
    }
    EXPECT_EQ(view->runScript(QStringLiteral("Array.from(document.querySelectorAll('input')).map(i => i.value)"
                                             ".join(',')"))
                  ->toString(),
              QStringLiteral(",,,三"));
    EXPECT_EQ(view->runScript(QStringLiteral("document.querySelectorAll('tr[name]').length"))->toInt(), 1);
    EXPECT_EQ(view->runScript(QStringLiteral("document.querySelectorAll('tr')[4].getAttribute('name')"))->toString(),
              QStringLiteral("明细"));
    EXPECT_TRUE(QFile::exists(QDir(work.path()).filePath(QStringLiteral("HTMLTemplate/lingshihtml.htm"))));
    EXPECT_TRUE(view->url().toString().endsWith(QStringLiteral("lingshihtml.htm")));
}

// A row put into the page is work of the draft, typed into or not: 退出
// asks first, and 否 closes with nothing stored.
TEST_F(DraftsToolsTest, ARowPutInIsAskedAbout) {
    QPointer<frmXZ文件草稿箱New> w = openDrafts();
    clickNode(w, "TreeView2", QStringLiteral("17 CK"));
    EXPECT_EQ(w->UnsavedWork(), QString());
    choose(w, "Combo4", QStringLiteral("明细"));
    click(w, "Command2");
    messages.expect(kUnsavedDraft, platform::MsgAnswer::Cancel);
    click(w, "Label4(4)");
    settle();
    ASSERT_FALSE(w.isNull());
    messages.expect(kUnsavedDraft, platform::MsgAnswer::No);
    click(w, "Label4(4)");
    settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM XZ文件记录")), QStringList{"0"});
}

}  // namespace testsupport
