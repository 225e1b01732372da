// The demo logins as the README's login table names them, on the demo
// database as it is made today: each login's post grants the menu items the
// table names, each window opens without a refusal, and an equipment window
// offers the login's own department with its equipment.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "app/globals.h"
#include "app/main_window.h"
#include "client/document_link.h"
#include "client/menu_commands.h"
#include "platform/app_paths.h"
#include "projects/transactions/transactions_labels.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using testsupport::child;
using testsupport::click;

// What the opened window must show besides opening: a list that is not empty.
enum class Shows { Opens, ComboItems, TreeNodes, ListItems };

struct Window {
    const char* item;    // the menu item
    const char* window;  // the window it opens
    Shows shows = Shows::Opens;
    const char* control = "";
};

struct DemoLogin {
    QStringList values;  // staff number, name, department and post as the login window takes them
    std::initializer_list<Window> windows;
};

// clang-format off
const DemoLogin kLogins[] = {
    {{"1001", "周建国", "0101", "总经理办公室", "010101", "总经理"},
     {{"立项审批", "frm工程立项审批"}}},
    {{"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"},
     {{"维修任务单销单", "frm报修销单"},
      {"维修材料领用单查询", "frm维修材料领用单查询"},
      {"维修工作联系单处理", "frm维修工作联系单处理"},
      {"立项审批", "frm工程立项审批"},
      {"事务处理", "frm工程项目事务处理"},
      {"保养计划审批", "frm设备设施养护计划审批", Shows::ListItems, "List1"},
      {"工程项目资金渠道设置", "frm工程项目资金渠道设置"},
      {"工程项目资金渠道对应预算科目设置", "frm零星工程资金渠道对应预算科目设置"},
      {"工程项目类别及审批环节设置", "frm工程项目类别及审批环节设置"},
      {"工程维护人员设置", "frm工程维护人员设置"}}},
    {{"1002", "李明华", "0301", "维修服务中心", "030101", "维修中心主管"},
     {{"维修中心派工处理", "frm报修派工"}}},
    {{"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"},
     {{"报修接待及派工", "frm报修接待"},
      {"立项申请", "frm工程项目立项申请"}}},
    {{"1007", "孙丽", "0301", "维修服务中心", "030102", "调度员"},
     {{"维修中心派工处理", "frm报修派工"}}},
    {{"1009", "郑小军", "0201", "翠湖花园管理处", "020101", "管理处主任"},
     {{"维修任务单回访", "frm报修回访"},
      {"维修任务单完成确认", "frm维修服务任务单确认"},
      {"立项申请", "frm工程项目立项申请"},
      {"立项审批", "frm工程立项审批"},
      {"台帐管理", "frm设备台账", Shows::TreeNodes, "TreeView1"},
      {"保养计划管理", "frm设备设施保养计划", Shows::ComboItems, "Combo1"},
      {"保养单管理", "frm养护单管理", Shows::ComboItems, "Combo1"},
      {"运行计划管理", "frm设备运行计划", Shows::ComboItems, "Combo1"},
      {"运行记录", "frm设备运行记录", Shows::ComboItems, "Combo1"},
      {"设备监控", "frm设备监控", Shows::ComboItems, "Combo1"},
      {"备品备件", "frm设备备品备件管理", Shows::TreeNodes, "TreeView1"},
      {"资料档案", "frm设备资料档案", Shows::TreeNodes, "TreeView1"},
      {"设备巡检记录查看", "frm设备巡检记录查看", Shows::TreeNodes, "TreeView1"},
      {"设备信息统计", "frm设备统计信息", Shows::TreeNodes, "TreeView1"},
      {"设备设施类别设置", "frm设备设施类别"},
      {"养护计划审批流程设置", "frm设备设施养护计划审批流程"},
      {"工程项目施工检查内容设置", "frm工程项目施工检查内容设置"}}},
    {{"1012", "钱文静", "0103", "财务部", "010301", "会计"},
     {{"立项审批", "frm工程立项审批"}}},
};
// clang-format on

class DemoLogins : public ::testing::Test {
protected:
    void SetUp() override {
        database.writeSettings();
        platform::AppPaths::setProgramFolder(database.folder());
        platform::AppPaths::setWorkFolder(database.folder());
        app::MDIForm1::setCommandInstaller(client::InstallMenuCommands);
        client::InstallDocumentLink();
    }
    void TearDown() override {
        closeMain();
        app::MDIForm1::setCommandInstaller({});
        platform::AppPaths::setProgramFolder(QString());
        platform::AppPaths::setWorkFolder(QString());
    }

    // Logs in as the program does after the login window and shows the main
    // window with the post's menus.
    void logIn(const QStringList& values) {
        closeMain();
        app::Login().clear();
        app::Login().setValues(values);
        main = new app::MDIForm1();
        main->resize(1600, 1000);
        main->show();
        QApplication::processEvents();
    }
    void closeMain() {
        delete main;
        main = nullptr;
        testsupport::settle();
        app::Login().clear();
        app::AppGlobals() = app::Globals();
    }

    // Chooses the menu item as a user can: only when it and its menu are enabled.
    QWidget* choose(const QString& item) {
        QAction* action = main->menuItem(item);
        if (!action) {
            ADD_FAILURE() << "no menu item " << item.toStdString();
            return nullptr;
        }
        auto* menu = qobject_cast<QMenu*>(action->parent());
        if (!action->isEnabled() || (menu && !menu->menuAction()->isEnabled())) {
            ADD_FAILURE() << "menu item " << item.toStdString() << " is not granted";
            return nullptr;
        }
        action->trigger();
        QApplication::processEvents();
        QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
        return active ? active->widget() : nullptr;
    }

    testsupport::TestDatabase database{QString(), /*withDemo=*/true};
    testsupport::ScriptedMessages messages;
    app::MDIForm1* main = nullptr;
};

QString who(const DemoLogin& login) { return login.values.value(0) + QLatin1Char(' ') + login.values.value(5); }

TEST_F(DemoLogins, EachLoginOpensTheWindowsTheReadmeNamesForIt) {
    for (const DemoLogin& login : kLogins) {
        logIn(login.values);
        for (const Window& expected : login.windows) {
            SCOPED_TRACE(who(login).toStdString() + ": " + expected.item);
            const int boxesBefore = int(messages.shown().size());
            QWidget* w = choose(QString::fromUtf8(expected.item));
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->objectName(), QString::fromUtf8(expected.window));
            EXPECT_EQ(messages.texts().mid(boxesBefore), QStringList());  // refused by none
            switch (expected.shows) {
            case Shows::Opens: break;
            case Shows::ComboItems:
                if (auto* box = child<QComboBox>(w, expected.control)) {
                    EXPECT_GE(box->findText(login.values[2] + QLatin1Char(' ') + login.values[3]), 0)
                        << testsupport::comboTexts(box).join(u',').toStdString();
                }
                break;
            case Shows::TreeNodes:
                if (auto* tree = child<platform::KeyedTree>(w, expected.control)) {
                    EXPECT_GT(tree->nodeCount(), 0);
                }
                break;
            case Shows::ListItems:
                if (auto* list = child<QListWidget>(w, expected.control)) {
                    EXPECT_GT(list->count(), 0);
                }
                break;
            }
        }
    }
}

// 工程部经理 drafts an administrative document from a finding of the
// escalator project's site inspection: 事务处理 hands it to the drafts window.
TEST_F(DemoLogins, TheEngineeringManagerDraftsADocumentFromAnInspectionFinding) {
    using namespace projects::transactions_labels;
    logIn(kLogins[1].values);
    QWidget* w = choose(QStringLiteral("事务处理"));
    ASSERT_NE(w, nullptr);
    click(w, "Check1");  // every office's projects
    auto* projectsGrid = child<platform::FlexGrid>(w, "MSFlexGrid1");
    ASSERT_NE(projectsGrid, nullptr);
    int row = 0;
    for (int r = 1; r < projectsGrid->rows() && !row; ++r)
        if (projectsGrid->textMatrix(r, 2) == QStringLiteral("TJ-03(2026)-00000203"))
            row = r;
    ASSERT_GT(row, 0) << testsupport::gridRows(projectsGrid).join(u'\n').toStdString();
    click(w, "MSFlexGrid1", row, 10);
    click(w, app::LabelName(kRecordsTab).toUtf8().constData());
    auto* records = child<platform::FlexGrid>(w, "MSFlexGrid6(0)");
    ASSERT_NE(records, nullptr);
    int open = 0;
    for (int r = 1; r < records->rows() && !open; ++r)
        if (records->textMatrix(r, 4).isEmpty())  // not handled yet
            open = r;
    ASSERT_GT(open, 0) << testsupport::gridRows(records).join(u'\n').toStdString();
    testsupport::doubleClick(w, "MSFlexGrid6(0)", open, 1);
    click(w, app::LabelName(kHandleFinding).toUtf8().constData());
    click(w, "Option2(2)");
    click(w, "Command12(5)");
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList());
    QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->widget()->objectName(), "frmXZ文件草稿箱New");
}

}  // namespace
