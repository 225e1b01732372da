#include "app/staff_grid_form.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/codes.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/list_fill.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "app/user_scope.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/struck_cells.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace app {

using app::CloseWindow;
using app::Inform;
using app::kAddCaption;
using app::kPromptTitle;
using app::NewButton;
using app::ShowSystemError;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;

namespace {

const QColor kHighlight(229, 248, 252);
const QString kOnlyTheNewLine = QStringLiteral("新增状态，不能选择非新增行！");
const QString kDatedGridFormat = QStringLiteral(
    "序  |<工号        |<姓名                   |<岗位                        |<说明                                 "
    "|<开始日期           |<终止日期           |");

// Whether the user holds the special permission `kind`, and the department
// tree that follows from it (the tree depends on the answer: it comes after
// the check). Failures are shown; a failed check grants nothing.
bool LoadPermittedDepartments(const QString& kind, platform::KeyedTree& tree, QList<StaffDepartmentRow>& rows) {
    const db::Result<bool> granted = HasSpecialPermission(kind);
    if (!granted)
        ShowSystemError(granted.error());
    const bool special = granted.valueOr(false);
    const db::Status loaded = LoadStaffDepartmentTree(tree, special, rows);
    if (!loaded)
        ShowSystemError(loaded.error());
    return special;
}

}  // namespace

StaffGridForm::StaffGridForm(const QString& name, const QString& caption, const StaffGridDesign& design,
                             QWidget* parent)
    : app::ChildWindow(parent), grid_(design) {
    SetUp(name, caption, 13800, 8670);
}

void StaffGridForm::styleHeading(QLabel* label) {
    QFont title = platform::NamedFont(QStringLiteral("宋体"), 15.75);
    title.setBold(true);
    label->setFont(title);
    label->setStyleSheet(QStringLiteral("color:#ff8000"));
}

void StaffGridForm::addStaffGrid() {
    MSFlexGrid1 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    new platform::StruckColumnDelegate(MSFlexGrid1, kColStaffNo);
}

void StaffGridForm::addButtons(const QString& saveCaption, bool withDelete) {
    Command1 = NewButton(this, QStringLiteral("Command1"), kAddCaption);
    addMode_ = app::AddMode(Command1);
    Command2 = NewButton(this, QStringLiteral("Command2"), saveCaption);
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("终止"));
    if (withDelete)
        Command4 = NewButton(this, QStringLiteral("Command4"), QStringLiteral("删除"));
    Command5 = NewButton(this, QStringLiteral("Command5"), QStringLiteral("退出"));
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        if (b)
            b->setEnabled(false);
}

void StaffGridForm::addFloatingPieces(int buttonHeightTwips, int candidatesWidthTwips) {
    Text1 = app::named<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->hide();
    Command6 = app::named<QToolButton>(this, QStringLiteral("Command6"));
    Command6->setText(QStringLiteral("…"));
    Command6->resize(Twips::toPixelsX(255), Twips::toPixelsY(buttonHeightTwips));
    Command6->hide();
    MSFlexGrid2 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->resize(Twips::toPixelsX(candidatesWidthTwips), Twips::toPixelsY(3165));
    MSFlexGrid2->hide();
    if (!grid_.dated) {
        floating_ = platform::GridEditors(MSFlexGrid1, {Text1, Command6, MSFlexGrid2});
        return;
    }
    MonthView1 = app::named<platform::MonthDropDown>(this, QStringLiteral("MonthView1"));
    floating_ = platform::GridEditors(MSFlexGrid1, {Text1, Command6, MSFlexGrid2, MonthView1});
}

void StaffGridForm::wire() {
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid2, &FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
    if (MonthView1)
        connect(MonthView1, &QCalendarWidget::clicked, this, [this](QDate day) { MonthView1_DateClick(day); });
    connect(Text1, &QLineEdit::textEdited, this, [this] { Text1_Change(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        Text1_Change();
        Text1->hide();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QToolButton::clicked, this, [this] { Command6_Click(); });
}

bool StaffGridForm::lineOk(int row) const { return row >= 1 && row < MSFlexGrid1->rows(); }

StaffLine StaffGridForm::lineAt(int row) const {
    const auto cell = [this, row](int col) { return MSFlexGrid1->textMatrix(row, col); };
    return {cell(idColumn()), cell(kColStaffNo), cell(kColName),
            cell(kColPost),   cell(kColNote),    grid_.dated ? cell(kColStart) : QString(),
            cell(endColumn())};
}

void StaffGridForm::setEditButtons(bool enabled) {
    for (QPushButton* b : {Command2, Command3, Command4})
        if (b)
            b->setEnabled(enabled);
}

void StaffGridForm::disableEditing() {
    setEditButtons(false);
    addMode_.leave();
    Command1->setEnabled(false);
}

void StaffGridForm::整理列表(const QString& staffNo, bool hide) {
    ShowCandidate(*MSFlexGrid2, grid_.candStaffColumn, grid_.candStaffBeforeBlank, staffNo, hide);
}

void StaffGridForm::showStaff(const db::Statement& statement) {
    Command1->setEnabled(true);
    if (fillStaffGrid(statement) && MSFlexGrid1->rows() == 1)
        startAdding();
}

StaffLine StaffGridForm::readLine(const db::Rows& row) const {
    return {row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), QString(), app::DateText(row.value(5))};
}

bool StaffGridForm::fillStaffGrid(const db::Statement& statement) {
    highlighted_ = -1;
    line_ = -1;
    editCol_ = -1;
    editor_ = CellEditor::None;
    const db::Result<int> filled = app::FillGridRows(
        *MSFlexGrid1, statement, [this](FlexGrid& grid, int row, const db::Rows& record) {
            const StaffLine line = readLine(record);
            QStringList texts{QString::number(row), line.staffNo, line.name, line.post, line.note};
            if (grid_.dated)
                texts << line.start;
            texts << line.end << line.id;
            grid.setRowTexts(row, texts);
            const bool ended = !line.end.isEmpty();
            platform::SetRowStruck(grid, row, ended);
            if (!ended)
                整理列表(line.staffNo, true);
            return true;
        });
    if (!filled)
        ShowSystemError(filled.error());
    return filled.ok();
}

void StaffGridForm::addBlankLine(bool startToday) {
    const int r = MSFlexGrid1->rows();
    MSFlexGrid1->setRows(r + 1);
    MSFlexGrid1->setRowTexts(r, {});
    platform::SetRowStruck(*MSFlexGrid1, r, false);
    if (grid_.dated && startToday)
        MSFlexGrid1->setTextMatrix(r, kColStart, app::DayText(platform::Clock::today()));
}

void StaffGridForm::editNewLine(bool startToday) {
    addBlankLine(startToday);
    MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
    MSFlexGrid1->setCol(kColName);
    MSFlexGrid1_Click();
}

void StaffGridForm::startAdding() {
    addBlankLine(/*startToday=*/true);
    addMode_.enter();
    Command2->setEnabled(true);
    line_ = MSFlexGrid1->rows() - 1;
    MSFlexGrid1->setRow(line_);
    MSFlexGrid1->setCol(kColName);
    openEditor(line_, editingOf(kColName), /*focus=*/false);
}

CellEditing StaffGridForm::editingOf(int col) const {
    if (col == kColStaffNo || col == kColName)
        return {kColName, CellEditor::Candidates};
    if (col == kColNote)
        return {kColNote, CellEditor::Typed};
    return {col, CellEditor::None};
}

void StaffGridForm::openEditor(int row, const CellEditing& editing, bool focus) {
    if (editing.editor == CellEditor::None)
        return;
    Text1->setText(MSFlexGrid1->textMatrix(row, editing.col));
    // Names come from the candidates and dates from the calendar; only a note is typed.
    Text1->setReadOnly(editing.editor != CellEditor::Typed);
    if (!floating_.show(Text1, row, editing.col, platform::EditorFit::Cell, focus))
        return;
    editCol_ = editing.col;
    editor_ = editing.editor;
    if (editing.editor != CellEditor::Typed)
        floating_.show(Command6, row, editing.col, platform::EditorFit::RightEdge, false);
}

void StaffGridForm::highlight(int row) {
    if (row == highlighted_)
        return;
    const int cols = MSFlexGrid1->cols();
    if (lineOk(highlighted_))
        for (int c = 1; c < cols; ++c)
            MSFlexGrid1->setCellBackColor(highlighted_, c, QColor());
    for (int c = 1; c < cols; ++c)
        MSFlexGrid1->setCellBackColor(row, c, kHighlight);
    highlighted_ = row;
}

void StaffGridForm::MSFlexGrid1_Click() {
    floating_.hide();
    hideOtherPanels();
    if (MSFlexGrid1->rows() <= 1)
        return;
    const int row = MSFlexGrid1->row();
    if (!lineOk(row))
        return;
    const int last = MSFlexGrid1->rows() - 1;
    if (!addMode_.on()) {
        highlight(row);
        line_ = row;
        if (!MSFlexGrid1->textMatrix(row, endColumn()).isEmpty()) {
            setEditButtons(false);
            return;
        }
        setEditButtons(true);
    } else if (row != last) {
        refuseOtherLine();
        MSFlexGrid1->setRow(last);
        return;
    } else {
        line_ = row;
    }
    const CellEditing editing = editingOf(MSFlexGrid1->col());
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(editing.col);
    openEditor(row, editing, /*focus=*/true);
}

void StaffGridForm::MSFlexGrid1_Scroll() { floating_.hide(); }

void StaffGridForm::Text1_Change() {
    // A typed note goes into its cell, so that 保存 stores it.
    if (editor_ == CellEditor::Typed && lineOk(line_) && Text1->isVisible())
        MSFlexGrid1->setTextMatrix(line_, editCol_, Text1->text());
}

void StaffGridForm::placeCandidates() {
    const QPoint grid = MSFlexGrid1->mapTo(this, QPoint(0, 0));
    const int below = Twips::toPixelsY(300);
    const int top = MSFlexGrid1->height() >= MSFlexGrid2->height() + Command6->y() + below
                        ? Command6->y() + below
                        : Command6->y() - MSFlexGrid2->height();
    MSFlexGrid2->move(grid.x() + Twips::toPixelsX(grid_.candidatesLeft), top);
}

void StaffGridForm::Command6_Click() {
    if (editor_ == CellEditor::Calendar) {
        MonthView1->toggleUnder(Text1, std::nullopt, Qt::AlignRight);
        return;
    }
    if (MSFlexGrid2->rows() == 0 && !grid_.noCandidates.isEmpty()) {
        Inform(grid_.noCandidates);
        return;
    }
    placeCandidates();
    MSFlexGrid2->setVisible(!MSFlexGrid2->isVisible());
    MSFlexGrid2->raise();
}

void StaffGridForm::MSFlexGrid2_Click() {
    if (MSFlexGrid2->rows() == 0 || !lineOk(line_))
        return;
    const int r = MSFlexGrid2->row();
    if (r < 0 || r >= MSFlexGrid2->rows())
        return;
    const QString staff = MSFlexGrid2->textMatrix(r, grid_.candStaffColumn);
    MSFlexGrid1->setTextMatrix(line_, kColStaffNo, grid_.candStaffBeforeBlank ? app::CodeOf(staff) : staff);
    MSFlexGrid1->setTextMatrix(line_, kColName, MSFlexGrid2->textMatrix(r, grid_.candNameColumn));
    MSFlexGrid1->setTextMatrix(line_, kColPost, MSFlexGrid2->textMatrix(r, grid_.candPostColumn));
    if (grid_.candNoteColumn >= 0)
        MSFlexGrid1->setTextMatrix(line_, kColNote, MSFlexGrid2->textMatrix(r, grid_.candNoteColumn));
    Text1->setText(MSFlexGrid2->textMatrix(r, grid_.candNameColumn));
    MSFlexGrid2->hide();
}

void StaffGridForm::MonthView1_DateClick(const QDate& day) {
    if (!lineOk(line_) || editor_ != CellEditor::Calendar)
        return;
    const QString text = app::DayText(day);
    MSFlexGrid1->setTextMatrix(line_, editCol_, text);
    Text1->setText(text);
    MonthView1->hide();
}

void StaffGridForm::Command1_Click() {
    floating_.hide();
    hideOtherPanels();
    if (!addMode_.on()) {
        addMode_.enter();
        Command2->setEnabled(true);
        // The new line has no ID: nothing on it can be ended.
        Command3->setEnabled(false);
        if (Command4)
            Command4->setEnabled(false);
        editNewLine(/*startToday=*/true);
        return;
    }
    if (MSFlexGrid1->rows() - 1 == 1)
        return;
    MSFlexGrid1->removeItem(MSFlexGrid1->rows() - 1);
    if (highlighted_ >= MSFlexGrid1->rows())
        highlighted_ = -1;
    line_ = -1;
    setEditButtons(false);
    addMode_.leave();
}

void StaffGridForm::rehideStaffInForce() {
    for (int r = 0; r < MSFlexGrid2->rows(); ++r)
        MSFlexGrid2->setRowHeight(r, kCandidateRowHeight);
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        if (MSFlexGrid1->textMatrix(r, endColumn()).isEmpty())
            整理列表(MSFlexGrid1->textMatrix(r, kColStaffNo), true);
}

QList<StoredValue> StaffGridForm::storedValues(const StaffLine& line) const {
    return {{QStringLiteral("工号"), line.staffNo},
            {QStringLiteral("姓名"), line.name},
            {QStringLiteral("岗位"), line.post},
            {QStringLiteral("说明"), app::TextOrNull(line.note)}};
}

void StaffGridForm::Command2_Click() {
    if (!lineOk(line_))
        return;
    const int row = line_;
    const StaffLine line = lineAt(row);
    QList<StoredValue> values = storedValues(line);
    if (grid_.stampsSaver)
        values << StoredValue{QStringLiteral("CzyDH"), app::Login().CurrentStaffNo}
               << StoredValue{QStringLiteral("updatedate"), platform::Clock::now()};
    if (addMode_.on()) {
        if (line.staffNo.isEmpty()) {
            Inform(kPickStaffFirst);
            return;
        }
        QStringList columns;
        QVariantList args;
        if (!grid_.ownerColumn.isEmpty()) {
            columns << grid_.ownerColumn;
            args << owner();
        }
        for (const StoredValue& v : values) {
            columns << v.column;
            args << v.value;
        }
        const db::Result<qint64> id = db::insert(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(grid_.table, columns.join(QStringLiteral(", ")), db::Placeholders(columns.size())),
            args);
        if (!id)
            return ShowSystemError(id.error());
        MSFlexGrid1->setTextMatrix(row, idColumn(), QString::number(*id));
        if (line.end.isEmpty())
            整理列表(line.staffNo, true);
        else
            platform::SetRowStruck(*MSFlexGrid1, row, true);
        floating_.hide();
        // The next line starts without a date: the user sets it.
        editNewLine(/*startToday=*/false);
        return;
    }
    if (line.id.isEmpty())
        return;
    QStringList sets;
    QVariantList args;
    for (const StoredValue& v : values) {
        sets << (v.keepWhenNull ? QStringLiteral("%1 = coalesce(?, %1)") : QStringLiteral("%1 = ?")).arg(v.column);
        args << v.value;
    }
    const db::Result<int> changed = db::execute(QStringLiteral("UPDATE %1 SET %2 WHERE ID = ? AND 终止日期 IS NULL")
                                                    .arg(grid_.table, sets.join(QStringLiteral(", "))),
                                                args + QVariantList{line.id.toLongLong()});
    if (!changed)
        return ShowSystemError(changed.error());
    if (*changed == 0)
        return Inform(kAssignmentAlreadyEnded);
    if (!line.end.isEmpty()) {
        // An end date set in its cell ends the line.
        platform::SetRowStruck(*MSFlexGrid1, row, true);
        setEditButtons(false);
        floating_.hide();
    }
    rehideStaffInForce();
}

void StaffGridForm::Command3_Click() {
    if (!lineOk(line_))
        return;
    const int row = line_;
    const QString id = MSFlexGrid1->textMatrix(row, idColumn());
    // A line not saved yet has nothing to end.
    if (id.isEmpty() || !MSFlexGrid1->textMatrix(row, endColumn()).isEmpty())
        return;
    const QString staffNo = MSFlexGrid1->textMatrix(row, kColStaffNo);
    if (!MsgBox::question(QStringLiteral("是否终止【") + staffNo + QLatin1Char(' ') +
                              MSFlexGrid1->textMatrix(row, kColName) + grid_.endQuestionTail,
                          kPromptTitle, platform::MsgIcon::Exclamation))
        return;
    const QDate today = platform::Clock::today();
    db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE %1 SET 终止日期 = ? WHERE ID = ? AND 终止日期 IS NULL").arg(grid_.table),
        {today, id.toLongLong()});
    if (!changed)
        return ShowSystemError(changed.error());
    if (*changed == 0)
        return Inform(kAssignmentAlreadyEnded);
    floating_.hide();
    // A staff member with two posts has two lines of the one row: both end.
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        if (MSFlexGrid1->textMatrix(r, idColumn()) != id)
            continue;
        platform::SetRowStruck(*MSFlexGrid1, r, true);
        MSFlexGrid1->setTextMatrix(r, endColumn(), app::DayText(today));
    }
    setEditButtons(false);
    整理列表(staffNo, false);
}

void StaffGridForm::Command5_Click() { CloseWindow(this); }

StaffAssignmentForm::StaffAssignmentForm(const StaffAssignmentDesign& design, QWidget* parent)
    : StaffGridForm(design.objectName, design.caption,
                    {design.table, QStringLiteral("区域号"), /*stampsSaver=*/true, design.endQuestionTail, kCandStaff,
                     /*candStaffBeforeBlank=*/true, kCandName, kCandPost, kCandDept, /*candidatesLeft=*/30,
                     /*dated=*/false, /*noCandidates=*/QString()},
                    parent),
      design_(design) {
    const char* captions[4] = {"选择区域", "", "区域对应管理处列表", "选择部门"};
    for (int i = 0; i < 4; ++i) {
        Label1[i] = app::named<QLabel>(this, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(captions[i]));
    }
    Label1[1]->setText(design.caption);
    styleHeading(Label1[1]);

    Combo1 = app::named<QComboBox>(this, QStringLiteral("Combo1"));
    List1 = app::named<QListWidget>(this, QStringLiteral("List1"));
    addStaffGrid();
    addButtons(QStringLiteral("保存"));
    StatusBar1 = new app::LoginStatusBar(this);

    auto* left = new QVBoxLayout;
    left->addWidget(Label1[0]);
    left->addWidget(Combo1);
    left->addWidget(Label1[2]);
    left->addWidget(List1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label1[1]);
    right->addWidget(MSFlexGrid1, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    // 删除 is never offered: assignments are ended, not deleted.
    Command4->hide();

    addFloatingPieces(300, 5700);
    Picture1 = app::named<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    Picture1->resize(Twips::toPixelsX(4200), Twips::toPixelsY(5200));
    Label1[3]->setParent(Picture1);
    TreeView1 = app::named<platform::KeyedTree>(Picture1, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    Command7 = NewButton(Picture1, QStringLiteral("Command7"), QStringLiteral("确定"));
    auto* panel = new QVBoxLayout(Picture1);
    panel->addWidget(Label1[3]);
    panel->addWidget(TreeView1, 1);
    panel->addWidget(Command7, 0, Qt::AlignRight);
    new platform::DraggablePanel(Picture1);
    Picture1->hide();

    wire();
}

void StaffAssignmentForm::wire() {
    StaffGridForm::wire();
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

void StaffAssignmentForm::Form_Load() {
    StatusBar1->showLogin();
    FormatAssignmentGrid(*MSFlexGrid1);
    FormatCandidateGrid(*MSFlexGrid2);
    LoadAreaList(*Combo1);
    SpecialPermissionGranted = LoadPermittedDepartments(design_.permissionKind, *TreeView1, StaffDepartmentRows);
}

void StaffAssignmentForm::hideOtherPanels() { Picture1->hide(); }

void StaffAssignmentForm::refuseOtherLine() { Inform(kOnlyTheNewLine); }

QVariant StaffAssignmentForm::owner() const { return areaCode_; }

void StaffAssignmentForm::Combo1_Click() {
    if (Combo1->currentIndex() < 0)
        return;
    areaCode_ = app::CodeOf(Combo1->currentText());
    LoadOfficesOfArea(areaCode_, *List1, AreaDepartmentList);

    disableEditing();
    floating_.hide();
    Picture1->hide();
    MSFlexGrid2->setRows(0);

    // The candidates: the staff of the departments that run the area's
    // offices with the permission, else those of the user's own department.
    // An area without offices has no such department and so no candidate.
    db::Status candidates;
    if (!SpecialPermissionGranted)
        candidates = FillCandidates(*MSFlexGrid2, CandidateStatement(QStringLiteral("岗位信息new.职能部门代号 = ?"),
                                                                     {app::Login().CurrentDeptCode}));
    else if (!AreaDepartmentList.isEmpty())
        candidates = FillCandidates(
            *MSFlexGrid2,
            CandidateStatement(
                QStringLiteral("岗位信息new.职能部门代号 IN (%1)").arg(db::Placeholders(AreaDepartmentList.size())),
                db::ValuesOf(AreaDepartmentList)));
    if (!candidates)
        ShowSystemError(candidates.error());

    const QString sql = design_.onlyPostHolders
                            ? QStringLiteral(
                                  "SELECT %1.ID, %1.工号, %1.姓名, %1.岗位, %1.说明, %1.终止日期 FROM %1"
                                  " INNER JOIN 岗位员工new ON %1.工号 = 岗位员工new.员工代号"
                                  " WHERE %1.区域号 = ? AND 岗位员工new.离岗日期 IS NULL ORDER BY %1.终止日期, %1.工号")
                            : QStringLiteral(
                                  "SELECT ID, 工号, 姓名, 岗位, 说明, 终止日期 FROM %1 WHERE 区域号 = ?"
                                  " ORDER BY 终止日期, 工号");
    showStaff({sql.arg(design_.table), {areaCode_}});
}

void StaffAssignmentForm::Command6_Click() {
    if (!SpecialPermissionGranted)
        return StaffGridForm::Command6_Click();
    MSFlexGrid2->hide();
    const QPoint grid = MSFlexGrid1->mapTo(this, QPoint(0, 0));
    Picture1->move(grid.x() + (MSFlexGrid1->width() - Picture1->width()) / 2,
                   grid.y() + (MSFlexGrid1->height() - Picture1->height()) / 2);
    Picture1->setVisible(!Picture1->isVisible());
    Picture1->raise();
}

void StaffAssignmentForm::Command7_Click() {
    const QString key = TreeView1->selectedKey();
    if (key.isEmpty())
        return;
    LoadDepartmentStaff(app::CodeOf(TreeView1->text(key)), *MSFlexGrid2);
    Picture1->hide();
    if (design_.refuseEmptyDepartment && MSFlexGrid2->rows() == 0) {
        Inform(QStringLiteral("所选部门中暂无员工信息!"));
        Command6->setFocus();
        return;
    }
    placeCandidates();
    MSFlexGrid2->show();
    MSFlexGrid2->raise();
}

void StaffAssignmentForm::Command1_Click() {
    if (Combo1->currentIndex() < 0)
        return;
    StaffGridForm::Command1_Click();
}

void StaffAssignmentForm::Command2_Click() {
    if (design_.saveNeedsOffice && List1->count() == 0)
        return;
    StaffGridForm::Command2_Click();
}

DepartmentStaffForm::DepartmentStaffForm(const DepartmentStaffDesign& design, QWidget* parent)
    : StaffGridForm(design.objectName, design.caption,
                    {design.table, /*ownerColumn=*/QString(), /*stampsSaver=*/true, design.endQuestionTail, kCandStaff,
                     /*candStaffBeforeBlank=*/true, kCandName, kCandPost, kCandDept, /*candidatesLeft=*/30,
                     /*dated=*/true, QStringLiteral("所选部门无员工信息,请重新选择部门!")},
                    parent),
      design_(design) {
    const char* captions[3] = {"", "", "部门列表   请选择部门"};
    for (int i = 0; i < 3; ++i)
        Label1[i] = app::named<QLabel>(this, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(captions[i]));
    Label1[0]->hide();
    Label1[1]->setText(design.caption);
    styleHeading(Label1[1]);
    TreeView1 = app::named<platform::KeyedTree>(this, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    Text2 = app::named<QLineEdit>(this, QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    addStaffGrid();
    addButtons(QStringLiteral("保存"), /*withDelete=*/false);
    StatusBar1 = new app::LoginStatusBar(this);

    auto* left = new QVBoxLayout;
    left->addWidget(Label1[2]);
    left->addWidget(TreeView1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label1[1]);
    right->addWidget(Text2);
    right->addWidget(MSFlexGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command3, Command5})
        buttons->addWidget(b);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);

    addFloatingPieces(300, 5700);
    wire();
}

void DepartmentStaffForm::wire() {
    StaffGridForm::wire();
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
}

void DepartmentStaffForm::Form_Load() {
    app::CenterInMdiClient(this);
    StatusBar1->showLogin();
    MonthView1->setSelectedDate(platform::Clock::today());
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(kColDatedId + 1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kDatedGridFormat);
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    MSFlexGrid1->setColWidth(kColDatedId, 0);
    FormatCandidateGrid(*MSFlexGrid2);
    SpecialPermissionGranted = LoadPermittedDepartments(design_.permissionKind, *TreeView1, StaffDepartmentRows);
}

void DepartmentStaffForm::refuseOtherLine() { Inform(kOnlyTheNewLine); }

// The department goes with the person picked (the note), not with the node chosen.
QVariant DepartmentStaffForm::owner() const { return QVariant(); }

CellEditing DepartmentStaffForm::editingOf(int col) const {
    if (col == kColName)
        return {kColName, CellEditor::Candidates};
    if (col == kColStart || col == kColDatedEnded)
        return {col, CellEditor::Calendar};
    return {col, CellEditor::None};
}

StaffLine DepartmentStaffForm::readLine(const db::Rows& row) const {
    return {row.text(0),
            row.text(1),
            row.text(2),
            row.text(3) + QLatin1Char(' ') + row.text(4),
            row.text(5),
            app::DateText(row.value(6)),
            app::DateText(row.value(7))};
}

QList<StoredValue> DepartmentStaffForm::storedValues(const StaffLine& line) const {
    // A note without a department code keeps the stored department.
    return {{QStringLiteral("部门编号"), app::TextOrNull(app::CodeOf(line.note)), /*keepWhenNull=*/true},
            {QStringLiteral("岗位编号"), app::CodeOf(line.post)},
            {QStringLiteral("工号"), line.staffNo},
            {QStringLiteral("姓名"), line.name},
            {QStringLiteral("说明"), app::TextOrNull(line.note)},
            {QStringLiteral("开始日期"), app::DateOrNull(line.start)},
            {QStringLiteral("终止日期"), app::DateOrNull(line.end)}};
}

void DepartmentStaffForm::TreeView1_NodeClick(const QString& key) {
    if (key.isEmpty())
        return;
    Text2->setText(TreeView1->text(key));
    disableEditing();
    floating_.hide();
    department_ = key.mid(1);
    LoadDepartmentStaff(department_, *MSFlexGrid2);

    // Lines in force first (a Null end date sorts first), then the ended ones.
    QString sql = QStringLiteral(
                      "SELECT h.ID, h.工号, h.姓名, h.岗位编号, g.岗位名称, h.说明, h.开始日期, h.终止日期"
                      " FROM %1 h INNER JOIN 岗位信息new g ON h.岗位编号 = g.岗位代号")
                      .arg(design_.table);
    QVariantList args;
    if (!SpecialPermissionGranted) {
        sql += QStringLiteral(" WHERE h.部门编号 = ?");
        args << department_;
    }
    sql += QStringLiteral(" ORDER BY h.终止日期, h.开始日期, h.部门编号, h.工号");
    showStaff({sql, args});
}

void DepartmentStaffForm::Command2_Click() {
    if (!lineOk(currentLine()))
        return;
    const StaffLine line = lineAt(currentLine());
    if (line.start.isEmpty())
        return Inform(QStringLiteral("请设置开始日期！"));
    // Nobody picked: nothing is saved and nothing is said.
    if (line.staffNo.isEmpty())
        return;
    StaffGridForm::Command2_Click();
}

}  // namespace app
