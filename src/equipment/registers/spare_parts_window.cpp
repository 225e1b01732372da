/*
 * Lets the user pick a piece of equipment in the trees, lists its spare parts and edits one row at
 * a time in nine boxes. A tree click ends in LoadSpareParts, which fills the list and forgets the
 * chosen row; a list click copies a row into the boxes and remembers its ID. Saving inserts while
 * mode_ is on and otherwise rewrites the row in chosen_, then reads the list again. typed_ tells
 * whether the boxes hold unsaved typing, so code that fills or clears them calls markSaved
 * afterwards, and the handlers that would replace typing ask first.
 */
#include "equipment/registers/spare_parts_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "app/list_fill.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "db/query.h"
#include "equipment/registers/spare_part_rules.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace equipment {

namespace {

// The stored columns in the order of the boxes Text1(0)..Text1(8).
const QStringList kColumns = {"名称", "规格型号", "数量", "单价", "金额", "生产厂家", "存放地点", "保管人", "备注"};
// Matches kColumns index by index, as do the list headers and the SELECT in LoadSpareParts; a
// column moved in one has to move in all of them.
const char* const kLabels[] = {"名    称", "规格型号", "数    量", "单    价", "金    额",
                               "生产厂家", "存放地点", "保管人",   "备    注"};
// Column 0 holds the row number and columns 1 to 9 the stored fields, so box i belongs to column i
// + 1 and the ID comes last.
constexpr int kIdColumn = 10;
// Indexes into Text1, and so also positions in kColumns.
enum Box { kName = 0, kQuantity = 2, kUnitPrice = 3, kAmount = 4 };

}  // namespace

frm设备备品备件管理::frm设备备品备件管理(QWidget* parent) : app::ChildWindow(parent, app::Frame::Fixed) {
    SetUp(QStringLiteral("frm设备备品备件管理"), QStringLiteral("设备备品备件管理"), 13215, 9405);
    setWindowFlag(Qt::WindowCloseButtonHint, true);

    Label1[0] = app::named<QLabel>(this, "Label1(0)", QStringLiteral("请选择部门"));
    platform::Twips::place(Label1[0], 120, 120, 3600, 255);
    // Creates the department box and both trees, which are null pointers until then; they can be
    // placed only after this call.
    trees_.build(this);
    platform::Twips::place(trees_.Text3, 120, 420, 3600, 315);
    platform::Twips::place(trees_.TreeView2, 120, 780, 3600, 3555);
    Label1[1] = app::named<QLabel>(this, "Label1(1)", QStringLiteral("请选择设备"));
    platform::Twips::place(Label1[1], 120, 4440, 3600, 255);
    platform::Twips::place(trees_.TreeView1, 120, 4740, 3600, 4200);

    Frame1 = app::named<QGroupBox>(this, "Frame1", QStringLiteral("备品备件"));
    platform::Twips::place(Frame1, 3840, 60, 9255, 8880);
    MSFlexGrid1 = app::named<platform::FlexGrid>(Frame1, "MSFlexGrid1");
    platform::Twips::place(MSFlexGrid1, 120, 300, 9015, 5040);
    MSFlexGrid1->setFont(QFont(QStringLiteral("宋体"), 9));
    MSFlexGrid1->setCols(11);
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    const QStringList headers = {"序",       "名称",     "规格型号", "数量", "单价", "金额",
                                 "生产厂家", "存放地点", "保管人",   "备注", "ID"};
    for (int c = 0; c < headers.size(); ++c) {
        MSFlexGrid1->setTextMatrix(0, c, headers[c]);
        if (c >= 1 && c <= 9)
            MSFlexGrid1->setColAlignment(
                c, c >= 3 && c <= 5 ? platform::FlexGrid::CellAlign::Right : platform::FlexGrid::CellAlign::Left);
    }

    // Three boxes a line, the remarks alone across the last one.
    for (int i = 0; i < 9; ++i) {
        const int line = i / 3 + (i == 8), column = i == 8 ? 0 : i % 3;
        const int top = 5490 + line * 450;
        const int left = 120 + column * 3030;
        auto* label = app::named<QLabel>(Frame1, QStringLiteral("Label2(%1)").arg(i), QString::fromUtf8(kLabels[i]));
        Text1[i] = app::named<QLineEdit>(Frame1, QStringLiteral("Text1(%1)").arg(i));
        platform::Twips::place(label, left, top + 45, 900, 255);
        platform::Twips::place(Text1[i], left + 930, top, i == 8 ? 7950 : 1980, 315);
    }
    const QIcon pictures[] = {
        style()->standardIcon(QStyle::SP_FileIcon), style()->standardIcon(QStyle::SP_DialogSaveButton),
        style()->standardIcon(QStyle::SP_TrashIcon), style()->standardIcon(QStyle::SP_DialogCloseButton)};
    Command1 = app::NewButton(Frame1, QStringLiteral("Command1"), QStringLiteral("新增"));
    Command2 = app::NewButton(Frame1, QStringLiteral("Command2"), QStringLiteral("确定"));
    Command3 = app::NewButton(Frame1, QStringLiteral("Command3"), QStringLiteral("删除"));
    Command5 = app::NewButton(Frame1, QStringLiteral("Command5"), QStringLiteral("退出"));
    int left = 4500;
    int i = 0;
    for (QPushButton* b : {Command1, Command2, Command3, Command5}) {
        b->setIcon(pictures[i++]);
        platform::Twips::place(b, left, 7860, 1080, 600);
        left += 1170;
    }
    // These stay off until LoadSpareParts has a piece of equipment to work on.
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setEnabled(false);
    mode_ = app::AddMode(Command1, QStringLiteral("新增"), QStringLiteral("取消"));

    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LockKeysAndClock);
    platform::Twips::place(StatusBar1, 0, 9030, 13215, 375);
    // Takes the box pointers as they are now, so it has to follow the loop that creates the boxes.
    typed_ = app::UnsavedEdits(QList<QWidget*>(Text1.begin(), Text1.end()));
    wire();
}

void frm设备备品备件管理::wire() {
    connect(trees_.TreeView2, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView2_NodeClick(key); });
    connect(trees_.TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    // textChanged also fires when the program sets a text, so filling the boxes from the list runs
    // Text1_Change too.
    for (int i = 0; i < 9; ++i)
        connect(Text1[i], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
}

void frm设备备品备件管理::Form_Load() {
    app::CenterInMdiClient(this);
    trees_.open();
    MSFlexGrid1->setColWidth(kIdColumn, 0);
}

QString frm设备备品备件管理::UnsavedWork() const { return typed_.any() ? QStringLiteral("备品备件") : QString(); }

bool frm设备备品备件管理::SaveUnsavedWork() { return SaveSparePart(); }

void frm设备备品备件管理::DropUnsavedWork() { showChosen(); }

void frm设备备品备件管理::TreeView2_NodeClick(const QString& key) {
    // The question has to come before departmentClicked: that call reads the equipment tree again
    // with no piece selected, and SaveSparePart refuses to store without one. A department that is
    // not admitted skips the question and changes nothing.
    if (trees_.admits(key) && !RegisterTrees::mayLeaveFor(*trees_.TreeView2, trees_.departmentKey(), key, *this))
        return;
    // The equipment read again selects no piece: nothing of the last one stays.
    if (trees_.departmentClicked(key))
        ShowPiece(QString());
}

void frm设备备品备件管理::TreeView1_NodeClick(const QString& key) {
    // A category leaves the list and the boxes as they are; the piece shown
    // again would forget the row the typing belongs to.
    if (!key.startsWith(QLatin1Char('E'))) {
        setEditing(false);
        return;
    }
    if (key == shownKey_ && typed_.any())
        return;
    if (!RegisterTrees::mayLeaveFor(*trees_.TreeView1, shownKey_, key, *this))
        return;
    ShowPiece(key);
}

// Leaves adding mode and empties the boxes whatever the key is. markSaved comes last, so that the
// cleared boxes are the state later typing is compared with.
void frm设备备品备件管理::ShowPiece(const QString& key) {
    mode_.leave();
    LoadSpareParts(key);
    for (QLineEdit* box : Text1)
        box->clear();
    typed_.markSaved();
}

// An empty key empties the list, a key without the leading E only switches the buttons off, and an
// equipment key fills the list anew. The first and last also reset chosen_, so a caller that wants
// a row chosen must set it after this call. The boxes are never touched here, which lets a save
// keep its text on screen.
void frm设备备品备件管理::LoadSpareParts(const QString& key) {
    if (key.isEmpty()) {
        // The department read again: no piece, no list of one; 新增 and 确定
        // say what to pick.
        chosen_.reset();
        shownKey_.clear();
        // Going down to the header row first drops the old data rows with their texts; the row
        // added back is blank and has no ID, which MSFlexGrid1_Click relies on.
        MSFlexGrid1->setRows(MSFlexGrid1->fixedRows());
        MSFlexGrid1->setRows(MSFlexGrid1->fixedRows() + 1);
        return;
    }
    if (!key.startsWith(QLatin1Char('E'))) {
        setEditing(false);
        return;
    }
    if (trees_.department().isEmpty())
        return;
    chosen_.reset();
    shownKey_ = key;
    // The node key is the letter E followed by the equipment code, so mid(1) gives the code: E0012
    // asks for 0012.
    const db::Result<int> filled = app::FillGridRows(
        *MSFlexGrid1,
        {QStringLiteral("SELECT 名称, 规格型号, 数量, 单价, 金额, 生产厂家, 存放地点, 保管人, 备注, ID"
                        " FROM 设备备品备件 WHERE 部门编号 = ? AND 设备编号 = ?"),
         {trees_.department(), key.mid(1)}},
        [](platform::FlexGrid& grid, int row, const db::Rows& record) {
            QStringList texts{QString::number(row)};
            // The row number already stands at index 0, so record column c lands in list column c
            // + 1 and the ID, column 9 of the query, in kIdColumn.
            for (int c = 0; c < 10; ++c)
                texts << record.text(c);
            grid.setRowTexts(row, texts);
            return true;
        });
    // Measured in the list's own font, so that every text shows whole.
    app::AutoSizeGridColumns(*MSFlexGrid1, *MSFlexGrid1);
    // Hidden again after the sizing, which may have given the ID column a width.
    MSFlexGrid1->setColWidth(kIdColumn, 0);
    if (!filled)
        app::ShowSystemError(filled.error());
    setEditing(true);
}

// Command5 is left out, so the window can be closed in either state.
void frm设备备品备件管理::setEditing(bool on) {
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setEnabled(on);
}

void frm设备备品备件管理::MSFlexGrid1_Click() {
    const int clicked = MSFlexGrid1->row();
    if (clicked < MSFlexGrid1->fixedRows() || clicked >= MSFlexGrid1->rows())
        return;
    bool isNumber = false;
    const qint64 id = MSFlexGrid1->textMatrix(clicked, kIdColumn).toLongLong(&isNumber);
    if (!isNumber)
        return;  // the empty row of a list never filled
    // The question may end in a save that reads the list again and moves rows, so from here on
    // only the returned row is valid, not `clicked`.
    const int row = RegisterRowToShow(*MSFlexGrid1, kIdColumn, id, chosen_, mode_.on(), *this);
    if (row <= 0)
        return;
    // The ascending order matters: setting the unit price makes Text1_Change compute an amount,
    // and the next step replaces it with the stored one. Filled the other way round, an amount
    // entered by hand would be lost from view.
    for (int i = 0; i < 9; ++i)
        Text1[i]->setText(MSFlexGrid1->textMatrix(row, i + 1));
    // Set after the question, because a save made there leaves chosen_ on the row it wrote.
    chosen_ = id;
    typed_.markSaved();
}

void frm设备备品备件管理::showChosen() {
    // Row 0 stands for nothing to show: no row chosen, a new entry under way, or an ID no longer
    // in the list. All boxes are then emptied.
    const int row = chosen_ && !mode_.on() ? RegisterListRow(*MSFlexGrid1, kIdColumn, *chosen_) : 0;
    for (int i = 0; i < 9; ++i)
        Text1[i]->setText(row > 0 ? MSFlexGrid1->textMatrix(row, i + 1) : QString());
    typed_.markSaved();
}

void frm设备备品备件管理::Text1_Change(int index) {
    // Only a new unit price computes the amount, and only with a quantity.
    if (index != kUnitPrice || Text1[kQuantity]->text().isEmpty())
        return;
    // Quantity 3 and unit price 2.5 give 7.5. Setting the amount fires this handler again with
    // index 4, which returns at the check above. An amount typed by hand stays until the unit
    // price changes again.
    Text1[kAmount]->setText(SparePartAmount(Text1[kQuantity]->text(), Text1[kUnitPrice]->text()));
}

void frm设备备品备件管理::Command1_Click() {
    if (const QString refusal = trees_.newEntryRefusal(); !refusal.isEmpty()) {
        platform::MsgBox::plain(refusal);
        return;
    }
    if (mode_.on()) {
        // The new entry is given up: the boxes show the chosen row again, so
        // that 确定 does not write the entry over it.
        mode_.leave();
        // Works only after mode_ has been left, since showChosen empties the boxes while adding.
        showChosen();
        return;
    }
    // Asked before adding mode starts, so that a save made here still rewrites the chosen row
    // instead of inserting a new one.
    if (!app::MayLeaveWork(*this))
        return;
    // chosen_ is kept while adding; giving the entry up needs it to show the former row again.
    mode_.enter();
    for (QLineEdit* box : Text1)
        box->clear();
    typed_.markSaved();
}

void frm设备备品备件管理::Command2_Click() { SaveSparePart(); }

// Serves both the button and the question about unsaved work. Returns true only when a row was
// written; each refusal or error is shown to the user and leaves the typed text in the boxes.
bool frm设备备品备件管理::SaveSparePart() {
    if (Text1[kName]->text().isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请输入备品备件名称"));
        return false;
    }
    // The tree read again after a department click selects no piece: a row
    // written now would belong to none.
    if (const QString refusal = trees_.newEntryRefusal(); !refusal.isEmpty()) {
        platform::MsgBox::plain(refusal);
        return false;
    }
    if (!mode_.on() && !chosen_) {
        platform::MsgBox::plain(QStringLiteral("请先在列表中选择要修改的备品备件"));
        return false;
    }
    // WriteRegisterRow expects department and equipment first, then the boxes in the order of
    // kColumns.
    QVariantList values{trees_.department(), trees_.selectedEquipment()};
    for (QLineEdit* box : Text1)
        values << TrimmedOrNull(box->text());
    // No ID means insert, an ID means rewrite. The result has three cases: an error, success
    // without an ID when the row is gone, and success with the ID of the row written.
    const db::Result<std::optional<qint64>> written = WriteRegisterRow(QStringLiteral("设备备品备件"), kColumns, values,
                                                                       mode_.on() ? std::nullopt : chosen_);
    if (!written) {
        app::ShowSystemError(written.error());
        return false;
    }
    // Read again even when the row was gone, so that the list no longer offers it. This also
    // resets chosen_, so another press of 确定 asks for a row to be picked.
    LoadSpareParts(trees_.TreeView1->selectedKey());
    if (!*written) {
        platform::MsgBox::plain(QStringLiteral("该备品备件已被他人删除，本次操作未保存！"));
        return false;
    }
    mode_.leave();
    typed_.markSaved();
    // The boxes still show the part just saved: it is the chosen row, so
    // that a correction typed next is stored too.
    chosen_ = *written;
    // The row is looked up by ID because its place may have changed; it is missing when the list
    // could not be read again, and the marking is then left out.
    if (const int row = RegisterListRow(*MSFlexGrid1, kIdColumn, **written); row > 0) {
        MSFlexGrid1->setRow(row);
        MSFlexGrid1->setCol(1);
    }
    return true;
}

void frm设备备品备件管理::Command3_Click() {
    // While adding, or with no row chosen, the button does nothing and gives no message.
    if (mode_.on() || !chosen_)
        return;
    if (!platform::MsgBox::question(
            QStringLiteral("确认删除 ") + Text1[kName]->text() + QStringLiteral(" 备品备件吗？"), QString(),
            platform::MsgIcon::None))
        return;
    // Deleting 0 rows, when someone else removed the row first, is no error: the list read again
    // below lacks it either way.
    const db::Result<int> deleted = db::execute(QStringLiteral("DELETE FROM 设备备品备件 WHERE ID = ?"), {*chosen_});
    if (!deleted) {
        app::ShowSystemError(deleted.error());
        return;
    }
    for (QLineEdit* box : Text1)
        box->clear();
    typed_.markSaved();
    // Also forgets chosen_, so that the deleted ID cannot be used for a later save or delete.
    LoadSpareParts(trees_.TreeView1->selectedKey());
}

}  // namespace equipment
