// The count chart window's bar chart of one row, its preview and printing.
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/page_painter.h"
#include "platform/printer_dialog.h"
#include "platform/twips.h"
#include "repair/statistics/bar_chart.h"
#include "repair/statistics/count_chart_window.h"

namespace repair {

using app::named;
using platform::Twips;

namespace {

const QString kChartTitle = QStringLiteral("维修统计直方图");

// Keeps a table's horizontal scrolling while its current cell moves: the
// offices stay in sight where the user saw them.
class KeepScrolled {
public:
    // Reads the scroll position on construction and writes it back when the guard leaves its
    // scope, so it has to be declared before the calls that move the current cell. The table is
    // not owned and must outlive the guard. Copying is deleted because a second object would write
    // the position back again.
    explicit KeepScrolled(platform::FlexGrid* table) : bar_(table->horizontalScrollBar()), value_(bar_->value()) {}
    ~KeepScrolled() { bar_->setValue(value_); }
    KeepScrolled(const KeepScrolled&) = delete;
    KeepScrolled& operator=(const KeepScrolled&) = delete;

private:
    QScrollBar* bar_;
    int value_;
};

}  // namespace

void frm维修统计直方图::buildPreview() {
    Picture8 = app::FloatingPanel(this, QStringLiteral("Picture8"));
    Picture8->setFixedSize(Twips::toPixelsX(12600), Twips::toPixelsY(8805));
    QPalette grey = Picture8->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    Picture8->setPalette(grey);
    Label1[11] = named<QLabel>(Picture8, QStringLiteral("Label1(11)"), QStringLiteral("打印预览"));
    QWidget* titleRow = app::PanelTitleRow(Picture8, Label1[11]);
    Image1[1] = app::AddTitleButton(titleRow, QStringLiteral("Image1(1)"));
    Label1[12] = named<QLabel>(Picture8, QStringLiteral("Label1(12)"), kChartTitle);
    QFont title = platform::NamedFont(QStringLiteral("微软雅黑"), 12);
    title.setBold(true);
    Label1[12]->setFont(title);
    QPalette red = Label1[12]->palette();
    red.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Label1[12]->setPalette(red);
    Picture9 = named<ChartCanvas>(Picture8, QStringLiteral("Picture9"));
    Picture9->setFixedSize(Twips::toPixelsX(12300), Twips::toPixelsY(7245));
    Command6 = app::NewButton(Picture8, QStringLiteral("Command6"), QStringLiteral("打印"));
    Command5 = app::NewButton(Picture8, QStringLiteral("Command5"), QStringLiteral("关闭"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command6);
    buttons->addWidget(Command5);
    // Command6_Click reads the places this layout gives the title and the canvas, so a changed
    // margin or order here moves them on the printed page too.
    auto* layout = new QVBoxLayout(Picture8);
    layout->setContentsMargins(Twips::toPixelsX(120) - 2, 2, 2, 2);
    layout->addWidget(titleRow);
    layout->addWidget(Label1[12], 0, Qt::AlignHCenter);
    layout->addWidget(Picture9);
    layout->addLayout(buttons);
    previewDrag_ = new platform::DraggablePanel(Picture8, titleRow);
}

// Columns 0 and 1 hold the row number and the office name, so the counts start at column 2. The
// repair:: prefix is needed because the member ChartMaximum hides the free function of that name.
// The result stays in the member for DrawBarChart, and 0 tells the callers that there is nothing
// to draw.
void frm维修统计直方图::RowMaximum(int row) {
    QStringList cells;
    for (int c = 2; c < MSFlexGrid1->cols(); ++c)
        cells << MSFlexGrid1->textMatrix(row, c);
    ChartMaximum = repair::ChartMaximum(cells);
}

// Expects RowMaximum to have run for the same row, because the scale comes from ChartMaximum and
// not from the cells gathered here. Headings, cells and colours are appended together, so index 0
// of the three lists is table column 2.
void frm维修统计直方图::DrawBarChart(ChartCanvas* canvas, int row) {
    ChartRow chartRow;
    const int cols = MSFlexGrid1->cols();
    for (int c = 2; c < cols; ++c) {
        chartRow.headings << MSFlexGrid1->textMatrix(0, c);
        chartRow.cells << MSFlexGrid1->textMatrix(row, c);
        chartRow.colours << MSFlexGrid1->cellBackColor(row, c);
    }
    canvas->setPicture(
        repair::DrawBarChart(chartRow, ChartMaximum, canvas->twipWidth(), canvas->twipHeight(), canvas->fontMetrics()));
    Label4->setText(MSFlexGrid1->textMatrix(row, 1));
    Label4->show();
    // Making the last column current can scroll the table sideways; the guard is destroyed after
    // both calls and undoes that.
    const KeepScrolled keep(MSFlexGrid1);
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(cols - 1);
}

void frm维修统计直方图::MSFlexGrid1_Click() {
    if (MSFlexGrid1->rows() <= 1)
        return;
    Picture8->hide();
    const int row = MSFlexGrid1->row();
    RowMaximum(row);
    if (ChartMaximum == 0) {
        app::Inform(kNoChartData);
        return;
    }
    DrawBarChart(Picture6, row);
    // DrawBarChart leaves the last column current, so the selection from column 0 to the last is
    // set after it, to mark the row as a whole.
    const KeepScrolled keep(MSFlexGrid1);
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
}

void frm维修统计直方图::Command2_Click() {
    if (MSFlexGrid1->rows() <= 1 || Picture8->isVisible())
        return;
    // Centres the panel at every opening, as it may have been dragged. A window 1000 pixels wide
    // and a panel of 840 give x = 80.
    Picture8->move((width() - Picture8->width()) / 2, (height() - Picture8->height()) / 2);
    const int row = MSFlexGrid1->row();
    Label1[12]->setText(QStringLiteral("【") + MSFlexGrid1->textMatrix(row, 1) + QStringLiteral("】") + kChartTitle);
    RowMaximum(row);
    if (ChartMaximum == 0) {
        app::Inform(kNoChartData);
        return;
    }
    Picture8->show();
    Picture8->raise();
    DrawBarChart(Picture9, row);
}

void frm维修统计直方图::Command6_Click() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Label1[12]->text());
    // The chart is wider than high: landscape unless the user turns the paper.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!platform::PrinterDialog::exec(printer, this))
        return;
    platform::PagePainter page(&printer);
    // The scale mode is set before the widths and positions below, which are in twips, and the
    // font before textWidth measures the title.
    page.setScaleMode(platform::ScaleMode::Twip);
    const QFont& titleFont = Label1[12]->font();
    page.setFontName(QStringLiteral("微软雅黑"));
    page.setFontSize(titleFont.pointSizeF());
    page.setFontBold(titleFont.bold());
    const QString title = Label1[12]->text();
    page.printAt((page.scaleWidth() - page.textWidth(title)) / 2, Twips::fromPixelsY(Label1[12]->y()), title);
    const double width = Picture9->twipWidth();
    // Centres the chart and then shifts it 200 twips to the right: a page 15000 twips wide and a
    // chart of 12300 give 1350 + 200 = 1550.
    page.paintPicture(Picture9->image(4), (page.scaleWidth() - width) / 2 + 200, Twips::fromPixelsY(Picture9->y()),
                      width, Picture9->twipHeight());
    page.endDoc();
}

}  // namespace repair
