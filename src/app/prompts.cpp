/*
 * Words a database error's number and description in the few forms the program's windows use and
 * hands the text to an information box. Inform and Prompt differ in their title alone, and the
 * error boxes titled kPromptTitle go through Inform.
 */
#include "app/prompts.h"

#include "platform/msg_box.h"

namespace app {

using platform::MsgBox;

void Inform(const QString& text) { MsgBox::information(text, kPromptTitle); }

void Prompt(const QString& text) { MsgBox::information(text, QStringLiteral("提示")); }

// The wording comes from DbError::message(); the boxes below join the number and the description
// on their own, so a change there does not reach them.
void ShowSystemError(const db::DbError& error) { Inform(error.message()); }

void ShowSystemErrorNoBlank(const db::DbError& error) {
    Inform(QStringLiteral("错误号:") + error.number + QStringLiteral(" 错误描述: ") + error.description);
}

void ShowErrorLines(const db::DbError& error, const QString& title) {
    MsgBox::information(QStringLiteral("错误号：") + error.number + QStringLiteral("\n错误描述：") + error.description,
                        title);
}

void ShowErrorRunTogether(const db::DbError& error) {
    Inform(QStringLiteral("错误号：") + error.number + QStringLiteral("错误描述：") + error.description);
}

void ShowErrorPlain(const db::DbError& error) {
    MsgBox::information(error.number + QLatin1Char(' ') + error.description);
}

void ShowErrorCode(const db::DbError& error) {
    Inform(QStringLiteral("错误码: ") + error.number + QStringLiteral(" 错误描述: ") + error.description);
}

void ShowErrorJoined(const db::DbError& error) {
    Inform(QStringLiteral("错误号: ") + error.number + QStringLiteral("错误描述: ") + error.description);
}

}  // namespace app
