/*
 * Displays one stored repair order on a form page, with its values in blue, red ticks at the
 * chosen boxes and a red stamp when the order is void. The order is looked up by its number or by
 * the record id in a grid row; both ways run the same select and hand the row to FillTaskOrderView
 * together with the void flag and a function that writes date-times. That function brings up the
 * shared page, empties the value fields and then sets each text and each tick, shown or hidden, so
 * that nothing of the previous order remains. The ruled grid is the one of the printed form, but
 * there is no receipt.
 */
#include "output/task_order_view_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include "app/child_window.h"
#include "app/date_time_text.h"
#include "app/globals.h"
#include "app/window_registry.h"
#include "db/query.h"
#include "output/print_value_format.h"
#include "output/task_order_page_rules.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/twips.h"

namespace output {

using platform::Twips;

namespace {

// The length counts characters, so underline(3) gives three underscores; zero or less gives an
// empty string.
QString underline(int n) { return QString(n, QLatin1Char('_')); }

// The stamp's red frame.
class StampFrame : public QWidget {
public:
    // The page is the parent widget, so Qt deletes the frame together with it.
    explicit StampFrame(QWidget* page) : QWidget(page) {
        setObjectName(QStringLiteral("Shape1"));
        // The frame lies over a part of the form, so mouse events have to pass through it to what
        // is beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The miter join keeps the corners of the three-pixel line square.
        p.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // A pen draws half its width on either side of the path, so the rectangle is drawn in by
        // 1.5. In a widget 100 wide the path runs from 1.5 to 98.5 and the ink covers 0 to 100;
        // without the inset the outer half would be cut off.
        p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
};

// Used for the ticks and the stamp's text; it is the same colour as Qt::red, with which the frame
// is drawn.
const QColor kRed(255, 0, 0);

}  // namespace

// This form uses label numbers that addReceipt also takes: Label1 68, 69 and most from 71 to 84
// are ticks here, and Label2 12 to 17 and 21 are order values. addReceipt must therefore not be
// called for it.
frm维修服务任务单查看::frm维修服务任务单查看(QWidget* parent)
    : TaskOrderPage(QStringLiteral("frm维修服务任务单查看"), QStringLiteral("维修服务任务单"), parent, kPageHeight) {
    // Label 67 stands among the captions but holds a value, the signature text, which
    // FillTaskOrderView replaces for each order.
    addLabel1s({
        {.index = 0, .text = "维修服务任务单", .left = 5310, .top = 450, .size = 12, .bold = true},
        {.index = 1, .text = "Maintenance (Service) Application", .left = 4950, .top = 750},
        {.index = 2, .text = "项目名称", .left = 600, .top = 1200, .size = 10.5, .bold = true},
        {.index = 3, .text = "Area Name:", .left = 600, .top = 1440},
        {.index = 4, .text = "No.", .left = 9420, .top = 1350, .size = 10.5},
        {.index = 5, .text = "报修人", .left = 765, .top = 1740, .size = 10.5, .bold = true},
        {.index = 6, .text = "Application", .left = 630, .top = 1920},
        {.index = 7, .text = "地址：", .left = 3600, .top = 1740, .size = 10.5, .bold = true},
        {.index = 8, .text = "Address:", .left = 3600, .top = 1920},
        {.index = 9, .text = "联系电话", .left = 8040, .top = 1740, .size = 10.5, .bold = true},
        {.index = 10, .text = "Phone number", .left = 7875, .top = 1920},
        {.index = 11, .text = "报修内容", .left = 675, .top = 2370, .size = 10.5},
        {.index = 12, .text = "Content", .left = 795, .top = 2580},
        {.index = 13, .text = "报修部位", .left = 675, .top = 3180, .size = 10.5},
        {.index = 14, .text = "Items", .left = 795, .top = 3420},
        {.index = 15, .text = "□自用部位 Private Items", .left = 1830, .top = 2940},
        {.index = 16, .text = "□公共部位 Public Items", .left = 1830, .top = 3120},
        {.index = 17, .text = "报修日期/时间", .left = 4410, .top = 3180, .size = 10.5},
        {.index = 18, .text = "Date/Time", .left = 4680, .top = 3420},
        {.index = 19, .text = "接待/派工", .left = 8655, .top = 3180, .size = 10.5},
        {.index = 20, .text = "Reception", .left = 8715, .top = 3420},
        {.index = 22, .text = "预约时间", .left = 690, .top = 3870, .size = 10.5},
        {.index = 23, .text = "Appointment", .left = 630, .top = 4080},
        {.index = 24, .text = "到达时间", .left = 3555, .top = 3870, .size = 10.5},
        {.index = 25, .text = "Start Time", .left = 3495, .top = 4080},
        {.index = 26, .text = "完成时间", .left = 6135, .top = 3870, .size = 10.5},
        {.index = 27, .text = "End Time", .left = 6180, .top = 4080},
        {.index = 28, .text = "维修人员", .left = 8700, .top = 3870, .size = 10.5},
        {.index = 29, .text = "ServiceMen", .left = 8760, .top = 4080},
        {.index = 30, .text = "完成情况概述（DetailDescription）", .left = 600, .top = 4320, .italic = true},
        {.index = 31, .text = "现象及原因", .left = 945, .top = 4590, .size = 10.5},
        {.index = 32, .text = "Phenomena/Reason", .left = 690, .top = 4830},
        {.index = 33, .text = "维修过程", .left = 1050, .top = 5190, .size = 10.5},
        {.index = 90, .text = "Repair Process", .left = 840, .top = 5430},
        {.index = 34, .text = "材料消耗", .left = 1050, .top = 5790, .size = 10.5},
        {.index = 91, .text = "Material Consuming", .left = 660, .top = 6030},
        {.index = 35, .text = "完成情况", .left = 690, .top = 6690, .size = 10.5},
        {.index = 36, .text = "Completion", .left = 660, .top = 6960},
        {.index = 37, .text = "□ 无偿服务Free-charge Service", .left = 2760, .top = 6450, .size = 10.5},
        {.index = 38, .text = "□完成", .left = 1875, .top = 6510, .size = 10.5},
        {.index = 41, .text = "Completed", .left = 1800, .top = 6810},
        {.index = 39, .left = 1800, .top = 7440, .size = 10.5},
        {.index = 42, .left = 4365, .top = 6810},
        {.index = 43, .left = 4380, .top = 7110},
        {.index = 44, .text = "□有偿服务", .left = 2760, .top = 6810, .size = 10.5},
        {.index = 45, .text = "Payable services", .left = 2940, .top = 7050},
        {.index = 47, .text = "报修人服务评价", .left = 3660, .top = 8010, .size = 10.5},
        {.index = 46, .text = "Appraisal", .left = 3990, .top = 8280},
        {.index = 49, .text = "报修人签字", .left = 630, .top = 7905, .size = 10.5},
        {.index = 48, .text = "Signature", .left = 750, .top = 8355},
        {.index = 50, .text = "□很满意Excellent    ", .left = 5340, .top = 7860, .size = 10.5, .bold = true},
        {.index = 51, .text = "□满意Good    ", .left = 7800, .top = 7860, .size = 10.5, .bold = true},
        {.index = 52, .text = "□不满意Poor", .left = 9570, .top = 7860, .size = 10.5, .bold = true},
        {.index = 53, .left = 5340, .top = 8280, .size = 10.5},
        {.index = 57, .text = "回访方式", .left = 915, .top = 8700, .size = 10.5},
        {.index = 54, .text = "Recall method", .left = 780, .top = 8910},
        {.index = 60, .text = "□电话回访Recall  ", .left = 2250, .top = 8790, .size = 10.5},
        {.index = 59, .text = "□上门回访Visit   ", .left = 4095, .top = 8790, .size = 10.5},
        {.index = 58, .left = 5985, .top = 8790, .size = 10.5},
        {.index = 61, .text = "回访记录", .left = 900, .top = 9270, .size = 10.5},
        {.index = 40, .text = "Recall record", .left = 630, .top = 9525},
        {.index = 62,
         .text = "服务质量Quality： □很满意Excellent □满意Good    □不满意Poor",
         .left = 2250,
         .top = 9240,
         .size = 10.5},
        {.index = 63, .text = "提供发票Invoice Offer：    □是Yes  □否No", .left = 2250, .top = 9540, .size = 10.5},
        {.index = 64, .text = "回访人", .left = 1005, .top = 9900, .size = 10.5},
        {.index = 55, .text = "C.S.", .left = 1005, .top = 10140},
        {.index = 65, .text = "回访时间", .left = 3480, .top = 9900, .size = 10.5},
        {.index = 56, .text = "Recall Time", .left = 3315, .top = 10140},
        {.index = 66, .text = "经理/设备主管", .left = 6675, .top = 9900, .size = 10.5},
        {.index = 92, .text = "Manager/Executive", .left = 6555, .top = 10140},
        {.index = 70, .left = 7965, .top = 10500, .size = 10.5, .bold = true},
        {.index = 86, .left = 8520, .top = 10800, .bold = true},
        {.index = 67, .text = "无", .left = 2490, .top = 8010, .size = 14.25, .bold = true},
    });
    // The reason's gap runs to the frame's right rule.
    setGapText(Label1(39), QStringLiteral("□未完成Uncompleted （原因Reason："), 68, QStringLiteral("）"), 11190);
    // The amounts and the invoice number, Label2(14) to Label2(17), are placed 30 twips above
    // these two labels so that they stand on the underscores. Changing the wording or the length
    // of a blank moves the blanks but not the values, whose positions then need changing too.
    Label1(42)->setText(QStringLiteral("人工费Labor fee：") + underline(16) +
                        QStringLiteral("； 材料费Material fee：") + underline(18));
    Label1(43)->setText(QStringLiteral("合计Total：") + underline(17) + QStringLiteral(" 发票号码 Invoice number：") +
                        underline(20));
    // The suggestion's line ends at the frame's right rule too.
    setGapText(Label1(53), QStringLiteral("（建议Suggestion："), 47, QStringLiteral("）"), 11190, QLatin1Char('_'));
    // Label2(24) is placed over this blank in the same way.
    Label1(58)->setText(QStringLiteral("□其他Other：") + underline(33));
    // No caller names the company here: the titles of the settings.
    Label1(70)->setText(app::AppGlobals().CompanyTitle);
    Label1(86)->setText(app::AppGlobals().CompanyTitleEnglish);

    // Red ticks beside the boxes, hidden until an order says otherwise.
    addLabel1s(
        {
            {.index = 87, .text = "√", .left = 1830, .top = 2880},
            {.index = 88, .text = "√", .left = 1830, .top = 3060},
            {.index = 68, .text = "√", .left = 2805, .top = 6390},
            {.index = 69, .text = "√", .left = 2760, .top = 6750},
            {.index = 71, .text = "√", .left = 1950, .top = 6480},
            {.index = 72, .text = "√", .left = 1800, .top = 7410},
            {.index = 74, .text = "√", .left = 5340, .top = 7830},
            {.index = 75, .text = "√", .left = 7800, .top = 7830},
            {.index = 76, .text = "√", .left = 9570, .top = 7830},
            {.index = 77, .text = "√", .left = 2250, .top = 8760},
            {.index = 78, .text = "√", .left = 4095, .top = 8760},
            {.index = 79, .text = "√", .left = 5985, .top = 8760},
            {.index = 80, .text = "√", .left = 4140, .top = 9240},
            {.index = 81, .text = "√", .left = 6030, .top = 9240},
            {.index = 82, .text = "√", .left = 7500, .top = 9240},
            {.index = 83, .text = "√", .left = 5085, .top = 9510},
            {.index = 84, .text = "√", .left = 6030, .top = 9510},
        },
        kRed);
    // The list has to name each tick created above. One left out would be visible until the first
    // order is filled in, and a new one also needs its condition in FillTaskOrderView.
    for (int i : {87, 88, 68, 69, 71, 72, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84})
        Label1(i)->hide();

    // The widths of fields 2, 19, 12 and 13 end 30 twips before the next rule: field 2 runs from
    // 1740 to 3420 and the rule stands at 3450. Longer values are set smaller by fitInBox. Fields
    // 4 to 7 have a height as well, to take several lines.
    addLabel2s(
        {
            {.index = 20, .left = 9810, .top = 1380, .bold = true},
            {.index = 18, .left = 1650, .top = 1350},
            {.index = 0, .left = 1710, .top = 1830, .size = 10.5},
            {.index = 1, .left = 4350, .top = 1830, .size = 10.5},
            {.index = 3, .left = 9180, .top = 1830, .size = 10.5},
            {.index = 4, .left = 1710, .top = 2190, .width = 9420, .height = 720},
            {.index = 25, .left = 1830, .top = 3540, .width = 2490},
            {.index = 8, .left = 5880, .top = 3300},
            {.index = 9, .left = 9780, .top = 3300},
            {.index = 2, .left = 1740, .top = 3960, .width = 1680},
            {.index = 19, .left = 4500, .top = 3960, .width = 1530},
            {.index = 12, .left = 7110, .top = 3960, .width = 1410},
            {.index = 13, .left = 9720, .top = 3960, .width = 1440},
            {.index = 5, .left = 2430, .top = 4560, .width = 8700, .height = 480},
            {.index = 6, .left = 2430, .top = 5130, .width = 8700, .height = 510},
            {.index = 7, .left = 2430, .top = 5730, .width = 8700, .height = 570},
            {.index = 15, .left = 6210, .top = 6780},
            {.index = 14, .left = 10300, .top = 6780},
            {.index = 16, .left = 5600, .top = 7080},
            {.index = 17, .left = 10100, .top = 7080},
            {.index = 22, .left = 5400, .top = 7440},
            {.index = 23, .left = 7260, .top = 8250},
            {.index = 24, .left = 7380, .top = 8760},
            {.index = 21, .left = 2070, .top = 9990},
            {.index = 10, .left = 4560, .top = 9990},
            {.index = 11, .left = 8310, .top = 9990},
        },
        QColor(0, 0, 255));
    for (int i : {4, 5, 6, 7})
        Label2(i)->setWordWrap(true);
    addOrderGrid();

    // The frame is created before the stamp's text on the same parent, so Qt stacks the text above
    // it. The text's area, 4080 to 5265 across and 3360 to 3825 down, lies inside the frame's.
    Shape1 = new StampFrame(Picture2);
    Twips::place(Shape1, 4050, 3270, 1245, 585);
    Shape1->hide();
    Label3 = app::named<QLabel>(Picture2, QStringLiteral("Label3"), QStringLiteral("作 废"));
    QFont stamp = platform::NamedFont(QStringLiteral("宋体"), 18);
    stamp.setBold(true);
    Label3->setFont(stamp);
    // A QLabel draws its text in the WindowText colour, so only that role of the copied palette
    // changes.
    QPalette red = Label3->palette();
    red.setColor(QPalette::WindowText, kRed);
    Label3->setPalette(red);
    Label3->setAlignment(Qt::AlignCenter);
    Twips::place(Label3, 4080, 3360, 1185, 465);
    Label3->hide();
}

namespace {

// A value wider than its box shows in a smaller size, half a point at a time,
// until it fits: the rules of the form stand right after the boxes.
void fitInBox(QLabel* box, double designPoints) {
    // Each call starts again from the design size, so a size reduced for an earlier order does not
    // stay. The box must already hold its new text, because that is what gets measured.
    QFont font = box->font();
    font.setPointSizeF(designPoints);
    const int room = box->contentsRect().width();
    // The size stops at 5 point even if the text is still too wide. Starting from 9 the steps are
    // 9, 8.5, 8 and so on, and 5 is the last size that can be set.
    while (font.pointSizeF() > 5 && QFontMetrics(font).horizontalAdvance(box->text()) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    box->setFont(font);
}

// Only Null is replaced; an empty text stored in the column is passed on as it is.
QString textOr(const db::Record& row, const char* column, const QString& whenNull) {
    const QString name = QString::fromUtf8(column);
    return row.isNull(name) ? whenNull : row.text(name);
}

// Date-time columns show to the minute.
QString timeOr(const db::Record& row, const char* column, const QString& whenNull) {
    const QString name = QString::fromUtf8(column);
    if (row.isNull(name))
        return whenNull;
    // A value that cannot be read as a date-time is shown as its plain text instead of being
    // dropped.
    const QDateTime t = row.dateTime(name);
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : row.text(name);
}

// An amount in whole hundredths; Null is 0.
qint64 hundredths(const db::Record& row, const char* column) {
    // The amount is formatted with two decimals, the point is removed and the digits are read as a
    // whole number: 12.50 becomes 1250 and -0.75 becomes -75. Text that is no number reads as 0.
    const QString text = FormatValue(row.value(QString::fromUtf8(column)), QStringLiteral("0.00"));
    return text.isEmpty() ? 0 : QString(text).remove(QLatin1Char('.')).toLongLong();
}

QString amountText(qint64 hundredths) {
    // The sign is taken off first because the division would lose it for small amounts: -75 / 100
    // is 0, yet the result has to be -0.75.
    const QString sign = hundredths < 0 ? QStringLiteral("-") : QString();
    const qint64 v = std::abs(hundredths);
    // The remainder is padded to two digits, so 5 gives 0.05 and not 0.5.
    return sign + QString::number(v / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0'));
}

// Shows the one tick of `indexes` that `value` names in `values` (none when it names none).
void tickOne(FixedPage& page, std::initializer_list<int> indexes, const QString& value, const QStringList& values) {
    // Walks the values in step with the labels: for the second value of three, the second tick
    // shows and the others are hidden. Past the end of the list, value() returns an empty string,
    // and the test for an empty value keeps that from counting as a match.
    int n = 0;
    for (int index : indexes)
        page.Label1(index)->setVisible(values.value(n++) == value && !value.isEmpty());
}

// The order's columns and its office's name.
const QString kViewSelect = QStringLiteral(
    "SELECT PG派工单.编号, PG派工单.报修人, PG派工单.地址, PG派工单.预约时间, PG派工单.联系电话,"
    " PG派工单.报修内容, PG派工单.故障现象, PG派工单.维修情况, PG派工单.材料消耗, PG派工单.报修时间,"
    " PG派工单.接待人, PG派工单.维修结束时间, PG派工单.维修人, PG派工单.发票号码, PG派工单.维修开始时间,"
    " PG派工单.材料费, PG派工单.人工费, PG派工单.回访人, PG派工单.回访时间, PG派工单.确认人,"
    " PG派工单.未完成原因, PG派工单.建议, PG派工单.回访方式, PG派工单.报修部位, PG派工单.费用自理,"
    " PG派工单.维修完成, PG派工单.是否签字, PG派工单.签字人, PG派工单.评价, PG派工单.回访结果,"
    " PG派工单.发票确认, 设置管理处.Gyd_name"
    " FROM PG派工单 LEFT JOIN 设置管理处 ON 设置管理处.GYD_DH = PG派工单.管理处");

// Writes a date-time column.
using TimeText = QString (*)(const db::Record& row, const char* column, const QString& whenNull);

// Has the same signature as timeOr, so either can be passed as TimeText; this one writes the
// application's default format instead of cutting to the minute.
QString defaultTimeOr(const db::Record& row, const char* column, const QString& whenNull) {
    const QString name = QString::fromUtf8(column);
    return row.isNull(name) ? whenNull : app::DefaultDateTimeText(row.value(name));
}

// Declared ahead because both ShowTaskOrderView functions call it before its body appears.
void FillTaskOrderView(const db::Record& r, bool voided, TimeText timeOr);

}  // namespace

// Returns an empty status on success. A failed query passes its own error on, and an unknown order
// number gives an error with code -1; in both cases the page is neither shown nor changed.
db::Status ShowTaskOrderView(const QString& orderNo, bool voided) {
    // The number is bound to the placeholder and not written into the statement, so quotes in it
    // do not alter the query.
    const db::Result<db::Record> row = db::firstRow(kViewSelect + QStringLiteral(" WHERE PG派工单.编号 = ?"),
                                                    {orderNo});
    if (!row)
        return row.error();
    // A query that ran but matched nothing is no database error; it arrives as an empty record and
    // needs this second test.
    if (row->empty())
        return db::DbError{QStringLiteral("-1"), QStringLiteral("任务单 %1 不存在").arg(orderNo)};
    FillTaskOrderView(*row, voided, timeOr);
    return {};
}

// Unlike the lookup by number, this one reports nothing: with no usable row, no id, a failed query
// or no match it simply returns.
void ShowTaskOrderView(platform::FlexGrid& grid) {
    const int current = grid.row();
    // Row 0 is not taken as an order, and a current row beyond the last one is refused.
    if (current < 1 || current >= grid.rows())
        return;
    // Selects the whole row, starting at the first column and extending to the last. It happens
    // before the id is checked, so the row is marked even when no order opens.
    grid.setCol(0);
    grid.setColSel(grid.cols() - 1);
    bool isNumber = false;
    // The last column holds the record id. Blank or non-numeric text stops here; otherwise it
    // would be looked up as id 0.
    const qint64 id = grid.textMatrix(current, grid.cols() - 1).trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return;
    const db::Result<db::Record> row = db::firstRow(kViewSelect + QStringLiteral(" WHERE PG派工单.ID = ?"), {id});
    if (!row || row->empty())
        return;
    // A void order is recognised by the multiplication sign at the start of its first column,
    // which is a different character from the letter x.
    FillTaskOrderView(*row, grid.textMatrix(current, 0).startsWith(QChar(0x00D7)), defaultTimeOr);
}

namespace {

// The parameter timeOr hides the function of the same name, so the date-times below are written by
// whichever function the caller passed, not necessarily to the minute.
void FillTaskOrderView(const db::Record& r, bool voided, TimeText timeOr) {
    // The page is brought up before it is filled, and without an instance there is nothing to do.
    auto* page = app::showDefault<frm维修服务任务单查看>();
    if (!page)
        return;
    // Nothing of the order shown before may stay on the page.
    for (const auto& [index, label] : page->label2s())
        label->clear();

    // Stands for Null in the fields that describe the order. Office, reporter, follow-up, reason
    // and suggestion stay blank instead.
    const QString none = QStringLiteral("无");
    page->Label2(20)->setText(r.text(QStringLiteral("编号")));
    // The office comes from a left join, so an order whose office is not found still shows, with
    // this field empty.
    page->Label2(18)->setText(textOr(r, "Gyd_name", QString()));
    page->Label2(0)->setText(textOr(r, "报修人", QString()));
    page->Label2(1)->setText(textOr(r, "地址", none));
    page->Label2(2)->setText(timeOr(r, "预约时间", none));
    page->Label2(3)->setText(textOr(r, "联系电话", none));
    page->Label2(4)->setText(textOr(r, "报修内容", none));
    page->Label2(5)->setText(textOr(r, "故障现象", none));
    page->Label2(6)->setText(textOr(r, "维修情况", none));
    page->Label2(7)->setText(textOr(r, "材料消耗", none));
    page->Label2(8)->setText(timeOr(r, "报修时间", none));
    page->Label2(9)->setText(textOr(r, "接待人", none));
    page->Label2(12)->setText(timeOr(r, "维修结束时间", none));
    page->Label2(13)->setText(textOr(r, "维修人", none));
    page->Label2(17)->setText(textOr(r, "发票号码", none));
    page->Label2(19)->setText(timeOr(r, "维修开始时间", none));
    // These four stand in narrow cells of one row. They are fitted after their texts are set,
    // starting from 9 point.
    for (int i : {2, 19, 12, 13})
        fitInBox(page->Label2(i), 9);

    // Adding whole hundredths keeps the total exact: 12.30 and 0.70 are 1230 + 70 = 1300, shown as
    // 13.00. A Null amount counts as 0.
    const qint64 materials = hundredths(r, "材料费");
    const qint64 labour = hundredths(r, "人工费");
    page->Label2(14)->setText(amountText(materials));
    page->Label2(15)->setText(amountText(labour));
    page->Label2(16)->setText(amountText(materials + labour));

    page->Label2(21)->setText(textOr(r, "回访人", QString()));
    page->Label2(10)->setText(timeOr(r, "回访时间", QString()));
    page->Label2(11)->setText(textOr(r, "确认人", QString()));
    page->Label2(22)->setText(textOr(r, "未完成原因", QString()));
    page->Label2(23)->setText(textOr(r, "建议", QString()));
    const QString visitBy = r.text(QStringLiteral("回访方式"));
    // The word is written on the blank only when the column holds exactly this value. Any other
    // unknown way ticks the same box further down but leaves the blank empty.
    page->Label2(24)->setText(visitBy == QStringLiteral("其他") ? visitBy : QString());

    const QString location = r.text(QStringLiteral("报修部位"));
    page->Label1(87)->setVisible(IsOwnArea(location));
    page->Label1(88)->setVisible(IsPublicArea(location));
    // Needs no else branch, because the loop at the start has already emptied field 25.
    if (!IsOwnArea(location) && !IsPublicArea(location))
        page->Label2(25)->setText(location);

    // One flag drives two opposite ticks, so exactly one of them shows. Completion and invoice
    // below work the same way.
    const bool paid = r.toBool(QStringLiteral("费用自理"));
    page->Label1(69)->setVisible(paid);
    page->Label1(68)->setVisible(!paid);
    const bool completed = r.toBool(QStringLiteral("维修完成"));
    page->Label1(71)->setVisible(completed);
    page->Label1(72)->setVisible(!completed);
    // Three outcomes: the signer's name, the word for none when the order is signed but the name
    // is Null, and a note that it is unsigned.
    page->Label1(67)->setText(r.toBool(QStringLiteral("是否签字")) ? textOr(r, "签字人", none)
                                                                   : QStringLiteral("未签字"));

    // The order of these words has to match the boxes from left to right, as tickOne pairs them by
    // position. An empty or unknown verdict leaves its three ticks hidden.
    const QStringList verdicts{QStringLiteral("很满意"), QStringLiteral("满意"), QStringLiteral("不满意")};
    tickOne(*page, {74, 75, 76}, r.text(QStringLiteral("评价")), verdicts);
    tickOne(*page, {80, 81, 82}, r.text(QStringLiteral("回访结果")), verdicts);
    // Any other way ticks 其他, an order not yet visited (Null) too.
    const bool phone = visitBy == QStringLiteral("电话回访");
    const bool onSite = visitBy == QStringLiteral("上门回访");
    page->Label1(77)->setVisible(phone);
    page->Label1(78)->setVisible(onSite);
    page->Label1(79)->setVisible(!phone && !onSite);
    const bool invoice = r.toBool(QStringLiteral("发票确认"));
    page->Label1(83)->setVisible(invoice);
    page->Label1(84)->setVisible(!invoice);

    // Text and frame are separate widgets and have to be switched together. Setting both on each
    // fill also takes the stamp off when a valid order follows a void one.
    page->Label3->setVisible(voided);
    page->Shape1->setVisible(voided);
    ShowPageMaximized(page);
}

}  // namespace

}  // namespace output
