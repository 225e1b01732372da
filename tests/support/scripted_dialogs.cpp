/*
 * Answers file, print and font dialogs from one shared queue of steps, so their order counts
 * across kinds and not just within one. The constructor installs a responder per dialog family,
 * each holding this object's address, and the destructor takes them out again. The expect calls
 * append steps; each dialog shown is recorded first, then nextStep() takes the front step and the
 * answer is built from it.
 */
#include "support/scripted_dialogs.h"

#include <QPrinter>

#include "platform/printer_dialog.h"

namespace testsupport {

using platform::FileDialog;
using platform::FileDialogKind;
using platform::FileDialogRecord;
using platform::PrinterDialog;

namespace {
// Indexed by the value of Kind, so the names must stay in the order of that enum: Print is 3 and
// gives "print dialog". A new Kind needs its name at the same position, or the read runs past the
// array.
const char* nameOf(int kind) {
    static const char* const names[] = {"open dialog", "save dialog", "folder dialog", "print dialog", "font dialog"};
    return names[kind];
}
}  // namespace

ScriptedDialogs::ScriptedDialogs() {
    FileDialog::setResponder([this](const FileDialogRecord& r) { return answerFile(r); });
    PrinterDialog::setResponder([this](QPrinter& p) { return answerPrinter(p); });
    platform::FontDialog::setResponder([this](const platform::FontChoice& initial) { return answerFont(initial); });
}

ScriptedDialogs::~ScriptedDialogs() {
    FileDialog::setResponder({});
    PrinterDialog::setResponder({});
    platform::FontDialog::setResponder({});
    // A step still queued here was never asked for, which fails the test even when every dialog
    // shown was answered.
    for (const Step& s : script_)
        ADD_FAILURE() << "expected " << nameOf(int(s.kind)) << " never shown (answer: " << s.path.toStdString() << ")";
}

ScriptedDialogs& ScriptedDialogs::expectOpen(const QString& path) {
    script_.append({Kind::Open, path, false, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectSave(const QString& path) {
    script_.append({Kind::Save, path, false, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectDirectory(const QString& path) {
    script_.append({Kind::Directory, path, false, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPrintToPdf(const QString& pdfPath, const PrintSetup& setup) {
    script_.append({Kind::Print, pdfPath, true, setup});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPrintCancel(const QString& pdfPath, const PrintSetup& setup) {
    script_.append({Kind::Print, pdfPath, false, setup});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFont(const std::optional<QFont>& chosen) {
    script_.append({Kind::Font, chosen ? chosen->family() : QString(), chosen.has_value(), {}});
    // The answer itself waits in a second queue, because a Step has no room for a font. Each Font
    // step adds exactly one entry here, an empty one for a cancel.
    fontAnswers_.append(chosen ? std::optional<platform::FontChoice>(*chosen) : std::nullopt);
    return *this;
}

std::optional<platform::FontChoice> ScriptedDialogs::answerFont(const platform::FontChoice& initial) {
    fontDialogs_.append(initial);
    Step step;
    if (!nextStep(Kind::Font, initial.family.value_or(QString()), &step))
        return std::nullopt;
    // Reached only when the step taken was a Font one, and expectFont() queued an answer with it,
    // so the list cannot be empty here.
    return fontAnswers_.takeFirst();
}

bool ScriptedDialogs::nextStep(Kind kind, const QString& shown, Step* step) {
    if (script_.isEmpty()) {
        ADD_FAILURE() << "unexpected " << nameOf(int(kind)) << ": " << shown.toStdString();
        return false;
    }
    *step = script_.takeFirst();
    // The step is already off the queue when the kinds are compared. With Save then Print queued,
    // an open dialog fails against Save, and the next dialog is compared with Print.
    if (step->kind != kind) {
        ADD_FAILURE() << nameOf(int(kind)) << " shown: " << shown.toStdString()
                      << "\n            expected: " << nameOf(int(step->kind));
        return false;
    }
    return true;
}

QString ScriptedDialogs::answerFile(const FileDialogRecord& record) {
    fileDialogs_.append(record);
    const Kind kind = record.kind == FileDialogKind::Open   ? Kind::Open
                      : record.kind == FileDialogKind::Save ? Kind::Save
                                                            : Kind::Directory;
    Step step;
    // A failed step gives the empty path, the same answer as a scripted Cancel.
    return nextStep(kind, record.caption, &step) ? step.path : QString();
}

bool ScriptedDialogs::answerPrinter(QPrinter& printer) {
    printerDialogs_.append({printer.docName()});
    Step step;
    if (!nextStep(Kind::Print, printer.docName(), &step))
        return false;
    // The printer is changed before the accept flag is returned, so a cancelled dialog leaves its
    // file and page setup behind. An empty path keeps the printer's output as it was.
    if (!step.path.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(step.path);
    }
    if (step.setup.orientation)
        printer.setPageOrientation(*step.setup.orientation);
    if (step.setup.marginsMm)
        printer.setPageMargins(*step.setup.marginsMm, QPageLayout::Millimeter);
    return step.accept;
}

}  // namespace testsupport
