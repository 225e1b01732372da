/*
 * Fills a keyed tree with one office's buildings and turns a click on a node into values for an
 * entry panel. Loading collects the rows in memory, sorts them by house number and then refills
 * the tree. The first character of a node key carries its kind from loading to clicking: the click
 * chooses its branch by it and cuts ids out of the rest. Residential rooms are read when their
 * building is clicked, while shop units come with the load, which also fills the table that a
 * later unit click looks up. The inner functions hand read errors back as values, and the two
 * public ones show them.
 */
#include "repair/reception/address_tree.h"

#include <QSet>

#include "app/codes.h"
#include "app/prompts.h"
#include "db/date_range.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/wait_cursor.h"
#include "repair/orders/entry_lists.h"

namespace repair {

namespace {

const QString kAddressColumns = QStringLiteral(
    "楼表.地址1, 楼表.字1, 楼表.地址2, 楼表.字2, 楼表.地址3, 楼表.字3, 楼表.地址4, 楼表.字4");

QStringList TextsFrom(const db::Rows& row, int first, int count) {
    QStringList texts;
    for (int i = first; i < first + count; ++i)
        texts << row.text(i);
    return texts;
}

// House numbers held as text, compared part by part: 9 before 10.
bool HouseNumbersLess(const QStringList& a, const QStringList& b) {
    // A part decides only when it differs, so both directions are tested before moving on. For
    // {"12","9"} against {"12","10"} the first parts tie and the second puts 9 first.
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
        if (app::CodeLess(a[i], b[i]))
            return true;
        if (app::CodeLess(b[i], a[i]))
            return false;
    }
    // With all shared parts equal the shorter list comes first, and equal lists give false, which
    // the strict ordering of std::stable_sort requires.
    return a.size() < b.size();
}

// The tree is rebuilt out of sight, as one change.
class Rebuild {
public:
    explicit Rebuild(platform::KeyedTree* tree) : tree_(tree) {
        // Painting stays off until the destructor runs, so every return from a loader, the one
        // after a read error included, turns it on again.
        tree_->setUpdatesEnabled(false);
        tree_->clear();
    }
    ~Rebuild() { tree_->setUpdatesEnabled(true); }
    // A copy would switch painting back on when it is destroyed, while the first object is still
    // filling the tree.
    Rebuild(const Rebuild&) = delete;
    Rebuild& operator=(const Rebuild&) = delete;

private:
    platform::KeyedTree* tree_;
};

struct Building {
    qint64 id = 0;
    QString text;
    QStringList order;  // the house numbers it is sorted by
};

db::Status LoadResidential(platform::KeyedTree* tree, const QString& officeCode, const QList<QIcon>& images) {
    QList<Building> buildings;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 楼表.L_ID, %1 FROM 楼表 WHERE 楼表.管理处 = ?").arg(kAddressColumns), {officeCode},
        [&buildings](const db::Rows& row) {
            const QStringList parts = TextsFrom(row, 1, 8);
            // The even parts are the numbers and the odd ones their wording: "3", "栋", "2", "单元"
            // shows as 3栋2单元 but sorts by 3, then 2.
            buildings.append({row.toInt(0), BuildingAddress(parts), {parts[0], parts[2], parts[4], parts[6]}});
        });
    // Made before the result is checked, so a failed read empties the tree and does not leave
    // another office's buildings in it.
    Rebuild rebuild(tree);
    if (!read)
        return read;
    // Buildings whose numbers tie in both directions are ordered by id, which gives the same
    // sequence on each load.
    std::stable_sort(buildings.begin(), buildings.end(), [](const Building& a, const Building& b) {
        return HouseNumbersLess(a.order, b.order) || (!HouseNumbersLess(b.order, a.order) && a.id < b.id);
    });
    for (const Building& b : buildings)
        tree->addNode(QStringLiteral("$") + QString::number(b.id), QString(), b.text, ImageOf(images, 1));
    return {};
}

struct UnitRow {
    Building building;
    std::optional<qint64> unit;  // none for a building without units in force
    QString room;
    QString status;
    ShopUnitEntry entry;
};

db::Status LoadCommercial(platform::KeyedTree* tree, const QString& officeCode, ShopUnitEntries& units,
                          const QList<QIcon>& images) {
    // In force today: started before tomorrow, not ended before tomorrow.
    const QString tomorrow = db::dateTimeText(db::dayRange(platform::Clock::today()).until);
    // Only the owner's end date is compared with the present moment; the other periods are
    // compared with the day boundary. An ownership that ended this morning is already gone this
    // afternoon.
    const QString now = db::dateTimeText(platform::Clock::now());
    // The date conditions of units, statuses, owners and contracts sit inside the joined
    // subqueries. In the outer WHERE they would also drop buildings and units that have no match.
    // The joins can repeat a unit, once for each combination of status, owner and contract, and
    // the ORDER BY puts the latest status first, then the latest contract.
    const QString sql =
        QStringLiteral(
            "SELECT 楼表.L_ID, 楼表.楼编号, %1, 单元.S_ID, 单元.室, 单元.层次, ZT.状态,"
            " YZ.业主编号, YZ.业主姓名, YZ.业主属性, HT.客户编号, HT.客户名称, HT.联系人, HT.联系电话, HT.合同编号"
            " FROM 楼表"
            " LEFT JOIN (SELECT S_ID, L_ID, 室, 层次 FROM 室表"
            "   WHERE (开始日期 IS NULL OR 开始日期 < ?) AND (结束日期 IS NULL OR 结束日期 >= ?)) 单元"
            "   ON 单元.L_ID = 楼表.L_ID"
            " LEFT JOIN (SELECT 单元ID, 状态, 设置日期 FROM 单元出租状态"
            "   WHERE 设置日期 < ? AND (终止日期 IS NULL OR 终止日期 >= ?)) ZT"
            "   ON ZT.单元ID = 单元.S_ID"
            " LEFT JOIN (SELECT 业主产业.S_ID, 业主信息.业主编号, 业主信息.业主姓名, 业主信息.业主属性"
            "   FROM 业主产业 INNER JOIN 业主信息 ON 业主产业.业主编号 = 业主信息.业主编号"
            "   WHERE 业主产业.中止日期 IS NULL OR 业主产业.中止日期 > ?) YZ"
            "   ON YZ.S_ID = 单元.S_ID"
            " LEFT JOIN (SELECT 合同单元信息.单元ID, 合同单元信息.起始日期, 合同信息.客户编号, 合同信息.合同编号,"
            "   客户信息.客户名称, 客户信息.联系人, 客户信息.联系电话"
            "   FROM 合同单元信息 INNER JOIN 合同信息 ON 合同单元信息.合同ID = 合同信息.ID"
            "   LEFT JOIN 客户信息 ON 合同信息.客户编号 = 客户信息.客户编号"
            "   WHERE (合同单元信息.起始日期 IS NULL OR 合同单元信息.起始日期 < ?)"
            "   AND (合同单元信息.终止日期 IS NULL OR 合同单元信息.终止日期 >= ?)) HT"
            "   ON HT.单元ID = 单元.S_ID"
            " WHERE 楼表.管理处 = ? AND (楼表.开始日期 IS NULL OR 楼表.开始日期 < ?)"
            " AND (楼表.终止日期 IS NULL OR 楼表.终止日期 >= ?)"
            " ORDER BY 楼表.L_ID, 单元.S_ID, ZT.设置日期 DESC, HT.起始日期 DESC")
            .arg(kAddressColumns);
    QList<UnitRow> rows;
    // The ten values follow the question marks in text order: two for units, two for statuses,
    // `now` for owners, two for contracts, then the office and two for the building's own dates.
    const db::Status read = db::forEach(
        sql, {tomorrow, tomorrow, tomorrow, tomorrow, now, tomorrow, tomorrow, officeCode, tomorrow, tomorrow},
        [&rows](const db::Rows& row) {
            UnitRow r;
            const QStringList parts = TextsFrom(row, 2, 8);
            // Five sort parts for the building: 楼编号 first, then the four house numbers. Floor and
            // room are appended below as parts six and seven, and the sort splits the list at that
            // point.
            r.building = {row.toInt(0), BuildingAddress(parts), {row.text(1), parts[0], parts[2], parts[4], parts[6]}};
            // A building without a unit in force comes back as one row with NULL in the unit
            // columns.
            if (!row.isNull(10))
                r.unit = row.toInt(10);
            r.room = row.text(11);
            r.status = row.text(13);
            // Filled by position: columns 14 to 21 must stay in the order of the members of
            // ShopUnitEntry, from OwnerNo to ContractNo.
            r.entry = {row.text(14), row.text(15), row.text(16), row.text(17),
                       row.text(18), row.text(19), row.text(20), row.text(21)};
            // 层次 and 室 order the units inside their building.
            r.building.order << row.text(12) << r.room;
            rows.append(r);
        });
    Rebuild rebuild(tree);
    // Emptied before the error check as well, so no entries outlive the nodes they belonged to.
    units.clear();
    if (!read)
        return read;
    // Buildings by house number, each building's units together (keyed by
    // L_ID, so buildings with the same numbers do not mix), then by floor and room.
    std::stable_sort(rows.begin(), rows.end(), [](const UnitRow& a, const UnitRow& b) {
        const QStringList ka = a.building.order.mid(0, 5), kb = b.building.order.mid(0, 5);
        if (HouseNumbersLess(ka, kb))
            return true;
        if (HouseNumbersLess(kb, ka))
            return false;
        if (a.building.id != b.building.id)
            return a.building.id < b.building.id;
        // Rows of one unit tie here, and the stable sort keeps them in the order of the query. The
        // loop below relies on this when it takes the first row of a unit as the latest.
        return HouseNumbersLess(a.building.order.mid(5), b.building.order.mid(5));
    });
    for (const UnitRow& r : rows) {
        const QString buildingKey = QStringLiteral("L") + QString::number(r.building.id);
        if (!tree->contains(buildingKey))
            tree->addNode(buildingKey, QString(), r.building.text, ImageOf(images, 1));
        // Tested after the building node is added, so a building without units still appears.
        if (!r.unit)
            continue;
        const QString unitKey = QStringLiteral("S") + QString::number(*r.unit);
        if (tree->contains(unitKey))
            continue;  // a second status, owner or contract in force: the first row stands
        // AddressNodeClick finds the room again by searching for " [", so the two places must use
        // the same separator.
        tree->addNode(unitKey, buildingKey, r.room + QStringLiteral(" [") + r.status + QLatin1Char(']'),
                      ImageOf(images, 3));
        units.insert(unitKey, r.entry);
    }
    return {};
}

db::Status AddRooms(platform::KeyedTree* tree, const QString& buildingKey, const QList<QIcon>& images) {
    struct Room {
        QString key, number, text;
    };
    QList<Room> rooms;
    // The inner join leaves out rooms without an owner marked 新进户. A room with two such owners
    // gives two rows and, as the key holds both ids, two nodes.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 室表.S_ID, 室表.室, 室表.字, 业主表.姓名, 业主表.ZH_ID"
                       " FROM 室表 INNER JOIN 业主表 ON 室表.S_ID = 业主表.S_ID"
                       " WHERE 业主表.说明 = ? AND 室表.L_ID = ? ORDER BY 室表.S_ID, 业主表.ZH_ID"),
        {QStringLiteral("新进户"), buildingKey.mid(1).toLongLong()}, [&rooms](const db::Rows& row) {
            // Without a 室 the 字 is dropped too, and the node text starts with the blank before the
            // name.
            const QString number = row.isNull(1) ? QString() : row.text(1) + row.text(2);
            rooms.append({QStringLiteral("@") + row.text(0) + QLatin1Char(' ') + row.text(4), row.text(1),
                          number + QLatin1Char(' ') + row.text(3)});
        });
    if (!read)
        return read;
    app::SortByCode(rooms, [](const Room& r) { return r.number; });
    for (const Room& r : rooms)
        if (!tree->contains(r.key))
            tree->addNode(r.key, buildingKey, r.text, ImageOf(images, 2));
    return {};
}

db::Result<AddressClick> OwnerPick(const QString& key) {
    AddressClick click;
    const qsizetype blank = key.indexOf(QLatin1Char(' '));
    bool numeric = false;
    // For "@57 1203" the blank is at 3 and the owner id is 1203. For "@57 " the rest is empty, the
    // conversion fails and the click does nothing.
    const qint64 owner = blank < 0 ? 0 : key.mid(blank + 1).toLongLong(&numeric);
    if (!numeric)
        return click;  // a room without an owner key: nothing to read
    db::Result<db::Record> found = db::firstRow(
        QStringLiteral("SELECT %1, 室表.室, 室表.字, 室表.S_ID, 业主表.ZH_ID, 业主表.姓名, FWXZK.FWXZ_xz,"
                       " 业主表.固定电话, 业主表.移动电话"
                       " FROM 楼表 INNER JOIN 室表 ON 楼表.L_ID = 室表.L_ID"
                       " INNER JOIN 业主表 ON 业主表.S_ID = 室表.S_ID"
                       " INNER JOIN FWXZK ON 室表.房屋性质 = FWXZK.FWXZ_dh"
                       " WHERE 业主表.ZH_ID = ?")
            .arg(kAddressColumns),
        {owner});
    if (!found)
        return found.error();
    if (found->empty()) {
        click.kind = AddressClick::KeysCleared;
        return click;
    }
    const db::Record& r = *found;
    QStringList parts;
    for (int i = 0; i < 8; ++i)
        parts << r.text(i);
    click.kind = AddressClick::Picked;
    click.pick.address = BuildingAddress(parts) + r.text(8) + r.text(9);
    click.pick.addressKey = r.text(10);
    click.pick.reporterKey = r.text(11);
    click.pick.reporter = r.text(12);
    click.pick.houseKind = r.text(13);
    // Trimming removes the joining blank when one of the two numbers is missing, and leaves an
    // empty text when both are.
    click.pick.phone = (r.text(14) + QLatin1Char(' ') + r.text(15)).trimmed();
    return click;
}

}  // namespace

QString BuildingAddress(const QStringList& eightParts) { return eightParts.join(QString()); }

bool LoadAddressTree(platform::KeyedTree* TreeView1, const QString& officeCode, bool commercial, ShopUnitEntries& units,
                     const QList<QIcon>& images) {
    const platform::WaitCursor wait;
    // Only the commercial loader touches `units`; a residential load leaves it as it was passed
    // in.
    const db::Status loaded = commercial ? LoadCommercial(TreeView1, officeCode, units, images)
                                         : LoadResidential(TreeView1, officeCode, images);
    if (!loaded)
        app::ShowSystemError(loaded.error());
    return loaded.ok();
}

db::Result<AddressClick> AddressNodeClick(platform::KeyedTree* TreeView1, const QString& key, bool commercial,
                                          const ShopUnitEntries& units, const QList<QIcon>& images) {
    AddressClick click;
    if (TreeView1->nodeCount() == 0 || !TreeView1->contains(key))
        return click;
    if (key.startsWith(QLatin1Char('$'))) {
        // Rooms already present are not read again. A building that had none is read anew on each
        // click.
        if (!TreeView1->childKeys(key).isEmpty())
            return click;
        if (!commercial) {
            const platform::WaitCursor wait;
            TreeView1->setEnabled(false);
            const db::Status read = AddRooms(TreeView1, key, images);
            // Enabled again before the result is looked at, so a failed read does not leave the
            // tree locked.
            TreeView1->setEnabled(true);
            if (!read) {
                app::ShowSystemError(read.error());
                return read.error();
            }
        }
        TreeView1->setExpanded(key, true);
        click.kind = AddressClick::RoomsAdded;
        return click;
    }
    if (key.startsWith(QLatin1Char('@'))) {
        db::Result<AddressClick> owner = OwnerPick(key);
        if (!owner)
            app::ShowSystemError(owner.error());
        return owner;
    }
    if (key.startsWith(QLatin1Char('S'))) {
        // A key missing from the table yields an entry of empty texts.
        const ShopUnitEntry entry = units.value(key);
        const QString text = TreeView1->text(key);
        click.kind = AddressClick::Picked;
        // Under the building "8号" the unit "302 [已租]" gives the address "8号302".
        click.pick.address = TreeView1->text(TreeView1->parentKey(key)) + text.left(text.indexOf(QStringLiteral(" [")));
        click.pick.addressKey = key.mid(1);
        click.pick.reporter = entry.CustomerName;
        click.pick.reporterKey = entry.ContractNo;
        click.pick.phone = entry.ContactPhone;
    }
    // A commercial building's "L" key matches none of the branches and arrives here as Nothing.
    return click;
}

}  // namespace repair
