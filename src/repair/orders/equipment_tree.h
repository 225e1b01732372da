#pragma once
// The equipment pickers of an order's entry (the reception's panel, the
// repair centre's frame): the tree of the equipment that the user's department
// looks after, by category, with sub-equipment under the piece it belongs to;
// and the list of equipment inside the reporter's own unit.
//
// Node keys: "T"+category code (trimmed), "S"+equipment code, "P"+ID of an
// own-unit item. Every key is in the tree once; a category or piece whose
// parent is missing or lies in a cycle stands at the top level.
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <optional>

#include "db/result.h"
#include "platform/tree_view.h"

namespace repair {

// The unit that maintains each equipment node (by key), "" for none.
using EquipmentMaintainers = QHash<QString, QString>;

// Adds the categories (by level, then code) and the equipment of department
// `deptCode` not scrapped (by code) to the tree, keeping each piece's first
// maintenance unit in `maintainers`; expands the first category. `images`:
// the window's image list (pictures 1 category, 2 equipment, 3 sub-equipment).
// A read error is shown ("错误号: " form) and gives false.
bool LoadEquipmentTree(platform::KeyedTree* TreeView2, const QString& deptCode, EquipmentMaintainers& maintainers,
                       const QList<QIcon>& images = {});

// What an equipment pick writes into the entry panel.
struct EquipmentPick {
    QString name;        // Text7(6)
    QString key;         // the equipment code behind Text7(6) ("" for an own-unit item)
    QString maintainer;  // Text7(7)
};

// An equipment node ("S"): its name after the names of the pieces it belongs
// to, outermost first; its code; its maintenance unit, else the nearest one
// of those pieces. Nothing for any other node.
std::optional<EquipmentPick> PickPublicEquipment(const platform::KeyedTree& TreeView2, const QString& key,
                                                 const EquipmentMaintainers& maintainers);

// Which panel the equipment button opens for the report location text.
enum class EquipmentPanel {
    None,    // no location: "请选择维修部位!" was shown
    Public,  // the department's equipment tree
    Own,     // the equipment inside the reporter's own unit ("自用部位")
};
EquipmentPanel EquipmentPanelFor(const QString& locationText);

// An item of equipment inside an owner's unit.
struct OwnEquipment {
    QString key;         // "P"+ID
    QString name;        // 名称
    QString text;        // 名称 <形式> [维修次数]
    QString maintainer;  // 维修单位, "" when Null
};

// The items in use of the household `reporterKey` (its ZH_ID), by form,
// category, name and start. A key that is no household number (a shop
// unit's contract number, "") gives no items and reads nothing.
db::Result<QList<OwnEquipment>> OwnEquipmentOf(const QString& reporterKey);
// Replaces the list with `items` (picture 4).
void FillOwnEquipment(platform::KeyedTree* TreeView3, const QList<OwnEquipment>& items,
                      const QList<QIcon>& images = {});
// An own-unit item picked: its name and maintenance unit, and no equipment key.
EquipmentPick PickOwnEquipment(const OwnEquipment& item);

}  // namespace repair
