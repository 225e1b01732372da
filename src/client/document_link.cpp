/*
 * Connects the draft link's two callbacks to the single drafts window. Opening prepares the window
 * fully before showing it; adding a file reaches only a window that is already open.
 */
#include "client/document_link.h"

#include <utility>

#include "app/document_draft_link.h"
#include "app/window_registry.h"
#include "documents/drafts/drafts_window.h"

namespace client {

void InstallDocumentLink() {
    using Drafts = documents::frmXZ文件草稿箱New;
    app::DraftWindowSide side;
    side.open = [](const QString& mode, app::DraftHandBackReceiver receiver) {
        // A closed window is loaded before it takes the mode.
        Drafts* w = app::defaultInstance<Drafts>();
        // Null when there is no main window to hold the drafts window; the receiver is then
        // dropped uncalled.
        if (!w)
            return;
        w->Load();
        w->setMode(mode);
        w->setHandBack(std::move(receiver));
        app::showDefault<Drafts>();
    };
    side.addNewFile = [](const QString& path) {
        // Tested first because defaultInstance would otherwise create a hidden window just to take
        // the row.
        if (app::isLoaded<Drafts>())
            app::defaultInstance<Drafts>()->AddNewFileRow(path);
    };
    app::DocumentDraftLink::install(std::move(side));
}

}  // namespace client
