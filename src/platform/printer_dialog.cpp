#include "platform/printer_dialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {
PrinterDialogResponder& responder() {
    static PrinterDialogResponder r;
    return r;
}
}  // namespace

bool PrinterDialog::exec(QPrinter& printer, QWidget* parent) {
    if (responder())
        return responder()(printer);

    QPrintDialog dialog(&printer, parent ? parent : QApplication::activeWindow());
    // Offices without a printer nearby print to a PDF and send it on.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

void PrinterDialog::setResponder(PrinterDialogResponder r) { responder() = std::move(r); }

}  // namespace platform
