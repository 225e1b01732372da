// The detail panels of the statistics list: a double-clicked order
// (Picture5), the contact sheet it carries (Picture7) with its print
// hand-off, and from the order the visit record, its pictures and the
// signature at full size.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/panel_look.h"
#include "app/picture_file.h"
#include "app/prompts.h"
#include "db/query.h"
#include "output/contact_sheet_page_window.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "repair/detail_panel.h"
#include "repair/order_picture_panel.h"
#include "repair/statistics/statistics_window.h"
#include "repair/visit_record.h"

namespace repair {

using platform::Twips;

namespace {

constexpr int kOrderColumn = 2;  // 任务单编号 of the list

}  // namespace

// Order matters here. The order panel comes first because Picture6, Picture12 and Picture10 are
// created as its children, and the Image1 lookup comes last because it finds the buttons by the
// object names that the renames give them. Members such as Text2, Text3 and Command27 point to
// controls held by the panels, so the handlers below act on the panels' own boxes and buttons.
void frm维修统计::buildDetails() {
    Picture5 = new DetailPanel(
        this, QStringLiteral("Picture5"), QStringLiteral("Label7(0)"), QStringLiteral("维修任务单"),
        QStringLiteral("Image1(0)"), QStringLiteral("Text2"),
        OrderPanelFields("原任务单", "联系单号", {{28, "联系单处理", false}, {29, "报修类别", false}}));
    Label7 = Picture5->title;
    Text2 = Picture5->boxes;
    auto* Picture6 = app::named<QWidget>(Picture5, QStringLiteral("Picture6"));
    Image3 = app::named<QLabel>(Picture6, QStringLiteral("Image3"));
    Image3->setScaledContents(true);
    Image3->setFrameShape(QFrame::Box);
    Image3->setFixedSize(Twips::toPixelsX(1800), Twips::toPixelsY(900));
    auto* signatureRow = new QHBoxLayout(Picture6);
    signatureRow->setContentsMargins(0, 0, 0, 0);
    signatureRow->addWidget(new QLabel(QStringLiteral("签字笔迹"), Picture6));
    signatureRow->addWidget(Image3);
    signatureRow->addStretch(1);
    Picture5->addBelowFields(Picture6);
    Command9 = Picture5->addButton(QStringLiteral("Command9"), QStringLiteral("回访查看"));
    Command8 = Picture5->addButton(QStringLiteral("Command8"), QStringLiteral("维修图片"));
    Command7 = Picture5->addButton(QStringLiteral("Command7"), QStringLiteral("查看联系单"));
    Command5 = Picture5->addButton(QStringLiteral("Command5"), QStringLiteral("关闭"));
    // Stays disabled until ShowOrderDetail has read an order with a 联系单编号.
    Command7->setEnabled(false);
    // Sized after the signature row and the buttons went in, so that the height hint can count
    // them.
    Picture5->resize(Twips::toPixelsX(11000), Picture5->sizeHint().height());

    Picture7 = new DetailPanel(this, QStringLiteral("Picture7"), QStringLiteral("Label8(0)"),
                               QStringLiteral("联系单处理"), QStringLiteral("Image1(1)"), QStringLiteral("Text3"),
                               SheetPanelFields("维修项目"));
    Text3 = Picture7->boxes;
    Command10 = Picture7->addButton(QStringLiteral("Command10"), QStringLiteral("打印联系单"));
    Command6 = Picture7->addButton(QStringLiteral("Command6"), QStringLiteral("关闭"));
    Picture7->resize(Twips::toPixelsX(10000), Picture7->sizeHint().height());

    // The visit record and the signature open inside the order panel and move with it.
    Picture12 = app::named<VisitRecordPanel>(Picture5, QStringLiteral("Picture12"));
    Picture12->resize(Twips::toPixelsX(3630), Twips::toPixelsY(4395));
    // Text5 holds date, manner, result, visitor; this window numbers them date, visitor, manner, result.
    const int visitBoxes[] = {0, 2, 3, 1};
    for (int i = 0; i < 4; ++i) {
        // For i = 1, the manner, visitBoxes gives 2, so Text4[2] and the object name Text4(2) both
        // stand for Text5[1]. Pointer and name have to change together.
        Text4[size_t(visitBoxes[i])] = Picture12->Text5[size_t(i)];
        Picture12->Text5[size_t(i)]->setObjectName(QStringLiteral("Text4(%1)").arg(visitBoxes[i]));
    }
    MSFlexGrid2 = Picture12->MSFlexGrid4;
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setFormatString(QStringLiteral("<回访内容           |<报修人评论             "),
                                 platform::FlexGrid::PadBlanks::InFont);
    // Each pair is the name the panel gave the control, then its name in this window. The Image1
    // lookup at the end depends on the new one.
    app::RenameControls(Picture12, {{"Image2(6)", "Image1(5)"}});

    Picture10 = app::named<SignatureEnlargement>(Picture5, QStringLiteral("Picture10"));
    Picture10->resize(Twips::toPixelsX(3975), Twips::toPixelsY(4140));
    app::RenameControls(Picture10, {{"Image5", "Image4"}, {"Image2(4)", "Image1(3)"}});

    Picture11 = app::named<OrderPicturePanel>(this, QStringLiteral("Picture11"));
    Picture11->resize(Twips::toPixelsX(12135), Picture11->height());
    app::RenameControls(Picture11, {{"Label5(32)", "Label7(33)"},
                                    {"Image6", "Image5"},
                                    {"Command12", "Command27"},
                                    {"Command13", "Command26"},
                                    {"Command16", "Command25"},
                                    {"Image2(5)", "Image1(4)"}});
    Command27 = Picture11->Command12;
    Command26 = Picture11->Command13;
    Command25 = Picture11->Command16;

    // Index 2 is left out, so Image1[2] is not set here. The five buttons sit in different panels,
    // which findChild reaches because it searches all levels below the window; a name that matches
    // no tool button gives a null pointer.
    for (int i : {0, 1, 3, 4, 5})
        Image1[size_t(i)] = findChild<QToolButton*>(QStringLiteral("Image1(%1)").arg(i));
}

// Opens the order of the current row. Row 0 is the heading and a row with 合计 in column 1 is the
// total, so neither has an order to show. The boxes are emptied before the read because
// ShowOrderDetail fills them only from a row it finds: an unknown number then leaves blanks, not
// the previous order's text.
void frm维修统计::MSFlexGrid1_DblClick() {
    const int row = MSFlexGrid1->row();
    if (MSFlexGrid1->rows() <= 1 || row < 1 || MSFlexGrid1->textMatrix(row, 1) == QStringLiteral("合计"))
        return;
    ClearOrderDetail();
    Picture5->bringUp();
    ShowOrderDetail(MSFlexGrid1->textMatrix(row, kOrderColumn));
}

// Picture10 and Picture12 are children of Picture5 and vanish with it, but Qt would show them
// again with the panel unless they are hidden themselves. Picture7 and Picture11 belong to the
// window and are left as they are.
void frm维修统计::Command5_Click() {
    Picture5->hide();
    Picture10->hide();
    Picture12->hide();
}

void frm维修统计::Command6_Click() { Picture7->hide(); }

void frm维修统计::ClearOrderDetail() { Picture5->clearBoxes(); }

void frm维修统计::ClearContactSheetDetail() { Picture7->clearBoxes(); }

// Fills the order panel from one query. The button and shownOrderId_ are reset first, so that a
// failed read or an unknown number does not leave the id of the order shown before. The LEFT JOINs
// keep the order's row when it has no contact sheet, category or room.
void frm维修统计::ShowOrderDetail(const QString& orderNo) {
    Command7->setEnabled(false);
    shownOrderId_ = 0;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ") + kOrderPanelColumns +
            QStringLiteral(", o.ID, o.报修来源, o.地址, f.FWXZ_xz, o.报修内容, o.维修情况, o.原任务单编号,"
                           " s.联系原因, o.联系单编号, o.联系单处理结果, c.类别名称, o.签字笔迹"
                           " FROM PG派工单 o"
                           " LEFT JOIN PG工作联系单 s ON o.联系单编号 = s.联系单编号"
                           " LEFT JOIN PG报修类别设置 c ON o.报修类别编号 = c.类别编号"
                           " LEFT JOIN 室表 r ON o.室ID = r.S_ID"
                           " LEFT JOIN FWXZK f ON r.房屋性质 = f.FWXZ_dh"
                           " WHERE o.编号 = ?"),
        {orderNo}, [&](const db::Rows& r) {
            // The shared panel columns come first in the SELECT, so c is the index of o.ID and the
            // others follow up to c + 11, the signature. A column inserted among them shifts the
            // offsets used below.
            const int c = kOrderPanelColumnCount;
            ShowOrderPanelColumns(Text2, r, PanelTimes::Days);
            Text2[0]->setText(orderNo);
            // A null source is shown as 微信报修.
            Text2[1]->setText(r.isNull(c + 1) ? QStringLiteral("微信报修") : r.text(c + 1));
            QString address = r.text(c + 2);
            // The brackets are added only where the joins found a text; a null would otherwise
            // leave an empty pair behind the address.
            if (!r.isNull(c + 3))
                address += QStringLiteral("【") + r.text(c + 3) + QStringLiteral("】");
            Text2[4]->setText(address);
            QString content = r.text(c + 4);
            if (!r.isNull(c + 5))
                content += QStringLiteral("【维修情况:") + r.text(c + 5) + QStringLiteral("】");
            Text2[17]->setText(content);
            // Box 25 takes c + 6, 原任务单编号, and box 29 takes c + 10, 类别名称. Box 27 gets c + 8, 联系单编号,
            // which decides about Command7 below.
            for (int box = 25; box <= 29; ++box)
                Text2[box]->setText(r.text(c + box - 19));
            // The file keeps the signature of the last order that had one.
            const app::PictureFile signature = app::WritePictureFile(r.value(c + 11), kSignatureFile);
            // The label is not one of the boxes, so an order without a signature has to clear it
            // here or the last one would stay visible.
            if (signature.picture.isNull())
                Image3->clear();
            else
                Image3->setPixmap(signature.picture);
            // Kept for Command8_Click, which opens the pictures by this id.
            shownOrderId_ = r.toInt(c);
        });
    if (!read)
        return app::ShowSystemError(read.error());
    // Tests the box, not the row, so the button also stays disabled when no row came and the boxes
    // are still blank from ClearOrderDetail.
    Command7->setEnabled(!Text2[27]->text().isEmpty());
}

// Goes by the order number in box 0, not by the current row of the list, which may have changed
// since the panel was opened.
void frm维修统计::Command7_Click() {
    if (Text2[0]->text().isEmpty())
        return;
    ClearContactSheetDetail();
    Picture7->bringUp();
    ShowContactSheetDetail(Text2[0]->text());
}

// The INNER JOIN gives no row for an order without a contact sheet, and the boxes then stay as the
// caller cleared them. Department and post are LEFT JOINs, so a sheet lacking either is still
// shown.
void frm维修统计::ShowContactSheetDetail(const QString& orderNo) {
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ") + kSheetPanelColumns +
            QStringLiteral(", d.职能部门名称, p.岗位名称, s.处理人"
                           " FROM PG派工单 o INNER JOIN PG工作联系单 s ON o.联系单编号 = s.联系单编号"
                           " LEFT JOIN 职能部门new d ON s.部门 = d.职能部门编号"
                           " LEFT JOIN 岗位信息new p ON s.岗位 = p.岗位代号"
                           " WHERE o.编号 = ?"),
        {orderNo}, [&](const db::Rows& r) {
            const int c = kSheetPanelColumnCount;
            ShowSheetPanelColumns(Text3, r, PanelTimes::Days);
            // The three columns added to the shared ones start at c and go to boxes 13, 18 and 14,
            // which is not the order of the boxes. Box 15 is read by an index of its own.
            Text3[13]->setText(r.text(c));
            Text3[18]->setText(r.text(c + 1));
            Text3[14]->setText(r.text(c + 2));
            Text3[15]->setText(app::DateText(r.value(kSheetPanelDecidedColumn)));
        });
    if (!read)
        app::ShowSystemError(read.error());
}

void frm维修统计::PrintContactSheet() {
    // A print from here marks no list.
    output::PrintContactSheet(SheetPrintOf(Text3));
}

void frm维修统计::Command9_Click() { Picture12->ToggleAbove(Command9, Text2[0]->text()); }

void frm维修统计::Command8_Click() {
    // The picture buttons keep to this order, whatever row of the list is current later.
    Picture11->setOrder(shownOrderId_, Text2[0]->text());
    // Picture11 is a child of the window, so the grid's corner is converted to window coordinates.
    // Picture5 has the same parent, and its x needs no conversion.
    const QPoint list = MSFlexGrid1->mapTo(this, QPoint(0, 0));
    Picture11->ShowAt(Picture5->x(), list.y(), MSFlexGrid1->height());
}

void frm维修统计::Image3_Click() { Picture10->Image4_Click(Image3); }

}  // namespace repair
