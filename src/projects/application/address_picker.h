#pragma once
// The address picker of 工程项目立项申请 (Picture8): an office's buildings
// and rooms in a tree with check boxes; the ticked ones make the address.
#include <QFrame>
#include <QList>
#include <QString>
#include <array>

#include "projects/application/project_register.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace platform {
class KeyedTree;
}

namespace projects {

class AddressPicker : public QFrame {
public:
    explicit AddressPicker(QWidget* parent);

    // The offices Combo3 offers; the first one's buildings are loaded.
    void setOffices(const QList<PermittedOffice>& offices);
    // The address of the ticked buildings and rooms: X(101,102),Y(201).
    QString address() const;

    void Combo3_Click();

    std::array<QLabel*, 1> Label6{};
    QComboBox* Combo3 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QPushButton* Command2 = nullptr;   // 确定: the owner writes the address
    QPushButton* Command15 = nullptr;  // 关闭

private:
    void wire();
    void LoadAddressTree(bool commercial);
};

}  // namespace projects
