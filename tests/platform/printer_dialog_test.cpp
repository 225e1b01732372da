/*
 * Runs the print dialog with scripted answers and once for real. A ScriptedDialogs object has to
 * exist, with its answers queued, before PrinterDialog::exec is called. The last test creates
 * none, so a real Qt dialog opens and a timer has to close it.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/printer_dialog.h"
#include "support/scripted_dialogs.h"

using platform::PrinterDialog;
using testsupport::ScriptedDialogs;

namespace {

// Qt writes a CJK glyph's text as the lowest code point that shares it, which
// for 水, 一, 人 … is the Kangxi radical; NFKC folds those back.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // A program that does not start, takes over 30 seconds or exits with an error yields ordinary
    // text, which the caller's check then shows in its failure message.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

TEST(PrinterDialog, AcceptedScriptPrintsChineseTextToPdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("报修单.pdf"));
    ScriptedDialogs dialogs;
    dialogs.expectPrintToPdf(pdf);

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("报修单"));
    ASSERT_TRUE(PrinterDialog::exec(printer));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), pdf);
    {
        // The painter has a block of its own because its destructor ends the painting, and the PDF
        // must be finished before it is read below.
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        // Latin text shaped with the CJK font loses its digits in the PDF's text layer.
        QFont font;
        font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
        font.setPointSize(14);
        painter.setFont(font);
        painter.drawText(QPointF(200, 400), QStringLiteral("3号楼厨房水管漏水 报修单号 R2019-0001"));
    }
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("3号楼厨房水管漏水 报修单号 R2019-0001")))
        << pdfText(pdf).toStdString();

    ASSERT_EQ(dialogs.printerDialogs().size(), 1);
    EXPECT_EQ(dialogs.printerDialogs().at(0).documentName, QStringLiteral("报修单"));
}

TEST(PrinterDialog, CancelledScriptLeavesThePrinterAlone) {
    ScriptedDialogs dialogs;
    dialogs.expectPrintCancel();
    QPrinter printer;
    // The starting format is read, not assumed, because Qt chooses it by whether a default printer
    // exists.
    const QPrinter::OutputFormat format = printer.outputFormat();
    EXPECT_FALSE(PrinterDialog::exec(printer));
    EXPECT_EQ(printer.outputFormat(), format);
    EXPECT_EQ(printer.outputFileName(), QString());
}

TEST(PrinterDialog, UnexpectedPrintDialogFailsAndCancels) {
    // The macro passes only if the statement produces exactly one non-fatal failure containing the
    // given text. The script lives inside the statement, so a failure reported on its destruction
    // would count too.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            QPrinter printer;
            printer.setDocName(QStringLiteral("合同"));
            EXPECT_FALSE(PrinterDialog::exec(printer));
        },
        "unexpected print dialog: 合同");
    // An answer queued for another kind of dialog must not be used: the print is cancelled and the
    // message names what was expected.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectSave(QStringLiteral("/tmp/x.pdf"));
            QPrinter printer;
            EXPECT_FALSE(PrinterDialog::exec(printer));
        },
        "expected: save dialog");
}

// The real dialog must offer printing to a file as well as paper printers.
TEST(PrinterDialog, RealDialogOffersPrintToFile) {
    bool seen = false;
    bool printToFile = false;
    // The call to exec blocks until the dialog closes, so the timer is set beforehand and fires
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        printToFile = dialog->testOption(QAbstractPrintDialog::PrintToFile);
        dialog->reject();
    });
    QPrinter printer;
    EXPECT_FALSE(PrinterDialog::exec(printer));
    // This tells a dialog that was never found from one that lacks the option, since both leave
    // printToFile false.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(printToFile);
}

}  // namespace
