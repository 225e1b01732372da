#include "client/menu_commands.h"

#include "app/main_window.h"
#include "app/window_registry.h"

namespace client {

void InstallMenuCommands(app::MDIForm1& main) {
    // Each business window adds its line here as it is built:
    //   main.setMenuCommand("区域设置", [] { app::showDefault<settings::frm区域设置>(); });
    (void)main;
}

}  // namespace client
