/*
 * Describes the area table to the shared code table form, which does the listing, adding, saving
 * and deleting. The constructor hands over one filled design and adds nothing else.
 */
#include "settings/area_settings_window.h"

namespace settings {

namespace {

CodeTableDesign areaDesign() {
    CodeTableDesign d;
    d.look.objectName = QStringLiteral("frm区域设置");
    d.look.caption = QStringLiteral("区域设置");
    d.look.title = QStringLiteral("区域设置");
    d.look.listLabel = QStringLiteral("区域列表");
    d.look.codeLabel = QStringLiteral("区域编号");
    d.look.nameLabel = QStringLiteral("区域名称");
    d.look.thirdLabel = QStringLiteral("区域说明");
    d.look.third = ThirdBox::Description;
    d.table = QStringLiteral("区域设置");
    d.codeColumn = QStringLiteral("区域编号");
    d.nameColumn = QStringLiteral("区域名称");
    d.thirdColumn = QStringLiteral("区域说明");
    // Offices, managers and repair staff of a deleted area still name its
    // code: a new area must not inherit them.
    d.codeUsers = {{QStringLiteral("区域对应管理处"), QStringLiteral("区域码")},
                   {QStringLiteral("区域管理人员"), QStringLiteral("区域号")},
                   {QStringLiteral("PG区域维修人员"), QStringLiteral("区域号")}};
    d.nameMissing = QStringLiteral("请输入区域名称!");
    // Having this text turns on the check for an equal name when an area is added.
    d.duplicateName = QStringLiteral("区域名称不能重复,请重新输入!");
    d.goneMessage = QStringLiteral("该区域已被删除!");
    d.deleteHead = QStringLiteral("确认要删除名称为【");
    d.deleteTail = QStringLiteral("】的区域吗?");
    // Ending add mode without saving shows the selected area again.
    d.reshowAfterCancel = true;
    // Also completes the form's messages, as in "请先在列表中选择要修改的区域!".
    d.workName = QStringLiteral("区域");
    return d;
}

}  // namespace

frm区域设置::frm区域设置(QWidget* parent) : CodeTableSettingsForm(areaDesign(), parent) {}

}  // namespace settings
