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

#include "db/query.h"
#include "platform/app_paths.h"
#include "projects/approval/approval_window.h"
#include "support/recorded_shell.h"
#include "support/scripted_dialogs.h"
#include "support/window_test.h"

namespace {

using projects::frm工程立项审批;
using testsupport::clickCell;
using testsupport::gridRows;
using testsupport::rowsOf;

// 1001 张伟 holds P1, 李娜 holds P2, nobody P9. LX-1 waits for P1 at step 1,
// LX-2 for P2 at step 2 after 王五's approval; the user decided step 1 of
// LX-3 (still under approval, step 2 waits for P9), LX-4 (approved) and LX-5
// (rejected).
const QString kFixture = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '工程部'), ('D2', '财务部');"
    "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('P1', '工程员', 'D1'),"
    " ('P2', '经理', 'D2'), ('P9', '空岗', 'D2');"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张伟'), ('1002', '李娜'), ('1003', '王五');"
    "INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES ('1001', 'P1', NULL), ('1002', 'P2', NULL);"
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
        // The lists as the list query leaves them for this fixture.
        w->Offices = {{QStringLiteral("01"), QStringLiteral("翠湖 花园")}};
        w->PendingApprovals = {entry("LX-1", "1", "", ""), entry("LX-2", "2", "", "")};
        w->PendingApprovals[0].审批意见 = QStringLiteral("先看'现场;再定");
        w->PendingApprovals[0].工程名称 = QStringLiteral("屋顶'防水;改造");
        w->PendingApprovals[0].工程地址 = QStringLiteral("1栋");
        w->PendingApprovals[0].工程期限 = QStringLiteral("30天");
        w->PendingApprovals[0].工程介绍 = QStringLiteral("漏水\r\n三处");
        w->PendingApprovals[0].业委会要求 = QStringLiteral("尽快");
        w->PendingApprovals[0].急修项目 = QStringLiteral("电梯");
        w->PendingApprovals[0].部门 = QStringLiteral("D1");
        w->PendingApprovals[0].岗位 = QStringLiteral("P1");
        w->PendingApprovals[1].部门 = QStringLiteral("D2");
        w->PendingApprovals[1].岗位 = QStringLiteral("P2");
        w->DecidedApprovals = {entry("LX-3", "1", "", "1"), entry("LX-4", "1", "2026-02-05 10:00:00", "1"),
                               entry("LX-5", "1", "2026-02-06 10:00:00", "0")};
        w->新审批列表();
        w->已审批列表();
    }
    static projects::ApprovalListEntry entry(const char* number, const char* step, const char* finished,
                                             const char* approved) {
        projects::ApprovalListEntry e;
        e.编号 = QString::fromUtf8(number);
        e.对应管理处 = QStringLiteral("01");
        e.工程类别 = QStringLiteral("土建");
        e.申报人 = QStringLiteral("赵六");
        e.申报日期 = QStringLiteral("2026-03-01");
        e.序 = QString::fromUtf8(step);
        e.审批完成日期 = QString::fromUtf8(finished);
        e.审批通过 = QString::fromUtf8(approved);
        return e;
    }
    void TearDown() override {
        platform::AppPaths::setWorkFolder(QString());
        WindowTest::TearDown();
    }
    void clickLabel(int index) {
        QTest::mouseClick(w->Label1[size_t(index)], Qt::LeftButton);
        QApplication::processEvents();
    }
    // The grid row of the project `number` (column 2), 0 when it is not listed.
    static int rowOf(const platform::FlexGrid* grid, const char* number) {
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->textMatrix(r, 2) == QString::fromUtf8(number))
                return r;
        return 0;
    }
    void openPending(const char* number) {
        const int r = rowOf(w->MSFlexGrid1, number);
        ASSERT_GT(r, 0) << number;
        clickCell(w->MSFlexGrid1, r, 9);
    }
    void openDecided(const char* number) {
        clickLabel(31);
        const int r = rowOf(w->MSFlexGrid3, number);
        ASSERT_GT(r, 0) << number;
        clickCell(w->MSFlexGrid3, r, 9);
    }
    // Which of the sheet's action labels show.
    QStringList shownActions() const {
        QStringList out;
        for (int i : {17, 21, 4, 12, 18, 13})
            if (w->Label1[size_t(i)]->isVisibleTo(w->Picture3))
                out << w->Label1[size_t(i)]->text();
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
    ASSERT_TRUE(w->Picture3->isVisible());
    EXPECT_EQ(w->Picture3Tag, "审批");
    EXPECT_EQ(w->Label1[6]->text(), "工程立项审批单");
    EXPECT_EQ(w->Label1[29]->text(), "工程编号【LX-1】");
    EXPECT_EQ(w->Label29Tag, "LX-1");
    EXPECT_EQ(w->MSFlexGrid1Tag, "1");
    QStringList boxes;
    for (const QPlainTextEdit* box : w->Text1) {
        boxes << box->toPlainText();
        EXPECT_TRUE(box->isReadOnly());
    }
    EXPECT_EQ(boxes, QStringList({"翠湖 花园", "赵六", "2026-03-01", "1栋", "土建", "屋顶'防水;改造", "30天", "电梯",
                                  "漏水\n三处", "尽快"}));
    EXPECT_EQ(w->Text2->toPlainText(), "先看'现场;再定");
    // Filling the box is no change of the approver's.
    EXPECT_FALSE(w->OpinionModified);
    EXPECT_EQ(w->Label1[22]->text(), "");
    EXPECT_EQ(shownActions(), QStringList({"添加附件", "删除附件", "其他人审批情况", "同意", "不同意", "返回"}));
    EXPECT_FALSE(w->Label1[21]->isEnabled());

    // The next record: nothing of LX-1 stays.
    testsupport::typeText(w->Text2, QStringLiteral("x"));
    openPending("LX-2");
    // Its post is another holder's: the sheet names them.
    EXPECT_EQ(w->Label1[22]->text(), "你现在的审批身份：财务部 经理 李娜");
    EXPECT_EQ(w->Label29Tag, "LX-2");
    EXPECT_EQ(w->Label1[29]->text(), "工程编号【LX-2】");
    EXPECT_EQ(w->MSFlexGrid1Tag, "2");
    EXPECT_EQ(w->Text1[3]->toPlainText(), "");
    EXPECT_EQ(w->Text2->toPlainText(), "");
    EXPECT_FALSE(w->OpinionModified);
}

TEST_F(ApprovalSheet, ADecidedRecordOpensReadOnlyWithTheProjectsStateAndNoDecisionActions) {
    // Opened after a delegated record, whose identity line must go.
    openPending("LX-2");
    w->Label1[22]->setText(QStringLiteral("你现在的审批身份：财务部 经理 李娜"));
    w->Label22Tag = QStringLiteral("1002");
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
        EXPECT_EQ(w->Label1[6]->text(), QString::fromUtf8(c.title)) << c.number;
        EXPECT_EQ(w->Picture3Tag, "已审批");
        EXPECT_EQ(w->Label29Tag, QString::fromUtf8(c.number));
        EXPECT_EQ(w->Label1[22]->text(), "");
        EXPECT_EQ(w->Label22Tag, "");
        EXPECT_EQ(shownActions(), QStringList({"其他人审批情况", "返回"}));
        EXPECT_FALSE(w->Label1[3]->isVisibleTo(w->Picture3));
    }
    EXPECT_EQ(w->MSFlexGrid1Tag, "2");
}

TEST_F(ApprovalSheet, ReturnAsksAboutTheOpinionOnlyAfterAChangeOnTheApprovalSheet) {
    openPending("LX-1");
    clickLabel(13);
    EXPECT_FALSE(w->Picture3->isVisible());

    // One character typed and taken back is a change.
    openPending("LX-1");
    testsupport::typeText(w->Text2, QStringLiteral("x"));
    QTest::keyClick(w->Text2, Qt::Key_Backspace);
    EXPECT_EQ(w->Text2->toPlainText(), "先看'现场;再定");
    messages.expect(QStringLiteral("审批意见有修改，是否要保存"), platform::MsgAnswer::No);
    clickLabel(13);
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(w->Picture3->isVisible());

    // The read-only sheet stores nothing and asks nothing.
    openDecided("LX-4");
    testsupport::typeText(w->Text2, QStringLiteral("y"));
    clickLabel(13);
    EXPECT_FALSE(w->Picture3->isVisible());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 审批意见 FROM 零星工程审批表 WHERE 编号 IN ('LX-1', 'LX-4')")),
              QStringList({"先看'现场;再定", "同意"}));
}

TEST_F(ApprovalSheet, TheStatusListShowsEveryStepOverTheSheet) {
    openPending("LX-2");
    clickLabel(4);
    ASSERT_TRUE(w->Picture9->isVisible());
    EXPECT_EQ(gridRows(w->MSFlexGrid6),
              QStringList({"1|工程部 工程员 王五|2026-03-05 10:00:00|同意|可以", "2|财务部 经理 李娜|等待审批||"}));
    // Over the sheet, which stays open under it.
    QWidget* hit = w->childAt(w->Picture9->geometry().center());
    EXPECT_TRUE(hit == w->Picture9 || w->Picture9->isAncestorOf(hit));
    clickLabel(39);
    EXPECT_FALSE(w->Picture9->isVisible());
    EXPECT_TRUE(w->Picture3->isVisible());

    // A post without holder names nobody.
    openDecided("LX-3");
    clickLabel(4);
    EXPECT_EQ(gridRows(w->MSFlexGrid6, 2),
              QStringList({"1|工程部 工程员 张伟|2026-02-03 10:00:00", "2|财务部 空岗 |等待审批"}));
}

TEST_F(ApprovalSheet, AttachmentsListWithoutStepFirstAndAnAddedFileCarriesTheOpenStep) {
    database.run(
        QStringLiteral("INSERT INTO 零星工程附件 (ID, 编号, 性质, 附件名称, 附件内容, 序) VALUES"
                       " (11, 'LX-2', '审批', '一步.txt', X'41', 1), (12, 'LX-2', '申请', '申请.doc', X'41', NULL),"
                       " (13, 'LX-2', '确认', '签字.jpg', X'41', NULL), (14, 'LX-1', '审批', '别的.txt', X'41', 1);"));
    openPending("LX-2");
    EXPECT_EQ(gridRows(w->MSFlexGrid2),
              QStringList({"申请.doc|申请|查看||12", "签字.jpg|确认|查看||13", "一步.txt|审批|查看|1|11"}));
    EXPECT_EQ(w->MSFlexGrid2->cellForeColor(1, 2), QColor(0, 0, 255));

    const QString picked = file(QStringLiteral("picked"), QStringLiteral("O'Brien;报价.pdf"), "%PDF");
    const QString empty = file(QStringLiteral("picked"), QStringLiteral("空.txt"), QByteArray());
    // Cancel and an empty file store nothing and say nothing.
    dialogs.expectOpen(QString()).expectOpen(empty).expectOpen(picked);
    for (int i = 0; i < 3; ++i)
        clickLabel(17);
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(messages.shown().isEmpty());
    const QStringList stored = rowsOf(
        QStringLiteral("SELECT ID, 编号, 性质, 附件名称, 序 FROM 零星工程附件 WHERE ID > 14"));
    ASSERT_EQ(stored.size(), 1);
    const QString id = stored[0].section('|', 0, 0);
    EXPECT_EQ(stored[0], id + "|LX-2|审批|O'Brien;报价.pdf|2");
    EXPECT_EQ(gridRows(w->MSFlexGrid2).last(), "O'Brien;报价.pdf|审批|查看|2|" + id);
    // Blue comes with the next listing.
    EXPECT_NE(w->MSFlexGrid2->cellForeColor(4, 2), QColor(0, 0, 255));
    // The dialog offers the file chosen last.
    EXPECT_EQ(dialogs.fileDialogs().last().dir, empty);
}

TEST_F(ApprovalSheet, AnAttachmentIsWrittenOutOncePerListingAndSameNamedOnesKeepTheirOwnContent) {
    database.run(QStringLiteral(
        "INSERT INTO 零星工程附件 (ID, 编号, 性质, 附件名称, 附件内容, 序) VALUES"
        " (21, 'LX-1', '申请', '说明.txt', X'6F6E65', NULL), (22, 'LX-1', '审批', '说明.txt', X'74776F', 1);"));
    openPending("LX-1");
    clickCell(w->MSFlexGrid2, 1, 2);
    clickCell(w->MSFlexGrid2, 2, 2);
    ASSERT_EQ(shell.openedFiles().size(), 2);
    EXPECT_NE(shell.openedFiles()[0], shell.openedFiles()[1]);
    EXPECT_EQ(contentOf(shell.openedFiles()[0]), "one");
    EXPECT_EQ(contentOf(shell.openedFiles()[1]), "two");

    // Within one listing the copy is reused; a new listing writes it anew.
    database.run(QStringLiteral("UPDATE 零星工程附件 SET 附件内容 = X'6E6577' WHERE ID = 21"));
    clickCell(w->MSFlexGrid2, 1, 2);
    EXPECT_EQ(contentOf(shell.openedFiles().last()), "one");
    openPending("LX-1");
    clickCell(w->MSFlexGrid2, 1, 2);
    EXPECT_EQ(contentOf(shell.openedFiles().last()), "new");

    // A file added on the sheet opens at once from the copy made then.
    dialogs.expectOpen(file(QStringLiteral("picked"), QStringLiteral("照片.jpg"), "jpeg"));
    clickLabel(17);
    database.run(QStringLiteral("UPDATE 零星工程附件 SET 附件内容 = X'00' WHERE 附件名称 = '照片.jpg'"));
    clickCell(w->MSFlexGrid2, 3, 2);
    EXPECT_EQ(contentOf(shell.openedFiles().last()), "jpeg");
    EXPECT_TRUE(shell.openedFiles().last().startsWith(platform::AppPaths::tempFolder()));
}

}  // namespace
