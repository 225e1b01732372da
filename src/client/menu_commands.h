#pragma once

namespace app {
class MDIForm1;
}

namespace client {

// Installs the command of every menu item whose window exists.
void InstallMenuCommands(app::MDIForm1& main);

}  // namespace client
