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
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QTest>
#include <functional>

#include "app/globals.h"
#include "app/main_window.h"
#include "client/demo_main_window.h"
#include "client/document_link.h"
#include "client/menu_commands.h"
#include "platform/app_paths.h"
#include "projects/transactions/transactions_labels.h"
#include "support/menu_windows.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using testsupport::child;
using testsupport::click;

// What the opened window must show besides opening: a list that is not empty.
enum class Shows { Opens, ComboItems, TreeNodes, ListItems, GridRows };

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
      {"维修材料领用单查询", "frm维修材料领用单查询", Shows::GridRows, "MSFlexGrid1"},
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

class DemoLogins : public testsupport::DemoMainWindow {
protected:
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

    // As 工程部经理 in 事务处理: the escalator project's site records, its
    // first finding not yet handled opened and 提交上级处置 chosen; the
    // transactions window.
    QWidget* openFindingToSubmit() {
        using namespace projects::transactions_labels;
        logIn(kLogins[1].values);
        QWidget* w = choose(QStringLiteral("事务处理"));
        if (!w)
            return nullptr;
        click(w, "Check1");  // every office's projects
        auto* projectsGrid = child<platform::FlexGrid>(w, "MSFlexGrid1");
        int row = 0;
        for (int r = 1; r < projectsGrid->rows() && !row; ++r)
            if (projectsGrid->textMatrix(r, 2) == QStringLiteral("TJ-03(2026)-00000203"))
                row = r;
        if (row == 0) {
            ADD_FAILURE() << testsupport::gridRows(projectsGrid).join(u'\n').toStdString();
            return nullptr;
        }
        click(w, "MSFlexGrid1", row, 10);
        click(w, app::LabelName(kRecordsTab).toUtf8().constData());
        auto* records = child<platform::FlexGrid>(w, "MSFlexGrid6(0)");
        int open = 0;
        for (int r = 1; r < records->rows() && !open; ++r)
            if (records->textMatrix(r, 4).isEmpty())  // not handled yet
                open = r;
        if (open == 0) {
            ADD_FAILURE() << testsupport::gridRows(records).join(u'\n').toStdString();
            return nullptr;
        }
        testsupport::doubleClick(w, "MSFlexGrid6(0)", open, 1);
        click(w, app::LabelName(kHandleFinding).toUtf8().constData());
        click(w, "Option2(2)");
        return w;
    }
    // The child window in front.
    QWidget* inFront() const {
        QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
        return active ? active->widget() : nullptr;
    }

    // 保存草稿 of a document without a path.
    void saveWithoutPath(QWidget* drafts) {
        messages.expect(QStringLiteral("没有设置文件流转路径，是否继续保存？"), platform::MsgAnswer::Yes);
        click(drafts, "Label4(1)");
    }

    testsupport::ScriptedMessages messages;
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
            case Shows::GridRows:
                if (auto* grid = child<platform::FlexGrid>(w, expected.control)) {
                    EXPECT_GT(grid->rows(), 1);
                }
                break;
            }
        }
    }
}

// 工程部经理 drafts an administrative document from a finding of the
// escalator project's site inspection: 事务处理 hands it to the drafts window.
TEST_F(DemoLogins, TheEngineeringManagerDraftsADocumentFromAnInspectionFinding) {
    QWidget* w = openFindingToSubmit();
    ASSERT_NE(w, nullptr);
    click(w, "Command12(5)");
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList());
    QWidget* front = inFront();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->objectName(), "frmXZ文件草稿箱New");
}

// A draft asked for again from its finding is the one the drafts window
// shows, saves and hands back, though another document was drafted in the
// window since and left open there; nothing of that one's recipient stays.
TEST_F(DemoLogins, ADraftAskedForAgainIsTheOneShownSavedAndHandedBack) {
    using namespace projects::transactions_labels;
    QWidget* w = openFindingToSubmit();
    ASSERT_NE(w, nullptr);
    const QByteArray status = app::LabelName(kDraftStatus).toUtf8();
    // The document's number, none while it is unnumbered.
    const auto numberShown = [](QWidget* drafts) {
        const QString number = testsupport::shownText(drafts, "Label13(1)").section(u'：', 1);
        return number == QStringLiteral("保存时自动获得") ? QString() : number;
    };
    const auto handedBack = [](const QString& number) {
        return QStringLiteral("文件起草完成。文件编号：") + number + QStringLiteral(" 请及时提交上级");
    };

    // The first draft saved and closed: the finding holds its number.
    click(w, "Command12(5)");
    QWidget* drafts = inFront();
    ASSERT_NE(drafts, nullptr);
    ASSERT_EQ(drafts->objectName(), "frmXZ文件草稿箱New");
    testsupport::type(drafts, "Text2(0)", QStringLiteral("扶手开胶处置请示"));
    testsupport::type(drafts, "Text3", QStringLiteral("扶手接缝处开胶，请上级处置。"));
    saveWithoutPath(drafts);
    const QString first = numberShown(drafts);
    ASSERT_FALSE(first.isEmpty()) << messages.texts().join(u'\n').toStdString();
    click(drafts, "Label4(4)");
    testsupport::settle();
    EXPECT_EQ(testsupport::shownText(w, status.constData()), handedBack(first));

    // Asked for again; a new draft with a recipient saved beside it and left open.
    const QString again = QStringLiteral("已经起草了一个文件，编号为：") + first +
                          QStringLiteral(" 但尚未发送，是否要修改草稿？");
    messages.expect(again, platform::MsgAnswer::Yes);
    click(w, "Command12(5)");
    drafts = inFront();
    ASSERT_NE(drafts, nullptr);
    ASSERT_EQ(numberShown(drafts), first);
    click(drafts, "Label4(0)");
    testsupport::retype(drafts, "Text2(0)", QStringLiteral("另一份请示"));
    testsupport::type(drafts, "Text3", QStringLiteral("另一件事。"));
    click(drafts, "Label1(48)");
    click(drafts, "Picture8(9)");
    testsupport::clickNode(drafts, "TreeView6", QStringLiteral("$0101"));
    testsupport::clickNode(drafts, "TreeView6", QStringLiteral("G010101"));
    click(drafts, "Label1(52)");
    saveWithoutPath(drafts);
    const QString second = numberShown(drafts);
    ASSERT_FALSE(second.isEmpty()) << messages.texts().join(u'\n').toStdString();
    ASSERT_NE(second, first);

    // Back in 事务处理, the first draft asked for again shows with its own
    // title and no recipient.
    ASSERT_EQ(choose(QStringLiteral("事务处理")), w);
    messages.expect(again, platform::MsgAnswer::Yes);
    click(w, "Command12(5)");
    ASSERT_EQ(inFront(), drafts);
    EXPECT_EQ(numberShown(drafts), first);
    EXPECT_EQ(testsupport::shownText(drafts, "Text2(0)"), QStringLiteral("扶手开胶处置请示"));
    for (const char* box : {"Text1(3)", "Text1(4)", "Text1(5)"})
        EXPECT_EQ(testsupport::shownText(drafts, box), QString()) << box;

    // Its save changes it, not the other; 退出 hands it back, and the
    // finding's handling names it.
    testsupport::type(drafts, "Text2(0)", QStringLiteral("（改）"));
    saveWithoutPath(drafts);
    EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT 编号, 文件标题, coalesce(收件岗位, '<null>') FROM XZ文件记录"
                                                 " WHERE 编号 IN (?, ?) ORDER BY 编号"),
                                  {first, second}),
              (QStringList{first + QStringLiteral("|扶手开胶处置请示（改）|<null>"),
                           second + QStringLiteral("|另一份请示|010101")}));
    click(drafts, "Label4(4)");
    testsupport::settle();
    EXPECT_EQ(testsupport::shownText(w, status.constData()), handedBack(first));
    click(w, "Command12(4)");
    EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT count(*) FROM 检查记录 WHERE 异常处理内容 = ?"),
                                  {QStringLiteral("行政文件编号：") + first}),
              QStringList{"1"});
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
}

// The user's way back to a draft: the first draft saved and left, asked for
// again, a new draft saved in the drafts window and left open there; back in
// 事务处理 the first one asked for once more. The question box takes the front
// as a real box does and the main window gets it back after the box closes.
// The drafts window must then be the one in view, named by the title and the
// menu bar, with the keys going to it, and the menu bar's × closes it.
class DraftInFront : public DemoLogins {
protected:
    void askAgainAfterAnotherDraft(const std::function<void(QWidget* transactions)>& backToTransactions) {
        messages.takeFocusAsRealBoxes();
        QWidget* w = openFindingToSubmit();
        ASSERT_NE(w, nullptr);
        click(w, "Command12(5)");
        QWidget* drafts = inFront();
        ASSERT_NE(drafts, nullptr);
        ASSERT_EQ(drafts->objectName(), "frmXZ文件草稿箱New");
        testsupport::type(drafts, "Text2(0)", QStringLiteral("扶手开胶处置请示"));
        testsupport::type(drafts, "Text3", QStringLiteral("扶手接缝处开胶，请上级处置。"));
        saveWithoutPath(drafts);
        const QString first = testsupport::shownText(drafts, "Label13(1)").section(u'：', 1);
        ASSERT_FALSE(first.isEmpty() || first == QStringLiteral("保存时自动获得"))
            << messages.texts().join(u'\n').toStdString();
        click(drafts, "Label4(4)");
        testsupport::settle();
        QApplication::processEvents();

        const QString again = QStringLiteral("已经起草了一个文件，编号为：") + first +
                              QStringLiteral(" 但尚未发送，是否要修改草稿？");
        messages.expect(again, platform::MsgAnswer::Yes);
        click(w, "Command12(5)");
        QApplication::processEvents();
        drafts = inFront();
        ASSERT_NE(drafts, nullptr);
        EXPECT_EQ(testsupport::FrontMismatch(*main), QString());
        click(drafts, "Label4(0)");
        testsupport::type(drafts, "Text2(0)", QStringLiteral("另一份请示"));
        testsupport::type(drafts, "Text3", QStringLiteral("另一件事。"));
        saveWithoutPath(drafts);
        QApplication::processEvents();

        backToTransactions(w);
        QApplication::processEvents();
        ASSERT_EQ(inFront(), w);
        ASSERT_EQ(testsupport::FrontMismatch(*main), QString());

        messages.expect(again, platform::MsgAnswer::Yes);
        click(w, "Command12(5)");
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(inFront(), drafts);
        EXPECT_EQ(testsupport::shownText(drafts, "Text2(0)"), QStringLiteral("扶手开胶处置请示"));
        EXPECT_EQ(testsupport::FrontMismatch(*main), QString());
        auto* sub = qobject_cast<QMdiSubWindow*>(drafts->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(main->windowTitle(), QStringLiteral("Vantrel - [%1]").arg(sub->windowTitle()));

        // The menu bar's × closes the drafts window the user sees, and not the
        // transactions window.
        QWidget* buttons = main->menuBar()->cornerWidget(Qt::TopRightCorner);
        ASSERT_TRUE(buttons && buttons->isVisible());
        QStyleOptionComplex option;
        option.initFrom(buttons);
        option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        const QRect close = buttons->style()->subControlRect(QStyle::CC_MdiControls, &option, QStyle::SC_MdiCloseButton,
                                                             buttons);
        const QPointer<QWidget> draftsAlive(drafts), transactionsAlive(w);
        QTest::mouseClick(buttons, Qt::LeftButton, {}, close.center());
        QApplication::processEvents();
        testsupport::settle();
        EXPECT_TRUE(draftsAlive.isNull());
        EXPECT_FALSE(transactionsAlive.isNull());
        EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    }
};

TEST_F(DraftInFront, BackByCtrlTab) {
    askAgainAfterAnotherDraft([](QWidget* transactions) {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : transactions;
        QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
    });
}

TEST_F(DraftInFront, BackByTheMenu) {
    askAgainAfterAnotherDraft(
        [this](QWidget* transactions) { EXPECT_EQ(choose(QStringLiteral("事务处理")), transactions); });
}

}  // namespace
