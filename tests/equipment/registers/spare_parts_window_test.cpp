// 设备备品备件管理: the trees it opens on, the checks before a new entry, the
// amount rule, saving, changing and deleting spare parts.
#include "equipment/registers/spare_parts_window.h"

#include "client/menu_commands.h"
#include "db/query.h"
#include "registers_fixture.h"

namespace registers_test {
namespace {

using equipment::frm设备备品备件管理;
using platform::MsgAnswer;
using testsupport::rowsOf;

// The pump E01 has one spare part, the motor none.
const QString kParts = QStringLiteral(
    "INSERT INTO 设备备品备件 (ID, 部门编号, 设备编号, 名称, 规格型号, 数量, 单价, 金额, 生产厂家, 存放地点, 保管人, 备注)"
    " VALUES (7, 'D1', 'E01', '密封圈', 'M-35', '3', '2.5', '7.5', '南方泵业', '泵房', '李强', NULL),"
    " (8, 'D2', 'F01', '叶轮', NULL, '1', '90', '90', NULL, NULL, NULL, NULL);");

// Reads the parts of D1 only, so part 8 of D2 never appears. Sorting by ID puts the seeded part 7
// first and the newest one last, which the tests rely on when they take first() or last(). A NULL
// column reads as <null> and an empty string as nothing.
const QString kStored = QStringLiteral(
    "SELECT 部门编号, 设备编号, 名称, 规格型号, 数量, 单价, 金额, 生产厂家, 存放地点, 保管人, 备注 FROM 设备备品备件"
    " WHERE 部门编号 = 'D1' ORDER BY ID");

// The tests drive the window through two trees: TreeView2 picks the department and TreeView1 the
// piece of equipment. Command1 starts or cancels a new entry, Command2 saves and Command3 deletes.
// The nine boxes Text1(0) to Text1(8) match the grid columns 1 to 9, one further on because column
// 0 is the running number.
class SparePartsTest : public RegisterTest {
protected:
    // The parts are inserted after the common rows, whose equipment E01 and F01 they belong to.
    SparePartsTest() : RegisterTest(kParts) {}
    void openWindow() { w = open<frm设备备品备件管理>(); }
    void pickEquipment(const QString& key) { testsupport::clickNode(w, "TreeView1", key); }
    // Types `values` into Text1(first), Text1(first + 1), ...
    void fill(const QStringList& values, int first = 0) {
        // The boxes are typed in rising order, so the quantity in Text1(2) is already there when
        // the price in Text1(3) works out the amount in Text1(4).
        for (int i = 0; i < values.size(); ++i)
            retype(w, QStringLiteral("Text1(%1)").arg(first + i).toUtf8().constData(), values[i]);
    }
    platform::FlexGrid* list() const { return grid(w, "MSFlexGrid1"); }
    frm设备备品备件管理* w = nullptr;
};

TEST_F(SparePartsTest, OpensOnTheOwnDepartmentWithItsEquipmentAndListsAPiecesParts) {
    openWindow();
    EXPECT_EQ(w->windowTitle(), "设备备品备件管理");
    EXPECT_EQ(text(w, "Text3"), "D1 工程部");
    EXPECT_EQ(tree(w, "TreeView2")->selectedKey(), "$D1");
    // Departments by display position; an ended one and the one under it absent.
    EXPECT_EQ(testsupport::dumpTree(*tree(w, "TreeView2")), QStringList({"D2 管理处", "D1 工程部", "  D4 机组"}));
    // Keys start with T for a category and E for a piece, each followed by its code, and a piece
    // nests under the one it belongs to. E02, scrapped in the year of the test clock, is still
    // shown; E03, scrapped the year before, is not.
    EXPECT_EQ(testsupport::dumpKeyedTree(*tree(w, "TreeView1")), QStringList({
                                                                     "ROOT|类别索引",
                                                                     "  T01|01 机电",
                                                                     "    T0101|0101 水泵",
                                                                     "      EE01|E01 水泵",
                                                                     "        EE01-M|E01-M 电机",
                                                                     "          EE01-M-B|E01-M-B 轴承",
                                                                     "    EE02|E02 风机",
                                                                     "  T02|02 消防",
                                                                 }));
    // Red marks the scrapped piece.
    EXPECT_EQ(tree(w, "TreeView1")->textColor("EE02"), QColor(255, 0, 0));
    for (const char* button : {"Command1", "Command2", "Command3"})
        EXPECT_FALSE(enabled(w, button)) << button;
    EXPECT_TRUE(enabled(w, "Command5"));
    EXPECT_EQ(list()->rows(), 2);  // the header and one empty row
    // Column 10 holds the part's ID and is kept at width 0. It must stay hidden after the list has
    // been filled too, which is why it is checked again below.
    EXPECT_EQ(list()->colWidth(10), 0);

    pickEquipment("EE01");
    EXPECT_EQ(testsupport::gridRows(list()), QStringList({"1|密封圈|M-35|3|2.5|7.5|南方泵业|泵房|李强||7"}));
    EXPECT_EQ(list()->colWidth(10), 0);
    for (const char* button : {"Command1", "Command2", "Command3"})
        EXPECT_TRUE(enabled(w, button)) << button;
    // A category disables the buttons and leaves the list.
    pickEquipment("T0101");
    for (const char* button : {"Command1", "Command2", "Command3"})
        EXPECT_FALSE(enabled(w, button)) << button;
    // The header and the part of E01 that was listed before the category was clicked.
    EXPECT_EQ(list()->rows(), 2);
    EXPECT_EQ(list()->textMatrix(1, 1), "密封圈");
}

TEST_F(SparePartsTest, AnotherDepartmentIsRefusedAndTheTreeKeptDisabled) {
    openWindow();
    messages.expect(QStringLiteral("对不起，您没有权限操作非本部门的设备信息！"));
    testsupport::clickNode(w, "TreeView2", "$D2");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().title, platform::programTitle());
    // A refusal leaves the equipment tree filled but disabled, and the department box keeps the
    // user's own department.
    EXPECT_FALSE(enabled(w, "TreeView1"));
    EXPECT_TRUE(tree(w, "TreeView1")->contains("EE01"));
    EXPECT_EQ(text(w, "Text3"), "D1 工程部");
    // The own department again: enabled and rebuilt.
    testsupport::clickNode(w, "TreeView2", "$D1");
    EXPECT_TRUE(enabled(w, "TreeView1"));
    EXPECT_TRUE(tree(w, "TreeView1")->contains("EE01-M-B"));
}

TEST_F(SparePartsTest, AFailedEquipmentTreeIsShownAndTheDepartmentStillAdmitted) {
    openWindow();
    // Dropped only after opening, so the first reading succeeds and the one started by the click
    // fails.
    ASSERT_TRUE(db::execute("DROP TABLE 设备类别").ok());
    // Only the start is compared, because the database goes on to name the table.
    messages.expectPrefix(QStringLiteral("no such table"));
    testsupport::clickNode(w, "TreeView2", "$D1");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().title, platform::programTitle());
    EXPECT_TRUE(enabled(w, "TreeView1"));
    EXPECT_TRUE(tree(w, "TreeView1")->contains("EE01"));  // what was read before stays
}

TEST_F(SparePartsTest, TheSuperUserHasNoDepartmentAndEveryOneIsRefused) {
    // Replaces the login made in SetUp and must come before the window opens, which takes the
    // department from it.
    login({"超级用户"});
    openWindow();
    EXPECT_EQ(text(w, "Text3"), "");
    // Without a department there is no equipment to read, not even the root node.
    EXPECT_EQ(tree(w, "TreeView1")->nodeCount(), 0);
    messages.expect(QStringLiteral("对不起，您没有权限操作非本部门的设备信息！"));
    testsupport::clickNode(w, "TreeView2", "$D1");
    EXPECT_TRUE(messages.done());
}

TEST_F(SparePartsTest, NewEntryAfterTheTreeWasRebuiltAsksForAPiece) {
    openWindow();
    // Choosing a piece first is what enables Command1; the rebuild then takes the selection away
    // and leaves the button on.
    pickEquipment("EE01");
    // The own department again rebuilds the tree: no node is selected, the buttons stay on.
    testsupport::clickNode(w, "TreeView2", "$D1");
    messages.expect(QStringLiteral("请选择设备"));
    testsupport::click(w, "Command1");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    EXPECT_EQ(messages.shown().last().title, platform::programTitle());
    // The refusal comes before the mode changes, so the caption does not turn into 取消.
    EXPECT_EQ(text(w, "Command1"), "新增");
}

// An empty quantity leaves the amount as it was, while abc counts as 0 and overwrites it. The
// window decides this itself, since SparePartAmount gives 0 for an empty quantity.
TEST_F(SparePartsTest, TheAmountIsQuantityTimesANewUnitPrice) {
    openWindow();
    pickEquipment("EE01");
    struct Case {
        const char* quantity;
        const char* price;
        const char* amount;  // with "old" typed before the price
    } cases[] = {
        {"3", "2.5", "7.5"}, {"abc", "2.5", "0"}, {"", "2.5", "old"}, {"0.1", "0.2", "0.02"}, {"2个", "1.05元", "2.1"}};
    for (const Case& c : cases) {
        // The price is emptied and the amount set to "old" last, so a result that still reads
        // "old" shows that typing the price computed nothing.
        fill({"", "", QString::fromUtf8(c.quantity), "", "old"});
        retype(w, "Text1(3)", QString::fromUtf8(c.price));
        EXPECT_EQ(text(w, "Text1(4)"), QString::fromUtf8(c.amount)) << c.quantity << " x " << c.price;
    }
    // A later quantity recomputes nothing.
    retype(w, "Text1(2)", "10");
    // Computing again with 10 would have given 10.5.
    EXPECT_EQ(text(w, "Text1(4)"), "2.1");
}

TEST_F(SparePartsTest, ANewPartIsStoredTrimmedWithNullForEmptyBoxesAndListed) {
    openWindow();
    pickEquipment("EE01-M");
    testsupport::click(w, "Command1");
    EXPECT_EQ(text(w, "Command1"), "取消");
    // The name is the one box that must be filled; the refusal leaves the new entry open, and the
    // boxes are filled in next.
    messages.expect(QStringLiteral("请输入备品备件名称"));
    testsupport::click(w, "Command2");
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    // The blanks around the name are trimmed before storing. The second box holds blanks only,
    // which become an empty string and not NULL.
    fill({" 碳刷 ", "   ", "4", "1.5"});
    // Starts at Text1(5), the maker, and leaves the place and the keeper empty so that they are
    // stored as NULL.
    fill({kAwkward, "", "", "备注;'x'"}, 5);
    EXPECT_EQ(text(w, "Text1(4)"), "6");
    testsupport::click(w, "Command2");
    EXPECT_EQ(text(w, "Command1"), "新增");
    EXPECT_EQ(rowsOf(kStored).last(), "D1|E01-M|碳刷||4|1.5|6|O'Brien;泵房\"甲\"|<null>|<null>|备注;'x'");
    // Tells the two kinds of empty apart: part 7 has a place and part 8 has a NULL 规格型号, so only
    // the new part fits both conditions.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备备品备件 WHERE 存放地点 IS NULL AND 规格型号 = ''"), QStringList({"1"}));
    // Up to column 9, which leaves out the hidden ID. Only the motor's own part is listed, not
    // that of the pump E01 it belongs to.
    EXPECT_EQ(testsupport::gridRows(list(), 9), QStringList({"1|碳刷||4|1.5|6|O'Brien;泵房\"甲\"|||备注;'x'"}));
    EXPECT_EQ(text(w, "Text1(0)"), " 碳刷 ");  // the boxes keep their text
}

TEST_F(SparePartsTest, ARowClickedInNewEntryThenSavedAddsASecondRow) {
    openWindow();
    pickEquipment("EE01");
    testsupport::click(w, "Command1");
    // The row only fills the boxes here. The window stays in new entry, so the save below inserts
    // a copy and leaves part 7 unchanged.
    testsupport::click(w, "MSFlexGrid1", 1, 1);
    EXPECT_EQ(text(w, "Text1(0)"), "密封圈");
    EXPECT_EQ(text(w, "Text1(4)"), "7.5");  // the stored amount after the click
    retype(w, "Text1(1)", "M-40");
    testsupport::click(w, "Command2");
    EXPECT_EQ(rowsOf(kStored), QStringList({"D1|E01|密封圈|M-35|3|2.5|7.5|南方泵业|泵房|李强|<null>",
                                            "D1|E01|密封圈|M-40|3|2.5|7.5|南方泵业|泵房|李强|<null>"}));
    // The header, the old part and the new one.
    EXPECT_EQ(list()->rows(), 3);
}

TEST_F(SparePartsTest, IdleSaveChangesTheChosenRowOnlyAndRefusesWithoutOne) {
    openWindow();
    pickEquipment("EE01");
    // Typing without a chosen row gives the save nothing to change, so it must ask for a row and
    // not insert one.
    retype(w, "Text1(0)", "新名称");
    messages.expect(QStringLiteral("请先在列表中选择要修改的备品备件"));
    testsupport::click(w, "Command2");
    ASSERT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    EXPECT_EQ(rowsOf(kStored).first(), "D1|E01|密封圈|M-35|3|2.5|7.5|南方泵业|泵房|李强|<null>");
    // A row clicked over the typing asks first; let go, the row shows.
    messages.expect(QStringLiteral("备品备件已修改，是否保存？"), MsgAnswer::No);
    // Answering No drops the typed name, and the boxes take the values of the row that was
    // clicked.
    testsupport::click(w, "MSFlexGrid1", 1, 2);
    EXPECT_EQ(text(w, "Text1(0)"), "密封圈");
    retype(w, "Text1(7)", kAwkward);
    testsupport::click(w, "Command2");
    EXPECT_EQ(rowsOf("SELECT 保管人 FROM 设备备品备件 WHERE ID = 7"), QStringList({kAwkward}));
    // Text1(7), the keeper, is shown in grid column 8.
    EXPECT_EQ(list()->textMatrix(1, 8), kAwkward);
}

// After 确定 the boxes still show the part, so it stays the chosen row: a
// correction typed next is stored into it, whether the part was new or
// chosen from the list.
TEST_F(SparePartsTest, ACorrectionRightAfterASaveIsStoredIntoThePartJustSaved) {
    openWindow();
    pickEquipment("EE01");
    testsupport::click(w, "Command1");
    // One at 80 gives the amount 80, and the empty 规格型号 is stored as NULL.
    fill({"压力传感器", "", "1", "80"});
    testsupport::click(w, "Command2");
    ASSERT_EQ(rowsOf(kStored).last(), "D1|E01|压力传感器|<null>|1|80|80|<null>|<null>|<null>|<null>");
    EXPECT_EQ(list()->row(), 2);  // the new part, marked in the list
    // The save has ended the new entry. Were the new part not the chosen row, the next save would
    // ask for one.
    retype(w, "Text1(2)", "4");
    testsupport::click(w, "Command2");
    // Still two rows, so the correction updated the new part. Its amount stays 80 although the
    // quantity is now 4, because only typing the price computes it.
    EXPECT_EQ(rowsOf(kStored), QStringList({"D1|E01|密封圈|M-35|3|2.5|7.5|南方泵业|泵房|李强|<null>",
                                            "D1|E01|压力传感器|<null>|4|80|80|<null>|<null>|<null>|<null>"}));
    EXPECT_EQ(list()->textMatrix(2, 3), "4");
    // A part chosen from the list, saved, corrected.
    testsupport::click(w, "MSFlexGrid1", 1, 1);
    retype(w, "Text1(7)", "王五");
    testsupport::click(w, "Command2");
    retype(w, "Text1(8)", "备用两只");
    testsupport::click(w, "Command2");
    EXPECT_EQ(rowsOf(kStored).first(), "D1|E01|密封圈|M-35|3|2.5|7.5|南方泵业|泵房|王五|备用两只");
    // The two parts inserted at the start and the one added here; none of the later saves added a
    // row.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备备品备件"), QStringList({"3"}));
}

// The department clicked again reads the equipment tree anew, with no piece
// selected: it asks about the typing first, and nothing of the last piece
// stays; a save or a new entry then asks for a piece and writes nothing.
TEST_F(SparePartsTest, ASaveWithNoPieceSelectedAsksForOneAndWritesNothing) {
    // Both ways of working go through the same steps, once with a row chosen and once within a new
    // entry.
    for (const bool adding : {false, true}) {
        SCOPED_TRACE(adding ? "new entry" : "chosen row");
        openWindow();
        pickEquipment("EE01");
        if (adding)
            testsupport::click(w, "Command1");
        testsupport::click(w, "MSFlexGrid1", 1, 1);
        retype(w, "Text1(7)", "王五");
        // The typing just made has to be asked about before the tree is read anew. Answering No
        // discards it.
        messages.expect(QStringLiteral("备品备件已修改，是否保存？"), MsgAnswer::No);
        testsupport::clickNode(w, "TreeView2", "$D1");
        EXPECT_EQ(text(w, "Text1(7)"), "");
        // In the second pass this also shows that the rebuild ended the new entry.
        EXPECT_EQ(text(w, "Command1"), "新增");
        // A name is typed again so that the missing piece, and not a missing name, is what gets
        // refused.
        retype(w, "Text1(0)", "密封圈");
        retype(w, "Text1(7)", "王五");
        messages.expect(QStringLiteral("请选择设备"));
        testsupport::click(w, adding ? "Command1" : "Command2");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(rowsOf(kStored), QStringList({"D1|E01|密封圈|M-35|3|2.5|7.5|南方泵业|泵房|李强|<null>"}));
        // The refused text is still in the boxes, so Command5 asks about it as well. Answering No
        // leaves nothing stored before the next pass.
        messages.expect(QStringLiteral("备品备件已修改，是否保存？"), MsgAnswer::No);
        testsupport::click(w, "Command5");
    }
}

TEST_F(SparePartsTest, ASaveOfARowDeletedMeanwhileWritesNothingAndSaysSo) {
    openWindow();
    pickEquipment("EE01");
    testsupport::click(w, "MSFlexGrid1", 1, 1);
    // Deleted behind the window's back, after its row was chosen, so the window still holds the ID
    // 7.
    database.run("DELETE FROM 设备备品备件 WHERE ID = 7");
    retype(w, "Text1(7)", "王五");
    messages.expect(QStringLiteral("该备品备件已被他人删除，本次操作未保存！"));
    testsupport::click(w, "Command2");
    EXPECT_TRUE(messages.done());
    // The part is not inserted again; only that of the other department is left.
    EXPECT_EQ(rowsOf("SELECT ID FROM 设备备品备件"), QStringList({"8"}));
    // The list was read anew and holds the header alone, without the deleted part.
    EXPECT_EQ(list()->rows(), 1);
}

TEST_F(SparePartsTest, DeleteAsksWithTheNameAndEmptiesTheBoxes) {
    openWindow();
    pickEquipment("EE01");
    testsupport::click(w, "Command3");  // nothing chosen: nothing
    testsupport::click(w, "MSFlexGrid1", 1, 1);
    messages.expect(QStringLiteral("确认删除 密封圈 备品备件吗？"), MsgAnswer::No);
    testsupport::click(w, "Command3");
    EXPECT_EQ(messages.shown().last().buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    // Answering No deletes nothing.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备备品备件"), QStringList({"2"}));
    // In new entry 删除 does nothing.
    testsupport::click(w, "Command1");
    testsupport::click(w, "MSFlexGrid1", 1, 1);
    testsupport::click(w, "Command3");
    testsupport::click(w, "Command1");
    messages.expect(QStringLiteral("确认删除 密封圈 备品备件吗？"), MsgAnswer::Yes);
    // No row is clicked again after the cancel: the one chosen before is still the one to delete.
    testsupport::click(w, "Command3");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT ID FROM 设备备品备件"), QStringList({"8"}));
    EXPECT_EQ(list()->rows(), 1);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(text(w, QStringLiteral("Text1(%1)").arg(i).toUtf8().constData()), "") << i;
}

TEST_F(SparePartsTest, DeleteAsksWithANameThatLooksLikeMarkupAsStored) {
    // The quote must not end a literal in the SQL, and the tags must appear in the question as
    // plain characters.
    const QString name = QStringLiteral("曳引绳'; DROP TABLE x;--<script>");
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE 设备备品备件 SET 名称 = ? WHERE ID = 7"), {name}).ok());
    openWindow();
    pickEquipment("EE01");
    testsupport::click(w, "MSFlexGrid1", 1, 1);
    // The question is put together around the stored name, so any escaping or shortening of it
    // would not match.
    messages.expect(QStringLiteral("确认删除 ") + name + QStringLiteral(" 备品备件吗？"), MsgAnswer::Yes);
    testsupport::click(w, "Command3");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT ID FROM 设备备品备件"), QStringList({"8"}));
}

TEST_F(SparePartsTest, AFailedSaveIsShownAndTheWindowGoesOn) {
    openWindow();
    pickEquipment("EE01");
    testsupport::click(w, "Command1");
    fill({"碳刷"});
    // Dropped once the piece is chosen, so that the save is the first statement to fail.
    ASSERT_TRUE(db::execute("DROP TABLE 设备备品备件").ok());
    messages.expectPrefix(QStringLiteral("错误号: "));
    testsupport::click(w, "Command2");
    EXPECT_TRUE(messages.done());
    // The new entry stays open after the failure, and the user can try again or cancel.
    EXPECT_EQ(text(w, "Command1"), "取消");
    EXPECT_TRUE(enabled(w, "Command2"));
}

TEST_F(SparePartsTest, TheMenuOpensOneWindowWithTheStatusBar) {
    // The commands must be connected before the menu is clicked.
    client::InstallMenuCommands(*main);
    EXPECT_EQ(windowsAfterTwoMenuClicks("备品备件", "frm设备备品备件管理"), 1);
    // No test code opened this window, so the instance looked up here is the one the menu brought
    // up.
    auto* bar = child<QStatusBar>(app::defaultInstance<frm设备备品备件管理>(), "StatusBar1");
    EXPECT_EQ(text(bar, "Panel3"), "NUM");
    EXPECT_EQ(text(bar, "Panel4"), "CAPS");
    EXPECT_EQ(text(bar, "Panel5"), "2026-03-18");
}

}  // namespace
}  // namespace registers_test
