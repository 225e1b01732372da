/*
 * Maintains the tree of equipment categories: a click shows a category in the boxes, while adding,
 * saving and deleting act on the selected node. shown_ keeps the name and description behind each
 * key, so a click needs no database read. adding_ decides whether the boxes hold a new category or
 * the shown one, edits_ tells typing from loaded text, and shownKey_ is the node returned to when
 * typing is dropped. After a successful write the whole tree is read again.
 */
#include "equipment/ledger/category_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/codes.h"
#include "app/line_breaks.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "equipment/ledger/category_store.h"
#include "equipment/ledger/ledger_images.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace equipment {

using app::named;
using platform::MsgBox;

namespace {

const QString kRootKey = QStringLiteral("ROOT");
const QString kCodeChanged = QStringLiteral("设备分类编号不能修改，保存失败！");

// Trimming lets a parent reference find its category even if only one of the two is padded with
// blanks. The prefix keeps codes apart from the root's key: a category coded "ROOT" becomes
// "SROOT".
QString CategoryKey(const QString& code) { return QLatin1Char('S') + code.trimmed(); }

}  // namespace

frm设备设施类别::frm设备设施类别(QWidget* parent) : app::ChildWindow(parent) {
    SetUp(QStringLiteral("frm设备设施类别"), QStringLiteral("设备、设施类别"), 8400, 6000);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    TreeView1 = named<platform::KeyedTree>(this, QStringLiteral("TreeView1"));
    TreeView1->setMinimumWidth(platform::Twips::toPixelsX(3600));
    body->addWidget(TreeView1, 1);

    auto* right = new QVBoxLayout;
    auto* boxes = new QGridLayout;
    Text1 = named<QLineEdit>(this, QStringLiteral("Text1"));
    Text2 = named<QLineEdit>(this, QStringLiteral("Text2"));
    Text3 = named<QPlainTextEdit>(this, QStringLiteral("Text3"));
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QString captions[] = {QStringLiteral("类别编号"), QStringLiteral("类别名称"), QStringLiteral("说    明")};
    QWidget* fields[] = {Text1, Text2, Text3};
    for (int i = 0; i < 3; ++i) {
        auto* caption = named<QLabel>(this, QStringLiteral("Label1(%1)").arg(i), captions[i]);
        caption->setBuddy(fields[i]);
        boxes->addWidget(caption, i, 0, i == 2 ? Qt::AlignTop : Qt::Alignment());
        boxes->addWidget(fields[i], i, 1);
    }
    boxes->setRowStretch(2, 1);
    right->addLayout(boxes, 1);
    Label2 = named<QLabel>(this, QStringLiteral("Label2"),
                           QStringLiteral("说明：设备、设施类别设置为多级设置，设置子类别时请选择上级类别。"));
    Label2->setWordWrap(true);
    right->addWidget(Label2);
    auto* buttons = new QHBoxLayout;
    Command1 = app::NewButton(this, QStringLiteral("Command1"), QStringLiteral("添加"));
    Command2 = app::NewButton(this, QStringLiteral("Command2"), QStringLiteral("保存"));
    Command3 = app::NewButton(this, QStringLiteral("Command3"), QStringLiteral("删除"));
    Command4 = app::NewButton(this, QStringLiteral("Command4"), QStringLiteral("退出"));
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        buttons->addWidget(b);
    right->addLayout(buttons);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);

    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostAndClock);
    layout->addWidget(StatusBar1);
    // adding_ and edits_ work on the button and the boxes, so they are set up only once those
    // exist.
    adding_ = app::AddMode(Command1, QStringLiteral("添加"), QStringLiteral("取消添加"));
    edits_ = app::UnsavedEdits({Text1, Text2, Text3});
    wire();
}

frm设备设施类别::~frm设备设施类别() = default;

void frm设备设施类别::wire() {
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { SaveCategory(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
}

void frm设备设施类别::Form_Load() {
    StatusBar1->showLogin();
    LoadCategoryTree();
    selectRoot();
}

// Showing the root also empties the boxes, because its key lacks the "S" of a category.
void frm设备设施类别::selectRoot() {
    TreeView1->setExpanded(kRootKey, true);
    TreeView1->selectNode(kRootKey);
    showNode(kRootKey);
}

// The empty boxes are marked as saved, otherwise clearing them would itself count as unsaved work.
void frm设备设施类别::TextCls() {
    Text1->clear();
    Text2->clear();
    Text3->clear();
    edits_.markSaved();
}

QString frm设备设施类别::UnsavedWork() const { return edits_.any() ? QStringLiteral("设备设施类别") : QString(); }

bool frm设备设施类别::SaveUnsavedWork() { return SaveCategory(); }

// shownKey_ is the node last shown or, while adding, the parent last clicked; the boxes go back to
// that node's loaded values.
void frm设备设施类别::DropUnsavedWork() {
    adding_.leave();
    TreeView1->selectNode(shownKey_);
    showNode(shownKey_);
}

void frm设备设施类别::LoadCategoryTree() {
    TreeView1->clear();
    // Emptied together with the tree, so that no entry outlives its node.
    shown_.clear();
    // The root goes in before the read, so Form_Load can select it even when the read fails.
    TreeView1->addNode(kRootKey, QString(), QStringLiteral("类别索引"), LedgerImage(kRootPicture));
    const db::Result<QList<CategoryRow>> rows = ReadCategories();
    if (!rows) {
        app::ShowSystemError(rows.error());
        return;
    }
    // Depends on ReadCategories giving lower levels first. A category that is left out takes its
    // descendants with it, as they then miss their parent too.
    for (const CategoryRow& c : *rows) {
        const QString key = CategoryKey(c.code);
        const QString parent = c.topLevel ? kRootKey : CategoryKey(c.parent);
        // A category under a missing parent (or one met again) has no place in the tree.
        if (TreeView1->contains(key) || !TreeView1->contains(parent))
            continue;
        TreeView1->addNode(key, parent, c.code + QLatin1Char(' ') + c.name, LedgerImage(kCategoryPicture));
        shown_.insert(key, {c.name, c.description});
    }
}

void frm设备设施类别::TreeView1_NodeClick(const QString& key) {
    // While adding, a click chooses the parent: what is typed is the new
    // category's, and no other category's values come into its boxes.
    if (adding_.on()) {
        // SaveCategory takes the parent from the tree's selection; the key noted here serves
        // DropUnsavedWork.
        shownKey_ = key;
        return;
    }
    if (edits_.any()) {
        // The category clicked again keeps its typing.
        if (key == shownKey_)
            return;
        // Until the question is answered the tree shows the category typed over.
        TreeView1->selectNode(shownKey_);
        if (!app::MayLeaveWork(*this))
            return;
        // If the typing was saved on the way, SaveCategory has rebuilt the tree and selected the
        // saved category, so the clicked node has to be selected again.
        TreeView1->selectNode(key);
    }
    showNode(key);
}

// Fills the boxes from shown_ and makes the node the current one. A key without the "S", the
// root's or an empty one, clears them instead.
void frm设备设施类别::showNode(const QString& key) {
    shownKey_ = key;
    if (!key.startsWith(QLatin1Char('S'))) {
        TextCls();
        return;
    }
    const Shown shown = shown_.value(key);
    Text1->setText(key.mid(1));
    Text2->setText(shown.name);
    Text3->setPlainText(shown.description);
    // Comes after the boxes are filled, so that the loaded text becomes the state against which
    // typing is measured.
    edits_.markSaved();
}

// The one button both begins and cancels adding, depending on adding_.
void frm设备设施类别::Command1_Click() {
    if (!adding_.on()) {
        // Asked before add mode begins: should the pending typing be saved, SaveCategory must
        // still see change mode and rename the shown category, not add a new one.
        if (!app::MayLeaveWork(*this))
            return;
        adding_.enter();
        TextCls();
        Text1->setEnabled(true);
        Text1->setFocus();
        return;
    }
    TextCls();
    adding_.leave();
    // The selection may have moved while a parent was being chosen, so the node selected now is
    // shown, not the one from before adding.
    showNode(TreeView1->selectedKey());
}

// Checks the boxes, writes, then reloads the tree and shows the saved category. A refusal returns
// false before the mode or the boxes are touched, so the user can correct the typing and save
// again.
bool frm设备设施类别::SaveCategory() {
    if (Text1->text().isEmpty()) {
        MsgBox::plain(QStringLiteral("类别编号不能为空，请输入！"));
        return false;
    }
    if (Text2->text().isEmpty()) {
        MsgBox::plain(QStringLiteral("类别名称不能为空，请输入！"));
        return false;
    }
    // No selection counts as the root: a new category then goes to the top, while a change is
    // refused.
    const QString selected = TreeView1->selectedKey().isEmpty() ? kRootKey : TreeView1->selectedKey();
    const bool underRoot = !selected.startsWith(QLatin1Char('S'));
    const QString code = Text1->text();
    const QString name = Text2->text();
    const QString description = app::WithCrLf(Text3->toPlainText());
    // Takes the outcome of either branch, so that a database error from both is shown in one place
    // below.
    db::Result<CategorySave> saved = CategorySave::Saved;
    if (adding_.on()) {
        // Trees and lists show a category as its code, a blank and its name.
        if (app::CodeHoldsBlank(code)) {
            MsgBox::plain(QStringLiteral("类别编号不能含有空格，请重新输入！"));
            return false;
        }
        qint64 level = 0;
        if (!underRoot) {
            // The level is read from the database and not from the tree, which also reveals a
            // parent deleted since the tree was loaded.
            const db::Result<std::optional<qint64>> parentLevel = CategoryLevel(selected.mid(1));
            if (!parentLevel) {
                MsgBox::plain(parentLevel.error().description);
                return false;
            }
            if (!parentLevel->has_value()) {
                MsgBox::plain(QStringLiteral("上级类别已被删除，保存失败！"));
                return false;
            }
            // A parent at level 2 puts the new category at level 3; directly under the root it
            // keeps 0.
            level = **parentLevel + 1;
        }
        saved = AddCategory(code, name, underRoot ? QString() : selected.mid(1), level, description);
        // The value may be looked at only when there is no error; an error passes on to the common
        // check below.
        if (saved && *saved == CategorySave::CodeTaken) {
            MsgBox::plain(QStringLiteral("编号已经存在，请输入新的编号"));
            return false;
        }
    } else {
        // Only the clicked category is written: a typed code naming another
        // one would overwrite it and could make it its own ancestor.
        if (underRoot || code != selected.mid(1)) {
            MsgBox::plain(kCodeChanged);
            return false;
        }
        saved = RenameCategory(code, name, description);
        if (saved && *saved == CategorySave::Gone) {
            MsgBox::plain(kCodeChanged);
            return false;
        }
    }
    if (!saved) {
        MsgBox::plain(saved.error().description);
        return false;
    }
    // Add mode ends only after the write has succeeded, so a taken code can be replaced and saved
    // as a new category.
    if (adding_.on())
        adding_.leave();
    LoadCategoryTree();
    TreeView1->setExpanded(kRootKey, true);
    // The rebuilt tree has new nodes, so the saved category is found again by its code. showNode
    // then marks the boxes as saved; without it the typing would still count as unsaved.
    for (const QString& k : TreeView1->keys())
        if (k.startsWith(QLatin1Char('S')) && k.mid(1) == code) {
            TreeView1->ensureNodeVisible(k);
            TreeView1->selectNode(k);
            showNode(k);
        }
    return true;
}

void frm设备设施类别::Command3_Click() {
    const QString key = TreeView1->selectedKey();
    // The root and an empty selection are passed over silently, as neither is a category.
    if (!key.startsWith(QLatin1Char('S')))
        return;
    // Children are judged by the tree as last loaded, not by a fresh read.
    if (!TreeView1->childKeys(key).isEmpty()) {
        MsgBox::plain(QStringLiteral("该设备类别下存在子类别，不能删除！"));
        return;
    }
    if (!MsgBox::question(QStringLiteral("您确定要删除该设备、设施类别吗？"), QStringLiteral("提示"),
                          platform::MsgIcon::Exclamation))
        return;
    const db::Status deleted = DeleteCategory(key.mid(1));
    if (!deleted) {
        app::ShowSystemError(deleted.error());
        return;
    }
    LoadCategoryTree();
    TextCls();
    // 添加, 保存 and 删除 act on the selected node: the root takes the place of the deleted one.
    selectRoot();
}

}  // namespace equipment
