#pragma once
// Opening files and addresses with the program the desktop associates with
// them, starting other programs, and the clipboard. Tests replace opening and
// starting with a responder, so that no browser or viewer is ever launched.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QImage;

namespace platform {

enum class ShellAction { Open, StartProgram };

struct ShellRecord {
    ShellAction action = ShellAction::Open;
    QUrl url;               // Open: what would be opened
    QString program;        // StartProgram
    QStringList arguments;  // StartProgram
};

// Acts in place of the desktop (tests); returns whether it "worked".
using ShellResponder = std::function<bool(const ShellRecord&)>;

class Shell {
public:
    // Opens a local file (absolute or relative to the current folder) or an
    // address ("http://…", "mailto:…", "www.…"). False when the text is blank,
    // the local file does not exist, or nothing could open it: also a file of
    // a type no program on the desktop takes.
    static bool open(const QString& fileOrUrl);
    // Starts `program` detached from this one; false when it could not be started.
    static bool startProgram(const QString& program, const QStringList& arguments = QStringList());

    // What open() hands to the desktop: a file URL for a local path, the address
    // otherwise; an invalid URL for a blank text.
    static QUrl urlFor(const QString& fileOrUrl);

    static void setClipboardText(const QString& text);
    static QString clipboardText();
    static void setClipboardImage(const QImage& image);
    static QImage clipboardImage();

    // Installs a responder that replaces open() and startProgram(); an empty one restores them.
    static void setResponder(ShellResponder responder);
};

}  // namespace platform
