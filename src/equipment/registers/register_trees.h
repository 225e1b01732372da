#pragma once
// What the two equipment registers share: the department box and tree, the
// equipment tree of the admitted department, the checks before a new entry,
// and the text rules of their entry boxes.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "app/department_tree.h"
#include "db/result.h"

class QLineEdit;
class QWidget;

namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace equipment {

// The message that refuses a new entry, in the order of the checks: no
// department admitted, no node selected, a node that is not a piece of
// equipment. Empty when the entry may start.
QString NewEntryRefusal(const QString& department, const QString& selectedKey);

// A register's box: Null when empty, else its text trimmed (spare parts) or as typed.
QVariant TrimmedOrNull(const QString& text);

// Adds a row to a register's `table` (no `id`) or rewrites the row `id`:
// the ID of the row written, nothing when the row `id` is no longer there.
// `values` hold 部门编号, 设备编号 and then one value per name of `columns`.
db::Result<std::optional<qint64>> WriteRegisterRow(const QString& table, const QStringList& columns,
                                                   QVariantList values, std::optional<qint64> id);

// The data row of a register's list whose hidden column `idColumn` holds
// `id`; 0 when no row does.
int RegisterListRow(const platform::FlexGrid& list, int idColumn, qint64 id);

struct RegisterTrees {
    QLineEdit* Text3 = nullptr;
    platform::KeyedTree* TreeView2 = nullptr;  // departments
    platform::KeyedTree* TreeView1 = nullptr;  // equipment of the admitted department

    // Makes the three controls as children of `window`.
    void build(QWidget* window);
    // Fills the department tree and admits the user's department when it is
    // there. A read error is shown.
    void open();
    // A click on a department node (TreeView2_NodeClick of the window).
    void departmentClicked(const QString& key);

    // The admitted department's code; empty until one is admitted.
    QString department() const { return department_; }
    // The equipment code of the selected equipment node; empty for other nodes.
    QString selectedEquipment() const;
    QString newEntryRefusal() const;

private:
    QList<app::DepartmentRow> rows_;
    QString department_;
};

}  // namespace equipment
