// 设备资料档案: listing a piece's documents, the categories, saving as typed,
// deleting, the highlighted node and the widths that only grow.
#include "equipment/registers/documents_window.h"

#include <QMdiSubWindow>

#include "client/menu_commands.h"
#include "db/query.h"
#include "registers_fixture.h"

namespace registers_test {
namespace {

using equipment::frm设备资料档案;
using platform::MsgAnswer;
using testsupport::rowsOf;

// The pump's manual (a quantity of 2.25) and drawing; the motor's drawing.
const QString kDocuments = QStringLiteral(
    "INSERT INTO 设备资料档案 (ID, 部门编号, 设备编号, 名称, 数量, 单位, 存放地点, 保管人, 备注, 资料类别) VALUES"
    " (5, 'D1', 'E01', '水泵说明书', '2.25', '本', '资料室', '李强', NULL, '说明书'),"
    " (6, 'D1', 'E01', '安装图', '2', '张', NULL, NULL, NULL, '图纸'),"
    " (9, 'D1', 'E01-M', '电机接线图一份很长很长的名称用来加宽列', '1', '张', NULL, NULL, NULL, '图纸');");

// Drives the documents window from the tree to the table and back. Picking a piece fills the list,
// clicking a row loads it into the panel, and 保存 writes the panel either into the chosen row or,
// after 新增, as a new entry. The tests compare the stored rows with what was typed, because the
// list shows rounded values. They also cover questions about unsaved typing, rows deleted by
// others in the meantime, and how the window sits among other windows.
class DocumentsTest : public RegisterTest {
protected:
    DocumentsTest() : RegisterTest(kDocuments) {}
    void openWindow() { w = open<frm设备资料档案>(); }
    // Keys in this tree start with E for a piece and T for a category, followed by the code.
    void pickEquipment(const QString& key) { testsupport::clickNode(w, "TreeView1", key); }
    platform::FlexGrid* list() const { return grid(w, "MSFlexGrid1"); }
    // Null until openWindow has run; the helpers and checks that use it need that call first.
    frm设备资料档案* w = nullptr;
};

TEST_F(DocumentsTest, OpensMaximisedWithCategoriesAndListsAPiecesDocuments) {
    openWindow();
    EXPECT_EQ(w->windowTitle(), "设备资料档案");
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    // The frame offers no close button of its own.
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(text(w, "Text3"), "D1 工程部");
    // The filter above the list has the extra entry 全部类别. The panel's own box lacks it, since a
    // document needs a real category.
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo2")), QStringList({"全部类别", "说明书", "图纸"}));
    EXPECT_EQ(text(w, "Combo2"), "全部类别");
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo1")), QStringList({"说明书", "图纸"}));
    EXPECT_EQ(text(w, "Combo1"), "");
    auto* bar = child<QStatusBar>(w, "StatusBar1");
    EXPECT_EQ(text(bar, "Panel2"), "张伟");
    EXPECT_EQ(text(bar, "Panel6"), "工程员");
    EXPECT_EQ(text(bar, "Panel9"), "10:20:30");
    EXPECT_EQ(list()->textMatrix(0, 6), "备注(维修情况)    ");

    pickEquipment("EE01");
    EXPECT_EQ(text(w, "Label3"), "设备名称：水泵");
    // Quantities show one decimal, so 2.25 reads 2.3 and 2 reads 2.0. The motor's drawing is not
    // listed, although the motor belongs under this piece.
    EXPECT_EQ(testsupport::gridRows(list()),
              QStringList({"1|水泵说明书|2.3|本|资料室|李强||说明书|5", "2|安装图|2.0|张||||图纸|6"}));
    // The last column holds the row's ID and is hidden by a width of 0.
    EXPECT_EQ(list()->colWidth(8), 0);
    EXPECT_EQ(highlighted(tree(w, "TreeView1")), QStringList({"EE01"}));
    for (const char* button : {"Command1", "Command2", "Command3"})
        EXPECT_TRUE(enabled(w, button)) << button;
}

TEST_F(DocumentsTest, APieceNamedLikeMarkupIsShownAsNamed) {
    // The name is changed before the window opens, so the window reads it from the table like any
    // other.
    ASSERT_TRUE(
        db::execute(QStringLiteral("UPDATE 设备 SET 名称 = ? WHERE 编号 = 'E01'"), {QStringLiteral("<u>水泵</u>")})
            .ok());
    openWindow();
    pickEquipment("EE01");
    EXPECT_EQ(text(w, "Label3"), "设备名称：<u>水泵</u>");
}

// Older data holds codes with a blank; the name line shows the piece's name
// whole, whatever blanks its code and its name hold.
TEST_F(DocumentsTest, TheNameLineShowsThePiecesNameWhenItsCodeHoldsABlank) {
    database.run(
        "INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('SP 01', '测试 泵', '0101', 'D1'),"
        " ('SP02', '', '0101', 'D1');"
        "INSERT INTO 设备资料档案 (部门编号, 设备编号, 名称, 资料类别) VALUES ('D1', 'SP 01', '泵手册', '说明书');");
    openWindow();
    pickEquipment("ESP 01");
    // Splitting a text of code and name at its first blank would give "01 测试 泵" for this piece.
    EXPECT_EQ(text(w, "Label3"), "设备名称：测试 泵");
    EXPECT_EQ(testsupport::gridRows(list(), 1), QStringList({"1|泵手册"}));
    // A piece with an empty name clears the name of the piece before it.
    pickEquipment("ESP02");
    EXPECT_EQ(text(w, "Label3"), "设备名称：");
}

TEST_F(DocumentsTest, SubEquipmentListsItsDocumentsAndOneNodeIsHighlighted) {
    openWindow();
    pickEquipment("EE01");
    pickEquipment("EE01-M");  // a piece with a piece of its own under it
    // The second argument is the last column to compare, so here just the row number and the name
    // are.
    EXPECT_EQ(testsupport::gridRows(list(), 1), QStringList({"1|电机接线图一份很长很长的名称用来加宽列"}));
    EXPECT_EQ(highlighted(tree(w, "TreeView1")), QStringList({"EE01-M"}));
    // The long name has widened the column; the width is kept to compare after shorter names are
    // listed.
    const int wide = list()->colWidth(1);
    // A category without children keeps the list and is highlighted alone.
    pickEquipment("T02");
    // The heading and the motor's drawing are still there.
    EXPECT_EQ(list()->rows(), 2);
    EXPECT_EQ(highlighted(tree(w, "TreeView1")), QStringList({"T02"}));
    // With a category picked there is no piece to save a document for.
    EXPECT_FALSE(enabled(w, "Command2"));
    // One with children, and the root, empty it.
    pickEquipment("T0101");
    // Just the heading row is left.
    EXPECT_EQ(list()->rows(), 1);
    EXPECT_EQ(highlighted(tree(w, "TreeView1")), QStringList());
    // Shorter names do not narrow the column.
    pickEquipment("EE01");
    EXPECT_EQ(list()->colWidth(1), wide);
    // Guards the check above: the long name really made the column wider than its heading with the
    // trailing blanks.
    EXPECT_GT(wide, list()->twipsToShow("名称    "));
}

TEST_F(DocumentsTest, SavingAChosenRowUnchangedKeepsTheStoredQuantity) {
    openWindow();
    pickEquipment("EE01");
    testsupport::click(w, "MSFlexGrid1", 1, 1);
    EXPECT_EQ(text(w, "Text1(0)"), "水泵说明书");
    // The box shows the stored 2.25, not the list's 2.3. Taking the text from the list would
    // change the quantity on a save that altered nothing.
    EXPECT_EQ(text(w, "Text1(1)"), "2.25");
    EXPECT_EQ(text(w, "Combo1"), "说明书");
    messages.expect(QStringLiteral("设备资料保存成功!"));
    testsupport::click(w, "Command2");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
    // The empty remark stays null and does not become an empty text.
    EXPECT_EQ(rowsOf("SELECT 名称, 数量, 单位, 存放地点, 备注, 资料类别 FROM 设备资料档案 WHERE ID = 5"),
              QStringList({"水泵说明书|2.25|本|资料室|<null>|说明书"}));
    EXPECT_EQ(list()->textMatrix(1, 2), "2.3");
    // The row stays chosen: a correction is stored into it.
    retype(w, "Text1(5)", "缺第3页");
    messages.expect(QStringLiteral("设备资料保存成功!"));
    testsupport::click(w, "Command2");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT ID, 数量, 备注, 资料类别 FROM 设备资料档案 WHERE 名称 = N'水泵说明书'"),
              QStringList({"5|2.25|缺第3页|说明书"}));
}

// After 保存 the panel still shows the entry, so it stays the chosen row,
// its category in the box again: a correction typed next is stored into it.
TEST_F(DocumentsTest, ACorrectionRightAfterASaveIsStoredIntoTheEntryJustSaved) {
    openWindow();
    pickEquipment("EE01");
    // Starts a new entry, so the first save inserts and the second must update.
    testsupport::click(w, "Command1");
    retype(w, "Text1(0)", "变频柜使用说明书");
    retype(w, "Text1(1)", "1");
    retype(w, "Combo1", "说明书");
    messages.expect(QStringLiteral("设备资料保存成功!"));
    testsupport::click(w, "Command2");
    EXPECT_EQ(text(w, "Combo1"), "说明书");
    EXPECT_EQ(list()->row(), 3);  // the new entry, marked in the list
    retype(w, "Text1(5)", "缺第3页");
    messages.expect(QStringLiteral("设备资料保存成功!"));
    testsupport::click(w, "Command2");
    EXPECT_TRUE(messages.done());
    // Three rows, the last with the remark, show that the correction did not add a fourth.
    EXPECT_EQ(
        rowsOf("SELECT 名称, 数量, 备注, 资料类别 FROM 设备资料档案 WHERE 设备编号 = 'E01' ORDER BY ID"),
        QStringList({"水泵说明书|2.25|<null>|说明书", "安装图|2|<null>|图纸", "变频柜使用说明书|1|缺第3页|说明书"}));
}

// Without a chosen row (none clicked since the list was filled, or the tree
// read again with no piece selected) 保存 says why and writes nothing.
TEST_F(DocumentsTest, AnIdleSaveWithoutAChosenRowOrPieceSaysWhy) {
    openWindow();
    pickEquipment("EE01");
    retype(w, "Text1(0)", "新图纸");
    retype(w, "Combo1", "图纸");
    // A piece is picked but no row, and 新增 was not clicked, so there is nothing the typing could
    // be written to.
    messages.expect(QStringLiteral("请先在列表中选择要修改的设备资料!"));
    testsupport::click(w, "Command2");
    ASSERT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    // Another row, and the department read again, ask about the typing first.
    messages.expect(QStringLiteral("设备资料已修改，是否保存？"), MsgAnswer::No);
    testsupport::click(w, "MSFlexGrid1", 2, 1);
    retype(w, "Text1(2)", "套");
    messages.expect(QStringLiteral("设备资料已修改，是否保存？"), MsgAnswer::No);
    // Reading the department again rebuilds the tree and leaves no piece selected. That is why the
    // next save asks for a piece and not for a row.
    testsupport::clickNode(w, "TreeView2", "$D1");
    retype(w, "Text1(0)", "新图纸");
    retype(w, "Combo1", "图纸");
    messages.expect(QStringLiteral("请选择设备"));
    testsupport::click(w, "Command2");
    EXPECT_TRUE(messages.done());
    // The unit 套 was dropped with 否 and both tries at 新图纸 were refused, so the three rows are as
    // loaded.
    EXPECT_EQ(rowsOf("SELECT 设备编号, 名称, 单位 FROM 设备资料档案 ORDER BY ID"),
              QStringList({"E01|水泵说明书|本", "E01|安装图|张", "E01-M|电机接线图一份很长很长的名称用来加宽列|张"}));
}

TEST_F(DocumentsTest, ANewEntryAsksForNameAndCategoryAndIsStoredAsTyped) {
    openWindow();
    // This piece has no documents yet, so the entry saved below is the first in its list.
    pickEquipment("EE01-M-B");
    testsupport::click(w, "Command1");
    EXPECT_EQ(text(w, "Command1"), "取消");
    // The name is asked for before the category, and the cursor is put into the box that needs it.
    messages.expect(QStringLiteral("请输入资料名称!"));
    testsupport::click(w, "Command2");
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    EXPECT_TRUE(child<QWidget>(w, "Text1(0)")->hasFocus());
    // Blanks around the name are part of what is typed and must not be trimmed.
    retype(w, "Text1(0)", " " + kAwkward + " ");
    // A unit of three blanks is stored as three blanks, while a box left untouched is stored as
    // null.
    retype(w, "Text1(2)", "   ");
    retype(w, "Text1(5)", QStringLiteral("第一行;'"));
    messages.expect(QStringLiteral("请选择资料类别!"));
    testsupport::click(w, "Command2");
    // A category not yet in the list can be typed, here with a quote mark that must reach the
    // table unchanged.
    retype(w, "Combo1", QStringLiteral("合格证'"));
    messages.expect(QStringLiteral("设备资料保存成功!"));
    testsupport::click(w, "Command2");
    EXPECT_TRUE(messages.done());
    // The fixture's highest ID is 9, so this finds just the entry added here.
    EXPECT_EQ(rowsOf("SELECT 部门编号, 设备编号, 名称, 数量, 单位, 存放地点, 保管人, 备注, 资料类别 FROM 设备资料档案"
                     " WHERE ID > 9"),
              QStringList({"D1|E01-M-B| " + kAwkward + " |<null>|   |<null>|<null>|第一行;'|合格证'"}));
    EXPECT_EQ(text(w, "Command1"), "新增");
    EXPECT_EQ(testsupport::gridRows(list(), 7), QStringList({"1| " + kAwkward + " ||   |||第一行;'|合格证'"}));
    // The new category in both lists; the entry saved stays in the panel, its category included.
    EXPECT_TRUE(testsupport::comboTexts(child<QComboBox>(w, "Combo1")).contains("合格证'"));
    EXPECT_TRUE(testsupport::comboTexts(child<QComboBox>(w, "Combo2")).contains("合格证'"));
    EXPECT_EQ(text(w, "Combo1"), "合格证'");
    EXPECT_EQ(text(w, "Text1(0)"), " " + kAwkward + " ");
}

TEST_F(DocumentsTest, DeleteAsksWithTheNameAndTellsWhenDone) {
    openWindow();
    pickEquipment("EE01");
    testsupport::click(w, "MSFlexGrid1", 2, 1);
    retype(w, "Text1(0)", "");
    // No box is queued for this click: without a name there is not even a question.
    testsupport::click(w, "Command3");  // an empty name: nothing
    retype(w, "Text1(0)", "安装图");
    // The question quotes the name in the panel, which is why it was typed back first.
    messages.expect(QStringLiteral("您确认要删除名称为【安装图】的设备资料吗？"), MsgAnswer::No);
    testsupport::click(w, "Command3");
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Question);
    EXPECT_EQ(messages.shown().last().title, platform::programTitle());
    // Two boxes follow one click, so both are queued in order: the question, then the report.
    messages.expect(QStringLiteral("您确认要删除名称为【安装图】的设备资料吗？"), MsgAnswer::Yes)
        .expect(QStringLiteral("设备资料删除成功!"));
    testsupport::click(w, "Command3");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT ID FROM 设备资料档案 ORDER BY ID"), QStringList({"5", "9"}));
    EXPECT_EQ(testsupport::gridRows(list(), 1), QStringList({"1|水泵说明书"}));
    EXPECT_EQ(text(w, "Text1(0)"), "");
    EXPECT_EQ(text(w, "Combo1"), "图纸");  // the category box keeps its text
}

TEST_F(DocumentsTest, ARemarkOfSeveralLinesIsStoredWithCrLf) {
    openWindow();
    pickEquipment("EE01");
    testsupport::click(w, "MSFlexGrid1", 1, 1);
    // The box breaks lines with a bare line feed; the table gets CR LF, so 缺第3页\n已补印 is stored
    // with \r\n between its lines.
    retype(w, "Text1(5)", QStringLiteral("缺第3页\n已补印"));
    messages.expect(QStringLiteral("设备资料保存成功!"));
    testsupport::click(w, "Command2");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 备注 FROM 设备资料档案 WHERE ID = 5"), QStringList({"缺第3页\r\n已补印"}));
}

TEST_F(DocumentsTest, ASaveOrDeleteOfARowDeletedMeanwhileIsNotReportedAsDone) {
    openWindow();
    pickEquipment("EE01");
    testsupport::click(w, "MSFlexGrid1", 2, 1);
    // The row goes away behind the window's back while it is still chosen and shown.
    database.run("DELETE FROM 设备资料档案 WHERE ID = 6");
    retype(w, "Text1(2)", "套");
    // The update finds no row to change. The window must say so and must not insert the entry
    // again.
    messages.expect(QStringLiteral("该设备资料已被他人删除，本次操作未保存！"));
    testsupport::click(w, "Command2");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT ID FROM 设备资料档案 ORDER BY ID"), QStringList({"5", "9"}));
    // The list is read again after the refusal, so the deleted drawing is gone from it.
    EXPECT_EQ(testsupport::gridRows(list(), 1), QStringList({"1|水泵说明书"}));

    // The refused typing is still in the panel, so moving to another row asks about it.
    messages.expect(QStringLiteral("设备资料已修改，是否保存？"), MsgAnswer::No);
    testsupport::click(w, "MSFlexGrid1", 1, 1);
    database.run("DELETE FROM 设备资料档案 WHERE ID = 5");
    // The window cannot know of the deletion yet, so it asks as usual and learns of it from the
    // delete that finds no row.
    messages.expect(QStringLiteral("您确认要删除名称为【水泵说明书】的设备资料吗？"), MsgAnswer::Yes)
        .expect(QStringLiteral("该设备资料已被他人删除！"));
    testsupport::click(w, "Command3");
    EXPECT_TRUE(messages.done());
    // Both of the pump's documents are gone and the heading row is left.
    EXPECT_EQ(list()->rows(), 1);
}

TEST_F(DocumentsTest, BroughtBackAmongOtherWindowsItFillsTheMainWindowAgain) {
    openWindow();
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    // Restored first, so that the maximised state checked below comes from the window's return to
    // the front and not from its opening.
    frame->showNormal();
    openOtherWindows(w);
    EXPECT_TRUE(frame->isMaximized());
}

TEST_F(DocumentsTest, TheMenuOpensOneWindow) {
    client::InstallMenuCommands(*main);
    // The second click must find the open window and not make another.
    EXPECT_EQ(windowsAfterTwoMenuClicks("资料档案", "frm设备资料档案"), 1);
}

}  // namespace
}  // namespace registers_test
