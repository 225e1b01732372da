#pragma once
// The system's message forms: information prompts and the boxes that show a
// database error. Each has the information icon and an OK button.
#include <QString>

#include "db/result.h"

namespace app {

// The title of the system's prompts.
inline const QString kPromptTitle = QStringLiteral("系统提示");

// The text titled kPromptTitle.
void Inform(const QString& text);
// The text titled "提示".
void Prompt(const QString& text);

// The usual box for a database error: "错误号: …  错误描述: …" titled kPromptTitle.
void ShowSystemError(const db::DbError& error);
// The same with "错误号:" and no blank after it (the task-order saves).
void ShowSystemErrorNoBlank(const db::DbError& error);
// "错误号：", the number, a line break, "错误描述：", the text; titled
// `title`, else with the program's title.
void ShowErrorLines(const db::DbError& error, const QString& title = QString());
// "错误号：", the number, "错误描述：", the text, run together (kPromptTitle).
void ShowErrorRunTogether(const db::DbError& error);
// The number, one blank and the text (program's title).
void ShowErrorPlain(const db::DbError& error);
// "错误码: ", the number, " 错误描述: ", the text (kPromptTitle).
void ShowErrorCode(const db::DbError& error);
// "错误号: ", the number, "错误描述: ", the text, nothing between the number
// and "错误描述" (kPromptTitle).
void ShowErrorJoined(const db::DbError& error);

}  // namespace app
