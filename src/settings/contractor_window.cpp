/*
 * Edits, for one office at a time, which contractor handles each repair category and between which
 * dates. Choosing an area fills the office list, choosing an office fills the grid, and a click on
 * a contractor or date cell lays an editor over it that writes back when it loses focus. Both
 * choices first pass the unsaved-work gate, so areaCode_ and OfficeCode change only once leaving
 * is allowed. Saving checks the whole grid, writes its rows in one transaction and reloads the
 * office, which brings in new row IDs and resets what counts as changed.
 */
#include "settings/contractor_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/codes.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "app/quiet_choice.h"
#include "app/staff_grid_routines.h"
#include "app/user_scope.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "settings/reference_routines.h"

namespace settings {

using app::CloseWindow;
using app::Inform;
using app::NewButton;
using app::ShowSystemError;
using platform::FlexGrid;

namespace {

// The three empty sections at the end create the columns for category code, office code and row
// ID, so the string yields eight columns in the order of Col.
const QString kGridFormat = QStringLiteral(
    "^序   |<报修类别                              |<外委单位                                                      "
    "|^开始日期              |^结束日期              |||");

// The order must match kGridFormat and the list of texts that loadOffice passes for a row.
enum Col { kColRowNo = 0, kColCategory, kColContractor, kColStart, kColEnd, kColCategoryCode, kColOffice, kColRowId };

}  // namespace

frm报修类别对应外委单位::frm报修类别对应外委单位(QWidget* parent) : app::ChildWindow(parent) {
    SetUp(QStringLiteral("frm报修类别对应外委单位"), QStringLiteral("报修类别对应外委单位设置"), 15000, 8400);
    const char* captions[5] = {"选择区域", "报修类别对应外委单位设置", "区域对应管理处列表", "", "管理处"};
    // Index 3 is left out, so this constructor creates no Label1[3].
    for (int i : {0, 1, 2, 4}) {
        Label1[i] = app::named<QLabel>(this, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(captions[i]));
    }
    QFont title = platform::NamedFont(QStringLiteral("宋体"), 15.75);
    title.setBold(true);
    Label1[1]->setFont(title);
    Label1[1]->setStyleSheet(QStringLiteral("color:#ff8000"));

    Combo1 = app::named<QComboBox>(this, QStringLiteral("Combo1"));
    List1 = app::named<QListWidget>(this, QStringLiteral("List1"));
    MSFlexGrid1 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("保存"));
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("退出"));

    StatusBar1 = app::named<QStatusBar>(this, QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const char* panelCaptions[6] = {"操作员", "", "部门", "", "岗位", ""};
    // Even indexes hold fixed captions; odd ones take the values that Form_Load sets and share the
    // spare width, e.g. panel 0 shows 操作员 and panel 1 the name beside it.
    for (int i = 0; i < 6; ++i) {
        StatusPanels[i] = app::named<QLabel>(StatusBar1, QStringLiteral("Panel%1").arg(i + 1),
                                             QString::fromUtf8(panelCaptions[i]));
        StatusBar1->addWidget(StatusPanels[i], i % 2 == 1 ? 1 : 0);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(Label1[0]);
    left->addWidget(Combo1);
    left->addWidget(Label1[2]);
    left->addWidget(List1, 1);
    auto* heading = new QHBoxLayout;
    heading->addWidget(Label1[1]);
    heading->addStretch(1);
    heading->addWidget(Label1[4]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* right = new QVBoxLayout;
    right->addLayout(heading);
    right->addWidget(MSFlexGrid1, 1);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 4);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);

    // The editors float over the category list.
    Combo2 = app::named<QComboBox>(this, QStringLiteral("Combo2"));
    // Editable, so a contractor outside the list can be typed; NoInsert keeps the typing from
    // adding list entries by itself.
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->hide();
    Combo2->installEventFilter(this);
    // The text box inside an editable combo takes the keyboard focus, so watching the combo alone
    // would miss the user leaving it.
    Combo2->lineEdit()->installEventFilter(this);
    DTPicker1 = app::named<QDateEdit>(this, QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->installEventFilter(this);
    DTPicker1->hide();
    editors_ = platform::GridEditors(MSFlexGrid1, {Combo2, DTPicker1});
    stored_ = app::StoredRows(MSFlexGrid1, {}, {Combo2, DTPicker1});
    // The area chosen lists its offices: it is no entry of the grid.
    NotWork({Combo1});
    wire();
}

void frm报修类别对应外委单位::wire() {
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// Turns loss of focus into a commit of the cell. Focus lost to a popup is ignored, because opening
// the drop-down list or the calendar would otherwise commit and hide the editor before a choice is
// made. The event still goes on to the base class.
bool frm报修类别对应外委单位::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // Focus moving inside the editor (the combo's own text box) is no leaving.
        QWidget* now = QApplication::focusWidget();
        if ((watched == Combo2 || watched == Combo2->lineEdit()) && !(now && Combo2->isAncestorOf(now)) &&
            now != Combo2)
            Combo2_LostFocus();
        else if (watched == DTPicker1 && !(now && DTPicker1->isAncestorOf(now)))
            DTPicker1_LostFocus();
    }
    return app::ChildWindow::eventFilter(watched, event);
}

void frm报修类别对应外委单位::Form_Load() {
    const app::LoginContext& login = app::Login();
    StatusPanels[1]->setText(login.CurrentStaffName);
    StatusPanels[3]->setText(login.CurrentDeptName);
    StatusPanels[5]->setText(login.CurrentPostName);
    DTPicker1->hide();
    Label1[4]->clear();
    FormatContractorGrid();
    app::LoadAreaList(*Combo1);
    LoadContractorDepartments();
}

// Leaves only the heading row. The last three columns get no width but keep their texts, which
// saving reads as keys.
void frm报修类别对应外委单位::FormatContractorGrid() {
    FlexGrid& g = *MSFlexGrid1;
    g.setRows(1);
    g.setFormatString(kGridFormat);
    for (int c = 0; c < g.cols(); ++c)
        g.setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    for (int c : {kColCategoryCode, kColOffice, kColRowId})
        g.setColWidth(c, 0);
}

// Offers the repair departments still in force. Only the names reach the combo; the codes serve
// for sorting once all rows are read. After a failed read the error is shown and whatever was
// collected is still listed.
void frm报修类别对应外委单位::LoadContractorDepartments() {
    Combo2->clear();
    QList<std::pair<QString, QString>> departments;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 职能部门编号, 职能部门名称 FROM 职能部门new WHERE 终止日期 IS NULL AND 工程维修类 = 1"),
        {}, [&departments](const db::Rows& row) {
            departments.append({row.text(0), row.text(1)});
        });
    if (!read)
        ShowSystemError(read.error());
    app::SortByCode(departments, [](const std::pair<QString, QString>& d) { return d.first; });
    for (const auto& d : departments)
        Combo2->addItem(d.second);
}

// Adds the contractor names already stored anywhere, so a name typed once can be picked later. The
// department call must come first because it clears the combo.
void frm报修类别对应外委单位::LoadContractorNames() {
    LoadContractorDepartments();
    const db::Status read = db::forEach(
        QStringLiteral("SELECT DISTINCT 外委单位名称 FROM PG报修类别对应外委单位 WHERE 外委单位名称 IS NOT NULL"
                       " ORDER BY 外委单位名称"),
        {}, [this](const db::Rows& row) {
            // The exact, case-sensitive match skips a stored name that equals a department or an
            // earlier entry, while names differing only in case are both listed.
            if (Combo2->findText(row.text(0), Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
                Combo2->addItem(row.text(0));
        });
    if (!read)
        ShowSystemError(read.error());
}

void frm报修类别对应外委单位::Combo1_Click() {
    if (Combo1->currentIndex() < 0)
        return;
    // The area's offices replace the list of the office holding the work.
    if (!app::MayLeaveWork(*this)) {
        // areaCode_ still holds the previous area here, which is why it is assigned only after the
        // gate.
        app::SelectCodeQuietly(*Combo1, areaCode_);
        return;
    }
    areaCode_ = app::CodeOf(Combo1->currentText());
    app::LoadOfficesOfArea(areaCode_, *List1, officeDepartments_);
    MSFlexGrid1->setFocus();
}

QString frm报修类别对应外委单位::UnsavedWork() const {
    return stored_.any() ? QStringLiteral("报修类别对应外委单位") : QString();
}

// Command1_Click returns nothing, so success is read from the grid: a completed save reloads and
// marks the rows as saved, while a refused check leaves them changed.
bool frm报修类别对应外委单位::SaveUnsavedWork() {
    Command1_Click();
    return !stored_.any();
}

// Hides the editors, then restores one changed row per pass. The loop relies on a restored row no
// longer being reported by changedRow; it ends on a negative row or one for which stored is false.
void frm报修类别对应外委单位::DropUnsavedWork() {
    editors_.hide();
    for (int row = stored_.changedRow(); row >= 0 && stored_.stored(row); row = stored_.changedRow())
        stored_.restore(row);
}

// Also runs when the list loses its current row, for instance on being cleared; it then returns
// and leaves OfficeCode and the grid as they were.
void frm报修类别对应外委单位::List1_Click() {
    const QListWidgetItem* item = List1->currentItem();
    if (List1->count() == 0 || !item || List1->currentRow() < 0)
        return;
    if (!app::MayLeaveWork(*this)) {
        // Back to the office whose contractors hold the work.
        app::SelectCodeQuietly(*List1, OfficeCode);
        return;
    }
    const QString text = item->text();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    OfficeCode = app::CodeOf(text);
    // The name is what follows the first blank: for "0102 东区" the blank is at 4 and the label gets
    // "东区". An entry without a blank clears the label, whose text is later saved as the office
    // name.
    Label1[4]->setText(blank < 0 ? QString() : text.mid(blank + 1));
    loadOffice();
}

void frm报修类别对应外委单位::loadOffice() {
    editors_.hide();
    LoadContractorNames();
    // Every category in force, with the office's row where it has one: a
    // category put in force after the office was first saved is listed too,
    // as a row still to be stored.
    FlexGrid& g = *MSFlexGrid1;
    g.setRedraw(false);
    g.setRows(1);
    // The office is tested in the join condition, since a test in WHERE would drop the categories
    // that have no row for it. A category with two rows for the office appears twice, ordered by
    // ID.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT PG报修类别设置.类别编号, PG报修类别设置.类别名称, PG报修类别对应外委单位.ID,"
                       " PG报修类别对应外委单位.外委单位名称, PG报修类别对应外委单位.开始日期,"
                       " PG报修类别对应外委单位.结束日期"
                       " FROM PG报修类别设置 LEFT JOIN PG报修类别对应外委单位"
                       " ON PG报修类别对应外委单位.报修类别代号 = PG报修类别设置.类别编号"
                       " AND PG报修类别对应外委单位.管理处代号 = ?"
                       " WHERE PG报修类别设置.终止日期 IS NULL"
                       " ORDER BY PG报修类别设置.类别编号, PG报修类别对应外委单位.ID"),
        {OfficeCode}, [this, &g](const db::Rows& row) {
            // Row 0 is the heading, so the first record gets r = 1, which is also its displayed
            // number.
            const int r = g.rows();
            g.setRows(r + 1);
            // A category without a row has a null ID, stored as "0"; Command1_Click takes that as
            // the sign to insert.
            g.setRowTexts(r, {QString::number(r), row.text(1), row.text(3), app::DateText(row.value(4)),
                              app::DateText(row.value(5)), row.text(0), OfficeCode,
                              row.isNull(2) ? QStringLiteral("0") : row.text(2)});
        });
    g.setRedraw(true);
    // Must follow the filling, so that the loaded texts become the state against which changes are
    // judged.
    stored_.markSaved();
    if (!read)
        ShowSystemError(read.error());
}

void frm报修类别对应外委单位::MSFlexGrid1_Click() {
    FlexGrid& g = *MSFlexGrid1;
    if (g.rows() <= 1 || g.row() < 1)
        return;
    // The commit writes to this remembered cell rather than to the grid's current one, so an open
    // editor has to be committed before these two change.
    editRow_ = g.row();
    editCol_ = g.col();
    auto place = [&](QWidget* editor) { editors_.show(editor, editRow_, editCol_, platform::EditorFit::Middle); };
    switch (editCol_) {
    case kColContractor:
        // Dropping the selection first lets the cell's own text stand, even when it is not in the
        // list.
        Combo2->setCurrentIndex(-1);
        Combo2->setEditText(g.textMatrix(editRow_, editCol_));
        place(Combo2);
        break;
    case kColStart:
    case kColEnd:
        DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // An empty or unreadable date opens on today, and leaving the editor writes that day into
        // the cell even if nothing was picked.
        DTPicker1->setDate(app::DateOfText(g.textMatrix(editRow_, editCol_)).value_or(platform::Clock::today()));
        place(DTPicker1);
        break;
    default: return;
    }
    g.setCellBackColor(editRow_, editCol_, Qt::white);
}

// Does nothing for a hidden editor, so commitEditors may call it at any time. The row check covers
// a grid that has shrunk since the click.
void frm报修类别对应外委单位::Combo2_LostFocus() {
    if (committing_ || !Combo2->isVisible() || editRow_ < 1 || editRow_ >= MSFlexGrid1->rows())
        return;
    // Hiding a focused editor moves the focus and can call this method again; the flag, shared
    // with the date editor, stops a second write.
    committing_ = true;
    MSFlexGrid1->setTextMatrix(editRow_, editCol_, Combo2->currentText());
    Combo2->hide();
    committing_ = false;
}

void frm报修类别对应外委单位::DTPicker1_LostFocus() {
    if (committing_ || !DTPicker1->isVisible() || editRow_ < 1 || editRow_ >= MSFlexGrid1->rows())
        return;
    committing_ = true;
    MSFlexGrid1->setTextMatrix(editRow_, editCol_, app::DayText(DTPicker1->date()));
    DTPicker1->hide();
    committing_ = false;
}

// An editor still open holds the user's last entry: it counts as left.
void frm报修类别对应外委单位::commitEditors() {
    Combo2_LostFocus();
    DTPicker1_LostFocus();
}

// Commits the open editor, checks every row before anything is written, then stores all rows. A
// failed check returns with the grid untouched.
void frm报修类别对应外委单位::Command1_Click() {
    commitEditors();
    FlexGrid& g = *MSFlexGrid1;
    for (int r = 1; r < g.rows(); ++r) {
        // A row without a contractor needs no dates, but is still stored below, with a null
        // contractor.
        if (g.textMatrix(r, kColContractor).isEmpty())
            continue;
        const std::optional<QDate> start = app::DateOfText(g.textMatrix(r, kColStart));
        const std::optional<QDate> end = app::DateOfText(g.textMatrix(r, kColEnd));
        if (!start || !end)
            return Inform(QStringLiteral("开始日期或结束日期没有设置!"));
        // Equal days pass: from the 5th to the 5th is accepted, from the 5th to the 4th of the
        // same month is not.
        if (*end < *start)
            return Inform(QStringLiteral("结束日期不能小于开始日期!"));
    }
    const QString officeName = Label1[4]->text();
    const QString saver = app::Login().CurrentStaffNo + QLatin1Char(' ') + app::Login().CurrentStaffName;
    QDateTime now = platform::Clock::now();
    // Cuts the time to the minute, e.g. 14:05:37 becomes 14:05:00, and gives all rows of this save
    // the same stamp.
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    // Every row of the office or none.
    const db::Result<bool> saved = [&]() -> db::Result<bool> {
        db::Transaction tx;
        if (!tx.begun())
            return tx.error();
        for (int r = 1; r < g.rows(); ++r) {
            // The order serves both statements; the update appends the ID for its WHERE, so a new
            // column has to be added at the same place in all three.
            const QVariantList values{g.textMatrix(r, kColOffice),
                                      officeName,
                                      g.textMatrix(r, kColCategoryCode),
                                      g.textMatrix(r, kColCategory),
                                      app::TextOrNull(g.textMatrix(r, kColContractor)),
                                      app::DateOrNull(g.textMatrix(r, kColStart)),
                                      app::DateOrNull(g.textMatrix(r, kColEnd)),
                                      saver,
                                      now};
            const qint64 id = g.textMatrix(r, kColRowId).toLongLong();
            if (id != 0) {
                db::Result<int> changed = db::execute(
                    QStringLiteral(
                        "UPDATE PG报修类别对应外委单位 SET 管理处代号 = ?, 管理处名称 = ?, 报修类别代号 = ?,"
                        " 报修类别名称 = ?, 外委单位名称 = ?, 开始日期 = ?, 结束日期 = ?, czydh = ?, updatedate = ?"
                        " WHERE ID = ?"),
                    values + QVariantList{id});
                if (!changed)
                    return changed.error();
                // No row changed means the ID is gone from the table. The save then ends before
                // the commit with false, which keeps this case apart from a database error.
                if (*changed == 0)
                    return false;
            } else {
                db::Result<int> added = db::execute(
                    QStringLiteral(
                        "INSERT INTO PG报修类别对应外委单位 (管理处代号, 管理处名称, 报修类别代号, 报修类别名称,"
                        " 外委单位名称, 开始日期, 结束日期, czydh, updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    values);
                if (!added)
                    return added.error();
            }
        }
        if (db::Status done = tx.commit(); !done)
            return done.error();
        return true;
    }();
    if (!ReportSave(saved))
        return;
    // Gives inserted rows their real IDs; with "0" still in the grid, the next save would insert
    // them a second time.
    loadOffice();
}

void frm报修类别对应外委单位::Command2_Click() { CloseWindow(this); }

}  // namespace settings
