#pragma once
// 维修费对应收费项目设置: which charge item of the charging module receives the
// repair fees of task orders. Exactly one row of SetupSFXM carries the mark
// 维修费对应 = 1; the closing window charges repair fees to it.
#include "app/child_window.h"
#include "app/unsaved_edits.h"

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

    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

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

    app::UnsavedEdits edits_;  // the item chosen, as stored
};

}  // namespace settings
