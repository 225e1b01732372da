// Printing the order sheet as it stands, unsaved edits included: its ruling,
// its visible captions and its boxes' texts at their design places, in twips
// from the printable area's corner, nothing scaled. A text longer than its
// cell is wrapped or set smaller inside it, as on every printed page.
#include <QPrinter>
#include <QPushButton>
#include <optional>
#include <vector>

#include "app/prompts.h"
#include "equipment/orders/order_window.h"
#include "output/fixed_page.h"
#include "output/text_fit.h"
#include "platform/page_painter.h"
#include "platform/printer_dialog.h"
#include "platform/wait_cursor.h"

namespace equipment {

namespace {

// What a message calls each box.
const char* const kBoxNames[kSheetBoxCount] = {"维保日期", "编号",     "设备设施名称", "维保人(单位)", "计划编号",
                                               "维保内容", "维保情况", "完成时间",     "完成人",       "验收人",
                                               "出单人",   "出单日期", "销单人",       "销单日期"};

}  // namespace

QStringList frm养护单管理::PrintSheet(platform::PagePainter& painter) const {
    painter.setScaleMode(platform::ScaleMode::Twip);
    output::PageAround page;
    page.width = painter.scaleWidth();
    page.height = painter.scaleHeight();
    for (const output::PageLine* line : Line1)
        page.rules.push_back({double(line->x1()), double(line->y1()), double(line->x2()), double(line->y2())});
    std::vector<output::PlacedText> captions;
    for (const output::PageLabel* label : Label2) {
        if (label->isHidden() || label->text().isEmpty())
            continue;
        const double left = label->twipLeft();
        const double top = label->twipTop();
        page.texts.push_back({label->text(), label->font(), left, top});
        captions.push_back({left, top, label->font(), {label->text()}});
    }
    std::vector<output::TextAt> boxes;
    for (int i = 0; i < kSheetBoxCount; ++i) {
        const QRect place = SheetBoxTwips(i);
        boxes.push_back({boxText(i), Text1[size_t(i)]->font(), double(place.left()), double(place.top())});
    }

    // Only a text the user can shorten here stops the print; any other goes on shrinking.
    QStringList tooLong;
    std::vector<output::PlacedText> placed;
    for (int i = 0; i < kSheetBoxCount; ++i) {
        const bool typed = boxOpen(i);
        const double smallest = typed ? output::kSmallestTextPoints : output::kSmallestPrintedPoints;
        const output::TextAt& box = boxes[size_t(i)];
        const QRect place = SheetBoxTwips(i);
        if (i == kContentBox || i == kResultBox) {
            placed.push_back(output::PlaceInBox(box.text, box.font, QRectF(place), smallest));
        } else {
            output::PageAround around = page;
            for (int j = 0; j < kSheetBoxCount; ++j)
                if (j != i && !boxes[size_t(j)].text.isEmpty())
                    around.texts.push_back(boxes[size_t(j)]);
            placed.push_back(output::PlaceValue(box, place.width(), around, smallest));
        }
        if (typed && !placed.back().fits)
            tooLong << QString::fromUtf8(kBoxNames[i]);
    }
    if (!tooLong.isEmpty())
        return tooLong;

    for (const output::PageLine* line : Line1)
        painter.line(line->x1(), line->y1(), line->x2(), line->y2());
    for (const output::PlacedText& caption : captions)
        output::PrintPlaced(painter, caption);
    for (const output::PlacedText& text : placed)
        output::PrintPlaced(painter, text);
    return {};
}

void frm养护单管理::Command4_Click() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    if (!platform::PrinterDialog::exec(printer, this))
        return;
    std::optional<platform::WaitCursor> wait(std::in_place);
    platform::PagePainter painter(&printer);
    const QStringList tooLong = PrintSheet(painter);
    painter.endDoc();
    wait.reset();
    if (!tooLong.isEmpty())
        app::Inform(output::TooLongToPrintMessage(tooLong));
    else if (painter.failed())
        app::Inform(QStringLiteral("打印机无法开始打印"));
}

}  // namespace equipment
