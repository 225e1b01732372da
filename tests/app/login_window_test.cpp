/*
 * Drives the login window through its own fields, buttons and keys against a test database. A
 * login either fails with a message box and leaves the login context empty, or fills the context
 * and opens the main window; a person with several posts must first pick one from a list. The
 * configured super user skips the staff check but still needs a working database. The fixture
 * loads and shows a new window for each test, and requests to end the program are counted, so a
 * test can go on after one.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include "app/login_window.h"
#include "app/main_window.h"
#include "db/query.h"
#include "support/scripted_messages.h"
#include "support/shell_fixture.h"
#include "support/window_test.h"

namespace {

using app::frmLogin;
using app::Login;
using app::MDIForm1;
using testsupport::click;
using testsupport::listTexts;
using testsupport::ScriptedMessages;

class LoginWindow : public testsupport::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        login = new frmLogin();
        // Closing the window deletes it, so login is a QPointer: it turns null by itself, and the
        // delete in TearDown then does nothing.
        login->setAttribute(Qt::WA_DeleteOnClose);
        // The load handler is called by hand before the window is shown; it is what sets the
        // version text checked at the end.
        login->Form_Load(QString());
        login->show();
    }
    void TearDown() override {
        delete login.data();
        ShellFixture::TearDown();
    }

    void type(const QString& user, const QString& password) {
        child<QLineEdit>("TxtUser")->setText(user);
        child<QLineEdit>("txtPassword")->setText(password);
    }
    void ok() { click(login, "cmdOK"); }
    template <class T>
    T* child(const char* name) {
        return testsupport::child<T>(login, name);
    }
    QStringList postLines() { return listTexts(child<QListWidget>("List1")); }

    QPointer<frmLogin> login;
};

TEST_F(LoginWindow, RefusalsComeInTheirOrderAndLeaveTheContextEmpty) {
    // A missing user name is reported before the password matters. The last two rows differ from
    // the configured super user only in upper and lower case and end at the ordinary refusal, so
    // both parts of that pair are compared exactly.
    struct Case {
        const char* user;
        const char* password;
        const char* message;
        platform::MsgIcon icon;
    } cases[] = {
        {"", "123456", "用户名不能为空!", platform::MsgIcon::Information},
        {"1003", "", "密码不能为空!", platform::MsgIcon::Information},
        {"1003", "wrong", "用户名或密码不正确,请重新输入!", platform::MsgIcon::Information},
        {" 1003", "123456", "用户名或密码不正确,请重新输入!", platform::MsgIcon::Information},  // sent as typed
        {"1010", "123456", "对不起，您没有岗位，请选择系统管理员", platform::MsgIcon::None},    // has left
        {"1011", "123456", "对不起，您没有岗位，请选择系统管理员", platform::MsgIcon::None},    // no post
        {"KELVO", "planet", "用户名或密码不正确,请重新输入!", platform::MsgIcon::Information},
        {"kelVo", "Planet", "用户名或密码不正确,请重新输入!", platform::MsgIcon::Information},
    };
    for (const Case& c : cases) {
        // New for each case, so that the count of one box below covers this attempt alone.
        ScriptedMessages boxes;
        boxes.expect(QString::fromUtf8(c.message));
        type(QString::fromUtf8(c.user), QString::fromUtf8(c.password));
        ok();
        ASSERT_EQ(boxes.shown().size(), 1) << c.user;
        EXPECT_EQ(boxes.shown()[0].icon, c.icon) << c.message;
        EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
        EXPECT_EQ(Login().values().join(""), "");
        EXPECT_EQ(MDIForm1::current(), nullptr);
        EXPECT_TRUE(login->isVisible());
    }
}

// A failed read of the posts is shown with its number, titled with the
// program's name as every box titled after the program is.
TEST_F(LoginWindow, AFailedReadIsToldInABoxTitledWithTheProgramsName) {
    // Dropping the table makes the read of the posts fail although the user and password are
    // right.
    ASSERT_TRUE(db::execute(QStringLiteral("DROP TABLE 岗位员工new")).ok());
    ScriptedMessages boxes;
    boxes.expectPrefix("");
    type("1003", "123456");
    ok();
    ASSERT_EQ(boxes.shown().size(), 1);
    // The box has to carry the database's own message, which names the dropped table.
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("岗位员工new"))) << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
    EXPECT_EQ(MDIForm1::current(), nullptr);
}

TEST_F(LoginWindow, OnePostLogsInAtOnceWithTrimmedPassword) {
    ScriptedMessages boxes;
    // Only the password is trimmed; the refusals above show that a blank before the user name
    // makes the login fail.
    type("1003", "  123456 ");
    ok();
    ASSERT_NE(MDIForm1::current(), nullptr);
    EXPECT_TRUE(MDIForm1::current()->isVisible());
    // A closed window may be destroyed at once or when the event loop next runs, so both a null
    // pointer and a hidden window are accepted.
    EXPECT_TRUE(login.isNull() || !login->isVisible());
    // The context holds five pairs of code and name, beginning with the staff member, the
    // department and the post.
    EXPECT_EQ(Login().values(), QStringList({"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员", "02",
                                             "管理处", "03", "操作岗"}));
}

TEST_F(LoginWindow, TwoPostsAreOfferedAndTheDoubleClickedOneIsTaken) {
    ScriptedMessages boxes;
    type("1002", "123456");
    ok();
    // The password was accepted, but the main window has to wait until a post is chosen.
    EXPECT_EQ(MDIForm1::current(), nullptr);
    EXPECT_TRUE(child<QListWidget>("List1")->isVisible());
    EXPECT_TRUE(child<QLabel>("Label2")->isVisible());
    QStringList lines = postLines();
    // Sorted because the test does not depend on the order in which the posts are listed.
    lines.sort();
    EXPECT_EQ(lines, QStringList({"工程管理部 工程部经理(主要)", "维修服务中心 维修中心主管(兼职)"}));

    // Nothing selected: a double-click does nothing.
    auto* list = child<QListWidget>("List1");
    list->clearSelection();
    list->setCurrentRow(-1);
    // Aims just above the lower edge of the list, below its two lines.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(2, list->viewport()->height() - 2));
    EXPECT_EQ(MDIForm1::current(), nullptr);

    // The row is looked up by its text, again because the order of the posts is left open.
    const int row = postLines().indexOf("维修服务中心 维修中心主管(兼职)");
    list->setCurrentRow(row);
    // A real double-click begins with a single click, which selects the line before the
    // double-click takes it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    ASSERT_NE(MDIForm1::current(), nullptr);
    // The part-time post was picked, so its code and department must be in the context and not
    // those of the main post.
    EXPECT_EQ(Login().CurrentPostCode, "030101");
    EXPECT_EQ(Login().CurrentDeptName, "维修服务中心");
    EXPECT_EQ(Login().CurrentStaffName, "李明华");
}

TEST_F(LoginWindow, FocusOnTheUserBoxHidesThePostList) {
    ScriptedMessages boxes;
    type("1002", "123456");
    ok();
    ASSERT_TRUE(child<QListWidget>("List1")->isVisible());
    // Qt gives keyboard focus only within the active window, so without this the focus change
    // below might never reach the user box.
    QApplication::setActiveWindow(login);
    child<QLineEdit>("TxtUser")->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(child<QListWidget>("List1")->isVisible());
    EXPECT_FALSE(child<QLabel>("Label2")->isVisible());
    // The old name is selected whole, so typing replaces it.
    EXPECT_EQ(child<QLineEdit>("TxtUser")->selectedText(), "1002");
}

TEST_F(LoginWindow, EnterMovesToTheNextFieldWithoutPressingOk) {
    ScriptedMessages boxes;  // OK would show "用户名不能为空!"
    QApplication::setActiveWindow(login);
    auto* user = child<QLineEdit>("TxtUser");
    user->setFocus();
    QTest::keyClick(user, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("txtPassword"));
    EXPECT_EQ(user->text(), "");
}

// User, Enter, password, Enter, Enter: the last Enter presses 登录, which
// shows its focus mark as if reached with Tab.
TEST_F(LoginWindow, EnterThroughTheFieldsPressesTheLoginButton) {
    ScriptedMessages boxes;
    QApplication::setActiveWindow(login);
    child<QLineEdit>("TxtUser")->setFocus();
    // Keys go to whatever widget has the focus, not to a named field, so an Enter that fails to
    // move on would put the next text into the wrong box.
    auto typeInFocus = [](const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    typeInFocus("1003");
    enter();
    typeInFocus("123456");
    enter();
    // Inside this test the name hides the fixture's ok(), which would click the button and skip
    // the keyboard path.
    auto* ok = child<QPushButton>("cmdOK");
    ASSERT_EQ(QApplication::focusWidget(), ok);
    QStyleOptionButton option;
    option.initFrom(ok);
    EXPECT_TRUE(option.state & QStyle::State_HasFocus);
    // Qt styles use this flag to decide whether to draw the focus mark; focus alone does not make
    // it appear.
    EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange);
    // Moving onto the button must not press it; that takes one more Enter.
    EXPECT_EQ(MDIForm1::current(), nullptr);
    enter();
    ASSERT_NE(MDIForm1::current(), nullptr);
    EXPECT_EQ(Login().CurrentPostCode, "020102");
}

// The prompt shows whole beside the post list, and the list leaves 登录 and
// 取消 uncovered, whatever the width of this platform's font.
TEST_F(LoginWindow, ThePostChoiceFitsBesideTheButtons) {
    ScriptedMessages boxes;
    type("1002", "123456");
    ok();
    auto* list = child<QListWidget>("List1");
    auto* prompt = child<QLabel>("Label2");
    ASSERT_TRUE(list->isVisible());
    // The geometries of the list, the prompt and the buttons are measured in the login window's
    // coordinates, so they can be compared with each other and with its rect.
    const QRect window = login->rect();
    for (const char* name : {"cmdOK", "cmdCancel"}) {
        EXPECT_FALSE(list->geometry().intersects(child<QPushButton>(name)->geometry())) << name;
        EXPECT_FALSE(prompt->geometry().intersects(child<QPushButton>(name)->geometry())) << name;
    }
    EXPECT_FALSE(prompt->geometry().intersects(list->geometry()));
    EXPECT_TRUE(window.contains(list->geometry()));
    EXPECT_TRUE(window.contains(prompt->geometry()));
    // A wrapped label cuts off its last lines when it is lower than the height its text needs at
    // this width.
    EXPECT_GE(prompt->height(), prompt->heightForWidth(prompt->width()));
    const QRect lastLine = list->visualItemRect(list->item(list->count() - 1));
    EXPECT_TRUE(list->viewport()->rect().contains(lastLine)) << "both posts are visible without scrolling";
}

TEST_F(LoginWindow, SuperUserComesFromTheSettingsOnly) {
    {
        ScriptedMessages boxes;
        type("kelVo", "planet");
        ok();
        ASSERT_NE(MDIForm1::current(), nullptr);
        EXPECT_EQ(Login().CurrentStaffNo, "超级用户");
        // No staff record stands behind the super user, so the other fields stay blank.
        EXPECT_EQ(Login().values().mid(1).join(""), "");
    }
    // Removes the first login's main window, so that the check for null at the end speaks about
    // the second attempt only.
    delete MDIForm1::current();
    // Without the keys there is no super user: the pair goes to the staff check.
    database.writeSettings();
    // This window is not set to delete itself on closing; TearDown removes it through the same
    // pointer.
    login = new frmLogin();
    login->Form_Load(QString());
    login->show();
    ScriptedMessages boxes;
    boxes.expect("用户名或密码不正确,请重新输入!");
    type("kelVo", "planet");
    ok();
    EXPECT_EQ(MDIForm1::current(), nullptr);
}

TEST_F(LoginWindow, SuperUserStillNeedsTheDatabaseAndAFailureEndsTheProgram) {
    // The super user keys stay valid and only the database path is wrong, so the failure can come
    // from nothing but the connection.
    database.writeSettings({{"DBConfig/DBname", database.folder() + "/missing.db"},
                            {"SuperUser/Name", "kelVo"},
                            {"SuperUser/Password", "planet"}});
    ScriptedMessages boxes;
    // Two boxes in this order: the detailed error first, then the plain statement that the
    // connection failed.
    boxes.expectPrefix("错误信息：").expect("数据库连接失败!");
    type("kelVo", "planet");
    ok();
    EXPECT_EQ(endRequests, 1);
    EXPECT_EQ(MDIForm1::current(), nullptr);
}

TEST_F(LoginWindow, CancelAndEscEndTheProgram) {
    click(login, "cmdCancel");
    EXPECT_EQ(endRequests, 1);
    // The first request was only counted and the window still exists, so Esc can ask a second
    // time.
    QTest::keyClick(login, Qt::Key_Escape);
    EXPECT_EQ(endRequests, 2);
}

TEST_F(LoginWindow, VersionLabelIsSetAtLoad) { EXPECT_EQ(child<QLabel>("Label1")->text(), "V1.0版"); }

}  // namespace
