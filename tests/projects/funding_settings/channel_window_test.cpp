// 工程项目资金渠道设置: adding, renaming and deleting funding channels, the
// exact duplicate check, and the settings that name a channel left alone.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "client/menu_commands.h"
#include "projects/funding_settings/channel_window.h"
#include "support/window_test.h"

namespace {

using platform::MsgAnswer;
using projects::ChannelExistsMessage;
using projects::frm工程项目资金渠道设置;
using testsupport::gridRows;
using testsupport::rowsOf;

// The IDs 3, 5 and 9 have gaps, so a list number can't be mistaken for an ID. The setting refers
// to its channel by text, not by ID, which lets the tests see whether a rename or delete reaches
// into that table.
const QString kChannels = QStringLiteral(
    "INSERT INTO 零星工程资金渠道 (ID, 渠道) VALUES (3, '物业专项维修资金'), (5, '业主自筹'), (9, 'Fund A');"
    "INSERT INTO 零星工程资金与科目关系设置 (对应部门, 工程类别, 资金渠道, 对应科目, 对应科目名称) VALUES"
    " ('D1', '土建', '业主自筹', '660205', '维修费');");

class ChannelWindow : public testsupport::WindowTest {
protected:
    // The fixture is a parameter so that a derived class can start from other data with the same
    // helpers.
    explicit ChannelWindow(const QString& fixture = kChannels) : WindowTest(fixture) {}

    frm工程项目资金渠道设置* w = nullptr;
    // The window is opened here, before the test body runs, so rows a test changes by SQL
    // afterwards differ from the list already on screen.
    void SetUp() override {
        WindowTest::SetUp();
        w = open<frm工程项目资金渠道设置>();
    }
    // Caption of 新增, then whether 保存 and 删除 are enabled and the editor shown.
    QStringList state() const {
        const auto on = [](bool b) { return QString::fromUtf8(b ? "on" : "off"); };
        // Idle reads 新增, off, off, off; adding reads 取消新增, on, off, on; an existing channel under
        // the editor reads 新增, on, on, on.
        return {w->Command1->text(), on(w->Command2->isEnabled()), on(w->Command3->isEnabled()),
                on(w->Text1->isVisible())};
    }
    // An entry joins the running number and the name, as in "2|业主自筹" for the channel whose ID is
    // 5.
    QStringList shown() const { return gridRows(w->MSFlexGrid1, projects::kChannelName); }
    // Reads the table, not the grid. Ordering by ID keeps a renamed channel in its place.
    static QStringList stored() { return rowsOf(QStringLiteral("SELECT 渠道 FROM 零星工程资金渠道 ORDER BY ID")); }
    // Call this with no add in progress: Command1 is a toggle, so a first click during an add
    // would cancel it.
    void add(const QString& name) {
        testsupport::click(w, "Command1");
        w->Text1->setText(name);
        testsupport::click(w, "Command2");
    }
    // The row is a grid row, with the heading at 0. The cell click comes first and raises the save
    // question if another rename is pending, so queue the expected boxes before calling.
    void rename(int row, const QString& name) {
        testsupport::clickCell(w->MSFlexGrid1, row, projects::kChannelName);
        w->Text1->setText(name);
        testsupport::click(w, "Command2");
    }
    static QStringList settings() {
        return rowsOf(QStringLiteral("SELECT 资金渠道, 对应科目 FROM 零星工程资金与科目关系设置"));
    }
};

class EmptyChannelWindow : public ChannelWindow {
protected:
    EmptyChannelWindow() : ChannelWindow(QString()) {}
};

TEST_F(EmptyChannelWindow, AddAppendsRowOneUnderTheEditorAndCancelLeavesEverythingAsBefore) {
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    // The ID column stays in the grid at zero width, so the user doesn't see it.
    EXPECT_EQ(w->MSFlexGrid1->colWidth(projects::kChannelId), 0);
    EXPECT_EQ(state(), QStringList({"新增", "off", "off", "off"}));

    testsupport::click(w, "Command1");
    EXPECT_EQ(w->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(state(), QStringList({"取消新增", "on", "off", "on"}));
    // The cell rectangle is in grid coordinates and the editor's position in window coordinates,
    // so the corner is mapped before the two are compared.
    const QRect cell = w->MSFlexGrid1->cellRect(1, projects::kChannelName);
    EXPECT_EQ(w->Text1->geometry().topLeft(), w->MSFlexGrid1->mapTo(w, cell.topLeft()));
    EXPECT_TRUE(w->Text1->hasFocus());

    // The same button now cancels: the appended row goes and nothing is written.
    testsupport::click(w, "Command1");
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(state(), QStringList({"新增", "off", "off", "off"}));
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(ChannelWindow, ANewNameIsRefusedOnlyWhenAnotherChannelHasExactlyThatText) {
    EXPECT_EQ(shown(), QStringList({"1|物业专项维修资金", "2|业主自筹", "3|Fund A"}));
    expectNoLockWhileABoxIsUp();
    struct Case {
        QString name;
        bool refused;
    };
    // A trailing space or a different letter case makes a different name, quotes and a semicolon
    // must be stored as typed, and an empty name is accepted too.
    const Case cases[] = {
        {QStringLiteral("Fund A"), true},
        {QStringLiteral("业主自筹"), true},
        {QStringLiteral("业主自筹 "), false},
        {QStringLiteral("fund a"), false},
        {QStringLiteral("业主'自筹;\"专项\""), false},
        {QString(), false},
    };
    // Grows with each accepted name, so a later case is checked against the earlier additions as
    // well.
    QStringList expected = stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        if (c.refused)
            messages.expect(ChannelExistsMessage(c.name));
        add(c.name);
        if (c.refused) {
            // The editor stays open with the text, ready to change or cancel.
            EXPECT_EQ(state(), QStringList({"取消新增", "on", "off", "on"}));
            EXPECT_EQ(w->Text1->text(), c.name);
            // Cancels the refused add, so that the next case starts from 新增 again.
            testsupport::click(w, "Command1");
        } else {
            expected << c.name;
        }
        EXPECT_EQ(stored(), expected);
        EXPECT_EQ(state(), QStringList({"新增", "off", "off", "off"}));
    }
    // Three fixture channels plus four accepted names make seven, and the last one is empty, so
    // the last row reads "7|".
    EXPECT_EQ(shown().last(), QString::number(expected.size()) + QStringLiteral("|"));
    EXPECT_TRUE(messages.done());
}

TEST_F(ChannelWindow, ARenameIsComparedWithEveryOtherRowAndLeavesTheSettingsAlone) {
    messages.expect(ChannelExistsMessage(QStringLiteral("Fund A")));
    rename(1, QStringLiteral("Fund A"));
    EXPECT_EQ(state(), QStringList({"新增", "on", "on", "on"}));

    // The name left unsaved is asked about before the editor moves: saved
    // and refused again, the editor stays; dropped, it moves.
    const QString question = QStringLiteral("资金渠道【物业专项维修资金】已修改，是否保存？");
    // The boxes are queued in the order they appear: the answer 是 starts the save, and the save
    // then meets the duplicate.
    messages.expect(question, MsgAnswer::Yes).expect(ChannelExistsMessage(QStringLiteral("Fund A")));
    testsupport::clickCell(w->MSFlexGrid1, 3, projects::kChannelName);
    EXPECT_EQ(w->Text1->text(), "Fund A");
    EXPECT_EQ(w->Text1->geometry().topLeft(),
              w->MSFlexGrid1->mapTo(w, w->MSFlexGrid1->cellRect(1, projects::kChannelName).topLeft()));
    // Answers the question raised by the cell click inside the next rename, which drops the
    // pending text on row 1 and moves to row 3.
    messages.expect(question, MsgAnswer::No);

    // Its own unchanged name is written again without a word.
    rename(3, QStringLiteral("Fund A"));
    EXPECT_EQ(state(), QStringList({"新增", "off", "off", "off"}));

    rename(2, QStringLiteral("业主 自筹"));
    EXPECT_EQ(stored(), QStringList({"物业专项维修资金", "业主 自筹", "Fund A"}));
    // The channel now has a space in its name, while the setting keeps the old text.
    EXPECT_EQ(settings(), QStringList({"业主自筹|660205"}));
    EXPECT_TRUE(messages.done());
}

// Another channel clicked over a rename: 是 stores it and opens the clicked
// channel, 否 drops it and opens the clicked one, 取消 stays; a refused save
// stays too. Where it stays, the highlight stays on the renamed row.
struct RenameLeft {
    const char* name;
    const char* typed;
    MsgAnswer answer;
    // Null when the save is not expected to be refused, otherwise the name quoted in the refusal.
    const char* refusal;
    QStringList stored;
    // Row where both editor and highlight must end: 3 if the click went through, 1 if the user
    // stays.
    int editorRow;
    const char* editorText;
};
// GoogleTest finds this overload and prints the case name instead of the struct's raw bytes.
void PrintTo(const RenameLeft& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds just the parameter, because the fixture already derives from
// GoogleTest's Test class.
class ChannelRenameLeft : public ChannelWindow, public ::testing::WithParamInterface<RenameLeft> {};

TEST_P(ChannelRenameLeft, TheClickGoesWhereClickedUnlessTheUserStays) {
    const RenameLeft& c = GetParam();
    // Boxes take the focus as real ones do.
    messages.takeFocusAsRealBoxes();
    testsupport::clickCell(w->MSFlexGrid1, 1, projects::kChannelName);
    testsupport::retypeText(w->Text1, QString::fromUtf8(c.typed));
    messages.expect(QStringLiteral("资金渠道【物业专项维修资金】已修改，是否保存？"), c.answer);
    if (c.refusal)
        messages.expect(ChannelExistsMessage(QString::fromUtf8(c.refusal)));
    testsupport::clickCell(w->MSFlexGrid1, 3, projects::kChannelName);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(stored(), c.stored);
    EXPECT_TRUE(w->Text1->isVisible());
    EXPECT_EQ(w->Text1->text(), QString::fromUtf8(c.editorText));
    EXPECT_EQ(w->Text1->geometry().topLeft(),
              w->MSFlexGrid1->mapTo(w, w->MSFlexGrid1->cellRect(c.editorRow, projects::kChannelName).topLeft()));
    EXPECT_EQ(w->MSFlexGrid1->row(), c.editorRow);
    // Where the editor stays on row 1 the typed name is still pending, so another click would ask
    // again.
    if (c.editorRow == 3) {
        // Nothing typed since: the next click asks nothing.
        testsupport::clickCell(w->MSFlexGrid1, 2, projects::kChannelName);
        EXPECT_EQ(w->Text1->text(), "业主自筹");
    }
}

// "Refused" types the name row 2 already holds. The case names become part of the test names, so
// they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Answers, ChannelRenameLeft,
    ::testing::Values(
        RenameLeft{"Saved", "专项资金", MsgAnswer::Yes, nullptr, {"专项资金", "业主自筹", "Fund A"}, 3, "Fund A"},
        RenameLeft{
            "Dropped", "专项资金", MsgAnswer::No, nullptr, {"物业专项维修资金", "业主自筹", "Fund A"}, 3, "Fund A"},
        RenameLeft{
            "Kept", "专项资金", MsgAnswer::Cancel, nullptr, {"物业专项维修资金", "业主自筹", "Fund A"}, 1, "专项资金"},
        RenameLeft{"Refused",
                   "业主自筹",
                   MsgAnswer::Yes,
                   "业主自筹",
                   {"物业专项维修资金", "业主自筹", "Fund A"},
                   1,
                   "业主自筹"}),
    [](const ::testing::TestParamInfo<RenameLeft>& p) { return std::string(p.param.name); });

TEST_F(ChannelWindow, ClicksWhileAddingAreIgnoredAndTheNewRowIsWhatIsSaved) {
    testsupport::click(w, "Command1");
    w->Text1->setText(QStringLiteral("政府补贴"));
    // No box is queued here: during an add, a click on another row neither asks nor moves the
    // editor.
    testsupport::clickCell(w->MSFlexGrid1, 1, projects::kChannelName);
    EXPECT_EQ(w->Text1->text(), "政府补贴");
    EXPECT_EQ(state(), QStringList({"取消新增", "on", "off", "on"}));
    testsupport::click(w, "Command2");
    EXPECT_EQ(stored(), QStringList({"物业专项维修资金", "业主自筹", "Fund A", "政府补贴"}));
}

TEST_F(ChannelWindow, DeleteAsksFirstThenRenumbersAndLeavesTheSettingsAlone) {
    const QString question = QStringLiteral("确定要删除资金渠道【业主自筹】吗?");
    messages.expect(question, MsgAnswer::No);
    testsupport::clickCell(w->MSFlexGrid1, 2, projects::kChannelName);
    testsupport::click(w, "Command3");
    EXPECT_EQ(stored().size(), 3);
    EXPECT_EQ(state(), QStringList({"新增", "on", "on", "on"}));

    messages.expect(question, MsgAnswer::Yes);
    // Answering 否 left row 2 open, so the second delete needs no new cell click.
    testsupport::click(w, "Command3");
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    EXPECT_EQ(stored(), QStringList({"物业专项维修资金", "Fund A"}));
    // Fund A moves from number 3 to 2, though its ID is still 9.
    EXPECT_EQ(shown(), QStringList({"1|物业专项维修资金", "2|Fund A"}));
    EXPECT_EQ(state(), QStringList({"新增", "off", "off", "off"}));
    EXPECT_EQ(settings(), QStringList({"业主自筹|660205"}));
}

TEST_F(ChannelWindow, ChangesMadeMeanwhileByAnotherUserAreNotOverwritten) {
    // A name saved by someone else since the list was read counts as taken.
    database.run(QStringLiteral("INSERT INTO 零星工程资金渠道 (渠道) VALUES ('政府补贴')"));
    messages.expect(ChannelExistsMessage(QStringLiteral("政府补贴")));
    add(QStringLiteral("政府补贴"));
    // The one match is the row inserted by SQL; the refused add wrote none.
    EXPECT_EQ(stored().count(QStringLiteral("政府补贴")), 1);
    // Ends the add, since cell clicks are ignored while one is open and the rename below starts
    // with such a click.
    testsupport::click(w, "Command1");

    // A channel deleted meanwhile is not brought back by a rename.
    database.run(QStringLiteral("DELETE FROM 零星工程资金渠道 WHERE ID = 9"));
    messages.expect(QStringLiteral("资金渠道【Fund A】已被删除，请核对！"));
    rename(3, QStringLiteral("Fund B"));
    // After the message the list has been read again: Fund A is gone and the other user's channel
    // takes row 3.
    EXPECT_EQ(shown(), QStringList({"1|物业专项维修资金", "2|业主自筹", "3|政府补贴"}));
    EXPECT_TRUE(messages.done());
}

TEST_F(ChannelWindow, TheMenuOpensOneWindowAndExitClosesIt) {
    client::InstallMenuCommands(*main);
    // SetUp has already opened the window, so a count of 1 means the menu clicks added no second
    // one.
    EXPECT_EQ(
        windowsAfterTwoMenuClicks(QStringLiteral("工程项目资金渠道设置"), QStringLiteral("frm工程项目资金渠道设置")),
        1);
    testsupport::click(w, "Command4");
    testsupport::settle();
    EXPECT_FALSE(app::isLoaded<frm工程项目资金渠道设置>());
}

}  // namespace
