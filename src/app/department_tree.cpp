/*
 * Reads departments with their hierarchy rows, keeps one parent link for each, and builds the tree
 * from the top downwards. LoadDepartmentTree sorts the flat list once; addNode and
 * AddDepartmentChildren then call each other, depth first, picking children out of that list in
 * its order. A department that cannot be reached from a top one stays in the list but gets no
 * node.
 */
#include "app/department_tree.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QStyle>
#include <algorithm>

#include "app/codes.h"
#include "db/query.h"
#include "platform/tree_view.h"

namespace app {

namespace {

// Nodes and the parents they refer to must both get their keys here, or a child would not find its
// parent.
QString nodeKey(const QString& code) { return QLatin1Char('$') + code; }

QIcon nodeIcon(const DepartmentRow& row, const DepartmentPictures& pictures) {
    const QIcon& chosen = row.parent.isEmpty() ? pictures.top : pictures.below;
    return chosen.isNull() ? QApplication::style()->standardIcon(QStyle::SP_DirIcon) : chosen;
}

void addNode(platform::KeyedTree& tree, const DepartmentRow& row, const QList<DepartmentRow>& rows,
             const DepartmentPictures& pictures) {
    // A department is met once: with one parent each, only a broken tree repeats one.
    if (tree.contains(nodeKey(row.code)))
        return;
    // The node has to be in the tree before the call below hangs its children on it. As the node
    // is already present by then, the check above also stops the recursion if it is started inside
    // a ring of departments.
    tree.addNode(nodeKey(row.code), row.parent.isEmpty() ? QString() : nodeKey(row.parent),
                 row.code + QLatin1Char(' ') + row.name, nodeIcon(row, pictures));
    AddDepartmentChildren(tree, rows, row.code, pictures);
}

// The link that holds now for a department: the latest start, then the lower parent.
struct Link {
    QDateTime start;  // invalid: undated, older than any date
    QString parent;
    bool seen = false;

    // With equal starts, or two undated rows, the parent code decides: of "02" and "0102" the
    // shorter "02" wins. The result therefore does not depend on the order in which the database
    // returns the rows.
    bool laterThan(const Link& other) const {
        if (!other.seen)
            return true;
        if (start.isValid() != other.start.isValid())
            return start.isValid();
        if (start != other.start)
            return start > other.start;
        return app::CodeLess(parent, other.parent);
    }
};

}  // namespace

bool DepartmentsByCode(const DepartmentRow& a, const DepartmentRow& b) { return app::CodeLess(a.code, b.code); }

bool DepartmentsByPosition(const DepartmentRow& a, const DepartmentRow& b) {
    // Past this test both positions are set or both are Null. Set ones compare as numbers, 2
    // before 10, and ties go to the code, which keeps the order consistent for sorting.
    if (a.position.isNull() != b.position.isNull())
        return a.position.isNull();
    if (!a.position.isNull() && a.position.toLongLong() != b.position.toLongLong())
        return a.position.toLongLong() < b.position.toLongLong();
    return DepartmentsByCode(a, b);
}

db::Status LoadDepartmentTree(platform::KeyedTree& tree, QList<DepartmentRow>& rows, const DepartmentOrder& order,
                              const DepartmentPictures& pictures) {
    // The list is emptied before reading, so it stays empty after a failed read. The tree is not
    // cleared: the caller passes an empty one, or nodes already there are kept.
    rows.clear();
    QList<QString> codes;
    QHash<QString, QString> names;
    QHash<QString, QVariant> positions;
    QHash<QString, Link> links;
    // Every hierarchy row of a department in force; ended rows count too.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 职能部门new.职能部门编号, 职能部门new.职能部门名称, 上级部门new.上级部门编号,"
                       " 上级部门new.起始日期, 上级部门new.ID, 职能部门new.显示协调位置"
                       " FROM 职能部门new LEFT JOIN 上级部门new ON 上级部门new.职能部门编号 = 职能部门new.职能部门编号"
                       " WHERE 职能部门new.终止日期 IS NULL"),
        {}, [&](const db::Rows& row) {
            const QString code = row.text(0);
            // The join repeats a department once for each of its hierarchy rows; name and position
            // are taken the first time. `codes` keeps the order of arrival, which the hashes do
            // not.
            if (!names.contains(code)) {
                codes << code;
                names.insert(code, row.text(1));
                positions.insert(code, row.isNull(5) ? QVariant() : QVariant(row.value(5).toLongLong()));
            }
            // A Null ID means the join found no hierarchy row. The department then has no link,
            // its parent stays empty, and it becomes a top one.
            if (row.isNull(4))
                return;
            const Link link{row.dateTime(3), row.text(2), true};
            // A new entry starts with `seen` false, so the first link read always replaces it.
            Link& current = links[code];
            if (link.laterThan(current))
                current = link;
        });
    if (!read)
        return read;
    for (const QString& code : codes)
        rows.append({code, names.value(code), links.value(code).parent, positions.value(code)});
    // One sort of the whole list is enough to order every group of siblings, since children are
    // later filtered out in list order.
    std::stable_sort(rows.begin(), rows.end(), order);
    for (const DepartmentRow& r : rows)
        if (r.parent.isEmpty())
            addNode(tree, r, rows, pictures);
    return {};
}

void AddDepartmentChildren(platform::KeyedTree& tree, const QList<DepartmentRow>& rows, const QString& parentCode,
                           const DepartmentPictures& pictures) {
    // Walks the whole list for each parent. The test for an empty parent means an empty
    // `parentCode` adds nothing, rather than all the top departments.
    for (const DepartmentRow& r : rows)
        if (!r.parent.isEmpty() && r.parent == parentCode)
            addNode(tree, r, rows, pictures);
}

}  // namespace app
