/*
 * Works through the material price window: choosing an office, filling a price row cell by cell,
 * confirming, ending and deleting it. Each editable column has its own in-place editor, and
 * finishing one opens the next, from material to method, price, date and account. The tests follow
 * that chain and compare the visible editors, the button states, the grid and the stored records.
 * Messages are queued before the action that raises them. The account picker is answered by a
 * timer set beforehand, because the click that opens it does not return until the picker is left.
 */
#include <QDateEdit>
#include <QFrame>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include "app/account_picker_window.h"
#include "platform/tree_view.h"
#include "settings/material_price_window.h"
#include "settings_fixture.h"
#include "support/tree_dump.h"

namespace {

using platform::FlexGrid;
using platform::KeyedTree;
using platform::MsgAnswer;
using settings::frm有偿服务材料牌价设置;
using settingstest::clickCell;
using settingstest::comboTexts;
using settingstest::gridRows;
using settingstest::rowsOf;

// A small catalogue (one material ended, one with a quote in its name), the
// prices of 翠湖花园 (one of a material no longer in the catalogue, one
// ended) and of 金桂苑, and the accounts the picker offers.
const char* kPrices = R"sql(
INSERT INTO KC材料分类 (ID, 上级类别ID, 分类名称, 级别) VALUES
  (3, 1, '管件', 2), (1, NULL, '水暖材料', 1), (2, 0, '电气材料', 1);
INSERT INTO KC材料设置 (材料编号, 材料名称, 规格型号, 计量单位, 所属类别ID, 终止) VALUES
  ('SN-001', '水龙头', 'DN15', '个', 1, 0),
  ('SN-002', 'O''Ring; 密封圈', NULL, NULL, 1, 0),
  ('GJ-001', '弯头', NULL, '个', 3, 0),
  ('DQ-009', '旧开关', '86型', '个', 2, 1);
INSERT INTO PG有偿服务材料牌价 (管理处, 材料编号, 材料名称, 规格型号, 单位, 计价方式, 牌价, 执行日期, 终止日期,
                               毛利对应科目编号, UpdateDate, CzyDH) VALUES
  ('01', 'SN-001', '水龙头', 'DN15', '个', '固定牌价', 35, '2025-01-01 00:00:00', NULL, '605101 有偿服务材料毛利',
   '2025-01-01 09:00:00', '1001'),
  ('01', 'GJ-001', '弯头', NULL, '个', '按采购价*比例', 1.2, '2025-01-01 00:00:00', '2025-06-30 00:00:00', NULL,
   '2025-06-30 09:00:00', '1001'),
  ('01', 'XX-404', '已下架材料', NULL, NULL, '固定牌价', 5, '2025-01-01 00:00:00', NULL, NULL,
   '2025-01-01 09:00:00', '1001'),
  ('02', 'SN-001', '水龙头', 'DN15', '个', '固定牌价', 38, '2025-01-01 00:00:00', NULL, NULL,
   '2025-01-01 09:00:00', '1001');
INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号, 终止日期) VALUES
  ('6051', '其他业务收入', NULL, NULL), ('605101', '有偿服务材料毛利', '6051', NULL),
  ('605102', '其他材料毛利', '6051', NULL);
)sql";

// The seeded prices get the IDs 1 to 4, the first three for office 01, so the next one saved is 5.
// The ended GJ-001 price, ID 2, never shows in the list. Among the categories a parent of NULL and
// a parent of 0 both mean top level, and 管件 is inserted before its parent to show that the tree
// does not depend on record order.
class MaterialPrices : public settingstest::SettingsWindowTest {
protected:
    MaterialPrices() : SettingsWindowTest(QString::fromUtf8(kPrices)) {}

    // The account picker is reached through Default() and not through a pointer of the test, so it
    // is unloaded here before the base fixture takes down the rest; otherwise its selection could
    // reach the next test.
    void TearDown() override {
        app::frm财务科目浏览::Unload();
        SettingsWindowTest::TearDown();
    }

    // The engineering manager sees every office.
    void openAsManager() {
        database.run(
            "INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('区域管理人员', '0102', '010201');");
        w = open<frm有偿服务材料牌价设置>();
    }
    // Compares the code with a space after it, so "01" finds "01 翠湖花园". A code that is not offered
    // leaves the choice as it is. Setting the index the box already has signals no change, so a
    // test that wants an office read again must choose another one in between.
    void chooseOffice(const QString& code) {
        const QStringList offices = comboTexts(combo());
        for (int i = 0; i < offices.size(); ++i)
            if (offices[i].startsWith(code + " "))
                combo()->setCurrentIndex(i);
        QApplication::processEvents();
    }

    frm有偿服务材料牌价设置* w = nullptr;
    QComboBox* combo() { return child<QComboBox>(w, "Combo1"); }
    FlexGrid* prices() { return grid(w, "MSFlexGrid1"); }
    KeyedTree* tree() { return child<KeyedTree>(w, "TreeView1"); }
    QToolButton* pic(const char* name) { return child<QToolButton>(w, name); }
    QLineEdit* priceBox() { return child<QLineEdit>(w, "Text1"); }
    QDateEdit* picker() { return child<QDateEdit>(w, "DTPicker1"); }
    QListWidget* methods() { return child<QListWidget>(w, "List1"); }
    // The five buttons: caption of 添加 and which of 确定, 终止, 删除 are on.
    QString state() {
        // Only the caption of 添加 is reported, not whether it is enabled. "添加 - 终止 删除" therefore
        // means a saved row is current and there is nothing to confirm.
        return button(w, "Command5")->text() + (button(w, "Command6")->isEnabled() ? " 确定" : " -") +
               (button(w, "Command7")->isEnabled() ? " 终止" : " -") +
               (button(w, "Command8")->isEnabled() ? " 删除" : " -");
    }
    // Which in-place editors show.
    QStringList editors() {
        QStringList out;
        // The result follows this order and not the order in which editors open, so expected lists
        // must name Command1 before Picture1.
        for (const char* name : {"Command1", "Command2", "List1", "Text1", "DTPicker1", "Command10", "Picture1"})
            if (w->findChild<QWidget*>(QString::fromUtf8(name))->isVisible())
                out << QString::fromUtf8(name);
        return out;
    }
    // Keys are S with the category ID or C with the material number: S3 is the category 管件,
    // CGJ-001 the material 弯头.
    void clickNode(const QString& key) {
        tree()->ensureNodeVisible(key);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->nodeRect(key).center());
    }
    // The ASSERT leaves this helper only; the test that called it runs on, so a missing method
    // also shows up in the checks that follow.
    void pickMethod(const QString& method) {
        pic("Command2")->click();
        const QList<QListWidgetItem*> found = methods()->findItems(method, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(methods()->viewport(), Qt::LeftButton, {}, methods()->visualItemRect(found[0]).center());
    }
    // The account picker answers with the account of this code while it is shown.
    void pickAccount(const QString& code) {
        // The timer has to be set before the click below. That click blocks while the picker is
        // open, and the picker's own event loop is what lets the timer run.
        QTimer::singleShot(0, [code] {
            app::frm财务科目浏览* p = app::frm财务科目浏览::Default();
            KeyedTree* accounts = p->findChild<KeyedTree*>(QStringLiteral("TreeView1"));
            // Accounts are found by their full text. Every code other than 605101 is paired with
            // the name of 605102, so the helper serves these two accounts only.
            const QString key = accounts->findText(code + " " +
                                                   (code == "605101" ? "有偿服务材料毛利" : "其他材料毛利"));
            accounts->ensureNodeVisible(key);
            QTest::mouseClick(accounts->viewport(), Qt::LeftButton, {}, accounts->nodeRect(key).center());
            p->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        pic("Command10")->click();
    }
};

TEST_F(MaterialPrices, OpensWithThePermittedOfficesAndTheCatalogueNothingChosen) {
    openAsManager();
    EXPECT_EQ(w->windowTitle(), "有偿服务维修材料牌价设置");
    // Ended offices are offered too.
    EXPECT_EQ(comboTexts(combo()), QStringList({"01 翠湖花园", "02 金桂苑", "03 华茂商业广场", "04 北岸新村"}));
    // With more than one office nothing is chosen in advance, so the grid holds just its header
    // until the user picks one.
    EXPECT_EQ(combo()->currentIndex(), -1);
    EXPECT_TRUE(combo()->isEnabled());
    EXPECT_EQ(state(), "添加 - - -");
    EXPECT_EQ(prices()->rows(), 1);
    const QStringList headers = {"序",       "材料类别",     "材料编号", "材料名称",     "规格型号", "单位",
                                 "计价方式", "牌价（比例）", "执行日期", "毛利对应科目", ""};
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(prices()->textMatrix(0, c), headers[c]);
    // Column 10 holds the record's ID and is hidden; a row not yet saved has it empty.
    EXPECT_EQ(prices()->colWidth(10), 0);
    // Subcategories come before the materials of their parent, and materials are sorted by number.
    // The specification follows in angle brackets only where there is one, so GJ-001 has none.
    EXPECT_EQ(testsupport::dumpTree(*tree()),
              QStringList({"水暖材料", "  管件", "    GJ-001 弯头", "  SN-001 水龙头<DN15>", "  SN-002 O'Ring; 密封圈",
                           "电气材料", "  DQ-009 旧开关<86型>"}));
    // A material ended in the catalogue is grey.
    for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
        // Comparing two truth values checks both directions: DQ-009 must be grey, and no other
        // node may be.
        const bool ended = (*it)->text(0).startsWith("DQ-009");
        EXPECT_EQ((*it)->foreground(0).color() == QColor(131, 131, 131), ended) << (*it)->text(0).toStdString();
    }
    EXPECT_TRUE(editors().isEmpty());
    // Returns the name of the material's own category, not of the one above it. An unknown number
    // gives an empty text, which is why XX-404 is listed with a blank category.
    EXPECT_EQ(w->获取材料类别("GJ-001"), "管件");
    EXPECT_EQ(w->获取材料类别("XX-404"), "");
}

TEST_F(MaterialPrices, AUserWithOneOfficeHasItListedAtOnce) {
    login({"1005", "刘芳", "0202", "金桂苑管理处", "020202", "客服接待员"});
    w = open<frm有偿服务材料牌价设置>();
    EXPECT_EQ(comboTexts(combo()), QStringList({"02 金桂苑"}));
    EXPECT_EQ(combo()->currentIndex(), 0);
    // A single office is chosen at once and the box locked, so its prices are listed without a
    // call to chooseOffice().
    EXPECT_FALSE(combo()->isEnabled());
    EXPECT_EQ(gridRows(prices(), 9), QStringList({"1|水暖材料|SN-001|水龙头|DN15|个|固定牌价|38|2025-01-01|"}));
}

TEST_F(MaterialPrices, AnOfficeListsItsPricesInForceAndOneWithoutPricesOpensOnANewRow) {
    openAsManager();
    chooseOffice("01");
    // XX-404 is listed although the catalogue no longer has it: name, unit and method come from
    // the price record itself, and only the category depends on the catalogue.
    EXPECT_EQ(gridRows(prices()),
              QStringList({"1|水暖材料|SN-001|水龙头|DN15|个|固定牌价|35|2025-01-01|605101 有偿服务材料毛利|1",
                           "2||XX-404|已下架材料|||固定牌价|5|2025-01-01||3"}));
    EXPECT_EQ(prices()->cellBackColor(2, 1), QColor(246, 244, 251));
    EXPECT_EQ(prices()->cellBackColor(2, 9), QColor(246, 244, 251));
    EXPECT_FALSE(prices()->cellBackColor(1, 1).isValid());
    // Listing leaves the last row current, but 终止 and 删除 stay off until a row is clicked.
    EXPECT_EQ(prices()->row(), 2);
    EXPECT_EQ(state(), "添加 确定 - -");

    // A saved row: the material columns open nothing, the others their editor.
    clickCell(prices(), 1, 3);
    EXPECT_EQ(state(), "添加 - 终止 删除");
    EXPECT_TRUE(editors().isEmpty());
    const struct {
        int col;
        const char* editor;
    } cells[] = {{6, "Command2"}, {7, "Text1"}, {8, "DTPicker1"}, {9, "Command10"}};
    // Besides opening its editor, an editable cell switches 确定 on, which a click on a material
    // column leaves off.
    for (const auto& c : cells) {
        clickCell(prices(), 1, c.col);
        EXPECT_EQ(editors(), QStringList({QString::fromUtf8(c.editor)})) << c.col;
        EXPECT_EQ(state(), "添加 确定 终止 删除");
    }
    // Each editor stands over its cell, wherever the grid is scrolled to.
    const QRect account = prices()->cellRect(1, 9);
    // The button sits at the right edge of the cell. mapTo turns grid coordinates into those of
    // the window, and QRect::right() is left plus width minus 1: a cell at x 100 with width 80
    // ends at 179.
    EXPECT_EQ(pic("Command10")->geometry().right(), prices()->mapTo(w, account.topLeft()).x() + account.width() - 1);
    clickCell(prices(), 1, 7);
    const QRect cell = prices()->cellRect(1, 7);
    // Unlike the button, the price box covers the whole cell.
    EXPECT_EQ(priceBox()->geometry(), QRect(prices()->mapTo(w, cell.topLeft()), cell.size()));
    EXPECT_EQ(priceBox()->text(), "35");

    chooseOffice("03");
    EXPECT_EQ(prices()->rows(), 2);
    // An unsaved row is blank in all eleven columns, the number and the hidden ID included, which
    // gives ten separators and nothing else.
    EXPECT_EQ(gridRows(prices()), QStringList({"||||||||||"}));
    EXPECT_EQ(editors(), QStringList({"Command1"}));
    EXPECT_EQ(state(), "取消添加 确定 - -");
    // The only row stays.
    button(w, "Command5")->click();
    // Cancelling has no effect here, since it would leave an office without prices with no row to
    // fill in.
    EXPECT_EQ(prices()->rows(), 2);
    EXPECT_EQ(state(), "取消添加 确定 - -");
}

TEST_F(MaterialPrices, APriceIsAddedStepByStepThroughItsEditorsAndSavedAfterTheQuestion) {
    openAsManager();
    chooseOffice("01");
    button(w, "Command5")->click();
    // The header, the two prices in force and the new row make four rows, so the new one is row 3.
    EXPECT_EQ(prices()->rows(), 4);
    EXPECT_EQ(prices()->row(), 3);
    EXPECT_EQ(state(), "取消添加 确定 - -");
    EXPECT_EQ(editors(), QStringList({"Command1"}));

    // Each missing column stops 确定, in order, with only an OK button.
    messages.expect("请确定材料");
    button(w, "Command6")->click();
    EXPECT_EQ(messages.shown().last().title, platform::programTitle());
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);

    clickCell(prices(), 3, 1);
    pic("Command1")->click();
    EXPECT_EQ(editors(), QStringList({"Command1", "Picture1"}));
    clickNode("S3");
    // A category cannot be taken as a material; the confirming button comes on only with a
    // material node selected.
    EXPECT_FALSE(button(w, "Command3")->isEnabled());
    clickNode("CGJ-001");
    EXPECT_TRUE(button(w, "Command3")->isEnabled());
    button(w, "Command3")->click();
    // gridRows leaves out the header, so index 2 is grid row 3. The first field is still empty
    // because a row gets its number when it is saved.
    EXPECT_EQ(gridRows(prices(), 5)[2], "|管件|GJ-001|弯头||个");
    EXPECT_EQ(editors(), QStringList({"Command2"}));
    messages.expect("请确定计价方式");
    button(w, "Command6")->click();

    clickCell(prices(), 3, 6);
    pickMethod("按采购价*比例");
    EXPECT_EQ(prices()->textMatrix(3, 6), "按采购价*比例");
    EXPECT_EQ(editors(), QStringList({"Text1"}));
    EXPECT_EQ(w->focusWidget(), priceBox());
    // Typed but not confirmed with Enter: 确定 takes it all the same.
    QTest::keyClicks(priceBox(), "1.2");
    messages.expect("请输入开始执行日期");
    // The price is taken over from the editor before the columns are checked, so the complaint is
    // already about the date, the next one missing.
    button(w, "Command6")->click();
    EXPECT_EQ(prices()->textMatrix(3, 7), "1.2");

    clickCell(prices(), 3, 7);
    // The key filter refuses letters and a second point.
    messages.expect("只能输入数字和小数点");
    messages.expect("小数点已经存在");
    // The box still holds 1.2. The letter is refused, then the point because there is one already,
    // and only the 5 is added, giving 1.25.
    QTest::keyClicks(priceBox(), "a.5");
    EXPECT_EQ(priceBox()->text(), "1.25");
    QTest::keyClick(priceBox(), Qt::Key_Return);
    EXPECT_EQ(prices()->textMatrix(3, 7), "1.25");
    EXPECT_EQ(editors(), QStringList({"DTPicker1"}));
    EXPECT_EQ(picker()->date(), QDate(2026, 3, 18));
    // The day the picker shows is the cell's, which 确定 stores.
    EXPECT_EQ(prices()->textMatrix(3, 8), "2026-03-18");

    clickCell(prices(), 3, 8);
    picker()->setDate(QDate(2026, 4, 1));
    EXPECT_EQ(prices()->textMatrix(3, 8), "2026-04-01");
    QTest::keyClick(picker(), Qt::Key_Return);
    EXPECT_EQ(editors(), QStringList({"Command10"}));
    pickAccount("605102");
    EXPECT_EQ(prices()->textMatrix(3, 9), "605102 其他材料毛利");

    messages.expect(
        "请确认以下信息:\n\n材料        弯头\n计价方式    按采购价*比例\n牌价(比例)  1.25\n\n\n是否继续保存？",
        MsgAnswer::No);
    button(w, "Command6")->click();
    // Four records are the seeded ones, so answering No has written nothing.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM PG有偿服务材料牌价"), QStringList({"4"}));
    messages.expectPrefix("请确认以下信息:", MsgAnswer::Yes);
    button(w, "Command6")->click();
    // The account is stored as code and name in one text, and the missing specification as NULL.
    // UpdateDate and CzyDH come from the test's clock and the user logged in.
    EXPECT_EQ(
        rowsOf(
            "SELECT 管理处, 材料编号, 材料名称, 规格型号, 单位, 计价方式, 牌价, 执行日期, 终止日期, 毛利对应科目编号,"
            " UpdateDate, CzyDH FROM PG有偿服务材料牌价 WHERE ID = 5"),
        QStringList({"01|GJ-001|弯头|<null>|个|按采购价*比例|1.25|2026-04-01 00:00:00|<null>|605102 其他材料毛利|"
                     "2026-03-18 10:20:30|1002"}));
    EXPECT_EQ(prices()->textMatrix(3, 10), "5");
    EXPECT_EQ(prices()->textMatrix(3, 0), "3");
    EXPECT_EQ(state(), "添加 确定 终止 删除");

    // The header row holds no account: a choice made there is written nowhere.
    const QStringList before = gridRows(prices());
    prices()->setRow(0);
    pickAccount("605101");
    EXPECT_EQ(prices()->textMatrix(0, 9), "毛利对应科目");
    EXPECT_EQ(gridRows(prices()), before);
}

TEST_F(MaterialPrices, PricesThatAreNoNumberAreRefusedAndSavedRowsKeepTheirMaterial) {
    openAsManager();
    chooseOffice("01");
    clickCell(prices(), 1, 7);
    messages.expect("只能输入数字和小数点");
    QTest::keyClicks(priceBox(), "x");
    priceBox()->setText("3-6");  // the filter lets a minus through anywhere
    // Enter accepts the text as it stands; it is 确定 that finds 3-6 to be no number and refuses it.
    QTest::keyClick(priceBox(), Qt::Key_Return);
    messages.expect("请确定牌价（比例）");
    button(w, "Command6")->click();

    clickCell(prices(), 1, 7);
    priceBox()->setText("36.5");
    QTest::keyClick(priceBox(), Qt::Key_Return);
    // The account picker opens on the row's account and keeps it when left with 退出.
    QTimer::singleShot(0, [] {
        // Runs while the picker is open, so the row's account must already be selected at this
        // point; Command2 then leaves without a choice.
        app::frm财务科目浏览* p = app::frm财务科目浏览::Default();
        KeyedTree* accounts = p->findChild<KeyedTree*>(QStringLiteral("TreeView1"));
        EXPECT_EQ(accounts->text(accounts->selectedKey()), "605101 有偿服务材料毛利");
        p->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    });
    pic("Command10")->click();
    EXPECT_EQ(prices()->textMatrix(1, 9), "605101 有偿服务材料毛利");
    messages.expectPrefix("请确认以下信息:", MsgAnswer::Yes);
    button(w, "Command6")->click();
    // The same record is updated and no new one added: its ID stays 1, the material is untouched,
    // and the user changes from 1001 to 1002.
    EXPECT_EQ(rowsOf("SELECT 材料编号, 材料名称, 牌价, UpdateDate, CzyDH FROM PG有偿服务材料牌价 WHERE ID = 1"),
              QStringList({"SN-001|水龙头|36.5|2026-03-18 10:20:30|1002"}));
}

// 确定 takes the price the editor holds, Enter pressed or not: the question
// shows it and it is stored; one that is no number is refused.
TEST_F(MaterialPrices, ConfirmTakesThePriceTheEditorHoldsWithoutEnter) {
    openAsManager();
    chooseOffice("01");
    clickCell(prices(), 1, 7);
    ASSERT_TRUE(priceBox()->hasFocus());
    priceBox()->setText("3-6");
    messages.expect("请确定牌价（比例）");
    button(w, "Command6")->click();
    // The refused text stays in the cell, so the user sees what has to be corrected.
    EXPECT_EQ(prices()->textMatrix(1, 7), "3-6");

    clickCell(prices(), 1, 7);
    testsupport::retypeText(priceBox(), "40");
    messages.expectPrefix("请确认以下信息:\n\n材料        水龙头\n计价方式    固定牌价\n牌价(比例)  40\n",
                          MsgAnswer::Yes);
    button(w, "Command6")->click();
    EXPECT_EQ(rowsOf("SELECT 牌价 FROM PG有偿服务材料牌价 WHERE ID = 1"), QStringList({"40"}));
    EXPECT_EQ(prices()->textMatrix(1, 7), "40");
    EXPECT_TRUE(messages.done());
}

TEST_F(MaterialPrices, EndingAndDeletingTakeThePriceOutOfTheListAndRenumberIt) {
    openAsManager();
    chooseOffice("01");
    // A click on any column makes the row current; a material column is enough for 终止 although it
    // opens no editor.
    clickCell(prices(), 1, 2);
    messages.expect("是否要终止 SN-001 水龙头 的牌价设置？", MsgAnswer::No);
    button(w, "Command7")->click();
    EXPECT_EQ(prices()->rows(), 3);
    messages.expect("是否要终止 SN-001 水龙头 的牌价设置？", MsgAnswer::Yes);
    button(w, "Command7")->click();
    // Ended today, as a date value, with who and when.
    EXPECT_EQ(rowsOf("SELECT 终止日期, UpdateDate, CzyDH FROM PG有偿服务材料牌价 WHERE ID = 1"),
              QStringList({"2026-03-18 00:00:00|2026-03-18 10:20:30|1002"}));
    EXPECT_EQ(gridRows(prices(), 3), QStringList({"1||XX-404|已下架材料"}));
    // The tint goes with the position and not with the material: XX-404 had it as row 2 and loses
    // it on moving up to row 1.
    EXPECT_FALSE(prices()->cellBackColor(1, 1).isValid());
    // The row that moved up becomes current with its buttons on, so the next delete needs no click
    // first.
    EXPECT_EQ(prices()->row(), 1);
    EXPECT_EQ(state(), "添加 - 终止 删除");

    // The last row removed: the empty new row waits for a material.
    messages.expect("是否要删除 XX-404 已下架材料 的牌价设置？", MsgAnswer::Yes);
    button(w, "Command8")->click();
    // Deleting removes the record itself, whereas ending above kept it and filled in its end date.
    EXPECT_TRUE(rowsOf("SELECT ID FROM PG有偿服务材料牌价 WHERE ID = 3").isEmpty());
    EXPECT_EQ(gridRows(prices()), QStringList({"||||||||||"}));
    EXPECT_EQ(state(), "取消添加 确定 - -");
    EXPECT_EQ(editors(), QStringList({"Command1"}));

    // An ended price is no longer listed.
    chooseOffice("02");
    // Going through office 02 forces office 01 to be read again. Its records 1 and 2 still exist
    // but are ended, so only the blank new row appears.
    chooseOffice("01");
    EXPECT_EQ(prices()->rows(), 2);
    EXPECT_EQ(prices()->textMatrix(1, 2), "");
}

TEST_F(MaterialPrices, AMaterialWithAQuoteInItsNameIsStoredAndShownBackUnchanged) {
    openAsManager();
    chooseOffice("03");
    // Office 03 has no prices and opens on a new row with this button showing, so 添加 is not
    // needed.
    pic("Command1")->click();
    clickNode("CSN-002");
    button(w, "Command3")->click();
    pickMethod("固定牌价");
    priceBox()->setText("8");
    QTest::keyClick(priceBox(), Qt::Key_Return);
    // Enter without touching the picker keeps the day it shows, 2026-03-18, as the start date.
    QTest::keyClick(picker(), Qt::Key_Return);
    messages.expectPrefix("请确认以下信息:\n\n材料        O'Ring; 密封圈\n", MsgAnswer::Yes);
    button(w, "Command6")->click();
    // What the catalogue leaves NULL and the account nobody chose are stored as NULL and not as
    // empty texts, though the grid shows both as blank.
    EXPECT_EQ(rowsOf("SELECT 材料名称, 规格型号, 单位, 毛利对应科目编号 FROM PG有偿服务材料牌价 WHERE 管理处 = '03'"),
              QStringList({"O'Ring; 密封圈|<null>|<null>|<null>"}));
    chooseOffice("01");
    chooseOffice("03");
    // Read back from the database, the row now has its number and its category; 8 is the last
    // column compared, so account and ID are left out.
    EXPECT_EQ(gridRows(prices(), 8), QStringList({"1|水暖材料|SN-002|O'Ring; 密封圈|||固定牌价|8|2026-03-18"}));
}

}  // namespace
