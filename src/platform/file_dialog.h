#pragma once
// Open, save and folder dialogs. Every file dialog of the program goes through
// here so that tests can answer with a path (or cancel) and see what was asked.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform {

enum class FileDialogKind { Open, Save, Directory };

struct FileDialogRecord {
    FileDialogKind kind = FileDialogKind::Open;
    QString caption;
    QString dir;
    QString filter;                // empty for a folder dialog
    bool confirmOverwrite = true;  // Save: ask before an existing file is chosen
    bool several = false;          // Open: several files may be chosen
};

// Answers in place of the user (tests): the chosen path, or empty for Cancel;
// several paths of an open dialog for several files one a line.
using FileDialogResponder = std::function<QString(const FileDialogRecord&)>;

class FileDialog {
public:
    // Each returns the chosen path, or an empty string when the user cancelled.
    // `filter` uses Qt's form: "Excel (*.xlsx);;All files (*)".
    static QString getOpenFileName(QWidget* parent = nullptr, const QString& caption = QString(),
                                   const QString& dir = QString(), const QString& filter = QString());
    // Several files: their full paths in the order chosen; empty on Cancel.
    static QStringList getOpenFileNames(QWidget* parent = nullptr, const QString& caption = QString(),
                                        const QString& dir = QString(), const QString& filter = QString());
    // `confirmOverwrite` false: choosing an existing file is fine (an export
    // that adds a sheet to a workbook the user already has).
    static QString getSaveFileName(QWidget* parent = nullptr, const QString& caption = QString(),
                                   const QString& dir = QString(), const QString& filter = QString(),
                                   bool confirmOverwrite = true);
    static QString getExistingDirectory(QWidget* parent = nullptr, const QString& caption = QString(),
                                        const QString& dir = QString());

    // The save dialog of an export: it starts in exportFolder() offering
    // `name` (none when empty), and the folder of the file chosen is where the
    // next export starts.
    static QString getExportFileName(QWidget* parent, const QString& name, const QString& filter,
                                     bool confirmOverwrite = true);
    // Where exports start: the folder last chosen for one in this session,
    // else the user's documents folder (the home folder without one). Never
    // the program's work folder: it holds the embedded database.
    static QString exportFolder();
    // Sets the folder the next export starts in; empty forgets the last one.
    static void setExportFolder(const QString& folder);

    // Installs a responder that replaces the real dialogs; an empty one restores them.
    static void setResponder(FileDialogResponder responder);
};

}  // namespace platform
