/*
 * Loads the repair staff and the category and location codes a closing may choose from, fills the
 * lists with them and turns the user's choice back into text. ReadAreaRepairStaff writes each
 * entry as number, blank, name and bracketed post, and TakeChosenWorkers later cuts that same text
 * apart, so the two must agree on the format. WorkerPickerPanel sits between them: it holds the
 * filled list, keeps the contractor entry exclusive and emits the result. The code list serves two
 * kinds, so CodeList records the kind at each refill and the click is routed by it.
 */
#include "repair/closing/closing_pickers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/codes.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "db/query.h"
#include "platform/twips.h"

namespace repair {

using platform::Twips;

namespace {

// The text of 岗位 that the list shows: after its first blank.
QString PostName(const QString& post) {
    const qsizetype blank = post.indexOf(QLatin1Char(' '));
    return blank < 0 ? post : post.mid(blank + 1);
}

// The point `offset` (twips) from the bottom-left corner of `box`, in the
// coordinates of `widget`'s parent.
QPoint UnderBox(const QWidget* widget, const QWidget* box, int dxTwips, int dyTwips) {
    // Going through global coordinates lets the box have a different parent from the widget.
    // Without a parent the global point is kept, which is what move() takes for a top-level
    // window.
    const QPoint corner = box->mapToGlobal(QPoint(0, box->height()));
    const QWidget* parent = widget->parentWidget();
    const QPoint local = parent ? parent->mapFromGlobal(corner) : corner;
    return local + QPoint(Twips::toPixelsX(dxTwips), Twips::toPixelsY(dyTwips));
}

}  // namespace

// The contractor heads two of the lists but not the names, so an index in codeNames is one ahead
// of the same row's in names. Without area codes no query is run, as an empty IN list is not valid
// standard SQL. DISTINCT folds a person listed for several areas into one row as long as the 岗位
// text is the same.
db::Result<AreaRepairStaff> ReadAreaRepairStaff(const QStringList& areaCodes) {
    AreaRepairStaff staff{{kWorkerPickUnit}, {kWorkerPickUnit}, {}};
    if (areaCodes.isEmpty())
        return staff;
    // A post counts while it is held (岗位员工new.离岗日期 Null), as for the
    // staff candidates of the settings.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT DISTINCT PG区域维修人员.工号, PG区域维修人员.姓名, PG区域维修人员.岗位"
                       " FROM PG区域维修人员 INNER JOIN 员工档案 ON PG区域维修人员.工号 = 员工档案.工号"
                       " WHERE PG区域维修人员.区域号 IN (") +
            db::Placeholders(areaCodes.size()) +
            QStringLiteral(") AND PG区域维修人员.终止日期 IS NULL AND 员工档案.离职日期 IS NULL"
                           " AND EXISTS (SELECT 岗位员工new.ID FROM 岗位员工new"
                           " INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号"
                           " WHERE 岗位员工new.员工代号 = PG区域维修人员.工号 AND 岗位员工new.离岗日期 IS NULL)"
                           " ORDER BY PG区域维修人员.工号"),
        db::ValuesOf(areaCodes), [&staff](const db::Rows& row) {
            const QString no = row.text(0);
            const QString name = row.text(1);
            staff.pickEntries << no + QLatin1Char(' ') + name + QStringLiteral("【") + PostName(row.text(2)) +
                                     QStringLiteral("】");
            staff.codeNames << no + QLatin1Char(' ') + name;
            staff.names << name;
        });
    if (!read)
        return read.error();
    return staff;
}

void FillAreaRepairStaff(const AreaRepairStaff& staff, QListWidget* List5, QComboBox* Combo2, QComboBox* Combo10) {
    if (List5) {
        List5->clear();
        List5->addItems(staff.pickEntries);
    }
    for (auto [combo, items] : {std::pair{Combo2, &staff.codeNames}, std::pair{Combo10, &staff.names}}) {
        if (!combo)
            continue;
        // Filling an empty combo box makes its first entry current and signals it, so signals stay
        // blocked until the index is back at -1.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(*items);
        combo->setCurrentIndex(-1);
    }
}

bool LoadAreaRepairStaff(const QStringList& areaCodes, QListWidget* List5, QComboBox* Combo2, QComboBox* Combo10) {
    const db::Result<AreaRepairStaff> staff = ReadAreaRepairStaff(areaCodes);
    if (!staff) {
        app::ShowSystemError(staff.error());
        return false;
    }
    FillAreaRepairStaff(*staff, List5, Combo2, Combo10);
    return true;
}

ChosenWorkers TakeChosenWorkers(const QStringList& selectedEntries) {
    if (selectedEntries.contains(kWorkerPickUnit))
        return {kWorkerPickUnit, kWorkerPickUnit};
    QStringList codes;
    QStringList names;
    for (const QString& entry : selectedEntries) {
        const qsizetype blank = entry.indexOf(QLatin1Char(' '));
        // An entry without a blank counts as a bare number; the empty name keeps both lists the
        // same length, so a position means the same worker in each.
        if (blank < 0) {
            codes << entry;
            names << QString();
            continue;
        }
        // For "1001 甲【电工】" blank is 4 and post is 6: the number is the first 4 characters, the
        // name 1 character from position 5. Without a bracket the length -1 takes the rest.
        const qsizetype post = entry.indexOf(QStringLiteral("【"), blank + 1);
        codes << entry.left(blank);
        names << entry.mid(blank + 1, post < 0 ? -1 : post - blank - 1);
    }
    return {codes.join(QLatin1Char(',')), names.join(QLatin1Char(','))};
}

db::Result<QStringList> ReadCodeListItems(CodeListKind kind) {
    const QString sql = kind == CodeListKind::Categories
                            ? QStringLiteral("SELECT 类别编号, 类别名称 FROM PG报修类别设置 WHERE 终止日期 IS NULL")
                            : QStringLiteral("SELECT 部位编号, 部位名称 FROM PG报修部位设置");
    struct Item {
        QString code;
        QString text;
    };
    QList<Item> items;
    const db::Status read = db::forEach(sql, {}, [&items](const db::Rows& row) {
        items.append({row.text(0), row.text(0) + QLatin1Char(' ') + row.text(1)});
    });
    if (!read)
        return read.error();
    // The sort needs the bare code, so Item keeps it beside the display text: "9" comes before
    // "10", which plain text order would reverse.
    app::SortByCode(items, [](const Item& i) { return i.code; });
    QStringList texts;
    for (const Item& i : items)
        texts << i.text;
    return texts;
}

void DropCodeList(CodeList& list, CodeListKind kind, const QWidget* box) {
    const db::Result<QStringList> items = ReadCodeListItems(kind);
    if (!items) {
        app::ShowErrorLines(items.error(), app::kPromptTitle);
        return;
    }
    QListWidget* List6 = list.List6;
    List6->clear();
    List6->addItems(*items);
    List6->setCurrentRow(-1);
    List6->clearSelection();
    // Set together with the items, because TakeCodeListItem chooses the target box by this kind
    // and not by the item's text.
    list.holds = kind;
    if (box)
        List6->move(UnderBox(List6, box, 0, 15));
    List6->setVisible(!List6->isVisible());
    List6->raise();
}

void TakeCodeListItem(const CodeList& list, int row, QLineEdit* locationBox, QLineEdit* categoryBox) {
    const QListWidgetItem* item = list.List6->item(row);
    if (!item)
        return;
    (list.holds == CodeListKind::Locations ? locationBox : categoryBox)->setText(item->text());
    list.List6->hide();
}

WorkerPickerPanel::WorkerPickerPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture1"));
    app::SetUpFloatingPanel(this);
    List5 = app::named<QListWidget>(this, QStringLiteral("List5"));
    // A plain click toggles one entry, and the toggle has already happened when itemClicked
    // reaches List5_Click, which then corrects it.
    List5->setSelectionMode(QAbstractItemView::MultiSelection);
    Command60 = app::NewButton(this, QStringLiteral("Command60"), QStringLiteral("确定"));
    Command61 = app::NewButton(this, QStringLiteral("Command61"), QStringLiteral("取消"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command60);
    buttons->addWidget(Command61);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 4);
    layout->addWidget(List5, 1);
    layout->addLayout(buttons);
    resize(Twips::toPixelsX(3600), Twips::toPixelsY(3200));

    wire();
}

void WorkerPickerPanel::wire() {
    connect(List5, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { List5_Click(List5->row(item)); });
    connect(Command60, &QPushButton::clicked, this, [this] { Command60_Click(); });
    connect(Command61, &QPushButton::clicked, this, [this] { Command61_Click(); });
}

void WorkerPickerPanel::toggleUnder(const QWidget* box) {
    if (box)
        move(UnderBox(this, box, 30, 30));
    setVisible(!isVisible());
    raise();
}

void WorkerPickerPanel::Command60_Click() {
    QStringList selected;
    // Walking the rows keeps list order, which selectedItems() does not promise.
    for (int i = 0; i < List5->count(); ++i)
        if (List5->item(i)->isSelected())
            selected << List5->item(i)->text();
    hide();
    emit chosen(TakeChosenWorkers(selected));
}

void WorkerPickerPanel::Command61_Click() { hide(); }

// Row 0 is taken to be the contractor, where ReadAreaRepairStaff puts it. If it is selected and
// row 3 is clicked, row 3 has just become selected and is turned off again here. Selecting from
// code does not raise itemClicked, so the handler does not re-enter itself.
void WorkerPickerPanel::List5_Click(int row) {
    QListWidgetItem* unit = List5->item(0);
    if (!unit || row < 0 || row >= List5->count())
        return;
    if (row == 0) {
        for (int i = 1; i < List5->count(); ++i)
            List5->item(i)->setSelected(false);
    } else if (unit->isSelected()) {
        List5->item(row)->setSelected(false);
    }
}

}  // namespace repair
