/*
 * Opens the reference settings windows from the main menu and checks the demo rows they rest on.
 * The fixture hooks the menu commands into the main window class; the menu test then triggers each
 * listed item twice and looks in the MDI area for one window of the expected name, in front. The
 * data test works without a main window and asks its own demo database for counts and one
 * contractor row.
 */
#include <QAction>
#include <QMdiArea>

#include "client/menu_commands.h"
#include "settings_fixture.h"
#include "support/shell_fixture.h"

namespace {

using settingstest::rowsOf;

class ReferenceMenus : public testsupport::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Set after the shared setup and before a test creates the main window, so that its menu
        // items have commands behind them.
        app::MDIForm1::setCommandInstaller(client::InstallMenuCommands);
    }
    void TearDown() override {
        // An empty installer replaces the one set above, so a later test does not inherit it from
        // the class.
        app::MDIForm1::setCommandInstaller({});
        ShellFixture::TearDown();
    }
    testsupport::ScriptedMessages messages;
};

// Every window loads on the demo company without a message, and a second
// command only brings it to the front.
TEST_F(ReferenceMenus, EachMenuItemOpensItsWindowOnceOnTheDemoCompany) {
    app::Login().setValues({"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"});
    auto* main = new app::MDIForm1();
    main->show();
    // Item and window are listed side by side since the names can differ by more than the prefix:
    // 维修材料单价设置 opens frm有偿服务材料牌价设置.
    const struct {
        const char* item;
        const char* window;
    } items[] = {{"维修项目类别设置", "frm维修项目类别设置"},
                 {"维修项目工时设置", "frm维修项目工时设置"},
                 {"工时收费标准设置", "frm维修工时标准设置"},
                 {"维修材料单价设置", "frm有偿服务材料牌价设置"},
                 {"维修服务回访内容设置", "frm维修服务回访内容设置"},
                 {"维修费对应收费项目设置", "frm维修费对应收费项目设置"},
                 {"常用报修内容设置", "frm常用报修内容设置"},
                 {"报修类别设置", "frm报修类别设置"},
                 {"报修部位设置", "frm报修部位设置"},
                 {"报修类别对应外委单位设置", "frm报修类别对应外委单位"}};
    for (const auto& it : items) {
        QAction* action = main->menuItem(QString::fromUtf8(it.item));
        ASSERT_NE(action, nullptr) << it.item;
        action->setEnabled(true);  // the post's menu permissions are not what is tested here
        action->trigger();
        // The second trigger must find the window the first one opened; a new copy would raise
        // found to 2 and fail the check below.
        action->trigger();
        QApplication::processEvents();
        int found = 0;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            found += sub->widget()->objectName() == QString::fromUtf8(it.window);
        EXPECT_EQ(found, 1) << it.item;
        EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget()->objectName(), QString::fromUtf8(it.window));
    }
}

// The demo company's reference data is what the repair windows will offer.
TEST(ReferenceDemoData, OffersChoicesPricesRatesQuestionsAndAContractor) {
    testsupport::TestDatabase database(QString(), /*withDemo=*/true);
    auto count = [](const char* sql) { return db::scalar(QString::fromUtf8(sql))->toInt(); };
    EXPECT_GE(count("SELECT count(*) FROM PG报修类别设置 WHERE 终止日期 IS NULL"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM PG报修类别设置 WHERE 终止日期 IS NOT NULL"), 1);
    EXPECT_GE(count("SELECT count(*) FROM PG报修部位设置"), 5);
    EXPECT_GE(count("SELECT count(*) FROM PG常用报修内容"), 5);
    // Every repair item is filed under a category that exists.
    EXPECT_EQ(count("SELECT count(*) FROM 维修项目工时设置 LEFT JOIN 维修项目类别 ON 维修项目工时设置.类别编号 = 维修项目类别.编号"
                    " WHERE 维修项目类别.ID IS NULL"),
              0);
    EXPECT_GE(count("SELECT count(*) FROM 维修项目工时设置 WHERE 终止日期 IS NULL AND 工时 > 0"), 8);
    // Prices and rates of offices that exist and are in force.
    EXPECT_EQ(count("SELECT count(*) FROM PG有偿服务材料牌价 LEFT JOIN 设置管理处 ON 管理处 = GYD_DH WHERE Gyd_name IS NULL"), 0);
    EXPECT_GE(count("SELECT count(*) FROM PG有偿服务材料牌价 WHERE 终止日期 IS NULL"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM PG有偿服务材料牌价 LEFT JOIN KC材料设置 ON PG有偿服务材料牌价.材料编号 = KC材料设置.材料编号"
                    " WHERE KC材料设置.ID IS NULL"),
              0);
    // DISTINCT counts offices, not rates: an office with several rates in force still counts once.
    EXPECT_EQ(count("SELECT count(DISTINCT 管理处代号) FROM PG维修工时收费标准设置 WHERE 终止日期 IS NULL"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM SetupSFXM WHERE 维修费对应 = 1"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM PG回访内容 WHERE ID IN (SELECT 内容ID FROM PG回访内容选项)"), 3);
    EXPECT_EQ(rowsOf("SELECT 管理处代号, 报修类别代号, 外委单位名称, 开始日期, 结束日期 FROM PG报修类别对应外委单位"
                     " WHERE 外委单位名称 IS NOT NULL"),
              QStringList({"01|004|恒通电梯维保有限公司|2025-01-01 00:00:00|2026-12-31 00:00:00"}));
    // A Null name can come from an order without a category code or from a code missing in the
    // settings; both would be counted here.
    EXPECT_EQ(count("SELECT count(*) FROM PG派工单 LEFT JOIN PG报修类别设置 ON 报修类别编号 = 类别编号 WHERE 类别名称 IS NULL"), 0);
}

}  // namespace
