/*
 * Reads an office's buildings and rooms in one joined query and, separately, writes the address
 * text for the nodes ticked in the picker. The query returns one row per room, so rows are
 * gathered by building ID, and then buildings and rooms are sorted in memory because codes need
 * their own comparison. Composing works on the node list alone and touches no database; it relies
 * on the nodes coming in tree order.
 */
#include "projects/application/project_address.h"

#include <QHash>
#include <algorithm>
#include <numeric>

#include "app/codes.h"
#include "db/query.h"

namespace projects {

namespace {

// Compares lists of codes one after another, each shorter first.
bool CodesLess(const QStringList& a, const QStringList& b) {
    // The first differing part decides. When all shared parts are equal the shorter list comes
    // first, so {2,1} stands before {2,1,3}.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (app::CodeLess(a[i], b[i]))
            return true;
        if (app::CodeLess(b[i], a[i]))
            return false;
    }
    return a.size() < b.size();
}

}  // namespace

db::Result<QList<AddressBuilding>> ReadAddressTree(const QString& officeCode, bool commercial, const QDate& today) {
    // Dates current on `today`: begun before tomorrow, not ended before tomorrow.
    const QString tomorrow = db::dateTimeText(today.addDays(1).startOfDay());
    // The left join keeps a building without rooms as one row whose room columns are Null.
    QString sql = QStringLiteral(
        "SELECT L.L_ID, L.楼编号, L.地址1, L.字1, L.地址2, L.字2, L.地址3, L.字3, L.地址4, L.字4,"
        " S.S_ID, S.室, S.字, S.层次 FROM 楼表 L LEFT JOIN 室表 S ON S.L_ID = L.L_ID");
    QVariantList args;
    if (commercial) {
        // These dates belong to the join condition. In the WHERE clause they would drop a building
        // whose units have all ended, instead of listing it without units.
        sql += QStringLiteral(
            " AND (S.开始日期 IS NULL OR S.开始日期 < ?) AND (S.结束日期 IS NULL OR S.结束日期 >= ?)");
        args << tomorrow << tomorrow;
    }
    sql += QStringLiteral(" WHERE L.管理处 = ?");
    // Arguments follow the question marks in the text: unit dates, office, building dates.
    args << officeCode;
    if (commercial) {
        sql += QStringLiteral(
            " AND (L.开始日期 IS NULL OR L.开始日期 < ?) AND (L.终止日期 IS NULL OR L.终止日期 >= ?)");
        args << tomorrow << tomorrow;
    }
    sql += QStringLiteral(" ORDER BY L.L_ID, S.S_ID");
    struct Building {
        AddressBuilding node;
        QStringList order;
        QList<QStringList> roomOrder;
    };
    QList<Building> buildings;
    // Holds positions and not pointers, because appending to the list may move its elements.
    QHash<qint64, qsizetype> indexOf;
    const db::Status read = db::forEach(sql, args, [&](const db::Rows& row) {
        const qint64 id = row.toInt(0);
        auto at = indexOf.find(id);
        if (at == indexOf.end()) {
            Building b;
            b.node.id = id;
            for (int part = 2; part <= 9; ++part)
                b.node.text += row.text(part);
            // A commercial building sorts by 楼编号 first, then by the four 地址 parts; the 字 columns
            // appear in the text but not in the order.
            if (commercial)
                b.order << row.text(1);
            for (int part = 2; part <= 8; part += 2)
                b.order << row.text(part);
            at = indexOf.insert(id, buildings.size());
            buildings.append(b);
        }
        // The building is already recorded by now, so a row without 室 still leaves the building in
        // the tree.
        if (row.isNull(11))
            return;
        Building& b = buildings[*at];
        b.node.rooms.append({row.toInt(10), commercial ? row.text(11) : row.text(11) + row.text(12)});
        // Units of a commercial property sort by 层次 before 室, other rooms by 室 alone. Both lists
        // must grow together, since the sort below pairs them by index.
        b.roomOrder.append(commercial ? QStringList{row.text(13), row.text(11)} : QStringList{row.text(11)});
    });
    if (!read)
        return read.error();
    std::stable_sort(buildings.begin(), buildings.end(),
                     [](const Building& a, const Building& b) { return CodesLess(a.order, b.order); });
    QList<AddressBuilding> out;
    for (Building& b : buildings) {
        // Sorts indices so that the rooms and their separate keys stay paired: keys 201, 101 give
        // the indices 1, 0, and the rooms are then copied in that order.
        QList<qsizetype> roomsInOrder(b.node.rooms.size());
        std::iota(roomsInOrder.begin(), roomsInOrder.end(), 0);
        std::stable_sort(roomsInOrder.begin(), roomsInOrder.end(),
                         [&](qsizetype x, qsizetype y) { return CodesLess(b.roomOrder[x], b.roomOrder[y]); });
        AddressBuilding sorted{b.node.id, b.node.text, {}};
        for (qsizetype i : roomsInOrder)
            sorted.rooms.append(b.node.rooms[i]);
        out.append(sorted);
    }
    return out;
}

QString ComposeAddress(const QList<AddressNode>& nodes) {
    QString text;
    bool open = false;
    QString group;
    for (const AddressNode& n : nodes) {
        if (!n.ticked)
            continue;
        if (n.building) {
            if (open) {
                text += QLatin1Char(')');
                open = false;
            }
            if (!text.isEmpty())
                text += QLatin1Char(',');
            text += n.text;
            continue;
        }
        // A room of another building closes the open bracket and starts a new group. With 101 and
        // 102 of X and 201 of Y ticked, the text grows from "X(101" to "X(101,102" to
        // "X(101,102),Y(201".
        if (n.buildingText != group) {
            if (open)
                text += QLatin1Char(')');
            if (!text.isEmpty())
                text += QLatin1Char(',');
            text += n.buildingText + QLatin1Char('(');
            open = true;
            group = n.buildingText;
        }
        // A text ending in "(" means this is the first room of its group, which takes no comma.
        text += text.endsWith(QLatin1Char('(')) ? n.text : QLatin1Char(',') + n.text;
    }
    // The last group has no successor to close its bracket.
    if (open)
        text += QLatin1Char(')');
    return text;
}

}  // namespace projects
