#pragma once
// The check tree of the statistics windows: the areas a user manages, each
// with its management offices. Ticking an area ticks its offices; ticking or
// unticking an office ticks its area. The refresh reads the ticked codes.
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QRadioButton;
class QWidget;

namespace platform {
class KeyedTree;
}

namespace repair {

// Rebuilds the tree, nothing ticked: areas with an assignment of `staffNo`
// in force ("ID" + area ID, "code name"), by code, each once; under each,
// its paired offices ("S" + pair ID, "code name"), shorter codes first, each
// once. An office of two areas shows under both, ticked apart; an ended
// office still shows. A read error leaves what was added.
bool LoadAreaOfficeTree(platform::KeyedTree* tree, const QString& staffNo);

// The node-check cascade: the node's descendants take its tick state; an
// office also ticks its area.
void AreaOfficeNodeChecked(platform::KeyedTree* tree, const QString& key, bool checked);

struct TickedCodes {
    QStringList offices;  // each office code once, in tree order
    QStringList areas;
};
TickedCodes TickedCodesOf(const platform::KeyedTree& tree);

// The left band of both statistics windows: the caption, 按管理处/按区域 and
// the tree below them, `widthTwips` wide.
struct AreaOfficePanel {
    QFrame* Picture2;
    QLabel* Label13;  // the caption "选择区域及管理处"
    QRadioButton* Option1;
    QRadioButton* Option2;
    platform::KeyedTree* TreeView1;
};
AreaOfficePanel BuildAreaOfficePanel(QWidget* window, int widthTwips);

}  // namespace repair
