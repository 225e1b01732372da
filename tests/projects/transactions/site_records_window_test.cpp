// The site-record panels of 工程项目事务处理 as their user meets them: the
// start-work notice with its template list, issue, receipt and start
// confirmation; the inspection records with their media and the handling of
// a finding; and the other records with their files.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "app/window_registry.h"
#include "db/query.h"
#include "platform/text_codec.h"
#include "site_records_fixture.h"
#include "support/recorded_shell.h"
#include "support/scripted_dialogs.h"
#include "support/small_jpeg.h"

namespace {

using platform::FlexGrid;
using platform::MsgAnswer;
using testsupport::click;
using testsupport::gridRows;
using testsupport::rowsOf;
using testsupport::SiteRecordsWindow;
using namespace projects::transactions_labels;

// One row per notice, oldest first, so last() is the one added latest. NULL is spelled out as
// <null> to tell it from an empty text. 施工期限 is read bare and itself holds a "|" between start and
// end, so an empty period shows up as "|||" in the joined row.
const QString kNoticeRow = QStringLiteral(
    "SELECT 编号, 工程编号, coalesce(开工日期, '<null>'), 施工期限, coalesce(签发部门, '<null>'),"
    " coalesce(签发人, '<null>'), coalesce(备注, '<null>') FROM 零星工程开工通知 ORDER BY ID");

// False covers three cases: no such control, a hidden control, and one inside a hidden container,
// because isVisible also asks the parents. A panel that is closed therefore makes its buttons
// count as not shown.
bool Shown(QWidget* w, const char* name) {
    auto* c = testsupport::child<QWidget>(w, name);
    return c && c->isVisible();
}

// ---- start-work notice --------------------------------------------------------

class StartNotice : public SiteRecordsWindow {
protected:
    // Numbers 1, 2 and 4 of 2026 are taken, and 3 only in 2025. The lowest free number of 2026 is
    // therefore 3: a plain maximum plus one would give 5, and ignoring the year would skip 3 as
    // well.
    StartNotice()
        : SiteRecordsWindow(QStringLiteral(
              "INSERT INTO 零星工程开工通知 (编号, 工程编号) VALUES ('KT-(2026)00000001', 'X-1'),"
              " ('KT-(2026)00000002', 'X-2'), ('KT-(2025)00000003', 'X-3'), ('KT-(2026)00000004', 'X-4');")) {}
};

// P-1 has no construction unit, so its notice can be saved but not issued. The test relies on the
// order inside Command10(1): the notice is stored first and the unit is checked afterwards, which
// is why a row exists after the refusal.
TEST_F(StartNotice, NumbersTheLowestFreeOfTheYearStoresBlanksAsNullAndRefusesWithoutUnit) {
    openPanel(QStringLiteral("P-1"), kStartNoticeTab);
    EXPECT_EQ(text(w, "Text12(0)"), "P-1");
    EXPECT_EQ(text(w, "Text12(1)"), "甲工程");
    EXPECT_EQ(child<QLabel>(w, "Label2(9)")->text(), "通知单编号：<保存时自动生成>");
    EXPECT_EQ(child<QLabel>(w, "Label2(7)")->text(), "签发日期：");
    EXPECT_FALSE(Shown(w, "Picture12(1)"));
    EXPECT_FALSE(Shown(w, "Command10(13)"));
    EXPECT_FALSE(Shown(w, "Command10(12)"));

    // A person typed without a department leaves both alone.
    testsupport::type(w, "Text12(6)", QStringLiteral("张伟"));
    // A start date that does not parse stops the save before anything is written, so no row for
    // P-1 may appear. The box has to be emptied afterwards, as an empty date is accepted and
    // stored as NULL.
    testsupport::type(w, "Text12(2)", QStringLiteral("abc"));
    messages.expect(QStringLiteral("请输入正确的通知开工日期\r\n日期格式：YYYY-MM-DD"));
    click(w, "Command10(0)");
    EXPECT_TRUE(rowsOf(kNoticeRow).filter(QStringLiteral("P-1")).isEmpty());
    retype(w, "Text12(2)", QString());
    messages.expect(QStringLiteral("施工单位尚未确定，无法输出开工通知书"));
    click(w, "Command10(1)");
    // The typed 张伟 is missing here because no department was chosen, so both columns stay NULL.
    // The period is stored as a lone "|", from two empty boxes, and not as NULL.
    EXPECT_EQ(rowsOf(kNoticeRow).last(), "KT-(2026)00000003|P-1|<null>|||<null>|<null>|<null>");
    EXPECT_EQ(child<QLabel>(w, "Label2(9)")->text(), "通知单编号：KT-(2026)00000003");

    // Saved again: the same row, the start date bound as a date.
    retype(w, "Text12(2)", QStringLiteral("2026-3-20"));
    // Text12(2) is a real date: 2026-3-20 with a one-digit month is accepted and comes back as
    // 2026-03-20 00:00:00. Text12(3) is free text and goes unchanged into the first half of 施工期限,
    // giving "2026-03-20|" with the end still empty.
    retype(w, "Text12(3)", QStringLiteral("2026-03-20"));
    click(w, "Command10(0)");
    EXPECT_EQ(rowsOf(kNoticeRow).last(), "KT-(2026)00000003|P-1|2026-03-20 00:00:00|2026-03-20||<null>|<null>|<null>");
    // Four seeded notices plus the one of P-1. A second insert instead of an update would make it
    // six.
    EXPECT_EQ(rowsOf(kNoticeRow).size(), 5);
    EXPECT_TRUE(messages.done());
}

// A Qt label guesses by default whether its text is rich text, so a unit name with tags would lose
// them and turn italic. The name must be shown letter for letter, tags included.
TEST_F(SiteRecordsWindow, TheNoticeShowsAConstructionUnitNamedLikeMarkupAsNamed) {
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE 零星工程立项记录 SET 施工单位 = ? WHERE 立项编号 = 'P-7'"),
                            {QStringLiteral("<i>斜体</i>建筑")})
                    .ok());
    openPanel(QStringLiteral("P-7"), kStartNoticeTab);
    EXPECT_EQ(testsupport::shownText(w, "Label2(18)"), "施工单位：<i>斜体</i>建筑");
}

// The only stored notice is from 2025, so its serial 1 must not count for 2026. This covers the
// empty case of the numbering, where the year has no number to look past.
TEST_F(SiteRecordsWindow, TheFirstNoticeOfAYearTakesSerialOne) {
    ASSERT_TRUE(
        db::execute(QStringLiteral("INSERT INTO 零星工程开工通知 (编号, 工程编号) VALUES ('KT-(2025)00000001', 'X')")));
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    click(w, "Command10(0)");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 编号 FROM 零星工程开工通知 WHERE 工程编号 = 'P-3'")),
              QStringList({"KT-(2026)00000001"}));
}

// The list lives in OpenObject.Mod in the program folder. The test goes from no file, through a
// cancelled and an accepted dialog, to a second window that must read back what the first one
// wrote.
TEST_F(SiteRecordsWindow, TheTemplateListComesFromItsFileAndGrowsByTheDialog) {
    testsupport::ScriptedDialogs dialogs;
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List2")), QStringList());

    // The two answers are used up in order: the empty one stands for a cancelled dialog and must
    // leave the template box empty, and the second one is the path that leads to the question
    // about saving.
    dialogs.expectOpen(QString()).expectOpen(QStringLiteral("/模板/开工 通知.docx"));
    click(w, "Command10(2)");
    EXPECT_EQ(text(w, "Text12(8)"), "");
    messages.expect(QStringLiteral("是否要保存 /模板/开工 通知.docx 这个模板文件？"), MsgAnswer::Yes);
    click(w, "Command10(2)");
    EXPECT_EQ(dialogs.fileDialogs().first().filter, "Word模板文档 (*.docx);;所有文件 (*)");
    QFile list(inWork(QStringLiteral("OpenObject.Mod")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // The bytes are compared and not the text, because the encoding is part of the format: GBK,
    // one path per line, ended by CR LF. The blank inside the path must survive without quotes.
    EXPECT_EQ(list.readAll(), platform::Gbk::encode(QStringLiteral("/模板/开工 通知.docx\r\n")));

    // A path already listed is taken without a question.
    dialogs.expectOpen(QStringLiteral("/模板/开工 通知.docx"));
    // The box is emptied first, so the path found in it afterwards can only come from this dialog.
    // No answer is queued for a question, since the path is already in the list.
    retype(w, "Text12(8)", QString());
    click(w, "Command10(2)");
    EXPECT_EQ(text(w, "Text12(8)"), "/模板/开工 通知.docx");
    EXPECT_TRUE(messages.done());

    // A new window reads the list; a click on it fills the template box.
    clickLabel(w, kExit);
    testsupport::settle();
    // openPanel opens a window only while w is null. Without this reset the test would go on using
    // the window that was just closed.
    w = nullptr;
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List2")), QStringList({"/模板/开工 通知.docx"}));
    testsupport::clickItem(w, "List2", QStringLiteral("/模板/开工 通知.docx"));
    EXPECT_EQ(text(w, "Text12(8)"), "/模板/开工 通知.docx");
}

// Command10(1) has two roles, depending on whether the notice has been issued. Before that it
// saves, checks the template, fills it, stores the document and sets the issue date; afterwards it
// saves the edits and opens what is stored. The refusals come first so that the later checks start
// from a notice that is saved but not issued.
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
    // Creates an empty file, closed again when the temporary goes. The file must exist, or the
    // click would end in the message for a template that was not found and never reach the one
    // about the file type.
    QFile(doc).open(QIODevice::WriteOnly);
    retype(w, "Text12(8)", doc);
    messages.expect(QStringLiteral("模板文件 ") + doc +
                    QStringLiteral(" 不是Word文档（*.docx），无法生成开工通知书，请另选模板！"));
    click(w, "Command10(1)");
    // One row with no issue date: each refused click had saved the notice already, always into the
    // same row, and none of them marked it as issued.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT coalesce(签发日期, '-') FROM 零星工程开工通知")), QStringList({"-"}));

    // The department from the tree, its staff once per post, a person picked.
    click(w, "Command10(10)");
    testsupport::clickNode(w, "TreeView1", QStringLiteral("$D1"));
    EXPECT_EQ(text(w, "Text12(5)"), "D1 工程部");
    // 李娜 is listed twice because she holds posts P1 and P2, both in D1. 王五 is left out because his
    // post has a leaving date.
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List3")), QStringList({"张伟", "李娜", "李娜"}));
    testsupport::clickItem(w, "List3", QStringLiteral("李娜"));
    EXPECT_FALSE(Shown(w, "List3"));
    const QString longText = QString(300, QChar(u'长'));
    retype(w, "Text12(2)", QStringLiteral("2026-03-20"));
    retype(w, "Text12(3)", QStringLiteral("2026-03-20"));
    retype(w, "Text12(4)", QStringLiteral("2026-04-20"));
    // The remark is 300 characters long and ends in characters that have a meaning in XML or SQL,
    // then a blank. The document must show all of it unchanged, including the blank at the end.
    retype(w, "Text12(7)", longText + QStringLiteral(" A&B <\"甲\">'; "));
    retype(w, "Text12(8)", templateCopy(QStringLiteral("开工通知单.docx"), QStringLiteral("开工通知单.docx")));
    click(w, "Command10(1)");
    EXPECT_TRUE(messages.done());

    const QString issued = inWork(QStringLiteral("丙工程开工通知书.docx"));
    EXPECT_EQ(shell.openedFiles(), QStringList({issued}));
    // The box shows "D1 工程部", but only the code D1 is stored; the document in turn prints only the
    // name 工程部.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 名称, 签发日期, 签发部门, 签发人 FROM 零星工程开工通知")),
              QStringList({"丙工程开工通知书.docx|2026-03-18 00:00:00|D1|李娜"}));
    // Issuing also writes to the project's own row: its progress and the day the notice was
    // generated must match the notice.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 进度, 开工单生成日期 FROM 零星工程立项记录 WHERE 立项编号 = 'P-3'")),
              QStringList({"已签发开工通知书|2026-03-18 00:00:00"}));
    // Issued at once.
    EXPECT_EQ(child<QLabel>(w, "Label2(7)")->text(), "签发日期：2026-03-18");
    // An issued notice loses its plain save button and gains the receipt panel and the start
    // confirmation, without the project being opened again.
    EXPECT_FALSE(Shown(w, "Command10(0)"));
    EXPECT_TRUE(Shown(w, "Picture12(1)"));
    EXPECT_TRUE(Shown(w, "Command10(13)"));
    QFile file(issued);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The database copy must equal the file byte for byte, as it is the source when the document
    // is opened again later.
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT 内容 FROM 零星工程开工通知"))->toByteArray(), bytes);
    EXPECT_FALSE(bytes.contains("qorpaldesmun"));
    EXPECT_FALSE(file.permissions() & QFile::ExeOwner);

    bool skipped = false;
    const QStringList lines = testsupport::PythonDocxLines(issued, &skipped);
    // Where python-docx is not installed the content checks are passed over, and the checks on the
    // file and the database above still count.
    if (!skipped) {
        const QString all = lines.join(u'\n');
        EXPECT_FALSE(all.contains(u'{')) << all.toStdString();
        // Each text may be a whole paragraph or part of one. The last entry is the line the helper
        // prints about protection: edit mode readOnly, enforcement 1, and True for a hash being
        // present.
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
    // The helper removes blanks from the laid-out text, so only texts without blanks, such as the
    // number, can be looked for. An empty result means that no conversion took place, and the
    // check is left out.
    const QString laidOut = testsupport::LibreOfficeText(issued, programFolder.path());
    if (!laidOut.isEmpty()) {
        EXPECT_TRUE(laidOut.contains(QStringLiteral("KT-(2026)00000001"))) << laidOut.toStdString();
    }

    // The second click saves the edits and opens the stored document again.
    retype(w, "Text12(6)", QStringLiteral("王'五"));
    // With the file deleted, it can only exist again if the second click writes it from the stored
    // document. The issue date must stay as it was, while the changed name with its quote is
    // saved.
    QFile::remove(issued);
    click(w, "Command10(1)");
    EXPECT_EQ(shell.openedFiles(), QStringList({issued, issued}));
    EXPECT_TRUE(QFile::exists(issued));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 签发人, 签发日期 FROM 零星工程开工通知")),
              QStringList({"王'五|2026-03-18 00:00:00"}));

    // Opened again: the stored state.
    openProject(w, QStringLiteral("P-1"));
    // Going to another project and back makes the boxes fill from the database and not from what
    // was typed. "D1 工程部" is put together again from the stored code D1.
    openProject(w, QStringLiteral("P-3"));
    EXPECT_EQ(text(w, "Text12(5)"), "D1 工程部");
    EXPECT_EQ(text(w, "Text12(6)"), "王'五");
    EXPECT_EQ(text(w, "Text12(4)"), "2026-04-20");
    EXPECT_FALSE(Shown(w, "List3"));
}

// P-7 is called "../x". Joined to the folder as it stands, the name would put the document one
// level up, so the window must drop the path part and write "x开工通知书.docx" in the work folder. The
// last check looks at the level above.
TEST_F(SiteRecordsWindow, AProjectNamedLikeAFolderStaysInTheWorkFolder) {
    testsupport::RecordedShell shell;
    openPanel(QStringLiteral("P-7"), kStartNoticeTab);
    retype(w, "Text12(8)", templateCopy(QStringLiteral("开工通知单.docx"), QStringLiteral("t.docx")));
    click(w, "Command10(1)");
    EXPECT_EQ(shell.openedFiles(), QStringList({inWork(QStringLiteral("x开工通知书.docx"))}));
    EXPECT_FALSE(QFile::exists(QDir(programFolder.path()).filePath(QStringLiteral("../x开工通知书.docx"))));
}

// The seeded notice already has an issue date, a name and a one-byte document, so the panel opens
// in its issued state without a template. From there the receipt can be saved again and again
// until the start is confirmed.
TEST_F(SiteRecordsWindow, TheReceiptIsSavedAsOftenAsWantedAndTheStartConfirmed) {
    ASSERT_TRUE(db::execute(
        QStringLiteral("INSERT INTO 零星工程开工通知 (编号, 工程编号, 施工期限, 签发部门, 签发日期, 名称, 内容) VALUES"
                       " ('KT-(2026)00000001', 'P-3', '2026-03-20|', 'GONE', '2026-03-18 00:00:00', 'a.docx', ?)"),
        {QByteArray(1, '\x01')}));
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    EXPECT_EQ(text(w, "Text12(5)"), "");  // a department no longer in the tree
    // The stored period "2026-03-20|" is split at the bar: the first half fills Text12(3), and the
    // second half is empty.
    EXPECT_EQ(text(w, "Text12(3)"), "2026-03-20");
    EXPECT_TRUE(Shown(w, "Picture12(1)"));
    EXPECT_FALSE(Shown(w, "Command10(0)"));
    const QString receipt = QStringLiteral(
        "SELECT coalesce(日期, '<null>'), 期限, coalesce(负责人, '<null>'), coalesce(联系方式, '<null>'),"
        " coalesce(回执备注, '<null>') FROM 零星工程开工通知");
    // A receipt with nothing filled in may be saved. The date and the texts become NULL, and the
    // period becomes "|", the same form as 施工期限 in the notice.
    click(w, "Command10(9)");
    EXPECT_EQ(rowsOf(receipt), QStringList({"<null>|||<null>|<null>|<null>"}));
    click(w, "Command10(6)");
    // Picking a day both fills the date box and closes the calendar, so no further click is
    // needed.
    testsupport::clickDay(w, "MonthView2", QDate(2026, 3, 21));
    EXPECT_EQ(text(w, "Text12(9)"), "2026-03-21");
    EXPECT_FALSE(Shown(w, "MonthView2"));
    // Only the end of the period is filled in, which gives 期限 the value "|2026-05-01". Together
    // with the bar between the columns this makes the "||" in the expected row.
    retype(w, "Text12(11)", QStringLiteral("2026-05-01"));
    retype(w, "Text12(12)", QStringLiteral("周'工;"));
    retype(w, "Text12(13)", QStringLiteral("139"));
    retype(w, "Text12(14)", QStringLiteral("中文;'备注"));
    click(w, "Command10(9)");
    EXPECT_EQ(rowsOf(receipt), QStringList({"2026-03-21 00:00:00||2026-05-01|周'工;|139|中文;'备注"}));

    retype(w, "Text12(15)", QStringLiteral("abc"));
    messages.expect(QStringLiteral("请输入确定日期"));
    click(w, "Command10(13)");
    retype(w, "Text12(15)", QStringLiteral("2019-07-23"));
    // Answering No must leave the confirmation date NULL and the button usable, as the same click
    // is repeated with Yes. The chosen day lies before the issue date, and that is accepted.
    messages.expect(QStringLiteral("确定在2019-07-23开始施工?"), MsgAnswer::No);
    click(w, "Command10(13)");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT coalesce(确认日期, '-') FROM 零星工程开工通知")), QStringList({"-"}));
    messages.expect(QStringLiteral("确定在2019-07-23开始施工?"), MsgAnswer::Yes);
    click(w, "Command10(13)");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 确认日期 FROM 零星工程开工通知")), QStringList({"2019-07-23 00:00:00"}));
    // The confirmed day goes to three places that have to agree: the notice, the project's row
    // with its progress text, and the project the window holds in memory.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 进度, 开工日期 FROM 零星工程立项记录 WHERE 立项编号 = 'P-3'")),
              QStringList({"2019-07-23 开始施工|2019-07-23 00:00:00"}));
    EXPECT_EQ(w->opened.开工日期, "2019-07-23");
    EXPECT_FALSE(Shown(w, "Command10(13)"));
    EXPECT_FALSE(Shown(w, "Command10(12)"));
}

// The value carries a quote and a semicolon, which would break SQL put together from text. It
// holds no "|", as the two halves of the period are separated by that character.
TEST_F(SiteRecordsWindow, FreeTextInTheNoticeBoxesComesBackAsTyped) {
    const QString value = QStringLiteral("甲'乙;丙");
    openPanel(QStringLiteral("P-3"), kStartNoticeTab);
    click(w, "Command10(10)");
    // The department must be chosen, because a person entered without one is not stored and
    // Text12(6) would come back empty.
    testsupport::clickNode(w, "TreeView1", QStringLiteral("$D1"));
    for (const char* box : {"Text12(3)", "Text12(4)", "Text12(6)", "Text12(7)"})
        retype(w, box, value);
    click(w, "Command10(0)");
    openProject(w, QStringLiteral("P-1"));
    openProject(w, QStringLiteral("P-3"));
    for (const char* box : {"Text12(3)", "Text12(4)", "Text12(6)", "Text12(7)"})
        EXPECT_EQ(text(w, box), value) << box;
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 施工期限, 签发人, 备注 FROM 零星工程开工通知")),
              QStringList({value + "|" + value + "|" + value + "|" + value}));
}

// ---- inspection records and their handling -----------------------------------

class Inspections : public SiteRecordsWindow {
protected:
    // Record 32 gets the mixture that the thumbnails have to cope with, and record 33 the equal
    // names that must not overwrite each other when written to files. All filled media hold the
    // same small JPEG, whatever their kind, since only kind, extension and emptiness matter. A
    // failed insert ends SetUp, and the test body is then not run.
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
    // Rows count from 1 below the heading and follow the list, newest first: row 1 is record 32,
    // row 2 is record 33, row 3 is record 31.
    void openRecord(int row) {
        openPanel(QStringLiteral("P-3"), kRecordsTab);
        testsupport::doubleClick(w, "MSFlexGrid6(0)", row, 2);
    }
};

// Record 34 belongs to P-3 too, but its 分类标识 is 设备巡检, so it must not be listed. The ID in the last
// column shows which record a row stands for.
TEST_F(Inspections, ListNewestFirstAndOpenARecordWithItsThumbnails) {
    testsupport::RecordedShell shell;
    openPanel(QStringLiteral("P-3"), kRecordsTab);
    FlexGrid* records = grid(w, "MSFlexGrid6(0)");
    EXPECT_EQ(gridRows(records), QStringList({"1|2026-03-10 14:30|B01 施工质量|钱勇||查看|32",
                                              "2|2026-03-05 08:15|A02 文明施工|赵强||查看|33",
                                              "3|2026-03-01 09:00|A01 安全防护|赵强|有处理|查看|31"}));
    // Red marks a finding that has been handled, blue the cell that acts as a link.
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
    // The grid is eight cells wide, so nine media need a second row with a single picture in it.
    ASSERT_EQ(media->rows(), 2);
    // The loops turn the grid into a string of 16 signs, row by row, with # for a picture and a
    // dot for none. The dots at positions 1 and 5 are the empty medium 乙 and the 其他 file 己;
    // position 8 is the ninth medium, and the rest of that row is unused.
    QString cells;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 8; ++c)
            cells += media->cellPicture(r, c).isNull() ? u'.' : u'#';
    // The empty medium and the unknown kind leave their cells empty.
    EXPECT_EQ(cells, "#.###.###.......");
    testsupport::doubleClick(w, "MSFlexGrid9", 0, 1);
    EXPECT_TRUE(shell.openedFiles().isEmpty());
    testsupport::doubleClick(w, "MSFlexGrid9", 0, 2);
    // The file gets the fixed name Tp in the folder tu and keeps only the extension of the medium,
    // so the name 丙 does not appear.
    EXPECT_EQ(shell.openedFiles(), QStringList({inWork(QStringLiteral("tu/Tp.mp4"))}));

    clickLabel(w, kCloseInspection);
    EXPECT_FALSE(Shown(w, "Picture12(2)"));
    // A record without media: one empty row.
    testsupport::doubleClick(w, "MSFlexGrid6(0)", 3, 1);
    EXPECT_EQ(media->rows(), 1);
    EXPECT_TRUE(media->cellPicture(0, 0).isNull());
}

// Runs the handling twice on one finding: first without a template, which changes only the
// inspection record, then with one, which adds an entry to the other records with the finished
// document. The template lists are separate files for each kind of notice, and saving to one must
// leave the other untouched.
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
    // Changing the kind of notice loads the template from that kind's own file. Only the part
    // before the comma is the path; the rest of the line is ignored.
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
    // The list behind the panel is updated as well: row 1 had an empty cell here before the
    // handling was saved.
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
    // The argument 5 ends the row at the file name, so the ID in the column after it does not have
    // to be known.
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

// The equipment windows and the other programs read the handling's lines
// as CR LF.
TEST_F(Inspections, TheHandlingsLinesAreStoredWithCrLf) {
    openRecord(1);
    clickLabel(w, kHandleFinding);
    // Without a template no document is built, so the test needs neither a template file nor a
    // recorded shell.
    retype(w, "Text14(1)", QString());
    testsupport::type(w, "Text14(0)", QStringLiteral("一、清理通道\n二、恢复围挡"));
    click(w, "Command12(1)");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 异常处理内容 FROM 检查记录 WHERE ID = 32")),
              QStringList({"一、清理通道\r\n二、恢复围挡"}));
}

// The handling and the record are stored before the document is built. A template of the wrong
// type must therefore not undo them: the record keeps its number, has NULL as its file name, and
// the message names the record so that the user can find it.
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
    // The three values are the file number, the status line to show, and a mark for sent. With the
    // mark left empty, the next click on Command12(5) speaks of a draft that has not been sent.
    drafts.handBack({QStringLiteral("XZ-7"), QStringLiteral("文件起草完成。文件编号：XZ-7 请及时提交上级"), QString()});
    EXPECT_EQ(labelText(w, kDraftStatus), "文件起草完成。文件编号：XZ-7 请及时提交上级");

    // A draft not sent: edited again on Yes, nothing on No.
    messages.expect(QStringLiteral("已经起草了一个文件，编号为：XZ-7 但尚未发送，是否要修改草稿？"), MsgAnswer::No);
    click(w, "Command12(5)");
    click(w, "Check3");
    messages.expect(QStringLiteral("已经起草了一个文件，编号为：XZ-7 但尚未发送，是否要修改草稿？"), MsgAnswer::Yes);
    click(w, "Command12(5)");
    // The No before added no entry. The Yes passes the number along after a bar, which asks the
    // drafts window for the existing draft and not for a new one; no media are added this time, so
    // the files stay at three.
    EXPECT_EQ(drafts.modes, QStringList({"异常处理", "异常处理|XZ-7"}));
    EXPECT_EQ(drafts.files.size(), 3);
    // The same receiver is called a second time, now with the sent mark, so the question changes
    // from editing the draft to starting a new file.
    drafts.handBack(
        {QStringLiteral("XZ-7"), QStringLiteral("文件起草完成，并已经上传。文件编号：XZ-7"), QStringLiteral("OK")});
    messages.expect(QStringLiteral("已经在行政办公系统中发送了一个编号为：XZ-7 的文件，是否要起草新的文件？"),
                    MsgAnswer::Yes);
    click(w, "Command12(5)");
    EXPECT_EQ(drafts.modes.last(), "异常处理");

    // 取消 with a number held asks first.
    messages.expect(QStringLiteral("您还没有保存异常情况处置信息，是否要保存"), MsgAnswer::No);
    // No neither saves nor closes: the panel stays open with its contents. Only Yes stores the
    // handling and closes it.
    click(w, "Command12(3)");
    EXPECT_TRUE(Shown(w, "Picture12(3)"));
    messages.expect(QStringLiteral("您还没有保存异常情况处置信息，是否要保存"), MsgAnswer::Yes);
    click(w, "Command12(3)");
    EXPECT_FALSE(Shown(w, "Picture12(3)"));
    EXPECT_TRUE(messages.done());
    // Starting a new draft does not drop the number held. As nothing further was handed back, XZ-7
    // is what gets saved.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 异常处理内容 FROM 检查记录 WHERE ID = 33")),
              QStringList({"行政文件编号：XZ-7"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 记录编号, 记录名称 FROM 零星工程其他记录 ORDER BY ID")),
              QStringList({"GJ-00000001|提交行政文件。编号：", "GJ-00000002|提交行政文件。编号：XZ-7"}));

    // Opening a record clears what the previous one held.
    testsupport::doubleClick(w, "MSFlexGrid6(0)", 1, 1);
    EXPECT_EQ(labelText(w, kDraftStatus), "");
    EXPECT_FALSE(Shown(w, "Picture12(3)"));
}

// The drafts window may finish after this one has been closed, so the receiver must not depend on
// the window that passed it on. It has to load the default instance again and set the status
// there, without showing the window to the user.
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

// ---- other records ------------------------------------------------------------

class OtherRecords : public SiteRecordsWindow {
protected:
    // Numbers 1, 3 and 4 are taken, with 4 belonging to another project. Numbers are shared by all
    // projects, so P-1 gets 2 next and then 5, even though its own list never shows 4. Only the
    // first record has a file.
    OtherRecords()
        : SiteRecordsWindow(QStringLiteral(
              "INSERT INTO 零星工程其他记录 (ID, 记录编号, 工程编号, 日期, 记录名称, 记录人, 记录文件名, 记录内容) VALUES"
              " (1, 'GJ-00000001', 'P-1', '2026-03-01 00:00:00', '日志', '张伟', '日志.txt', X'6C6F6E67'),"
              " (2, 'GJ-00000003', 'P-1', '2026-03-02 00:00:00', '会议', '李娜', NULL, NULL),"
              " (3, 'GJ-00000004', 'P-9', '2026-03-03 00:00:00', '他项', '李娜', NULL, NULL);")) {}
    void openRecords() {
        openPanel(QStringLiteral("P-1"), kRecordsTab);
        clickLabel(w, kOtherSubTab);
    }
    // Types into the editor over the cell of the last row.
    void typeCell(int col, const QString& value) {
        // The new row is the last one, and clicking a cell places the editor Text10 over it. The
        // cell takes over the text when the editor moves on or the record is saved.
        FlexGrid* g = grid(w, "MSFlexGrid6(3)");
        click(w, "MSFlexGrid6(3)", g->rows() - 1, col);
        retype(w, "Text10", value);
    }
};

// Saving checks date, name, person and file in that order and stops at the first fault, so each
// step of the test repairs one field to reach the next message. Nothing may be stored until all
// four pass.
TEST_F(OtherRecords, ANewRecordIsCheckedNumberedLowestFreeAndSavedOnce) {
    openRecords();
    FlexGrid* g = grid(w, "MSFlexGrid6(3)");
    EXPECT_EQ(gridRows(g),
              QStringList({"1|GJ-00000003|2026-03-02|会议|李娜||2", "2|GJ-00000001|2026-03-01|日志|张伟|日志.txt|1"}));
    clickLabel(w, kNewOtherRecord);
    EXPECT_TRUE(Shown(w, "Text10"));
    EXPECT_EQ(text(w, "Text10"), "2026-03-18");
    typeCell(3, QStringLiteral("名'称;中文"));
    clickLabel(w, kNewOtherRecord);  // the same row again
    // The heading, two stored records and one new row. While a row is unsaved, asking for a new
    // record goes back to it and adds no second one.
    EXPECT_EQ(g->rows(), 4);
    EXPECT_EQ(g->textMatrix(3, 3), "名'称;中文");
    EXPECT_EQ(g->textMatrix(3, 1), "<保存时自动获得>");

    // The editor is over the date cell again after the second click on the new-record label. The
    // text has the right form, but February has no 30th, so it must be refused.
    retype(w, "Text10", QStringLiteral("2026-02-30"));
    messages.expect(QStringLiteral("请输入记录生成日期\r\n日期格式：YYYY-MM-DD"));
    clickLabel(w, kSaveOtherRecord);
    typeCell(2, QStringLiteral("2026-3-5"));
    typeCell(3, QString());
    messages.expect(QStringLiteral("请输入记录名称"));
    clickLabel(w, kSaveOtherRecord);
    typeCell(3, QStringLiteral("名'称;中文"));
    messages.expect(QStringLiteral("请输入记录上传人姓名"));
    clickLabel(w, kSaveOtherRecord);
    typeCell(4, QStringLiteral("周'工;"));
    // A file that is gone.
    click(w, "MSFlexGrid6(3)", 3, 5);
    EXPECT_EQ(labelText(w, kRecordFileLink), "添加");
    clickLabel(w, kRecordFileLink);
    const QString gone = inWork(QStringLiteral("不在.pdf"));
    retype(w, "Text11", gone);
    click(w, "Command11(1)");
    // Until the save the cell holds the full path, which is needed to read the file. Afterwards it
    // shows only the file name, as the content is then in the database.
    EXPECT_EQ(g->textMatrix(3, 5), gone);
    messages.expect(gone + QStringLiteral(" 文件未找到，请检查文件是否存在"));
    clickLabel(w, kSaveOtherRecord);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM 零星工程其他记录")), QStringList({"3"}));

    // A file chosen by the dialog; the lowest free number below the highest.
    testsupport::ScriptedDialogs dialogs;
    const QString report = inWork(QStringLiteral("报告.pdf"));
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF report");
    file.close();
    click(w, "MSFlexGrid6(3)", 3, 5);
    EXPECT_EQ(labelText(w, kRecordFileLink), "修改");
    clickLabel(w, kRecordFileLink);
    dialogs.expectOpen(report);
    click(w, "Command11(0)");
    click(w, "Command11(1)");
    clickLabel(w, kSaveOtherRecord);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 记录编号, 工程编号, 日期, 记录名称, 记录人, 记录文件名, 记录内容, CzyDH"
                                    " FROM 零星工程其他记录 WHERE ID > 3")),
              QStringList({"GJ-00000002|P-1|2026-03-05 00:00:00|名'称;中文|周'工;|报告.pdf|%PDF report|1001"}));
    EXPECT_EQ(g->textMatrix(3, 1), "GJ-00000002");
    EXPECT_EQ(g->textMatrix(3, 5), "报告.pdf");
    EXPECT_FALSE(g->textMatrix(3, 6).isEmpty());
    // Saved: read-only, and 保存 stores nothing more.
    click(w, "MSFlexGrid6(3)", 3, 3);
    EXPECT_TRUE(child<QLineEdit>(w, "Text10")->isReadOnly());
    clickLabel(w, kSaveOtherRecord);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM 零星工程其他记录")), QStringList({"4"}));

    // The next takes GJ-00000005: 1 to 4 are taken.
    clickLabel(w, kNewOtherRecord);
    typeCell(3, QStringLiteral("又一"));
    typeCell(4, QStringLiteral("张伟"));
    clickLabel(w, kSaveOtherRecord);
    EXPECT_EQ(g->textMatrix(4, 1), "GJ-00000005");
}

// A long stored name shows whole, and so does one typed: its column widens
// under the editor, which keeps covering the cell.
TEST_F(OtherRecords, LongNamesShowWholeStoredOrTyped) {
    // The stored name is longer than the column's usual content, so this covers widening on load;
    // the typed name further down covers widening during editing.
    ASSERT_TRUE(db::execute(
        "INSERT INTO 零星工程其他记录 (ID, 记录编号, 工程编号, 日期, 记录名称, 记录人) VALUES"
        " (4, 'GJ-00000005', 'P-1', '2026-03-04 00:00:00', N'第三次工程例会会议纪要及现场整改事项', N'李娜')"));
    openRecords();
    FlexGrid* g = grid(w, "MSFlexGrid6(3)");
    EXPECT_EQ(testsupport::cutTexts(g), QStringList());
    clickLabel(w, kNewOtherRecord);
    typeCell(3, QStringLiteral("二〇二六年三月份第四次工程例会会议纪要及各方签字确认的整改事项清单"));
    EXPECT_EQ(testsupport::cutTexts(g), QStringList());
    // A wider column changes the cell's rectangle while the editor is open. The rectangle is
    // worked out in the coordinates of the editor's parent, since geometry() is given in those.
    EXPECT_EQ(child<QWidget>(w, "Text10")->geometry(),
              platform::CellRectIn(*g, g->rows() - 1, 3, child<QWidget>(w, "Text10")->parentWidget()));
}

// The older file in Temp is longer than the stored content on purpose. If the copy were written
// over it without cutting it off first, the end of the old text would remain behind "long".
TEST_F(OtherRecords, OpenWritesTheStoredBytesIntoTempAndARecordWithoutFileOpensNothing) {
    testsupport::RecordedShell shell;
    QDir().mkpath(inWork(QStringLiteral("Temp")));
    QFile old(inWork(QStringLiteral("Temp/日志.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("a much longer earlier copy");
    old.close();
    openRecords();
    // Newest first puts 日志, the record with a file, in row 2, and 会议, which has none, in row 1.
    click(w, "MSFlexGrid6(3)", 2, 5);
    EXPECT_EQ(labelText(w, kRecordFileLink), "查看");
    clickLabel(w, kRecordFileLink);
    // A saved record's file can be opened but not replaced, so the button for choosing a file is
    // hidden and the other one reads 打开.
    EXPECT_FALSE(Shown(w, "Command11(0)"));
    EXPECT_EQ(child<QPushButton>(w, "Command11(1)")->text(), "打开");
    click(w, "Command11(1)");
    const QString copy = inWork(QStringLiteral("Temp/日志.txt"));
    EXPECT_EQ(shell.openedFiles(), QStringList({copy}));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "long");
    click(w, "Command11(2)");
    EXPECT_FALSE(Shown(w, "Picture12(0)"));

    click(w, "MSFlexGrid6(3)", 1, 5);
    clickLabel(w, kRecordFileLink);
    click(w, "Command11(1)");
    // Still the one file from before: the click on the record without a file added nothing.
    EXPECT_EQ(shell.openedFiles().size(), 1);
}

}  // namespace
