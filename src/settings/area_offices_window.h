#pragma once
// 区域对应管理处设置: which management offices belong to each area, and on each
// pair the flag that lets the reporter of a repair name the repairer.
#include <QString>
#include <array>

#include "app/child_window.h"
#include "db/result.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace app {
class LoginStatusBar;
}

namespace settings {

class frm区域对应管理处设置 : public app::ChildWindow {
public:
    explicit frm区域对应管理处设置(QWidget* parent = nullptr);

    void LoadAllOffices();
    void LoadAssignedOffices(const QString& areaCode);
    // Adds the pair unless it is there already.
    db::Status AddAreaOffice(const QString& areaCode, const QString& officeCode);

    void Combo1_Click();
    void Check1_Click(bool checked);
    void Check2_Click(bool checked);
    void Check3_Click(bool checked);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    std::array<QLabel*, 3> Label1{};
    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    app::LoginStatusBar* StatusBar1 = nullptr;

private:
    void wire();
    void Form_Load() override;
    bool areaChosen() const;

    QString areaCode_;  // the chosen area, kept when its offices were listed
};

}  // namespace settings
