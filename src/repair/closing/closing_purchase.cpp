// Purchase requests of a closing and the temporary materials of new items.
#include "repair/closing/closing_purchase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "db/claim.h"
#include "db/query.h"
#include "platform/drop_down_list.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "repair/closing/closing_funding.h"

namespace repair {

namespace {

// AddTemporaryMaterial cuts off this many characters to get the serial back out of a number, so
// building and reading share the constant.
const QString kTemporaryPrefix = QStringLiteral("临时-");

// Text in which LeadingNumber finds nothing counts as 0, so such a price or quantity leads to an
// amount of 0 and not to an error.
double NumberOf(const QString& text) { return app::LeadingNumber(text).value_or(0); }

// The regular expression of one bracketed list's inside.
QString ListExpression(const QString& inside) {
    // Empty brackets add nothing to the pattern, so "a[]b" is searched as "ab"; passed on as they
    // are, they would be an unclosed list in a regular expression.
    if (inside.isEmpty())
        return {};
    QString expression = QStringLiteral("[");
    qsizetype i = 0;
    // "[!0-9]" becomes "[^0-9]". A "!" further in is an ordinary character.
    if (inside.startsWith(QLatin1Char('!'))) {
        expression += QLatin1Char('^');
        i = 1;
    }
    // "a-c" keeps its hyphen and gives "[a-c]", while in "-a" the hyphen comes first, is escaped
    // and stands for itself.
    for (; i < inside.size(); ++i) {
        const QChar ch = inside.at(i);
        // A "-" between two characters makes a range; elsewhere it is itself.
        if (ch == QLatin1Char('-') && i > 0 && i + 1 < inside.size() && expression.size() > 1)
            expression += QLatin1Char('-');
        else
            expression += QRegularExpression::escape(QString(ch));
    }
    return expression + QLatin1Char(']');
}

}  // namespace

QString PurchaseAmount(const QString& price, const QString& quantity) {
    return app::PlainNumber(NumberOf(price) * NumberOf(quantity));
}

// Translates the typed wildcards into a regular expression: "?" is one character, "*" any run, "#"
// one digit and "[...]" one character of a list. The ".*" at both ends lets the text match
// anywhere in the name, so "M#" becomes "^.*M[0-9].*$" and finds "螺栓M8". Empty typed text matches
// every name, and case counts.
bool NameMatches(const QString& name, const QString& typed) {
    QString expression = QStringLiteral("^.*");
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar ch = typed.at(i);
        if (ch == QLatin1Char('?')) {
            expression += QLatin1Char('.');
        } else if (ch == QLatin1Char('*')) {
            expression += QStringLiteral(".*");
        } else if (ch == QLatin1Char('#')) {
            expression += QStringLiteral("[0-9]");
        } else if (ch == QLatin1Char('[') && typed.indexOf(QLatin1Char(']'), i + 1) > i) {
            // In "[ab]c" the bracket is at 0 and close is 3, so the inside is the 2 characters
            // from position 1. Setting i to close makes the loop go on with "c".
            const qsizetype close = typed.indexOf(QLatin1Char(']'), i + 1);
            expression += ListExpression(typed.mid(i + 1, close - i - 1));
            i = close;
        } else {
            // Escaping keeps characters such as "." and "(" literal. A "[" with no "]" after it
            // also ends up here and is searched as itself.
            expression += QRegularExpression::escape(QString(ch));
        }
    }
    expression += QStringLiteral(".*$");
    // Without this option "." would stop at a line break, and a name containing one could be
    // missed.
    const QRegularExpression pattern(expression, QRegularExpression::DotMatchesEverythingOption);
    // A reversed range ("[z-a]") is no valid list: it matches nothing.
    return pattern.isValid() && pattern.match(name).hasMatch();
}

// Returns the message for the first empty field in the order name, spec, unit; an empty result
// means the item is accepted.
QString NewItemRefusal(const QString& name, const QString& spec, const QString& unit) {
    if (name.isEmpty())
        return QStringLiteral("请输入物品名称");
    if (spec.isEmpty())
        return QStringLiteral("请输入物品规格型号");
    if (unit.isEmpty())
        return QStringLiteral("请输入物品计量单位");
    return {};
}

// Pads to 8 digits, so serial 42 gives "临时-00000042". A longer serial is not cut but makes the
// number longer.
QString TemporaryMaterialNumber(qint64 serial) {
    return kTemporaryPrefix + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
}

db::Result<TemporaryMaterial> AddTemporaryMaterial(const QString& name, const QString& spec, const QString& unit) {
    // Proposes one row for ClaimCode to insert. Given a refused number it goes one on from that
    // number, otherwise one on from the largest serial in the table, so a number already taken
    // leads to the next one and not to the same proposal again.
    const auto next = [&](const QVariant& refused) -> db::Result<db::CodeRow> {
        qint64 serial = 0;
        if (refused.isValid()) {
            // "临时-00000042" loses its 3-character prefix, the rest reads as 42, and the next
            // serial is 43.
            serial = refused.toString().mid(kTemporaryPrefix.size()).toLongLong() + 1;
        } else {
            const auto largest = db::scalar(QStringLiteral("SELECT MAX(流水号) FROM KC材料设置"));
            if (!largest)
                return largest.error();
            // MAX over an empty table is NULL, so the first serial is 1.
            serial = largest->isNull() ? 1 : largest->toLongLong() + 1;
        }
        // Column names and values are paired by position. The serial must stay fourth, because it
        // is read back as values.at(3) after the claim.
        return db::CodeRow{QStringLiteral("KC材料设置"),
                           QStringLiteral("材料编号"),
                           TemporaryMaterialNumber(serial),
                           {QStringLiteral("材料名称"), QStringLiteral("规格型号"), QStringLiteral("计量单位"),
                            QStringLiteral("流水号"), QStringLiteral("终止"), QStringLiteral("所属类别ID")},
                           {name, spec, unit, serial, 0, QVariant()}};
    };
    const auto claimed = db::ClaimCode(next);
    if (!claimed)
        return claimed.error();
    TemporaryMaterial material;
    material.number = claimed->row.code.toString();
    // Taken from the row that was claimed, since the serial may have moved on from the first
    // proposal.
    material.serial = claimed->row.values.at(3).toLongLong();
    return material;
}

// ---- PurchasePanel

namespace {

using app::named;
using app::NewButton;
using platform::FlexGrid;

// Each column takes its width from its heading, counting a Chinese character as two blanks: "编号"
// gives (2 * 2 + 14) * 110 + 120 = 2100. The loop reads one table entry per column, so
// kPurchaseCols must not exceed the table's length.
void SetUpPurchaseGrid(FlexGrid* grid) {
    const struct {
        const char* heading;
        int blanks;
        FlexGrid::CellAlign align;
    } columns[] = {
        {"序", 1, FlexGrid::CellAlign::General},      {"编号", 14, FlexGrid::CellAlign::Left},
        {"名称", 21, FlexGrid::CellAlign::Left},      {"规格型号", 18, FlexGrid::CellAlign::Left},
        {"计量单位", 0, FlexGrid::CellAlign::Centre}, {"单价", 9, FlexGrid::CellAlign::Right},
        {"数量", 5, FlexGrid::CellAlign::Right},      {"金额", 9, FlexGrid::CellAlign::Right},
        {"供应商", 29, FlexGrid::CellAlign::Left},    {"备注", 16, FlexGrid::CellAlign::Left},
        {"", 0, FlexGrid::CellAlign::Left},
    };
    grid->setCols(kPurchaseCols);
    grid->setRows(2);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    for (int col = 0; col < kPurchaseCols; ++col) {
        const QString heading = QString::fromUtf8(columns[col].heading);
        grid->setTextMatrix(0, col, heading);
        grid->setFixedAlignment(col, FlexGrid::CellAlign::Centre);
        grid->setColAlignment(col, columns[col].align);
        // The heading's own width and its trailing blanks, as the layout sized them.
        grid->setColWidth(col, (heading.size() * 2 + columns[col].blanks) * 110 + 120);
    }
    // Set after the loop, which would otherwise give the last column a width of 120; at 0 it takes
    // part in the grid without being seen.
    grid->setColWidth(kPurchaseCols - 1, 0);
}

}  // namespace

// Builds the panel and its two entry frames. Picture12 and Picture11 are children of the panel but
// in none of its layouts, so they float over it and are shown and hidden on their own. wire()
// comes last because it connects controls that must exist by then.
PurchasePanel::PurchasePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture9"));
    app::SetUpFloatingPanel(this);
    auto* panel = new QVBoxLayout(this);
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("材料请购"), this));
    auto* note = new QLabel(QStringLiteral("【材料用途为：工程维修】"), this);
    note->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    title->addWidget(note);
    title->addStretch(1);
    panel->addLayout(title);

    Combo7 = named<QComboBox>(this, QStringLiteral("Combo7"));
    Command35 = NewButton(this, QStringLiteral("Command35"), QStringLiteral("新请购单"));
    Command29 = NewButton(this, QStringLiteral("Command29"), QStringLiteral("确定"));
    Command36 = NewButton(this, QStringLiteral("Command36"), QStringLiteral("提交"));
    Command37 = NewButton(this, QStringLiteral("Command37"), QStringLiteral("删除"));
    Command28 = NewButton(this, QStringLiteral("Command28"), QStringLiteral("打印"));
    Command32 = NewButton(this, QStringLiteral("Command32"), QStringLiteral("关闭"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("请购单列表"), this));
    top->addWidget(Combo7, 1);
    for (QPushButton* b : {Command35, Command29, Command36, Command37, Command28, Command32})
        top->addWidget(b);
    panel->addLayout(top);
    // The panel starts with no request open. Command35_Click begins one and enables Command29 and,
    // further down, Command30.
    for (QPushButton* b : {Command29, Command36, Command37, Command28})
        b->setEnabled(false);

    MSFlexGrid4 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid4"));
    SetUpPurchaseGrid(MSFlexGrid4);
    panel->addWidget(new QLabel(QStringLiteral("材料请购清单"), this));
    panel->addWidget(MSFlexGrid4, 1);
    Command30 = NewButton(this, QStringLiteral("Command30"), QStringLiteral("添加物品"));
    Command42 = NewButton(this, QStringLiteral("Command42"), QStringLiteral("修改物品"));
    Command31 = NewButton(this, QStringLiteral("Command31"), QStringLiteral("删除物品"));
    for (QPushButton* b : {Command30, Command42, Command31})
        b->setEnabled(false);
    Check5[0] = named<QCheckBox>(this, QStringLiteral("Check5(0)"), QStringLiteral("请购物品只属于本维修任务单"));
    Check5[1] = named<QCheckBox>(this, QStringLiteral("Check5(1)"), QStringLiteral("自行采购"));
    auto* itemRow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Command30, Command42, Command31, Check5[0], Check5[1]})
        itemRow->addWidget(w);
    itemRow->addStretch(1);
    panel->addLayout(itemRow);

    auto* fields = new QGridLayout;
    Text13 = named<QPlainTextEdit>(this, QStringLiteral("Text13"));
    Text13->setMaximumHeight(60);
    Text12 = named<QLineEdit>(this, QStringLiteral("Text12"));
    Command38 = app::SmallButton(this, QStringLiteral("Command38"), QStringLiteral("▼"));
    // Shown by Command35_Click, so a warehouse can be picked from the list once a new request has
    // been started.
    Command38->hide();
    app::AddField(fields, 0, 0, QStringLiteral("请购原因"), Text13);
    app::AddField(fields, 0, 1, QStringLiteral("对应仓库"), app::WithButton(this, Text12, Command38));
    panel->addLayout(fields);
    List3 = named<platform::DropDownList>(this, QStringLiteral("List3"));
    List3->hide();

    // The item entry.
    Picture12 = named<QFrame>(this, QStringLiteral("Picture12"));
    Picture12->setFrameShape(QFrame::Box);
    // The frame lies over the panel's other controls; without a filled background they would show
    // through.
    Picture12->setAutoFillBackground(true);
    auto* entry = new QGridLayout(Picture12);
    entry->addWidget(new QLabel(QStringLiteral("物资信息"), Picture12), 0, 0, 1, 2);
    const char* labels[] = {"物资名称", "型号规格", "计量单位", "单价", "数量", "供应商"};
    // The first five boxes follow the grid's order from the name column on (name, spec, unit,
    // price, quantity). Command43_Click copies them by index, so neither order can change alone.
    for (int i = 0; i < 6; ++i)
        Text14[size_t(i)] = named<QLineEdit>(Picture12, QStringLiteral("Text14(%1)").arg(i));
    Text14[3]->setAlignment(Qt::AlignRight);
    Text14[4]->setAlignment(Qt::AlignRight);
    Text14_6 = named<QPlainTextEdit>(Picture12, QStringLiteral("Text14(6)"));
    Text14_6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text14_6->setFixedHeight(60);
    Command41 = app::SmallButton(Picture12, QStringLiteral("Command41"));
    // Row 0 of the layout holds the caption, so field i goes to row i + 1. The six fields end at
    // row 6, which leaves 7 for the remark and 8 for the buttons.
    for (int i = 0; i < 6; ++i)
        app::AddField(entry, i + 1, 0, QString::fromUtf8(labels[i]),
                      i == 0 ? app::WithButton(Picture12, Text14[0], Command41) : Text14[size_t(i)]);
    app::AddField(entry, 7, 0, QStringLiteral("备注"), Text14_6);
    Command44 = NewButton(Picture12, QStringLiteral("Command44"), QStringLiteral("新物品"));
    Command43 = NewButton(Picture12, QStringLiteral("Command43"), QStringLiteral("确定"));
    Command46 = NewButton(Picture12, QStringLiteral("Command46"), QStringLiteral("关闭"));
    auto* entryButtons = new QHBoxLayout;
    for (QPushButton* b : {Command44, Command43, Command46})
        entryButtons->addWidget(b);
    entry->addLayout(entryButtons, 8, 0, 1, 2);
    // List4 and TreeView3 are children of Picture12, so they are placed in its coordinates,
    // clipped to it and disappear when it is hidden.
    List4 = named<platform::DropDownList>(Picture12, QStringLiteral("List4"));
    List4->hide();
    TreeView3 = named<platform::KeyedTree>(Picture12, QStringLiteral("TreeView3"));
    TreeView3->setHeaderHidden(true);
    TreeView3->hide();
    Picture12->hide();

    // The new-item entry.
    Picture11 = named<QFrame>(this, QStringLiteral("Picture11"));
    Picture11->setFrameShape(QFrame::Box);
    Picture11->setAutoFillBackground(true);
    auto* newItem = new QGridLayout(Picture11);
    newItem->addWidget(new QLabel(QStringLiteral("请输入新物品信息"), Picture11), 0, 0, 1, 2);
    const char* newLabels[] = {"物资名称", "型号规格", "计量单位"};
    for (int i = 0; i < 3; ++i) {
        Text15[size_t(i)] = named<QLineEdit>(Picture11, QStringLiteral("Text15(%1)").arg(i));
        app::AddField(newItem, i + 1, 0, QString::fromUtf8(newLabels[i]), Text15[size_t(i)]);
    }
    newItem->addWidget(
        new QLabel(QStringLiteral("【注】新物品信息确定后，将会生成一个临时编号，正式\n编号由物资管理人员确定。"),
                   Picture11),
        4, 0, 1, 2);
    Command40 = NewButton(Picture11, QStringLiteral("Command40"), QStringLiteral("确定"));
    Command39 = NewButton(Picture11, QStringLiteral("Command39"), QStringLiteral("取消"));
    auto* newButtons = new QHBoxLayout;
    newButtons->addWidget(Command40);
    newButtons->addWidget(Command39);
    newItem->addLayout(newButtons, 5, 0, 1, 2);
    Picture11->hide();

    new platform::DraggablePanel(this);
    wire();
}

void PurchasePanel::wire() {
    connect(Command35, &QPushButton::clicked, this, [this] { Command35_Click(); });
    connect(Command32, &QPushButton::clicked, this, [this] { hide(); });
    connect(Command30, &QPushButton::clicked, this, [this] { Command30_Click(); });
    // textChanged also fires when code sets the text, which is why fillName has to announce itself
    // through filling_.
    connect(Text14[0], &QLineEdit::textChanged, this, [this] { Text14_Change(); });
    connect(Command41, &QToolButton::clicked, this, [this] { Command41_Click(); });
    connect(TreeView3, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView3_NodeClick(key); });
    connect(Command43, &QPushButton::clicked, this, [this] { Command43_Click(); });
    connect(Command46, &QPushButton::clicked, Picture12, &QWidget::hide);
    connect(Command40, &QPushButton::clicked, this, [this] { Command40_Click(); });
    connect(Command38, &QToolButton::clicked, this, [this] { Command38_Click(); });
    connect(List3, &QListWidget::itemClicked, this, [this] { List3_Click(); });
}

void PurchasePanel::setWarehouses(const QStringList& items) {
    List3->clear();
    List3->addItems(items);
}

void PurchasePanel::showCentred() {
    对应请购单列表();
    app::ShowCentred(this, sizeHint());
}

// Purchase requests are not stored yet: the list stays empty.
void PurchasePanel::对应请购单列表() { Combo7->clear(); }

// Resets the panel to an empty request: no list entry chosen, the reason, warehouse and check
// boxes cleared, and the buttons that act on an existing request or row switched off.
void PurchasePanel::Command35_Click() {
    Combo7->setCurrentIndex(-1);
    Command28->setEnabled(false);
    Command36->setEnabled(false);
    Command37->setEnabled(false);
    Command29->setEnabled(true);
    Command38->show();
    Check5[0]->setChecked(false);
    Check5[1]->setChecked(false);
    Text12->clear();
    Text13->clear();
    // One row leaves just the heading, so the first item added by Command43_Click becomes row 1
    // and gets the number 1.
    MSFlexGrid4->setRows(1);
    Command31->setEnabled(false);
    Command42->setEnabled(false);
    Command30->setEnabled(true);
}

void PurchasePanel::Command30_Click() {
    // No layout sizes this frame, so it takes its size here, before the centring uses it. A panel
    // 600 wide and a frame 300 wide give x = 150; a frame larger than the panel starts at 0, which
    // keeps its top left corner in view.
    Picture12->adjustSize();
    Picture12->move(std::max(0, (width() - Picture12->width()) / 2), std::max(0, (height() - Picture12->height()) / 2));
    Picture12->show();
    Picture12->raise();
    Command42->setEnabled(false);
    Command31->setEnabled(false);
}

// Rebuilds the match list at each change of the name, whether typed or set by fillName, but opens
// it just for typed text that has matches.
void PurchasePanel::Text14_Change() {
    List4->hide();
    List4->clear();
    // A changed name no longer belongs to the material picked before. Unless fillName sets a code
    // afterwards, the item goes into the grid with an empty one.
    recorded_.clear();
    const QString typed = Text14[0]->text();
    for (const PurchaseMaterial& material : catalogue_)
        if (NameMatches(material.name, typed))
            List4->addItem(material.code + QLatin1Char(' ') + material.name);
    if (!filling_ && !typed.isEmpty() && List4->count() > 0) {
        const QRect box = Text14[0]->geometry();
        // The box's geometry is relative to its own parent, which need not be Picture12, so the
        // point is mapped from that parent.
        const QPoint under = Text14[0]->parentWidget()->mapTo(Picture12, box.bottomLeft());
        List4->setMinimumWidth(box.width());
        // The height is capped by the room left in the frame: with the box's bottom at 60 in a
        // frame 400 high the list gets at most 340.
        List4->setGeometry(under.x(), under.y() + 1, List4->width(),
                           std::min(List4->sizeHint().height(), Picture12->height() - under.y()));
        List4->show();
        List4->raise();
        TreeView3->hide();
    }
    filling_ = false;
}

void PurchasePanel::Command41_Click() {
    // The tree is placed just before it opens, so it follows the frame's current size. It spans
    // the text box and the button, and its height is the room left below, though at least 120.
    if (!TreeView3->isVisible()) {
        const QPoint under = Text14[0]->mapTo(Picture12, QPoint(0, Text14[0]->height()));
        TreeView3->setGeometry(under.x(), under.y() + 1, Text14[0]->width() + Command41->width(),
                               std::max(120, Picture12->height() - under.y() - 2));
    }
    TreeView3->setVisible(!TreeView3->isVisible());
    TreeView3->raise();
}

// setText runs Text14_Change at once, and that clears recorded_, so the code must be stored after
// the text. The flag keeps the match list closed meanwhile. It is reset here as well because
// setting the same text again emits no signal, and the flag would then swallow the next typed
// change.
void PurchasePanel::fillName(const QString& name, const QString& code) {
    filling_ = true;
    Text14[0]->setText(name);
    recorded_ = code;
    filling_ = false;
}

void PurchasePanel::TreeView3_NodeClick(const QString& key) {
    // Material nodes have "C" plus the material code as their key; a click on another node changes
    // nothing and leaves the tree open.
    if (!key.startsWith(QLatin1Char('C')))
        return;
    for (const PurchaseMaterial& material : catalogue_) {
        if (QLatin1Char('C') + material.code != key)
            continue;
        fillName(material.name, material.code);
        Text14[1]->setText(material.spec);
        TreeView3->hide();
        return;
    }
}

void PurchasePanel::Command43_Click() {
    // With the heading in row 0, the row count before growing is both the index of the new row and
    // its running number: a grid with 3 rows gets row 3, shown as 3.
    const int row = MSFlexGrid4->rows();
    MSFlexGrid4->setRows(row + 1);
    MSFlexGrid4->setRow(row);
    QStringList texts(kPurchaseCols);
    texts[kPurchaseColNo] = QString::number(row);
    texts[kPurchaseColCode] = recorded_;
    for (int i = 0; i < 5; ++i)
        texts[kPurchaseColName + i] = Text14[size_t(i)]->text();
    // The amount is worked out from the texts at this moment and stored as text, like the other
    // cells.
    texts[kPurchaseColAmount] = PurchaseAmount(Text14[3]->text(), Text14[4]->text());
    texts[kPurchaseColSupplier] = Text14[5]->text();
    texts[kPurchaseColRemark] = Text14_6->toPlainText();
    MSFlexGrid4->setRowTexts(row, texts);
    Picture12->hide();
}

void PurchasePanel::Command40_Click() {
    const QString name = Text15[0]->text();
    const QString spec = Text15[1]->text();
    const QString unit = Text15[2]->text();
    // A refusal returns before anything is written, and the frame stays open with what was typed.
    if (const QString refusal = NewItemRefusal(name, spec, unit); !refusal.isEmpty()) {
        platform::MsgBox::plain(refusal);
        return;
    }
    // The material is stored in the database right here, independently of whether the item is
    // later added to the request with Command43_Click.
    const auto added = AddTemporaryMaterial(name, spec, unit);
    if (!added) {
        app::ShowSystemError(added.error());
        return;
    }
    // The catalogue gains it for the name search; the trees are not rebuilt.
    catalogue_.append({added->number, name, spec});
    // The new number goes in as the recorded code, so the item entered next carries it into the
    // grid's code column.
    fillName(name, added->number);
    Text14[1]->setText(spec);
    Text14[2]->setText(unit);
    Picture11->hide();
}

void PurchasePanel::Command38_Click() { ToggleDropDownAbove(List3, Text12); }

void PurchasePanel::List3_Click() {
    // Without a current item the warehouse text stays as it is and the list just closes.
    if (QListWidgetItem* item = List3->currentItem())
        Text12->setText(item->text());
    List3->hide();
}

}  // namespace repair
