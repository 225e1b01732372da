#pragma once
// The drop-down tree from which a window picks one piece of equipment: every
// category under its parent, the department's equipment in service under its
// category (this year's scrap in red), sub-equipment under its piece. Keys:
// "ROOT", "T" + the trimmed category code, "E" + the equipment code; the text
// of a piece is its code, a blank and its name. A node whose parent is not in
// the tree stays at a level that exists: a category or a piece of an unknown
// category under the root, a sub-equipment under its category.
#include <QString>

#include "db/result.h"

namespace platform {
class KeyedTree;
}

namespace equipment {

inline const QString kPickerRoot = QStringLiteral("ROOT");

// Rebuilds `tree` for `department`; on a read error the tree keeps what was
// read before it.
db::Status LoadEquipmentPickerTree(platform::KeyedTree& tree, const QString& department);

// The equipment code of a picker node's key; empty for other nodes.
QString PickedEquipment(const QString& key);
// The name of the piece at `key`: its node text after its code and the blank,
// since a code may hold a blank itself; empty for other nodes.
QString PickedEquipmentName(const platform::KeyedTree& tree, const QString& key);

}  // namespace equipment
