/*
 * Supplies the labels, table, column and messages with which the shared code-table form runs on
 * rows made of one text each. codeColumn stays empty, so no code is generated and Text1, a box of
 * several lines, holds the name column.
 */
#include "settings/common_repair_text_window.h"

namespace settings {

namespace {

CodeTableDesign textDesign() {
    CodeTableDesign d;
    d.look.objectName = QStringLiteral("frm常用报修内容设置");
    d.look.caption = QStringLiteral("常用报修内容设置");
    d.look.title = QStringLiteral("常用报修内容设置设置");
    d.look.listLabel = QStringLiteral("常用报修内容");
    d.look.codeLabel = QStringLiteral("报修内容描述");
    d.look.textInFirstBox = true;
    d.table = QStringLiteral("PG常用报修内容");
    // With duplicateName left empty the same text may be stored twice.
    d.nameColumn = QStringLiteral("常用报修内容");
    d.nameMissing = QStringLiteral("请输入报修内容描述!");
    d.goneMessage = QStringLiteral("该报修内容已被删除!");
    d.deleteHead = QStringLiteral("确认要删除【");
    d.deleteTail = QStringLiteral("】报修内容吗?");
    d.workName = QStringLiteral("常用报修内容");
    return d;
}

}  // namespace

frm常用报修内容设置::frm常用报修内容设置(QWidget* parent) : CodeTableSettingsForm(textDesign(), parent) {}

}  // namespace settings
