#pragma once
// The print dialog. Every "choose a printer" of the program goes through here
// so that tests can accept it (printing to a PDF file) or cancel it.
#include <functional>

class QPrinter;
class QWidget;

namespace platform {

// Answers in place of the user (tests): sets up `printer` as the user would
// (for instance PDF output to a file) and returns true to print, false to cancel.
using PrinterDialogResponder = std::function<bool(QPrinter& printer)>;

class PrinterDialog {
public:
    // Shows the print dialog for `printer`; true when the user chose to print.
    // Besides the paper printers the dialog offers printing to a PDF file.
    static bool exec(QPrinter& printer, QWidget* parent = nullptr);

    // Installs a responder that replaces the real dialog; an empty one restores it.
    static void setResponder(PrinterDialogResponder responder);
};

}  // namespace platform
