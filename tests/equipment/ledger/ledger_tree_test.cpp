// The placement of the ledger tree's nodes, worked out on the rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "equipment/ledger/ledger_images.h"
#include "equipment/ledger/ledger_tree.h"

namespace {

using equipment::CategoryRow;
using equipment::LedgerEquipment;
using equipment::LedgerNode;

// "key<parent" per node in the planned order, with "*" for sub-equipment.
QStringList Shape(const QList<LedgerNode>& nodes) {
    // The order of the list counts as much as the parents: a node has to come after the one it
    // hangs under. The root has no parent and reads "ROOT<".
    QStringList out;
    for (const LedgerNode& n : nodes)
        out << n.key + QLatin1Char('<') + n.parentKey + (n.picture == equipment::kSubEquipmentPicture ? "*" : "");
    return out;
}

// The second row carries trailing blanks in its code and its parent's code, yet must still give
// T0101 under T01.
const QList<CategoryRow> kCategories = {{"01", "机电", "", true, 0, ""}, {"0101 ", "电梯", "01 ", false, 1, ""}};

TEST(LedgerTree, AChainNestsWhateverOrderTheRowsComeIn) {
    QList<LedgerEquipment> rows = {
        {"A", "主机", "0101", "", false}, {"B", "电机", "0101", "A", false}, {"C", "制动器", "0101", "B", false}};
    // next_permutation ends at the last order, so starting from the sorted one is what makes it
    // pass through all of them.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
    int orders = 0;
    do {
        ++orders;
        EXPECT_EQ(Shape(equipment::PlanLedgerTree(kCategories, rows)),
                  QStringList({"ROOT<", "T01<ROOT", "T0101<T01", "SA<T0101", "SB<SA*", "SC<SB*"}))
            << rows[0].code.toStdString() << rows[1].code.toStdString() << rows[2].code.toStdString();
    } while (
        std::next_permutation(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.code < b.code; }));
    // Three pieces have 3! = 6 orders; fewer would mean the loop had skipped some.
    EXPECT_EQ(orders, 6);
}

// A piece that names a parent keeps the sub-equipment picture ("*") even where it ends up under
// its category. A type the categories do not match, blanks included, drops the piece.
TEST(LedgerTree, PiecesThatCannotNestStayUnderTheirCategory) {
    struct Case {
        const char* what;
        QList<LedgerEquipment> rows;
        QStringList shape;
    } cases[] = {
        {"a parent of another department",
         {{"K", "摄像机", "0101", "H", false}},
         {"ROOT<", "T01<ROOT", "T0101<T01", "SK<T0101*"}},
        {"its own parent", {{"S", "自身", "0101", "S", false}}, {"ROOT<", "T01<ROOT", "T0101<T01", "SS<T0101*"}},
        // From the last to the first: Q moves under P, then P would go under its own child.
        {"a cycle",
         {{"P", "甲", "0101", "Q", false}, {"Q", "乙", "0101", "P", false}},
         {"ROOT<", "T01<ROOT", "T0101<T01", "SP<T0101*", "SQ<SP*"}},
        {"an unknown category", {{"Z", "孤儿", "77", "", false}}, {"ROOT<", "T01<ROOT", "T0101<T01"}},
        {"a category stored with its blanks", {{"W", "设备", "0101 ", "", false}}, {"ROOT<", "T01<ROOT", "T0101<T01"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shape(equipment::PlanLedgerTree(kCategories, c.rows)), c.shape) << c.what;
}

TEST(LedgerTree, CategoriesWithoutAPlacedParentAreLeftOutWithEverythingUnderThem) {
    const QList<CategoryRow> categories = {
        {"01", "机电", "", true, 0, ""}, {"99", "孤儿", "98", false, 1, ""}, {"9901", "孤儿下", "99", false, 2, ""}};
    // E hangs on 9901, which hangs on 99, whose parent 98 does not exist: all three vanish. F
    // shows that the rest is still placed.
    const QList<LedgerEquipment> rows = {{"E", "设备", "9901", "", true}, {"F", "设备", "01", "", true}};
    const QList<LedgerNode> nodes = equipment::PlanLedgerTree(categories, rows);
    EXPECT_EQ(Shape(nodes), QStringList({"ROOT<", "T01<ROOT", "SF<T01"}));
    EXPECT_TRUE(nodes.last().scrapped);
    EXPECT_EQ(nodes.last().text, "F 设备");
}

}  // namespace
