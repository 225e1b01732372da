// The register: the offices the user may apply for, the categories, the
// five state lists with their counts and grids, the action labels and the
// new-project grid with its void.
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>
#include <functional>

#include "app/codes.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/list_fill.h"
#include "app/prompts.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "projects/application/application_window.h"
#include "projects/list_columns.h"

namespace projects {

using platform::FlexGrid;

namespace {

// Colour of the action words, which marks them as clickable among the plain cells.
const QColor kActionBlue(0, 0, 255);
const QColor kEvenRowShade(0xAB, 0xCB, 0xEF);

// Fills a list grid: the running number, `cells` for the data and action
// columns, the ID in the hidden last column; action words in blue, and with
// `shade` columns 1 to 7 of every even row tinted.
void FillListGrid(FlexGrid* grid, const QList<ProjectListEntry>& list,
                  const std::function<QStringList(const ProjectListEntry&)>& cells, std::initializer_list<int> actions,
                  bool shade) {
    // Painting is off until the grid is complete, so the user does not see it being filled cell by
    // cell. There is no return in between that could leave it off.
    grid->setRedraw(false);
    // Going down to the heading row first drops the old data rows. Three entries then give four
    // rows, with the data in rows 1 to 3.
    grid->setRows(1);
    grid->setRows(int(list.size()) + 1);
    const int idCol = grid->cols() - 1;
    for (int i = 0; i < list.size(); ++i) {
        const int r = i + 1;
        // The running number takes column 0, so the first text from `cells` lands in column 1.
        // With the seven of ProjectCells in front, the first action word stands in column 8.
        QStringList row = QStringList{QString::number(r)} + cells(list[i]);
        grid->setRowTexts(r, row);
        // The click handlers depend on this cell: an empty one means the row holds no project, and
        // voiding reads the ID from it.
        grid->setTextMatrix(r, idCol, list[i].ID);
        for (int c : actions)
            grid->setCellForeColor(r, c, kActionBlue);
        if (shade && r % 2 == 0)
            for (int c = 1; c <= 7; ++c)
                grid->setCellBackColor(r, c, kEvenRowShade);
    }
    // Leaves out column 0 and the ID column, which would come into view if it were widened to its
    // text.
    app::WidenToLongestTexts(*grid, 1, idCol - 1);
    grid->setRedraw(true);
}

}  // namespace

void frm工程项目立项申请::Form_Load() {
    // The document drafts keep their page templates there.
    QDir().mkpath(QDir(platform::AppPaths::workFolder()).filePath(QStringLiteral("HTMLTemplate")));
    LoadPermittedOffices();
    MSFlexGrid2->setColWidth(2, 600);
    MSFlexGrid2->setColWidth(1, 900);
    // Width 0 hides column 3.
    MSFlexGrid2->setColWidth(3, 0);
    获取工程类别();
    ListPanels->setCurrentWidget(Picture2);
}

void frm工程项目立项申请::LoadPermittedOffices() {
    const db::Result<QList<PermittedOffice>> offices = ReadPermittedOffices();
    if (!offices) {
        app::ShowSystemError(offices.error());
        return;
    }
    List4->clear();
    Combo3->clear();
    OfficeDetails = *offices;
    for (const PermittedOffice& office : OfficeDetails) {
        // Passing List4 as the parent both adds the item to the list and makes the list its owner,
        // so no addItem or delete is needed.
        auto* item = new QListWidgetItem(office.item(), List4);
        item->setData(Qt::UserRole, office.commercial);
        Combo3->addItem(office.item(), office.commercial);
    }
    // Both handlers are called directly to load the first office's register and address tree
    // without waiting for a click. With no offices, neither runs.
    if (List4->count() > 0) {
        List4->setCurrentRow(0);
        List4_Click();
        Combo3->setCurrentIndex(0);
        Combo3_Click();
    }
}

void frm工程项目立项申请::List4_Click() {
    const int i = List4->currentRow();
    if (i < 0 || i >= OfficeDetails.size())
        return;
    // This text is more than display: voidCurrentProject takes the office code back out of it to
    // read the register again.
    Text3->setText(List4->item(i)->text());
    Text3Tag = OfficeDetails[i].department;
    获取零星工程项目(OfficeDetails[i].code);
    showList(30);
    Picture7->hide();
}

void frm工程项目立项申请::获取工程类别() {
    const db::Result<QList<ProjectCategory>> categories = ReadProjectCategories();
    if (!categories) {
        app::ShowSystemError(categories.error());
        return;
    }
    Categories = *categories;
    List1->clear();
    for (const ProjectCategory& c : Categories)
        List1->addItem(c.name);
}

// Reads all five lists in one call and replaces them together. A failed read returns before
// anything is changed, so lists, counts and grids still agree with each other.
void frm工程项目立项申请::获取零星工程项目(const QString& officeCode) {
    platform::WaitCursor wait;
    db::Result<ProjectRegister> read = ReadProjectRegister(officeCode);
    if (!read) {
        app::ShowSystemError(read.error());
        return;
    }
    // Has to come before the counts and the five fill methods, which take their entries from
    // `lists`. `read` is not const so that it can be moved from.
    lists = std::move(*read);
    Label1[34]->setText(QString::number(lists.NewProjects.size()));
    Label1[35]->setText(QString::number(lists.ProjectsUnderApproval.size()));
    Label1[36]->setText(QString::number(lists.ProjectsInProgress.size()));
    Label1[37]->setText(QString::number(lists.CompletedProjects.size()));
    Label1[22]->setText(QString::number(lists.NotApprovedProjects.size()));
    新工程列表();
    审批中列表();
    在建工程列表();
    完成工程列表();
    未批准工程列表();
}

QString frm工程项目立项申请::officeName(const QString& code) const {
    for (const PermittedOffice& office : OfficeDetails)
        if (office.code == code)
            return office.name;
    return {};
}

// The first seven cells of the new and under-approval grids.
static QStringList ProjectCells(const ProjectListEntry& e) {
    // The order fixes the column numbers used elsewhere: 立项编号 lands in column 1 and 工程类别 in column
    // 4, where MSFlexGrid1_Click picks them up for 提交审批.
    return {e.立项编号, e.工程名称, e.工程地址, e.工程类别, e.急修项目, e.工程期限, e.申报日期};
}

void frm工程项目立项申请::新工程列表() {
    const QStringList actions{QStringLiteral("修改"), QStringLiteral("提交"), QStringLiteral("作废")};
    // Seven project cells fill columns 1 to 7, so the three action words fall in 8, 9 and 10, the
    // columns named as actions here and tested in MSFlexGrid1_Click.
    FillListGrid(
        MSFlexGrid1, lists.NewProjects, [&](const ProjectListEntry& e) { return ProjectCells(e) + actions; },
        {8, 9, 10}, true);
}

void frm工程项目立项申请::审批中列表() {
    const QStringList actions{QStringLiteral("查看"), QStringLiteral("审批情况")};
    FillListGrid(
        MSFlexGrid3, lists.ProjectsUnderApproval, [&](const ProjectListEntry& e) { return ProjectCells(e) + actions; },
        {8, 9}, true);
}

QStringList frm工程项目立项申请::officeCells(const ProjectListEntry& e) const {
    // The office name comes first here, which puts 立项编号 in column 2 and not in column 1 as in the
    // grids built from ProjectCells.
    return {officeName(e.对应管理处), e.立项编号, e.工程名称, e.工程类别};
}

void frm工程项目立项申请::在建工程列表() {
    FillListGrid(
        MSFlexGrid4, lists.ProjectsInProgress,
        [this](const ProjectListEntry& e) {
            // Four office cells and these four make eight, so 查看 stands in column 8, the one
            // passed as the action column.
            return officeCells(e) +
                   QStringList{e.审批日期, app::FormatFixed(e.预算, 2), e.进度, QStringLiteral("查看")};
        },
        {8}, false);
}

void frm工程项目立项申请::完成工程列表() {
    FillListGrid(
        MSFlexGrid5, lists.CompletedProjects,
        [this](const ProjectListEntry& e) {
            // The empty text holds column 8 open. Without it 备注 would slip from column 9 to 8 and
            // 查看 from 10 to 9, away from the column that is coloured blue.
            return officeCells(e) +
                   QStringList{e.审批日期, app::FormatFixed(e.预算, 2), app::FormatFixed(e.结算金额, 2), QString(),
                               e.备注,     QStringLiteral("查看")};
        },
        {10}, false);
}

void frm工程项目立项申请::未批准工程列表() {
    FillListGrid(
        MSFlexGrid7, lists.NotApprovedProjects,
        [this](const ProjectListEntry& e) {
            // The two dates take columns 5 and 6, which leaves 7 and 8 for the action words.
            return officeCells(e) +
                   QStringList{e.申报日期, e.审批日期, QStringLiteral("查看"), QStringLiteral("审批情况")};
        },
        {7, 8}, false);
}

void frm工程项目立项申请::showList(int labelIndex) {
    struct Target {
        int label;
        QFrame* panel;
        int icon;
    };
    // Each row gives a label number, its panel and the entry of Image1 beside which the marker
    // Image1[3] is placed. A label that is not listed changes nothing.
    const Target targets[] = {
        {30, Picture2, 0}, {31, Picture4, 1}, {32, Picture5, 2}, {33, Picture6, 4}, {23, Picture10, 5},
    };
    for (const Target& t : targets) {
        if (t.label != labelIndex)
            continue;
        ListPanels->setCurrentWidget(t.panel);
        t.panel->raise();
        Image1[3]->move(Image1[3]->x(), Image1[size_t(t.icon)]->y());
        // Label 3 starts a new application, so it is shown only with the list of new projects.
        Label1[3]->setVisible(labelIndex == 30);
    }
}

void frm工程项目立项申请::Label1_Click(int index) {
    switch (index) {
    case 2: app::CloseWindow(this); break;
    case 3: {
        编辑控件(true);
        Label1[6]->setText(QStringLiteral("新工程立项审批单"));
        // Clearing comes before the defaults: box 0 then gets the office, box 1 the user's name
        // and box 2 today's date, all of which a later clear would wipe.
        for (QLineEdit* box : Text1)
            box->clear();
        Text1[0]->setReadOnly(false);
        Text1[2]->setText(app::DayText(platform::Clock::today()));
        Label1[17]->setEnabled(false);
        Label1[18]->setEnabled(false);
        Label1[29]->setText(QStringLiteral("项目编号 《保存时自动生成》"));
        // An empty tag stands for a sheet without a stored number; the loop under case 17 then
        // matches no project.
        Label29Tag.clear();
        Text1[0]->setText(Text3->text());
        Text1[1]->setText(app::Login().CurrentStaffName);
        List2->clearSelection();
        MSFlexGrid2->setRows(1);
        Picture3->show();
        Picture3->raise();
        Text1[0]->setFocus();
        break;
    }
    case 12: 保存(); break;
    case 13: Picture3->hide(); break;
    case 26: 添加附件(); break;
    case 17: {
        // The project the panel shows, as stored: unsaved edits are not submitted.
        for (const ProjectListEntry& e : lists.NewProjects)
            if (!Label29Tag.isEmpty() && e.立项编号 == Label29Tag) {
                提交审批(e.立项编号, e.工程类别);
                break;
            }
        Picture3->hide();
        break;
    }
    case 30:
    case 31:
    case 32:
    case 33:
    case 23: showList(index); break;
    case 39: Picture9->hide(); break;
    default: break;
    }
}

void frm工程项目立项申请::MSFlexGrid1_Click() {
    FlexGrid* grid = MSFlexGrid1;
    if (grid->rows() <= 1)
        return;
    // Remembered from before the action, because voiding fills the grid again.
    const int row = grid->row();
    // A row without a project offers no action.
    if (grid->textMatrix(row, grid->cols() - 1).isEmpty())
        return;
    switch (grid->col()) {
    case 8: MSFlexGrid1_DblClick(); break;
    case 9: 提交审批(grid->textMatrix(row, 1), grid->textMatrix(row, 4)); break;
    case 10: voidCurrentProject(); break;
    default: break;
    }
    // After a void the remembered row may lie past the end: row 3 of a grid that now has three
    // rows, 0 to 2, is skipped.
    if (row < grid->rows()) {
        grid->setRow(row);
        grid->setCol(0);
        grid->setColSel(7);
    }
}

void frm工程项目立项申请::MSFlexGrid1_DblClick() {
    if (MSFlexGrid1->rows() <= 1)
        return;
    立项内容(MSFlexGrid1->row());
}

void frm工程项目立项申请::voidCurrentProject() {
    const qint64 id = MSFlexGrid1->textMatrix(MSFlexGrid1->row(), MSFlexGrid1->cols() - 1).toLongLong();
    if (platform::MsgBox::show(QStringLiteral("确认要作废这一个工程立项"), platform::MsgButtons::YesNo) !=
        platform::MsgAnswer::Yes)
        return;
    // An error and a plain false are different outcomes: the error is shown and nothing is read
    // again, while false means the project had changed and still leads to the refill below.
    const db::Result<bool> voided = VoidProject(id, app::Login().CurrentStaffNo);
    if (!voided) {
        app::ShowSystemError(voided.error());
        return;
    }
    // Comes before the message, so the lists behind it already show the present state.
    获取零星工程项目(app::CodeOf(Text3->text()));
    if (!*voided)
        platform::MsgBox::information(kProjectChangedMeanwhile);
}

}  // namespace projects
