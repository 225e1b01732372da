#pragma once
// 报修类别对应外委单位设置: for each office and repair category in force, the
// outside contractor that does those repairs and the period in which it does
// so. Reception and dispatch offer the contractor in force on the day instead
// of the area's repair staff. One row per office and category, never deleted:
// a contractor is dropped by emptying its name.
#include <QString>
#include <array>

#include "app/child_window.h"
#include "app/stored_rows.h"
#include "platform/grid_editors.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace platform {
class FlexGrid;
}

namespace settings {

class frm报修类别对应外委单位 : public app::ChildWindow {
public:
    explicit frm报修类别对应外委单位(QWidget* parent = nullptr);

    void Combo1_Click();
    void List1_Click();
    void MSFlexGrid1_Click();
    void Combo2_LostFocus();
    void DTPicker1_LostFocus();
    void Command1_Click();
    void Command2_Click();

    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    std::array<QLabel*, 5> Label1{};
    QComboBox* Combo1 = nullptr;
    QListWidget* List1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // Panels 1 to 6 of the status bar.
    std::array<QLabel*, 6> StatusPanels{};

    // The office the list shows: its code (the Tag of Label1(4)) and name.
    QString OfficeCode;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wire();
    void FormatContractorGrid();
    void LoadContractorDepartments();
    void LoadContractorNames();
    void loadOffice();
    void commitEditors();

    QString areaCode_;  // the area whose offices List1 lists
    QStringList officeDepartments_;
    // The cell whose editor is open.
    int editRow_ = -1;
    int editCol_ = -1;
    bool committing_ = false;
    platform::GridEditors editors_;
    app::StoredRows stored_;
};

}  // namespace settings
