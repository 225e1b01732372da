#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>

#include "documents/drafts/draft_save_fixture.h"
#include "documents/html_view.h"
#include "platform/flex_grid.h"
#include "platform/rich_text_box.h"
#include "platform/tree_view.h"

namespace testsupport {

using documents::frmXZ文件草稿箱New;
using platform::MsgAnswer;

namespace {

// A rich-text request without template type, due date or drafting date, to
// D1's post P2 in parallel with two steps, an attachment and a recipient;
// two pages sent once, the second saved again since; a free document; two
// documents whose first step is a department head's approval.
const QString kStored = QStringLiteral(
    "INSERT INTO XZ文件记录 (UniqueID, 编号, 文头, 文件类型, 文件标题, 模板类型, 文件内容, 文件修改内容, 部门, 岗位,"
    " 审批文件, 流转类型, 允许修改, 印章名称, 拟稿日期, 到期日期, 紧急程度, 收件岗位, 是否发送) VALUES"
    " (1, 'QS-1', 'QS', 'QS', '整改', NULL, '{\\rtf1\\ansi 整改内容}', NULL, 'D1', 'P2', 1, '单级', 1, NULL, NULL, NULL,"
    " '一般', 'P1', 0),"
    " (2, 'TZ-1', 'TZ', 'TZ', '停水', 'HTML', '<P>冻结页</P>', '<P>活页</P>', 'D2', 'P3', 0, '多级', 0, '公章',"
    " '2026-03-01 00:00:00', '2026-03-20 00:00:00', '紧急', NULL, 1),"
    " (3, 'TZ-2', 'TZ', 'TZ', '停水', 'HTML', '<P>新存页</P>', '<P>活页</P>', 'D2', 'P3', 0, NULL, 0, NULL, NULL, NULL,"
    " NULL, NULL, 0),"
    " (4, 'ZD-1', 'ZD', '自定义文件', '自由', 'RTF', NULL, NULL, 'D2', 'P3', 0, NULL, 0, NULL, NULL, NULL, NULL, NULL, 0),"
    " (5, 'HD-1', 'QS', 'QS', '请示', 'RTF', NULL, NULL, 'D2', 'P3', 0, '多级', 0, NULL, NULL, NULL, '一般', NULL, 0),"
    " (6, 'HD-2', 'QS', 'QS', '请示', 'RTF', NULL, NULL, 'D2', 'P3', 0, '多级', 0, NULL, NULL, NULL, '一般', NULL, 0);"
    "INSERT INTO XZ文件流转路径 (文件ID, 部门, 岗位, 顺序, 是否主送, 显示收件人, 部门主管审批) VALUES"
    " (1, 'D1', 'P2', 0, 1, 1, 0), (1, 'D2', 'P3', 0, 0, 1, 0), (5, 'D2', 'Z', 1, 1, 1, 1), (6, 'D1', 'P1', 1, 1, 1, 1);"
    "INSERT INTO XZ文件附件 (行政文件ID, 附件标题, 扩展名, 附件内容) VALUES (1, '清单', 'txt', X'31');");

}  // namespace

class DraftLoadTest : public DraftSaveTest {
protected:
    DraftLoadTest() : DraftSaveTest(kStored) {}
};

// The second "|" piece names the document; its columns fill the window, the
// name is fixed and the number kept for the next save.
TEST_F(DraftLoadTest, ARichTextDocumentFillsTheWindow) {
    frmXZ文件草稿箱New* w = openDrafts(QStringLiteral("异常处理|QS-1|旧"));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(text(w, "Label24"), QStringLiteral("模板格式：RTF格式"));
    EXPECT_EQ(child<platform::RichTextBox>(w, "Text3")->toPlainText(), QStringLiteral("整改内容"));
    EXPECT_EQ(text(w, "Text2(0)"), QStringLiteral("整改"));
    EXPECT_EQ(text(w, "Text2(3)"), QStringLiteral("工程部"));
    EXPECT_EQ(text(w, "Text2(4)"), QStringLiteral("工程员"));
    EXPECT_EQ(text(w, "Text2(2)"), QStringLiteral("2026-03-18"));
    EXPECT_EQ(text(w, "Text2(5)"), QString()) << "no deadline is invented";
    EXPECT_EQ(text(w, "Text2(6)"), QStringLiteral("一般"));
    EXPECT_TRUE(child<QCheckBox>(w, "Check5")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(w, "Check8")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option3(1)")->isChecked()) << "单级 is parallel";
    auto* tree = child<platform::KeyedTree>(w, "TreeView2");
    EXPECT_EQ(tree->selectedKey(), QStringLiteral("12 CK"));
    EXPECT_FALSE(tree->isEnabled());
    EXPECT_EQ(text(w, "Label13(0)"), QStringLiteral("文件编号：QS"));
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：QS-1"));
    EXPECT_EQ(text(w, "Text1(4)"), QStringLiteral("工程 主管"));
    EXPECT_EQ(gridRows(attachments(w), 2), QStringList{"|清单.txt|浏览"})
        << gridRows(attachments(w)).join(u'\n').toStdString();
    EXPECT_EQ(steps(w), (QStringList{"工程员", "客服"}));

    // A save keeps the stored row and a Null due date stays Null.
    save(w);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 编号, 到期日期, 模板类型 FROM XZ文件记录 WHERE UniqueID = 1")),
              QStringList{"QS-1|<null>|RTF"});
}

// A sent page shows its live form until it is saved again; sending a loaded
// document again adds a further set of rows.
TEST_F(DraftLoadTest, APageShowsItsLiveFormOnlyWhileSent) {
    struct Case {
        const char* number;
        const char* shown;
    };
    for (const Case& c : {Case{"TZ-1", "活页"}, Case{"TZ-2", "新存页"}}) {
        SCOPED_TRACE(c.number);
        frmXZ文件草稿箱New* w = openDrafts(QStringLiteral("异常处理|") + QString::fromUtf8(c.number));
        EXPECT_EQ(text(w, "Label24"), QStringLiteral("模板格式：HTML格式"));
        QFile page(QDir(work.path()).filePath(QStringLiteral("HTMLTemplate/关联拟稿.Html")));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(page.readAll()), QStringLiteral("<P>") + QString::fromUtf8(c.shown) + "</P>");
        auto* view = child<documents::HtmlView>(w, "WebBrowser1");
        EXPECT_EQ(view->runScript(QStringLiteral("document.body.innerText"))->toString(), QString::fromUtf8(c.shown));
        app::CloseWindow(w);
        settle();
    }
}

TEST_F(DraftLoadTest, SendingTwiceLeavesTwoSetsOfRows) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        frmXZ文件草稿箱New* w = openDrafts(QStringLiteral("异常处理|QS-1"));
        messages.expect(QStringLiteral("发送成功！"));
        click(w, "Label4(2)");
        EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
        settle();
        EXPECT_EQ(count("XZ文件流转情况"), 2 * round);
    }
}

// A window opened on a draft before another user sent it (and perhaps saved
// it again since) neither saves nor sends it: the user is told, the sent
// document keeps its content and mark, and it gets no second set of rows.
TEST_F(DraftLoadTest, AWindowReadBeforeAnotherUsersSendWritesNothing) {
    struct Case {
        const char* meanwhile;
        const char* action;  // save or send
    };
    const char* sent =
        "UPDATE XZ文件记录 SET 是否发送 = 1, 发送日期 = '2026-03-18 10:00:00', 文件内容 = '{\\rtf1 他人}'"
        " WHERE UniqueID = 1;"
        "INSERT INTO XZ文件流转情况 (文件ID, 部门, 岗位, 顺序, 是否主送, 是否查阅) VALUES (1, 'D9', 'P9', 0, 1, 0);";
    const char* savedSince = "UPDATE XZ文件记录 SET 是否发送 = 0 WHERE UniqueID = 1;";
    const QString stored = QStringLiteral(
        "SELECT 是否发送, 发送日期, CAST(文件内容 AS varchar(50)) FROM XZ文件记录"
        " WHERE UniqueID = 1");
    for (const Case& c : {Case{"sent", "Label4(1)"}, Case{"sent", "Label4(2)"}, Case{"sent and saved", "Label4(1)"},
                          Case{"sent and saved", "Label4(2)"}}) {
        SCOPED_TRACE(std::string(c.meanwhile) + " " + c.action);
        database.run(
            QStringLiteral("DELETE FROM XZ文件流转情况; UPDATE XZ文件记录 SET 是否发送 = 0, 发送日期 = NULL,"
                           " 文件内容 = '{\\rtf1\\ansi 整改内容}' WHERE UniqueID = 1;"));
        frmXZ文件草稿箱New* w = openDrafts(QStringLiteral("异常处理|QS-1"));
        database.run(QString::fromUtf8(sent) +
                     (QByteArray(c.meanwhile) == "sent" ? QString() : QString::fromUtf8(savedSince)));
        const QStringList before = rowsOf(stored);
        messages.expect(QStringLiteral("文件【QS-1】已被他人发送，本次操作未保存，请重新打开文件核对！"));
        click(w, c.action);
        EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(rowsOf(stored), before);
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT 部门 FROM XZ文件流转情况")), QStringList{"D9"});
        EXPECT_TRUE(w->isVisible());
        app::CloseWindow(w);
        settle();
    }
}

// Another user's send between this user's save and sent mark: the mark
// finds the document sent and delivers nothing.
TEST_F(DraftLoadTest, ASendFindingTheDocumentSentMeanwhileDeliversNothing) {
    frmXZ文件草稿箱New* w = openDrafts(QStringLiteral("异常处理|QS-1"));
    // The other user's send lands as this user's save is written.
    database.run(QStringLiteral(
        "CREATE TRIGGER 他人发送 AFTER UPDATE OF 文件标题 ON XZ文件记录 BEGIN"
        " UPDATE XZ文件记录 SET 是否发送 = 1, 发送日期 = '2026-03-18 10:20:00' WHERE UniqueID = NEW.UniqueID;"
        " INSERT INTO XZ文件流转情况 (文件ID, 部门, 岗位, 顺序, 是否主送, 是否查阅) VALUES (NEW.UniqueID, 'D9', 'P9', 0, 1, 0);"
        " END;"));
    messages.expect(QStringLiteral("文件【QS-1】已被他人发送，本次操作未保存，请重新打开文件核对！"));
    click(w, "Label4(2)");
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 部门 FROM XZ文件流转情况")), QStringList{"D9"});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 是否发送, 发送日期 FROM XZ文件记录 WHERE UniqueID = 1")),
              QStringList{"1|2026-03-18 10:20:00"});
    EXPECT_FALSE(w->DocumentSent);
}

// The free document selects the last node; an unknown number is said and
// leaves a new draft.
TEST_F(DraftLoadTest, FreeDocumentsAndUnknownNumbers) {
    frmXZ文件草稿箱New* w = openDrafts(QStringLiteral("异常处理|ZD-1"));
    auto* tree = child<platform::KeyedTree>(w, "TreeView2");
    EXPECT_EQ(tree->selectedKey(), tree->keys().last());
    app::CloseWindow(w);
    settle();
    handBacks = 0;

    messages.expect(QStringLiteral("未找到编号为NO-9的文件"));
    w = openDrafts(QStringLiteral("异常处理|NO-9"));
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：保存时自动获得"));
    EXPECT_TRUE(child<platform::KeyedTree>(w, "TreeView2")->isEnabled());
    click(w, "Label4(4)");
    settle();
    EXPECT_EQ(handBacks, 0);
}

// The opener naming another document brings that document's recipient, none
// when it has none: nothing stays of the one shown before.
TEST_F(DraftLoadTest, AnotherDocumentBringsItsOwnRecipient) {
    frmXZ文件草稿箱New* w = openDrafts(QStringLiteral("异常处理|QS-1"));
    ASSERT_EQ(text(w, "Text1(4)"), QStringLiteral("工程 主管"));
    openOtherWindows();
    ASSERT_EQ(openDrafts(QStringLiteral("异常处理|HD-1")), w);
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：HD-1"));
    for (const char* box : {"Text1(3)", "Text1(4)", "Text1(5)"})
        EXPECT_EQ(text(w, box), QString()) << box;
    messages.expect(kNoPath, platform::MsgAnswer::Yes);  // its one step's post is gone
    save(w);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 编号, coalesce(收件岗位, '<null>') FROM XZ文件记录 WHERE UniqueID IN (1, 5)"
                                    " ORDER BY UniqueID")),
              (QStringList{"QS-1|P1", "HD-1|<null>"}));
}

// A stored document keeps to its name's rules on the path: TZ fixes the path
// and its flow form, QS leaves both free.
TEST_F(DraftLoadTest, AReopenedDocumentKeepsItsNamesLockOnThePath) {
    for (const auto& [number, locked] : {std::pair{"TZ-2", true}, std::pair{"QS-1", false}}) {
        SCOPED_TRACE(number);
        frmXZ文件草稿箱New* w = openDrafts(QStringLiteral("异常处理|") + QString::fromUtf8(number));
        EXPECT_EQ(child<QLabel>(w, "Label9(1)")->isHidden(), !locked);
        EXPECT_EQ(child<QLabel>(w, "Label1(21)")->isHidden(), locked);
        for (const char* option : {"Option3(0)", "Option3(1)"})
            EXPECT_EQ(child<QRadioButton>(w, option)->isEnabled(), !locked) << option;
        app::CloseWindow(w);
        settle();
    }
}

// A first step of a department head's approval must name the head's post of
// the drafting department: a stored one of another department, or a new one
// whose department has no head.
TEST_F(DraftLoadTest, AHeadStepIsCheckedBeforeSending) {
    frmXZ文件草稿箱New* w = openDrafts(QStringLiteral("异常处理|HD-2"));
    retype(w, "Text2(0)", QString());
    messages.expect(QStringLiteral("流转路径中部门主管审批环节是非本部门的主管，请核对！"));
    click(w, "Label4(2)");
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    messages.expect(kUnsavedDraft, MsgAnswer::No);
    app::CloseWindow(w);
    settle();

    database.run(QStringLiteral(
        "INSERT INTO XZ文件名称 (ID, 文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 审批文件, 修改路径,"
        " 部门主管审批) VALUES (16, 'HZ', '主管审批', '02', '多级', 0, 0, 1, 1, 1);"));
    w = openDrafts();
    messages.expectPrefix(QStringLiteral("未能确定"));
    clickNode(w, "TreeView2", QStringLiteral("16 CK"));
    messages.expect(QStringLiteral("请确定部门主管的具体岗位"));
    click(w, "Label4(2)");
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(count("XZ文件流转情况"), 0);
}

}  // namespace testsupport
