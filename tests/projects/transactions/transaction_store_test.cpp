// What 工程项目事务处理 writes outside its panels: claim and contract
// numbers taken while free, balances lowered, and a construction contract
// that the tenants' address tree does not list.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "db/query.h"
#include "platform/tree_view.h"
#include "projects/transactions/transaction_store.h"
#include "repair/reception/address_tree.h"
#include "support/fixed_clock.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using namespace projects;
using testsupport::rowsOf;

PaymentConfirmation Payment() {
    return {{"40", "660207 公共设施维修", "D1 工程部", "F-1", "宏达", "工商银行", "6222", "2026-03-18"},
            "【P-3】丙工程",
            {{11, 10000, 4000}}};
}

TEST(TransactionStore, ClaimNumbersFollowTheLargestSerialAndStepOverTakenOnes) {
    struct Case {
        const char* claims;  // rows of 报销单表 before
        QString number;
        QString serial;
    };
    const Case cases[] = {
        {"", "GC-000001", "1"},
        {"INSERT INTO 报销单表 (报销单编号, 流水号) VALUES ('BX-9', 41);", "GC-000042", "42"},
        {"INSERT INTO 报销单表 (报销单编号, 流水号) VALUES ('BX-9', 41), ('GC-000042', NULL);", "GC-000043", "43"},
    };
    for (const Case& c : cases) {
        testsupport::TestDatabase database(
            QString::fromUtf8(c.claims) +
            "INSERT INTO 合同付款计划表 (ID, 合同编号, 付款日期, 付款金额, 余额) VALUES (11, 'HT-1', '2026-03-01', 100, 100);");
        testsupport::FixedClock clock("2026-03-18 10:00:00");
        app::Login().CurrentStaffNo = "1001";
        const db::Result<QString> claim = ConfirmPayment(Payment());
        ASSERT_TRUE(claim) << claim.error().message().toStdString();
        EXPECT_EQ(*claim, c.number);
        EXPECT_EQ(rowsOf("SELECT 流水号 FROM 报销单表 WHERE 报销单编号 = ?", {c.number}), QStringList({c.serial}));
        // 余额 100.00 paid 40.00 leaves 60.
        EXPECT_EQ(rowsOf("SELECT 余额 FROM 合同付款计划表 WHERE ID = 11"), QStringList({"60"}));
        EXPECT_EQ(rowsOf("SELECT count(*) FROM 合同付款记录 WHERE 凭证编号 = ?", {c.number}), QStringList({"1"}));
    }
    app::Login().clear();
}

TEST(TransactionStore, ContractSerialsCountOverTypesAndAConstructionContractIsNoTenantsContract) {
    testsupport::TestDatabase database(
        QStringLiteral("INSERT INTO 零星工程立项记录 (ID, 立项编号) VALUES (1, 'P-1'), (2, 'P-2');"
                       "INSERT INTO 楼表 (L_ID, 管理处, 楼编号, 地址1, 字1) VALUES (5, 'C', '1', 'A', '座');"
                       "INSERT INTO 室表 (S_ID, L_ID, 室, 层次) VALUES (100, 5, '101', '1');"
                       "INSERT INTO 客户信息 (客户编号, 客户名称) VALUES ('K1', '甲商户');"
                       "INSERT INTO 合同信息 (ID, 客户编号, 合同编号) VALUES (1, 'K1', 'HT-1');"
                       "INSERT INTO 合同单元信息 (单元ID, 合同ID, 起始日期) VALUES (100, 1, '2020-01-01 00:00:00');"
                       "INSERT INTO 合同信息 (合同编号, 流水号) VALUES ('WX-00000002', NULL);"));
    testsupport::FixedClock clock("2026-03-18 10:00:00");
    const ContractForm form{"宏达", true, "合同", "2026-03-01", "2026-03-02", "甲", "乙", "D1 工程部", "100"};
    const db::Result<QString> first = SaveNewContract({"1", "P-1", {"施工合同", "T1", ""}, form, "", ""});
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "00000001");
    // The next serial is 2, whose number is taken: 3.
    const db::Result<QString> second = SaveNewContract(
        {"2", "P-2", {"维修合同", "T2", " WX "}, form, "", "6602 维修费"});
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, "WX-00000003");
    EXPECT_EQ(rowsOf("SELECT 合同编号, coalesce(字, 'null'), 流水号, coalesce(对应科目, 'null') FROM 合同信息"
                     " WHERE 流水号 IS NOT NULL ORDER BY 流水号"),
              QStringList({"00000001|null|1|null", "WX-00000003|WX-|3|6602"}));

    platform::KeyedTree tree;
    repair::ShopUnitEntries units;
    ASSERT_TRUE(repair::LoadAddressTree(&tree, "C", true, units));
    ASSERT_EQ(units.size(), 1);
    EXPECT_EQ(units.begin()->ContractNo, "HT-1");
}

}  // namespace
