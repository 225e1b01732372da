#include "settings/office_staff_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/shared_routines.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "settings/area_scope.h"
#include "settings/staff_assignment_form.h"
#include "settings/staff_assignment_routines.h"
#include "settings/struck_cells.h"
#include "settings/window_frame.h"

namespace settings {

using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;

namespace {

const QString kAdd = QStringLiteral("新增");
const QString kCancelAdd = QStringLiteral("取消新增");
const QString kTitle = QStringLiteral("系统提示");
const QColor kHighlight(229, 248, 252);
const QString kStaffGridFormat = QStringLiteral(
    "序 |<工号          |<姓名               |<岗位                                      "
    "|<说明                                                  |<终止日期     |");
constexpr int kCandidateWidth = 6045;

void inform(const QString& text) {
    MsgBox::show(text, platform::MsgButtons::Ok, platform::MsgIcon::Information, kTitle);
}

}  // namespace

frm工程维护人员设置::frm工程维护人员设置(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm工程维护人员设置"));
    setWindowTitle(QStringLiteral("工程维护人员设置"));
    setFont(QFont(QStringLiteral("微软雅黑"), 9));
    setFixedSize(Twips::toPixelsX(13800), Twips::toPixelsY(8670));

    Label1[0] = new QLabel(QStringLiteral("项目"), this);
    Label1[1] = new QLabel(QStringLiteral("工程维护人员设置"), this);
    for (int i = 0; i < 2; ++i)
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    QFont title(QStringLiteral("宋体"));
    title.setPointSizeF(15.75);
    title.setBold(true);
    Label1[1]->setFont(title);
    Label1[1]->setStyleSheet(QStringLiteral("color:#ff8000"));

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setFixedWidth(Twips::toPixelsX(6375));

    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    new StruckColumnDelegate(MSFlexGrid1, kColStaffNo);

    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setFixedSize(Twips::toPixelsX(1365), Twips::toPixelsY(315));
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), kAdd);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("确定"));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("终止"));
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("删除"));
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("退出"));
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        b->setEnabled(false);
    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::ClockOnly);

    auto* office = new QHBoxLayout;
    office->addWidget(Label1[0]);
    office->addWidget(Combo1);
    office->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        buttons->addWidget(b);
    buttons->addSpacing(Twips::toPixelsX(1485));
    buttons->addWidget(Command5);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 0);
    layout->addLayout(office);
    layout->addWidget(Label1[1]);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    Command6 = new QToolButton(this);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setText(QStringLiteral("…"));
    Command6->resize(Twips::toPixelsX(255), Twips::toPixelsY(255));
    Command6->hide();
    MSFlexGrid2 = new FlexGrid(this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->resize(Twips::toPixelsX(kCandidateWidth), Twips::toPixelsY(3165));
    MSFlexGrid2->hide();

    wire();
}

void frm工程维护人员设置::wire() {
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid2, &FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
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

void frm工程维护人员设置::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
}

void frm工程维护人员设置::Form_Load() {
    UseFixedFrame(this);
    app::CenterInMdiClient(this);

    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(7);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kStaffGridFormat);
    MSFlexGrid1->setColWidth(kColId, 0);

    MSFlexGrid2->setFixedRows(0);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setCols(4);
    MSFlexGrid2->setRows(0);
    MSFlexGrid2->setSelectionMode(FlexGrid::SelMode::ByRow);
    const int widths[4] = {kCandidateWidth - 3245, 2900, 0, 0};
    for (int c = 0; c < 4; ++c) {
        MSFlexGrid2->setColAlignment(c, FlexGrid::CellAlign::Left);
        MSFlexGrid2->setColWidth(c, widths[c]);
    }

    LoadPermittedOffices();
    if (Combo1->count() > 0)
        return;

    noOffice_ = true;
    officeCode_.clear();
    if (!loadCandidates(app::Login().CurrentDeptCode))
        return;
    Command1->setEnabled(true);
    if (!fillStaffGrid())
        return;
    if (MSFlexGrid1->rows() == 1)
        startAdding();
}

bool frm工程维护人员设置::adding() const { return Command1->text() == kCancelAdd; }

bool frm工程维护人员设置::lineOk(int row) const { return row >= 1 && row < MSFlexGrid1->rows(); }

void frm工程维护人员设置::setEditButtons(bool enabled) {
    Command2->setEnabled(enabled);
    Command3->setEnabled(enabled);
    Command4->setEnabled(enabled);
}

void frm工程维护人员设置::hideFloating() {
    Text1->hide();
    Command6->hide();
    MSFlexGrid2->hide();
}

void frm工程维护人员设置::整理列表(const QString& staffNo, bool hide) {
    ShowCandidate(*MSFlexGrid2, kOfficeCandStaffNo, /*beforeBlank=*/false, staffNo, hide);
}

void frm工程维护人员设置::LoadPermittedOffices() {
    auto fail = [](const db::DbError& e) {
        MsgBox::show(QStringLiteral("错误号：") + e.number + QStringLiteral("\n错误描述：") + e.description,
                     platform::MsgButtons::Ok, platform::MsgIcon::Information);
    };
    const QSignalBlocker quiet(Combo1);
    Combo1->clear();
    OfficeDepartments.clear();
    const db::Result<bool> everyOffice = HasSpecialPermission(kPermissionReception);
    if (!everyOffice)
        return fail(everyOffice.error());
    db::Result<db::Rows> rows =
        *everyOffice ? db::select(QStringLiteral("SELECT GYD_DH, Gyd_name, 对应部门代号 FROM 设置管理处 ORDER BY GYD_DH"))
                     : db::select(QStringLiteral("SELECT GYD_DH, Gyd_name, 对应部门代号 FROM 设置管理处"
                                                 " WHERE 对应部门代号 = ? ORDER BY GYD_DH"),
                                  {app::Login().CurrentDeptCode});
    if (!rows)
        return fail(rows.error());
    while (rows->next()) {
        Combo1->addItem(rows->text(0) + QLatin1Char(' ') + rows->text(1));
        OfficeDepartments << rows->text(2);
    }
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    if (rows->error())
        fail(*rows->error());
}

bool frm工程维护人员设置::loadCandidates(const QString& departmentCode) {
    MSFlexGrid2->hide();
    MSFlexGrid2->setRows(0);
    db::Result<db::Rows> rows = db::select(
        QStringLiteral("SELECT 员工档案.工号, 员工档案.姓名, 岗位信息new.岗位代号, 岗位信息new.岗位名称"
                       " FROM 员工档案"
                       " INNER JOIN 岗位员工new ON 员工档案.工号 = 岗位员工new.员工代号"
                       " INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号"
                       " WHERE 岗位员工new.离岗日期 IS NULL AND 岗位信息new.职能部门代号 = ?"
                       " ORDER BY 员工档案.工号, 岗位信息new.岗位代号"),
        {departmentCode});
    if (!rows) {
        ShowSystemError(rows.error());
        return false;
    }
    MSFlexGrid2->setRedraw(false);
    while (rows->next()) {
        const int r = MSFlexGrid2->rows();
        MSFlexGrid2->setRows(r + 1);
        MSFlexGrid2->setRowTexts(r, {rows->text(0) + QLatin1Char(' ') + rows->text(1),
                                     rows->text(2) + QLatin1Char(' ') + rows->text(3), rows->text(0), rows->text(1)});
        MSFlexGrid2->setRowHeight(r, kCandidateRowHeight);
    }
    MSFlexGrid2->setRedraw(true);
    if (rows->error()) {
        ShowSystemError(*rows->error());
        return false;
    }
    return true;
}

bool frm工程维护人员设置::fillStaffGrid() {
    MSFlexGrid1->setRows(1);
    highlighted_ = -1;
    line_ = -1;
    editCol_ = -1;
    db::Result<db::Rows> rows =
        noOffice_ ? db::select(QStringLiteral("SELECT ID, 工号, 姓名, 岗位, 说明, 终止日期 FROM PG维修人员"
                                              " WHERE 管理处 IS NULL ORDER BY 终止日期, 工号"))
                  : db::select(QStringLiteral("SELECT ID, 工号, 姓名, 岗位, 说明, 终止日期 FROM PG维修人员"
                                              " WHERE 管理处 = ? ORDER BY 终止日期, 工号"),
                               {officeCode_});
    if (!rows) {
        ShowSystemError(rows.error());
        return false;
    }
    MSFlexGrid1->setRedraw(false);
    int serial = 0;
    while (rows->next()) {
        const int r = MSFlexGrid1->rows();
        MSFlexGrid1->setRows(r + 1);
        const bool ended = !rows->isNull(5);
        MSFlexGrid1->setRowTexts(
            r, {QString::number(++serial), rows->text(1), rows->text(2), rows->text(3), rows->text(4),
                ended ? rows->dateTime(5).date().toString(QStringLiteral("yyyy-MM-dd")) : QString(), rows->text(0)});
        if (ended)
            SetRowStruck(*MSFlexGrid1, r, true);
        else
            整理列表(rows->text(1), true);
    }
    MSFlexGrid1->setRedraw(true);
    if (rows->error()) {
        ShowSystemError(*rows->error());
        return false;
    }
    return true;
}

void frm工程维护人员设置::addBlankLine() {
    const int r = MSFlexGrid1->rows();
    MSFlexGrid1->setRows(r + 1);
    MSFlexGrid1->setRowTexts(r, {});
    SetRowStruck(*MSFlexGrid1, r, false);
}

void frm工程维护人员设置::startAdding() {
    addBlankLine();
    Command1->setText(kCancelAdd);
    Command2->setEnabled(true);
    line_ = MSFlexGrid1->rows() - 1;
    MSFlexGrid1->setRow(line_);
    MSFlexGrid1->setCol(kColName);
    openEditor(line_, kColName, /*withButton=*/true, /*focus=*/false);
}

void frm工程维护人员设置::openEditor(int row, int col, bool withButton, bool focus) {
    MSFlexGrid1->scrollTo(MSFlexGrid1->model()->index(row, col));
    const QRect cell = MSFlexGrid1->cellRect(row, col);
    if (cell.isEmpty())
        return;
    const QRect inWindow(MSFlexGrid1->mapTo(this, cell.topLeft()), cell.size());
    editCol_ = col;
    Text1->setGeometry(inWindow);
    Text1->setText(MSFlexGrid1->textMatrix(row, col));
    // The name comes from the candidates only; the note is typed.
    Text1->setReadOnly(col != kColNote);
    Text1->show();
    if (withButton) {
        Command6->move(inWindow.right() + 1 - Command6->width(), inWindow.top());
        Command6->show();
        Command6->raise();
    }
    if (focus)
        Text1->setFocus();
}

void frm工程维护人员设置::Combo1_Click() {
    setEditButtons(false);
    Command1->setText(kAdd);
    Command1->setEnabled(false);
    Command6->hide();
    Text1->hide();
    const int index = Combo1->currentIndex();
    if (index < 0)
        return;
    officeCode_ = CodeOf(Combo1->itemText(index));
    // The candidate list opens from the "…" button only.
    if (!loadCandidates(OfficeDepartments.value(index)))
        return;
    Command1->setEnabled(true);
    if (!fillStaffGrid())
        return;
    if (MSFlexGrid1->rows() == 1)
        startAdding();
}

void frm工程维护人员设置::highlight(int row) {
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

void frm工程维护人员设置::MSFlexGrid1_Click() {
    hideFloating();
    if (MSFlexGrid1->rows() <= 1)
        return;
    const int row = MSFlexGrid1->row();
    int col = MSFlexGrid1->col();
    if (!lineOk(row))
        return;
    const int last = MSFlexGrid1->rows() - 1;
    if (!adding()) {
        highlight(row);
        line_ = row;
        if (!MSFlexGrid1->textMatrix(row, kColEnded).isEmpty()) {
            setEditButtons(false);
            return;
        }
        setEditButtons(true);
    } else if (row != last) {
        MsgBox::plain(QStringLiteral("新增状态，不能选择非新增行"));
        MSFlexGrid1->setRow(last);
        return;
    } else {
        line_ = row;
    }
    if (col == kColStaffNo)
        col = kColName;
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(col);
    if (col == kColName)
        openEditor(row, col, /*withButton=*/true, /*focus=*/true);
    else if (col == kColNote)
        openEditor(row, col, /*withButton=*/false, /*focus=*/true);
}

void frm工程维护人员设置::MSFlexGrid1_Scroll() { hideFloating(); }

void frm工程维护人员设置::Text1_Change() {
    if (editCol_ == kColNote && lineOk(line_) && Text1->isVisible())
        MSFlexGrid1->setTextMatrix(line_, kColNote, Text1->text());
}

void frm工程维护人员设置::Command6_Click() {
    const QPoint grid = MSFlexGrid1->mapTo(this, QPoint(0, 0));
    const int below = Twips::toPixelsY(300);
    const int top = MSFlexGrid1->height() >= Command6->y() + below + MSFlexGrid2->height()
                        ? Command6->y() + below
                        : Command6->y() - MSFlexGrid2->height();
    MSFlexGrid2->move(grid.x(), top);
    MSFlexGrid2->setVisible(!MSFlexGrid2->isVisible());
    MSFlexGrid2->raise();
}

void frm工程维护人员设置::MSFlexGrid2_Click() {
    if (MSFlexGrid2->rows() == 0 || !lineOk(line_))
        return;
    const int r = MSFlexGrid2->row();
    if (r < 0 || r >= MSFlexGrid2->rows())
        return;
    MSFlexGrid1->setTextMatrix(line_, kColStaffNo, MSFlexGrid2->textMatrix(r, kOfficeCandStaffNo));
    MSFlexGrid1->setTextMatrix(line_, kColName, MSFlexGrid2->textMatrix(r, kOfficeCandName));
    MSFlexGrid1->setTextMatrix(line_, kColPost, MSFlexGrid2->textMatrix(r, kOfficeCandPost));
    Text1->setText(MSFlexGrid2->textMatrix(r, kOfficeCandName));
    MSFlexGrid2->hide();
}

void frm工程维护人员设置::Command1_Click() {
    hideFloating();
    if (!adding()) {
        Command1->setText(kCancelAdd);
        Command2->setEnabled(true);
        // The new line has no ID: nothing on it can be ended.
        Command3->setEnabled(false);
        Command4->setEnabled(false);
        addBlankLine();
        MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
        MSFlexGrid1->setCol(kColName);
        MSFlexGrid1_Click();
        return;
    }
    if (MSFlexGrid1->rows() - 1 == 1)
        return;
    MSFlexGrid1->removeItem(MSFlexGrid1->rows() - 1);
    if (highlighted_ >= MSFlexGrid1->rows())
        highlighted_ = -1;
    line_ = -1;
    setEditButtons(false);
    Command1->setText(kAdd);
}

void frm工程维护人员设置::Command2_Click() {
    if (!lineOk(line_))
        return;
    const int row = line_;
    const QString staffNo = MSFlexGrid1->textMatrix(row, kColStaffNo);
    const QVariantList values{staffNo, MSFlexGrid1->textMatrix(row, kColName), MSFlexGrid1->textMatrix(row, kColPost),
                              TextOrNull(MSFlexGrid1->textMatrix(row, kColNote))};
    if (adding()) {
        if (staffNo.isEmpty()) {
            inform(kPickStaffFirst);
            return;
        }
        db::Result<qint64> id = db::insert(
            QStringLiteral("INSERT INTO PG维修人员 (管理处, 工号, 姓名, 岗位, 说明) VALUES (?, ?, ?, ?, ?)"),
            QVariantList{noOffice_ ? TextOrNull(QString()) : QVariant(officeCode_)} + values);
        if (!id)
            return ShowSystemError(id.error());
        MSFlexGrid1->setTextMatrix(row, kColId, QString::number(*id));
        整理列表(staffNo, true);
        hideFloating();
        addBlankLine();
        MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
        MSFlexGrid1->setCol(kColName);
        MSFlexGrid1_Click();
        return;
    }
    const QString id = MSFlexGrid1->textMatrix(row, kColId);
    if (id.isEmpty())
        return;
    db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE PG维修人员 SET 工号 = ?, 姓名 = ?, 岗位 = ?, 说明 = ? WHERE ID = ? AND 终止日期 IS NULL"),
        values + QVariantList{id.toLongLong()});
    if (!changed)
        return ShowSystemError(changed.error());
    if (*changed == 0)
        return inform(kAssignmentAlreadyEnded);
    for (int r = 0; r < MSFlexGrid2->rows(); ++r)
        MSFlexGrid2->setRowHeight(r, kCandidateRowHeight);
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        if (MSFlexGrid1->textMatrix(r, kColEnded).isEmpty())
            整理列表(MSFlexGrid1->textMatrix(r, kColStaffNo), true);
}

void frm工程维护人员设置::Command3_Click() {
    if (!lineOk(line_))
        return;
    const int row = line_;
    const QString id = MSFlexGrid1->textMatrix(row, kColId);
    if (id.isEmpty() || !MSFlexGrid1->textMatrix(row, kColEnded).isEmpty())
        return;
    const QString staffNo = MSFlexGrid1->textMatrix(row, kColStaffNo);
    if (!MsgBox::question(QStringLiteral("是否终止【") + staffNo + QLatin1Char(' ') +
                              MSFlexGrid1->textMatrix(row, kColName) + QStringLiteral("】的工程维护人员资格?"),
                          kTitle, platform::MsgIcon::Exclamation))
        return;
    const QDate today = platform::Clock::today();
    db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE PG维修人员 SET 终止日期 = ? WHERE ID = ? AND 终止日期 IS NULL"), {today, id.toLongLong()});
    if (!changed)
        return ShowSystemError(changed.error());
    if (*changed == 0)
        return inform(kAssignmentAlreadyEnded);
    hideFloating();
    SetRowStruck(*MSFlexGrid1, row, true);
    MSFlexGrid1->setTextMatrix(row, kColEnded, today.toString(QStringLiteral("yyyy-MM-dd")));
    setEditButtons(false);
    整理列表(staffNo, false);
}

void frm工程维护人员设置::Command5_Click() { CloseWindow(this); }

}  // namespace settings
