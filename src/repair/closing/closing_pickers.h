#pragma once
// The pickers of the closing panel: the area repair staff that the worker
// picker offers, what the picker's 确定 takes from its list, and the shared
// drop-down list of the order frame that replaces the order's repair
// category or repair location. WorkerPickerPanel is the worker picker itself.
#include <QFrame>
#include <QString>
#include <QStringList>

#include "db/result.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace repair {

// The picker's first entry: the outside contractor, excluding every worker.
inline const QString kWorkerPickUnit = QStringLiteral("维保单位");

// The repairers of the order being closed (ChosenWorkerCodes, ChosenWorkerNames):
// staff numbers and names joined by ",", or "维保单位" in both, or empty.
struct ChosenWorkers {
    QString codes;
    QString names;
    bool operator==(const ChosenWorkers&) const = default;
};

// The area repair staff of the closing window's lists, each list starting
// with "维保单位" where it offers the contractor.
struct AreaRepairStaff {
    QStringList pickEntries;  // List5: "维保单位", then "工号 姓名【post】"
    QStringList codeNames;    // Combo2: "维保单位", then "工号 姓名"
    QStringList names;        // Combo10: 姓名
};

// The repair staff of `areaCodes` in force, still employed and holding a
// post in force (岗位员工new), by staff number. The post shown is the text
// of 岗位 after its first blank (all of it without a blank); an empty name
// or post leaves that part empty.
db::Result<AreaRepairStaff> ReadAreaRepairStaff(const QStringList& areaCodes);
// Refills the three lists (each may be null) with `staff`; nothing chosen.
void FillAreaRepairStaff(const AreaRepairStaff& staff, QListWidget* List5, QComboBox* Combo2, QComboBox* Combo10);
// Both. A read error is shown ("错误号: … 错误描述: …", "系统提示") and leaves
// the lists as they were; false then.
bool LoadAreaRepairStaff(const QStringList& areaCodes, QListWidget* List5, QComboBox* Combo2, QComboBox* Combo10);

// What the worker picker's 确定 takes from the selected entries, top to
// bottom: "维保单位" in both when it is selected, else each entry's staff
// number (before its first blank) and name (from there to "【").
ChosenWorkers TakeChosenWorkers(const QStringList& selectedEntries);

// The contents of the order frame's shared list (List6).
enum class CodeListKind { Locations = 62, Categories = 63 };

// Repair categories in force, or every repair location, as "code name"
// items, shorter codes first.
db::Result<QStringList> ReadCodeListItems(CodeListKind kind);

// The order frame's shared list and the kind of items it holds now.
struct CodeList {
    QListWidget* List6 = nullptr;
    CodeListKind holds = CodeListKind::Locations;
};

// Command62 (locations) and Command63 (categories): refills the list with
// the items (nothing chosen), notes their kind, places it 15 twips under
// `box` at its left edge and flips its visibility. A read error is shown
// ("错误号：", a line break, "错误描述：", "系统提示") and leaves the list as
// it was.
void DropCodeList(CodeList& list, CodeListKind kind, const QWidget* box);
// List6 click: the clicked item's whole text goes into the location box
// when the list holds locations, else into the category box; the list hides.
void TakeCodeListItem(const CodeList& list, int row, QLineEdit* locationBox, QLineEdit* categoryBox);

// The worker picker (Picture1): the area staff list List5 with 确定
// (Command60) and 取消 (Command61). It floats in its parent, hidden until
// Command58 opens it, and keeps its list's selection from one use to the next.
class WorkerPickerPanel : public QFrame {
    Q_OBJECT
public:
    explicit WorkerPickerPanel(QWidget* parent);

    QListWidget* List5 = nullptr;
    QPushButton* Command60 = nullptr;
    QPushButton* Command61 = nullptr;

    // Command58 beside the worker box `box`: places the picker 30 twips right
    // of the box's left edge and 30 twips under it and flips its visibility.
    void toggleUnder(const QWidget* box);
    // 确定: hides the picker and hands the selection over (chosen()).
    void Command60_Click();
    // 取消: hides the picker and hands nothing over, so the window keeps the
    // repairers it had when the picker opened; the selection stays.
    void Command61_Click();
    // A click on entry `row`: "维保单位" clears the other entries; while it is
    // selected no other entry can be.
    void List5_Click(int row);

signals:
    // The repairers the window keeps and shows in its worker box.
    void chosen(const repair::ChosenWorkers& workers);

private:
    // Connects the controls to their handlers.
    void wire();
};

}  // namespace repair
