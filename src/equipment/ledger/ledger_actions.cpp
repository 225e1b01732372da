// 设备台账: choosing a department and a node, adding and showing a record,
// deleting, scrapping and undoing a scrap.
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/conversions.h"
#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "app/user_scope.h"
#include "equipment/ledger/equipment_store.h"
#include "equipment/ledger/ledger_images.h"
#include "equipment/ledger/ledger_tree.h"
#include "equipment/ledger/ledger_window.h"
#include "equipment/ledger/record_dialog.h"
#include "platform/clock.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/wait_cursor.h"

namespace equipment {

using platform::MsgBox;

namespace {

const QString kPermission = QStringLiteral("设备台账");
const QString kCopied = QStringLiteral("已复制");
// A piece deleted by another user meanwhile.
const QString kGone = QStringLiteral(" 设备已被他人删除，本次操作未保存！");
const QString kGoneBelow = QStringLiteral(" 设备或其下属设备已被他人删除，本次操作未保存！");
constexpr int kCopyPanel = 7;

bool IsPiece(const QString& key) { return key.startsWith(QLatin1Char('S')); }

}  // namespace

void frm设备台账::Form_Load() {
    const app::LoginContext& login = app::Login();
    StatusBar1->showLogin();
    StatusBar1->setPanelText(4, login.CurrentDeptName + login.CurrentDeptCode);
    StatusBar1->setPanelText(6, login.CurrentPostName + login.CurrentPostCode);
    DTPicker1->setDate(platform::Clock::today());
    LoadDepartmentTree();
    const QString own = QLatin1Char('$') + login.CurrentDeptCode;
    if (TreeView2->contains(own)) {
        TreeView2->ensureNodeVisible(own);
        TreeView2->selectNode(own);
        TreeView2_NodeClick(own);
    }
    Text1->clear();
    Text2->clear();
    categoryCode_.clear();
    pieceCode_.clear();
    AllDepartmentsAllowed = false;
}

void frm设备台账::LoadDepartmentTree() {
    TreeView2->clear();
    const db::Status loaded = app::LoadDepartmentTree(
        *TreeView2, Departments, app::DepartmentsByPosition,
        {LedgerImage(kTopDepartmentPicture), LedgerImage(kDepartmentPicture)});
    if (!loaded)
        app::ShowSystemError(loaded.error());
}

QString frm设备台账::selectedDepartment() const { return TreeView2->selectedKey().mid(1); }

std::optional<bool> frm设备台账::allDepartments() {
    const db::Result<bool> allowed = app::HasSpecialPermission(kPermission);
    if (!allowed) {
        app::ShowSystemError(allowed.error());
        return std::nullopt;
    }
    return *allowed;
}

void frm设备台账::setScrapCaption(bool undo) {
    undoScrap_ = undo;
    Command4->setText(undo ? QStringLiteral("撤销报废") : QStringLiteral("报废"));
}

void frm设备台账::TreeView2_NodeClick(const QString& key) {
    const std::optional<bool> allowed = allDepartments();
    if (!allowed)
        return;
    const QString department = key.mid(1);
    if (!*allowed && department != app::Login().CurrentDeptCode) {
        MsgBox::plain(QStringLiteral("对不起，您没有权限操作非本部门的设备信息！"));
        return;
    }
    platform::WaitCursor wait;
    // Read everything first: a failed read leaves the tree as it was.
    const db::Result<QList<CategoryRow>> categories = ReadCategories();
    if (!categories) {
        app::ShowSystemError(categories.error());
        return;
    }
    const db::Result<QList<LedgerEquipment>> pieces = ReadDepartmentEquipment(department);
    if (!pieces) {
        app::ShowSystemError(pieces.error());
        return;
    }
    Text3->setText(TreeView2->text(key));
    shownDepartment_ = department;
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        b->setEnabled(false);
    setScrapCaption(false);
    Frame1->hide();
    FillLedgerTree(*TreeView1, *categories, *pieces);
}

void frm设备台账::TreeView1_NodeClick(const QString& key) {
    const std::optional<bool> allowed = allDepartments();
    if (!allowed)
        return;
    AllDepartmentsAllowed = *allowed;
    // The test is of the department selected on the left, not of the one shown.
    if (!AllDepartmentsAllowed && selectedDepartment() != app::Login().CurrentDeptCode)
        return;
    Frame1->hide();
    if (key == kLedgerRoot || key.isEmpty())
        return;
    if (!IsPiece(key)) {
        Text1->setText(TreeView1->text(key));
        categoryCode_ = key.mid(1);
        Text2->clear();
        pieceCode_.clear();
        for (QPushButton* b : {Command1, Command2, Command3, Command4})
            b->setEnabled(true);
        return;
    }
    const QString parent = TreeView1->parentKey(key);
    SelectedParentCode = IsPiece(parent) ? parent.mid(1) : QString();
    QString category = parent;
    while (IsPiece(category))
        category = TreeView1->parentKey(category);
    Text1->setText(TreeView1->text(category));
    categoryCode_ = category.mid(1);
    Text2->setText(TreeView1->text(key));
    pieceCode_ = key.mid(1);
    const bool scrapped = TreeView1->textColor(key) == QColor(255, 0, 0);
    Command1->setEnabled(!scrapped);
    setScrapCaption(scrapped);
    for (QPushButton* b : {Command2, Command3, Command4, Command8})
        b->setEnabled(true);
}

void frm设备台账::EditEquipmentRecord(bool adding) {
    const QString selected = TreeView1->selectedKey();
    EquipmentHandOver handOver;
    handOver.adding = adding;
    handOver.code = selected.mid(1);
    handOver.categoryText = Text1->text();
    handOver.categoryCode = categoryCode_;
    handOver.parentText = Text2->text();
    handOver.parentCode = adding ? pieceCode_ : SelectedParentCode;
    handOver.department = shownDepartment_;
    const std::optional<EquipmentOutcome> outcome = frm设备信息::EditEquipmentRecord(handOver, this);
    if (!outcome)
        return;
    const QString text = outcome->code + QLatin1Char(' ') + outcome->name;
    switch (outcome->kind) {
    case EquipmentOutcome::Kind::Added:
        if (handOver.parentCode.isEmpty())
            TreeView1->addNode(QLatin1Char('S') + outcome->code, QLatin1Char('T') + handOver.categoryCode, text,
                               LedgerImage(kEquipmentPicture));
        else
            TreeView1->addNode(QLatin1Char('S') + outcome->code, QLatin1Char('S') + handOver.parentCode, text,
                               LedgerImage(kSubEquipmentPicture));
        break;
    case EquipmentOutcome::Kind::Saved: TreeView1->setText(selected, text); break;
    case EquipmentOutcome::Kind::Copied: StatusBar1->setPanelText(kCopyPanel, kCopied); break;
    }
}

void frm设备台账::Command1_Click() {
    if (!AllDepartmentsAllowed && selectedDepartment() != app::Login().CurrentDeptCode)
        return;
    EditEquipmentRecord(true);
}

void frm设备台账::Command2_Click() {
    EditEquipmentRecord(false);
    if (StatusBar1->panelText(kCopyPanel) == kCopied) {
        StatusBar1->setPanelText(kCopyPanel, QString());
        TreeView2_NodeClick(TreeView2->selectedKey());
    }
}

void frm设备台账::Command3_Click() {
    const QString key = TreeView1->selectedKey();
    if (!IsPiece(key))
        return;
    const QString text = TreeView1->text(key);
    if (!MsgBox::question(QStringLiteral("确认删除 ") + text + QStringLiteral(" 设备？"), QString(),
                          platform::MsgIcon::None))
        return;
    if (!TreeView1->childKeys(key).isEmpty()) {
        MsgBox::plain(text + QStringLiteral(" 还有下属设备，目前不能删除"));
        return;
    }
    const db::Result<int> deleted = DeleteEquipment(key.mid(1));
    if (!deleted) {
        app::ShowSystemError(deleted.error());
        return;
    }
    // The tree would move on to a neighbour that the boxes do not name: the
    // parent takes the node's place, in the tree and in the boxes, and
    // nothing names the deleted piece any more.
    const QString parent = TreeView1->parentKey(key);
    TreeView1->removeNode(key);
    Text1->clear();
    Text2->clear();
    categoryCode_.clear();
    pieceCode_.clear();
    SelectedParentCode.clear();
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        b->setEnabled(false);
    TreeView1->selectNode(parent);
    TreeView1_NodeClick(parent);
}

void frm设备台账::Command4_Click() {
    const QString key = TreeView1->selectedKey();
    if (!IsPiece(key))
        return;
    if (!undoScrap_) {
        // Each scrap starts from today, its pieces below left alone: nothing
        // chosen for the last piece carries over to this one.
        DTPicker1->setDate(platform::Clock::today());
        Check1->setChecked(false);
        Frame1->move((width() - Frame1->width()) / 2, (height() - Frame1->height()) / 2);
        Frame1->show();
        Frame1->raise();
        return;
    }
    if (!MsgBox::question(QStringLiteral("是否要对") + TreeView1->text(key) + QStringLiteral("撤销报废?"), QString(),
                          platform::MsgIcon::None))
        return;
    const db::Result<app::WriteOutcome> undone = UndoScrap(key.mid(1));
    if (!undone) {
        app::ShowSystemError(undone.error());
        return;
    }
    if (*undone == app::WriteOutcome::Taken) {
        MsgBox::plain(TreeView1->text(key) + kGone);
        return;
    }
    TreeView1->setTextColor(key, QColor(0, 0, 0));
}

void frm设备台账::Command6_Click() {
    const QString key = TreeView1->selectedKey();
    if (!IsPiece(key))
        return;
    const QString text = TreeView1->text(key);
    if (!MsgBox::question(QStringLiteral("确认在") + app::DayText(DTPicker1->date()) + QStringLiteral("起报废 ") +
                              text + QStringLiteral(" 设备？"),
                          QString(), platform::MsgIcon::None))
        return;
    QStringList keys;
    if (!TreeView1->childKeys(key).isEmpty() && Check1->isChecked()) {
        if (!MsgBox::question(text + QStringLiteral(" 下属设备同时报废？"), QString(), platform::MsgIcon::None))
            return;
        keys = NextAbandonment(key);
    }
    keys << key;
    if (Abandonment(keys))
        Frame1->hide();
}

QStringList frm设备台账::NextAbandonment(const QString& key) const {
    QStringList below;
    for (const QString& child : TreeView1->childKeys(key)) {
        below += NextAbandonment(child);
        below << child;
    }
    return below;
}

bool frm设备台账::Abandonment(const QStringList& keys) {
    QStringList codes;
    for (const QString& key : keys)
        codes << key.mid(1);
    // One transaction: a failure part way scraps nothing.
    const db::Result<app::WriteOutcome> scrapped = ScrapEquipment(codes, DTPicker1->date());
    if (!scrapped) {
        app::ShowSystemError(scrapped.error());
        return false;
    }
    if (*scrapped == app::WriteOutcome::Taken) {
        MsgBox::plain(TreeView1->text(keys.last()) + (keys.size() > 1 ? kGoneBelow : kGone));
        return false;
    }
    for (const QString& key : keys)
        TreeView1->setTextColor(key, QColor(255, 0, 0));
    return true;
}

}  // namespace equipment
