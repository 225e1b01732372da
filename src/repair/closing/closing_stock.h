#pragma once
// What the material lines of a closing ask of the stock: the catalogue and its
// category tree, the warehouses of the user's department, the office's prices
// valid today, and how much of a material a warehouse holds at what average
// price. Nothing here writes to the database.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "db/result.h"

namespace platform {
class KeyedTree;
}

namespace repair {

// --- stock look-ups -------------------------------------------------------------

// 查询当前库存: the remaining quantity (数量 - 领用) of the centrally bought,
// posted receipt lines of the material in the warehouse; 0 when none. Lines
// issued beyond their quantity lower the sum.
db::Result<double> 查询当前库存(const QString& materialCode, const QString& warehouseCode);

// 查询当前库存单价: the average unit price of the lines with a positive
// remainder, weighted by the remainder, rounded to three decimals; 0 when no
// line remains. A line without 单价 counts at 0.
db::Result<double> 查询当前库存单价(const QString& materialCode, const QString& warehouseCode);

// The weighted average of (quantity, price) pairs, rounded to three decimals;
// 0 when the quantities add up to 0 or less.
double StockAveragePrice(const QList<std::pair<double, double>>& remainders);

// 材料查询: whether the material tree holds the node "C" + code (exact case).
bool 材料查询(const platform::KeyedTree& tree, const QString& materialCode);

// --- catalogue and trees ----------------------------------------------------------

struct CatalogueMaterial {
    QString code;         // 材料编号
    QString name;         // 材料名称
    QString spec;         // 规格型号, "" for Null
    QString unit;         // 计量单位, "" for Null
    qint64 category = 0;  // 所属类别ID, 0 for Null
    bool ended = false;   // 终止
};

// 读入材料: every row of KC材料设置 in 材料编号 order (empty for an empty table).
db::Result<QList<CatalogueMaterial>> 读入材料();

// Fore colour of an ended material's node.
inline constexpr unsigned kEndedMaterialRgb = 0x838383;

// "编号 名称<规格>"; the brackets stay for an empty 规格.
QString MaterialNodeText(const CatalogueMaterial& m);

// A category or material that could not go into the tree.
struct StockTreeSkip {
    int number;           // the error number the box shows
    QString description;  // which category or material, and why
};

// 材料列表: clears the trees and fills each with the categories of KC材料分类
// ("S" + ID, under "S" + 上级类别ID, roots for 0 or Null) and, in one pass over
// the catalogue, each material ("C" + 材料编号) under its category; ended
// materials grey. A category whose parent is missing and a duplicate key are
// skipped and the rest is built (a parent listed after its child is
// waited for); the result lists what was skipped (empty when all went in). The first root of the first tree is
// expanded.
db::Result<QList<StockTreeSkip>> 材料列表(const QList<platform::KeyedTree*>& trees,
                                          const QList<CatalogueMaterial>& catalogue);

// The one box text for what 材料列表 skipped.
QString MaterialTreeMessage(const QList<StockTreeSkip>& skipped);

// --- warehouses and prices ----------------------------------------------------------

// 仓库列表: "仓库编号 仓库名称" of the warehouses serving the department, by 仓库编号.
db::Result<QStringList> 仓库列表(const QString& deptCode);

struct OfficePrice {
    QString code;    // 材料编号
    QString name;    // 材料名称
    QString unit;    // 单位
    QString method;  // 计价方式: "固定牌价" or a factor on the stock average
    QString price;   // 牌价: the unit price, or the factor
};

// 读入材料牌价: the office's price rows valid today (effective today or earlier,
// not ended today or earlier), in the server's order.
db::Result<QList<OfficePrice>> 读入材料牌价(const QString& officeCode);

// The first price of the material in the list; nullptr when none.
const OfficePrice* FindOfficePrice(const QList<OfficePrice>& prices, const QString& materialCode);

}  // namespace repair
