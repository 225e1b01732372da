/*
 * Lets the user pick an office and edit its material prices in a grid whose cells are written
 * through small editors laid over them. Choosing an office fills the grid from the database, and a
 * grid click decides which buttons and which editor the current cell gets. Each finished editor
 * writes its cell, moves the current column on and runs the click handler again, so a new price is
 * led from material to method, price, start date and account. A row counts as saved once its
 * hidden ID cell is filled, and that choice between insert and update, and what may be edited,
 * runs through the whole window. The material tree must be loaded before prices are listed,
 * because the category column is looked up in it.
 */
#include "settings/material_price_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

#include "app/account_picker_rules.h"
#include "app/account_picker_window.h"
#include "app/child_window.h"
#include "app/codes.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "app/quiet_choice.h"
#include "app/shared_routines.h"
#include "app/user_scope.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "settings/reference_routines.h"

namespace settings {

using app::CloseWindow;
using app::Inform;
using app::NewButton;
using app::ShowSystemError;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;

namespace {

// The two captions of Command5, which starts a new price or takes the started one back according
// to addMode_.
const QString kAdd = QStringLiteral("添加");
const QString kCancelAdd = QStringLiteral("取消添加");
const QColor kBand(246, 244, 251);
const QColor kEndedMaterial(131, 131, 131);

// The order is relied on in several places: gridFormat() and the row texts in Combo1_Click follow
// it item by item, MSFlexGrid1_Click treats everything up to kColUnit as the material's own data,
// and banding runs from kColCategory to kColAccount. A column added or moved here has to be
// changed there too.
enum Col {
    kColNo = 0,
    kColCategory,
    kColCode,
    kColName,
    kColSpec,
    kColUnit,
    kColMethod,
    kColPrice,
    kColStart,
    kColAccount,
    kColId
};

// Builds the header string of the grid, one item per column in the order of Col. A leading <, ^ or
// > sets left, centre or right alignment, and the trailing blanks widen the column: {"^单位", 2}
// becomes "^单位" with two blanks after it. The last item has no caption because it stands for
// kColId.
QString gridFormat() {
    const struct {
        const char* item;
        int blanks;
    } items[] = {{"序", 3},    {"<材料类别", 9},  {"<材料编号", 11},    {"<材料名称", 28}, {"<规格型号", 15},
                 {"^单位", 2}, {"<计价方式", 13}, {">牌价（比例）", 0}, {"<执行日期", 10}, {"<毛利对应科目", 17},
                 {"", 0}};
    QStringList parts;
    for (const auto& i : items)
        parts << QString::fromUtf8(i.item) + QString(i.blanks, QLatin1Char(' '));
    return parts.join(QLatin1Char('|'));
}

// A small "…" button that stays hidden until it is laid over a cell. At 15 twips to the pixel its
// 255 by 300 twips come to 17 by 20 pixels.
QToolButton* pictureButton(QWidget* parent, const char* name) {
    auto* b = app::named<QToolButton>(parent, QString::fromUtf8(name));
    b->setText(QStringLiteral("…"));
    b->setFixedSize(Twips::toPixelsX(255), Twips::toPixelsY(300));
    b->hide();
    return b;
}

}  // namespace

frm有偿服务材料牌价设置::frm有偿服务材料牌价设置(QWidget* parent) : app::ChildWindow(parent) {
    SetUp(QStringLiteral("frm有偿服务材料牌价设置"), QStringLiteral("有偿服务维修材料牌价设置"), 15000, 7800);
    // Index 0 is the picture for categories, index 1 the one for materials, as the tree loading
    // uses them.
    ImageList1[0] = style()->standardIcon(QStyle::SP_DirIcon);
    ImageList1[1] = style()->standardIcon(QStyle::SP_FileIcon);

    Label1[0] = app::named<QLabel>(this, QStringLiteral("Label1(0)"), QStringLiteral("项目"));
    Combo1 = app::named<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(Twips::toPixelsX(3600));
    MSFlexGrid1 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFormatString(gridFormat());

    Command5 = NewButton(this, QStringLiteral("Command5"), kAdd);
    addMode_ = app::AddMode(Command5, kAdd, kCancelAdd);
    Command6 = NewButton(this, QStringLiteral("Command6"), QStringLiteral("确定"));
    Command7 = NewButton(this, QStringLiteral("Command7"), QStringLiteral("终止"));
    Command8 = NewButton(this, QStringLiteral("Command8"), QStringLiteral("删除"));
    Command9 = NewButton(this, QStringLiteral("Command9"), QStringLiteral("退出"));
    // Nothing to act on until an office is listed.
    for (QPushButton* b : {Command5, Command6, Command7, Command8})
        b->setEnabled(false);
    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::ClockOnly);

    auto* office = new QHBoxLayout;
    office->addWidget(Label1[0]);
    office->addWidget(Combo1);
    office->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command5, Command6, Command7, Command8, Command9})
        buttons->addWidget(b);
    // The layout is installed on the window, and the two rows added to it become its children, so
    // none of them needs deleting by hand.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(office);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    // The in-place editors, outside the layout.
    Command1 = pictureButton(this, "Command1");
    Command2 = pictureButton(this, "Command2");
    Command10 = pictureButton(this, "Command10");
    List1 = app::named<platform::DropDownList>(this, QStringLiteral("List1"));
    List1->addItems({QStringLiteral("固定牌价"), QStringLiteral("按采购价*比例")});
    List1->hide();
    Text1 = app::named<QLineEdit>(this, QStringLiteral("Text1"));
    // Guarding the keys does not make the whole text a number, so Command6_Click still parses the
    // price before it is stored.
    new app::NumericKeyGuard(Text1);
    // The three overrides about unsaved work all ask this object. Listing an office, saving a row
    // and removing a saved price each end in markSaved(), so that the grid's new content becomes
    // the state later changes are compared with.
    stored_ = app::StoredRows(MSFlexGrid1, {kColCode, kColMethod, kColPrice, kColAccount}, {Text1});
    // The office chosen lists its prices: it is no entry of the grid.
    NotWork({Combo1});
    Text1->hide();
    DTPicker1 = app::named<QDateEdit>(this, QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    // Enter in the date field reaches DTPicker1_Enter through eventFilter, as QDateEdit has no
    // returnPressed signal.
    DTPicker1->installEventFilter(this);
    DTPicker1->hide();

    // The panel for choosing a material is a frame with its own layout, so the tree and its two
    // buttons show, hide and move as one editor.
    Picture1 = app::named<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    Picture1->resize(Twips::toPixelsX(4800), Twips::toPixelsY(5400));
    Label1[1] = app::named<QLabel>(Picture1, QStringLiteral("Label1(1)"), QStringLiteral("材料选择"));
    TreeView1 = app::named<platform::KeyedTree>(Picture1, QStringLiteral("TreeView1"));
    Command3 = NewButton(Picture1, QStringLiteral("Command3"), QStringLiteral("选择"));
    // Enabled by TreeView1_NodeClick when a material is clicked, and disabled again by a click on
    // a category.
    Command3->setEnabled(false);
    Command4 = NewButton(Picture1, QStringLiteral("Command4"), QStringLiteral("取消"));
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch(1);
    panelButtons->addWidget(Command3);
    panelButtons->addWidget(Command4);
    auto* panel = new QVBoxLayout(Picture1);
    panel->addWidget(Label1[1]);
    panel->addWidget(TreeView1, 1);
    panel->addLayout(panelButtons);
    Picture1->hide();
    // Must come after all seven editors are created, since the member pointers are null until
    // then. The editors are also created after the grid, which puts them above it in Qt's stacking
    // order.
    editors_ = platform::GridEditors(MSFlexGrid1, {Command1, Command2, Command10, List1, Text1, DTPicker1, Picture1});
    // A save takes the price still in the editor, as Enter puts it in.
    platform::SetEditorCommit(Text1, [this](const platform::CellSpan& cell) {
        MSFlexGrid1->setTextMatrix(cell.row, kColPrice, Text1->text());
        return true;
    });

    // Connected last, so that nothing set while the window is being built runs a handler.
    wire();
}

// The lambdas drop the signals' arguments where the handlers read the state from the widgets
// instead. currentIndexChanged and dateChanged also fire when code sets the value, which is why
// Form_Load and MSFlexGrid1_Click block signals around their own changes.
void frm有偿服务材料牌价设置::wire() {
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Text1_Enter(); });
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { DTPicker1_Change(); });
    connect(Command10, &QToolButton::clicked, this, [this] { Command10_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
}

// Return and the keypad's Enter both finish the date. Returning true consumes the key, so neither
// the date field nor the window handles it a second time.
bool frm有偿服务材料牌价设置::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DTPicker1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            DTPicker1_Enter();
            return true;
        }
    }
    return app::ChildWindow::eventFilter(watched, event);
}

// Fills the offices and the material tree but lists no prices; that waits for an office to be
// chosen, by the user or by Form_Activate.
void frm有偿服务材料牌价设置::Form_Load() {
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    activated_ = false;
    {
        // QComboBox makes the first item added to an empty box current by itself. Without the
        // blocker that would run Combo1_Click before the tree is loaded.
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
        LoadPermittedOffices(app::kPermissionAreaManagers,
                             [this](const app::ManagedOffice& office) { Combo1->addItem(office.text()); });
        // With no office current, choosing even the first one is a change of index and so lists
        // its prices.
        Combo1->setCurrentIndex(-1);
    }
    // Has to be done before the first listing, since 获取材料类别 finds the category names in this tree.
    材料列表();
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    // The ID column is hidden by its width only; its text stays readable and tells isSaved() which
    // rows are stored.
    MSFlexGrid1->setColWidth(kColId, 0);
    MSFlexGrid1->setRows(1);
}

// When the user may see just one office it is chosen for them and the box is locked. Going from
// index -1 to 0 raises currentIndexChanged, which lists the prices. activated_ keeps later
// activations from repeating this.
void frm有偿服务材料牌价设置::Form_Activate() {
    if (activated_)
        return;
    activated_ = true;
    if (Combo1->count() == 1) {
        Combo1->setCurrentIndex(0);
        Combo1->setEnabled(false);
    }
}

// --- the material tree ---------------------------------------------------------

void frm有偿服务材料牌价设置::材料列表() {
    materials_.clear();
    TreeView1->clear();
    // Sorted by level so that a parent is in the tree before its children are attached to it. Keys
    // carry a prefix, S for a category and C for a material, so the two cannot clash: category 12
    // under category 3 becomes S12 below S3, and a parent of 0 makes a root node.
    const db::Status categories = db::forEach(
        QStringLiteral("SELECT ID, 上级类别ID, 分类名称 FROM KC材料分类 ORDER BY 级别, ID"), {},
        [this](const db::Rows& row) {
            const qint64 parent = row.toInt(1);
            TreeView1->addNode(QStringLiteral("S%1").arg(row.toInt(0)),
                               parent == 0 ? QString() : QStringLiteral("S%1").arg(parent), row.text(2), ImageList1[0]);
        });
    if (!categories)
        return ShowSystemError(categories.error());
    // Every material in one read, each under its category.
    QSet<QString> ended;
    const db::Status stock = db::forEach(
        QStringLiteral("SELECT 所属类别ID, 材料编号, 材料名称, 规格型号, 计量单位, 终止 FROM KC材料设置"
                       " ORDER BY 所属类别ID, 材料编号"),
        {}, [&](const db::Rows& row) {
            // A material whose category is not in the tree is passed over, as there is no node to
            // hang it on.
            const QString key = QStringLiteral("S%1").arg(row.toInt(0));
            if (TreeView1->contains(key))
                addMaterial(key, {row.text(1), row.text(2), row.text(3), row.text(4)}, row.toBool(5), ended);
        });
    // Done before the error check, so that materials read before a failure are still drawn
    // properly.
    greyEnded(ended);
    if (!stock)
        ShowSystemError(stock.error());
    const QStringList roots = TreeView1->childKeys();
    if (!roots.isEmpty())
        TreeView1->setExpanded(roots.first(), true);
}

void frm有偿服务材料牌价设置::addMaterial(const QString& categoryKey, const Material& m, bool ended,
                                          QSet<QString>& endedKeys) {
    // The node text is code, blank, name, and the specification in angle brackets when there is
    // one: code 0101, name 水管 and specification DN20 give "0101 水管<DN20>".
    QString text = m.code + QLatin1Char(' ') + m.name;
    if (!m.spec.isEmpty())
        text += QLatin1Char('<') + m.spec + QLatin1Char('>');
    const QString key = QStringLiteral("C") + m.code;
    // When the node is not added, the material is left out of materials_ as well, so the map holds
    // only materials the user can find in the tree.
    if (!TreeView1->addNode(key, categoryKey, text, ImageList1[1]))
        return;
    materials_.insert(key, m);
    if (ended)
        endedKeys.insert(key);
}

// A material ended in the catalogue is drawn in grey; it can still be priced.
void frm有偿服务材料牌价设置::greyEnded(const QSet<QString>& keys) {
    if (keys.isEmpty())
        return;
    // One walk over the whole tree serves all ended materials; each item carries its node key in
    // the user role.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if (keys.contains((*it)->data(0, Qt::UserRole).toString()))
            (*it)->setForeground(0, kEndedMaterial);
}

// Prices are neither read nor stored with a category, so the grid's category column is derived
// here from the node above "C" plus the code.
QString frm有偿服务材料牌价设置::获取材料类别(const QString& code) const {
    const QString key = QStringLiteral("C") + code;
    return TreeView1->contains(key) ? TreeView1->text(TreeView1->parentKey(key)) : QString();
}

// --- listing and editing --------------------------------------------------------

bool frm有偿服务材料牌价设置::isSaved(int row) const {
    // The range check also rejects the header row 0 and a negative row, so callers can pass the
    // current row as it is. The ID cell is filled by the listing or after a successful insert.
    return row >= 1 && row < MSFlexGrid1->rows() && !MSFlexGrid1->textMatrix(row, kColId).isEmpty();
}

// An empty text means there is nothing to save; otherwise it names the work.
QString frm有偿服务材料牌价设置::UnsavedWork() const { return stored_.any() ? QStringLiteral("材料牌价") : QString(); }

bool frm有偿服务材料牌价设置::SaveUnsavedWork() {
    const int row = stored_.changedRow();
    if (row < 0)
        return true;
    // Command6_Click saves the current row, so the changed row has to be made current first. It
    // returns nothing and may stop at a missing field, a refused confirmation or a database error,
    // so success is read from stored_ afterwards.
    MSFlexGrid1->setRow(row);
    Command6_Click();
    return !stored_.any();
}

void frm有偿服务材料牌价设置::DropUnsavedWork() {
    // The editors go first, as the rows beneath them are about to be restored or removed.
    editors_.hide();
    FlexGrid& g = *MSFlexGrid1;
    // The changed row is asked for anew after each step, because removing a row shifts the numbers
    // of those below it.
    for (int row = stored_.changedRow(); row >= 0; row = stored_.changedRow()) {
        // A row with a stored state gets its old texts back; one without was never saved and is
        // handled below.
        if (stored_.stored(row)) {
            stored_.restore(row);
            continue;
        }
        // An unsaved new price is taken away; an office's only row stays, empty.
        if (g.rows() == 2)
            g.setRowTexts(row, {});
        else
            g.removeItem(row);
    }
}

void frm有偿服务材料牌价设置::Combo1_Click() {
    if (Combo1->currentIndex() < 0)
        return;
    if (!app::MayLeaveWork(*this)) {
        // Back to the office whose prices hold the work.
        app::SelectCodeQuietly(*Combo1, officeCode_);
        return;
    }
    editors_.hide();
    // Kept apart from the combo box because the box already shows the new office while unsaved
    // work is being asked about. New prices are inserted under this code.
    officeCode_ = app::CodeOf(Combo1->currentText());
    FlexGrid& g = *MSFlexGrid1;
    g.setRows(1);
    g.setRedraw(false);
    // Only prices without an end date are listed, which is why a price ended by Command7_Click can
    // simply be taken off the grid.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, 材料编号, 材料名称, 规格型号, 单位, 计价方式, 牌价, 执行日期, 毛利对应科目编号"
                       " FROM PG有偿服务材料牌价 WHERE 管理处 = ? AND 终止日期 IS NULL ORDER BY ID"),
        {officeCode_}, [this, &g](const db::Rows& row) {
            const int r = g.rows();
            g.setRows(r + 1);
            g.setRow(r);
            g.setRowTexts(
                r, {QString::number(r), 获取材料类别(row.text(1)), row.text(1), row.text(2), row.text(3), row.text(4),
                    row.text(5), row.text(6), app::DateText(row.value(7)), row.text(8), row.text(0)});
            platform::BandRow(g, r, kColCategory, kColAccount, kBand);
        });
    // Redrawing is switched on again before the error return below, or a failed read would leave
    // the grid frozen.
    g.setRedraw(true);
    stored_.markSaved();
    // No entry on a list that could not be read.
    if (!read)
        return ShowSystemError(read.error());
    Command5->setEnabled(true);
    // One row means the header alone: the office has no current prices.
    if (g.rows() == 1) {
        newEmptyRow();
    } else {
        addMode_.leave();
        Command6->setEnabled(true);
        Command7->setEnabled(false);
        Command8->setEnabled(false);
    }
}

// An office without prices, or without the row just removed: one empty row
// waits for its material.
void frm有偿服务材料牌价设置::newEmptyRow() {
    // Shrinking to the header first discards the old row with its ID, so the row added next counts
    // as unsaved. The click handler then enters add mode and shows the material button on the name
    // cell.
    FlexGrid& g = *MSFlexGrid1;
    g.setRows(1);
    g.setRows(2);
    g.setRow(1);
    g.setCol(kColName);
    MSFlexGrid1_Click();
}

void frm有偿服务材料牌价设置::MSFlexGrid1_Click() {
    FlexGrid& g = *MSFlexGrid1;
    // Leaving a row with unsaved work for another data row asks first. Clicks within the same row
    // pass, so its cells can be filled one after another.
    if (const int work = stored_.changedRow(); work >= 0 && work != g.row() && g.row() >= 1) {
        const int row = g.row();
        const int col = g.col();
        if (!app::MayLeaveWork(*this)) {
            // Back to the price whose work stays, its editor as it was.
            g.setRow(work);
            return;
        }
        // A price dropped by 否 may have been the row above the one clicked.
        g.setRow(std::min(row, g.rows() - 1));
        g.setCol(col);
    }
    // Everything is switched off first and then only what the row and column allow is switched on,
    // so each return below leaves the buttons in a valid state.
    Command6->setEnabled(false);
    Command7->setEnabled(false);
    Command8->setEnabled(false);
    editors_.hide();
    const int row = g.row();
    if (g.rows() <= 1 || row < 1)
        return;
    // A saved price can be ended or deleted from any column, but Command6 is enabled only from
    // kColMethod on, where there is something to edit. An unsaved row can be saved but not ended
    // or deleted.
    if (isSaved(row)) {
        addMode_.leave();
        Command7->setEnabled(true);
        Command8->setEnabled(true);
        // The material of a saved price is fixed.
        if (g.col() <= kColUnit)
            return;
    } else {
        addMode_.enter();
    }
    Command6->setEnabled(true);
    switch (g.col()) {
    case kColCategory:
    case kColCode:
    case kColName:
    case kColSpec:
    case kColUnit:
        // The five material columns are filled together by one choice, so a click on any of them
        // leads to the button on the name.
        g.setCol(kColName);
        editors_.show(Command1, row, kColName, platform::EditorFit::RightEdge, false);
        break;
    case kColMethod: editors_.show(Command2, row, kColMethod, platform::EditorFit::RightEdge, false); break;
    case kColPrice:
        Text1->setText(g.textMatrix(row, kColPrice));
        editors_.show(Text1, row, kColPrice);
        break;
    case kColStart: {
        // The day the picker shows is the cell's, stored by 保存: an empty
        // cell takes today's, as the picker shows it.
        if (g.textMatrix(row, kColStart).isEmpty())
            g.setTextMatrix(row, kColStart, app::DayText(platform::Clock::today()));
        {
            // Loading the date into the picker must not pass for a change by the user, which
            // DTPicker1_Change would write back to a cell. A cell text that is no date shows as
            // today.
            const QSignalBlocker quiet(DTPicker1);
            DTPicker1->setDate(app::DateOfText(g.textMatrix(row, kColStart)).value_or(platform::Clock::today()));
        }
        editors_.show(DTPicker1, row, kColStart);
        break;
    }
    case kColAccount: editors_.show(Command10, row, kColAccount, platform::EditorFit::RightEdge, false); break;
    default: break;
    }
}

// Works as a switch. Outside add mode it appends an empty row and opens it by the click handler;
// in add mode it takes that row away again and leaves the mode.
void frm有偿服务材料牌价设置::Command5_Click() {
    FlexGrid& g = *MSFlexGrid1;
    // Leaving add mode is the user's own word on the new entry: only 新增
    // over unsaved work asks.
    const bool adding = addMode_.on();
    if (!adding && !app::MayLeaveWork(*this))
        return;
    if (!adding) {
        addMode_.enter();
        const int r = g.rows();
        g.setRows(r + 1);
        g.setRow(r);
        g.setCol(kColName);
        MSFlexGrid1_Click();
        return;
    }
    // The only row stays: it is where the office's first price is entered.
    if (g.rows() == 2)
        return;
    // New rows are added at the bottom; only an unsaved one is taken away.
    if (!isSaved(g.rows() - 1))
        g.removeItem(g.rows() - 1);
    addMode_.leave();
    Command6->setEnabled(false);
    Command7->setEnabled(false);
    Command8->setEnabled(false);
    editors_.hide();
}

void frm有偿服务材料牌价设置::Command1_Click() {
    // Right of the name's drop button, level with the grid's middle.
    editors_.show(
        Picture1, {MSFlexGrid1->row(), kColName},
        [this](const QRect& cell, const QWidget& panel) {
            // The panel is centred on the grid's height: with the grid's top at 40, its height 500
            // and a panel 360 high, the panel starts at 40 + (500 - 360) / 2 = 110.
            const QRect grid = MSFlexGrid1->geometry();
            return QRect(
                QPoint(cell.right() + 1 + Twips::toPixelsX(15), grid.top() + (grid.height() - panel.height()) / 2),
                panel.size());
        },
        platform::EditorClip::Whole);
}

void frm有偿服务材料牌价设置::TreeView1_NodeClick(const QString& key) {
    const bool material = key.startsWith(QLatin1Char('C'));
    Command3->setEnabled(material);
    // Remembered at the click, because a material's own record holds no category name;
    // Command3_Click writes it into the row.
    if (material)
        chosenCategory_ = TreeView1->text(TreeView1->parentKey(key));
}

void frm有偿服务材料牌价设置::Command3_Click() {
    const QString key = TreeView1->selectedKey();
    // Only materials are keys of materials_, so a selected category or an empty selection ends
    // here.
    if (!materials_.contains(key))
        return;
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    // A saved price keeps its material: the update in Command6_Click does not write the material
    // columns, so a change here would show in the grid but not be stored.
    if (row < 1 || isSaved(row))
        return;
    const Material& m = materials_[key];
    g.setTextMatrix(row, kColCategory, chosenCategory_);
    g.setTextMatrix(row, kColCode, m.code);
    g.setTextMatrix(row, kColName, m.name);
    g.setTextMatrix(row, kColSpec, m.spec);
    g.setTextMatrix(row, kColUnit, m.unit);
    Picture1->hide();
    // Moves on to the pricing method, the next thing to fill in, as a click on that cell would.
    g.setCol(kColMethod);
    MSFlexGrid1_Click();
}

void frm有偿服务材料牌价设置::Command4_Click() { Picture1->hide(); }

void frm有偿服务材料牌价设置::Command2_Click() {
    // A second press on the button closes the list again.
    if (List1->isVisible()) {
        List1->hide();
        return;
    }
    // The row is that of the cell the button lies on, so the list opens where the user pressed.
    if (const std::optional<platform::CellSpan> laid = platform::LaidCells(Command2, *MSFlexGrid1))
        editors_.show(List1, laid->row, kColMethod, platform::EditorFit::Below, false);
}

void frm有偿服务材料牌价设置::List1_Click() {
    FlexGrid& g = *MSFlexGrid1;
    const std::optional<platform::CellSpan> laid = platform::CurrentToLaidCells(List1, g);
    if (!List1->currentItem() || !laid || laid->row < 1)
        return;
    g.setTextMatrix(laid->row, kColMethod, List1->currentItem()->text());
    List1->hide();
    g.setCol(kColPrice);
    MSFlexGrid1_Click();
}

void frm有偿服务材料牌价设置::Text1_Enter() {
    FlexGrid& g = *MSFlexGrid1;
    const std::optional<platform::CellSpan> laid = platform::CurrentToLaidCells(Text1, g);
    // The commit set in the constructor writes the price into its cell. If it fails, the editor
    // stays open and the current column does not move.
    if (!laid || laid->row < 1 || !platform::CommitEditor(Text1, g))
        return;
    Text1->hide();
    g.setCol(kColStart);
    MSFlexGrid1_Click();
}

void frm有偿服务材料牌价设置::DTPicker1_Change() {
    const std::optional<platform::CellSpan> laid = platform::LaidCells(DTPicker1, *MSFlexGrid1);
    // Writes only when the picker lies on a start date cell of a data row, so a change at any
    // other time touches nothing.
    if (laid && laid->row >= 1 && laid->col == kColStart)
        MSFlexGrid1->setTextMatrix(laid->row, kColStart, app::DayText(DTPicker1->date()));
}

void frm有偿服务材料牌价设置::DTPicker1_Enter() {
    FlexGrid& g = *MSFlexGrid1;
    const std::optional<platform::CellSpan> laid = platform::CurrentToLaidCells(DTPicker1, g);
    DTPicker1->hide();
    if (!laid || laid->row < 1)
        return;
    // Written here as well because dateChanged does not fire when the user accepts the date shown
    // without changing it.
    g.setTextMatrix(laid->row, kColStart, app::DayText(DTPicker1->date()));
    g.setCol(kColAccount);
    MSFlexGrid1_Click();
}

void frm有偿服务材料牌价设置::Command10_Click() {
    FlexGrid& g = *MSFlexGrid1;
    // The account belongs to the current price row; the header row holds none.
    const int row = g.row() >= 1 && g.row() < g.rows() ? g.row() : -1;
    const QString held = row >= 0 ? g.textMatrix(row, kColAccount) : QString();
    const auto account = app::frm财务科目浏览::choose(app::kAccountModeMaterialPrice, app::SplitAccountText(held));
    // Without a chosen account, or without a data row, the grid stays as it was.
    if (account && row >= 0)
        g.setTextMatrix(row, kColAccount, app::AccountText(account->code, account->name));
}

void frm有偿服务材料牌价设置::Command6_Click() {
    FlexGrid& g = *MSFlexGrid1;
    // Text still in an open editor is put into the grid first, since everything below reads the
    // cells. If that fails, nothing is saved.
    if (!platform::CommitOpenEditors(g))
        return;
    editors_.hide();
    const int row = g.row();
    if (row < 1 || row >= g.rows())
        return;
    const QString price = g.textMatrix(row, kColPrice);
    // Checked in this order, and the first empty cell stops the save with its message. The account
    // is not in the list: it may stay empty and is stored as null.
    const struct {
        int col;
        const char* message;
    } required[] = {{kColCode, "请确定材料"},
                    {kColMethod, "请确定计价方式"},
                    {kColPrice, "请确定牌价（比例）"},
                    {kColStart, "请输入开始执行日期"}};
    for (const auto& r : required) {
        if (g.textMatrix(row, r.col).isEmpty())
            return MsgBox::plain(QString::fromUtf8(r.message));
    }
    // A price must be a number as a whole ("1-2" is not), the database keeps it as one.
    const std::optional<qint64> scaled = app::ReadScaled(price, 4);
    if (!scaled)
        return MsgBox::plain(QStringLiteral("请确定牌价（比例）"));
    const QString question = QStringLiteral("请确认以下信息:\n\n材料        ") + g.textMatrix(row, kColName) +
                             QStringLiteral("\n计价方式    ") + g.textMatrix(row, kColMethod) +
                             QStringLiteral("\n牌价(比例)  ") + price + QStringLiteral("\n\n\n是否继续保存？");
    if (!MsgBox::question(question, QString(), platform::MsgIcon::None))
        return;
    // These six values fill the first placeholders of both statements, so their order must match
    // the insert and the update alike. The price was read as an integer with four decimals: 12.5
    // is held as 125000 and divided by 10000 here.
    const QVariantList values{g.textMatrix(row, kColMethod),
                              double(*scaled) / 10000,
                              app::DateOrNull(g.textMatrix(row, kColStart)),
                              app::TextOrNull(g.textMatrix(row, kColAccount)),
                              platform::Clock::now(),
                              app::Login().CurrentStaffNo};
    if (!isSaved(row)) {
        db::Result<qint64> id = db::insert(
            QStringLiteral(
                "INSERT INTO PG有偿服务材料牌价 (计价方式, 牌价, 执行日期, 毛利对应科目编号, UpdateDate, CzyDH,"
                " 管理处, 材料编号, 材料名称, 规格型号, 单位) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values + QVariantList{officeCode_, g.textMatrix(row, kColCode), g.textMatrix(row, kColName),
                                  app::TextOrNull(g.textMatrix(row, kColSpec)),
                                  app::TextOrNull(g.textMatrix(row, kColUnit))});
        if (!id)
            return ShowSystemError(id.error());
        // From here on the row counts as saved, so pressing 确定 again updates this record instead
        // of inserting a second one.
        g.setTextMatrix(row, kColId, QString::number(*id));
        g.setTextMatrix(row, kColNo, QString::number(row));
        platform::BandRow(g, row, kColCategory, kColAccount, kBand);
        Command7->setEnabled(true);
        Command8->setEnabled(true);
    } else {
        db::Result<int> changed = db::execute(
            QStringLiteral("UPDATE PG有偿服务材料牌价 SET 计价方式 = ?, 牌价 = ?, 执行日期 = ?, 毛利对应科目编号 = ?,"
                           " UpdateDate = ?, CzyDH = ? WHERE ID = ?"),
            values + QVariantList{g.textMatrix(row, kColId).toLongLong()});
        if (!changed)
            return ShowSystemError(changed.error());
        // No row was matched, so the record no longer exists. Returning before markSaved() leaves
        // the row's edits marked as unsaved.
        if (*changed == 0)
            return Inform(kRecordGone);
    }
    stored_.markSaved();
    addMode_.leave();
}

void frm有偿服务材料牌价设置::Command7_Click() {
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    if (!isSaved(row))
        return;
    if (!MsgBox::question(QStringLiteral("是否要终止 ") + g.textMatrix(row, kColCode) + QLatin1Char(' ') +
                              g.textMatrix(row, kColName) + QStringLiteral(" 的牌价设置？"),
                          QString(), platform::MsgIcon::None))
        return;
    // The end date is today. The condition on 终止日期 keeps an end date that is already set from
    // being overwritten.
    db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE PG有偿服务材料牌价 SET 终止日期 = ?, UpdateDate = ?, CzyDH = ?"
                       " WHERE ID = ? AND 终止日期 IS NULL"),
        {platform::Clock::today(), platform::Clock::now(), app::Login().CurrentStaffNo,
         g.textMatrix(row, kColId).toLongLong()});
    if (!changed)
        return ShowSystemError(changed.error());
    // Ended or deleted by someone else first: the price is out of use either way.
    if (*changed == 0)
        Inform(kRecordGone);
    removalRefresh();
}

void frm有偿服务材料牌价设置::Command8_Click() {
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    if (!isSaved(row))
        return;
    if (!MsgBox::question(QStringLiteral("是否要删除 ") + g.textMatrix(row, kColCode) + QLatin1Char(' ') +
                              g.textMatrix(row, kColName) + QStringLiteral(" 的牌价设置？"),
                          QString(), platform::MsgIcon::None))
        return;
    // A delete that matches no row is no error here: the price is gone in either case and leaves
    // the grid.
    db::Result<int> deleted = db::execute(QStringLiteral("DELETE FROM PG有偿服务材料牌价 WHERE ID = ?"),
                                          {g.textMatrix(row, kColId).toLongLong()});
    if (!deleted)
        return ShowSystemError(deleted.error());
    removalRefresh();
}

// Takes the current row, just ended or deleted in the database, off the grid without reading the
// office again. If it was the only price, the empty entry row takes its place.
void frm有偿服务材料牌价设置::removalRefresh() {
    FlexGrid& g = *MSFlexGrid1;
    if (g.rows() == 2) {
        newEmptyRow();
        stored_.markSaved();
        return;
    }
    // An editor left open would lie over another price and write into it.
    editors_.hide();
    g.setRedraw(false);
    g.removeItem(g.row());
    // Closes the gap in the numbering: after row 2 of 4 is removed, the former rows 3 and 4 become
    // 2 and 3. The loop also leaves the last row current, which the button states set below depend
    // on.
    for (int r = 1; r < g.rows(); ++r) {
        g.setRow(r);
        g.setTextMatrix(r, kColNo, QString::number(r));
        platform::BandRow(g, r, kColCategory, kColAccount, kBand);
    }
    g.setRedraw(true);
    stored_.markSaved();
    // 终止 and 删除 go on with the last row, when it is a saved price.
    const bool saved = isSaved(g.rows() - 1);
    Command7->setEnabled(saved);
    Command8->setEnabled(saved);
}

void frm有偿服务材料牌价设置::Command9_Click() { CloseWindow(this); }

}  // namespace settings
