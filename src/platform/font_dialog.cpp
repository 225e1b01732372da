#include "platform/font_dialog.h"

#include <QApplication>
#include <QFontDialog>

namespace platform {

namespace {
FontDialogResponder& responder() {
    static FontDialogResponder r;
    return r;
}
}  // namespace

std::optional<QFont> FontDialog::getFont(const QFont& initial, QWidget* parent) {
    if (responder())
        return responder()(initial);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent ? parent : QApplication::activeWindow(), QString());
    if (!ok)
        return std::nullopt;
    return chosen;
}

void FontDialog::setResponder(FontDialogResponder responder_) { responder() = std::move(responder_); }

}  // namespace platform
