/*
 * Shows the buildings and rooms of one office as a tree with check boxes and turns the ticks into
 * one address text. Choosing an office, by hand or through setOffices, reads its buildings and
 * builds the tree anew, so ticks made for the previous office go with its nodes. The ticks are
 * held in the tree itself, and address() walks it at the time of the call. The panel hides itself
 * on 关闭, while 确定 is left for the owner to connect.
 */
#include "projects/application/address_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/codes.h"
#include "app/prompts.h"
#include "platform/clock.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "projects/application/project_address.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using platform::Twips;

namespace {

// The letter keeps a building and a room with the same id from sharing a key: id 12 gives L12 for
// the building and S12 or U12 for the room.
const QString kBuildingKey = QStringLiteral("L");
const QString kRoomKey = QStringLiteral("S");
const QString kUnitKey = QStringLiteral("U");

}  // namespace

AddressPicker::AddressPicker(QWidget* parent) : QFrame(parent) {
    SetUpBoxedPanel(this);
    resize(Twips::toPixelsX(4200), Twips::toPixelsY(5400));
    auto* layout = new QVBoxLayout(this);
    Label6[0] = named<QLabel>(this, QStringLiteral("Label6(0)"), QStringLiteral("报修地址"));
    Combo3 = named<QComboBox>(this, QStringLiteral("Combo3"));
    TreeView1 = named<platform::KeyedTree>(this, QStringLiteral("TreeView1"));
    TreeView1->setCheckBoxes(true);
    TreeView1->setHeaderHidden(true);
    Command2 = app::NewButton(this, QStringLiteral("Command2"), QStringLiteral("确定"));
    Command15 = app::NewButton(this, QStringLiteral("Command15"), QStringLiteral("关闭"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command15);
    layout->addWidget(Label6[0]);
    layout->addWidget(Combo3);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(buttons);
    wire();
}

void AddressPicker::wire() {
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(Command15, &QPushButton::clicked, this, &QWidget::hide);
}

void AddressPicker::setOffices(const QList<PermittedOffice>& offices) {
    Combo3->clear();
    for (const PermittedOffice& office : offices)
        Combo3->addItem(office.item(), office.commercial);
    if (Combo3->count() > 0) {
        // Setting the index from code does not emit activated, the signal wire() listens to, so
        // the handler is called directly to load the first office's tree.
        Combo3->setCurrentIndex(0);
        Combo3_Click();
    }
}

void AddressPicker::Combo3_Click() {
    if (Combo3->count() == 0 || Combo3->currentIndex() < 0)
        return;
    platform::WaitCursor wait;
    LoadAddressTree(Combo3->currentData().toInt() != 0);
}

void AddressPicker::LoadAddressTree(bool commercial) {
    const db::Result<QList<AddressBuilding>> buildings = ReadAddressTree(app::CodeOf(Combo3->currentText()), commercial,
                                                                         platform::Clock::today());
    if (!buildings) {
        app::ShowSystemError(buildings.error());
        return;
    }
    TreeView1->hide();
    TreeView1->clear();
    for (const AddressBuilding& b : *buildings) {
        const QString key = kBuildingKey + QString::number(b.id);
        TreeView1->addNode(key, QString(), b.text);
        // The building's node has to exist before this loop, because each room names its key as
        // the parent.
        for (const AddressRoom& room : b.rooms)
            TreeView1->addNode((commercial ? kUnitKey : kRoomKey) + QString::number(room.id), key, room.text);
    }
    TreeView1->show();
}

QString AddressPicker::address() const {
    QList<AddressNode> nodes;
    for (const QString& building : TreeView1->childKeys()) {
        const QString buildingText = TreeView1->text(building);
        // Unticked nodes are passed on too, each with its state, and a room carries its building's
        // text. Room 101 ticked under X arrives as {false, "101", "X", true}.
        nodes.append({true, buildingText, buildingText, TreeView1->isChecked(building)});
        for (const QString& room : TreeView1->childKeys(building))
            nodes.append({false, TreeView1->text(room), buildingText, TreeView1->isChecked(room)});
    }
    return ComposeAddress(nodes);
}

}  // namespace projects
