/*
 * Keeps the installed callbacks in one static object and forwards calls to them.
 */
#include "app/document_draft_link.h"

#include <utility>

namespace app {

namespace {
// Created on first use, so it is ready however early install() runs; until then its callbacks are
// empty.
DraftWindowSide& Side() {
    static DraftWindowSide side;
    return side;
}
}  // namespace

void DocumentDraftLink::install(DraftWindowSide side) { Side() = std::move(side); }

bool DocumentDraftLink::installed() { return bool(Side().open); }

bool DocumentDraftLink::open(const QString& mode, DraftHandBackReceiver receiver) {
    if (!Side().open)
        return false;
    Side().open(mode, std::move(receiver));
    return true;
}

void DocumentDraftLink::addNewFile(const QString& path) {
    if (Side().addNewFile)
        Side().addNewFile(path);
}

}  // namespace app
