// 设备统计信息: the conditions and their checks, the cascades, the name
// filter, the grid and its export.
#include "equipment/registers/inventory_window.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "app/export_dialog.h"
#include "client/menu_commands.h"
#include "db/query.h"
#include "platform/multi_select_list.h"
#include "platform/twips.h"
#include "registers_fixture.h"
#include "support/xlsx_reader.h"

namespace registers_test {
namespace {

using equipment::frm设备统计信息;
using testsupport::tickNode;

// Each test opens the window itself instead of in SetUp, so it can first change the rows the
// window reads when it opens. A test then ticks conditions, clicks 统计 (Command1) and reads the
// result back from the grid, where a single row means the header alone. Child widgets are looked
// up by object name, so renaming a control in the window breaks these lookups.
class InventoryTest : public RegisterTest {
protected:
    void openWindow() { w = open<frm设备统计信息>(); }
    platform::FlexGrid* list() const { return grid(w, "MSFlexGrid1"); }
    platform::MultiSelectList* names() const { return child<platform::MultiSelectList>(w, "List1"); }
    void choose(const char* listName, const QString& item) { testsupport::clickItem(w, listName, item); }
    // Runs 统计 expecting `message`, titled with the program's file name: the
    // program's own name, as on every other box, never the build's binary.
    void expectRefusal(const QString& message) {
        // The expected box is registered before the click, because the box comes up while the
        // click is being handled.
        messages.expect(message);
        testsupport::click(w, "Command1");
        // A fatal check, so that last() below is not read from an empty list. It leaves this
        // helper only; the calling test goes on.
        ASSERT_TRUE(messages.done());
        EXPECT_EQ(messages.shown().last().title, QStringLiteral("Vantrel"));
        EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
    }
    // Columns 0 to 2 of each row joined by a bar: the running number, the name of the category and
    // the equipment code. E01 of category 0101 reads "1|水泵|E01".
    QStringList codes() const { return testsupport::gridRows(list(), 2); }
    frm设备统计信息* w = nullptr;
};

TEST_F(InventoryTest, OpensWithTheDesignedConditions) {
    openWindow();
    EXPECT_EQ(w->windowTitle(), "设备统计信息");
    // D1 comes before D2 although D2 has the smaller display position, so this tree does not
    // follow the positions.
    EXPECT_EQ(testsupport::dumpTree(*tree(w, "TreeView1")), QStringList({"D1 工程部", "  D4 机组", "D2 管理处"}));
    EXPECT_EQ(testsupport::dumpKeyedTree(*tree(w, "TreeView2")),
              QStringList({"ROOT|类别索引", "  S01|01 机电", "    S0101|0101 水泵", "  S02|02 消防"}));
    // The names of all seven pieces, whatever their department and including the scrapped ones, in
    // code point order. The two lists below are built the same way; G01 has neither a status nor a
    // 业委会, and its NULLs add no empty entry.
    EXPECT_EQ(testsupport::listTexts(names()),
              QStringList({"旧泵", "机组泵", "水泵", "消防泵", "电机", "轴承", "风机"}));
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List2")), QStringList({"报废", "正常"}));
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List3")), QStringList({"乙业委会", "甲业委会"}));
    EXPECT_TRUE(child<QCheckBox>(w, "Check7")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(w, "Check4")->isChecked());
    // Check3 and Check5 start unticked, so their lists are disabled. List3 and TreeView2 are
    // enabled from the start although their boxes, Check8 and Check1, are unticked too.
    EXPECT_FALSE(enabled(w, "List1"));
    EXPECT_FALSE(enabled(w, "List2"));
    EXPECT_TRUE(enabled(w, "List3"));
    EXPECT_TRUE(enabled(w, "TreeView2"));
    EXPECT_EQ(text(w, "Command6"), "隐藏条件");
    EXPECT_EQ(list()->rows(), 1);
    EXPECT_EQ(list()->fixedCols(), 4);
    // The header text carries trailing blanks, so code that compares headers has to trim them, as
    // the export test does.
    EXPECT_EQ(list()->textMatrix(0, 1), "设备类型      ");
    auto* bar = child<QStatusBar>(w, "StatusBar1");
    EXPECT_EQ(text(bar, "Panel4"), "工程部");
    EXPECT_EQ(text(bar, "Panel8"), "2026-03-18");
    client::InstallMenuCommands(*main);
    // The window is already open here, and two clicks on the menu still leave one window of this
    // class.
    EXPECT_EQ(windowsAfterTwoMenuClicks("设备信息统计", "frm设备统计信息"), 1);
}

TEST_F(InventoryTest, MissingConditionsAreNamedInOrder) {
    openWindow();
    // These boxes switch on category, name, status and 业委会 in that order. Once a box is ticked,
    // its condition must have a choice before the query runs; the department is required without
    // any box.
    for (const char* box : {"Check1", "Check3", "Check5", "Check8"})
        testsupport::click(w, box);
    expectRefusal(QStringLiteral("请选择统计的部门或者你没有的查看勾选部门的权限！"));
    tickNode(tree(w, "TreeView1"), "$D2");
    // Check4 is still ticked, so this ticks the categories under the root as well.
    tickNode(tree(w, "TreeView2"), "ROOT", true);
    testsupport::click(w, "Check4");  // the root alone, without its categories
    // With the link off, unticking S01 no longer reaches S0101, so every category is cleared by
    // itself. ROOT alone stays ticked and does not count as a category.
    tickNode(tree(w, "TreeView2"), "S01", false);
    tickNode(tree(w, "TreeView2"), "S0101", false);
    tickNode(tree(w, "TreeView2"), "S02", false);
    expectRefusal(QStringLiteral("请选择设备类别！"));
    // From here each choice fits F01 (category 02, 消防泵, 正常, 乙业委会), so the last query has exactly
    // one row to find.
    tickNode(tree(w, "TreeView2"), "S02");
    expectRefusal(QStringLiteral("请选择设备名称！"));
    choose("List1", "消防泵");
    expectRefusal(QStringLiteral("请选择设备状态！"));
    choose("List2", "正常");
    expectRefusal(QStringLiteral("请选择所属业委会！"));
    // None of the refused queries put a row into the grid.
    EXPECT_EQ(list()->rows(), 1);
    choose("List3", "乙业委会");
    testsupport::click(w, "Command1");
    EXPECT_EQ(codes(), QStringList({"1|消防|F01"}));
}

TEST_F(InventoryTest, DepartmentCascadeFollowsTheLinkBox) {
    openWindow();
    platform::KeyedTree* t = tree(w, "TreeView1");
    // Check7 is ticked at opening, so ticking or unticking D1 carries D4 with it.
    tickNode(t, "$D1");
    EXPECT_TRUE(t->isChecked("$D4"));
    tickNode(t, "$D1", false);
    EXPECT_FALSE(t->isChecked("$D4"));
    // The cascade runs downwards only: a ticked child leaves its parent as it was.
    tickNode(t, "$D4");
    EXPECT_FALSE(t->isChecked("$D1"));
    // With the link off, D4 must be unticked by hand before D1 is ticked, otherwise the tick left
    // from above would stay.
    testsupport::click(w, "Check7");
    tickNode(t, "$D4", false);
    tickNode(t, "$D1");
    EXPECT_FALSE(t->isChecked("$D4"));
    // A parent without its children lists its own equipment only, scrap included.
    testsupport::click(w, "Command1");
    // G01 is missing because it belongs to D4. The second column is the category, not the
    // equipment's name, so the motor E01-M shows 水泵 and the fan E02 shows 机电.
    EXPECT_EQ(codes(), QStringList({"1|水泵|E01", "2|水泵|E01-M", "3|水泵|E01-M-B", "4|机电|E02", "5|水泵|E03"}));
    // Check2 ticks the whole tree even though the link box is off, and its second click clears it
    // again.
    testsupport::click(w, "Check2");
    EXPECT_TRUE(t->isChecked("$D2") && t->isChecked("$D4"));
    testsupport::click(w, "Check2");
    EXPECT_FALSE(t->isChecked("$D1"));
}

TEST_F(InventoryTest, CategoryCascadeAndTheCategoryCondition) {
    openWindow();
    platform::KeyedTree* t = tree(w, "TreeView2");
    tickNode(tree(w, "TreeView1"), "$D1");
    tickNode(t, "S0101");  // ticked while 设备类别 is off: no effect
    testsupport::click(w, "Command1");
    // The header, the five pieces of D1 and G01 of D4, which the cascade ticked along with D1.
    EXPECT_EQ(list()->rows(), 7);
    testsupport::click(w, "Check1");
    testsupport::click(w, "Command1");
    // The tick on S0101 made earlier now takes effect without being repeated. E02 drops out
    // because its category is the parent 01.
    EXPECT_EQ(codes(), QStringList({"1|水泵|E01", "2|水泵|E01-M", "3|水泵|E01-M-B", "4|水泵|E03", "5|水泵|G01"}));
    tickNode(t, "ROOT");
    // The cascade goes down more than one level: S0101 is a grandchild of the root.
    EXPECT_TRUE(t->isChecked("S01") && t->isChecked("S0101") && t->isChecked("S02"));
    testsupport::click(w, "Check1");
    EXPECT_FALSE(enabled(w, "TreeView2"));
}

TEST_F(InventoryTest, ACategoryWhoseCodeHoldsABlankCountsItsEquipment) {
    // Inserted before the window opens, because the category tree is filled at opening. The new
    // equipment code S01 is also the node key of category 01, so the two must not be confused.
    database.run(
        "INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES ('SP 1', '软水', NULL, 0);"
        "INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('S01', '软水泵', 'SP 1', 'D1');");
    openWindow();
    tickNode(tree(w, "TreeView1"), "$D1");
    // The key is an S followed by the whole code, blank included. A code cut at the blank would be
    // SP and would match no equipment.
    tickNode(tree(w, "TreeView2"), "SSP 1");
    testsupport::click(w, "Check1");
    testsupport::click(w, "Command1");
    EXPECT_EQ(codes(), QStringList({"1|软水|S01"}));
}

TEST_F(InventoryTest, TheNameFilterWorksOnlyWhileItsBoxIsTicked) {
    openWindow();
    testsupport::type(w, "Text1", "泵");
    // Check3 is unticked, so the typed 泵 filters nothing and all seven names stay.
    EXPECT_EQ(names()->count(), 7);
    testsupport::click(w, "Check3");
    EXPECT_TRUE(enabled(w, "List1"));
    testsupport::type(w, "Text1", "x");
    // No name contains an x, so the list becomes empty.
    EXPECT_EQ(names()->count(), 0);
    child<QLineEdit>(w, "Text1")->clear();
    EXPECT_EQ(names()->count(), 7);
    testsupport::type(w, "Text1", "   ");
    // Blanks alone count as no filter; they are not searched for.
    EXPECT_EQ(names()->count(), 7);
    // Cleared first so that the blanks do not stay in front of 泵.
    child<QLineEdit>(w, "Text1")->clear();
    testsupport::type(w, "Text1", "泵");
    EXPECT_EQ(testsupport::listTexts(names()), QStringList({"旧泵", "机组泵", "水泵", "消防泵"}));
    testsupport::click(w, "Check6");
    // Check6 chooses the names the filter left, four of the seven, and a second click releases
    // them.
    EXPECT_EQ(names()->chosenTexts().size(), 4);
    testsupport::click(w, "Check6");
    EXPECT_TRUE(names()->chosenTexts().isEmpty());
}

TEST_F(InventoryTest, AQuoteInNamesAndTheFilterIsData) {
    // The value holds a quote and a semicolon. A query that pasted it into the SQL would end its
    // literal at the quote, and code that split the choices at semicolons would look for two
    // halves.
    ASSERT_TRUE(db::execute("UPDATE 设备 SET 名称 = ?, 所属业委会 = ? WHERE 编号 = 'F01'", {kAwkward, kAwkward}).ok());
    openWindow();
    testsupport::click(w, "Check3");
    testsupport::type(w, "Text1", "O'B");
    EXPECT_EQ(testsupport::listTexts(names()), QStringList({kAwkward}));
    choose("List1", kAwkward);
    testsupport::click(w, "Check8");
    choose("List3", kAwkward);
    tickNode(tree(w, "TreeView1"), "$D2");
    testsupport::click(w, "Command1");
    EXPECT_EQ(testsupport::gridRows(list(), 3), QStringList({"1|消防|F01|" + kAwkward}));
    // Column 16 is 所属业委会, the last of the seventeen columns.
    EXPECT_EQ(list()->textMatrix(1, 16), kAwkward);
}

TEST_F(InventoryTest, RowsAreBandedAndColumnsOnlyWiden) {
    // Forty wide characters in 安放地点, which is column 8, force that column to grow.
    ASSERT_TRUE(db::execute("UPDATE 设备 SET 安放地点 = ? WHERE 编号 = 'E02'", {QString(40, QChar(u'长'))}).ok());
    openWindow();
    tickNode(tree(w, "TreeView1"), "$D1");
    testsupport::click(w, "Command1");
    // NULL columns show as empty text, and 启用日期 drops its time of day.
    EXPECT_EQ(testsupport::gridRows(list(), 9).first(), "1|水泵|E01|水泵|IS-80|||||2020-05-01");
    // Row 2 is coloured from column 4, the first one after the four fixed columns, to the last,
    // 16. Row 1 keeps its own background.
    EXPECT_EQ(list()->cellBackColor(2, 4), QColor(208, 218, 250));
    EXPECT_EQ(list()->cellBackColor(2, 16), QColor(208, 218, 250));
    EXPECT_NE(list()->cellBackColor(2, 3), QColor(208, 218, 250));
    EXPECT_NE(list()->cellBackColor(1, 4), QColor(208, 218, 250));
    const int wide = list()->colWidth(8);
    EXPECT_GE(wide, list()->twipsToShow(QString(40, QChar(u'长'))));
    tickNode(tree(w, "TreeView1"), "$D1", false);
    tickNode(tree(w, "TreeView1"), "$D2");
    testsupport::click(w, "Command1");
    EXPECT_EQ(list()->rows(), 2);
    // The single row of D2 has no 安放地点, yet the width reached before remains. A column that shrank
    // again would fail here.
    EXPECT_EQ(list()->colWidth(8), wide);
}

TEST_F(InventoryTest, HidingTheConditionsPutsTheGridAtTheTop) {
    openWindow();
    testsupport::click(w, "Command6");
    EXPECT_EQ(text(w, "Command6"), "显示条件");
    EXPECT_FALSE(child<QWidget>(w, "Picture2")->isVisible());
    // With the conditions hidden the grid starts 10 twips from the top, converted to pixels,
    // instead of below Picture2.
    EXPECT_EQ(list()->y(), platform::Twips::toPixelsY(10));
    auto* frame = w->parentWidget();
    // The parent is the frame around the window. It is brought to its normal state so that the new
    // size takes effect.
    frame->showNormal();
    frame->resize(900, 600);
    // Delivers the resize before the positions are read. The layout must keep the hidden state and
    // not move the grid back under the conditions.
    QApplication::processEvents();
    EXPECT_EQ(list()->y(), platform::Twips::toPixelsY(10));
    // QRect::bottom() is the last row of pixels inside the rectangle, so one more gives the first
    // pixel below the grid, where Picture4 has to begin.
    EXPECT_EQ(list()->geometry().bottom() + 1, child<QWidget>(w, "Picture4")->y());
    testsupport::click(w, "Command6");
    EXPECT_EQ(text(w, "Command6"), "隐藏条件");
    EXPECT_EQ(list()->y(), child<QWidget>(w, "Picture2")->height());
}

TEST_F(InventoryTest, TheExportWritesTheGridUnderItsHeading) {
    openWindow();
    testsupport::click(w, "Command5");  // a header alone: nothing
    EXPECT_EQ(app::frmToExcel::defaultInstance()->isVisible(), false);
    tickNode(tree(w, "TreeView1"), "$D2");
    testsupport::click(w, "Command1");
    testsupport::click(w, "Command5");
    app::frmToExcel* dialog = app::frmToExcel::defaultInstance();
    ASSERT_TRUE(dialog->isVisible());
    // Not modal, so the click that opened the dialog returns and the test can fill it in.
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->Text1[1]->text(), "设备信息");
    EXPECT_EQ(dialog->Text1[2]->text(), "设备信息");
    QTemporaryDir dir;
    const QString file = dir.filePath("设备.xlsx");
    dialog->Text1[0]->setText(file);
    dialog->Check1->setChecked(false);
    testsupport::click(dialog, "Command2");
    const QJsonObject book = testsupport::readXlsx(file);
    // Stops with the reader's own message when the file could not be read, instead of failing on
    // every cell below.
    ASSERT_FALSE(book.contains("error")) << book["error"].toString().toStdString();
    EXPECT_TRUE(book["sheets"].toArray().contains("设备信息"));
    EXPECT_EQ(book["active"].toString(), "设备信息");  // not the empty sheet a new workbook starts with
    const QJsonObject cells = book["cells"].toObject();
    EXPECT_EQ(cells["设备信息!A1"].toObject()["v"].toString(), "设备信息");
    const char* headers[] = {"序",       "设备类型",     "设备编号", "设备名称",   "型号",         "规格",
                             "品牌",     "主要技术指标", "安放地点", "启用日期",   "保修截止日期", "使用年限",
                             "保养周期", "保养周期单位", "设备状态", "设备供应商", "所属业委会"};
    // The heading stands in A1 and the column headers in row 4. RangeNom takes a column counted
    // from 0, so c = 2 gives C4, the header 设备编号. The text is trimmed because the grid pads its
    // headers.
    for (int c = 0; c < 17; ++c) {
        const QString ref = QStringLiteral("设备信息!%1").arg(app::frmToExcel::RangeNom(c, 4));
        EXPECT_EQ(cells[ref].toObject()["v"].toString().trimmed(), QString::fromUtf8(headers[c])) << c;
    }
    // The first data row of the grid lands in row 5, directly under the headers, and F01 sits in
    // column C as it does in grid column 2.
    EXPECT_EQ(cells["设备信息!C5"].toObject()["v"].toString(), "F01");
}

}  // namespace
}  // namespace registers_test
