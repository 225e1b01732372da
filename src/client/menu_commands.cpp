#include "client/menu_commands.h"

#include "app/main_window.h"
#include "app/window_registry.h"
#include "settings/area_managers_window.h"
#include "settings/area_offices_window.h"
#include "settings/area_repair_staff_window.h"
#include "settings/area_settings_window.h"
#include "settings/office_staff_window.h"

namespace client {

void InstallMenuCommands(app::MDIForm1& main) {
    // Each business window adds its line here as it is built.
    main.setMenuCommand("区域设置", [] { app::showDefault<settings::frm区域设置>(); });
    main.setMenuCommand("区域对应管理处设置", [] { app::showDefault<settings::frm区域对应管理处设置>(); });
    main.setMenuCommand("区域管理人员设置", [] { app::showDefault<settings::frm区域管理人员设置>(); });
    main.setMenuCommand("区域工程维护人员设置", [] { app::showDefault<settings::frm区域工程维护人员设置>(); });
    main.setMenuCommand("工程维护人员设置", [] { app::showDefault<settings::frm工程维护人员设置>(); });
}

}  // namespace client
