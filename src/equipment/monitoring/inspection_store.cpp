/*
 * Builds the viewer's query and does its other reading and writing in the database.
 * InspectionStatement() only composes text and arguments, leaving the execution to its caller,
 * while the two tree loaders read first and then refill the tree they are given.
 * RaiseInspectionRepair() is the one writer: it adds an order and links it to its inspection
 * within a single transaction. Failures travel back as db errors, and showing them is left to the
 * caller.
 */
#include "equipment/monitoring/inspection_store.h"

#include <QHash>
#include <algorithm>

#include "app/codes.h"
#include "app/globals.h"
#include "db/date_range.h"
#include "db/transaction.h"
#include "equipment/ledger/category_store.h"
#include "equipment/ledger/ledger_images.h"
#include "platform/clock.h"
#include "platform/tree_view.h"

namespace equipment {

namespace {

// A box's text, or Null when only blanks are left.
QVariant TextOrNull(const QString& text) { return text.trimmed().isEmpty() ? QVariant() : QVariant(text); }

// Appends the values to `args` and returns the matching piece of SQL. Placeholders bind by
// position, so the returned text must be appended before another condition adds its arguments.
// Callers pass lists that are not empty.
QString InList(const QString& column, const QStringList& values, QVariantList& args) {
    args += db::ValuesOf(values);
    return QStringLiteral(" AND ") + column + QStringLiteral(" IN (") + db::Placeholders(values.size()) +
           QLatin1Char(')');
}

}  // namespace

// The selected columns must stay in the order of InspectionColumn. Inner joins drop an inspection
// whose monitoring item, equipment or category is gone, while the left join keeps one without a
// repair order, whose four order flags are then 0. An inspection that matches several item rows
// comes back once for each.
db::Statement InspectionStatement(const InspectionFilter& filter) {
    db::Statement s;
    s.sql = QStringLiteral(
        "SELECT 检查记录.ID, 设备.编号, 设备.名称, 设备.安放地点, 设备类别.名称, 设备监控项目.监控项目,"
        " 设备监控项目.标准值, 设备监控项目.说明, 设备监控项目.数据类型, 检查记录.检查情况, 检查记录.检查人,"
        " 检查记录.检查时间, 检查记录.派工单编号,"
        " CASE WHEN EXISTS (SELECT 1 FROM 检查记录附件 WHERE 检查记录附件.记录ID = 检查记录.ID) THEN 1 ELSE 0 END,"
        " CASE WHEN PG派工单.编号 IS NULL THEN 0 ELSE 1 END,"
        " CASE WHEN PG派工单.撤消时间 IS NULL THEN 0 ELSE 1 END,"
        " CASE WHEN PG派工单.销单日期 IS NULL THEN 0 ELSE 1 END,"
        " CASE WHEN PG派工单.派工日期 IS NULL THEN 0 ELSE 1 END"
        " FROM 检查记录"
        " INNER JOIN 设备监控项目 ON 检查记录.内容编号 = 设备监控项目.设备编号 AND 检查记录.对象 = 设备监控项目.监控项目"
        " INNER JOIN 设备 ON 设备监控项目.设备编号 = 设备.编号"
        " INNER JOIN 设备类别 ON 设备类别.编号 = 设备.类型"
        " LEFT JOIN PG派工单 ON PG派工单.编号 = 检查记录.派工单编号"
        " WHERE 检查记录.管理处 IN (");
    // Expects at least one department; RunInspectionQuery() stops before this when none is ticked.
    s.sql += db::Placeholders(filter.departments.size()) + QLatin1Char(')');
    s.args = db::ValuesOf(filter.departments);
    const db::DateRange period = db::daysRange(filter.from, filter.to);
    s.sql += QStringLiteral(" AND 检查记录.检查时间 >= ? AND 检查记录.检查时间 < ?");
    s.args << period.from << period.until;
    // Only the list of the chosen mode counts, even if the other one is filled too. An empty list
    // adds no condition, so by category with nothing ticked means all categories.
    if (filter.byCategory && !filter.categories.isEmpty())
        s.sql += InList(QStringLiteral("设备类别.编号"), filter.categories, s.args);
    else if (!filter.byCategory && !filter.equipment.isEmpty())
        s.sql += InList(QStringLiteral("设备.编号"), filter.equipment, s.args);
    if (filter.name) {
        s.sql += QStringLiteral(" AND 设备.名称 LIKE ?");
        s.args << QStringLiteral("%") + *filter.name + QStringLiteral("%");
    }
    // An empty place gives "%%", which still leaves out equipment whose 安放地点 is Null, since LIKE
    // is not true for Null.
    if (filter.place) {
        s.sql += QStringLiteral(" AND 设备.安放地点 LIKE ?");
        s.args << QStringLiteral("%") + *filter.place + QStringLiteral("%");
    }
    if (!filter.inspectors.isEmpty())
        s.sql += InList(QStringLiteral("检查记录.检查人"), filter.inspectors, s.args);
    // The list's serials need an equipment's rows next to each other, which the first two keys
    // ensure. The ID settles records of the same time.
    s.sql += QStringLiteral(" ORDER BY 设备.类型, 检查记录.内容编号, 检查记录.检查时间, 检查记录.ID");
    return s;
}

// Nodes are added in the order ReadCategories() gives them, so a parent has to come before its
// children: a child "0101" met before its parent "01" ends the loading with an error.
db::Status LoadInspectionCategoryTree(platform::KeyedTree& tree) {
    const db::Result<QList<CategoryRow>> categories = ReadCategories();
    if (!categories)
        return categories.error();
    // Cleared only after the read succeeded, so a failed read leaves the tree as it was.
    tree.clear();
    const QIcon picture = LedgerImage(kCategoryPicture);
    for (const CategoryRow& c : *categories) {
        const QString key = QLatin1Char('T') + c.code.trimmed();
        const QString parent = c.topLevel ? QString() : QLatin1Char('T') + c.parent.trimmed();
        if (!parent.isEmpty() && !tree.contains(parent))
            return db::DbError{QStringLiteral("35601"), QStringLiteral("未找到元素: ") + parent};
        if (tree.contains(key))
            return db::DbError{QStringLiteral("35602"), QStringLiteral("关键字不唯一: ") + key};
        tree.addNode(key, parent, c.code + QLatin1Char(' ') + c.name, picture);
    }
    return {};
}

// Reads categories and equipment, sorts the equipment by department and then by code, groups it by
// category and adds the nodes in one go. An empty department list returns at once and leaves the
// tree untouched.
db::Status LoadInspectionEquipmentTree(platform::KeyedTree& tree, const QStringList& departments) {
    if (departments.isEmpty())
        return {};
    const db::Result<QList<CategoryRow>> categories = ReadCategories();
    if (!categories)
        return categories.error();
    struct Piece {
        QString dept, code, name, category;
    };
    QList<Piece> pieces;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 部门编号, 编号, 名称, 类型 FROM 设备 WHERE 部门编号 IN (") +
            db::Placeholders(departments.size()) + QStringLiteral(") AND 报废日期 IS NULL"),
        db::ValuesOf(departments), [&](const db::Rows& row) {
            pieces.append({row.text(0), row.text(1), row.text(2), row.text(3)});
        });
    if (!read)
        return read;
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return a.dept != b.dept ? app::CodeLess(a.dept, b.dept) : app::CodeLess(a.code, b.code);
    });
    // The groups hold pointers into `pieces`, so that list must not be changed from here on: an
    // append could move its elements. Grouping after the sort keeps each group in sorted order.
    QHash<QString, QList<const Piece*>> byCategory;
    for (const Piece& p : pieces)
        byCategory[p.category].append(&p);

    tree.clear();
    const QIcon categoryPicture = LedgerImage(kCategoryPicture);
    const QIcon piecePicture = LedgerImage(kEquipmentPicture);
    QList<platform::KeyedTree::NewNode> nodes;
    // A category's node goes into the list before the equipment under it. The lookup uses the code
    // untrimmed, so it must equal the equipment's 类型 exactly; equipment of a category that is not
    // listed gets no node.
    for (const CategoryRow& c : *categories) {
        const QString key = QLatin1Char('T') + c.code.trimmed();
        nodes.append({key, QString(), c.code + QLatin1Char(' ') + c.name, categoryPicture});
        // Each piece once, under the first category of its code.
        for (const Piece* p : byCategory.take(c.code))
            nodes.append({QLatin1Char('S') + p->code, key, p->code + QLatin1Char(' ') + p->name, piecePicture});
    }
    tree.addNodes(nodes);
    return {};
}

// Three outcomes to tell apart: an error when the read fails, an empty optional when there is no
// attachment, and a set optional, possibly holding Null, for the attachment with the lowest ID.
db::Result<std::optional<QVariant>> FirstAttachment(qint64 recordId) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT 内容 FROM 检查记录附件 WHERE 记录ID = ? ORDER BY ID"), {recordId});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<QVariant>();
    return std::optional<QVariant>(row->value(0));
}

// The order is added first because the link needs its number. A failure at any step returns before
// the commit, and the number is handed out only once the commit has succeeded.
db::Result<std::optional<repair::NumberedOrder>> RaiseInspectionRepair(const InspectionRepair& order) {
    const app::LoginContext& login = app::Login();
    db::Transaction transaction;
    if (!transaction.begun())
        return transaction.error();
    // The first office the department runs; none leaves the order without one.
    const db::Result<QVariant> office = db::scalar(
        QStringLiteral("SELECT 设置管理处.GYD_DH FROM 职能部门new"
                       " INNER JOIN 设置管理处 ON 职能部门new.职能部门编号 = 设置管理处.对应部门代号"
                       " WHERE 职能部门new.职能部门编号 = ? ORDER BY 设置管理处.GYD_DH"),
        {login.CurrentDeptCode});
    if (!office)
        return office.error();
    // The report time to the minute.
    const QDateTime now = platform::Clock::now();
    // 14:35:48 is stored as 14:35:00.
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    const db::Result<repair::NumberedOrder> added = repair::NextSerialNumber(
        {{QStringLiteral("部门编号"), login.CurrentDeptCode},
         {QStringLiteral("部门名称"), login.CurrentDeptName},
         {QStringLiteral("管理处"), office->isValid() ? *office : QVariant()},
         {QStringLiteral("报修人"), login.CurrentStaffName},
         {QStringLiteral("地址"), TextOrNull(order.address)},
         {QStringLiteral("报修内容"), TextOrNull(order.content)},
         {QStringLiteral("报修时间"), minute},
         {QStringLiteral("报修来源"), QStringLiteral("内部报修")},
         {QStringLiteral("报修部位"), TextOrNull(order.part)},
         {QStringLiteral("设备名称"), TextOrNull(order.equipment)}});
    if (!added)
        return added.error();
    if (order.linkedRecord != 0) {
        const db::Result<int> linked = db::execute(QStringLiteral("UPDATE 检查记录 SET 派工单编号 = ? WHERE ID = ?"),
                                                   {added->number, order.linkedRecord});
        if (!linked)
            return linked.error();
        // No row updated means the linked inspection no longer exists, so the new order is rolled
        // back rather than left without its record.
        if (*linked == 0) {
            transaction.rollback();
            return std::optional<repair::NumberedOrder>();
        }
    }
    if (db::Status committed = transaction.commit(); !committed)
        return committed.error();
    return std::optional<repair::NumberedOrder>(*added);
}

}  // namespace equipment
