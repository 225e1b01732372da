// One opened project for every panel of 工程项目事务处理: what the
// construction-team panel or the notice panel changes on the opened project
// reaches the notice, the handling of an inspection finding and the patrol
// label in the same opening, without opening the project again.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "db/query.h"
#include "platform/text_codec.h"
#include "platform/word_template.h"
#include "site_records_fixture.h"
#include "support/recorded_shell.h"
#include "support/scripted_dialogs.h"
#include "support/symbol_reading.h"

namespace {

using platform::MsgAnswer;
using testsupport::click;
using testsupport::rowsOf;
using testsupport::SiteRecordsWindow;
using namespace projects::transactions_labels;

// Runs each test inside one opening of the window: a project is opened, one panel changes its
// construction unit or start date, and another panel's result is read. Results are checked where
// they end up: in the table, in the Word document stored there, in a panel's text or in the symbol
// of the drawn label. The helpers share the temp folder, where document and picture become files
// before they are read. confirmUnit and previewedLabel need an opened project and leave their own
// tab in front, so a test has to change tabs afterwards.
class OpenedProject : public SiteRecordsWindow {
protected:
    // The main text of the Word document `select` reads, a paragraph per line.
    QString storedDocument(const QString& select) {
        // A failed query and one without a value both fail the test, but EXPECT goes on, so the
        // failed one has to return before it is dereferenced. The other goes on with empty bytes.
        const db::Result<QVariant> stored = db::scalar(select);
        EXPECT_TRUE(stored && stored->isValid()) << select.toStdString();
        if (!stored)
            return QString();
        const QString path = dir_.filePath(QStringLiteral("stored.docx"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stored->toByteArray());
        file.close();
        const std::optional<platform::WordTemplate> document = platform::WordTemplate::open(path);
        // The marker tells an unreadable document from an empty one when an assertion prints the
        // text.
        return document ? document->text() : QStringLiteral("<unreadable>");
    }
    // The construction unit typed and confirmed on the construction-team panel.
    void confirmUnit(const QString& unit) {
        clickLabel(w, kTeamTab);
        retype(w, "Text2(0)", unit);
        clickLabel(w, kTeamConfirm);
    }
    // The patrol label previewed and its symbol read back as a camera sees it.
    QString previewedLabel() {
        clickLabel(w, kPatrolTab);
        click(w, "Command9(2)");
        const QImage preview = child<QLabel>(w, "Picture10")->pixmap().toImage();
        const QString file = dir_.filePath(QStringLiteral("preview.png"));
        // Both sides grow by the same whole factor without smoothing, so the modules stay square
        // and sharp for the reader.
        EXPECT_TRUE(preview.scaled(preview.size() * 4).save(file));
        return platform::Gbk::decode(testsupport::ReadSymbol(file));
    }

    QTemporaryDir dir_;
};

TEST_F(OpenedProject, TheNoticeIsIssuedToTheUnitConfirmedInTheSameOpening) {
    testsupport::RecordedShell shell;
    openWindow();
    openProject(w, QStringLiteral("P-1"));
    // Confirmed after the project is opened: a unit read only at opening would be missing from the
    // notice.
    confirmUnit(QStringLiteral("中建 三局"));
    clickLabel(w, kStartNoticeTab);
    retype(w, "Text12(8)", templateCopy(QStringLiteral("开工通知单.docx"), QStringLiteral("t.docx")));
    click(w, "Command10(1)");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 签发日期 FROM 零星工程开工通知 WHERE 工程编号 = 'P-1'")),
              QStringList({"2026-03-18 00:00:00"}));
    const QString notice = storedDocument(QStringLiteral("SELECT 内容 FROM 零星工程开工通知 WHERE 工程编号 = 'P-1'"));
    // Compared as a whole paragraph, so the name must stand with its blank and colon and nothing
    // else around it.
    EXPECT_TRUE(notice.split(u'\n').contains(QStringLiteral("中建 三局："))) << notice.toStdString();
}

// 保存信息 of a new contract names the unit on the project: the notice
// panel shows it at once.
TEST_F(OpenedProject, TheNoticePanelShowsTheUnitASavedContractGave) {
    openWindow();
    openProject(w, QStringLiteral("P-1"));
    clickLabel(w, kStartNoticeTab);
    // Shows the panel once while the unit is empty, so the text read at the end must have been
    // refreshed.
    EXPECT_EQ(testsupport::shownText(w, "Label2(18)"), "施工单位：");
    clickLabel(w, kTeamTab);
    click(w, "Option1(0)");
    retype(w, "Text2(0)", QStringLiteral("恒信 建筑"));
    testsupport::choose(w, "Combo2", QStringLiteral("施工合同"));
    retype(w, "Text2(2)", QStringLiteral("外墙合同"));
    retype(w, "Text2(6)", QStringLiteral("张伟"));
    retype(w, "Text2(7)", QStringLiteral("李四"));
    click(w, "Command1(3)");
    testsupport::clickNode(w, "TreeView1", QStringLiteral("$D1"));
    retype(w, "Text2(9)", QStringLiteral("100"));
    messages.expect(QStringLiteral("合同信息保存完成"));
    clickLabel(w, kSaveContract);
    EXPECT_TRUE(messages.done());
    clickLabel(w, kStartNoticeTab);
    EXPECT_EQ(testsupport::shownText(w, "Label2(18)"), "施工单位：恒信 建筑");
}

TEST_F(OpenedProject, AHandlingNoticeIsAddressedToTheUnitAsChanged) {
    testsupport::RecordedShell shell;
    // Stored before the project is opened, so the panels start from an old name that the handling
    // notice could wrongly keep.
    ASSERT_TRUE(
        db::execute(QStringLiteral("UPDATE 零星工程立项记录 SET 施工单位 = N'中建 三局' WHERE 立项编号 = 'P-3'")));
    openWindow();
    openProject(w, QStringLiteral("P-3"));
    confirmUnit(QStringLiteral("中建 八局"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 施工单位 FROM 零星工程立项记录 WHERE 立项编号 = 'P-3'")),
              QStringList({"中建 八局"}));
    clickLabel(w, kRecordsTab);
    testsupport::doubleClick(w, "MSFlexGrid6(0)", 1, 2);
    clickLabel(w, kHandleFinding);
    click(w, "Option2(1)");  // 责令停工整顿
    retype(w, "Text14(1)", templateCopy(QStringLiteral("停工整顿通知书模板.docx"), QStringLiteral("停工.docx")));
    testsupport::type(w, "Text14(0)", QStringLiteral("停工整顿"));
    click(w, "Command12(1)");
    EXPECT_TRUE(messages.done());
    const QString notice = storedDocument(
        QStringLiteral("SELECT 记录内容 FROM 零星工程其他记录 WHERE 工程编号 = 'P-3'"));
    const QStringList lines = notice.split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("中建 八局："))) << notice.toStdString();
    // Both names begin with 中建, so the search is for the part only the old one has.
    EXPECT_FALSE(notice.contains(QStringLiteral("三局"))) << notice.toStdString();
}

TEST_F(OpenedProject, TheLabelCarriesTheStartConfirmedAndTheUnitOnceItsEmojiIsRemoved) {
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE 零星工程立项记录 SET 施工单位 = ? WHERE 立项编号 = 'P-3'"),
                            {QStringLiteral("宏达😀建筑")}));
    // Issued on 03-10 but started on 03-20: the different days show that the label takes the date
    // confirmed below and not the issue date.
    ASSERT_TRUE(
        db::execute(QStringLiteral("INSERT INTO 零星工程开工通知 (编号, 工程编号, 签发日期) VALUES"
                                   " ('KT-(2026)00000001', 'P-3', '2026-03-10 00:00:00')")));
    openWindow();
    openProject(w, QStringLiteral("P-3"));
    clickLabel(w, kStartNoticeTab);
    retype(w, "Text12(15)", QStringLiteral("2026-03-20"));
    messages.expect(QStringLiteral("确定在2026-03-20开始施工?"), MsgAnswer::Yes);
    click(w, "Command10(13)");

    // The unit is set on another tab: the refusal names it.
    messages.expect(QStringLiteral("施工单位中有二维码无法表示的字符：😀\n请修改后再生成标签。"));
    // The stored unit still holds the emoji here, so the preview is refused; it succeeds below
    // once the unit is confirmed without it.
    clickLabel(w, kPatrolTab);
    click(w, "Command9(2)");
    EXPECT_TRUE(messages.done());

    confirmUnit(QStringLiteral("宏达建筑"));
    const QString label = previewedLabel();
    EXPECT_TRUE(messages.done());
    // The line breaks at both ends pin whole lines and their order: the unit and, right after it,
    // the start date.
    EXPECT_TRUE(label.contains(QStringLiteral("\r\n施工单位:宏达建筑\r\n开工日期:2026-03-20\r\n")))
        << label.toStdString();
}

}  // namespace
