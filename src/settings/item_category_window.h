#pragma once
// 维修项目类别设置: the categories under which repair items are filed. The code
// is typed by the user, must be unique and is fixed once saved; the list is
// read once and then kept up to date entry by entry.
#include "app/unsaved_edits.h"
#include "settings/code_table_form.h"

class QListWidgetItem;

namespace settings {

class frm维修项目类别设置 : public CodeTableWindow {
public:
    explicit frm维修项目类别设置(QWidget* parent = nullptr);

    // Empties the three boxes.
    void TextCls();

    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

protected:
    void Form_Load() override;

private:
    void wire();
    void enterAddMode();
    QListWidgetItem* shownEntry() const;
    // An entry clicked or made current, `before` the one current until then:
    // through the gate first.
    void entryPicked(QListWidgetItem* before);

    // The row the boxes show (its ID), kept when they were filled.
    qint64 shownId_ = -1;
    app::AddMode addMode_;
    app::UnsavedEdits edits_;
};

}  // namespace settings
