/*
 * Lists the maintenance staff assigned to the management office chosen in Combo1, and offers the
 * people who may be added, on top of the shared StaffGridForm. LoadPermittedOffices fills the box.
 * A choice runs Combo1_Click, which stores the office code, loads that office's department as
 * candidates and then shows its staff. A user who is offered no office skips the choice: Form_Load
 * sets noOffice_ and works on rows whose 管理处 is NULL. noOffice_ and officeCode_ steer both
 * staffStatement and owner, so they must be set before either is used.
 */
#include "settings/office_staff_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/codes.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "app/quiet_choice.h"
#include "app/staff_grid_routines.h"
#include "app/user_scope.h"
#include "db/query.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/twips.h"

namespace settings {

using app::ShowErrorLines;
using app::ShowSystemError;
using platform::MsgBox;
using platform::Twips;

namespace {

// Six bars make seven columns, the same count Form_Load passes to setCols. The last one has no
// heading.
const QString kStaffGridFormat = QStringLiteral(
    "序 |<工号          |<姓名               |<岗位                                      "
    "|<说明                                                  |<终止日期     |");
constexpr int kCandidateWidth = 6045;

}  // namespace

// The base form is told which table and owner column it works on and which candidate columns hold
// number, name and post. The signals are wired last, once the widgets they belong to exist.
frm工程维护人员设置::frm工程维护人员设置(QWidget* parent)
    : app::StaffGridForm(QStringLiteral("frm工程维护人员设置"), QStringLiteral("工程维护人员设置"),
                         {QStringLiteral("PG维修人员"), QStringLiteral("管理处"), /*stampsSaver=*/false,
                          QStringLiteral("】的工程维护人员资格?"), kOfficeCandStaffNo, /*candStaffBeforeBlank=*/false,
                          kOfficeCandName, kOfficeCandPost, /*candNoteColumn=*/-1, /*candidatesLeft=*/0,
                          /*dated=*/false, /*noCandidates=*/QString()},
                         parent) {
    Label1[0] = app::named<QLabel>(this, QStringLiteral("Label1(0)"), QStringLiteral("项目"));
    Label1[1] = app::named<QLabel>(this, QStringLiteral("Label1(1)"), QStringLiteral("工程维护人员设置"));
    styleHeading(Label1[1]);

    Combo1 = app::named<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // Typed text adds no entry, so the indexes of the box stay in step with OfficeDepartments.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setFixedWidth(Twips::toPixelsX(6375));

    addStaffGrid();
    addButtons(QStringLiteral("确定"));
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5})
        b->setFixedSize(Twips::toPixelsX(1365), Twips::toPixelsY(315));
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

    addFloatingPieces(255, kCandidateWidth);
    // The office chosen lists its staff: it is no entry of the grid.
    NotWork({Combo1});
    wire();
}

void frm工程维护人员设置::wire() {
    StaffGridForm::wire();
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
}

void frm工程维护人员设置::Form_Load() {
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(7);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kStaffGridFormat);
    MSFlexGrid1->setColWidth(app::kColId, 0);
    // The first two columns take 2800 (6045 - 3245) and 2900. The bare number and name in the last
    // two have width 0: the code reads them, the user does not see them.
    app::FormatCandidateGrid(*MSFlexGrid2, {kCandidateWidth - 3245, 2900, 0, 0});

    LoadPermittedOffices();
    // With offices on offer, the grid waits for Combo1_Click. Only an empty box leads to the lines
    // below.
    if (Combo1->count() > 0)
        return;

    noOffice_ = true;
    officeCode_.clear();
    if (loadCandidates(app::Login().CurrentDeptCode))
        showStaff(staffStatement());
}

void frm工程维护人员设置::refuseOtherLine() { MsgBox::plain(QStringLiteral("新增状态，不能选择非新增行")); }

// Makes the same split as staffStatement. Change the two together, or an assignment could be
// stored under an owner that the list does not read.
QVariant frm工程维护人员设置::owner() const { return noOffice_ ? app::TextOrNull(QString()) : QVariant(officeCode_); }

void frm工程维护人员设置::LoadPermittedOffices() {
    // A combo box makes its first entry current when it is filled from empty. Unblocked, that
    // would run Combo1_Click before the user has chosen anything.
    const QSignalBlocker quiet(Combo1);
    Combo1->clear();
    OfficeDepartments.clear();
    const db::Result<bool> everyOffice = app::HasSpecialPermission(app::kPermissionReception);
    if (!everyOffice)
        return ShowErrorLines(everyOffice.error());
    // Box entry and department are added in one step, so index i means the same office in both.
    const auto add = [this](const db::Rows& row) {
        Combo1->addItem(row.text(0) + QLatin1Char(' ') + row.text(1));
        OfficeDepartments << row.text(2);
    };
    const db::Status read =
        *everyOffice
            ? db::forEach(QStringLiteral("SELECT GYD_DH, Gyd_name, 对应部门代号 FROM 设置管理处 ORDER BY GYD_DH"), {},
                          add)
            : db::forEach(QStringLiteral("SELECT GYD_DH, Gyd_name, 对应部门代号 FROM 设置管理处"
                                         " WHERE 对应部门代号 = ? ORDER BY GYD_DH"),
                          {app::Login().CurrentDeptCode}, add);
    // No office is preselected. The edit text is emptied as well, because the box is editable.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    if (!read)
        ShowErrorLines(read.error());
}

// The joins give one row for each post a person holds now: someone with two open posts is listed
// twice, someone with none is left out.
bool frm工程维护人员设置::loadCandidates(const QString& departmentCode) {
    const db::Status status = app::FillCandidates(
        *MSFlexGrid2,
        {QStringLiteral("SELECT 员工档案.工号, 员工档案.姓名, 岗位信息new.岗位代号, 岗位信息new.岗位名称"
                        " FROM 员工档案"
                        " INNER JOIN 岗位员工new ON 员工档案.工号 = 岗位员工new.员工代号"
                        " INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号"
                        " WHERE 岗位员工new.离岗日期 IS NULL AND 岗位信息new.职能部门代号 = ?"
                        " ORDER BY 员工档案.工号, 岗位信息new.岗位代号"),
         {departmentCode}},
        [](const db::Rows& row) {
            // The order must match OfficeCandidateColumn. Number 0012, name A, post 05 B gives
            // "0012 A", "05 B", "0012", "A".
            return QStringList{row.text(0) + QLatin1Char(' ') + row.text(1),
                               row.text(2) + QLatin1Char(' ') + row.text(3), row.text(0), row.text(1)};
        });
    if (!status)
        ShowSystemError(status.error());
    return status.ok();
}

db::Statement frm工程维护人员设置::staffStatement() const {
    if (noOffice_)
        return {QStringLiteral("SELECT ID, 工号, 姓名, 岗位, 说明, 终止日期 FROM PG维修人员"
                               " WHERE 管理处 IS NULL ORDER BY 终止日期, 工号"),
                {}};
    return {QStringLiteral("SELECT ID, 工号, 姓名, 岗位, 说明, 终止日期 FROM PG维修人员"
                           " WHERE 管理处 = ? ORDER BY 终止日期, 工号"),
            {officeCode_}};
}

// Asks about unsaved work before anything changes. On a refusal officeCode_ still holds the former
// office, while the box already shows the new one.
void frm工程维护人员设置::Combo1_Click() {
    if (!app::MayLeaveWork(*this)) {
        // Back to the office whose staff hold the work.
        app::SelectCodeQuietly(*Combo1, officeCode_);
        return;
    }
    disableEditing();
    Command6->hide();
    Text1->hide();
    const int index = Combo1->currentIndex();
    if (index < 0)
        return;
    // The code is taken from the front of the entry text, as LoadPermittedOffices built it. It is
    // kept apart from the box because the box can be edited afterwards.
    officeCode_ = app::CodeOf(Combo1->itemText(index));
    // The candidate list opens from the "…" button only.
    if (loadCandidates(OfficeDepartments.value(index)))
        showStaff(staffStatement());
}

}  // namespace settings
