/*
 * Tests the purchase request of a closing, first the plain rules for amounts, name search and new
 * items, then the insert of a temporary material, then the panel itself worked by clicks and
 * typing. In the panel a request is started with Command35, an entry opened with Command30 and
 * taken into the grid with Command43. The recorded material number links the steps: picking from
 * the tree or adding a new item sets it, and typing in the name clears it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "db/query.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "repair/closing/closing_purchase.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

// Each text counts as the number it begins with, blanks left out: "3元" is 3 and gives 4.5 with
// 1.5, "1 2" is 12 and gives 120 with 10. A text without a leading number is 0. For 0.1 x 0.2 the
// result must read 0.02, without the tail that binary floating point would add.
TEST(PurchaseRules, TheAmountMultipliesTheNumbersTheTextsBeginWith) {
    const struct {
        const char* price;
        const char* quantity;
        const char* amount;
    } cases[] = {
        {"12.5", "2", "25"},   {"abc", "2", "0"}, {"", "", "0"},        {"0.1", "0.2", "0.02"},
        {"3元", "1.5", "4.5"}, {"-2", "3", "-6"}, {"1 2", "10", "120"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::PurchaseAmount(QString::fromUtf8(c.price), QString::fromUtf8(c.quantity)),
                  QString::fromUtf8(c.amount))
            << c.price << " x " << c.quantity;
}

// The pattern may match anywhere in the name. `#` is one digit, `?` one character, `*` a run of
// characters, `[...]` one of those listed and `[!...]` one that is not. So "2?0" finds "220" but
// not "2V", where nothing is left for the 0. Dots, round brackets and plus signs are plain text,
// and an empty text fits every name.
TEST(PurchaseRules, TheNameSearchReadsTheTypedTextAsAPattern) {
    const struct {
        const char* name;
        const char* typed;
        bool matches;
    } cases[] = {
        {"水龙头", "水", true},       {"冷水管", "水", true},         {"电线", "水", false},
        {"PPR管", "ppr", false},  // letter case counts
        {"DN20 阀门", "DN#0", true},  {"DNx0 阀门", "DN#0", false},   {"灯泡 220V", "2?0", true},
        {"灯泡 2V", "2?0", false},    {"水龙头", "水*头", true},      {"水龙头", "[冷热]水", false},
        {"冷水管", "[冷热]水", true}, {"冷水管", "[!冷热]水", false}, {"A3 纸", "[A-C]3", true},
        {"D3 纸", "[A-C]3", false},   {"[型号 A", "[型号", true},  // an unclosed "[" is itself
        {"型号 A", "[型号", false},   {"a.b(c)", ".b(", true},        {"a+b", "a+b", true},
        {"任何", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::NameMatches(QString::fromUtf8(c.name), QString::fromUtf8(c.typed)), c.matches)
            << c.name << " / " << c.typed;
}

// Just the first gap is reported. A blank counts as filled in, so " " for model and unit passes.
TEST(PurchaseRules, ANewItemNeedsNameModelAndUnitInThatOrder) {
    const struct {
        const char* name;
        const char* spec;
        const char* unit;
        const char* refusal;
    } cases[] = {
        {"", "", "", "请输入物品名称"},
        {"阀门", "", "", "请输入物品规格型号"},
        {"阀门", "DN20", "", "请输入物品计量单位"},
        {"阀门", " ", " ", ""},
        {"阀门", "DN20", "个", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            repair::NewItemRefusal(QString::fromUtf8(c.name), QString::fromUtf8(c.spec), QString::fromUtf8(c.unit)),
            QString::fromUtf8(c.refusal))
            << c.name << "/" << c.spec << "/" << c.unit;
}

// The next serial is the largest one plus 1, with NULL left out: 41 and 7 give 42. If the number
// built from it is already taken, here by a row without a serial, the count moves on to 43.
TEST(TemporaryMaterials, TakeTheNextFreeSerialAfterTheLargest) {
    const struct {
        const char* fixture;
        const char* number;
        qint64 serial;
    } cases[] = {
        {"", "临时-00000001", 1},
        {"INSERT INTO KC材料设置 (材料编号, 流水号) VALUES ('M1', 41), ('M2', NULL), ('M3', 7);", "临时-00000042", 42},
        {"INSERT INTO KC材料设置 (材料编号, 流水号) VALUES ('M1', 41), ('临时-00000042', NULL);", "临时-00000043", 43},
    };
    for (const auto& c : cases) {
        testsupport::TestDatabase db(QString::fromUtf8(c.fixture));
        const auto added = repair::AddTemporaryMaterial(QStringLiteral("it's \"阀\";"), QStringLiteral("DN20;'"),
                                                        QStringLiteral("个"));
        ASSERT_TRUE(added) << c.fixture;
        EXPECT_EQ(added->number, QString::fromUtf8(c.number)) << c.fixture;
        EXPECT_EQ(added->serial, c.serial) << c.fixture;
        EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT 材料名称, 规格型号, 计量单位, 流水号, 终止, 所属类别ID"
                                                     " FROM KC材料设置 WHERE 材料编号 = ?"),
                                      {added->number}),
                  QStringList{QStringLiteral("it's \"阀\";|DN20;'|个|%1|0|<null>").arg(c.serial)})
            << c.fixture;
    }
}

QStringList Catalogue(const repair::PurchasePanel& panel) {
    QStringList items;
    for (const repair::PurchaseMaterial& m : panel.catalogue())
        items << m.code;
    return items;
}

struct PanelHost {
    QWidget window;
    // Needs `window` declared above it, since members are initialised in the order of their
    // declaration. The window is its parent and deletes it.
    repair::PurchasePanel* panel = new repair::PurchasePanel(&window);
    PanelHost() {
        window.resize(1000, 700);
        panel->setCatalogue({{"0101", "水龙头", "DN15"}, {"0102", "冷水管", "PPR 20"}, {"0201", "电线", "BV2.5"}});
        panel->TreeView3->addNode(QStringLiteral("S1"), {}, QStringLiteral("水暖"));
        panel->TreeView3->addNode(QStringLiteral("C0102"), QStringLiteral("S1"), QStringLiteral("0102 冷水管<PPR 20>"));
        panel->setWarehouses({QStringLiteral("01 一号仓库"), QStringLiteral("02 二号仓库")});
        window.show();
        panel->showCentred();
    }
};

TEST(PurchasePanel, ItemsAreAddedFromTheEntryAfterANewRequest) {
    PanelHost h;
    repair::PurchasePanel& p = *h.panel;
    EXPECT_FALSE(p.Command30->isEnabled());
    testsupport::retypeText(p.Text12, QStringLiteral("旧"));
    testsupport::setTicked(p.Check5[1]);
    p.Command35->click();
    // The header counts as a row, so 1 means an empty grid, and the 4 at the end of the test means
    // three items.
    EXPECT_EQ(p.MSFlexGrid4->rows(), 1);
    EXPECT_TRUE(p.Text12->text().isEmpty());
    EXPECT_FALSE(p.Check5[1]->isChecked());
    EXPECT_TRUE(p.Command29->isEnabled());
    p.Command30->click();
    EXPECT_TRUE(p.Picture12->isVisible());

    // An empty entry: amount 0, the rest empty.
    p.Command43->click();
    EXPECT_FALSE(p.Picture12->isVisible());
    EXPECT_EQ(testsupport::gridRows(p.MSFlexGrid4, repair::kPurchaseColRemark), QStringList{"1|||||||0||"});

    // Picked from the tree: name, 规格型号 and number; the unit stays.
    p.Command30->click();
    // Entered before the pick, which has no unit to offer and must leave this one alone.
    testsupport::retypeText(p.Text14[2], QStringLiteral("米"));
    p.Command41->click();
    EXPECT_TRUE(p.TreeView3->isVisible());
    testsupport::clickNode(p.TreeView3, QStringLiteral("S1"));
    EXPECT_TRUE(p.Text14[0]->text().isEmpty());
    testsupport::clickNode(p.TreeView3, QStringLiteral("C0102"));
    EXPECT_FALSE(p.TreeView3->isVisible());
    EXPECT_FALSE(p.List4->isVisible());
    EXPECT_EQ(p.RecordedMaterial(), QStringLiteral("0102"));
    testsupport::retypeText(p.Text14[3], QStringLiteral("12.5"));
    testsupport::retypeText(p.Text14[4], QStringLiteral("2"));
    testsupport::retypeText(p.Text14[5], QStringLiteral("供应商's;\"甲\""));
    testsupport::retypeText(p.Text14_6, QStringLiteral("急用"));
    p.Command43->click();
    EXPECT_EQ(testsupport::gridRows(p.MSFlexGrid4, repair::kPurchaseColRemark).value(1),
              QStringLiteral("2|0102|冷水管|PPR 20|米|12.5|2|25|供应商's;\"甲\"|急用"));

    // Typing after a pick forgets the number.
    p.Command30->click();
    // The entry still holds model, unit and quantity of the last item, which go into row 3 as they
    // are. The changed name no longer stands for 0102, so the number column is empty, and the
    // price 元 begins with no number, so the amount is 0.
    testsupport::retypeText(p.Text14[0], QStringLiteral("冷水管 新"));
    testsupport::retypeText(p.Text14[3], QStringLiteral("元"));
    p.Command43->click();
    EXPECT_EQ(testsupport::gridRows(p.MSFlexGrid4, repair::kPurchaseColAmount).value(2),
              QStringLiteral("3||冷水管 新|PPR 20|米|元|2|0"));

    // Closing and opening again keeps the rows.
    p.Command32->click();
    p.showCentred();
    EXPECT_EQ(p.MSFlexGrid4->rows(), 4);
}

TEST(PurchasePanel, TheNameSearchListsMatchesOnlyForTypedText) {
    PanelHost h;
    repair::PurchasePanel& p = *h.panel;
    p.Command35->click();
    p.Command30->click();
    testsupport::retypeText(p.Text14[0], QStringLiteral("水"));
    EXPECT_TRUE(p.List4->isVisible());
    EXPECT_EQ(testsupport::listTexts(p.List4), (QStringList{"0101 水龙头", "0102 冷水管"}));
    // No catalogue name fits the longer text, so the list closes rather than staying open empty.
    p.Text14[0]->insert(QStringLiteral("泥"));
    EXPECT_FALSE(p.List4->isVisible());
    p.Command41->click();
    testsupport::clickNode(p.TreeView3, QStringLiteral("C0102"));
    // As a pattern the empty text would fit the whole catalogue, so the panel has to keep the list
    // shut itself. Clearing the name also drops the number of the pick.
    p.Text14[0]->clear();
    EXPECT_FALSE(p.List4->isVisible());
    EXPECT_TRUE(p.RecordedMaterial().isEmpty());
}

TEST(PurchasePanel, TheWarehouseArrowTogglesItsListAndAPickFillsTheBox) {
    PanelHost h;
    repair::PurchasePanel& p = *h.panel;
    EXPECT_FALSE(p.Command38->isVisible());
    p.Command35->click();
    EXPECT_TRUE(p.Command38->isVisible());
    p.Command38->click();
    EXPECT_TRUE(p.List3->isVisible());
    // `bottom()` is the last pixel row inside the list, so the one after it must be where the box
    // starts: the list sits directly above Text12. `mapTo` gives the box's top in panel
    // coordinates.
    EXPECT_EQ(p.List3->geometry().bottom() + 1, p.Text12->mapTo(&p, QPoint(0, 0)).y());
    p.Command38->click();
    EXPECT_FALSE(p.List3->isVisible());
    p.Command38->click();
    testsupport::clickItem(&h.window, "List3", QStringLiteral("02 二号仓库"));
    EXPECT_EQ(p.Text12->text(), QStringLiteral("02 二号仓库"));
    EXPECT_FALSE(p.List3->isVisible());
}

TEST(PurchasePanel, ANewItemIsCheckedThenAddedAsATemporaryMaterialAndHandedToTheEntry) {
    testsupport::TestDatabase db(QStringLiteral("INSERT INTO KC材料设置 (材料编号, 流水号) VALUES ('M1', 41);"));
    PanelHost h;
    repair::PurchasePanel& p = *h.panel;
    testsupport::ScriptedMessages messages;
    // One more field is filled in before each further click, so each box names the next gap. The
    // fourth click finds no gap, and no box is scripted for it.
    messages.expect(QStringLiteral("请输入物品名称"))
        .expect(QStringLiteral("请输入物品规格型号"))
        .expect(QStringLiteral("请输入物品计量单位"));
    p.Command40->click();
    testsupport::retypeText(p.Text15[0], QStringLiteral("阀门"));
    p.Command40->click();
    testsupport::retypeText(p.Text15[1], QStringLiteral("DN20"));
    p.Command40->click();
    EXPECT_TRUE(messages.done());
    testsupport::retypeText(p.Text15[2], QStringLiteral("个"));
    p.Command40->click();
    EXPECT_EQ(p.RecordedMaterial(), QStringLiteral("临时-00000042"));
    EXPECT_EQ(p.Text14[0]->text(), QStringLiteral("阀门"));
    EXPECT_EQ(p.Text14[2]->text(), QStringLiteral("个"));
    // The name was filled in by the panel, not typed, so it must not open the search list.
    EXPECT_FALSE(p.List4->isVisible());
    // The new material joins the loaded catalogue at its end, after the three from the host.
    EXPECT_EQ(Catalogue(p).last(), QStringLiteral("临时-00000042"));
}

}  // namespace
