/*
 * Fills the tree with areas and their offices, and turns a click on an area into the office codes
 * that the order query works on. Opening runs the shared set-up, then the tree, then the
 * locations, and a failure to read the areas ends it there. A click on an area goes through the
 * rights check, then the reading of its office codes, then QueryOfficeOrders. The codes stay in
 * areaOfficeList_ between clicks, so the query button works on what the last click left there.
 */
#include "repair/query_lists/office_orders_window.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "app/codes.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "app/user_scope.h"
#include "db/query.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "repair/query_lists/order_list_fills.h"

namespace repair {

namespace {

// An area's key is this prefix and its row ID, an office's is "S" and its own. Equal IDs in the
// two tables therefore stay apart (ID7 and S7), and a click can tell an area by its key alone.
const QString kAreaPrefix = QStringLiteral("ID");

}  // namespace

frm报修统计New::frm报修统计New(QWidget* parent)
    : OrderListForm(QStringLiteral("frm报修统计New"),
                    {QStringLiteral("业户报修"), QStringLiteral("内部报修"), kMobileSource}, QStringLiteral("报修来源"),
                    OfficeListFormat(), parent) {
    // The shared constructor makes both buttons but leaves buttonRow empty. The stretch keeps the
    // close button at the far end.
    buttonRow->addWidget(Command3);
    buttonRow->addStretch(1);
    buttonRow->addWidget(Command2);
    exportNeedsRows = true;
    wire();
}

void frm报修统计New::wire() {
    wireShared();
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    connect(Command1, &QPushButton::clicked, this, [this] { QueryOfficeOrders(); });
}

void frm报修统计New::Form_Load() {
    OpenShared();
    // Opening stops at its first failure, which it shows titled with the file name.
    const auto stop = [](const db::Status& step) {
        if (!step)
            platform::MsgBox::information(step.error().description, platform::programFileTitle());
        return !step;
    };
    // Failures while reading one area's offices were already shown inside LoadAreaTree and don't
    // arrive here, so the locations still load after them.
    if (stop(LoadAreaTree()))
        return;
    报修部位列表();
}

db::Status frm报修统计New::LoadAreaTree() {
    struct Area {
        qint64 id;
        QString code;
        QString name;
    };
    // The areas are gathered first, so no office query starts while the area rows are still being
    // read.
    QList<Area> areas;
    const db::Status read = db::forEach(QStringLiteral("SELECT ID, 区域编号, 区域名称 FROM 区域设置 ORDER BY 区域编号"),
                                        {}, [&](const db::Rows& row) {
                                            areas.append({row.toInt(0), row.text(1), row.text(2)});
                                        });
    // Clearing comes before the check, so a failed read leaves an empty tree and no old nodes.
    TreeView1->clear();
    if (!read)
        return read;
    for (const Area& a : areas) {
        const QString key = kAreaPrefix + QString::number(a.id);
        // The click handler takes the area code back out of this text, so the code must stay in
        // front.
        TreeView1->addNode(key, QString(), a.code + QLatin1Char(' ') + a.name);
        // One area's offices failing leaves the others to come.
        if (const db::Status offices = AddAreaOffices(a.code, key); !offices)
            app::ShowErrorLines(offices.error());
    }
    return {};
}

// The area's node must already be in the tree, as the offices hang under areaKey. The inner join
// drops offices without a row in 设置管理处. After a failed read, the offices that did arrive are still
// added.
db::Status frm报修统计New::AddAreaOffices(const QString& areaCode, const QString& areaKey) {
    struct Office {
        qint64 id;
        QString code;
        QString name;
    };
    QList<Office> offices;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 区域对应管理处.ID, 区域对应管理处.管理处码, 设置管理处.Gyd_name FROM 区域对应管理处"
                       " INNER JOIN 设置管理处 ON 区域对应管理处.管理处码 = 设置管理处.GYD_DH"
                       " WHERE 区域对应管理处.区域码 = ?"),
        {areaCode}, [&](const db::Rows& row) {
            offices.append({row.toInt(0), row.text(1), row.text(2)});
        });
    app::SortByCode(offices, [](const Office& o) { return o.code; });
    QList<platform::KeyedTree::NewNode> nodes;
    for (const Office& o : offices)
        nodes.append({QStringLiteral("S") + QString::number(o.id), areaKey, o.code + QChar(0x3000) + o.name});
    TreeView1->addNodes(nodes);
    return read;
}

// FillLocations puts the two fixed locations in itself, so the statement leaves them out to avoid
// showing them twice. The comparisons also drop null locations.
void frm报修统计New::报修部位列表() {
    const db::Status read = FillLocations(
        QStringLiteral(
            "SELECT DISTINCT 报修部位 FROM PG派工单 WHERE 报修部位 <> N'自用部位' AND 报修部位 <> N'公共部位'"),
        {});
    if (!read)
        platform::MsgBox::information(read.error().description, platform::programFileTitle());
}

// Replaces the whole list, with each code once and in CodeLess order, even when the read breaks
// off part way.
db::Status frm报修统计New::LoadAreaOfficeList(const QString& areaCode) {
    QStringList codes;
    const db::Status read = db::forEach(QStringLiteral("SELECT 管理处码 FROM 区域对应管理处 WHERE 区域码 = ?"),
                                        {areaCode}, [&](const db::Rows& row) {
                                            if (!codes.contains(row.text(0)))
                                                codes << row.text(0);
                                        });
    std::stable_sort(codes.begin(), codes.end(), app::CodeLess);
    areaOfficeList_ = codes;
    return read;
}

// A failed lookup comes back as an error, apart from a plain false; the click handler refuses the
// area in both cases.
db::Result<bool> frm报修统计New::IsAreaManager(const QString& staffNo, const QString& areaCode) {
    const db::Result<QList<app::ManagedArea>> areas = app::ManagedAreas(staffNo);
    if (!areas)
        return areas.error();
    return std::any_of(areas->begin(), areas->end(), [&](const app::ManagedArea& a) { return a.code == areaCode; });
}

void frm报修统计New::TreeView1_NodeClick(const QString& key) {
    if (!key.startsWith(kAreaPrefix))
        return;
    const QString text = TreeView1->text(key);
    const QString areaCode = app::CodeOf(text);
    const QString staffNo = app::Login().CurrentStaffNo;
    const db::Result<bool> manager = IsAreaManager(staffNo, areaCode);
    if (!manager)
        app::ShowSystemError(manager.error());
    // The offices of a refused area are not listed by a later 查询 either.
    if (!manager || !*manager) {
        areaOfficeList_.clear();
        platform::MsgBox::information(QStringLiteral("工号【") + staffNo + QStringLiteral("】没有区域【") + text +
                                          QStringLiteral("】的管理权限!"),
                                      app::kPromptTitle);
        return;
    }
    // An error here is shown but doesn't stop the query, which then runs with the codes read so
    // far.
    if (const db::Status offices = LoadAreaOfficeList(areaCode); !offices)
        app::ShowSystemError(offices.error());
    QueryOfficeOrders();
}

}  // namespace repair
