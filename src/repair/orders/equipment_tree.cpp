/*
 * Builds the tree of an area's public equipment under its categories, lists a household's own
 * equipment, and turns a chosen node into a name, code and maintenance unit. LoadEquipmentTree
 * reads categories and equipment into one flat list, lets ChooseParents settle where each node
 * hangs, and hands the list to AddPlaced. The first letter of a key carries the kind through these
 * steps: "T" for a category, "S" for a piece of public equipment. PickPublicEquipment depends on
 * those keys and on the maintainer map filled by the same load, so the window must keep tree and
 * map together.
 */
#include "repair/orders/equipment_tree.h"

#include <QSet>

#include "app/codes.h"
#include "app/prompts.h"
#include "db/query.h"
#include "repair/orders/entry_lists.h"

namespace repair {

namespace {

struct PlacedNode {
    QString key;
    QStringList parents;  // wanted parents, the first that fits wins; none fits: top level
    QString text;
    // Counted from 1 as in ImageOf; 0 gives no icon.
    int picture = 0;
    QString parent;  // the one chosen
};

// Chooses each node's parent among its wanted ones: a parent that exists and
// does not lead back to the node. A node whose every choice is missing or in
// a cycle stands at the top level.
void ChooseParents(QList<PlacedNode>& nodes, const platform::KeyedTree& tree) {
    // Maps a key to its index. A repeated key would leave just its last index here, so the caller
    // passes each key once.
    QHash<QString, qsizetype> at;
    for (qsizetype i = 0; i < nodes.size(); ++i)
        at.insert(nodes[i].key, i);
    QList<qsizetype> choice(nodes.size(), -1);  // index into parents
    // Moves node i to its next wanted parent found in the list or already in the tree. Past the
    // last one the parent becomes empty, which means top level.
    auto advance = [&](qsizetype i) {
        PlacedNode& n = nodes[i];
        qsizetype c = choice[i] + 1;
        while (c < n.parents.size() && !at.contains(n.parents[c]) && !tree.contains(n.parents[c]))
            ++c;
        choice[i] = c;
        n.parent = c < n.parents.size() ? n.parents[c] : QString();
    };
    for (qsizetype i = 0; i < nodes.size(); ++i)
        advance(i);
    // Each pass moves the nodes of every cycle found to their next choice;
    // choices only run out, so the passes end.
    for (bool again = true; again;) {
        again = false;
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            // Follows the parents up from node i. The walk ends at the top level, at a node the
            // tree held before, or on meeting a node already on the path.
            QList<qsizetype> path;
            QSet<qsizetype> onPath;
            for (qsizetype j = i; j >= 0 && !onPath.contains(j);) {
                path << j;
                onPath.insert(j);
                j = at.value(nodes[j].parent, -1);
                if (j >= 0 && onPath.contains(j)) {
                    // The cycle starts where j first stands on the path; nodes before it merely
                    // lead into it and keep their parent. If S1 wants S2 then T1, and S2 wants S1
                    // then T1, both move on to T1. A new choice can close another cycle, hence the
                    // further pass.
                    for (qsizetype k = path.indexOf(j); k < path.size(); ++k)
                        advance(path[k]);
                    again = true;
                }
            }
        }
    }
}

// Adds the nodes, every parent before its children, children in list order.
void AddPlaced(platform::KeyedTree* tree, const QList<PlacedNode>& nodes, const QList<QIcon>& images) {
    QHash<QString, QList<qsizetype>> children;
    QList<qsizetype> tops;
    QSet<QString> inList;
    for (const PlacedNode& n : nodes)
        inList.insert(n.key);
    // A parent outside the list is one the tree already holds, so its node can be added at once,
    // like a top-level one.
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (nodes[i].parent.isEmpty() || !inList.contains(nodes[i].parent))
            tops << i;
        else
            children[nodes[i].parent] << i;
    }
    // Used as a stack: entries go in reversed so that takeLast hands them out in list order, and a
    // node's children are pushed after the node itself has been added.
    QList<qsizetype> pending(tops.rbegin(), tops.rend());
    while (!pending.isEmpty()) {
        const PlacedNode& n = nodes[pending.takeLast()];
        if (tree->contains(n.key))
            continue;
        tree->addNode(n.key, n.parent, n.text, ImageOf(images, n.picture));
        // value() returns a temporary list; binding it to a const reference keeps it alive for the
        // loop below.
        const QList<qsizetype>& below = children.value(n.key);
        for (auto it = below.rbegin(); it != below.rend(); ++it)
            pending << *it;
    }
}

// A piece's node shows "code name" and its key is "S" + code; the code may
// hold a blank itself (older data), so the name starts after the key's code.
QString CodeOf(const QString& key) { return key.mid(1); }

// For the key "SA 1" and the text "A 1 Pump" the name is "Pump". A text that does not begin with
// the key's code is cut at its first blank, and one without a blank gives an empty name.
QString NameOf(const platform::KeyedTree& tree, const QString& key) {
    const QString text = tree.text(key);
    const QString code = CodeOf(key);
    if (text.startsWith(code + QLatin1Char(' ')))
        return text.mid(code.size() + 1);
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text.mid(blank + 1);
}

// False for an empty key as well, which ends the climb in PickPublicEquipment at a top-level node.
bool IsEquipment(const QString& key) { return key.startsWith(QLatin1Char('S')); }

}  // namespace

bool LoadEquipmentTree(platform::KeyedTree* TreeView2, const QString& deptCode, EquipmentMaintainers& maintainers,
                       const QList<QIcon>& images) {
    struct Category {
        PlacedNode node;
        qint64 level = 0;
        QString code;
    };
    QList<Category> categories;
    db::Status read = db::forEach(
        QStringLiteral("SELECT 编号, 名称, 上级编号, 级别 FROM 设备类别"), {}, [&categories](const db::Rows& row) {
            // Trimmed here and in the parent's code below, so that padded codes still meet in the
            // same key.
            const QString code = row.text(0).trimmed();
            Category c{
                {QStringLiteral("T") + code, {}, code + QLatin1Char(' ') + row.text(1), 1, {}}, row.toInt(3), code};
            if (!row.isNull(2))
                c.node.parents << QStringLiteral("T") + row.text(2).trimmed();
            categories.append(c);
        });
    if (!read) {
        app::ShowSystemError(read.error());
        return false;
    }
    // Upper levels come first and codes decide within a level; AddPlaced keeps this order among
    // the children of one parent.
    std::stable_sort(categories.begin(), categories.end(), [](const Category& a, const Category& b) {
        return a.level != b.level ? a.level < b.level : app::CodeLess(a.code, b.code);
    });

    QList<PlacedNode> equipment;
    QHash<QString, QString> firstMaintainer;
    read = db::forEach(QStringLiteral("SELECT 设备.编号, 设备.名称, 设备.类型, 设备.所属设备编号, 设备保养单位.保养单位"
                                      " FROM 设备 LEFT JOIN 设备保养单位 ON 设备.编号 = 设备保养单位.设备编号"
                                      " WHERE 设备.部门编号 = ? AND 设备.报废日期 IS NULL"
                                      " ORDER BY 设备.编号, 设备保养单位.ID"),
                       {deptCode}, [&](const db::Rows& row) {
                           const QString key = QStringLiteral("S") + row.text(0);
                           // The join returns one row for each maintenance unit, so the map also
                           // serves as the record of pieces already listed.
                           if (!firstMaintainer.contains(key)) {
                               PlacedNode n{key, {}, row.text(0) + QLatin1Char(' ') + row.text(1), 2, {}};
                               if (!row.text(3).isEmpty())
                                   n.parents << QStringLiteral("S") + row.text(3);
                               // The piece it belongs to is wanted first, then its category. The
                               // type is tried as stored and then trimmed, since the category keys
                               // above are built from trimmed codes.
                               n.parents << QStringLiteral("T") + row.text(2)
                                         << QStringLiteral("T") + row.text(2).trimmed();
                               equipment.append(n);
                               // The empty value marks the piece as seen and lets the test below
                               // fill it: units "", "A", "B" in ID order leave "A".
                               firstMaintainer.insert(key, QString());
                           }
                           // Several maintenance units: the first one stands.
                           if (firstMaintainer.value(key).isEmpty())
                               firstMaintainer.insert(key, row.text(4));
                       });
    // Both reads are finished before the tree or `maintainers` is touched, so a failure of either
    // leaves them as they were.
    if (!read) {
        app::ShowSystemError(read.error());
        return false;
    }
    app::SortByCode(equipment, [](const PlacedNode& n) { return n.key; });

    // Categories go in ahead of equipment, so under a shared parent the subcategories stand above
    // the pieces. Of a repeated key the first entry is kept.
    QList<PlacedNode> nodes;
    QSet<QString> seen;
    for (const Category& c : categories)
        if (!seen.contains(c.node.key)) {
            seen.insert(c.node.key);
            nodes << c.node;
        }
    for (const PlacedNode& n : equipment)
        if (!seen.contains(n.key)) {
            seen.insert(n.key);
            nodes << n;
        }
    ChooseParents(nodes, *TreeView2);
    // Picture 3 marks a piece that hangs under another piece, which is known only after the
    // parents are chosen.
    for (PlacedNode& n : nodes)
        if (IsEquipment(n.key) && IsEquipment(n.parent))
            n.picture = 3;
    AddPlaced(TreeView2, nodes, images);
    // Merged into the caller's map: a key loaded again takes the new value, other entries stay.
    for (auto it = firstMaintainer.cbegin(); it != firstMaintainer.cend(); ++it)
        maintainers.insert(it.key(), it.value());
    if (!categories.isEmpty())
        TreeView2->setExpanded(categories.first().node.key, true);
    return true;
}

// Joins the names from the outermost piece down: "Motor" under "Lift" gives "Lift Motor", while
// the code stays the motor's own. If the piece has no maintenance unit, the nearest piece above
// that has one supplies it.
std::optional<EquipmentPick> PickPublicEquipment(const platform::KeyedTree& TreeView2, const QString& key,
                                                 const EquipmentMaintainers& maintainers) {
    if (!IsEquipment(key) || !TreeView2.contains(key))
        return std::nullopt;
    EquipmentPick pick{NameOf(TreeView2, key), CodeOf(key), maintainers.value(key)};
    for (QString up = TreeView2.parentKey(key); IsEquipment(up); up = TreeView2.parentKey(up)) {
        pick.name = NameOf(TreeView2, up) + QLatin1Char(' ') + pick.name;
        if (pick.maintainer.isEmpty())
            pick.maintainer = maintainers.value(up);
    }
    return pick;
}

// Text other than "自用部位" leads to the public panel, a location typed freely included; an empty
// text asks the user to choose first.
EquipmentPanel EquipmentPanelFor(const QString& locationText) {
    if (locationText.isEmpty()) {
        app::Inform(QStringLiteral("请选择维修部位!"));
        return EquipmentPanel::None;
    }
    return locationText == QStringLiteral("自用部位") ? EquipmentPanel::Own : EquipmentPanel::Public;
}

db::Result<QList<OwnEquipment>> OwnEquipmentOf(const QString& reporterKey) {
    QList<OwnEquipment> items;
    bool numeric = false;
    const qint64 household = reporterKey.toLongLong(&numeric);
    // A key that is not a whole number, the empty one included, names no household here: the
    // result is an empty list without a query, not an error.
    if (!numeric)
        return items;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, 名称, 形式, 维修次数, 维修单位 FROM 业主套内设备清单"
                       " WHERE ZH_ID = ? AND 终止日期 IS NULL ORDER BY 形式, 类别, 名称, 开始日期"),
        {household}, [&items](const db::Rows& row) {
            // The display text reads like "空调 <挂式> [2]"; the bare name is stored separately, so
            // picking the item does not have to take that text apart.
            items.append({QStringLiteral("P") + row.text(0), row.text(1),
                          row.text(1) + QStringLiteral(" <") + row.text(2) + QStringLiteral("> [") + row.text(3) +
                              QLatin1Char(']'),
                          row.text(4)});
        });
    if (!read)
        return read.error();
    return items;
}

// The nodes are all top level and keep the order of the list, which the query has already sorted.
void FillOwnEquipment(platform::KeyedTree* TreeView3, const QList<OwnEquipment>& items, const QList<QIcon>& images) {
    TreeView3->clear();
    for (const OwnEquipment& item : items)
        TreeView3->addNode(item.key, QString(), item.text, ImageOf(images, 4));
}

// The code stays empty because the household list carries none.
EquipmentPick PickOwnEquipment(const OwnEquipment& item) { return {item.name, QString(), item.maintainer}; }

}  // namespace repair
