#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/globals.h"
#include "db/query.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/tree_view.h"
#include "repair/closing/closing_labour.h"
#include "repair/closing/closing_material.h"
#include "support/captions_in_view.h"
#include "support/fixed_clock.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using repair::ClosingMaterialPanel;
using testsupport::clickCell;
using testsupport::gridRows;
using testsupport::rowsOf;

TEST(MaterialRules, TheMaterialFeeCountsStockAndBoughtLinesOnly) {
    const struct {
        QList<repair::MaterialAmount> lines;
        const char* total;
    } cases[] = {
        {{}, "0.00"},
        {{{"仓库领用", "10.00"}, {"仓库领用", "5.50"}, {"客户自备", "3.00"}}, "15.50"},
        {{{"代购", "40.00"}, {"仓库领用", ""}, {"", "7.00"}, {"其他", "1.00"}}, "40.00"},
        {{{"代购", "0.1"}, {"代购", "0.2"}}, "0.30"},
        {{{"仓库领用", "abc"}, {"代购", "12.5x"}}, "12.50"},
        // More than 材料费 stores: no sum, however far past it (ten full boxes wrap a 64-bit sum).
        {{{"代购", "9999999999999999.99"}, {"仓库领用", "0.01"}}, ""},
        {QList<repair::MaterialAmount>(10, {"代购", "9999999999999999.99"}), ""},
        {{{"代购", "9999999999999999.99"}, {"仓库领用", "-0.01"}}, "9999999999999999.98"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::MaterialTotal(c.lines), QString::fromUtf8(c.total)) << c.total;
    EXPECT_EQ(repair::MoneyProduct(QStringLiteral("1.2"), QStringLiteral("10.5")), QStringLiteral("12.60"));
    EXPECT_EQ(repair::MoneyProduct(QStringLiteral("3"), QStringLiteral("12.60")), QStringLiteral("37.80"));
    EXPECT_EQ(repair::MoneyProduct(QStringLiteral(""), QStringLiteral("8")), QStringLiteral("0.00"));
    // A line's amount is whole however long; a total of one past 材料费 is none.
    EXPECT_EQ(repair::MoneyProduct(QStringLiteral("10000"), QStringLiteral("18446744073709.55")),
              QStringLiteral("184467440737095500.00"));
    EXPECT_EQ(repair::MoneyProduct(QStringLiteral("2"), QStringLiteral("5000000000000000.00")),
              QStringLiteral("10000000000000000.00"));
    EXPECT_EQ(repair::MaterialTotal({{"代购", "184467440737095500.00"}, {"仓库领用", "1.00"}}), QString());
}

TEST(MaterialRules, ALineIsRefusedByItsAmountThenByThePriceOrQuantityItsColumnCannotStore) {
    const struct {
        repair::MaterialLineValues line;  // only the number cells count
        const char* refused;              // nullptr: the line can be stored
    } cases[] = {
        {{{}, {}, {}, {}, {}, "99999999999999.9999", "", "100", "9999999999999999.99"}, nullptr},
        {{{}, {}, {}, {}, {}, "", "", "999999999999999.999", ""}, nullptr},
        {{{}, {}, {}, {}, {}, "5000000000000000.00", "", "2", "10000000000000000.00"},
         "金额超出可保存的最大金额 9999999999999999.99，本行未保存"},
        {{{}, {}, {}, {}, {}, "5000000000000000.00", "", "1", "5000000000000000.00"},
         "单价超出可保存的最大金额 99999999999999.99，本行未保存"},
        {{{}, {}, {}, {}, {}, "20.00", "100000000000000", "1", "20.00"},
         "代购单价超出可保存的最大金额 99999999999999.99，本行未保存"},
        {{{}, {}, {}, {}, {}, "0.00", "", "1000000000000000", "0.00"},
         "数量超出可保存的最大值 999999999999999.999，本行未保存"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::MaterialLineRefusal(c.line),
                  c.refused ? std::optional(QString::fromUtf8(c.refused)) : std::nullopt)
            << c.line.amount.toStdString();
}

// Category 1 holds 电线 (priced on the stock average: factor 1.2, 35 in stock
// at 10.5), 水龙头 (a fixed price of 8, 10 in stock) and 角阀 (no stock, no
// price). Warehouse 01 serves the user. Order A1 has four lines; it, B2 and
// C3 are open.
const char* kFixture = R"sql(
INSERT INTO PG派工单 (编号, 是否销单) VALUES ('A1', 0), ('B2', 0), ('C3', 0);
INSERT INTO KC材料分类 (ID, 上级类别ID, 分类名称, 级别) VALUES (1, NULL, '水电', 1);
INSERT INTO KC材料设置 (材料编号, 材料名称, 规格型号, 计量单位, 所属类别ID) VALUES
    ('M1', '电线', 'BV2.5', '米', 1), ('M2', '水龙头', 'DN15', '个', 1), ('M3', '角阀', NULL, '个', 1);
INSERT INTO KC入库单 (入库单编号, 仓库编号, 材料编号, 入库日期) VALUES
    ('R1', '01', 'M1', '2026-01-05 09:00:00'), ('R2', '01', 'M2', '2026-01-05 09:00:00'),
    ('R3', '02', 'M1', '2026-01-05 09:00:00');
INSERT INTO KC入库单详细 (入库单编号, 数量, 领用, 单价, 统一采购) VALUES
    ('R1', 40, 5, 10.5, 1), ('R2', 10, 0, 6, 1), ('R3', 4, 0, 9, 1);
INSERT INTO PG有偿服务材料牌价 (管理处, 材料编号, 材料名称, 单位, 计价方式, 牌价, 执行日期, 终止日期) VALUES
    ('01', 'M1', '电线', '米', '按采购价*比例', 1.2, '2025-01-01 00:00:00', NULL),
    ('01', 'M2', '水龙头', '个', '固定牌价', 8, '2025-01-01 00:00:00', NULL);
INSERT INTO PG维修材料清单 (ID, 派工单编号, 材料来源, 材料编号, 材料名称, 规格型号, 仓库, 单价, 代购单价, 数量, 金额) VALUES
    (1, 'A1', '仓库领用', 'M2', '水龙头', 'DN15', '01 一号仓', 8, NULL, 1.25, 10),
    (2, 'A1', '仓库领用', 'M1', '电线', 'BV2.5', '01 一号仓', 1.1, 0.9, 5, 5.5),
    (3, 'A1', '客户自备', NULL, '软管', NULL, NULL, 1.5, NULL, 2, 3),
    (4, 'A1', NULL, NULL, '杂项', NULL, NULL, NULL, NULL, NULL, NULL),
    (5, 'B2', '代购', NULL, '门锁', NULL, NULL, 20, 18, 1, 18);
)sql";

class ClosingMaterial : public ::testing::Test {
protected:
    ClosingMaterial() : database(QString::fromUtf8(kFixture)) {}
    void SetUp() override {
        app::Login().setValues({QStringLiteral("1003"), QStringLiteral("王秀英")});
        window.resize(1600, 900);
        for (int i = 0; i < 3; ++i) {
            text4[i] = new QLineEdit(&window);
            text9[i] = new QLineEdit(&window);
        }
        panel = new ClosingMaterialPanel(&window);
        panel->setChargeBoxes(text4, text9);
        const auto catalogue = repair::读入材料();
        ASSERT_TRUE(catalogue);
        panel->setCatalogue(*catalogue);
        ASSERT_TRUE(repair::材料列表({panel->TreeView1}, *catalogue));
        panel->setWarehouses({QStringLiteral("01 一号仓")});
        window.show();
        // What the window's charge boxes hold before the panel books into them.
        testsupport::retypeText(text4[0], QStringLiteral("45.00"));
        testsupport::retypeText(text9[0], QStringLiteral("45.00"));
    }

    void TearDown() override { app::Login().clear(); }

    platform::FlexGrid* grid() const { return panel->MSFlexGrid3; }
    void open(const QString& number) {
        panel->读入材料牌价(QStringLiteral("01"));
        panel->材料清单列表(number);
        panel->showCentred();
        QApplication::processEvents();
    }
    // Enter in the cell editor after typing `text` over its content.
    void enter(const QString& text) {
        panel->Text6->selectAll();
        testsupport::typeText(panel->Text6, text);
        QTest::keyClick(panel->Text6, Qt::Key_Return);
    }
    // A new line with material `code` taken from the picker.
    void addMaterial(const QString& code) {
        QTest::mouseClick(panel->Command5, Qt::LeftButton);
        QTest::mouseClick(panel->Command16, Qt::LeftButton);
        testsupport::clickNode(panel->TreeView1, QStringLiteral("C") + code);
        QTest::mouseClick(panel->Command20, Qt::LeftButton);
    }
    void chooseSource(int index) {
        clickCell(grid(), grid()->row(), repair::kMatSource);
        QTest::mouseClick(panel->Command23, Qt::LeftButton);
        testsupport::clickItem(panel, "List1", panel->List1->item(index)->text());
    }
    // A new line 门锁, 代购, its price's editor open.
    void addBoughtLock() {
        QTest::mouseClick(panel->Command5, Qt::LeftButton);
        enter(QStringLiteral("门锁"));
        enter(QString());
        chooseSource(1);
    }
    int last() const { return grid()->rows() - 1; }
    // 单价, 代购单价, 数量, 金额, 库存情况, factor of a row.
    QStringList figures(int row) const {
        QStringList f;
        for (int c = repair::kMatPrice; c <= repair::kMatFactor; ++c)
            f << grid()->textMatrix(row, c);
        return f;
    }
    QStringList boxes() const {
        return {panel->Text7->text(), text4[1]->text(), text4[2]->text(), text9[1]->text(), text9[2]->text()};
    }
    static QStringList stored(const QString& number) {
        return rowsOf(
            QStringLiteral("SELECT 派工单编号, 材料来源, 材料编号, 材料名称, 规格型号, 仓库, 单价, 代购单价, "
                           "数量, 金额, CzyDH, UpdateDate FROM PG维修材料清单 WHERE 派工单编号 = ? ORDER BY ID"),
            {number});
    }

    testsupport::TestDatabase database;
    testsupport::FixedClock clock{QStringLiteral("2026-03-18 10:20:30")};
    testsupport::ScriptedMessages messages;
    QWidget window;
    std::array<QLineEdit*, 3> text4{}, text9{};
    ClosingMaterialPanel* panel = nullptr;
};

TEST_F(ClosingMaterial, LoadingShowsTheLinesAndTheFeeOfStockAndBoughtLinesOnly) {
    open(QStringLiteral("A1"));
    EXPECT_EQ(grid()->cols(), 13);
    EXPECT_EQ(grid()->textMatrix(0, 10), QStringLiteral("库存情况"));
    EXPECT_EQ(grid()->colWidth(11), 0);
    EXPECT_EQ(grid()->colWidth(12), 0);
    EXPECT_EQ(gridRows(grid()), (QStringList{"1|M2|水龙头|DN15|仓库领用|01 一号仓|8.00||1.25|10.00|||1",
                                             "2|M1|电线|BV2.5|仓库领用|01 一号仓|1.10|0.90|5.00|5.50|||2",
                                             "3||软管||客户自备||1.50||2.00|3.00|||3", "4||杂项||||0||0|0|||4"}));
    EXPECT_EQ(boxes(), (QStringList{"15.50", "15.50", "60.50", "15.50", "60.50"}));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry().center(), window.rect().center());
    EXPECT_FALSE(panel->Command11->isEnabled());
    EXPECT_FALSE(panel->Command17->isEnabled());
    EXPECT_TRUE(panel->材料清单保存完整性());

    // The summary of the lines drops a blank line still being added; the
    // blank line is nothing unsaved.
    QTest::mouseClick(panel->Command5, Qt::LeftButton);
    EXPECT_TRUE(panel->材料清单保存完整性());
    EXPECT_EQ(panel->材料消耗情况(), QStringLiteral("水龙头[1.25],电线[5.00],软管[2.00],杂项[0]"));
    EXPECT_EQ(grid()->rows(), 5);
    EXPECT_EQ(panel->Command5->text(), QStringLiteral("添加"));
    EXPECT_FALSE(panel->Text6->isVisible());

    open(QStringLiteral("none"));
    EXPECT_EQ(panel->材料消耗情况(), QString());
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(boxes(), (QStringList{"0.00", "0.00", "45.00", "0.00", "45.00"}));
    clickCell(grid(), 0, 2);
    EXPECT_FALSE(panel->Text6->isVisible());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ClosingMaterial, AStockLinePricedOnTheAverageIsSavedAndEntryGoesOn) {
    open(QStringLiteral("B2"));
    addMaterial(QStringLiteral("M1"));
    EXPECT_EQ(panel->Command5->text(), QStringLiteral("取消添加"));
    EXPECT_FALSE(panel->材料清单保存完整性());
    EXPECT_FALSE(panel->Picture6->isVisible());
    EXPECT_EQ(gridRows(grid(), 5).value(1), QStringLiteral("|M1|电线|BV2.5||"));
    EXPECT_EQ(figures(last()), (QStringList{"1.2", "", "", "0", "", "1.2"}));

    chooseSource(0);  // 仓库领用: the one warehouse, 35 in stock at 10.5 on average, factor 1.2
    EXPECT_EQ(grid()->textMatrix(last(), repair::kMatWarehouse), QStringLiteral("01 一号仓"));
    EXPECT_EQ(figures(last()), (QStringList{"12.60", "10.5", "", "0.00", "35", "1.2"}));
    EXPECT_DOUBLE_EQ(panel->LastStockQty(), 35);
    EXPECT_DOUBLE_EQ(panel->LastStockUnitPrice(), 10.5);
    EXPECT_FALSE(panel->List1->isVisible());
    EXPECT_EQ(grid()->col(), repair::kMatQuantity);
    ASSERT_TRUE(panel->Text6->isVisible());
    enter(QStringLiteral("3"));
    EXPECT_EQ(figures(last()), (QStringList{"12.60", "10.5", "3", "37.80", "35", "1.2"}));
    EXPECT_FALSE(panel->Text6->isVisible());

    // More than the stock is only marked, and a smaller quantity keeps the mark.
    clickCell(grid(), last(), repair::kMatQuantity);
    enter(QStringLiteral("40"));
    EXPECT_EQ(grid()->textMatrix(last(), repair::kMatStock), QStringLiteral("库存不足"));
    clickCell(grid(), last(), repair::kMatQuantity);
    enter(QStringLiteral("30"));
    EXPECT_EQ(grid()->textMatrix(last(), repair::kMatStock), QStringLiteral("库存不足"));
    EXPECT_EQ(grid()->textMatrix(last(), repair::kMatAmount), QStringLiteral("378.00"));
    // The purchase price of a looked-up stock line is not typed: the editor moves on.
    clickCell(grid(), last(), repair::kMatPurchasePrice);
    EXPECT_EQ(grid()->col(), repair::kMatQuantity);

    const int saved = last();
    QTest::mouseClick(panel->Command17, Qt::LeftButton);
    const QStringList lines = stored(QStringLiteral("B2"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1],
              QStringLiteral("B2|仓库领用|M1|电线|BV2.5|01 一号仓|12.6|10.5|30|378|1003|2026-03-18 10:20:30"));
    EXPECT_FALSE(grid()->textMatrix(saved, repair::kMatId).isEmpty());
    // The fee: the bought line's 18.00 and this one.
    EXPECT_EQ(boxes(), (QStringList{"396.00", "396.00", "441.00", "396.00", "441.00"}));
    // Entry goes on with a blank line, the editor on its name.
    EXPECT_EQ(grid()->rows(), saved + 2);
    EXPECT_EQ(panel->Command5->text(), QStringLiteral("取消添加"));
    EXPECT_EQ(grid()->row(), last());
    EXPECT_EQ(grid()->col(), repair::kMatName);
    EXPECT_TRUE(panel->Text6->isVisible());
    EXPECT_TRUE(panel->Command16->isVisible());

    // A fixed price with stock: the price as listed, no purchase price, the editor on the quantity.
    QTest::mouseClick(panel->Command16, Qt::LeftButton);
    testsupport::clickNode(panel->TreeView1, QStringLiteral("CM2"));
    QTest::mouseClick(panel->Command20, Qt::LeftButton);
    chooseSource(0);
    EXPECT_EQ(figures(last()), (QStringList{"8.00", "", "", "0", "10", ""}));
    EXPECT_EQ(grid()->col(), repair::kMatQuantity);
    EXPECT_TRUE(panel->Text6->isVisible());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ClosingMaterial, ChoosingTheSourceRefusesWhatCannotComeFromStock) {
    open(QStringLiteral("B2"));
    // A material typed by hand is not in the tree.
    QTest::mouseClick(panel->Command5, Qt::LeftButton);
    clickCell(grid(), last(), repair::kMatCode);
    enter(QStringLiteral("X9"));
    messages.expect(QStringLiteral("材料编号未设置，不能从仓库领用"));
    chooseSource(0);
    EXPECT_EQ(grid()->textMatrix(last(), repair::kMatSource), QStringLiteral("仓库领用"));
    EXPECT_TRUE(panel->List1->isVisible());

    // A department without warehouses.
    QTest::mouseClick(panel->Command5, Qt::LeftButton);
    panel->setWarehouses({});
    addMaterial(QStringLiteral("M1"));
    messages.expect(QStringLiteral("未设置仓库，不能选择从仓库领用"));
    chooseSource(0);
    EXPECT_TRUE(panel->List1->isVisible());
    // The price of a stock line waits for its warehouse; 删除 and 保存 stay as they were.
    const bool deleteOn = panel->Command11->isEnabled();
    messages.expect(QStringLiteral("请选择仓库"));
    clickCell(grid(), last(), repair::kMatPrice);
    EXPECT_FALSE(panel->Text6->isVisible());
    EXPECT_EQ(panel->Command11->isEnabled(), deleteOn);
    EXPECT_TRUE(panel->Command17->isEnabled());
    messages.expect(QStringLiteral("请选择仓库"));
    QTest::mouseClick(panel->Command17, Qt::LeftButton);

    // No stock in the one warehouse: the editor opens on the price.
    QTest::mouseClick(panel->Command5, Qt::LeftButton);
    panel->setWarehouses({QStringLiteral("01 一号仓")});
    addMaterial(QStringLiteral("M3"));
    messages.expect(QStringLiteral("本仓库当前库存为0"));
    chooseSource(0);
    EXPECT_EQ(grid()->textMatrix(last(), repair::kMatStock), QStringLiteral("0"));
    EXPECT_EQ(grid()->col(), repair::kMatPrice);
    EXPECT_TRUE(panel->Text6->isVisible());
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(stored(QStringLiteral("B2")).size(), 1);
}

TEST_F(ClosingMaterial, WithSeveralWarehousesTheListSetsTheWarehouseAndTheStockOnly) {
    panel->setWarehouses({QStringLiteral("01 一号仓"), QStringLiteral("02 二号仓")});
    open(QStringLiteral("B2"));
    addMaterial(QStringLiteral("M1"));
    chooseSource(0);
    EXPECT_EQ(grid()->col(), repair::kMatWarehouse);
    ASSERT_TRUE(panel->Combo4->isVisible());
    testsupport::choose(panel, "Combo4", QStringLiteral("02 二号仓"));
    EXPECT_FALSE(panel->Combo4->isVisible());
    EXPECT_EQ(grid()->textMatrix(last(), repair::kMatWarehouse), QStringLiteral("02 二号仓"));
    // The price stays empty for a material priced on the average.
    EXPECT_EQ(figures(last()), (QStringList{"", "", "", "0", "4", "1.2"}));
    EXPECT_DOUBLE_EQ(panel->LastStockQty(), 4);

    // A line without a material gets its warehouse and no stock.
    QTest::mouseClick(panel->Command5, Qt::LeftButton);
    QTest::mouseClick(panel->Command5, Qt::LeftButton);
    grid()->setTextMatrix(last(), repair::kMatSource, QStringLiteral("仓库领用"));
    clickCell(grid(), last(), repair::kMatWarehouse);
    ASSERT_TRUE(panel->Combo4->isVisible());
    messages.expect(QStringLiteral("请选择物品!"));
    testsupport::choose(panel, "Combo4", QStringLiteral("01 一号仓"));
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(grid()->textMatrix(last(), repair::kMatWarehouse), QStringLiteral("01 一号仓"));
    EXPECT_EQ(grid()->textMatrix(last(), repair::kMatStock), QString());
}

TEST_F(ClosingMaterial, BoughtAndOwnLinesFollowTheirPricingRules) {
    open(QStringLiteral("B2"));
    QTest::mouseClick(panel->Command5, Qt::LeftButton);
    enter(QStringLiteral("门把手'A;\"中\""));  // the name: letters and quotes are text
    enter(QStringLiteral("型号;'1'"));
    chooseSource(1);  // 代购
    EXPECT_EQ(grid()->col(), repair::kMatPrice);
    ASSERT_TRUE(panel->Text6->isVisible());
    messages.expect(QStringLiteral("只能输入数字和小数点"));
    messages.expect(QStringLiteral("小数点已经存在"));
    enter(QStringLiteral("2a0.0."));
    EXPECT_EQ(grid()->textMatrix(last(), repair::kMatPrice), QStringLiteral("20.00"));
    EXPECT_EQ(grid()->col(), repair::kMatPurchasePrice);
    enter(QString());
    EXPECT_EQ(grid()->col(), repair::kMatQuantity);
    enter(QStringLiteral("2"));
    EXPECT_EQ(figures(last()).mid(0, 4), (QStringList{"20.00", "20.00", "2", "40.00"}));
    QTest::mouseClick(panel->Command17, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("B2")).value(1).section(QLatin1Char('|'), 0, 10),
              QStringLiteral("B2|代购|<null>|门把手'A;\"中\"|型号;'1'|<null>|20|20|2|40|1003"));
    EXPECT_EQ(panel->Text7->text(), QStringLiteral("58.00"));

    // The customer's own material has no price and no amount.
    chooseSource(2);
    enter(QStringLiteral("5"));
    EXPECT_EQ(grid()->textMatrix(last(), repair::kMatPrice), QString());
    clickCell(grid(), last(), repair::kMatQuantity);
    enter(QStringLiteral("1"));
    EXPECT_EQ(figures(last()).mid(0, 4), (QStringList{"", "", "1", ""}));
    EXPECT_TRUE(messages.done());
}

TEST_F(ClosingMaterial, ALineWhoseTotalCannotBeStoredIsRefusedAndNothingIsWritten) {
    // 40 short of what 材料费 stores; with the labour of 45.00 no 维修费合计 can be shown.
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE PG维修材料清单 SET 金额 = 9999999999999960 WHERE ID = 5")));
    open(QStringLiteral("B2"));
    const QStringList before = stored(QStringLiteral("B2"));
    const QString material = QStringLiteral("9999999999999960.00");
    EXPECT_EQ(boxes(), (QStringList{material, material, "", material, ""}));
    addBoughtLock();
    enter(QStringLiteral("40"));
    enter(QString());
    enter(QStringLiteral("1"));
    ASSERT_EQ(grid()->textMatrix(last(), repair::kMatAmount), QStringLiteral("40.00"));
    messages.expect(repair::TotalTooLargeMessage(QStringLiteral("材料费合计")));
    QTest::mouseClick(panel->Command17, Qt::LeftButton);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().value(0).text,
              QStringLiteral("材料费合计超出可保存的最大金额 9999999999999999.99，本行未保存"));
    EXPECT_EQ(stored(QStringLiteral("B2")), before);
    EXPECT_EQ(boxes(), (QStringList{material, material, "", material, ""}));

    // The material alone fits, but not with the labour beside it.
    clickCell(grid(), last(), repair::kMatPrice);
    enter(QStringLiteral("1"));
    messages.expect(repair::TotalTooLargeMessage(QStringLiteral("维修费合计")));
    QTest::mouseClick(panel->Command17, Qt::LeftButton);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(stored(QStringLiteral("B2")), before);
}

// A bought line's own amount is shown whole and refused when 金额 cannot
// store it, as is a price 单价 cannot store; nothing is written.
TEST_F(ClosingMaterial, ALineWhoseAmountOrPriceCannotBeStoredIsRefusedAndNothingIsWritten) {
    open(QStringLiteral("B2"));
    const QStringList before = stored(QStringLiteral("B2"));
    addBoughtLock();
    const char* const kAmount = "金额超出可保存的最大金额 9999999999999999.99，本行未保存";
    const struct {
        const char *price, *quantity, *amount, *refused;
    } cases[] = {
        {"18446744073709.5517", "10000", "184467440737095500.00", kAmount},
        {"99999999999999", "99999999999999", "9999999999999800000000000001.00", kAmount},
        {"5000000000000000", "2", "10000000000000000.00", kAmount},
        {"5000000000000000", "1", "5000000000000000.00", "单价超出可保存的最大金额 99999999999999.99，本行未保存"},
    };
    for (const auto& c : cases) {
        clickCell(grid(), last(), repair::kMatPrice);
        enter(QString::fromUtf8(c.price));
        enter(QStringLiteral("0"));  // 代购单价: the price's, once the quantity is in
        enter(QString::fromUtf8(c.quantity));
        EXPECT_EQ(grid()->textMatrix(last(), repair::kMatAmount), QString::fromUtf8(c.amount)) << c.price;
        messages.expect(QString::fromUtf8(c.refused));
        QTest::mouseClick(panel->Command17, Qt::LeftButton);
        EXPECT_TRUE(messages.done()) << c.price;
        EXPECT_EQ(stored(QStringLiteral("B2")), before) << c.price;
    }
}

// A price typed to the column's own last place is put into its cell to two
// places, past what the column stores: the refusal names the largest price
// the window keeps, and that price, typed, is stored.
TEST_F(ClosingMaterial, APriceTypedToItsColumnsLastPlaceIsRefusedNamingTheLargestPriceTheWindowKeeps) {
    open(QStringLiteral("B2"));
    const QStringList before = stored(QStringLiteral("B2"));
    addBoughtLock();
    enter(QStringLiteral("99999999999999.9999"));
    enter(QStringLiteral("0"));
    enter(QStringLiteral("1"));
    EXPECT_EQ(figures(last()).mid(0, 4),
              (QStringList{"100000000000000.00", "100000000000000.00", "1", "100000000000000.00"}));
    messages.expect(QStringLiteral("单价超出可保存的最大金额 99999999999999.99，本行未保存"));
    QTest::mouseClick(panel->Command17, Qt::LeftButton);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(stored(QStringLiteral("B2")), before);

    for (int col : {repair::kMatPrice, repair::kMatPurchasePrice}) {
        clickCell(grid(), last(), col);
        enter(QStringLiteral("99999999999999.99"));
    }
    clickCell(grid(), last(), repair::kMatQuantity);
    enter(QStringLiteral("1"));
    EXPECT_EQ(figures(last()).mid(0, 4),
              (QStringList{"99999999999999.99", "99999999999999.99", "1", "99999999999999.99"}));
    QTest::mouseClick(panel->Command17, Qt::LeftButton);
    EXPECT_TRUE(messages.shown().size() == 1);
    // The embedded database keeps fifteen digits of what was bound.
    const db::Result<db::Record> line = db::firstRow(
        QStringLiteral("SELECT 材料名称, 材料来源, 单价, 代购单价, 金额 FROM PG维修材料清单 WHERE 派工单编号 = 'B2'"
                       " ORDER BY ID DESC"));
    ASSERT_TRUE(line && !line->empty());
    EXPECT_EQ(line->text(0), QStringLiteral("门锁"));
    EXPECT_EQ(line->text(1), QStringLiteral("代购"));
    for (int i : {2, 3, 4})
        EXPECT_EQ(line->value(i).toDouble(), 99999999999999.99) << i;
}

// Prices and amounts stored or typed show whole, not cut on the left where
// they would read as other numbers; each order's lines size the columns afresh.
TEST_F(ClosingMaterial, LongNumbersShowWholeAndEachOrderSizesItsOwnColumns) {
    ASSERT_TRUE(db::execute(
        QStringLiteral("INSERT INTO PG维修材料清单 (ID, 派工单编号, 材料来源, 材料名称, 单价, 代购单价, 数量, 金额)"
                       " VALUES (6, 'C3', N'代购', N'门锁', 99999999.99, 99999999.99, 100, 9999999999.00)")));
    const auto widths = [&] {
        QList<int> w;
        for (int c = repair::kMatPrice; c <= repair::kMatAmount; ++c)
            w << grid()->columnWidth(c);
        return w;
    };
    open(QStringLiteral("B2"));
    const QList<int> designed = widths();
    open(QStringLiteral("C3"));
    EXPECT_EQ(figures(1).mid(0, 4), (QStringList{"99999999.99", "99999999.99", "100.00", "9999999999.00"}));
    EXPECT_EQ(testsupport::cutTexts(grid(), 1), QStringList());

    open(QStringLiteral("B2"));
    EXPECT_EQ(widths(), designed);
    addBoughtLock();
    enter(QStringLiteral("99999999999999.99"));
    // The editor lies over the next cell, where the widened one put it.
    EXPECT_EQ(panel->Text6->geometry(), platform::CellRectIn(*grid(), last(), repair::kMatPurchasePrice, panel));
    enter(QStringLiteral("88888888888888.88"));
    enter(QStringLiteral("100"));
    EXPECT_EQ(figures(last()).mid(0, 4),
              (QStringList{"99999999999999.99", "88888888888888.88", "100", "8888888888888888.00"}));
    EXPECT_EQ(testsupport::cutTexts(grid(), 1), QStringList());
    EXPECT_TRUE(messages.shown().isEmpty());
}

// The material fee shows whole up to the largest total it can store, not cut
// to its last digits ("0000000000045.79" read as forty-five).
TEST_F(ClosingMaterial, TheFeeShowsWholeInItsBoxHoweverLong) {
    ASSERT_TRUE(db::execute(QStringLiteral(
        "INSERT INTO PG维修材料清单 (ID, 派工单编号, 材料来源, 材料名称, 金额) VALUES"
        " (11, 'D1', N'代购', N'门锁', 100000000000000), (12, 'D1', N'仓库领用', N'电线', 45.79),"
        " (21, 'D2', N'代购', N'门锁', 9000000000000000), (22, 'D2', N'代购', N'门锁', 999999999999999),"
        " (23, 'D2', N'仓库领用', N'电线', 0.99),"
        " (31, 'D3', N'代购', N'门锁', -9000000000000000), (32, 'D3', N'代购', N'门锁', -999999999999999),"
        " (33, 'D3', N'仓库领用', N'电线', -0.99)")));
    QLineEdit* box = panel->Text7;
    const struct {
        const char* order;
        const char* fee;
    } cases[] = {{"D1", "100000000000045.79"}, {"D2", "9999999999999999.99"}, {"D3", "-9999999999999999.99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        open(QString::fromUtf8(c.order));
        ASSERT_EQ(box->text(), QString::fromUtf8(c.fee));
        // The ink drawn inside the box spans the whole text's.
        const int needed = box->fontMetrics().tightBoundingRect(box->text()).width();
        EXPECT_GE(testsupport::boxTextInk(box), needed - 2) << "box " << box->width() << " px wide";
    }
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ClosingMaterial, AddingCancellingAndDeletingKeepTheGridAndTheFeeRight) {
    open(QStringLiteral("A1"));
    const QStringList before = gridRows(grid());
    QTest::mouseClick(panel->Command5, Qt::LeftButton);
    EXPECT_EQ(grid()->rows(), 6);
    EXPECT_TRUE(panel->Command17->isEnabled());
    QTest::mouseClick(panel->Command5, Qt::LeftButton);
    EXPECT_EQ(gridRows(grid()), before);
    EXPECT_FALSE(panel->Command11->isEnabled());
    EXPECT_FALSE(panel->Command17->isEnabled());
    EXPECT_EQ(panel->Command5->text(), QStringLiteral("添加"));

    // The blank line cannot be deleted; clicking a saved line drops it.
    clickCell(grid(), 1, repair::kMatName);
    QTest::mouseClick(panel->Command5, Qt::LeftButton);
    ASSERT_TRUE(panel->Command11->isEnabled());
    messages.expect(QStringLiteral("本行为新增行，不能删除处理"));
    QTest::mouseClick(panel->Command11, Qt::LeftButton);
    EXPECT_EQ(grid()->rows(), 6);
    clickCell(grid(), 2, repair::kMatName);
    EXPECT_EQ(grid()->rows(), 5);
    EXPECT_EQ(panel->Command5->text(), QStringLiteral("添加"));
    EXPECT_TRUE(panel->Command11->isEnabled());
    EXPECT_TRUE(panel->Command17->isEnabled());

    // Deleting asks nothing and leaves the fee of the lines that remain.
    QTest::mouseClick(panel->Command11, Qt::LeftButton);
    EXPECT_EQ(gridRows(grid(), 1), (QStringList{"1|M2", "3|", "4|"}));
    EXPECT_EQ(boxes(), (QStringList{"10.00", "10.00", "55.00", "10.00", "55.00"}));
    EXPECT_FALSE(panel->Command11->isEnabled());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ID FROM PG维修材料清单 ORDER BY ID")), (QStringList{"1", "3", "4", "5"}));
    for (int i = 0; i < 3; ++i) {
        clickCell(grid(), 1, repair::kMatName);
        QTest::mouseClick(panel->Command11, Qt::LeftButton);
    }
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(boxes(), (QStringList{"0.00", "0.00", "45.00", "0.00", "45.00"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ID FROM PG维修材料清单")), QStringList{"5"});
    EXPECT_TRUE(messages.done());
}

TEST_F(ClosingMaterial, SavingALineKeepsItsOrderAndSaysSoWhenItWasDeletedElsewhere) {
    open(QStringLiteral("A1"));
    clickCell(grid(), 3, repair::kMatName);
    enter(QStringLiteral("软管；'加长'"));
    clock.set(QDateTime::fromString(QStringLiteral("2026-03-18 11:00:00"), Qt::ISODate));
    QTest::mouseClick(panel->Command17, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("A1")).value(2),
              QStringLiteral("A1|客户自备|<null>|软管；'加长'|<null>|<null>|1.5|<null>|2|3|1003|2026-03-18 11:00:00"));
    panel->材料清单列表(QStringLiteral("A1"));
    EXPECT_EQ(grid()->textMatrix(3, repair::kMatName), QStringLiteral("软管；'加长'"));

    ASSERT_TRUE(db::execute(QStringLiteral("DELETE FROM PG维修材料清单 WHERE ID = 1")).ok());
    clickCell(grid(), 1, repair::kMatSpec);
    enter(QStringLiteral("DN20"));
    messages.expect(repair::kMaterialLineGone);
    QTest::mouseClick(panel->Command17, Qt::LeftButton);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM PG维修材料清单 WHERE 派工单编号 = 'A1'")), QStringList{"3"});
}

// The fee boxes and the summary are the stored lines: an edit not saved stays
// out of them, a save takes what the open editor holds, and a saved line
// shows, and is summed up, as it loads.
TEST_F(ClosingMaterial, TheFeeAndTheSummaryAreThoseOfTheStoredLines) {
    open(QStringLiteral("A1"));
    clickCell(grid(), 1, repair::kMatQuantity);
    enter(QStringLiteral("3"));
    ASSERT_EQ(grid()->textMatrix(1, repair::kMatAmount), QStringLiteral("24.00"));
    EXPECT_FALSE(panel->材料清单保存完整性());
    // Another line saved: 水龙头 counts as stored, 10.00.
    clickCell(grid(), 2, repair::kMatQuantity);
    enter(QStringLiteral("6"));
    QTest::mouseClick(panel->Command17, Qt::LeftButton);
    EXPECT_EQ(boxes(), (QStringList{"16.60", "16.60", "61.60", "16.60", "61.60"}));
    EXPECT_EQ(grid()->textMatrix(2, repair::kMatQuantity), QStringLiteral("6.00"));
    EXPECT_EQ(panel->材料消耗情况(), QStringLiteral("水龙头[1.25],电线[6.00],软管[2.00],杂项[0]"));
    EXPECT_FALSE(panel->材料清单保存完整性());

    // Typed without Enter, then 保存: what the editor holds is stored.
    clickCell(grid(), 1, repair::kMatQuantity);
    panel->Text6->selectAll();
    testsupport::typeText(panel->Text6, QStringLiteral("2"));
    QTest::mouseClick(panel->Command17, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("A1")).value(0).section(QLatin1Char('|'), 6, 9), QStringLiteral("8|<null>|2|16"));
    EXPECT_EQ(boxes(), (QStringList{"22.60", "22.60", "67.60", "22.60", "67.60"}));
    EXPECT_TRUE(panel->材料清单保存完整性());

    // A new line with anything typed is unsaved; the blank line entry goes on with after its save is not.
    QTest::mouseClick(panel->Command5, Qt::LeftButton);
    panel->Text6->selectAll();
    testsupport::typeText(panel->Text6, QStringLiteral("胶带"));
    panel->putOpenEditor();
    EXPECT_FALSE(panel->材料清单保存完整性());
    chooseSource(2);  // 客户自备
    clickCell(grid(), last(), repair::kMatQuantity);
    enter(QStringLiteral("2"));
    QTest::mouseClick(panel->Command17, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("A1")).value(4).section(QLatin1Char('|'), 0, 9),
              QStringLiteral("A1|客户自备|<null>|胶带|<null>|<null>|<null>|<null>|2|<null>"));
    EXPECT_EQ(gridRows(grid(), 10).value(4), QStringLiteral("5||胶带||客户自备||0||2.00|0|"));
    EXPECT_EQ(panel->Command5->text(), QStringLiteral("取消添加"));
    EXPECT_TRUE(panel->材料清单保存完整性());
    EXPECT_EQ(panel->材料消耗情况(), QStringLiteral("水龙头[2.00],电线[6.00],软管[2.00],杂项[0],胶带[2.00]"));
    EXPECT_EQ(boxes(), (QStringList{"22.60", "22.60", "67.60", "22.60", "67.60"}));
    EXPECT_TRUE(messages.shown().isEmpty());
}

}  // namespace
