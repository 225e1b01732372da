#include <gtest/gtest.h>

#include "db/query.h"
#include "repair/closing/closing_purchase.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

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

TEST(PurchaseRules, ANewItemNeedsNameSpecificationAndUnitInThatOrder) {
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

}  // namespace
