/*
 * Keeps the hourly labour rates of one office at a time, edited in place in a grid. A click in the
 * tree sets officeCode_ and refills the grid; a click in the grid lays a text box or date picker
 * over the cell, and what is entered goes back into the cell. Saving reads the current row from
 * the grid, not from the editors, and inserts or updates by whether the hidden ID cell is empty. A
 * new rate stands in the last row until it is saved. Before another office, row or new rate is
 * taken up, pending work goes through the gate.
 */
#include "settings/labour_rate_window.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "app/user_scope.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "settings/reference_routines.h"

namespace settings {

using app::CloseWindow;
using app::kAddCaption;
using app::NewButton;
using app::Prompt;
using app::ShowErrorPlain;
using platform::FlexGrid;
using platform::MsgBox;

namespace {

// A bar parts the columns, and < or > sets their alignment. The bar at the end opens a sixth
// column without a heading, kColId.
const QString kGridFormat = QStringLiteral(
    "序   |>工时单价（元）   |<执行日期              |<终止日期              |<备注                                      |");
const QColor kBand(245, 245, 159);
const QColor kEnded(255, 0, 0);

enum Col { kColNo = 0, kColRate, kColStart, kColEnd, kColNote, kColId };

// The rate column takes numbers only; the note column takes any key.
class RateKeyGuard : public app::NumericKeyGuard {
public:
    // Text1 serves both the rate and the note column, so whether the guard applies is asked at
    // each event instead of being fixed here.
    RateKeyGuard(QLineEdit* box, std::function<bool()> active) : NumericKeyGuard(box), active_(std::move(active)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return active_() && NumericKeyGuard::eventFilter(watched, event);
    }

private:
    std::function<bool()> active_;
};

}  // namespace

frm维修工时标准设置::frm维修工时标准设置(QWidget* parent) : app::ChildWindow(parent) {
    SetUp(QStringLiteral("frm维修工时标准设置"), QStringLiteral("工时收费标准设置"), 11400, 6600);
    Label1[0] = new QLabel(QStringLiteral("管理项目"), this);
    Label1[1] = new QLabel(QStringLiteral("维修工时单价"), this);
    for (int i = 0; i < 2; ++i)
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    ImageList1 = style()->standardIcon(QStyle::SP_DirIcon);

    TreeView1 = app::named<platform::KeyedTree>(this, QStringLiteral("TreeView1"));
    Check1 = app::named<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("显示已终止收费标准"));
    MSFlexGrid1 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFormatString(kGridFormat);

    Command1 = NewButton(this, QStringLiteral("Command1"), kAddCaption);
    addMode_ = app::AddMode(Command1);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("保存"));
    Command5 = NewButton(this, QStringLiteral("Command5"), QStringLiteral("终止"));
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("删除"));
    Command4 = NewButton(this, QStringLiteral("Command4"), QStringLiteral("退出"));
    for (QPushButton* b : {Command1, Command2, Command5, Command3})
        b->setEnabled(false);

    // The editors float over the list, outside the layout.
    Text1 = app::named<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->hide();
    new RateKeyGuard(Text1, [this] {
        const std::optional<platform::CellSpan> cell = platform::LaidCells(Text1, *MSFlexGrid1);
        return cell && cell->col == kColRate;
    });
    DTPicker1 = app::named<QDateEdit>(this, QStringLiteral("DTPicker1"));
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->hide();
    editors_ = platform::GridEditors(MSFlexGrid1, {Text1, DTPicker1});
    // A save takes the rate or note still in the editor, as Enter puts it in.
    platform::SetEditorCommit(Text1, [this](const platform::CellSpan& cell) {
        MSFlexGrid1->setTextMatrix(cell.row, cell.col, Text1->text());
        return true;
    });

    auto* left = new QVBoxLayout;
    left->addWidget(Label1[0]);
    left->addWidget(TreeView1, 1);
    auto* title = new QHBoxLayout;
    title->addWidget(Label1[1]);
    title->addStretch(1);
    title->addWidget(Check1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command5, Command3, Command4})
        buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addLayout(title);
    right->addWidget(MSFlexGrid1, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);
    stored_ = app::StoredRows(MSFlexGrid1, {kColRate, kColNote}, {Text1});
    // Showing ended rates too is a condition of the list.
    NotWork({Check1});
    wire();
}

void frm维修工时标准设置::wire() {
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Text1_Enter(); });
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { DTPicker1_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void frm维修工时标准设置::Form_Load() {
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    MSFlexGrid1->setColWidth(kColId, 0);
    // No office is chosen yet: the list holds no row to act on.
    MSFlexGrid1->setRows(1);
    LoadPermittedOffices();
}

void frm维修工时标准设置::LoadPermittedOffices() {
    settings::LoadPermittedOffices(app::kPermissionAreaManagers, [this](const app::ManagedOffice& office) {
        // The G marks an office node: office 0102 gets the key 0102G, and TreeView1_NodeClick cuts
        // the letter off again.
        TreeView1->addNode(office.code + QLatin1Char('G'), QString(), office.text(), ImageList1);
    });
}

// An empty ID cell marks a rate not yet stored. The range check lets callers ask about rows() - 1
// without looking first: with only the heading left that is row 0, and the answer is false.
bool frm维修工时标准设置::isNewRow(int row) const {
    return row >= 1 && row < MSFlexGrid1->rows() && MSFlexGrid1->textMatrix(row, kColId).isEmpty();
}

void frm维修工时标准设置::setRowButtons(bool enabled) {
    Command2->setEnabled(enabled);
    Command3->setEnabled(enabled);
    Command5->setEnabled(enabled);
}

QString frm维修工时标准设置::UnsavedWork() const { return stored_.any() ? QStringLiteral("工时单价") : QString(); }

bool frm维修工时标准设置::SaveUnsavedWork() {
    const int row = stored_.changedRow();
    if (row < 0)
        return true;
    // Command2_Click saves the grid's current row, which may be another one by now.
    MSFlexGrid1->setRow(row);
    Command2_Click();
    return !stored_.any();
}

void frm维修工时标准设置::DropUnsavedWork() {
    editors_.hide();
    // Asked anew each time round, since restoring or removing a row changes the answer, and
    // removal also shortens the grid.
    for (int row = stored_.changedRow(); row >= 0; row = stored_.changedRow()) {
        if (stored_.stored(row)) {
            stored_.restore(row);
        } else {
            // An unsaved new rate is taken away.
            MSFlexGrid1->removeItem(row);
            addMode_.leave();
        }
    }
}

void frm维修工时标准设置::TreeView1_NodeClick(const QString& key) {
    if (!app::MayLeaveWork(*this)) {
        // The tree goes back to the office whose rates hold the work.
        TreeView1->selectNode(officeCode_ + QLatin1Char('G'));
        return;
    }
    addMode_.leave();
    setRowButtons(false);
    editors_.hide();
    if (!key.endsWith(QLatin1Char('G')))
        return;
    Command1->setEnabled(true);
    // Set before fillRates, which queries by it; Command2_Click also stores it with a new rate.
    officeCode_ = key.chopped(1);
    fillRates();
}

void frm维修工时标准设置::fillRates() {
    QString sql = QStringLiteral(
        "SELECT ID, 工时单价, 设置日期, 终止日期, 备注 FROM PG维修工时收费标准设置"
        " WHERE 管理处代号 = ?");
    // Having an end date is what counts, not whether it has come: a rate due to end next month is
    // left out too unless the box is ticked.
    if (!Check1->isChecked())
        sql += QStringLiteral(" AND 终止日期 IS NULL");
    sql += QStringLiteral(" ORDER BY 设置日期");
    FlexGrid& g = *MSFlexGrid1;
    g.setRows(1);
    g.setRedraw(false);
    const db::Status read = db::forEach(sql, {officeCode_}, [&g](const db::Rows& row) {
        // The old row count is both the index and the number of the new row: with only the heading
        // there it is 1. The ID, first in the query, goes last in the grid.
        const int r = g.rows();
        g.setRows(r + 1);
        g.setRowTexts(r, {QString::number(r), app::FormatFixed(row.value(1), 2), app::DateText(row.value(2)),
                          app::DateText(row.value(3)), row.text(4), row.text(0)});
        if (!row.isNull(3))
            g.setCellForeColor(r, kColEnd, kEnded);
        platform::BandRow(g, r, kColRate, kColNote, kBand);
    });
    g.setRedraw(true);
    stored_.markSaved();
    if (!read)
        ShowErrorPlain(read.error());
}

void frm维修工时标准设置::Check1_Click() {
    if (!app::MayLeaveWork(*this)) {
        const QSignalBlocker quiet(Check1);
        // The box has already changed when the click arrives, so a refusal turns it back.
        Check1->setChecked(!Check1->isChecked());
        return;
    }
    // Refilling goes through the tree's own path, which closes the editors and leaves add mode;
    // with no office selected the tick just waits for the next fill.
    const QString key = TreeView1->selectedKey();
    if (!key.isEmpty())
        TreeView1_NodeClick(key);
}

void frm维修工时标准设置::MSFlexGrid1_Click() {
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    if (g.rows() <= 1 || row < 1)
        return;
    if (const int work = stored_.changedRow(); work >= 0 && work != row) {
        // Saving through the gate moves the current row, so the clicked cell is kept aside and set
        // again. Its row number still holds if a new rate is dropped, since that one stood last.
        const int col = g.col();
        if (!app::MayLeaveWork(*this)) {
            // Back to the rate whose work stays, its editor as it was.
            g.setRow(work);
            return;
        }
        g.setRow(row);
        g.setCol(col);
    }
    editors_.hide();
    // 删除 and 终止 stay off until the end of the method: the early return for a new rate leaves them
    // so, as nothing is stored yet to delete or end.
    Command3->setEnabled(false);
    Command5->setEnabled(false);
    switch (g.col()) {
    case kColRate:
    case kColNote:
        Text1->setText(g.textMatrix(row, g.col()));
        editors_.show(Text1, row, g.col());
        Text1->selectAll();
        break;
    case kColStart: {
        // Merely opening an empty start date writes today into the cell, so a new rate can be
        // saved without touching the picker.
        if (g.textMatrix(row, kColStart).isEmpty())
            g.setTextMatrix(row, kColStart, app::DayText(platform::Clock::today()));
        // Unblocked, setDate would run DTPicker1_Change while the picker may still lie on the cell
        // edited before.
        const QSignalBlocker quiet(DTPicker1);
        DTPicker1->setDate(app::DateOfText(g.textMatrix(row, kColStart)).value_or(platform::Clock::today()));
        editors_.show(DTPicker1, row, kColStart);
        break;
    }
    case kColEnd:
        // An end date is begun only by 终止.
        if (const std::optional<QDate> end = app::DateOfText(g.textMatrix(row, kColEnd))) {
            const QSignalBlocker quiet(DTPicker1);
            DTPicker1->setDate(*end);
            editors_.show(DTPicker1, row, kColEnd);
        }
        break;
    default: break;
    }
    if (addMode_.on()) {
        if (row == g.rows() - 1 && isNewRow(row))
            return;
        // Another row: the unsaved new rate is dropped.
        if (isNewRow(g.rows() - 1))
            g.removeItem(g.rows() - 1);
        addMode_.leave();
    }
    setRowButtons(true);
}

// Enter leads through the row: from the rate it goes on to the start date, as if that cell were
// clicked, and from the note it saves.
void frm维修工时标准设置::Text1_Enter() {
    FlexGrid& g = *MSFlexGrid1;
    const std::optional<platform::CellSpan> cell = platform::CurrentToLaidCells(Text1, g);
    if (!cell || cell->row < 1 || !platform::CommitEditor(Text1, g))
        return;
    if (g.col() == kColRate) {
        g.setCol(kColStart);
        MSFlexGrid1_Click();
        return;
    }
    Text1->hide();
    Command2_Click();
}

void frm维修工时标准设置::DTPicker1_Change() {
    // The date goes to the cell the picker lies on, which need not be the grid's current one; the
    // heading and other columns are left alone.
    const std::optional<platform::CellSpan> cell = platform::LaidCells(DTPicker1, *MSFlexGrid1);
    if (cell && cell->row >= 1 && (cell->col == kColStart || cell->col == kColEnd))
        MSFlexGrid1->setTextMatrix(cell->row, cell->col, app::DayText(DTPicker1->date()));
}

void frm维修工时标准设置::Command1_Click() {
    // Leaving add mode is the user's own word on the new entry: only 新增
    // over unsaved work asks.
    const bool adding = addMode_.on();
    if (!adding && !app::MayLeaveWork(*this))
        return;
    setRowButtons(false);
    editors_.hide();
    FlexGrid& g = *MSFlexGrid1;
    if (!addMode_.on()) {
        // On before the new cell is clicked, so that MSFlexGrid1_Click takes its new-rate branch;
        // otherwise it would enable 终止 and 删除 for a rate that is not stored.
        addMode_.enter();
        Command2->setEnabled(true);
        const int r = g.rows();
        g.setRows(r + 1);
        g.setRow(r);
        g.setCol(kColRate);
        MSFlexGrid1_Click();
        return;
    }
    addMode_.leave();
    if (isNewRow(g.rows() - 1))
        g.removeItem(g.rows() - 1);
}

void frm维修工时标准设置::Command2_Click() {
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    // Text still in an open editor must reach its cell first, since the values below are read from
    // the grid.
    if (row < 1 || row >= g.rows() || !platform::CommitOpenEditors(g))
        return;
    // The rate must be a number other than 0; text that only starts with one is refused too.
    const std::optional<qint64> rate = app::ReadScaled(g.textMatrix(row, kColRate), 2);
    if (!rate || *rate == 0)
        return Prompt(QStringLiteral("工时单价不能为空，请输入工时单价！"));
    if (g.textMatrix(row, kColStart).trimmed().isEmpty())
        return Prompt(QStringLiteral("执行日期不能为空，请输入设置执行日期！"));
    // The rate was read in hundredths: 12.5 becomes 1250 and is stored as 12.5. These four fill
    // the first placeholders of both statements, in this order; the fifth is the office code for
    // an insert and the row ID for an update.
    const QVariantList values{double(*rate) / 100, app::DateOrNull(g.textMatrix(row, kColStart).trimmed()),
                              app::DateOrNull(g.textMatrix(row, kColEnd).trimmed()),
                              app::TextOrNull(g.textMatrix(row, kColNote).trimmed())};
    if (isNewRow(row)) {
        if (!addMode_.on())
            return;
        db::Result<qint64> id = db::insert(
            QStringLiteral("INSERT INTO PG维修工时收费标准设置 (工时单价, 设置日期, 终止日期, 备注, 管理处代号)"
                           " VALUES (?, ?, ?, ?, ?)"),
            values + QVariantList{officeCode_});
        if (!id)
            return ShowErrorPlain(id.error());
        // From here isNewRow is false for this row, and the next save updates instead of
        // inserting. After a failed insert the cell stays empty and add mode stays on, so saving
        // can be tried again.
        g.setTextMatrix(row, kColId, QString::number(*id));
        g.setTextMatrix(row, kColNo, QString::number(row));
        stored_.markSaved();
        addMode_.leave();
        Command3->setEnabled(true);
        Command5->setEnabled(true);
        editors_.hide();
        return;
    }
    db::Result<int> changed = db::execute(
        QStringLiteral(
            "UPDATE PG维修工时收费标准设置 SET 工时单价 = ?, 设置日期 = ?, 终止日期 = ?, 备注 = ? WHERE ID = ?"),
        values + QVariantList{g.textMatrix(row, kColId).toLongLong()});
    if (!changed)
        return ShowErrorPlain(changed.error());
    if (*changed == 0)
        return Prompt(kRecordGone);
    // The list is not read again: a rate just ended stays in view, and one with a new start date
    // keeps its place, until the next fillRates.
    stored_.markSaved();
}

// Enters the end date in the grid only; the database changes when Command2_Click saves the row. A
// rate that already has an end date skips the question and opens the picker on that date.
void frm维修工时标准设置::Command5_Click() {
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    if (row < 1 || isNewRow(row))
        return;
    if (g.textMatrix(row, kColEnd).isEmpty() &&
        !MsgBox::question(QStringLiteral("是否要终止所选工时单价标准？"), QString(), platform::MsgIcon::None))
        return;
    g.setCol(kColEnd);
    const QDate end = app::DateOfText(g.textMatrix(row, kColEnd)).value_or(platform::Clock::today());
    // The cell holds the date whether or not the picker reports the change.
    g.setTextMatrix(row, kColEnd, app::DayText(end));
    {
        const QSignalBlocker quiet(DTPicker1);
        DTPicker1->setDate(end);
    }
    editors_.show(DTPicker1, row, kColEnd);
    MsgBox::plain(QStringLiteral("终止确认请按保存按钮"));
}

void frm维修工时标准设置::Command3_Click() {
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    if (g.rows() <= 1 || row < 1)
        return;
    if (MsgBox::show(QStringLiteral("确定要删除所选工时单价吗？"), platform::MsgButtons::YesNo,
                     platform::MsgIcon::Information, QStringLiteral("提示")) != platform::MsgAnswer::Yes)
        return;
    // The database goes first, so that after an error the row is still in the grid. A new rate has
    // no stored row and just leaves the grid.
    if (!isNewRow(row)) {
        db::Result<int> deleted = db::execute(QStringLiteral("DELETE FROM PG维修工时收费标准设置 WHERE ID = ?"),
                                              {g.textMatrix(row, kColId).toLongLong()});
        if (!deleted)
            return ShowErrorPlain(deleted.error());
    }
    // An editor left open would now lie over the next rate and write into it.
    editors_.hide();
    if (g.rows() <= 2) {
        g.setRows(1);
    } else {
        g.removeItem(row);
        // The number column equals the row index, so the rows that moved up are renumbered: after
        // deleting 2 of 4, the old 3 and 4 become 2 and 3.
        for (int r = row; r < g.rows(); ++r)
            g.setTextMatrix(r, kColNo, QString::number(r));
    }
    stored_.markSaved();
    setRowButtons(false);
}

void frm维修工时标准设置::Command4_Click() { CloseWindow(this); }

}  // namespace settings
