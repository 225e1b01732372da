#pragma once
// The way from a window that asks for an administrative document to the
// document-drafts window, which lives in a library the asking windows cannot
// include. The program installs the drafts window's side at start-up; the
// asking window sets the mode, shows the window, adds files it already has
// and hears at the closing what it should keep of the document.
#include <QString>
#include <functional>

namespace app {

// What the drafts window hands back when it closes after a document was
// numbered in a drafting for its asker: the number, and the caption and mark
// the asker shows ("OK" when the document was sent).
struct DraftHandBack {
    QString number;
    QString caption;
    QString tag;
};

using DraftHandBackReceiver = std::function<void(const DraftHandBack&)>;

struct DraftWindowSide {
    // Sets the drafts window's mode (loading it first when it is closed),
    // shows it and brings it to the front; `receiver` hears its closing.
    std::function<void(const QString& mode, DraftHandBackReceiver receiver)> open;
    // Appends a new local file to the window's attachment list.
    std::function<void(const QString& path)> addNewFile;
};

class DocumentDraftLink {
public:
    static void install(DraftWindowSide side);
    static bool installed();
    // False when no drafts window is installed.
    static bool open(const QString& mode, DraftHandBackReceiver receiver);
    static void addNewFile(const QString& path);
};

}  // namespace app
