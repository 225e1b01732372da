/*
 * Runs the floating list of an order's labour lines and works out its fees, hours and totals in
 * scaled whole numbers. Loading fills the grid and keeps a copy of each line in stored_; a click
 * lays Text5 over a cell, and what is typed returns through enterTyped or keepTyped, which refresh
 * the panel's totals. Saving checks the current line, writes it and then updates its copy. The fee
 * boxes handed in by setChargeBoxes follow the stored lines, not the typing. An order has to be
 * loaded first, because saving and deleting use its number.
 */
#include "repair/closing/closing_labour.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/amount_sum.h"
#include "app/child_window.h"
#include "app/codes.h"
#include "app/conversions.h"
#include "app/lenient_scaled.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "platform/clock.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "repair/order_numbering.h"

namespace repair {

using platform::FlexGrid;
using platform::Twips;

namespace {

// The panel's designed size, in twips.
constexpr int kPanelWidth = 15600;
constexpr int kPanelHeight = 5400;

// One unit with four decimal places. HourUnits multiplies two such numbers, so one whole hour
// there is 10000 × 10000 = 100,000,000; this must stay in step with kLabourCellPlaces.
constexpr qint64 kCellScale = 10000;

// The value counts cents: 1250 gives "12.50" and 100 gives "1.00".
QString Money(qint64 scaled) { return app::FormatScaled(scaled, 2); }

// A line's fee or amount as "0.00", whole however long; empty when it lies
// beyond what can be computed (and so far beyond what a column stores).
QString WideMoney(const std::optional<app::WideScaled>& scaled) {
    // The empty text is the mark for a value out of range, and callers test for it.
    return scaled ? app::FormatWideScaled(*scaled, 2) : QString();
}

// The hours of the lines (hours × quantity each) at kCellScale²; nothing
// when the sum lies beyond 128 bits.
std::optional<app::WideScaled> HourUnits(const QList<LabourCells>& lines) {
    app::WideScaled units = 0;
    for (const LabourCells& line : lines) {
        const std::optional<app::WideScaled> product = app::LenientProduct({line.hours, line.quantity},
                                                                           kLabourCellPlaces, 2 * kLabourCellPlaces);
        // The builtin adds into units and reports an overflow instead of wrapping round. One line
        // out of range makes the whole sum unknown.
        if (!product || __builtin_add_overflow(units, *product, &units))
            return std::nullopt;
    }
    return units;
}

// The fees of the lines added up, as "0.00"; empty when the sum is more
// than 人工费 stores.
QString FeeSum(const QList<LabourCells>& lines) {
    // Starting at 0 makes an empty list "0.00". Once a fee or the sum is out of range the value
    // stays empty for all later lines, so a partial sum is never shown.
    std::optional<qint64> sum = 0;
    for (const LabourCells& line : lines) {
        const std::optional<qint64> fee = app::LeadingScaled(line.fee, 2);
        sum = sum && fee ? app::AddCents(*sum, *fee) : std::nullopt;
    }
    return sum ? Money(*sum) : QString();
}

// The hours as "0.00"; empty beyond what can be computed.
QString HoursText(const std::optional<app::WideScaled>& units) {
    // Two places are made only here, from the full sum: 1.5 hours × 2 is 15000 × 20000 =
    // 300,000,000 units, shown as "3.00".
    return WideMoney(units ? app::Rescaled(*units, 2 * kLabourCellPlaces, 2) : std::nullopt);
}

const QString kAdd = QStringLiteral("添加");
const QString kCancelAdd = QStringLiteral("取消添加");

}  // namespace

// The three cells are multiplied in one step and brought to two places at the end: 1.5 hours at 40
// with quantity 2 give "120.00". A product out of range gives an empty text.
QString LabourLineFee(const QString& hours, const QString& rate, const QString& quantity) {
    return WideMoney(app::LenientProduct({hours, rate, quantity}, kLabourCellPlaces, 2));
}

QString MoneyProduct(const QString& a, const QString& b) {
    return WideMoney(app::LenientProduct({a, b}, kLabourCellPlaces, 2));
}

// The columns first to last are both included. The grid is only referred to, so it must live as
// long as this guard.
ColumnKeyGuard::ColumnKeyGuard(QLineEdit* box, const FlexGrid* grid, int first, int last)
    : NumericKeyGuard(box), grid_(grid), first_(first), last_(last) {}

bool ColumnKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    // The cast relies on the guard watching widgets only. The column is looked up at each event
    // because the same box is laid over different cells.
    const std::optional<platform::CellSpan> laid = platform::LaidCells(static_cast<QWidget*>(watched), *grid_);
    // Over another column, or laid on no cell, this returns false and the key goes through to the
    // box unfiltered.
    return laid && laid->col >= first_ && laid->col <= last_ && NumericKeyGuard::eventFilter(watched, event);
}

QString LabourHours(const QList<LabourCells>& lines) { return HoursText(HourUnits(lines)); }

// This applies the one-hour minimum. One line of 0.5 hours × 1 at 60 gives 50,000,000 units, below
// one hour, so the totals are "1.00" and "60.00" although the line's own fee is 30.00. From one
// hour upwards the plain sums are used. rateLine counts from 0 and names the line whose rate the
// minimum takes.
LabourTotals LabourTotalsOf(const QList<LabourCells>& lines, int rateLine) {
    const std::optional<app::WideScaled> units = HourUnits(lines);
    // Hours beyond what can be computed are well over one.
    if (!units || *units >= app::WideScaled(kCellScale) * kCellScale)
        return {HoursText(units), FeeSum(lines)};
    // A rateLine outside the list counts as rate 0, so an empty list gives "1.00" and "0.00";
    // callers that want no minimum must set the totals themselves. A rate out of range gives an
    // empty fee.
    const std::optional<qint64> rate = rateLine >= 0 && rateLine < lines.size()
                                           ? app::LeadingScaled(lines[rateLine].rate, 2)
                                           : 0;
    return {Money(100), rate ? Money(*rate) : QString()};
}

// An empty result means that a part or the sum is too large. Command19_Click relies on this to
// refuse a save.
QString ChargeSum(const QString& a, const QString& b) {
    const std::optional<qint64> first = app::LeadingScaled(a, 2);
    const std::optional<qint64> second = app::LeadingScaled(b, 2);
    const std::optional<qint64> sum = first && second ? app::AddCents(*first, *second) : std::nullopt;
    return sum ? Money(*sum) : QString();
}

void NumberColumns::write(FlexGrid& grid, const platform::GridEditors& editors, QWidget* editor, int row, int col,
                          const QString& text) const {
    // Text columns are written as they are; only number columns go through the widening below.
    if (col < first || col > last) {
        grid.setTextMatrix(row, col, text);
        return;
    }
    if (!app::WriteWidened(grid, row, col, text) || !editor->isVisible())
        return;
    // A widened column moves the cells beside it, so an editor that is open is laid again over the
    // cell it belongs to.
    if (const std::optional<platform::CellSpan> laid = platform::LaidCells(editor, grid))
        editors.show(editor, laid->row, laid->col);
}

// Gives the cell under the editor only when its text differs from the cell's, that is, when
// something typed has not been put in yet.
std::optional<platform::CellSpan> TypedCell(const QLineEdit& editor, const FlexGrid& grid) {
    const std::optional<platform::CellSpan> laid = platform::LaidCells(&editor, grid);
    // A panel closed with the editor open keeps the editor's text: it counts.
    if (!laid || editor.isHidden() || editor.text() == grid.textMatrix(laid->row, laid->col))
        return std::nullopt;
    return laid;
}

QString BeyondColumnMessage(const StoredNumber& column) {
    // Eighteen nines, cut to the places a cell is given: a price typed to
    // the column's own last place is put into its cell rounded up past it.
    qint64 most = 999'999'999'999'999'999;
    // A typed value below zero, or not smaller than the column's places, means that the column's
    // own places count.
    const int places = column.typed >= 0 && column.typed < column.places ? column.typed : column.places;
    // Each place cut off removes one nine: for four places with two typed, eighteen nines become
    // sixteen, shown as "99999999999999.99".
    for (int i = places; i < column.places; ++i)
        most /= 10;
    return column.caption +
           (column.money ? QStringLiteral("超出可保存的最大金额 ") : QStringLiteral("超出可保存的最大值 ")) +
           app::FormatScaled(most, places) + QStringLiteral("，本行未保存");
}

QString TotalTooLargeMessage(const QString& total) { return BeyondColumnMessage({total, 2, true}); }

// The order of the pairs decides which column is named when several do not fit.
std::optional<QString> FirstBeyondColumn(const QList<std::pair<StoredNumber, QString>>& cells) {
    for (const auto& [column, text] : cells)
        if (!app::LenientFits(text, column.places))
            return BeyondColumnMessage(column);
    return std::nullopt;
}

std::optional<QString> LabourLineRefusal(const LabourCells& line) {
    const StoredNumber fee{QStringLiteral("人工费"), 2, true};
    // The line's own fee, whatever its cell shows.
    const std::optional<app::WideScaled> own = app::LenientProduct({line.hours, line.rate, line.quantity},
                                                                   kLabourCellPlaces, 2);
    // The limit holds in both directions, because a line with a negative number can have a large
    // negative fee. A product that cannot be computed is refused too.
    if (!own || *own > app::kMostStoredCents || *own < -app::kMostStoredCents)
        return BeyondColumnMessage(fee);
    return FirstBeyondColumn({{fee, line.fee},
                              {{QStringLiteral("维修工时"), 4, false}, line.hours},
                              {{QStringLiteral("工时单价"), 2, true}, line.rate},
                              {{QStringLiteral("数量"), 2, false}, line.quantity}});
}

// Turns the outcome of a write into yes or no and tells the user about each refusal, so callers
// only have to stop on false.
bool LineWritten(const db::Result<LineWrite>& write, const QString& number, const QString& lineGone) {
    if (!write) {
        app::ShowSystemError(write.error());
        return false;
    }
    switch (*write) {
    case LineWrite::Written: return true;
    case LineWrite::LineGone:
        // An empty message means that a vanished line suits the caller, as it does for a deletion;
        // it then counts as done.
        if (lineGone.isEmpty())
            return true;
        app::Inform(lineGone);
        return false;
    case LineWrite::OrderClosed: app::Inform(OrderTakenMessage(number)); return false;
    }
    return false;
}

PickedItem SplitItemText(const QString& nodeText) {
    const QString code = app::CodeOf(nodeText);
    // One character, the blank, is skipped after the code, so further blanks stay in the name:
    // with the code "W01", "W01 Tap repair" gives "Tap repair".
    return {code, nodeText.mid(code.size() + 1)};
}

// ---------------------------------------------------------------------------

ClosingLabourPanel::ClosingLabourPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture3"));
    app::SetUpFloatingPanel(this);
    auto* title = new QLabel(QStringLiteral("人工费清单"), this);

    MSFlexGrid2 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid2"));
    // Widths come from the headers padded with blanks.
    MSFlexGrid2->setFormatString(QStringLiteral("<序 |<项目代号          |<维修项目%1|>维修工时     |>工时单价     "
                                                "|>数量    |>人工费             |<备注%2|")
                                     .arg(QString(46, QLatin1Char(' ')), QString(39, QLatin1Char(' '))),
                                 FlexGrid::PadBlanks::InFont);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(1);
    // Only the header row remains, so lineCount is 0 until an order is loaded.
    MSFlexGrid2->setRows(1);
    for (int c = 0; c < kLabourCols; ++c)
        MSFlexGrid2->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    // The ID column is hidden but needed: it is the key into stored_ and names the line to update
    // or delete.
    MSFlexGrid2->setColWidth(kLabourId, 0);

    Text5 = app::named<QLineEdit>(this, QStringLiteral("Text5"));
    Text5->setFrame(false);
    Text5->hide();
    // Only the hours, rate and quantity cells take numbers only.
    new ColumnKeyGuard(Text5, MSFlexGrid2, kLabourHours, kLabourQuantity);
    // Qt asks the filter installed last first, so Enter reaches this panel's eventFilter before
    // any filter put on the box earlier.
    Text5->installEventFilter(this);
    // A remark needs no Enter: what is typed is the line's remark at once, so
    // 确定, another line or the closing's save never drops it.
    connect(Text5, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // textEdited is sent for typing only, so filling the box from code when it moves to
        // another cell writes no remark.
        const std::optional<platform::CellSpan> laid = platform::LaidCells(Text5, *MSFlexGrid2);
        if (Text5->isVisible() && laid && laid->col == kLabourRemark)
            MSFlexGrid2->setTextMatrix(laid->row, kLabourRemark, typed);
    });
    Command15 = app::SmallButton(this, QStringLiteral("Command15"));
    // A square the height of a row, so that it sits inside the cell's end.
    const int rowPixels = Twips::toPixelsY(MSFlexGrid2->rowHeight(0));
    Command15->setFixedSize(rowPixels, rowPixels);
    Command15->hide();
    // The text box and the item button form one group, so hideFloating closes both with one call.
    editors_ = platform::GridEditors(MSFlexGrid2, {Text5, Command15});

    Text23 = app::named<QLineEdit>(this, QStringLiteral("Text23"));
    Text23->setReadOnly(true);
    Text23->setAlignment(Qt::AlignRight);
    Text8 = app::NewTotalBox(this, QStringLiteral("Text8"));
    Command1 = app::NewButton(this, QStringLiteral("Command1"), kAdd);
    addMode_ = app::AddMode(Command1, kAdd, kCancelAdd);
    Command19 = app::NewButton(this, QStringLiteral("Command19"), QStringLiteral("保存"));
    Command2 = app::NewButton(this, QStringLiteral("Command2"), QStringLiteral("删除"));
    Command4 = app::NewButton(this, QStringLiteral("Command4"), QStringLiteral("关闭"));
    // Both stay closed until a line is clicked; saving also opens when a new line is begun.
    Command19->setEnabled(false);
    Command2->setEnabled(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("合计"), this));
    bottom->addWidget(new QLabel(QStringLiteral("工时"), this));
    bottom->addWidget(Text23);
    bottom->addWidget(new QLabel(QStringLiteral("人工费"), this));
    bottom->addWidget(Text8);
    bottom->addStretch(1);
    for (QPushButton* b : {Command1, Command19, Command2, Command4})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(app::PanelTitleRow(this, title));
    layout->addWidget(MSFlexGrid2, 1);
    layout->addLayout(bottom);
    resize(Twips::toPixelsX(kPanelWidth), Twips::toPixelsY(kPanelHeight));

    // The item picker floats beside the item button, inside the panel.
    const app::TreePicker picker = app::NewTreePicker(this, QStringLiteral("维修项目"),
                                                      {QStringLiteral("Picture7"), QStringLiteral("TreeView2"),
                                                       QStringLiteral("Command24"), QStringLiteral("Command25")},
                                                      4200, 4800);
    Picture7 = picker.frame;
    TreeView2 = picker.tree;
    Command24 = picker.choose;
    Command25 = picker.close;

    new platform::DraggablePanel(this);

    // The connections need the picker's tree and buttons, so they are made once everything exists.
    wire();
}

void ClosingLabourPanel::wire() {
    // A save or a closing puts what the editor holds into its cell as Enter does.
    // Its line becomes the current one, the line a save then stores.
    platform::SetEditorCommit(Text5, [this](const platform::CellSpan& cells) {
        // Unchanged text counts as put in, without running the steps of Enter, which could show a
        // message or move the editor on.
        if (Text5->text() == MSFlexGrid2->textMatrix(cells.row, cells.col))
            return true;
        // A quantity the line cannot take yet is refused where it was typed
        // when the editor is left: the cell keeps what it held and the editor
        // stays on it. A save goes on to the cell the line needs, as Enter.
        if (cells.col == kLabourQuantity && !savingEditor_)
            if (const auto missing = missingBeforeQuantity(cells.row)) {
                platform::MsgBox::plain(missing->second);
                return false;
            }
        // The grid's current cell may have changed since the editor was laid, so it is set back to
        // the edited one before the text is entered.
        platform::CurrentToLaidCells(Text5, *MSFlexGrid2);
        return enterTyped(cells.row, cells.col);
    });
    connect(MSFlexGrid2, &FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
    connect(MSFlexGrid2->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // The typed text must be kept before the editor is hidden, because TypedCell ignores a
        // hidden editor and the text would be lost on scrolling.
        keepTyped();
        hideFloating();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command19, &QPushButton::clicked, this, [this] { Command19_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command15, &QToolButton::clicked, this, [this] { Command15_Click(); });
    connect(Command24, &QPushButton::clicked, this, [this] { Command24_Click(); });
    connect(Command25, &QPushButton::clicked, this, [this] { Command25_Click(); });
    connect(TreeView2, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView2_NodeClick(key); });
}

void ClosingLabourPanel::setChargeBoxes(const std::array<QLineEdit*, 3>& text4,
                                        const std::array<QLineEdit*, 3>& text9) {
    // In both sets index 0 is labour, 1 material and 2 their sum. The boxes belong to the caller
    // and may be null; showCharge tests each before using it.
    text4_ = text4;
    text9_ = text9;
}

bool ClosingLabourPanel::adding() const { return addMode_.on(); }

bool ClosingLabourPanel::人工费清单保存完整性() const {
    // A line still being added counts as unsaved even before anything is typed into it.
    if (adding())
        return false;
    for (int r = 1; r < MSFlexGrid2->rows(); ++r) {
        const auto saved = stored_.constFind(MSFlexGrid2->textMatrix(r, kLabourId));
        // All seven cells are compared as text, so a number written in another way, such as "1"
        // for "1.00", counts as a change.
        if (saved != stored_.cend() && *saved != valuesOf(r))
            return false;
    }
    return true;
}

QMap<qint64, LabourLineValues> ClosingLabourPanel::storedLines() const {
    QMap<qint64, LabourLineValues> lines;
    for (auto line = stored_.cbegin(); line != stored_.cend(); ++line)
        lines.insert(line.key().toLongLong(), LabourStoredForm(line.value()));
    return lines;
}

bool ClosingLabourPanel::putOpenEditor() {
    // The flag is set back on every way out. While it is set, a quantity typed before hours or
    // rate goes on to enterTyped, which moves the editor to the missing cell.
    const QScopedValueRollback saving(savingEditor_, true);
    return platform::CommitOpenEditors(*MSFlexGrid2);
}

// A row whose ID is not in stored_ is not stored. The completeness check above passes over such a
// row and relies on the add mode instead.
bool ClosingLabourPanel::lineStored(int row) const {
    const auto saved = stored_.constFind(MSFlexGrid2->textMatrix(row, kLabourId));
    return saved != stored_.cend() && *saved == valuesOf(row);
}

QString ClosingLabourPanel::unsavedWork() const {
    // Text still in the open editor counts as unsaved work although no cell shows it yet.
    const bool typed = TypedCell(*Text5, *MSFlexGrid2).has_value();
    return typed || !人工费清单保存完整性() ? QStringLiteral("人工费清单") : QString();
}

bool ClosingLabourPanel::saveUnsavedLines() {
    if (!putOpenEditor())
        return false;
    for (int row = 1; row < MSFlexGrid2->rows(); ++row) {
        if (lineStored(row))
            continue;
        // Command19_Click saves the grid's current row, so the row is chosen first.
        MSFlexGrid2->setRow(row);
        Command19_Click();
        // The handler returns nothing, so success is read from stored_. After a refusal the loop
        // stops at that line, and the message shown belongs to it.
        if (!lineStored(row))
            return false;
    }
    return unsavedWork().isEmpty();
}

int ClosingLabourPanel::lineCount() const { return MSFlexGrid2->rows() - 1; }

// The header is left out, so grid row r is entry r - 1; callers pass row - 1 as the rate line for
// this reason.
QList<LabourCells> ClosingLabourPanel::cells() const {
    QList<LabourCells> lines;
    for (int r = 1; r < MSFlexGrid2->rows(); ++r)
        lines.append({MSFlexGrid2->textMatrix(r, kLabourHours), MSFlexGrid2->textMatrix(r, kLabourRate),
                      MSFlexGrid2->textMatrix(r, kLabourQuantity), MSFlexGrid2->textMatrix(r, kLabourFee)});
    return lines;
}

// Gives the lines as last saved, with only withRow as it now stands in the grid. Edits waiting in
// other rows therefore do not slip into the totals of a save.
QList<LabourCells> ClosingLabourPanel::storedCells(int withRow) const {
    QList<LabourCells> lines;
    for (int r = 1; r < MSFlexGrid2->rows(); ++r) {
        if (r == withRow) {
            lines.append(cells().value(r - 1));
        } else if (const auto saved = stored_.constFind(MSFlexGrid2->textMatrix(r, kLabourId));
                   saved != stored_.cend()) {
            lines.append({saved->hours, saved->rate, saved->quantity, saved->fee});
        }
    }
    return lines;
}

// The fee boxes are set from Text8, so the panel and the closing show the same amount.
void ClosingLabourPanel::showStoredTotals(int rateLine) {
    showTotals(LabourTotalsOf(storedCells(), rateLine));
    showCharge(Text8->text());
}

LabourLineValues ClosingLabourPanel::valuesOf(int row) const {
    const auto cell = [&](int col) { return MSFlexGrid2->textMatrix(row, col); };
    // The order must match the fields of LabourLineValues; the same list is used for comparing and
    // for saving.
    return {cell(kLabourCode),     cell(kLabourName), cell(kLabourHours), cell(kLabourRate),
            cell(kLabourQuantity), cell(kLabourFee),  cell(kLabourRemark)};
}

void ClosingLabourPanel::hideFloating() {
    editors_.hide();
    Picture7->hide();
}

void ClosingLabourPanel::showTotals(const LabourTotals& totals) {
    Text23->setText(totals.hours);
    Text8->setText(totals.fee);
}

void ClosingLabourPanel::showCharge(const QString& labour) {
    // A total more than 人工费 stores (an empty text) shows as no amount.
    const std::optional<qint64> cents = labour.isEmpty() ? std::nullopt : app::LeadingScaled(labour, 2);
    for (const auto* boxes : {&text4_, &text9_}) {
        if (!(*boxes)[0])
            continue;
        (*boxes)[0]->setText(cents ? Money(*cents) : QString());
        // The sum takes whatever the material box holds now, and a missing box adds nothing.
        // Labour 120.00 and material 30.50 give "150.50".
        if ((*boxes)[2])
            (*boxes)[2]->setText(cents ? ChargeSum((*boxes)[0]->text(), (*boxes)[1] ? (*boxes)[1]->text() : QString())
                                       : QString());
    }
}

// Does quietly what Enter does, with no message and no move to another cell, so it can run while
// the grid is being scrolled.
void ClosingLabourPanel::keepTyped() {
    const std::optional<platform::CellSpan> laid = TypedCell(*Text5, *MSFlexGrid2);
    if (!laid)
        return;
    Text5->hide();  // first, so that no cell written brings it back on a line scrolled away
    setCell(laid->row, laid->col, Text5->text());
    // The hours, rate and quantity columns lie next to each other, so one range covers every cell
    // the fee depends on.
    if (laid->col >= kLabourHours && laid->col <= kLabourQuantity)
        setLineFee(laid->row);
    showTotals(LabourTotalsOf(cells(), laid->row - 1));
}

void ClosingLabourPanel::setLineFee(int row) {
    const auto cell = [&](int col) { return MSFlexGrid2->textMatrix(row, col); };
    // Going through setCell lets the column widen for a long fee and keeps an open editor in
    // place.
    setCell(row, kLabourFee, LabourLineFee(cell(kLabourHours), cell(kLabourRate), cell(kLabourQuantity)));
}

void ClosingLabourPanel::setCell(int row, int col, const QString& text) {
    // Columns from hours to fee are treated as numbers; code, name and remark are written as plain
    // text.
    NumberColumns{kLabourHours, kLabourFee}.write(*MSFlexGrid2, editors_, Text5, row, col, text);
}

// Loads an order and makes it the one that later saves and deletions write to. If the lines cannot
// be read, the list is empty and the totals are "0.00"; the error is shown last, when the panel is
// consistent again.
void ClosingLabourPanel::人工费列表(const QString& number) {
    orderNumber_ = number;
    hideFloating();
    Command2->setEnabled(false);
    Command19->setEnabled(false);
    // Drawing is held back while the rows are replaced and the columns fitted, then switched on
    // again.
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->setRows(1);
    stored_.clear();
    const db::Result<QList<LabourLine>> lines = ReadLabourLines(number);
    std::optional<qint64> fees = 0;
    if (lines) {
        MSFlexGrid2->setRows(int(lines->size()) + 1);
        int row = 0;
        for (const LabourLine& l : *lines) {
            ++row;
            MSFlexGrid2->setRowTexts(row, {QString::number(row), l.code, l.name, l.hours, l.rate, l.quantity, l.fee,
                                           l.remark, QString::number(l.id)});
            // The copy is taken from the grid after the row is filled, so later comparisons set
            // grid text against grid text.
            stored_.insert(QString::number(l.id), valuesOf(row));
            const std::optional<qint64> fee = app::LeadingScaled(l.fee, 2);
            fees = fees && fee ? app::AddCents(*fees, *fee) : std::nullopt;
        }
    }
    numbers_.fit(*MSFlexGrid2);
    MSFlexGrid2->setRedraw(true);
    // The fees read are simply added up; the one-hour minimum of LabourTotalsOf is not applied
    // here.
    Text8->setText(fees ? Money(*fees) : QString());
    showCharge(Text8->text());
    // The row being added went with the old list, so the add mode ends too.
    addMode_.leave();
    // The window stays usable with an empty list when the lines cannot be read.
    if (!lines)
        app::ShowSystemError(lines.error());
}

void ClosingLabourPanel::LoadOfficeLabourRate(const QString& office) {
    const db::Result<QString> rate = OfficeLabourRateOn(office, platform::Clock::today());
    if (!rate) {
        // On an error the assignment below is not reached and the rate loaded earlier stays in
        // use.
        app::ShowSystemError(rate.error());
        return;
    }
    // An office without a rate in force charges 0, never the previous office's rate.
    OfficeLabourRate_ = *rate;
}

void ClosingLabourPanel::LoadRepairItemTree() {
    TreeView2->clear();
    // The hours are keyed by tree node, so they are emptied together with the tree. A failed read
    // leaves both empty.
    itemHours_.clear();
    const db::Result<QList<RepairItemCategory>> tree = ReadRepairItemTree(platform::Clock::today());
    if (!tree) {
        app::ShowErrorPlain(tree.error());
        return;
    }
    for (const RepairItemCategory& category : *tree) {
        // The prefixes "L" and "S" keep a category and an item with the same code apart. Command24
        // also uses "S" to tell that an item was picked.
        const QString categoryKey = QStringLiteral("L") + category.code;
        // A category that cannot be added is skipped with its items, which would have no parent
        // node.
        if (!TreeView2->addNode(categoryKey, QString(), category.code + QLatin1Char(' ') + category.name))
            continue;
        for (const RepairItemNode& item : category.items) {
            const QString key = QStringLiteral("S") + item.code;
            if (TreeView2->addNode(key, categoryKey, item.code + QLatin1Char(' ') + item.name))
                itemHours_.insert(key, item.hours);
        }
    }
}

void ClosingLabourPanel::showCentred() {
    hideFloating();
    // The hours come from the lines as the grid shows them, without the one-hour minimum. An empty
    // list shows a plain "0".
    Text23->setText(lineCount() > 0 ? LabourHours(cells()) : QStringLiteral("0"));
    app::ShowCentred(this, {Twips::toPixelsX(kPanelWidth), Twips::toPixelsY(kPanelHeight)});
}

// One button both starts and cancels adding. The item tree is read again on either press, so the
// picker has the items in force today.
void ClosingLabourPanel::Command1_Click() {
    Command2->setEnabled(false);
    Command19->setEnabled(false);
    {
        platform::WaitCursor wait;
        LoadRepairItemTree();
    }
    if (!adding()) {
        // The mode must be on before MSFlexGrid2_Click runs: for the last row that handler opens
        // the delete button unless a line is being added.
        addMode_.enter();
        // Rows count from 0 with the header, so the old row count is the index of the new last
        // row.
        const int row = MSFlexGrid2->rows();
        MSFlexGrid2->setRows(row + 1);
        MSFlexGrid2->setRow(row);
        MSFlexGrid2->setCol(kLabourCode);
        MSFlexGrid2_Click();
        Command19->setEnabled(true);
        return;
    }
    addMode_.leave();
    // The line being added is the last row, so shortening the grid by one removes it.
    MSFlexGrid2->setRows(MSFlexGrid2->rows() - 1);
    if (lineCount() > 0) {
        MSFlexGrid2->setRow(MSFlexGrid2->rows() - 1);
        MSFlexGrid2->setCol(kLabourCode);
    }
    // Text typed into the dropped line may have changed the panel's totals, so they are rebuilt
    // from the stored lines.
    showStoredTotals(0);
    hideFloating();
}

// Also called from code to open the editor on the current cell: set the row and column first, then
// call it.
void ClosingLabourPanel::MSFlexGrid2_Click() {
    if (lineCount() <= 0)
        return;
    hideFloating();
    int row = MSFlexGrid2->row();
    // Only a click above the last row can leave a line being added, since that line is the last
    // one.
    if (row < MSFlexGrid2->rows() - 1 && lineCount() >= 2) {
        // Clicking another line drops the blank line still being added.
        if (adding()) {
            MSFlexGrid2->setRows(MSFlexGrid2->rows() - 1);
            addMode_.leave();
            // The fee the dropped line was given leaves the totals with it.
            showStoredTotals(0);
        }
        Command2->setEnabled(true);
        Command19->setEnabled(true);
    } else if (!adding()) {
        Command2->setEnabled(true);
        Command19->setEnabled(true);
    }
    // Taking a row away can move the grid's current cell, so the row is read again.
    row = MSFlexGrid2->row();
    const int col = MSFlexGrid2->col();
    if (col == kLabourNo || col == kLabourFee || col < 0 || col >= kLabourId)
        return;  // the fee is computed, never typed
    if (col == kLabourCode || col == kLabourName)
        editors_.show(Command15, row, kLabourName, platform::EditorFit::RightEdge, false);
    // The text is set before the editor is shown, so it opens with the cell's content, selected
    // for overtyping.
    Text5->setText(MSFlexGrid2->textMatrix(row, col));
    editors_.show(Text5, row, col);
    Text5->selectAll();
    // The text box can cover the name cell where the button sits, so the button is raised above
    // it.
    if (Command15->isVisible())
        Command15->raise();
}

void ClosingLabourPanel::Text5_KeyPress(int keyAscii) {
    if (keyAscii != 13)
        return;
    // Nothing is entered when the editor lies on no cell. Otherwise its cell becomes the current
    // one, from which enterTyped moves on.
    if (const std::optional<platform::CellSpan> laid = platform::CurrentToLaidCells(Text5, *MSFlexGrid2))
        enterTyped(laid->row, laid->col);
}

// Hours are asked for before the rate, so with both empty the user is sent to the hours first.
std::optional<std::pair<int, QString>> ClosingLabourPanel::missingBeforeQuantity(int row) const {
    const struct {
        int col;
        const char* message;
    } required[] = {{kLabourHours, "维修工时不能为空，请填写维修工时！"},
                    {kLabourRate, "工时单价不能为空，请填写工时单价！"}};
    for (const auto& r : required)
        if (MSFlexGrid2->textMatrix(row, r.col).isEmpty())
            return std::pair(r.col, QString::fromUtf8(r.message));
    return std::nullopt;
}

// The text is put into the cell before anything is checked, so a quantity typed too early stays
// there while the missing hours or rate are asked for.
bool ClosingLabourPanel::enterTyped(int row, int col) {
    setCell(row, col, Text5->text());
    if (col == kLabourHours || col == kLabourRate) {
        setLineFee(row);
    } else if (col == kLabourQuantity) {
        // Enter goes on to the cell the line needs first.
        if (const auto missing = missingBeforeQuantity(row)) {
            platform::MsgBox::plain(missing->second);
            MSFlexGrid2->setCol(missing->first);
            // This lays the editor over the missing cell. The false returned next tells a save
            // that the line is not ready.
            MSFlexGrid2_Click();
            return false;
        }
        // Once the quantity is in, the fee is worked out and the editor goes on to the remark, the
        // last cell to be typed.
        setLineFee(row);
        MSFlexGrid2->setCol(kLabourRemark);
        MSFlexGrid2_Click();
    } else if (col == kLabourRemark) {
        Text5->hide();
    }
    // The one-hour minimum takes the rate of the line being edited. The
    // panel's totals follow the lines as typed; the fee boxes the closing
    // books keep the stored lines' totals until a save or a deletion.
    showTotals(LabourTotalsOf(cells(), row - 1));
    return true;
}

void ClosingLabourPanel::Command19_Click() {
    // The open editor is put into its cell first, so that the checks and the save see what was
    // typed; if that is refused, the save ends.
    if (lineCount() <= 0 || !putOpenEditor())
        return;
    // The row is read only now, because putting the editor in makes its line the current one.
    const int row = MSFlexGrid2->row();
    const auto empty = [&](int col) { return MSFlexGrid2->textMatrix(row, col).isEmpty(); };
    if (empty(kLabourName)) {
        app::Inform(QStringLiteral("请输入维修项目"));
        return;
    }
    if (empty(kLabourHours) || empty(kLabourRate) || empty(kLabourQuantity)) {
        app::Inform(QStringLiteral("请完整输入工时、工时单价及数量"));
        return;
    }
    // A line or totals that their columns cannot store are refused before anything is written.
    if (const std::optional<QString> refused = LabourLineRefusal(cells().value(row - 1))) {
        app::Inform(*refused);
        return;
    }
    // The totals shown after the save are those of the stored lines.
    const LabourTotals totals = LabourTotalsOf(storedCells(row), row - 1);
    if (totals.fee.isEmpty()) {
        app::Inform(TotalTooLargeMessage(QStringLiteral("人工费合计")));
        return;
    }
    // The labour total may fit while its sum with the material fee does not, so the sum is tested
    // as well.
    if (ChargeSum(totals.fee, text4_[1] ? text4_[1]->text() : QString()).isEmpty()) {
        app::Inform(TotalTooLargeMessage(QStringLiteral("维修费合计")));
        return;
    }
    const LabourLineValues values = valuesOf(row);
    if (adding()) {
        // Three results are possible: an error, a success without an ID, which means that the
        // order no longer takes lines, and the ID of the new line.
        const db::Result<std::optional<qint64>> id = AddLabourLine(orderNumber_, values);
        if (!id) {
            app::ShowSystemError(id.error());
            return;
        }
        if (!*id) {
            app::Inform(OrderTakenMessage(orderNumber_));
            return;
        }
        MSFlexGrid2->setTextMatrix(row, kLabourNo, QString::number(row));
        // The ID has to be in the grid before the copy is stored below, because the copy is keyed
        // by that cell.
        MSFlexGrid2->setTextMatrix(row, kLabourId, QString::number(**id));
    } else if (!LineWritten(
                   UpdateLabourLine(orderNumber_, MSFlexGrid2->textMatrix(row, kLabourId).toLongLong(), values),
                   orderNumber_, kLabourLineGone)) {
        return;
    }
    // The copy changes only after the database took the line, so a refused or failed save leaves
    // it marked as unsaved.
    stored_.insert(MSFlexGrid2->textMatrix(row, kLabourId), values);
    showTotals(totals);
    showCharge(Text8->text());
    addMode_.leave();
    Command2->setEnabled(true);
    hideFloating();
}

void ClosingLabourPanel::Command2_Click() {
    if (lineCount() <= 0)
        return;
    const int row = MSFlexGrid2->row();
    // A line deleted elsewhere leaves the list as well.
    if (!LineWritten(DeleteLabourLine(orderNumber_, MSFlexGrid2->textMatrix(row, kLabourId).toLongLong()), orderNumber_,
                     QString()))
        return;
    // The copy is removed while the row is still there, because its key is read from the row.
    stored_.remove(MSFlexGrid2->textMatrix(row, kLabourId));
    // With one line left, the grid goes back to its header row instead of removing an item.
    if (lineCount() < 2) {
        MSFlexGrid2->setRows(1);
        Command2->setEnabled(false);
        showTotals({Money(0), Money(0)});  // no minimum for an empty list
        showCharge(Text8->text());
    } else {
        MSFlexGrid2->removeItem(row);
        // After a deletion the one-hour minimum takes the rate of the first line left.
        showStoredTotals(0);
    }
    editors_.hide();
}

void ClosingLabourPanel::Command15_Click() {
    // The picker stands just to the right of the button, its top level with the grid's.
    Picture7->move(Command15->x() + Command15->width() + Twips::toPixelsX(15), MSFlexGrid2->y());
    Picture7->show();
    // Choosing stays closed until an item is clicked; TreeView2_NodeClick opens it.
    Command24->setEnabled(false);
    Picture7->raise();
}

void ClosingLabourPanel::Command24_Click() {
    const QString key = TreeView2->selectedKey();
    // The line of the button the list was opened from.
    const std::optional<platform::CellSpan> laid = platform::CurrentToLaidCells(Command15, *MSFlexGrid2);
    // Only an item node can be taken, and only while the button still lies on a line.
    if (!key.startsWith(QLatin1Char('S')) || lineCount() <= 0 || !laid)
        return;
    const int row = laid->row;
    const PickedItem item = SplitItemText(TreeView2->text(key));
    setCell(row, kLabourCode, item.code);
    setCell(row, kLabourName, item.name);
    // The hours come from the table filled with the tree, written with two places. The fee is not
    // worked out here; it follows when the quantity is entered.
    setCell(row, kLabourHours, app::FormatFixed(itemHours_.value(key), 2));
    setCell(row, kLabourRate, OfficeLabourRate_);
    MSFlexGrid2->setCol(kLabourQuantity);
    // Moves the editor to the quantity and, through hideFloating, closes the picker.
    MSFlexGrid2_Click();
}

void ClosingLabourPanel::Command25_Click() { Picture7->hide(); }

void ClosingLabourPanel::TreeView2_NodeClick(const QString& key) {
    Command24->setEnabled(key.startsWith(QLatin1Char('S')));
}

bool ClosingLabourPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text5 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Text5_KeyPress(13);
            // The key is used up here, so the box does not handle Enter as well.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace repair
