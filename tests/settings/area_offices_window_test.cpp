#include "settings/area_offices_window.h"

#include <functional>

#include "settings_fixture.h"

namespace {

using settings::frm区域对应管理处设置;
using settingstest::comboTexts;
using settingstest::listTexts;
using settingstest::rowsOf;

// Two areas; 001 already holds 翠湖花园 with the flag set and the closed
// 北岸新村; offices 9 and 10 show the order of codes of different lengths.
const char* kAreas = R"sql(
INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号, 终止日期) VALUES
  ('10', '十号院', '0202', NULL), ('9', '九号院', '0202', NULL);
INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001', '东区', 1), ('002', '西区', 2);
INSERT INTO 区域对应管理处 (区域码, 管理处码, 报修人指定维修人, CzyDH, updatedate) VALUES
  ('001', '01', 1, '1001', '2025-01-01 00:00:00'),
  ('001', '04', NULL, '1001', '2025-01-01 00:00:00');
)sql";

class AreaOffices : public settingstest::SettingsWindowTest {
protected:
    AreaOffices() : SettingsWindowTest(QString::fromUtf8(kAreas)) {}

    void SetUp() override {
        SettingsWindowTest::SetUp();
        w = open<frm区域对应管理处设置>();
    }

    frm区域对应管理处设置* w = nullptr;
    QComboBox* area() { return child<QComboBox>(w, "Combo1"); }
    QListWidget* offices() { return child<QListWidget>(w, "List1"); }
    QListWidget* assigned() { return child<QListWidget>(w, "List2"); }
    QCheckBox* flagBox() { return child<QCheckBox>(w, "Check3"); }

    // A click on the tick box of each entry of these codes.
    static void tick(QListWidget* list, const QStringList& codes) {
        for (const QString& entry : testsupport::listTexts(list))
            if (codes.contains(entry.section(' ', 0, 0)))
                testsupport::tickItem(list, entry);
    }
    static QStringList ticked(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                out << list->item(i)->text();
        return out;
    }
    QStringList pairs(const char* area) {
        return rowsOf("SELECT 管理处码, 报修人指定维修人 FROM 区域对应管理处 WHERE 区域码 = ? ORDER BY ID", {area});
    }
};

TEST_F(AreaOffices, OpensWithEveryAreaNothingChosenAndTheOfficesInForceShorterCodesFirst) {
    EXPECT_EQ(w->windowTitle(), "区域对应管理处设置");
    EXPECT_EQ(comboTexts(area()), QStringList({"001 东区", "002 西区"}));
    EXPECT_EQ(area()->currentIndex(), -1);
    EXPECT_EQ(listTexts(offices()),
              QStringList({"9 九号院", "01 翠湖花园", "02 金桂苑", "03 华茂商业广场", "10 十号院"}));
    EXPECT_EQ(assigned()->count(), 0);
    EXPECT_EQ(child<QLabel>(w, "Label2")->text(), "允许报修人指定维修人");
    EXPECT_EQ(button(w, "Command1")->text(), "<< 添加");
    EXPECT_EQ(button(w, "Command2")->text(), "移除 >>");

    // The closed office's pair is kept but not shown; a Null flag reads 0.
    area()->setCurrentIndex(0);
    EXPECT_EQ(listTexts(assigned()), QStringList({"01 翠湖花园 1"}));
    EXPECT_EQ(assigned()->currentRow(), 0);
    EXPECT_TRUE(ticked(assigned()).isEmpty());
    area()->setCurrentIndex(1);
    EXPECT_EQ(assigned()->count(), 0);
}

TEST_F(AreaOffices, AddingPairsEachTickedOfficeOnceAndKeepsTheTicks) {
    messages.expect("请勾选要添加的管理处!");
    button(w, "Command1")->click();
    tick(offices(), {"01", "02"});
    messages.expect("请选择区域!");
    button(w, "Command1")->click();
    EXPECT_EQ(w->focusWidget(), area());
    for (const platform::MsgRecord& r : messages.shown()) {
        EXPECT_EQ(r.title, "系统提示");
        EXPECT_EQ(r.icon, platform::MsgIcon::Information);
    }

    area()->setCurrentIndex(0);
    tick(offices(), {"10"});
    button(w, "Command1")->click();
    // 01 was there already: it is not added again.
    EXPECT_EQ(pairs("001"), QStringList({"01|1", "04|<null>", "02|<null>", "10|<null>"}));
    EXPECT_EQ(rowsOf("SELECT CzyDH, updatedate FROM 区域对应管理处 WHERE 区域码 = '001' AND 管理处码 = '10'"),
              QStringList({"1002|2026-03-18 10:20:30"}));
    EXPECT_EQ(listTexts(assigned()), QStringList({"01 翠湖花园 1", "02 金桂苑 0", "10 十号院 0"}));
    EXPECT_EQ(ticked(offices()).size(), 3);

    // An office of another area can join this one too.
    area()->setCurrentIndex(1);
    button(w, "Command1")->click();
    EXPECT_EQ(pairs("002"), QStringList({"01|<null>", "02|<null>", "10|<null>"}));
}

// An office that cannot be added takes back the ones added before it; the
// error is shown once the transaction is over.
TEST_F(AreaOffices, AnAddThatFailsHalfWayWritesNothing) {
    database.run(
        "CREATE TRIGGER 拒绝十号院 BEFORE INSERT ON 区域对应管理处 WHEN NEW.管理处码 = '10'"
        " BEGIN SELECT RAISE(ABORT, '拒绝'); END;");
    area()->setCurrentIndex(0);
    tick(offices(), {"02", "10"});
    expectNoLockWhileABoxIsUp();
    messages.expectPrefix("错误号: ");
    button(w, "Command1")->click();
    EXPECT_EQ(pairs("001"), QStringList({"01|1", "04|<null>"}));
    EXPECT_EQ(listTexts(assigned()), QStringList({"01 翠湖花园 1"}));
}

TEST_F(AreaOffices, TheFlagBoxWritesWhatTheUserSeesAndOnlyOnAClick) {
    // No area: the click leaves the box ticked and writes nothing.
    flagBox()->click();
    EXPECT_TRUE(flagBox()->isChecked());
    area()->setCurrentIndex(0);
    tick(offices(), {"02"});
    button(w, "Command1")->click();

    // Nothing ticked on the left list: the message, and the box is cleared.
    flagBox()->setChecked(false);
    messages.expect("请在已对应管理处列表中\n勾选允许管理处的报修人指定维修人员!");
    flagBox()->click();
    EXPECT_FALSE(flagBox()->isChecked());
    EXPECT_EQ(pairs("001"), QStringList({"01|1", "04|<null>", "02|<null>"}));

    // A ticking click sets the flags of the ticked pairs, and clearing the box
    // afterwards writes nothing more.
    tick(assigned(), {"02"});
    flagBox()->click();
    EXPECT_EQ(pairs("001"), QStringList({"01|1", "04|<null>", "02|1"}));
    EXPECT_FALSE(flagBox()->isChecked());
    EXPECT_EQ(listTexts(assigned()), QStringList({"01 翠湖花园 1", "02 金桂苑 1"}));
    EXPECT_TRUE(ticked(assigned()).isEmpty());

    // A box left ticked: the next click clears it, and clear is what is written.
    flagBox()->setChecked(true);
    tick(assigned(), {"01", "02"});
    flagBox()->click();
    EXPECT_EQ(pairs("001"), QStringList({"01|0", "04|<null>", "02|0"}));
    EXPECT_EQ(listTexts(assigned()), QStringList({"01 翠湖花园 0", "02 金桂苑 0"}));
}

TEST_F(AreaOffices, RemovingAsksOnceAndDeletesTheTickedPairsOnly) {
    button(w, "Command2")->click();  // no area: nothing at all
    area()->setCurrentIndex(0);
    messages.expect("请勾选要移除的管理处!");
    button(w, "Command2")->click();

    child<QCheckBox>(w, "Check2")->click();  // 全选
    EXPECT_EQ(ticked(assigned()).size(), 1);
    messages.expect("确认要移除勾选的区域对应管理处吗?", platform::MsgAnswer::No);
    button(w, "Command2")->click();
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(pairs("001").size(), 2);

    messages.expect("确认要移除勾选的区域对应管理处吗?", platform::MsgAnswer::Yes);
    button(w, "Command2")->click();
    // The closed office's pair cannot be reached here and stays.
    EXPECT_EQ(pairs("001"), QStringList({"04|<null>"}));
    EXPECT_EQ(assigned()->count(), 0);
}

// The assigned list comes back unticked after another area, an add, a
// removal or a flag written: its 全选 is not left ticked over it.
TEST_F(AreaOffices, SelectAllOfTheAssignedListClearsWhenItIsListedAgain) {
    auto* allAssigned = child<QCheckBox>(w, "Check2");
    const std::function<void()> relists[] = {
        [&] { area()->setCurrentIndex(1); },
        [&] {
            tick(offices(), {"02"});
            button(w, "Command1")->click();
        },
        [&] { flagBox()->click(); },
    };
    for (const auto& relist : relists) {
        area()->setCurrentIndex(0);
        allAssigned->click();
        ASSERT_TRUE(allAssigned->isChecked());
        ASSERT_FALSE(ticked(assigned()).isEmpty());
        relist();
        EXPECT_TRUE(ticked(assigned()).isEmpty());
        EXPECT_FALSE(allAssigned->isChecked());
    }
}

TEST_F(AreaOffices, SelectAllTicksAndClearsAndStaysClearOnAnEmptyList) {
    auto* all = child<QCheckBox>(w, "Check1");
    all->click();
    EXPECT_EQ(ticked(offices()).size(), 5);
    all->click();
    EXPECT_TRUE(ticked(offices()).isEmpty());
    auto* allAssigned = child<QCheckBox>(w, "Check2");
    allAssigned->click();  // nothing listed on the left yet
    EXPECT_FALSE(allAssigned->isChecked());
}

}  // namespace
