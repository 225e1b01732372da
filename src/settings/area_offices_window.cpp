/*
 * Lets the user choose an area and add, remove or flag the management offices paired with it.
 * Form_Load fills the areas and the list of offices that have no end date; choosing an area stores
 * its code in areaCode_ and lists its offices in List2. The two buttons and Check3 turn ticked
 * rows into office codes, write the pairs for areaCode_ and then load List2 again, so the list
 * shows what is stored.
 */
#include "settings/area_offices_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/codes.h"
#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "app/staff_grid_routines.h"
#include "app/user_scope.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "platform/msg_box.h"

namespace settings {

using app::CloseWindow;
using app::Inform;
using app::kPromptTitle;
using app::NewButton;
using app::ShowSystemError;
using platform::MsgBox;

namespace {

QListWidget* checkList(QWidget* parent, const QString& name) {
    auto* list = app::named<QListWidget>(parent, name);
    return list;
}

QListWidgetItem* checkItem(const QString& text, const QVariant& data, QListWidget* list) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a tick box only once an item has a check state, so the unticked state is set too.
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, data);
    return item;
}

// The codes are read back out of the row texts, so both loaders must begin each text with the
// code. The result follows the list's order and is empty when nothing is ticked.
QStringList tickedCodes(const QListWidget* list) {
    QStringList codes;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            codes << app::CodeOf(list->item(i)->text());
    return codes;
}

// Called for the user's click on a 全选 box. With an empty list there is nothing to tick, so the box
// itself is cleared again; setChecked raises no clicked signal and so does not come back here.
void tickAll(QListWidget* list, QCheckBox* box, bool checked) {
    if (list->count() == 0) {
        box->setChecked(false);
        return;
    }
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

frm区域对应管理处设置::frm区域对应管理处设置(QWidget* parent) : app::ChildWindow(parent) {
    SetUp(QStringLiteral("frm区域对应管理处设置"), QStringLiteral("区域对应管理处设置"), 10500, 6900);

    // The index is the label's place in Label1, not its place on screen: 0 heads the right column,
    // 1 and 2 belong to the left one.
    const char* captions[3] = {"管理处列表", "选择区域", "已对应管理处列表"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = app::named<QLabel>(this, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(captions[i]));
    }
    Label2 = app::named<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("允许报修人指定维修人"));
    Combo1 = app::named<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    List1 = checkList(this, QStringLiteral("List1"));
    List2 = checkList(this, QStringLiteral("List2"));
    auto box = [this](const QString& name, const QString& caption) {
        auto* b = app::named<QCheckBox>(this, name, caption);
        return b;
    };
    Check1 = box(QStringLiteral("Check1"), QStringLiteral("全选"));
    Check2 = box(QStringLiteral("Check2"), QStringLiteral("全选"));
    // It has no caption of its own because Label2 beside it carries the text.
    Check3 = box(QStringLiteral("Check3"), QString());
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("<< 添加"));
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("移除 >>"));
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("退出"));
    StatusBar1 = new app::LoginStatusBar(this);

    auto* assigned = new QVBoxLayout;
    auto* area = new QHBoxLayout;
    area->addWidget(Label1[1]);
    area->addWidget(Combo1, 1);
    assigned->addLayout(area);
    assigned->addWidget(Label1[2]);
    assigned->addWidget(List2, 1);
    assigned->addWidget(Check2);

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    auto* flag = new QHBoxLayout;
    flag->addWidget(Check3);
    flag->addWidget(Label2, 1);
    middle->addLayout(flag);
    middle->addSpacing(16);
    middle->addWidget(Command1);
    middle->addWidget(Command2);
    middle->addStretch(1);
    middle->addWidget(Command3);

    auto* offices = new QVBoxLayout;
    offices->addWidget(Label1[0]);
    offices->addWidget(List1, 1);
    offices->addWidget(Check1);

    auto* body = new QHBoxLayout;
    body->addLayout(assigned, 3);
    body->addLayout(middle, 2);
    body->addLayout(offices, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);

    // Every change here is written at once: the area chosen, the ticks that
    // choose offices for 添加 and 移除, and the flag whose click writes it.
    NotWork({Combo1, Check1, Check2, Check3});
    wire();
}

// Runs at the end of the constructor, when the widgets exist. Combo1 is followed by index, so a
// choice made by code also lists the area's offices; the check boxes are followed by clicks only.
void frm区域对应管理处设置::wire() {
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this](bool checked) { Check1_Click(checked); });
    connect(Check2, &QCheckBox::clicked, this, [this](bool checked) { Check2_Click(checked); });
    // Only the user's click writes flags; the code clearing the box is no click.
    connect(Check3, &QCheckBox::clicked, this, [this](bool checked) { Check3_Click(checked); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frm区域对应管理处设置::Form_Load() {
    StatusBar1->showLogin();
    // Combo1 is already wired, so an index change signalled while it is being filled reaches
    // Combo1_Click.
    app::LoadAreaList(*Combo1);
    LoadAllOffices();
}

// Both parts are needed: when Combo1 loses its selection, Combo1_Click returns early and areaCode_
// keeps the former area.
bool frm区域对应管理处设置::areaChosen() const { return Combo1->currentIndex() >= 0 && !areaCode_.isEmpty(); }

// The query gives no order, so the rows are collected first, sorted by code and only then listed.
// Rows read before a failure are still listed after the message.
void frm区域对应管理处设置::LoadAllOffices() {
    List1->clear();
    struct Office {
        QString code;
        QString name;
    };
    QList<Office> offices;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT GYD_DH, Gyd_name FROM 设置管理处 WHERE 终止日期 IS NULL"), {},
        [&offices](const db::Rows& row) {
            offices.append({row.text(0), row.text(1)});
        });
    if (!read)
        ShowSystemError(read.error());
    app::SortByCode(offices, [](const Office& o) { return o.code; });
    for (const Office& o : offices)
        checkItem(o.code + QLatin1Char(' ') + o.name, o.code, List1);
}

// Lists the area's offices as code, name and flag, so office 01 named A with the flag set reads
// "01 A 1". The join and the 终止日期 test hide pairs whose office is missing or ended, but those
// pairs stay stored.
void frm区域对应管理处设置::LoadAssignedOffices(const QString& areaCode) {
    List2->clear();
    // The list comes back unticked: so does its 全选.
    Check2->setChecked(false);
    struct Pair {
        qint64 id;
        QString code;
        QString name;
        bool flag;
    };
    QList<Pair> pairs;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 区域对应管理处.ID, 区域对应管理处.管理处码, 设置管理处.Gyd_name,"
                       " 区域对应管理处.报修人指定维修人"
                       " FROM 区域对应管理处 INNER JOIN 设置管理处 ON 区域对应管理处.管理处码 = 设置管理处.GYD_DH"
                       " WHERE 区域对应管理处.区域码 = ? AND 设置管理处.终止日期 IS NULL"),
        {areaCode}, [&pairs](const db::Rows& row) {
            // A Null flag counts as not set.
            pairs.append({row.toInt(0), row.text(1), row.text(2), !row.isNull(3) && row.toBool(3)});
        });
    if (!read)
        ShowSystemError(read.error());
    app::SortByCode(pairs, [](const Pair& p) { return p.code; });
    for (const Pair& p : pairs)
        checkItem(
            p.code + QLatin1Char(' ') + p.name + QLatin1Char(' ') + (p.flag ? QLatin1Char('1') : QLatin1Char('0')),
            p.id, List2);
    // The current row is only a highlight; the buttons and Check3 go by the ticks.
    if (List2->count() > 0)
        List2->setCurrentRow(0);
}

// Looks for the pair first, so adding an office the area already has succeeds and changes nothing.
// It begins no transaction itself: Command1_Click calls it for each office inside one of its own.
db::Status frm区域对应管理处设置::AddAreaOffice(const QString& areaCode, const QString& officeCode) {
    db::Result<bool> there = db::exists(
        QStringLiteral("SELECT ID FROM 区域对应管理处 WHERE 管理处码 = ? AND 区域码 = ?"), {officeCode, areaCode});
    if (!there)
        return there.error();
    if (*there)
        return {};
    // The logged-in staff number and the present time are stored with the pair.
    db::Result<int> added = db::execute(
        QStringLiteral("INSERT INTO 区域对应管理处 (区域码, 管理处码, CzyDH, updatedate) VALUES (?, ?, ?, ?)"),
        {areaCode, officeCode, app::Login().CurrentStaffNo, platform::Clock::now()});
    if (!added)
        return added.error();
    return {};
}

void frm区域对应管理处设置::Combo1_Click() {
    if (Combo1->currentIndex() < 0)
        return;
    // Kept for the writes that follow: they use this code instead of reading Combo1 again, so they
    // apply to the area whose offices were listed.
    areaCode_ = app::CodeOf(Combo1->currentText());
    LoadAssignedOffices(areaCode_);
}

void frm区域对应管理处设置::Check1_Click(bool checked) { tickAll(List1, Check1, checked); }

void frm区域对应管理处设置::Check2_Click(bool checked) { tickAll(List2, Check2, checked); }

void frm区域对应管理处设置::Check3_Click(bool checked) {
    if (!areaChosen())
        return;
    // The offices come from the ticks in List2. With none ticked nothing is written, so the box
    // goes back to unticked.
    const QStringList offices = tickedCodes(List2);
    if (offices.isEmpty()) {
        Inform(QStringLiteral("请在已对应管理处列表中\n勾选允许管理处的报修人指定维修人员!"));
        Check3->setChecked(false);
        return;
    }
    // The flag written is the state the click left the box in, as the user sees it.
    QList<db::Statement> updates;
    // One UPDATE per ticked office. Both codes are in the condition because the same office may be
    // paired with another area, whose flag must stay as it is.
    for (const QString& office : offices)
        updates.append(
            {QStringLiteral("UPDATE 区域对应管理处 SET 报修人指定维修人 = ? WHERE 管理处码 = ? AND 区域码 = ?"),
             {checked ? 1 : 0, office, areaCode_}});
    const db::Status written = db::executeAll(updates);
    Check3->setChecked(false);
    if (!written)
        ShowSystemError(written.error());
    // Needed even after a failed write: the rows show their stored flags again and the ticks are
    // cleared.
    LoadAssignedOffices(areaCode_);
}

void frm区域对应管理处设置::Command1_Click() {
    const QStringList offices = tickedCodes(List1);
    if (offices.isEmpty()) {
        Inform(QStringLiteral("请勾选要添加的管理处!"));
        return;
    }
    if (!areaChosen()) {
        Inform(QStringLiteral("请选择区域!"));
        Combo1->setFocus();
        return;
    }
    db::Status status;
    {
        db::Transaction transaction;
        // A transaction that did not begin becomes the status, so the loop stops before its first
        // office and the commit is skipped.
        status = transaction.begun() ? db::Status() : db::Status(transaction.error());
        // The first failure ends the loop. With three offices ticked and the second failing, the
        // third is not tried and the commit is not reached.
        for (const QString& office : offices) {
            if (!status)
                break;
            status = AddAreaOffice(areaCode_, office);
        }
        if (status)
            status = transaction.commit();
    }
    // After the transaction has ended: the box must not keep other users waiting.
    if (!status)
        ShowSystemError(status.error());
    // Runs after success and failure alike, so List2 shows the pairs really stored. The ticks in
    // List1 stay.
    LoadAssignedOffices(areaCode_);
}

// Removes only the pairs of the chosen area with the ticked offices; the area and the offices keep
// their own rows. Nothing is deleted before the user confirms.
void frm区域对应管理处设置::Command2_Click() {
    if (!areaChosen())
        return;
    const QStringList offices = tickedCodes(List2);
    if (offices.isEmpty()) {
        Inform(QStringLiteral("请勾选要移除的管理处!"));
        return;
    }
    if (!MsgBox::question(QStringLiteral("确认要移除勾选的区域对应管理处吗?"), kPromptTitle,
                          platform::MsgIcon::Exclamation))
        return;
    // The deletions are collected first and handed to executeAll in one call, which gives one
    // status for them together.
    QList<db::Statement> removals;
    for (const QString& office : offices)
        removals.append(
            {QStringLiteral("DELETE FROM 区域对应管理处 WHERE 管理处码 = ? AND 区域码 = ?"), {office, areaCode_}});
    const db::Status removed = db::executeAll(removals);
    if (!removed)
        ShowSystemError(removed.error());
    LoadAssignedOffices(areaCode_);
}

void frm区域对应管理处设置::Command3_Click() { CloseWindow(this); }

}  // namespace settings
