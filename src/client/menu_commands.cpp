/*
 * Ties menu texts to the business windows they open. Each call hands the main window a text and a
 * lambda that captures nothing; when run, the lambda calls app::showDefault for one window class,
 * which creates the single instance if needed and brings it to the front. Installing the commands
 * therefore constructs no business window. Text and class are paired only by standing in the same
 * call, and their wording differs in places, so a wrong pairing still compiles.
 */
#include "client/menu_commands.h"

#include "app/main_window.h"
#include "app/window_registry.h"
#include "equipment/approval/approval_window.h"
#include "equipment/approval/route_window.h"
#include "equipment/ledger/category_window.h"
#include "equipment/ledger/ledger_window.h"
#include "equipment/monitoring/inspection_window.h"
#include "equipment/monitoring/monitoring_window.h"
#include "equipment/operation/plan_calendar_window.h"
#include "equipment/operation/state_calendar_window.h"
#include "equipment/orders/order_window.h"
#include "equipment/plans/plan_window.h"
#include "equipment/registers/documents_window.h"
#include "equipment/registers/inventory_window.h"
#include "equipment/registers/spare_parts_window.h"
#include "projects/application/application_window.h"
#include "projects/approval/approval_window.h"
#include "projects/category_settings/category_window.h"
#include "projects/inspection_items/inspection_items_window.h"
#include "projects/confirmation/confirmation_window.h"
#include "projects/funding_settings/channel_accounts_window.h"
#include "projects/funding_settings/channel_window.h"
#include "projects/transactions/transactions_window.h"
#include "repair/centre_dispatch/centre_window.h"
#include "repair/charges/requisition_window.h"
#include "repair/closing/closing_window.h"
#include "repair/contact_sheets/contact_sheet_window.h"
#include "repair/contact_sheets/handler_settings_window.h"
#include "repair/reception/reception_window.h"
#include "repair/statistics/count_chart_window.h"
#include "repair/statistics/statistics_window.h"
#include "repair/visits/completion_confirmation_window.h"
#include "repair/visits/return_visit_window.h"
#include "settings/area_managers_window.h"
#include "settings/area_offices_window.h"
#include "settings/area_repair_staff_window.h"
#include "settings/area_settings_window.h"
#include "settings/common_repair_text_window.h"
#include "settings/contractor_window.h"
#include "settings/item_category_window.h"
#include "settings/labour_rate_window.h"
#include "settings/material_price_window.h"
#include "settings/office_staff_window.h"
#include "settings/repair_category_window.h"
#include "settings/repair_fee_item_window.h"
#include "settings/repair_item_hours_window.h"
#include "settings/repair_location_window.h"
#include "settings/visit_questions_window.h"

namespace client {

// Uses `main` only while installing: the lambdas do not hold it, and showDefault looks up
// MDIForm1::current() when a command runs. With no main window and no instance yet, a command
// opens nothing.
void InstallMenuCommands(app::MDIForm1& main) {
    // Each business window adds its line here as it is built.
    main.setMenuCommand("报修接待及派工", [] { app::showDefault<repair::frm报修接待>(); });
    // The menu texts here and on the next line say 维修任务单 where the classes say 报修, so look for the
    // window's code by its class.
    main.setMenuCommand("维修任务单销单", [] { app::showDefault<repair::frm报修销单>(); });
    main.setMenuCommand("维修任务单回访", [] { app::showDefault<repair::frm报修回访>(); });
    main.setMenuCommand("维修任务单完成确认", [] { app::showDefault<repair::frm维修服务任务单确认>(); });
    // The first entry's text also contains 派工, but it opens frm报修接待; frm报修派工 is reached from here.
    main.setMenuCommand("维修中心派工处理", [] { app::showDefault<repair::frm报修派工>(); });
    main.setMenuCommand("区域设置", [] { app::showDefault<settings::frm区域设置>(); });
    main.setMenuCommand("区域对应管理处设置", [] { app::showDefault<settings::frm区域对应管理处设置>(); });
    main.setMenuCommand("区域管理人员设置", [] { app::showDefault<settings::frm区域管理人员设置>(); });
    main.setMenuCommand("区域工程维护人员设置", [] { app::showDefault<settings::frm区域工程维护人员设置>(); });
    // Differs from the entry above only by the missing 区域, in the text and in the class alike;
    // swapping the two would compile and open the wrong window.
    main.setMenuCommand("工程维护人员设置", [] { app::showDefault<settings::frm工程维护人员设置>(); });
    main.setMenuCommand("维修项目类别设置", [] { app::showDefault<settings::frm维修项目类别设置>(); });
    main.setMenuCommand("维修项目工时设置", [] { app::showDefault<settings::frm维修项目工时设置>(); });
    main.setMenuCommand("工时收费标准设置", [] { app::showDefault<settings::frm维修工时标准设置>(); });
    // Text and class differ in wording: 维修材料单价 in the menu is 有偿服务材料牌价 in the class.
    main.setMenuCommand("维修材料单价设置", [] { app::showDefault<settings::frm有偿服务材料牌价设置>(); });
    main.setMenuCommand("维修服务回访内容设置", [] { app::showDefault<settings::frm维修服务回访内容设置>(); });
    main.setMenuCommand("维修费对应收费项目设置", [] { app::showDefault<settings::frm维修费对应收费项目设置>(); });
    main.setMenuCommand("常用报修内容设置", [] { app::showDefault<settings::frm常用报修内容设置>(); });
    main.setMenuCommand("报修类别设置", [] { app::showDefault<settings::frm报修类别设置>(); });
    main.setMenuCommand("报修部位设置", [] { app::showDefault<settings::frm报修部位设置>(); });
    // Shares its first words with 报修类别设置 above but opens a separate window, the one for the
    // contractors of a category.
    main.setMenuCommand("报修类别对应外委单位设置", [] { app::showDefault<settings::frm报修类别对应外委单位>(); });
    main.setMenuCommand("维修材料领用单查询", [] { app::showDefault<repair::frm维修材料领用单查询>(); });
    main.setMenuCommand("维修工作联系单处理", [] { app::showDefault<repair::frm维修工作联系单处理>(); });
    main.setMenuCommand("联系单处理人员设置", [] { app::showDefault<repair::frm联系单处理人员设置>(); });
    main.setMenuCommand("维修统计表", [] { app::showDefault<repair::frm维修统计>(); });
    main.setMenuCommand("维修统计直方图", [] { app::showDefault<repair::frm维修统计直方图>(); });
    main.setMenuCommand("立项申请", [] { app::showDefault<projects::frm工程项目立项申请>(); });
    main.setMenuCommand("立项审批", [] { app::showDefault<projects::frm工程立项审批>(); });
    main.setMenuCommand("工程项目资金渠道设置", [] { app::showDefault<projects::frm工程项目资金渠道设置>(); });
    // The class says 零星工程 where the menu says 工程项目. The entry above sets the channels themselves,
    // this one their budget accounts.
    main.setMenuCommand("工程项目资金渠道对应预算科目设置",
                        [] { app::showDefault<projects::frm零星工程资金渠道对应预算科目设置>(); });
    main.setMenuCommand("项目确认", [] { app::showDefault<projects::frm工程确认>(); });
    // `true` makes showDefault hold a wait cursor from before the window is created until it has
    // been brought to the front. It applies on every run of the command, also when the window is
    // already open.
    main.setMenuCommand("事务处理", [] { app::showDefault<projects::frm工程项目事务处理>(true); });
    main.setMenuCommand("工程项目类别及审批环节设置",
                        [] { app::showDefault<projects::frm工程项目类别及审批环节设置>(); });
    main.setMenuCommand("工程项目施工检查内容设置",
                        [] { app::showDefault<projects::frm工程项目施工检查内容设置>(); });
    // The equipment entries choose the wait cursor one by one: this one passes true, while the
    // category settings below keep the default of false.
    main.setMenuCommand("台帐管理", [] { app::showDefault<equipment::frm设备台账>(true); });
    main.setMenuCommand("设备设施类别设置", [] { app::showDefault<equipment::frm设备设施类别>(); });
    main.setMenuCommand("保养计划管理", [] { app::showDefault<equipment::frm设备设施保养计划>(true); });
    main.setMenuCommand("保养单管理", [] { app::showDefault<equipment::frm养护单管理>(true); });
    main.setMenuCommand("设备监控", [] { app::showDefault<equipment::frm设备监控>(); });
    main.setMenuCommand("设备巡检记录查看", [] { app::showDefault<equipment::frm设备巡检记录查看>(); });
    // Sets up the approval route and opens without the wait cursor; the next entry opens the
    // approval window itself, with it.
    main.setMenuCommand("养护计划审批流程设置", [] { app::showDefault<equipment::frm设备设施养护计划审批流程>(); });
    main.setMenuCommand("保养计划审批", [] { app::showDefault<equipment::frm设备设施养护计划审批>(true); });
    main.setMenuCommand("运行计划管理", [] { app::showDefault<equipment::frm设备运行计划>(true); });
    main.setMenuCommand("运行记录", [] { app::showDefault<equipment::frm设备运行记录>(true); });
    main.setMenuCommand("备品备件", [] { app::showDefault<equipment::frm设备备品备件管理>(true); });
    main.setMenuCommand("资料档案", [] { app::showDefault<equipment::frm设备资料档案>(true); });
    main.setMenuCommand("设备信息统计", [] { app::showDefault<equipment::frm设备统计信息>(); });
}

}  // namespace client
