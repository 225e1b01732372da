/*
 * Tests the main window: which menu items a login may use, what the menu commands do, and how
 * child windows, background, icon and fonts behave. The window works out its menu from the login
 * context, so each helper fills that context before creating it. Logging off has two paths: with a
 * launcher's command line it writes a command file and calls the launcher, and without one it asks
 * for a new login and applies the new rights to the same window. Boxes, shell calls, launcher
 * activations and end requests are recorded instead of carried out.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "app/about_window.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/window_registry.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "support/drawn_faces.h"
#include "support/recorded_shell.h"
#include "support/scripted_messages.h"
#include "support/shell_fixture.h"
#include "support/window_test.h"

namespace {

using app::Login;
using app::MDIForm1;
using testsupport::ScriptedMessages;

// Items that stay enabled when no group grants anything. A group can still disable one by name, as
// G2 does with 关于.
const QStringList kNeverDisabled = {"注销", "关于", "关于软件", "联系我们", "退出", "退出系统", "其它模块"};

// Names come back in the order of menuItems(), so a caller with a list in another order has to
// sort both sides. Separators are left out although they count as enabled.
QStringList enabledItems(const MDIForm1& w) {
    QStringList out;
    for (QAction* a : w.menuItems())
        if (a->isEnabled() && !a->isSeparator())
            out << a->objectName();
    return out;
}

// Post P1 has two groups: G1 grants 报修接待及派工, G2 denies it again and
// names things that are no menu item. Post P2 has only refused or no groups.
const char* kPermissions = R"sql(
INSERT INTO GroupPrivilege (GroupID, FormName, Popedom) VALUES
  ('G1', '维修服务管理', 1), ('G1', '报修接待及派工', 1), ('G1', '设置', 1),
  ('G2', '报修接待及派工', 0), ('G2', 'Picture1', 1), ('G2', '不存在的菜单', 1), ('G2', '关于', 0);
INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES
  ('G2', 'P1', 1), ('G1', 'P1', 1), ('G1', 'P2', 0);
)sql";

class MainWindowPermissions : public testsupport::ShellFixture {
protected:
    MainWindowPermissions() : ShellFixture(kPermissions, false) {}
    MDIForm1* open(const QString& post) {
        // The context has to be complete before the constructor runs, because the window already
        // sets its menu there.
        Login().CurrentStaffNo = "9001";
        Login().CurrentPostCode = post;
        auto* w = new MDIForm1();
        w->show();
        return w;
    }
};

TEST_F(MainWindowPermissions, AGrantWinsOverADenialAndUnknownNamesChangeNothing) {
    MDIForm1* w = open("P1");
    // 报修接待及派工 is granted by G1 and denied by G2, and the grant wins. 关于 has only a denial, so it
    // is disabled while the items 关于软件 and 联系我们 keep their own state.
    QStringList expected = {"维修服务管理", "报修接待及派工", "设置",     "其它模块", "退出",
                            "退出系统",     "注销",           "关于软件", "联系我们"};  // G2 took 关于 itself away
    EXPECT_EQ(enabledItems(*w), expected);
    EXPECT_FALSE(w->menuItem("关于")->isEnabled());
    // Picture1 is a widget of the window and not a menu item, so its permission row has nothing to
    // act on.
    EXPECT_EQ(w->findChild<QWidget*>("Picture1")->isEnabled(), true);
}

TEST_F(MainWindowPermissions, APostWithoutGrantedGroupsKeepsOnlyTheFixedItems) {
    MDIForm1* w = open("P2");
    QStringList enabled = enabledItems(*w);
    enabled.sort();
    QStringList expected = kNeverDisabled;
    expected.sort();
    EXPECT_EQ(enabled, expected);
    for (const char* top : {"维修服务管理", "工程项目管理", "设备管理", "设置"})
        EXPECT_FALSE(w->menuItem(QString::fromUtf8(top))->isEnabled()) << top;
    // Separators are never touched.
    EXPECT_TRUE(w->menuItem("H11")->isEnabled());
}

TEST_F(MainWindowPermissions, SuperUserKeepsTheDesignedMenu) {
    Login().CurrentStaffNo = "超级用户";
    // Not shown on purpose: the menu state is settled by construction alone.
    auto* w = new MDIForm1();
    for (QAction* a : w->menuItems()) {
        if (!a->isVisible())
            continue;
        // This item is disabled in the design itself, and being super user does not enable it.
        const bool designDisabled = a->objectName() == "工程维护人员设置";
        EXPECT_EQ(a->isEnabled(), !designDisabled) << a->objectName().toStdString();
    }
    EXPECT_FALSE(w->menuItem("统计汇总")->isVisible());
}

TEST_F(MainWindowPermissions, EveryItemIsNamedAndSeparatorsCarryTheirNames) {
    Login().CurrentStaffNo = "超级用户";
    auto* w = new MDIForm1();
    int separators = 0;
    for (QAction* a : w->menuItems()) {
        EXPECT_FALSE(a->objectName().isEmpty());
        if (a->isSeparator()) {
            ++separators;
            EXPECT_EQ(a->text(), "");  // a separator with a text is drawn as a heading
        } else {
            // Name and caption are the same, so the FormName of a permission row finds an item by
            // the text that the user sees.
            EXPECT_EQ(a->text(), a->objectName());
        }
    }
    EXPECT_EQ(separators, 16);
    for (const char* name : {"报修接待及派工", "设备巡检记录查看", "报修类别对应外委单位设置", "hb20181217",
                             "L20170203", "退出系统", "注销", "关于软件", "联系我们", "其它模块"})
        EXPECT_NE(w->menuItem(QString::fromUtf8(name)), nullptr) << name;
}

class MainWindowCommands : public testsupport::ShellFixture {
protected:
    MDIForm1* openAs(const QString& staffNo, const QString& post) {
        Login().CurrentStaffNo = staffNo;
        Login().CurrentPostCode = post;
        auto* w = new MDIForm1();
        w->show();
        return w;
    }
    QByteArray commandFile() {
        QFile f(programFolder.filePath("Command.Dll"));
        // A file that cannot be opened gives a visible marker, so a failed comparison tells a
        // missing file from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(MainWindowCommands, OtherModulesTalksToTheLauncherOnlyWhenItStartedUs) {
    MDIForm1* w = openAs("1003", "020102");
    {
        ScriptedMessages boxes;
        boxes.expect("对不起，您不属于多模块系统。");
        w->menuItem("其它模块")->trigger();
        EXPECT_EQ(boxes.shown()[0].icon, platform::MsgIcon::None);
    }
    // Set after the window was opened: the command looks at the launcher's line when it is
    // triggered, not at construction. Any text counts as launcher mode, as the next log-off test
    // shows with a single letter.
    app::AppGlobals().HostCommandLine = "1003,王秀英,0201,翠湖花园管理处,020102,客服接待员,02,管理处,03,操作岗";
    ScriptedMessages boxes;
    w->menuItem("其它模块")->trigger();
    // The launcher is brought forward by its window title, and no message box appears this time.
    EXPECT_EQ(activations, QStringList({"Orlimar系统2011版"}));
}

TEST_F(MainWindowCommands, ExitAndClosingEndTheProgram) {
    MDIForm1* w = openAs("1003", "020102");
    w->menuItem("退出系统")->trigger();
    EXPECT_EQ(endRequests, 1);
}

TEST_F(MainWindowCommands, LogOffInLauncherModeClosesEveryChildAndWritesCommandDll) {
    app::AppGlobals().HostCommandLine = "x";
    MDIForm1* w = openAs("1003", "020102");
    // Kept for the comparison at the end: a log-off through the launcher must not change the
    // rights.
    const QStringList before = enabledItems(*w);
    // The second round shows that the window can be used again after a log-off, and that the
    // command file is replaced and not appended to, since its content is the same both times.
    for (int round = 0; round < 2; ++round) {
        app::showDefault<app::frmAbout>();
        w->addChild(new QLabel("one"));
        w->addChild(new QLabel("two"));
        // The About window and the two labels.
        ASSERT_EQ(w->mdiArea()->subWindowList().size(), 3);
        w->menuItem("注销")->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(w->mdiArea()->subWindowList().isEmpty());
        // Removing the subwindow is not enough; the registry must also forget the window, or a
        // later request could be answered with a closed one.
        EXPECT_FALSE(app::isLoaded<app::frmAbout>());
        EXPECT_EQ(commandFile(), QByteArray::fromHex("D7A2CFFA0D0A"));
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(activations.size(), 2);
    EXPECT_EQ(enabledItems(*w), before);
    // With a launcher the old login stays in place; the program itself does not ask for a new one.
    EXPECT_EQ(Login().CurrentStaffNo, "1003");
}

// Answers the modal re-login dialog once it is up.
void answerRelogin(std::function<void(app::frmLogin*)> answer) {
    // Has to be called before the command that opens the dialog. That command does not return
    // while the dialog is up, so the timer waits in the queue and fires inside the dialog's own
    // event loop.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* login = dynamic_cast<app::frmLogin*>(dialog);
        ASSERT_NE(login, nullptr);
        answer(login);
    });
}

void typeAndOk(app::frmLogin* login, const QString& user, const QString& password) {
    // The tag marks a change of user as opposed to the first login. Together with the checks below
    // it shows that the dialog starts fresh, with no password or post list left over.
    EXPECT_EQ(login->Tag, "切换");
    EXPECT_EQ(login->findChild<QLabel*>("Label1")->text(), "V1.0版");  // its load ran
    EXPECT_EQ(login->findChild<QLineEdit*>("txtPassword")->text(), "");
    EXPECT_FALSE(login->findChild<QListWidget*>("List1")->isVisible());
    login->findChild<QLineEdit*>("TxtUser")->setText(user);
    login->findChild<QLineEdit*>("txtPassword")->setText(password);
    login->findChild<QPushButton*>("cmdOK")->click();
}

TEST_F(MainWindowCommands, ReloginAppliesTheNewPostAndLeavesNoTraceOfTheOldOne) {
    MDIForm1* w = openAs("1002", "010201");  // engineering manager: wide menus
    EXPECT_TRUE(w->menuItem("区域设置")->isEnabled());
    w->addChild(new QLabel("open before"));

    ScriptedMessages boxes;
    // Queued first, because trigger() below returns only when the dialog has been answered.
    answerRelogin([](app::frmLogin* login) { typeAndOk(login, "1003", "123456"); });
    w->menuItem("注销")->trigger();

    EXPECT_EQ(MDIForm1::current(), w);  // not shown a second time
    EXPECT_TRUE(w->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(Login().CurrentPostCode, "020102");
    // The old post had this item and the new one does not. Adding the new grants to the current
    // state would leave it enabled, so the menu must be reset before they are applied.
    EXPECT_FALSE(w->menuItem("区域设置")->isEnabled());
    EXPECT_TRUE(w->menuItem("报修接待及派工")->isEnabled());
    EXPECT_FALSE(w->menuItem("维修任务单完成确认")->isEnabled());
}

TEST_F(MainWindowCommands, ReloginAsSuperUserRestoresTheDesignedMenu) {
    MDIForm1* w = openAs("1003", "020102");
    EXPECT_FALSE(w->menuItem("区域设置")->isEnabled());
    ScriptedMessages boxes;
    answerRelogin([](app::frmLogin* login) { typeAndOk(login, "kelVo", "planet"); });
    w->menuItem("注销")->trigger();
    EXPECT_EQ(Login().CurrentStaffNo, "超级用户");
    EXPECT_TRUE(w->menuItem("区域设置")->isEnabled());
    // The reset goes back to the design and does not simply enable everything, so the item
    // disabled there stays disabled.
    EXPECT_FALSE(w->menuItem("工程维护人员设置")->isEnabled());
}

TEST_F(MainWindowCommands, CancelInTheReloginDialogEndsTheProgram) {
    MDIForm1* w = openAs("1003", "020102");
    // Cancel only raises the count of end requests here, so the dialog must be closed by hand for
    // trigger() to return.
    answerRelogin([](app::frmLogin* login) {
        login->findChild<QPushButton*>("cmdCancel")->click();
        login->done(QDialog::Rejected);  // the test's handler does not end the loop
    });
    w->menuItem("注销")->trigger();
    EXPECT_EQ(endRequests, 1);
}

TEST_F(MainWindowCommands, ContactUsOpensOurAddress) {
    MDIForm1* w = openAs("1003", "020102");
    // Must exist before the command runs, so that the request is recorded and no browser opens.
    testsupport::RecordedShell shell;
    w->menuItem("联系我们")->trigger();
    ASSERT_EQ(shell.requests().size(), 1);
    EXPECT_EQ(shell.requests()[0].url.toString(), app::ContactAddress());
}

TEST_F(MainWindowCommands, BackgroundStretchesMdiBmpAndFallsBackToPlain) {
    QImage picture(40, 20, QImage::Format_RGB32);
    // One flat colour, so stretching cannot change it and the pixel in the middle can be compared
    // exactly.
    picture.fill(QColor(200, 10, 10));
    ASSERT_TRUE(picture.save(programFolder.filePath("MDI.BMP"), "BMP"));
    MDIForm1* w = openAs("1003", "020102");
    w->resize(900, 600);
    QApplication::processEvents();
    const QSize viewport = w->mdiArea()->viewport()->size();
    QImage painted = w->mdiArea()->background().textureImage();
    // The 40 × 20 picture is scaled to the whole viewport and not tiled, so the texture is as
    // large as the viewport.
    ASSERT_EQ(painted.size(), viewport);
    EXPECT_EQ(painted.pixelColor(viewport.width() / 2, viewport.height() / 2).red(), 200);

    QFile::remove(programFolder.filePath("MDI.BMP"));
    // The new size makes the window build its background again; with the file gone it falls back
    // to the palette's button colour, still at full viewport size.
    w->resize(800, 500);
    QApplication::processEvents();
    painted = w->mdiArea()->background().textureImage();
    EXPECT_EQ(painted.size(), w->mdiArea()->viewport()->size());
    EXPECT_EQ(painted.pixelColor(5, 5), QApplication::palette().color(QPalette::Button));
}

TEST_F(MainWindowCommands, EachWindowExistsOnceAndIsDestroyedWhenClosed) {
    MDIForm1* w = openAs("1003", "020102");
    app::frmAbout* first = app::showDefault<app::frmAbout>();
    // A second request gives back the open window, so no second subwindow is added.
    EXPECT_EQ(app::showDefault<app::frmAbout>(), first);
    EXPECT_EQ(w->mdiArea()->subWindowList().size(), 1);
    QPointer<app::frmAbout> guard(first);
    first->findChild<QPushButton*>("cmdOK")->click();
    QApplication::processEvents();
    // processEvents() alone does not carry out a deleteLater() requested at this level, so the
    // deferred deletions are sent explicitly before the guard is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_NE(app::showDefault<app::frmAbout>(), nullptr);
}

TEST_F(MainWindowCommands, TheProgramIconShowsOnTheMainWindowAndItsChildren) {
    // Copied before the window is created, because the icon is read from the program folder while
    // it opens.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ESTATE_SOURCE_DIR "/data/") + app::kIconFile,
                            programFolder.filePath(app::kIconFile)));
    MDIForm1* w = openAs("1003", "020102");
    const QIcon icon = w->windowIcon();
    ASSERT_FALSE(icon.isNull());
    app::frmAbout* about = app::showDefault<app::frmAbout>();
    // Equal cache keys mean that the child shares the main window's icon and has not loaded a copy
    // of its own. The same is asked of the subwindow around it, which draws the title bar.
    EXPECT_EQ(about->windowIcon().cacheKey(), icon.cacheKey());
    EXPECT_EQ(about->parentWidget()->windowIcon().cacheKey(), icon.cacheKey());
}

TEST_F(MainWindowCommands, AboutBoxTextsAndSystemInformation) {
    openAs("1003", "020102");
    app::frmAbout* about = app::showDefault<app::frmAbout>();
    EXPECT_EQ(about->windowTitle(), "关于Orlimar系统2011版");
    // 8640 × 7080 twips with its frame, though its banner picture is wider.
    const QSize frame = about->parentWidget()->size();
    // A pixel is 15 twips at 96 DPI, which makes the frame 576 × 472 there. The tolerance allows
    // for differences in frame and title bar height.
    EXPECT_NEAR(frame.width(), platform::Twips::toPixelsX(8640), 4);
    EXPECT_NEAR(frame.height(), platform::Twips::toPixelsY(7080), 8);
    EXPECT_EQ(about->findChild<QLabel*>("Label7")->text(), "Vantrel系统1.0.0");
    EXPECT_EQ(about->findChild<QLabel*>("lblTitle")->text(), "Orlimar系统2011版的一部分");
    testsupport::RecordedShell shell;
    {
        ScriptedMessages boxes;
        // No tool is configured yet, so the button explains itself in a box and starts nothing.
        boxes.expect("此时系统信息不可用");
        about->findChild<QPushButton*>("cmdSysInfo")->click();
        EXPECT_TRUE(shell.requests().isEmpty());
    }
    // Written while the About window is open: the setting is read at each click, so no restart is
    // needed.
    database.writeSettings({{"About/SysInfo", "/usr/bin/sysinfo-tool"}});
    about->findChild<QPushButton*>("cmdSysInfo")->click();
    ASSERT_EQ(shell.requests().size(), 1);
    EXPECT_EQ(shell.requests()[0].program, "/usr/bin/sysinfo-tool");
}

// Menus, the children's title bars and the About box draw Latin letters,
// digits and Chinese from one face, as the windows do.
TEST_F(MainWindowCommands, MenusTitlesAndTheAboutBoxDrawLatinDigitsAndChineseFromOneFace) {
    MDIForm1* w = openAs("1003", "020102");
    // Lower case, to match the form in which familiesDrawing reports its names.
    const QString face = platform::PackagedFamily(platform::kDesktopFaceName).toLower();
    const QString mixed = QStringLiteral("关于Orlimar系统2011版");
    // The result covers the families used for the whole text, so a fallback font for either the
    // Latin or the Chinese part would make it differ from the single face.
    EXPECT_EQ(testsupport::familiesDrawing(mixed, w->menuBar()->font()), face);
    for (const char* top : {"维修服务管理", "设备管理", "关于"}) {
        auto* menu = w->findChild<QMenu*>(QString::fromUtf8(top));
        ASSERT_NE(menu, nullptr) << top;
        EXPECT_EQ(testsupport::familiesDrawing(mixed, menu->font()), face) << top;
    }
    // Qt keeps fonts per widget class, and title bars take theirs from this class name and not
    // from the main window.
    EXPECT_EQ(testsupport::familiesDrawing(mixed, QApplication::font("QMdiSubWindowTitleBar")), face);
    app::frmAbout* about = app::showDefault<app::frmAbout>();
    for (QLabel* label : about->findChildren<QLabel*>()) {
        // A label without text, such as one that shows a picture, has no glyphs to examine.
        if (!label->text().isEmpty()) {
            EXPECT_EQ(testsupport::familiesDrawing(label->text(), label->font()), face)
                << label->objectName().toStdString() << ": " << label->text().toStdString();
        }
    }
    for (QPushButton* button : about->findChildren<QPushButton*>())
        EXPECT_EQ(testsupport::familiesDrawing(button->text() + QStringLiteral(" OK 1"), button->font()), face)
            << button->objectName().toStdString();
}

}  // namespace

namespace {

// The demo company gives each login the windows its part of the work needs.
class DemoMenus : public testsupport::ShellFixture {
protected:
    DemoMenus() : ShellFixture(QString(), true) {}
    QStringList enabledFor(const QString& staffNo, const QString& post) {
        Login().CurrentStaffNo = staffNo;
        Login().CurrentPostCode = post;
        // Lives only for this call, so each login is judged on a new window and nothing carries
        // over from the one before.
        MDIForm1 w;
        return enabledItems(w);
    }
};

TEST_F(DemoMenus, TheApplicantAndTheEngineeringManagerReachTheirProjectWindows) {
    // The two logins are checked for the items they need, not for an exact list, so the demo data
    // may grant more without breaking this test.
    const QStringList applicant = enabledFor("1003", "020102");
    for (const char* item : {"工程项目管理", "立项申请", "立项审批", "项目确认"})
        EXPECT_TRUE(applicant.contains(item)) << item;
    const QStringList manager = enabledFor("1002", "010201");
    for (const char* item : {"工程项目资金渠道设置", "工程项目资金渠道对应预算科目设置", "工程项目类别及审批环节设置"})
        EXPECT_TRUE(manager.contains(item)) << item;
}

// The first query joins the accounts in both funding columns to the accounts that name them as
// parent, so one returned row would mean an account with sub-accounts.
TEST_F(DemoMenus, TheDemoDataSuitsThePickersAndTheStock) {
    // Every account of the funding settings can be picked: none has sub-accounts.
    EXPECT_EQ(
        testsupport::rowsOf(
            "SELECT DISTINCT s.预算科目 FROM 零星工程资金与科目关系设置 s JOIN 财务科目 c ON c.上级科目代号 = s.预算科目"
            " UNION SELECT DISTINCT s.对应科目 FROM 零星工程资金与科目关系设置 s"
            " JOIN 财务科目 c ON c.上级科目代号 = s.对应科目"),
        QStringList());
    // The engineering department, where the closing user 1002 works, draws from a warehouse.
    EXPECT_EQ(testsupport::rowsOf("SELECT 仓库编号 FROM KC仓库对应服务部门 WHERE 部门编号 = '0102'"),
              QStringList({"01"}));
}

}  // namespace
