// The requisition sheet: its preview over the list and its printing, one
// printer document per ticked requisition.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <vector>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/prompts.h"
#include "output/bar_code.h"
#include "output/text_fit.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/msg_box.h"
#include "platform/page_painter.h"
#include "platform/printer_dialog.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "repair/charges/requisition_rules.h"
#include "repair/charges/requisition_window.h"

namespace repair {

using platform::Twips;

namespace {

// The n-th sheet of a run into a PDF file: "name-n.pdf", so that one sheet
// does not overwrite the one before.
QString numberedFile(const QString& path, int n) {
    // The first sheet keeps the chosen name. From the second on, the number goes before the
    // suffix: "slip.pdf" with n = 3 gives "slip-3.pdf" in the same folder. completeBaseName cuts
    // at the last dot only, so "a.b.pdf" with n = 2 becomes "a.b-2.pdf".
    if (n <= 1)
        return path;
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-%1.").arg(n) + info.suffix());
}

// The warehouse's value: its line runs into the bar code.
constexpr int kWarehouseLabel = kFirstValueLabel + 1;

// Where each text of the sheet (its captions, then `values`) prints on a
// page `width` × `height` twips. A value keeps to its ruled cell, wrapped or
// set smaller (the warehouse's line ends at the bar code); nobody can
// shorten one here. The preview shows the same.
std::vector<output::PlacedText> PlaceSheetTexts(const QStringList& values, double width, double height) {
    // Two passes: the first collects every text at its design place, the second fits the values,
    // because fitting one value needs all the texts around it, later ones included.
    std::vector<output::TextAt> texts;
    for (int i = 0; i < int(kSheetLabels.size()); ++i) {
        const SheetLabel& l = kSheetLabels[size_t(i)];
        QFont font = platform::NamedFont(QString::fromUtf8(l.font), l.points);
        font.setBold(l.bold);
        // Label 13 takes values[0] and label 21 takes values[8]. QStringList::value gives an empty
        // text for an index outside the list, so a short list leaves blanks instead of failing.
        const QString text = l.caption ? QString::fromUtf8(l.caption) : values.value(i - kFirstValueLabel);
        texts.push_back({text, font, double(l.left), double(l.top)});
    }
    output::PageAround around;
    around.width = width;
    around.height = height;
    for (const SheetLine& line : kSheetLines)
        around.rules.push_back({double(line.x1), double(line.y1), double(line.x2), double(line.y2)});
    std::vector<output::PlacedText> placed;
    for (int i = 0; i < int(texts.size()); ++i) {
        const output::TextAt& text = texts[size_t(i)];
        // Captions go through as they stand, one line each. Nothing is skipped, so placed[i]
        // belongs to label i, and 显示打印内容 relies on that index.
        if (kSheetLabels[size_t(i)].caption) {
            placed.push_back({text.left, text.top, text.font, {text.text}});
            continue;
        }
        // Rebuilt for each value, since a text must not be an obstacle to itself and an empty one
        // takes no space. The neighbours count at their design place and font, not as already
        // fitted.
        around.texts.clear();
        for (int j = 0; j < int(texts.size()); ++j)
            if (j != i && !texts[size_t(j)].text.isEmpty())
                around.texts.push_back(texts[size_t(j)]);
        // Only the warehouse gets a room of its own: from its left edge to the bar code at 7800,
        // less the clearance. The other values pass 0.
        const double room = i == kWarehouseLabel ? kBarCodeX - text.left - output::kTextClearance : 0;
        placed.push_back(output::PlaceValue(text, room, around, output::kSmallestPrintedPoints));
    }
    return placed;
}

}  // namespace

RequisitionSheetPanel::RequisitionSheetPanel(QWidget* parent) : QWidget(parent) {
    // The size comes first: the canvas takes its size from it, and the scale factors divide by the
    // canvas's pixels.
    setFixedSize(Twips::toPixelsX(kSheetWidth), Twips::toPixelsY(kSheetHeight));
    canvas_ = QImage(size(), QImage::Format_RGB32);
    clearDrawing();
}

// Taken from the canvas's real pixel count, so the whole sheet spans the canvas exactly whatever
// the rounding did. A canvas 763 pixels wide gives 11445 / 763 = 15 twips per pixel.
double RequisitionSheetPanel::twipsPerPixelX() const { return double(kSheetWidth) / canvas_.width(); }
double RequisitionSheetPanel::twipsPerPixelY() const { return double(kSheetHeight) / canvas_.height(); }

// Also run before each bar code is drawn; without it the bars of the sheet shown before would stay
// under the new ones.
void RequisitionSheetPanel::clearDrawing() {
    canvas_.fill(Qt::white);
    QPainter p(&canvas_);
    p.scale(1 / twipsPerPixelX(), 1 / twipsPerPixelY());
    for (const SheetLine& line : kSheetLines) {
        // The painter is scaled to twips, so the pen width is too: at 15 twips per pixel a border
        // of 2 gives a pen of 30 twips, two pixels on screen. Flat caps keep a line from running
        // past its end points.
        p.setPen(QPen(Qt::black, line.border * twipsPerPixelX(), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
    }
    // The title's underline shows on the preview only.
    p.setPen(QPen(Qt::black, twipsPerPixelX()));
    p.drawLine(QPointF(4410, 645), QPointF(7005, 645));
    update();
}

void RequisitionSheetPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

void frm维修材料领用单查询::buildSheetPanel() {
    Picture3 = new RequisitionSheetPanel(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    // Label2[i] is kept at the index of kSheetLabels, so that the value labels can later be found
    // as 13 to 21.
    for (int i = 0; i < int(kSheetLabels.size()); ++i) {
        const SheetLabel& l = kSheetLabels[i];
        QLabel* label = app::named<QLabel>(Picture3, QStringLiteral("Label2(%1)").arg(i));
        QFont font = platform::NamedFont(QString::fromUtf8(l.font), l.points);
        font.setBold(l.bold);
        label->setFont(font);
        // A null caption marks a value label. It is blue and stays empty until 显示打印内容 fills it.
        if (l.caption)
            label->setText(QString::fromUtf8(l.caption));
        else
            label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
        label->setContentsMargins(0, 0, 0, 0);
        label->move(Twips::toPixelsX(l.left), Twips::toPixelsY(l.top));
        label->adjustSize();
        Label2[i] = label;
    }
    Label3 = app::named<QLabel>(Picture3, QStringLiteral("Label3"));
    Label3->setFont(platform::NamedFont(QStringLiteral("宋体"), 9));
    // The counter and the three buttons are children of the panel, so they hide and move with it.
    // They are not in kSheetLabels and therefore do not print.
    Twips::place(Label3, 540, 5250, 3000, 255);
    Command13 = app::NewButton(Picture3, QStringLiteral("Command13"), QStringLiteral("打印机"));
    Command14 = app::NewButton(Picture3, QStringLiteral("Command14"), QStringLiteral("打印确定"));
    Command15 = app::NewButton(Picture3, QStringLiteral("Command15"), QStringLiteral("关闭"));
    Twips::place(Command13, 5940, 5190, 1035, 315);
    Twips::place(Command14, 7290, 5190, 1035, 315);
    Twips::place(Command15, 8640, 5190, 1035, 315);
    Picture3->hide();
}

QPrinter& frm维修材料领用单查询::printer() {
    // Made on first use and then kept, so the printer chosen in Command13_Click also serves later
    // runs.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool frm维修材料领用单查询::显示打印内容() {
    // The number comes from the grid's current row, so a caller must set the row first. Everything
    // else is read from the database again, as the grid may be older. When this returns false,
    // sheetValues_ still holds the previous requisition and must not be printed as this one.
    const QString number = MSFlexGrid1->textMatrix(MSFlexGrid1->row(), kRequisitionColNumber);
    const db::Result<RequisitionSheetData> read = ReadRequisitionSheet(number);
    if (!read) {
        app::ShowSystemError(read.error());
        return false;
    }
    if (!read->found) {
        platform::MsgBox::show(QStringLiteral("领用单") + number + QStringLiteral("已不存在，不能打印"));
        return false;
    }
    const RequisitionSheetData& s = *read;
    // The order must match labels 13 to 21, nine values in all. The number has to stay first,
    // because PrintRequisitionSheet takes the serial from value(0).
    sheetValues_ = {s.number,       s.warehouseName, s.materialCode,
                    s.materialName, s.model,         s.unit,
                    s.quantity,     s.recipientName, app::DayText(platform::Clock::today())};
    const std::vector<output::PlacedText> placed = PlaceSheetTexts(sheetValues_, kSheetWidth, kSheetHeight);
    for (int i = kFirstValueLabel; i <= kLastValueLabel; ++i) {
        const output::PlacedText& p = placed[size_t(i)];
        // Fitting may have changed font, line breaks and place for the requisition before, so all
        // of them are set anew; adjustSize comes last to measure the final text.
        Label2[i]->setFont(p.font);
        Label2[i]->setText(p.lines.join(QLatin1Char('\n')));
        Label2[i]->move(Twips::toPixelsX(qRound(p.left)), Twips::toPixelsY(qRound(p.top)));
        Label2[i]->adjustSize();
    }
    Picture3->clearDrawing();
    output::ImageBarSurface surface(Picture3->canvas(), Picture3->twipsPerPixelX(), Picture3->twipsPerPixelY());
    output::BarPrint(surface, 1, SerialOf(s.number), kBarCodeX, kBarCodeY);
    Picture3->update();
    return true;
}

bool frm维修材料领用单查询::PrintRequisitionSheet() {
    // Prints what sheetValues_ holds and does not look at the grid, so a successful 显示打印内容 must
    // come before it.
    QPrinter& device = printer();
    if (device.outputFormat() == QPrinter::PdfFormat && !printFile_.isEmpty())
        device.setOutputFileName(numberedFile(printFile_, documentsInRun_ + 1));
    bool failed = false;
    {
        // The block ends the painter's hold on the device before the message box opens or the next
        // sheet sets its file name; failed() has to be read before that.
        platform::PagePainter page(&device);
        page.setScaleMode(platform::ScaleMode::Twip);
        // Fitted again for the page's own size, which may differ from the sheet's 11445 by 5805
        // twips used in the preview.
        for (const output::PlacedText& placed : PlaceSheetTexts(sheetValues_, page.scaleWidth(), page.scaleHeight()))
            output::PrintPlaced(page, placed);
        for (const SheetLine& line : kSheetLines) {
            page.setDrawWidth(4 * line.border);
            page.line(line.x1, line.y1, line.x2, line.y2);
        }
        page.setDrawWidth(1);
        output::PageBarSurface surface(page);
        output::BarPrint(surface, 1, SerialOf(sheetValues_.value(0)), kBarCodeX, kBarCodeY);
        page.endDoc();
        failed = page.failed();
    }
    // Counted after a failure too, so a sheet that fails uses up its number: if the second fails,
    // the next PDF is "-3".
    ++documentsInRun_;
    if (failed) {
        // Nothing reached the printer; the next sheet starts a document of its own.
        platform::MsgBox::show(QStringLiteral("打印机无法打印"));
        return false;
    }
    return true;
}

void frm维修材料领用单查询::Command1_Click() {
    int count = 0;
    int shown = 0;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        // 显示打印内容 reads the current row, so the row is set before it is called.
        MSFlexGrid1->setRow(r);
        MSFlexGrid1->setCol(kRequisitionColTick);
        if (!ticked(r))
            continue;
        ++count;
        // Every ticked row is counted, but only the first that can be read is previewed. With rows
        // 2, 4 and 7 ticked and the requisition of row 2 gone, the user is told, row 4 is shown
        // and the count is 3.
        if (shown == 0 && 显示打印内容()) {
            shown = r;
            Picture3->show();
            Picture3->raise();
        }
    }
    Label3->setText(QStringLiteral("第 1 份 共 ") + QString::number(count) + QStringLiteral(" 份"));
    ticksAtPreview_ = count;
    // Stays 0 when nothing could be shown, and Command14_Click then returns at once.
    previewedRow_ = shown;
}

void frm维修材料领用单查询::Command13_Click() {
    QPrinter& device = printer();
    // Cancel is no error: the orientation and printer shown follow the printer either way.
    if (platform::PrinterDialog::exec(device, this))
        printerChosen_ = true;
    // Kept without a run's number; numberedFile builds each sheet's name from it.
    printFile_ = device.outputFileName();
    const QString name = device.printerName().isEmpty() ? QFileInfo(device.outputFileName()).fileName()
                                                        : device.printerName();
    statusPanels_[1]->setText(name);
}

void frm维修材料领用单查询::Command14_Click() {
    if (previewedRow_ < 1)
        return;
    if (!printerChosen_) {
        // A PDF file needs its name and a paper printer its choice.
        Command13_Click();
        if (!printerChosen_)
            return;
    }
    platform::WaitCursor wait;
    documentsInRun_ = 0;
    // Command1_Click left the last grid row current, so the previewed row is set again. Its values
    // are still in sheetValues_ and print without another read.
    MSFlexGrid1->setRow(previewedRow_);
    PrintRequisitionSheet();
    // A single tick at preview time ends the run here. Otherwise the rows below are taken by their
    // ticks as they are now, each one read and then printed; a sheet that fails does not stop
    // those after it.
    if (ticksAtPreview_ != 1) {
        for (int r = previewedRow_ + 1; r < MSFlexGrid1->rows(); ++r) {
            if (!ticked(r))
                continue;
            MSFlexGrid1->setRow(r);
            if (显示打印内容())
                PrintRequisitionSheet();
        }
    }
    // The device still carries the last numbered name. Left there, the next Command13_Click could
    // take "slip-3.pdf" for the chosen file.
    if (printer().outputFormat() == QPrinter::PdfFormat)
        printer().setOutputFileName(printFile_);
    Picture3->hide();
}

void frm维修材料领用单查询::Command15_Click() { Picture3->hide(); }

}  // namespace repair
