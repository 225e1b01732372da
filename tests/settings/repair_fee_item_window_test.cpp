/*
 * Tests the window that marks one fee item as the counterpart of the repair fee. The fixture
 * inserts rows and opens the window; the tests click an entry, answer the question and read the
 * marks back from SetupSFXM. Confirming sets the chosen row to 1 and the others to 0, while a No
 * or a row deleted in the meantime leaves the marks as they were.
 */
#include "settings/repair_fee_item_window.h"
#include "settings/reference_routines.h"
#include "settings_fixture.h"

namespace {

using platform::MsgAnswer;
using settings::frm维修费对应收费项目设置;
using settingstest::listTexts;
using settingstest::rowsOf;

// Codes of several lengths; two rows carry a mark (2 and 1), one a Null.
const char* kItems = R"sql(
INSERT INTO SetupSFXM (ID, DH, XM, 对应科目, 维修费对应) VALUES
  (1, '10', '代收水电费', '220201', 2), (2, '2', '停车服务费', '605102', NULL),
  (3, '9A', '有偿维修''服务费', '600102', 1), (4, '01', '物业服务费', '600101', 0);
)sql";

class RepairFeeItem : public settingstest::SettingsWindowTest {
protected:
    // The rows come in as a parameter so that a derived fixture can start from other marks; they
    // must be known before SetUp opens the window.
    explicit RepairFeeItem(const char* fixture = kItems) : SettingsWindowTest(QString::fromUtf8(fixture)) {}

    void SetUp() override {
        SettingsWindowTest::SetUp();
        w = open<frm维修费对应收费项目设置>();
    }

    frm维修费对应收费项目设置* w = nullptr;
    QListWidget* list() { return child<QListWidget>(w, "List1"); }
    QLineEdit* chosen() { return child<QLineEdit>(w, "Text1"); }
    void clickEntry(int row) {
        // A real mouse click, aimed at the middle of the entry in viewport coordinates, so that it
        // takes the same path as a user's.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(row)).center());
    }
    // Ordered by ID, hence 10, 2, 9A, 01, which is not the order of the list.
    QStringList marks() { return rowsOf("SELECT DH, 维修费对应 FROM SetupSFXM ORDER BY ID"); }
};

TEST_F(RepairFeeItem, ListsShorterCodesFirstAndConfirmingLeavesExactlyOneMark) {
    EXPECT_EQ(w->windowTitle(), "维修费对应收费项目设置");
    EXPECT_EQ(child<QLabel>(w, "Label1")->text(), "对应项目");
    EXPECT_EQ(listTexts(list()), QStringList({"2 停车服务费", "01 物业服务费", "10 代收水电费", "9A 有偿维修'服务费"}));
    // Several rows marked: the box ends with the last of them, and that entry is the one chosen.
    EXPECT_EQ(chosen()->text(), "9A 有偿维修'服务费");
    EXPECT_EQ(list()->selectedItems(), QList<QListWidgetItem*>({list()->item(3)}));

    messages.expect("确认维修费对应收费项目为9A 有偿维修'服务费?", MsgAnswer::Yes);
    button(w, "Command1")->click();
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    EXPECT_EQ(messages.shown().last().title, platform::programTitle());
    // The old 2 and the Null have become 0 as well: confirming rewrites the other rows too, not
    // just the one marked before.
    EXPECT_EQ(marks(), QStringList({"10|0", "2|0", "9A|1", "01|0"}));

    clickEntry(0);
    EXPECT_EQ(chosen()->text(), "2 停车服务费");
    messages.expect("确认维修费对应收费项目为2 停车服务费?", MsgAnswer::No);
    button(w, "Command1")->click();
    EXPECT_EQ(marks(), QStringList({"10|0", "2|0", "9A|1", "01|0"}));
    messages.expect("确认维修费对应收费项目为2 停车服务费?", MsgAnswer::Yes);
    button(w, "Command1")->click();
    EXPECT_EQ(marks(), QStringList({"10|0", "2|1", "9A|0", "01|0"}));
    // The window stays as it is.
    EXPECT_EQ(listTexts(list()).size(), 4);
}

TEST_F(RepairFeeItem, AChoiceWhoseRowIsGoneLeavesTheMarkWhereItWas) {
    clickEntry(1);
    // The row vanishes after its entry was clicked, so the window still holds a choice whose
    // update finds no row.
    database.run("DELETE FROM SetupSFXM WHERE ID = 4;");
    expectNoLockWhileABoxIsUp();
    messages.expect("确认维修费对应收费项目为01 物业服务费?", MsgAnswer::Yes);
    messages.expect(settings::kRecordGone);
    button(w, "Command1")->click();
    // Neither update stays: the marks are those of before.
    EXPECT_EQ(marks(), QStringList({"10|2", "2|<null>", "9A|1"}));
}

class RepairFeeItemUnmarked : public RepairFeeItem {
protected:
    RepairFeeItemUnmarked()
        : RepairFeeItem(
              "INSERT INTO SetupSFXM (DH, XM, 维修费对应) VALUES ('05', '有偿维修服务费', 0), ('01', '物业服务费', 0);") {
    }
};

TEST_F(RepairFeeItemUnmarked, AsksForAChoiceUntilAnEntryIsClicked) {
    EXPECT_EQ(chosen()->text(), "");
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    messages.expect("请选择维修费对应收费项目");
    button(w, "Command1")->click();
    EXPECT_EQ(messages.shown().last().title, platform::programTitle());
    // Row 1 is 05: codes of equal length sort by their text, so 01 comes first.
    clickEntry(1);
    messages.expect("确认维修费对应收费项目为05 有偿维修服务费?", MsgAnswer::Yes);
    button(w, "Command1")->click();
    EXPECT_EQ(marks(), QStringList({"05|1", "01|0"}));
}

}  // namespace
