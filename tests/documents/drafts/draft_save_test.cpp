#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include "documents/drafts/draft_save_fixture.h"
#include "platform/rich_text_box.h"

namespace testsupport {

using documents::frmXZ文件草稿箱New;
using platform::MsgAnswer;
using platform::MsgIcon;

// Each check stops the save with its own box before anything is written.
TEST_F(DraftSaveTest, ChecksStopTheSaveInOrder) {
    struct Case {
        const char* name;
        std::function<void(frmXZ文件草稿箱New*)> arrange;
        const char* message;
        MsgIcon icon;
    };
    const std::vector<Case> cases = {
        {"type", [](frmXZ文件草稿箱New* w) { clickNode(w, "TreeView2", QStringLiteral("2 K")); }, "请选择文件类型！",
         MsgIcon::Information},
        {"title", [](frmXZ文件草稿箱New* w) { retype(w, "Text2(0)", QStringLiteral("  ")); }, "请填写文件标题！",
         MsgIcon::Information},
        {"content", [](frmXZ文件草稿箱New* w) { child<platform::RichTextBox>(w, "Text3")->clear(); },
         "请填写文件内容！", MsgIcon::Information},
        {"drafted", [](frmXZ文件草稿箱New* w) { retype(w, "Text2(2)", QStringLiteral("2026-02-30")); }, "拟稿日期非法",
         MsgIcon::Information},
        {"due", [](frmXZ文件草稿箱New* w) { type(w, "Text2(5)", QStringLiteral("明天")); }, "到期日期非法",
         MsgIcon::Information},
        {"past", [](frmXZ文件草稿箱New* w) { type(w, "Text2(5)", QStringLiteral("2026-03-17")); },
         "到期日期不能小于当前日期！", MsgIcon::Information},
        {"post", [](frmXZ文件草稿箱New* w) { child<QLineEdit>(w, "Text2(4)")->clear(); }, "请选择所属岗位！",
         MsgIcon::Information},
        {"urgency", [](frmXZ文件草稿箱New* w) { retype(w, "Text2(6)", QString()); }, "请选择紧急程度",
         MsgIcon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
        c.arrange(w);
        messages.expect(QString::fromUtf8(c.message));
        save(w);
        EXPECT_EQ(messages.shown().last().icon, c.icon);
        EXPECT_EQ(count("XZ文件记录"), 0);
        EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：保存时自动获得"));
        messages.expect(kUnsavedDraft, MsgAnswer::No);
        app::CloseWindow(w);
        settle();
    }
}

// The notice must have a due date; today's passes. Without a path the user
// is asked, and No writes nothing.
TEST_F(DraftSaveTest, NoticeNeedsADueDateAndNoPathAsks) {
    frmXZ文件草稿箱New* w = draft(QStringLiteral("11 CK"), QStringLiteral("停水"));
    messages.expect(QStringLiteral("必须输入到期日期"));
    save(w);
    type(w, "Text2(5)", QStringLiteral("2026-03-18"));
    // Unedited templates are announced; the save goes on to the path.
    messages.expect(QStringLiteral("请编辑停水范本.doc文件"))
        .expect(QStringLiteral("请编辑空范本.xls文件"))
        .expect(kNoPath, MsgAnswer::No);
    save(w);
    EXPECT_EQ(count("XZ文件记录"), 0);
    EXPECT_TRUE(messages.done());
}

// A new request: its number from the heading, the short name of the chosen
// department and the server's year and month, after the largest serial of its
// heading; every column written; the placeholders filled, the first one at the
// very first character included, each paragraph keeping its alignment.
TEST_F(DraftSaveTest, ANewDraftIsNumberedAndStored) {
    database.run(QStringLiteral(
        "INSERT INTO XZ文件记录 (编号, 文头, 流水号) VALUES ('QS-1', 'QS', 1), ('QS-2', 'QS', 2), ('QS-5', 'QS', 5),"
        " ('TZ-9', 'TZ', 9);"));
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"), QStringLiteral("整改'请示';一"));
    auto* box = child<platform::RichTextBox>(w, "Text3");
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(QStringLiteral(" {主题}"));
    save(w);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
    const QString number = QStringLiteral("QSWY202603-000006");
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：") + number);
    EXPECT_EQ(
        rowsOf(
            QStringLiteral(
                "SELECT 文头, 年, 月, 日, 流水号, 文件类型, 审批文件, 是否通知, 是否公告, 文件标题, 模板类型, 部门, 岗位,"
                " 是否回复, 是否发送, 是否作废, 是否结束, 拟稿人, 拟稿日期, 紧急程度, 到期日期, 印章名称, 流转类型,"
                " 允许修改, 收件岗位, CzyDH FROM XZ文件记录 WHERE 编号 = ?"),
            {number}),
        QStringList{"QS|2026|3|18|6|QS|1|0|0|整改'请示';一|RTF|D2|P3|0|0|0|0|1001|2026-03-18 00:00:00|紧急|<null>|"
                    "<null>|多级|0|<null>|1001"});
    EXPECT_EQ(*w->UniqueID,
              rowsOf(QStringLiteral("SELECT UniqueID FROM XZ文件记录 WHERE 编号 = ?"), {number}).value(0).toLongLong());
    // The routing rows of the default path, numbered step by step.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 文件ID, 部门, 岗位, 顺序, 是否主送 FROM XZ文件流转路径 ORDER BY ID")),
        (QStringList{QString::number(*w->UniqueID) + "|D1|P2|1|1", QString::number(*w->UniqueID) + "|D2|P3|2|0"}));

    const QString plain = box->toPlainText();
    EXPECT_TRUE(plain.startsWith(QStringLiteral("整改'请示';一\n"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("No. ") + number));
    EXPECT_TRUE(plain.endsWith(QStringLiteral(" {主题}")));
    box->select(0, 1);
    EXPECT_EQ(box->selAlignment(), 2) << "the centred title";
    box->select(int(plain.indexOf(number)), 1);
    EXPECT_EQ(box->selAlignment(), 0) << "the number's line set left";

    // The stored bytes are the RTF as UTF-16LE, which the tools read.
    QTemporaryDir out;
    const QString rtf = QDir(out.path()).filePath(QStringLiteral("d.rtf"));
    {
        QFile f(QDir(out.path()).filePath(QStringLiteral("d.utf16")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(db::scalar(QStringLiteral("SELECT 文件内容 FROM XZ文件记录 WHERE 编号 = ?"), {number})->toByteArray());
    }
    QProcess iconv;
    iconv.setStandardOutputFile(rtf);
    iconv.start(QStringLiteral("iconv"), {"-f", "UTF-16LE", "-t", "UTF-8", QDir(out.path()).filePath("d.utf16")});
    ASSERT_TRUE(iconv.waitForFinished(30000));
    ASSERT_EQ(iconv.exitCode(), 0);
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"), {"--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir",
                                              out.path(), rtf, "-env:UserInstallation=file://" + out.path() + "/lo"});
    ASSERT_TRUE(soffice.waitForFinished(120000));
    QFile txt(QDir(out.path()).filePath(QStringLiteral("d.txt")));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly)) << soffice.readAllStandardError().toStdString();
    const QString converted = QString::fromUtf8(txt.readAll());
    EXPECT_TRUE(converted.contains(QStringLiteral("No. ") + number)) << converted.toStdString();
    EXPECT_TRUE(converted.contains(QStringLiteral("整改'请示';一")));
}

// The serial runs per heading, never restarting with the year or month: a
// number taken under the same heading is skipped, under another heading it
// is not; 32767 is the last serial.
TEST_F(DraftSaveTest, SerialsPerHeading) {
    struct Case {
        const char* name;
        const char* rows;
        const char* number;
    };
    const std::vector<Case> cases = {
        {"new heading", "", "QSWY202603-000001"},
        {"taken here", "('QS', 'QSWY202603-000001', NULL)", "QSWY202603-000002"},
        {"taken elsewhere", "('XX', 'QSWY202603-000001', 9)", "QSWY202603-000001"},
        {"after december", "('QS', 'QSWY202512-000012', 12)", "QSWY202603-000013"},
        {"last", "('QS', 'QS-a', 32766)", "QSWY202603-032767"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        database.run(QStringLiteral("DELETE FROM XZ文件记录;"));
        if (*c.rows)
            database.run(QStringLiteral("INSERT INTO XZ文件记录 (文头, 编号, 流水号) VALUES ") +
                         QString::fromUtf8(c.rows));
        frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
        save(w);
        EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：") + QString::fromUtf8(c.number));
        app::CloseWindow(w);
        settle();
    }
    // Past the last serial nothing is written and the draft stays unnumbered.
    database.run(QStringLiteral("INSERT INTO XZ文件记录 (文头, 编号, 流水号) VALUES ('QS', 'QS-b', 32767);"));
    const int records = count("XZ文件记录");
    const int routing = count("XZ文件流转路径");
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
    messages.expect(QStringLiteral("文头QS的流水号已经用完，无法生成新的文件编号，保存失败"));
    save(w);
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：保存时自动获得"));
    EXPECT_EQ(count("XZ文件记录"), records);
    EXPECT_EQ(count("XZ文件流转路径"), routing);
}

// A re-save rewrites the row it numbered: the new-only columns stay, the
// flags go back to 0, the drafting date is today's, and the routing rows are
// replaced (without a path only their delete runs). (A document sent since
// is not rewritten: see the two-user tests of loaded documents.)
TEST_F(DraftSaveTest, AReSaveRewritesTheRow) {
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
    save(w);
    const QString number = QStringLiteral("QSWY202603-000001");
    database.run(
        QStringLiteral("UPDATE XZ文件记录 SET 是否回复 = 1, 是否作废 = 1, 是否结束 = 1,"
                       " 拟稿日期 = '2020-01-01 00:00:00', 年 = 2019, 文件类型 = 'OLD';"));
    retype(w, "Text2(0)", QStringLiteral("第二稿"));
    retype(w, "Text2(6)", QStringLiteral("特急';"));
    clearPath(w);
    messages.expect(kNoPath, MsgAnswer::Yes);
    save(w);
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 编号, 年, 文件类型, 文件标题, 是否发送, 是否回复, 是否作废, 是否结束, 拟稿日期"
                              " FROM XZ文件记录")),
        QStringList{number + "|2019|OLD|第二稿|0|0|0|0|2026-03-18 00:00:00"});
    EXPECT_EQ(count("XZ文件流转路径"), 0);

    // The row removed elsewhere: nothing is written.
    database.run(QStringLiteral("DELETE FROM XZ文件记录;"));
    messages.expect(kNoPath, MsgAnswer::Yes).expect(QStringLiteral("未知错误，保存失败"));
    save(w);
    EXPECT_EQ(count("XZ文件记录"), 0);
}

// A name without a numbering rule, or whose rule has no heading, numbers
// under the empty heading: one serial runs on from the numbers stored under
// it (an earlier Null heading counting as empty), and each record holds what
// the draft says.
TEST_F(DraftSaveTest, NamesWithoutAHeadingNumberUnderTheEmptyOne) {
    database.run(QStringLiteral(
        "INSERT INTO XZ文件名称 (ID, 文件编号, 文件名称, 文件类型, 流程类型) VALUES (16, 'WT', '无文头', '02', '多级');"
        "INSERT INTO 编码规则 (编号, 名称, 文头, 是否部门简称, 是否含年, 是否含月, 流水号位数) VALUES"
        " ('WT', '无文头', NULL, 0, 0, 0, 4);"
        "INSERT INTO XZ文件记录 (编号, 文头, 流水号) VALUES ('-000001', NULL, 1);"));
    const struct {
        const char* node;
        const char* title;
        const char* number;
    } cases[] = {
        {"13 CK", "无规则一", "-000002"},
        {"13 CK", "无规则二", "-000003"},
        {"16 CK", "无文头", "-0004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        frmXZ文件草稿箱New* w = draft(QString::fromUtf8(c.node), QString::fromUtf8(c.title));
        messages.expect(kNoPath, MsgAnswer::Yes);
        save(w);
        EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
        const QString number = QString::fromUtf8(c.number);
        EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：") + number);
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT 文头, 文件标题, 部门, 岗位, 模板类型, 文件内容 IS NOT NULL"
                                        " FROM XZ文件记录 WHERE 编号 = ?"),
                         {number}),
                  QStringList{QStringLiteral("|") + QString::fromUtf8(c.title) + QStringLiteral("|D2|P3|RTF|1")});
        EXPECT_EQ(
            *w->UniqueID,
            rowsOf(QStringLiteral("SELECT UniqueID FROM XZ文件记录 WHERE 编号 = ?"), {number}).value(0).toLongLong());
        app::CloseWindow(w);
        settle();
    }
}

// A save whose record takes no write (here the database turns the update
// away) keeps nothing of itself and says so; the draft stays unnumbered.
TEST_F(DraftSaveTest, ASaveThatChangesNoRowKeepsNothing) {
    database.run(QStringLiteral("CREATE TRIGGER 不写 BEFORE UPDATE ON XZ文件记录 BEGIN SELECT RAISE(IGNORE); END;"));
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
    messages.expect(QStringLiteral("未知错误，保存失败"));
    save(w);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(count("XZ文件记录") + count("XZ文件流转路径"), 0);
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：保存时自动获得"));
    EXPECT_FALSE(w->UniqueID.has_value());
}

// A re-save rewrites the record the window numbered, not another document of
// the same number under another heading.
TEST_F(DraftSaveTest, AReSaveRewritesItsOwnRecord) {
    database.run(QStringLiteral(
        "INSERT INTO XZ文件记录 (文头, 编号, 流水号, 文件标题) VALUES ('XX', 'QSWY202603-000001', 9, '别的文件');"));
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
    save(w);
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：QSWY202603-000001"));
    retype(w, "Text2(0)", QStringLiteral("第二稿"));
    save(w);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 文头, 文件标题 FROM XZ文件记录 ORDER BY UniqueID")),
              (QStringList{"XX|别的文件", "QS|第二稿"}));
}

// A save that fails midway leaves nothing: an unreadable attachment (an
// unedited template row is announced and then is one) or a failing
// statement. The draft stays unnumbered, and one box says why.
TEST_F(DraftSaveTest, AFailedSaveWritesNothing) {
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
    w->AddNewFileRow(file(QStringLiteral("a.txt")));
    w->AddNewFileRow(QDir(work.path()).filePath(QStringLiteral("gone.txt")));
    messages.expectPrefix(QString());
    save(w);
    EXPECT_EQ(messages.shown().last().title, QStringLiteral("写图像数据出错!"));
    EXPECT_EQ(count("XZ文件记录") + count("XZ文件附件") + count("XZ文件流转路径"), 0);
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：保存时自动获得"));

    click(w, "MSFlexGrid1", 1, 4);
    database.run(QStringLiteral("DROP TABLE XZ文件流转路径;"));
    const QString before = child<platform::RichTextBox>(w, "Text3")->toPlainText();
    messages.expectPrefix(QString());
    save(w);
    EXPECT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(count("XZ文件记录") + count("XZ文件附件"), 0);
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：保存时自动获得"));
    EXPECT_FALSE(w->UniqueID.has_value());
    EXPECT_EQ(attachments(w)->textMatrix(0, 6), QString());
    EXPECT_EQ(child<platform::RichTextBox>(w, "Text3")->toPlainText(), before);
}

}  // namespace testsupport

namespace testsupport {

class DraftSaveQuestionsTest : public DraftSaveTest {
protected:
    // The request starts with the drafting department head's approval; D1's head is P1.
    DraftSaveQuestionsTest()
        : DraftSaveTest(QStringLiteral("UPDATE XZ文件名称 SET 部门主管审批 = 1 WHERE 文件编号 = 'QS';"
                                       "UPDATE 岗位信息new SET 部门主管 = 1 WHERE 岗位代号 = 'P1';")) {}

    const QString kNoHead = QStringLiteral("未能确定D2 物业 服务部 的部门主管");
    static void chooseSeal(QWidget* w, const QString& key) {
        click(w, "Label1(38)");
        clickNode(w, "TreeView3", key);
    }
    static void chooseDepartment(QWidget* w, const QString& entry) {
        click(w, "Picture8(1)");
        clickItem(w, "Combo3", entry);
    }
};

// The seal questions come only for a draft of the drafts box (empty mode);
// No to any of them writes nothing.
TEST_F(DraftSaveQuestionsTest, SealQuestions) {
    const QString notice = QStringLiteral(
        "通知或公告如需加盖财务章印章，发送后将先由印章管理人进行审核，同意后才发送到其他人处？\r\n是否继续保存？");
    frmXZ文件草稿箱New* w = draft(QStringLiteral("11 CK"), QStringLiteral("停水"), QString());
    type(w, "Text2(5)", QStringLiteral("2026-03-19"));
    chooseSeal(w, QStringLiteral("Z2"));
    for (const MsgAnswer first : {MsgAnswer::No, MsgAnswer::Yes}) {
        messages.expect(QStringLiteral("请编辑停水范本.doc文件"))
            .expect(QStringLiteral("请编辑空范本.xls文件"))
            .expect(kNoPath, MsgAnswer::Yes)
            .expect(QStringLiteral("你选择加盖财务章这个印章？(设置为公章印章)"), first);
        if (first == MsgAnswer::Yes)
            messages.expect(notice, MsgAnswer::No);
        save(w);
        EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    }
    EXPECT_EQ(count("XZ文件记录"), 0);

    // A name without a seal of its own: the short question, then the save.
    // The seal chosen for the notice goes with it.
    messages.expect(kUnsavedDraft, MsgAnswer::No).expect(kNoHead);
    w = draft(QStringLiteral("12 CK"), QStringLiteral("请示"), QString());
    chooseDepartment(w, QStringLiteral("D1 工程部"));
    chooseSeal(w, QStringLiteral("Z2"));
    messages.expect(QStringLiteral("你选择加盖财务章印章？"), MsgAnswer::Yes);
    save(w);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 印章名称 FROM XZ文件记录")), QStringList{"财务章"});
}

// The head's approval step must name a post of the drafting department.
TEST_F(DraftSaveQuestionsTest, TheHeadStepMustBeResolved) {
    messages.expect(kNoHead);
    frmXZ文件草稿箱New* w = draft(QStringLiteral("12 CK"));
    messages.expect(QStringLiteral("请确定部门主管的具体岗位"));
    save(w);
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    EXPECT_EQ(count("XZ文件记录"), 0);
    chooseDepartment(w, QStringLiteral("D1 工程部"));
    save(w);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 部门, 岗位, 部门主管审批 FROM XZ文件流转路径 ORDER BY ID")).value(0),
              QStringLiteral("D1|P1|1"));
}

// A typed draft goes through the one gate before 退出 or 新建 drops it:
// 取消 keeps the window and the typing, 否 closes writing nothing, 是 stores
// it as 保存 does before the new draft; 新建 keeps the header, so a title
// typed alone is no question there; right after a save nothing is asked.
TEST_F(DraftSaveTest, TypedDraftIsAskedAboutBeforeItIsClosedOrReplaced) {
    QPointer<frmXZ文件草稿箱New> w = draft(QStringLiteral("12 CK"));
    messages.expect(kUnsavedDraft, MsgAnswer::Cancel);
    click(w, "Label4(4)");
    settle();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(text(w, "Text2(0)"), QStringLiteral("整改请示一"));
    EXPECT_EQ(handBacks, 0);

    auto* content = child<platform::RichTextBox>(w, "Text3");
    content->moveCursor(QTextCursor::End);
    content->insertPlainText(QStringLiteral("补充"));
    messages.expect(kUnsavedDraft, MsgAnswer::Yes);
    click(w, "Label4(0)");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 文件标题 FROM XZ文件记录")), QStringList{"整改请示一"});
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：保存时自动获得"));
    EXPECT_FALSE(content->toPlainText().contains(QStringLiteral("补充")));

    retype(w, "Text2(0)", QStringLiteral("整改请示二"));
    click(w, "Label4(0)");
    EXPECT_EQ(text(w, "Text2(0)"), QStringLiteral("整改请示二"));
    messages.expect(kUnsavedDraft, MsgAnswer::No);
    click(w, "Label4(4)");
    settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(count("XZ文件记录"), 1);

    w = draft(QStringLiteral("12 CK"), QStringLiteral("整改请示三"));
    save(w);
    click(w, "Label4(4)");
    settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 文件标题 FROM XZ文件记录 ORDER BY UniqueID")),
              (QStringList{"整改请示一", "整改请示三"}));
}

}  // namespace testsupport
