#include "settings/repair_category_window.h"

namespace settings {

namespace {

CodeTableDesign categoryDesign() {
    CodeTableDesign d;
    d.look.objectName = QStringLiteral("frm报修类别设置");
    d.look.caption = QStringLiteral("报修类别设置");
    d.look.title = QStringLiteral("报修类别设置");
    d.look.listLabel = QStringLiteral("报修类别列表");
    d.look.codeLabel = QStringLiteral("类别编号");
    d.look.nameLabel = QStringLiteral("类别名称");
    d.look.thirdLabel = QStringLiteral("终止日期");
    d.look.third = ThirdBox::EndDate;
    d.table = QStringLiteral("PG报修类别设置");
    d.codeColumn = QStringLiteral("类别编号");
    d.nameColumn = QStringLiteral("类别名称");
    d.thirdColumn = QStringLiteral("终止日期");
    // Task orders and contractor rows show a category by joining its code: a
    // deleted category's code stays theirs, so old orders never take a new
    // category's name.
    d.codeUsers = {{QStringLiteral("PG派工单"), QStringLiteral("报修类别编号")},
                   {QStringLiteral("PG报修类别对应外委单位"), QStringLiteral("报修类别代号")}};
    d.nameMissing = QStringLiteral("请输入类别名称!");
    d.goneMessage = QStringLiteral("该报修类别已被删除!");
    d.deleteHead = QStringLiteral("确认要删除名称为【");
    d.deleteTail = QStringLiteral("】的报修类别吗?");
    d.workName = QStringLiteral("报修类别");
    return d;
}

}  // namespace

frm报修类别设置::frm报修类别设置(QWidget* parent) : CodeTableSettingsForm(categoryDesign(), parent) {}

}  // namespace settings
