// Printing the order sheet as it stands, unsaved edits included: its ruling,
// its visible captions and its boxes' texts at their design places, in twips
// from the printable area's corner, nothing scaled.
#include <QPrinter>
#include <QPushButton>
#include <cmath>

#include "app/prompts.h"
#include "equipment/orders/order_window.h"
#include "output/fixed_page.h"
#include "platform/page_painter.h"
#include "platform/printer_dialog.h"
#include "platform/wait_cursor.h"

namespace equipment {

namespace {

void UseFont(platform::PagePainter& painter, const QFont& font) {
    painter.setFontBold(font.bold());
    painter.setFontName(font.family());
    painter.setFontItalic(font.italic());
    painter.setFontSize(font.pointSizeF());
}

}  // namespace

void frm养护单管理::PrintSheet(platform::PagePainter& painter) const {
    painter.setScaleMode(platform::ScaleMode::Twip);
    for (const output::PageLine* line : Line1)
        painter.line(line->x1(), line->y1(), line->x2(), line->y2());
    for (const output::PageLabel* label : Label2) {
        if (label->isHidden())
            continue;
        UseFont(painter, label->font());
        painter.printAt(label->twipLeft(), label->twipTop(), label->text());
    }
    for (int i = 0; i < kSheetBoxCount; ++i) {
        const QRect place = SheetBoxTwips(i);
        UseFont(painter, Text1[size_t(i)]->font());
        const QString text = boxText(i);
        if (i != kContentBox && i != kResultBox) {
            painter.printAt(place.left(), place.top(), text);
            continue;
        }
        double y = place.top();
        const QStringList lines = PrintedLines(text, place.width(),
                                               [&](const QString& piece) { return painter.textWidth(piece); });
        for (const QString& line : lines) {
            painter.printAt(place.left(), y, line);
            y = std::round(y + painter.textHeight());
        }
    }
}

void frm养护单管理::Command4_Click() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    if (!platform::PrinterDialog::exec(printer, this))
        return;
    platform::WaitCursor wait;
    platform::PagePainter painter(&printer);
    PrintSheet(painter);
    painter.endDoc();
    if (painter.failed())
        app::Inform(QStringLiteral("打印机无法开始打印"));
}

}  // namespace equipment
