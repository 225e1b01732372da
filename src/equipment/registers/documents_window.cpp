/*
 * Keeps the register of documents that belong to pieces of equipment: a department tree leads to
 * an equipment tree, a click on a piece lists its documents, and a click on a document puts it
 * into the boxes below the list, where it is changed, added or deleted. Three pieces of state tie
 * the methods together: shownKey_ is the tree node the list belongs to, chosen_ the ID of the
 * document in the boxes, and typed_ tells whether the boxes differ from what was last shown or
 * saved. LoadDocuments resets the first two, so a caller that wants to keep a choice sets it again
 * afterwards. Code that fills or empties the boxes ends with typed_.markSaved(), or its own
 * changes would count as the user's typing. Saving and deleting both read the list again from the
 * database.
 */
#include "equipment/registers/documents_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTreeWidgetItemIterator>

#include "app/conversions.h"
#include "app/line_breaks.h"
#include "app/list_fill.h"
#include "app/login_status_bar.h"
#include "app/main_window.h"
#include "app/prompts.h"
#include "db/query.h"
#include "equipment/equipment_picker_tree.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace equipment {

namespace {

// Grid columns, not query columns: the SELECT in LoadDocuments returns ID before 资料类别, while the
// grid has the category in 7 and the ID in 8.
constexpr int kQuantityColumn = 2;
constexpr int kCategoryColumn = 7;
constexpr int kIdColumn = 8;
// Table columns in the order of the boxes 0 to 5. SaveDocument builds its values in this same
// order, so a change here needs the same change there.
const QStringList kColumns = {"名称", "数量", "单位", "存放地点", "保管人", "备注"};
// A row another user deleted since the list was read.
const QString kDocumentGone = QStringLiteral("该设备资料已被他人删除，本次操作未保存！");

using platform::Twips;

int Px(int twips) { return Twips::toPixelsX(twips); }
int PxY(int twips) { return Twips::toPixelsY(twips); }

// The quantity as the list shows it: one decimal place, a text that is no
// number as stored.
QString QuantityText(const QVariant& stored) {
    if (stored.isNull())
        return {};
    // A stored 12 is listed as 12.0; a text such as 若干 gives an empty result here and is listed
    // unchanged.
    const QString fixed = app::FormatFixed(stored, 1);
    return fixed.isEmpty() ? stored.toString() : fixed;
}

// Columns widen to their texts up to the category; the ID column stays hidden.
app::ListFill WidenNamesToCategories() {
    app::ListFill options;
    options.widenFrom = 1;
    options.widenTo = kCategoryColumn;
    return options;
}

}  // namespace

// Builds the widgets in code and connects them last, since wire() uses the pointers set here.
// Positions that depend on the window size are left to Form_Resize, and data to Form_Load.
frm设备资料档案::frm设备资料档案(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm设备资料档案"), QStringLiteral("设备资料档案"));
    resize(Px(15360), PxY(9000));

    Label4 = app::named<QLabel>(this, "Label4", QStringLiteral("选择部门"));
    trees_.build(this);
    Twips::place(Label4, 90, 150, 870, 255);
    Twips::place(trees_.Text3, 960, 105, 2730, 315);
    // One label carries two captions: the blanks push 资料类别 towards the right, in front of Combo2,
    // which Form_Resize lays over the right end of this label.
    Label5 = app::named<QLabel>(
        this, "Label5", QStringLiteral("选择设备") + QString(19, QLatin1Char(' ')) + QStringLiteral("资料类别"));
    Combo2 = app::named<QComboBox>(this, "Combo2");

    Frame1 = app::named<QGroupBox>(this, "Frame1", QStringLiteral("设备资料档案"));
    Label3 = app::named<QLabel>(Frame1, "Label3", QStringLiteral("设备名称："));
    Label3->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128); font-weight: bold;"));
    Twips::place(Label3, 120, 270, 8000, 300);
    MSFlexGrid1 = app::named<platform::FlexGrid>(Frame1, "MSFlexGrid1");
    MSFlexGrid1->setFont(QFont(QStringLiteral("微软雅黑"), 9));
    // Column 0 numbers the rows, 1 to 6 hold the fields in the order of the boxes, 7 the category
    // and 8 the ID. Row 0 is the header, so a row count of 1 means an empty list.
    MSFlexGrid1->setCols(9);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    // The trailing blanks count in the width measured below and so give each column some room
    // beyond its caption. The ninth column has no caption; Form_Load sets its width to 0.
    const QStringList headers = {"序  ",       "名称    ",           "数量    ",     "单位    ", "存放地点    ",
                                 "保管人    ", "备注(维修情况)    ", "资料类别    ", ""};
    for (int c = 0; c < headers.size(); ++c) {
        MSFlexGrid1->setTextMatrix(0, c, headers[c]);
        MSFlexGrid1->setColWidth(c, MSFlexGrid1->twipsToShow(headers[c]));
    }
    for (int c : {1, 3, 4, 5, 6})
        MSFlexGrid1->setColAlignment(c, platform::FlexGrid::CellAlign::Left);
    MSFlexGrid1->setColAlignment(kQuantityColumn, platform::FlexGrid::CellAlign::Right);

    Picture2 = app::named<QFrame>(this, "Picture2");
    auto* entry = new QGridLayout(Picture2);
    entry->setContentsMargins(Px(120), PxY(60), Px(120), PxY(60));
    const char* const labels[] = {"名称", "数量", "单位", "存放地点", "保管人", "备注"};
    // Boxes 0 to 4 are single-line edits. Box 5, the remarks, is a multi-line edit of another
    // class, so the rest of the code reaches the six through boxText and setBoxText by index.
    for (int i = 0; i < 5; ++i)
        Text1[i] = app::named<QLineEdit>(Picture2, QStringLiteral("Text1(%1)").arg(i));
    Text1Remarks = app::named<QPlainTextEdit>(Picture2, "Text1(5)");
    // Without this the Tab key would put a tab character into the remarks instead of moving to the
    // next box.
    Text1Remarks->setTabChangesFocus(true);
    Text1Remarks->setFixedHeight(PxY(660));
    Combo1 = app::named<QComboBox>(Picture2, "Combo1");
    // A category that is not in the list yet can be typed. NoInsert keeps Enter from adding it to
    // the list; it gets there when LoadDocumentCategories reads the table after a save.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    auto label = [&](int i) { return new QLabel(QString::fromUtf8(labels[i]), Picture2); };
    entry->addWidget(label(0), 0, 0);
    entry->addWidget(Text1[0], 0, 1, 1, 3);
    entry->addWidget(label(1), 0, 4);
    entry->addWidget(Text1[1], 0, 5);
    entry->addWidget(label(2), 0, 6);
    entry->addWidget(Text1[2], 0, 7);
    entry->addWidget(label(3), 1, 0);
    entry->addWidget(Text1[3], 1, 1, 1, 3);
    entry->addWidget(label(4), 1, 4);
    entry->addWidget(Text1[4], 1, 5);
    entry->addWidget(new QLabel(QStringLiteral("资料类别"), Picture2), 1, 6);
    entry->addWidget(Combo1, 1, 7);
    entry->addWidget(label(5), 2, 0, Qt::AlignTop);
    entry->addWidget(Text1Remarks, 2, 1, 1, 7);
    entry->setColumnStretch(1, 3);
    entry->setColumnStretch(5, 1);
    entry->setColumnStretch(7, 1);

    Picture1 = app::named<QFrame>(this, "Picture1");
    Command1 = app::NewButton(Picture1, QStringLiteral("Command1"), QStringLiteral("新增"));
    Command2 = app::NewButton(Picture1, QStringLiteral("Command2"), QStringLiteral("保存"));
    Command3 = app::NewButton(Picture1, QStringLiteral("Command3"), QStringLiteral("删除"));
    Command5 = app::NewButton(Picture1, QStringLiteral("Command5"), QStringLiteral("退出"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    Command2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Command3->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    Command5->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Disabled until LoadDocuments shows a piece of equipment and calls setEditing(true).
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setEnabled(false);
    mode_ = app::AddMode(Command1, QStringLiteral("新增"), QStringLiteral("取消"));

    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostCaptionAndClock);
    // Exactly the widgets whose content SaveDocument writes. They must exist by now, as the list
    // takes their pointers.
    typed_ = app::UnsavedEdits({Text1[0], Text1[1], Text1[2], Text1[3], Text1[4], Text1Remarks, Combo1});
    // The category list above the equipment tree picks what is listed.
    NotWork({Combo2});
    wire();
}

void frm设备资料档案::wire() {
    connect(trees_.TreeView2, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView2_NodeClick(key); });
    connect(trees_.TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
    // Brought back among other windows, it fills the main window again.
    if (app::MDIForm1* main = app::MDIForm1::current())
        connect(main->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
            // The area signals a null window when none is active. The isMaximized test keeps a
            // window that already fills the area from being maximized again.
            if (active && active == parentWidget() && !active->isMaximized())
                Form_Activate();
        });
}

// TreeView2 is placed before Form_Resize, which derives the other positions from its geometry. The
// categories are read before markSaved, because reading them changes Combo1, one of the watched
// boxes.
void frm设备资料档案::Form_Load() {
    StatusBar1->showLogin();
    MSFlexGrid1->setRows(1);
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setFixedAlignment(c, platform::FlexGrid::CellAlign::Centre);
    MSFlexGrid1->setColWidth(kIdColumn, 0);
    Twips::place(trees_.TreeView2, 90, 555, 3600, 4560);
    Form_Resize();
    trees_.open();
    LoadDocumentCategories();
    typed_.markSaved();
}

void frm设备资料档案::Form_Activate() {
    // No close box: 退出 closes the window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // Once the close button is gone the test fails, so the flags are set just once. Setting
        // window flags hides a widget in Qt; showMaximized below brings it back.
        if (sub->windowFlags().testFlag(Qt::WindowCloseButtonHint))
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowMinMaxButtonsHint);
        sub->showMaximized();
    }
}

void frm设备资料档案::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    Form_Resize();
}

void frm设备资料档案::Form_Resize() {
    // StatusBar1 is the last widget built, so a resize that comes before it finds nothing to lay
    // out yet.
    if (!StatusBar1)
        return;
    // Everything in pixels; the rules are given in twips.
    const int width = this->width(), height = this->height();
    const int barHeight = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height - barHeight, width, barHeight);
    const int barTop = height - barHeight;
    // QRect::right() and bottom() name the last pixel inside the rectangle, hence the + 1 below:
    // with left 6 and width 240, right() is 245 and the next free pixel is 246.
    const QRect departments = trees_.TreeView2->geometry();
    Label5->setGeometry(departments.left(), departments.bottom() + 1 + PxY(195), departments.width(), PxY(255));
    Combo2->setGeometry(departments.right() + 1 - Px(1200), Label5->y() - PxY(60), Px(1200), PxY(330));
    const int treeTop = Label5->geometry().bottom() + 1 + PxY(105);
    trees_.TreeView1->setGeometry(departments.left(), treeTop, departments.width(), std::max(0, barTop - treeTop));

    const int left = trees_.TreeView1->geometry().right() + 1 + Px(15);
    // Keeps the right-hand side at least 1500 twips wide in a narrow window, even if it then runs
    // past the window's edge.
    const int right = std::max(left + Px(1500), width - Px(180));
    const int buttonHeight = PxY(600);
    Picture1->setGeometry(left, barTop - buttonHeight, right - left, buttonHeight);
    // 退出's right margin equals 新增's left margin.
    const int margin = Px(120), buttonWidth = Px(1080), gap = Px(90);
    // At 15 twips a pixel the margin is 8, a button 72 and the gap 6 pixels, so the three buttons
    // start at 8, 86 and 164. 退出 is measured from the right edge instead.
    Command1->setGeometry(margin, PxY(45), buttonWidth, buttonHeight - PxY(90));
    Command2->setGeometry(margin + buttonWidth + gap, PxY(45), buttonWidth, buttonHeight - PxY(90));
    Command3->setGeometry(margin + 2 * (buttonWidth + gap), PxY(45), buttonWidth, buttonHeight - PxY(90));
    Command5->setGeometry(Picture1->width() - margin - buttonWidth, PxY(45), buttonWidth, buttonHeight - PxY(90));

    // Laid out from the bottom up: status bar, buttons, entry panel, and the list takes the height
    // that is left. The max(0, ...) terms keep a small window from producing negative sizes.
    const int entryHeight = std::max(Picture2->sizeHint().height(), PxY(1500));
    Picture2->setGeometry(left, Picture1->y() - entryHeight, right - left, entryHeight);
    const int frameTop = PxY(60);
    Frame1->setGeometry(left, frameTop, right - left, std::max(0, Picture2->y() - frameTop));
    const int listLeft = Px(120), listTop = PxY(600);
    MSFlexGrid1->setGeometry(listLeft, listTop, std::max(0, Frame1->width() - listLeft - Px(90)),
                             std::max(0, Frame1->height() - listTop - PxY(90)));
}

// An empty text stands for no unsaved work; otherwise it names what would be lost.
QString frm设备资料档案::UnsavedWork() const { return typed_.any() ? QStringLiteral("设备资料") : QString(); }

bool frm设备资料档案::SaveUnsavedWork() { return SaveDocument(); }

// Puts the boxes back to the chosen row, or empties them when a new entry was being typed.
void frm设备资料档案::DropUnsavedWork() { showChosen(); }

void frm设备资料档案::TreeView2_NodeClick(const QString& key) {
    // The question about unsaved typing comes before departmentClicked, because after that call
    // the equipment tree may belong to another department and the typing could no longer be saved
    // to its piece.
    if (trees_.admits(key) && !RegisterTrees::mayLeaveFor(*trees_.TreeView2, trees_.departmentKey(), key, *this))
        return;
    // The equipment read again selects no piece: nothing of the last one stays.
    if (trees_.departmentClicked(key))
        ShowPiece(QString());
}

// Sorts a click into three cases: the node already shown while there is typing, which is ignored;
// a category with nothing under it, which leaves list and boxes alone; and any other node, which
// is shown after the typing has been dealt with. Keys starting with E are pieces of equipment.
void frm设备资料档案::TreeView1_NodeClick(const QString& key) {
    // The piece shown again would forget the row the typing belongs to.
    if (key == shownKey_ && typed_.any())
        return;
    // A category without children keeps the list and the boxes.
    if (!key.startsWith(QLatin1Char('E')) && trees_.TreeView1->childKeys(key).isEmpty()) {
        // LoadDocuments clears both values, but the list and the boxes still show the earlier
        // piece. Without putting them back, the document in the boxes would lose its link to its
        // row. The call is still wanted for the name label, the buttons and the mark in the tree.
        const std::optional<qint64> chosen = chosen_;
        const QString shown = shownKey_;
        LoadDocuments(key);
        chosen_ = chosen;
        shownKey_ = shown;
        return;
    }
    if (!RegisterTrees::mayLeaveFor(*trees_.TreeView1, shownKey_, key, *this))
        return;
    ShowPiece(key);
}

// Switches the whole right-hand side to one node, or to none for an empty key. Add mode ends
// first, so a half-made entry does not carry over to the next piece. Callers settle unsaved typing
// beforehand, as the boxes are emptied here without a question.
void frm设备资料档案::ShowPiece(const QString& key) {
    mode_.leave();
    if (key.isEmpty()) {
        // The department read again selects no piece: no list of one; 新增
        // and 保存 say what to pick.
        Label3->setText(QStringLiteral("设备名称："));
        chosen_.reset();
        shownKey_.clear();
        MSFlexGrid1->setRows(1);
    } else {
        LoadDocuments(key);
    }
    clearBoxes();
    // An editable combo box can hold a text that matches no item, so index and text are both
    // reset.
    Combo1->setCurrentIndex(-1);
    Combo1->setCurrentText(QString());
    typed_.markSaved();
}

// Lists the documents of the node and marks it in the tree. It does not touch the boxes or the add
// mode, which lets SaveDocument call it while the typed entry is still on screen.
void frm设备资料档案::LoadDocuments(const QString& key) {
    Label3->setText(QStringLiteral("设备名称："));
    chosen_.reset();
    shownKey_ = key;
    platform::KeyedTree& tree = *trees_.TreeView1;
    const bool isEquipment = key.startsWith(QLatin1Char('E'));
    if (isEquipment) {
        Label3->setText(QStringLiteral("设备名称：") + PickedEquipmentName(tree, key));
        if (!trees_.department().isEmpty()) {
            // The equipment code is the key without its leading E, so E0012 queries 设备编号 0012
            // within the current department.
            const db::Result<int> filled = app::FillGridRows(
                *MSFlexGrid1,
                {QStringLiteral("SELECT 名称, 数量, 单位, 存放地点, 保管人, 备注, ID, 资料类别"
                                " FROM 设备资料档案 WHERE 部门编号 = ? AND 设备编号 = ?"),
                 {trees_.department(), key.mid(1)}},
                [](platform::FlexGrid& grid, int row, const db::Rows& record) {
                    // The last two texts are swapped against the SELECT: field 7, the category,
                    // goes to column 7, and field 6, the ID, to the hidden column 8.
                    grid.setRowTexts(
                        row, {QString::number(row), record.text(0), QuantityText(record.value(1)), record.text(2),
                              record.text(3), record.text(4), record.text(5), record.text(7), record.text(6)});
                    // The box gets the quantity as stored, not as the list rounds it.
                    grid.setRowData(row, record.value(1));
                    return true;
                },
                WidenNamesToCategories());
            if (!filled)
                app::ShowSystemError(filled.error());
            setEditing(true);
        }
    } else {
        setEditing(false);
    }
    // An empty brush takes away the earlier mark, so one node at most stays coloured.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        (*it)->setBackground(0, QBrush());
    // A piece of equipment is marked with its list, sub-equipment or not; the
    // root or a category with categories or pieces under it empties the list.
    if (isEquipment || tree.childKeys(key).isEmpty()) {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key)
                (*it)->setBackground(0, QColor(0, 192, 192));
    } else {
        MSFlexGrid1->setRows(1);
    }
}

void frm设备资料档案::setEditing(bool on) {
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setEnabled(on);
}

QString frm设备资料档案::boxText(int index) const {
    // The edit returns its line breaks as a bare LF; WithCrLf converts them for storage.
    return index == 5 ? app::WithCrLf(Text1Remarks->toPlainText()) : Text1[index]->text();
}

void frm设备资料档案::setBoxText(int index, const QString& text) {
    if (index == 5)
        Text1Remarks->setPlainText(text);
    else
        Text1[index]->setText(text);
}

void frm设备资料档案::clearBoxes() {
    for (int i = 0; i < 6; ++i)
        setBoxText(i, QString());
}

void frm设备资料档案::MSFlexGrid1_Click() {
    const int clicked = MSFlexGrid1->row();
    if (MSFlexGrid1->rows() <= 1 || clicked < 1 || clicked >= MSFlexGrid1->rows())
        return;
    // The ID is read before the call below, and the row is taken from its answer rather than from
    // the click: saving through this window reads the list again, which can move the rows.
    const qint64 id = MSFlexGrid1->textMatrix(clicked, kIdColumn).toLongLong();
    const int row = RegisterRowToShow(*MSFlexGrid1, kIdColumn, id, chosen_, mode_.on(), *this);
    if (row <= 0)
        return;
    fillBoxes(row);
    chosen_ = id;
    typed_.markSaved();
}

void frm设备资料档案::fillBoxes(int row) {
    // Box i shows column i + 1, as column 0 holds the row number. That puts the rounded quantity
    // into box 1, which the stored value then replaces: 2.54 is listed as 2.5, and saving the box
    // unchanged must not turn it into 2.5.
    for (int i = 0; i < 6; ++i)
        setBoxText(i, MSFlexGrid1->textMatrix(row, i + 1));
    const QVariant quantity = MSFlexGrid1->rowData(row);
    Text1[1]->setText(quantity.isNull() ? QString() : quantity.toString());
    Combo1->setCurrentText(MSFlexGrid1->textMatrix(row, kCategoryColumn));
}

void frm设备资料档案::showChosen() {
    // Row 0 stands for nothing to show: no document chosen, an entry being added, or a chosen ID
    // that is no longer in the list. The boxes are emptied then.
    const int row = chosen_ && !mode_.on() ? RegisterListRow(*MSFlexGrid1, kIdColumn, *chosen_) : 0;
    if (row > 0) {
        fillBoxes(row);
    } else {
        clearBoxes();
        Combo1->setCurrentIndex(-1);
        Combo1->setCurrentText(QString());
    }
    typed_.markSaved();
}

// Works as a switch: the first press starts an entry, the second gives it up. chosen_ is kept
// while adding, which is what lets the second press return to the earlier document.
void frm设备资料档案::Command1_Click() {
    if (const QString refusal = trees_.newEntryRefusal(); !refusal.isEmpty()) {
        platform::MsgBox::plain(refusal);
        return;
    }
    if (mode_.on()) {
        // The new entry is given up: the boxes show the chosen row again, so
        // that 保存 does not write the entry over it.
        mode_.leave();
        showChosen();
        return;
    }
    // Typing in the chosen row is settled before the boxes are emptied for the new entry.
    if (!app::MayLeaveWork(*this))
        return;
    mode_.enter();
    clearBoxes();
    typed_.markSaved();
}

void frm设备资料档案::Command2_Click() { SaveDocument(); }

// Stores the boxes as a new row in add mode and over the chosen row otherwise. Returns true once
// the row is written; on each failure the typing stays in the boxes and still counts as unsaved.
bool frm设备资料档案::SaveDocument() {
    if (boxText(0).isEmpty()) {
        app::Inform(QStringLiteral("请输入资料名称!"));
        Text1[0]->setFocus();
        return false;
    }
    if (Combo1->currentText().isEmpty()) {
        app::Inform(QStringLiteral("请选择资料类别!"));
        return false;
    }
    // The tree read again after a department click selects no piece: a row
    // written now would belong to none.
    if (const QString refusal = trees_.newEntryRefusal(); !refusal.isEmpty()) {
        platform::MsgBox::plain(refusal);
        return false;
    }
    // Outside add mode a save needs a target row, and none is chosen after a delete or after
    // another piece was clicked.
    if (!mode_.on() && (MSFlexGrid1->rows() <= 1 || !chosen_)) {
        app::Inform(QStringLiteral("请先在列表中选择要修改的设备资料!"));
        return false;
    }
    // Stored as typed, blanks included.
    QVariantList values{trees_.department(), trees_.selectedEquipment(), boxText(0)};
    for (int i = 1; i < 6; ++i)
        values << app::TextOrNull(boxText(i));
    // Kept aside because LoadDocumentCategories empties the box further down.
    const QString category = Combo1->currentText();
    values << category;
    // Passing no ID writes a new row. The answer has three outcomes: an error, no ID when the row
    // to change no longer exists, or the ID of the row written.
    const db::Result<std::optional<qint64>> written = WriteRegisterRow(
        QStringLiteral("设备资料档案"), kColumns + QStringList{QStringLiteral("资料类别")}, values,
        mode_.on() ? std::nullopt : chosen_);
    if (!written) {
        app::ShowSystemError(written.error());
        return false;
    }
    // Read before the outcome is looked at, so a row deleted by someone else also disappears from
    // the list. This clears chosen_, so a further 保存 outside add mode asks for a choice first.
    LoadDocuments(trees_.TreeView1->selectedKey());
    if (!*written) {
        app::Inform(kDocumentGone);
        return false;
    }
    app::Inform(QStringLiteral("设备资料保存成功!"));
    mode_.leave();
    LoadDocumentCategories();
    // The panel still shows the entry just saved: it is the chosen row, its
    // category in the box again, so that a correction typed next is stored too.
    chosen_ = *written;
    Combo1->setCurrentText(category);
    // The row is looked up by ID, since the query has no ORDER BY and a new entry need not come
    // last.
    if (const int row = RegisterListRow(*MSFlexGrid1, kIdColumn, **written); row > 0) {
        MSFlexGrid1->setRow(row);
        MSFlexGrid1->setCol(1);
    }
    typed_.markSaved();
    return true;
}

void frm设备资料档案::Command3_Click() {
    // Does nothing while an entry is being added, since it has no row yet and chosen_ still names
    // the earlier document.
    if (mode_.on() || boxText(0).isEmpty() || !chosen_)
        return;
    if (!platform::MsgBox::question(QStringLiteral("您确认要删除名称为【") + boxText(0) +
                                    QStringLiteral("】的设备资料吗？")))
        return;
    // Deletes by ID alone. Zero rows affected is no error: someone else was faster, and the
    // message below says so.
    const db::Result<int> deleted = db::execute(QStringLiteral("DELETE FROM 设备资料档案 WHERE ID = ?"), {*chosen_});
    if (!deleted) {
        app::ShowSystemError(deleted.error());
        return;
    }
    clearBoxes();
    typed_.markSaved();
    app::Inform(*deleted == 0 ? QStringLiteral("该设备资料已被他人删除！") : QStringLiteral("设备资料删除成功!"));
    // Also clears chosen_, so neither 保存 nor 删除 can refer to the deleted ID again.
    LoadDocuments(trees_.TreeView1->selectedKey());
}

// Fills both category boxes from the values in use in the table, so a category leaves the lists
// with its last document. This empties Combo1; callers put back its text where needed and then
// call markSaved.
void frm设备资料档案::LoadDocumentCategories() {
    QStringList categories;
    const db::Status read = db::forEach(QStringLiteral("SELECT DISTINCT 资料类别 FROM 设备资料档案"), {},
                                        [&](const db::Rows& row) {
                                            if (!row.isNull(0))
                                                categories << row.text(0);
                                        });
    Combo1->clear();
    Combo1->setCurrentText(QString());
    Combo2->clear();
    Combo2->addItem(QStringLiteral("全部类别"));
    Combo1->addItems(categories);
    // Qt selects the first item when items are added to an empty combo box. Left that way, the
    // first category would appear as if the user had chosen it.
    Combo1->setCurrentIndex(-1);
    Combo1->setCurrentText(QString());
    Combo2->addItems(categories);
    Combo2->setCurrentIndex(0);
    // Reported last, so both boxes are in a usable state, with whatever was read, while the
    // message is open.
    if (!read)
        app::ShowSystemError(read.error());
}

}  // namespace equipment
