/*
 * Fills the lists, grids and department tree from which staff are assigned. CandidateStatement
 * builds the query, FillCandidates turns its records into grid rows, and ShowCandidate later
 * collapses or restores one of those rows by staff number. The department tree is built from a
 * flat list of rows: its top departments are added first and AddStaffDepartmentChildren descends
 * from each. ForEachArea, LoadOfficesOfArea and LoadDepartmentStaff show a failed read themselves
 * and return false, whereas FillCandidates and LoadStaffDepartmentTree hand the error back for the
 * caller to show.
 */
#include "app/staff_grid_routines.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStyle>

#include "app/codes.h"
#include "app/globals.h"
#include "app/list_fill.h"
#include "app/prompts.h"
#include "app/user_scope.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"

namespace app {

using app::ShowSystemError;
using platform::FlexGrid;

void FormatAssignmentGrid(FlexGrid& grid) {
    grid.setRows(1);
    grid.setCols(7);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRow(0);
    grid.setFormatString(kAssignmentGridFormat);
    for (int c = 0; c < grid.cols(); ++c)
        grid.setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    // At width 0 the ID is out of sight but stays in its cell, where code can still read it for
    // the line.
    grid.setColWidth(kColId, 0);
}

// Leaves an empty grid without headings. The four widths follow the order of the four texts that
// FillCandidates writes into a row.
void FormatCandidateGrid(FlexGrid& grid, const std::array<int, 4>& widths) {
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setCols(4);
    grid.setRows(0);
    grid.setSelectionMode(FlexGrid::SelMode::ByRow);
    for (int c = 0; c < 4; ++c) {
        grid.setColAlignment(c, FlexGrid::CellAlign::Left);
        grid.setColWidth(c, widths[c]);
    }
}

// The text joins number and name with a blank, so area 01 named N arrives as "01 N"; the id
// travels beside it.
bool ForEachArea(const std::function<void(const QString& text, qint64 id)>& add) {
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, 区域编号, 区域名称 FROM 区域设置 ORDER BY 区域编号"), {},
        [&add](const db::Rows& row) { add(row.text(1) + QLatin1Char(' ') + row.text(2), row.toInt(0)); });
    if (!read)
        ShowSystemError(read.error());
    return read.ok();
}

bool LoadAreaList(QComboBox& combo) {
    // Filling is no choice: the combo's own selection changes stay unheard.
    const QSignalBlocker quiet(&combo);
    combo.clear();
    const bool ok = ForEachArea([&combo](const QString& text, qint64 id) { combo.addItem(text, id); });
    // A combo box selects the first item added to it when empty, so the selection is taken back:
    // no area counts as chosen after loading.
    combo.setCurrentIndex(-1);
    return ok;
}

// Keeps two results in step: departments[i] belongs to row i of the list, so neither may be sorted
// or filtered alone. The ID stored in an item is that of the area-office link, not of the office.
bool LoadOfficesOfArea(const QString& areaCode, QListWidget& list, QStringList& departments) {
    list.clear();
    departments.clear();
    struct Office {
        qint64 id;
        QString code;
        QString name;
        QString department;
    };
    // Gathered first because the statement has no ORDER BY; the sort must come before the list and
    // the departments are filled.
    QList<Office> offices;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 区域对应管理处.ID, 区域对应管理处.管理处码, 设置管理处.Gyd_name, 设置管理处.对应部门代号"
                       " FROM 区域对应管理处 INNER JOIN 设置管理处 ON 区域对应管理处.管理处码 = 设置管理处.GYD_DH"
                       " WHERE 区域对应管理处.区域码 = ? AND 设置管理处.终止日期 IS NULL"),
        {areaCode}, [&offices](const db::Rows& row) {
            offices.append({row.toInt(0), row.text(1), row.text(2), row.text(3)});
        });
    if (!read)
        ShowSystemError(read.error());
    app::SortByCode(offices, [](const Office& o) { return o.code; });
    for (const Office& o : offices) {
        auto* item = new QListWidgetItem(o.code + QLatin1Char(' ') + o.name, &list);
        item->setData(Qt::UserRole, o.id);
        departments << o.department;
    }
    // Done once departments is complete, so a handler of the row change can already look up the
    // first office's department.
    if (list.count() > 0)
        list.setCurrentRow(0);
    return read.ok();
}

// The condition is joined in after AND, so one with a top-level OR needs its own brackets, and its
// values belong in args, in the order of the question marks. FillCandidates reads the columns by
// position, so their order matters. Someone holding two posts comes back as two rows.
db::Statement CandidateStatement(const QString& where, const QVariantList& args) {
    // A post counts while it is held (岗位员工new.离岗日期 Null).
    return {QStringLiteral("SELECT 员工档案.工号, 员工档案.姓名, 岗位信息new.职能部门代号, 岗位信息new.岗位代号,"
                           " 岗位信息new.岗位名称, 职能部门new.职能部门名称"
                           " FROM 员工档案"
                           " INNER JOIN 岗位员工new ON 员工档案.工号 = 岗位员工new.员工代号"
                           " INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号"
                           " INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号"
                           " WHERE 岗位员工new.离岗日期 IS NULL AND ") +
                where + QStringLiteral(" ORDER BY 岗位信息new.职能部门代号, 员工档案.工号, 岗位信息new.岗位代号"),
            args};
}

// The grid is hidden before filling and is not shown again here, on success or failure; opening it
// is left to the caller.
db::Status FillCandidates(FlexGrid& candidates, const db::Statement& statement,
                          const std::function<QStringList(const db::Rows& row)>& texts) {
    candidates.hide();
    const db::Result<int> filled = FillGridRows(candidates, statement,
                                                [&texts](FlexGrid& grid, int row, const db::Rows& record) {
                                                    grid.setRowTexts(row, texts(record));
                                                    // Refilled rows get their full height, so a
                                                    // candidate collapsed earlier by ShowCandidate has
                                                    // to be hidden anew after each fill.
                                                    grid.setRowHeight(row, kCandidateRowHeight);
                                                    return true;
                                                });
    if (!filled)
        return filled.error();
    return {};
}

// Staff number 1001 with name N gives "1001 N" in column 0 and the bare "N" in column 3, so
// matching on column 0 needs the part before the blank.
db::Status FillCandidates(FlexGrid& candidates, const db::Statement& statement) {
    return FillCandidates(candidates, statement, [](const db::Rows& row) {
        return QStringList{row.text(0) + QLatin1Char(' ') + row.text(1), row.text(3) + QLatin1Char(' ') + row.text(4),
                           row.text(2) + QLatin1Char(' ') + row.text(5), row.text(1)};
    });
}

// Matches the department code exactly; staff of departments below it are not included.
bool LoadDepartmentStaff(const QString& departmentCode, FlexGrid& candidates) {
    const db::Status status = FillCandidates(
        candidates, CandidateStatement(QStringLiteral("岗位信息new.职能部门代号 = ?"), {departmentCode}));
    if (!status)
        ShowSystemError(status.error());
    return status.ok();
}

namespace {

// Nodes are added, looked up and hung under parents by this key; a bare code would not find them.
QString nodeKey(const QString& code) { return QLatin1Char('$') + code; }

QIcon nodeIcon(bool top) { return QApplication::style()->standardIcon(top ? QStyle::SP_DirIcon : QStyle::SP_FileIcon); }

}  // namespace

db::Status LoadStaffDepartmentTree(platform::KeyedTree& tree, bool specialPermission, QList<StaffDepartmentRow>& rows) {
    rows.clear();
    // The LEFT JOIN keeps departments that have no parent link: their joined 终止日期 is Null as well
    // and passes the test. Two links in force give two rows for one department.
    QString sql = QStringLiteral(
        "SELECT 职能部门new.职能部门编号, 职能部门new.职能部门名称, 上级部门new.上级部门编号"
        " FROM 职能部门new LEFT JOIN 上级部门new ON 职能部门new.职能部门编号 = 上级部门new.职能部门编号"
        " WHERE 职能部门new.终止日期 IS NULL AND 上级部门new.终止日期 IS NULL");
    QVariantList args;
    if (!specialPermission) {
        sql += QStringLiteral(" AND 职能部门new.职能部门编号 = ?");
        args << app::Login().CurrentDeptCode;
    }
    const db::Status read = db::forEach(sql, args, [&rows](const db::Rows& row) {
        rows.append({row.text(0), row.text(1), row.text(2)});
    });
    if (!read)
        return read;
    // Both loops that add nodes walk these rows in order, so tops and siblings appear by code.
    app::SortByCode(rows, [](const StaffDepartmentRow& r) { return r.code; });
    for (const StaffDepartmentRow& r : rows) {
        // Without the permission the own department is the top, whatever its parent.
        if (specialPermission && !r.parent.isEmpty())
            continue;
        // The own department can occur twice in the rows, once for each parent link in force.
        if (tree.contains(nodeKey(r.code)))
            continue;
        tree.addNode(nodeKey(r.code), QString(), r.code + QLatin1Char(' ') + r.name, nodeIcon(true));
        AddStaffDepartmentChildren(tree, rows, r.code);
    }
    return {};
}

// The node of parentCode must already be in the tree. With 0101 under 01 and 010101 under 0101, a
// call for 01 adds 0101 and then calls itself for 0101, which adds 010101. Each deeper call
// follows a newly added node, so the recursion ends.
void AddStaffDepartmentChildren(platform::KeyedTree& tree, const QList<StaffDepartmentRow>& rows,
                                const QString& parentCode) {
    for (const StaffDepartmentRow& r : rows) {
        if (r.parent != parentCode || r.parent.isEmpty())
            continue;
        // Two parent links in force, or links in a circle: the department is
        // shown once, where it was met first.
        if (tree.contains(nodeKey(r.code)))
            continue;
        tree.addNode(nodeKey(r.code), nodeKey(parentCode), r.code + QLatin1Char(' ') + r.name, nodeIcon(false));
        AddStaffDepartmentChildren(tree, rows, r.code);
    }
}

// A collapsed row stays in the grid at height 0, so the numbers of the other rows do not shift. A
// staff number that is not found changes nothing.
void ShowCandidate(FlexGrid& candidates, int column, bool beforeBlank, const QString& staffNo, bool hide) {
    for (int r = 0; r < candidates.rows(); ++r) {
        const QString cell = candidates.textMatrix(r, column);
        if ((beforeBlank ? app::CodeOf(cell) : cell) == staffNo) {
            candidates.setRowHeight(r, hide ? 0 : kCandidateRowHeight);
            return;
        }
    }
}

}  // namespace app
