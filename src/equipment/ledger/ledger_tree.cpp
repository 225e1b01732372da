#include "equipment/ledger/ledger_tree.h"

#include <QHash>
#include <algorithm>
#include <vector>

#include "db/query.h"
#include "equipment/ledger/ledger_images.h"
#include "platform/tree_view.h"

namespace equipment {

db::Statement DepartmentEquipmentStatement(const QString& department) {
    return {QStringLiteral("SELECT 编号, 名称, 类型, 所属设备编号, 报废日期 FROM 设备 WHERE 部门编号 = ?"),
            {department}};
}

db::Result<QList<LedgerEquipment>> ReadDepartmentEquipment(const QString& department) {
    QList<LedgerEquipment> rows;
    const db::Statement statement = DepartmentEquipmentStatement(department);
    const db::Status read = db::forEach(statement.sql, statement.args, [&rows](const db::Rows& row) {
        rows.append({row.text(0), row.text(1), row.text(2), row.text(3), !row.isNull(4)});
    });
    if (!read)
        return read.error();
    return rows;
}

QList<LedgerNode> PlanLedgerTree(const QList<CategoryRow>& categories, const QList<LedgerEquipment>& equipment) {
    QList<LedgerNode> nodes;
    QList<qsizetype> parentOf;
    // Categories by trimmed code and pieces by code, as their keys name them
    // less the letter in front: looked up without building a key.
    QHash<QString, qsizetype> categoryAt;
    QHash<QString, qsizetype> pieceAt;
    nodes.reserve(categories.size() + equipment.size() + 1);
    parentOf.reserve(nodes.capacity());
    categoryAt.reserve(categories.size());
    pieceAt.reserve(equipment.size());
    nodes.append({kLedgerRoot, QString(), QStringLiteral("类别索引"), kRootPicture, false, QString()});
    parentOf.append(-1);
    for (const CategoryRow& c : categories) {
        const QString code = c.code.trimmed();
        const qsizetype parent = c.topLevel ? 0 : categoryAt.value(c.parent.trimmed(), -1);
        if (parent < 0 || categoryAt.contains(code))
            continue;
        categoryAt.insert(code, nodes.size());
        parentOf.append(parent);
        nodes.append({QLatin1Char('T') + code, QString(), c.code + QLatin1Char(' ') + c.name, kCategoryPicture, false,
                      QString()});
    }
    const qsizetype firstPiece = nodes.size();
    for (const LedgerEquipment& e : equipment) {
        const qsizetype category = categoryAt.value(e.category, -1);
        if (category < 0 || pieceAt.contains(e.code))
            continue;
        pieceAt.insert(e.code, nodes.size());
        parentOf.append(category);
        nodes.append({QLatin1Char('S') + e.code, QString(), e.code + QLatin1Char(' ') + e.name,
                      e.parent.isEmpty() ? kEquipmentPicture : kSubEquipmentPicture, e.scrapped, e.parent});
    }

    // Nest from the last piece to the first; a move never puts a piece under itself.
    QList<bool> moved(nodes.size(), false);
    QList<qsizetype> moves;
    for (qsizetype i = nodes.size() - 1; i >= firstPiece; --i) {
        if (nodes[i].tag.isEmpty())
            continue;
        const qsizetype target = pieceAt.value(nodes[i].tag, -1);
        if (target < 0)
            continue;
        bool underItself = false;
        for (qsizetype up = target; up >= firstPiece; up = parentOf[up])
            if (up == i) {
                underItself = true;
                break;
            }
        if (underItself)
            continue;
        parentOf[i] = target;
        moved[i] = true;
        moves.append(i);
    }

    // A moved piece goes to the end of its new parent's children, in the order
    // of the moves; the children are kept as linked lists of indexes.
    const qsizetype count = nodes.size();
    std::vector<qsizetype> first(size_t(count), -1), last(size_t(count), -1), next(size_t(count), -1);
    auto append = [&](qsizetype parent, qsizetype child) {
        if (last[size_t(parent)] < 0)
            first[size_t(parent)] = child;
        else
            next[size_t(last[size_t(parent)])] = child;
        last[size_t(parent)] = child;
    };
    for (qsizetype i = 1; i < count; ++i)
        if (!moved[i])
            append(parentOf[i], i);
    for (qsizetype i : moves)
        append(parentOf[i], i);

    for (qsizetype i = 1; i < count; ++i)
        nodes[i].parentKey = nodes[parentOf[i]].key;
    QList<LedgerNode> ordered;
    ordered.reserve(count);
    // Depth first: a node, then its children in their order.
    std::vector<qsizetype> pending{0};
    while (!pending.empty()) {
        const qsizetype i = pending.back();
        pending.pop_back();
        ordered.append(std::move(nodes[i]));
        const size_t mark = pending.size();
        for (qsizetype c = first[size_t(i)]; c >= 0; c = next[size_t(c)])
            pending.push_back(c);
        std::reverse(pending.begin() + qsizetype(mark), pending.end());
    }
    return ordered;
}

void FillLedgerTree(platform::KeyedTree& tree, const QList<LedgerNode>& nodes) {
    tree.clear();
    const QIcon images[] = {LedgerImage(1), LedgerImage(2), LedgerImage(3), LedgerImage(4)};
    const QColor red(255, 0, 0);
    QList<platform::KeyedTree::NewNode> added;
    added.reserve(nodes.size());
    for (const LedgerNode& n : nodes)
        added.append({n.key, n.parentKey, n.text, images[n.picture - 1], n.scrapped ? red : QColor()});
    tree.addNodes(added);
    tree.setExpanded(kLedgerRoot, true);
}

}  // namespace equipment
