// The order panel (Picture5), the contact-sheet panel (Picture7) and the
// hand-off of the shown sheet to the printed page.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "db/query.h"
#include "output/contact_sheet_page_window.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "repair/contact_sheets/contact_sheet_window.h"
#include "repair/detail_panel.h"

namespace repair {

namespace {

const QList<DetailField> kOrderFields = {{0, "任务单编号", false},
                                         {1, "报修来源", false},
                                         {2, "报修方式", false},
                                         {3, "报修人", false},
                                         {4, "报修地址", true},
                                         {5, "联系电话", false},
                                         {6, "报修部位", false},
                                         {7, "报修部位类别", false},
                                         {8, "维修等级", false},
                                         {9, "故障设备", false},
                                         {10, "维保单位", false},
                                         {11, "报修时间", false},
                                         {12, "预约时间", false},
                                         {13, "预约时段", false},
                                         {14, "报修接待人", false},
                                         {15, "是否保修期内", false},
                                         {16, "是否收取维修费用(有偿服务)", false},
                                         {17, "报修内容", true},
                                         {18, "派工人", false},
                                         {19, "派工时间", false},
                                         {20, "维修人", false},
                                         {21, "销单日期", false},
                                         {22, "销单人", false},
                                         {23, "跟随单编号", false},
                                         {24, "未完成原因", true},
                                         {25, "联系单编号", false},
                                         {26, "联系原因", true},
                                         {27, "联系单日期", false}};

// In the order the panel shows them.
const QList<DetailField> kSheetFields = {
    {0, "联系单编号", false},   {1, "任务单编号", false}, {2, "原任务单编号", false}, {3, "报修人", false},
    {4, "联系电话", false},     {5, "报修日期", false},   {6, "报修地址", true},      {7, "报修部位", false},
    {8, "报修部位类别", false}, {17, "报修内容", true},   {9, "勘查人", false},       {10, "经办人", false},
    {11, "联系单日期", false},  {12, "联系单原因", true}, {13, "处理部门", false},    {18, "岗位", false},
    {14, "处理人", false},      {15, "处理日期", false},  {16, "处理结论", true}};

QString YesNo(bool on) { return on ? QStringLiteral("是") : QStringLiteral("否"); }

}  // namespace

void frm维修工作联系单处理::buildOrderPanel() {
    Picture5 = new DetailPanel(this, QStringLiteral("Picture5"), QStringLiteral("Label7(0)"),
                               QStringLiteral("原维修任务单"), QStringLiteral("Image1(0)"), QStringLiteral("Text2"),
                               kOrderFields);
    Label7 = Picture5->title;
    Image1[0] = Picture5->closeIcon;
    Text2 = Picture5->boxes;
    Command5 = Picture5->addButton(QStringLiteral("Command5"), QStringLiteral("关闭"));
    Picture5->resize(platform::Twips::toPixelsX(11000), Picture5->sizeHint().height());
}

void frm维修工作联系单处理::buildSheetPanel() {
    Picture7 = new DetailPanel(this, QStringLiteral("Picture7"), QStringLiteral("Label8(0)"),
                               QStringLiteral("联系单处理"), QStringLiteral("Image1(1)"), QStringLiteral("Text3"),
                               kSheetFields);
    Image1[1] = Picture7->closeIcon;
    Text3 = Picture7->boxes;
    Command10 = Picture7->addButton(QStringLiteral("Command10"), QStringLiteral("打印联系单"));
    Command9 = Picture7->addButton(QStringLiteral("Command9"), QStringLiteral("继续维修,可派工"));
    Command8 = Picture7->addButton(QStringLiteral("Command8"), QStringLiteral("查看原任务单"));
    Command7 = Picture7->addButton(QStringLiteral("Command7"), QStringLiteral("终止维修,作废处理"));
    Command6 = Picture7->addButton(QStringLiteral("Command6"), QStringLiteral("关闭"));
    Picture7->resize(platform::Twips::toPixelsX(10000), Picture7->sizeHint().height());
}

void frm维修工作联系单处理::ClearOrderDetail() { Picture5->clearBoxes(); }

void frm维修工作联系单处理::ClearContactSheetDetail() { Picture7->clearBoxes(); }

void frm维修工作联系单处理::ShowOrderDetail(const QString& orderNo) {
    // An order from which two sheets were raised is read twice: the boxes
    // end with the sheet raised last.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT o.报修来源, o.微信名, o.报修方式, o.报修人, o.地址, o.联系电话, o.报修部位, o.维修项目,"
                       " o.维修等级, o.故障现象, o.维修单位, o.报修时间, o.预约时间, o.预约时段, o.接待人, o.保修,"
                       " o.费用自理, o.报修内容, o.派工人, o.派工日期, o.维修人, o.报修人指定维修人, o.销单日期,"
                       " o.消单人, o.跟随单编号, o.未完成原因, s.联系单编号, s.联系原因, s.联系单日期"
                       " FROM PG派工单 o INNER JOIN PG工作联系单 s ON o.编号 = s.任务单号"
                       " WHERE o.编号 = ? ORDER BY s.ID"),
        {orderNo}, [&](const db::Rows& r) {
            Text2[0]->setText(orderNo);
            Text2[1]->setText(r.isNull(0) ? QStringLiteral("微信名 ") + r.text(1) : r.text(0));
            for (int i = 2; i <= 10; ++i)
                Text2[i]->setText(r.text(i));
            Text2[11]->setText(app::MinuteTimeText(r.value(11)));
            Text2[12]->setText(app::MinuteTimeText(r.value(12)));
            Text2[13]->setText(r.text(13));
            Text2[14]->setText(r.text(14));
            Text2[15]->setText(YesNo(r.toBool(15)));
            Text2[16]->setText(YesNo(r.toBool(16)));
            Text2[17]->setText(r.text(17));
            Text2[18]->setText(r.text(18));
            Text2[19]->setText(app::MinuteTimeText(r.value(19)));
            Text2[20]->setText(PanelWorkers(r.value(20), r.value(21)));
            Text2[21]->setText(app::MinuteTimeText(r.value(22)));
            Text2[22]->setText(r.text(23));
            Text2[23]->setText(r.text(24));
            Text2[24]->setText(r.text(25));
            Text2[25]->setText(r.text(26));
            Text2[26]->setText(r.text(27));
            Text2[27]->setText(app::DateText(r.value(28)));
        });
    if (!read)
        app::ShowSystemError(read.error());
}

void frm维修工作联系单处理::openSheet(const QString& mode, int row) {
    Picture7->bringUp();
    panelMode_ = mode;
    viewHandler_ = MSFlexGrid1->textMatrix(row, kSheetColHandler);
    viewDept_ = MSFlexGrid1->textMatrix(row, kSheetColDept);
    viewPost_ = MSFlexGrid1->textMatrix(row, kSheetColPost);
    ShowContactSheetDetail(MSFlexGrid1->textMatrix(row, kSheetColOrder));
}

void frm维修工作联系单处理::ShowContactSheetDetail(const QString& orderNo) {
    ClearContactSheetDetail();
    panelSheetNo_.clear();
    panelOrderNo_.clear();
    const bool handling = panelMode_ == QStringLiteral("处理");
    const app::LoginContext& login = app::Login();
    const db::Status read = db::forEach(
        QStringLiteral("SELECT s.联系单编号, o.编号, o.原任务单编号, o.报修人, o.联系电话, o.报修时间, o.地址,"
                       " o.报修部位, o.维修项目, s.勘查人, s.经办人, s.联系单日期, s.联系原因, o.报修内容,"
                       " o.联系单处理日期, s.处理结果"
                       " FROM PG派工单 o INNER JOIN PG工作联系单 s ON o.联系单编号 = s.联系单编号"
                       " WHERE o.编号 = ? ORDER BY s.ID"),
        {orderNo}, [&](const db::Rows& r) {
            for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 12})
                Text3[i]->setText(r.text(i));
            Text3[5]->setText(app::MinuteTimeText(r.value(5)));
            Text3[11]->setText(app::DateText(r.value(11)));
            Text3[17]->setText(r.text(13));
            if (handling) {
                Text3[13]->setText(login.CurrentDeptName);
                Text3[18]->setText(login.CurrentPostName);
                Text3[14]->setText(login.CurrentStaffName);
                Text3[15]->setText(app::DayText(platform::Clock::today()));
            } else {
                Text3[13]->setText(viewDept_);
                Text3[18]->setText(viewPost_);
                Text3[14]->setText(viewHandler_);
                Text3[15]->setText(app::DateText(r.value(14)));
            }
            Text3[16]->setText(r.text(15));
            // The decision acts on the sheet shown, whatever row is current later.
            panelSheetNo_ = r.text(0);
            panelOrderNo_ = r.text(1);
        });
    if (!read)
        return app::ShowSystemError(read.error());
    Text3[16]->setReadOnly(false);
    Command9->setEnabled(handling);
    Command7->setEnabled(handling);
}

void frm维修工作联系单处理::Command8_Click() {
    Picture5->bringUp();
    ShowOrderDetail(Text3[2]->text());
}

void frm维修工作联系单处理::PrintContactSheet() {
    // Only a print from this list marks a row of it.
    QPointer<platform::FlexGrid> list = MSFlexGrid1;
    output::PrintContactSheet(SheetPrintOf(Text3), [list](const QString& sheetNo, const QString& mark) {
        if (list)
            output::MarkSheetPrinted(*list, sheetNo, mark);
    });
}

}  // namespace repair
