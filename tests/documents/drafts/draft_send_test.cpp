#include <QLineEdit>

#include "db/schema.h"
#include "documents/drafts/draft_save_fixture.h"
#include "documents/drafts/draft_store.h"
#include "documents/drafts/send_page.h"
#include "documents/drafts/send_store.h"
#include "documents/html_view.h"
#include "platform/clock.h"
#include "platform/rich_text_box.h"

namespace testsupport {

using documents::frmXZ文件草稿箱New;
using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

const QString kNoTarget = QStringLiteral("您没有确定发送对象，请定义流转路径");
const QString kSent = QStringLiteral("发送成功！");
const QString kDelivery = QStringLiteral(
    "SELECT 部门, 岗位, 顺序, 是否主送, 是否查阅, 盖章环节, 送达时间, CzyDH, updatedate FROM XZ文件流转情况 ORDER BY ID");

// The notice goes to three posts in parallel and its seal 公章 is kept by
// P1 of D1; the request gets a third step. A circular (PH, no seal, parallel)
// has a page with every sending placeholder and form fields.
const QString kSendExtra = QStringLiteral(
    "INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号, 需要回复) VALUES"
    " ('TZ', 'D1', 'P1', 1, 1), ('TZ', 'D1', 'P2', 2, 0), ('TZ', 'D2', 'P3', 3, 1), ('QS', 'D3', 'P4', 3, 1),"
    " ('PH', 'D1', 'P2', 1, 1);"
    "UPDATE XZ印章设置 SET 部门 = 'D1', 岗位 = 'P1' WHERE 名称 = '公章';"
    "INSERT INTO XZ文件名称 (ID, 文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 印章名称, 审批文件, 修改路径)"
    " VALUES (15, 'PH', '发文', '01', '单级', 0, 0, NULL, 0, 1);"
    "INSERT INTO 编码规则 (编号, 名称, 文头, 是否部门简称, 是否含年, 是否含月, 流水号位数) VALUES"
    " ('PH', '发文', 'PH', 0, 0, 0, 3);"
    "INSERT INTO XZ文件模板 (ID, 行政文件ID, 文件编号, 模板标题, 模板文件类型, 模板内容) VALUES (5, 15, 'PH', '发文.htm',"
    " 'HTML', '<HTML><BODY><P>《标题》|《拟稿人》|《拟稿日期》|《发送日期》|《拟稿人Eng》|《拟稿部门》|《拟稿岗位》|"
    "《到期日期》|《紧急程度》|《附件数量》|《审批部门》|《审批岗位》|《审批人》|《审批人Eng》|《标题》</P>"
    "<P><INPUT name=q style=\"WIDTH: 80px\" value=\"\"></P><P><SELECT name=s> <OPTION value=甲>甲</OPTION>"
    "<OPTION value=乙>乙</OPTION></SELECT></P><P><TEXTAREA name=t></TEXTAREA></P></BODY></HTML>');");

}  // namespace

class DraftSendTest : public DraftSaveTest {
protected:
    DraftSendTest() : DraftSaveTest(kSendExtra) {}

    static void send(QWidget* w) { click(w, "Label4(2)"); }
    // A notice ready to send: due today, without its unedited templates.
    frmXZ文件草稿箱New* notice(const QString& mode = QStringLiteral("异常处理")) {
        database.run(QStringLiteral("DELETE FROM XZ文件附件模板;"));
        frmXZ文件草稿箱New* w = draft(QStringLiteral("11 CK"), QStringLiteral("停水"), mode);
        type(w, "Text2(5)", QStringLiteral("2026-03-18"));
        return w;
    }
    // The seal box of the seal panel given `text`.
    static void seal(QWidget* w, const QString& text) {
        click(w, "Label1(38)");
        retype(w, "Text11", text);
    }
    static QString sentColumns(const QString& number) {
        return rowsOf(QStringLiteral("SELECT 是否发送, 发送日期 FROM XZ文件记录 WHERE 编号 = ?"), {number}).value(0);
    }
    static QString modifiedText(const QString& number) {
        return documents::StoredText(
            *db::scalar(QStringLiteral("SELECT 文件修改内容 FROM XZ文件记录 WHERE 编号 = ?"), {number}));
    }
};

// The checks run in their order, the routing path first; each stops the send
// before anything is written.
TEST_F(DraftSendTest, ChecksStopTheSendInOrder) {
    struct Case {
        const char* name;
        const char* node;
        std::function<void(frmXZ文件草稿箱New*)> arrange;
        const char* message;
    };
    const auto retitle = [](const char* box, const char* text) {
        return [box, text](frmXZ文件草稿箱New* w) { retype(w, box, QString::fromUtf8(text)); };
    };
    // A box the pickers fill, left empty.
    const auto emptied = [](const char* box) {
        return [box](frmXZ文件草稿箱New* w) { child<QLineEdit>(w, box)->clear(); };
    };
    const std::vector<Case> cases = {
        {"no path before the title", "13 CK", retitle("Text2(0)", ""), "您没有确定发送对象，请定义流转路径"},
        {"type", "12 CK", [](frmXZ文件草稿箱New* w) { clickNode(w, "TreeView2", QStringLiteral("2 K")); },
         "请选择文件类型！"},
        {"title", "12 CK", retitle("Text2(0)", " "), "请填写文件标题！"},
        {"content", "12 CK", [](frmXZ文件草稿箱New* w) { child<platform::RichTextBox>(w, "Text3")->clear(); },
         "请填写文件内容！"},
        {"drafted", "12 CK", retitle("Text2(2)", "2026-02-30"), "拟稿日期非法"},
        {"due", "12 CK", retitle("Text2(5)", "明天"), "到期日期非法"},
        {"past", "12 CK", retitle("Text2(5)", "2026-03-17"), "到期日期不能小于当前日期！"},
        {"notice without due", "11 CK", [](frmXZ文件草稿箱New*) {}, "必须输入到期日期"},
        {"department", "12 CK", emptied("Text2(3)"), "请选择所属部门！"},
        {"post", "12 CK", emptied("Text2(4)"), "请选择所属岗位！"},
        {"urgency", "12 CK", retitle("Text2(6)", ""), "请选择紧急程度"},
        {"unedited template", "11 CK", retitle("Text2(5)", "2026-03-18"), "请编辑停水范本.doc文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmXZ文件草稿箱New* w = draft(QString::fromUtf8(c.node));
        c.arrange(w);
        messages.expect(QString::fromUtf8(c.message));
        const qsizetype before = messages.shown().size();
        send(w);
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(messages.shown().size(), before + 1) << messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(count("XZ文件记录"), 0);
        EXPECT_EQ(count("XZ文件流转情况"), 0);
        // A draft left as it was filled closes unasked.
        if (!w->UnsavedWork().isEmpty())
            messages.expect(kUnsavedDraft, MsgAnswer::No);
        app::CloseWindow(w);
        settle();
    }
}

// A window of a drafter (empty mode) asks the seal questions at sending and
// again in the save; a No to the save's stops everything.
TEST_F(DraftSendTest, SealQuestionsAreAskedTwice) {
    const QString review = QStringLiteral(
        "通知或公告如需加盖公章印章，发送后将先由印章管理人进行审核，同意后才发送到其他人处？\r\n是否继续保存？");
    frmXZ文件草稿箱New* w = notice(QString());
    messages.expect(review, MsgAnswer::Yes).expect(review, MsgAnswer::No);
    send(w);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(count("XZ文件记录"), 0);
    EXPECT_EQ(count("XZ文件流转情况"), 0);

    seal(w, QStringLiteral("财务章"));
    const QString other = QStringLiteral("你选择加盖财务章这个印章？(设置为公章印章)");
    messages.expect(other, MsgAnswer::No);
    send(w);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(count("XZ文件记录"), 0);
}

// A notice with a seal goes to the seal's keeper alone; the window closes
// and hands the number back as drafted, to be submitted.
TEST_F(DraftSendTest, ASealedNoticeGoesToItsKeeper) {
    frmXZ文件草稿箱New* w = notice();
    messages.expect(kSent);
    send(w);
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(messages.shown().last().icon, MsgIcon::None);
    EXPECT_EQ(rowsOf(kDelivery), QStringList{"D1|P1|-1|1|0|1|2026-03-18 10:20:30|<null>|<null>"});
    const QString number = QStringLiteral("TZ2026-000001");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT DISTINCT 文件ID FROM XZ文件流转情况")),
              rowsOf(QStringLiteral("SELECT UniqueID FROM XZ文件记录 WHERE 编号 = ?"), {number}));
    EXPECT_EQ(sentColumns(number), QStringLiteral("1|2026-03-18 10:20:30"));
    settle();
    EXPECT_EQ(handBacks, 1);
    EXPECT_EQ(handedBack.caption,
              QStringLiteral("文件起草完成。文件编号：") + number + QStringLiteral(" 请及时提交上级"));
    EXPECT_TRUE(handedBack.tag.isEmpty());
}

// A seal no longer in use: the draft is saved, not sent, and stays open.
TEST_F(DraftSendTest, AVoidedSealFails) {
    frmXZ文件草稿箱New* w = notice();
    seal(w, QStringLiteral("旧章"));
    messages.expect(QStringLiteral("你所要加盖的旧章印章未找到，可能已经被终止使用了，请选择新的印章。"))
        .expect(QStringLiteral("发送失败！"));
    send(w);
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(count("XZ文件记录"), 1);
    EXPECT_EQ(sentColumns(QStringLiteral("TZ2026-000001")), QStringLiteral("0|<null>"));
    EXPECT_EQ(count("XZ文件流转情况"), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(handBacks, 0);
}

// Without a seal review every step of a parallel path gets its row with its
// own reply flag; a step-by-step path only its first step. Rich text is sent
// as saved.
TEST_F(DraftSendTest, PathRowsFollowTheFlowForm) {
    frmXZ文件草稿箱New* w = notice();
    seal(w, QString());
    messages.expect(kSent);
    send(w);
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(rowsOf(kDelivery), (QStringList{"D1|P1|0|1|0|<null>|2026-03-18 10:20:30|1001|2026-03-18 00:00:00",
                                              "D1|P2|0|0|0|<null>|2026-03-18 10:20:30|1001|2026-03-18 00:00:00",
                                              "D2|P3|0|1|0|<null>|2026-03-18 10:20:30|1001|2026-03-18 00:00:00"}));
    settle();
    EXPECT_EQ(handedBack.caption, QStringLiteral("文件起草完成，并已经上传。文件编号：TZ2026-000001"));
    EXPECT_EQ(handedBack.tag, QStringLiteral("OK"));

    database.run(QStringLiteral("DELETE FROM XZ文件流转情况;"));
    w = draft(QStringLiteral("12 CK"));
    messages.expect(kSent);
    send(w);
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 部门, 岗位, 顺序, 是否主送 FROM XZ文件流转情况")),
              QStringList{"D1|P2|1|1"});
    const QString number = QStringLiteral("QSWY202603-000001");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM XZ文件记录 WHERE 编号 = ? AND 是否发送 = 1"
                                    " AND 文件修改内容 = 文件内容"),
                     {number}),
              QStringList{"1"});
}

// A save that stops sends nothing.
TEST_F(DraftSendTest, ASaveThatFailsSendsNothing) {
    database.run(QStringLiteral("INSERT INTO XZ文件记录 (编号, 文头, 流水号) VALUES ('QS-a', 'QS', 32767);"));
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
    messages.expect(QStringLiteral("文头QS的流水号已经用完，无法生成新的文件编号，保存失败"));
    send(w);
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(count("XZ文件流转情况"), 0);
    EXPECT_TRUE(w->isVisible());
}

// A send whose sent mark changes no row (here the database turns it away)
// delivers nothing and says it failed.
TEST_F(DraftSendTest, ASendThatMarksNoRowDeliversNothing) {
    database.run(
        QStringLiteral("CREATE TRIGGER 不发 BEFORE UPDATE OF 是否发送 ON XZ文件记录"
                       " WHEN NEW.是否发送 = 1 BEGIN SELECT RAISE(IGNORE); END;"));
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
    messages.expect(QStringLiteral("发送失败！"));
    send(w);
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(sentColumns(QStringLiteral("QSWY202603-000001")), QStringLiteral("0|<null>"));
    EXPECT_EQ(count("XZ文件流转情况"), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->DocumentSent);
}

// The page is filled and frozen before the send's transaction opens: other
// users can save meanwhile, however long a large form takes.
TEST_F(DraftSendTest, NoLockIsHeldWhileThePageFreezes) {
    database.run(
        QStringLiteral("INSERT INTO XZ文件记录 (UniqueID, 编号, 模板类型, 文件内容, 是否发送) VALUES"
                       " (9, 'PH-9', 'HTML', '<P><INPUT value=甲></P>', 0), (10, 'PH-10', 'HTML', NULL, 0);"));
    documents::DocumentSend send;
    send.documentId = 9;
    send.html = true;
    send.fill = [](const QString& stored) { return stored; };
    db::Status otherSave;
    send.freeze = [&](QString& page) {
        // A second connection without a busy time-out: a held lock fails it at once.
        otherSave = db::runSqliteScriptTexts(
            database.path(), {QStringLiteral("UPDATE XZ文件记录 SET 文件标题 = '他人' WHERE UniqueID = 10;")});
        return documents::FormFreezer().发送网页内容(page);
    };
    send.rows = {{QStringLiteral("D1"), QStringLiteral("P2"), 0, 1, false}};
    send.staffNo = QStringLiteral("1001");
    send.now = platform::Clock::now();
    const db::Result<documents::SendOutcome> sent = documents::StoreSend(send);
    ASSERT_TRUE(sent) << sent.error().description.toStdString();
    EXPECT_EQ(*sent, documents::SendOutcome::Sent);
    EXPECT_TRUE(otherSave.ok()) << otherSave.error().description.toStdString();
    EXPECT_EQ(storedText(QStringLiteral("PH-9")), QStringLiteral("<P><SPAN >甲</SPAN></P>"));
    EXPECT_EQ(count("XZ文件流转情况"), 1);
}

// An HTML document keeps its filled live page as 文件修改内容 and is
// distributed frozen; every placeholder is filled, as text, each time it
// occurs.
TEST_F(DraftSendTest, AnHtmlDocumentIsFilledAndFrozen) {
    frmXZ文件草稿箱New* w = draft(QStringLiteral("15 CK"), QStringLiteral("<b>停水</b>"));
    auto* view = child<documents::HtmlView>(w, "WebBrowser1");
    ASSERT_TRUE(
        view->runScript(QStringLiteral("document.querySelector('input[name=q]').value = '三号楼';"
                                       "document.querySelector('select').value = '乙';"
                                       "document.querySelector('textarea').value = '第一 行\\n第二行'; true")));
    messages.expect(kSent);
    send(w);
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    const QString number = QStringLiteral("PH-001");
    const QString title = QStringLiteral("&lt;b&gt;停水&lt;/b&gt;");
    const QString live = modifiedText(number);
    EXPECT_TRUE(live.contains(title +
                              QStringLiteral("|张伟|2026-03-18|2026-03-18 10:20:30|Wei Zhang|物业 服务部|客服||"
                                             "紧急|0件|||||") +
                              title))
        << live.toStdString();
    EXPECT_TRUE(live.contains(QStringLiteral("<input")) && live.contains(QStringLiteral("<select")));
    const QString frozen = storedText(number);
    EXPECT_FALSE(frozen.contains(QStringLiteral("<input"), Qt::CaseInsensitive)) << frozen.toStdString();
    EXPECT_FALSE(frozen.contains(QStringLiteral("<select"), Qt::CaseInsensitive));
    EXPECT_FALSE(frozen.contains(QStringLiteral("<textarea"), Qt::CaseInsensitive));
    EXPECT_TRUE(frozen.contains(QStringLiteral("<SPAN style=\"WIDTH: 80px\">三号楼</SPAN>"))) << frozen.toStdString();
    EXPECT_TRUE(frozen.contains(QStringLiteral("<SPAN name=\"s\"> 乙</SPAN>")));
    EXPECT_TRUE(frozen.contains(QStringLiteral("<P >第一&nbsp;行<br />第二行<br /></P>")));
    EXPECT_TRUE(frozen.contains(title));
}

}  // namespace testsupport
