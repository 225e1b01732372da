#include "repair/contact_sheets/handler_settings_window.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/codes.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "app/staff_grid_form.h"
#include "app/user_scope.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/msg_box.h"
#include "platform/struck_cells.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace repair {

using app::Inform;
using app::named;
using app::NewButton;
using app::ShowSystemError;
using platform::FlexGrid;
using platform::Twips;

namespace {

const QColor kHighlight(229, 248, 252);
const QString kHandlerFormat = QStringLiteral(
    "序  |<工号        |<姓名                   |<岗位                        |<说明                                 "
    "|<开始日期           |<终止日期           |");

}  // namespace

frm联系单处理人员设置::frm联系单处理人员设置(QWidget* parent) : app::ChildWindow(parent) {
    SetUp(QStringLiteral("frm联系单处理人员设置"), QStringLiteral("联系单处理人员设置"), 13800, 8670);
    const char* captions[3] = {"", "联系单处理人员设置", "部门列表   请选择部门"};
    for (int i = 0; i < 3; ++i)
        Label1[i] = named<QLabel>(this, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(captions[i]));
    Label1[0]->hide();
    QFont title = platform::NamedFont(QStringLiteral("宋体"), 15.75);
    title.setBold(true);
    Label1[1]->setFont(title);
    Label1[1]->setStyleSheet(QStringLiteral("color:#ff8000"));
    TreeView1 = named<platform::KeyedTree>(this, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    Text2 = named<QLineEdit>(this, QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    MSFlexGrid1 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    new platform::StruckColumnDelegate(MSFlexGrid1, kHandlerStaffNo);
    Command1 = NewButton(this, QStringLiteral("Command1"), app::kAddCaption);
    addMode_ = app::AddMode(Command1);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("保存"));
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("终止"));
    Command5 = NewButton(this, QStringLiteral("Command5"), QStringLiteral("退出"));
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setEnabled(false);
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

    // The pop-ups float over the grid.
    Text1 = named<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->hide();
    Command6 = named<QToolButton>(this, QStringLiteral("Command6"));
    Command6->setText(QStringLiteral("…"));
    Command6->resize(Twips::toPixelsX(255), Twips::toPixelsY(300));
    Command6->hide();
    MSFlexGrid2 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->resize(Twips::toPixelsX(5700), Twips::toPixelsY(3165));
    MSFlexGrid2->hide();
    MonthView1 = named<QCalendarWidget>(this, QStringLiteral("MonthView1"));
    platform::UseChineseCalendar(MonthView1);
    MonthView1->adjustSize();
    MonthView1->hide();
    floating_ = platform::GridEditors(MSFlexGrid1, {Text1, Command6, MSFlexGrid2, MonthView1});
    wire();
}

void frm联系单处理人员设置::wire() {
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditors(); });
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditors(); });
    connect(MSFlexGrid2, &FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](QDate day) { MonthView1_DateClick(day); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
    connect(Command6, &QToolButton::clicked, this, [this] { Command6_Click(); });
}

void frm联系单处理人员设置::Form_Load() {
    app::CenterInMdiClient(this);
    StatusBar1->showLogin();
    MonthView1->setSelectedDate(platform::Clock::today());
    SetupHandlerGrid();
    SetupStaffPickGrid();
    const db::Result<bool> granted = app::HasSpecialPermission(kPermissionContactSheetHandlers);
    if (!granted)
        ShowSystemError(granted.error());
    SpecialPermissionGranted = granted.valueOr(false);
    const db::Status tree = app::LoadStaffDepartmentTree(*TreeView1, SpecialPermissionGranted, StaffDepartmentRows);
    if (!tree)
        ShowSystemError(tree.error());
}

void frm联系单处理人员设置::SetupHandlerGrid() {
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(8);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kHandlerFormat);
    for (int c = 0; c < 8; ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    MSFlexGrid1->setColWidth(kHandlerId, 0);
}

void frm联系单处理人员设置::SetupStaffPickGrid() { app::FormatCandidateGrid(*MSFlexGrid2); }

void frm联系单处理人员设置::整理列表(const QString& staffNo, bool hide) {
    app::ShowCandidate(*MSFlexGrid2, app::kCandStaff, /*beforeBlank=*/true, staffNo, hide);
}

bool frm联系单处理人员设置::lineOk(int row) const { return row >= 1 && row < MSFlexGrid1->rows(); }

void frm联系单处理人员设置::setEditButtons(bool enabled) {
    Command2->setEnabled(enabled);
    Command3->setEnabled(enabled);
}

void frm联系单处理人员设置::hideEditors() { floating_.hide(); }

void frm联系单处理人员设置::TreeView1_NodeClick(const QString& key) {
    if (key.isEmpty())
        return;
    Text2->setText(TreeView1->text(key));
    setEditButtons(false);
    addMode_.leave();
    Command1->setEnabled(false);
    hideEditors();
    department_ = key.mid(1);

    app::LoadDepartmentStaff(department_, *MSFlexGrid2);
    Command1->setEnabled(true);

    MSFlexGrid1->setRows(1);
    highlighted_ = -1;
    line_ = -1;
    MSFlexGrid1->setRedraw(false);
    // Rows in force first (a Null end date sorts first), then the ended ones.
    QString sql = QStringLiteral(
        "SELECT h.ID, h.工号, h.姓名, h.岗位编号, g.岗位名称, h.说明, h.开始日期, h.终止日期"
        " FROM PG联系单处理人员 h INNER JOIN 岗位信息new g ON h.岗位编号 = g.岗位代号");
    QVariantList args;
    if (!SpecialPermissionGranted) {
        sql += QStringLiteral(" WHERE h.部门编号 = ?");
        args << department_;
    }
    sql += QStringLiteral(" ORDER BY h.终止日期, h.开始日期, h.部门编号, h.工号");
    int serial = 0;
    const db::Status read = db::forEach(sql, args, [&](const db::Rows& row) {
        const int r = MSFlexGrid1->rows();
        MSFlexGrid1->setRows(r + 1);
        const bool ended = !row.isNull(7);
        MSFlexGrid1->setRowTexts(
            r, {QString::number(++serial), row.text(1), row.text(2), row.text(3) + QLatin1Char(' ') + row.text(4),
                row.text(5), app::DateText(row.value(6)), app::DateText(row.value(7)), row.text(0)});
        platform::SetRowStruck(*MSFlexGrid1, r, ended);
        if (!ended)
            整理列表(row.text(1), true);
    });
    MSFlexGrid1->setRedraw(true);
    if (!read)
        return ShowSystemError(read.error());
    if (MSFlexGrid1->rows() == 1) {
        addMode_.enter();
        Command2->setEnabled(true);
        addBlankRow(/*today=*/true);
        openCell(MSFlexGrid1->rows() - 1, kHandlerName);
    }
}

void frm联系单处理人员设置::addBlankRow(bool today) {
    const int r = MSFlexGrid1->rows();
    MSFlexGrid1->setRows(r + 1);
    MSFlexGrid1->setRowTexts(r, {});
    platform::SetRowStruck(*MSFlexGrid1, r, false);
    if (today)
        MSFlexGrid1->setTextMatrix(r, kHandlerStart, app::DayText(platform::Clock::today()));
    line_ = r;
    MSFlexGrid1->setRow(r);
    MSFlexGrid1->setCol(kHandlerName);
}

void frm联系单处理人员设置::highlight(int row) {
    if (row == highlighted_)
        return;
    if (lineOk(highlighted_))
        for (int c = 1; c < 8; ++c)
            MSFlexGrid1->setCellBackColor(highlighted_, c, QColor());
    for (int c = 1; c < 8; ++c)
        MSFlexGrid1->setCellBackColor(row, c, kHighlight);
    highlighted_ = row;
}

void frm联系单处理人员设置::MSFlexGrid1_Click() {
    hideEditors();
    if (MSFlexGrid1->rows() <= 1)
        return;
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    if (!lineOk(row))
        return;
    const int last = MSFlexGrid1->rows() - 1;
    if (addMode_.on()) {
        if (row != last) {
            Inform(QStringLiteral("新增状态，不能选择非新增行！"));
            MSFlexGrid1->setRow(last);
            return;
        }
    } else {
        highlight(row);
        if (!MSFlexGrid1->textMatrix(row, kHandlerEnd).isEmpty()) {
            line_ = row;
            setEditButtons(false);
            return;
        }
        setEditButtons(true);
    }
    line_ = row;
    openCell(row, col);
}

void frm联系单处理人员设置::openCell(int row, int col) {
    if (col == kHandlerName)
        mode_ = CellMode::Staff;
    else if (col == kHandlerStart)
        mode_ = CellMode::Start;
    else if (col == kHandlerEnd)
        mode_ = CellMode::End;
    else
        return;
    Text1->setText(MSFlexGrid1->textMatrix(row, col));
    if (!floating_.show(Text1, row, col, platform::EditorFit::Cell, /*focus=*/true))
        return;
    floating_.show(Command6, row, col, platform::EditorFit::RightEdge, /*focus=*/false);
}

void frm联系单处理人员设置::placePopup(QWidget* popup, int leftTwips, bool rightAligned) {
    const QPoint grid = MSFlexGrid1->mapTo(this, QPoint(0, 0));
    const int below = Twips::toPixelsY(300);
    const int top = MSFlexGrid1->height() >= popup->height() + Command6->y() + below ? Command6->y() + below
                                                                                     : Command6->y() - popup->height();
    const int left = rightAligned ? Command6->x() + Command6->width() + Twips::toPixelsX(30) - popup->width()
                                  : grid.x() + Twips::toPixelsX(leftTwips);
    popup->move(left, top);
}

void frm联系单处理人员设置::Command6_Click() {
    if (mode_ == CellMode::Staff) {
        if (MSFlexGrid2->rows() == 0) {
            Inform(QStringLiteral("所选部门无员工信息,请重新选择部门!"));
            return;
        }
        placePopup(MSFlexGrid2, 30, false);
        MSFlexGrid2->setVisible(!MSFlexGrid2->isVisible());
        MSFlexGrid2->raise();
        return;
    }
    placePopup(MonthView1, 0, true);
    MonthView1->setVisible(!MonthView1->isVisible());
    MonthView1->raise();
}

void frm联系单处理人员设置::MSFlexGrid2_Click() {
    if (MSFlexGrid2->rows() == 0 || !lineOk(line_))
        return;
    const int r = MSFlexGrid2->row();
    if (r < 0 || r >= MSFlexGrid2->rows())
        return;
    MSFlexGrid1->setTextMatrix(line_, kHandlerStaffNo, app::CodeOf(MSFlexGrid2->textMatrix(r, app::kCandStaff)));
    MSFlexGrid1->setTextMatrix(line_, kHandlerName, MSFlexGrid2->textMatrix(r, app::kCandName));
    MSFlexGrid1->setTextMatrix(line_, kHandlerPost, MSFlexGrid2->textMatrix(r, app::kCandPost));
    MSFlexGrid1->setTextMatrix(line_, kHandlerNote, MSFlexGrid2->textMatrix(r, app::kCandDept));
    Text1->setText(MSFlexGrid2->textMatrix(r, app::kCandName));
    MSFlexGrid2->hide();
}

void frm联系单处理人员设置::MonthView1_DateClick(const QDate& day) {
    if (!lineOk(line_) || mode_ == CellMode::Staff)
        return;
    const QString text = app::DayText(day);
    MSFlexGrid1->setTextMatrix(line_, mode_ == CellMode::Start ? kHandlerStart : kHandlerEnd, text);
    Text1->setText(text);
    MonthView1->hide();
}

void frm联系单处理人员设置::Command1_Click() {
    hideEditors();
    if (!addMode_.on()) {
        addMode_.enter();
        Command2->setEnabled(true);
        // The new row has no ID: nothing on it can be ended.
        Command3->setEnabled(false);
        addBlankRow(/*today=*/true);
        openCell(line_, kHandlerName);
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

void frm联系单处理人员设置::rehideHandlersInForce() {
    for (int r = 0; r < MSFlexGrid2->rows(); ++r)
        MSFlexGrid2->setRowHeight(r, app::kCandidateRowHeight);
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        if (MSFlexGrid1->textMatrix(r, kHandlerEnd).isEmpty())
            整理列表(MSFlexGrid1->textMatrix(r, kHandlerStaffNo), true);
}

void frm联系单处理人员设置::Command2_Click() {
    if (!lineOk(line_))
        return;
    const int row = line_;
    const auto cell = [this, row](int col) { return MSFlexGrid1->textMatrix(row, col); };
    if (cell(kHandlerStart).isEmpty())
        return Inform(QStringLiteral("请设置开始日期！"));
    const QString staffNo = cell(kHandlerStaffNo);
    if (staffNo.isEmpty())
        return;
    // A note without a department code keeps the stored department.
    const QVariant department = app::TextOrNull(app::CodeOf(cell(kHandlerNote)));
    const QVariantList values{department,
                              app::CodeOf(cell(kHandlerPost)),
                              staffNo,
                              cell(kHandlerName),
                              app::TextOrNull(cell(kHandlerNote)),
                              app::DateOrNull(cell(kHandlerStart)),
                              app::DateOrNull(cell(kHandlerEnd)),
                              app::Login().CurrentStaffNo,
                              platform::Clock::now()};
    if (addMode_.on()) {
        const db::Result<qint64> id = db::insert(
            QStringLiteral(
                "INSERT INTO PG联系单处理人员 (部门编号, 岗位编号, 工号, 姓名, 说明, 开始日期, 终止日期, CzyDH,"
                " updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
        if (!id)
            return ShowSystemError(id.error());
        MSFlexGrid1->setTextMatrix(row, kHandlerId, QString::number(*id));
        if (cell(kHandlerEnd).isEmpty())
            整理列表(staffNo, true);
        else
            platform::SetRowStruck(*MSFlexGrid1, row, true);
        hideEditors();
        addBlankRow(/*today=*/false);
        openCell(line_, kHandlerName);
        return;
    }
    const QString id = cell(kHandlerId);
    if (id.isEmpty())
        return;
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE PG联系单处理人员 SET 部门编号 = coalesce(?, 部门编号), 岗位编号 = ?, 工号 = ?,"
                       " 姓名 = ?, 说明 = ?, 开始日期 = ?, 终止日期 = ?, CzyDH = ?, updatedate = ?"
                       " WHERE ID = ? AND 终止日期 IS NULL"),
        values + QVariantList{id.toLongLong()});
    if (!changed)
        return ShowSystemError(changed.error());
    if (*changed == 0)
        return Inform(app::kAssignmentAlreadyEnded);
    if (!cell(kHandlerEnd).isEmpty()) {
        platform::SetRowStruck(*MSFlexGrid1, row, true);
        setEditButtons(false);
        hideEditors();
    }
    rehideHandlersInForce();
}

void frm联系单处理人员设置::Command3_Click() {
    if (!lineOk(line_))
        return;
    const int row = line_;
    const QString id = MSFlexGrid1->textMatrix(row, kHandlerId);
    // A row not saved yet has nothing to end.
    if (id.isEmpty() || !MSFlexGrid1->textMatrix(row, kHandlerEnd).isEmpty())
        return;
    const QString staffNo = MSFlexGrid1->textMatrix(row, kHandlerStaffNo);
    if (!platform::MsgBox::question(QStringLiteral("是否终止【") + staffNo + QLatin1Char(' ') +
                                        MSFlexGrid1->textMatrix(row, kHandlerName) +
                                        QStringLiteral("】的联系单处理权限?"),
                                    app::kPromptTitle, platform::MsgIcon::Exclamation))
        return;
    const QDate today = platform::Clock::today();
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE PG联系单处理人员 SET 终止日期 = ? WHERE ID = ? AND 终止日期 IS NULL"),
        {today, id.toLongLong()});
    if (!changed)
        return ShowSystemError(changed.error());
    if (*changed == 0)
        return Inform(app::kAssignmentAlreadyEnded);
    hideEditors();
    platform::SetRowStruck(*MSFlexGrid1, row, true);
    MSFlexGrid1->setTextMatrix(row, kHandlerEnd, app::DayText(today));
    setEditButtons(false);
    整理列表(staffNo, false);
}

}  // namespace repair
