#pragma once
// 工时收费标准设置: the price of one hour of repair labour for each office the
// user may see, each rate with the day it applies from, an optional end date
// and a note. A rate is ended by giving it an end date (终止, then 保存) or
// deleted outright. The closing window takes the rate in force on the day.
#include <QIcon>
#include <QString>
#include <array>

#include "app/child_window.h"
#include "app/stored_rows.h"
#include "platform/grid_editors.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace settings {

class frm维修工时标准设置 : public app::ChildWindow {
public:
    explicit frm维修工时标准设置(QWidget* parent = nullptr);

    // The offices the user may see into the tree ("区域管理人员" widens them to all).
    void LoadPermittedOffices();

    void TreeView1_NodeClick(const QString& key);
    void Check1_Click();
    void MSFlexGrid1_Click();
    void Text1_Enter();
    void DTPicker1_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    std::array<QLabel*, 2> Label1{};
    platform::KeyedTree* TreeView1 = nullptr;
    QIcon ImageList1;
    QCheckBox* Check1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

protected:
    void Form_Load() override;

private:
    void wire();
    void setRowButtons(bool enabled);
    void fillRates();
    bool isNewRow(int row) const;

    // The office whose rates the list shows, kept when it was chosen.
    QString officeCode_;
    platform::GridEditors editors_;
    app::AddMode addMode_;
    app::StoredRows stored_;
};

}  // namespace settings
