#pragma once
// The program's set-up before its first window, and its ending "at once":
// closing the main window, 退出系统, Cancel in the login window, a failed
// connection at login. Nothing is asked or saved.
#include <QIcon>
#include <QString>
#include <functional>

namespace app {

// The program's icon file, beside the program.
inline const QString kIconFile = QStringLiteral("estate-client.png");
// The program's icon, read from the program folder; null when the file is missing.
QIcon ProgramIcon();

// What every run of the program needs before its first window: its name, the
// Chinese desktop's language (boxes, dialogs, dates, calendars) and its icon.
void SetUpApplication();

void EndProgram();
// True once EndProgram ran: code after a modal dialog must not go on.
bool ProgramEnding();
// Tests record the request instead of ending the test program.
void SetEndProgramHandler(std::function<void()> handler);

}  // namespace app
