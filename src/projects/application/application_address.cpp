// The address picker: the buildings and rooms of an office in a tree with
// check boxes, composed into the address box.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QToolButton>

#include "app/codes.h"
#include "app/prompts.h"
#include "platform/clock.h"
#include "platform/tree_view.h"
#include "platform/wait_cursor.h"
#include "projects/application/application_window.h"
#include "projects/application/project_address.h"

namespace projects {

namespace {

// Buildings and rooms are numbered by their own ids, so the letter keeps the keys distinct when
// two ids coincide, as in L7 and S7.
const QString kBuildingKey = QStringLiteral("L");
const QString kRoomKey = QStringLiteral("S");
const QString kUnitKey = QStringLiteral("U");

}  // namespace

void frm工程项目立项申请::Combo3_Click() {
    // An empty combo has no current office, so there is no code to read a tree for.
    if (Combo3->count() == 0 || Combo3->currentIndex() < 0)
        return;
    platform::WaitCursor wait;
    LoadAddressTree(Combo3->currentData().toInt() != 0);
}

void frm工程项目立项申请::LoadAddressTree(bool commercial) {
    const db::Result<QList<AddressBuilding>> buildings = ReadAddressTree(app::CodeOf(Combo3->currentText()), commercial,
                                                                         platform::Clock::today());
    if (!buildings) {
        app::ShowSystemError(buildings.error());
        return;
    }
    // The tree stays hidden while it is refilled, so it is not repainted for every node added. The
    // failed read above returns before this point and leaves the present nodes alone.
    TreeView1->hide();
    TreeView1->clear();
    for (const AddressBuilding& b : *buildings) {
        const QString key = kBuildingKey + QString::number(b.id);
        TreeView1->addNode(key, QString(), b.text);
        for (const AddressRoom& room : b.rooms)
            TreeView1->addNode((commercial ? kUnitKey : kRoomKey) + QString::number(room.id), key, room.text);
    }
    TreeView1->show();
}

void frm工程项目立项申请::Command2_Click() {
    QList<AddressNode> nodes;
    for (const QString& building : TreeView1->childKeys()) {
        const QString buildingText = TreeView1->text(building);
        // A building goes in ahead of its rooms, with its own text in both text fields; the rooms
        // that follow repeat that text to show where they belong.
        nodes.append({true, buildingText, buildingText, TreeView1->isChecked(building)});
        for (const QString& room : TreeView1->childKeys(building))
            nodes.append({false, TreeView1->text(room), buildingText, TreeView1->isChecked(room)});
    }
    Text1[3]->setText(ComposeAddress(nodes));
    Picture8->hide();
}

}  // namespace projects
