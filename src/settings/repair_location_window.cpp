/*
 * Describes the settings form for repair locations to the shared CodeTableSettingsForm: captions,
 * table, columns and messages go into one CodeTableDesign, which the constructor hands to the base
 * class.
 */
#include "settings/repair_location_window.h"

namespace settings {

namespace {

CodeTableDesign locationDesign() {
    CodeTableDesign d;
    d.look.objectName = QStringLiteral("frm报修部位设置");
    d.look.caption = QStringLiteral("报修部位设置");
    d.look.title = QStringLiteral("报修部位设置");
    d.look.listLabel = QStringLiteral("报修部位列表");
    d.look.codeLabel = QStringLiteral("报修部位编号");
    d.look.nameLabel = QStringLiteral("报修部位名称");
    d.look.thirdLabel = QStringLiteral("报修部位说明");
    d.look.third = ThirdBox::Description;
    d.table = QStringLiteral("PG报修部位设置");
    d.codeColumn = QStringLiteral("部位编号");
    d.nameColumn = QStringLiteral("部位名称");
    d.thirdColumn = QStringLiteral("部位说明");
    d.nameMissing = QStringLiteral("请输入报修部位名称!");
    d.goneMessage = QStringLiteral("该报修部位已被删除!");
    // The two halves are worded to enclose a name: with 大厅 between them they read
    // 确认要删除名称为【大厅】的报修部位吗?, so the brackets must stay split across them.
    d.deleteHead = QStringLiteral("确认要删除名称为【");
    d.deleteTail = QStringLiteral("】的报修部位吗?");
    d.reshowAfterCancel = true;
    d.workName = QStringLiteral("报修部位");
    return d;
}

}  // namespace

frm报修部位设置::frm报修部位设置(QWidget* parent) : CodeTableSettingsForm(locationDesign(), parent) {}

}  // namespace settings
