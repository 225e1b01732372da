// The user's saved custom paths: choosing one to add to the document, and the
// editor that names them and puts, deletes and moves their steps.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "app/globals.h"
#include "documents/routing/routing_panels.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"

namespace documents {

using namespace routing_labels;

namespace {

// Columns of MSFlexGrid3. kStepId holds the stored step's key and is empty in the new-step row.
// Swapping rows runs from kDepartment to kStepId, so a column that belongs to the step must lie
// between them.
enum EditorColumn { kNumber = 0, kDepartment, kPost, kHolder, kDelete, kUp, kDown, kStepId };

QString StaffNo() { return app::Login().CurrentStaffNo; }

void Failed(const db::DbError& error) { platform::MsgBox::information(error.description); }

QString Mode(int 单级) { return 单级 != 0 ? QStringLiteral("平行流转") : QStringLiteral("逐级流转"); }

// A write that changed no row: the path or step is no longer as the editor shows it.
const QString kPathChangedMeanwhile = QStringLiteral("这个自定义流转路径已在别处修改或删除，列表已重新读取。");

}  // namespace

// The lists are cleared only after the read succeeds, so a failed read leaves them as they were.
// Each mode list is filled in step with its list widget, and the same row number must fit both.
void RoutingPanel::刷新自定义流转路径() {
    const db::Result<QList<CustomPath>> paths = ReadCustomPaths(StaffNo());
    if (!paths)
        return Failed(paths.error());
    List1->clear();
    List2->clear();
    UsablePathSingleLevel.clear();
    OwnPathSingleLevel.clear();
    for (const CustomPath& path : *paths) {
        auto* usable = new QListWidgetItem(path.name, List1);
        usable->setData(Qt::UserRole, path.id);
        UsablePathSingleLevel.append(path.单级);
        // A shared path can be used but not edited, so it is left out of List2. Row numbers
        // therefore differ: with the second of three paths shared, the third is row 2 in List1 and
        // row 1 in List2. Only the key in Qt::UserRole fits both.
        if (path.shared())
            continue;
        auto* own = new QListWidgetItem(path.name, List2);
        own->setData(Qt::UserRole, path.id);
        OwnPathSingleLevel.append(path.单级);
    }
}

void RoutingPanel::List1_Click() {
    const int i = List1->currentRow();
    if (i < 0)
        return;
    Text4->setText(List1->item(i)->text());
    List1->hide();
    Label1[kCustomPathForm]->setText(QStringLiteral("流转方式：") + Mode(UsablePathSingleLevel.value(i)));
}

void RoutingPanel::向流转路径中添加自定义环节() {
    QListWidgetItem* chosen = List1->currentItem();
    if (!chosen) {
        platform::MsgBox::plain(QStringLiteral("请确定你自定义的流转环节"));
        return;
    }
    // The steps are read and checked before the document's path is touched, so an error or an
    // empty custom path leaves it unchanged.
    const db::Result<QList<CustomStep>> steps = ReadCustomSteps(chosen->data(Qt::UserRole).toLongLong());
    if (!steps)
        return Failed(steps.error());
    if (steps->isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("你没有设置具体的流转环节"));
        return;
    }
    // Ticked, the saved steps replace the document's path; otherwise they are appended to it.
    if (Check7->isChecked())
        流转路径.clear();
    const bool byStep = StepByStep();
    for (const CustomStep& saved : *steps) {
        流转环节 step;
        step.部门 = QString(saved.departmentCode).remove(QStringLiteral("\r\n"));
        step.部门名称 = QString(saved.departmentName).remove(QStringLiteral("\r\n"));
        step.岗位 = QString(saved.postCode).remove(QStringLiteral("\r\n"));
        step.岗位名称 = QString(saved.postName).remove(QStringLiteral("\r\n"));
        step.姓名 = saved.holder;
        step.英文名 = saved.englishName;
        // Without step-by-step routing every added step gets the same number, 0.
        step.顺序 = byStep ? QString::number(saved.序号) : QStringLiteral("0");
        step.是否主送 = 1;
        流转路径.append(step);
    }
    // Appended after other steps, saved numbers would repeat theirs.
    if (byStep)
        流转路径.numberByPlace();
    刷新Grid2();
    Picture13->hide();
}

// Gives 0 when nothing is chosen; callers take 0 as no path.
qint64 RoutingPanel::chosenOwnPathId() const {
    QListWidgetItem* chosen = List2->currentItem();
    return chosen ? chosen->data(Qt::UserRole).toLongLong() : 0;
}

void RoutingPanel::List2_Pick() {
    QListWidgetItem* picked = List2->currentItem();
    if (!picked)
        return List2_Click();
    // The key is read before MayLeavePathName(), because a refresh of the lists there deletes the
    // items and leaves `picked` dangling.
    const qint64 pathId = picked->data(Qt::UserRole).toLongLong();
    if (MayLeavePathName()) {
        // A save of the name box reads the lists again: the pick goes by its key.
        Picture15->hide();
        return chooseOwnPath(pathId);
    }
    // Stays: the list shows the path the editor holds.
    List2->setCurrentRow(-1);
    // If editedPath_ is 0 or no longer listed, nothing matches and the list stays without a
    // choice.
    for (int i = 0; i < List2->count(); ++i)
        if (List2->item(i)->data(Qt::UserRole).toLongLong() == editedPath_)
            List2->setCurrentRow(i);
}

// Loads the editor from the current row of List2. The grid is cut to its header and deleting and
// renaming are switched off first, so that without a choice the editor ends up empty.
void RoutingPanel::List2_Click() {
    editedPath_ = chosenOwnPathId();
    MSFlexGrid3->setRows(1);
    Label1[kOwnPathForm]->setText(QStringLiteral("本流转环节设定为 "));
    Label1[kDeleteOwnPath]->setEnabled(false);
    Label1[kRenameOwnPath]->setEnabled(false);
    const int i = List2->currentRow();
    if (i < 0)
        return;
    Label1[kOwnPathForm]->setText(QStringLiteral("本流转环节设定为 ") + Mode(OwnPathSingleLevel.value(i)));
    Text5->setText(List2->item(i)->text());
    List2->hide();
    Label1[kDeleteOwnPath]->setEnabled(true);
    Label1[kRenameOwnPath]->setEnabled(true);
    TreeView1->hide();
    const db::Result<QList<CustomStep>> steps = ReadCustomSteps(chosenOwnPathId());
    if (!steps)
        return Failed(steps.error());
    // English names have no grid column; they are kept here by grid row. The empty first entry
    // stands for the header, so two steps give four entries: header, two steps and the new-step
    // row.
    CustomStepEnglishNames = {QString()};
    MSFlexGrid3->setRedraw(false);
    const auto addRow = [this](const QStringList& texts) {
        const int r = MSFlexGrid3->rows();
        MSFlexGrid3->setRows(r + 1);
        MSFlexGrid3->setRowTexts(r, texts);
        MSFlexGrid3->setCellPicture(r, kUp, Image2[0]);
        MSFlexGrid3->setCellPicture(r, kDown, Image2[1]);
    };
    for (const CustomStep& s : *steps) {
        // rows() is read before the row is added: with only the header it is 1, which is the first
        // step's number.
        addRow({QString::number(MSFlexGrid3->rows()), s.departmentCode + u' ' + s.departmentName,
                s.postCode + u' ' + s.postName, s.holder, QStringLiteral("删除"), QString(), QString(),
                QString::number(s.id)});
        CustomStepEnglishNames.append(s.englishName);
    }
    // The last row is for a new step. It has no key, and its place is how the other methods tell
    // adding from replacing.
    addRow({QString::number(MSFlexGrid3->rows()), QString(), QString(), QString(), QStringLiteral("删除")});
    CustomStepEnglishNames.append(QString());
    MSFlexGrid3->setRedraw(true);
    MSFlexGrid3->setRow(MSFlexGrid3->rows() - 1);
    MSFlexGrid3->setCol(kDepartment);
    placeEditorMarkers();
}

// Works from the grid's current row, so callers set the row before they call it.
void RoutingPanel::placeEditorMarkers() {
    const int r = MSFlexGrid3->row();
    // The row's marker left of its first cell, the add button at its department's end.
    platform::LayOnCells(
        Picture16, *MSFlexGrid3, {r, kNumber},
        [](const QRect& first, const QWidget& marker) {
            // A marker 16 wide beside a cell starting at 40 is put at 22, which leaves a gap of 2.
            return QRect(QPoint(first.left() - marker.width() - 2, first.top()), marker.size());
        },
        platform::EditorClip::Rows);
    platform::LayOnCells(Picture8[7], *MSFlexGrid3, {r, kDepartment}, [](const QRect& department, const QWidget& add) {
        return QRect(QPoint(department.right() - add.width(), department.top()), add.size());
    });
}

// Finds the path by key, since its row may have changed when the lists were read again.
void RoutingPanel::chooseOwnPath(qint64 pathId) {
    for (int i = 0; i < List2->count(); ++i)
        if (List2->item(i)->data(Qt::UserRole).toLongLong() == pathId) {
            List2->setCurrentRow(i);
            List2_Click();
            return;
        }
    // Gone: the editor holds no path.
    List2->setCurrentRow(-1);
    Text5->clear();
    List2_Click();
}

// The lists must be read again before the choice. If only a step was gone, the path reopens with
// its present steps; if the path itself is gone, the editor is emptied.
void RoutingPanel::ownPathChangedMeanwhile(qint64 pathId) {
    platform::MsgBox::plain(kPathChangedMeanwhile);
    刷新自定义流转路径();
    chooseOwnPath(pathId);
}

bool RoutingPanel::添加自定义流转路径() {
    const QString name = Text6->text();
    // Only the user's own paths are compared, so a shared path may bear the same name.
    for (int i = 0; i < List2->count(); ++i)
        if (List2->item(i)->text() == name) {
            platform::MsgBox::plain(name + QStringLiteral("已经存在，请输入其他的名称"));
            return false;
        }
    // A ticked Check2 stores 0, which Mode() shows as 逐级流转; unticked stores 1.
    const db::Result<qint64> added = AddCustomPath(StaffNo(), name, Check2->isChecked() ? 0 : 1);
    if (!added) {
        Failed(added.error());
        return false;
    }
    刷新自定义流转路径();
    chooseOwnPath(*added);
    return true;
}

bool RoutingPanel::自定义流转路径更名() {
    const QString name = Text6->text();
    // The path the name box was opened on, whichever is chosen in the list since.
    const qint64 pathId = renamingPath_;
    // The path's own entry is skipped, so its mode can be changed while the name stays the same.
    for (int i = 0; i < List2->count(); ++i)
        if (List2->item(i)->data(Qt::UserRole).toLongLong() != pathId && List2->item(i)->text() == name) {
            platform::MsgBox::plain(name + QStringLiteral("已经存在，请输入其他的名称"));
            return false;
        }
    if (pathId == 0)
        return false;
    const db::Result<int> renamed = RenameCustomPath(StaffNo(), pathId, name, Check2->isChecked() ? 0 : 1);
    if (!renamed) {
        Failed(renamed.error());
        return false;
    }
    if (*renamed == 0) {
        // The path is gone: its name box with it.
        Picture15->hide();
        ownPathChangedMeanwhile(pathId);
        return false;
    }
    刷新自定义流转路径();
    chooseOwnPath(pathId);
    return true;
}

// Puts the post double-clicked in the tree into the row where the add button lies. The post is
// read from the node's text and the department from its parent's. The last row adds a step, and an
// earlier one replaces the step stored there.
void RoutingPanel::TreeView1_DblClick(const QString& key) {
    if (!key.startsWith(u'G'))
        return;
    // The row of the add button the tree was opened from.
    const std::optional<platform::CellSpan> laid = platform::LaidCells(Picture8[7], *MSFlexGrid3);
    // Row 0, the header, stands for a button that is not laid on the grid; the check below turns
    // it away.
    const int r = laid ? laid->row : 0;
    const int newRow = MSFlexGrid3->rows() - 1;
    // No path chosen: there is no row to put the post in.
    if (newRow < 1 || r < 1 || chosenOwnPathId() == 0)
        return;
    const QString nodeText = TreeView1->text(key);
    const PostText post = SplitPostText(nodeText);
    const QString departmentText = TreeView1->text(TreeView1->parentKey(key));
    const PostText department = SplitPostText(departmentText);
    // The list must reach index r before the name is written there.
    while (CustomStepEnglishNames.size() <= r)
        CustomStepEnglishNames.append(QString());
    CustomStepEnglishNames[r] = postTags_[1].value(key);
    MSFlexGrid3->setTextMatrix(r, kDepartment, departmentText);
    MSFlexGrid3->setTextMatrix(r, kPost, post.code + u' ' + post.name);
    MSFlexGrid3->setTextMatrix(r, kHolder, post.holder);
    CustomStep step;
    step.序号 = r;
    step.departmentCode = department.code;
    step.departmentName = department.name;
    step.postCode = post.code;
    step.postName = post.name;
    step.holder = post.holder;
    step.englishName = CustomStepEnglishNames.at(r);
    const qint64 pathId = chosenOwnPathId();
    // With two steps the grid has four rows and newRow is 3: r = 3 adds a step, r = 1 or 2
    // replaces one.
    if (r == newRow) {
        const db::Result<int> added = AddCustomStep(StaffNo(), pathId, step);
        if (!added)
            return Failed(added.error());
        if (*added == 0)
            return ownPathChangedMeanwhile(pathId);
        // Reading the path again gives the added row its stored key and puts a fresh empty row
        // below it.
        List2_Click();
    } else {
        const db::Result<int> replaced = ReplaceCustomStep(StaffNo(), MSFlexGrid3->textMatrix(r, kStepId).toLongLong(),
                                                           step);
        if (!replaced)
            return Failed(replaced.error());
        if (*replaced == 0)
            return ownPathChangedMeanwhile(pathId);
        // The replaced row already shows its new texts and keeps its key, so the steps are not
        // read again; the editor just moves on to the new-step row.
        MSFlexGrid3->setRow(newRow);
        MSFlexGrid3->setCol(kDepartment);
        gridClickAt(newRow, kDepartment);
    }
    TreeView1->hide();
}

void RoutingPanel::MSFlexGrid3_Click() { gridClickAt(MSFlexGrid3->row(), MSFlexGrid3->col()); }

// Serves both the user's clicks and moves made by the code. Only the delete, up and down columns
// of a stored step change anything; a call with kDepartment just hides the tree and moves the
// markers, which is why moveTo can call back in here without looping.
void RoutingPanel::gridClickAt(int r, int c) {
    TreeView1->hide();
    if (MSFlexGrid3->rows() <= 1)
        return;
    placeEditorMarkers();
    const int newRow = MSFlexGrid3->rows() - 1;
    // The new-step row holds no stored step: only the markers move there.
    if (r < 1 || r >= newRow)
        return;
    // False when the steps were changed elsewhere (said so, and read again).
    const auto renumber = [this] {
        // Collects the keys in grid order, top to bottom, as the new order to store. The new-step
        // row gets a number on screen but has no key, so it is left out.
        QList<qint64> ids;
        for (int i = 1; i < MSFlexGrid3->rows(); ++i) {
            MSFlexGrid3->setTextMatrix(i, kNumber, QString::number(i));
            if (!MSFlexGrid3->textMatrix(i, kStepId).isEmpty())
                ids.append(MSFlexGrid3->textMatrix(i, kStepId).toLongLong());
        }
        const db::Result<bool> numbered = NumberCustomSteps(StaffNo(), ids);
        if (!numbered)
            Failed(numbered.error());
        else if (!*numbered)
            ownPathChangedMeanwhile(chosenOwnPathId());
        // A database error has been shown by now and still gives true, so the move goes on. False
        // means the grid was rebuilt, and the caller's row numbers no longer hold.
        return numbered.valueOr(true);
    };
    const auto swapRows = [this](int a, int b) {
        // The number column stays put because it shows the place, not the step. The key moves with
        // the texts, so renumber() then sees the new order.
        for (int col = kDepartment; col <= kStepId; ++col) {
            const QString text = MSFlexGrid3->textMatrix(a, col);
            MSFlexGrid3->setTextMatrix(a, col, MSFlexGrid3->textMatrix(b, col));
            MSFlexGrid3->setTextMatrix(b, col, text);
        }
        if (a < CustomStepEnglishNames.size() && b < CustomStepEnglishNames.size())
            CustomStepEnglishNames.swapItemsAt(a, b);
    };
    const auto moveTo = [this](int row) {
        MSFlexGrid3->setRow(row);
        MSFlexGrid3->setCol(kDepartment);
        gridClickAt(row, kDepartment);
    };
    switch (c) {
    case kDelete: {
        const QString question = QStringLiteral("确认要删除") +
                                 SplitPostText(MSFlexGrid3->textMatrix(r, kDepartment)).name + u' ' +
                                 SplitPostText(MSFlexGrid3->textMatrix(r, kPost)).name;
        if (!platform::MsgBox::question(question, QString(), platform::MsgIcon::None))
            return;
        // The row leaves the grid only once the database has accepted the delete; an error keeps
        // it on screen.
        if (const QString id = MSFlexGrid3->textMatrix(r, kStepId); !id.isEmpty())
            if (const db::Result<int> deleted = DeleteCustomStep(StaffNo(), id.toLongLong()); !deleted)
                return Failed(deleted.error());
        MSFlexGrid3->removeItem(r);
        // The English names must lose the same entry, or those below would belong to the wrong
        // rows.
        if (r < CustomStepEnglishNames.size())
            CustomStepEnglishNames.removeAt(r);
        // Deleting row 2 of steps with keys 11, 12 and 13 leaves 11 and 13 as numbers 1 and 2,
        // with the new-step row as 3.
        if (renumber())
            moveTo(MSFlexGrid3->rows() - 1);
        break;
    }
    case kUp:
        // Row 1 has only the header above it.
        if (r < 2)
            return;
        swapRows(r, r - 1);
        if (renumber())
            moveTo(r - 1);
        break;
    case kDown:
        // The last stored step has only the new-step row below it: with two steps newRow is 3, so
        // row 2 stays and row 1 may move.
        if (r + 1 >= newRow)
            return;
        swapRows(r, r + 1);
        if (renumber())
            moveTo(r + 1);
        break;
    default: break;
    }
}

}  // namespace documents
