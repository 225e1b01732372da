/*
 * Lets the user edit the material lines of a repair order in a grid, with editors, lists and a
 * catalogue tree laid over its cells. 材料清单列表 loads the lines and keeps their last known saved form
 * in stored_, keyed by line id; comparing the grid with stored_ tells which lines are unsaved and
 * which amounts count in the fee. A click opens the editor for its column, putTyped takes the text
 * back and works out the dependent cells, and Command17_Click checks and writes one line. A line
 * being added is the last row and has no id until it is saved.
 */
#include "repair/closing/closing_material.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/amount_sum.h"
#include "app/codes.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/list_fill.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/draggable_panel.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/text_width.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "repair/closing/closing_commit.h"
#include "repair/closing/closing_funding.h"
#include "repair/closing/closing_labour.h"
#include "repair/order_numbering.h"

namespace repair {

using platform::FlexGrid;
using platform::Twips;

namespace {

// The panel's designed size, in twips.
constexpr int kPanelWidth = 15600;
constexpr int kPanelHeight = 5400;

// The places a typed price is put into its cell with.
constexpr int kPricePlaces = 2;

// A typed price as "0.00", whole however long; as typed when no 128-bit
// number holds it (the save refuses it then).
QString Money(const QString& text) {
    // The text goes through a whole number of hundredths: "12.5" becomes 1250 and comes back as
    // "12.50".
    const std::optional<app::WideScaled> cents = app::LeadingWideScaled(text, kPricePlaces);
    return cents ? app::FormatWideScaled(*cents, kPricePlaces) : text;
}

const QString kAdd = QStringLiteral("添加");
const QString kCancelAdd = QStringLiteral("取消添加");

}  // namespace

// Adds in whole cents and counts only stock lines and lines bought for the customer. Stock 12.50,
// bought 3.20 and the customer's own 9.00 give 1250 + 320 = 1570, so "15.70". Once an amount
// cannot be held, or the sum cannot, the total stays empty through the remaining lines, and the
// empty text tells the caller so.
QString MaterialTotal(const QList<MaterialAmount>& lines) {
    std::optional<qint64> total = 0;
    for (const MaterialAmount& line : lines)
        if (total && (line.source == kFromStock || line.source == kBoughtForCustomer)) {
            const std::optional<qint64> amount = app::LeadingScaled(line.amount, 2);
            total = amount ? app::AddCents(*total, *amount) : std::nullopt;
        }
    return total ? app::FormatScaled(*total, 2) : QString();
}

// Only the four numeric values are tested, the amount first; code, name, specification, source and
// warehouse are not looked at here. No value means that the line may be written.
std::optional<QString> MaterialLineRefusal(const MaterialLineValues& line) {
    return FirstBeyondColumn({{{QStringLiteral("金额"), 2, true}, line.amount},
                              {{QStringLiteral("单价"), 4, true, kPricePlaces}, line.price},
                              {{QStringLiteral("代购单价"), 4, true, kPricePlaces}, line.purchasePrice},
                              {{QStringLiteral("数量"), 3, false}, line.quantity}});
}

// ---------------------------------------------------------------------------

ClosingMaterialPanel::ClosingMaterialPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture5"));
    app::SetUpFloatingPanel(this);
    auto* title = new QLabel(QStringLiteral("材料消耗清单"), this);

    MSFlexGrid3 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid3"));
    // The blanks padded into the headings give the columns their first widths, and the marks ^, <
    // and > set the alignment. The two empty headings at the end are the factor and id columns.
    const auto blanks = [](int n) { return QString(n, QLatin1Char(' ')); };
    MSFlexGrid3->setFormatString(
        QStringLiteral("^序%1|<材料编号%2|<材料名称%3|<规格型号%4|<材料来源%5|<仓库%6|>单价%7|"
                       "代购单价|>数量%8|>金额%9|<库存情况||")
            .arg(blanks(1), blanks(11), blanks(24), blanks(21), blanks(1), blanks(25), blanks(4), blanks(3), blanks(4)),
        FlexGrid::PadBlanks::InFont);
    MSFlexGrid3->setFixedRows(1);
    MSFlexGrid3->setFixedCols(1);
    MSFlexGrid3->setRows(1);
    for (int c = 0; c < kMatCols; ++c)
        MSFlexGrid3->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    // Width 0 hides the factor and the id from the user, while the code goes on reading them: the
    // factor prices a stock line, and the id links a row to its entry in stored_.
    MSFlexGrid3->setColWidth(kMatFactor, 0);
    MSFlexGrid3->setColWidth(kMatId, 0);

    Text6 = app::named<QLineEdit>(this, QStringLiteral("Text6"));
    Text6->setFrame(false);
    Text6->installEventFilter(this);
    // The prices and the quantity take numbers only; names take anything.
    new ColumnKeyGuard(Text6, MSFlexGrid3, kMatPrice, kMatCols - 1);
    // The two cell buttons are squares as high as a grid row, so that they fit inside the cell
    // they are laid on.
    const int rowPixels = Twips::toPixelsY(MSFlexGrid3->rowHeight(0));
    Command16 = app::SmallButton(this, QStringLiteral("Command16"));
    Command23 = app::SmallButton(this, QStringLiteral("Command23"));
    for (QToolButton* b : {Command16, Command23})
        b->setFixedSize(rowPixels, rowPixels);
    List1 = app::named<platform::DropDownList>(this, QStringLiteral("List1"));
    // The order of these entries matters: List1_Click takes index 0 as from stock and index 1 as
    // bought for the customer.
    List1->addItems({kFromStock, kBoughtForCustomer, kCustomersOwn});
    Combo4 = app::named<QComboBox>(this, QStringLiteral("Combo4"));
    // Grouping the cell editors lets one hide call close them all. The tree frame Picture6 is not
    // in the group, and hidePopUps closes it separately.
    editors_ = platform::GridEditors(MSFlexGrid3, {Text6, Command16, Command23, List1, Combo4});
    editors_.hide();

    Text7 = app::NewTotalBox(this, QStringLiteral("Text7"));
    Text7->setText(QStringLiteral("0.00"));
    Combo5 = app::named<QComboBox>(this, QStringLiteral("Combo5"));
    Combo3 = app::named<QComboBox>(this, QStringLiteral("Combo3"));
    for (QComboBox* combo : {Combo5, Combo3})
        combo->setMinimumContentsLength(12);
    accounts_ = new MaterialAccountChoice(Combo5, Combo3, this);
    Command5 = app::NewButton(this, QStringLiteral("Command5"), kAdd);
    addMode_ = app::AddMode(Command5, kAdd, kCancelAdd);
    Command11 = app::NewButton(this, QStringLiteral("Command11"), QStringLiteral("删除"));
    Command17 = app::NewButton(this, QStringLiteral("Command17"), QStringLiteral("保存"));
    Command18 = app::NewButton(this, QStringLiteral("Command18"), QStringLiteral("打印"));
    Command12 = app::NewButton(this, QStringLiteral("Command12"), QStringLiteral("关闭"));
    // Nothing can be deleted or saved until a saved line is clicked; starting a new line enables
    // saving alone.
    Command11->setEnabled(false);
    Command17->setEnabled(false);

    auto* accountsRow = new QHBoxLayout;
    accountsRow->addWidget(new QLabel(QStringLiteral("材料用途"), this));
    accountsRow->addWidget(Combo5);
    accountsRow->addWidget(new QLabel(QStringLiteral("材料成本对应科目"), this));
    accountsRow->addWidget(Combo3);
    accountsRow->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("材料费合计"), this));
    bottom->addWidget(Text7);
    bottom->addStretch(1);
    for (QPushButton* b : {Command5, Command11, Command17, Command18, Command12})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(app::PanelTitleRow(this, title));
    layout->addWidget(MSFlexGrid3, 1);
    layout->addLayout(accountsRow);
    layout->addLayout(bottom);
    resize(Twips::toPixelsX(kPanelWidth), Twips::toPixelsY(kPanelHeight));

    // The stock-material picker floats beside the picker button, inside the panel.
    const app::TreePicker picker = app::NewTreePicker(this, QStringLiteral("库存材料"),
                                                      {QStringLiteral("Picture6"), QStringLiteral("TreeView1"),
                                                       QStringLiteral("Command20"), QStringLiteral("Command21")},
                                                      4800, 4800);
    Picture6 = picker.frame;
    TreeView1 = picker.tree;
    Command20 = picker.choose;
    Command21 = picker.close;

    new platform::DraggablePanel(this);

    // Comes last because it connects widgets made above, among them the tree and the buttons of
    // the picker.
    wire();
}

void ClosingMaterialPanel::wire() {
    // A save or a closing puts what the editor holds into its cell as Enter does.
    platform::SetEditorCommit(Text6, [this](const platform::CellSpan& cells) {
        // An unchanged text is not put back, because putTyped also reformats prices and recomputes
        // amounts, which could turn an untouched line into an unsaved one.
        if (Text6->text() != cell(cells.row, cells.col))
            putTyped(cells.row, cells.col);
        return true;
    });
    connect(MSFlexGrid3, &FlexGrid::clicked, this, [this] { MSFlexGrid3_Click(); });
    for (QScrollBar* bar : {MSFlexGrid3->verticalScrollBar(), MSFlexGrid3->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            // The typed text goes into its cell before the editors are closed; the other way round
            // keepTyped could no longer tell which cell the editor lay on.
            keepTyped();
            hidePopUps();
        });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command16, &QToolButton::clicked, this, [this] { Command16_Click(); });
    connect(Command23, &QToolButton::clicked, this, [this] { Command23_Click(); });
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(Command21, &QPushButton::clicked, this, [this] { Command21_Click(); });
    // QComboBox sends activated only for a choice by the user, so filling the box in setWarehouses
    // does not set off a stock lookup.
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { List1_Click(List1->row(item)); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
}

// In each set, box 0 is read as the other charge, box 1 receives the material fee and box 2 the
// sum of both. The boxes belong to others, and entries may be null.
void ClosingMaterialPanel::setChargeBoxes(const std::array<QLineEdit*, 3>& text4,
                                          const std::array<QLineEdit*, 3>& text9) {
    text4_ = text4;
    text9_ = text9;
}

// The number of warehouses steers the later choice: with none a line cannot be drawn from stock,
// with one it is filled in unasked, and with more Combo4 is shown.
void ClosingMaterialPanel::setWarehouses(const QStringList& warehouses) {
    Combo4->clear();
    Combo4->addItems(warehouses);
    // The header's width came from another platform's font: the column takes
    // the longest warehouse, and never narrows.
    platform::TextWidthMeter meter(MSFlexGrid3->font(), MSFlexGrid3->twipsPerPixelX());
    for (const QString& warehouse : warehouses) {
        // Rounded up so that a fraction of a twip does not cut the text: 2000.3 becomes 2001, plus
        // 120 gives 2121.
        const int width = int(std::ceil(meter.twips(warehouse))) + 120;  // the cell's margins
        if (width > MSFlexGrid3->colWidth(kMatWarehouse))
            MSFlexGrid3->setColWidth(kMatWarehouse, width);
    }
}

// Tells only the account choice about the order, and does so before the stored account is
// selected. The lines themselves come through 材料清单列表.
void ClosingMaterialPanel::setOpenedOrder(const QString& number, platform::FlexGrid* list,
                                          const QString& storedAccount) {
    accounts_->setOpenedOrder(number, list);
    accounts_->SelectStoredAccount(storedAccount);
}

// Leaves out the heading row but counts a line still being added.
int ClosingMaterialPanel::lineCount() const { return MSFlexGrid3->rows() - 1; }

QString ClosingMaterialPanel::cell(int row, int col) const { return MSFlexGrid3->textMatrix(row, col); }

// The editors are handed over with the grid because writing a cell can lay Text6 out again;
// keepTyped hides it first for that reason.
void ClosingMaterialPanel::setCell(int row, int col, const QString& text) {
    NumberColumns{kMatPrice, kMatAmount}.write(*MSFlexGrid3, editors_, Text6, row, col, text);
}

// The row number, stock note and factor do not count, so a line holding only those is still blank.
// A line with an id is not blank even if its values are empty.
bool ClosingMaterialPanel::blank(int row) const {
    return cell(row, kMatId).isEmpty() && valuesOf(row) == MaterialLineValues{};
}

// Reads a line back after a save, since the stored form can differ from the typed one, and
// rewrites only the cells that differ. If the line cannot be read or is not found, the values in
// the grid are taken as stored.
void ClosingMaterialPanel::takeStoredForm(int row, qint64 id) {
    const db::Result<std::optional<MaterialLine>> line = ReadMaterialLine(id);
    if (line && *line) {
        const MaterialLine& l = **line;
        // The order must follow the columns from kMatCode to kMatAmount, because the loop finds
        // each text at c - kMatCode.
        const QString texts[] = {l.code,  l.name,          l.spec,     l.source, l.warehouse,
                                 l.price, l.purchasePrice, l.quantity, l.amount};
        for (int c = kMatCode; c <= kMatAmount; ++c)
            if (cell(row, c) != texts[c - kMatCode])
                setCell(row, c, texts[c - kMatCode]);
    } else if (!line) {
        app::ShowSystemError(line.error());
    }
    stored_.insert(QString::number(id), valuesOf(row));
}

// Stock note and factor are left out, so a change to them alone does not make a line unsaved.
// Loading, saving and comparing all use this one form.
MaterialLineValues ClosingMaterialPanel::valuesOf(int row) const {
    return {cell(row, kMatCode),          cell(row, kMatName),      cell(row, kMatSpec),
            cell(row, kMatSource),        cell(row, kMatWarehouse), cell(row, kMatPrice),
            cell(row, kMatPurchasePrice), cell(row, kMatQuantity),  cell(row, kMatAmount)};
}

void ClosingMaterialPanel::hidePopUps() {
    editors_.hide();
    Picture6->hide();
}

// Acts like a click on another column of the current row: open editors close and the one for the
// new column appears. The click may itself move on, as from the purchase price to the quantity.
void ClosingMaterialPanel::moveToColumn(int col) {
    MSFlexGrid3->setCol(col);
    MSFlexGrid3_Click();
}

// The cell's text is loaded and wholly selected, so the first key typed replaces it.
void ClosingMaterialPanel::openEditor(int row, int col) {
    Text6->setText(cell(row, col));
    editors_.show(Text6, row, col);
    Text6->selectAll();
}

// Relies on the pending line being the last row for as long as adding() holds; otherwise it does
// nothing.
void ClosingMaterialPanel::dropPendingLine() {
    if (!adding())
        return;
    MSFlexGrid3->setRows(MSFlexGrid3->rows() - 1);
    addMode_.leave();
}

// Takes row withRow as it stands in the grid and the other rows as last stored, leaving out those
// never saved. With stored amounts 10.00 and 5.00 and the second edited to 8.00, materialFee(2)
// gives 18.00, while the fee on display stays 15.00.
QString ClosingMaterialPanel::materialFee(int withRow) const {
    QList<MaterialAmount> lines;
    for (int r = 1; r < MSFlexGrid3->rows(); ++r) {
        if (r == withRow)
            lines.append({cell(r, kMatSource), cell(r, kMatAmount)});
        else if (const auto saved = stored_.constFind(cell(r, kMatId)); saved != stored_.cend())
            lines.append({saved->source, saved->amount});
    }
    return MaterialTotal(lines);
}

// Passes the fee on to both sets of charge boxes and renews their sums: 100.00 in box 0 and a fee
// of 18.00 show 118.00 in box 2. A missing box 0 counts as an empty text.
void ClosingMaterialPanel::showMaterialFee() {
    Text7->setText(materialFee());
    for (const auto* boxes : {&text4_, &text9_}) {
        if ((*boxes)[1])
            (*boxes)[1]->setText(Text7->text());
        if ((*boxes)[2])
            (*boxes)[2]->setText(ChargeSum((*boxes)[0] ? (*boxes)[0]->text() : QString(), Text7->text()));
    }
}

// On failure the error has been shown and LastStockQty_ keeps its former value, so callers only
// need to stop. On success the quantity is both remembered for putTyped and shown in the line.
bool ClosingMaterialPanel::lookUpStock(int row) {
    const db::Result<double> stock = 查询当前库存(cell(row, kMatCode), app::CodeOf(cell(row, kMatWarehouse)));
    if (!stock) {
        app::ShowSystemError(stock.error());
        return false;
    }
    LastStockQty_ = *stock;
    setCell(row, kMatStock, app::PlainNumber(*stock));
    return true;
}

void ClosingMaterialPanel::读入材料牌价(const QString& officeCode) {
    const db::Result<QList<OfficePrice>> prices = repair::读入材料牌价(officeCode);
    // A failed read leaves no prices rather than another office's.
    OfficePriceList_ = prices ? *prices : QList<OfficePrice>();
    if (!prices)
        app::ShowSystemError(prices.error());
}

// Rebuilds the panel for one order: grid, stored_, buttons, fee and add mode all start anew, so
// unsaved edits are lost and the caller has to deal with them beforehand.
void ClosingMaterialPanel::材料清单列表(const QString& number) {
    orderNumber_ = number;
    hidePopUps();
    Command11->setEnabled(false);
    Command17->setEnabled(false);
    MSFlexGrid3->setRedraw(false);
    MSFlexGrid3->setRows(1);
    stored_.clear();
    const db::Result<QList<MaterialLine>> lines = ReadMaterialLines(number);
    if (lines) {
        MSFlexGrid3->setRows(int(lines->size()) + 1);
        int row = 0;
        for (const MaterialLine& l : *lines) {
            ++row;
            MSFlexGrid3->setRowTexts(
                row, {QString::number(row), l.code, l.name, l.spec, l.source, l.warehouse, l.price, l.purchasePrice,
                      l.quantity, l.amount, QString(), QString(), QString::number(l.id)});
            // Taken from the grid rather than from the record, so that later comparisons set like
            // against like.
            stored_.insert(QString::number(l.id), valuesOf(row));
        }
    }
    // The rows were filled without setCell, so the number columns are fitted once here, after all
    // the texts are in.
    numbers_.fit(*MSFlexGrid3);
    MSFlexGrid3->setRedraw(true);
    showMaterialFee();
    addMode_.leave();
    // The window stays usable with an empty list when the lines cannot be read.
    if (!lines)
        app::ShowSystemError(lines.error());
}

QMap<qint64, MaterialLineValues> ClosingMaterialPanel::storedLines() const {
    QMap<qint64, MaterialLineValues> lines;
    for (auto line = stored_.cbegin(); line != stored_.cend(); ++line)
        lines.insert(line.key().toLongLong(), line.value());
    return lines;
}

// True when each row equals its stored form or is blank without an id; an empty list passes too. A
// text still in the open editor is not seen here, and unsavedWork tests for it separately.
bool ClosingMaterialPanel::材料清单保存完整性() const {
    for (int r = 1; r < MSFlexGrid3->rows(); ++r) {
        const auto saved = stored_.constFind(cell(r, kMatId));
        if (saved == stored_.cend() ? !blank(r) : *saved != valuesOf(r))
            return false;
    }
    return true;
}

// An untouched pending line is dropped first. The summary is then built from stored names and
// quantities, so edits not yet saved do not appear in it.
QString ClosingMaterialPanel::材料消耗情况() {
    if (adding() && blank(MSFlexGrid3->rows() - 1)) {
        dropPendingLine();
        hidePopUps();
    }
    // Each line as stored, in the one form the load gives it.
    QList<std::pair<QString, QString>> lines;
    for (int r = 1; r < MSFlexGrid3->rows(); ++r)
        if (const auto saved = stored_.constFind(cell(r, kMatId)); saved != stored_.cend())
            lines.append({saved->name, saved->quantity});
    return MaterialSummary(lines);
}

// Opens the editor that suits the clicked column and source. It is also called from code, through
// moveToColumn and Command5_Click, so it works from the grid's current row and column.
void ClosingMaterialPanel::MSFlexGrid3_Click() {
    hidePopUps();
    if (lineCount() <= 0)
        return;
    const int row = MSFlexGrid3->row();
    const int col = MSFlexGrid3->col();
    const bool fromStock = cell(row, kMatSource) == kFromStock;
    // Only a line from stock needs a warehouse before it is priced. A refusal leaves the whole
    // click handler, so the save and delete buttons stay as they are.
    const auto refuseWithoutWarehouse = [&] {
        if (!fromStock || !cell(row, kMatWarehouse).isEmpty())
            return false;
        platform::MsgBox::plain(QStringLiteral("请选择仓库"));
        return true;
    };
    switch (col) {
    case kMatNo:
    case kMatCode:
    case kMatName:
    case kMatSpec:
        openEditor(row, col);
        // The button for the catalogue sits in the name column whichever of the four cells was
        // clicked.
        editors_.show(Command16, row, kMatName, platform::EditorFit::RightEdge, false);
        break;
    case kMatSource: editors_.show(Command23, row, kMatSource, platform::EditorFit::RightEdge, false); break;
    case kMatWarehouse:
        if (!fromStock)
            break;
        // A choice is offered only when there is one; a single warehouse is written straight into
        // the cell.
        if (Combo4->count() > 1) {
            editors_.show(Combo4, row, col, platform::EditorFit::Top);
        } else if (Combo4->count() == 1) {
            setCell(row, kMatWarehouse, Combo4->itemText(0));
        }
        break;
    case kMatPrice:
        if (refuseWithoutWarehouse())
            return;
        openEditor(row, col);
        break;
    case kMatPurchasePrice:
        if (refuseWithoutWarehouse())
            return;
        // A stock line priced from the stock average is not typed.
        if (fromStock && !cell(row, kMatStock).isEmpty()) {
            // The nested click on the quantity does the rest of the work, including the buttons,
            // hence the return.
            moveToColumn(kMatQuantity);
            return;
        }
        openEditor(row, col);
        break;
    case kMatQuantity: openEditor(row, col); break;
    default: break;
    }
    // A line being added has no id, so clicking it neither drops it nor enables deletion.
    if (!cell(row, kMatId).isEmpty()) {
        // Clicking a saved line drops the blank line still being added.
        dropPendingLine();
        Command17->setEnabled(true);
        Command11->setEnabled(true);
    }
}

void ClosingMaterialPanel::List1_Click(int index) {
    // The line is the one the list was laid on. Every later cell write uses this row.
    const std::optional<platform::CellSpan> laid = platform::CurrentToLaidCells(List1, *MSFlexGrid3);
    if (lineCount() <= 0 || index < 0 || index >= List1->count() || !laid)
        return;
    const int row = laid->row;
    // Written before any move to another column, because the click handler reads the source from
    // the cell to decide whether a warehouse is required.
    setCell(row, kMatSource, List1->item(index)->text());
    const QString code = cell(row, kMatCode);
    const auto price = [&] { return FindOfficePrice(OfficePriceList_, code); };
    if (index != 0) {
        // Bought for the customer, or the customer's own: no warehouse.
        const OfficePrice* p = price();
        // Only a price with another method than the fixed list price is kept as a factor.
        if (index == 1 && p && p->method != kFixedListPrice)
            setCell(row, kMatFactor, p->price);
        setCell(row, kMatWarehouse, QString());
        moveToColumn(kMatPrice);
        List1->hide();
        return;
    }

    // Stock is looked up by material code, so a code that the tree does not know cannot be drawn
    // from a warehouse.
    if (!材料查询(*TreeView1, code)) {
        platform::MsgBox::plain(QStringLiteral("材料编号未设置，不能从仓库领用"));
        return;
    }
    // A fixed list price goes into the price cell and clears the factor. Otherwise the office's
    // figure is a factor for the stock average, and the price stays empty until that average is
    // known.
    if (const OfficePrice* p = price()) {
        const bool fixed = p->method == kFixedListPrice;
        setCell(row, kMatPrice, fixed ? p->price : QString());
        setCell(row, kMatFactor, fixed ? QString() : p->price);
    }
    // Cleared so that the figures of an earlier line are not taken for this one if the method
    // returns before a lookup.
    LastStockQty_ = 0;
    LastStockUnitPrice_ = 0;
    if (Combo4->count() == 0) {
        platform::MsgBox::plain(QStringLiteral("未设置仓库，不能选择从仓库领用"));
        return;
    }
    if (Combo4->count() > 1) {
        // With several warehouses the user has to choose, and Combo4_Click looks up the stock
        // afterwards.
        moveToColumn(kMatWarehouse);
        List1->hide();
        return;
    }
    setCell(row, kMatWarehouse, Combo4->itemText(0));
    if (!lookUpStock(row))
        return;
    // With nothing in stock the average price is not asked for, and the user is taken to the price
    // cell.
    if (LastStockQty_ == 0) {
        platform::MsgBox::plain(QStringLiteral("本仓库当前库存为0"));
        moveToColumn(kMatPrice);
        List1->hide();
        return;
    }
    if (const OfficePrice* p = price()) {
        if (p->method != kFixedListPrice)
            setCell(row, kMatFactor, p->price);
        else
            setCell(row, kMatPrice, Money(p->price));
    }
    // A filled factor means that the price follows the stock average. Factor 1.2, average 10 and
    // quantity 3 give purchase price 10, price 12.00 and amount 36.00. The order of the writes
    // matters, as each product reads the cell written just before it.
    if (!cell(row, kMatFactor).isEmpty()) {
        const db::Result<double> average = 查询当前库存单价(code, app::CodeOf(cell(row, kMatWarehouse)));
        if (!average) {
            app::ShowSystemError(average.error());
            return;
        }
        LastStockUnitPrice_ = *average;
        setCell(row, kMatPurchasePrice, app::PlainNumber(*average));
        setCell(row, kMatPrice, MoneyProduct(cell(row, kMatFactor), cell(row, kMatPurchasePrice)));
        setCell(row, kMatAmount, MoneyProduct(cell(row, kMatQuantity), cell(row, kMatPrice)));
        moveToColumn(kMatQuantity);
    } else {
        setCell(row, kMatPurchasePrice, QString());
        // A fixed list price is already in place, so entry goes to the quantity; without one the
        // price has to be typed first.
        moveToColumn(cell(row, kMatPrice).isEmpty() ? kMatPrice : kMatQuantity);
    }
    List1->hide();
}

// Enter stores the text and then opens the next column, since the move reloads Text6 from the new
// cell. From the name it goes to the specification and from the price to the purchase price; the
// quantity ends the line and closes the editor.
void ClosingMaterialPanel::Text6_KeyPress(int keyAscii) {
    if (keyAscii != 13 || lineCount() <= 0)
        return;
    const std::optional<platform::CellSpan> laid = platform::CurrentToLaidCells(Text6, *MSFlexGrid3);
    if (!laid)
        return;
    const int col = laid->col;
    putTyped(laid->row, col);
    switch (col) {
    case kMatPrice:
    case kMatPurchasePrice:
    case kMatNo:
    case kMatCode:
    case kMatName:
    case kMatSpec: moveToColumn(col + 1); break;
    case kMatQuantity: Text6->hide(); break;
    default: break;
    }
}

// Writes the text, then brings the dependent cells into line with the source. Scrolling, Enter and
// the editor commit all pass through here, so the rules are the same however the editor is left.
void ClosingMaterialPanel::putTyped(int row, int col) {
    setCell(row, col, Text6->text());
    const QString source = cell(row, kMatSource);
    switch (col) {
    case kMatPrice:
    case kMatPurchasePrice:
        // The customer's own material carries no price. For other lines the amount follows
        // whichever of the two prices was typed: quantity 4 and "2.5" give "2.50" and 10.00.
        if (source == kCustomersOwn) {
            setCell(row, col, QString());
        } else {
            setCell(row, col, Money(Text6->text()));
            setCell(row, kMatAmount, MoneyProduct(cell(row, kMatQuantity), cell(row, col)));
        }
        break;
    case kMatQuantity:
        if (source == kFromStock) {
            // Only marked: the closing tests the stock again when it posts the requisitions.
            if (app::LeadingNumber(cell(row, kMatQuantity)).value_or(0) > LastStockQty_)
                setCell(row, kMatStock, kShortOfStock);
            setCell(row, kMatAmount, MoneyProduct(cell(row, kMatQuantity), cell(row, kMatPrice)));
        } else if (source == kBoughtForCustomer) {
            // A purchase price of zero takes over the price, and the amount uses the purchase
            // price: price 8.00, purchase price 0 and quantity 3 become purchase price 8.00 and
            // amount 24.00.
            if (app::LeadingWideScaled(cell(row, kMatPurchasePrice), 4) == app::WideScaled(0))
                setCell(row, kMatPurchasePrice, Money(cell(row, kMatPrice)));
            setCell(row, kMatAmount, MoneyProduct(cell(row, kMatQuantity), cell(row, kMatPurchasePrice)));
        } else if (source == kCustomersOwn) {
            // Material of the customer's own is listed by quantity only, so prices and amount are
            // emptied.
            for (int c : {kMatPrice, kMatPurchasePrice, kMatAmount})
                setCell(row, c, QString());
        }
        break;
    default: break;
    }
}

// Runs the commit that wire attached to Text6, so whatever is being typed counts before a line is
// read.
void ClosingMaterialPanel::putOpenEditor() { platform::CommitOpenEditors(*MSFlexGrid3); }

bool ClosingMaterialPanel::lineStored(int row) const {
    const auto saved = stored_.constFind(cell(row, kMatId));
    return saved == stored_.cend() ? blank(row) : *saved == valuesOf(row);
}

// An empty text means there is nothing to save. Text typed but not yet put into its cell counts as
// unsaved work.
QString ClosingMaterialPanel::unsavedWork() const {
    const bool typed = TypedCell(*Text6, *MSFlexGrid3).has_value();
    return typed || !材料清单保存完整性() ? QStringLiteral("材料清单") : QString();
}

// Saves line by line through Command17_Click and stops at the first line that is still unsaved
// afterwards, leaving it current for the user to correct.
bool ClosingMaterialPanel::saveUnsavedLines() {
    putOpenEditor();
    // The row count is read again on each pass, because saving a new line appends another blank
    // one, which lineStored accepts as it is.
    for (int row = 1; row < MSFlexGrid3->rows(); ++row) {
        if (lineStored(row))
            continue;
        MSFlexGrid3->setRow(row);
        Command17_Click();
        if (row < MSFlexGrid3->rows() && !lineStored(row))
            return false;
    }
    return unsavedWork().isEmpty();
}

void ClosingMaterialPanel::keepTyped() {
    const std::optional<platform::CellSpan> laid = TypedCell(*Text6, *MSFlexGrid3);
    if (!laid)
        return;
    Text6->hide();  // first, so that no cell written brings it back on a line scrolled away
    putTyped(laid->row, laid->col);
}

void ClosingMaterialPanel::showCentred() {
    app::ShowCentred(this, {Twips::toPixelsX(kPanelWidth), Twips::toPixelsY(kPanelHeight)});
}

// One button starts and cancels a new line. Starting appends a row, makes it current and opens its
// name cell; cancelling removes that row and drops what was entered in it.
void ClosingMaterialPanel::Command5_Click() {
    if (!adding()) {
        const int row = MSFlexGrid3->rows();
        MSFlexGrid3->setRows(row + 1);
        MSFlexGrid3->setRow(row);
        MSFlexGrid3->setCol(kMatName);
        addMode_.enter();
        Command17->setEnabled(true);
        MSFlexGrid3_Click();
        return;
    }
    dropPendingLine();
    if (lineCount() > 0) {
        // The removed row may have been the current one, so the last remaining line takes its
        // place.
        MSFlexGrid3->setRow(MSFlexGrid3->rows() - 1);
        MSFlexGrid3->setCol(kMatCode);
    }
    hidePopUps();
    Command11->setEnabled(false);
    Command17->setEnabled(false);
}

// Works in a fixed order: commit the editor, check the values, write, read the stored form back,
// renew the fee. Each refusal returns before the write and leaves the line unsaved in the grid.
void ClosingMaterialPanel::Command17_Click() {
    if (lineCount() <= 0)
        return;
    putOpenEditor();
    // While adding, the line saved is always the pending one.
    const int row = adding() ? MSFlexGrid3->rows() - 1 : MSFlexGrid3->row();
    if (cell(row, kMatSource) == kFromStock && cell(row, kMatWarehouse).isEmpty()) {
        app::Inform(QStringLiteral("请选择仓库"));
        return;
    }
    // A line or totals that their columns cannot store are refused before anything is written.
    const MaterialLineValues values = valuesOf(row);
    if (const std::optional<QString> refused = MaterialLineRefusal(values)) {
        app::Inform(*refused);
        return;
    }
    // The fee is worked out as it would be after this save, with the line's new amount in place of
    // its stored one. An empty text means that the total cannot be held.
    const QString fee = materialFee(row);
    if (fee.isEmpty()) {
        app::Inform(TotalTooLargeMessage(QStringLiteral("材料费合计")));
        return;
    }
    if (ChargeSum(text4_[0] ? text4_[0]->text() : QString(), fee).isEmpty()) {
        app::Inform(TotalTooLargeMessage(QStringLiteral("维修费合计")));
        return;
    }
    const QString staff = app::Login().CurrentStaffNo;
    if (adding()) {
        // Two outcomes besides success are told apart: a failed call, and a call that worked but
        // gave no id. In both the line stays pending.
        const db::Result<std::optional<qint64>> id = AddMaterialLine(orderNumber_, values, staff);
        if (!id) {
            app::ShowSystemError(id.error());
            return;
        }
        if (!*id) {
            app::Inform(OrderTakenMessage(orderNumber_));
            return;
        }
        setCell(row, kMatNo, QString::number(row));
        // The id must be in its cell before the fee is renewed, because materialFee finds the
        // stored amount through it.
        setCell(row, kMatId, QString::number(**id));
        takeStoredForm(row, **id);
    } else {
        const qint64 id = cell(row, kMatId).toLongLong();
        // When the write is not confirmed, stored_ keeps the old values, so the line goes on
        // counting as unsaved.
        if (!LineWritten(UpdateMaterialLine(orderNumber_, id, values, staff), orderNumber_, kMaterialLineGone))
            return;
        takeStoredForm(row, id);
    }
    showMaterialFee();
    if (adding()) {
        // Entry goes on with the next line.
        const int next = MSFlexGrid3->rows();
        MSFlexGrid3->setRows(next + 1);
        MSFlexGrid3->setRow(next);
        moveToColumn(kMatName);
    }
}

// A saved line leaves the database first, then stored_, then the grid, so a failed delete changes
// nothing on screen. The fee is renewed last, without the removed line.
void ClosingMaterialPanel::Command11_Click() {
    if (lineCount() <= 0)
        return;
    const int row = MSFlexGrid3->row();
    if (adding() && row == MSFlexGrid3->rows() - 1) {
        platform::MsgBox::plain(QStringLiteral("本行为新增行，不能删除处理"));
        return;
    }
    if (const QString id = cell(row, kMatId); !id.isEmpty()) {
        // A line deleted elsewhere leaves the list as well.
        if (!LineWritten(DeleteMaterialLine(orderNumber_, id.toLongLong()), orderNumber_, QString()))
            return;
        stored_.remove(id);
    }
    // The pending line lies below the one being deleted, so dropping it does not shift row.
    dropPendingLine();
    // The only line left is removed by cutting the grid back to its heading row.
    if (lineCount() < 2)
        MSFlexGrid3->setRows(1);
    else
        MSFlexGrid3->removeItem(row);
    showMaterialFee();
    hidePopUps();
    Command11->setEnabled(false);
    Command17->setEnabled(false);
    addMode_.leave();
}

// A second click closes the picker again. It is raised because it shares the panel with the grid
// and would otherwise lie beneath widgets stacked above it.
void ClosingMaterialPanel::Command16_Click() {
    Picture6->move(Command16->x() + Command16->width() + Twips::toPixelsX(15), MSFlexGrid3->y());
    Picture6->setVisible(!Picture6->isVisible());
    Picture6->raise();
    TreeView1->show();
}

void ClosingMaterialPanel::Command20_Click() {
    // Material nodes have keys made of "C" and the code, so code 1001 is "C1001". Other nodes
    // cannot be taken over into a line.
    const QString key = TreeView1->selectedKey();
    if (lineCount() <= 0 || !key.startsWith(QLatin1Char('C')))
        return;
    const CatalogueMaterial* material = nullptr;
    for (const CatalogueMaterial& m : MaterialCatalogue_)
        if (QLatin1Char('C') + m.code == key) {
            material = &m;
            break;
        }
    // The line of the button the catalogue was opened from.
    const std::optional<platform::CellSpan> laid = platform::LaidCells(Command16, *MSFlexGrid3);
    if (!material || !laid)
        return;
    const int row = laid->row;
    setCell(row, kMatCode, material->code);
    setCell(row, kMatName, material->name);
    setCell(row, kMatSpec, material->spec);
    // An open editor still shows the former text and would write it back over the chosen material
    // on Enter or save, so it is reloaded from its cell.
    if (const std::optional<platform::CellSpan> typing = platform::LaidCells(Text6, *MSFlexGrid3))
        Text6->setText(cell(typing->row, typing->col));
    // Source, warehouse, prices, stock and factor belonged to the former material, so they are
    // emptied and have to be chosen again.
    for (int c : {kMatSource, kMatWarehouse, kMatPrice, kMatPurchasePrice, kMatStock, kMatFactor})
        setCell(row, c, QString());
    setCell(row, kMatAmount, QStringLiteral("0"));
    Picture6->hide();
    // The office's figure goes into the price cell in either case, and also into the factor when
    // it is not a fixed list price. Choosing the source in List1 later settles which of them
    // applies.
    if (const OfficePrice* p = FindOfficePrice(OfficePriceList_, material->code)) {
        setCell(row, kMatPrice, p->price);
        setCell(row, kMatFactor, p->method == kFixedListPrice ? QString() : p->price);
    }
    Text6->setFocus();
}

void ClosingMaterialPanel::Command21_Click() { Picture6->hide(); }

void ClosingMaterialPanel::Command23_Click() {
    if (lineCount() <= 0)
        return;
    if (List1->isVisible()) {
        List1->hide();
        return;
    }
    // Under the source cell of the button's line.
    const std::optional<platform::CellSpan> laid = platform::LaidCells(Command23, *MSFlexGrid3);
    if (!laid)
        return;
    editors_.show(
        List1, *laid,
        [](const QRect& cell, const QWidget& list) {
            // QRect::bottom is the last pixel row inside the cell, so one more starts the list
            // just below it. The list is as wide as the cell or its own need, whichever is more: a
            // cell of 60 and a list of 90 give 90.
            return QRect(cell.left(), cell.bottom() + 1, std::max(cell.width(), list.sizeHint().width()),
                         list.sizeHint().height());
        },
        platform::EditorClip::Whole);
}

// The warehouse is kept even when no material has been chosen yet, but the stock lookup needs the
// code and is left out then. A successful lookup fills the stock cell, after which a click on the
// purchase price passes on to the quantity.
void ClosingMaterialPanel::Combo4_Click() {
    const std::optional<platform::CellSpan> laid = platform::CurrentToLaidCells(Combo4, *MSFlexGrid3);
    if (lineCount() <= 0 || !laid)
        return;
    const int row = laid->row;
    setCell(row, kMatWarehouse, Combo4->currentText());
    Combo4->hide();
    if (cell(row, kMatCode).isEmpty()) {
        app::Inform(QStringLiteral("请选择物品!"));
        return;
    }
    lookUpStock(row);
}

// Choosing is possible only on a material node, by the same key prefix that Command20_Click tests.
void ClosingMaterialPanel::TreeView1_NodeClick(const QString& key) {
    Command20->setEnabled(key.startsWith(QLatin1Char('C')));
}

// Both Enter keys are handed to Text6_KeyPress and consumed, so neither Text6 nor the window acts
// on them as well. Gaining the focus selects the text, and other events go on to QFrame.
bool ClosingMaterialPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text6) {
        if (event->type() == QEvent::FocusIn)
            Text6->selectAll();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Text6_KeyPress(13);
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace repair
