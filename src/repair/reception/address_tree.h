#pragma once
// The address picker of the reception entry panel: the tree of one office's
// buildings, with the rooms and their owners of a residential office (read
// when a building is first clicked) or the shop units of a commercial one
// with their status, owner, contract and customer of today; and what a click
// on a room or unit puts into the entry panel.
//
// Node keys: "$"+L_ID residential building, "@"+S_ID+" "+ZH_ID room with its
// owner, "L"+L_ID commercial building, "S"+S_ID shop unit. Every key is in
// the tree once, whatever the data holds.
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <optional>

#include "db/result.h"
#include "platform/tree_view.h"

namespace repair {

// The owner and the tenant of a shop unit today; "" where there is none.
struct ShopUnitEntry {
    QString OwnerNo;
    QString OwnerName;
    QString OwnerKind;
    QString CustomerNo;
    QString CustomerName;
    QString ContactPerson;
    QString ContactPhone;
    QString ContractNo;
};
// By unit node key ("S"+S_ID).
using ShopUnitEntries = QHash<QString, ShopUnitEntry>;

// A building's address: 地址1 字1 … 地址4 字4 run together, Null parts left out.
QString BuildingAddress(const QStringList& eightParts);

// Replaces the tree with the buildings of `officeCode` in the order of their
// house numbers (9 before 10). A commercial office also gets its units in
// force today, each with "室 [status]", and `units` is rebuilt for them; a
// building in force keeps its node even without units. A unit with several
// statuses, owners or contracts in force keeps the latest status and
// contract. `images`: the window's image list (pictures 1 building, 3 unit).
// A read error is shown ("错误号: " form), leaves the tree empty and gives false.
bool LoadAddressTree(platform::KeyedTree* TreeView1, const QString& officeCode, bool commercial, ShopUnitEntries& units,
                     const QList<QIcon>& images = {});

// What a pick writes into the entry panel.
struct AddressPick {
    QString address;                   // Text7(1)
    QString addressKey;                // behind Text7(1): the room or unit id, stored as 室ID
    QString reporter;                  // Text7(2)
    QString reporterKey;               // behind Text7(2): the owner's ZH_ID, or a unit's contract number (客户编号)
    QString phone;                     // Text7(3)
    std::optional<QString> houseKind;  // Label8(2); a shop unit leaves it as it is
};

struct AddressClick {
    enum Kind {
        Nothing,      // the panel stays as it is
        RoomsAdded,   // a building's rooms were read under it (none may have come)
        KeysCleared,  // a room whose owner was not found: empty both keys, keep the panel open
        Picked,       // write `pick`, close the panel, focus the telephone box
    };
    Kind kind = Nothing;
    AddressPick pick;
};

// A click on the node `key`. A residential building without children reads
// its rooms with their current owners ("新进户"), shorter room numbers first,
// and expands. A room reads its owner; a unit takes its entry of `units`.
// A read error is shown ("错误号: " form) and changes nothing.
db::Result<AddressClick> AddressNodeClick(platform::KeyedTree* TreeView1, const QString& key, bool commercial,
                                          const ShopUnitEntries& units, const QList<QIcon>& images = {});

}  // namespace repair
