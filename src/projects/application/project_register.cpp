/*
 * Reads the offices a user may work with and the project categories, and lists an office's
 * projects by state in a grid. For a list, one query supplies the rows; each is read into an
 * entry, and its texts are laid out in the columns of that state, with the project's ID in the
 * last one. Filling a whole list and rewriting a single row share the same layout code, so both
 * look alike. Voiding a project changes the database only and leaves grid and entries to the
 * caller.
 */
#include "projects/application/project_register.h"

#include <QColor>
#include <QStringList>

#include "app/conversions.h"
#include "app/globals.h"
#include "app/list_fill.h"
#include "app/user_scope.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "projects/project_state.h"

namespace projects {

namespace {

// ReadPermittedOffices reads these columns by position, so their order is part of its contract.
const QString kOfficeColumns = QStringLiteral(
    "SELECT GYD_DH, Gyd_name, GYD_DZ, GYD_TEL, 对应部门代号, 商用物业 FROM 设置管理处");

}  // namespace

// With the special permission for `kind` all offices are returned. Otherwise an office counts when
// its department has a post the logged-in user holds and has not left; a user without such a post
// gets an empty list, not an error.
db::Result<QList<PermittedOffice>> ReadPermittedOffices(const QString& kind) {
    const db::Result<bool> special = app::HasSpecialPermission(kind);
    if (!special)
        return special.error();
    QString sql = kOfficeColumns;
    QVariantList args;
    if (!*special) {
        sql += QStringLiteral(
            " WHERE 对应部门代号 IN (SELECT 岗位信息new.职能部门代号 FROM 岗位员工new"
            " INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号"
            " WHERE 岗位员工new.员工代号 = ? AND 岗位员工new.离岗日期 IS NULL)");
        // Bound in this branch alone, as the query has no question mark without the condition.
        args << app::Login().CurrentStaffNo;
    }
    sql += QStringLiteral(" ORDER BY GYD_DH");
    QList<PermittedOffice> offices;
    const db::Status read = db::forEach(sql, args, [&](const db::Rows& row) {
        offices.append({row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), int(row.toInt(5))});
    });
    if (!read)
        return read.error();
    return offices;
}

// Ordered by ID so that a category keeps a steady place in the list, because the entry sheet
// refers to categories by their place. The ID itself is not returned.
db::Result<QList<ProjectCategory>> ReadProjectCategories() {
    QList<ProjectCategory> categories;
    const db::Status read = db::forEach(QStringLiteral("SELECT ID, 类别, 字, 平行 FROM 零星工程项目类别 ORDER BY ID"),
                                        {}, [&](const db::Rows& row) {
                                            categories.append({row.text(1), row.text(2).trimmed(), row.toBool(3)});
                                        });
    if (!read)
        return read.error();
    return categories;
}

// Budgets are summed per project before the join, so a project with confirmations of 100 and 250
// stays one row with 350 instead of appearing twice. A project without any confirmation still
// appears, its 预算 Null.
db::Statement ProjectRegisterStatement(const QString& officeCode, ProjectState list) {
    return {
        QStringLiteral(
            "SELECT P.ID, P.立项编号, P.工程名称, P.工程地址, P.工程类别, P.对应管理处, P.对应部门, P.工程期限,"
            " P.工程介绍, P.业委会要求, P.提交审批日期, P.结算金额, P.进度, P.审批日期, P.备注, P.急修项目, P.申报人,"
            " P.开工日期, P.申报日期, P.确认单生成日期, P.确认日期, P.开工单生成日期, YS.预算"
            " FROM 零星工程立项记录 P LEFT JOIN (SELECT 工程编号, SUM(预算) AS 预算 FROM 零星工程确认单"
            " GROUP BY 工程编号) YS ON P.立项编号 = YS.工程编号"
            " WHERE P.对应管理处 = ? AND P.作废日期 IS NULL AND ") +
            RegisterCondition(list) + QStringLiteral(" ORDER BY P.ID"),
        {officeCode}};
}

namespace {

// Columns of the register's query by their place: a list of many thousand
// rows would spend its time looking names up.
enum Column {
    // The values count from 0 in the order of the SELECT list above. A column added or moved there
    // must be added or moved here too, or the later fields read their neighbour's value.
    cID,
    c立项编号,
    c工程名称,
    c工程地址,
    c工程类别,
    c对应管理处,
    c对应部门,
    c工程期限,
    c工程介绍,
    c业委会要求,
    c提交审批日期,
    c结算金额,
    c进度,
    c审批日期,
    c备注,
    c急修项目,
    c申报人,
    c开工日期,
    c申报日期,
    c确认单生成日期,
    c确认日期,
    c开工单生成日期,
    c预算
};

// Reads a row of the query of `list` into `e`, every value as text.
void ReadEntry(const db::Rows& row, ProjectState list, ProjectListEntry& e) {
    // Dates go through StoredDateText, unlike the other columns, which are taken as plain text.
    auto date = [&](int column) { return StoredDateText(row.value(column)); };
    e.ID = row.text(cID);
    e.立项编号 = row.text(c立项编号);
    e.工程名称 = row.text(c工程名称);
    e.对应部门 = row.text(c对应部门);
    e.对应管理处 = row.text(c对应管理处);
    e.工程期限 = row.text(c工程期限);
    e.工程类别 = row.text(c工程类别);
    e.工程地址 = row.text(c工程地址);
    e.申报日期 = date(c申报日期);
    e.业委会要求 = row.text(c业委会要求);
    e.工程介绍 = row.text(c工程介绍);
    e.急修项目 = row.text(c急修项目);
    e.申报人 = row.text(c申报人);
    // Fields that don't apply to the list are left untouched, so `e` should come in fresh;
    // FillRegisterList passes a new entry for each row.
    if (list != ProjectState::New) {
        e.提交审批日期 = date(c提交审批日期);
        e.审批日期 = date(c审批日期);
        e.开工日期 = date(c开工日期);
        e.确认单生成日期 = date(c确认单生成日期);
        e.确认日期 = date(c确认日期);
        e.开工单生成日期 = date(c开工单生成日期);
        e.备注 = row.text(c备注);
    }
    if (list == ProjectState::InProgress || list == ProjectState::Completed)
        e.预算 = row.text(c预算);
    if (list == ProjectState::InProgress)
        e.进度 = row.text(c进度);
    if (list == ProjectState::Completed)
        e.结算金额 = row.text(c结算金额);
}

const QColor kActionBlue(0, 0, 255);
const QColor kEvenRowShade(0xAB, 0xCB, 0xEF);

// The columns of a list's actions, shown in blue.
QList<int> ActionColumns(ProjectState list) {
    // These are the places of the action words in PutRegisterTexts, counted from the row number at
    // 0: in the new list 修改, 提交 and 作废 stand at 8, 9 and 10. Changing a layout there means
    // changing the numbers here.
    switch (list) {
    case ProjectState::New: return {8, 9, 10};
    case ProjectState::UnderApproval: return {8, 9};
    case ProjectState::InProgress: return {8};
    case ProjectState::Completed: return {10};
    case ProjectState::NotApproved: return {7, 8};
    default: return {};
    }
}

}  // namespace

namespace {

// The texts of a row; the new and under-approval lists begin with the
// project, the others with its office.
void PutRegisterTexts(platform::FlexGrid& grid, int row, ProjectState list, const ProjectListEntry& e,
                      const QString& officeName) {
    const app::RowNumber n(row);
    switch (list) {
    case ProjectState::New:
        grid.setRowTexts(row, {n, e.立项编号, e.工程名称, e.工程地址, e.工程类别, e.急修项目, e.工程期限, e.申报日期,
                               u"修改", u"提交", u"作废"});
        break;
    case ProjectState::UnderApproval:
        grid.setRowTexts(row, {n, e.立项编号, e.工程名称, e.工程地址, e.工程类别, e.急修项目, e.工程期限, e.申报日期,
                               u"查看", u"审批情况"});
        break;
    case ProjectState::InProgress:
        grid.setRowTexts(row, {n, officeName, e.立项编号, e.工程名称, e.工程类别, e.审批日期,
                               app::FormatFixed(e.预算, 2), e.进度, u"查看"});
        break;
    case ProjectState::Completed:
        // The empty text holds column 8 blank, which keeps 备注 at 9 and 查看 at 10.
        grid.setRowTexts(row,
                         {n, officeName, e.立项编号, e.工程名称, e.工程类别, e.审批日期, app::FormatFixed(e.预算, 2),
                          app::FormatFixed(e.结算金额, 2), QStringView(), e.备注, u"查看"});
        break;
    case ProjectState::NotApproved:
        grid.setRowTexts(
            row, {n, officeName, e.立项编号, e.工程名称, e.工程类别, e.申报日期, e.审批日期, u"查看", u"审批情况"});
        break;
    default: grid.setRowTexts(row, {n}); break;
    }
    // Whatever the list, the last column carries the ID, so a row can be traced back to its
    // project. The grid must already have its columns set up for this list.
    grid.setTextMatrix(row, grid.cols() - 1, e.ID);
}

// The new and under-approval lists shade every other row's project columns.
bool Shaded(ProjectState list) { return list == ProjectState::New || list == ProjectState::UnderApproval; }

// Row 2 takes the shade and row 3 a default QColor, so a row's shade follows from its number
// alone.
void ShadeRow(platform::FlexGrid& grid, int row) { grid.setRowBackColor(row, row % 2 == 0 ? kEvenRowShade : QColor()); }

}  // namespace

// Suits the rewriting of one row. It sets the colours of whole columns at each call, which is why
// FillRegisterList doesn't use it for every row.
void WriteRegisterRow(platform::FlexGrid& grid, int row, ProjectState list, const ProjectListEntry& e,
                      const QString& officeName) {
    PutRegisterTexts(grid, row, list, e, officeName);
    for (int c : ActionColumns(list))
        grid.setColForeColor(c, kActionBlue);
    if (Shaded(list)) {
        // Columns 1 to 7 are the project's own data in both shaded lists; the row number and the
        // actions stay outside the shading.
        grid.setRowColourColumns(1, 7);
        ShadeRow(grid, row);
    }
}

// Entries are emptied first, even if the query then fails, and receive one element per record in
// the order of the grid's rows. The caller's `officeName` is called while the grid is being
// filled.
db::Result<int> FillRegisterList(platform::FlexGrid& grid, const QString& officeCode, ProjectState list,
                                 QList<ProjectListEntry>& entries,
                                 const std::function<QString(const QString& code)>& officeName) {
    entries.clear();
    // The office is looked up once per office, not once per row.
    QString lastCode, lastName;
    // Tells "no office looked up yet" from an office with an empty code, which would equal the
    // initial `lastCode` and be left without a lookup.
    bool named = false;
    const bool shaded = Shaded(list);
    if (shaded)
        grid.setRowColourColumns(1, 7);
    // The action columns take their colour once, from the fill.
    return app::FillGridRows(
        grid, ProjectRegisterStatement(officeCode, list),
        [&](platform::FlexGrid& g, int row, const db::Rows& record) {
            // Filled where it stays: the entry is never copied or moved.
            ProjectListEntry& e = entries.emplaceBack();
            ReadEntry(record, list, e);
            // Only the last office is remembered. That is enough here, as the query selects a
            // single office code.
            if (!named || e.对应管理处 != lastCode) {
                lastCode = e.对应管理处;
                lastName = officeName(lastCode);
                named = true;
            }
            PutRegisterTexts(g, row, list, e, lastName);
            if (shaded)
                ShadeRow(g, row);
            return true;
        },
        [&] {
            // Widening leaves out column 0 with the row number and the last column with the ID.
            app::ListFill fill{.widenFrom = 1, .widenTo = grid.cols() - 2};
            for (int c : ActionColumns(list))
                fill.columnColours.append({c, kActionBlue});
            if (fill.columnColours.isEmpty())  // no action: no column keeps a colour
                fill.columnColours.append({0, QColor()});
            return fill;
        }());
}

db::Result<bool> VoidProject(qint64 id, const QString& staffNo) {
    // Taken once, so that 作废日期 and UpdateDate hold the same moment.
    const QString now = db::dateTimeText(platform::Clock::now());
    // The conditions let only a project neither submitted nor voided be changed, in the same
    // statement that writes. A second call for the same project therefore changes nothing and
    // keeps the first date and staff number.
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE 零星工程立项记录 SET 作废日期 = ?, CzyDH = ?, UpdateDate = ?"
                       " WHERE ID = ? AND 作废日期 IS NULL AND 提交审批日期 IS NULL"),
        {now, staffNo, now, id});
    if (!changed)
        return changed.error();
    // False means nothing was written: the project was already submitted or voided, or the ID
    // doesn't exist.
    return *changed > 0;
}

}  // namespace projects
