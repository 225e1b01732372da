#pragma once
// 维修费对应收费项目设置: which charge item of the charging module receives the
// repair fees of task orders. Exactly one row of SetupSFXM carries the mark
// 维修费对应 = 1; the closing window charges repair fees to it.
#include "app/child_window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace settings {

class frm维修费对应收费项目设置 : public app::ChildWindow {
public:
    explicit frm维修费对应收费项目设置(QWidget* parent = nullptr);

    void List1_Click();
    void Command1_Click();
    void Command2_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    void Form_Load() override;

private:
    void wire();
    QListWidgetItem* chosenEntry() const;
};

}  // namespace settings
