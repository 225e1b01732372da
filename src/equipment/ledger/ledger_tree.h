#pragma once
// The equipment tree of one department: every category under its parent,
// the department's equipment under its category, and sub-equipment under the
// piece it belongs to. The placement is worked out on the rows, then the tree
// is filled in one pass.
#include <QList>
#include <QString>

#include "db/query.h"
#include "db/result.h"
#include "equipment/ledger/category_store.h"

namespace platform {
class KeyedTree;
}

namespace equipment {

struct LedgerEquipment {
    QString code;           // 编号
    QString name;           // 名称
    QString category;       // 类型 as stored
    QString parent;         // 所属设备编号, "" for Null
    bool scrapped = false;  // a 报废日期, whatever the state says
};

// The department's equipment in the order the database returns it, and the
// statement that reads it.
db::Statement DepartmentEquipmentStatement(const QString& department);
db::Result<QList<LedgerEquipment>> ReadDepartmentEquipment(const QString& department);

struct LedgerNode {
    QString key;        // "ROOT", "T"+trimmed category code, "S"+equipment code
    QString parentKey;  // empty for the root
    QString text;
    int picture = 0;  // LedgerPicture
    bool scrapped = false;
};

// The nodes in an order that adds every parent before its children and the
// children of a node in their order in the tree. `categories` come parents
// first. A category whose parent is not placed, and a piece whose category is
// not, are left out. A piece with a parent code becomes sub-equipment
// (picture 3); it moves under that piece when the piece is shown and is not
// the piece itself or under it, the pieces taken from the last to the first,
// and otherwise stays under its category.
QList<LedgerNode> PlanLedgerTree(const QList<CategoryRow>& categories, const QList<LedgerEquipment>& equipment);

// Replaces the tree's nodes with the planned ones: scrapped pieces in red,
// the root expanded. The pieces are placed when the tree is first asked for
// one of them or a category is opened; the rows are kept until then.
void FillLedgerTree(platform::KeyedTree& tree, const QList<CategoryRow>& categories,
                    const QList<LedgerEquipment>& equipment);

inline const QString kLedgerRoot = QStringLiteral("ROOT");

}  // namespace equipment
