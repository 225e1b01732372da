/*
 * Opens the drafts window and checks how its type tree is filled and what choosing a node does to
 * the title label, the template kind, the editor, the seal box and the options. In the tree, keys
 * ending in " K" are types and those ending in " CK" are names below them, while 自定义 with its
 * child 自定义文件 holds the free document. The tests click nodes by key and read the widgets back by
 * name; where a stored row or setting matters, they change the database before the window opens,
 * since the tree is filled at loading. The HTML test also looks at the files written beneath the
 * fixture's work directory.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>

#include "documents/drafts/drafts_fixture.h"
#include "documents/html_view.h"
#include "platform/rich_text_box.h"
#include "platform/tree_view.h"

namespace testsupport {

using documents::FileNameSetting;
using documents::frmXZ文件草稿箱New;

class DraftsTypesTest : public DraftsWindowTest {
protected:
    explicit DraftsTypesTest(const QString& extra = QString()) : DraftsWindowTest(extra) {}
    // The relative part may hold a subfolder: "fileimg/a.png" gives HTMLTemplate/fileimg/a.png in
    // the work directory.
    QString templateFile(const QString& relative) const {
        return QDir(work.path()).filePath(QStringLiteral("HTMLTemplate/") + relative);
    }
};

// Types with their names in the database's order, the free document last; a
// name without a numbering rule does not stop the tree.
TEST_F(DraftsTypesTest, TreeOfTypesAndNames) {
    frmXZ文件草稿箱New* w = openDrafts();
    auto* tree = child<platform::KeyedTree>(w, "TreeView2");
    // Types first, then the names of each type: the nodes' indexes follow.
    EXPECT_EQ(tree->keys(), (QStringList{"1 K", "2 K", "3 K", "11 CK", "12 CK", "13 CK", "自定义", "自定义文件"}));
    // Without an argument childKeys gives the nodes at the top level, so the free document's group
    // stands beside the types.
    EXPECT_EQ(tree->childKeys(), (QStringList{"1 K", "2 K", "3 K", "自定义"}));
    EXPECT_EQ(tree->childKeys("2 K"), (QStringList{"12 CK", "13 CK"}));
    EXPECT_EQ(tree->childKeys("3 K"), QStringList());
    // The brackets follow the name even when nothing stands in them, as for 12 CK.
    EXPECT_EQ(tree->text("11 CK"), QStringLiteral("停水通知(单级)"));
    EXPECT_EQ(tree->text("12 CK"), QStringLiteral("整改请示()"));
    EXPECT_EQ(tree->text("13 CK"), QStringLiteral("无规则(多级)"));
    EXPECT_EQ(tree->parentKey("13 CK"), QStringLiteral("2 K"));
    EXPECT_TRUE(tree->isExpanded("自定义"));

    // Settings by node index: 流水号位数 of 0 or less, or none, numbers with 6.
    const auto setting = [&](const QString& key) { return w->文件名称设置.value(tree->keys().indexOf(key) + 1); };
    // The key's place in keys() counts from 0 and the settings count from 1: 11 CK is at place 3
    // and its setting at 4. A key missing from the tree gives -1 + 1 = 0 and reads entry 0, which
    // belongs to no node.
    const FileNameSetting tz = setting("11 CK");
    // The fields are compared as one tuple, so both sides must name them in the same order.
    EXPECT_EQ(std::tie(tz.文头, tz.流水号位数, tz.是否通知, tz.是否含年, tz.印章名称, tz.文件编号),
              std::make_tuple(QStringLiteral("TZ"), 6, true, true, QStringLiteral("公章"), QStringLiteral("TZ")));
    const FileNameSetting qs = setting("12 CK");
    EXPECT_EQ(std::tie(qs.流水号位数, qs.是否部门简称, qs.是否含月, qs.审批文件, qs.流程类型),
              std::make_tuple(6, true, true, true, QString()));
    const FileNameSetting nr = setting("13 CK");
    EXPECT_EQ(std::tie(nr.文头, nr.流水号位数, nr.是否通知, nr.是否部门简称, nr.审批文件),
              std::make_tuple(QString(), 6, false, false, false));
    const FileNameSetting free = setting("自定义文件");
    EXPECT_EQ(std::tie(free.文头, free.文件编号, free.是否含年),
              std::make_tuple(QStringLiteral("(自)"), QStringLiteral("自定义文件"), true));
    // Types and groups take an entry as well, which keeps entries and node indexes in step: eight
    // nodes and the spare entry 0 make nine.
    EXPECT_EQ(w->文件名称设置.size(), tree->nodeCount() + 1);
}

TEST_F(DraftsTypesTest, FreeDocumentFollowsTheSetting) {
    for (const auto& [value, offered] :
         std::vector<std::pair<QString, bool>>{{QStringLiteral("否"), false}, {QStringLiteral("是"), true}}) {
        SCOPED_TRACE(value.toStdString());
        // The table is emptied first so that the second pass does not leave two rows for one
        // setting.
        database.run(
            QStringLiteral("DELETE FROM SystemSetup; INSERT INTO SystemSetup (Code, Value) VALUES ('自定义文件', '") +
            value + QStringLiteral("');"));
        frmXZ文件草稿箱New* w = openDrafts();
        auto* tree = child<platform::KeyedTree>(w, "TreeView2");
        EXPECT_EQ(tree->contains(QStringLiteral("自定义文件")), offered);
        // When the free document is offered it is selected at opening and gives the title; when it
        // is not, nothing is selected and the label asks for a choice.
        EXPECT_EQ(tree->selectedKey(), offered ? QStringLiteral("自定义文件") : QString());
        EXPECT_EQ(text(w, "Label1(39)"), offered ? QStringLiteral("自定义文件") : QStringLiteral("请选择文件类型"));
        // openDrafts hands back a window that is still open, so this one must be gone before the
        // next value can take effect at loading.
        app::CloseWindow(w);
        settle();
    }
}

TEST_F(DraftsTypesTest, ATypeIsNoName) {
    frmXZ文件草稿箱New* w = openDrafts();
    // One type without names and one with a name are clicked. Neither may replace the title of the
    // free document selected at opening, nor load a template.
    clickNode(w, "TreeView2", QStringLiteral("3 K"));
    clickNode(w, "TreeView2", QStringLiteral("1 K"));
    EXPECT_EQ(text(w, "Label1(39)"), QStringLiteral("自定义文件"));
    EXPECT_EQ(text(w, "Label24"), QStringLiteral("模板格式："));
}

TEST_F(DraftsTypesTest, ANameThatLooksLikeMarkupIsShownAsStored) {
    // A label that took the name for rich text would swallow the tags and show bold type; here
    // they must come out as plain characters, with the usual brackets behind the name.
    database.run(QStringLiteral("UPDATE XZ文件名称 SET 文件名称 = '<b>整改</b>请示' WHERE ID = 12;"));
    frmXZ文件草稿箱New* w = openDrafts();
    clickNode(w, "TreeView2", QStringLiteral("12 CK"));
    EXPECT_EQ(shownText(w, "Label1(39)"), QStringLiteral("<b>整改</b>请示()"));
}

TEST_F(DraftsTypesTest, NameLoadsItsRichTextTemplateOrNone) {
    frmXZ文件草稿箱New* w = openDrafts();
    auto* editor = child<platform::RichTextBox>(w, "Text3");
    clickNode(w, "TreeView2", QStringLiteral("12 CK"));
    EXPECT_EQ(text(w, "Label1(39)"), QStringLiteral("整改请示()"));
    EXPECT_EQ(editor->text(), QStringLiteral("{主题}\nNo. {文件编号}"));
    // The first four characters are the placeholder {主题}, so the checks of colour, weight and
    // alignment read the template's own formatting on its first line.
    editor->select(0, 4);
    EXPECT_EQ(editor->selColor(), QColor(192, 0, 0));
    EXPECT_EQ(editor->selBold(), true);
    EXPECT_EQ(editor->selAlignment(), 2);
    EXPECT_EQ(text(w, "Label24"), QStringLiteral("模板格式：RTF格式"));
    EXPECT_EQ(w->Template, frmXZ文件草稿箱New::TemplateKind::StoredRtf);
    // The number's prefix goes to the label only; the placeholder {文件编号} in the editor text above
    // is still unfilled at this point.
    EXPECT_EQ(text(w, "Label13(0)"), QStringLiteral("文件编号：QS"));
    EXPECT_TRUE(child<QWidget>(w, "Text3")->isVisible());
    // No flow type: the flow options stay open; not the free document: no approval box.
    EXPECT_TRUE(child<QRadioButton>(w, "Option3(0)")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(w, "Check5")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(w, "Check5")->isChecked());
    EXPECT_EQ(text(w, "Text11"), QString());

    clickNode(w, "TreeView2", QStringLiteral("13 CK"));
    // This name has no template. The text of the one before must be cleared, or it would pass for
    // this document's own.
    EXPECT_EQ(editor->text(), QString());
    EXPECT_EQ(text(w, "Label24"), QStringLiteral("模板格式：(默认格式)RTF格式"));
    EXPECT_EQ(w->Template, frmXZ文件草稿箱New::TemplateKind::DefaultRtf);
    EXPECT_FALSE(child<QRadioButton>(w, "Option3(1)")->isEnabled());

    clickNode(w, "TreeView2", QStringLiteral("自定义文件"));
    EXPECT_TRUE(child<QCheckBox>(w, "Check5")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(w, "Check5")->isChecked());
    EXPECT_EQ(text(w, "Label24"), QStringLiteral("模板格式：(默认格式)RTF格式"));
}

// The page file takes a plain name in the template folder; of the pictures
// only the one inside it is written; the view shows the page and picture.
TEST_F(DraftsTypesTest, NameLoadsItsHtmlTemplateWithItsPicture) {
    frmXZ文件草稿箱New* w = openDrafts();
    clickNode(w, "TreeView2", QStringLiteral("11 CK"));
    EXPECT_EQ(text(w, "Label24"), QStringLiteral("模板格式：HTML格式"));
    EXPECT_EQ(w->Template, frmXZ文件草稿箱New::TemplateKind::Html);
    // Picture9 and Picture6 change places: opening the window shows Picture6, a name with an HTML
    // template shows Picture9.
    EXPECT_TRUE(child<QWidget>(w, "Picture9")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "Picture6")->isVisible());
    EXPECT_EQ(text(w, "Text11"), QStringLiteral("公章"));
    EXPECT_FALSE(child<QRadioButton>(w, "Option3(0)")->isEnabled());
    EXPECT_TRUE(QFile::exists(templateFile(QStringLiteral("通知.htm"))));
    EXPECT_TRUE(QFile::exists(templateFile(QStringLiteral("fileimg/a.png"))));
    // The three paths that must stay empty lie outside HTMLTemplate: beside it, at an absolute
    // place and above the work directory. The absolute one is shared by the whole machine, so a
    // file left there by anything else fails the test too.
    EXPECT_FALSE(QFile::exists(QDir(work.path()).filePath(QStringLiteral("escaped.png"))));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/absolute.png")));
    EXPECT_FALSE(QFile::exists(QDir(work.path()).filePath(QStringLiteral("../通知.htm"))));

    auto* view = child<documents::HtmlView>(w, "WebBrowser1");
    const auto body = view->bodyHtml();
    // The body is optional and is dereferenced below, so the test has to stop here when there is
    // none.
    ASSERT_TRUE(body.has_value());
    EXPECT_TRUE(body->contains(QStringLiteral("停水通知《标题》"))) << body->toStdString();
    // A browser reports a natural width of 0 for a picture it could not load, so 2 proves that the
    // page found the file and decoded it. A script without a result counts as 0 and fails as well.
    EXPECT_EQ(view->runScript(QStringLiteral("document.getElementById('logo').naturalWidth")).value_or(0).toInt(), 2);
}

}  // namespace testsupport
