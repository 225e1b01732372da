#pragma once
// Replaces the real file and print dialogs for the length of a test: every
// dialog is recorded and answered from a script, in order; a dialog nobody
// expected fails the test and is cancelled.
#include <gtest/gtest.h>

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <optional>

#include "platform/file_dialog.h"
#include "platform/font_dialog.h"

class QPrinter;

namespace testsupport {

struct PrinterDialogRecord {
    QString documentName;  // QPrinter::docName() when the dialog was shown
};

// What the user sets in the print dialog besides the file; nothing given
// leaves the printer's own setting.
struct PrintSetup {
    std::optional<QPageLayout::Orientation> orientation;
    std::optional<QMarginsF> marginsMm;
};

class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next dialog must be an open / save / folder dialog; it answers
    // `path`. An empty path is the Cancel button.
    ScriptedDialogs& expectOpen(const QString& path);
    ScriptedDialogs& expectSave(const QString& path);
    ScriptedDialogs& expectDirectory(const QString& path);
    // The next dialog must be the print dialog; the user picks "print to file"
    // with `pdfPath` and `setup`, or cancels. A cancel may follow a setup made
    // in the dialog (a file, an orientation), which the printer keeps.
    ScriptedDialogs& expectPrintToPdf(const QString& pdfPath, const PrintSetup& setup = {});
    ScriptedDialogs& expectPrintCancel(const QString& pdfPath = QString(), const PrintSetup& setup = {});

    // The next dialog must be the font dialog; the user picks `chosen`, or
    // cancels when it holds nothing.
    ScriptedDialogs& expectFont(const std::optional<QFont>& chosen);

    // Every dialog shown so far, in order, per kind.
    const QList<platform::FileDialogRecord>& fileDialogs() const { return fileDialogs_; }
    const QList<PrinterDialogRecord>& printerDialogs() const { return printerDialogs_; }
    // The fonts the font dialogs opened with.
    const QList<platform::FontChoice>& fontDialogs() const { return fontDialogs_; }
    // True when every expected dialog has been shown.
    bool done() const { return script_.isEmpty(); }

private:
    enum class Kind { Open, Save, Directory, Print, Font };
    struct Step {
        Kind kind = Kind::Open;
        QString path;
        bool accept = false;  // print dialog only
        PrintSetup setup{};   // print dialog only
    };
    QString answerFile(const platform::FileDialogRecord& record);
    bool answerPrinter(QPrinter& printer);
    bool nextStep(Kind kind, const QString& shown, Step* step);

    QList<Step> script_;
    QList<platform::FileDialogRecord> fileDialogs_;
    QList<PrinterDialogRecord> printerDialogs_;
    std::optional<platform::FontChoice> answerFont(const platform::FontChoice& initial);
    QList<std::optional<platform::FontChoice>> fontAnswers_;
    QList<platform::FontChoice> fontDialogs_;
};

}  // namespace testsupport
