/*
 * Reads the stock side of a closing: what a warehouse still holds of a material and at what
 * average price, the material catalogue, the department's warehouses and the office's prices. The
 * look-ups hand a database error back to the caller and show nothing themselves. For the trees,
 * the catalogue is read first and passed to 材料列表, which reads the categories, builds the same
 * nodes in each tree and returns what it had to leave out; MaterialTreeMessage turns that into one
 * text.
 */
#include "repair/closing/closing_stock.h"

#include <QColor>
#include <QSet>
#include <QTreeWidgetItemIterator>
#include <cmath>

#include "db/date_range.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/tree_view.h"

namespace repair {

namespace {

// The counted receipt lines of one material in one warehouse: posted and
// bought centrally.
const QString kCountedLines = QStringLiteral(
    " FROM KC入库单详细 INNER JOIN KC入库单 ON KC入库单详细.入库单编号 = KC入库单.入库单编号"
    " WHERE KC入库单详细.统一采购 = 1 AND KC入库单.入库日期 IS NOT NULL"
    " AND KC入库单.仓库编号 = ? AND KC入库单.材料编号 = ?");

// The old tree control's error numbers, which the box has always shown.
constexpr int kParentMissing = 35601;
constexpr int kKeyNotUnique = 35602;

}  // namespace

db::Result<double> 查询当前库存(const QString& materialCode, const QString& warehouseCode) {
    // The values follow the placeholders in kCountedLines, warehouse first, although the
    // parameters come the other way round.
    const db::Result<QVariant> sum = db::scalar(
        QStringLiteral("SELECT SUM(KC入库单详细.数量 - KC入库单详细.领用) AS KC") + kCountedLines,
        {warehouseCode, materialCode});
    if (!sum)
        return sum.error();
    // SUM over no lines gives Null, not 0.
    return sum->isNull() ? 0.0 : sum->toDouble();
}

db::Result<double> 查询当前库存单价(const QString& materialCode, const QString& warehouseCode) {
    QList<std::pair<double, double>> remainders;
    // The extra condition can be appended because kCountedLines ends inside its WHERE clause. It
    // keeps issued-up lines out of the price: a line of 10 with 12 issued lowers the stock sum by
    // 2 but has no say in the average.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT KC入库单详细.数量 - KC入库单详细.领用 AS KC, KC入库单详细.单价") + kCountedLines +
            QStringLiteral(" AND KC入库单详细.数量 - KC入库单详细.领用 > 0"),
        {warehouseCode, materialCode}, [&](const db::Rows& row) {
            remainders.append({row.toDouble(0), row.toDouble(1)});
        });
    if (!read)
        return read.error();
    return StockAveragePrice(remainders);
}

// Example: remainders of 1 at 1.00 and 2 at 2.00 give an amount of 5 over a quantity of 3, which
// is 1.6667 and comes out as 1.667.
double StockAveragePrice(const QList<std::pair<double, double>>& remainders) {
    double quantity = 0;
    double amount = 0;
    for (const auto& [q, price] : remainders) {
        quantity += q;
        amount += q * price;
    }
    // Also keeps the division below from dividing by zero, as for an empty list.
    if (quantity <= 0)
        return 0;
    return std::round(amount / quantity * 1000.0) / 1000.0;
}

bool 材料查询(const platform::KeyedTree& tree, const QString& materialCode) {
    return tree.contains(QStringLiteral("C") + materialCode);
}

db::Result<QList<CatalogueMaterial>> 读入材料() {
    QList<CatalogueMaterial> catalogue;
    const db::Status read = db::forEach(
        QStringLiteral(
            "SELECT 材料编号, 材料名称, 规格型号, 计量单位, 终止, 所属类别ID FROM KC材料设置 ORDER BY 材料编号"),
        {}, [&](const db::Rows& row) {
            // Column 5 comes before column 4 because the struct holds the category ahead of the
            // ended flag.
            catalogue.append({row.text(0), row.text(1), row.text(2), row.text(3), row.toInt(5), row.toBool(4)});
        });
    if (!read)
        return read.error();
    return catalogue;
}

QString MaterialNodeText(const CatalogueMaterial& m) {
    return m.code + QLatin1Char(' ') + m.name + QLatin1Char('<') + m.spec + QLatin1Char('>');
}

db::Result<QList<StockTreeSkip>> 材料列表(const QList<platform::KeyedTree*>& trees,
                                          const QList<CatalogueMaterial>& catalogue) {
    struct Category {
        QString key, parentKey, text;
    };
    // Categories still to be placed, read in full before a tree is touched.
    QList<Category> pending;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, 上级类别ID, 分类名称 FROM KC材料分类 ORDER BY 级别, ID"), {},
        [&](const db::Rows& row) {
            const qint64 parent = row.toInt(1);
            pending.append({QStringLiteral("S%1").arg(row.toInt(0)),
                            parent == 0 ? QString() : QStringLiteral("S%1").arg(parent), row.text(2)});
        });
    // Cleared before the read is judged, so a failed read leaves empty trees and not outdated
    // ones.
    for (platform::KeyedTree* tree : trees)
        tree->clear();
    if (!read)
        return read.error();
    if (trees.isEmpty())
        return QList<StockTreeSkip>{};
    // The trees get the same nodes in the same order, so the first one can answer for the rest
    // whether a key is there.
    const platform::KeyedTree& first = *trees.first();
    QList<StockTreeSkip> skipped;
    const auto addEverywhere = [&](const QString& key, const QString& parentKey, const QString& text) {
        for (platform::KeyedTree* tree : trees)
            tree->addNode(key, parentKey, text);
    };

    // A parent listed after its child still gets its children: pass again
    // while a pass places something.
    for (bool placed = true; placed && !pending.isEmpty();) {
        // Example: S5 under S2 is listed before the root S2. The first pass holds S5 back and
        // places S2, the second places S5. Two categories naming each other as parent are never
        // placed; the pass that places nothing ends the loop, and both are reported below.
        placed = false;
        QList<Category> waiting;
        for (const Category& c : pending) {
            if (first.contains(c.key)) {
                skipped.append({kKeyNotUnique, QStringLiteral("材料类别 %1 重复").arg(c.key.mid(1))});
            } else if (c.parentKey.isEmpty() || first.contains(c.parentKey)) {
                addEverywhere(c.key, c.parentKey, c.text);
                placed = true;
            } else {
                waiting.append(c);
            }
        }
        pending = waiting;
    }
    for (const Category& c : pending)
        skipped.append(
            {kParentMissing,
             QStringLiteral("材料类别 %1（%2）的上级类别 %3 不存在").arg(c.key.mid(1), c.text, c.parentKey.mid(1))});

    QSet<QString> ended;
    for (const CatalogueMaterial& m : catalogue) {
        const QString parentKey = QStringLiteral("S%1").arg(m.category);
        if (!first.contains(parentKey))
            continue;  // in no category of the tree: found by the name search only
        const QString key = QStringLiteral("C") + m.code;
        // The first material with a code keeps the node; a later one with the same code is only
        // reported.
        if (first.contains(key)) {
            skipped.append({kKeyNotUnique, QStringLiteral("材料编号 %1 重复").arg(m.code)});
            continue;
        }
        addEverywhere(key, parentKey, MaterialNodeText(m));
        if (m.ended)
            ended.insert(key);
    }
    // The colouring walks whole trees, so it is done once at the end, and not at all without an
    // ended material. Nodes are recognised by the key kept in their user data.
    if (!ended.isEmpty()) {
        const QColor grey = QColor::fromRgb(kEndedMaterialRgb);
        for (platform::KeyedTree* tree : trees)
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if (ended.contains((*it)->data(0, Qt::UserRole).toString()))
                    (*it)->setForeground(0, grey);
    }
    const QStringList roots = first.childKeys();
    if (!roots.isEmpty())
        trees.first()->setExpanded(roots.first(), true);
    return skipped;
}

QString MaterialTreeMessage(const QList<StockTreeSkip>& skipped) {
    if (skipped.isEmpty())
        return {};
    QStringList lines;
    for (const StockTreeSkip& s : skipped)
        lines.append(s.description);
    // One number heads the text, that of the first skip. A missing parent followed by a duplicate
    // material shows 35601 above both descriptions.
    return QStringLiteral("错误号：%1；错误描述：").arg(skipped.first().number) + lines.join(QLatin1Char('\n'));
}

db::Result<QStringList> 仓库列表(const QString& deptCode) {
    QStringList items;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT KC仓库设置.仓库名称, KC仓库对应服务部门.仓库编号"
                       " FROM KC仓库对应服务部门 INNER JOIN KC仓库设置"
                       " ON KC仓库对应服务部门.仓库编号 = KC仓库设置.仓库编号"
                       " WHERE KC仓库对应服务部门.部门编号 = ? ORDER BY KC仓库对应服务部门.仓库编号"),
        {deptCode}, [&](const db::Rows& row) { items.append(row.text(1) + QLatin1Char(' ') + row.text(0)); });
    if (!read)
        return read.error();
    return items;
}

db::Result<QList<OfficePrice>> 读入材料牌价(const QString& officeCode) {
    // Valid on a day: effective before tomorrow, ending after today.
    const QString tomorrow = db::dateTimeText(db::dayRange(platform::Clock::today()).until);
    QList<OfficePrice> prices;
    // Both dates are compared with tomorrow. If today is the 10th, a price effective on the 10th
    // is in at any hour, and one ending on the 10th is out.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 材料编号, 材料名称, 单位, 计价方式, 牌价 FROM PG有偿服务材料牌价"
                       " WHERE 管理处 = ? AND (终止日期 IS NULL OR 终止日期 >= ?) AND 执行日期 < ?"),
        {officeCode, tomorrow, tomorrow}, [&](const db::Rows& row) {
            prices.append({row.text(0), row.text(1), row.text(2), row.text(3), row.text(4)});
        });
    if (!read)
        return read.error();
    return prices;
}

// The pointer leads into the caller's list and is good only while that list exists unchanged. If a
// material has several rows, the first one read wins.
const OfficePrice* FindOfficePrice(const QList<OfficePrice>& prices, const QString& materialCode) {
    for (const OfficePrice& p : prices)
        if (p.code == materialCode)
            return &p;
    return nullptr;
}

}  // namespace repair
