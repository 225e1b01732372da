/*
 * Fills the boxes, lists and tree of an order's entry fields from constant lists and database
 * reads, and holds the small text rules between those fields. Coded reference rows are collected
 * first, sorted by code in memory and then shown as "code name". The area and office loaders block
 * the box's signals while they refill it; FillOfficeList lets one change signal out at its end, so
 * the office data must be in place before it runs. Nothing is kept here between calls: what the
 * window needs later comes back as the result or through the `entries` argument.
 */
#include "repair/orders/entry_lists.h"

#include <QSignalBlocker>

#include "app/codes.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "app/user_scope.h"
#include "db/query.h"

namespace repair {

namespace {

// `text` already holds "code name"; the code is kept beside it as the sort key.
struct CodeName {
    QString code;
    QString text;
};

// Reads "code, name" rows and fills the combo with them by code, nothing chosen.
bool FillCodeCombo(QComboBox* combo, const QString& sql) {
    QList<CodeName> items;
    const db::Status read = db::forEach(sql, {}, [&items](const db::Rows& row) {
        items.append({row.text(0), row.text(0) + QLatin1Char(' ') + row.text(1)});
    });
    // Rows read before an error are still sorted and shown; the message follows once the box is
    // filled.
    app::SortByCode(items, [](const CodeName& i) { return i.code; });
    combo->clear();
    for (const CodeName& i : items)
        combo->addItem(i.text);
    // A combo box chooses the first item added to an empty list by itself, so that choice is taken
    // back here.
    combo->setCurrentIndex(-1);
    if (!read)
        app::ShowErrorLines(read.error(), app::kPromptTitle);
    return read.ok();
}

// Appends without clearing, so a second call on the same box would list its entries twice.
void FillFixed(QComboBox* combo, const QStringList& items) {
    combo->addItems(items);
    combo->setCurrentIndex(-1);
}

}  // namespace

// n = 1 gives images[0]; 0, a negative n or one past the end gives a null icon instead of an index
// out of range.
QIcon ImageOf(const QList<QIcon>& images, int n) { return n >= 1 && n <= images.size() ? images[n - 1] : QIcon(); }

void LoadFixedLists(QComboBox* Combo11, QComboBox* Combo4, QComboBox* Combo5, QComboBox* Combo6) {
    FillFixed(Combo11, kAppointmentSlots);
    FillFixed(Combo4, kReportSources);
    FillFixed(Combo5, kReportManners);
    FillFixed(Combo6, kRepairLevels);
}

bool LoadRepairCategories(QComboBox* Combo2) {
    return FillCodeCombo(Combo2,
                         QStringLiteral("SELECT 类别编号, 类别名称 FROM PG报修类别设置 WHERE 终止日期 IS NULL"));
}

bool LoadRepairParts(QComboBox* Combo7) {
    return FillCodeCombo(Combo7, QStringLiteral("SELECT 部位编号, 部位名称 FROM PG报修部位设置"));
}

bool LoadCommonContents(QListWidget* List2) {
    const db::Status read = db::forEach(QStringLiteral("SELECT 常用报修内容 FROM PG常用报修内容 ORDER BY ID"), {},
                                        [List2](const db::Rows& row) {
                                            if (!row.isNull(0))
                                                List2->addItem(row.text(0));
                                        });
    // NoUpdate moves the current row without selecting it, so the list starts with a keyboard
    // position but no text chosen.
    if (List2->count() > 0)
        List2->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    if (!read)
        app::ShowErrorLines(read.error(), app::kPromptTitle);
    return read.ok();
}

bool LoadRepairItemCategories(platform::KeyedTree* TreeView4, const QList<QIcon>& images) {
    struct Category {
        QString id, code, name;
    };
    QList<Category> categories;
    const db::Status read = db::forEach(QStringLiteral("SELECT ID, 编号, 名称 FROM 维修项目类别"), {},
                                        [&categories](const db::Rows& row) {
                                            categories.append({row.text(0), row.text(1), row.text(2)});
                                        });
    // The tree is cleared further down, after this read has succeeded, so an error here leaves the
    // old nodes standing.
    if (!read) {
        app::ShowErrorLines(read.error());
        return false;
    }
    app::SortByCode(categories, [](const Category& c) { return c.code; });
    TreeView4->clear();
    // Items name their category by code while the nodes are keyed by ID, so this map translates
    // one into the other. When two categories share a code, the first in sorted order receives the
    // items.
    QHash<QString, QString> nodes;
    for (const Category& c : categories) {
        const QString key = QStringLiteral("ID") + c.id;
        TreeView4->addNode(key, QString(), c.code + QLatin1Char(' ') + c.name, ImageOf(images, 1));
        if (!nodes.contains(c.code))
            nodes.insert(c.code, key);
    }
    return LoadRepairItems(TreeView4, nodes, images);
}

bool LoadRepairItems(platform::KeyedTree* TreeView4, const QHash<QString, QString>& categoryNodes,
                     const QList<QIcon>& images) {
    struct Item {
        QString id, category, code, name;
    };
    QList<Item> items;
    const db::Status read = db::forEach(QStringLiteral("SELECT ID, 类别编号, 编号, 名称 FROM 维修项目工时设置"), {},
                                        [&items](const db::Rows& row) {
                                            items.append({row.text(0), row.text(1), row.text(2), row.text(3)});
                                        });
    if (!read) {
        app::ShowErrorLines(read.error());
        return false;
    }
    // One sort over the items of all categories is enough: nodes are added in this order, so the
    // children of each category also come out by code.
    app::SortByCode(items, [](const Item& i) { return i.code; });
    for (const Item& i : items) {
        // An unknown category yields an empty parent, which is how top-level nodes are added;
        // without the check such an item would stand among the categories.
        const QString parent = categoryNodes.value(i.category);
        if (!parent.isEmpty())
            TreeView4->addNode(QStringLiteral("S") + i.id, parent, i.code + QLatin1Char(' ') + i.name,
                               ImageOf(images, 2));
    }
    return true;
}

// The "S" that LoadRepairItems puts before an item's ID tells it from a category key, which starts
// with "ID". The text comes back whole, code included.
std::optional<QString> PickRepairItem(const platform::KeyedTree& TreeView4, const QString& key) {
    if (!key.startsWith(QLatin1Char('S')) || !TreeView4.contains(key))
        return std::nullopt;
    return TreeView4.text(key);
}

// --- the user's areas and their offices ---------------------------------------------

UserAreaLists LoadUserAreaList(QComboBox* Combo9) {
    // Blocked until the function returns, so neither the clearing nor the automatic choice of the
    // first area reaches the window's handlers.
    const QSignalBlocker quiet(Combo9);
    Combo9->clear();
    const auto areas = app::ManagedAreas(app::Login().CurrentStaffNo);
    if (!areas) {
        app::ShowSystemError(areas.error());
        return {};
    }
    // The areas 01 and 02 give "'01','02'" in `quoted` and "01,02" in `bare`; without areas the
    // three strings are empty.
    QStringList quoted, bare, texts;
    for (const app::ManagedArea& area : *areas) {
        quoted << QLatin1Char('\'') + area.code + QLatin1Char('\'');
        bare << area.code;
        texts << area.text();
        Combo9->addItem(area.text());
    }
    Combo9->setCurrentIndex(-1);
    return {quoted.join(QLatin1Char(',')), bare.join(QLatin1Char(',')), texts.join(QLatin1Char(','))};
}

QStringList LoadAreaOfficeList(QComboBox* Combo10, const QString& areaCode) {
    const QSignalBlocker quiet(Combo10);
    Combo10->clear();
    const auto offices = app::ManagedOffices(app::Login().CurrentStaffNo, {areaCode});
    if (!offices) {
        app::ShowSystemError(offices.error());
        return {};
    }
    // Filled in step with the box: the code at index i belongs to the office shown at index i.
    QStringList codes;
    for (const app::ManagedOffice& office : *offices) {
        codes << office.code;
        Combo10->addItem(office.text());
    }
    Combo10->setCurrentIndex(-1);
    return codes;
}

// --- offices ------------------------------------------------------------------------

db::Result<OfficeEntries> OfficeEntriesOf(const QString& staffNo, const QString& areaCode) {
    OfficeEntries entries;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT DISTINCT 设置管理处.GYD_DH, 设置管理处.Gyd_name, 设置管理处.商用物业,"
                       " 设置管理处.GYD_DZ, 设置管理处.GYD_TEL"
                       " FROM 区域管理人员"
                       " INNER JOIN 区域对应管理处 ON 区域管理人员.区域号 = 区域对应管理处.区域码"
                       " INNER JOIN 设置管理处 ON 区域对应管理处.管理处码 = 设置管理处.GYD_DH"
                       " WHERE 区域管理人员.工号 = ? AND 区域对应管理处.区域码 = ? AND 区域管理人员.终止日期 IS NULL"),
        {staffNo, areaCode}, [&entries](const db::Rows& row) {
            // The commercial flag is column 2 of the query but the last field of the entry, hence
            // the order 0, 1, 3, 4, 2.
            entries.append({row.text(0), row.text(1), row.text(3), row.text(4), row.toInt(2) != 0});
        });
    if (!read)
        return read.error();
    app::SortByCode(entries, [](const OfficeEntry& e) { return e.OfficeCode; });
    return entries;
}

void FillOfficeList(QComboBox* Combo3, const OfficeEntries& entries) {
    {
        const QSignalBlocker quiet(Combo3);
        Combo3->clear();
        for (const OfficeEntry& e : entries)
            Combo3->addItem(e.text(), e.commercial ? 1 : 0);
        // Still blocked, the choice goes back to -1. Had the automatic choice of item 0 stayed,
        // setting index 0 below would change nothing and send no signal, and the address tree
        // would not be loaded.
        Combo3->setCurrentIndex(-1);
    }
    if (!entries.isEmpty())
        Combo3->setCurrentIndex(0);
}

bool LoadOfficeList(QComboBox* Combo3, OfficeEntries& entries, const QString& staffNo, const QString& areaCode) {
    db::Result<OfficeEntries> read = OfficeEntriesOf(staffNo, areaCode);
    // Replaced before the box is filled, because choosing the first office there signals at once,
    // and a handler that looks up the entry by index must find the new list.
    entries = read ? *read : OfficeEntries();
    FillOfficeList(Combo3, entries);
    if (!read) {
        app::ShowSystemError(read.error());
        return false;
    }
    return true;
}

// --- dispatchers --------------------------------------------------------------------

QString DispatcherText(const QString& staffNo, const QString& name) { return name + QLatin1Char(' ') + staffNo; }

QString OwnDispatcherText() { return DispatcherText(app::Login().CurrentStaffNo, app::Login().CurrentStaffName); }

// The search runs over the whole of `Combo13`, entries from before this call included, and uses
// the index it finds for `Combo8` too. Both boxes must therefore hold the same people in the same
// order when the call begins. A failed read returns before either box is touched.
db::Result<QString> LoadAreaDispatchers(QComboBox* Combo8, QComboBox* Combo13, const QString& areaCode) {
    const db::Result<QList<app::AreaDispatcher>> dispatchers = app::AreaDispatchers(areaCode);
    if (!dispatchers) {
        app::ShowSystemError(dispatchers.error());
        return dispatchers.error();
    }
    // Adding to an empty list would choose its first entry by itself.
    const int before8 = Combo8 ? Combo8->currentIndex() : -1, before13 = Combo13->currentIndex();
    for (const app::AreaDispatcher& d : *dispatchers) {
        if (Combo8)
            Combo8->addItem(d.name);
        Combo13->addItem(DispatcherText(d.staffNo, d.name));
    }
    // Trimmed on both sides of the comparison, so blanks around an entry do not hide the user; the
    // text returned is the entry as it stands in the box.
    const QString user = DispatcherText(app::Login().CurrentStaffNo, app::Login().CurrentStaffName).trimmed();
    for (int i = 0; i < Combo13->count(); ++i) {
        if (Combo13->itemText(i).trimmed() == user) {
            if (Combo8)
                Combo8->setCurrentIndex(i);
            Combo13->setCurrentIndex(i);
            return Combo13->itemText(i);
        }
    }
    // The user is not listed, so both boxes return to the choice they had; a box that was empty
    // before goes back to -1.
    if (Combo8)
        Combo8->setCurrentIndex(before8);
    Combo13->setCurrentIndex(before13);
    return QString();
}

// --- field rules --------------------------------------------------------------------

bool OtherLocationEditable(const QString& locationText) { return locationText == QStringLiteral("其他部位"); }

QString WithCommonContents(const QString& reportText, const QStringList& chosen) {
    if (chosen.isEmpty())
        return reportText;
    const QString joined = chosen.join(QLatin1Char(','));
    // Trailing blanks do not make a text; leading ones do.
    qsizetype end = reportText.size();
    // Measures the text without its trailing blanks just to see whether anything is left; the text
    // itself is not shortened.
    while (end > 0 && reportText[end - 1] == QLatin1Char(' '))
        --end;
    // "漏水" with the choices A and B becomes "漏水,A,B"; a text of two blanks is replaced by "A,B".
    return end == 0 ? joined : reportText + QLatin1Char(',') + joined;
}

}  // namespace repair
