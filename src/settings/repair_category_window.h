#pragma once
// 报修类别设置: the repair categories that reception and the repair windows
// offer. A generated three-digit code, a name and an end date: a category
// with any end date leaves every choice list, and clearing it puts it back.
#include "settings/code_table_form.h"

namespace settings {

class frm报修类别设置 : public CodeTableSettingsForm {
public:
    explicit frm报修类别设置(QWidget* parent = nullptr);
};

}  // namespace settings
