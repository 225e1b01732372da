/*
 * Lays out a one-page work contact sheet in twips, fills it from a plain struct and records its
 * prints. PrintContactSheet refills one reused window, hands it the caller's callback and shows
 * it; printing comes later, when the toolbar reaches Print_Click. After a successful print,
 * Print_Click writes a log row and then runs the callback with the sheet number and the mark text.
 * MarkSheetPrinted puts such a mark into a grid row. The Label2 and Text1 indexes tie layout,
 * field names and filling together, so these have to change together.
 */
#include "output/contact_sheet_page_window.h"

#include "app/globals.h"
#include "app/prompts.h"
#include "app/window_registry.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"

namespace output {

namespace {

const QColor kDarkBlue(0, 0, 192);
// Columns count from 0: the guard in MarkSheetPrinted wants more than 13 columns, so 14 is the
// least it accepts.
constexpr int kSheetNoCol = 1;
constexpr int kLastPrintCol = 13;

}  // namespace

frm打印工作联系单::frm打印工作联系单(QWidget* parent)
    : FixedPage(QStringLiteral("frm打印工作联系单"), QStringLiteral("打印工作联系单"), QSize(11925, 13380), parent) {
    // The headings 联系原因 and 处理结果 are stacks of single-character captions in the narrow left cell
    // (9, 17 to 19 and 13, 20 to 22); moving a heading means moving its four entries.
    addLabel1s({
        {.index = 0, .text = "维修服务分公司工作联系单", .left = 4410, .top = 450, .size = 12, .bold = true},
        {.index = 1, .text = "部门:", .left = 750, .top = 1200, .size = 10.5, .bold = true},
        {.index = 15, .text = "岗位:", .left = 4890, .top = 1200, .size = 10.5, .bold = true},
        {.index = 3, .text = "编号:", .left = 8880, .top = 1200, .size = 10.5, .bold = true},
        {.index = 2, .text = "任务单编号", .left = 765, .top = 1830},
        {.index = 6, .text = "报修人姓名", .left = 6240, .top = 1815},
        {.index = 4, .text = "住户联系电话", .left = 690, .top = 2280},
        {.index = 7, .text = "报修日期", .left = 6345, .top = 2265},
        {.index = 5, .text = "报修地址", .left = 840, .top = 2745},
        {.index = 8, .text = "报修项目", .left = 6345, .top = 2715},
        {.index = 9, .text = "联", .left = 800, .top = 4695, .size = 10.5},
        {.index = 17, .text = "系", .left = 800, .top = 5100, .size = 10.5},
        {.index = 18, .text = "原", .left = 800, .top = 5520, .size = 10.5},
        {.index = 19, .text = "因", .left = 800, .top = 5910, .size = 10.5},
        {.index = 10, .text = "勘查人:", .left = 1560, .top = 7755, .bold = true},
        {.index = 11, .text = "经办人:", .left = 4695, .top = 7755, .bold = true},
        {.index = 12, .text = "日期:", .left = 8370, .top = 7740, .bold = true},
        {.index = 13, .text = "处", .left = 810, .top = 8985, .size = 10.5},
        {.index = 20, .text = "理", .left = 810, .top = 9390, .size = 10.5},
        {.index = 21, .text = "结", .left = 810, .top = 9780, .size = 10.5},
        {.index = 22, .text = "果", .left = 810, .top = 10140, .size = 10.5},
        {.index = 14, .text = "处理人:", .left = 1545, .top = 11385, .bold = true},
        {.index = 16, .text = "日期:", .left = 8400, .top = 11340, .bold = true},
    });
    addLabel1s(
        {
            {.index = 23,
             .text = "维修服务分公司在接到此联系单后，上门勘查。",
             .left = 1650,
             .top = 3225,
             .size = 10.5},
            {.index = 24,
             .text = "不能及时修复的，请上门协调，并在5个工作日内日将协调结果回复维修服务分公司。",
             .left = 1695,
             .top = 7335,
             .size = 10.5},
        },
        Qt::black, QStringLiteral("黑体"));
    // addLabel2s puts a placeholder into these values until PrintContactSheet fills them. Index 2
    // must stay the sheet number and 3 the order number, because Print_Click reads both back from
    // the labels.
    addLabel2s(
        {
            {.index = 0, .left = 1425, .top = 1185, .size = 12, .bold = true, .width = 3105},
            {.index = 1, .left = 5505, .top = 1185, .size = 12, .bold = true, .width = 3105},
            {.index = 2, .left = 9495, .top = 1185, .size = 12, .bold = true, .width = 1665},
            {.index = 3, .left = 2010, .top = 1785, .size = 12, .width = 3975, .height = 270},
            {.index = 4, .left = 7485, .top = 1785, .size = 12, .width = 3600, .height = 270},
            {.index = 5, .left = 1995, .top = 2220, .size = 12, .width = 3975, .height = 270},
            {.index = 6, .left = 7470, .top = 2220, .size = 12, .width = 3600, .height = 270},
            {.index = 7, .left = 1980, .top = 2685, .size = 12, .width = 3975, .height = 270},
            {.index = 8, .left = 7470, .top = 2670, .size = 12, .width = 3600, .height = 270},
            {.index = 9, .left = 2235, .top = 7725, .size = 12, .width = 2115, .height = 270},
            {.index = 10, .left = 5430, .top = 7725, .size = 12, .width = 2115, .height = 270},
            {.index = 11, .left = 8895, .top = 7710, .size = 12, .width = 2115, .height = 270},
            {.index = 12, .left = 2295, .top = 11325, .size = 12, .width = 2115, .height = 270},
            {.index = 13, .left = 8925, .top = 11295, .size = 12, .width = 2115, .height = 270},
        },
        kDarkBlue, QStringLiteral("楷体"));
    addLines(line3_, QStringLiteral("Line3"),
             {
                 {0, 570, 1680, 11190, 1680},
                 {1, 570, 2130, 11190, 2130},
                 {2, 570, 2580, 11190, 2580},
                 {3, 555, 3060, 11175, 3060},
                 {4, 555, 8100, 11175, 8100},
                 {5, 555, 11715, 11175, 11715},
                 {6, 555, 1680, 555, 11730},
                 {7, 11175, 1695, 11175, 11730},
                 {8, 1245, 3060, 1245, 11730},
                 {9, 1890, 1695, 1890, 3045},
                 {10, 6015, 1695, 6015, 3045},
                 {11, 7380, 1695, 7380, 3045},
             });
    // This page keeps its rules in line3_, so the base has to be pointed at that map: placing
    // values and printing both read the rules through this pointer.
    setPrintedLines(&line3_);
    const QFont boxFont = platform::NamedFont(QStringLiteral("楷体"), 12);
    // The boxes end above the texts beneath them: box 0 at 3570 + 3540 = 7110, over the note at
    // 7335, and box 1 at 8385 + 2685 = 11070, over the 处理人 line at 11325.
    addText1(0, 1875, 3570, 8610, 3540, boxFont, kDarkBlue);
    addText1(1, 1770, 8385, 8715, 2685, boxFont, kDarkBlue);
    // Has to follow the calls that create the fields, since an index that is not found is passed
    // over silently.
    nameFields({{0, "部门"}, {1, "岗位"}, {2, "编号"}, {3, "任务单编号"}, {4, "报修人姓名"}, {5, "住户联系电话"},
                {6, "报修日期"}, {7, "报修地址"}, {8, "报修项目"}, {9, "勘查人"}, {10, "经办人"}, {11, "日期"},
                {12, "处理人"}, {13, "日期"}},
               {{0, "联系原因"}, {1, "处理结果"}});
}

void frm打印工作联系单::Print_Click() {
    const PagePrint result = printPage();
    // The other unsuccessful results need no message here: the user cancelled, or printPage has
    // already named the texts that are too long.
    if (result == PagePrint::Failed)
        app::Inform(QStringLiteral("打印机无法开始打印"));
    // Only a sheet that reached the printer counts as printed.
    if (result != PagePrint::Printed)
        return;
    const app::LoginContext& login = app::Login();
    // Zero-padded parts make text order equal time order: 09:07 sorts before 10:02. Log and mark
    // use this one string, so they agree.
    const QString moment = platform::Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // Taken from the page, as the struct is not kept after the fill. text() gives the whole value
    // even when the label draws it broken into lines.
    const QString sheetNo = Label2(2)->text();
    // 打印日期 is text that sorts as time, as every writer of the log keeps it.
    const db::Result<int> logged = db::execute(
        QStringLiteral(
            "INSERT INTO PG工作联系单打印记录 (联系单号, 任务单编号, 打印日期, 工号, 姓名) VALUES (?, ?, ?, ?, ?)"),
        {sheetNo, Label2(3)->text(), moment, login.CurrentStaffNo, login.CurrentStaffName});
    // The sheet is already on paper here. A failed insert skips the callback, so the list does not
    // show a print that the log lacks.
    if (!logged) {
        app::ShowSystemError(logged.error());
        return;
    }
    // Calling an empty std::function would throw, and a caller may pass none.
    if (markPrinted)
        markPrinted(sheetNo, login.CurrentStaffName + QLatin1Char(' ') + moment);
}

frm打印工作联系单* PrintContactSheet(const ContactSheetPrint& sheet, ContactSheetMark mark) {
    auto* page = app::defaultInstance<frm打印工作联系单>();
    if (!page)
        return nullptr;
    // The window is reused, so what the previous sheet left in it goes first.
    for (const auto& [index, label] : page->label2s())
        label->clear();
    page->Text1(0)->clear();
    page->Text1(1)->clear();

    // The department prints on one line.
    QString department = sheet.部门;
    // Breaks go without a blank in their place: A, CR LF, B becomes AB.
    department.remove(QStringLiteral("\r\n")).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    page->Label2(0)->setText(department);
    page->Label2(1)->setText(sheet.岗位);
    page->Label2(2)->setText(sheet.联系单编号);
    page->Label2(3)->setText(sheet.任务单编号);
    page->Label2(4)->setText(sheet.报修人);
    page->Label2(5)->setText(sheet.联系电话);
    page->Label2(6)->setText(sheet.报修时间);
    page->Label2(7)->setText(sheet.地址);
    page->Label2(8)->setText(sheet.报修部位 + QLatin1Char(' ') + sheet.维修项目);
    page->Text1(0)->setPlainText(sheet.联系原因);
    page->Label2(9)->setText(sheet.勘查人);
    page->Label2(10)->setText(sheet.经办人);
    page->Label2(11)->setText(sheet.联系单日期);
    page->Text1(1)->setPlainText(sheet.处理结果);
    page->Label2(12)->setText(sheet.处理人);
    page->Label2(13)->setText(sheet.处理日期);
    // The panels show every text read-only but the handling window's 处理结果:
    // only that one stops a print when it is too long for the paper.
    for (const auto& [index, label] : page->label2s())
        label->mayStopPrint = false;
    page->Text1(0)->mayStopPrint = false;
    // The flag also selects the smallest font size in placeText, so it has to be set before
    // showPlacedTexts runs.
    page->Text1(1)->mayStopPrint = sheet.resultShortenable;
    // Replaces the former caller's callback. It is kept until the next fill and runs on later
    // prints too, so whatever it captures has to live that long.
    page->markPrinted = std::move(mark);
    // Setting a label's text does not renew its placed lines, which are what paintEvent draws;
    // without this call a label could go on showing the previous sheet.
    page->showPlacedTexts();

    app::showDefault<frm打印工作联系单>();
    ShowPageMaximized(page);
    return page;
}

bool MarkSheetPrinted(platform::FlexGrid& grid, const QString& sheetNo, const QString& mark) {
    // An empty number would match a row whose number cell is blank.
    if (sheetNo.isEmpty() || grid.cols() <= kLastPrintCol)
        return false;
    int row = -1;
    const int current = grid.row();
    // Settles duplicates: with the number in rows 2 and 5 and row 5 current, row 5 is marked; with
    // row 3 current, the search below takes row 2. Fixed rows are left out either way.
    if (current >= grid.fixedRows() && current < grid.rows() && grid.textMatrix(current, kSheetNoCol) == sheetNo)
        row = current;
    // The test of `row` skips the search when the current row matched and ends it at the first
    // hit.
    for (int r = grid.fixedRows(); row < 0 && r < grid.rows(); ++r)
        if (grid.textMatrix(r, kSheetNoCol) == sheetNo)
            row = r;
    if (row < 0)
        return false;
    grid.setTextMatrix(row, kLastPrintCol, mark);
    return true;
}

}  // namespace output
