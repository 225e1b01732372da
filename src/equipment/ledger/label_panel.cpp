#include "equipment/ledger/label_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QPushButton>

#include "app/child_window.h"
#include "app/panel_look.h"
#include "equipment/ledger/label_rules.h"
#include "platform/fonts.h"
#include "platform/msg_box.h"
#include "platform/page_painter.h"
#include "platform/printer_dialog.h"
#include "platform/shell.h"
#include "platform/twips.h"

namespace equipment {

using platform::Twips;

namespace {

int Pixels(double millimetres) { return qRound(Twips::toPixelsXF(Twips::fromMillimetres(millimetres))); }

void PlaceMm(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

int DotsPerMeter(double dpi) { return qRound(dpi / 0.0254); }

// The lines' room on the surface, in its twips: below the symbol, between
// margins as wide as the one they have always started at.
constexpr int kLinesMargin = 260;
const QRectF kLinesRoom(kLinesMargin, InspectionLabelPanel::kSurfaceHeight - 500,
                        InspectionLabelPanel::kSurfaceWidth - 2 * kLinesMargin, 500 - output::kTextClearance);

}  // namespace

InspectionLabelPanel::InspectionLabelPanel(QWidget* window) : QFrame(window) {
    setObjectName(QStringLiteral("Picture10"));
    app::SetUpFloatingPanel(this);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(224, 232, 240));
    setPalette(look);
    PlaceMm(this, 0, 0, kPanelWidth, 106);
    QWidget* title = app::PanelTitleRow(this, QStringLiteral("设备二维码"));
    title->setGeometry(2, 2, width() - 4, Pixels(6));
    Picture3 = app::named<QLabel>(this, QStringLiteral("Picture3"));
    Picture3->setAutoFillBackground(true);
    QPalette white = Picture3->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture3->setPalette(white);
    PlaceMm(Picture3, (kPanelWidth - previewSize_) / 2, 9, previewSize_, previewSize_);
    Label2 = app::named<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("设备编号:"));
    Label3 = app::named<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("设备地址:"));
    Label2->hide();
    Label3->hide();
    auto* caption = new QLabel(QStringLiteral("二维码标签打印尺寸"), this);
    PlaceMm(caption, 6, 83, 32, 5);
    Text9 = app::named<QLineEdit>(this, QStringLiteral("Text9"), QStringLiteral("70"));
    Text9->setAlignment(Qt::AlignRight);
    PlaceMm(Text9, 40, 82.5, 12, 6);
    SizeCaption = app::named<QLabel>(this, QStringLiteral("Label1(107)"), QStringLiteral("×70毫米"));
    PlaceMm(SizeCaption, 53, 83, 24, 5);
    Command11 = app::NewButton(this, QStringLiteral("Command11"), QStringLiteral("复制二维码"));
    Command9 = app::NewButton(this, QStringLiteral("Command9"), QStringLiteral("打印二维码"));
    Command10 = app::NewButton(this, QStringLiteral("Command10"), QStringLiteral("关闭"));
    PlaceMm(Command11, 4, 93, 24, 8);
    PlaceMm(Command9, 29, 93, 24, 8);
    PlaceMm(Command10, 54, 93, 24, 8);
    wire();
}

void InspectionLabelPanel::wire() {
    connect(Text9, &QLineEdit::returnPressed, this, [this] { Text9_KeyPress(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QPushButton::clicked, this, &QWidget::hide);
}

void InspectionLabelPanel::drawLabel(const QImage& symbol, const QString& codeLine, const QString& placeLine) {
    Label2->setText(codeLine);
    Label3->setText(placeLine);
    symbol_ = symbol;
    // Nobody can shorten a name here: a long one goes on shrinking.
    lines_ = output::PlaceInBox(codeLine + QLatin1Char('\n') + placeLine,
                                platform::NamedFont(QStringLiteral("宋体"), 9), kLinesRoom,
                                output::kSmallestPrintedPoints);
    surface_ = drawSurface(true);
    drawPreview(typedSizeOrNone().value_or(previewSize_));
}

QImage InspectionLabelPanel::drawSurface(bool withLines) const {
    const double pixelsPerTwip = double(kSurfaceDpi) / Twips::perInch;
    QImage drawn(qRound(kSurfaceWidth * pixelsPerTwip), qRound(kSurfaceHeight * pixelsPerTwip), QImage::Format_RGB32);
    drawn.setDotsPerMeterX(DotsPerMeter(kSurfaceDpi));
    drawn.setDotsPerMeterY(DotsPerMeter(kSurfaceDpi));
    drawn.fill(Qt::white);
    platform::PagePainter surface(&drawn);
    surface.setScaleMode(platform::ScaleMode::Twip);
    surface.paintPicture(symbol_, 0, 0, kSurfaceWidth, kSurfaceHeight - 400);
    if (withLines)
        output::PrintPlaced(surface, lines_);
    surface.endDoc();
    return drawn;
}

std::optional<double> InspectionLabelPanel::typedSizeOrNone() const { return LabelSizeOf(Text9->text()); }

std::optional<double> InspectionLabelPanel::typedSize() {
    const std::optional<double> size = typedSizeOrNone();
    if (!size) {
        platform::MsgBox::plain(QStringLiteral("请输入合法的二维码标签打印尺寸"));
        Text9->setFocus();
    }
    return size;
}

QImage InspectionLabelPanel::scaledLabel(double size, double dpi) const {
    const int side = qRound(size / 25.4 * dpi);
    QImage picture(side, side, QImage::Format_RGB32);
    picture.setDotsPerMeterX(DotsPerMeter(dpi));
    picture.setDotsPerMeterY(DotsPerMeter(dpi));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(0, 0, side, side), surface_);
    return picture;
}

void InspectionLabelPanel::drawPreview(double size) {
    previewSize_ = size;
    Picture3->resize(Pixels(size), Pixels(size));
    Picture3->setPixmap(QPixmap::fromImage(scaledLabel(size, Twips::dpiX())));
}

void InspectionLabelPanel::Text9_KeyPress() {
    const std::optional<double> size = typedSize();
    if (!size)
        return;
    SizeCaption->setText(QStringLiteral("×") + Text9->text().trimmed() + QStringLiteral("毫米"));
    Picture3->move(Pixels((kPanelWidth - *size) / 2), Picture3->y());
    drawPreview(*size);
}

void InspectionLabelPanel::Command11_Click() {
    const std::optional<double> size = typedSize();
    if (!size || surface_.isNull())
        return;
    drawPreview(*size);
    // At the surface's resolution, so that the pasted label prints sharp.
    platform::Shell::setClipboardImage(scaledLabel(*size, kSurfaceDpi));
}

void InspectionLabelPanel::Command9_Click() {
    const std::optional<double> size = typedSize();
    if (!size || surface_.isNull())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("设备二维码"));
    if (!platform::PrinterDialog::exec(printer, this))
        return;
    platform::PagePainter page(&printer);
    page.setScaleMode(platform::ScaleMode::Millimetre);
    page.paintPicture(drawSurface(false), 0, 0, *size, *size);
    // The lines as text, scaled as the surface is: they copy and search.
    const double across = *size / Twips::toMillimetres(kSurfaceWidth);
    const double down = *size / Twips::toMillimetres(kSurfaceHeight);
    QFont font = lines_.font;
    font.setPointSizeF(font.pointSizeF() * across);
    output::SetPrintFont(page, font);
    const double pitch = output::PrintedLineHeight(lines_.font);
    for (qsizetype i = 0; i < lines_.lines.size(); ++i)
        page.printAt(Twips::toMillimetres(lines_.left) * across, Twips::toMillimetres(lines_.top + i * pitch) * down,
                     lines_.lines[i]);
    page.endDoc();
}

}  // namespace equipment
