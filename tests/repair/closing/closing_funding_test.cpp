/*
 * Exercises the funding half of the closing from rule functions up to clicks on real controls. The
 * rule tests call free functions and compare their answers with tables; FundingHost then hands a
 * bare set of Qt controls to PaymentArea, so that clicks and typed text can be checked by the
 * states and texts they leave. The tests on books, charge items and material accounts run against
 * a small database, which has to exist before the first load. The login department is shared by
 * the whole process, so the test that sets it clears it at its end.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "app/child_window.h"
#include "app/globals.h"
#include "db/query.h"
#include "platform/flex_grid.h"
#include "repair/closing/closing_funding.h"
#include "repair/closing/closing_list.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using repair::InvoiceEnabling;

// The click on a kind and the tick of the fee share one result: FeeReceivedEnabling(true, 1) is
// InvoiceKindEnabling(1) with the kinds switched on as well. Unticking switches the boxes off
// whatever the kind, and with no kind chosen (-1) the tick settles just the kinds and the quota
// box.
TEST(PaymentRules, InvoiceKindAndFeeReceivedDecideWhichControlsAreUsable) {
    // An empty optional means that the rule leaves a control as it stands, which is not the same
    // as switching it off. Kind 0, for example, disables the quota box but says nothing about the
    // quota labels.
    const std::nullopt_t keep = std::nullopt;
    const struct {
        const char* what;
        InvoiceEnabling got;
        InvoiceEnabling want;  // kinds, quota, quota labels, book, payer label, payer
    } cases[] = {
        {"无需票据", repair::InvoiceKindEnabling(0), {keep, false, keep, false, false, false}},
        {"定额票据", repair::InvoiceKindEnabling(1), {keep, true, true, false, true, true}},
        {"开具票据", repair::InvoiceKindEnabling(2), {keep, false, keep, true, true, true}},
        {"unticked", repair::FeeReceivedEnabling(false, 1), {false, false, keep, false, false, false}},
        {"ticked 无需票据", repair::FeeReceivedEnabling(true, 0), {true, false, keep, false, false, false}},
        {"ticked 定额票据", repair::FeeReceivedEnabling(true, 1), {true, true, true, false, true, true}},
        {"ticked 开具票据", repair::FeeReceivedEnabling(true, 2), {true, false, keep, true, true, true}},
        {"ticked, no kind", repair::FeeReceivedEnabling(true, -1), {true, false, keep, keep, keep, keep}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.got == c.want) << c.what;
}

// A fee text counts with the number it begins with, and with 0 when it begins with none: "12元" and
// "1e1" make 12 + 10 = 22.00. A minus sign counts too, so -5 and 5.00 cancel out. The sum is
// written with two decimals, even when both texts are empty.
TEST(PaymentRules, TheRepairFeeAddsTheNumbersTheFeeTextsBeginWithExactly) {
    const struct {
        const char* labour;
        const char* material;
        const char* fee;
    } cases[] = {
        {"120", "35.50", "155.50"}, {"abc", "35.50", "35.50"}, {"", "", "0.00"},
        {"0.1", "0.2", "0.30"},     {"12元", "1e1", "22.00"},  {"-5", "5.00", "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::BookedRepairFee(QString::fromUtf8(c.labour), QString::fromUtf8(c.material)),
                  QString::fromUtf8(c.fee))
            << c.labour << " + " << c.material;
    // The blank in the address stays and one more blank joins the name, so the result cannot be
    // split back at its first blank.
    EXPECT_EQ(repair::PayerText(QStringLiteral("翠湖花园 3栋201"), QStringLiteral("张三")),
              QStringLiteral("翠湖花园 3栋201 张三"));
}

// The window's funding controls, as the closing panel holds them.
struct FundingHost {
    // Declared first and so destroyed last: the area goes while the window and the controls it was
    // given still exist.
    QWidget window;
    repair::FundingControls controls;
    std::unique_ptr<repair::PaymentArea> area;

    FundingHost() {
        // Radio buttons under one parent exclude each other by default. Two groups keep the
        // funding source and the invoice kind independent, otherwise choosing a kind would take
        // the choice of the source away.
        auto* sources = new QButtonGroup(&window);
        for (int i = 0; i < 4; ++i) {
            controls.Option1[size_t(i)] = new QRadioButton(&window);
            sources->addButton(controls.Option1[size_t(i)]);
        }
        auto* kinds = new QButtonGroup(&window);
        for (int i = 0; i < 3; ++i) {
            controls.Option5[size_t(i)] = new QRadioButton(&window);
            kinds->addButton(controls.Option5[size_t(i)]);
        }
        controls.Check1 = new QCheckBox(&window);
        controls.Check3 = new QCheckBox(&window);
        for (QLineEdit*& fee : controls.Text9)
            fee = new QLineEdit(&window);
        controls.Text2_8 = new QLineEdit(&window);
        area = std::make_unique<repair::PaymentArea>(controls, &window);
        area->Reset();
        // The first two texts make up the payer, the third is the report source that the warranty
        // rule looks at.
        area->setOpenedOrder(QStringLiteral("翠湖花园 3栋201"), QStringLiteral("张三"), QStringLiteral("业户报修"));
        window.show();  // boxes a user can reach
    }
    // Whether the quota box, the book, the payer are usable.
    std::array<bool, 3> usable() const {
        // A group reads true when each of its controls is enabled, four for the book and two for
        // the payer. A false says that at least one of them is disabled.
        return {controls.Text2_8->isEnabled(),
                area->Combo6->isEnabled() && area->Text10->isEnabled() && area->Command33->isEnabled() &&
                    area->LabelBook->isEnabled(),
                area->Text11->isEnabled() && area->LabelPayer->isEnabled()};
    }
};

// Starts from the state after Reset, where paid service is chosen and the fee not yet ticked, and
// walks through the other three sources. They have to untick and disable the fee, empty the payer
// and switch the boxes off.
TEST(PaymentArea, FundingSourceOpensFeeReceivedOnlyForPaidServiceAndClosingItClearsThePayer) {
    FundingHost h;
    const repair::FundingControls& c = h.controls;
    EXPECT_TRUE(c.Option1[0]->isChecked());
    EXPECT_TRUE(c.Check1->isEnabled());
    EXPECT_FALSE(c.Option5[0]->isEnabled());
    EXPECT_EQ(h.usable(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(c.Text9[2]->text(), QStringLiteral("0.00"));

    c.Check1->click();
    EXPECT_TRUE(c.Option5[0]->isEnabled());
    EXPECT_EQ(h.area->Text11->text(), QStringLiteral("翠湖花园 3栋201 张三"));
    // Quota off, book and payer on: this is the pattern of kind 2, so after a reset the tick meets
    // 开具票据 as the chosen kind.
    EXPECT_EQ(h.usable(), (std::array<bool, 3>{false, true, true}));

    for (int source : {1, 2, 3}) {
        // The previous round left the tick disabled, so paid service has to be chosen again before
        // the fee can be ticked.
        c.Option1[0]->click();
        testsupport::setTicked(c.Check1);
        c.Option1[size_t(source)]->click();
        EXPECT_FALSE(c.Check1->isChecked()) << source;
        EXPECT_FALSE(c.Check1->isEnabled()) << source;
        EXPECT_TRUE(h.area->Text11->text().isEmpty()) << source;
        EXPECT_EQ(h.usable(), (std::array<bool, 3>{false, false, false})) << source;
    }
    c.Option1[0]->click();
    // Coming back to paid service makes the tick usable again but does not restore it; the user
    // has to tick anew.
    EXPECT_TRUE(c.Check1->isEnabled());
    EXPECT_FALSE(c.Check1->isChecked());
}

TEST(PaymentArea, InvoiceKindsSwitchTheBoxesAndKeepTheirTexts) {
    FundingHost h;
    const repair::FundingControls& c = h.controls;
    testsupport::setTicked(c.Check1);
    // Quotes and a semicolon in the payer have to survive the switching of kinds unchanged.
    testsupport::retypeText(h.area->Text11, QStringLiteral("李四's \"公司\";"));
    c.Option5[1]->click();
    EXPECT_EQ(h.usable(), (std::array<bool, 3>{true, false, true}));
    EXPECT_TRUE(h.area->LabelQuota->isEnabled());
    testsupport::retypeText(c.Text2_8, QStringLiteral("001|002"));
    c.Option5[2]->click();
    EXPECT_EQ(h.usable(), (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(c.Text2_8->text(), QStringLiteral("001|002"));
    c.Option5[0]->click();
    EXPECT_EQ(h.usable(), (std::array<bool, 3>{false, false, false}));
    // Choosing 无需票据 disables the payer but keeps its text, whereas leaving paid service empties
    // it.
    EXPECT_EQ(h.area->Text11->text(), QStringLiteral("李四's \"公司\";"));
    // The quota box is off by now, yet its label stays enabled, because kinds 0 and 2 leave the
    // labels as kind 1 set them.
    EXPECT_TRUE(h.area->LabelQuota->isEnabled());

    // Ticking again refills the payer from the opened order; the kind chosen
    // before the untick comes back with its boxes.
    c.Option5[1]->click();
    testsupport::setTicked(c.Check1, false);
    EXPECT_EQ(h.usable(), (std::array<bool, 3>{false, false, false}));
    testsupport::setTicked(c.Check1);
    EXPECT_EQ(h.area->Text11->text(), QStringLiteral("翠湖花园 3栋201 张三"));
    EXPECT_EQ(h.usable(), (std::array<bool, 3>{true, false, true}));
}

// The third box follows the first two: 120 + 35.50 = 155.50, and once the labour text no longer
// begins with a number, 35.50 alone.
TEST(PaymentArea, TypedFeesMakeTheRepairFee) {
    FundingHost h;
    testsupport::retypeText(h.controls.Text9[1], QStringLiteral("35.50"));
    h.controls.Text9[0]->clear();
    QTest::keyClicks(h.controls.Text9[0], QStringLiteral("120"));
    EXPECT_EQ(h.controls.Text9[2]->text(), QStringLiteral("155.50"));
    testsupport::retypeText(h.controls.Text9[0], QStringLiteral("人工"));
    EXPECT_EQ(h.controls.Text9[2]->text(), QStringLiteral("35.50"));
    // The sum flows one way. Typing over it must not change the fees it came from.
    testsupport::retypeText(h.controls.Text9[2], QStringLiteral("1"));
    EXPECT_EQ(h.controls.Text9[0]->text(), QStringLiteral("人工"));
}

// With 业户报修 as the report source, the warranty tick disables paid service and takes the choice off
// it. The other two sources leave both as they were.
TEST(PaymentArea, WarrantyTakesPaidServiceAwayOnlyFromAResidentsReport) {
    const struct {
        const char* source;
        bool ruledOut;
    } cases[] = {{"业户报修", true}, {"微信报修", false}, {"内部保修", false}};
    for (const auto& k : cases) {
        FundingHost h;
        const repair::FundingControls& c = h.controls;
        h.area->setOpenedOrder({}, {}, QString::fromUtf8(k.source));
        testsupport::setTicked(c.Check3);
        EXPECT_EQ(c.Option1[0]->isEnabled(), !k.ruledOut) << k.source;
        EXPECT_EQ(c.Option1[0]->isChecked(), !k.ruledOut) << k.source;
        testsupport::setTicked(c.Check3, false);
        EXPECT_TRUE(c.Option1[0]->isEnabled()) << k.source;
        // Unticking the warranty enables paid service again but does not choose it back, so a
        // ruled out option stays unchosen.
        EXPECT_EQ(c.Option1[0]->isChecked(), !k.ruledOut) << k.source;
    }
}

// Department 0201 holds B1 and B2, the quota book Q1, the returned R1 and the written off W1. S1
// belongs to 0103, which shares with 0201 and 0301; one sharing row has blanks round its code and
// has to match all the same. B1 has one blank invoice (0003), one issued and one voided, and
// number 0001 occurs in two books.
const char* const kBooks = R"(
INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('01', '收款收据', 0), ('03', '定额发票', 1);
INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES
    ('B2', '01'), ('B1', '01'), ('Q1', '03'), ('S1', '01'), ('R1', '01'), ('W1', '01');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', '0201'), ('L2', '0103'), ('L3', '0202');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES
    ('L1', 'B2', NULL, NULL), ('L1', 'B1', NULL, NULL), ('L1', 'Q1', NULL, NULL),
    ('L1', 'R1', NULL, '2026-01-01 00:00:00'), ('L1', 'W1', '2026-01-01 00:00:00', NULL),
    ('L2', 'S1', NULL, NULL), ('L3', 'Q1', NULL, NULL);
INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES (' 0103 ', '0201'), ('0103', '0301');
INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 作废日期) VALUES
    ('B1', '0003', NULL, NULL), ('B1', '0001', '2026-01-02 00:00:00', NULL), ('B1', '0002', NULL, '2026-01-02 00:00:00'),
    ('B2', '0001', NULL, NULL);
)";

// Own books come first in order of their numbers, although B2 was inserted before B1, and shared
// ones follow. Department 0202 holds just a quota book and gets an empty list, as does a code with
// a quote and a semicolon that matches nothing.
TEST(InvoiceBooks, OwnBooksThenSharedOnesWithoutQuotaReturnedOrWrittenOffBooks) {
    testsupport::TestDatabase db(QString::fromUtf8(kBooks));
    const struct {
        const char* dept;
        QStringList books;
    } cases[] = {
        {"0201", {"B1 收款收据", "B2 收款收据", "S1 收款收据"}},
        {"0301", {"S1 收款收据"}},
        {"0202", {}},
        {"it's;部", {}},
    };
    for (const auto& c : cases) {
        const auto books = repair::ReadInvoiceBooks(QString::fromUtf8(c.dept));
        // The list is dereferenced next, so a missing result has to stop the test here. An empty
        // list is a valid answer.
        ASSERT_TRUE(books) << c.dept;
        EXPECT_EQ(*books, c.books) << c.dept;
    }
}

TEST(InvoiceBooks, ChoosingABookListsOnlyItsBlankInvoicesAndLeavesTheNumberEmpty) {
    testsupport::TestDatabase db(QString::fromUtf8(kBooks));
    // LoadInvoiceBooks takes no department; it comes from the login, which therefore has to be set
    // before the load.
    app::Login().CurrentDeptCode = QStringLiteral("0201");
    FundingHost h;
    h.window.show();
    h.area->LoadInvoiceBooks();
    EXPECT_EQ(h.area->Combo6->currentIndex(), -1);
    ASSERT_EQ(h.area->Combo6->count(), 3);
    // A collected fee with an issued invoice opens the book.
    h.controls.Check1->click();
    // Something has to stand in the number box, or the check that choosing a book empties it would
    // prove nothing.
    testsupport::retypeText(h.area->Text10, QStringLiteral("typed"));
    testsupport::choose(&h.window, "Combo6", QStringLiteral("B1 收款收据"));
    ASSERT_EQ(h.area->List2->count(), 1);
    EXPECT_EQ(h.area->List2->item(0)->text(), QStringLiteral("0003"));
    EXPECT_EQ(h.area->List2->currentRow(), 0);
    EXPECT_FALSE(h.area->List2->isVisible());
    EXPECT_TRUE(h.area->Text10->text().isEmpty());
    const auto id = db::scalar(QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0003'"));
    // The list already has its first row current, so an invoice id is available while the number
    // box is still empty. The fixture gives no ids, hence the lookup by book and number.
    EXPECT_EQ(h.area->ChosenInvoiceId(), id->toLongLong());

    // Picking from the list fills the number.
    testsupport::click(&h.window, "Command33");
    EXPECT_FALSE(h.area->List2->isHidden());
    testsupport::clickItem(&h.window, "List2", QStringLiteral("0003"));
    EXPECT_EQ(h.area->Text10->text(), QStringLiteral("0003"));
    EXPECT_TRUE(h.area->List2->isHidden());

    // A book without blank invoices.
    testsupport::choose(&h.window, "Combo6", QStringLiteral("S1 收款收据"));
    EXPECT_EQ(h.area->List2->count(), 0);
    EXPECT_TRUE(h.area->Text10->text().isEmpty());
    app::Login().clear();
}

// The second case offers two rows marked for the repair fee and expects 05; the line break inside
// its name goes, the blank stays. In the third, 01 is not marked and is passed over, and a Null
// account leaves the text ending in a blank.
TEST(ChargeItem, KeepsCodeNameAndAccountApartAndAnEmptyItemUnticksFeeReceived) {
    const struct {
        const char* rows;
        const char* text;
        const char* name;
        const char* account;
    } cases[] = {
        {"", "", "", ""},
        {"('05', '有偿 维修\r\n服务费', '600102', 1), ('06', 'x', 'y', 1)", "05 有偿 维修服务费 600102",
         "有偿 维修服务费", "600102"},
        {"('05', '维修费', NULL, 1), ('01', '物业费', '6001', 0)", "05 维修费 ", "维修费", ""},
    };
    for (const auto& c : cases) {
        const QString rows = QString::fromUtf8(c.rows);
        testsupport::TestDatabase db(
            rows.isEmpty() ? QString()
                           : QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 对应科目, 维修费对应) VALUES ") + rows);
        FundingHost h;
        // Ticked before the load, because the load itself unticks the fee when it finds no charge
        // item.
        testsupport::setTicked(h.controls.Check1);
        h.area->LoadRepairFeeChargeItem();
        const repair::ChargeItem& item = h.area->RepairFeeChargeItem();
        EXPECT_EQ(item.text(), QString::fromUtf8(c.text)) << c.rows;
        EXPECT_EQ(item.name, QString::fromUtf8(c.name)) << c.rows;
        EXPECT_EQ(item.account, QString::fromUtf8(c.account)) << c.rows;
        EXPECT_EQ(h.controls.Check1->isChecked(), item.found) << c.rows;
    }
}

// IDs and numbers run against each other (ID 2 is number 01), so a mix-up of the two shows in the
// order or in the accounts. Use 03 is not marked for repairs, and 04 has no accounts.
const char* const kUses = R"(
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('640102', '材料成本'), ('500101', '工程成本'), ('6602', '费用');
INSERT INTO KC领用用途 (ID, 编号, 用途, 工程维修) VALUES
    (1, '02', '公共维修', 1), (2, '01', '有偿维修', 1), (3, '03', '办公', 0), (4, '04', '抢修', 1);
INSERT INTO KC领用用途对应科目 (用途ID, 科目编号) VALUES (2, '640102'), (2, '500101'), (1, '6602'), (3, '6602');
INSERT INTO PG派工单 (编号, 材料成本对应科目) VALUES ('A''1;号', 'OLD'), ('B2', 'KEEP');
)";

// A Null account and an empty text both come back as an empty string here; a test that must tell
// them apart has to ask isNull itself.
QString AccountOf(const QString& number) {
    return db::scalar(QStringLiteral("SELECT 材料成本对应科目 FROM PG派工单 WHERE 编号 = ?"), {number})->toString();
}

TEST(MaterialAccounts, AUseOffersItsAccountsAndTheChosenOneIsWrittenToTheOpenedOrder) {
    testsupport::TestDatabase db(QString::fromUtf8(kUses));
    // The material panel's two combos.
    QWidget panel;
    QComboBox& combo5 = *app::named<QComboBox>(&panel, QStringLiteral("Combo5"));
    QComboBox& combo3 = *app::named<QComboBox>(&panel, QStringLiteral("Combo3"));
    auto* layout = new QVBoxLayout(&panel);
    layout->addWidget(&combo5);
    layout->addWidget(&combo3);
    panel.show();
    repair::MaterialAccountChoice choice(&combo5, &combo3);
    choice.LoadMaterialUses();
    EXPECT_EQ(testsupport::comboTexts(&combo5),
              (QStringList{"系统未设置用途", "01 有偿维修", "02 公共维修", "04 抢修"}));
    // The load chooses the first real use rather than the placeholder and offers that use's
    // accounts, sorted by their numbers.
    EXPECT_EQ(combo5.currentIndex(), 1);
    EXPECT_EQ(testsupport::comboTexts(&combo3), (QStringList{"无对应科目", "500101 工程成本", "640102 材料成本"}));
    // No order is open yet: nothing is written.
    EXPECT_EQ(AccountOf(QStringLiteral("A'1;号")), QStringLiteral("OLD"));

    // The list's current row is another order: only the opened order's row follows.
    platform::FlexGrid list;
    list.setRows(3);
    list.setCols(repair::kClosingListCols);
    list.setTextMatrix(1, repair::kClosingColNumber, QStringLiteral("B2"));
    list.setTextMatrix(2, repair::kClosingColNumber, QStringLiteral("A'1;号"));
    list.setRow(1);
    choice.setOpenedOrder(QStringLiteral("A'1;号"), &list);

    // Showing the stored account must not write. An account that is not offered leaves the combo
    // without a choice (-1), while an empty one means 无对应科目 (0), so the two cases stay
    // distinguishable.
    choice.SelectStoredAccount(QStringLiteral("640102"));
    EXPECT_EQ(combo3.currentIndex(), 2);
    choice.SelectStoredAccount(QStringLiteral("999"));
    EXPECT_EQ(combo3.currentIndex(), -1);
    choice.SelectStoredAccount(QString());
    EXPECT_EQ(combo3.currentIndex(), 0);
    choice.SelectStoredAccount(QStringLiteral("640102"));
    EXPECT_EQ(AccountOf(QStringLiteral("A'1;号")), QStringLiteral("OLD"));

    // The order of the cases matters, as each starts from what the one before wrote. A use with
    // accounts writes the first of them, 抢修 has none and writes Null, and the placeholder at the
    // end leaves the 6602 of use 2 in place.
    const struct {
        int use;
        const char* account;  // written; "" Null
        QStringList offered;
    } cases[] = {
        {1, "500101", {"无对应科目", "500101 工程成本", "640102 材料成本"}},
        {3, "", {"无对应科目"}},
        {2, "6602", {"无对应科目", "6602 费用"}},
        {0, "6602", {"无对应科目"}},  // the placeholder changes nothing
    };
    for (const auto& c : cases) {
        testsupport::choose(&panel, "Combo5", combo5.itemText(c.use));
        EXPECT_EQ(testsupport::comboTexts(&combo3), c.offered) << c.use;
        EXPECT_EQ(AccountOf(QStringLiteral("A'1;号")), QString::fromUtf8(c.account)) << c.use;
        EXPECT_EQ(list.textMatrix(2, repair::kClosingColAccount), QString::fromUtf8(c.account)) << c.use;
        EXPECT_EQ(choice.ChosenMaterialUse(), combo5.currentText());
    }
    EXPECT_EQ(combo3.currentIndex(), -1);
    EXPECT_EQ(AccountOf(QStringLiteral("B2")), QStringLiteral("KEEP"));
    EXPECT_TRUE(list.textMatrix(1, repair::kClosingColAccount).isEmpty());

    // Choosing "无对应科目" by hand writes Null.
    testsupport::choose(&panel, "Combo5", QStringLiteral("01 有偿维修"));
    // The use chosen just before has written 500101, so the Null found below can come only from
    // this choice.
    testsupport::choose(&panel, "Combo3", QStringLiteral("无对应科目"));
    EXPECT_TRUE(
        db::scalar(QStringLiteral("SELECT 材料成本对应科目 FROM PG派工单 WHERE 编号 = ?"), {QStringLiteral("A'1;号")})
            ->isNull());
}

// The table is not empty here: its one use is not marked for repairs, so it is the filter that
// leaves the placeholders alone.
TEST(MaterialAccounts, WithoutRepairUsesOnlyThePlaceholdersAreOffered) {
    testsupport::TestDatabase db(
        QStringLiteral("INSERT INTO KC领用用途 (ID, 编号, 用途, 工程维修) VALUES (1, '03', '办公', 0);"));
    QComboBox combo5, combo3;
    repair::MaterialAccountChoice choice(&combo5, &combo3);
    choice.LoadMaterialUses();
    EXPECT_EQ(testsupport::comboTexts(&combo5), QStringList{"系统未设置用途"});
    EXPECT_EQ(testsupport::comboTexts(&combo3), QStringList{"无对应科目"});
    EXPECT_TRUE(choice.MaterialUseAccounts().isEmpty());
}

}  // namespace
