// The start-work notice panel of 工程项目事务处理 as its user meets it: the
// template list, issue, receipt and start confirmation.
#include <gtest/gtest.h>

#include <QListWidget>
#include <utility>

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

namespace {

using platform::MsgAnswer;
using testsupport::click;
using testsupport::rowsOf;
using testsupport::Shown;
using testsupport::SiteRecordsWindow;
using namespace projects::transactions_labels;

// The nullable columns go through coalesce so that a stored NULL reads as <null> and can be told
// from an empty string. 施工期限 is selected as it is: it holds the two period boxes joined by a bar,
// so a blank period is the single character | and prints between rowsOf's own separators as three
// bars in a row. Ordering by ID puts the row inserted last at the end, whatever its number.
const QString kNoticeRow = QStringLiteral(
    "SELECT 编号, 工程编号, coalesce(开工日期, '<null>'), 施工期限, coalesce(签发部门, '<null>'),"
    " coalesce(签发人, '<null>'), coalesce(备注, '<null>') FROM 零星工程开工通知 ORDER BY ID");

// Seeds serials 1, 2 and 4 of 2026 and serial 3 of 2025, so the lowest free number of 2026 is 3. A
// rule that took the highest serial plus one would give 5, and one that ignored the year would
// find 3 taken. The rows belong to projects X-1 to X-4, so P-1 still starts without a notice.
class StartNotice : public SiteRecordsWindow {
protected:
    StartNotice()
        : SiteRecordsWindow(QStringLiteral(
              "INSERT INTO 零星工程开工通知 (编号, 工程编号) VALUES ('KT-(2026)00000001', 'X-1'),"
              " ('KT-(2026)00000002', 'X-2'), ('KT-(2025)00000003', 'X-3'), ('KT-(2026)00000004', 'X-4');")) {}
};

// Walks one notice of P-1 through a refused save, a refused issue, a first save and a second save.
// Command10(0) saves and Command10(1) issues. An expected message has to be queued before the
// click that raises it, and the final messages.done() proves that the queued ones were shown.
TEST_F(StartNotice, NumbersTheLowestFreeOfTheYearStoresBlanksAsNullAndRefusesWithoutUnit) {
    openPanel(QStringLiteral("P-1"), kStartNoticeTab);
    EXPECT_EQ(text(w, "Text12(0)"), "P-1");
    EXPECT_EQ(text(w, "Text12(1)"), "甲工程");
    EXPECT_EQ(child<QLabel>(w, "Label2(9)")->text(), "通知单编号：<保存时自动生成>");
    EXPECT_EQ(child<QLabel>(w, "Label2(7)")->text(), "签发日期：");
    // The receipt frame and the buttons for confirming the start stay hidden until the notice has
    // been issued; the issuing test below sees Picture12(1) and Command10(13) appear.
    EXPECT_FALSE(Shown(w, "Picture12(1)"));
    EXPECT_FALSE(Shown(w, "Command10(13)"));
    EXPECT_FALSE(Shown(w, "Command10(12)"));

    // A person typed without a department leaves both alone.
    testsupport::type(w, "Text12(6)", QStringLiteral("张伟"));
    testsupport::type(w, "Text12(2)", QStringLiteral("abc"));
    messages.expect(QStringLiteral("请输入正确的通知开工日期\r\n日期格式：YYYY-MM-DD"));
    click(w, "Command10(0)");
    EXPECT_TRUE(rowsOf(kNoticeRow).filter(QStringLiteral("P-1")).isEmpty());
    // The bad date has to be cleared first, or the next click would be refused for the date and
    // would never reach the check for the construction unit.
    retype(w, "Text12(2)", QString());
    // Refused before anything is stored: no row, no number taken.
    messages.expect(QStringLiteral("施工单位尚未确定，无法输出开工通知书"));
    click(w, "Command10(1)");
    EXPECT_TRUE(rowsOf(kNoticeRow).filter(QStringLiteral("P-1")).isEmpty());
    EXPECT_EQ(child<QLabel>(w, "Label2(9)")->text(), "通知单编号：<保存时自动生成>");
    // Saving does not need a construction unit; issuing does. The same project that was just
    // refused by Command10(1) is therefore stored here and takes its number.
    click(w, "Command10(0)");
    // The new row comes last by ID although its number 3 fills the gap below 4. 张伟 is still in the
    // person box, but without a department both 签发部门 and 签发人 are stored as NULL. The blank period
    // shows as the lone bar between two separators.
    EXPECT_EQ(rowsOf(kNoticeRow).last(), "KT-(2026)00000003|P-1|<null>|||<null>|<null>|<null>");
    EXPECT_EQ(child<QLabel>(w, "Label2(9)")->text(), "通知单编号：KT-(2026)00000003");

    // Saved again: the same row, the start date bound as a date.
    retype(w, "Text12(2)", QStringLiteral("2026-3-20"));
    retype(w, "Text12(3)", QStringLiteral("2026-03-20"));
    click(w, "Command10(0)");
    // The date typed as 2026-3-20 is stored padded and with a midnight time. The period has a
    // start but no end, so its stored value is "2026-03-20|", which gives the two bars before the
    // next column.
    EXPECT_EQ(rowsOf(kNoticeRow).last(), "KT-(2026)00000003|P-1|2026-03-20 00:00:00|2026-03-20||<null>|<null>|<null>");
    // Four seeded rows and one of P-1: the second save updated the row instead of inserting
    // another one.
    EXPECT_EQ(rowsOf(kNoticeRow).size(), 5);
    EXPECT_TRUE(messages.done());
}

TEST_F(SiteRecordsWindow, TheNoticeShowsAConstructionUnitNamedLikeMarkupAsNamed) {
    // The name is written before the panel opens because the panel reads the project at that
    // moment. A QLabel guesses the text format by default and would render these tags as italics,
    // so the label has to show them literally for shownText to return them.
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE 零星工程立项记录 SET 施工单位 = ? WHERE 立项编号 = 'P-7'"),
                            {QStringLiteral("<i>斜体</i>建筑")})
                    .ok());
    openPanel(QStringLiteral("P-7"), kStartNoticeTab);
    EXPECT_EQ(testsupport::shownText(w, "Label2(18)"), "施工单位：<i>斜体</i>建筑");
}

// Serials run per year. Serial 1 is taken in 2025, yet the first notice of 2026 gets serial 1 as
// well, because the search for a free number looks at numbers of its own year.
TEST_F(SiteRecordsWindow, TheFirstNoticeOfAYearTakesSerialOne) {
    ASSERT_TRUE(
        db::execute(QStringLiteral("INSERT INTO 零星工程开工通知 (编号, 工程编号) VALUES ('KT-(2025)00000001', 'X')")));
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    click(w, "Command10(0)");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 编号 FROM 零星工程开工通知 WHERE 工程编号 = 'P-3'")),
              QStringList({"KT-(2026)00000001"}));
}

TEST_F(SiteRecordsWindow, TheTemplateListComesFromItsFileAndGrowsByTheDialog) {
    testsupport::ScriptedDialogs dialogs;
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List2")), QStringList());

    // Two dialog answers are queued in order: an empty path, which stands for a cancelled dialog,
    // and then a chosen file. The first click uses up the cancel, leaves the template box empty
    // and asks nothing; the second click gets the path and the question whether to keep it.
    dialogs.expectOpen(QString()).expectOpen(QStringLiteral("/模板/开工 通知.docx"));
    click(w, "Command10(2)");
    EXPECT_EQ(text(w, "Text12(8)"), "");
    messages.expect(QStringLiteral("是否要保存 /模板/开工 通知.docx 这个模板文件？"), MsgAnswer::Yes);
    click(w, "Command10(2)");
    EXPECT_EQ(dialogs.fileDialogs().first().filter, "Word模板文档 (*.docx);;所有文件 (*)");
    // The list is a plain text file in the work folder with one path per line, encoded in GBK and
    // ended by CR LF. The bytes are compared rather than decoded text, so a change of encoding or
    // line ending fails here.
    QFile list(inWork(QStringLiteral("OpenObject.Mod")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), platform::Gbk::encode(QStringLiteral("/模板/开工 通知.docx\r\n")));

    // A path already listed is taken without a question.
    dialogs.expectOpen(QStringLiteral("/模板/开工 通知.docx"));
    // Emptying the box first makes the check below meaningful: the path can come back only from
    // the dialog. No message is queued, since a path that is already in the list must not raise
    // the question again.
    retype(w, "Text12(8)", QString());
    click(w, "Command10(2)");
    EXPECT_EQ(text(w, "Text12(8)"), "/模板/开工 通知.docx");
    EXPECT_TRUE(messages.done());

    // A new window reads the list; a click on it fills the template box.
    clickLabel(w, kExit);
    testsupport::settle();
    // Dropping the pointer after the exit makes openPanel work on a fresh window, so the list
    // below can come only from the file and not from what the old window still held.
    w = nullptr;
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List2")), QStringList({"/模板/开工 通知.docx"}));
    testsupport::clickItem(w, "List2", QStringLiteral("/模板/开工 通知.docx"));
    EXPECT_EQ(text(w, "Text12(8)"), "/模板/开工 通知.docx");
}

// Follows one issue of P-3 from the refusals through the filled document to the locked panel. The
// template checks come first and leave no row, then one click on Command10(1) numbers, fills,
// stores and opens the notice, and a later click opens what was stored.
TEST_F(SiteRecordsWindow, IssuingFillsTheTemplateStoresItAndASecondClickOpensTheStoredDocument) {
    testsupport::RecordedShell shell;
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    messages.expect(QStringLiteral("请选择通知单模板"));
    click(w, "Command10(1)");
    const QString missing = inWork(QStringLiteral("无此模板.docx"));
    retype(w, "Text12(8)", missing);
    messages.expect(QStringLiteral("在您的电脑上未找到 ") + missing + QStringLiteral(" 这个开工通知单模板，请核对！"));
    click(w, "Command10(1)");
    const QString doc = inWork(QStringLiteral("老模板.doc"));
    // Creates an empty file, closed again when the temporary QFile ends. It has to exist, or the
    // refusal would be the one for a missing template instead of the one for the wrong file type.
    QFile(doc).open(QIODevice::WriteOnly);
    retype(w, "Text12(8)", doc);
    messages.expect(QStringLiteral("模板文件 ") + doc +
                    QStringLiteral(" 不是Word文档（*.docx），无法生成开工通知书，请另选模板！"));
    click(w, "Command10(1)");
    // The query would print "-" for a notice saved but not issued, so the empty list proves that
    // the three refusals left no row at all, not merely no issue date.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT coalesce(签发日期, '-') FROM 零星工程开工通知")), QStringList());

    // The department from the tree, its staff once per post, a person picked.
    click(w, "Command10(10)");
    testsupport::clickNode(w, "TreeView1", QStringLiteral("$D1"));
    EXPECT_EQ(text(w, "Text12(5)"), "D1 工程部");
    // 李娜 appears twice because the list has one entry per post, not per person. Picking either
    // entry gives the same name and closes the list.
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List3")), QStringList({"张伟", "李娜", "李娜"}));
    testsupport::clickItem(w, "List3", QStringLiteral("李娜"));
    EXPECT_FALSE(Shown(w, "List3"));
    // A remark of 300 characters catches truncation. The tail added below holds &, <, >, both
    // kinds of quote and a trailing space, which have to survive both the SQL binding and the XML
    // of the document unchanged.
    const QString longText = QString(300, QChar(u'长'));
    retype(w, "Text12(2)", QStringLiteral("2026-03-20"));
    retype(w, "Text12(3)", QStringLiteral("2026-03-20"));
    retype(w, "Text12(4)", QStringLiteral("2026-04-20"));
    retype(w, "Text12(7)", longText + QStringLiteral(" A&B <\"甲\">'; "));
    retype(w, "Text12(8)", templateCopy(QStringLiteral("开工通知单.docx"), QStringLiteral("开工通知单.docx")));
    // No save comes before this click: issuing an unsaved notice takes the number and stores the
    // typed fields itself.
    click(w, "Command10(1)");
    EXPECT_TRUE(messages.done());

    const QString issued = inWork(QStringLiteral("丙工程开工通知书.docx"));
    EXPECT_EQ(shell.openedFiles(), QStringList({issued}));
    // 签发部门 holds the bare code D1, while the box shows "D1 工程部" and the document prints the name
    // 工程部.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 名称, 签发日期, 签发部门, 签发人 FROM 零星工程开工通知")),
              QStringList({"丙工程开工通知书.docx|2026-03-18 00:00:00|D1|李娜"}));
    // Issuing also writes to the project record: its progress text and the date on which the
    // notice was produced change together with the notice row.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 进度, 开工单生成日期 FROM 零星工程立项记录 WHERE 立项编号 = 'P-3'")),
              QStringList({"已签发开工通知书|2026-03-18 00:00:00"}));
    // Issued at once.
    EXPECT_EQ(child<QLabel>(w, "Label2(7)")->text(), "签发日期：2026-03-18");
    EXPECT_FALSE(Shown(w, "Command10(0)"));
    EXPECT_TRUE(Shown(w, "Picture12(1)"));
    EXPECT_TRUE(Shown(w, "Command10(13)"));
    QFile file(issued);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The database keeps the exact bytes of the file, which is what lets a later click bring the
    // document back after the file is gone.
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT 内容 FROM 零星工程开工通知"))->toByteArray(), bytes);
    EXPECT_FALSE(bytes.contains("qorpaldesmun"));
    EXPECT_FALSE(file.permissions() & QFile::ExeOwner);

    bool skipped = false;
    // The helper reports through skipped when it could not read the document in this environment;
    // the checks on the text are then left out instead of failing.
    const QStringList lines = testsupport::PythonDocxLines(issued, &skipped);
    if (!skipped) {
        const QString all = lines.join(u'\n');
        // A brace left in the text would mean that a field of the template was not filled in.
        EXPECT_FALSE(all.contains(u'{')) << all.toStdString();
        // An expected piece may be a whole line or part of a longer one, so both the line list and
        // the joined text are searched. The joined text is printed on failure to show what the
        // document really says.
        for (const QString& expected :
             {QStringLiteral("编号：KT-(2026)00000001"), QStringLiteral("宏达建筑："),
              QStringLiteral("工程编号 P-3 的工程项目“丙工程”（地址：3栋）"),
              QStringLiteral("请于 2026-03-20 开始施工"), QStringLiteral("施工期限：2026-03-20 - 2026-04-20"),
              QStringLiteral("备注：") + longText + " A&B <\"甲\">'; ", QStringLiteral("签发部门：工程部"),
              QStringLiteral("签发人：李娜"), QStringLiteral("签发日期：2026-03-18"),
              QStringLiteral("readOnly 1 True")})
            EXPECT_TRUE(lines.contains(expected) || all.contains(expected)) << expected.toStdString() << "\n"
                                                                            << all.toStdString();
    }
    const QString laidOut = testsupport::LibreOfficeText(issued, programFolder.path());
    // An empty result means there is no laid-out text to check, so the second reading of the
    // document is optional too.
    if (!laidOut.isEmpty()) {
        EXPECT_TRUE(laidOut.contains(QStringLiteral("KT-(2026)00000001"))) << laidOut.toStdString();
    }

    // Issued, the notice takes no typing: what the record holds is what the
    // construction unit holds. The second click opens the stored document.
    const QStringList noticeBoxes = {"Text12(2)", "Text12(3)", "Text12(4)", "Text12(6)", "Text12(7)", "Text12(8)"};
    // Returns the names of the controls that are still open, so an empty list means fully locked
    // and a failure names the culprit. Text boxes count as open when they are not read-only, and
    // the picker buttons count as open when they are shown.
    const auto locked = [&] {
        QStringList open;
        for (const QString& box : noticeBoxes)
            if (!child<QLineEdit>(w, box.toUtf8().constData())->isReadOnly())
                open << box;
        for (const char* picker : {"Command10(3)", "Command10(4)", "Command10(5)", "Command10(10)", "Command10(11)"})
            if (Shown(w, picker))
                open << picker;
        return open;
    };
    EXPECT_EQ(locked(), QStringList());
    // Typing into the locked boxes must change nothing; the original person is still shown, and
    // the query further down proves that the record kept its person and remark too.
    retype(w, "Text12(6)", QStringLiteral("Wang"));
    retype(w, "Text12(7)", QStringLiteral("(x)"));
    EXPECT_EQ(text(w, "Text12(6)"), "李娜");
    // With the file deleted, the click can succeed only by writing the document again from the
    // stored content. The shell then lists the same path twice, once for the issue and once for
    // this opening.
    QFile::remove(issued);
    click(w, "Command10(1)");
    EXPECT_EQ(shell.openedFiles(), QStringList({issued, issued}));
    EXPECT_TRUE(QFile::exists(issued));
    // The remark is compared inside SQL, so the row shows 1 for an exact match, trailing space
    // included, instead of 300 characters. The issue date is unchanged, so opening the document
    // again does not issue it anew.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 签发人, 备注 = ?, 签发日期 FROM 零星工程开工通知"),
                     {longText + QStringLiteral(" A&B <\"甲\">'; ")}),
              QStringList({"李娜|1|2026-03-18 00:00:00"}));
    EXPECT_EQ(testsupport::PythonDocxLines(issued, &skipped).join(u'\n').contains(QStringLiteral("(x)")), false);

    // Opened again: the stored state, still closed to typing.
    openProject(w, QStringLiteral("P-1"));
    EXPECT_EQ(child<QLineEdit>(w, "Text12(6)")->isReadOnly(), false) << "a project without a notice takes one";
    openProject(w, QStringLiteral("P-3"));
    EXPECT_EQ(text(w, "Text12(5)"), "D1 工程部");
    EXPECT_EQ(text(w, "Text12(6)"), "李娜");
    EXPECT_EQ(text(w, "Text12(4)"), "2026-04-20");
    EXPECT_EQ(locked(), QStringList());
    EXPECT_FALSE(Shown(w, "List3"));
}

// A template some tool saved in UTF-16 (its main text, settings and content
// types) is issued under the first number as a document that opens, filled
// and protected.
TEST_F(SiteRecordsWindow, ATemplateInUtf16IsIssuedAsADocumentThatOpens) {
    testsupport::RecordedShell shell;
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    const QString utf16 = inWork(QStringLiteral("开工通知单.docx"));
    // The UTF-8 copy gets its own name, utf8.docx, because the converted file takes the name
    // 开工通知单.docx in the same folder. The parts listed are the ones rewritten in UTF-16.
    ASSERT_TRUE(
        testsupport::writeUtf16Copy(templateCopy(QStringLiteral("开工通知单.docx"), QStringLiteral("utf8.docx")), utf16,
                                    {QStringLiteral("word/document.xml"), QStringLiteral("word/settings.xml"),
                                     QStringLiteral("[Content_Types].xml")}));
    retype(w, "Text12(2)", QStringLiteral("2026-03-20"));
    retype(w, "Text12(3)", QStringLiteral("2026-03-20"));
    retype(w, "Text12(4)", QStringLiteral("2026-04-20"));
    retype(w, "Text12(8)", utf16);
    click(w, "Command10(1)");
    EXPECT_TRUE(messages.done());

    const QString issued = inWork(QStringLiteral("丙工程开工通知书.docx"));
    EXPECT_EQ(shell.openedFiles(), QStringList({issued}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 编号, 名称, 签发日期 FROM 零星工程开工通知")),
              QStringList({"KT-(2026)00000001|丙工程开工通知书.docx|2026-03-18 00:00:00"}));
    bool skipped = false;
    const QStringList lines = testsupport::PythonDocxLines(issued, &skipped);
    if (!skipped) {
        const QString all = lines.join(u'\n');
        EXPECT_FALSE(all.contains(u'{')) << all.toStdString();
        for (const QString& expected :
             {QStringLiteral("编号：KT-(2026)00000001"), QStringLiteral("请于 2026-03-20 开始施工"),
              QStringLiteral("施工期限：2026-03-20 - 2026-04-20"), QStringLiteral("readOnly 1 True")})
            EXPECT_TRUE(all.contains(expected)) << expected.toStdString() << "\n" << all.toStdString();
    }
    const QString laidOut = testsupport::LibreOfficeText(issued, programFolder.path());
    if (!laidOut.isEmpty()) {
        EXPECT_TRUE(laidOut.contains(QStringLiteral("KT-(2026)00000001"))) << laidOut.toStdString();
    }
}

// A template cut short (a copy or download broken off) is refused as
// damaged, naming it; the notice is not issued and no document is written.
TEST_F(SiteRecordsWindow, ATemplateCutShortIsRefusedAsDamagedAndNothingIsIssued) {
    testsupport::RecordedShell shell;
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    const QString cut = templateCopy(QStringLiteral("开工通知单.docx"), QStringLiteral("开工通知单.docx"));
    {
        // The inner block closes the file before the panel reads it. A zip archive keeps its
        // central directory at the end, so cutting off the second half removes the index that a
        // reader needs to find the parts.
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    retype(w, "Text12(8)", cut);
    messages.expect(QStringLiteral("开工通知书生成失败：模板文件 ") + cut +
                    QStringLiteral(" 无法使用：已损坏（文件不完整）"));
    click(w, "Command10(1)");
    EXPECT_TRUE(messages.done());
    // Selects the issue date and a 0 or 1 for stored content, so a half-finished row would show
    // which step had run. The expected result is no row.
    EXPECT_EQ(rowsOf(QStringLiteral(
                  "SELECT coalesce(签发日期, '-'), CASE WHEN 内容 IS NULL THEN 0 ELSE 1 END FROM 零星工程开工通知")),
              QStringList());
    EXPECT_FALSE(QFile::exists(inWork(QStringLiteral("丙工程开工通知书.docx"))));
    EXPECT_TRUE(shell.openedFiles().isEmpty());
}

// 签发打印开工通知单 refused for what is typed, for the project or for its
// template stores nothing: no notice row, no number taken, and a saved
// notice keeps what it held; the next issue takes the first number.
TEST_F(SiteRecordsWindow, AnIssueRefusedStoresNothingAndTakesNoNumber) {
    testsupport::RecordedShell shell;
    const QString notices = QStringLiteral(
        "SELECT 编号, 工程编号, coalesce(开工日期, '-'), 施工期限, coalesce(签发日期, '-')"
        " FROM 零星工程开工通知 ORDER BY ID");
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    const QString cut = templateCopy(QStringLiteral("开工通知单.docx"), QStringLiteral("损坏.docx"));
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    const QString missing = inWork(QStringLiteral("无此模板.docx"));
    const QString good = templateCopy(QStringLiteral("开工通知单.docx"), QStringLiteral("开工通知单.docx"));
    // Each case spoils one thing and keeps the rest usable: a month 13 with a good template, then
    // no template, a path that does not exist, and a damaged file. The message therefore
    // identifies the check that refused.
    const struct {
        QString date, period, templatePath, refused;
    } cases[] = {
        {QStringLiteral("2026-13-45"), QStringLiteral("2026-03-20"), good,
         QStringLiteral("请输入正确的通知开工日期\r\n日期格式：YYYY-MM-DD")},
        {QStringLiteral("2026-03-20"), QStringLiteral("2026-03-20"), QString(), QStringLiteral("请选择通知单模板")},
        {QStringLiteral("2026-03-20"), QStringLiteral("2026-03-20"), missing,
         QStringLiteral("在您的电脑上未找到 ") + missing + QStringLiteral(" 这个开工通知单模板，请核对！")},
        {QStringLiteral("2026-03-20"), QStringLiteral("2026-03-20"), cut,
         QStringLiteral("开工通知书生成失败：模板文件 ") + cut + QStringLiteral(" 无法使用：已损坏（文件不完整）")},
    };
    // The cases share one open panel. Checking the empty table and the placeholder label after
    // each refusal shows that the next case starts from the same state as the first.
    for (const auto& c : cases) {
        retype(w, "Text12(2)", c.date);
        retype(w, "Text12(3)", c.period);
        retype(w, "Text12(8)", c.templatePath);
        messages.expect(c.refused);
        click(w, "Command10(1)");
        EXPECT_TRUE(messages.done()) << c.refused.toStdString();
        EXPECT_EQ(rowsOf(notices), QStringList()) << c.refused.toStdString();
        EXPECT_EQ(child<QLabel>(w, "Label2(9)")->text(), "通知单编号：<保存时自动生成>");
    }

    // A saved notice refused keeps what it held.
    retype(w, "Text12(3)", QString());
    click(w, "Command10(0)");
    const QStringList saved{"KT-(2026)00000001|P-3|2026-03-20 00:00:00|||-"};
    ASSERT_EQ(rowsOf(notices), saved);
    retype(w, "Text12(2)", QStringLiteral("2026-04-01"));
    retype(w, "Text12(3)", QStringLiteral("2026-04-01"));
    // The template box still names the damaged file, so this issue fails after the new date and
    // period were typed. The saved row has to keep 2026-03-20, which shows that the edits are not
    // stored ahead of the fill.
    messages.expect(QStringLiteral("开工通知书生成失败：模板文件 ") + cut +
                    QStringLiteral(" 无法使用：已损坏（文件不完整）"));
    click(w, "Command10(1)");
    EXPECT_EQ(rowsOf(notices), saved);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 进度 FROM 零星工程立项记录 WHERE 立项编号 = 'P-3'")),
              QStringList({"施工队伍确定，合同签署"}));

    // Issued with the edits, under the number it was saved with.
    retype(w, "Text12(8)", good);
    // The same edits go through once the template is good. The row keeps serial 1 and now holds
    // 2026-04-01, the period "2026-04-01|" and the issue date, so the issue updated the saved
    // notice.
    click(w, "Command10(1)");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(notices),
              QStringList({"KT-(2026)00000001|P-3|2026-04-01 00:00:00|2026-04-01||2026-03-18 00:00:00"}));
    EXPECT_EQ(shell.openedFiles(), QStringList({inWork(QStringLiteral("丙工程开工通知书.docx"))}));
}

// Two desks open P-3 and issue its notice: the other desk's write goes
// through while this desk's notice is filled (its own connection, without
// a busy time-out, fails at once on a held lock), and this desk's issue,
// finding the project's notice no longer as its panel read it, is refused
// with nothing written and no document left behind. A number the other
// desk took is passed over and the notice filled again.
TEST_F(SiteRecordsWindow, AnotherDeskFirstLeavesOneNoticeAndRefusesTheLaterIssue) {
    // The other desk's issue changes the project record as well as the notice. Its date of
    // 2026-03-17 and the name 他人.docx differ from what this desk would write, so the checks can
    // tell whose data survived.
    const QString issuedElsewhere = QStringLiteral(
        "UPDATE 零星工程立项记录 SET 进度 = '已签发开工通知书', 开工单生成日期 = '2026-03-17 00:00:00'"
        " WHERE 立项编号 = 'P-3';");
    const QString issueNew = QStringLiteral(
                                 "INSERT INTO 零星工程开工通知 (编号, 工程编号, 开工日期, 签发日期, 名称, 内容) VALUES"
                                 " ('KT-(2026)00000001', 'P-3', '2026-03-01 00:00:00', '2026-03-17 00:00:00',"
                                 " '他人.docx', X'00');") +
                             issuedElsewhere;
    const QString issueSaved = QStringLiteral(
                                   "UPDATE 零星工程开工通知 SET 开工日期 = '2026-03-01 00:00:00',"
                                   " 签发日期 = '2026-03-17 00:00:00', 名称 = '他人.docx', 内容 = X'00'"
                                   " WHERE 编号 = 'KT-(2026)00000001';") +
                               issuedElsewhere;
    const QString saved = QStringLiteral(
        "INSERT INTO 零星工程开工通知 (编号, 工程编号) VALUES ('KT-(2026)00000001', 'P-3');");
    const QString noticeGiven = QStringLiteral(
        "这个工程已有开工通知单（其他用户刚保存），本次操作未保存，请重新打开工程核对！");
    const QString noticeIssued = QStringLiteral(
        "开工通知单KT-(2026)00000001已被他人签发，本次操作未保存，请重新打开工程核对！");
    const QStringList theirs{"KT-(2026)00000001|P-3|2026-03-01 00:00:00|2026-03-17 00:00:00|他人.docx"};
    const QString theirProgress = QStringLiteral("已签发开工通知书|2026-03-17 00:00:00");
    // The two moments lie on either side of the click: before it, the panel already holds an
    // outdated reading; during the fill, this desk has passed its first checks and not yet stored
    // its result.
    enum When { BeforeTheClick, DuringTheFill };
    // A case sets the state both desks read, the moment and script of the other desk's write, the
    // button clicked here and the expected outcome. Five cases end in a refusal; the last one has
    // an empty refused text, because the other desk took the number for P-1 and not the notice of
    // P-3, so this desk moves on to serial 2.
    const struct {
        const char* name;
        QString fixture;  // this desk's project as both desks read it
        When when;
        QString otherDesk;
        const char* button;
        QString refused;  // "" when this desk's issue goes through
        QStringList notices;
        QString progress;
    } cases[] = {
        {"none yet, issued first", QString(), BeforeTheClick, issueNew, "Command10(1)", noticeGiven, theirs,
         theirProgress},
        {"none yet, issued during the fill", QString(), DuringTheFill, issueNew, "Command10(1)", noticeGiven, theirs,
         theirProgress},
        {"none yet, saved first",
         QString(),
         BeforeTheClick,
         saved,
         "Command10(0)",
         noticeGiven,
         {"KT-(2026)00000001|P-3|-|-|-"},
         QStringLiteral("施工队伍确定，合同签署|-")},
        {"saved, issued first", saved, BeforeTheClick, issueSaved, "Command10(1)", noticeIssued, theirs, theirProgress},
        {"saved, issued during the fill", saved, DuringTheFill, issueSaved, "Command10(1)", noticeIssued, theirs,
         theirProgress},
        {"none yet, its number taken during the fill",
         QString(),
         DuringTheFill,
         QStringLiteral("INSERT INTO 零星工程开工通知 (编号, 工程编号) VALUES ('KT-(2026)00000001', 'P-1');"),
         "Command10(1)",
         QString(),
         {"KT-(2026)00000001|P-1|-|-|-",
          "KT-(2026)00000002|P-3|2026-03-20 00:00:00|2026-03-18 00:00:00|丙工程开工通知书.docx"},
         QStringLiteral("已签发开工通知书|2026-03-18 00:00:00")},
    };
    const QString notices = QStringLiteral(
        "SELECT 编号, 工程编号, coalesce(开工日期, '-'), coalesce(签发日期, '-'), coalesce(名称, '-')"
        " FROM 零星工程开工通知 ORDER BY ID");
    const QString progress = QStringLiteral(
        "SELECT 进度, coalesce(开工单生成日期, '-') FROM 零星工程立项记录 WHERE 立项编号 = 'P-3'");
    expectNoLockWhileABoxIsUp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::RecordedShell shell;
        // The cases share one database and one window, so the notices, the project's progress and
        // date and the document of an earlier case are cleared before the next one is set up.
        ASSERT_TRUE(db::execute(QStringLiteral("DELETE FROM 零星工程开工通知")));
        ASSERT_TRUE(
            db::execute(QStringLiteral("UPDATE 零星工程立项记录 SET 进度 = N'施工队伍确定，合同签署',"
                                       " 开工单生成日期 = NULL WHERE 立项编号 = 'P-3'")));
        if (!c.fixture.isEmpty()) {
            ASSERT_TRUE(db::execute(c.fixture));
        }
        QFile::remove(inWork(QStringLiteral("丙工程开工通知书.docx")));
        // The window may still show P-3 from the case before. Opening P-1 first makes P-3 load
        // again, so the panel holds the state just written and not the old one.
        openPanel(QStringLiteral("P-1"), kStartNoticeTab);
        openPanel(QStringLiteral("P-3"), kStartNoticeTab);
        retype(w, "Text12(2)", QStringLiteral("2026-03-20"));
        retype(w, "Text12(8)", templateCopy(QStringLiteral("开工通知单.docx"), QStringLiteral("开工通知单.docx")));

        // Writes to the database file by its path, apart from the connection the window uses, as a
        // second desk would. A lock held by this desk at that moment makes the write fail, and the
        // failure is reported here.
        const auto otherDesk = [&] {
            const db::Status written = db::runSqliteScriptTexts(database.path(), {c.otherDesk});
            EXPECT_TRUE(written.ok()) << "the other desk's write failed: "
                                      << (written ? std::string() : written.error().description.toStdString());
        };
        // This comes after the panel has been opened and typed into, so the panel's reading of P-3
        // is already out of date when the button is clicked.
        if (c.when == BeforeTheClick) {
            otherDesk();
        }
        int fills = 0;
        projects::NoticeFillHook hook([&] {
            // The write runs at the first fill only. In the last case a second fill follows for
            // the new number, and running the same INSERT again would add serial 1 twice. The
            // count is not touched in the cases where the other desk writes before the click.
            if (c.when == DuringTheFill && ++fills == 1)
                otherDesk();
        });
        if (!c.refused.isEmpty())
            messages.expect(c.refused);
        click(w, c.button);
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(rowsOf(notices), c.notices);
        EXPECT_EQ(rowsOf(progress), QStringList({c.progress}));

        // Hidden files are listed too, so a temporary document left under a hidden name would also
        // be found. The template copy 开工通知单.docx stays out of the result because it does not
        // contain 通知书.
        const QStringList left = QDir(programFolder.path()).entryList(QDir::Files | QDir::Hidden);
        const QString document = inWork(QStringLiteral("丙工程开工通知书.docx"));
        if (c.refused.isEmpty()) {
            EXPECT_EQ(shell.openedFiles(), QStringList({document}));
            EXPECT_EQ(left.filter(QStringLiteral("通知书")), QStringList({"丙工程开工通知书.docx"}));
            // The first fill was made for serial 1, which was lost. Reading the document shows
            // that it was filled again and carries serial 2, matching the stored row.
            const std::optional<platform::WordTemplate> read = platform::WordTemplate::open(document);
            ASSERT_TRUE(read);
            EXPECT_TRUE(read->text().contains(QStringLiteral("KT-(2026)00000002"))) << read->text().toStdString();
            continue;
        }
        EXPECT_TRUE(shell.openedFiles().isEmpty());
        EXPECT_EQ(left.filter(QStringLiteral("通知书")), QStringList());
        // Opened again, the panel shows the notice the other desk left; the
        // date typed for the refused one is dropped.
        messages.expect(QStringLiteral("开工通知单已修改，是否保存？"), platform::MsgAnswer::No);
        openProject(w, QStringLiteral("P-1"));
        openProject(w, QStringLiteral("P-3"));
        EXPECT_EQ(child<QLabel>(w, "Label2(9)")->text(), "通知单编号：KT-(2026)00000001");
    }
}

// Ten projects ready for their notices; the other desk's ten notices are
// for projects of its own.
class TwoDesks : public SiteRecordsWindow {
protected:
    TwoDesks() : SiteRecordsWindow(projects()) {}
    // Has to be static: it builds the argument for the base constructor, which runs before the
    // object exists.
    static QString projects() {
        QStringList rows;
        // For k = 1 the row has ID 101, project Q-01, name 工程01 and address 01栋. The second arg
        // pads k to two digits and replaces the three places marked %2 at once.
        for (int k = 1; k <= 10; ++k)
            rows << QStringLiteral(
                        "(%1, 'Q-%2', '工程%2', '%2栋', '土建', '01', 'D1', '2026-01-07 00:00:00',"
                        " '2026-01-10 00:00:00', 1, '2026-02-15 00:00:00', 1, '施工队伍确定，合同签署',"
                        " '宏达建筑')")
                        .arg(100 + k)
                        .arg(k, 2, 10, QLatin1Char('0'));
        return QStringLiteral(
                   "INSERT INTO 零星工程立项记录 (ID, 立项编号, 工程名称, 工程地址, 工程类别, 对应管理处,"
                   " 对应部门, 申报日期, 审批日期, 审批通过, 确认日期, 确认, 进度, 施工单位) VALUES ") +
               rows.join(QStringLiteral(", ")) + QLatin1Char(';');
    }
};

// Two desks issue ten new notices each at once. The other desk is quicker:
// while each notice of this desk is filled it issues one of its own under
// the lowest free number, the one this desk's notice was filled for, until
// its ten are out. Every lost number is the other desk's notice, so this
// desk goes on with the next one each time: all twenty are issued, under
// twenty numbers, and each of this desk's documents carries its own.
TEST_F(TwoDesks, TwentyNewNoticesAtOnceAreAllIssued) {
    testsupport::RecordedShell shell;
    const QString templatePath = templateCopy(QStringLiteral("开工通知单.docx"), QStringLiteral("开工通知单.docx"));
    int fills = 0;
    int theirs = 0;
    // Called while a notice of this desk is being filled, which is after its number was chosen and
    // before it is stored. Taking that number here forces this desk to lose it.
    projects::NoticeFillHook hook([&] {
        ++fills;
        // Fills go on being counted after the other desk has finished, so fills covers the lost
        // attempts and the successful ones.
        if (theirs == 10)
            return;
        ++theirs;
        int serial = 1;
        // Finds the lowest free serial by trying them in turn. A failed query counts as not found
        // and ends the loop rather than running it forever.
        while (db::exists(QStringLiteral("SELECT 1 FROM 零星工程开工通知 WHERE 编号 = ?"),
                          {projects::StartNoticeNumber(2026, serial)})
                   .valueOr(false))
            ++serial;
        const db::Status written = db::runSqliteScriptTexts(
            database.path(),
            {QStringLiteral("INSERT INTO 零星工程开工通知 (编号, 工程编号, 签发日期, 名称, 内容) VALUES"
                            " ('%1', 'R-%2', '2026-03-18 00:00:00', '他人.docx', X'00');")
                 .arg(projects::StartNoticeNumber(2026, serial))
                 .arg(theirs, 2, 10, QLatin1Char('0'))});
        EXPECT_TRUE(written.ok()) << "the other desk's write failed: "
                                  << (written ? std::string() : written.error().description.toStdString());
    });
    QStringList documents;
    for (int k = 1; k <= 10; ++k) {
        const QString project = QStringLiteral("Q-%1").arg(k, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(project.toStdString());
        openPanel(project, kStartNoticeTab);
        retype(w, "Text12(2)", QStringLiteral("2026-03-20"));
        retype(w, "Text12(8)", templatePath);
        click(w, "Command10(1)");
        ASSERT_TRUE(messages.done());
        documents << inWork(QStringLiteral("工程%1开工通知书.docx").arg(k, 2, 10, QLatin1Char('0')));
    }
    // Q-01 bears the whole contest: it is filled for serials 1 to 10, loses each one, and is
    // stored at its eleventh fill. Q-02 to Q-10 then need one fill each, 11 + 9 = 20. A limit of
    // ten or fewer attempts per issue would fail here.
    EXPECT_EQ(fills, 20);
    EXPECT_EQ(shell.openedFiles(), documents);

    // Sorting by the text of the number gives numeric order because the serial is padded with
    // zeros to eight digits.
    const QStringList issued = rowsOf(
        QStringLiteral("SELECT 编号, 工程编号 FROM 零星工程开工通知 WHERE 签发日期 IS NOT NULL ORDER BY 编号"));
    ASSERT_EQ(issued.size(), 20);
    for (int serial = 1; serial <= 20; ++serial)
        EXPECT_TRUE(issued[serial - 1].startsWith(projects::StartNoticeNumber(2026, serial) + QLatin1Char('|')))
            << issued[serial - 1].toStdString();
    // This desk's notices follow the other desk's ten, each in its document.
    for (int k = 1; k <= 10; ++k) {
        // For k = 1 the number is serial 11 and the row is issued[10], the first after the other
        // desk's ten; its document is documents[0].
        const QString number = projects::StartNoticeNumber(2026, 10 + k);
        EXPECT_EQ(issued[9 + k], number + QStringLiteral("|Q-%1").arg(k, 2, 10, QLatin1Char('0')));
        const std::optional<platform::WordTemplate> read = platform::WordTemplate::open(documents[k - 1]);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->text().contains(number)) << read->text().toStdString();
    }
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM 零星工程立项记录 WHERE 立项编号 LIKE 'Q-%'"
                                    " AND 进度 = ?"),
                     {QStringLiteral("已签发开工通知书")}),
              QStringList({"10"}));
    // No filled notice of a lost number is left behind.
    EXPECT_EQ(QDir(programFolder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("通知书")).size(),
              10);
}

TEST_F(SiteRecordsWindow, AProjectNamedLikeAFolderStaysInTheWorkFolder) {
    testsupport::RecordedShell shell;
    openPanel(QStringLiteral("P-7"), kStartNoticeTab);
    retype(w, "Text12(8)", templateCopy(QStringLiteral("开工通知单.docx"), QStringLiteral("t.docx")));
    click(w, "Command10(1)");
    // The document must land in the work folder as x开工通知书.docx. The check after it looks one
    // folder up, where a ../ kept from the project's name would have put the file.
    EXPECT_EQ(shell.openedFiles(), QStringList({inWork(QStringLiteral("x开工通知书.docx"))}));
    EXPECT_FALSE(QFile::exists(QDir(programFolder.path()).filePath(QStringLiteral("../x开工通知书.docx"))));
}

TEST_F(SiteRecordsWindow, TheReceiptIsSavedAsOftenAsWantedAndTheStartConfirmed) {
    // Seeds a notice that is already issued, so the receipt part can be tested without a template.
    // The period "2026-03-20|" has a start and no end, and the department code GONE has no node in
    // the tree.
    ASSERT_TRUE(db::execute(
        QStringLiteral("INSERT INTO 零星工程开工通知 (编号, 工程编号, 施工期限, 签发部门, 签发日期, 名称, 内容) VALUES"
                       " ('KT-(2026)00000001', 'P-3', '2026-03-20|', 'GONE', '2026-03-18 00:00:00', 'a.docx', ?)"),
        {QByteArray(1, '\x01')}));
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    EXPECT_EQ(text(w, "Text12(5)"), "");  // a department no longer in the tree
    // The stored period is split at the bar again, and the part before it returns to the first
    // period box.
    EXPECT_EQ(text(w, "Text12(3)"), "2026-03-20");
    EXPECT_TRUE(Shown(w, "Picture12(1)"));
    EXPECT_FALSE(Shown(w, "Command10(0)"));
    const QString receipt = QStringLiteral(
        "SELECT coalesce(日期, '<null>'), 期限, coalesce(负责人, '<null>'), coalesce(联系方式, '<null>'),"
        " coalesce(回执备注, '<null>') FROM 零星工程开工通知");
    // An empty receipt may be saved. Its date, person, contact and remark become NULL, while the
    // period becomes the lone bar, as it does for the notice.
    click(w, "Command10(9)");
    EXPECT_EQ(rowsOf(receipt), QStringList({"<null>|||<null>|<null>|<null>"}));
    // Command10(6) opens the calendar MonthView2; clicking a day writes it to the receipt date box
    // and closes the calendar.
    click(w, "Command10(6)");
    testsupport::clickDay(w, "MonthView2", QDate(2026, 3, 21));
    EXPECT_EQ(text(w, "Text12(9)"), "2026-03-21");
    EXPECT_FALSE(Shown(w, "MonthView2"));
    retype(w, "Text12(11)", QStringLiteral("2026-05-01"));
    retype(w, "Text12(12)", QStringLiteral("周'工;"));
    retype(w, "Text12(13)", QStringLiteral("139"));
    retype(w, "Text12(14)", QStringLiteral("中文;'备注"));
    click(w, "Command10(9)");
    // The second save replaces the blank receipt in the same row. Only the end of the period was
    // typed, so it is stored as "|2026-05-01", and the quote and semicolons come through as plain
    // text.
    EXPECT_EQ(rowsOf(receipt), QStringList({"2026-03-21 00:00:00||2026-05-01|周'工;|139|中文;'备注"}));

    retype(w, "Text12(15)", QStringLiteral("abc"));
    messages.expect(QStringLiteral("请输入确定日期"));
    click(w, "Command10(13)");
    retype(w, "Text12(15)", QStringLiteral("2019-07-23"));
    // Answering No has to leave the confirmed date empty, which the query below checks before the
    // same question is answered with Yes.
    messages.expect(QStringLiteral("确定在2019-07-23开始施工?"), MsgAnswer::No);
    click(w, "Command10(13)");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT coalesce(确认日期, '-') FROM 零星工程开工通知")), QStringList({"-"}));
    messages.expect(QStringLiteral("确定在2019-07-23开始施工?"), MsgAnswer::Yes);
    click(w, "Command10(13)");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 确认日期 FROM 零星工程开工通知")), QStringList({"2019-07-23 00:00:00"}));
    // Confirming also updates the project: the progress text begins with the confirmed date, and
    // 开工日期 holds that date with a midnight time.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 进度, 开工日期 FROM 零星工程立项记录 WHERE 立项编号 = 'P-3'")),
              QStringList({"2019-07-23 开始施工|2019-07-23 00:00:00"}));
    // The window's own copy of the open project has to follow the database, since nothing reloads
    // the project between the confirmation and this check.
    EXPECT_EQ(w->opened.开工日期, "2019-07-23");
    EXPECT_FALSE(Shown(w, "Command10(13)"));
    EXPECT_FALSE(Shown(w, "Command10(12)"));
}

TEST_F(SiteRecordsWindow, FreeTextInTheNoticeBoxesComesBackAsTyped) {
    const QString value = QStringLiteral("甲'乙;丙");
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    // A department has to be chosen first: without one the typed person is not stored, and
    // Text12(6) would come back empty.
    click(w, "Command10(10)");
    testsupport::clickNode(w, "TreeView1", QStringLiteral("$D1"));
    for (const char* box : {"Text12(3)", "Text12(4)", "Text12(6)", "Text12(7)"})
        retype(w, box, value);
    click(w, "Command10(0)");
    openProject(w, QStringLiteral("P-1"));
    openProject(w, QStringLiteral("P-3"));
    for (const char* box : {"Text12(3)", "Text12(4)", "Text12(6)", "Text12(7)"})
        EXPECT_EQ(text(w, box), value) << box;
    // Three columns give four values, because 施工期限 holds both period boxes with the bar between
    // them. The value itself therefore contains a quote and a semicolon but no bar.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 施工期限, 签发人, 备注 FROM 零星工程开工通知")),
              QStringList({value + "|" + value + "|" + value + "|" + value}));
}

}  // namespace
