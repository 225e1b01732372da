/*
 * Reads one order that waits for its return visit and shows it in the read-only boxes of a
 * floating panel. ReadVisitSheet turns the database row into texts indexed like the Text8 boxes,
 * and ShowVisitSheet copies them across and adds the house nature, the self-paid tick and the
 * signature picture. The constructor builds the boxes and places them by the same indexes, so the
 * index of a box ties the query, the order structure and the layout together. Changing one of the
 * three means checking the other two.
 */
#include "repair/visits/visit_sheet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/panel_look.h"
#include "app/picture_file.h"
#include "app/prompts.h"
#include "db/query.h"
#include "platform/action_label.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "repair/order_picture_panel.h"
#include "repair/visits/visit_rules.h"
#include "repair/worker_names.h"

namespace repair {

using platform::Twips;

// Has three results: an error when the read fails, an empty optional when the order is missing or
// no longer waits, and otherwise the filled order. The values are picked by position, so a column
// added in the middle of the SELECT shifts every index after it.
db::Result<std::optional<VisitSheetOrder>> ReadVisitSheet(const QString& number) {
    // The LEFT JOINs keep an order that has no room, house nature or repair category; an inner
    // join would drop it and make it look as if it no longer waited. The closed and not visited
    // conditions are the ones WriteVisit checks again when it saves.
    const db::Result<db::Record> found = db::firstRow(
        QStringLiteral(
            "SELECT PG派工单.编号, PG派工单.报修来源, PG派工单.报修方式, PG派工单.报修人, PG派工单.地址,"
            " PG派工单.联系电话, PG派工单.报修部位, PG报修类别设置.类别名称, PG派工单.维修项目, PG派工单.维修等级,"
            " PG派工单.设备名称, PG派工单.维修单位, PG派工单.报修时间, PG派工单.预约时间, PG派工单.预约时段,"
            " PG派工单.接待人, PG派工单.派工人, PG派工单.维修人, PG派工单.报修内容, PG派工单.维修开始时间,"
            " PG派工单.维修结束时间, PG派工单.销单日期, PG派工单.消单人, PG派工单.故障现象, PG派工单.维修情况,"
            " PG派工单.材料消耗, PG派工单.未完成原因, PG派工单.评价, PG派工单.经费来源, PG派工单.保修,"
            " PG派工单.人工费, PG派工单.材料费, PG派工单.原任务单编号, PG派工单.派工日期, PG派工单.建议,"
            " PG派工单.发票号码, PG派工单.费用自理, PG派工单.签字笔迹, FWXZK.fwxz_xz"
            " FROM PG派工单"
            " LEFT JOIN 室表 ON PG派工单.室ID = 室表.S_ID"
            " LEFT JOIN FWXZK ON 室表.房屋性质 = FWXZK.fwxz_dh"
            " LEFT JOIN PG报修类别设置 ON PG派工单.报修类别编号 = PG报修类别设置.类别编号"
            " WHERE PG派工单.编号 = ? AND PG派工单.派工日期 IS NOT NULL AND PG派工单.是否销单 = 1"
            " AND (PG派工单.是否回访 = 0 OR PG派工单.是否回访 IS NULL)"),
        {number});
    if (!found)
        return found.error();
    if (found->empty())
        return std::optional<VisitSheetOrder>();
    const db::Record& r = *found;
    VisitSheetOrder o;
    auto& b = o.boxes;
    b[0] = r.text(0);
    // Only a Null source is shown as 微信报修; a source stored as empty text stays empty.
    b[1] = r.isNull(1) ? QStringLiteral("微信报修") : r.text(1);
    // Up to box 27 a box has the same index as its column. The boxes outside the two loops need a
    // format, a default or a name lookup.
    for (int i = 2; i <= 11; ++i)
        b[size_t(i)] = r.text(i);
    b[12] = app::MinuteTimeText(r.value(12));
    b[13] = app::MinuteTimeText(r.value(13));
    b[14] = r.text(14);
    b[15] = r.text(15);
    b[16] = r.text(16);
    // The column holds the workers as stored, and WorkerNames makes the names to show; a Null
    // skips the lookup.
    b[17] = r.isNull(17) ? QString() : WorkerNames(r.text(17));
    b[18] = r.text(18);
    b[19] = app::MinuteTimeText(r.value(19));
    b[20] = app::MinuteTimeText(r.value(20));
    b[21] = app::DateText(r.value(21));
    for (int i = 22; i <= 27; ++i)
        b[size_t(i)] = r.text(i);
    // Box 28 is left out, so from here columns and boxes part: column 28 goes to box 29. Box 33 is
    // a computed total without a column, so column 32 goes to box 34 and the gap is two from there
    // on.
    b[29] = r.text(28);
    b[30] = r.toBool(29) ? QStringLiteral("是") : QStringLiteral("否");
    const SheetAmounts amounts = VisitSheetAmounts(r.value(30), r.value(31));
    b[31] = amounts.labour;
    b[32] = amounts.material;
    b[33] = amounts.total;
    b[34] = r.text(32);
    b[35] = app::DateText(r.value(33));
    b[36] = r.text(34);
    b[37] = r.text(35);
    o.selfPaid = r.toBool(36);
    o.signature = r.value(37);
    o.houseNature = r.text(38);
    return std::optional<VisitSheetOrder>(o);
}

VisitSheet::VisitSheet(QWidget* parent) : QFrame(parent) {
    app::SetUpFloatingPanel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 4);
    TitleRow = app::PanelTitleRow(this, QStringLiteral("任务单及维修信息"));
    Image2_1 = app::AddTitleButton(TitleRow, QStringLiteral("Image2(1)"));
    layout->addWidget(TitleRow);

    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    for (int i = 0; i < 3; ++i)
        Label6[size_t(i)] = app::named<QLabel>(body, QStringLiteral("Label6(%1)").arg(i));
    // Box 28 is created too although it is not shown, so that loops over Text8 meet no null
    // pointer.
    for (int i = 0; i < kVisitSheetBoxes; ++i) {
        Text8[size_t(i)] = app::named<QLineEdit>(body, QStringLiteral("Text8(%1)").arg(i));
        Text8[size_t(i)]->setReadOnly(true);
    }
    for (int i : {31, 32, 33})
        Text8[size_t(i)]->setAlignment(Qt::AlignRight);
    Check5 = app::named<QCheckBox>(body, QStringLiteral("Check5"), QStringLiteral("维修费自理"));
    // Disabled because the tick only reports the order's 费用自理; setChecked in ShowVisitSheet still
    // works on it.
    Check5->setEnabled(false);
    Image3 = app::named<platform::ActionLabel>(body, QStringLiteral("Image3"), QString());
    Image3->setFixedSize(Twips::toPixelsX(1500), Twips::toPixelsY(450));
    Image3->setScaledContents(true);
    Image3->setFrameShape(QFrame::Box);
    Command14 = app::NewButton(body, QStringLiteral("Command14"), QStringLiteral("维修图片"));
    Command5 = app::NewButton(body, QStringLiteral("Command5"), QStringLiteral("回访记录"));
    Command6 = app::NewButton(body, QStringLiteral("Command6"), QStringLiteral("关闭"));

    auto t = [this](int i) { return static_cast<QWidget*>(Text8[size_t(i)]); };
    // Fields of one line share r, and the last field of a line passes r++, which hands over the
    // old value and then moves on. A field added at the end of a line has to take over the r++.
    // The number given to t is the Text8 index, not the position on the sheet: box 34 stands
    // beside box 0.
    int r = 0;
    app::AddField(grid, r, 0, QStringLiteral("区域"), Label6[0]);
    app::AddField(grid, r, 1, QStringLiteral("管理处"), Label6[1]);
    app::AddField(grid, r++, 2, QStringLiteral("房屋性质"), Label6[2]);
    app::AddField(grid, r, 0, QStringLiteral("任务单编号"), t(0));
    app::AddField(grid, r, 1, QStringLiteral("原任务单编号"), t(34));
    app::AddField(grid, r, 2, QStringLiteral("报修来源"), t(1));
    app::AddField(grid, r++, 3, QStringLiteral("报修方式"), t(2));
    app::AddField(grid, r, 0, QStringLiteral("报修人"), t(3));
    app::AddField(grid, r++, 1, QStringLiteral("报修地址"), t(4), 3);
    app::AddField(grid, r, 0, QStringLiteral("联系电话"), t(5));
    app::AddField(grid, r, 1, QStringLiteral("报修部位"), t(6));
    app::AddField(grid, r++, 2, QStringLiteral("报修类别"), t(7));
    app::AddField(grid, r, 0, QStringLiteral("报修部位类别"), t(8), 2);
    app::AddField(grid, r++, 2, QStringLiteral("维修等级"), t(9));
    app::AddField(grid, r++, 0, QStringLiteral("设备故障"), t(10), 4);
    app::AddField(grid, r++, 0, QStringLiteral("维保单位"), t(11), 4);
    app::AddField(grid, r, 0, QStringLiteral("报修时间"), t(12));
    app::AddField(grid, r, 1, QStringLiteral("预约时间"), t(13));
    app::AddField(grid, r++, 2, QStringLiteral("预约时段"), t(14));
    app::AddField(grid, r, 0, QStringLiteral("接待人"), t(15));
    app::AddField(grid, r, 1, QStringLiteral("派工人"), t(16));
    app::AddField(grid, r, 2, QStringLiteral("派工日期"), t(35));
    app::AddField(grid, r++, 3, QStringLiteral("维修人"), t(17));
    app::AddField(grid, r++, 0, QStringLiteral("报修内容"), t(18), 4);
    app::AddField(grid, r, 0, QStringLiteral("到达时间"), t(19));
    app::AddField(grid, r, 1, QStringLiteral("完成时间"), t(20));
    app::AddField(grid, r, 2, QStringLiteral("销单日期"), t(21));
    app::AddField(grid, r++, 3, QStringLiteral("销单人"), t(22));
    app::AddField(grid, r, 0, QStringLiteral("现象及故障原因"), t(23), 2);
    app::AddField(grid, r++, 2, QStringLiteral("维修过程"), t(24), 2);
    app::AddField(grid, r, 0, QStringLiteral("材料消耗"), t(25));
    app::AddField(grid, r, 1, QStringLiteral("未完成原因"), t(26));
    app::AddField(grid, r++, 2, QStringLiteral("意见建议"), t(36), 2);
    app::AddField(grid, r, 0, QStringLiteral("服务评价"), t(27));
    app::AddField(grid, r, 1, QStringLiteral("报修人签字"), Image3);
    app::AddField(grid, r, 2, QStringLiteral("经费来源"), t(29));
    app::AddField(grid, r++, 3, QStringLiteral("是否保修"), t(30));
    app::AddField(grid, r, 0, QStringLiteral("人工费"), t(31));
    app::AddField(grid, r, 1, QStringLiteral("材料费"), t(32));
    app::AddField(grid, r, 2, QStringLiteral("合计"), t(33));
    app::AddField(grid, r++, 3, QStringLiteral("发票"), t(37));
    // This box is in no layout; left visible it would lie over the top left corner of the body.
    Text8[28]->hide();
    layout->addWidget(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Check5);
    buttons->addStretch(1);
    for (QPushButton* b : {Command14, Command5, Command6})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    resize(Twips::toPixelsX(12135), Twips::toPixelsY(8400));
}

void VisitSheet::ClearVisitSheet() {
    for (QLineEdit* box : Text8) {
        box->clear();
        // The boxes are public members, so the lock is set again here in case other code has
        // opened one for typing.
        box->setReadOnly(true);
    }
}

// Replaces the shown order only after a successful read. On an error or an order that no longer
// waits it returns before touching a box, so the previous order stays on view; a caller that wants
// a blank sheet has to call ClearVisitSheet first.
void VisitSheet::ShowVisitSheet(const QString& number) {
    const platform::WaitCursor wait;
    const auto order = ReadVisitSheet(number);
    if (!order) {
        app::ShowSystemError(order.error());
        return;
    }
    if (!order->has_value())
        return;
    const VisitSheetOrder& o = **order;
    Label6[2]->setText(o.houseNature);
    // Boxes with no value are written as well, which wipes what the previous order left in them.
    for (int i = 0; i < kVisitSheetBoxes; ++i)
        Text8[size_t(i)]->setText(o.boxes[size_t(i)]);
    Check5->setChecked(o.selfPaid);
    // An order without a signature must clear the thumbnail, or the signature of the order shown
    // before would stay under this one.
    if (o.signature.isNull()) {
        Image3->clear();
        return;
    }
    const app::PictureFile file = app::WritePictureFile(o.signature, kSignatureFile);
    // The picture is set before it is checked: a null pixmap blanks the old signature, and the
    // message then tells a file that could not be written from a picture that could not be shown.
    Image3->setPixmap(file.picture);
    if (file.picture.isNull())
        app::Inform(file.writeFailed ? QStringLiteral("图片文件不能写入：") + app::PictureFilePath(kSignatureFile)
                                     : QStringLiteral("报修人签字笔迹不能显示!"));
}

}  // namespace repair
