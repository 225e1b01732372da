#pragma once
// Ending the program "at once": closing the main window, 退出系统, Cancel in
// the login window, a failed connection at login. Nothing is asked or saved.
#include <functional>

namespace app {

void EndProgram();
// True once EndProgram ran: code after a modal dialog must not go on.
bool ProgramEnding();
// Tests record the request instead of ending the test program.
void SetEndProgramHandler(std::function<void()> handler);

}  // namespace app
