/*
 * Turns each kind of file dialog into a record and has one function answer it, either through the
 * installed responder or with the matching Qt dialog. The responder and the last export folder are
 * function-local statics, shared by all callers for the life of the program. Export dialogs add a
 * remembered starting folder to the plain save dialog.
 */
#include "platform/file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
FileDialogResponder& responder() {
    static FileDialogResponder r;
    return r;
}

QString& lastExportFolder() {
    static QString folder;
    return folder;
}

// A dialog without a parent would open behind the main window on some desktops.
QWidget* ownerOr(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }

// Answers with a single string for all kinds, so several chosen files travel joined by line breaks
// and getOpenFileNames() splits them again. An empty string means Cancel.
QString ask(QWidget* parent, const FileDialogRecord& record) {
    if (responder())
        return responder()(record);
    switch (record.kind) {
    case FileDialogKind::Open:
        if (record.several)
            return QFileDialog::getOpenFileNames(ownerOr(parent), record.caption, record.dir, record.filter)
                .join(u'\n');
        return QFileDialog::getOpenFileName(ownerOr(parent), record.caption, record.dir, record.filter);
    case FileDialogKind::Save:
        // The null argument is the selected filter, which is not asked for.
        return QFileDialog::getSaveFileName(
            ownerOr(parent), record.caption, record.dir, record.filter, nullptr,
            record.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
    case FileDialogKind::Directory:
        return QFileDialog::getExistingDirectory(ownerOr(parent), record.caption, record.dir);
    }
    return QString();
}
}  // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) {
    // The members left out keep their defaults, so `several` stays false.
    return ask(parent, {FileDialogKind::Open, caption, dir, filter});
}

QStringList FileDialog::getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter) {
    FileDialogRecord record{FileDialogKind::Open, caption, dir, filter};
    record.several = true;
    // Skipping empty parts makes Cancel an empty list; a plain split would give a list with one
    // empty string.
    return ask(parent, record).split(u'\n', Qt::SkipEmptyParts);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                    bool confirmOverwrite) {
    return ask(parent, {FileDialogKind::Save, caption, dir, filter, confirmOverwrite});
}

QString FileDialog::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) {
    return ask(parent, {FileDialogKind::Directory, caption, dir, QString()});
}

QString FileDialog::getExportFileName(QWidget* parent, const QString& name, const QString& filter,
                                      bool confirmOverwrite) {
    const QString folder = exportFolder();
    // For the folder /home/u/out and the name a.xlsx the dialog offers /home/u/out/a.xlsx. An
    // absolute name is kept as it is, since filePath() does not put the folder before it.
    const QString path = ask(parent, {FileDialogKind::Save, QString(),
                                      name.isEmpty() ? folder : QDir(folder).filePath(name), filter, confirmOverwrite});
    // Cancel leaves the remembered folder alone. A responder's path is remembered like a user's.
    if (!path.isEmpty())
        lastExportFolder() = QFileInfo(path).absolutePath();
    return path;
}

QString FileDialog::exportFolder() {
    // The folder may have been deleted or unmounted since it was stored, so it is checked at each
    // call. It stays stored, and is used again once it is back.
    if (!lastExportFolder().isEmpty() && QFileInfo(lastExportFolder()).isDir())
        return lastExportFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Nothing is checked here; exportFolder() passes over a folder that does not exist.
void FileDialog::setExportFolder(const QString& folder) { lastExportFolder() = folder; }

void FileDialog::setResponder(FileDialogResponder r) { responder() = std::move(r); }

}  // namespace platform
