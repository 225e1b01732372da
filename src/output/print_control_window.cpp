/*
 * Runs a modal dialog in which the user picks a print format, a printer and an orientation, and
 * prints the caller's data in that format. PrintFor hands over the tag, the parameters and a place
 * for the outcome. The tag decides which formats are loaded; choosing one loads its elements and
 * prepares data_, and Command2_Click renders them through 打印. A failed preparation stays in
 * prepareError_ and blocks printing until a format is chosen or the list is loaded again. The
 * window deletes itself on closing, so the result leaves through outcome_.
 */
#include "output/print_control_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "app/child_window.h"
#include "app/main_window.h"
#include "app/prompts.h"
#include "db/query.h"
#include "output/print_renderer.h"
#include "platform/msg_box.h"
#include "platform/page_painter.h"
#include "platform/printer_dialog.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"

namespace output {

using platform::MsgBox;
using platform::Twips;

namespace {

// The QPointer turns null when the window is deleted, so defaultInstance then builds a new one.
QPointer<frm打印控制>& instance() {
    static QPointer<frm打印控制> w;
    return w;
}

// A tag containing this text makes a successful print mark its order as printed.
const QString kReception = QStringLiteral("报修接待");

// The orientation last chosen stays with the printer for the next print.
QPageLayout::Orientation& chosenOrientation() {
    static QPageLayout::Orientation orientation = QPageLayout::Portrait;
    return orientation;
}

}  // namespace

frm打印控制::frm打印控制(QWidget* parent)
    : app::ChildDialog(parent ? parent : app::MDIForm1::current(), app::Frame::Resizable),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("frm打印控制"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("打印控制"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QGridLayout(this);
    const char* captions[4] = {"打印机", "格式", "打印方向", "【注意事项】"};
    for (int i = 0; i < 4; ++i) {
        Label1[i] = app::named<QLabel>(this, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(captions[i]));
    }
    Text1 = app::named<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Command1 = app::NewButton(this, QStringLiteral("Command1"), QStringLiteral("打印机"));
    Combo1 = app::named<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Option1[0] = new QRadioButton(QStringLiteral("纵向"), this);
    Option1[1] = new QRadioButton(QStringLiteral("横向"), this);
    for (int i = 0; i < 2; ++i)
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    Command2 = app::NewButton(this, QStringLiteral("Command2"), QStringLiteral("打印"));
    Command3 = app::NewButton(this, QStringLiteral("Command3"), QStringLiteral("取消"));
    Text2 = app::named<QPlainTextEdit>(this, QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->setPlainText(QStringLiteral("设计本处的自定义格式，只有一个参数，参数名 “编号“。对应维修任务单的编号。\n"));
    Text2->setFixedHeight(Twips::toPixelsY(900));

    // Not shown: the box in which pictures are built.
    Picture12 = app::named<QLabel>(this, QStringLiteral("Picture12"));
    Picture12->hide();

    layout->addWidget(Label1[0], 0, 0);
    layout->addWidget(Text1, 0, 1, 1, 2);
    layout->addWidget(Command1, 0, 3);
    layout->addWidget(Label1[1], 1, 0);
    layout->addWidget(Combo1, 1, 1, 1, 3);
    layout->addWidget(Label1[2], 2, 0);
    layout->addWidget(Option1[0], 2, 1);
    layout->addWidget(Option1[1], 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    layout->addLayout(buttons, 3, 0, 1, 4);
    layout->addWidget(Label1[3], 4, 0, 1, 4);
    layout->addWidget(Text2, 5, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    // The height comes from the layout's size hint, so this has to follow the last widget added.
    setFixedSize(Twips::toPixelsX(6000), sizeHint().height());

    wire();

    // rect() must already have the final size for the window to land in the middle of the usable
    // screen area.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // defaultInstance drops the pointer it gets from new and reads instance(), so the window has
    // to register itself.
    instance() = this;
    Load();
}

void frm打印控制::wire() {
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
        // Clearing the box and adding its first item also change the current index; the flag keeps
        // these changes from loading a format while the list is being built.
        if (!filling_)
            Combo1_Click();
    });
    for (int i = 0; i < 2; ++i)
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
}

frm打印控制::~frm打印控制() = default;

frm打印控制* frm打印控制::defaultInstance() {
    if (!instance())
        new frm打印控制();
    return instance();
}

void frm打印控制::Form_Load() {
    // Set before showPrinter, which reads the orientation back from the printer and stores it as
    // the chosen one; in the other order the last choice would be lost.
    printer_->setPageOrientation(chosenOrientation());
    showPrinter();
}

void frm打印控制::showPrinter() {
    Text1->setText(printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()
                       ? printer_->outputFileName()
                       : printer_->printerName());
    const int index = printer_->pageLayout().orientation() == QPageLayout::Portrait ? 0 : 1;
    Option1[index]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly.
    Option1_Click(index);
}

void frm打印控制::Form_Activate() { 获取自定义打印格式(); }

void frm打印控制::showError(const db::DbError& error) { app::ShowSystemError(error); }

void frm打印控制::获取自定义打印格式() {
    filling_ = true;
    Combo1->clear();
    filling_ = false;
    // What an earlier load left is dropped before the first early return, so a tag without a blank
    // or a failed query leaves nothing to print.
    formats_.clear();
    elements_.clear();
    data_ = PrintData();
    prepareError_.reset();

    // The window name comes before the first blank, the department after it.
    const qsizetype blank = Tag.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return;
    platform::WaitCursor wait;
    // Only the first blank splits the tag: "A B C" gives the window "A" and the department "B C".
    auto formats = LoadPrintFormats(Tag.left(blank), Tag.mid(blank + 1));
    if (!formats) {
        showError(formats.error());
        return;
    }
    formats_ = *formats;
    filling_ = true;
    for (const PrintFormat& f : std::as_const(formats_))
        Combo1->addItem(f.格式名称);
    filling_ = false;
    if (!formats_.isEmpty()) {
        // The first addItem has already made index 0 current while signals were being ignored, so
        // this call changes nothing and Combo1_Click has to be called by hand.
        Combo1->setCurrentIndex(0);
        Combo1_Click();
    }
}

void frm打印控制::Combo1_Click() {
    const int index = Combo1->currentIndex();
    if (index < 0 || index >= formats_.size())
        return;
    // The elements come before the data, which is prepared from them. If they fail to load, the
    // data step is skipped and data_ may still belong to the previous format; the stored error
    // keeps it from being printed.
    prepareError_.reset();
    读取格式详细(formats_[index].ID.toInt());
    if (!prepareError_)
        数据处理(index);
}

void frm打印控制::读取格式详细(qint32 formatId) {
    elements_.clear();
    auto elements = LoadPrintElements(formatId);
    if (!elements) {
        prepareError_ = elements.error();
        showError(elements.error());
        return;
    }
    elements_ = *elements;
}

void frm打印控制::updateLayout() {
    const int index = Combo1->currentIndex();
    const PrintFormat format = index >= 0 && index < formats_.size() ? formats_[index] : PrintFormat();
    // The layout depends on the printable height of the printer's current paper and orientation,
    // so it goes stale when either changes. An index outside the list is laid out as a default
    // PrintFormat.
    layout_ = LayoutFor(format, printer_->pageLayout().paintRect(QPageLayout::Millimeter).height());
}

void frm打印控制::数据处理(qint32 index) {
    data_ = PrintData();
    if (index < 0 || index >= formats_.size())
        return;
    // PreparePrintData takes RowsPerPage, so the layout has to be current first.
    updateLayout();
    platform::WaitCursor wait;
    const db::Status status = PreparePrintData(formats_[index], elements_, parameters_, layout_.RowsPerPage, data_);
    if (!status) {
        prepareError_ = status.error();
        showError(status.error());
    }
}

void frm打印控制::显示图片(const QString& text, double width, double height) {
    // Millimetres are rounded to whole twips and then turned into screen pixels. The image stays
    // in picture12_, where the picture callback in 打印 picks it up.
    const QSize size(Twips::toPixelsX(qRound(Twips::fromMillimetres(width))),
                     Twips::toPixelsY(qRound(Twips::fromMillimetres(height))));
    picture12_ = PictureFromText(text, size, Qt::white);
    Picture12->setPixmap(QPixmap::fromImage(picture12_));
}

PrintOutcome frm打印控制::打印() {
    PrintOutcome outcome;
    // The paper may have changed since the format was chosen.
    updateLayout();
    // The page count was prepared for the earlier layout; another paper can hold a different
    // number of rows.
    data_.PageCount = PagesFor(data_.ListRows.size(), layout_.RowsPerPage);
    platform::PagePainter painter(printer_.get());
    RenderJob job{elements_, data_, layout_, painter, {}, {}, {}, {}};
    job.picture = [this](const QString& text, double width, double height) {
        显示图片(text, width, height);
        return picture12_;
    };
    job.table = [this](int element) { 表格打印(element); };
    ReadTables(job);
    // job_ points at a local variable and is valid only until it is reset below. The table
    // callback goes through 表格打印, which draws nothing while job_ is null.
    job_ = &job;
    RenderPages(job);
    painter.endDoc();
    job_ = nullptr;
    outcome.pages = painter.pageCount();
    outcome.printerFailed = painter.failed();
    outcome.errors = job.errors;
    return outcome;
}

void frm打印控制::表格打印(qint32 element) {
    // Tables are drawn only inside a print job.
    if (job_)
        PrintTable(*job_, element);
}

// Gives false only on a database error, after showing it; with no parameters there is no order to
// mark and the result is true.
bool frm打印控制::markOrderPrinted() {
    // The order number is the value of the caller's (last) parameter.
    if (parameters_.isEmpty())
        return true;
    const db::Result<int> changed = db::execute(QStringLiteral("UPDATE PG派工单 SET 打印任务单 = 1 WHERE 编号 = ?"),
                                                {ParameterValue(parameters_.last().value)});
    if (!changed) {
        showError(changed.error());
        return false;
    }
    return true;
}

void frm打印控制::Command1_Click() {
    // Cancelling the dialog keeps an earlier choice valid.
    if (platform::PrinterDialog::exec(*printer_, this))
        printerChosen_ = true;
    showPrinter();
}

// Closes the window after a print without errors, or when the format has no elements. A cancelled
// printer dialog, a printer failure, a failed table or a failed update leaves it open for another
// try.
void frm打印控制::Command2_Click() {
    const int index = Combo1->currentIndex();
    if (Combo1->currentText().isEmpty() || index < 0 || index >= formats_.size())
        return;
    if (prepareError_) {
        showError(*prepareError_);
        return;
    }
    if (elements_.isEmpty()) {
        close();  // nothing to print, so nothing is marked printed
        return;
    }
    // A PDF file needs its name and a paper printer its choice: ask unless 打印机 was used.
    if (!printerChosen_) {
        printer_->setDocName(formats_[index].格式名称);
        if (!platform::PrinterDialog::exec(*printer_, this))
            return;
        showPrinter();
    }
    PrintOutcome outcome;
    {
        platform::WaitCursor wait;
        outcome = 打印();
    }
    // Stored before the failure branches, so the caller learns of a failed print even if the user
    // then cancels. A further attempt overwrites it.
    if (outcome_)
        *outcome_ = outcome;
    if (outcome.printerFailed) {
        // Makes the next press ask for a printer again instead of reusing the one that failed.
        printerChosen_ = false;
        showError({QStringLiteral("-1"), QStringLiteral("打印机无法开始打印")});
        return;
    }
    if (!outcome.errors.isEmpty()) {
        // The pages went out without the failed table's rows: not counted as printed.
        showError(outcome.errors.first());
        return;
    }
    // The update comes last and only when pages went out. If it fails, the window stays open
    // although the paper is printed.
    if (outcome.pages > 0 && Tag.contains(kReception) && !markOrderPrinted())
        return;
    close();
}

void frm打印控制::Command3_Click() { close(); }

void frm打印控制::Option1_Click(int index) {
    // Lives outside the window, so the next dialog starts with this orientation. The layout is not
    // redone here; 打印 does that before rendering.
    chosenOrientation() = index == 0 ? QPageLayout::Portrait : QPageLayout::Landscape;
    printer_->setPageOrientation(chosenOrientation());
}

PrintOutcome frm打印控制::PrintFor(const QString& tag, const QList<PrintParameter>& parameters) {
    PrintOutcome outcome;
    QPointer<frm打印控制> w = defaultInstance();
    w->Tag = tag;
    w->parameters_ = parameters;
    w->outcome_ = &outcome;
    w->exec();  // deletes the window when it closes
    // outcome is a local variable, so a window that outlives exec must not keep its address.
    if (w)
        w->outcome_ = nullptr;
    return outcome;
}

PrintOutcome PrintWithCustomFormat(const QString& windowName, const QString& deptCode,
                                   const QList<PrintParameter>& parameters) {
    // windowName must hold no blank itself, because the tag is split again at its first one.
    return frm打印控制::PrintFor(windowName + QLatin1Char(' ') + deptCode, parameters);
}

db::Result<bool> HasCustomFormat(const QString& windowName, const QString& deptCode) {
    auto formats = LoadPrintFormats(windowName, deptCode);
    // The error is passed on, so that a failed query is not taken for a window without formats.
    if (!formats)
        return formats.error();
    return !formats->isEmpty();
}

}  // namespace output
