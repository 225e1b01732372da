// The print panel of 工程确认: the sheet issued as a Word document with its
// funds frozen, the template path remembered, the stored document written
// out again.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/unsaved_work.h"
#include "confirmation_fixture.h"
#include "db/query.h"
#include "db/schema.h"
#include "platform/text_codec.h"
#include "platform/word_template.h"
#include "projects/confirmation/confirmation_answer.h"
#include "projects/confirmation/sheet_document.h"
#include "support/crafted_zip.h"
#include "support/recorded_shell.h"
#include "support/scripted_dialogs.h"

namespace {

using projects::frm工程确认;
using testsupport::clickCell;
using testsupport::rowsOf;
using namespace projects::confirmation_labels;

const QString kTemplate = QStringLiteral(ESTATE_SOURCE_DIR "/data/工程确认单模板.docx");

// A-2 has a sheet with a line of 业委会 (both accounts for D1's 土建
// projects) and one of 自筹 (none); D1's plan for 2026 is not reviewed yet
// and leaves 5101 500.00 by March. A-1's and A-3's sheets have only a 自筹
// line. Of the confirming projects C-2's sheet names a document it does not
// hold, C-3's holds an older ".Doc" one.
const QString kSheets = QStringLiteral(
    "INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5101', '维修费'), ('2202', '暂存款');"
    "INSERT INTO 预算计划 (计划编号, 部门代号, 年度, 审核通过, 审核完成日期) VALUES ('P26', 'D1', '2026', 1, NULL);"
    "INSERT INTO 预算详细 (计划编号, 科目代码, 数据来源, 一月, 二月, 三月) VALUES ('P26', '5101', '支出预算', 400, 50, 50);"
    "INSERT INTO 零星工程资金渠道 (ID, 渠道) VALUES (1, '业委会'), (2, '自筹');"
    "INSERT INTO 零星工程资金与科目关系设置 (对应部门, 工程类别, 资金渠道, 对应科目, 对应科目名称, 预算科目, 预算科目名称)"
    " VALUES ('D1', '土建', '业委会', '2202', '暂存款', '5101', '维修费');"
    "INSERT INTO 零星工程确认单 (编号, 工程编号, 出资方, 施工队伍, 材料选用, 人工费, 约定, 预算, 流水号, 文件名, 文件)"
    " VALUES ('QR-2026-00000001', 'A-2', '业委会', '委托<物业>', '国产', '另行约定', '质保两年', 1000, 1, NULL, NULL),"
    " ('QR-2026-00000002', 'A-1', '街道', NULL, NULL, NULL, NULL, 500, 2, NULL, NULL),"
    " ('QR-2026-00000003', 'C-2', '街道', NULL, NULL, NULL, NULL, 500, 3, '空.docx', NULL),"
    " ('QR-2026-00000004', 'C-3', '街道', NULL, NULL, NULL, NULL, 500, 4, '旧确认单.Doc', X'504B0304'),"
    " ('QR-2026-00000005', 'A-3', '街道', NULL, NULL, NULL, NULL, 300, 5, NULL, NULL);"
    "INSERT INTO 零星工程资金 (确认单编号, 资金, 按比例, 比例, 金额) VALUES"
    " ('QR-2026-00000001', '业委会', 1, 100, 600), ('QR-2026-00000001', '自筹', 0, NULL, 400),"
    " ('QR-2026-00000002', '自筹', 1, 100, 500), ('QR-2026-00000005', '自筹', 1, 100, 300);");

class ConfirmationPrint : public testsupport::OpenConfirmationWindow {
protected:
    ConfirmationPrint() : OpenConfirmationWindow(kSheets) {}
    // Opens the sheet of the awaiting project `number` and its print panel.
    void openPrintPanel(const QString& number) {
        openFromList(w, 0, number);
        ASSERT_EQ(labelText(w, kProjectNumber), number);
        clickLabel(w, kPrint);
        ASSERT_TRUE(panel()->isVisible());
    }
    QWidget* panel() const { return child<QWidget>(w, "Picture10"); }
    QString box(const char* name) const { return child<QLineEdit>(w, name)->text(); }
    void issue(const char* because) {
        testsupport::click(w, "Command5(1)");
        EXPECT_TRUE(messages.done()) << because;
    }
    QString inWork(const QString& name) const { return QDir(workFolder.path()).filePath(name); }
    QStringList workFiles() const { return QDir(workFolder.path()).entryList(QDir::Files); }
    static QString documentText(const QString& path) {
        std::optional<platform::WordTemplate> document = platform::WordTemplate::open(path);
        return document ? document->text() : QStringLiteral("<no document>");
    }
    static QByteArray storedDocument(const QString& sheetNo) {
        return db::scalar(QStringLiteral("SELECT 文件 FROM 零星工程确认单 WHERE 编号 = ?"), {sheetNo})->toByteArray();
    }
    static QStringList project(const QString& number) {
        return rowsOf(QStringLiteral("SELECT 确认单生成日期, 预算金额, 资金冻结凭证编号 FROM 零星工程立项记录"
                                     " WHERE 立项编号 = ?"),
                      {number});
    }
};

TEST_F(ConfirmationPrint, IssuesTheSheetOnlyWhenTheDocumentAndTheFreezeBothSucceed) {
    expectNoLockWhileABoxIsUp();
    const QStringList before = counts(w);
    openPrintPanel(QStringLiteral("A-2"));
    EXPECT_EQ(box("Text6(1)"), "业委会待确认乙");
    EXPECT_EQ(box("Text6(0)"), "");

    const QString missing = inWork(QStringLiteral("无此模板.docx"));
    retype(w, "Text6(1)", QString());
    messages.expect(QStringLiteral("请输入工程确认单模板文件的路径及文件名"));
    issue("no template");
    retype(w, "Text6(0)", missing);
    messages.expect(QStringLiteral("请输入工程确认单文件路径及文件名"));
    issue("no name");
    retype(w, "Text6(1)", QStringLiteral("业委会待确认乙"));
    messages.expect(QStringLiteral("未找到") + missing +
                    QStringLiteral("无法打印工程确认单，请确定工程确认单模板文件的位置。"));
    issue("template missing");
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Critical);
    EXPECT_TRUE(workFiles().isEmpty());

    // An unfilled copy lies there already: No fills it as it is; the plan
    // is not reviewed, so the project stays awaiting with its document kept.
    const QString copy = inWork(QStringLiteral("业委会待确认乙.docx"));
    ASSERT_TRUE(QFile::copy(kTemplate, copy));
    retype(w, "Text6(0)", kTemplate);
    const QString question = QDir::toNativeSeparators(copy) + QStringLiteral("已经存在，是否要新建这个文件？");
    messages.expect(question, platform::MsgAnswer::No)
        .expect(QStringLiteral("2026年度预算未建立，暂不能打印《工程确认单》"));
    issue("plan missing");
    const platform::MsgRecord asked = messages.shown().at(messages.shown().size() - 2);
    EXPECT_EQ(asked.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(asked.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(asked.title, platform::programTitle());
    const QString text = documentText(copy);
    for (const QString& filled :
         {QStringLiteral("编号：QR-2026-00000001"), QStringLiteral("工程编号：A-2"),
          QStringLiteral("施工队伍：委托<物业>"),
          QStringLiteral("资金渠道：业委会  出资比例 100% 计出资额 600.00元；自筹  出资额 400.00元"),
          QStringLiteral("工程预算：1000.00元（大写：") + labelText(w, kBudgetInCapitals) + QStringLiteral("）"),
          QStringLiteral("其他约定：\n质保两年")})
        EXPECT_TRUE(text.contains(filled)) << filled.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 文件名 FROM 零星工程确认单 WHERE 编号 = 'QR-2026-00000001'")),
              QStringList({"业委会待确认乙.docx"}));
    QFile written(copy);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(storedDocument(QStringLiteral("QR-2026-00000001")), written.readAll());
    EXPECT_EQ(project(QStringLiteral("A-2")), QStringList({"<null>|<null>|<null>"}));
    EXPECT_EQ(counts(w), before);
    EXPECT_TRUE(panel()->isVisible());

    // Yes makes the copy afresh from the template, so a spoilt copy does not
    // matter; 600.00 on the line against 500.00 left is refused.
    database.run(QStringLiteral("UPDATE 预算计划 SET 审核完成日期 = '2026-01-05 00:00:00'"));
    {
        QFile spoilt(copy);
        ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoilt.write("no document");
    }
    messages.expect(question, platform::MsgAnswer::Yes)
        .expect(QStringLiteral("维修费 的预算余额不足，暂不能打印《工程确认单》"));
    issue("over the balance");
    EXPECT_TRUE(documentText(copy).contains(QStringLiteral("工程编号：A-2")));
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT ID FROM 收入凭证")).isEmpty());
    EXPECT_EQ(project(QStringLiteral("A-2")), QStringList({"<null>|<null>|<null>"}));

    // The balance now equals the line: issued, frozen, moved to 确认中 (the
    // project of the sheet, not the one the awaiting grid has moved to).
    database.run(QStringLiteral("UPDATE 预算详细 SET 三月 = 150"));
    clickCell(grid(w, "MSFlexGrid1"), 2, 3);
    ASSERT_EQ(grid(w, "MSFlexGrid1")->row(), 2);
    messages.expect(question, platform::MsgAnswer::Yes);
    issue("issued");
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "Picture3")->isVisible());
    EXPECT_EQ(project(QStringLiteral("A-2")), QStringList({"2026-03-18 10:20:30|1000|ZD-00000001"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 凭证编号, 收款部门编号, 摘要, 制单人, 借方科目, 借方金额 FROM 收入凭证")),
              QStringList({"ZD-00000001|D1|待确认乙工程项目资金冻结处理|张伟|维修费|600"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 科目代号, 贷方金额, 借方金额 FROM 收入凭证明细 ORDER BY ID")),
              QStringList({"5101|0|600", "2202|600|0"}));
    const QStringList after = counts(w);
    EXPECT_EQ(after[0].toInt(), before[0].toInt() - 1);
    EXPECT_EQ(after[1].toInt(), before[1].toInt() + 1);

    // 确认单打印 on its row of the confirming list writes the stored
    // document out again and opens it.
    testsupport::RecordedShell shell;
    ASSERT_TRUE(QFile::remove(copy));
    showList(w, 1);
    const QString listed = grid(w, "MSFlexGrid2")->textMatrix(after[1].toInt(), 2);
    ASSERT_EQ(listed, "A-2");
    testsupport::click(w, "MSFlexGrid2", after[1].toInt(), 9);
    EXPECT_EQ(shell.openedFiles(), QStringList({copy}));
    EXPECT_TRUE(documentText(copy).contains(QStringLiteral("编号：QR-2026-00000001")));
}

TEST_F(ConfirmationPrint, ItsNoteSaysWhatTheWrittenDocumentNeedsToBeViewedAndPrinted) {
    openPrintPanel(QStringLiteral("A-2"));
    auto* note = child<QLabel>(w, "Label2");
    EXPECT_EQ(note->text(),
              QStringLiteral("注意：您的电脑上需要有能打开 .docx 文件的程序，才能查看和打印确认单Word文件。"
                             "该Word文件是不能修改的。"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    if (const QString dir = qEnvironmentVariable("ESTATE_SHOT_DIR"); !dir.isEmpty())
        main->grab().save(dir + QStringLiteral("/confirmation_print_panel.png"));
}

TEST_F(ConfirmationPrint, WritesOutOnlyAStoredDocumentUnderItsStoredName) {
    testsupport::RecordedShell shell;
    showList(w, 1);
    ASSERT_EQ(grid(w, "MSFlexGrid2")->textMatrix(1, 2), "C-2");
    testsupport::click(w, "MSFlexGrid2", 1, 9);
    EXPECT_TRUE(shell.requests().isEmpty());
    EXPECT_TRUE(workFiles().isEmpty());

    ASSERT_EQ(grid(w, "MSFlexGrid2")->textMatrix(2, 2), "C-3");
    testsupport::click(w, "MSFlexGrid2", 2, 9);
    const QString old = inWork(QStringLiteral("旧确认单.Doc"));
    EXPECT_EQ(shell.openedFiles(), QStringList({old}));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("PK\x03\x04", 4));
}

TEST_F(ConfirmationPrint, AStoredDocumentNoProgramOpensIsNamedToTheUser) {
    testsupport::RecordedShell nothingOpensIt(false);
    showList(w, 1);
    ASSERT_EQ(grid(w, "MSFlexGrid2")->textMatrix(2, 2), "C-3");
    messages.expect(QStringLiteral("不能打开文件：") + inWork(QStringLiteral("旧确认单.Doc")));
    testsupport::click(w, "MSFlexGrid2", 2, 9);
    EXPECT_TRUE(messages.done());
}

TEST_F(ConfirmationPrint, ASheetWithoutFreezeLinesKeepsItsBudgetAndItsDocumentNameAsTyped) {
    expectNoLockWhileABoxIsUp();
    openPrintPanel(QStringLiteral("A-1"));
    retype(w, "Text6(0)", kTemplate);
    retype(w, "Text6(1)", QStringLiteral("屋顶'防水;改造"));
    issue("issued");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 文件名 FROM 零星工程确认单 WHERE 编号 = 'QR-2026-00000002'")),
              QStringList({"屋顶'防水;改造.docx"}));
    EXPECT_TRUE(QFile::exists(inWork(QStringLiteral("屋顶'防水;改造.docx"))));
    EXPECT_EQ(project(QStringLiteral("A-1")), QStringList({"2026-03-18 10:20:30|500|<null>"}));
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT ID FROM 收入凭证")).isEmpty());
}

// The sheet stays open beside the print panel: what is typed into it after
// 打印输出 is saved with its checks and issued by 确定, not passed over.
TEST_F(ConfirmationPrint, TheSheetEditedAfterItWasHandedOnIsSavedAndIssuedAsTyped) {
    expectNoLockWhileABoxIsUp();
    openPrintPanel(QStringLiteral("A-1"));
    retype(w, "Text6(0)", kTemplate);
    retype(w, "Text6(1)", QStringLiteral("屋顶防水"));
    retype(w, "Text2(0)", QString());
    messages.expect(QStringLiteral("请输入出资方"));
    issue("出资方 emptied");
    EXPECT_TRUE(workFiles().isEmpty());
    EXPECT_EQ(project(QStringLiteral("A-1")), QStringList({"<null>|<null>|<null>"}));
    EXPECT_TRUE(panel()->isVisible());

    // The boxes the print panel leaves in view.
    retype(w, "Text2(0)", QStringLiteral("街道办"));
    retype(w, "Text2(5)", QStringLiteral("600"));
    issue("issued");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT S.出资方, S.预算, S.文件名, F.金额 FROM 零星工程确认单 S"
                                    " JOIN 零星工程资金 F ON F.确认单编号 = S.编号 WHERE S.编号 = 'QR-2026-00000002'")),
              QStringList({"街道办|600|屋顶防水.docx|600"}));
    const QString text = documentText(inWork(QStringLiteral("屋顶防水.docx")));
    EXPECT_TRUE(text.contains(QStringLiteral("工程预算：600元（大写：陆佰圆整）"))) << text.toStdString();
    EXPECT_EQ(project(QStringLiteral("A-1")), QStringList({"2026-03-18 10:20:30|600|<null>"}));
    EXPECT_FALSE(panel()->isVisible());
}

// A template with a damaged part would give a sheet Word reports damaged: it
// is refused naming the template and the part, without an error number, and
// nothing is written, stored or issued.
TEST_F(ConfirmationPrint, ATemplateWithADamagedPartIsRefusedAndNothingIsIssued) {
    expectNoLockWhileABoxIsUp();
    openPrintPanel(QStringLiteral("A-1"));
    QTemporaryDir templates;
    const QString damaged = templates.filePath(QStringLiteral("确认单模板.docx"));
    ASSERT_TRUE(testsupport::writeDamagedCopy(kTemplate, damaged, QStringLiteral("word/styles.xml")));
    retype(w, "Text6(0)", damaged);
    retype(w, "Text6(1)", QStringLiteral("屋顶防水"));
    messages.expectPrefix(QStringLiteral("模板文件 ") + damaged + QStringLiteral(" 无法使用：word/styles.xml 已损坏"));
    issue("damaged template");
    EXPECT_TRUE(workFiles().isEmpty());
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT coalesce(文件名, '-') FROM 零星工程确认单 WHERE 编号 = 'QR-2026-00000002'")),
        QStringList({"-"}));
    EXPECT_EQ(project(QStringLiteral("A-1")), QStringList({"<null>|<null>|<null>"}));
    EXPECT_TRUE(panel()->isVisible());
}

TEST_F(ConfirmationPrint, AProjectIssuedMeanwhileKeepsTheOtherUsersDocumentAndIsNotFrozenAgain) {
    expectNoLockWhileABoxIsUp();
    const QStringList before = counts(w);
    openPrintPanel(QStringLiteral("A-3"));
    retype(w, "Text6(0)", kTemplate);
    database.run(QStringLiteral(
        "UPDATE 零星工程立项记录 SET 确认单生成日期 = '2026-03-01 08:00:00' WHERE 立项编号 = 'A-3';"
        "UPDATE 零星工程确认单 SET 文件名 = '他人.docx', 文件 = X'01' WHERE 编号 = 'QR-2026-00000005';"));
    messages.expect(projects::kAnsweredMeanwhile);
    issue("issued meanwhile");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 文件名 FROM 零星工程确认单 WHERE 编号 = 'QR-2026-00000005'")),
              QStringList({"他人.docx"}));
    EXPECT_EQ(storedDocument(QStringLiteral("QR-2026-00000005")), QByteArray(1, '\x01'));
    EXPECT_EQ(project(QStringLiteral("A-3")), QStringList({"2026-03-01 08:00:00|<null>|<null>"}));
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT ID FROM 收入凭证")).isEmpty());
    EXPECT_EQ(counts(w)[0].toInt(), before[0].toInt() - 1);
    EXPECT_FALSE(panel()->isVisible());
}

// Another user saves A-1's sheet, on a connection of its own, while the
// print panel is open: before 确定, or while the question about an existing
// document is up. The sheet the panel read is not issued: no budget, no
// document stored, no issue date, and the user is told.
TEST_F(ConfirmationPrint, ASheetAnotherUserSavedSinceThePanelOpenedIsNotIssuedAsItWas) {
    const auto otherUserSaves = [this](int budget) {
        const db::Status saved = db::runSqliteScriptTexts(
            database.path(), {QStringLiteral("UPDATE 零星工程确认单 SET 预算 = %1 WHERE 编号 = 'QR-2026-00000002';"
                                             "UPDATE 零星工程资金 SET 金额 = %1 WHERE 确认单编号 = 'QR-2026-00000002';")
                                  .arg(budget)});
        ASSERT_TRUE(saved.ok()) << saved.error().description.toStdString();
    };
    const auto nothingIssued = [this] {
        EXPECT_EQ(project(QStringLiteral("A-1")), QStringList({"<null>|<null>|<null>"}));
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT coalesce(文件名, 'none'), CASE WHEN 文件 IS NULL THEN 'none' ELSE"
                                        " 'stored' END FROM 零星工程确认单 WHERE 编号 = 'QR-2026-00000002'")),
                  QStringList({"none|none"}));
        EXPECT_FALSE(panel()->isVisible());
    };

    // Saved before 确定: no document is made of the sheet as it was.
    openPrintPanel(QStringLiteral("A-1"));
    retype(w, "Text6(0)", kTemplate);
    otherUserSaves(800);
    messages.expect(projects::kAnsweredMeanwhile);
    issue("saved before 确定");
    nothingIssued();
    EXPECT_TRUE(workFiles().isEmpty());

    // Opened again, the panel issues the 800.00 of the sheet; saved once more
    // while the question is up, the document made of it is not stored.
    openPrintPanel(QStringLiteral("A-1"));
    retype(w, "Text6(0)", kTemplate);
    const QString copy = inWork(box("Text6(1)") + QStringLiteral(".docx"));
    ASSERT_TRUE(QFile::copy(kTemplate, copy));
    const QString question = QDir::toNativeSeparators(copy) + QStringLiteral("已经存在，是否要新建这个文件？");
    messages.whileShown([&](const platform::MsgRecord& shown) {
        if (shown.text == question)
            otherUserSaves(600);
    });
    messages.expect(question, platform::MsgAnswer::Yes).expect(projects::kAnsweredMeanwhile);
    issue("saved while asked");
    EXPECT_TRUE(documentText(copy).contains(QStringLiteral("800.00元"))) << documentText(copy).toStdString();
    nothingIssued();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 预算 FROM 零星工程确认单 WHERE 编号 = 'QR-2026-00000002'")),
              QStringList({"600"}));
}

// The issue itself reads the sheet again in its transaction: a save that
// came after the document was stored still stops it.
TEST_F(ConfirmationPrint, TheIssueReadsTheSheetAgainInItsTransaction) {
    const std::optional<projects::StoredSheet> read =
        projects::ReadStoredSheet(QStringLiteral("A-1")).valueOr(std::nullopt);
    ASSERT_TRUE(read);
    const projects::FreezeProject a1{QStringLiteral("A-1"),    QStringLiteral("D1"),
                                     QStringLiteral("土建"),   QStringLiteral("QR-2026-00000002"),
                                     QStringLiteral("500.00"), QStringLiteral("待确认甲"),
                                     QStringLiteral("张伟")};
    const QDateTime now = QDateTime(QDate(2026, 3, 18), QTime(10, 20, 30));
    for (const char* meanwhile : {"UPDATE 零星工程确认单 SET 约定 = '另议' WHERE 编号 = 'QR-2026-00000002'",
                                  "UPDATE 零星工程资金 SET 资金 = '补贴' WHERE 确认单编号 = 'QR-2026-00000002'"}) {
        SCOPED_TRACE(meanwhile);
        const db::Status saved = db::runSqliteScriptTexts(database.path(), {QString::fromUtf8(meanwhile)});
        ASSERT_TRUE(saved.ok()) << saved.error().description.toStdString();
        EXPECT_EQ(projects::IssueSheet(a1, *read, {}, now).valueOr(app::WriteOutcome::Written),
                  app::WriteOutcome::Taken);
        EXPECT_EQ(project(QStringLiteral("A-1")), QStringList({"<null>|<null>|<null>"}));
        database.run(
            QStringLiteral("UPDATE 零星工程确认单 SET 约定 = NULL WHERE 编号 = 'QR-2026-00000002';"
                           "UPDATE 零星工程资金 SET 资金 = '自筹' WHERE 确认单编号 = 'QR-2026-00000002';"));
    }
    EXPECT_EQ(projects::IssueSheet(a1, *read, {}, now).valueOr(app::WriteOutcome::Taken), app::WriteOutcome::Written);
    EXPECT_EQ(project(QStringLiteral("A-1")), QStringList({"2026-03-18 10:20:30|500|<null>"}));
}

TEST_F(ConfirmationPrint, RemembersTheTemplatePathInTheWorkFolder) {
    testsupport::ScriptedDialogs dialogs;
    // Without the file the box keeps what it holds.
    openPrintPanel(QStringLiteral("A-2"));
    retype(w, "Text6(0)", QStringLiteral("留着"));
    clickLabel(w, kPrint);
    EXPECT_EQ(box("Text6(0)"), "留着");

    // The program folder's file, GBK, is cut at its first comma.
    auto writeGbk = [](const QString& path, const QString& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(platform::Gbk::encode(text));
    };
    writeGbk(QDir(programFolder.path()).filePath(QStringLiteral("工程确认单模板.INI")),
             QStringLiteral("D:\\模板\\确认单,旧.docx\r\n"));
    // The remembered path replaces the one typed only after the question.
    const QString question = app::UnsavedQuestion(QStringLiteral("确认单模板文件"));
    messages.expect(question, platform::MsgAnswer::No);
    clickLabel(w, kPrint);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(box("Text6(0)"), "D:\\模板\\确认单");

    // The dialog starts at the box; Cancel leaves it, a choice fills it.
    dialogs.expectOpen(QString()).expectOpen(QStringLiteral("/模板/新 模板.docx"));
    testsupport::click(w, "Command5(3)");
    EXPECT_EQ(box("Text6(0)"), "D:\\模板\\确认单");
    testsupport::click(w, "Command5(3)");
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(dialogs.fileDialogs().first().dir, "D:\\模板\\确认单");
    EXPECT_EQ(dialogs.fileDialogs().first().filter, "Word 文件 (*.docx)");
    EXPECT_EQ(box("Text6(0)"), "/模板/新 模板.docx");

    // Saved into the work folder, whose file then wins.
    testsupport::click(w, "Command5(4)");
    QFile saved(inWork(QStringLiteral("工程确认单模板.INI")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), platform::Gbk::encode(QStringLiteral("/模板/新 模板.docx\r\n")));
    retype(w, "Text6(0)", QString());
    messages.expect(question, platform::MsgAnswer::No);
    clickLabel(w, kPrint);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(box("Text6(0)"), "/模板/新 模板.docx");

    testsupport::click(w, "Command5(0)");
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(child<QWidget>(w, "Picture3")->isVisible());
}

}  // namespace

namespace {

// The demo company: an awaiting project of 翠湖花园 issues its sheet against
// this year's budget, and the issued 游泳池池壁修补 shows its signed sheet.
class ConfirmationDemo : public testsupport::WindowTest, protected testsupport::ConfirmationControls {
protected:
    ConfirmationDemo() : WindowTest(QString(), /*withDemo=*/true) {}
    void SetUp() override {
        platform::AppPaths::setWorkFolder(work.path());
        login({"1003", "王秀英", "0201", "工程部", "P1", "工程员"});
        WindowTest::SetUp();
        main->resize(1800, 900);
    }
    void TearDown() override {
        WindowTest::TearDown();
        platform::AppPaths::setWorkFolder(QString());
    }
    QTemporaryDir work;
};

TEST_F(ConfirmationDemo, IssuesAnAwaitingSheetAndShowsTheSignedSheetOfAnIssuedOne) {
    database.run(QStringLiteral(
        "INSERT INTO 零星工程确认单 (编号, 工程编号, 出资方, 施工队伍, 材料选用, 人工费, 约定, 预算, 流水号) VALUES"
        " ('QR-2026-00000006', 'TJ-01(2026)-00000101', '翠湖花园业委会', '委托物业', '国产材料', '另行约定',"
        " '一、质保两年。', 9000, 6);"
        "INSERT INTO 零星工程资金 (确认单编号, 资金, 按比例, 比例, 金额, 对应科目, 科目名称) VALUES"
        " ('QR-2026-00000006', '专项维修资金', 1, 60, 5400, '660205', '维修费'),"
        " ('QR-2026-00000006', '物业公司承担', 1, 40, 3600, '640101', '物业服务成本');"));
    auto* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建维修"));
    openFromList(w, 0, QStringLiteral("TJ-01(2026)-00000101"));
    clickLabel(w, kPrint);
    ASSERT_TRUE(child<QWidget>(w, "Picture10")->isVisible());
    retype(w, "Text6(0)", kTemplate);
    testsupport::click(w, "Command5(1)");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(child<QWidget>(w, "Picture10")->isVisible());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 资金冻结凭证编号, 预算金额 FROM 零星工程立项记录"
                                    " WHERE 立项编号 = 'TJ-01(2026)-00000101'")),
              QStringList({"ZD-00000004|9000"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 借方科目, 借方金额 FROM 收入凭证 WHERE 凭证编号 = 'ZD-00000004'")),
              QStringList({"维修费，物业服务成本|9000"}));

    openFromList(w, 1, QStringLiteral("TJ-01(2026)-00000104"));
    ASSERT_TRUE(child<QWidget>(w, "Picture11")->isVisible());
    platform::FlexGrid* strip = grid(w, "MSFlexGrid7");
    ASSERT_EQ(strip->cols(), 1);
    EXPECT_EQ(strip->textMatrix(1, 0), "签字确认单.jpg");
    EXPECT_FALSE(strip->cellPicture(0, 0).isNull());
}

}  // namespace

namespace {

// With other windows open, issuing after the question about an existing file
// leaves the confirmation window in front.
TEST_F(ConfirmationPrint, IssuingAfterTheExistingFileQuestionLeavesTheWindowInFront) {
    openOtherWindows(w);
    openPrintPanel(QStringLiteral("A-1"));
    retype(w, "Text6(0)", kTemplate);
    retype(w, "Text6(1)", QStringLiteral("甲"));
    const QString copy = inWork(QStringLiteral("甲.docx"));
    ASSERT_TRUE(QFile::copy(kTemplate, copy));
    testsupport::click(w, "Text6(1)");
    messages.expect(QDir::toNativeSeparators(copy) + QStringLiteral("已经存在，是否要新建这个文件？"),
                    platform::MsgAnswer::Yes);
    issue("issued");
    ASSERT_FALSE(panel()->isVisible());
    expectInFront(w);
}

}  // namespace
