/*
 * Loads the demo database and counts rows to show that the reference tables are filled and refer
 * to records that exist. Lower bounds leave room for more demo rows, exact numbers pin down
 * special cases, and a LEFT JOIN that must yield 0 finds rows without a partner.
 */
#include "settings_fixture.h"

namespace {

using settingstest::rowsOf;

// The demo company's reference data is what the repair windows will offer.
TEST(ReferenceDemoData, OffersChoicesPricesRatesQuestionsAndAContractor) {
    testsupport::TestDatabase database(QString(), /*withDemo=*/true);
    // An SQL count gives one row with one value even for an empty table, so the result is then 0
    // and not missing.
    auto count = [](const char* sql) { return db::scalar(QString::fromUtf8(sql))->toInt(); };
    EXPECT_GE(count("SELECT count(*) FROM PG报修类别设置 WHERE 终止日期 IS NULL"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM PG报修类别设置 WHERE 终止日期 IS NOT NULL"), 1);
    EXPECT_GE(count("SELECT count(*) FROM PG报修部位设置"), 5);
    EXPECT_GE(count("SELECT count(*) FROM PG常用报修内容"), 5);
    // Every repair item is filed under a category that exists.
    EXPECT_EQ(
        count(
            "SELECT count(*) FROM 维修项目工时设置 LEFT JOIN 维修项目类别 ON 维修项目工时设置.类别编号 = 维修项目类别.编号"
            " WHERE 维修项目类别.ID IS NULL"),
        0);
    EXPECT_GE(count("SELECT count(*) FROM 维修项目工时设置 WHERE 终止日期 IS NULL AND 工时 > 0"), 8);
    // Prices and rates of offices that exist and are in force.
    EXPECT_EQ(
        count("SELECT count(*) FROM PG有偿服务材料牌价 LEFT JOIN 设置管理处 ON 管理处 = GYD_DH WHERE Gyd_name IS NULL"),
        0);
    EXPECT_GE(count("SELECT count(*) FROM PG有偿服务材料牌价 WHERE 终止日期 IS NULL"), 4);
    EXPECT_EQ(
        count(
            "SELECT count(*) FROM PG有偿服务材料牌价 LEFT JOIN KC材料设置 ON PG有偿服务材料牌价.材料编号 = KC材料设置.材料编号"
            " WHERE KC材料设置.ID IS NULL"),
        0);
    EXPECT_EQ(count("SELECT count(DISTINCT 管理处代号) FROM PG维修工时收费标准设置 WHERE 终止日期 IS NULL"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM SetupSFXM WHERE 维修费对应 = 1"), 1);
    // Counts questions that have at least one option; several options for one question still count
    // it once.
    EXPECT_EQ(count("SELECT count(*) FROM PG回访内容 WHERE ID IN (SELECT 内容ID FROM PG回访内容选项)"), 3);
    EXPECT_EQ(rowsOf("SELECT 管理处代号, 报修类别代号, 外委单位名称, 开始日期, 结束日期 FROM PG报修类别对应外委单位"
                     " WHERE 外委单位名称 IS NOT NULL"),
              QStringList({"01|004|恒通电梯维保有限公司|2025-01-01 00:00:00|2026-12-31 00:00:00"}));
    // Orders without a category are left out; one whose category code has no match in the settings
    // gets a Null name and is counted.
    EXPECT_EQ(
        count(
            "SELECT count(*) FROM PG派工单 LEFT JOIN PG报修类别设置 ON 报修类别编号 = 类别编号"
            " WHERE 报修类别编号 IS NOT NULL AND 类别名称 IS NULL"),
        0);
}

}  // namespace
