/*
 * Builds a printable repair order with a receipt from numbered labels and ruled lines at fixed
 * twip positions, then fills it from one order. The base class supplies the order grid, the
 * receipt and the fitting of the receipt's repair text; the form's constructor puts its own
 * captions and value fields around them, and settles caption clearance last. PrintTaskOrderPage
 * takes the one shared page instance, empties its value fields, writes company, office and order
 * texts and only then shows it. Because the instance is used again for the next order, a text or
 * tick set by one fill has to be overwritten, cleared or hidden by the next.
 */
#include "output/task_order_page_window.h"

#include "app/globals.h"
#include "app/window_registry.h"
#include "output/task_order_page_rules.h"

namespace output {

namespace {

// The company's quality-document code of the task-order forms.
const char* const kQualityCode = "QR/GC-751-01";

// Makes a blank to write on from n underscore characters. Its printed length depends on the font
// of the label that shows it, not on a twip width.
QString underline(int n) { return QString(n, QLatin1Char('_')); }

}  // namespace

// The width is the same for the forms built on this class, while the height can be passed in by a
// form that needs another one.
TaskOrderPage::TaskOrderPage(const QString& name, const QString& caption, QWidget* parent, int pageHeight)
    : FixedPage(name, caption, QSize(kPageWidth, pageHeight), parent) {
    // Number 21 of the Label1 captions is taken here, so the derived forms skip it in their own
    // lists. Label2 is numbered separately: Label2(21) is another label.
    addLabel1s({{.index = 21, .text = kQualityCode, .left = 9180, .top = 60, .bold = true}});
}

// An entry is the line's number followed by x1, y1, x2, y2 in twips; equal y values make a
// horizontal rule, equal x values a vertical one. The frame runs from 570 to 11190 across and from
// 1680 to 10350 down. Pairs such as 3780 and 3810 lie 30 twips apart and read as a double rule.
// Captions and values are placed by absolute position as well, so moving a rule means moving the
// labels of the cells it bounds.
void TaskOrderPage::addOrderGrid() {
    // The numbers have gaps and end at 58; the receipt's rules go on from 59 in the same
    // collection.
    addLines(line1_, QStringLiteral("Line1"),
             {
                 {0, 570, 1680, 11190, 1680},   {1, 570, 2130, 11190, 2130},    {2, 570, 2970, 11190, 2970},
                 {3, 570, 3780, 11190, 3780},   {4, 570, 3810, 11190, 3810},    {5, 570, 4290, 11190, 4290},
                 {6, 570, 4500, 11190, 4500},   {7, 570, 5070, 11190, 5070},    {8, 570, 5670, 11190, 5670},
                 {9, 570, 6330, 11190, 6330},   {10, 570, 7710, 11190, 7710},   {11, 570, 7740, 11190, 7740},
                 {12, 570, 8580, 11190, 8580},  {13, 570, 8610, 11190, 8610},   {14, 570, 9150, 11190, 9150},
                 {15, 570, 9810, 11190, 9810},  {16, 570, 10350, 11190, 10350}, {17, 2670, 6690, 11190, 6690},
                 {18, 1710, 7320, 11190, 7320}, {19, 570, 1680, 570, 10350},    {20, 11190, 1680, 11190, 10350},
                 {21, 1680, 1680, 1680, 2130},  {22, 1680, 2100, 1680, 3780},   {23, 1680, 3810, 1680, 4260},
                 {24, 3540, 1680, 3540, 2130},  {25, 7830, 1680, 7830, 2130},   {26, 9120, 1680, 9120, 2130},
                 {27, 4350, 2970, 4350, 3780},  {28, 5820, 2970, 5820, 3780},   {29, 8550, 2970, 8550, 3780},
                 {30, 9660, 2970, 9660, 3780},  {31, 9660, 3780, 9660, 4290},   {32, 3450, 3810, 3450, 4290},
                 {33, 4440, 3810, 4440, 4290},  {34, 6060, 3810, 6060, 4290},   {37, 7050, 3810, 7050, 4290},
                 {42, 8550, 3810, 8550, 4290},  {43, 2370, 4500, 2370, 6330},   {44, 1710, 6330, 1710, 7710},
                 {47, 1710, 7740, 1710, 8580},  {49, 2670, 6330, 2670, 7320},   {51, 4290, 6690, 4290, 7320},
                 {52, 3570, 7740, 3570, 8580},  {53, 5190, 7740, 5190, 8580},   {54, 2010, 8610, 2010, 10350},
                 {55, 3270, 9810, 3270, 10350}, {56, 4500, 9810, 4500, 10350},  {57, 6510, 9810, 6510, 10350},
                 {58, 8250, 9810, 8250, 10350},
             });
}

// The receipt shares its number ranges with the form that calls this. It takes Label1 numbers from
// 68 to 89 except 70, 86, 87 and 88, Label2 numbers 12 to 17 and 21, and lines from 59 up. A
// calling form has to keep its own labels and rules off these numbers.
void TaskOrderPage::addReceipt(bool secondLayout) {
    addLabel1s({
        {.index = 68, .text = "报修凭证", .left = 5700, .top = 12900, .size = 12, .bold = true},
        {.index = 69, .text = "（报修人留存）", .left = 9855, .top = 12930},
        {.index = 83, .text = "No.", .left = 9120, .top = 13290},
        {.index = 71, .text = "报修日期", .left = 720, .top = 13590},
        {.index = 73, .text = "Date/Time", .left = 660, .top = 13770},
        {.index = 75, .text = "报修人", .left = 3810, .top = 13590},
        {.index = 77, .text = "地址：", .left = 6540, .top = 13590},
        {.index = 76, .text = "Address:", .left = 6540, .top = 13770},
        {.index = 79, .text = "报修部位", .left = 1110, .top = 14040},
        {.index = 81, .text = "报修内容", .left = 5190, .top = 14040},
        {.index = 89, .text = "项目名称", .left = 555, .top = 15240},
    });
    if (secondLayout) {
        addLabel1s({
            {.index = 72, .text = "Repair certificate", .left = 5430, .top = 13170},
            {.index = 74, .text = "Application", .left = 3600, .top = 13770},
            {.index = 78, .text = "Breakdown  Position", .left = 630, .top = 14220},
            {.index = 80, .text = "Application Content", .left = 4710, .top = 14220},
            {.index = 82, .left = 555, .top = 14520, .width = 6480},
            {.index = 84, .left = 555, .top = 14760, .width = 6480},
            {.index = 85, .left = 555, .top = 15000, .width = 6480},
        });
        // In this layout the lines hold the title, the English title and an empty third line,
        // whereas the other layout starts with the same title in all three.
        Label1(82)->setText(app::AppGlobals().CompanyTitle);
        Label1(84)->setText(app::AppGlobals().CompanyTitleEnglish);
        Label1(85)->clear();
    } else {
        addLabel1s({
            {.index = 72, .text = "Receipt", .left = 5925, .top = 13170},
            {.index = 74, .text = "Reported By", .left = 3600, .top = 13770},
            {.index = 78, .text = "Parts", .left = 1260, .top = 14220},
            {.index = 80, .text = "Contents", .left = 5205, .top = 14220},
            {.index = 82, .left = 555, .top = 14520},
            {.index = 84, .left = 555, .top = 14760},
            {.index = 85, .left = 555, .top = 15000},
        });
        // These are starting texts only. PrintTaskOrderPage writes all three lines again on each
        // fill, with both titles in 82 and the office's name and address, or nothing, in 84 and
        // 85.
        for (int i : {82, 84, 85})
            Label1(i)->setText(app::AppGlobals().CompanyTitle);
    }
    // Labels 16 and 17 are two stacked halves of one cell: 16 starts at 14040 and is 180 high, so
    // 17 follows directly at 14220. setReceiptText depends on this pair and on their equal width.
    addLabel2s(
        {
            {.index = 21, .left = 9390, .top = 13290, .bold = true},
            {.index = 12, .left = 1620, .top = 13680},
            {.index = 13, .left = 4680, .top = 13680},
            {.index = 14, .left = 7260, .top = 13680},
            {.index = 15, .left = 2580, .top = 14130},
            {.index = 16, .left = 6570, .top = 14040, .width = 4590, .height = 180},
            {.index = 17, .left = 6570, .top = 14220, .width = 4590, .height = 180},
        },
        QColor(0, 0, 255));
    // The receipt's copy of the repair text repeats what the order part
    // prints legibly: it never stops a print the order part would make.
    Label2(16)->mayStopPrint = false;
    // Two rows of cells, 13530 to 13980 and 13980 to 14430. The rules at 4620 and 6480 cross both
    // rows; the other inner verticals belong to one row only.
    addLines(line1_, QStringLiteral("Line1"),
             {
                 {59, 570, 13530, 11190, 13530},
                 {60, 570, 13980, 11190, 13980},
                 {61, 570, 14430, 11190, 14430},
                 {62, 570, 13530, 570, 14430},
                 {63, 11190, 13530, 11190, 14430},
                 {64, 1560, 13530, 1560, 13980},
                 {65, 3510, 13530, 3510, 13980},
                 {66, 4620, 13530, 4620, 14430},
                 {67, 6480, 13530, 6480, 14430},
                 {69, 2520, 13980, 2520, 14430},
             });
    // Labels 16 and 17 carry the same name because a single repair text can be spread over both.
    nameFields({{12, "报修时间"}, {13, "报修人"}, {14, "地址"}, {15, "报修部位"}, {16, "报修内容"},
                {17, "报修内容"}, {21, "编号"}});
}

void TaskOrderPage::setReceiptText(const QString& text) {
    PageLabel* first = Label2(16);
    PageLabel* second = Label2(17);
    static constexpr int kFirstTop = 14040;
    // Both labels go back to 9 point before anything is measured, so a size left over from an
    // earlier, longer text cannot change the number of lines found for this one.
    QFont font = first->font();
    font.setPointSizeF(9);
    first->setFont(font);
    second->setFont(font);
    // Lines are broken by their printed width in that same font. Measuring against the first label
    // is enough, since the second has the same design width of 4590 twips.
    const QStringList lines =
        BreakIntoLines(text, first->twipWidth(), [&font](const QString& s) { return PrintedTwips(font, s); });
    // From three lines on, the unbroken text goes into the first label. The second must be
    // emptied, or a line of the previous order would print over the wrapped text, and the top is
    // set back because a one-line text may have moved it down.
    if (lines.size() > 2) {
        first->setText(text);
        second->clear();
        first->setTwipTop(kFirstTop);
        return;
    }
    // QStringList::value returns an empty string past the end of the list, so a one-line text
    // empties the second label and an empty text empties both, without a bounds check.
    first->setText(lines.value(0));
    second->setText(lines.value(1));
    // With the design height of 180, a single line sits at 14040 + 90 = 14130, level with the
    // location in Label2(15). Two lines start at 14040.
    first->setTwipTop(lines.size() == 1 ? kFirstTop + first->twipHeight() / 2 : kFirstTop);
}

// Builds the form in a fixed sequence: captions and composed texts, value fields, order grid,
// receipt, and finally names and clearances, which refer to what is already on the page.
frm维修服务任务单打印::frm维修服务任务单打印(QWidget* parent)
    : TaskOrderPage(QStringLiteral("frm维修服务任务单打印"), QStringLiteral("维修服务任务单打印"), parent) {
    // Entries without a text get it further down or when an order is filled in. Ticks 87 and 88
    // share the left edge of the box captions 15 and 16 and sit 30 twips higher, so a tick appears
    // on the box that begins the caption.
    addLabel1s({
        {.index = 0, .text = "维修服务任务单", .left = 5310, .top = 450, .size = 12, .bold = true},
        {.index = 1, .text = "Repair Order", .left = 5670, .top = 750},
        {.index = 2, .text = "项目名称", .left = 600, .top = 1200, .size = 10.5, .bold = true},
        {.index = 3, .text = "Project Name:", .left = 600, .top = 1440},
        {.index = 4, .text = "No.", .left = 9420, .top = 1350, .size = 10.5},
        {.index = 5, .text = "报修人", .left = 765, .top = 1740, .size = 10.5, .bold = true},
        {.index = 6, .text = "Reported by", .left = 630, .top = 1920},
        {.index = 7, .text = "地址：", .left = 3600, .top = 1740, .size = 10.5, .bold = true},
        {.index = 8, .text = "Address:", .left = 3600, .top = 1920},
        {.index = 9, .text = "联系电话", .left = 8040, .top = 1740, .size = 10.5, .bold = true},
        {.index = 10, .text = "Contact number", .left = 7875, .top = 1920},
        {.index = 11, .text = "报修内容", .left = 675, .top = 2370, .size = 10.5},
        {.index = 12, .text = "Content", .left = 795, .top = 2580},
        {.index = 13, .text = "报修部位", .left = 675, .top = 3180, .size = 10.5},
        {.index = 14, .text = "Parts", .left = 795, .top = 3420},
        {.index = 15, .text = "□自用部位 Indoor Area", .left = 1830, .top = 3060},
        {.index = 16, .text = "□公共部位 Outdoor Area", .left = 1830, .top = 3300},
        {.index = 87, .text = "√", .left = 1830, .top = 3030},
        {.index = 88, .text = "√", .left = 1830, .top = 3270},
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
        {.index = 29, .text = "Servicer", .left = 8760, .top = 4080},
        {.index = 30, .text = "完成情况概述（Detail Description）", .left = 600, .top = 4320, .italic = true},
        {.index = 31, .text = "现象及原因", .left = 945, .top = 4590, .size = 10.5},
        {.index = 32, .text = "Description", .left = 975, .top = 4830},
        {.index = 33, .text = "维修过程", .left = 1050, .top = 5190, .size = 10.5},
        {.index = 90, .text = "Repair Process", .left = 840, .top = 5430},
        {.index = 34, .text = "材料消耗", .left = 1050, .top = 5790, .size = 10.5},
        {.index = 91, .text = "Material Consuming", .left = 660, .top = 6030},
        {.index = 35, .text = "完成情况", .left = 690, .top = 6690, .size = 10.5},
        {.index = 36, .text = "Completion", .left = 660, .top = 6960},
        {.index = 38, .text = "□完成", .left = 1875, .top = 6510, .size = 10.5},
        {.index = 41, .text = "Completed", .left = 1800, .top = 6810},
        {.index = 37, .text = "□ 无偿服务", .left = 2760, .top = 6450, .size = 10.5},
        {.index = 93, .text = "Free-charge Service", .left = 3960, .top = 6450},
        {.index = 44, .text = "□有偿服务", .left = 2760, .top = 6810, .size = 10.5},
        {.index = 45, .text = "Paid Service", .left = 2940, .top = 7050},
        {.index = 42, .left = 4365, .top = 6810},
        {.index = 43, .left = 4380, .top = 7110},
        {.index = 39, .left = 1800, .top = 7440, .size = 10.5},
        {.index = 49, .text = "报修人签字", .left = 630, .top = 7905, .size = 10.5},
        {.index = 94, .text = "Reporter", .left = 810, .top = 8160},
        {.index = 48, .text = "Signature", .left = 750, .top = 8355},
        {.index = 47, .text = "报修人服务评价", .left = 3660, .top = 8010, .size = 10.5},
        {.index = 46, .text = "Comments", .left = 3990, .top = 8280},
        {.index = 50, .text = "□很满意 Excellent    ", .left = 5340, .top = 7860, .size = 10.5, .bold = true},
        {.index = 51, .text = "□满意 Good    ", .left = 7800, .top = 7860, .size = 10.5, .bold = true},
        {.index = 52, .text = "□不满意 Poor", .left = 9570, .top = 7860, .size = 10.5, .bold = true},
        {.index = 53, .left = 5340, .top = 8280, .size = 10.5},
        {.index = 57, .text = "回访方式", .left = 915, .top = 8700, .size = 10.5},
        {.index = 54, .text = "Re-visit By", .left = 780, .top = 8910},
        {.index = 60, .text = "□电话回访 Phone", .left = 2250, .top = 8790, .size = 10.5},
        {.index = 59, .text = "□上门回访 Onsite", .left = 4095, .top = 8790, .size = 10.5},
        {.index = 58, .left = 5985, .top = 8790, .size = 10.5},
        {.index = 61, .text = "回访记录", .left = 900, .top = 9270, .size = 10.5},
        {.index = 40, .text = "Re-visit Record", .left = 630, .top = 9525},
        {.index = 62,
         .text = "服务质量 Quality： □很满意 Excellent □满意 Good    □不满意 Poor",
         .left = 2250,
         .top = 9240,
         .size = 10.5},
        {.index = 63, .text = "提供发票 Invoice Offer：    □是 Yes  □否 No", .left = 2250, .top = 9540, .size = 10.5},
        {.index = 64, .text = "回访人", .left = 1005, .top = 9900, .size = 10.5},
        {.index = 55, .text = "Re-visit By", .left = 825, .top = 10140},
        {.index = 65, .text = "回访时间", .left = 3480, .top = 9900, .size = 10.5},
        {.index = 56, .text = "Re-visit Time", .left = 3315, .top = 10140},
        {.index = 66, .text = "经理/设备主管", .left = 6675, .top = 9900, .size = 10.5},
        {.index = 92, .text = "Manager/Supervisor", .left = 6555, .top = 10140},
        {.index = 70, .left = 7965, .top = 10500, .size = 10.5, .bold = true},
        {.index = 86, .left = 8520, .top = 10800, .bold = true},
        {.index = 67, .left = 0, .top = 11340, .size = 12, .bold = true, .width = 12435},
    });
    // Two blanks share one label, so lengthening the first one pushes the second caption and its
    // blank to the right.
    Label1(42)->setText(QStringLiteral("人工费 Labor Cost：") + underline(15) +
                        QStringLiteral(" 材料费 Material Cost：") + underline(18));
    Label1(43)->setText(QStringLiteral("合计 Total：") + underline(17) + QStringLiteral(" 发票号码 Invoice Number：") +
                        underline(20));
    // The reason's gap runs to the frame's right rule.
    setGapText(Label1(39), QStringLiteral("□未完成 Uncompleted （原因 Reason："), 68, QStringLiteral("）"), 11190);
    Label1(53)->setText(QStringLiteral("建议 Suggestion：") + underline(38));
    Label1(58)->setText(QStringLiteral("□其他 Other：") + underline(33));
    // The row of dashes at 11340 twips divides the order part, whose last label stands at 10800,
    // from the receipt, which begins at 12900.
    Label1(67)->setText(QString(93, QLatin1Char('-')));
    Label1(70)->setText(app::AppGlobals().CompanyTitle);
    // Both ticks start hidden; PrintTaskOrderPage shows at most one, chosen by the order's
    // location.
    Label1(87)->hide();
    Label1(88)->hide();

    // Fields 4 to 7 are four lines of one repair text, 210 twips apart and equally wide, so text
    // broken to the width of field 4 fits the others too. The appointment is split likewise: its
    // day goes into field 2 and its time into field 19 below.
    addLabel2s(
        {
            {.index = 10, .left = 1290, .top = 600, .width = 2655},
            {.index = 11, .left = 1290, .top = 900, .width = 2655},
            {.index = 18, .left = 1650, .top = 1350},
            {.index = 20, .left = 9810, .top = 1380, .bold = true},
            {.index = 0, .left = 1710, .top = 1830, .size = 10.5},
            {.index = 1, .left = 4350, .top = 1830, .size = 10.5},
            {.index = 3, .left = 9180, .top = 1830, .size = 10.5},
            {.index = 4, .left = 1710, .top = 2160, .width = 9480},
            {.index = 5, .left = 1710, .top = 2370, .width = 9480},
            {.index = 6, .left = 1710, .top = 2580, .width = 9480},
            {.index = 7, .left = 1710, .top = 2790, .width = 9480},
            {.index = 22, .left = 1830, .top = 3540, .width = 2490},
            {.index = 8, .left = 5880, .top = 3300},
            {.index = 9, .left = 9780, .top = 3300},
            {.index = 2, .left = 1740, .top = 3840},
            {.index = 19, .left = 1740, .top = 4050},
        },
        QColor(0, 0, 255));
    addOrderGrid();
    addReceipt(false);
    // Fields that show parts of one value share its name, as 4 to 7 and 2 with 19 do. The
    // receipt's fields were named in addReceipt.
    nameFields({{0, "报修人"}, {1, "地址"}, {2, "预约时间"}, {3, "联系电话"}, {4, "报修内容"}, {5, "报修内容"},
                {6, "报修内容"}, {7, "报修内容"}, {8, "报修时间"}, {9, "接待人"}, {18, "项目名称"}, {19, "预约时间"},
                {20, "编号"}, {22, "报修部位"}});
    // Clearance is kept towards rules and values, so this has to come after the grid, the receipt
    // and the value fields.
    keepCaptionsClear(kCaptionClearance);
}

// Returns null, with nothing filled or shown, when the shared instance is not to be had.
frm维修服务任务单打印* PrintTaskOrderPage(const TaskOrderPrint& order) {
    auto* page = app::defaultInstance<frm维修服务任务单打印>();
    if (!page)
        return nullptr;
    // Fields that this fill does not write would otherwise keep the last order's values, for
    // example the appointment of an order that has none, or all order data when a blank form
    // follows a filled one.
    for (const auto& [index, label] : page->label2s())
        label->clear();

    // Only the reception's boxes let the user shorten what prints; the
    // centre shows the order read-only.
    for (const auto& [index, label] : page->label2s())
        if (label != page->Label2(16))
            label->mayStopPrint = order.fromReception;

    // The titles are read again on each fill, so they follow the settings even though the page was
    // built earlier.
    const app::Globals& globals = app::AppGlobals();
    page->Label1(70)->setText(globals.CompanyTitle);
    page->Label1(86)->setText(globals.CompanyTitleEnglish);
    page->Label1(82)->setText(globals.CompanyTitle + QLatin1Char(' ') + globals.CompanyTitleEnglish);

    // The office lines of the receipt: an owner's report names its office.
    if (order.blank || order.报修来源 == QStringLiteral("业户报修")) {
        // A missing office is replaced by one with empty texts. The prefixes for address and
        // telephone are added only when an office was given, so neither stands alone with nothing
        // behind it.
        const TaskOrderOffice office = order.office.value_or(TaskOrderOffice{});
        page->Label2(18)->setText(office.name);
        page->Label1(84)->setText(office.name);
        page->Label1(85)->setText(order.office ? QStringLiteral("地址：") + office.address : QString());
        page->Label1(89)->setText(order.office ? QStringLiteral("联系电话：") + office.telephone : QString());
    } else {
        page->Label2(18)->setText(app::Login().CurrentDeptName);
        for (int i : {84, 85, 89})
            page->Label1(i)->clear();
    }

    // A new fill shows only this order's tick.
    page->Label1(87)->hide();
    page->Label1(88)->hide();
    // A blank form keeps its order fields empty, as the loop above left them.
    if (!order.blank) {
        // Number, reporter, address and report time are each written twice, once for the order
        // part and once for the receipt: 20 and 21, 0 and 13, 1 and 14, 8 and 12. Telephone and
        // receptionist appear in the order part only.
        page->Label2(20)->setText(order.编号);
        page->Label2(21)->setText(order.编号);
        page->Label2(0)->setText(order.报修人);
        page->Label2(13)->setText(order.报修人);
        page->Label2(1)->setText(order.地址);
        page->Label2(14)->setText(order.地址);
        page->Label2(3)->setText(order.联系电话);
        page->Label2(8)->setText(order.报修时间);
        page->Label2(12)->setText(order.报修时间);
        page->Label2(9)->setText(order.接待人);
        // An invalid date-time means no appointment, and both fields then stay empty.
        if (order.预约时间.isValid()) {
            page->Label2(2)->setText(order.预约时间.toString(QStringLiteral("yyyy-MM-dd")));
            page->Label2(19)->setText(order.预约时间.toString(QStringLiteral("HH:mm")));
        }

        // The receipt's text further down passes through the same function, so both copies start
        // from the same string and differ only in how they are broken into lines.
        const QString text = RepairTextOnOneLine(order.报修内容);
        const QFont orderFont = page->Label2(4)->font();
        const QStringList fields = OrderPartLines(BreakIntoLines(
            text, page->Label2(4)->twipWidth(), [&orderFont](const QString& s) { return PrintedTwips(orderFont, s); }));
        // The entries are read without a bounds check, so OrderPartLines has to return at least
        // four, for a short text as well.
        for (int i = 0; i < 4; ++i)
            page->Label2(4 + i)->setText(fields[i]);

        // The receipt shows the location as it was given. In the order part a known area becomes a
        // tick, and any other text is written out only for the reception; for the repair centre it
        // stands on the receipt alone.
        page->Label2(15)->setText(order.报修部位);
        if (IsOwnArea(order.报修部位))
            page->Label1(87)->show();
        else if (IsPublicArea(order.报修部位))
            page->Label1(88)->show();
        else if (order.fromReception)
            page->Label2(22)->setText(order.报修部位);
    }
    // This runs for a blank form too, with an empty text, so that the font and position of the
    // receipt's two labels are set anew.
    page->setReceiptText(order.blank ? QString() : RepairTextOnOneLine(order.报修内容));
    page->showPlacedTexts();

    // The window comes up after the texts are in, so the user does not see a half-filled form.
    app::showDefault<frm维修服务任务单打印>();
    ShowPageMaximized(page);
    return page;
}

}  // namespace output
