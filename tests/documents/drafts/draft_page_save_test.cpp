#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <functional>

#include "documents/drafts/draft_save_fixture.h"
#include "documents/html_view.h"

namespace testsupport {

using documents::frmXZ文件草稿箱New;
using platform::MsgAnswer;

namespace {
const QString kPng = QStringLiteral(
    "X'89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001049444154789c63f8cfc000440c100a001fee03"
    "fd8b5f14d40000000049454e44ae426082'");

// A circular (FW, no seal) whose page carries the number three times, a
// field, one picture used twice in small letters and one outside the folder.
const QString kCircular =
    QStringLiteral(
        "INSERT INTO XZ文件名称 (ID, 文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 印章名称, 审批文件,"
        " 修改路径) VALUES (14, 'FW', '发文', '01', NULL, 0, 0, NULL, 0, 1);"
        "INSERT INTO 编码规则 (编号, 名称, 文头, 是否部门简称, 是否含年, 是否含月, 流水号位数) VALUES"
        " ('FW', '发文', 'FW', 0, 0, 0, 4);"
        "INSERT INTO 编码规则 (编号, 名称, 文头) VALUES ('XX', '占位', 'XX');"
        "INSERT INTO XZ文件模板 (ID, 行政文件ID, 文件编号, 模板标题, 模板文件类型, 模板内容) VALUES (3, 14, 'FW',"
        " '发文.htm', 'HTML', '<HTML><BODY><P>《编号自动生成》</P><P>文号《编号自动生成》/《编号自动生成》</P>"
        "<P><INPUT name=q value=\"\"></P><img src=\"fileimg/a.png\"><IMG SRC=\"fileimg/a.png\">"
        "<IMG src=\"/etc/hostname\"></BODY></HTML>');"
        "INSERT INTO XZ文件模板图片 (TemplatID, ImageName, Image) VALUES (3, 'fileimg/a.png', ") +
    kPng + QStringLiteral(");");
QString FieldValue(documents::HtmlView* view) {
    return view->runScript(QStringLiteral("document.querySelector('input[name=q]').value"))
        .value_or(QVariant())
        .toString();
}

// The page's field typed as a user does: clicked into, then keys.
void TypeIntoField(documents::HtmlView* view, const QString& text) {
    ASSERT_TRUE(view->runScript(QStringLiteral("document.querySelector('input[name=q]').focus(); true")));
    view->setFocus();
    QWidget* keys = view->focusProxy() ? view->focusProxy() : view;
    QTest::keyClicks(keys, text);
    // The keys reach the page through the engine's own process.
    for (int i = 0; i < 100 && FieldValue(view) != text; ++i)
        QTest::qWait(20);
    ASSERT_EQ(FieldValue(view), text);
}
}  // namespace

class DraftPageSaveTest : public DraftSaveTest {
protected:
    DraftPageSaveTest() : DraftSaveTest(kCircular) {}
};

// The page with typed values and its number is stored, written under the
// title and number, and shown; each picture reference gives a row, only
// pictures of the template folder with their bytes.
TEST_F(DraftPageSaveTest, APageIsStoredWithItsPictures) {
    frmXZ文件草稿箱New* w = draft(QStringLiteral("14 CK"), QStringLiteral(" 通知 "), QString());
    auto* view = child<documents::HtmlView>(w, "WebBrowser1");
    ASSERT_TRUE(view->runScript(QStringLiteral("document.querySelector('input[name=q]').value = '三号楼'; true")));
    messages.expect(kNoPath, MsgAnswer::Yes);
    save(w);
    EXPECT_TRUE(messages.done());
    const QString number = QStringLiteral("FW-0001");
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：FW-0001"));
    const QString stored = storedText(number);
    EXPECT_EQ(stored.count(number), 3) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("《编号自动生成》")));
    EXPECT_TRUE(stored.contains(QStringLiteral("三号楼")));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 模板类型, 文件标题 FROM XZ文件记录")), QStringList{"HTML|通知"});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ImageName, CASE WHEN Image IS NULL THEN 0 ELSE 1 END FROM XZ文件记录图片"
                                    " ORDER BY ID")),
              (QStringList{"fileimg/a.png|1", "fileimg/a.png|1", "/etc/hostname|0"}));
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT Image FROM XZ文件记录图片 WHERE ID = 1"))->toByteArray().size(), 73);
    QFile page(QDir(work.path()).filePath(QStringLiteral("HTMLTemplate/通知FW-0001.Html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(number));
    EXPECT_TRUE(view->url().toString().endsWith(QStringLiteral("FW-0001.Html")));

    // A re-save replaces the pictures.
    messages.expect(kNoPath, MsgAnswer::Yes);
    save(w);
    EXPECT_EQ(count("XZ文件记录图片"), 3);
}

// What is typed into the page's form is the draft's work: 退出, 新草稿,
// another name and a document the opener names ask first; 是 stores the
// page as the save does, 否 drops it, 取消 keeps the window and the typing.
// Right after a save, or with the page as filled, nothing is asked.
TEST_F(DraftPageSaveTest, TypingInThePageIsAskedAbout) {
    // Another stored document for the opener to name.
    frmXZ文件草稿箱New* other = draft(QStringLiteral("14 CK"), QStringLiteral("其他"), QString());
    messages.expect(kNoPath, MsgAnswer::Yes);
    save(other);
    app::CloseWindow(other);
    settle();
    const QString mine = QStringLiteral("FW-0002");
    struct Action {
        const char* name;
        std::function<void(frmXZ文件草稿箱New*)> act;
        std::function<bool(frmXZ文件草稿箱New*)> wentOn;
    };
    const Action actions[] = {
        {"退出", [](auto* w) { click(w, "Label4(4)"); }, [](auto* w) { return w == nullptr; }},
        {"新草稿", [](auto* w) { click(w, "Label4(0)"); },
         [](auto* w) { return text(w, "Label13(1)") == QStringLiteral("文号：保存时自动获得"); }},
        {"another name", [](auto* w) { clickNode(w, "TreeView2", QStringLiteral("11 CK")); },
         [](auto* w) { return text(w, "Label13(0)") == QStringLiteral("文件编号：TZ"); }},
        {"the opener's document",
         [this](auto*) {
             openOtherWindows();
             openDrafts(QStringLiteral("异常处理|FW-0001"));
         },
         [](auto* w) { return text(w, "Label13(1)") == QStringLiteral("文号：FW-0001"); }},
    };
    for (const Action& a : actions) {
        for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::No, MsgAnswer::Yes}) {
            SCOPED_TRACE(std::string(a.name) + " answered " + std::to_string(int(answer)));
            database.run(QStringLiteral("DELETE FROM XZ文件记录 WHERE 编号 <> 'FW-0001';"));
            QPointer<frmXZ文件草稿箱New> w = draft(QStringLiteral("14 CK"), QStringLiteral("通知"), QString());
            messages.expect(kNoPath, MsgAnswer::Yes);
            save(w);
            ASSERT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：") + mine);
            auto* view = child<documents::HtmlView>(w, "WebBrowser1");
            TypeIntoField(view, QStringLiteral("3-101"));
            messages.expect(kUnsavedDraft, answer);
            if (answer == MsgAnswer::Yes)
                messages.expect(kNoPath, MsgAnswer::Yes);
            a.act(w);
            settle();
            EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
            EXPECT_EQ(storedText(mine).contains(QStringLiteral("3-101")), answer == MsgAnswer::Yes);
            EXPECT_EQ(count("XZ文件记录"), 2);
            if (answer == MsgAnswer::Cancel) {
                ASSERT_FALSE(w.isNull());
                EXPECT_FALSE(a.wentOn(w));
                EXPECT_EQ(FieldValue(view), QStringLiteral("3-101"));
            } else {
                EXPECT_TRUE(a.wentOn(w));
            }
            if (w) {
                if (answer == MsgAnswer::Cancel)
                    messages.expect(kUnsavedDraft, MsgAnswer::No);
                app::CloseWindow(w);
                settle();
            }
        }
        // With the page as saved, the same action asks nothing.
        SCOPED_TRACE(std::string(a.name) + " unchanged");
        database.run(QStringLiteral("DELETE FROM XZ文件记录 WHERE 编号 <> 'FW-0001';"));
        QPointer<frmXZ文件草稿箱New> w = draft(QStringLiteral("14 CK"), QStringLiteral("通知"), QString());
        messages.expect(kNoPath, MsgAnswer::Yes);
        save(w);
        a.act(w);
        settle();
        EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
        EXPECT_TRUE(a.wentOn(w));
        if (w) {
            app::CloseWindow(w);
            settle();
        }
    }
}

// A template cannot take the page away: its refresh is refused and the save
// stores the template's page, without pictures of any other. A page the view
// could not show (its file leads out of the folder) is never stored.
TEST_F(DraftPageSaveTest, OnlyTheDocumentsPageIsStored) {
    database.run(QStringLiteral(
        "UPDATE XZ文件模板 SET 模板内容 = '<HTML><HEAD><META http-equiv=refresh content=\"0;url=http://127.0.0.1:9/\">"
        "</HEAD><BODY><P>通知正文</P></BODY></HTML>' WHERE ID = 3;"));
    frmXZ文件草稿箱New* w = openDrafts(QString());
    auto* view = child<documents::HtmlView>(w, "WebBrowser1");
    QSignalSpy loads(view, &QWebEngineView::loadFinished);
    clickNode(w, "TreeView2", QStringLiteral("14 CK"));
    type(w, "Text2(0)", QStringLiteral("通知"));
    // The refresh, refused or not, ends a load of its own after the page's.
    while (loads.count() < 2)
        ASSERT_TRUE(loads.wait(60000));
    messages.expect(kNoPath, MsgAnswer::Yes);
    save(w);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(storedText(QStringLiteral("FW-0001")).trimmed(), QStringLiteral("<p>通知正文</p>"));
    EXPECT_EQ(count("XZ文件记录图片"), 0);
    app::CloseWindow(w);
    settle();

    const QString outside = file(QStringLiteral("外.htm"));
    const QString served = work.filePath(QStringLiteral("HTMLTemplate/发文.htm"));
    QFile::remove(served);
    ASSERT_TRUE(QFile::link(outside, served));
    w = draft(QStringLiteral("14 CK"), QStringLiteral("通知"), QString());
    messages.expect(kNoPath, MsgAnswer::Yes).expect(QStringLiteral("未能读取文件内容，保存失败"));
    save(w);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(count("XZ文件记录"), 1);
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：保存时自动获得"));
}

// A page that does not answer in time (here busy with a long script) stops
// the save with the page-read message: no empty page is stored.
TEST_F(DraftPageSaveTest, APageReadThatTimesOutStopsTheSave) {
    frmXZ文件草稿箱New* w = draft(QStringLiteral("14 CK"), QStringLiteral("通知"), QString());
    auto* view = child<documents::HtmlView>(w, "WebBrowser1");
    // Busy for longer than a read waits; it starts before the save's read is asked.
    view->page()->runJavaScript(QStringLiteral("for (const t = Date.now(); Date.now() - t < 12000;) {}"),
                                QWebEngineScript::ApplicationWorld);
    messages.expect(kNoPath, MsgAnswer::Yes).expect(QStringLiteral("未能读取文件内容，保存失败"));
    save(w);
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(count("XZ文件记录"), 0);
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：保存时自动获得"));
    // The page answers again once the script is done.
    EXPECT_TRUE(view->runScript(QStringLiteral("true"), 60000));
}

// A forwarded draft copies the pictures of its source at every save, beside
// those it has.
TEST_F(DraftPageSaveTest, AForwardedDraftCopiesPictures) {
    database.run(QStringLiteral("INSERT INTO XZ文件记录 (UniqueID, 编号, 文头, 流水号) VALUES (50, 'SRC-1', 'XX', 1);"
                                "INSERT INTO XZ文件记录图片 (FileID, ImageName, Image) VALUES (50, 'fileimg/s.png', ") +
                 kPng + QStringLiteral(");"));
    frmXZ文件草稿箱New* w = draft(QStringLiteral("14 CK"), QStringLiteral("转发"), QStringLiteral("转发文件"));
    w->ForwardedNumber = QStringLiteral("SRC-1");
    messages.expect(kNoPath, MsgAnswer::Yes).expect(kNoPath, MsgAnswer::Yes);
    save(w);
    save(w);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ImageName FROM XZ文件记录图片 WHERE FileID <> 50")),
              (QStringList{"fileimg/s.png", "fileimg/s.png"}));
}

}  // namespace testsupport
