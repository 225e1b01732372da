/*
 * Shows a database error's own message in a box with just an OK button.
 */
#include "app/error_box.h"

#include "platform/msg_box.h"

namespace app {

void ShowSystemError(const db::DbError& error) {
    platform::MsgBox::show(error.message(), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                           QStringLiteral("系统提示"));
}

}  // namespace app
