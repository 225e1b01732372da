// The patrol QR labels of a project: up to ten items of its category on a
// label, previewed, saved with the project and printed at the size typed.
#include "projects/transactions/patrol_panel.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/conversions.h"
#include "app/list_fill.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "app/unsaved_work.h"
#include "output/qr_code.h"
#include "output/qr_label.h"
#include "output/text_fit.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/page_painter.h"
#include "platform/printer_dialog.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "projects/transactions/patrol_label_store.h"
#include "projects/transactions/patrol_preview.h"
#include "projects/transactions/transactions_look.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;
using namespace transactions_labels;

namespace {

// Rows are counted with the heading, so the item grid stops growing at kMostItems + 1 rows.
constexpr int kMostItems = 10;
constexpr int kCodeColumn = 1;
constexpr int kNameColumn = 2;
constexpr int kTitleColumn = 2;
// The saved item lines sit in the label list in a column of width 0, from where a click rebuilds
// the item grid.
constexpr int kLinesColumn = 3;
// The title's room in the preview, under the square.
constexpr int kTitleTop = PatrolPreview::kSquare + 60;
constexpr int kTitleHeight = PatrolPreview::kHeight - kTitleTop;

FlexGrid* PatrolGrid(QWidget* parent, const QString& name, const QString& format, std::initializer_list<int> widths) {
    auto* grid = named<FlexGrid>(parent, name);
    grid->setRows(1);
    grid->setFormatString(format, FlexGrid::PadBlanks::InFont);
    int c = 0;
    for (int width : widths)
        grid->setColWidth(c++, width);
    return grid;
}

void Refuse(const QString& text) { MsgBox::show(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation); }

// The title under the preview's square as the print sets it under the
// label's square: wrapped at the square's width, each line centred, set
// smaller while its lines would not fit the room under the square.
void ShowTitle(QLabel& label, const QFont& font, const QString& title) {
    // The line breaks are settled here once; the loop below only shrinks the font and never wraps
    // again.
    const output::BoxText fitted = output::FitIntoBox(title, font, PatrolPreview::kSquare, kTitleHeight,
                                                      output::kSmallestPrintedPoints);
    QFont set = font;
    set.setPointSizeF(fitted.points);
    // Screen glyphs run a little wider than printed ones: the lines stay as
    // the print breaks them, set a little smaller until they fit.
    for (;;) {
        const QFontMetrics metrics(set);
        int widest = 0;
        for (const QString& line : fitted.lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const bool fits = widest <= label.width() && int(fitted.lines.size()) * metrics.lineSpacing() <= label.height();
        // Ends the loop even when the lines still do not fit: the next step of a quarter point
        // would go under the smallest printed size, so the last size stands.
        if (fits || set.pointSizeF() - 0.25 < output::kSmallestPrintedPoints)
            break;
        set.setPointSizeF(set.pointSizeF() - 0.25);
    }
    label.setFont(set);
    label.setText(fitted.lines.join(QLatin1Char('\n')));
}

}  // namespace

// The order matters: wire() connects widgets that build() creates, and the edit tracking needs
// Text8 and the item grid to exist. The items are watched as their joined lines, so a change of
// any code or name counts as an edit.
PatrolPanel::PatrolPanel(OpenedProject opened, QWidget* parent) : QFrame(parent), opened_(std::move(opened)) {
    setAutoFillBackground(true);
    build();
    wire();
    labelEdits_ = app::UnsavedEdits({Text8});
    labelEdits_.watch([this] { return QVariant(PatrolItemLines(patrolItems())); });
}

PatrolPanel::~PatrolPanel() = default;

void PatrolPanel::open() {
    const ConfirmedProject& project = opened_();
    // Until this is set, saving and 预览 do nothing and no unsaved work is reported, as no project
    // has been read yet.
    loaded_ = true;
    Text8->clear();
    获取巡检内容(project.工程类别);
    resetPatrolItems();
    获取已生成二维码(project.立项编号);
    shownLabelRow_ = 0;
    // Comes last, so that the cleared title and the single empty row become the state later edits
    // are compared with.
    labelEdits_.markSaved();
}

QString PatrolPanel::unsavedWork() const {
    // 确定 is disabled while a saved label is shown, and changes made to such a label are then not
    // reported as unsaved.
    return loaded_ && Command9[0]->isEnabled() && labelEdits_.any() ? QStringLiteral("巡检标签") : QString();
}

QWidget* PatrolPanel::sizeBox() const { return Text9; }

// Called before the typed label is replaced, both on a click in the saved list and on 新增. The save
// handed over returns false when the write fails.
bool PatrolPanel::mayLeaveLabel() {
    return app::MayLeaveWork(unsavedWork(), [this] { return 保存二维码标签(); });
}

void PatrolPanel::build() {
    QWidget* panel = this;
    auto* columns = new QHBoxLayout(panel);
    auto* left = new QVBoxLayout;
    QLabel* heading = new QLabel(QStringLiteral("巡查标签生成"), panel);
    app::SetTitleFont(heading, 12);
    left->addWidget(heading);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("巡检标签标题"), panel));
    Text8 = named<QLineEdit>(panel, QStringLiteral("Text8"));
    titleRow->addWidget(Text8, 1);
    left->addLayout(titleRow);
    left->addWidget(new QLabel(QStringLiteral("巡检项目设置（每张标签最多10个巡检项目）"), panel));
    MSFlexGrid7 = PatrolGrid(panel, QStringLiteral("MSFlexGrid7"), QStringLiteral("^序|^编号|<内容"),
                             {500, 1800, 4200});
    left->addWidget(MSFlexGrid7, 3);
    left->addWidget(new QLabel(QStringLiteral("已生成标签列表"), panel));
    // The fourth column has no heading and width 0; it carries the item lines of each saved label.
    MSFlexGrid8 = PatrolGrid(panel, QStringLiteral("MSFlexGrid8"), QStringLiteral("^序|^生成时间|<标题|"),
                             {500, 1500, 4500, 0});
    left->addWidget(MSFlexGrid8, 2);
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("巡检二维码标签预览"), panel));
    Picture10 = new PatrolPreview(panel);
    QLabel* title = NewLabel(Label1, Picture10, kPatrolTitle);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Twips::place(title, 0, kTitleTop, PatrolPreview::kWidth, kTitleHeight);
    right->addWidget(Picture10);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QStringLiteral("二维码标签打印尺寸"), panel));
    Text9 = named<QLineEdit>(panel, QStringLiteral("Text9"), QStringLiteral("70"));
    Text9->setAlignment(Qt::AlignRight);
    Text9->setFixedWidth(Twips::toPixelsX(700));
    sizeRow->addWidget(Text9);
    sizeRow->addWidget(NewLabel(Label1, panel, kPatrolSize, QStringLiteral("×70毫米")));
    sizeRow->addStretch(1);
    right->addLayout(sizeRow);
    auto* buttons = new QHBoxLayout;
    // The position of a caption is the index Command9_Click switches on, so the two must change
    // together.
    const char* const captions[4] = {"确定", "打印", "预览", "新增"};
    for (int i = 0; i < 4; ++i) {
        Command9[size_t(i)] = app::NewButton(panel, QStringLiteral("Command9(%1)").arg(i),
                                             QString::fromUtf8(captions[i]));
        buttons->addWidget(Command9[size_t(i)]);
    }
    right->addLayout(buttons);
    right->addStretch(1);
    columns->addLayout(right);

    // Floats under the clicked cell of the item grid while an item is chosen.
    TreeView2 = named<platform::KeyedTree>(panel, QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    TreeView2->resize(Twips::toPixelsX(4500), Twips::toPixelsY(3600));
    TreeView2->hide();
    // Ties the tree to the item grid, so that it can be shown at a cell and a later node click can
    // ask which cell it was laid at.
    patrolEditors_ = platform::GridEditors(MSFlexGrid7, {TreeView2});
    resetPatrolItems();
}

void PatrolPanel::wire() {
    connect(MSFlexGrid7, &FlexGrid::clicked, this, [this] { MSFlexGrid7_Click(); });
    connect(TreeView2, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView2_NodeClick(key); });
    connect(MSFlexGrid8, &FlexGrid::clicked, this, [this] { MSFlexGrid8_Click(); });
    for (int i = 0; i < 4; ++i)
        connect(Command9[size_t(i)], &QPushButton::clicked, this, [this, i] { Command9_Click(i); });
    connect(Text9, &QLineEdit::textChanged, this, [this] { Text9_Change(); });
}

void PatrolPanel::获取巡检内容(const QString& category) {
    TreeView2->clear();
    // The kind nodes go in first because each item names its kind as parent; 项目标识 therefore has to
    // match one of the PatrolKinds keys. When the read fails, the kinds stay without items.
    for (const PatrolKind& kind : PatrolKinds())
        TreeView2->addNode(kind.key, QString(), kind.text);
    const db::Result<QList<PatrolItemRow>> items = ReadPatrolItems(category);
    if (!items) {
        app::ShowSystemError(items.error());
    } else {
        for (const PatrolItemRow& item : *items)
            TreeView2->addNode(PatrolItemKey(item.code), item.kind, item.code + QLatin1Char(' ') + item.name);
    }
    TreeView2->hide();
}

// Going down to the heading row first discards the old items; the row added afterwards starts
// empty and gets its number.
void PatrolPanel::resetPatrolItems() {
    MSFlexGrid7->setRows(1);
    MSFlexGrid7->setRows(2);
    MSFlexGrid7->setTextMatrix(1, 0, QStringLiteral("1"));
}

// The empty row at the end is included. With one item chosen the lines are "A1|x\r\n|\r\n", and
// the empty row comes back when the saved label is parsed.
QList<PatrolItem> PatrolPanel::patrolItems() const {
    QList<PatrolItem> items;
    for (int r = 1; r < MSFlexGrid7->rows(); ++r)
        items.append({MSFlexGrid7->textMatrix(r, kCodeColumn), MSFlexGrid7->textMatrix(r, kNameColumn)});
    return items;
}

void PatrolPanel::MSFlexGrid7_Click() {
    const int row = MSFlexGrid7->row();
    // Row 0 is the heading and holds no item.
    if (row < 1)
        return;
    const QString code = MSFlexGrid7->textMatrix(row, kCodeColumn);
    if (!code.isEmpty()) {
        const QString key = PatrolItemKey(code);
        // A saved label may name an item that has since been ended or is not among this category's
        // items; the list then opens without a selected node.
        if (TreeView2->contains(key)) {
            TreeView2->setExpanded(TreeView2->parentKey(key), true);
            TreeView2->selectNode(key);
            TreeView2->ensureNodeVisible(key);
        }
    }
    patrolEditors_.show(TreeView2, row, MSFlexGrid7->col(), platform::EditorFit::Below, false);
}

// Compares codes only, not names. The row being filled is left out, so choosing the item it
// already holds is accepted.
bool PatrolPanel::无项目重复(const QString& nodeText, int row) {
    const QString code = SplitPatrolNode(nodeText).code;
    for (int r = 1; r < MSFlexGrid7->rows(); ++r) {
        if (r != row && MSFlexGrid7->textMatrix(r, kCodeColumn) == code) {
            MsgBox::show(nodeText + QStringLiteral(" 已经在列表之中"));
            return false;
        }
    }
    return true;
}

void PatrolPanel::TreeView2_NodeClick(const QString& key) {
    // A click on a kind node chooses nothing and leaves the list open.
    if (!key.startsWith(QLatin1Char('J')))
        return;
    const QString nodeText = TreeView2->text(key);
    // The row the list was dropped from.
    const std::optional<platform::CellSpan> laid = platform::LaidCells(TreeView2, *MSFlexGrid7);
    // Row 0 stands for a list not laid at a cell, and is refused below before the duplicate check
    // can show its message.
    const int row = laid ? laid->row : 0;
    if (row < 1 || !无项目重复(nodeText, row))
        return;
    const PatrolItem item = SplitPatrolNode(nodeText);
    MSFlexGrid7->setTextMatrix(row, kCodeColumn, item.code);
    MSFlexGrid7->setTextMatrix(row, kNameColumn, item.name);
    // Only filling the last row adds another, up to ten. With 2 rows, filling row 1 gives 3 rows
    // and a new row numbered "2"; at 11 rows the tenth item has been filled and nothing is added.
    // Replacing an earlier item leaves the count alone.
    if (row == MSFlexGrid7->rows() - 1 && MSFlexGrid7->rows() < kMostItems + 1) {
        MSFlexGrid7->setRows(MSFlexGrid7->rows() + 1);
        MSFlexGrid7->setTextMatrix(MSFlexGrid7->rows() - 1, 0, QString::number(MSFlexGrid7->rows() - 1));
        MSFlexGrid7->setRow(MSFlexGrid7->rows() - 1);
    }
    TreeView2->hide();
}

// The list is hidden only while it fills, and is shown again before an error is reported, so a
// failed read does not leave it hidden.
void PatrolPanel::获取已生成二维码(const QString& projectNumber) {
    MSFlexGrid8->hide();
    const db::Result<int> filled = app::FillGridRows(
        *MSFlexGrid8, SavedLabelsStatement(projectNumber), [](FlexGrid& grid, int row, const db::Rows& r) {
            grid.setRowTexts(row, {QString::number(row), app::DateText(r.value(2)), r.text(0), r.text(1)});
            return true;
        });
    MSFlexGrid8->show();
    if (!filled)
        app::ShowSystemError(filled.error());
}

void PatrolPanel::MSFlexGrid8_Click() {
    const int row = MSFlexGrid8->row();
    if (row < 1 || row >= MSFlexGrid8->rows())
        return;
    // The label typed is settled before a saved one replaces it; the list
    // keeps its row when the user stays.
    if (!mayLeaveLabel()) {
        // shownLabelRow_ is 0 while no saved label is shown, which puts the selection back on the
        // heading.
        MSFlexGrid8->setRow(shownLabelRow_);
        return;
    }
    // A save meanwhile refilled the list with its label last: the row is the one clicked.
    MSFlexGrid8->setRow(row);
    shownLabelRow_ = row;
    Text8->setText(MSFlexGrid8->textMatrix(row, kTitleColumn));
    const QList<PatrolItem> items = ParsePatrolItemLines(MSFlexGrid8->textMatrix(row, kLinesColumn));
    MSFlexGrid7->hide();
    // As in resetPatrolItems, the old rows go first, so no former text remains under a shorter
    // label.
    MSFlexGrid7->setRows(1);
    MSFlexGrid7->setRows(1 + int(items.size()));
    for (int i = 0; i < items.size(); ++i)
        MSFlexGrid7->setRowTexts(i + 1, {QString::number(i + 1), items[i].code, items[i].name});
    MSFlexGrid7->show();
    // Keeps a label already saved from being added a second time; 新增 enables the button again.
    Command9[0]->setEnabled(false);
    // Must follow the filling of title and grid, or the label just loaded would count as an edit.
    labelEdits_.markSaved();
    previewPatrolLabel();
}

void PatrolPanel::previewPatrolLabel() {
    // The encoder is made at the first preview and kept for later ones.
    if (!encoder_)
        encoder_ = std::make_unique<output::clsQRCode>();
    const ConfirmedProject& opened = opened_();
    const PatrolProject project{opened.立项编号, opened.工程名称, opened.施工单位, opened.开工日期};
    // Checked before encoding, so the user learns which part to change instead of getting a symbol
    // with replaced characters.
    if (const std::optional<QString> refused = UnencodableLabelPart(Text8->text(), project, patrolItems())) {
        MsgBox::information(*refused);
        return;
    }
    const std::optional<QImage> symbol = output::LabelSymbol(*encoder_,
                                                             PatrolLabelText(Text8->text(), project, patrolItems()));
    if (!symbol)
        return;
    Picture10->drawSymbol(*symbol);
    // The symbol prints without its quiet zone of four modules a side.
    previewedSymbol_ = symbol->copy(4, 4, symbol->width() - 8, symbol->height() - 8);
    // Printing uses this copy and not Text8, so the printed title stays the one previewed with the
    // symbol even if the box is edited afterwards.
    previewedTitle_ = Text8->text();
    ShowTitle(*Label1[kPatrolTitle], Picture10->font(), previewedTitle_);
}

// True only when the label was written. A failure to refill the list afterwards is reported but
// does not turn the result to false, since the label is already stored.
bool PatrolPanel::保存二维码标签() {
    if (!loaded_)
        return false;
    const db::Status saved = SavePatrolLabel(opened_().立项编号, Text8->text(), PatrolItemLines(patrolItems()));
    if (!saved) {
        app::ShowSystemError(saved.error());
        return false;
    }
    labelEdits_.markSaved();
    获取已生成二维码(opened_().立项编号);
    return true;
}

void PatrolPanel::打印二维码标签() {
    // Prints the last previewed symbol, not the current fields; 新增 empties it, and then a new
    // preview is required.
    if (previewedSymbol_.isNull()) {
        Refuse(QStringLiteral("请先预览二维码标签！"));
        return;
    }
    // The size is checked before the printer dialog opens, so a wrong entry is corrected without
    // choosing a printer first.
    const std::optional<double> size = PatrolLabelSize(Text9->text());
    if (!size) {
        Refuse(QStringLiteral("请输入合法的二维码标签打印尺寸"));
        Text9->setFocus();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("巡检二维码标签"));
    if (!platform::PrinterDialog::exec(printer, this))
        return;
    platform::PagePainter page(&printer);
    // Positions and sizes on the page are in millimetres from here on, while FitIntoBox takes its
    // box in twips, hence the conversions below.
    page.setScaleMode(platform::ScaleMode::Millimetre);
    // The title wraps at the label's width, each line centred under the square.
    const double top = PatrolTitleTop(*size);
    // Fitted only after the dialog, because the room under the square depends on the page chosen.
    // With size 70 and a page height of 290, the title starts at 75 and has 215 millimetres.
    const output::BoxText title = output::FitIntoBox(previewedTitle_, page.font(), Twips::fromMillimetres(*size),
                                                     Twips::fromMillimetres(page.scaleHeight() - top));
    if (!title.fits) {
        Refuse(output::TooLongToPrintMessage({QStringLiteral("巡检标签标题")}));
        return;
    }
    page.paintPicture(previewedSymbol_, 0, 0, *size, *size);
    // Has to precede the loop, whose textWidth and textHeight measure in the font size set here.
    page.setFontSize(title.points);
    for (qsizetype i = 0; i < title.lines.size(); ++i)
        page.printAt((*size - page.textWidth(title.lines[i])) / 2, top + i * page.textHeight(), title.lines[i]);
    page.endDoc();
}

void PatrolPanel::Command9_Click(int index) {
    switch (index) {
    case 0: 保存二维码标签(); return;
    case 1: 打印二维码标签(); return;
    case 2:
        if (loaded_)
            previewPatrolLabel();
        return;
    case 3:
        // The typed label is settled before anything is cleared; if the user stays, the panel is
        // left as it was.
        if (!mayLeaveLabel())
            return;
        shownLabelRow_ = 0;
        Command9[0]->setEnabled(true);
        Picture10->clearDrawing();
        // An empty symbol makes 打印 ask for a preview, so the former label cannot be printed for
        // the new one.
        previewedSymbol_ = QImage();
        resetPatrolItems();
        TreeView2->hide();
        Text8->clear();
        // After the title and items are cleared, so the blank label is not itself unsaved work.
        labelEdits_.markSaved();
        Text8->setFocus();
        return;
    default: return;
    }
}

// Repeats the typed side as the second one, since the symbol prints square. The text is shown as
// typed, even when it is no valid size; that is judged only on printing.
void PatrolPanel::Text9_Change() {
    Label1[kPatrolSize]->setText(QStringLiteral("×") + Text9->text() + QStringLiteral("毫米"));
}

}  // namespace projects
