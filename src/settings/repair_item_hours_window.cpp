/*
 * Maintains repair items with their standard hours, grouped by category. Choosing a category in
 * the tree reads its items into the grid; choosing a grid row copies it into the boxes, from where
 * it is saved or deleted. categoryKey_ holds the category being worked on, and shownId_ the
 * database ID of the item in the boxes, or -1 when there is none. addMode_ decides whether
 * Command2_Click inserts or updates. Steps that would replace the boxes ask MayLeaveWork first,
 * and edits_.markSaved has to follow each time the code itself fills them.
 */
#include "settings/repair_item_hours_window.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/codes.h"
#include "app/conversions.h"
#include "app/prompts.h"
#include "app/user_scope.h"
#include "db/claim.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "settings/reference_routines.h"

namespace settings {

using app::CloseWindow;
using app::Inform;
using app::kAddCaption;
using app::NewButton;
using app::Prompt;
using app::ShowErrorCode;
using app::ShowErrorPlain;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;

namespace {

const QString kCancel = QStringLiteral("取消");
const QString kRootKey = QStringLiteral("Z");
// Seven bars make eight columns, one for each value of Col. The last has no heading and is hidden
// in Form_Load.
const QString kGridFormat = QStringLiteral(
    "序  |<项目编号          |<项目名称                  |>工时   |<开始日期        |<终止日期        |<备注              |");
const QColor kBand(231, 252, 254);
const QColor kEnded(255, 0, 0);

enum Col { kColNo = 0, kColCode, kColName, kColHours, kColStart, kColEnd, kColNote, kColLast };

// A category node's key is its code followed by H, so code 12 has the key "12H". The root key "Z"
// fails the test, which is how the root is told from a category.
bool isCategoryKey(const QString& key) { return key.endsWith(QLatin1Char('H')); }

}  // namespace

frm维修项目工时设置::frm维修项目工时设置(QWidget* parent) : app::ChildWindow(parent) {
    SetUp(QStringLiteral("frm维修项目工时设置"), QStringLiteral("维修项目工时设置"), 13200, 7800);

    const char* captions[8] = {"维修项目工时列表", "维修项目类别", "项目编号", "项目名称",
                               "工    时",         "开始日期",     "终止日期", "备    注"};
    for (int i = 0; i < 8; ++i) {
        Label1[i] = app::named<QLabel>(this, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(captions[i]));
    }
    ImageList1[0] = style()->standardIcon(QStyle::SP_DirIcon);
    ImageList1[1] = style()->standardIcon(QStyle::SP_FileIcon);

    TreeView1 = app::named<platform::KeyedTree>(this, QStringLiteral("TreeView1"));
    Check1 = app::named<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("显示已终止项目"));
    MSFlexGrid1 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    // The format string sets up the columns and headings; one row then leaves the heading alone,
    // so items start at row 1.
    MSFlexGrid1->setFormatString(kGridFormat);
    MSFlexGrid1->setRows(1);

    auto box = [this](const char* name) {
        auto* b = app::named<QLineEdit>(this, QString::fromUtf8(name));
        return b;
    };
    auto picker = [this](const char* name) {
        auto* b = app::named<QToolButton>(this, QString::fromUtf8(name));
        b->setText(QStringLiteral("…"));
        b->setFixedSize(Twips::toPixelsX(255), Twips::toPixelsY(300));
        return b;
    };
    Text1 = box("Text1");
    Text2 = box("Text2");
    Text4 = box("Text4");
    Text3 = box("Text3");
    Text3->setReadOnly(true);
    Command5 = picker("Command5");
    Text5 = box("Text5");
    Text5->setReadOnly(true);
    Command6 = picker("Command6");
    Text6 = box("Text6");
    // One calendar serves both date boxes. calendarBox_ remembers which of them it was opened for.
    MonthView1 = app::named<platform::MonthDropDown>(this, QStringLiteral("MonthView1"));
    MonthView1->setFixedSize(Twips::toPixelsX(3600), Twips::toPixelsY(2700));

    Command1 = NewButton(this, QStringLiteral("Command1"), kAddCaption);
    addMode_ = app::AddMode(Command1, kAddCaption, kCancel);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("保存"));
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("删除"));
    Command4 = NewButton(this, QStringLiteral("Command4"), QStringLiteral("退出"));
    // Nothing is shown yet, so there is nothing to save or delete. showRow enables both buttons,
    // add mode only the save button.
    Command2->setEnabled(false);
    Command3->setEnabled(false);

    auto withButton = [this](QLineEdit* edit, QToolButton* button) {
        auto* cell = new QWidget(this);
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(edit, 1);
        row->addWidget(button);
        return cell;
    };
    auto* left = new QVBoxLayout;
    left->addWidget(Label1[1]);
    left->addWidget(TreeView1, 1);
    auto* gridTitle = new QHBoxLayout;
    gridTitle->addWidget(Label1[0]);
    gridTitle->addStretch(1);
    gridTitle->addWidget(Check1);
    auto* boxes = new QGridLayout;
    boxes->addWidget(Label1[2], 0, 0);
    boxes->addWidget(Text1, 0, 1);
    boxes->addWidget(Label1[3], 0, 2);
    boxes->addWidget(Text2, 0, 3, 1, 3);
    boxes->addWidget(Label1[4], 1, 0);
    boxes->addWidget(Text4, 1, 1);
    boxes->addWidget(Label1[5], 1, 2);
    boxes->addWidget(withButton(Text3, Command5), 1, 3);
    boxes->addWidget(Label1[6], 1, 4);
    boxes->addWidget(withButton(Text5, Command6), 1, 5);
    boxes->addWidget(Label1[7], 2, 0);
    boxes->addWidget(Text6, 2, 1, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addLayout(gridTitle);
    right->addWidget(MSFlexGrid1, 1);
    right->addLayout(boxes);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);

    setTabOrder(MSFlexGrid1, Text1);
    // Each pair starts with the widget the pair before ended on. Keep that when adding a box, or
    // the chain breaks.
    for (auto [a, b] : {std::pair<QWidget*, QWidget*>{Text1, Text2},
                        {Text2, Text3},
                        {Text3, Text4},
                        {Text4, Text5},
                        {Text5, Text6},
                        {Text6, Command1},
                        {Command1, Command2},
                        {Command2, Command3},
                        {Command3, Command4}})
        setTabOrder(a, b);
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    // The read-only date boxes are watched too, since the calendar changes their text.
    edits_ = app::UnsavedEdits({Text1, Text2, Text4, Text3, Text5, Text6});
    // Showing ended items too is a condition of the list.
    NotWork({Check1});
    wire();
}

void frm维修项目工时设置::wire() {
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QToolButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QToolButton::clicked, this, [this] { Command6_Click(); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
}

// Selects the whole code or name when its box gets the focus. The selection waits for the next
// turn of the event loop, because the mouse press that brought the focus would otherwise place the
// cursor and undo it. The event itself still goes on to the base class.
bool frm维修项目工时设置::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == Text1 || watched == Text2)) {
        auto* box = static_cast<QLineEdit*>(watched);
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    return app::ChildWindow::eventFilter(watched, event);
}

void frm维修项目工时设置::Form_Load() {
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    MSFlexGrid1->setColWidth(kColLast, 0);
    LoadItemCategoryTree();
}

// Builds the tree and opens the first category, so the window starts with a list. With no
// categories the root is taken, and no items are read. A failed read returns before the tree is
// touched.
void frm维修项目工时设置::LoadItemCategoryTree() {
    struct Category {
        QString code;
        QString name;
    };
    QList<Category> categories;
    const db::Status read = db::forEach(QStringLiteral("SELECT 编号, 名称 FROM 维修项目类别"), {},
                                        [&categories](const db::Rows& row) {
                                            categories.append({row.text(0), row.text(1)});
                                        });
    if (!read)
        return ShowErrorPlain(read.error());
    // Shorter codes first, then by code, then by name.
    std::stable_sort(categories.begin(), categories.end(), [](const Category& a, const Category& b) {
        // The name decides only between equal codes; otherwise CodeLess alone sets the order.
        if (a.code != b.code)
            return app::CodeLess(a.code, b.code);
        return a.name < b.name;
    });
    TreeView1->clear();
    TreeView1->addNode(kRootKey, QString(), QStringLiteral("维修项目类别"), ImageList1[0]);
    for (const Category& c : categories)
        TreeView1->addNode(c.code + QLatin1Char('H'), kRootKey, c.code + QLatin1Char(' ') + c.name, ImageList1[1]);
    TreeView1->setExpanded(kRootKey, true);
    const QStringList first = TreeView1->childKeys(kRootKey);
    const QString key = first.isEmpty() ? kRootKey : first.first();
    TreeView1_NodeClick(key);
    TreeView1->selectNode(key);
}

// Puts the boxes into the state of no item: no ID, and a code that can be typed. Marking them
// saved at the end keeps the emptying itself from counting as an edit.
void frm维修项目工时设置::ClearTextBoxes() {
    // A calendar left open would pick a day into the next item's box.
    MonthView1->hide();
    for (QLineEdit* b : {Text1, Text2, Text4, Text3, Text5, Text6})
        b->clear();
    shownId_ = -1;
    Text1->setReadOnly(false);
    edits_.markSaved();
}

QString frm维修项目工时设置::UnsavedWork() const { return edits_.any() ? QStringLiteral("维修项目") : QString(); }

// Command2_Click reports nothing back, so success is read from edits_: each of its early returns
// leaves the edits unsaved, and the answer is then false.
bool frm维修项目工时设置::SaveUnsavedWork() {
    Command2_Click();
    return !edits_.any();
}

void frm维修项目工时设置::DropUnsavedWork() {
    // A new entry has no row to go back to, and neither has an item that is no longer listed; both
    // end in empty boxes. Otherwise the grid row still holds the values last read or saved.
    const int row = addMode_.on() ? -1 : rowOfId(shownId_);
    if (row >= 1)
        showRow(row);
    else
        ClearTextBoxes();
}

// Selects the row over its full width: the current cell goes to column 0 first, then the selection
// is stretched to the last column.
void frm维修项目工时设置::highlight(int row) {
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
}

// Used both when a category is read and after a save, so a saved row looks like a freshly read
// one. Number and code are left to the caller, because they are set once when the row is made.
void frm维修项目工时设置::fillRow(int row, const QString& name, const QString& hours, const QVariant& start,
                                  const QVariant& end, const QString& note) {
    FlexGrid& g = *MSFlexGrid1;
    g.setTextMatrix(row, kColName, name);
    g.setTextMatrix(row, kColHours, hours);
    g.setTextMatrix(row, kColStart, app::DateText(start));
    g.setTextMatrix(row, kColEnd, app::DateText(end));
    // The default colour is set explicitly, or a row whose end date was removed would stay red.
    g.setCellForeColor(row, kColEnd, g.textMatrix(row, kColEnd).isEmpty() ? QColor() : kEnded);
    g.setTextMatrix(row, kColNote, note);
}

// Starts at 1 to pass over the heading. A result of -1 means the item is not in the present list,
// so callers test for a row of at least 1.
int frm维修项目工时设置::rowOfId(qint64 id) const {
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        if (MSFlexGrid1->rowData(r).toLongLong() == id)
            return r;
    return -1;
}

// Also serves as the reload of the list. The question about unsaved work comes first, while
// categoryKey_ and the boxes still belong to the old category.
void frm维修项目工时设置::TreeView1_NodeClick(const QString& key) {
    if (!app::MayLeaveWork(*this)) {
        // The tree goes back to the category whose item holds the work.
        TreeView1->selectNode(categoryKey_);
        return;
    }
    // Stored before the root test on purpose: with the root chosen, Command2_Click finds no
    // category key and refuses to save.
    categoryKey_ = key;
    ClearTextBoxes();
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    addMode_.leave();
    if (!isCategoryKey(key))
        return;
    // Takes the H off again: "12H" gives the code 12 for the query.
    const QString category = key.chopped(1);
    QString sql = QStringLiteral(
        "SELECT ID, 编号, 名称, 工时, 设置日期, 终止日期, 备注 FROM 维修项目工时设置"
        " WHERE 类别编号 = ?");
    // An item counts as ended as soon as it has an end date, whatever day that is.
    if (!Check1->isChecked())
        sql += QStringLiteral(" AND 终止日期 IS NULL");
    struct Item {
        qint64 id;
        QString code;
        QString name;
        QString hours;
        QVariant start;
        QVariant end;
        QString note;
    };
    QList<Item> items;
    const db::Status read = db::forEach(sql, {category}, [&items](const db::Rows& row) {
        // Hours are listed with two decimals, the same form Command2_Click writes back after a
        // save.
        items.append({row.toInt(0), row.text(1), row.text(2), app::FormatFixed(row.value(3), 2), row.value(4),
                      row.value(5), row.text(6)});
    });
    if (!read)
        return ShowErrorCode(read.error());
    app::SortByCode(items, [](const Item& i) { return i.code; });

    FlexGrid& g = *MSFlexGrid1;
    g.setRedraw(false);
    g.setRows(1);
    for (const Item& item : items) {
        // The old row count is the index of the new row. With only the heading there it is 1,
        // which is also the number shown to the user.
        const int r = g.rows();
        g.setRows(r + 1);
        g.setRowData(r, item.id);
        g.setTextMatrix(r, kColNo, QString::number(r));
        g.setTextMatrix(r, kColCode, item.code);
        fillRow(r, item.name, item.hours, item.start, item.end, item.note);
        platform::BandRow(g, r, kColCode, kColNote, kBand);
    }
    g.setRedraw(true);
    if (items.isEmpty())
        return;
    // The first item is opened the same way as by a click. The boxes were emptied and marked saved
    // above, so there is no work left to ask about.
    highlight(1);
    MSFlexGrid1_Click();
}

void frm维修项目工时设置::Check1_Click() {
    if (!app::MayLeaveWork(*this)) {
        const QSignalBlocker quiet(Check1);
        // The box has already changed when clicked arrives, so a refusal turns it back to match
        // the list.
        Check1->setChecked(!Check1->isChecked());
        return;
    }
    const QString key = TreeView1->selectedKey();
    // Reading the category again applies the new condition. The work was settled above, so its own
    // question finds none.
    if (!key.isEmpty())
        TreeView1_NodeClick(key);
}

void frm维修项目工时设置::MSFlexGrid1_Click() {
    if (MSFlexGrid1->rows() <= 1 || MSFlexGrid1->row() < 1)
        return;
    // The row is read before the question, because saving from there highlights the saved item's
    // row and would lose the one clicked.
    const int row = MSFlexGrid1->row();
    if (!app::MayLeaveWork(*this)) {
        // The list goes back to the item whose work stays.
        if (const int shown = rowOfId(shownId_); shown >= 1)
            highlight(shown);
        return;
    }
    showRow(row);
}

// Copies a grid row into the boxes without asking, so callers settle unsaved work beforehand.
// ClearTextBoxes has to run first: it resets shownId_ and unlocks the code box, both of which are
// set anew below.
void frm维修项目工时设置::showRow(int row) {
    const FlexGrid& g = *MSFlexGrid1;
    ClearTextBoxes();
    addMode_.leave();
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    Text1->setText(g.textMatrix(row, kColCode));
    Text2->setText(g.textMatrix(row, kColName));
    Text4->setText(g.textMatrix(row, kColHours));
    Text3->setText(g.textMatrix(row, kColStart));
    Text5->setText(g.textMatrix(row, kColEnd));
    Text6->setText(g.textMatrix(row, kColNote));
    // Save and delete act on this item: its code is not retyped while it is shown.
    shownId_ = g.rowData(row).toLongLong();
    Text1->setReadOnly(true);
    highlight(row);
    edits_.markSaved();
}

void frm维修项目工时设置::Command1_Click() {
    // Leaving add mode is the user's own word on the new entry: only 新增
    // over unsaved work asks.
    const bool adding = addMode_.on();
    if (!adding && !app::MayLeaveWork(*this))
        return;
    if (!adding) {
        ClearTextBoxes();
        addMode_.enter();
        Command2->setEnabled(true);
        Command3->setEnabled(false);
        // Today is the suggested start date. It is marked saved right after, so an entry the user
        // has not touched asks no question.
        Text3->setText(app::DayText(platform::Clock::today()));
        edits_.markSaved();
        Text1->setFocus();
        return;
    }
    addMode_.leave();
    // Cancelling returns to the item that is current in the grid, which also replaces what was
    // typed.
    if (MSFlexGrid1->rows() > 1 && MSFlexGrid1->row() >= 1) {
        showRow(MSFlexGrid1->row());
    } else {
        Command2->setEnabled(false);
        // What the boxes keep is no entry any more: nothing asks about it.
        edits_.markSaved();
    }
}

// Checks the boxes, then inserts or updates, then brings grid and boxes in line with what was
// stored. Any return before the end leaves add mode and the edits as they were, so the user can
// correct the entry and save again.
void frm维修项目工时设置::Command2_Click() {
    const QString key = categoryKey_;
    if (!isCategoryKey(key))
        return Prompt(QStringLiteral("请选择维修项目对应类别！"));
    const struct {
        QLineEdit* box;
        const char* message;
    } required[] = {
        {Text1, "维修项目编号不能为空，请输入编号！"},
        {Text2, "维修项目名称不能为空，请输入名称！"},
        {Text3, "开始日期不能为空，请输入开始日期！"},
        {Text4, "工时不能为空，请输入工时！"},
    };
    for (const auto& r : required) {
        // Blanks alone count as empty. The first box that fails gets the message and the focus,
        // and later ones are not looked at.
        if (r.box->text().trimmed().isEmpty()) {
            Prompt(QString::fromUtf8(r.message));
            r.box->setFocus();
            return;
        }
    }
    // Hours that are no number are refused rather than stored as 0.
    const std::optional<qint64> hours = app::ReadScaled(Text4->text(), 2);
    if (!hours) {
        Prompt(QStringLiteral("工时必须是数字，请重新输入工时！"));
        Text4->setFocus();
        return;
    }
    const QString category = key.chopped(1);
    const QString code = Text1->text().trimmed();
    const QString name = Text2->text().trimmed();
    const QVariant start = app::DateOrNull(Text3->text().trimmed());
    const QVariant end = app::DateOrNull(Text5->text().trimmed());
    const QString note = Text6->text().trimmed();
    // The order matches the column lists of both the insert and the update, so a new column has to
    // go into all three. The code is not among them: an update leaves it unchanged.
    const QVariantList values{name, double(*hours) / 100, start, end, app::TextOrNull(note), category};

    int row = -1;
    if (addMode_.on()) {
        db::Result<std::optional<qint64>> id = db::InsertNew(
            {QStringLiteral("维修项目工时设置"),
             QStringLiteral("编号"),
             code,
             {QStringLiteral("名称"), QStringLiteral("工时"), QStringLiteral("设置日期"), QStringLiteral("终止日期"),
              QStringLiteral("备注"), QStringLiteral("类别编号")},
             values});
        if (!id)
            return ShowErrorPlain(id.error());
        // No error but no ID either means the code is already taken. The focus goes back to the
        // code box and add mode stays on.
        if (!*id) {
            Prompt(QStringLiteral("已存在相同编号的维修项目，请重新设置维修项目编号！"));
            Text1->setFocus();
            return;
        }
        // The new item goes to the bottom; the list is sorted again on the next category click.
        FlexGrid& g = *MSFlexGrid1;
        row = g.rows();
        g.setRows(row + 1);
        g.setRowData(row, **id);
        g.setTextMatrix(row, kColNo, QString::number(row));
        g.setTextMatrix(row, kColCode, code);
        platform::BandRow(g, row, kColCode, kColNote, kBand);
        // From here on the boxes show a stored item, so the next save updates it instead of
        // inserting it again.
        shownId_ = **id;
    } else {
        if (shownId_ < 0)
            return Prompt(kRecordGone);
        db::Result<int> changed = db::execute(
            QStringLiteral("UPDATE 维修项目工时设置 SET 名称 = ?, 工时 = ?, 设置日期 = ?, 终止日期 = ?, 备注 = ?,"
                           " 类别编号 = ? WHERE ID = ?"),
            values + QVariantList{shownId_});
        if (!changed)
            return ShowErrorPlain(changed.error());
        // An update that reaches no row means the item was deleted meanwhile. The typed values
        // stay in the boxes.
        if (*changed == 0)
            return Prompt(kRecordGone);
        row = rowOfId(shownId_);
    }
    // The hours as stored, to two decimals.
    Text4->setText(app::FormatScaled(*hours, 2));
    // Without a row in the list only the boxes are brought up to date. An item just given an end
    // date keeps its row until the next read, even while ended items are not shown.
    if (row >= 1) {
        fillRow(row, name, Text4->text(), start, end, note);
        highlight(row);
    }
    addMode_.leave();
    Command3->setEnabled(true);
    Text1->setReadOnly(true);
    // Follows the rewriting of the hours box, so that change of text does not count as an edit.
    edits_.markSaved();
}

// Deletes by shownId_, not by the code in the box, and only after a clear yes. With no stored item
// in the boxes it does nothing.
void frm维修项目工时设置::Command3_Click() {
    if (shownId_ < 0)
        return;
    if (MsgBox::show(QStringLiteral("确定要删除编号为 ［") + Text1->text() + QStringLiteral("］ 的维修项目吗？"),
                     platform::MsgButtons::YesNo, platform::MsgIcon::Information,
                     QStringLiteral("提示")) != platform::MsgAnswer::Yes)
        return;
    db::Result<int> deleted = db::execute(QStringLiteral("DELETE FROM 维修项目工时设置 WHERE ID = ?"), {shownId_});
    // Only an error stops here. If no row was deleted because the item was already gone, it still
    // leaves the list.
    if (!deleted)
        return ShowErrorPlain(deleted.error());
    FlexGrid& g = *MSFlexGrid1;
    const int row = rowOfId(shownId_);
    if (row >= 1) {
        // Two rows are the heading and the last item, so going back to one row empties the list.
        if (g.rows() == 2) {
            g.setRows(1);
        } else {
            g.removeItem(row);
            // Rows after the gap move up and need new numbers and bands. After removing row 3 of
            // five items, the former 4 and 5 become 3 and 4; the rows before stay as they are.
            for (int r = row; r < g.rows(); ++r) {
                g.setTextMatrix(r, kColNo, QString::number(r));
                platform::BandRow(g, r, kColCode, kColNote, kBand);
            }
        }
    }
    // With the ID gone, neither a second delete nor a save can reach the deleted item.
    shownId_ = -1;
    Text1->setReadOnly(false);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
}

void frm维修项目工时设置::Command4_Click() { CloseWindow(this); }

// Remembers the box for MonthView1_DateClick and opens the calendar on the date it holds, or on
// today when it holds none.
void frm维修项目工时设置::openCalendar(QLineEdit* box, bool rightAligned) {
    calendarBox_ = box;
    MonthView1->toggleUnder(box, app::DateOfText(box->text()).value_or(platform::Clock::today()),
                            rightAligned ? Qt::AlignRight : Qt::AlignLeft);
}

void frm维修项目工时设置::Command5_Click() { openCalendar(Text3, false); }

void frm维修项目工时设置::Command6_Click() { openCalendar(Text5, true); }

// Writes the day into the box the calendar was opened for, then compares the two dates. A start on
// the 10th with an end on the 1st of the same month brings the message and leaves the calendar
// open for another pick. Equal dates pass, and with one box empty nothing is compared.
void frm维修项目工时设置::MonthView1_DateClick(const QDate& date) {
    if (!calendarBox_)
        return;
    calendarBox_->setText(app::DayText(date));
    const std::optional<QDate> start = app::DateOfText(Text3->text());
    const std::optional<QDate> end = app::DateOfText(Text5->text());
    if (start && end && *start > *end) {
        Inform(QStringLiteral("终止日期不能小于开始日期,请重新设置终止日期!"));
        return;
    }
    MonthView1->hide();
}

}  // namespace settings
