/*
 * Tests the lookups behind the material part of a closing: stock quantity and average price, the
 * material catalogue and its two trees, the warehouses of a department and the price list of an
 * office. Each case fills a fresh database and calls the repair functions directly, without a
 * form. The catalogue is read once into a list, and 材料列表 then puts categories and materials from
 * it into both trees and returns what it had to skip. MaterialTreeMessage turns that list into the
 * text for the user, empty when nothing was skipped.
 */
#include <gtest/gtest.h>

#include <QTreeWidgetItemIterator>

#include "platform/tree_view.h"
#include "repair/closing/closing_stock.h"
#include "support/fixed_clock.h"
#include "support/test_database.h"

namespace {

using repair::CatalogueMaterial;

// One receipt per line: warehouse, material, posted?, 数量, 领用, 单价, 统一采购.
struct ReceiptLine {
    // Texts and numbers are kept as SQL text and pasted in as they are, so 0.5 reaches the
    // database as written and a price can be NULL.
    const char* warehouse;
    const char* material;
    // False leaves 入库日期 NULL, which is what marks a receipt as not yet posted.
    bool posted;
    const char* quantity;
    const char* issued;
    const char* price;  // "NULL" for none
    int central;
};

// Gives each line a receipt of its own, numbered R1, R2 and so on. The number ties the detail row
// to its header, so header fields such as the warehouse can differ from line to line.
QString Receipts(const QList<ReceiptLine>& lines) {
    QString sql;
    int n = 0;
    for (const ReceiptLine& l : lines) {
        const QString no = QStringLiteral("R%1").arg(++n);
        sql += QStringLiteral(
                   "INSERT INTO KC入库单 (入库单编号, 仓库编号, 材料编号, 入库日期) VALUES ('%1', '%2', '%3', %4);")
                   .arg(no, QString::fromUtf8(l.warehouse), QString::fromUtf8(l.material),
                        l.posted ? QStringLiteral("'2026-01-05 09:00:00'") : QStringLiteral("NULL"));
        sql += QStringLiteral(
                   "INSERT INTO KC入库单详细 (入库单编号, 数量, 领用, 单价, 统一采购) VALUES ('%1', %2, %3, %4, %5);")
                   .arg(no, QString::fromUtf8(l.quantity), QString::fromUtf8(l.issued), QString::fromUtf8(l.price))
                   .arg(l.central);
    }
    return sql;
}

TEST(StockLookups, QuantityAndAveragePriceOfTheCountedLines) {
    // The price is weighted by what is left: 10 at 5 and 30 at 6 give 230 / 40 = 5.75. It is
    // rounded to three decimals, 11 / 7 to 1.571. An over-issued line lowers the quantity, 10 - 3
    // = 7, but stays out of the price. A missing price counts as 0 while its quantity still
    // counts, so 24 / 4 = 6.
    const struct {
        const char* name;
        QList<ReceiptLine> lines;
        double quantity, price;
    } cases[] = {
        {"none", {}, 0, 0},
        {"two prices", {{"01", "M", true, "10", "0", "5.00", 1}, {"01", "M", true, "40", "10", "6.00", 1}}, 40, 5.75},
        {"rounded", {{"01", "M", true, "3", "0", "1", 1}, {"01", "M", true, "4", "0", "2", 1}}, 7, 1.571},
        {"half", {{"01", "M", true, "0.5", "0", "10", 1}}, 0.5, 10},
        {"unposted and not central ignored",
         {{"01", "M", true, "2", "0", "3", 1},
          {"01", "M", false, "50", "0", "99", 1},
          {"01", "M", true, "50", "0", "99", 0}},
         2,
         3},
        {"other warehouse and material ignored",
         {{"01", "M", true, "2", "0", "3", 1},
          {"02", "M", true, "5", "0", "9", 1},
          {"01", "N", true, "5", "0", "9", 1}},
         2,
         3},
        {"over-issued lowers the quantity, not the price",
         {{"01", "M", true, "10", "0", "4", 1}, {"01", "M", true, "2", "5", "100", 1}},
         7,
         4},
        {"fully issued only", {{"01", "M", true, "5", "5", "4", 1}}, 0, 0},
        {"no unit price counts at 0",
         {{"01", "M", true, "1", "0", "NULL", 1}, {"01", "M", true, "3", "0", "8", 1}},
         4,
         6},
    };
    for (const auto& c : cases) {
        testsupport::TestDatabase db(Receipts(c.lines));
        const auto quantity = repair::查询当前库存(QStringLiteral("M"), QStringLiteral("01"));
        const auto price = repair::查询当前库存单价(QStringLiteral("M"), QStringLiteral("01"));
        // With nothing left both results are still valid and 0, so a missing stock is no error and
        // the average is never a division by zero.
        ASSERT_TRUE(quantity && price) << c.name;
        EXPECT_DOUBLE_EQ(*quantity, c.quantity) << c.name;
        EXPECT_DOUBLE_EQ(*price, c.price) << c.name;
    }
}

// Categories: 1 top (parent 0), 2 top (parent Null), 3 under 1, 5 under 4
// (listed before its parent), 4 under 2, 9 under the missing 8.
const char* const kCategories =
    "INSERT INTO KC材料分类 (ID, 上级类别ID, 分类名称, 级别) VALUES"
    " (1, 0, '水暖', 1), (2, NULL, '电气', 1), (3, 1, '管件', 2), (5, 4, '开关', 2), (4, 2, '灯具', 3),"
    " (9, 8, '孤儿', 2);";

// The two trees are filled in one call. The pointers from both() lead into this object, so it must
// outlive their use.
struct Trees {
    platform::KeyedTree one, three;
    QList<platform::KeyedTree*> both() { return {&one, &three}; }
};

// Collects the keys of the items drawn in the colour for ended materials, in tree order. The key
// is read from the item's user data, because the visible text holds code, name and model.
QList<QString> GreyKeys(platform::KeyedTree& tree) {
    QList<QString> keys;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->foreground(0).color() == QColor::fromRgb(repair::kEndedMaterialRgb))
            keys.append((*it)->data(0, Qt::UserRole).toString());
    return keys;
}

TEST(MaterialCatalogue, ReadsEveryMaterialInCodeOrderWithNullsAsBlanks) {
    {
        testsupport::TestDatabase db;
        // An empty table is a successful read with an empty list, which the test keeps apart from
        // a failed one.
        const auto empty = repair::读入材料();
        ASSERT_TRUE(empty);
        EXPECT_TRUE(empty->isEmpty());
    }
    testsupport::TestDatabase db(
        QStringLiteral("INSERT INTO KC材料设置 (材料编号, 材料名称, 规格型号, 计量单位, 所属类别ID, 终止) VALUES"
                       " ('B2', '角阀', NULL, NULL, NULL, 1), ('A1', '水龙头', 'DN15', '个', 3, 0);"));
    // B2 was inserted first, so A1 at the front shows that the order comes from the code and not
    // from the table.
    const auto catalogue = repair::读入材料();
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->size(), 2);
    const CatalogueMaterial& a = catalogue->at(0);
    const CatalogueMaterial& b = catalogue->at(1);
    EXPECT_EQ(QStringList({a.code, a.name, a.spec, a.unit}), QStringList({"A1", "水龙头", "DN15", "个"}));
    EXPECT_EQ(a.category, 3);
    EXPECT_FALSE(a.ended);
    // QString compares a null string equal to an empty one, so this accepts either for the NULL
    // columns. The NULL category becomes 0, which no category row uses as its ID.
    EXPECT_EQ(QStringList({b.code, b.name, b.spec, b.unit}), QStringList({"B2", "角阀", "", ""}));
    EXPECT_EQ(b.category, 0);
    EXPECT_TRUE(b.ended);
}

TEST(MaterialCatalogue, BothTreesHoldTheCategoriesAndMaterialsEndedOnesGrey) {
    testsupport::TestDatabase db(QString::fromUtf8(kCategories));
    const QList<CatalogueMaterial> catalogue = {
        {"A1", "水龙头", "DN15", "个", 3, false}, {"B2", "灯泡", "", "个", 4, true},
        {"C3", "无类", "x", "个", 0, false},      {"D4", "孤儿料", "x", "个", 9, false},
        {"E5", "开关面板", "86", "个", 5, false},
    };
    Trees t;
    // A leftover from an earlier fill, in the first tree alone; it must be gone afterwards, as a
    // new fill replaces the old content.
    t.one.addNode(QStringLiteral("Sold"), {}, QStringLiteral("stale"));
    const auto skipped = repair::材料列表(t.both(), catalogue);
    ASSERT_TRUE(skipped);
    for (platform::KeyedTree* tree : t.both()) {
        // Category keys are S and the ID, material keys C and the code. The letters keep the two
        // apart when an ID and a code have the same digits. Parent 0 and parent NULL both mean a
        // top category.
        EXPECT_EQ(tree->childKeys(), QStringList({"S1", "S2"}));
        EXPECT_EQ(tree->childKeys(QStringLiteral("S1")), QStringList({"S3"}));
        EXPECT_EQ(tree->childKeys(QStringLiteral("S2")), QStringList({"S4"}));
        // Category 5 is listed before its parent 4 and still ends up beneath it, so the fill can't
        // depend on the row order. Subcategories stand before the materials.
        EXPECT_EQ(tree->childKeys(QStringLiteral("S4")), QStringList({"S5", "CB2"}));
        EXPECT_EQ(tree->childKeys(QStringLiteral("S5")), QStringList({"CE5"}));
        EXPECT_EQ(tree->text(QStringLiteral("CA1")), QStringLiteral("A1 水龙头<DN15>"));
        EXPECT_EQ(tree->text(QStringLiteral("CB2")), QStringLiteral("B2 灯泡<>"));
        EXPECT_FALSE(tree->contains(QStringLiteral("CC3")));  // in no category
        EXPECT_FALSE(tree->contains(QStringLiteral("S9")));
        EXPECT_FALSE(tree->contains(QStringLiteral("Sold")));
        EXPECT_EQ(GreyKeys(*tree), QList<QString>({"CB2"}));
    }
    // Just the first of the two trees opens its top categories.
    EXPECT_TRUE(t.one.isExpanded(QStringLiteral("S1")));
    EXPECT_FALSE(t.three.isExpanded(QStringLiteral("S1")));
    // The orphan category is the one thing reported.
    ASSERT_EQ(skipped->size(), 1);
    // Category 9 names a parent that doesn't exist and is left out. D4 in that category and C3 in
    // none are dropped without a report.
    EXPECT_EQ(repair::MaterialTreeMessage(*skipped),
              QStringLiteral("错误号：35601；错误描述：材料类别 9（孤儿）的上级类别 8 不存在"));

    // The search goes by the material key in the tree, so it finds what the tree shows and not all
    // that the catalogue holds.
    EXPECT_TRUE(repair::材料查询(t.one, QStringLiteral("A1")));
    EXPECT_FALSE(repair::材料查询(t.one, QStringLiteral("a1")));  // letter case counts
    EXPECT_FALSE(repair::材料查询(t.one, QStringLiteral("1")));   // "S1" is a category
    EXPECT_FALSE(repair::材料查询(t.one, QStringLiteral("C3")));  // in the catalogue, not the tree
}

TEST(MaterialCatalogue, ADuplicateMaterialIsReportedOnceAndTheRestStillGoesIn) {
    testsupport::TestDatabase db(QString::fromUtf8(kCategories));
    const QList<CatalogueMaterial> catalogue = {{"A1", "水龙头", "", "个", 1, false},
                                                {"A1", "水龙头二", "", "个", 1, false},
                                                {"Z9", "后来的", "", "个", 1, false}};
    Trees t;
    const auto skipped = repair::材料列表(t.both(), catalogue);
    ASSERT_TRUE(skipped);
    // The first A1 keeps its place and name, the second is skipped, and Z9 after it must still
    // arrive: one bad row doesn't end the fill.
    EXPECT_EQ(t.three.childKeys(QStringLiteral("S1")), QStringList({"S3", "CA1", "CZ9"}));
    EXPECT_EQ(t.three.text(QStringLiteral("CA1")), QStringLiteral("A1 水龙头<>"));
    // Though two trees were filled, each problem appears once. The reports are joined by a line
    // break, with the category first.
    EXPECT_EQ(repair::MaterialTreeMessage(*skipped),
              QStringLiteral("错误号：35601；错误描述：材料类别 9（孤儿）的上级类别 8 不存在\n材料编号 A1 重复"));
}

TEST(MaterialCatalogue, AnEmptyCatalogueLeavesCategoriesOnlyAndNoCategoriesNoNodes) {
    {
        testsupport::TestDatabase db(QString::fromUtf8(kCategories));
        Trees t;
        ASSERT_TRUE(repair::材料列表(t.both(), {}));
        // Six category rows less the orphan 9 leave five nodes.
        EXPECT_EQ(t.one.nodeCount(), 5);
        for (const QString& key : t.one.keys())
            EXPECT_TRUE(key.startsWith(QLatin1Char('S'))) << key.toStdString();
    }
    testsupport::TestDatabase db;
    Trees t;
    // Without categories the material has no node to hang under. That isn't reported, so the
    // message stays empty and both trees too.
    const auto skipped = repair::材料列表(t.both(), {{"A1", "水龙头", "", "个", 1, false}});
    ASSERT_TRUE(skipped);
    EXPECT_TRUE(skipped->isEmpty());
    EXPECT_EQ(t.one.nodeCount() + t.three.nodeCount(), 0);
    EXPECT_TRUE(repair::MaterialTreeMessage(*skipped).isEmpty());
}

TEST(Warehouses, OnlyThoseServingTheDepartmentInCodeOrder) {
    testsupport::TestDatabase db(QStringLiteral(
        "INSERT INTO KC仓库设置 (仓库编号, 仓库名称) VALUES ('02', '东仓'), ('01', '西仓'), ('03', '中心仓');"
        "INSERT INTO KC仓库对应服务部门 (仓库编号, 部门编号) VALUES ('02', 'D1'), ('01', 'D1'), ('03', 'D2');"));
    // 02 was inserted before 01, and the list is still in code order. Each entry is code, space
    // and name.
    EXPECT_EQ(repair::仓库列表(QStringLiteral("D1")).valueOr({}), QStringList({"01 西仓", "02 东仓"}));
    // The fallback "x" makes a failed read differ from a department without warehouses, which
    // gives an empty list.
    EXPECT_EQ(repair::仓库列表(QStringLiteral("D9")).valueOr({"x"}), QStringList());
}

TEST(OfficePrices, OnlyTheOfficesRowsValidTodayAreLoaded) {
    // Validity goes by the day and not the time. At 15:30, a row that starts today at 18:00 is
    // already valid, and one that ends today at 23:00 no longer is: the start day counts, the end
    // day doesn't. A row without a start is left out, and one without an end stays open.
    testsupport::FixedClock clock(QStringLiteral("2026-03-10 15:30:00"));
    testsupport::TestDatabase db(QStringLiteral(
        "INSERT INTO PG有偿服务材料牌价 (管理处, 材料编号, 材料名称, 单位, 计价方式, 牌价, 执行日期, 终止日期) VALUES"
        " ('01', 'open', '甲', '个', '固定牌价', 8, '2025-01-01 00:00:00', NULL),"
        " ('01', 'starts today', '乙', '米', '按采购价*比例', 1.2, '2026-03-10 18:00:00', NULL),"
        " ('01', 'ends tomorrow', '丙', '个', '固定牌价', 3, '2025-01-01 00:00:00', '2026-03-11 00:00:00'),"
        " ('01', 'ends today', '丁', '个', '固定牌价', 4, '2025-01-01 00:00:00', '2026-03-10 23:00:00'),"
        " ('01', 'starts tomorrow', '戊', '个', '固定牌价', 5, '2026-03-11 00:00:00', NULL),"
        " ('01', 'no start', '己', '个', '固定牌价', 6, NULL, NULL),"
        " ('02', 'other office', '庚', '个', '固定牌价', 7, '2025-01-01 00:00:00', NULL);"));
    const auto prices = repair::读入材料牌价(QStringLiteral("01"));
    ASSERT_TRUE(prices);
    QStringList codes;
    for (const repair::OfficePrice& p : *prices)
        codes.append(p.code);
    // Sorted here so that the test doesn't depend on the order in which the rows are read.
    codes.sort();
    EXPECT_EQ(codes, QStringList({"ends tomorrow", "open", "starts today"}));

    const repair::OfficePrice* factor = repair::FindOfficePrice(*prices, QStringLiteral("starts today"));
    ASSERT_NE(factor, nullptr);
    // The price is kept as text, because its meaning depends on the method: here 1.2 is a factor
    // on the purchase price and not an amount.
    EXPECT_EQ(QStringList({factor->name, factor->unit, factor->method, factor->price}),
              QStringList({"乙", "米", "按采购价*比例", "1.2"}));
    // A code that was not loaded gives a null pointer, so a caller has to test the result before
    // using it.
    EXPECT_EQ(repair::FindOfficePrice(*prices, QStringLiteral("ends today")), nullptr);
    // The fallback holds one blank row, so a failed read would not pass as an empty list.
    EXPECT_TRUE(repair::读入材料牌价(QStringLiteral("99")).valueOr({{}}).isEmpty());
}

}  // namespace
