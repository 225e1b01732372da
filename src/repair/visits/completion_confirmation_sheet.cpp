/*
 * Reads one order with its visit answers into ready display texts and lays them out on a white
 * sheet of fixed size. ReadConfirmation does the database work and formatting, and Fill copies the
 * result into labels and grid without reading anything. The two meet in the index of `places`:
 * text i goes into Label2(i), and the constructor decides where that label stands and which
 * caption it has. Moving a text to another index thus means changing both the reader and the
 * layout.
 */
#include "repair/visits/completion_confirmation_sheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/list_fill.h"
#include "db/query.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "repair/worker_names.h"

namespace repair {

using platform::Twips;

// Shows a time only when there is one: midnight on 5 March 2024 gives "2024-03-05", while seven
// minutes past two that afternoon gives "2024-03-05 14:07:00". A value that doesn't parse to a
// valid date gives an empty text.
QString GeneralDateText(const QVariant& stored) {
    const QDateTime at = db::parseDateTime(stored);
    if (!at.isValid())
        return {};
    return at.time() == QTime(0, 0) ? at.toString(QStringLiteral("yyyy-MM-dd"))
                                    : at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// An unknown number is a success with an empty optional; a failure of either read is an error. The
// order is never returned without its answers, so a caller can't mistake a failed read for an
// empty questionnaire.
db::Result<std::optional<ConfirmationOrder>> ReadConfirmation(const QString& number) {
    const db::Result<db::Record> found = db::firstRow(
        QStringLiteral(
            "SELECT ID, 编号, 报修人, 地址, 联系电话, 报修内容, 报修部位, 维修项目, 报修时间, 派工日期, 派工人,"
            " 预约时间, 维修开始时间, 维修结束时间, 维修人, 故障现象, 维修情况, 材料消耗, 人工费, 材料费,"
            " 未完成原因, 是否签字, 评价, 建议, 回访方式, 回访人, 回访时间, 费用自理, 维修完成"
            " FROM PG派工单 WHERE 编号 = ?"),
        {number});
    if (!found)
        return found.error();
    if (found->empty())
        return std::optional<ConfirmationOrder>();
    const db::Record& r = *found;
    ConfirmationOrder o;
    o.id = r.toInt(0);
    o.number = r.text(1);
    // Place numbers and field numbers differ, since ID and 编号 come first in the statement and
    // places 4 and 17 are composed or computed. Check both when adding a field.
    auto& p = o.places;
    p[0] = r.text(2);
    p[1] = r.text(3);
    p[2] = r.text(4);
    p[3] = r.text(5);
    p[4] = r.text(6) + (r.isNull(7) ? QString() : QLatin1Char('(') + r.text(7) + QLatin1Char(')'));
    p[5] = app::MinuteTimeText(r.value(8));
    p[6] = GeneralDateText(r.value(9));
    p[7] = r.text(10);
    p[8] = app::MinuteTimeText(r.value(11));
    p[9] = app::MinuteTimeText(r.value(12));
    p[10] = app::MinuteTimeText(r.value(13));
    p[11] = r.isNull(14) ? QString() : WorkerNames(r.text(14));
    p[12] = r.text(15);
    p[13] = r.text(16);
    p[14] = r.text(17);
    // The same function supplies the amounts in the confirmation list, so list and sheet format
    // labour, material and total alike.
    const SheetAmounts amounts = ConfirmationAmounts(r.value(18), r.value(19));
    p[15] = amounts.labour;
    p[16] = amounts.material;
    p[17] = amounts.total;
    p[18] = r.text(20);
    // Unlike the list, which leaves the cell blank, the sheet states a missing signature as "无".
    p[19] = r.toBool(21) ? QStringLiteral("有") : QStringLiteral("无");
    p[20] = r.text(22);
    p[21] = r.text(23);
    p[22] = r.text(24);
    p[23] = r.text(25);
    p[24] = r.text(24) == QStringLiteral("其他") ? r.text(24) : app::MinuteTimeText(r.value(26));
    o.selfPaid = r.toBool(27);
    o.finished = r.toBool(28);
    // Looks the answers up by the number as stored in the order, not by the argument. ORDER BY ID
    // fixes their sequence, which Fill numbers from 1.
    const db::Status answers = db::forEach(
        QStringLiteral("SELECT 回访内容, 选项, 意见 FROM PG维修回访记录 WHERE 任务单编号 = ? ORDER BY ID"), {o.number},
        [&](const db::Rows& a) {
            o.answers.append({a.text(0), a.text(1), a.text(2)});
        });
    if (!answers)
        return answers.error();
    return std::optional<ConfirmationOrder>(o);
}

ConfirmationSheet::ConfirmationSheet(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    Label3 = app::named<QLabel>(this, QStringLiteral("Label3"));
    QFont heading(QStringLiteral("微软雅黑"), 9);
    heading.setBold(true);
    Label3->setFont(heading);
    Label3->setStyleSheet(QStringLiteral("color: #800000;"));
    for (int i = 0; i < kConfirmationPlaces; ++i) {
        Label2[size_t(i)] = app::named<QLabel>(this, QStringLiteral("Label2(%1)").arg(i));
        Label2[size_t(i)]->setStyleSheet(QStringLiteral("color: blue;"));
        Label2[size_t(i)]->setWordWrap(true);
    }
    // The ticks start hidden and Fill decides which appear: 0 for finished, 1 for self-paid, 2 for
    // unfinished.
    for (int i = 0; i < 3; ++i) {
        Ticks[size_t(i)] = app::named<QLabel>(this, QStringLiteral("Label1(%1)").arg(30 + i), QStringLiteral("√"));
        Ticks[size_t(i)]->setStyleSheet(QStringLiteral("color: red;"));
        Ticks[size_t(i)]->hide();
    }
    MSFlexGrid2 = app::named<platform::FlexGrid>(this, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setFixedCols(0);
    // The arguments add 23, 29 and 59 trailing blanks to the three captions, leaving the opinion
    // the longest.
    MSFlexGrid2->setFormatString(
        QStringLiteral("<序 |<回访内容%1|<回访情况%2|<报修人的意见和建议%3")
            .arg(QString(23, QLatin1Char(' ')), QString(29, QLatin1Char(' ')), QString(59, QLatin1Char(' '))));
    MSFlexGrid2->setRows(1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // A sheet column is a pair of grid columns, caption then value. At column 0 with span 2 the
    // caption takes grid column 0 and the value columns 1 to 3, so the next pair starts at 4; span
    // 3 fills the row up to column 5.
    auto place = [&](int row, int col, const char* caption, int label, int span = 1) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, col * 2, Qt::AlignRight | Qt::AlignTop);
        grid->addWidget(Label2[size_t(label)], row, col * 2 + 1, 1, span * 2 - 1);
    };
    // A box with its caption; the tick, when shown, sits inside the box.
    auto tick = [&](int row, int col, const char* caption, int tickIndex) {
        auto* cell = new QWidget(this);
        auto* l = new QHBoxLayout(cell);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        auto* box = new QFrame(cell);
        box->setFrameShape(QFrame::Box);
        QLabel* mark = Ticks[size_t(tickIndex)];
        // The side comes from the tick's size hint, and the fixed size keeps the empty box from
        // collapsing while its tick is hidden.
        const int side = std::max(mark->sizeHint().width(), mark->sizeHint().height()) + 2 * box->frameWidth();
        box->setFixedSize(side, side);
        auto* inside = new QHBoxLayout(box);
        inside->setContentsMargins(box->frameWidth(), box->frameWidth(), box->frameWidth(), box->frameWidth());
        inside->addWidget(mark, 0, Qt::AlignCenter);
        l->addWidget(box);
        l->addWidget(new QLabel(QString::fromUtf8(caption), cell));
        l->addStretch(1);
        grid->addWidget(cell, row, col * 2, 1, 2);
    };
    // The r++ stands in the last call of each row, so a cell added to a row has to go before that
    // call or it lands one row lower.
    int r = 0;
    place(r, 0, "报修人", 0);
    place(r, 1, "地址", 1);
    place(r++, 2, "联系电话", 2);
    place(r, 0, "报修内容", 3, 2);
    place(r++, 2, "报修部位", 4);
    place(r, 0, "报修日期", 5);
    place(r, 1, "派工日期", 6);
    place(r++, 2, "派工人员", 7);
    place(r, 0, "预约时间", 8);
    place(r, 1, "到达时间", 9);
    place(r++, 2, "完成时间", 10);
    place(r++, 0, "维修人员", 11, 3);
    place(r++, 0, "故障现象及原因", 12, 3);
    place(r++, 0, "维修过程", 13, 3);
    place(r++, 0, "材料消耗", 14, 3);
    tick(r, 0, "   完成", 0);
    tick(r, 1, "有偿服务", 1);
    place(r++, 2, "人工费", 15);
    place(r, 1, "材料费", 16);
    place(r++, 2, "合计", 17);
    tick(r, 0, "未完成", 2);
    // The reason for not finishing has no caption of its own: it follows the 未完成 box and takes the
    // remaining grid columns, 2 to 5.
    grid->addWidget(Label2[18], r++, 2, 1, 4);
    place(r, 0, "现场签字", 19);
    place(r, 1, "服务评价", 20);
    place(r++, 2, "建议：", 21);
    place(r, 0, "回访方式", 22);
    place(r, 1, "回访人", 23);
    place(r++, 2, "回访时间", 24);
    // The three amounts are aligned right so that their figures end at the same edge.
    for (int i : {15, 16, 17})
        Label2[size_t(i)]->setAlignment(Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("下列为回访记录"), this));
    layout->addWidget(MSFlexGrid2, 1);
    // At 15 twips to the pixel this is 743 by 718. As the size can't grow, long texts wrap in
    // their labels and the answer grid takes the height left over.
    setFixedSize(Twips::toPixelsX(11145), Twips::toPixelsY(10770));
}

// Can be called again for another order: every label, tick and answer row is overwritten, and the
// row count follows the new answers, leaving just the header when there are none.
void ConfirmationSheet::Fill(const ConfirmationOrder& order) {
    for (int i = 0; i < kConfirmationPlaces; ++i)
        Label2[size_t(i)]->setText(order.places[size_t(i)]);
    Ticks[1]->setVisible(order.selfPaid);
    // Ticks 0 and 2 are opposites, so exactly one of them is set; the self-paid tick is
    // independent of both.
    Ticks[0]->setVisible(order.finished);
    Ticks[2]->setVisible(!order.finished);
    // Redrawing is off while rows and widths change and has to be turned on again at the end, or
    // the grid would keep its old picture.
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->setRows(int(order.answers.size()) + 1);
    for (int i = 0; i < order.answers.size(); ++i) {
        const VisitAnswerRow& a = order.answers[i];
        MSFlexGrid2->setRowTexts(i + 1, {QString::number(i + 1), a.question, a.option, a.opinion});
    }
    app::WidenToLongestTexts(*MSFlexGrid2, 0, MSFlexGrid2->cols() - 1);
    MSFlexGrid2->setRedraw(true);
}

}  // namespace repair
