// The sheet of 工程立项审批: a pending record opens for approval and a decided
// one read-only, the opinion question follows real changes, the approval
// status of every step lies over the sheet, and an approver's attachments are
// stored under the open step and opened from one copy per listing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "approval_fixture.h"
#include "db/query.h"
#include "platform/app_paths.h"
#include "support/recorded_shell.h"
#include "support/scripted_dialogs.h"

namespace {

using projects::frm工程立项审批;
using projects::SheetMode;
using testsupport::gridRows;
using testsupport::label;
using testsupport::rowsOf;
using Label = projects::ApprovalLabel;

// 1001 张伟 holds P1, 李娜 holds P2, nobody P9; today P2 delegates approval
// to P1. LX-1 waits for P1 at step 1, LX-2 for P2 at step 2 after 王五's
// approval; the user decided step 1 of LX-3 (still under approval, step 2
// waits for P9), LX-4 (approved) and LX-5 (rejected). All are projects of
// office 01 applied for by 赵六.
const QString kFixture = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '工程部'), ('D2', '财务部');"
    "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('P1', '工程员', 'D1'),"
    " ('P2', '经理', 'D2'), ('P9', '空岗', 'D2');"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张伟'), ('1002', '李娜'), ('1003', '王五');"
    "INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES ('1001', 'P1', NULL), ('1002', 'P2', NULL);"
    "INSERT INTO 权限委托设置 (岗位, 受委托岗位, 委托类型, 委托开始日期, 委托结束日期) VALUES"
    " ('P2', 'P1', '工程立项审批', '2026-03-01 00:00:00', '2026-03-20 00:00:00');"
    "INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号) VALUES ('01', '翠湖 花园', 'D1');"
    "INSERT INTO 零星工程立项记录 (立项编号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 急修项目, 工程期限,"
    " 工程介绍, 业委会要求, 申报人, 申报日期, 提交审批日期, 审批日期, 审批通过) VALUES"
    " ('LX-1', '屋顶''防水;改造', '1栋', '土建', '01', 'D1', '电梯', '30天', '漏水\r\n三处', '尽快',"
    "  '赵六', '2026-03-01 00:00:00', '2026-03-02 00:00:00', NULL, NULL),"
    " ('LX-2', '换水泵', NULL, '土建', '01', 'D1', NULL, NULL, NULL, NULL, '赵六', '2026-03-01 00:00:00',"
    "  '2026-03-02 00:00:00', NULL, NULL),"
    " ('LX-3', '审批中', NULL, '土建', '01', 'D1', NULL, NULL, NULL, NULL, '赵六', '2026-03-01 00:00:00',"
    "  '2026-02-02 00:00:00', NULL, 1),"
    " ('LX-4', '通过', NULL, '土建', '01', 'D1', NULL, NULL, NULL, NULL, '赵六', '2026-03-01 00:00:00',"
    "  '2026-02-02 00:00:00', '2026-02-05 10:00:00', 1),"
    " ('LX-5', '未通过', NULL, '土建', '01', 'D1', NULL, NULL, NULL, NULL, '赵六', '2026-03-01 00:00:00',"
    "  '2026-02-02 00:00:00', '2026-02-06 10:00:00', 0);"
    "INSERT INTO 零星工程审批表 (编号, 序, 部门, 岗位, 审批人, 审批人工号, 审批日期, 同意, 审批意见, 决策) VALUES"
    " ('LX-1', 1, 'D1', 'P1', NULL, NULL, NULL, NULL, '先看''现场;再定', 0),"
    " ('LX-2', 1, 'D1', 'P1', '王五', '1003', '2026-03-05 10:00:00', 1, '可以', 0),"
    " ('LX-2', 2, 'D2', 'P2', NULL, NULL, NULL, NULL, NULL, 1),"
    " ('LX-3', 1, 'D1', 'P1', '张伟', '1001', '2026-02-03 10:00:00', 1, '同意', 0),"
    " ('LX-3', 2, 'D2', 'P9', NULL, NULL, NULL, NULL, NULL, 1),"
    " ('LX-4', 1, 'D1', 'P1', '张伟', '1001', '2026-02-05 10:00:00', 1, '同意', 1),"
    " ('LX-5', 1, 'D1', 'P1', '张伟', '1001', '2026-02-06 10:00:00', 0, '不行', 1);");

class ApprovalSheet : public testsupport::WindowTest {
protected:
    ApprovalSheet() : WindowTest(kFixture) {}
    void SetUp() override {
        login({"1001", "张伟", "D1", "工程部", "P1", "工程员"});
        WindowTest::SetUp();
        platform::AppPaths::setWorkFolder(work.filePath(QStringLiteral("work")));
        w = open<frm工程立项审批>();
    }
    void TearDown() override {
        platform::AppPaths::setWorkFolder(QString());
        WindowTest::TearDown();
    }
    void clickLabel(Label role) { testsupport::clickLabel(w, role); }
    // Opens the record of the project `number` (column 2) from the pending or the decided list.
    void openFrom(Label nav, const char* list, const char* number) {
        clickLabel(nav);
        const int r = testsupport::rowWith(grid(w, list), 2, QString::fromUtf8(number));
        ASSERT_GT(r, 0) << number;
        testsupport::click(w, list, r, 9);
    }
    void openPending(const char* number) { openFrom(Label::PendingNav, "MSFlexGrid1", number); }
    void openDecided(const char* number) { openFrom(Label::DecidedNav, "MSFlexGrid3", number); }
    QWidget* sheet() const { return child<QWidget>(w, "Picture3"); }
    QTextEdit* opinion() const { return child<QTextEdit>(w, "Text2"); }
    // Which of the sheet's action labels show.
    QStringList shownActions() const {
        QStringList out;
        for (Label role : {Label::AddAttachment, Label::DeleteAttachment, Label::OtherApprovals, Label::Approve,
                           Label::Reject, Label::Back})
            if (label(w, role)->isVisibleTo(sheet()))
                out << label(w, role)->text();
        return out;
    }
    QString file(const QString& folder, const QString& name, const QByteArray& content) {
        QDir().mkpath(work.filePath(folder));
        const QString path = QDir(work.filePath(folder)).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return path;
    }
    static QByteArray contentOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir work;
    testsupport::ScriptedDialogs dialogs;
    testsupport::RecordedShell shell;
    frm工程立项审批* w = nullptr;
};

TEST_F(ApprovalSheet, APendingRecordOpensForApprovalWithItsFieldsAndStep) {
    openPending("LX-1");
    ASSERT_TRUE(sheet()->isVisible());
    EXPECT_EQ(w->Picture3->mode(), SheetMode::Approving);
    EXPECT_EQ(label(w, Label::SheetTitle)->text(), "工程立项审批单");
    EXPECT_EQ(label(w, Label::NumberLine)->text(), "工程编号【LX-1】");
    EXPECT_EQ(w->Picture3->projectNumber(), "LX-1");
    EXPECT_EQ(w->Picture3->step(), 1);
    QStringList boxes;
    for (int i = 0; i < 10; ++i) {
        const auto* box = child<QPlainTextEdit>(w, QStringLiteral("Text1(%1)").arg(i).toUtf8().constData());
        boxes << box->toPlainText();
        EXPECT_TRUE(box->isReadOnly());
    }
    EXPECT_EQ(boxes, QStringList({"翠湖 花园", "赵六", "2026-03-01", "1栋", "土建", "屋顶'防水;改造", "30天", "电梯",
                                  "漏水\n三处", "尽快"}));
    EXPECT_EQ(opinion()->toPlainText(), "先看'现场;再定");
    // Filling the box is no change of the approver's.
    EXPECT_FALSE(w->Picture3->opinionModified());
    EXPECT_EQ(label(w, Label::Identity)->text(), "");
    EXPECT_EQ(shownActions(), QStringList({"添加附件", "删除附件", "其他人审批情况", "同意", "不同意", "返回"}));
    EXPECT_FALSE(label(w, Label::DeleteAttachment)->isEnabled());

    // The next record: nothing of LX-1 stays, its opinion typed dropped when the user says so.
    testsupport::typeText(opinion(), QStringLiteral("x"));
    messages.expect(QStringLiteral("审批意见已修改，是否保存？"), platform::MsgAnswer::No);
    openPending("LX-2");
    EXPECT_TRUE(messages.done());
    // Its post is another holder's: the sheet names them.
    EXPECT_EQ(label(w, Label::Identity)->text(), "你现在的审批身份：财务部 经理 李娜");
    EXPECT_EQ(w->Picture3->holderStaffNo(), "1002");
    EXPECT_EQ(w->Picture3->projectNumber(), "LX-2");
    EXPECT_EQ(label(w, Label::NumberLine)->text(), "工程编号【LX-2】");
    EXPECT_EQ(w->Picture3->step(), 2);
    EXPECT_EQ(child<QPlainTextEdit>(w, "Text1(3)")->toPlainText(), "");
    EXPECT_EQ(opinion()->toPlainText(), "");
    EXPECT_FALSE(w->Picture3->opinionModified());
}

TEST_F(ApprovalSheet, ADecidedRecordOpensReadOnlyWithTheProjectsStateAndNoDecisionActions) {
    // Opened after a delegated record, whose identity line must go.
    openPending("LX-2");
    ASSERT_EQ(label(w, Label::Identity)->text(), "你现在的审批身份：财务部 经理 李娜");
    ASSERT_EQ(w->Picture3->holderStaffNo(), "1002");
    const struct {
        const char* number;
        const char* title;
    } cases[] = {
        {"LX-3", "工程立项审批单 [审批中]"},  // result set, but no approval date yet
        {"LX-4", "工程立项审批单 [审批通过]"},
        {"LX-5", "工程立项审批单 [审批未通过]"},
    };
    for (const auto& c : cases) {
        openDecided(c.number);
        EXPECT_EQ(label(w, Label::SheetTitle)->text(), QString::fromUtf8(c.title)) << c.number;
        EXPECT_EQ(w->Picture3->mode(), SheetMode::Decided);
        EXPECT_EQ(w->Picture3->projectNumber(), QString::fromUtf8(c.number));
        EXPECT_EQ(label(w, Label::Identity)->text(), "");
        EXPECT_EQ(w->Picture3->holderStaffNo(), "");
        EXPECT_EQ(shownActions(), QStringList({"其他人审批情况", "返回"}));
        EXPECT_FALSE(label(w, Label::OpinionCaption)->isVisibleTo(sheet()));
    }
    // Opening a decided record leaves the step of the pending one opened last.
    EXPECT_EQ(w->Picture3->step(), 2);
}

TEST_F(ApprovalSheet, ReturnAsksAboutTheOpinionOnlyAfterAChangeOnTheApprovalSheet) {
    openPending("LX-1");
    clickLabel(Label::Back);
    EXPECT_FALSE(sheet()->isVisible());

    // One character typed and taken back leaves the opinion as stored: no
    // question; one typed and left is a change.
    openPending("LX-1");
    testsupport::typeText(opinion(), QStringLiteral("x"));
    QTest::keyClick(opinion(), Qt::Key_Backspace);
    EXPECT_EQ(opinion()->toPlainText(), "先看'现场;再定");
    clickLabel(Label::Back);
    EXPECT_FALSE(sheet()->isVisible());
    openPending("LX-1");
    testsupport::typeText(opinion(), QStringLiteral("x"));
    messages.expect(QStringLiteral("审批意见已修改，是否保存？"), platform::MsgAnswer::No);
    clickLabel(Label::Back);
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(sheet()->isVisible());

    // The read-only sheet stores nothing and asks nothing.
    openDecided("LX-4");
    testsupport::typeText(opinion(), QStringLiteral("y"));
    clickLabel(Label::Back);
    EXPECT_FALSE(sheet()->isVisible());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 审批意见 FROM 零星工程审批表 WHERE 编号 IN ('LX-1', 'LX-4')")),
              QStringList({"先看'现场;再定", "同意"}));
}

TEST_F(ApprovalSheet, TheStatusListShowsEveryStepOverTheSheet) {
    openPending("LX-2");
    clickLabel(Label::OtherApprovals);
    QWidget* status = child<QWidget>(w, "Picture9");
    ASSERT_TRUE(status->isVisible());
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid6")),
              QStringList({"1|工程部 工程员 王五|2026-03-05 10:00:00|同意|可以", "2|财务部 经理 李娜|等待审批||"}));
    // Over the sheet, which stays open under it.
    QWidget* hit = w->childAt(status->geometry().center());
    EXPECT_TRUE(hit == status || status->isAncestorOf(hit));
    clickLabel(Label::StatusBack);
    EXPECT_FALSE(status->isVisible());
    EXPECT_TRUE(sheet()->isVisible());

    // A post without holder names nobody.
    openDecided("LX-3");
    clickLabel(Label::OtherApprovals);
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid6"), 2),
              QStringList({"1|工程部 工程员 张伟|2026-02-03 10:00:00", "2|财务部 空岗 |等待审批"}));
}

TEST_F(ApprovalSheet, AttachmentsListWithoutStepFirstAndAnAddedFileCarriesTheOpenStep) {
    database.run(
        QStringLiteral("INSERT INTO 零星工程附件 (ID, 编号, 性质, 附件名称, 附件内容, 序) VALUES"
                       " (11, 'LX-2', '审批', '一步.txt', X'41', 1), (12, 'LX-2', '申请', '申请.doc', X'41', NULL),"
                       " (13, 'LX-2', '确认', '签字.jpg', X'41', NULL), (14, 'LX-1', '审批', '别的.txt', X'41', 1);"));
    openPending("LX-2");
    platform::FlexGrid* files = grid(w, "MSFlexGrid2");
    EXPECT_EQ(gridRows(files),
              QStringList({"申请.doc|申请|查看||12", "签字.jpg|确认|查看||13", "一步.txt|审批|查看|1|11"}));
    EXPECT_EQ(files->cellForeColor(1, 2), QColor(0, 0, 255));

    const QString picked = file(QStringLiteral("picked"), QStringLiteral("O'Brien;报价.pdf"), "%PDF");
    const QString empty = file(QStringLiteral("picked"), QStringLiteral("空.txt"), QByteArray());
    // Cancel and an empty file store nothing and say nothing.
    dialogs.expectOpen(QString()).expectOpen(empty).expectOpen(picked);
    for (int i = 0; i < 3; ++i)
        clickLabel(Label::AddAttachment);
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(messages.shown().isEmpty());
    const QStringList stored = rowsOf(
        QStringLiteral("SELECT ID, 编号, 性质, 附件名称, 序 FROM 零星工程附件 WHERE ID > 14"));
    ASSERT_EQ(stored.size(), 1);
    const QString id = stored[0].section('|', 0, 0);
    EXPECT_EQ(stored[0], id + "|LX-2|审批|O'Brien;报价.pdf|2");
    EXPECT_EQ(gridRows(files).last(), "O'Brien;报价.pdf|审批|查看|2|" + id);
    // Its 查看 is blue like the stored ones'.
    EXPECT_EQ(files->cellForeColor(4, 2), QColor(0, 0, 255));
    // The dialog offers the file chosen last.
    EXPECT_EQ(dialogs.fileDialogs().last().dir, empty);
}

TEST_F(ApprovalSheet, LongAttachmentNamesShowWhole) {
    database.run(QStringLiteral(
        "INSERT INTO 零星工程附件 (ID, 编号, 性质, 附件名称, 附件内容, 序) VALUES"
        " (31, 'LX-1', '申请', '二〇二六年三月翠湖花园八栋外墙瓷砖脱落现场勘察报告及维修方案（最终版）附二〇二六年三月翠湖花园八栋外墙瓷砖脱落现场勘察报告及维修方案（最终版）.docx', X'41', NULL)"));
    openPending("LX-1");
    dialogs.expectOpen(
        file(QStringLiteral("picked"),
             QStringLiteral("二〇二六年三月翠湖花园八栋外墙瓷砖脱落现场勘察报告及维修方案（最终版）（审批补充）.pdf"),
             "%PDF"));
    clickLabel(Label::AddAttachment);
    ASSERT_EQ(grid(w, "MSFlexGrid2")->rows(), 3);
    EXPECT_EQ(testsupport::cutTexts(grid(w, "MSFlexGrid2")), QStringList());
}

TEST_F(ApprovalSheet, AnAttachmentIsWrittenOutOncePerListingAndSameNamedOnesKeepTheirOwnContent) {
    database.run(QStringLiteral(
        "INSERT INTO 零星工程附件 (ID, 编号, 性质, 附件名称, 附件内容, 序) VALUES"
        " (21, 'LX-1', '申请', '说明.txt', X'6F6E65', NULL), (22, 'LX-1', '审批', '说明.txt', X'74776F', 1);"));
    openPending("LX-1");
    testsupport::click(w, "MSFlexGrid2", 1, 2);
    testsupport::click(w, "MSFlexGrid2", 2, 2);
    ASSERT_EQ(shell.openedFiles().size(), 2);
    EXPECT_NE(shell.openedFiles()[0], shell.openedFiles()[1]);
    EXPECT_EQ(contentOf(shell.openedFiles()[0]), "one");
    EXPECT_EQ(contentOf(shell.openedFiles()[1]), "two");

    // Within one listing the copy is reused; a new listing writes it anew.
    database.run(QStringLiteral("UPDATE 零星工程附件 SET 附件内容 = X'6E6577' WHERE ID = 21"));
    testsupport::click(w, "MSFlexGrid2", 1, 2);
    EXPECT_EQ(contentOf(shell.openedFiles().last()), "one");
    openPending("LX-1");
    testsupport::click(w, "MSFlexGrid2", 1, 2);
    EXPECT_EQ(contentOf(shell.openedFiles().last()), "new");

    // A file added on the sheet opens at once from the copy made then.
    dialogs.expectOpen(file(QStringLiteral("picked"), QStringLiteral("照片.jpg"), "jpeg"));
    clickLabel(Label::AddAttachment);
    database.run(QStringLiteral("UPDATE 零星工程附件 SET 附件内容 = X'00' WHERE 附件名称 = '照片.jpg'"));
    testsupport::click(w, "MSFlexGrid2", 3, 2);
    EXPECT_EQ(contentOf(shell.openedFiles().last()), "jpeg");
    EXPECT_TRUE(shell.openedFiles().last().startsWith(platform::AppPaths::tempFolder()));
}

}  // namespace
