// Funding, payment and invoice choices of a closing, and the material cost account.
#include "repair/closing/closing_funding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

#include "app/child_window.h"
#include "app/codes.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "db/query.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/wait_cursor.h"
#include "repair/closing/closing_labour.h"
#include "repair/closing/closing_list.h"

namespace repair {

namespace {

// The text before the first blank; empty when there is none.
QString CodeBeforeBlank(const QString& entry) {
    // Every entry here is built as code, blank, text, so "1024 收据" has its blank at position 4 and
    // gives "1024". A text without a blank gives an empty code, not the whole text.
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : entry.left(blank);
}

void enableIf(QWidget* control, const std::optional<bool>& enabled) {
    // This tests whether a value is present, not whether it is true: an optional holding false
    // still disables the control, and only an empty one leaves it alone.
    if (control && enabled)
        control->setEnabled(*enabled);
}

}  // namespace

// The six values stand in the field order of InvoiceEnabling: kinds, quota, quota labels, book,
// payer label, payer. An empty value keeps what an earlier rule set, so the controls' final state
// depends on the order in which rules are applied. No case here touches the kind buttons; that is
// left to FeeReceivedEnabling.
InvoiceEnabling InvoiceKindEnabling(int kind) {
    switch (kind) {
    case kNoInvoice: return {std::nullopt, false, std::nullopt, false, false, false};
    case kQuotaInvoice: return {std::nullopt, true, true, false, true, true};
    case kIssuedInvoice: return {std::nullopt, false, std::nullopt, true, true, true};
    default: return {std::nullopt, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    }
}

// Unticked, everything closes except the two quota labels, which keep their state. Ticked, the
// kind buttons open and the rest follows the kind already chosen, so ticking again brings back the
// right boxes without a new click on a kind.
InvoiceEnabling FeeReceivedEnabling(bool ticked, int kind) {
    if (!ticked)
        return {false, false, std::nullopt, false, false, false};
    InvoiceEnabling enabling = InvoiceKindEnabling(kind);
    enabling.kinds = true;
    return enabling;
}

// The sum is taken in whole cents: "12.50" and "3.25" are 1250 + 325 = 1575, shown as "15.75". An
// empty text comes back when a fee or the sum lies beyond what can be computed.
QString BookedRepairFee(const QString& labour, const QString& material) { return ChargeSum(labour, material); }

// The blank is added even when a part is empty, so the result is never an empty text.
QString PayerText(const QString& address, const QString& reporter) { return address + QLatin1Char(' ') + reporter; }

bool WarrantyRulesOutPaidService(const QString& reportSource) { return reportSource == QStringLiteral("业户报修"); }

QString ChargeItem::text() const {
    // With found set the text holds at least its two blanks, so callers can take an empty text to
    // mean that no item is marked.
    if (!found)
        return {};
    return code + QLatin1Char(' ') + name + QLatin1Char(' ') + account;
}

// There are three outcomes: an error when the query fails, an item with found still false when no
// row is marked, and a filled item. Callers must test found or text() before using the code.
db::Result<ChargeItem> ReadRepairFeeChargeItem() {
    const auto row = db::firstRow(
        QStringLiteral("SELECT DH, XM, 对应科目 FROM SetupSFXM WHERE 维修费对应 = 1 ORDER BY ID"));
    if (!row)
        return row.error();
    ChargeItem item;
    if (row->empty())
        return item;
    item.found = true;
    item.code = row->text(0);
    item.name = row->text(1).remove(QStringLiteral("\r\n"));
    item.account = row->text(2);
    return item;
}

// The uses and their accounts come from two queries. The inner joins of the second drop a use
// without an account, so such a use is still listed in uses but has no entry in accounts.
db::Result<MaterialUses> ReadMaterialUses() {
    MaterialUses uses;
    db::Status read = db::forEach(
        QStringLiteral("SELECT 编号, 用途 FROM KC领用用途 WHERE 工程维修 = 1 ORDER BY 编号"), {},
        [&](const db::Rows& row) { uses.uses << row.text(0) + QLatin1Char(' ') + row.text(1); });
    if (!read)
        return read.error();
    if (uses.uses.isEmpty())
        return uses;
    read = db::forEach(
        QStringLiteral("SELECT KC领用用途对应科目.科目编号, 财务科目.科目名称, KC领用用途.编号, KC领用用途.用途"
                       " FROM KC领用用途 INNER JOIN KC领用用途对应科目 ON KC领用用途.ID = KC领用用途对应科目.用途ID"
                       " INNER JOIN 财务科目 ON KC领用用途对应科目.科目编号 = 财务科目.科目代号"
                       " WHERE KC领用用途.工程维修 = 1"
                       " ORDER BY KC领用用途.编号, KC领用用途对应科目.科目编号"),
        {}, [&](const db::Rows& row) {
            // The third part must be put together exactly as the use list above does it, number,
            // blank, use, because AccountsOfUse compares the two texts for equality.
            uses.accounts.append({row.text(0), row.text(1), row.text(2) + QLatin1Char(' ') + row.text(3)});
        });
    if (!read)
        return read.error();
    return uses;
}

// Whole texts are compared, so an unknown use, or the placeholder entry, gives an empty list.
QStringList AccountsOfUse(const QList<MaterialUseAccount>& accounts, const QString& use) {
    QStringList entries;
    for (const MaterialUseAccount& account : accounts)
        if (account.use == use)
            entries << account.code + QLatin1Char(' ') + account.name;
    return entries;
}

db::Status WriteMaterialCostAccount(const QString& orderNumber, const QString& code) {
    // The values are bound in the order of the question marks: first the account, then the order
    // number.
    const auto written = db::execute(QStringLiteral("UPDATE PG派工单 SET 材料成本对应科目 = ? WHERE 编号 = ?"),
                                     {app::TextOrNull(code), orderNumber});
    if (!written)
        return written.error();
    return {};
}

db::Result<QStringList> ReadInvoiceBooks(const QString& dept) {
    QStringList books;
    // One query serves the department and each lender. Every run appends to the same list, so the
    // order of the calls is the order in which the books are offered.
    const auto addBooksOf = [&books](const QString& department) {
        return db::forEach(
            QStringLiteral(
                "SELECT 票据领用清单.入库单编号, 票据类型.票据类型"
                " FROM 票据领用记录 INNER JOIN 票据领用清单 ON 票据领用记录.票据领用记录编号 = 票据领用清单.领用记录编号"
                " INNER JOIN 票据入库单 ON 票据领用清单.入库单编号 = 票据入库单.入库单编号"
                " INNER JOIN 票据类型 ON 票据入库单.票据类型编号 = 票据类型.票据类型代号"
                " WHERE 票据领用清单.核销日期 IS NULL AND 票据领用清单.归还日期 IS NULL AND 票据类型.定额 = 0"
                " AND 票据领用记录.领用部门代号 = ?"
                " ORDER BY 票据领用清单.入库单编号"),
            {department}, [&books](const db::Rows& row) { books << row.text(0) + QLatin1Char(' ') + row.text(1); });
    };
    if (db::Status own = addBooksOf(dept); !own)
        return own.error();
    // The lending departments are collected first and their books read after this query has ended.
    // An error in any of the reads gives up the books gathered so far, and the caller gets the
    // error alone.
    QStringList lenders;
    const db::Status sharing = db::forEach(
        QStringLiteral("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID"), {dept},
        [&lenders](const db::Rows& row) { lenders << row.text(0).trimmed(); });
    if (!sharing)
        return sharing.error();
    for (const QString& lender : lenders)
        if (db::Status shared = addBooksOf(lender); !shared)
            return shared.error();
    return books;
}

db::Result<QList<BlankInvoice>> ReadBlankInvoices(const QString& bookEntry) {
    QList<BlankInvoice> invoices;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 票据编号, ID FROM 票据 WHERE 开票日期 IS NULL AND 作废日期 IS NULL"
                       " AND 入库单编号 = ? ORDER BY 票据编号"),
        {CodeBeforeBlank(bookEntry)}, [&invoices](const db::Rows& row) {
            // The number is what the user sees; the row's ID travels with it so that the choice
            // can be stored without looking the number up again.
            invoices.append({row.text(0), row.toInt(1)});
        });
    if (!read)
        return read.error();
    return invoices;
}

void ToggleDropDownAbove(QListWidget* list, QWidget* box) {
    // The position is worked out in the coordinates of the list's parent, because move() uses
    // those. Qt requires that parent to be an ancestor of the box.
    const QPoint at = box->mapTo(list->parentWidget(), QPoint(0, 0));
    // The list's lower edge meets the box's upper edge: a box at y 300 and a list 120 high put the
    // list at y 180. The height must therefore be settled before this call.
    list->move(at.x(), at.y() - list->height());
    list->setVisible(!list->isVisible());
    list->raise();
}

// ---- PaymentArea

PaymentArea::PaymentArea(const FundingControls& controls, QWidget* parent) : QWidget(parent), c(controls) {
    setObjectName(QStringLiteral("PaymentArea"));
    LabelQuota = app::named<QLabel>(this, QStringLiteral("Label定额发票号码"), QStringLiteral("定额发票号码"));
    LabelQuotaHint = app::named<QLabel>(this, QStringLiteral("Label定额提示"),
                                        QStringLiteral("【如需多张定额票据请用“|”分隔】"));
    LabelBook = app::named<QLabel>(this, QStringLiteral("Label票据簿"), QStringLiteral("票据簿"));
    LabelNumber = app::named<QLabel>(this, QStringLiteral("Label票据"), QStringLiteral("票据"));
    LabelPayer = app::named<QLabel>(this, QStringLiteral("Label付款人信息"), QStringLiteral("付款人信息"));
    Combo6 = app::named<QComboBox>(this, QStringLiteral("Combo6"));
    Text10 = app::named<QLineEdit>(this, QStringLiteral("Text10"));
    Command33 = app::SmallButton(this, QStringLiteral("Command33"), QStringLiteral("▼"));
    Text11 = app::named<QLineEdit>(this, QStringLiteral("Text11"));
    // The list floats over the window, above the number box.
    List2 = app::named<platform::DropDownList>(parent ? parent->window() : this, QStringLiteral("List2"));
    // Qt shows children together with their parent unless they were hidden explicitly, so this
    // keeps the list closed when the window first appears.
    List2->hide();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(app::named<QLabel>(this, QStringLiteral("LabelPaidOnly"),
                                       QStringLiteral("【只有经费来源是有偿服务，才需要进行下面的处理】")),
                    0, 0, 1, 4);
    grid->addWidget(LabelQuota, 1, 0, Qt::AlignRight);
    if (c.Text2_8) {
        // Of the controls passed in, this is the only one taken over: it becomes a child of this
        // area and is destroyed with it. The others stay where the window put them.
        c.Text2_8->setParent(this);
        grid->addWidget(c.Text2_8, 1, 1, 1, 3);
    }
    grid->addWidget(LabelQuotaHint, 2, 1, 1, 3);
    grid->addWidget(LabelBook, 3, 0, Qt::AlignRight);
    grid->addWidget(Combo6, 3, 1);
    grid->addWidget(LabelNumber, 3, 2, Qt::AlignRight);
    grid->addWidget(app::WithButton(this, Text10, Command33), 3, 3);
    grid->addWidget(LabelPayer, 4, 0, Qt::AlignRight);
    grid->addWidget(Text11, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Wiring comes last because it connects Combo6, Command33 and List2, which must exist by then.
    wire();
}

// Controls passed in may be missing as far as the connections go. Reset, chosenKind and the
// handlers use the source, kind, tick and fee controls without a test, so they need them filled
// in.
void PaymentArea::wire() {
    // A change of source toggles two buttons, so the handler can run twice. It reads the state of
    // the first button each time instead of relying on which one sent the signal.
    for (int i = 0; i < 4; ++i)
        if (c.Option1[size_t(i)])
            connect(c.Option1[size_t(i)], &QRadioButton::toggled, this, [this] { Option1_Click(); });
    // Only the button switched on counts. Reacting to the one switched off as well would apply the
    // rules of the kind just left.
    for (int i = 0; i < 3; ++i)
        if (c.Option5[size_t(i)])
            connect(c.Option5[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
                if (on)
                    Option5_Click(i);
            });
    // Only the labour and material boxes are connected. The third box holds their sum and is
    // written by the handler.
    for (int i = 0; i < 2; ++i)
        if (c.Text9[size_t(i)])
            connect(c.Text9[size_t(i)], &QLineEdit::textChanged, this, [this, i] { Text9_Change(i); });
    if (c.Check1)
        connect(c.Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    if (c.Check3)
        connect(c.Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    // activated is sent for the user's choice only, so filling the combo or resetting its index
    // from code starts no query.
    connect(Combo6, &QComboBox::activated, this, [this] { Combo6_Click(); });
    connect(Command33, &QToolButton::clicked, this, [this] { Command33_Click(); });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
}

void PaymentArea::Reset() {
    c.Option1[0]->setChecked(true);
    // Checking the first source sends no signal when it was checked already, so the tick is
    // cleared and opened here explicitly.
    c.Check1->setChecked(false);
    c.Check1->setEnabled(true);
    StartFromOrder();
    // The rule for an unticked fee leaves the quota labels as they are, so the starting state has
    // to open them itself.
    LabelQuota->setEnabled(true);
    LabelQuotaHint->setEnabled(true);
    for (QLineEdit* fee : c.Text9)
        fee->setText(QStringLiteral("0.00"));
}

// Check1_Click must come last. Choosing the issued kind may run Option5_Click and open the book
// and payer controls; the tick's rule then closes them again when no fee is marked as received.
void PaymentArea::StartFromOrder() {
    List2->hide();
    // Clearing the list also removes its current item, so ChosenInvoiceId gives 0 until a new book
    // is loaded.
    List2->clear();
    Combo6->setCurrentIndex(-1);
    Text10->clear();
    c.Option5[kIssuedInvoice]->setChecked(true);
    Check1_Click();
}

// The texts are only stored. Call this before StartFromOrder, or the payer box is filled from the
// order opened before.
void PaymentArea::setOpenedOrder(const QString& address, const QString& reporter, const QString& reportSource) {
    address_ = address;
    reporter_ = reporter;
    reportSource_ = reportSource;
}

// The -1 for no choice falls into the default case of InvoiceKindEnabling.
int PaymentArea::chosenKind() const {
    for (int i = 0; i < 3; ++i)
        if (c.Option5[size_t(i)]->isChecked())
            return i;
    return -1;
}

void PaymentArea::apply(const InvoiceEnabling& enabling) {
    for (QRadioButton* kind : c.Option5)
        enableIf(kind, enabling.kinds);
    enableIf(c.Text2_8, enabling.quota);
    enableIf(LabelQuota, enabling.quotaLabels);
    enableIf(LabelQuotaHint, enabling.quotaLabels);
    for (QWidget* control : std::initializer_list<QWidget*>{Combo6, Text10, Command33, LabelBook, LabelNumber})
        enableIf(control, enabling.book);
    enableIf(LabelPayer, enabling.payerLabel);
    enableIf(Text11, enabling.payer);
}

void PaymentArea::Option1_Click() {
    if (c.Option1[0]->isChecked()) {
        c.Check1->setEnabled(true);
        return;
    }
    // The tick is taken off before the box is disabled; that sends toggled, and Check1_Click
    // closes the invoice controls and empties the payer.
    c.Check1->setChecked(false);
    c.Check1->setEnabled(false);
}

void PaymentArea::Option5_Click(int index) { apply(InvoiceKindEnabling(index)); }

void PaymentArea::Text9_Change(int index) {
    // Index 2 is the sum itself and is not an input.
    if (index > 1)
        return;
    c.Text9[2]->setText(BookedRepairFee(c.Text9[0]->text(), c.Text9[1]->text()));
}

void PaymentArea::Check1_Click() {
    const bool ticked = c.Check1->isChecked();
    // The enabling is applied on unticking too. Each tick fills the payer anew from the opened
    // order and replaces what was typed there.
    apply(FeeReceivedEnabling(ticked, chosenKind()));
    if (ticked)
        Text11->setText(PayerText(address_, reporter_));
    else
        Text11->clear();
}

void PaymentArea::Check3_Click() {
    // For other report sources the warranty tick neither closes nor reopens the paid source.
    if (!WarrantyRulesOutPaidService(reportSource_))
        return;
    QRadioButton* paid = c.Option1[0];
    if (c.Check3->isChecked()) {
        paid->setEnabled(false);
        QButtonGroup* group = paid->group();
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for this one step and restored straight after.
        if (group)
            group->setExclusive(false);
        paid->setChecked(false);
        if (group)
            group->setExclusive(true);
    } else {
        // The source becomes available again but is not chosen again; that is left to the user.
        paid->setEnabled(true);
    }
}

void PaymentArea::LoadInvoiceBooks() {
    Combo6->clear();
    const auto books = ReadInvoiceBooks(app::Login().CurrentDeptCode);
    if (!books) {
        app::ShowErrorPlain(books.error());
        return;
    }
    Combo6->addItems(*books);
    // Adding entries to an empty combo selects the first one; this takes the choice back so that a
    // book is picked deliberately.
    Combo6->setCurrentIndex(-1);
}

void PaymentArea::LoadRepairFeeChargeItem() {
    const auto item = ReadRepairFeeChargeItem();
    // On an error the item read earlier stays in place, and the fee tick is not touched.
    if (!item) {
        app::ShowSystemError(item.error());
        return;
    }
    chargeItem_ = *item;
    if (chargeItem_.text().isEmpty())
        c.Check1->setChecked(false);
}

void PaymentArea::Combo6_Click() {
    LoadBlankInvoices();
    // The load puts the first number into the box through List2_Click, so clearing has to follow
    // it.
    Text10->clear();
}

void PaymentArea::LoadBlankInvoices() {
    platform::WaitCursor wait;
    const auto invoices = ReadBlankInvoices(Combo6->currentText());
    // The old numbers go before the error is looked at, so a failed read never leaves another
    // book's invoices on offer.
    List2->clear();
    if (!invoices) {
        app::ShowErrorPlain(invoices.error());
        return;
    }
    for (const BlankInvoice& invoice : *invoices) {
        // An item created with the list as its parent adds itself to the list and is owned by it.
        auto* item = new QListWidgetItem(invoice.number, List2);
        item->setData(Qt::UserRole, invoice.id);
    }
    if (List2->count() > 0) {
        // Setting the row from code sends no itemClicked, so the handler is called directly.
        List2->setCurrentRow(0);
        List2_Click();
    }
}

void PaymentArea::Command33_Click() {
    // The list becomes at least as wide as the number box and its button together.
    List2->setMinimumWidth(Text10->width() + Command33->width());
    ToggleDropDownAbove(List2, Text10);
}

void PaymentArea::List2_Click() {
    if (QListWidgetItem* item = List2->currentItem())
        Text10->setText(item->text());
    List2->hide();
}

qint64 PaymentArea::ChosenInvoiceId() const {
    const QListWidgetItem* item = List2->currentItem();
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

// ---- MaterialAccountChoice

MaterialAccountChoice::MaterialAccountChoice(QComboBox* combo5, QComboBox* combo3, QObject* parent)
    : QObject(parent), Combo5(combo5), Combo3(combo3) {
    wire();
}

// Both signals are sent for the user's choice only. Code that changes an index has to call the
// handler itself, as LoadMaterialUses and Combo5_Click do.
void MaterialAccountChoice::wire() {
    connect(Combo5, &QComboBox::activated, this, [this] { Combo5_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
}

// Entry 0 of both combos is a placeholder and real entries start at 1, which is why the counts are
// compared with 1. After a failed read the combos keep their old entries.
void MaterialAccountChoice::LoadMaterialUses() {
    const auto uses = ReadMaterialUses();
    if (!uses) {
        app::ShowSystemError(uses.error());
        return;
    }
    Combo3->clear();
    Combo5->clear();
    Combo3->addItem(kNoCostAccount);
    Combo5->addItem(kNoMaterialUse);
    // The accounts must be in place before Combo5_Click, which filters them. That call also
    // reaches Combo3_Click, which writes nothing as long as no order number is set.
    accounts_ = uses->accounts;
    Combo5->addItems(uses->uses);
    Combo5->setCurrentIndex(Combo5->count() > 1 ? 1 : -1);
    if (Combo5->count() > 1)
        Combo5_Click();
}

void MaterialAccountChoice::setOpenedOrder(const QString& number, platform::FlexGrid* list) {
    orderNumber_ = number;
    list_ = list;
}

void MaterialAccountChoice::SelectStoredAccount(const QString& code) {
    // While this is set Combo3_Click returns at once, so showing the stored account does not write
    // it back.
    loading_ = true;
    // An empty code selects the placeholder and skips the search. With the entries "无对应科目", "5001
    // A" and "5002 B", the code "5002" stops the loop at index 2.
    int index = code.isEmpty() ? 0 : -1;
    for (int i = 1; i < Combo3->count() && index < 0; ++i)
        if (app::CodeOf(Combo3->itemText(i)) == code)
            index = i;
    // An account that is not offered leaves no entry chosen.
    Combo3->setCurrentIndex(index);
    Combo3_Click();
    loading_ = false;
}

void MaterialAccountChoice::Combo5_Click() {
    Combo3->clear();
    Combo3->addItem(kNoCostAccount);
    // The use is kept before the early return, so ChosenMaterialUse can also hold the
    // placeholder's text.
    chosenUse_ = Combo5->currentText();
    if (Combo5->currentIndex() <= 0) {
        Combo3->setCurrentIndex(-1);
        return;
    }
    Combo3->addItems(AccountsOfUse(accounts_, chosenUse_));
    // The first real account is taken, or the placeholder when the use has none. Combo3_Click then
    // writes that choice to the opened order, so a use without accounts sets the order's account
    // to Null.
    Combo3->setCurrentIndex(Combo3->count() > 1 ? 1 : 0);
    Combo3_Click();
}

void MaterialAccountChoice::Combo3_Click() {
    const int index = Combo3->currentIndex();
    if (index < 0 || loading_ || orderNumber_.isEmpty())
        return;
    // The placeholder stands for an empty code, which is stored as Null.
    const QString code = index == 0 ? QString() : app::CodeOf(Combo3->currentText());
    if (const db::Status written = WriteMaterialCostAccount(orderNumber_, code); !written) {
        app::ShowSystemError(written.error());
        return;
    }
    if (!list_)
        return;
    // The list row is changed only after the database took the value, so a failed write leaves it
    // showing the old account.
    const int row = FindClosingRow(*list_, orderNumber_);
    if (row > 0)
        list_->setTextMatrix(row, kClosingColAccount, code);
}

}  // namespace repair
