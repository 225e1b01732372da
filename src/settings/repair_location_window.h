#pragma once
// 报修部位设置: the repair locations that reception and the repair windows
// offer, each with a generated three-digit code, a name and a description.
#include "settings/code_table_form.h"

namespace settings {

class frm报修部位设置 : public CodeTableSettingsForm {
public:
    explicit frm报修部位设置(QWidget* parent = nullptr);
};

}  // namespace settings
