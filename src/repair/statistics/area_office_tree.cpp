/*
 * Fills a two-level check tree with a staff member's areas and their offices, spreads ticks
 * through it, and reads the ticked codes back. Node keys carry the row ID behind a prefix that
 * tells the levels apart, while the code travels only in the node text, ahead of the first blank.
 * LoadAreaOfficeTree writes that text and TickedCodesOf takes it apart, so the two must keep the
 * same form.
 */
#include "repair/statistics/area_office_tree.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/codes.h"
#include "db/query.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace repair {

namespace {

const QString kAreaPrefix = QStringLiteral("ID");
const QString kOfficePrefix = QStringLiteral("S");

// One row of either read; parentCode is the area code for an office and empty for an area.
struct Node {
    qint64 id;
    QString parentCode;
    QString code;
    QString name;
};

// The text up to the first blank: the node's code.
QString CodeOfNode(const platform::KeyedTree& tree, const QString& key) { return app::CodeOf(tree.text(key)); }

void TickDescendants(platform::KeyedTree* tree, const QString& key, bool checked) {
    for (const QString& child : tree->childKeys(key)) {
        tree->setChecked(child, checked);
        TickDescendants(tree, child, checked);
    }
}

}  // namespace

bool LoadAreaOfficeTree(platform::KeyedTree* tree, const QString& staffNo) {
    tree->clear();
    tree->setCheckBoxes(true);
    // Two assignments of one area in force would list it twice: keep it once.
    QList<Node> areas;
    QSet<QString> seenAreas;
    const db::Status readAreas = db::forEach(
        QStringLiteral("SELECT 区域设置.ID, 区域设置.区域编号, 区域设置.区域名称 FROM 区域设置"
                       " INNER JOIN 区域管理人员 ON 区域设置.区域编号 = 区域管理人员.区域号"
                       " WHERE 区域管理人员.工号 = ? AND 区域管理人员.终止日期 IS NULL"),
        {staffNo}, [&](const db::Rows& row) {
            if (!seenAreas.contains(row.text(1))) {
                seenAreas.insert(row.text(1));
                areas.append({row.value(0).toLongLong(), QString(), row.text(1), row.text(2)});
            }
        });
    // The tree is already cleared, so a failed first read leaves it empty.
    if (!readAreas)
        return false;
    app::SortByCode(areas, [](const Node& n) { return n.code; });
    // Having no areas is a success with an empty tree; returning here also keeps the IN list below
    // from having no placeholders.
    if (areas.isEmpty())
        return true;

    QStringList areaCodes;
    for (const Node& a : areas)
        areaCodes << a.code;
    // The offices of every area in one read; a pair whose office is gone stays out.
    QList<Node> offices;
    QSet<QString> seenPairs;
    const db::Status readOffices = db::forEach(
        QStringLiteral("SELECT 区域对应管理处.ID, 区域对应管理处.区域码, 区域对应管理处.管理处码, 设置管理处.Gyd_name"
                       " FROM 区域对应管理处 INNER JOIN 设置管理处 ON 区域对应管理处.管理处码 = 设置管理处.GYD_DH"
                       " WHERE 区域对应管理处.区域码 IN (%1) ORDER BY 区域对应管理处.ID")
            .arg(db::Placeholders(areaCodes.size())),
        db::ValuesOf(areaCodes), [&](const db::Rows& row) {
            // The separator keeps pairs distinct: area 1 with office 12 and area 11 with office 2
            // would both read 112 without it. Rows come by pair ID, so a repeated pair keeps its
            // lowest ID.
            const QString pair = row.text(1) + QLatin1Char('\n') + row.text(2);
            if (!seenPairs.contains(pair)) {
                seenPairs.insert(pair);
                offices.append({row.value(0).toLongLong(), row.text(1), row.text(2), row.text(3)});
            }
        });
    // Sorted across all areas at once; the loop below picks each area's offices by parentCode and
    // keeps this order.
    app::SortByCode(offices, [](const Node& n) { return n.code; });

    for (const Node& a : areas) {
        const QString areaKey = kAreaPrefix + QString::number(a.id);
        tree->addNode(areaKey, QString(), a.code + QLatin1Char(' ') + a.name);
        for (const Node& o : offices)
            if (o.parentCode == a.code)
                tree->addNode(kOfficePrefix + QString::number(o.id), areaKey, o.code + QLatin1Char(' ') + o.name);
    }
    tree->expandAll();
    // After a failed office read the tree still holds the areas and the offices read so far, but
    // the result is false.
    return readOffices.ok();
}

void AreaOfficeNodeChecked(platform::KeyedTree* tree, const QString& key, bool checked) {
    TickDescendants(tree, key, checked);
    // Area keys start with "ID", so only offices pass. The area is set directly, not through
    // TickDescendants, so this step does not pass its tick on to the other offices.
    if (key.startsWith(kOfficePrefix))
        tree->setChecked(tree->parentKey(key), true);
}

TickedCodes TickedCodesOf(const platform::KeyedTree& tree) {
    TickedCodes codes;
    for (const QString& area : tree.childKeys()) {
        if (tree.isChecked(area))
            codes.areas << CodeOfNode(tree, area);
        // Offices are read whether or not their area is ticked, and one ticked under two areas is
        // listed once.
        for (const QString& office : tree.childKeys(area)) {
            const QString code = CodeOfNode(tree, office);
            // Whole codes: office 1 does not hide office 11.
            if (tree.isChecked(office) && !codes.offices.contains(code))
                codes.offices << code;
        }
    }
    return codes;
}

AreaOfficePanel BuildAreaOfficePanel(QWidget* window, int widthTwips) {
    using app::named;
    AreaOfficePanel p;
    p.Picture2 = named<QFrame>(window, QStringLiteral("Picture2"));
    p.Picture2->setAutoFillBackground(true);
    p.Picture2->setFixedWidth(platform::Twips::toPixelsX(widthTwips));
    p.Label13 = named<QLabel>(p.Picture2, QStringLiteral("Label1(3)"), QStringLiteral("选择区域及管理处"));
    p.Option1 = named<QRadioButton>(p.Picture2, QStringLiteral("Option1"), QStringLiteral("按管理处"));
    p.Option2 = named<QRadioButton>(p.Picture2, QStringLiteral("Option2"), QStringLiteral("按区域"));
    p.TreeView1 = named<platform::KeyedTree>(p.Picture2, QStringLiteral("TreeView1"));
    auto* options = new QHBoxLayout;
    options->addWidget(p.Option1);
    options->addWidget(p.Option2);
    // Constructed on Picture2, this layout becomes the frame's own and takes over the options row;
    // the stretch of 1 gives the tree the spare height.
    auto* left = new QVBoxLayout(p.Picture2);
    left->addWidget(p.Label13);
    left->addLayout(options);
    left->addWidget(p.TreeView1, 1);
    return p;
}

}  // namespace repair
