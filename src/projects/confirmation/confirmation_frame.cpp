// The frame of the confirmation window: what it loads, the category choice,
// the four lists with their grids and the actions of the grids and labels.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "app/prompts.h"
#include "platform/flex_grid.h"
#include "projects/application/project_register.h"
#include "projects/confirmation/confirmation_window.h"

namespace projects {

using platform::FlexGrid;

namespace {

// The columns of a list grid that act.
constexpr int kFirstAction = 9;
constexpr int kSecondAction = 10;
constexpr int kLastDataColumn = 8;

}  // namespace

void frm工程确认::Form_Load() {
    LoadOfficeNames();
    获取工程类别();
    获取约定();
    ListPanels->setCurrentWidget(Picture2);
    MSFlexGrid8->setColWidth(2, 600);
    MSFlexGrid8->setColWidth(1, 900);
    MSFlexGrid8->setColWidth(3, 0);
}

void frm工程确认::LoadOfficeNames() {
    const db::Result<QList<OfficeName>> offices = ReadOfficeNames();
    if (!offices) {
        app::ShowSystemError(offices.error());
        return;
    }
    OfficeNames = *offices;
}

void frm工程确认::获取工程类别() {
    const db::Result<QList<ProjectCategory>> categories = ReadProjectCategories();
    if (!categories) {
        app::ShowSystemError(categories.error());
        return;
    }
    List4->clear();
    for (const ProjectCategory& c : *categories)
        List4->addItem(c.name);
}

void frm工程确认::获取约定() { DefaultAgreementText += ReadDefaultAgreement(); }

void frm工程确认::Command7_Click() {
    Picture13->setVisible(!Picture13->isVisible());
    Picture13->raise();
}

void frm工程确认::List4_Click() {
    if (!List4->currentItem() || !List4->currentItem()->isSelected())
        return;
    Text10->setText(List4->currentItem()->text());
    获取待确认项目();
    获取确认中项目();
    获取已确认项目();
    获取未确认项目();
    Picture13->hide();
}

bool frm工程确认::loadList(ConfirmationList list, QList<ConfirmationListEntry>& entries, int countLabel) {
    const db::Result<QList<ConfirmationListEntry>> read = ReadConfirmationList(list, Text10->text());
    if (!read) {
        // The list keeps what it showed: a failed read changes nothing.
        app::ShowSystemError(read.error());
        return false;
    }
    entries = *read;
    Label1[size_t(countLabel)]->setText(QString::number(entries.size()));
    return true;
}

void frm工程确认::获取待确认项目() {
    if (loadList(ConfirmationList::Awaiting, lists.AwaitingProjects, 34))
        待确认列表();
}

void frm工程确认::获取确认中项目() {
    if (loadList(ConfirmationList::Confirming, lists.ConfirmingProjects, 35))
        确认中列表();
}

void frm工程确认::获取已确认项目() {
    if (loadList(ConfirmationList::Confirmed, lists.ConfirmedProjects, 33))
        已确认列表();
}

void frm工程确认::获取未确认项目() {
    if (loadList(ConfirmationList::NotConfirmed, lists.NotConfirmedProjects, 37))
        未确认列表();
}

void frm工程确认::待确认列表() {
    FillConfirmationGrid(*MSFlexGrid1, ConfirmationList::Awaiting, lists.AwaitingProjects, OfficeNames);
    fitListGrid(MSFlexGrid1);  // widened columns leave the address less room
}

void frm工程确认::确认中列表() {
    FillConfirmationGrid(*MSFlexGrid2, ConfirmationList::Confirming, lists.ConfirmingProjects, OfficeNames);
    fitListGrid(MSFlexGrid2);  // widened columns leave the address less room
}

void frm工程确认::已确认列表() {
    FillConfirmationGrid(*MSFlexGrid3, ConfirmationList::Confirmed, lists.ConfirmedProjects, OfficeNames);
    fitListGrid(MSFlexGrid3);  // widened columns leave the address less room
}

void frm工程确认::未确认列表() {
    FillConfirmationGrid(*MSFlexGrid4, ConfirmationList::NotConfirmed, lists.NotConfirmedProjects, OfficeNames);
    fitListGrid(MSFlexGrid4);  // widened columns leave the address less room
}

int frm工程确认::projectRow(FlexGrid* grid, const QList<ConfirmationListEntry>& entries) const {
    const int r = grid->row();
    return r >= 1 && r <= entries.size() && r < grid->rows() ? r : 0;
}

namespace {

// Marks the data columns of the grid's current row.
void SelectDataColumns(FlexGrid* grid) {
    grid->setCol(0);
    grid->setColSel(kLastDataColumn);
}

}  // namespace

void frm工程确认::openSheet(const ConfirmationListEntry& entry, bool edit, const QString& tag) {
    Label1[24]->setText(entry.工程名称);
    Label1[25]->setText(entry.立项编号);
    Label1[29]->setText(entry.工程地址);
    // The sheet's own actions show only where the sheet may be written.
    for (QWidget* action : {static_cast<QWidget*>(Label1[4]), static_cast<QWidget*>(Label1[80]),
                            static_cast<QWidget*>(Command1[0]), static_cast<QWidget*>(Command1[1])})
        action->setVisible(edit);
    Picture3Tag = tag;
    Picture3->show();
    Picture3->raise();
}

void frm工程确认::MSFlexGrid1_Click() {
    if (!projectRow(MSFlexGrid1, lists.AwaitingProjects))
        return;
    const int r = MSFlexGrid1->row();
    if (MSFlexGrid1->col() == kFirstAction) {
        MSFlexGrid1_DblClick();
    } else if (MSFlexGrid1->col() == kSecondAction) {
        // 撤销工程
        Text5->clear();
        Picture9Tag = MSFlexGrid1->textMatrix(r, 2);
        Picture9->show();
        Picture9->raise();
    }
}

void frm工程确认::MSFlexGrid1_DblClick() {
    const int r = projectRow(MSFlexGrid1, lists.AwaitingProjects);
    if (!r)
        return;
    获取资金渠道(r);
    确认单内容(lists.AwaitingProjects.at(r - 1).立项编号);
    openSheet(lists.AwaitingProjects.at(r - 1), true, QStringLiteral("待确认|%1").arg(r - 1));
}

void frm工程确认::MSFlexGrid2_Click() {
    if (!projectRow(MSFlexGrid2, lists.ConfirmingProjects))
        return;
    if (MSFlexGrid2->col() == kFirstAction)
        确认单打印();
    else if (MSFlexGrid2->col() == kSecondAction)
        MSFlexGrid2_DblClick();
    SelectDataColumns(MSFlexGrid2);
}

void frm工程确认::MSFlexGrid2_DblClick() {
    const int r = projectRow(MSFlexGrid2, lists.ConfirmingProjects);
    if (!r)
        return;
    获取确认单内容(r - 1);
    Picture11->show();
    Picture11->raise();
}

void frm工程确认::MSFlexGrid3_Click() {
    if (!projectRow(MSFlexGrid3, lists.ConfirmedProjects))
        return;
    if (MSFlexGrid3->col() == kFirstAction)
        MSFlexGrid3_DblClick();
    SelectDataColumns(MSFlexGrid3);
}

void frm工程确认::MSFlexGrid3_DblClick() {
    const int r = projectRow(MSFlexGrid3, lists.ConfirmedProjects);
    if (!r)
        return;
    确认单内容(lists.ConfirmedProjects.at(r - 1).立项编号);
    openSheet(lists.ConfirmedProjects.at(r - 1), false, QStringLiteral("已确认|%1").arg(r - 1));
}

void frm工程确认::MSFlexGrid4_Click() {
    if (!projectRow(MSFlexGrid4, lists.NotConfirmedProjects))
        return;
    if (MSFlexGrid4->col() == kFirstAction)
        MSFlexGrid4_DblClick();
    SelectDataColumns(MSFlexGrid4);
}

void frm工程确认::MSFlexGrid4_DblClick() {
    const int r = projectRow(MSFlexGrid4, lists.NotConfirmedProjects);
    if (!r)
        return;
    // A refused or revoked project's sheet, read-only, when it has one.
    const ConfirmationListEntry& entry = lists.NotConfirmedProjects.at(r - 1);
    const db::Result<bool> hasSheet = ProjectHasSheet(entry.立项编号);
    if (!hasSheet) {
        app::ShowSystemError(hasSheet.error());
        return;
    }
    if (!*hasSheet)
        return;
    确认单内容(entry.立项编号);
    openSheet(entry, false, QStringLiteral("未确认|%1").arg(r - 1));
}

void frm工程确认::showList(int labelIndex) {
    struct Item {
        int label;
        QFrame* panel;
        int icon;
    };
    for (const Item& item :
         {Item{30, Picture2, 0}, Item{31, Picture4, 1}, Item{36, Picture5, 2}, Item{38, Picture6, 4}}) {
        if (item.label != labelIndex)
            continue;
        ListPanels->setCurrentWidget(item.panel);
        Image1[3]->move(Image1[3]->x(), Image1[size_t(item.icon)]->y());
    }
}

void frm工程确认::Label1_Click(int index) {
    switch (index) {
    case 2: app::CloseWindow(this); break;
    case 30:
    case 31:
    case 36:
    case 38: showList(index); break;
    case 4:
        if (!数据完整性核对())
            break;
        if (Label1[26]->text() == kNewSheetNumber)
            新确认单();
        else
            保存确认单(true);
        break;
    case 80: 打印输出(); break;
    case 81: Picture3->hide(); break;
    case 49: 申请单内容(Label1[25]->text()); break;
    case 120: Picture14->hide(); break;
    case 46: 工程撤销处理(); break;
    case 48: Picture9->hide(); break;
    case 94:
        if (确认完成处理())
            Picture11->hide();
        break;
    case 95: Picture11->hide(); break;
    case 96: 申请单内容(Label1[82]->text()); break;
    default: break;
    }
}

}  // namespace projects
