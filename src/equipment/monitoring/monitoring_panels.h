#pragma once
// The two floating panels of the hourly board: the state panel opened at a
// cell, and the repair panel of a fault light.
#include <QFrame>
#include <array>

#include "app/unsaved_edits.h"
#include "equipment/monitoring/monitoring_store.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace platform {
class ActionLabel;
}

namespace equipment {

// Picture1: the four lights Image1(0..3) (member = code), 全部相同 and 取消.
class StatePanel : public QFrame {
public:
    explicit StatePanel(QWidget* parent);

    std::array<platform::ActionLabel*, 4> Image1{};
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
};

// The boxes of the repair panel (Text6 members).
enum RepairBox { kAddressBox = 0, kEquipmentBox, kTimeBox, kPartBox, kContentBox };

// Frame3 "报修": the boxes Text6(0..4), 报修 and 稍后再报修. It keeps the item,
// day and hour it was opened for. The inspection viewer's panel has its own
// title and button caption and fills the boxes itself. 报修时间 is shown
// only, so it takes no typing.
class RepairPanel : public QFrame {
public:
    explicit RepairPanel(QWidget* parent, const QString& title = QStringLiteral("报修"),
                         const QString& raiseCaption = QStringLiteral("报修"));

    // Fills the boxes for the item (报修内容 keeps its text) and shows the panel.
    void open(const MonitoringRepair& kept, const QString& equipment, const QString& place);
    // The kept item, day and hour with the boxes' texts as typed.
    MonitoringRepair order() const;
    // Whether the panel was opened for the item, day and hour of `cell`.
    bool isFor(const MonitoringRepair& cell) const;

    // The boxes as they are now count as filled (after a fill or a raise).
    void filled();
    // Whether a box holds typing since, shown or put off with 稍后再报修.
    bool typed() const { return typed_.any(); }
    // The typing is let go: the boxes show what they were filled with.
    void drop();

    std::array<QLineEdit*, 5> Text6{};
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;

private:
    MonitoringRepair kept_;
    app::UnsavedEdits typed_;
    std::array<QString, 5> filled_;
};

}  // namespace equipment
