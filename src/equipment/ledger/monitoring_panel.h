#pragma once
// The monitoring items of the equipment shown in the record dialog: listed
// in ID order, shown, added, edited and deleted. The data type shown is the
// stored one; typing a standard value guesses it anew.
#include <array>

#include "equipment/ledger/entry_panel.h"

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace equipment {

class MonitoringItemPanel : public EntryPanel {
public:
    explicit MonitoringItemPanel(QWidget* dialog);

    QLineEdit* Text5Name = nullptr;         // Text5(0)
    QLineEdit* Text5Standard = nullptr;     // Text5(1)
    QPlainTextEdit* Text5Note = nullptr;    // Text5(2)
    std::array<QRadioButton*, 3> Option{};  // Option1 .. Option3: String, Numeric, Boolean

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

    void Text5_Change();
    void selectType(const QString& type);
    QString selectedType() const;
    MonitoringItem typedItem() const;
};

}  // namespace equipment
