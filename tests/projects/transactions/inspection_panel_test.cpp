// The inspection records of 工程项目事务处理 as their user meets them: the
// records with their media and the handling of a finding.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <tuple>
#include <vector>

#include "app/window_registry.h"
#include "db/query.h"
#include "db/schema.h"
#include "platform/text_codec.h"
#include "platform/word_template.h"
#include "projects/transactions/notice_fill.h"
#include "projects/transactions/site_rules.h"
#include "site_records_fixture.h"
#include "support/crafted_zip.h"
#include "support/recorded_shell.h"
#include "support/scripted_dialogs.h"
#include "support/small_jpeg.h"

namespace {

using platform::FlexGrid;
using platform::MsgAnswer;
using testsupport::click;
using testsupport::gridRows;
using testsupport::rowsOf;
using testsupport::Shown;
using testsupport::SiteRecordsWindow;
using namespace projects::transactions_labels;

class Inspections : public SiteRecordsWindow {
protected:
    void SetUp() override {
        SiteRecordsWindow::SetUp();
        // Nine media of record 32: the second empty, the last a picture.
        const struct {
            const char* kind;
            const char* name;
            const char* extension;
            bool empty;
        } media[] = {{"图片", "甲", "jpg", false}, {"图片", "乙", "jpg", true},  {"视频", "丙", "mp4", false},
                     {"音频", "丁", "mp3", false}, {"图片", "戊", "jpg", false}, {"其他", "己", "txt", false},
                     {"图片", "庚", "jpg", false}, {"图片", "辛", "jpg", false}, {"图片", "壬", "jpg", false}};
        for (const auto& m : media)
            ASSERT_TRUE(
                db::execute(QStringLiteral("INSERT INTO 检查记录附件 (记录ID, 类别, 文件名, 内容, 时间, 上传人, 后缀名)"
                                           " VALUES (32, ?, ?, ?, '2026-03-10 14:31:00', N'钱勇', ?)"),
                            {QString::fromUtf8(m.kind), QString::fromUtf8(m.name),
                             m.empty ? QVariant(QByteArray()) : QVariant(testsupport::SmallJpeg(Qt::red)),
                             QString::fromUtf8(m.extension)}));
        // Record 33: three media, two of one name.
        for (const char* name : {"同名", "同名", "别名"})
            ASSERT_TRUE(db::execute(
                QStringLiteral(
                    "INSERT INTO 检查记录附件 (记录ID, 类别, 文件名, 内容, 后缀名) VALUES (33, N'图片', ?, ?, 'jpg')"),
                {QString::fromUtf8(name), testsupport::SmallJpeg(Qt::blue)}));
    }
    void openRecord(int row) {
        openPanel(QStringLiteral("P-3"), kRecordsTab);
        testsupport::doubleClick(w, "MSFlexGrid6(0)", row, 2);
    }
    // Handles the first record's finding with a notice while another user
    // files `others` records, one during each of the first fills, each under
    // the lowest free number: the one the notice was just filled for. How
    // many fills there were.
    int handleWhileAnotherUserFiles(int others) {
        openRecord(1);
        clickLabel(w, kHandleFinding);
        retype(w, "Text14(1)", templateCopy(QStringLiteral("整改通知书模板.docx"), QStringLiteral("整改.docx")));
        testsupport::type(w, "Text14(0)", QStringLiteral("清理通道"));
        int fills = 0;
        projects::NoticeFillHook hook([&] {
            if (++fills > others)
                return;
            const db::Status written = db::runSqliteScriptTexts(
                database.path(), {QStringLiteral("INSERT INTO 零星工程其他记录 (记录编号, 工程编号, 记录名称) VALUES"
                                                 " ('%1', 'P-1', '他人记录');")
                                      .arg(projects::OtherRecordNumber(fills))});
            EXPECT_TRUE(written.ok()) << "the other user's write failed: "
                                      << (written ? std::string() : written.error().description.toStdString());
        });
        click(w, "Command12(1)");
        EXPECT_TRUE(messages.done());
        return fills;
    }
};

TEST_F(Inspections, ListNewestFirstAndOpenARecordWithItsThumbnails) {
    testsupport::RecordedShell shell;
    openPanel(QStringLiteral("P-3"), kRecordsTab);
    FlexGrid* records = grid(w, "MSFlexGrid6(0)");
    EXPECT_EQ(gridRows(records), QStringList({"1|2026-03-10 14:30|B01 施工质量|钱勇||查看|32",
                                              "2|2026-03-05 08:15|A02 文明施工|赵强||查看|33",
                                              "3|2026-03-01 09:00|A01 安全防护|赵强|有处理|查看|31"}));
    EXPECT_EQ(records->cellForeColor(3, 4), QColor(255, 0, 0));
    EXPECT_EQ(records->cellForeColor(1, 5), QColor(0, 0, 255));

    // A click on 查看 opens the record as a double-click does.
    click(w, "MSFlexGrid6(0)", 1, 5);
    ASSERT_TRUE(Shown(w, "Picture12(2)"));
    EXPECT_EQ(child<QLabel>(w, "Label3(0)")->text(), "B01 施工质量");
    EXPECT_EQ(child<QLabel>(w, "Label3(1)")->text(), "2026-03-10 14:30");
    EXPECT_EQ(child<QLabel>(w, "Label3(2)")->text(), "钱勇");
    EXPECT_EQ(child<QPlainTextEdit>(w, "Text13")->toPlainText(), "接缝开胶");
    FlexGrid* media = grid(w, "MSFlexGrid9");
    ASSERT_EQ(media->rows(), 2);
    QString cells;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 8; ++c)
            cells += media->cellPicture(r, c).isNull() ? u'.' : u'#';
    // The empty medium and the unknown kind leave their cells empty.
    EXPECT_EQ(cells, "#.###.###.......");
    testsupport::doubleClick(w, "MSFlexGrid9", 0, 1);
    EXPECT_TRUE(shell.openedFiles().isEmpty());
    testsupport::doubleClick(w, "MSFlexGrid9", 0, 2);
    EXPECT_EQ(shell.openedFiles(), QStringList({inWork(QStringLiteral("tu/Tp.mp4"))}));

    clickLabel(w, kCloseInspection);
    EXPECT_FALSE(Shown(w, "Picture12(2)"));
    // A record without media: one empty row.
    testsupport::doubleClick(w, "MSFlexGrid6(0)", 3, 1);
    EXPECT_EQ(media->rows(), 1);
    EXPECT_TRUE(media->cellPicture(0, 0).isNull());
}

TEST_F(Inspections, ANoticeHandlingStoresTheHandlingTheRecordAndItsDocumentTogether) {
    testsupport::RecordedShell shell;
    testsupport::ScriptedDialogs dialogs;
    QFile tgtz(inWork(QStringLiteral("TGTZ.Mod")));
    ASSERT_TRUE(tgtz.open(QIODevice::WriteOnly));
    tgtz.write(platform::Gbk::encode(QStringLiteral("D:\\模板\\停工.docx,旧\r\n")));
    tgtz.close();
    openRecord(1);
    clickLabel(w, kHandleFinding);
    EXPECT_TRUE(child<QRadioButton>(w, "Option2(0)")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(w, "Check3")->isChecked());
    EXPECT_EQ(text(w, "Text14(1)"), "");
    EXPECT_EQ(labelText(w, kNoticeTitle), "整改通知书");
    click(w, "Option2(1)");
    EXPECT_EQ(text(w, "Text14(1)"), "D:\\模板\\停工.docx");
    EXPECT_EQ(labelText(w, kNoticeTitle), "停工整顿通知书");

    // 保存/打印 without a template: the handling alone.
    retype(w, "Text14(1)", QString());
    testsupport::type(w, "Text14(0)", QStringLiteral("停工'整顿;"));
    click(w, "Command12(1)");
    EXPECT_FALSE(Shown(w, "Picture12(3)"));
    const QString handling = QStringLiteral(
        "SELECT 异常处理方式, 异常处理时间, 异常处理内容, 异常处理人 FROM 检查记录 WHERE ID = 32");
    EXPECT_EQ(rowsOf(handling), QStringList({"责令停工整顿|2026-03-18 10:20:30|停工'整顿;|张伟"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM 零星工程其他记录")), QStringList({"0"}));
    EXPECT_EQ(grid(w, "MSFlexGrid6(0)")->textMatrix(1, 4), "有处理");

    // 浏览 answered Yes while rectification is chosen writes ZGTZ.Mod only.
    clickLabel(w, kHandleFinding);
    const QString zgtz = templateCopy(QStringLiteral("整改通知书模板.docx"), QStringLiteral("整改.docx"));
    dialogs.expectOpen(zgtz);
    messages.expect(QStringLiteral("是否要保存 ") + zgtz + QStringLiteral(" 这个模板文件？"), MsgAnswer::Yes);
    click(w, "Command12(0)");
    QFile written(inWork(QStringLiteral("ZGTZ.Mod")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), platform::Gbk::encode(zgtz + QStringLiteral("\r\n")));
    ASSERT_TRUE(tgtz.open(QIODevice::ReadOnly));
    EXPECT_EQ(tgtz.readAll(), platform::Gbk::encode(QStringLiteral("D:\\模板\\停工.docx,旧\r\n")));
    testsupport::type(w, "Text14(0)", QStringLiteral("一、清理通道 & <\"立即\">"));
    click(w, "Command12(1)");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 记录编号, 工程编号, 日期, 记录名称, 记录人, 记录文件名, CzyDH"
                                    " FROM 零星工程其他记录")),
              QStringList({"GJ-00000001|P-3|2026-03-18 00:00:00|整改通知|张伟|丙工程整改通知书.docx|1001"}));
    EXPECT_EQ(shell.openedFiles(), QStringList({inWork(QStringLiteral("丙工程整改通知书.docx"))}));
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid6(3)"), 5),
              QStringList({"1|GJ-00000001|2026-03-18|整改通知|张伟|丙工程整改通知书.docx"}));
    bool skipped = false;
    const QString all =
        testsupport::PythonDocxLines(inWork(QStringLiteral("丙工程整改通知书.docx")), &skipped).join(u'\n');
    if (!skipped) {
        EXPECT_TRUE(all.contains(QStringLiteral("记录编号：GJ-00000001"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("一、清理通道 & <\"立即\">"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("签发部门：工程部"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("签发人：张伟"))) << all.toStdString();
    }
}

// While the notice is filled another user's write goes through on its own
// connection (without a busy time-out: a held lock fails it at once); it
// takes the record number the notice was filled for, so the notice is
// filled again for the next one.
TEST_F(Inspections, AnotherUsersWriteGoesThroughWhileTheNoticeIsFilled) {
    testsupport::RecordedShell shell;
    EXPECT_EQ(handleWhileAnotherUserFiles(1), 2);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 记录编号, 工程编号, 记录名称, coalesce(记录文件名, '-')"
                                    " FROM 零星工程其他记录 ORDER BY ID")),
              QStringList({"GJ-00000001|P-1|他人记录|-", "GJ-00000002|P-3|整改通知|丙工程整改通知书.docx"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 异常处理方式, 异常处理内容 FROM 检查记录 WHERE ID = 32")),
              QStringList({"出具整改通知书|清理通道"}));
    const QString document = inWork(QStringLiteral("丙工程整改通知书.docx"));
    EXPECT_EQ(shell.openedFiles(), QStringList({document}));
    EXPECT_EQ(QDir(programFolder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("通知书")),
              QStringList({"丙工程整改通知书.docx"}));
    const std::optional<platform::WordTemplate> read = platform::WordTemplate::open(document);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->text().contains(QStringLiteral("记录编号：GJ-00000002"))) << read->text().toStdString();
}

// Each of the ten numbers lost is the other user's record, so the handling
// goes on with the next one and files its notice under the eleventh.
TEST_F(Inspections, TenRecordsFiledElsewhereDuringTheFillsStillLeaveTheNoticeItsNumber) {
    testsupport::RecordedShell shell;
    EXPECT_EQ(handleWhileAnotherUserFiles(10), 11);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 记录编号, coalesce(记录文件名, '-') FROM 零星工程其他记录"
                                    " WHERE 工程编号 = 'P-3'")),
              QStringList({"GJ-00000011|丙工程整改通知书.docx"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM 零星工程其他记录 WHERE 工程编号 = 'P-1'")),
              QStringList({"10"}));
    const std::optional<platform::WordTemplate> read = platform::WordTemplate::open(
        inWork(QStringLiteral("丙工程整改通知书.docx")));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->text().contains(QStringLiteral("记录编号：GJ-00000011"))) << read->text().toStdString();
}

// The equipment windows and the other programs read the handling's lines
// as CR LF.
TEST_F(Inspections, TheHandlingsLinesAreStoredWithCrLf) {
    openRecord(1);
    clickLabel(w, kHandleFinding);
    retype(w, "Text14(1)", QString());
    testsupport::type(w, "Text14(0)", QStringLiteral("一、清理通道\n二、恢复围挡"));
    click(w, "Command12(1)");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 异常处理内容 FROM 检查记录 WHERE ID = 32")),
              QStringList({"一、清理通道\r\n二、恢复围挡"}));
}

TEST_F(Inspections, ANoticeThatCannotBeBuiltLeavesTheHandlingAndTheRecordWithoutFile) {
    const QString doc = inWork(QStringLiteral("旧.doc"));
    QFile(doc).open(QIODevice::WriteOnly);
    openRecord(1);
    clickLabel(w, kHandleFinding);
    retype(w, "Text14(1)", doc);
    messages.expect(QStringLiteral("异常处理信息已保存，记录 GJ-00000001 未附通知书：模板文件 ") + doc +
                    QStringLiteral(" 不是Word文档（*.docx），无法生成整改通知书，请另选模板！"));
    click(w, "Command12(1)");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 记录名称, coalesce(记录文件名, '-') FROM 零星工程其他记录")),
              QStringList({"整改通知|-"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 异常处理方式 FROM 检查记录 WHERE ID = 32")),
              QStringList({"出具整改通知书"}));
}

// A template with a damaged part would give a notice Word reports damaged:
// it is refused naming the template and the part; the handling is kept, its
// record has no file and no notice is written or opened.
TEST_F(Inspections, ATemplateWithADamagedPartIsRefusedAndNoNoticeIsWritten) {
    testsupport::RecordedShell shell;
    const QString damaged = inWork(QStringLiteral("整改.docx"));
    ASSERT_TRUE(testsupport::writeDamagedCopy(testsupport::sourceDir() + QStringLiteral("/data/整改通知书模板.docx"),
                                              damaged, QStringLiteral("word/styles.xml")));
    openRecord(1);
    clickLabel(w, kHandleFinding);
    retype(w, "Text14(1)", damaged);
    testsupport::type(w, "Text14(0)", QStringLiteral("清理通道"));
    messages.expectPrefix(
        QStringLiteral("异常处理信息已保存，记录 GJ-00000001 未附通知书：整改通知书生成失败：模板文件 ") + damaged +
        QStringLiteral(" 无法使用：word/styles.xml 已损坏"));
    click(w, "Command12(1)");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 记录名称, coalesce(记录文件名, '-'), CASE WHEN 记录内容 IS NULL THEN 0 ELSE 1 END"
                              " FROM 零星工程其他记录")),
        QStringList({"整改通知|-|0"}));
    EXPECT_FALSE(QFile::exists(inWork(QStringLiteral("丙工程整改通知书.docx"))));
    EXPECT_TRUE(shell.openedFiles().isEmpty());
}

// A template whose thousand directory entries all point at one stream of
// 30 MB would hold the window for minutes: it is refused at once, naming the
// template, and no notice is written or opened.
TEST_F(Inspections, ATemplateOfOneStreamManyTimesIsRefusedAtOnceAndNoNoticeIsWritten) {
    testsupport::RecordedShell shell;
    const QString crafted = inWork(QStringLiteral("整改.docx"));
    std::vector<std::pair<QString, testsupport::CraftedEntry>> entries;
    entries.emplace_back(QStringLiteral("word/media/image0.xml"),
                         testsupport::inflatingEntry("<a>", quint64(30) << 20, "</a>"));
    testsupport::CraftedEntry same = entries.front().second;
    same.dataOf = entries.front().first;
    for (int n = 1; n < 1000; ++n)
        entries.emplace_back(QStringLiteral("word/media/image%1.xml").arg(n), same);
    ASSERT_TRUE(testsupport::writeCraftedZip(crafted, entries));
    openRecord(1);
    clickLabel(w, kHandleFinding);
    retype(w, "Text14(1)", crafted);
    testsupport::type(w, "Text14(0)", QStringLiteral("清理通道"));
    messages.expect(
        QStringLiteral("异常处理信息已保存，记录 GJ-00000001 未附通知书：整改通知书生成失败：模板文件 ") + crafted +
        QStringLiteral(" 无法使用：已损坏（word/media/image0.xml 与 word/media/image1.xml 共用同一段数据）"));
    QElapsedTimer timer;
    timer.start();
    click(w, "Command12(1)");
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 记录名称, coalesce(记录文件名, '-') FROM 零星工程其他记录")),
              QStringList({"整改通知|-"}));
    EXPECT_FALSE(QFile::exists(inWork(QStringLiteral("丙工程整改通知书.docx"))));
    EXPECT_TRUE(shell.openedFiles().isEmpty());
}

TEST_F(Inspections, ASubmissionDraftsADocumentWithTheMediaAndKeepsWhatTheDraftsWindowHandsBack) {
    testsupport::FakeDrafts drafts;
    openRecord(2);
    clickLabel(w, kHandleFinding);
    click(w, "Option2(2)");
    ASSERT_TRUE(Shown(w, "Picture12(5)"));
    // Without a document: the submission has no number.
    click(w, "Command12(4)");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 异常处理方式, 异常处理内容 FROM 检查记录 WHERE ID = 33")),
              QStringList({"提交上级处置|行政文件编号："}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 记录编号, 记录名称 FROM 零星工程其他记录")),
              QStringList({"GJ-00000001|提交行政文件。编号："}));

    clickLabel(w, kHandleFinding);
    click(w, "Option2(2)");
    click(w, "Command12(5)");
    EXPECT_EQ(drafts.modes, QStringList({"异常处理"}));
    // Three media, each in a file of its own in App.
    EXPECT_EQ(drafts.files,
              QStringList({inWork(QStringLiteral("App/同名.jpg")), inWork(QStringLiteral("App/同名(2).jpg")),
                           inWork(QStringLiteral("App/别名.jpg"))}));
    for (const QString& f : drafts.files)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
    ASSERT_TRUE(drafts.handBack);
    drafts.handBack({QStringLiteral("XZ-7"), QStringLiteral("文件起草完成。文件编号：XZ-7 请及时提交上级"), QString()});
    EXPECT_EQ(labelText(w, kDraftStatus), "文件起草完成。文件编号：XZ-7 请及时提交上级");

    // A draft not sent: edited again on Yes, nothing on No.
    messages.expect(QStringLiteral("已经起草了一个文件，编号为：XZ-7 但尚未发送，是否要修改草稿？"), MsgAnswer::No);
    click(w, "Command12(5)");
    click(w, "Check3");
    messages.expect(QStringLiteral("已经起草了一个文件，编号为：XZ-7 但尚未发送，是否要修改草稿？"), MsgAnswer::Yes);
    click(w, "Command12(5)");
    EXPECT_EQ(drafts.modes, QStringList({"异常处理", "异常处理|XZ-7"}));
    EXPECT_EQ(drafts.files.size(), 3);
    drafts.handBack(
        {QStringLiteral("XZ-7"), QStringLiteral("文件起草完成，并已经上传。文件编号：XZ-7"), QStringLiteral("OK")});
    messages.expect(QStringLiteral("已经在行政办公系统中发送了一个编号为：XZ-7 的文件，是否要起草新的文件？"),
                    MsgAnswer::Yes);
    click(w, "Command12(5)");
    EXPECT_EQ(drafts.modes.last(), "异常处理");

    // 取消 with a number held asks first.
    messages.expect(QStringLiteral("异常情况处置信息已修改，是否保存？"), MsgAnswer::No);
    click(w, "Command12(3)");
    EXPECT_TRUE(Shown(w, "Picture12(3)"));
    messages.expect(QStringLiteral("异常情况处置信息已修改，是否保存？"), MsgAnswer::Yes);
    click(w, "Command12(3)");
    EXPECT_FALSE(Shown(w, "Picture12(3)"));
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 异常处理内容 FROM 检查记录 WHERE ID = 33")),
              QStringList({"行政文件编号：XZ-7"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 记录编号, 记录名称 FROM 零星工程其他记录 ORDER BY ID")),
              QStringList({"GJ-00000001|提交行政文件。编号：", "GJ-00000002|提交行政文件。编号：XZ-7"}));

    // Opening a record clears what the previous one held.
    testsupport::doubleClick(w, "MSFlexGrid6(0)", 1, 1);
    EXPECT_EQ(labelText(w, kDraftStatus), "");
    EXPECT_FALSE(Shown(w, "Picture12(3)"));
}

// A record the patrol client adds while a handling is typed comes first in
// the list once it is read again: the handling is still stored on the
// record whose details are open.
TEST_F(Inspections, AHandlingStaysWithItsRecordWhenANewerOneIsListed) {
    openRecord(1);
    clickLabel(w, kHandleFinding);
    testsupport::type(w, "Text14(0)", QStringLiteral("清理通道"));
    ASSERT_TRUE(
        db::execute(QStringLiteral("INSERT INTO 检查记录 (ID, 分类标识, 类别标识, 内容编号, 内容名称, 检查人, 检查时间)"
                                   " VALUES (35, N'工程项目', 'P-3', 'C01', N'临边防护', N'赵强',"
                                   " '2026-03-18 09:00:00')")));
    clickLabel(w, kInspectionSubTab);
    ASSERT_EQ(grid(w, "MSFlexGrid6(0)")->textMatrix(1, 6), "35");
    click(w, "Command12(1)");
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT ID, coalesce(异常处理内容, '-') FROM 检查记录 WHERE ID IN (32, 35) ORDER BY ID")),
        QStringList({"32|清理通道", "35|-"}));
    EXPECT_EQ(grid(w, "MSFlexGrid6(0)")->textMatrix(2, 4), "有处理");
}

TEST_F(Inspections, TheHandBackReachesTheWindowAfterItWasClosed) {
    testsupport::FakeDrafts drafts;
    openRecord(2);
    clickLabel(w, kHandleFinding);
    click(w, "Option2(2)");
    click(w, "Command12(5)");
    clickLabel(w, kExit);
    testsupport::settle();
    w = nullptr;
    ASSERT_FALSE(app::isLoaded<projects::frm工程项目事务处理>());
    drafts.handBack(
        {QStringLiteral("XZ-9"), QStringLiteral("文件起草完成，并已经上传。文件编号：XZ-9"), QStringLiteral("OK")});
    ASSERT_TRUE(app::isLoaded<projects::frm工程项目事务处理>());
    auto* again = app::defaultInstance<projects::frm工程项目事务处理>();
    EXPECT_FALSE(app::defaultSubWindow<projects::frm工程项目事务处理>()->isVisible());
    EXPECT_EQ(labelText(again, kDraftStatus), "文件起草完成，并已经上传。文件编号：XZ-9");
}

}  // namespace

namespace {

// The handling open on a record, a notice typed or a document handed back
// and not stored, is asked about before anything hides or replaces it: 是
// stores exactly the screen and goes on, 否 drops it and goes on (the
// submission panel's own 取消 stays, as its question always did), 取消 keeps
// the panel and what it holds. Nothing typed, or right after a save, asks
// nothing.
using testsupport::Leave;
enum class Act {
    Close,
    Refresh,
    HandleAgain,
    AnotherRecord,
    NoticeCancel,
    SubmissionCancel,
    OtherKind,
    AnotherProject,
    Exit
};

struct HandlingLeft {
    const char* name;
    bool submission;  // a document handed back on the submission panel; else a notice typed
    Act act;
};
using HandlingRow = std::tuple<HandlingLeft, Leave>;
void PrintTo(const HandlingRow& row, std::ostream* os) { *os << std::get<0>(row).name; }

class HandlingGate : public Inspections, public ::testing::WithParamInterface<HandlingRow> {};

TEST_P(HandlingGate, AsksBeforeTheHandlingIsHiddenOrReplaced) {
    const auto& [c, how] = GetParam();
    testsupport::FakeDrafts drafts;
    openRecord(1);
    clickLabel(w, kHandleFinding);
    if (c.submission)
        click(w, "Option2(2)");
    const QString status = QStringLiteral("文件起草完成。文件编号：XZ-7 请及时提交上级");
    if (how != Leave::NothingTyped) {
        if (c.submission) {
            click(w, "Command12(5)");
            ASSERT_TRUE(drafts.handBack);
            drafts.handBack({QStringLiteral("XZ-7"), status, QString()});
        } else {
            testsupport::type(w, "Text14(0)", QStringLiteral("清理通道"));
        }
    }
    if (how == Leave::RightAfterSave)
        click(w, c.submission ? "Command12(4)" : "Command12(1)");
    const QString handling = QStringLiteral(
        "SELECT coalesce(异常处理方式, '-'), coalesce(异常处理内容, '-') FROM 检查记录 WHERE ID = 32");
    const QString filed = QStringLiteral("SELECT 记录名称 FROM 零星工程其他记录");
    const QStringList stored = c.submission ? QStringList{"提交上级处置|行政文件编号：XZ-7"}
                                            : QStringList{"出具整改通知书|清理通道"};
    const QStringList filedStored = c.submission ? QStringList{"提交行政文件。编号：XZ-7"} : QStringList{};
    if (testsupport::Asked(how))
        messages.expect(QStringLiteral("异常情况处置信息已修改，是否保存？"), testsupport::AnswerOf(how));
    switch (c.act) {
    case Act::Close: clickLabel(w, kCloseInspection); break;
    case Act::Refresh: clickLabel(w, kRefreshInspections); break;
    case Act::HandleAgain: clickLabel(w, kHandleFinding); break;
    case Act::AnotherRecord: testsupport::doubleClick(w, "MSFlexGrid6(0)", 2, 1); break;
    case Act::NoticeCancel: click(w, "Command12(2)"); break;
    case Act::SubmissionCancel: click(w, "Command12(3)"); break;
    case Act::OtherKind: click(w, c.submission ? "Option2(0)" : "Option2(1)"); break;
    case Act::AnotherProject: openProject(w, QStringLiteral("P-1")); break;
    case Act::Exit: exitWindow(w); break;
    }
    EXPECT_TRUE(messages.done());
    const bool saved = how == Leave::Yes || how == Leave::RightAfterSave;
    EXPECT_EQ(rowsOf(handling), saved ? stored : QStringList{"-|-"});
    EXPECT_EQ(rowsOf(filed), saved ? filedStored : QStringList{});

    const bool stays = how == Leave::Cancel || (how == Leave::No && c.act == Act::SubmissionCancel);
    if (stays) {
        ASSERT_TRUE(Shown(w, "Picture12(3)"));
        EXPECT_TRUE(child<QRadioButton>(w, c.submission ? "Option2(2)" : "Option2(0)")->isChecked());
        if (c.submission)
            EXPECT_EQ(labelText(w, kDraftStatus), status);
        else
            EXPECT_EQ(child<QPlainTextEdit>(w, "Text14(0)")->toPlainText(), "清理通道");
        return;
    }
    switch (c.act) {
    case Act::Close:
    case Act::Refresh: EXPECT_FALSE(Shown(w, "Picture12(2)")); break;
    case Act::HandleAgain:
        ASSERT_TRUE(Shown(w, "Picture12(4)"));
        EXPECT_EQ(child<QPlainTextEdit>(w, "Text14(0)")->toPlainText(), "");
        break;
    case Act::AnotherRecord:
        EXPECT_EQ(child<QLabel>(w, "Label3(0)")->text(), "A02 文明施工");
        EXPECT_FALSE(Shown(w, "Picture12(3)"));
        break;
    case Act::NoticeCancel:
    case Act::SubmissionCancel:
        EXPECT_TRUE(Shown(w, "Picture12(2)"));
        EXPECT_FALSE(Shown(w, "Picture12(3)"));
        break;
    case Act::OtherKind:
        if (saved) {
            EXPECT_FALSE(Shown(w, "Picture12(3)"));
            break;
        }
        EXPECT_TRUE(child<QRadioButton>(w, c.submission ? "Option2(0)" : "Option2(1)")->isChecked());
        ASSERT_TRUE(Shown(w, "Picture12(4)"));
        EXPECT_EQ(child<QPlainTextEdit>(w, "Text14(0)")->toPlainText(), "");
        break;
    case Act::AnotherProject: EXPECT_EQ(labelText(w, kProjectCaption).left(4), QStringLiteral("【P-1")); break;
    case Act::Exit: EXPECT_FALSE(app::isLoaded<projects::frm工程项目事务处理>()); break;
    }
}

const HandlingLeft kHandlingCases[] = {
    {"NoticeClosed", false, Act::Close},
    {"NoticeRefreshed", false, Act::Refresh},
    {"NoticeHandledAgain", false, Act::HandleAgain},
    {"NoticeAnotherRecord", false, Act::AnotherRecord},
    {"NoticeCancelled", false, Act::NoticeCancel},
    {"NoticeOtherKind", false, Act::OtherKind},
    {"NoticeAnotherProject", false, Act::AnotherProject},
    {"NoticeWindowClosed", false, Act::Exit},
    {"SubmissionCancelled", true, Act::SubmissionCancel},
    {"SubmissionOtherKind", true, Act::OtherKind},
    {"SubmissionAnotherProject", true, Act::AnotherProject},
    {"SubmissionWindowClosed", true, Act::Exit},
};

// Every answer; right after a save only where the action is still there
// (a save hides the handling panel with its 取消 and its kinds).
std::vector<HandlingRow> HandlingRows() {
    std::vector<HandlingRow> rows;
    for (const HandlingLeft& c : kHandlingCases)
        for (Leave how : {Leave::Yes, Leave::No, Leave::Cancel, Leave::NothingTyped, Leave::RightAfterSave})
            if (how != Leave::RightAfterSave ||
                (c.act != Act::NoticeCancel && c.act != Act::SubmissionCancel && c.act != Act::OtherKind))
                rows.emplace_back(c, how);
    return rows;
}

std::string HandlingName(const ::testing::TestParamInfo<HandlingRow>& p) {
    return std::string(std::get<0>(p.param).name) + "_" + testsupport::LeaveName(std::get<1>(p.param));
}

INSTANTIATE_TEST_SUITE_P(Actions, HandlingGate, ::testing::ValuesIn(HandlingRows()), HandlingName);

}  // namespace
