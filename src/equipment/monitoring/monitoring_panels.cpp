/*
 * Builds the two floating panels and keeps the repair panel's record of what its boxes were filled
 * with. A repair panel is filled by open() or by its owner, and filled() then takes the texts as
 * the state that typed() compares against and drop() restores. order() joins the edited texts with
 * the item, day and hour stored by open(), which isFor() checks a cell against.
 */
#include "equipment/monitoring/monitoring_panels.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/panel_look.h"
#include "equipment/monitoring/monitoring_lights.h"
#include "platform/action_label.h"
#include "platform/clock.h"

namespace equipment {

using app::named;

StatePanel::StatePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture1"));
    app::SetUpFloatingPanel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(named<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("鼠标点击图标")));
    // The index is the state code: the same number picks the member, its picture and its caption,
    // so the captions must stay in code order.
    const QString labels[] = {QStringLiteral("未开机"), QStringLiteral("正  常"), QStringLiteral("故  障"),
                              QStringLiteral("修理中")};
    auto* lights = new QGridLayout;
    for (int code = 0; code < 4; ++code) {
        auto& light = Image1[static_cast<std::size_t>(code)];
        light = named<platform::ActionLabel>(this, QStringLiteral("Image1(%1)").arg(code), QString());
        light->setPixmap(MonitoringLight(code));
        lights->addWidget(light, code, 0);
        lights->addWidget(named<QLabel>(this, QStringLiteral("Label3(%1)").arg(code), labels[code]), code, 1);
    }
    layout->addLayout(lights);
    Check1 = named<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("全部相同"));
    layout->addWidget(Check1);
    Command1 = app::NewButton(this, QStringLiteral("Command1"), QStringLiteral("取消"));
    layout->addWidget(Command1);
    adjustSize();
}

RepairPanel::RepairPanel(QWidget* parent, const QString& title, const QString& raiseCaption) : QFrame(parent) {
    setObjectName(QStringLiteral("Frame3"));
    app::SetUpFloatingPanel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(app::PanelTitleRow(this, title));
    auto* boxes = new QGridLayout;
    const QString labels[] = {QStringLiteral("报修地址"), QStringLiteral("设备名称"), QStringLiteral("报修时间"),
                              QStringLiteral("报修部位"), QStringLiteral("报修内容")};
    for (int i = 0; i < 5; ++i) {
        // A reference into Text6, so the assignment below sets the member itself; captions follow
        // the order of RepairBox.
        auto& box = Text6[static_cast<std::size_t>(i)];
        box = named<QLineEdit>(this, QStringLiteral("Text6(%1)").arg(i));
        box->setMinimumWidth(260);
        app::AddField(boxes, i, 0, labels[i], box);
    }
    // The order takes the time it is raised at: the box only shows it.
    Text6[kTimeBox]->setReadOnly(true);
    layout->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command5 = app::NewButton(this, QStringLiteral("Command5"), raiseCaption);
    Command6 = app::NewButton(this, QStringLiteral("Command6"), QStringLiteral("稍后再报修"));
    buttons->addWidget(Command5);
    buttons->addWidget(Command6);
    layout->addLayout(buttons);
    adjustSize();
    // Set up last because it takes the box pointers, which are null until the loop above has made
    // the boxes.
    typed_ = app::UnsavedEdits(QList<QWidget*>(Text6.begin(), Text6.end()));
}

// Copies the texts and resets the edit tracking together; doing only one would let drop() restore
// texts that typed() does not count as filled.
void RepairPanel::filled() {
    for (std::size_t i = 0; i < Text6.size(); ++i)
        filled_[i] = Text6[i]->text();
    typed_.markSaved();
}

void RepairPanel::drop() {
    for (std::size_t i = 0; i < Text6.size(); ++i)
        Text6[i]->setText(filled_[i]);
    // Marked after the texts are put back, so that the restored texts are the ones that count as
    // saved.
    typed_.markSaved();
}

bool RepairPanel::isFor(const MonitoringRepair& cell) const {
    return cell.itemId == kept_.itemId && cell.day == kept_.day && cell.hour == kept_.hour;
}

// The equipment name goes into both the equipment box and the part box, where it is a first
// proposal to edit. The content box is not touched, so the text it holds becomes part of the new
// filled state.
void RepairPanel::open(const MonitoringRepair& kept, const QString& equipment, const QString& place) {
    kept_ = kept;
    Text6[kAddressBox]->setText(place);
    Text6[kEquipmentBox]->setText(equipment);
    Text6[kTimeBox]->setText(platform::Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    Text6[kPartBox]->setText(equipment);
    filled();
    show();
    raise();
}

MonitoringRepair RepairPanel::order() const {
    // Starts from the kept cell, so item, day and hour cannot be changed by typing. The equipment
    // and time boxes are not read back.
    MonitoringRepair order = kept_;
    order.address = Text6[kAddressBox]->text();
    order.part = Text6[kPartBox]->text();
    order.content = Text6[kContentBox]->text();
    return order;
}

}  // namespace equipment
