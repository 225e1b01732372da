#pragma once
// 区域设置: the list of areas, each with a generated three-digit code, its name
// and description. Adding takes the next serial; edits change name and
// description; deleting removes the area row only.
#include "settings/code_table_form.h"

namespace settings {

class frm区域设置 : public CodeTableSettingsForm {
public:
    explicit frm区域设置(QWidget* parent = nullptr);

    void LoadAreaList() { LoadCodeList(); }
};

}  // namespace settings
