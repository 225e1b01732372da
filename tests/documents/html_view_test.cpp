/*
 * Runs a real HtmlView on pages written to a temporary folder and looks at the outcome from
 * outside. A test writes a page, opens it by name, acts on it with scripts of its own and then
 * reads back script results, the body's HTML or a printed PDF. The later form tests carry the HTML
 * read back on into FormFreezer, so they cover the way from typed values to the sent page. Opening
 * has to succeed first, because scripts and reading back work on the page currently shown.
 */
#include "documents/html_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "documents/drafts/send_page.h"

using documents::HtmlView;

namespace {

// The tests tell whether this picture was loaded by its natural width: 2 when it was, 0 when it
// was refused.
const QByteArray kPng = QByteArray::fromHex(
    "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001049444154789c63f8cfc000440c100a00"
    "1fee03fd8b5f14d40000000049454e44ae426082");

// Creates missing folders on the way, such as fileimg. A failed assertion here leaves only this
// function, so the calling test goes on with the failure recorded.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A root folder with its pages, a picture inside and one beside it.
class HtmlViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is a subfolder so that the outside files can lie next to it. They really exist,
        // so when they fail to show it is their place that keeps them out, not a wrong path.
        root = dir.filePath(QStringLiteral("HTMLTemplate"));
        Write(dir.filePath(QStringLiteral("outside.png")), kPng);
        Write(dir.filePath(QStringLiteral("outside.htm")), "<html><body>outside</body></html>");
        Write(root + QStringLiteral("/fileimg/in.png"), kPng);
        view = std::make_unique<HtmlView>();
        view->setRoot(root);
        view->resize(800, 600);
        view->show();
    }
    // Ends the view while the temporary folder and its pages are still there.
    void TearDown() override { view.reset(); }

    void page(const QString& name, const QString& html) { Write(root + u'/' + name, html.toUtf8()); }
    // A script without a result gives an empty QVariant, which reads as null, 0 or an empty
    // string. A check for absence therefore needs another check beside it that expects a real
    // value.
    QVariant script(const QString& js) { return view->runScript(js).value_or(QVariant()); }

    QTemporaryDir dir;
    QString root;
    std::unique_ptr<HtmlView> view;
};

}  // namespace

// Page scripts do not run; files outside the folder and local files do not
// load; the page is read as UTF-8 whatever its meta tag says.
TEST_F(HtmlViewTest, PagesAreInertAndConfinedToTheirFolder) {
    // The bytes are written as UTF-8 although the tag claims gb2312. If the tag were believed, the
    // Chinese text compared below would come out garbled.
    page(QStringLiteral("p.htm"),
         QStringLiteral("<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                        "</HEAD><BODY><P id=t>通知正文</P>"
                        "<SCRIPT>document.body.setAttribute('data-ran', 'yes')</SCRIPT>"
                        "<IMG id=in src=\"fileimg/in.png\"><IMG id=out src=\"../outside.png\">"
                        "<IMG id=file src=\"file://") +
             dir.filePath(QStringLiteral("outside.png")) + QStringLiteral("\"></BODY></HTML>"));
    ASSERT_TRUE(view->openPage(QStringLiteral("p.htm")));
    EXPECT_EQ(script(QStringLiteral("document.getElementById('t').textContent")).toString(),
              QStringLiteral("通知正文"));
    // The attribute is null unless the page's own script has set it. Scripts sent through the view
    // do run, as the text read just before shows.
    EXPECT_TRUE(script(QStringLiteral("document.body.getAttribute('data-ran')")).isNull());
    // The inner picture shows that images load at all, which gives the two zero widths after it
    // their meaning.
    EXPECT_EQ(script(QStringLiteral("document.getElementById('in').naturalWidth")).toInt(), 2);
    EXPECT_EQ(script(QStringLiteral("document.getElementById('out').naturalWidth")).toInt(), 0);
    EXPECT_EQ(script(QStringLiteral("document.getElementById('file').naturalWidth")).toInt(), 0);

    EXPECT_FALSE(view->openPage(QStringLiteral("../outside.htm")));
    EXPECT_FALSE(view->openPage(QStringLiteral("missing.htm")));
    // This goes past openPage and its checks straight to the engine's load, so the view itself has
    // to keep the file out. Either no body or one without the outside text is accepted.
    view->load(QUrl::fromLocalFile(dir.filePath(QStringLiteral("outside.htm"))));
    QApplication::processEvents();
    const auto body = view->bodyHtml(3000);
    EXPECT_FALSE(body.value_or(QString()).contains(QStringLiteral("outside")));
}

// A page cannot take the view elsewhere: its refresh, a link and a form
// leave the page it was given in place, with what was typed into it.
TEST_F(HtmlViewTest, ThePageGivenStays) {
    page(QStringLiteral("nav.htm"),
         QStringLiteral("<HTML><HEAD><META http-equiv=refresh content=\"0;url=other.htm\"></HEAD><BODY><P>通知正文</P>"
                        "<A href=\"http://127.0.0.1:9/\">外链</A><FORM action=\"other.htm\"><INPUT name=q></FORM>"
                        "</BODY></HTML>"));
    page(QStringLiteral("other.htm"), QStringLiteral("<BODY>另页</BODY>"));
    // The spy has to exist before the page is opened, or the first load would be missing from the
    // counts below.
    QSignalSpy loads(view.get(), &QWebEngineView::loadFinished);
    // Each navigation the page asks for ends its own load, refused or not.
    const auto settled = [&loads](int count) {
        // The count is looked at before waiting because a load may have ended already, and wait
        // only notices signals still to come. If none arrives within a minute the test fails
        // instead of hanging.
        while (loads.count() < count)
            if (!loads.wait(60000))
                return false;
        return true;
    };
    ASSERT_TRUE(view->openPage(QStringLiteral("nav.htm")));
    // Two loads are the page itself and its refresh; the link makes three and the form four.
    ASSERT_TRUE(settled(2));
    script(QStringLiteral("document.querySelector('input').value = '三号楼'; document.querySelector('a').click();"));
    ASSERT_TRUE(settled(3));
    script(QStringLiteral("document.querySelector('form').submit();"));
    ASSERT_TRUE(settled(4));
    EXPECT_EQ(view->url(), HtmlView::urlOf(QStringLiteral("nav.htm")));
    const std::optional<QString> body = view->bodyHtml();
    ASSERT_TRUE(body.has_value());
    // The address alone would not reveal a reload of the same page. The typed value would be lost
    // by one, so finding it shows that the page stayed in place.
    EXPECT_TRUE(body->contains(QStringLiteral("通知正文")) && body->contains(QStringLiteral("value=\"三号楼\"")))
        << body->toStdString();
}

// What the user typed into each kind of field is in the HTML read back.
TEST_F(HtmlViewTest, TypedValuesAppearInTheHtml) {
    page(QStringLiteral("form.htm"),
         QStringLiteral("<BODY><INPUT id=a name=quyu value=\"\"><INPUT id=b type=checkbox name=ting>"
                        "<SELECT id=c name=cd> <OPTION value=1>轻微</OPTION><OPTION value=2>严重</OPTION></SELECT>"
                        "<TEXTAREA id=d name=sm></TEXTAREA></BODY>"));
    ASSERT_TRUE(view->openPage(QStringLiteral("form.htm")));
    // The user's typing changes the fields' live values, not the document.
    script(
        QStringLiteral("document.getElementById('a').value = '翠湖 3栋';"
                       "document.getElementById('b').checked = true;"
                       "document.getElementById('c').selectedIndex = 1;"
                       "document.getElementById('d').value = '上午9点至12点';"));
    // Setting a field's value by script leaves its markup as it was, here an empty value
    // attribute. The view has to write the live state into the HTML for the strings below to
    // appear. Index 1 is the second option, hence value 2.
    const auto body = view->bodyHtml();
    ASSERT_TRUE(body.has_value());
    for (const char* expected : {"value=\"翠湖 3栋\"", "checked=\"checked\"",
                                 "<option value=\"2\" selected=\"selected\">", ">上午9点至12点</textarea>"})
        EXPECT_TRUE(body->contains(QString::fromUtf8(expected))) << expected << "\n" << body->toStdString();
}

// The form of the old control's layout, read back through our engine (small
// letters, quoted values), freezes to the same fields.
TEST_F(HtmlViewTest, TheEnginesFormFreezesAlike) {
    // The text area holds CR LF, which an HTML parser turns into LF, so the two routes also reach
    // the freezer with different line breaks.
    const QString form = QStringLiteral(
        "<P><INPUT style=\"WIDTH: 80px\" value=\"甲方\" name=a></P><P><INPUT name=b value=12></P><P><INPUT name=c></P>"
        "<P><INPUT type=checkbox name=d></P><P><TEXTAREA style=\"FONT-SIZE: 12pt\" name=g>两 词\r\n第二行</TEXTAREA></P>"
        "<P><SELECT name=i> <OPTION value=甲>甲</OPTION><OPTION value=乙 selected>乙</OPTION></SELECT>后文</P>");
    page(QStringLiteral("form.htm"), QStringLiteral("<BODY>") + form + QStringLiteral("</BODY>"));
    ASSERT_TRUE(view->openPage(QStringLiteral("form.htm")));
    QString served = view->bodyHtml().value_or(QString());
    // Guards the comparison: without small-letter tags from the engine, both routes would test the
    // same layout.
    ASSERT_TRUE(served.contains(QStringLiteral("<input"))) << served.toStdString();
    const QString fromEngine = documents::FormFreezer().发送网页内容(served);
    QString own = form;
    const QString fromOld = documents::FormFreezer().发送网页内容(own);
    const QString area = QStringLiteral(
        "<P style=\"PADDING-BOTTOM: 1.5mm; PADDING-TOP: 1.5mm; BORDER-RIGHT-WIDTH: 0px; PADDING-LEFT: 1.5mm;"
        " PADDING-RIGHT: 1.5mm; WIDTH: 100%; FONT-SIZE: 12pt;\">两&nbsp;词<br />第二行<br /></P>");
    // Single fields are compared instead of whole pages, because the tags around them keep their
    // own letter case. The list's text is matched from ">" on, as its name is quoted on one route
    // and not on the other.
    for (const QString& frozen : {fromOld, fromEngine}) {
        SCOPED_TRACE(frozen.toStdString());
        for (const QString& field :
             {QStringLiteral("<SPAN style=\"WIDTH: 80px\">甲方</SPAN>"), QStringLiteral("<SPAN >12</SPAN>"),
              QStringLiteral("<SPAN ></SPAN>"), area, QStringLiteral("> 乙</SPAN>后文")})
            EXPECT_TRUE(frozen.contains(field)) << field.toStdString();
        EXPECT_TRUE(frozen.contains(QStringLiteral("type=checkbox"), Qt::CaseInsensitive) ||
                    frozen.contains(QStringLiteral("type=\"checkbox\"")));
        EXPECT_FALSE(frozen.contains(QStringLiteral("<SELECT"), Qt::CaseInsensitive));
    }
}

// On the sent page the chosen radio button is the one marked, a password
// shows as dots and a hidden field's value is not seen.
TEST_F(HtmlViewTest, TheSentPageShowsTheChoiceAndNoHiddenValues) {
    // Neither radio button is chosen in the source, so the mark found later can only come from the
    // choice made by script.
    page(QStringLiteral("form.htm"),
         QStringLiteral("<BODY><P>维修<INPUT type=radio value=是 name=r>是<INPUT type=radio value=否 name=r>否</P>"
                        "<P><INPUT type=password name=p><INPUT type=hidden value=内部码 name=k></P></BODY>"));
    ASSERT_TRUE(view->openPage(QStringLiteral("form.htm")));
    script(
        QStringLiteral("document.querySelectorAll('input')[1].checked = true;"
                       "document.querySelector('input[name=p]').value = 'ab12';"));
    QString served = view->bodyHtml().value_or(QString());
    // The frozen HTML is opened as a page again, so the checks below see what a reader of it would
    // see, not just its markup.
    page(QStringLiteral("sent.htm"),
         QStringLiteral("<BODY>") + documents::FormFreezer().发送网页内容(served) + QStringLiteral("</BODY>"));
    ASSERT_TRUE(view->openPage(QStringLiteral("sent.htm")));
    EXPECT_EQ(script(QStringLiteral("Array.from(document.querySelectorAll('input[type=radio]'))"
                                    ".map(e => e.value + (e.checked ? '*' : '')).join()"))
                  .toString(),
              QStringLiteral("是,否*"));
    // The text "ab12" gives four dots. Buttons and hidden fields add nothing to innerText, so the
    // hidden value would show up here only if freezing had turned it into text.
    EXPECT_EQ(script(QStringLiteral("document.body.innerText")).toString(), QStringLiteral("维修是否\n\n●●●●"));
}

// The printed file is turned back into text by an outside program, and the test is skipped where
// that is not installed.
TEST_F(HtmlViewTest, PrintsThePageToPdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    page(QStringLiteral("print.htm"), QStringLiteral("<BODY><H2>停水通知</H2><P>翠湖花园3栋</P></BODY>"));
    ASSERT_TRUE(view->openPage(QStringLiteral("print.htm")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    ASSERT_TRUE(view->printTo(printer));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("page.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    // Blanks are removed because the extracted text may have gaps between characters. Line breaks
    // stay, so each phrase must still be found on one line.
    const QString shown = QString::fromUtf8(text.readAllStandardOutput()).remove(u' ');
    EXPECT_TRUE(shown.contains(QStringLiteral("停水通知")) && shown.contains(QStringLiteral("翠湖花园3栋")))
        << shown.toStdString();
}
