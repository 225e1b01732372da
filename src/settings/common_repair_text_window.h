#pragma once
// 常用报修内容设置: the common repair texts that reception offers in its entry
// panel, in the order they were added. A row is its text alone.
#include "settings/code_table_form.h"

namespace settings {

class frm常用报修内容设置 : public CodeTableSettingsForm {
public:
    explicit frm常用报修内容设置(QWidget* parent = nullptr);

    void LoadContentList() { LoadCodeList(); }
};

}  // namespace settings
