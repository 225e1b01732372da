#pragma once
// The address picker of the entry panel: an office's buildings with their
// rooms (or, for a commercial property, its current shop units), and the
// address text composed from the ticked ones: X(101,102),Y(201).
#include <QDate>
#include <QList>
#include <QString>

#include "db/result.h"

namespace projects {

struct AddressRoom {
    qint64 id = 0;  // S_ID
    QString text;   // 室, with 字 after it in a residential building
};

struct AddressBuilding {
    qint64 id = 0;  // L_ID
    QString text;   // 地址1 字1 … 地址4 字4
    QList<AddressRoom> rooms;
};

// The buildings of the office in address order (codes shorter first), each
// once with all its rooms in order. A commercial property lists only the
// buildings and units current on `today`.
db::Result<QList<AddressBuilding>> ReadAddressTree(const QString& officeCode, bool commercial, const QDate& today);

// A node of the tree in tree order: a building, or a room with its building's text.
struct AddressNode {
    bool building = false;
    QString text;
    QString buildingText;
    bool ticked = false;
};

// The address of the ticked nodes: ticked rooms in brackets after their
// building, a ticked building by itself, groups separated by ",".
QString ComposeAddress(const QList<AddressNode>& nodes);

}  // namespace projects
