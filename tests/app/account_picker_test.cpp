/*
 * Drives the account picker through its real window against a test database. Most tests go through
 * the fixture's choose(), which opens the picker, runs a script of clicks and checks while it is
 * shown, and returns what the caller would get. The picker is one shared window fetched with
 * Default(); it keeps its tree, selection and boxes between uses until it is unloaded, so the
 * order of uses inside a test matters. Two sets of rows serve the tests: one with irregular
 * accounts, for the shape of the tree, and one with budget data, for the choice of accounts
 * listed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/account_picker_window.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "support/captured_warnings.h"
#include "support/fixed_clock.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/tree_dump.h"

namespace {

using app::FinanceAccount;
using app::frm财务科目浏览;
using platform::KeyedTree;
using testsupport::ScriptedMessages;

// Modes passed to choose(). The tests expect the material mode, given no account, to show what the
// last use left, while the other three put the caller's preset into the boxes.
const QString kMaterial = QStringLiteral("有偿服务材料毛利");
const QString kFunding = QStringLiteral("资金渠道设置");
const QString kTransaction = QStringLiteral("工程事务处理");
const QString kMinorProject = QStringLiteral("零星工程立项");

// Rows that a chart of accounts really holds now and then.
const char* kAccounts = R"sql(
INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号, 终止日期) VALUES
  ('1001', '库存现金', NULL, NULL),
  ('6051', '其他业务收入', NULL, '2019-01-01 00:00:00'),
  ('605101', '有偿服务材料毛利', '6051', NULL),
  ('6602', '管理费用', NULL, NULL),
  ('660201', '办公费', '6602', NULL),
  ('660201', '办公费(重复)', '6602', NULL),
  ('660205', '维修费', '6602', NULL),
  ('66020501', '公共设施 维修', '660205', NULL),
  ('660299', '已停用', '6602', '2020-01-01 00:00:00'),
  ('7001', '上级不存在', '69', NULL),
  ('7002', '后续科目', NULL, NULL),
  ('7101', '已停用的中间科目', '71', '2020-01-01 00:00:00'),
  ('710101', '下级科目', '7101', NULL),
  ('8001', '循环甲', '8002', NULL),
  ('8002', '循环乙', '8001', NULL);
)sql";

// The KeyedTree's refusals for the length of a test.
class TreeWarnings : public testsupport::CapturedWarnings {
public:
    TreeWarnings() : CapturedWarnings(QStringLiteral("KeyedTree")) {}
};

using testsupport::dumpTree;

class AccountPicker : public ::testing::Test {
protected:
    // A derived fixture passes other rows here; they are in the database before a test body first
    // asks for the picker.
    explicit AccountPicker(const QString& fixture = QString::fromUtf8(kAccounts)) : database(fixture) {}

    // The shared window outlives a test body. Left loaded, it would carry a tree read from this
    // test's database into the next test.
    void TearDown() override { frm财务科目浏览::Unload(); }

    // Calls choose() as a caller does; `act` runs while the picker is shown,
    // and a picker still open after it is left with 退出.
    static std::optional<FinanceAccount> choose(const QString& mode, const FinanceAccount& preset,
                                                const std::function<void(frm财务科目浏览*)>& act) {
        bool acted = false;
        // The timer is set before choose() because that call returns only when the picker is left.
        // It fires in the event loop that runs meanwhile, so the references captured here are
        // still alive.
        QTimer::singleShot(0, [&] {
            frm财务科目浏览* w = frm财务科目浏览::Default();
            EXPECT_TRUE(w->isVisible());
            act(w);
            acted = true;
            // A script that leaves the picker open, or stops early at a failed ASSERT, would
            // otherwise keep choose() from returning and hang the test.
            if (w->isVisible())
                press(w, "Command2");
        });
        const std::optional<FinanceAccount> chosen = frm财务科目浏览::choose(mode, preset);
        EXPECT_TRUE(acted);
        return chosen;
    }

    static KeyedTree* tree(frm财务科目浏览* w) { return w->findChild<KeyedTree*>(QStringLiteral("TreeView1")); }
    static QLineEdit* box(frm财务科目浏览* w, int i) {
        return w->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i));
    }
    static QStringList boxes(frm财务科目浏览* w) { return {box(w, 0)->text(), box(w, 1)->text()}; }
    // With nothing selected the key is empty, and the tests expect an empty text for it.
    static QString selectedText(frm财务科目浏览* w) { return tree(w)->text(tree(w)->selectedKey()); }

    // Clicks the node with this text, opening its ancestors as the user would.
    static void clickNode(frm财务科目浏览* w, const QString& text) {
        KeyedTree* t = tree(w);
        const QString key = t->findText(text);
        ASSERT_FALSE(key.isEmpty()) << text.toStdString();
        // The click goes to a point in the viewport, so the node needs a place on screen before
        // nodeRect() is asked for it.
        t->ensureNodeVisible(key);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->nodeRect(key).center());
    }
    static void press(frm财务科目浏览* w, const char* button) {
        QTest::mouseClick(w->findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
    }

    // Declared before the database, so messages are already caught while the database is built and
    // still caught while it is destroyed.
    ScriptedMessages messages;
    testsupport::TestDatabase database;
};

// Empty code and name: the caller holds no account.
const FinanceAccount kNone;

TEST_F(AccountPicker, TreeHoldsTheAccountsInForceUnderTheirParentsAndLoadsPastBadRows) {
    TreeWarnings warnings;
    frm财务科目浏览* w = frm财务科目浏览::Default();
    EXPECT_EQ(w->windowTitle(), "财务科目浏览");
    // Fifteen rows give thirteen nodes: the second 660201 is dropped, and so is 660299, which has
    // ended and holds nothing in force. 6051 and 7101 have ended too but stay for the accounts
    // below them. Two blanks of indent stand for one level.
    EXPECT_EQ(dumpTree(*tree(w)), QStringList({
                                      "1001 库存现金",
                                      "6051 其他业务收入",  // ended, but holds an account in force
                                      "  605101 有偿服务材料毛利",
                                      "6602 管理费用",
                                      "  660201 办公费",  // the second row with this code is left out
                                      "  660205 维修费",
                                      "    66020501 公共设施 维修",
                                      "7001 上级不存在",  // parent code not in the table: at the root
                                      "7002 后续科目",
                                      "7101 已停用的中间科目",  // nearest ancestor that exists
                                      "  710101 下级科目",
                                      "8002 循环乙",  // parent codes in a circle: cut once round
                                      "  8001 循环甲",
                                  }));
    // The tree must not have refused a node, so repeated codes, missing parents and circles have
    // to be dealt with before rows are added to it.
    EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join('\n').toStdString();
}

TEST_F(AccountPicker, OpensOverTheMiddleOfTheMainWindowsClientArea) {
    // The login is set before the main window is built and cleared at the end, because it is
    // global and would carry over into later tests.
    app::Login().CurrentStaffNo = app::kSuperUserStaffNo;
    app::MDIForm1 main;
    main.setGeometry(100, 80, 1000, 700);
    main.show();
    choose(QString(), kNone, [&main](frm财务科目浏览* w) {
        QWidget* client = main.mdiArea()->viewport();
        const QPoint middle = client->mapToGlobal(client->rect().center());
        // Centres are whole pixels and get rounded, so up to 4 pixels of difference, x and y added
        // together, are accepted.
        EXPECT_LE((w->frameGeometry().center() - middle).manhattanLength(), 4);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    });
    app::Login().clear();
}

TEST_F(AccountPicker, ClickingALeafFillsBothBoxesAndASummaryAccountEmptiesThem) {
    choose(QString(), kNone, [](frm财务科目浏览* w) {
        // The caption is read through the text property, so the check does not depend on the
        // widget class that shows it.
        for (const auto& [label, caption] : {std::pair{"Label1(0)", "代码"}, std::pair{"Label1(1)", "名称"}})
            EXPECT_EQ(w->findChild<QWidget*>(label)->property("text").toString(), QString::fromUtf8(caption));
        EXPECT_TRUE(box(w, 0)->isReadOnly());

        clickNode(w, "66020501 公共设施 维修");
        // The name holds a blank itself. The node text must therefore be parted at its first blank
        // only: "66020501", then "公共设施 维修".
        EXPECT_EQ(boxes(w), QStringList({"66020501", "公共设施 维修"}));
        clickNode(w, "6602 管理费用");
        EXPECT_EQ(boxes(w), QStringList({"", ""}));
        clickNode(w, "605101 有偿服务材料毛利");
        EXPECT_EQ(boxes(w), QStringList({"605101", "有偿服务材料毛利"}));
        // Moving on with the keyboard counts as a click: the next node is the summary 6602.
        QTest::keyClick(tree(w)->viewport(), Qt::Key_Down);
        EXPECT_EQ(selectedText(w), "6602 管理费用");
        EXPECT_EQ(boxes(w), QStringList({"", ""}));
    });
}

TEST_F(AccountPicker, MaterialPriceModeSelectsTheHeldAccountAndHandsBackTheChoice) {
    const auto chosen = choose(kMaterial, {"66020501", "公共设施 维修"}, [](frm财务科目浏览* w) {
        // The held code and name, joined by one blank, give the text of the node to select. Both
        // its ancestors must be expanded, or the selection would be hidden.
        EXPECT_EQ(selectedText(w), "66020501 公共设施 维修");
        EXPECT_TRUE(tree(w)->isExpanded(tree(w)->findText("6602 管理费用")));
        EXPECT_TRUE(tree(w)->isExpanded(tree(w)->findText("660205 维修费")));
        EXPECT_EQ(boxes(w), QStringList({"66020501", "公共设施 维修"}));
        clickNode(w, "605101 有偿服务材料毛利");
        press(w, "Command1");
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(chosen, (FinanceAccount{"605101", "有偿服务材料毛利"}));

    // 退出 hands back nothing.
    EXPECT_EQ(choose(kMaterial, {"1001", "库存现金"},
                     [](frm财务科目浏览* w) {
                         EXPECT_EQ(selectedText(w), "1001 库存现金");
                         clickNode(w, "7002 后续科目");
                         press(w, "Command2");
                         EXPECT_FALSE(w->isVisible());
                     }),
              std::nullopt);

    // No account held keeps what the last use left; 选择 takes it.
    EXPECT_EQ(choose(kMaterial, kNone,
                     [](frm财务科目浏览* w) {
                         // The use before began at 1001, clicked 7002 and was left with 退出. That
                         // click was undone, so 1001 is what remains here, and it can be taken
                         // without a new click.
                         EXPECT_EQ(selectedText(w), "1001 库存现金");
                         EXPECT_EQ(boxes(w), QStringList({"1001", "库存现金"}));
                         press(w, "Command1");
                     }),
              (FinanceAccount{"1001", "库存现金"}));
}

TEST_F(AccountPicker, ChooseNeedsALeaf) {
    const auto chosen = choose(kMaterial, kNone, [](frm财务科目浏览* w) {
        // This is the first use of a new window and the mode presets nothing, so no node is
        // selected. All three presses of 选择 happen in one showing; only the last, on a leaf,
        // closes it.
        EXPECT_EQ(tree(w)->selectedKey(), "");
        press(w, "Command1");  // nothing selected
        EXPECT_TRUE(w->isVisible());
        clickNode(w, "6602 管理费用");
        press(w, "Command1");  // a summary account is no choice
        EXPECT_TRUE(w->isVisible());

        clickNode(w, "1001 库存现金");
        press(w, "Command1");
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(chosen, (FinanceAccount{"1001", "库存现金"}));
}

TEST_F(AccountPicker, PresetModesSelectTheCallersAccountAndKeepThePreset) {
    // `selected` is the node text expected, empty for no selection; an empty `expandedParent`
    // skips the check for an expanded node.
    struct Case {
        QString mode;
        QString code;
        QString name;
        QString selected;
        QString expandedParent;
    } cases[] = {
        {kFunding, "660201", "办公费", "660201 办公费", "6602 管理费用"},
        {kTransaction, "66020501", "公共设施 维修", "66020501 公共设施 维修", "660205 维修费"},
        {kMinorProject, "7002", "后续科目", "7002 后续科目", ""},
        {kTransaction, "", "", "", ""},        // holds no account
        {kFunding, "9999", "不存在", "", ""},  // matches no node
        {kFunding, "660201", "办公", "", ""},  // the whole text must match
        {"其它", "660201", "办公费", "", ""},  // a mode without preselection
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.mode + ' ' + c.code).toStdString());
        const auto chosen = choose(c.mode, {c.code, c.name}, [&c](frm财务科目浏览* w) {
            EXPECT_EQ(selectedText(w), c.selected);
            if (!c.expandedParent.isEmpty()) {
                EXPECT_TRUE(tree(w)->isExpanded(tree(w)->findText(c.expandedParent)));
            }
            // The boxes show the preset even where no node matches it, as with 9999, so filled
            // boxes alone do not mean that there is a selection.
            EXPECT_EQ(boxes(w), QStringList({c.code, c.name}));
            // Without a selection 选择 does nothing: the caller keeps its preset.
            if (c.selected.isEmpty()) {
                press(w, "Command1");
                EXPECT_TRUE(w->isVisible());
            }
        });
        // Each case ends with 退出, pressed by the helper, so even a preset that was found and
        // selected is not handed back.
        EXPECT_EQ(chosen, std::nullopt);
        // A new window for each case: a selection left by the case before would spoil those that
        // expect none.
        frm财务科目浏览::Unload();
    }
}

TEST_F(AccountPicker, ChooseHandsBackTheClickedAccountEveryOtherWayOutHandsBackNothing) {
    const auto chosen = choose(kFunding, {"660201", "办公费"}, [](frm财务科目浏览* w) {
        clickNode(w, "66020501 公共设施 维修");
        press(w, "Command1");
    });
    EXPECT_EQ(chosen, (FinanceAccount{"66020501", "公共设施 维修"}));

    const std::pair<const char*, std::function<void(frm财务科目浏览*)>> ways[] = {
        {"退出", [](frm财务科目浏览* p) { press(p, "Command2"); }},
        {"Esc", [](frm财务科目浏览* p) { QTest::keyClick(tree(p)->viewport(), Qt::Key_Escape); }},
        {"close box", [](frm财务科目浏览* p) { p->close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // Turns null if the window is deleted, which lets the checks below prove that it still
        // exists right after choose() returns, even when it was left by its close box.
        QPointer<frm财务科目浏览> left;
        const auto none = choose(kTransaction, {"660201", "办公费"}, [&](frm财务科目浏览* w) {
            left = w;
            // A failed ASSERT leaves only this lambda, not the test; the helper then closes the
            // picker.
            ASSERT_EQ(selectedText(w), "660201 办公费");
            clickNode(w, "7002 后续科目");
            ASSERT_EQ(boxes(w), QStringList({"7002", "后续科目"}));
            leave(w);
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_EQ(none, std::nullopt);
        ASSERT_FALSE(left.isNull());
        EXPECT_EQ(left->result(), QDialog::Rejected);
        // What the use came with is back for the next one.
        EXPECT_EQ(boxes(left), QStringList({"660201", "办公费"}));
        EXPECT_EQ(selectedText(left), "660201 办公费");
    }
}

TEST_F(AccountPicker, ButtonsKeepTheWindowAndItsTreeTheCloseBoxUnloadsIt) {
    // Material prices preset nothing: the boxes show what the last use left.
    choose(kMaterial, kNone, [](frm财务科目浏览* w) {
        clickNode(w, "1001 库存现金");
        press(w, "Command1");
    });
    // Added while the window is kept. The second use must not find 1012, as the tree is not read
    // again; after the close box, Default() has to build a new window whose tree holds it.
    database.run("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('1012', '其他货币资金')");

    choose(kMaterial, kNone, [](frm财务科目浏览* w) {
        EXPECT_EQ(boxes(w), QStringList({"1001", "库存现金"}));
        EXPECT_EQ(selectedText(w), "1001 库存现金");
        EXPECT_EQ(tree(w)->findText("1012 其他货币资金"), "");
        w->close();
    });
    frm财务科目浏览* w = frm财务科目浏览::Default();
    EXPECT_EQ(boxes(w), QStringList({"", ""}));
    EXPECT_EQ(tree(w)->selectedKey(), "");
    EXPECT_NE(tree(w)->findText("1012 其他货币资金"), "");
}

TEST_F(AccountPicker, AddShangJiAddsAnAccountWithItsMissingAncestors) {
    frm财务科目浏览* w = frm财务科目浏览::Default();
    // The return value is the key of the node, or an empty text when the code cannot be added.
    EXPECT_EQ(w->AddShangJi("660299"), "660299");  // ended: not in the tree until asked for
    EXPECT_EQ(tree(w)->text(tree(w)->parentKey(tree(w)->findText("660299 已停用"))), "6602 管理费用");
    EXPECT_EQ(w->AddShangJi("6602"), "6602");  // already there: nothing added
    // Counted after 660299 came in, so the unknown code 9999 is shown to leave no stray node
    // behind.
    const int nodes = tree(w)->nodeCount();
    EXPECT_EQ(w->AddShangJi("9999"), "");
    EXPECT_EQ(tree(w)->nodeCount(), nodes);

    database.run("DROP TABLE 财务科目");
    // Announced before the call that raises it. 1002 is not in the tree, so AddShangJi has to read
    // the table, which is now gone.
    messages.expectPrefix("no such table");
    EXPECT_EQ(w->AddShangJi("1002"), "");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].title, platform::programTitle());
    EXPECT_EQ(messages.shown()[0].icon, platform::MsgIcon::None);
}

TEST_F(AccountPicker, AReadErrorIsShownAndTheWindowStillOpens) {
    // Dropped before the picker is first built, so it is the first reading of the tree that fails.
    // Unlike an error in AddShangJi, this one is expected with the title 系统提示 and an information
    // icon.
    database.run("DROP TABLE 财务科目");
    messages.expectPrefix("no such table");
    const auto chosen = choose(kFunding, {"660201", "办公费"}, [this](frm财务科目浏览* w) {
        // Checked while the picker is shown: by then the error has been reported once, and the
        // window is open with an empty tree.
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].title, "系统提示");
        EXPECT_EQ(messages.shown()[0].icon, platform::MsgIcon::Information);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(tree(w)->nodeCount(), 0);
    });
    EXPECT_EQ(chosen, std::nullopt);
}

// Kinds, budget systems and expense categories select the accounts listed.
const char* kBudgets = R"sql(
INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES
  ('0201', '翠湖花园管理处', '02'), ('0101', '总经理办公室', '01');
INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号, 终止日期, 预算, 非预算, 其他, 费用类别) VALUES
  ('1002', '银行存款', NULL, NULL, 0, 1, 0, NULL),
  ('6051', '其他业务收入', NULL, NULL, 0, 0, 1, NULL),
  ('6602', '管理费用', NULL, NULL, 1, 0, 0, '管理费用'),
  ('660201', '办公费', '6602', NULL, 1, 0, 0, '管理费用'),
  ('660204', '水电费', '6602', NULL, 1, 0, 0, '能耗'),
  ('660205', '维修费', '6602', NULL, 1, 0, 0, '管理费用'),
  ('660206', '物料消耗', '6602', '2022-12-31 00:00:00', 1, 0, 0, '管理费用');
INSERT INTO 预算体系索引 (ID, 部门类别代号, 起始日期, 终止日期) VALUES
  (1, '02', '2024-01-01 00:00:00', NULL),
  (2, '02', '2020-01-01 00:00:00', '2023-12-31 00:00:00'),
  (3, '01', '2024-01-01 00:00:00', NULL),
  (4, '02', '2024-07-01 00:00:00', NULL),
  (5, '02', '2023-01-01 00:00:00', '2024-06-01 12:00:01');
INSERT INTO 预算体系明细表 (体系ID, 明细科目代号) VALUES
  (1, '660201'), (1, '660205'), (1, '660206'), (2, '660204'), (3, '6051'), (4, '1002'), (5, '660201');
)sql";

class AccountPickerLists : public AccountPicker {
protected:
    AccountPickerLists() : AccountPicker(QString::fromUtf8(kBudgets)) {}
};

TEST_F(AccountPickerLists, TheSettingsSelectTheAccountsListed) {
    // The moment decides which budget systems count. For category 02, system 1 is in force, 5 ends
    // one second later and still counts, 2 has ended and 4 starts in July. Systems 1 and 5 list
    // 660201, 660205 and 660206; 660206 ended in 2022, and 660201 must appear once although both
    // list it.
    testsupport::FixedClock clock("2024-06-01 12:00:00");
    // The four settings are sheet kind, account kind, expense category and department code.
    // Without a department, or for a 分摊单, the account's own columns decide; an unknown department
    // gives an empty tree. The category with quotes must be compared as plain text, so it matches
    // nothing.
    struct Case {
        app::AccountListSettings settings;
        QStringList tree;
    } cases[] = {
        {{},
         {"1002 银行存款", "6051 其他业务收入", "6602 管理费用", "  660201 办公费", "  660204 水电费",
          "  660205 维修费"}},
        {{"", "非预算", "", ""}, {"1002 银行存款"}},
        {{"", "其他", "", ""}, {"6051 其他业务收入"}},
        // Budget systems of the department's category in force now; the
        // parent comes in as an ancestor.
        {{"", "预算", "", "0201"}, {"6602 管理费用", "  660201 办公费", "  660205 维修费"}},
        {{"", "预算", "", "0101"}, {"6051 其他业务收入"}},
        {{"", "预算", "", "9999"}, {}},
        {{"分摊单", "预算", "", ""}, {"6602 管理费用", "  660201 办公费", "  660204 水电费", "  660205 维修费"}},
        {{"分摊单", "其他", "", ""}, {"6051 其他业务收入"}},
        {{"分摊单", "预算", "能耗", ""}, {"6602 管理费用", "  660204 水电费"}},
        {{"", "", "管理费用", ""}, {"6602 管理费用", "  660201 办公费", "  660205 维修费"}},
        {{"", "", "x' OR '1'='1", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.settings.sheetKind + '/' + c.settings.accountKind + '/' + c.settings.expenseCategory + '/' +
                      c.settings.deptCode)
                         .toStdString());
        TreeWarnings warnings;
        // The settings take effect when the tree is read, so each case needs a window of its own,
        // unloaded again below.
        frm财务科目浏览* w = frm财务科目浏览::Default(c.settings);
        EXPECT_EQ(dumpTree(*tree(w)), c.tree);
        EXPECT_TRUE(warnings.texts().isEmpty());
        frm财务科目浏览::Unload();
    }
}

}  // namespace
