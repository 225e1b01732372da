#include <QElapsedTimer>
#include <QListWidget>

#include "documents/drafts/drafts_fixture.h"
#include "platform/rich_text_box.h"
#include "platform/tree_view.h"

namespace testsupport {

using documents::frmXZ文件草稿箱New;

// The window on the demo data, as the demo user 1002 李明华 opens it; with
// ESTATE_SCREENSHOT set, a picture of each content panel is saved there
// (run under xvfb-run to see the window as a user does).
class DraftsDemoTest : public WindowTest {
protected:
    DraftsDemoTest() : WindowTest(QString(), true) {}
    void SetUp() override {
        login({"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"});
        WindowTest::SetUp();
        platform::AppPaths::setWorkFolder(work.path());
        client::InstallDocumentLink();
    }
    void TearDown() override {
        WindowTest::TearDown();
        app::DocumentDraftLink::install({});
        platform::AppPaths::setWorkFolder(QString());
    }
    void shoot(QWidget* w, const char* name) {
        const QString folder = qEnvironmentVariable("ESTATE_SCREENSHOT");
        if (folder.isEmpty())
            return;
        // The web view paints a moment after it has loaded.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 1500)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        w->grab().save(folder + u'/' + QString::fromUtf8(name) + QStringLiteral(".png"));
    }
    QTemporaryDir work;
};

TEST_F(DraftsDemoTest, DemoDocumentsOpen) {
    app::DocumentDraftLink::open(QStringLiteral("异常处理"), [](const app::DraftHandBack&) {});
    QApplication::processEvents();
    auto* w = app::defaultInstance<frmXZ文件草稿箱New>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(listTexts(child<QListWidget>(w, "Combo3")), (QStringList{"0102 工程管理部", "0301 维修服务中心"}));
    EXPECT_EQ(w->部门简称表, (QStringList{"GCB", "WX"}));
    EXPECT_EQ(listTexts(child<QListWidget>(w, "Combo1")), (QStringList{"一般", "紧急", "特急"}));
    EXPECT_FALSE(child<platform::KeyedTree>(w, "TreeView3")->contains(QStringLiteral("Z3"))) << "voided seal";
    shoot(w, "drafts-free");

    clickNode(w, "TreeView2", QStringLiteral("2 CK"));
    const QString body = child<platform::RichTextBox>(w, "Text3")->text();
    for (const char* placeholder : {"{主题}", "{文件编号}", "{紧急程度}", "{所属部门}"})
        EXPECT_TRUE(body.contains(QString::fromUtf8(placeholder))) << placeholder;
    shoot(w, "drafts-rtf");

    clickNode(w, "TreeView2", QStringLiteral("1 CK"));
    EXPECT_EQ(child<QLabel>(w, "Label24")->text(), QStringLiteral("模板格式：HTML格式"));
    EXPECT_EQ(child<QLineEdit>(w, "Text11")->text(), QStringLiteral("行政公章"));
    shoot(w, "drafts-html");
    click(w, "Label1(38)");
    shoot(w, "drafts-seal");
}

}  // namespace testsupport
