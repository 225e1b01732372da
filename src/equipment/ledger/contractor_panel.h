#pragma once
// The maintenance contractors of the equipment shown in the record dialog:
// listed as "name [start end]", shown, added, edited and deleted. The date
// buttons Command15(5) and (6) belong to the dialog's calendar.
#include <array>

#include "equipment/ledger/entry_panel.h"

class QLineEdit;
class QToolButton;

namespace equipment {

class MaintenanceUnitPanel : public EntryPanel {
public:
    explicit MaintenanceUnitPanel(QWidget* dialog);

    // Text4(0) .. Text4(7): name, start, end, contact, person, contract, fee, remarks.
    std::array<QLineEdit*, 8> Text4{};
    QToolButton* StartButton = nullptr;  // Command15(5)
    QToolButton* EndButton = nullptr;    // Command15(6)

private:
    db::Result<QList<PanelEntry>> readEntries(const QString& code) override;
    db::Result<bool> showRow(qint64 id) override;
    void clearBoxes() override;
    QWidget* firstBox() const override;
    std::optional<QString> checkedEntry() override;
    db::Result<int> updateRow(qint64 id) override;
    db::Result<qint64> addRow(const QString& code) override;
    db::Result<int> deleteRow(qint64 id) override;
    QString deleteQuestion() const override;
    MaintenanceUnit typedUnit() const;
};

}  // namespace equipment
