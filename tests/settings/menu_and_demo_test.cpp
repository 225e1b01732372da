/*
 * Drives the settings menu of the main window and the demo data behind it. One table pairs menu
 * items with window names; the first test triggers each item twice and counts the windows that
 * result, while the second rebuilds the main window for one demo post after another and gathers
 * the items it may use. The last test needs no main window: it loads the demo database and looks
 * up areas and offices by staff number.
 */
#include <QAction>
#include <QMdiArea>
#include <QSet>

#include "app/user_scope.h"
#include "client/menu_commands.h"
#include "settings_fixture.h"
#include "support/shell_fixture.h"

namespace {

using app::CodesOf;

class SettingsMenus : public testsupport::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The installer belongs to the class, not to one window, so it must be in place before a
        // test builds its MDIForm1.
        app::MDIForm1::setCommandInstaller(client::InstallMenuCommands);
    }
    void TearDown() override {
        // Cleared before the base teardown, since a value kept on the class would otherwise carry
        // over into later tests of this process.
        app::MDIForm1::setCommandInstaller({});
        ShellFixture::TearDown();
    }
    testsupport::ScriptedMessages messages;
};

// The window name is not simply frm plus the item text: 工时收费标准设置 opens frm维修工时标准设置, so both are
// spelled out.
const struct {
    const char* item;
    const char* window;
} kSettingsItems[] = {{"区域设置", "frm区域设置"},
                      {"区域对应管理处设置", "frm区域对应管理处设置"},
                      {"区域管理人员设置", "frm区域管理人员设置"},
                      {"区域工程维护人员设置", "frm区域工程维护人员设置"},
                      {"工程维护人员设置", "frm工程维护人员设置"},
                      {"维修项目类别设置", "frm维修项目类别设置"},
                      {"维修项目工时设置", "frm维修项目工时设置"},
                      {"工时收费标准设置", "frm维修工时标准设置"},
                      {"维修材料单价设置", "frm有偿服务材料牌价设置"},
                      {"维修服务回访内容设置", "frm维修服务回访内容设置"},
                      {"维修费对应收费项目设置", "frm维修费对应收费项目设置"},
                      {"常用报修内容设置", "frm常用报修内容设置"},
                      {"报修类别设置", "frm报修类别设置"},
                      {"报修部位设置", "frm报修部位设置"},
                      {"报修类别对应外委单位设置", "frm报修类别对应外委单位"}};

TEST_F(SettingsMenus, EachMenuItemOpensItsWindowOnceOnTheDemoCompany) {
    app::Login().setValues({"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"});
    auto* main = new app::MDIForm1();
    main->show();
    for (const auto& it : kSettingsItems) {
        QAction* action = main->menuItem(QString::fromUtf8(it.item));
        ASSERT_NE(action, nullptr) << it.item;
        action->setEnabled(true);  // the post's menu permissions are not what is tested here
        action->trigger();
        action->trigger();
        QApplication::processEvents();
        // Windows of earlier items stay open, so the count goes by object name; each match adds 1,
        // and a second copy would give 2.
        int found = 0;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            found += sub->widget()->objectName() == QString::fromUtf8(it.window);
        EXPECT_EQ(found, 1) << it.item;
        EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget()->objectName(), QString::fromUtf8(it.window));
    }
}

// Every settings window can be tried in the demo: some demo post is granted
// its menu item, 工程维护人员设置 (off at design) included.
TEST_F(SettingsMenus, EverySettingsWindowIsGrantedToADemoPost) {
    // Gathered over all posts: a window needs one post that grants it, not every post.
    QSet<QString> reachable;
    auto posts = db::select("SELECT DISTINCT 岗位代号 FROM 岗位员工new WHERE 离岗日期 IS NULL");
    ASSERT_TRUE(posts);
    while (posts->next()) {
        app::Login().CurrentStaffNo = "demo";
        app::Login().CurrentPostCode = posts->text(0);
        app::MDIForm1 main;
        // An enabled item counts if the 设置 menu is enabled too, because the user could not get to
        // it otherwise.
        for (QAction* a : main.menuItems())
            if (a->isEnabled() && main.menuItem("设置")->isEnabled())
                reachable.insert(a->objectName());
    }
    for (const auto& it : kSettingsItems)
        EXPECT_TRUE(reachable.contains(QString::fromUtf8(it.item))) << it.item;
}

// The demo company's areas give the reception windows of the receptionist and
// the engineering manager a scope, and leave the general manager without one.
TEST(AreaDemoData, GivesTheDemoUsersTheirScope) {
    testsupport::TestDatabase database(QString(), /*withDemo=*/true);
    EXPECT_EQ(CodesOf(*app::ManagedAreas("1003")), QStringList({"001"}));
    EXPECT_EQ(CodesOf(*app::ManagedOffices("1003", {"001"})), QStringList({"01", "04"}));
    EXPECT_EQ(CodesOf(*app::ManagedAreas("1002")), QStringList({"001", "002"}));
    EXPECT_EQ(CodesOf(*app::ManagedOffices("1002", {"001", "002"})), QStringList({"01", "02", "03", "04"}));
    EXPECT_EQ(CodesOf(*app::ManagedAreas("1007")), QStringList({"001", "002"}));
    EXPECT_TRUE(app::ManagedAreas("1001")->isEmpty());
    EXPECT_EQ(CodesOf(*app::ManagedAreas("1009")), QStringList({"001"}));  // his 西区 row has ended
    EXPECT_GT(db::scalar("SELECT count(*) FROM PG区域维修人员 WHERE 终止日期 IS NULL")->toInt(), 1);
}

}  // namespace
