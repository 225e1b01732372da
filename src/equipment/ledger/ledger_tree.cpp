#include "equipment/ledger/ledger_tree.h"

#include <QHash>
#include <QSet>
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

namespace {

// A key or text made in one allocation: a letter and a code, or a code, a
// space and a name.
QString Joined(QChar letter, const QString& code) {
    QString out(1 + code.size(), Qt::Uninitialized);
    QChar* at = out.data();
    *at = letter;
    std::copy(code.cbegin(), code.cend(), at + 1);
    return out;
}

QString Joined(const QString& code, const QString& name) {
    QString out(code.size() + 1 + name.size(), Qt::Uninitialized);
    QChar* at = std::copy(code.cbegin(), code.cend(), out.data());
    *at = QLatin1Char(' ');
    std::copy(name.cbegin(), name.cend(), at + 1);
    return out;
}

}  // namespace

QList<LedgerNode> PlanLedgerTree(const QList<CategoryRow>& categories, const QList<LedgerEquipment>& equipment) {
    // The placement is worked out on indexes; the nodes are made once, in
    // their final order. Node 0 is the root, then the placed categories, then
    // the placed pieces; `rowOf` gives a node's row in its list.
    std::vector<qsizetype> rowOf{-1};
    std::vector<qsizetype> parentOf{-1};
    // Categories by trimmed code and pieces by code, as their keys name them
    // less the letter in front: looked up without building a key.
    QHash<QString, qsizetype> categoryAt;
    QHash<QString, qsizetype> pieceAt;
    const size_t most = size_t(categories.size() + equipment.size() + 1);
    rowOf.reserve(most);
    parentOf.reserve(most);
    categoryAt.reserve(categories.size());
    pieceAt.reserve(equipment.size());
    for (qsizetype row = 0; row < categories.size(); ++row) {
        const CategoryRow& c = categories[row];
        const QString code = c.code.trimmed();
        const qsizetype parent = c.topLevel ? 0 : categoryAt.value(c.parent.trimmed(), -1);
        if (parent < 0 || categoryAt.contains(code))
            continue;
        categoryAt.insert(code, qsizetype(rowOf.size()));
        rowOf.push_back(row);
        parentOf.push_back(parent);
    }
    const qsizetype firstPiece = qsizetype(rowOf.size());
    for (qsizetype row = 0; row < equipment.size(); ++row) {
        const LedgerEquipment& e = equipment[row];
        const qsizetype category = categoryAt.value(e.category, -1);
        if (category < 0)
            continue;
        // One look-up: a code seen before leaves the count as it was.
        const qsizetype known = pieceAt.size();
        qsizetype& slot = pieceAt[e.code];
        if (pieceAt.size() == known)
            continue;
        slot = qsizetype(rowOf.size());
        rowOf.push_back(row);
        parentOf.push_back(category);
    }
    const qsizetype count = qsizetype(rowOf.size());
    auto pieceOf = [&](qsizetype node) -> const LedgerEquipment& { return equipment[rowOf[size_t(node)]]; };

    // Nest from the last piece to the first; a move never puts a piece under itself.
    std::vector<bool> moved(size_t(count), false);
    std::vector<qsizetype> moves;
    for (qsizetype i = count - 1; i >= firstPiece; --i) {
        const QString& parentCode = pieceOf(i).parent;
        if (parentCode.isEmpty())
            continue;
        const qsizetype target = pieceAt.value(parentCode, -1);
        if (target < 0)
            continue;
        bool underItself = false;
        for (qsizetype up = target; up >= firstPiece; up = parentOf[size_t(up)])
            if (up == i) {
                underItself = true;
                break;
            }
        if (underItself)
            continue;
        parentOf[size_t(i)] = target;
        moved[size_t(i)] = true;
        moves.push_back(i);
    }

    // A moved piece goes to the end of its new parent's children, in the order
    // of the moves; the children are kept as linked lists of indexes.
    std::vector<qsizetype> first(size_t(count), -1), last(size_t(count), -1), next(size_t(count), -1);
    auto append = [&](qsizetype parent, qsizetype child) {
        if (last[size_t(parent)] < 0)
            first[size_t(parent)] = child;
        else
            next[size_t(last[size_t(parent)])] = child;
        last[size_t(parent)] = child;
    };
    for (qsizetype i = 1; i < count; ++i)
        if (!moved[size_t(i)])
            append(parentOf[size_t(i)], i);
    for (qsizetype i : moves)
        append(parentOf[size_t(i)], i);

    // The key of every node, made once: a parent's key is shared with its children.
    std::vector<QString> keyOf;
    keyOf.resize(size_t(count));
    QList<LedgerNode> ordered;
    ordered.reserve(count);
    // Depth first: a node, then its children in their order.
    std::vector<qsizetype> pending{0};
    while (!pending.empty()) {
        const qsizetype i = pending.back();
        pending.pop_back();
        const QString& parentKey = i == 0 ? QString() : keyOf[size_t(parentOf[size_t(i)])];
        if (i == 0) {
            keyOf[0] = kLedgerRoot;
            ordered.append({kLedgerRoot, QString(), QStringLiteral("类别索引"), kRootPicture, false});
        } else if (i < firstPiece) {
            const CategoryRow& c = categories[rowOf[size_t(i)]];
            keyOf[size_t(i)] = Joined(QLatin1Char('T'), c.code.trimmed());
            ordered.append({keyOf[size_t(i)], parentKey, Joined(c.code, c.name), kCategoryPicture, false});
        } else {
            const LedgerEquipment& e = pieceOf(i);
            keyOf[size_t(i)] = Joined(QLatin1Char('S'), e.code);
            ordered.append({keyOf[size_t(i)], parentKey, Joined(e.code, e.name),
                            e.parent.isEmpty() ? kEquipmentPicture : kSubEquipmentPicture, e.scrapped});
        }
        const size_t mark = pending.size();
        for (qsizetype c = first[size_t(i)]; c >= 0; c = next[size_t(c)])
            pending.push_back(c);
        std::reverse(pending.begin() + qsizetype(mark), pending.end());
    }
    return ordered;
}

namespace {

QList<platform::KeyedTree::NewNode> TreeNodes(QList<LedgerNode> nodes) {
    const QIcon images[] = {LedgerImage(1), LedgerImage(2), LedgerImage(3), LedgerImage(4)};
    const QColor red(255, 0, 0);
    QList<platform::KeyedTree::NewNode> out;
    out.reserve(nodes.size());
    for (LedgerNode& n : nodes)
        out.append({std::move(n.key), std::move(n.parentKey), std::move(n.text), images[n.picture - 1],
                    n.scrapped ? red : QColor()});
    return out;
}

}  // namespace

void FillLedgerTree(platform::KeyedTree& tree, const QList<CategoryRow>& categories,
                    const QList<LedgerEquipment>& equipment) {
    tree.clear();
    // The categories are shown at once; the pieces are placed when first
    // looked at. A category a piece names may be opened, though a piece that
    // nests under another piece can leave it empty.
    tree.addNodes(TreeNodes(PlanLedgerTree(categories, {})));
    QSet<QString> named;
    for (const LedgerEquipment& e : equipment)
        named.insert(e.category);
    QStringList parents;
    for (const CategoryRow& c : categories)
        if (named.contains(c.code.trimmed()))
            parents << Joined(QLatin1Char('T'), c.code.trimmed());
    tree.addNodesLater(parents, [categories, equipment] {
        QList<LedgerNode> nodes = PlanLedgerTree(categories, equipment);
        // The root and the categories are in the tree already.
        nodes.removeIf([](const LedgerNode& n) { return !n.key.startsWith(QLatin1Char('S')); });
        return TreeNodes(std::move(nodes));
    });
    tree.setExpanded(kLedgerRoot, true);
}

}  // namespace equipment
