#pragma once
// The department trees of the equipment registers and of the order list by
// department, and the equipment tree that a register shows for the department
// clicked in it. Only the user's own department is admitted: another one
// leaves the equipment tree as it was, disabled.
#include <QList>
#include <QString>

#include "app/department_tree.h"
#include "db/result.h"

class QLineEdit;

namespace platform {
class KeyedTree;
}

namespace equipment {

// Fills `tree` with the departments in force, siblings by display position,
// department pictures as the equipment trees draw them.
db::Status LoadRegisterDepartmentTree(platform::KeyedTree& tree, QList<app::DepartmentRow>& rows,
                                      const app::DepartmentOrder& order = app::DepartmentsByPosition);

// The department node `key` ("$" + code, text `text`) clicked: refused with a
// message, `equipmentTree` disabled with its nodes kept, unless it is the
// user's department; then the tree is enabled and rebuilt for it and `box`
// shows `text`. A read error is shown and leaves what was read. Whether the
// department was admitted.
bool LoadDeptEquipmentTree(platform::KeyedTree& equipmentTree, QLineEdit& box, const QString& key, const QString& text);

// The department code of a department node's key.
QString DepartmentOfKey(const QString& key);

}  // namespace equipment
