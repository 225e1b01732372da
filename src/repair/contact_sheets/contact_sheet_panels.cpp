// The order panel (Picture5), the contact-sheet panel (Picture7) and the
// hand-off of the shown sheet to the printed page.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "db/query.h"
#include "output/contact_sheet_page_window.h"
#include "platform/clock.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "repair/contact_sheets/contact_sheet_window.h"
#include "repair/panel_look.h"
#include "repair/worker_names.h"

namespace repair {

using app::named;
using app::NewButton;

namespace {

const char* const kOrderCaptions[28] = {"任务单编号",
                                        "报修来源",
                                        "报修方式",
                                        "报修人",
                                        "报修地址",
                                        "联系电话",
                                        "报修部位",
                                        "报修部位类别",
                                        "维修等级",
                                        "故障设备",
                                        "维保单位",
                                        "报修时间",
                                        "预约时间",
                                        "预约时段",
                                        "报修接待人",
                                        "是否保修期内",
                                        "是否收取维修费用(有偿服务)",
                                        "报修内容",
                                        "派工人",
                                        "派工时间",
                                        "维修人",
                                        "销单日期",
                                        "销单人",
                                        "跟随单编号",
                                        "未完成原因",
                                        "联系单编号",
                                        "联系原因",
                                        "联系单日期"};

// Box index and caption of the sheet panel, in the order it shows them.
const std::pair<int, const char*> kSheetCaptions[19] = {
    {0, "联系单编号"}, {1, "任务单编号"}, {2, "原任务单编号"}, {3, "报修人"},       {4, "联系电话"},
    {5, "报修日期"},   {6, "报修地址"},   {7, "报修部位"},     {8, "报修部位类别"}, {17, "报修内容"},
    {9, "勘查人"},     {10, "经办人"},    {11, "联系单日期"},  {12, "联系单原因"},  {13, "处理部门"},
    {18, "岗位"},      {14, "处理人"},    {15, "处理日期"},    {16, "处理结论"}};

// Boxes two to a row, a wide one on a row of its own.
class FieldRows {
public:
    explicit FieldRows(QGridLayout* grid) : grid_(grid) {}
    void add(const char* caption, QLineEdit* box, bool wide) {
        if (wide && col_ != 0)
            newRow();
        AddField(grid_, row_, col_, QString::fromUtf8(caption), box, wide ? 2 : 1);
        if (wide || col_ == 1)
            newRow();
        else
            col_ = 1;
    }

private:
    void newRow() {
        ++row_;
        col_ = 0;
    }
    QGridLayout* grid_;
    int row_ = 0;
    int col_ = 0;
};

QString YesNo(bool on) { return on ? QStringLiteral("是") : QStringLiteral("否"); }

// A floating panel of `window` with a title row holding `title` and a close icon.
QFrame* DetailPanel(QWidget* window, const QString& name, QLabel* title, QToolButton** close, const QString& closeName,
                    QVBoxLayout** body) {
    QFrame* panel = FloatingPanel(window, name);
    title->setParent(panel);
    QWidget* row = PanelTitleRow(panel, title);
    *close = AddTitleButton(row, closeName);
    *body = new QVBoxLayout(panel);
    (*body)->setContentsMargins(2, 2, 2, 6);
    (*body)->addWidget(row);
    new platform::DraggablePanel(panel);
    return panel;
}

}  // namespace

void frm维修工作联系单处理::buildOrderPanel() {
    Label7 = named<QLabel>(this, QStringLiteral("Label7(0)"), QStringLiteral("原维修任务单"));
    QVBoxLayout* body = nullptr;
    Picture5 = DetailPanel(this, QStringLiteral("Picture5"), Label7, &Image1[0], QStringLiteral("Image1(0)"), &body);
    auto* grid = new QGridLayout;
    FieldRows fields(grid);
    for (int i = 0; i < 28; ++i) {
        Text2[i] = named<QLineEdit>(Picture5, QStringLiteral("Text2(%1)").arg(i));
        Text2[i]->setReadOnly(true);
        fields.add(kOrderCaptions[i], Text2[i], i == 4 || i == 17 || i == 24 || i == 26);
    }
    body->addLayout(grid);
    Command5 = NewButton(Picture5, QStringLiteral("Command5"), QStringLiteral("关闭"));
    body->addWidget(Command5, 0, Qt::AlignRight);
    Picture5->resize(platform::Twips::toPixelsX(11000), Picture5->sizeHint().height());
}

void frm维修工作联系单处理::buildSheetPanel() {
    QVBoxLayout* body = nullptr;
    Picture7 = DetailPanel(this, QStringLiteral("Picture7"),
                           named<QLabel>(this, QStringLiteral("Label8(0)"), QStringLiteral("联系单处理")), &Image1[1],
                           QStringLiteral("Image1(1)"), &body);
    auto* grid = new QGridLayout;
    FieldRows fields(grid);
    for (const auto& [index, caption] : kSheetCaptions) {
        Text3[index] = named<QLineEdit>(Picture7, QStringLiteral("Text3(%1)").arg(index));
        Text3[index]->setReadOnly(true);
        fields.add(caption, Text3[index], index == 6 || index == 17 || index == 12 || index == 16);
    }
    body->addLayout(grid);
    Command10 = NewButton(Picture7, QStringLiteral("Command10"), QStringLiteral("打印联系单"));
    Command9 = NewButton(Picture7, QStringLiteral("Command9"), QStringLiteral("继续维修,可派工"));
    Command8 = NewButton(Picture7, QStringLiteral("Command8"), QStringLiteral("查看原任务单"));
    Command7 = NewButton(Picture7, QStringLiteral("Command7"), QStringLiteral("终止维修,作废处理"));
    Command6 = NewButton(Picture7, QStringLiteral("Command6"), QStringLiteral("关闭"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command10, Command9, Command8, Command7, Command6})
        buttons->addWidget(b);
    body->addLayout(buttons);
    Picture7->resize(platform::Twips::toPixelsX(10000), Picture7->sizeHint().height());
}

void frm维修工作联系单处理::ClearOrderDetail() {
    for (QLineEdit* box : Text2) {
        box->clear();
        box->setReadOnly(true);
    }
}

void frm维修工作联系单处理::ClearContactSheetDetail() {
    for (QLineEdit* box : Text3) {
        box->clear();
        box->setReadOnly(true);
    }
}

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
            QString workers = r.isNull(20) ? QString() : WorkerNames(r.text(20));
            if (!r.isNull(21) && r.toBool(21))
                workers += QStringLiteral(" (由报修人指定)");
            Text2[20]->setText(workers);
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
    Picture7->show();
    Picture7->raise();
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
    Picture5->show();
    Picture5->raise();
    ShowOrderDetail(Text3[2]->text());
}

void frm维修工作联系单处理::PrintContactSheet() {
    output::ContactSheetPrint sheet;
    sheet.部门 = Text3[13]->text();
    sheet.岗位 = Text3[18]->text();
    sheet.联系单编号 = Text3[0]->text();
    sheet.任务单编号 = Text3[1]->text();
    sheet.报修人 = Text3[3]->text();
    sheet.联系电话 = Text3[4]->text();
    sheet.报修时间 = Text3[5]->text();
    sheet.地址 = Text3[6]->text();
    sheet.报修部位 = Text3[7]->text();
    sheet.维修项目 = Text3[8]->text();
    sheet.联系原因 = Text3[12]->text();
    sheet.勘查人 = Text3[9]->text();
    sheet.经办人 = Text3[10]->text();
    sheet.联系单日期 = Text3[11]->text();
    sheet.处理结果 = Text3[16]->text();
    sheet.处理人 = Text3[14]->text();
    sheet.处理日期 = Text3[15]->text();
    QPointer<platform::FlexGrid> list = MSFlexGrid1;
    output::PrintContactSheet(sheet, [list](const QString& sheetNo, const QString& mark) {
        if (list)
            output::MarkSheetPrinted(*list, sheetNo, mark);
    });
}

}  // namespace repair
