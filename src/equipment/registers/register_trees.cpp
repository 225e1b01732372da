/*
 * Holds what the equipment registers share: the checks before a new entry, the writing of a row,
 * the finding of a row by its ID, and the pair of trees that pick a department and then its
 * equipment. A department click loads the equipment tree and, only if that works, becomes the
 * current department that later calls rely on. Moves to another row or node first pass through the
 * window's unsaved work.
 */
#include "equipment/registers/register_trees.h"

#include <QLineEdit>

#include "app/child_window.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "app/unsaved_work.h"
#include "db/query.h"
#include "equipment/dept_equipment_tree.h"
#include "equipment/equipment_picker_tree.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"

namespace equipment {

QString NewEntryRefusal(const QString& department, const QString& selectedKey) {
    if (department.isEmpty())
        return QStringLiteral("请选择部门");
    if (selectedKey.isEmpty())
        return QStringLiteral("请选择设备");
    // Only keys that begin with E are pieces of equipment; the other nodes of the tree merely
    // group them.
    if (!selectedKey.startsWith(QLatin1Char('E')))
        return QStringLiteral("请选择设备分类中的具体设备");
    return {};
}

QVariant TrimmedOrNull(const QString& text) {
    // Emptiness is tested before trimming, so only an empty text becomes Null; a text of blanks is
    // stored as an empty string.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text.trimmed());
}

// `values` must start with the department and equipment numbers, followed by one value for each of
// `columns` in the same order. Table and column names become part of the statement text, so they
// must come from the code.
db::Result<std::optional<qint64>> WriteRegisterRow(const QString& table, const QStringList& columns,
                                                   QVariantList values, std::optional<qint64> id) {
    if (!id) {
        const db::Result<qint64> added = db::insert(
            QStringLiteral("INSERT INTO %1 (部门编号, 设备编号, %2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), db::Placeholders(values.size())),
            values);
        if (!added)
            return added.error();
        return std::optional<qint64>(*added);
    }
    // The ID goes last because WHERE holds the last placeholder.
    values << *id;
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE %1 SET 部门编号 = ?, 设备编号 = ?, %2 = ? WHERE ID = ?")
            .arg(table, columns.join(QStringLiteral(" = ?, "))),
        values);
    if (!changed)
        return changed.error();
    // No row changed means the ID is no longer in the table. That comes back as nothing, apart
    // from a database error.
    return *changed == 0 ? std::nullopt : id;
}

int RegisterListRow(const platform::FlexGrid& list, int idColumn, qint64 id) {
    const QString key = QString::number(id);
    // The search begins below the header, so 0 is free to mean "not found".
    for (int r = list.fixedRows(); r < list.rows(); ++r)
        if (list.textMatrix(r, idColumn) == key)
            return r;
    return 0;
}

int RegisterRowToShow(platform::FlexGrid& list, int idColumn, qint64 clicked, std::optional<qint64> chosen, bool adding,
                      app::UnsavedWorkHolder& window) {
    if (chosen == clicked && !adding && !window.UnsavedWork().isEmpty())
        return 0;  // the typing is of this row
    if (!app::MayLeaveWork(window)) {
        // The click has already moved the grid's selection, so it goes back to the row whose data
        // the boxes hold. While adding there is no such row.
        if (const int held = chosen && !adding ? RegisterListRow(list, idColumn, *chosen) : 0; held > 0)
            list.setRow(held);
        return 0;
    }
    // Looked up by ID and only now, because a save during the question may have refilled the list
    // and moved the row.
    const int row = RegisterListRow(list, idColumn, clicked);
    if (row > 0)
        list.setRow(row);
    return row;
}

void RegisterTrees::build(QWidget* window) {
    Text3 = new QLineEdit(window);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    app::ShowFilledTextFromStart(Text3);
    TreeView2 = new platform::KeyedTree(window);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    TreeView1 = new platform::KeyedTree(window);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
}

void RegisterTrees::open() {
    const db::Status loaded = LoadRegisterDepartmentTree(*TreeView2, rows_);
    if (!loaded)
        app::ShowSystemError(loaded.error());
    const QString own = QLatin1Char('$') + app::Login().CurrentDeptCode;
    // Without a department of the user's own in the tree, nothing is picked at the start.
    if (app::Login().CurrentDeptCode.isEmpty() || !TreeView2->contains(own))
        return;
    TreeView2->selectNode(own);
    departmentClicked(own);
}

bool RegisterTrees::departmentClicked(const QString& key) {
    // On failure department_ keeps its former value.
    if (!LoadDeptEquipmentTree(*TreeView1, *Text3, key, TreeView2->text(key)))
        return false;
    department_ = DepartmentOfKey(key);
    return true;
}

bool RegisterTrees::admits(const QString& departmentKey) const {
    const QString own = app::Login().CurrentDeptCode;
    // A user without a department is admitted to none; otherwise only to their own.
    return !own.isEmpty() && DepartmentOfKey(departmentKey) == own;
}

QString RegisterTrees::departmentKey() const {
    return department_.isEmpty() ? QString() : QLatin1Char('$') + department_;
}

bool RegisterTrees::mayLeaveFor(platform::KeyedTree& tree, const QString& shown, const QString& clicked,
                                app::UnsavedWorkHolder& window) {
    if (window.UnsavedWork().isEmpty())
        return true;
    // The click has already moved the selection. It returns to the node whose data is shown before
    // the question is asked, so a refusal leaves tree and data in agreement; if that node is gone,
    // nothing stays selected.
    if (!tree.selectNode(shown))
        tree.selectNode(QString());
    if (!app::MayLeaveWork(window))
        return false;
    // Leaving was allowed, so the selection moves on to the clicked node again.
    tree.selectNode(clicked);
    return true;
}

QString RegisterTrees::selectedEquipment() const { return PickedEquipment(TreeView1->selectedKey()); }

QString RegisterTrees::newEntryRefusal() const { return NewEntryRefusal(department_, TreeView1->selectedKey()); }

}  // namespace equipment
