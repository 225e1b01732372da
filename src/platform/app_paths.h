#pragma once
// Where the program finds what ships with it and where it writes its files.
// The program folder may be read-only (installed under /usr or Program Files),
// so pictures, attachments and documents always go to the per-user work folder.
#include <QString>

namespace platform {

class AppPaths {
public:
    // The folder of what ships with the program (background picture, templates).
    static QString programFolder();
    // Per-user writable folder for every file the program writes; created on first use.
    static QString workFolder();
    // workFolder()/Temp, created on first use.
    static QString tempFolder();

    // Tests point the folders elsewhere; an empty path returns to the default.
    static void setProgramFolder(const QString& folder);
    static void setWorkFolder(const QString& folder);

    // Reduces a name from the database or the user to a plain file name: the
    // part after the last "/" or "\", without control characters, with
    // <>:"|?* replaced by "_", without leading blanks or trailing dots and
    // blanks, a "_" before device names (CON, NUL, COM1, …), at most 255 UTF-8
    // bytes. Empty when nothing usable is left ("", ".", "..", "a/").
    static QString plainFileName(const QString& name);
    // `folder`/plainFileName(name), always a direct child of `folder`; empty
    // when the name is refused or a link there leads out of the folder.
    static QString fileInFolder(const QString& folder, const QString& name);
};

}  // namespace platform
