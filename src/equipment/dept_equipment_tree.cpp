/*
 * Fills the department tree of a register window and, on a click in it, brings the equipment tree
 * in step. The clicked key is cut down to a department code and compared with the login's; only a
 * match reaches LoadEquipmentPickerTree.
 */
#include "equipment/dept_equipment_tree.h"

#include <QLineEdit>

#include "app/globals.h"
#include "equipment/equipment_picker_tree.h"
#include "equipment/ledger/ledger_images.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"

namespace equipment {

// Drops the first character whatever it is: "$0102" gives "0102", and an empty key gives an empty
// code.
QString DepartmentOfKey(const QString& key) { return key.mid(1); }

db::Status LoadRegisterDepartmentTree(platform::KeyedTree& tree, QList<app::DepartmentRow>& rows,
                                      const app::DepartmentOrder& order) {
    const QIcon picture = LedgerImage(kCategoryPicture);
    return app::LoadDepartmentTree(tree, rows, order, {picture, picture});
}

bool LoadDeptEquipmentTree(platform::KeyedTree& equipmentTree, QLineEdit& box, const QString& key,
                           const QString& text) {
    // The super user has no department, so every department is refused.
    if (DepartmentOfKey(key) != app::Login().CurrentDeptCode || app::Login().CurrentDeptCode.isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("对不起，您没有权限操作非本部门的设备信息！"));
        equipmentTree.setEnabled(false);
        return false;
    }
    equipmentTree.setEnabled(true);
    box.setText(text);
    const db::Status loaded = LoadEquipmentPickerTree(equipmentTree, app::Login().CurrentDeptCode);
    if (!loaded)
        platform::MsgBox::plain(loaded.error().description);
    // True means the department was admitted, even when the read above failed and its error was
    // shown.
    return true;
}

}  // namespace equipment
