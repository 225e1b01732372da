/*
 * Builds the picker tree in passes: categories first, then the department's pieces under them,
 * then sub-equipment moved under its piece. Each pass looks its parents up by key in the tree
 * itself, so it needs the nodes of the pass before. PickedEquipment and PickedEquipmentName take a
 * code and a name back out of the keys and texts made here.
 */
#include "equipment/equipment_picker_tree.h"

#include <QList>

#include "db/query.h"
#include "equipment/in_service.h"
#include "equipment/ledger/category_store.h"
#include "equipment/ledger/ledger_images.h"
#include "platform/tree_view.h"

namespace equipment {

namespace {

// Kept for each piece read, because its parent may come later in the result; the moves wait until
// the pieces are all in the tree.
struct PickerPiece {
    QString key;
    QString parent;  // 所属设备编号, "" for Null
};

}  // namespace

QString PickedEquipment(const QString& key) { return key.startsWith(QLatin1Char('E')) ? key.mid(1) : QString(); }

QString PickedEquipmentName(const platform::KeyedTree& tree, const QString& key) {
    const QString code = PickedEquipment(key);
    if (code.isEmpty())
        return {};
    // For the code "A 12" and the text "A 12 Pump" this skips 4 + 1 characters and leaves "Pump".
    return tree.text(key).mid(code.size() + 1);
}

db::Status LoadEquipmentPickerTree(platform::KeyedTree& tree, const QString& department) {
    // Read before the tree is cleared, so that a failure here leaves the former nodes standing.
    const db::Result<QList<CategoryRow>> categories = ReadCategories();
    if (!categories)
        return categories.error();
    tree.clear();
    tree.addNode(kPickerRoot, QString(), QStringLiteral("类别索引"), LedgerImage(kRootPicture));
    const QIcon categoryImage = LedgerImage(kCategoryPicture);
    for (const CategoryRow& c : *categories) {
        const QString key = QLatin1Char('T') + c.code.trimmed();
        if (tree.contains(key))
            continue;
        const QString parent = QLatin1Char('T') + c.parent.trimmed();
        tree.addNode(key, !c.topLevel && tree.contains(parent) ? parent : kPickerRoot,
                     c.code + QLatin1Char(' ') + c.name, categoryImage);
    }

    const db::Statement inService = InService();
    QVariantList args{department};
    // The arguments follow the order of the question marks: the department, then the date of the
    // in-service condition.
    args += inService.args;
    QList<PickerPiece> pieces;
    const QIcon pieceImage = LedgerImage(kEquipmentPicture);
    const QColor red(255, 0, 0);
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 编号, 名称, 类型, 所属设备编号, 报废日期 FROM 设备 WHERE 部门编号 = ? AND ") +
            inService.sql,
        args, [&](const db::Rows& row) {
            const QString key = QLatin1Char('E') + row.text(0);
            if (tree.contains(key))
                return;
            const QString category = QLatin1Char('T') + row.text(2);
            tree.addNode(key, tree.contains(category) ? category : kPickerRoot,
                         row.text(0) + QLatin1Char(' ') + row.text(1), pieceImage);
            if (!row.isNull(4))
                tree.setTextColor(key, red);
            pieces.append({key, row.text(3)});
        });
    // Sub-equipment under its piece, from the last piece to the first; a
    // piece that would come under itself stays where it is.
    const QIcon subImage = LedgerImage(kSubEquipmentPicture);
    for (qsizetype i = pieces.size() - 1; i >= 0; --i) {
        const PickerPiece& p = pieces[i];
        if (p.parent.isEmpty())
            continue;
        const QString target = QLatin1Char('E') + p.parent;
        if (!tree.contains(target) || target == p.key)
            continue;
        bool underItself = false;
        // Climbs from the new parent to the root. If A and B name each other, B, read last, moves
        // under A; then A finds itself above B and stays.
        for (QString up = target; !up.isEmpty(); up = tree.parentKey(up))
            if (up == p.key) {
                underItself = true;
                break;
            }
        if (!underItself && tree.moveNode(p.key, target))
            tree.setNodeIcon(p.key, subImage);
    }
    tree.setExpanded(kPickerRoot, true);
    // Returned only now, so that pieces read before an error are still arranged.
    return read;
}

}  // namespace equipment
