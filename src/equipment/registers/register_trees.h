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

namespace app {
class UnsavedWorkHolder;
}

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

// Where a click on the register list's row `clicked` (its ID) goes: the list
// row to fill the boxes from, 0 for none. Typing of another row or of a new
// entry is asked about first; when the user stays, the list marks the row
// the typing belongs to again. A save reads the list anew, so the clicked
// row is found again by its ID.
int RegisterRowToShow(platform::FlexGrid& list, int idColumn, qint64 clicked, std::optional<qint64> chosen, bool adding,
                      app::UnsavedWorkHolder& window);

struct RegisterTrees {
    QLineEdit* Text3 = nullptr;
    platform::KeyedTree* TreeView2 = nullptr;  // departments
    platform::KeyedTree* TreeView1 = nullptr;  // equipment of the admitted department

    // Makes the three controls as children of `window`.
    void build(QWidget* window);
    // Fills the department tree and admits the user's department when it is
    // there. A read error is shown.
    void open();
    // A click on a department node (TreeView2_NodeClick of the window):
    // true when the department is admitted and its equipment read again.
    bool departmentClicked(const QString& key);
    // Whether a click on `clicked` in `tree` may replace the work of
    // `window`, which belongs to the node `shown`: the gate asks with that
    // node selected again, so that a save stores the work where it was typed;
    // the clicked node is selected once the user goes on.
    // A department click goes through the gate only where it would be
    // admitted: a refused one replaces nothing.
    bool admits(const QString& departmentKey) const;
    // The department node whose equipment the tree shows; empty for none.
    QString departmentKey() const;
    static bool mayLeaveFor(platform::KeyedTree& tree, const QString& shown, const QString& clicked,
                            app::UnsavedWorkHolder& window);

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
