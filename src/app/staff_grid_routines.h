#pragma once
// What the staff-assignment windows share: the layouts of the assignment grid
// and of the candidate list, the area list, the offices of an area, the staff
// of a department and the department tree of the staff picker. Failures of
// the list loads are shown here, in the system's error box; the callers only
// learn whether the load went through.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "db/query.h"

class QComboBox;
class QListWidget;
class QWidget;

namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace app {

// Columns of the assignment grid; other code reads the cells by number.
enum AssignmentColumn { kColSerial = 0, kColStaffNo, kColName, kColPost, kColNote, kColEnded, kColId };
// A dated grid has 开始日期 where the others have 终止日期, and the rest one further.
enum DatedAssignmentColumn { kColStart = kColEnded, kColDatedEnded, kColDatedId };
// Columns of the candidate list of the area windows.
enum CandidateColumn { kCandStaff = 0, kCandPost, kCandDept, kCandName };

inline const QString kAssignmentGridFormat = QStringLiteral(
    "序   |<工号          |<姓名                   |<岗位                                      "
    "|<说明                                                      |<终止日期         |");

// A candidate row is shown at this height and hidden with 0 (twips).
constexpr int kCandidateRowHeight = 240;

// The header row only, seven columns, headers centred, the ID column hidden.
void FormatAssignmentGrid(platform::FlexGrid& grid);
// Four left-aligned columns of these widths (twips), no fixed cells.
void FormatCandidateGrid(platform::FlexGrid& grid, const std::array<int, 4>& widths = {1400, 1800, 2100, 0});

// Every area in 区域编号 order, as its entry text (code, blank, name) and ID.
// A failure is shown; false then, after the areas read so far.
bool ForEachArea(const std::function<void(const QString& text, qint64 id)>& add);
// Refills the combo with every area (item data: the ID); nothing is chosen.
bool LoadAreaList(QComboBox& combo);

// Refills `list` with the offices in force of the area ("code name", item
// data: the pair's ID), shorter codes first, and selects the first one;
// `departments` gets the department (对应部门代号) of each, repeats included.
bool LoadOfficesOfArea(const QString& areaCode, QListWidget& list, QStringList& departments);

// The staff of departments as candidates: one row per post in force held in
// them, with `where` (a condition on 岗位信息new.职能部门代号) and its values.
db::Statement CandidateStatement(const QString& where, const QVariantList& args);
// Empties the candidate list and fills it from `statement`, a row of `texts`
// a row read; it stays hidden.
db::Status FillCandidates(platform::FlexGrid& candidates, const db::Statement& statement,
                          const std::function<QStringList(const db::Rows& row)>& texts);
// The same with the columns of CandidateStatement.
db::Status FillCandidates(platform::FlexGrid& candidates, const db::Statement& statement);
// The staff of one department; a failure is shown.
bool LoadDepartmentStaff(const QString& departmentCode, platform::FlexGrid& candidates);

struct StaffDepartmentRow {
    QString code;
    QString name;
    QString parent;  // empty for none
};

// The departments in force into the tree: with the special permission every
// department under those without a parent, otherwise the login's own
// department alone. Keys are "$" and the code; a department met twice is left out.
db::Status LoadStaffDepartmentTree(platform::KeyedTree& tree, bool specialPermission, QList<StaffDepartmentRow>& rows);
// Adds the children of `parentCode` from `rows`, depth first, in reading order.
void AddStaffDepartmentChildren(platform::KeyedTree& tree, const QList<StaffDepartmentRow>& rows,
                                const QString& parentCode);

// Hides (height 0) or shows (kCandidateRowHeight) the first candidate row
// whose `column` holds the staff number: the whole cell, or with
// `beforeBlank` its text before the first blank.
void ShowCandidate(platform::FlexGrid& candidates, int column, bool beforeBlank, const QString& staffNo, bool hide);

}  // namespace app
