// 零星工程资金渠道对应预算科目设置: the settings of a department and
// category, the entry row, the account picker, the checks of the save, delete,
// and copying settings into another department and category.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/account_picker_window.h"
#include "client/menu_commands.h"
#include "platform/tree_view.h"
#include "projects/funding_settings/channel_account_rules.h"
#include "projects/funding_settings/channel_accounts_window.h"
#include "support/window_test.h"

namespace {

using platform::MsgAnswer;
using projects::frm零星工程资金渠道对应预算科目设置;
using testsupport::gridRows;
using testsupport::rowsOf;
using Label = projects::ChannelAccountLabel;

// An account is shown as code, blank, name in one text. Without a name, be it null or empty, the
// code stands alone with no blank after it, and two nulls give an empty text.
TEST(StoredAccountText, JoinsCodeAndNameAndDropsWhatIsMissing) {
    const QVariant null(QMetaType::fromType<QString>());
    struct Case {
        QVariant code;
        QVariant name;
        const char* text;
    };
    const Case cases[] = {
        {QStringLiteral("660205"), QStringLiteral("维修费"), "660205 维修费"},
        {QStringLiteral("660205"), QStringLiteral("公共 设施"), "660205 公共 设施"},
        {QStringLiteral("224101"), QString(), "224101"},
        {QStringLiteral("224101"), null, "224101"},
        {null, null, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(projects::StoredAccountText(c.code, c.name), QString::fromUtf8(c.text));
}

// Departments D1 and D2 run offices in force, D3 only an ended one. The
// category "土建 维修" holds a blank; D1 has a stale setting under "土建".
const QString kSettings = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D2', '物业部'), ('D1', '工程部'), ('D3', '旧部');"
    "INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号, 终止日期) VALUES ('02', '碧水', 'D2', NULL),"
    " ('01', '翠湖', 'D1', NULL), ('05', '东区', 'D1', NULL), ('03', '旧城', 'D3', '2025-01-01 00:00:00');"
    "INSERT INTO 零星工程项目类别 (ID, 类别) VALUES (1, '土建 维修'), (2, '设备');"
    "INSERT INTO 零星工程资金渠道 (ID, 渠道) VALUES (1, '业主自筹'), (2, '专项基金'), (3, '政府补贴');"
    "INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号, 终止日期) VALUES ('6602', '管理费用', NULL, NULL),"
    " ('660205', '维修费', '6602', NULL), ('660206', '水电费', '6602', NULL), ('2241', '其他应付款', NULL, NULL),"
    " ('224101', '专项维修资金', '2241', NULL);"
    "INSERT INTO 零星工程资金与科目关系设置 (ID, 对应部门, 工程类别, 资金渠道, 对应科目, 对应科目名称, 预算科目,"
    " 预算科目名称) VALUES (1, 'D1', '设备', '业主自筹', '660205', '维修费', '224101', '专项维修资金'),"
    " (2, 'D1', '设备', '专项基金', '660205', '维修费', NULL, NULL),"
    " (3, 'D1', '土建', '政府补贴', '660206', '水电费', NULL, NULL);");

// Reads the whole table, other departments included, so a test also notices a row it should not
// have touched. With the order by ID, first() is the oldest setting and last() the newest, and
// <null> tells a null from an empty text.
const QString kAllSettings = QStringLiteral(
    "SELECT ID, 对应部门, 工程类别, 资金渠道, 对应科目, 对应科目名称, 预算科目, 预算科目名称"
    " FROM 零星工程资金与科目关系设置 ORDER BY ID");

// Opens the window on the seeded settings for each test. A department and a category chosen
// through show() fill the grid with one row for each setting plus an entry row at the end; edit()
// and pickAccount() change cells, Command1 saves and Command2 deletes. Tests compare the grid
// through shown() and the table through kAllSettings, because either can be right while the other
// is not.
class ChannelAccounts : public testsupport::WindowTest {
protected:
    // A derived fixture passes longer SQL here when it needs other data before the window opens.
    explicit ChannelAccounts(const QString& fixture = kSettings) : WindowTest(fixture) {}

    frm零星工程资金渠道对应预算科目设置* w = nullptr;
    void SetUp() override {
        WindowTest::SetUp();
        w = open<frm零星工程资金渠道对应预算科目设置>();
    }
    void TearDown() override {
        // The picker is reached through its static Default() and is not owned by this fixture, so
        // it is unloaded here lest one test's picker carry over into the next.
        app::frm财务科目浏览::Unload();
        WindowTest::TearDown();
    }

    // Chooses as a user would. setCurrentIndex does not emit activated, and emits no change at all
    // when the index stays the same, so the signal is sent by hand; choosing the current entry
    // again therefore reloads too. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void choose(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        QApplication::processEvents();
    }
    // Both choices run through the window's handlers, department first. If rows are unsaved, the
    // first choice asks; after a No the rows are dropped, and the second choice asks nothing more.
    void show(const QString& department, const QString& category) {
        choose(w->Combo1, department);
        choose(w->Combo2, category);
    }
    // Rows up to the funds-freeze column. The first field is the row's position in the grid, empty
    // on the entry row.
    QStringList shown() const { return gridRows(w->MSFlexGrid1, projects::kSettingFreeze); }
    // Clicks the cell, which lays the editor on it, and types a new text there.
    void edit(int row, int col, const QString& text) {
        testsupport::clickCell(w->MSFlexGrid1, row, col);
        // Replaces the cell's whole text, so an empty string clears it.
        w->Text1->setText(text);
    }
    QLabel* label(Label role) const { return child<QLabel>(w, app::LabelName(int(role)).toUtf8().constData()); }
    void clickLabel(Label role) {
        testsupport::click(w, app::LabelName(int(role)).toUtf8().constData());
        QApplication::processEvents();
    }
    int entryRow() const { return w->MSFlexGrid1->rows() - 1; }

    // Opens the account picker on the cell; `act` runs while it is up, and a
    // picker still open after it is left with 退出.
    void pickAccount(int row, int col, const std::function<void(app::frm财务科目浏览*)>& act) {
        testsupport::clickCell(w->MSFlexGrid1, row, col);
        bool acted = false;
        // Has to be queued before the click: Command4 returns only when the picker is closed, so
        // the callback must run inside the picker's own event loop. The locals captured by
        // reference are still alive then.
        QTimer::singleShot(0, [&] {
            app::frm财务科目浏览* picker = app::frm财务科目浏览::Default();
            act(picker);
            acted = true;
            // After Command1 the picker is already hidden and needs no second button. If the
            // callback left it open, this click ends the wait; without it the test would hang.
            if (picker->isVisible())
                QTest::mouseClick(picker->Command2, Qt::LeftButton);
        });
        testsupport::click(w, "Command4");
        EXPECT_TRUE(acted);
    }
    static void clickNode(app::frm财务科目浏览* picker, const QString& text) {
        platform::KeyedTree* tree = picker->TreeView1;
        const QString key = tree->findText(text);
        ASSERT_FALSE(key.isEmpty()) << text.toStdString();
        // The node has to be in view before its rectangle is taken, or the click would miss it.
        // The click goes to the viewport, which is where Qt's item views receive the mouse.
        tree->ensureNodeVisible(key);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->nodeRect(key).center());
    }
};

TEST_F(ChannelAccounts, OpensWithTheListsAndNothingChosen) {
    // Sorted by code, although D2 was inserted first. D3 is missing because its only office has
    // ended, and D1 appears once in spite of its two offices.
    EXPECT_EQ(testsupport::comboTexts(w->Combo1), QStringList({"D1 工程部", "D2 物业部"}));
    EXPECT_EQ(testsupport::comboTexts(w->Combo2), QStringList({"土建 维修", "设备"}));
    EXPECT_EQ(testsupport::listTexts(w->List1), QStringList({"业主自筹", "专项基金", "政府补贴"}));
    EXPECT_EQ(w->Combo1->currentIndex(), -1);
    EXPECT_EQ(w->Combo2->currentIndex(), -1);
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    EXPECT_FALSE(label(Label::PasteTo)->isEnabled());
    EXPECT_EQ(label(Label::Note)->text(), "【注】一种工程类别，其对于报销科目应该是一致的");

    // A department without a category: no rows, nothing to delete, and a copy of nothing.
    choose(w->Combo1, QStringLiteral("D1 工程部"));
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    testsupport::click(w, "MSFlexGrid1", 0, projects::kSettingChannel);
    EXPECT_FALSE(w->Text1->isVisible());
    messages.expect(QStringLiteral("请选择已保存的资金渠道对应预算科目设置!"));
    testsupport::click(w, "Command2");
    EXPECT_EQ(messages.shown().last().title, "系统设置");
    // Copying an empty list is reported as done and enables the paste as well; pasting it leaves
    // the header alone.
    messages.expect(QStringLiteral("复制完成!"));
    clickLabel(Label::Copy);
    EXPECT_TRUE(label(Label::PasteTo)->isEnabled());
    clickLabel(Label::PasteTo);
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    testsupport::click(w, "Command1");
    EXPECT_TRUE(messages.done());
}

class OneDepartment : public ChannelAccounts {
protected:
    // Ending the only office of D2 leaves D1 as the single department in the list.
    OneDepartment()
        : ChannelAccounts(kSettings +
                          QStringLiteral("UPDATE 设置管理处 SET 终止日期 = '2025-06-01' WHERE 对应部门代号 = 'D2';")) {}
};

TEST_F(OneDepartment, TheFirstActivationChoosesTheOnlyDepartment) {
    EXPECT_EQ(testsupport::comboTexts(w->Combo1), QStringList({"D1 工程部"}));
    EXPECT_EQ(w->Combo1->currentText(), "D1 工程部");
    // Later activations leave the choice alone.
    w->Combo1->setCurrentIndex(-1);
    // The window is activated a second time with the choice cleared. If the automatic choice ran
    // at each activation, the index would be back at 0.
    open<frm零星工程资金渠道对应预算科目设置>();
    EXPECT_EQ(w->Combo1->currentIndex(), -1);
}

TEST_F(ChannelAccounts, ASettingShowsItsAccountsAndTheEntryRowTakesTheAccountAbove) {
    show(QStringLiteral("D1 工程部"), QStringLiteral("设备"));
    // Setting 3 of D1 is filed under another category and stays out. The entry row copies only the
    // account, since the settings of one category have to share it; channel and freeze account are
    // left to the user.
    EXPECT_EQ(shown(), QStringList({"1|业主自筹|660205 维修费|224101 专项维修资金", "2|专项基金|660205 维修费|",
                                    "||660205 维修费|"}));
    // The editor and the button wait on the entry row's channel cell, without the focus.
    EXPECT_EQ(w->MSFlexGrid1->row(), 3);
    EXPECT_EQ(w->MSFlexGrid1->col(), projects::kSettingChannel);
    EXPECT_TRUE(w->Text1->isVisible());
    EXPECT_TRUE(w->Command4->isVisible());
    EXPECT_FALSE(w->Text1->hasFocus());

    // The category is matched whole: "土建 维修" is not "土建".
    choose(w->Combo2, QStringLiteral("土建 维修"));
    // With no setting above it, the entry row has no account to take over. Setting 3 would appear
    // here if the category were cut at its blank.
    EXPECT_EQ(shown(), QStringList({"|||"}));
}

TEST_F(ChannelAccounts, AnEntryRowWithChannelAndAccountIsInsertedTheOthersRewritten) {
    show(QStringLiteral("D1 工程部"), QStringLiteral("设备"));
    testsupport::clickCell(w->MSFlexGrid1, 3, projects::kSettingChannel);
    // On a channel cell the button opens the list of channels; on the account columns the same
    // button opens the account picker.
    testsupport::click(w, "Command4");
    ASSERT_TRUE(w->List1->isVisible());
    const QList<QListWidgetItem*> items = w->List1->findItems(QStringLiteral("政府补贴"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    w->List1->setCurrentItem(items.first());
    // setCurrentItem does not emit itemClicked, and the choice is taken over on that signal.
    emit w->List1->itemClicked(items.first());
    EXPECT_FALSE(w->List1->isVisible());
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(3, projects::kSettingChannel), "政府补贴");
    // A typed account without a name keeps its code alone.
    edit(2, projects::kSettingFreeze, QStringLiteral("224102"));
    testsupport::click(w, "Command1");

    // Row 2 shows how a code without a name is stored: the name is an empty text. A freeze account
    // left blank, as in the new row 4, gives null for both code and name. Setting 3, of another
    // category, is unchanged.
    EXPECT_EQ(rowsOf(kAllSettings),
              QStringList({"1|D1|设备|业主自筹|660205|维修费|224101|专项维修资金",
                           "2|D1|设备|专项基金|660205|维修费|224102|", "3|D1|土建|政府补贴|660206|水电费|<null>|<null>",
                           "4|D1|设备|政府补贴|660205|维修费|<null>|<null>"}));
    // The list has been reloaded after the save: the former entry row is now row 3 and a fresh one
    // follows it.
    EXPECT_EQ(shown(), QStringList({"1|业主自筹|660205 维修费|224101 专项维修资金", "2|专项基金|660205 维修费|224102",
                                    "3|政府补贴|660205 维修费|", "||660205 维修费|"}));
}

// Two checks run before any write: first the accounts of the rows have to agree, then each row has
// to be complete. A cleared account is therefore reported as a difference, not as missing data.
TEST_F(ChannelAccounts, TheSaveChecksTheRowsOnScreenAndWritesNothingWhenOneFails) {
    struct Case {
        const char* what;
        std::function<void()> change;
        QString message;
    };
    const QString differ = QStringLiteral("同一个工程类别，其报销科目应该一致，请核对!");
    // The row number in a message counts the grid's rows below the header, so 3 is the entry row
    // after two settings. That row counts as begun once its freeze account is filled; with nothing
    // but the account taken from above it is passed over.
    const Case cases[] = {
        {"one account changed", [this] { edit(2, projects::kSettingAccount, QStringLiteral("660206 水电费")); },
         differ},
        {"the entry row's account cleared", [this] { edit(3, projects::kSettingAccount, QString()); }, differ},
        {"a saved row's account cleared comes first as a difference",
         [this] { edit(1, projects::kSettingAccount, QString()); }, differ},
        {"a saved row without its channel", [this] { edit(2, projects::kSettingChannel, QString()); },
         QStringLiteral("第2行数据不完整！")},
        {"the entry row begun without its channel",
         [this] { edit(3, projects::kSettingFreeze, QStringLiteral("224101 专项维修资金")); },
         QStringLiteral("第3行数据不完整！")},
    };
    const QStringList before = rowsOf(kAllSettings);
    expectNoLockWhileABoxIsUp();
    // False in the first round only, when no unsaved rows are there to ask about.
    bool refused = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The refused rows are still on screen: choosing again drops them when told so.
        if (refused)
            messages.expect(QStringLiteral("资金渠道对应预算科目设置已修改，是否保存？"), MsgAnswer::No);
        refused = true;
        // Reloads the stored settings, so that each case starts from the same three rows. One
        // expected question is enough for the two choices, because the No to the first discards
        // the changes.
        show(QStringLiteral("D1 工程部"), QStringLiteral("设备"));
        c.change();
        messages.expect(c.message);
        testsupport::click(w, "Command1");
        EXPECT_EQ(messages.shown().last().title, "系统提示");
        EXPECT_EQ(rowsOf(kAllSettings), before);
    }
    EXPECT_TRUE(messages.done());
}

TEST_F(ChannelAccounts, AChoiceOverRowsNotSavedAsksAndARefusedSaveKeepsThemUnderTheirChoice) {
    const QStringList before = rowsOf(kAllSettings);
    show(QStringLiteral("D1 工程部"), QStringLiteral("设备"));
    edit(2, projects::kSettingAccount, QStringLiteral("660206 水电费"));
    const QString question = QStringLiteral("资金渠道对应预算科目设置已修改，是否保存？");
    // Yes leads into the normal save with its checks. As the accounts of rows 1 and 2 differ, the
    // save is refused and the change of category has to be undone.
    messages.expect(question, MsgAnswer::Yes).expect(QStringLiteral("同一个工程类别，其报销科目应该一致，请核对!"));
    choose(w->Combo2, QStringLiteral("土建 维修"));
    EXPECT_EQ(w->Combo1->currentText(), "D1 工程部");
    // The helper had already moved the combo to the new category, so the window must have put it
    // back; otherwise the rows would be saved under the wrong category later.
    EXPECT_EQ(w->Combo2->currentText(), "设备");
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(2, projects::kSettingAccount), "660206 水电费");

    messages.expect(question, MsgAnswer::No);
    choose(w->Combo2, QStringLiteral("土建 维修"));
    EXPECT_EQ(shown(), QStringList({"|||"}));
    EXPECT_EQ(rowsOf(kAllSettings), before);
    EXPECT_TRUE(messages.done());
}

TEST_F(ChannelAccounts, FreeTextAndAFreezeAccountLeftEmptyAreStoredAsTyped) {
    // This pair has no settings yet, so the entry row is row 1.
    show(QStringLiteral("D2 物业部"), QStringLiteral("土建 维修"));
    const QString channel = QStringLiteral("业主'共有;\"资金\"");
    edit(1, projects::kSettingChannel, channel);
    // Split at the first blank only: the code is 660205 and the name 维修 费'用 keeps its own blank
    // and its quote.
    edit(1, projects::kSettingAccount, QStringLiteral("660205 维修 费'用"));
    testsupport::click(w, "Command1");
    EXPECT_EQ(rowsOf(kAllSettings).last(),
              QStringLiteral("4|D2|土建 维修|") + channel + QStringLiteral("|660205|维修 费'用|<null>|<null>"));

    // An update clears a funds-freeze account as an insert leaves it.
    show(QStringLiteral("D1 工程部"), QStringLiteral("设备"));
    // Setting 1 had the freeze account 224101 with a name. Both columns must become null, not
    // empty texts.
    edit(1, projects::kSettingFreeze, QString());
    testsupport::click(w, "Command1");
    EXPECT_EQ(rowsOf(kAllSettings).first(), QStringLiteral("1|D1|设备|业主自筹|660205|维修费|<null>|<null>"));
}

TEST_F(ChannelAccounts, ThePickerStartsOnTheCellsAccountAndItsChoiceFillsTheCell) {
    show(QStringLiteral("D1 工程部"), QStringLiteral("设备"));
    // Collects code and name as the picker shows them at each opening. They are noted inside the
    // callback, as the picker is closed by the time of the comparison.
    QStringList presets;
    pickAccount(1, projects::kSettingFreeze, [&](app::frm财务科目浏览* picker) {
        presets << picker->Text1[0]->text() + QLatin1Char('/') + picker->Text1[1]->text();
        clickNode(picker, QStringLiteral("660206 水电费"));
        // Only this button takes the clicked account over, into the cell and into the editor lying
        // on it. The next callback clicks a node without it, so pickAccount leaves the picker and
        // the cell stays as it was.
        QTest::mouseClick(picker->Command1, Qt::LeftButton);
    });
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, projects::kSettingFreeze), "660206 水电费");
    EXPECT_EQ(w->Text1->text(), "660206 水电费");

    // Left with 退出 the cell keeps what it held, even after a click on another account.
    pickAccount(2, projects::kSettingAccount, [&](app::frm财务科目浏览* picker) {
        presets << picker->Text1[0]->text() + QLatin1Char('/') + picker->Text1[1]->text();
        clickNode(picker, QStringLiteral("224101 专项维修资金"));
    });
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(2, projects::kSettingAccount), "660205 维修费");
    // An empty cell presets nothing.
    pickAccount(2, projects::kSettingFreeze, [&](app::frm财务科目浏览* picker) {
        presets << picker->Text1[0]->text() + QLatin1Char('/') + picker->Text1[1]->text();
    });
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(2, projects::kSettingFreeze), "");
    EXPECT_EQ(presets, QStringList({"224101/专项维修资金", "660205/维修费", "/"}));
}

TEST_F(ChannelAccounts, DeleteAsksWithTheWholeSettingAndOnlyForASavedOne) {
    show(QStringLiteral("D1 工程部"), QStringLiteral("设备"));
    // After loading, the entry row is the current one, and it has no stored setting to delete.
    messages.expect(QStringLiteral("请选择已保存的资金渠道对应预算科目设置!"));
    testsupport::click(w, "Command2");

    const QString question = QStringLiteral(
        "您确定要删除\n资金渠道【业主自筹】\n对应报销科目【660205 维修费】\n对应资金冻结科目【224101 专项维修资金】\n的设置吗?");
    testsupport::clickCell(w->MSFlexGrid1, 1, projects::kSettingChannel);
    messages.expect(question, MsgAnswer::No);
    testsupport::click(w, "Command2");
    EXPECT_EQ(rowsOf(kAllSettings).size(), 3);
    // The row is chosen again before the second attempt, so the test does not depend on where the
    // selection stands after a No.
    testsupport::clickCell(w->MSFlexGrid1, 1, projects::kSettingChannel);
    messages.expect(question, MsgAnswer::Yes);
    testsupport::click(w, "Command2");
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    // The setting with ID 2 is now shown as 1, since the first column numbers the rows and is not
    // the ID. The entry row is rebuilt from what remains.
    EXPECT_EQ(shown(), QStringList({"1|专项基金|660205 维修费|", "||660205 维修费|"}));
    EXPECT_TRUE(messages.done());
}

TEST_F(ChannelAccounts, CopiedSettingsArePastedAndSavedIntoAnotherDepartmentBesideItsOwn) {
    // D2 gets a setting for the same category and channel as one that will be pasted, to show that
    // the paste neither overwrites it nor is held back by it.
    database.run(
        QStringLiteral("INSERT INTO 零星工程资金与科目关系设置 (ID, 对应部门, 工程类别, 资金渠道, 对应科目,"
                       " 对应科目名称) VALUES (7, 'D2', '设备', '业主自筹', '660205', '维修费')"));
    show(QStringLiteral("D1 工程部"), QStringLiteral("设备"));
    // A setting changed and not saved is no more copied than a new one.
    edit(1, projects::kSettingFreeze, QStringLiteral("224102"));
    messages.expect(QStringLiteral("你没有保存当前的设置，不能复制"));
    clickLabel(Label::Copy);
    EXPECT_TRUE(w->CopiedChannelAccounts.isEmpty());
    messages.expect(QStringLiteral("资金渠道对应预算科目设置已修改，是否保存？"), MsgAnswer::No);
    // The No drops the change, and with the stored rows back on screen the copy is allowed.
    show(QStringLiteral("D1 工程部"), QStringLiteral("设备"));
    messages.expect(QStringLiteral("复制完成!"));
    clickLabel(Label::Copy);
    show(QStringLiteral("D2 物业部"), QStringLiteral("设备"));
    // The pasted rows take the place of D2's own row on screen, without an entry row and with the
    // editor hidden. Nothing is written until the save.
    clickLabel(Label::PasteTo);
    EXPECT_FALSE(w->Text1->isVisible());
    EXPECT_EQ(gridRows(w->MSFlexGrid1),
              QStringList({"1|业主自筹|660205 维修费|224101 专项维修资金|", "2|专项基金|660205 维修费||"}));

    // Pasted rows are not saved settings: no copy of them, no delete.
    messages.expect(QStringLiteral("你没有保存当前的设置，不能复制"));
    clickLabel(Label::Copy);
    // The refused copy leaves nothing in the copied settings, yet the paste label remains enabled
    // from before.
    EXPECT_TRUE(w->CopiedChannelAccounts.isEmpty());
    EXPECT_TRUE(label(Label::PasteTo)->isEnabled());

    testsupport::click(w, "Command1");
    // The pasted rows are inserted, not matched with D2's own setting: that one keeps its null and
    // sorts first by its lower ID, so 业主自筹 now appears twice. With the new entry row the grid has
    // 3 + 1 rows.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 资金渠道, 预算科目 FROM 零星工程资金与科目关系设置 WHERE 对应部门 = 'D2'"
                                    " AND 工程类别 = N'设备' ORDER BY ID")),
              QStringList({"业主自筹|<null>", "业主自筹|224101", "专项基金|<null>"}));
    EXPECT_EQ(shown().size(), 4);
    EXPECT_TRUE(messages.done());
}

TEST_F(ChannelAccounts, TheCopyEndsWithTheWindowAndAVanishedSettingIsNotWritten) {
    show(QStringLiteral("D1 工程部"), QStringLiteral("设备"));
    messages.expect(QStringLiteral("复制完成!"));
    clickLabel(Label::Copy);
    testsupport::click(w, "Command3");
    testsupport::settle();
    // The fixture's pointer has to be renewed, because the tests go on with the new window and the
    // old one has been closed.
    w = open<frm零星工程资金渠道对应预算科目设置>();
    // Reopened, the copy is gone.
    EXPECT_FALSE(label(Label::PasteTo)->isEnabled());

    show(QStringLiteral("D1 工程部"), QStringLiteral("设备"));
    // Deleted behind the window's back: row 2 is still on screen and its update will find no
    // setting.
    database.run(QStringLiteral("DELETE FROM 零星工程资金与科目关系设置 WHERE ID = 2"));
    // Makes the entry row complete, so that a save would insert it. IDs 1 and 3 alone afterwards
    // show that nothing was inserted once row 2 failed; 3 is the old setting of the other
    // category.
    edit(3, projects::kSettingChannel, QStringLiteral("政府补贴"));
    messages.expect(QStringLiteral("第2行的设置已被删除，请重新选择工程类别后核对！"));
    testsupport::click(w, "Command1");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ID FROM 零星工程资金与科目关系设置 ORDER BY ID")), QStringList({"1", "3"}));
    EXPECT_TRUE(messages.done());
}

TEST_F(ChannelAccounts, TheMenuOpensOneWindow) {
    // The menu needs its commands installed on the main window before it can open anything. SetUp
    // has already opened this window, and two clicks on the menu must still leave just one.
    client::InstallMenuCommands(*main);
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("工程项目资金渠道对应预算科目设置"),
                                        QStringLiteral("frm零星工程资金渠道对应预算科目设置")),
              1);
}

}  // namespace
