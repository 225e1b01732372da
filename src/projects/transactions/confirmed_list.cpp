/*
 * Fills the grid of confirmed projects and keeps beside it the texts the grid does not show.
 * FillConfirmedProjects writes a grid row and appends its remaining texts in the same callback,
 * which keeps entry i on row i + 1. `at` joins both halves into a whole project, and `change`
 * splits it again after an edit. Sorting or removing grid rows alone would pair an entry with
 * another project's texts.
 */
#include "projects/transactions/confirmed_list.h"

#include <QColor>
#include <QHash>

#include "app/list_fill.h"
#include "platform/flex_grid.h"

namespace projects {

namespace {

// The grid's columns of a project's texts.
enum Column { kOffice = 1, kNumber, kName, kAddress, kCategory, kBudget, kApplied, kConfirmed, kProgress, kId = 11 };

// The value of the row before when equal: a column that repeats itself down
// a long list holds its text once.
void ShareRepeated(QString& value, const QString& before) {
    // The text does not change: assigning an equal QString makes both share one buffer, and the
    // copy just read is released.
    if (!value.isEmpty() && value == before)
        value = before;
}

}  // namespace

// Moves the texts out of `p`, so whatever the caller needs of these fields must be read first. The
// fields shown in the grid are not moved and stay usable.
ConfirmedProjects::Kept ConfirmedProjects::keptOf(ConfirmedProject& p, const Kept* before) {
    Kept k{std::move(p.对应管理处), std::move(p.对应部门),     std::move(p.开工日期),   std::move(p.施工单位),
           std::move(p.工程介绍),   std::move(p.工程期限),     std::move(p.业委会要求), std::move(p.申报人),
           std::move(p.急修项目),   std::move(p.施工合同编号), std::move(p.签合同),     std::move(p.对应科目),
           std::move(p.处理部门),   std::move(p.开户银行),     std::move(p.银行账号)};
    // Null for the first row and for an edited entry. Start dates, descriptions, requirements,
    // contract numbers and account numbers are not compared with the row before.
    if (before) {
        ShareRepeated(k.对应管理处, before->对应管理处);
        ShareRepeated(k.对应部门, before->对应部门);
        ShareRepeated(k.施工单位, before->施工单位);
        ShareRepeated(k.工程期限, before->工程期限);
        ShareRepeated(k.申报人, before->申报人);
        ShareRepeated(k.急修项目, before->急修项目);
        ShareRepeated(k.签合同, before->签合同);
        ShareRepeated(k.对应科目, before->对应科目);
        ShareRepeated(k.处理部门, before->处理部门);
        ShareRepeated(k.开户银行, before->开户银行);
    }
    return k;
}

ConfirmedProject ConfirmedProjects::at(qsizetype i) const {
    const Kept& k = kept_.at(i);
    // Row 0 is the header, so project 0 is read from row 1. The index is not checked and must be
    // below size().
    const int r = int(i) + 1;
    const auto text = [this, r](int c) { return grid_->textMatrix(r, c); };
    ConfirmedProject p;
    p.立项编号 = text(kNumber);
    p.工程名称 = text(kName);
    p.对应管理处 = k.对应管理处;
    p.对应部门 = k.对应部门;
    p.开工日期 = k.开工日期;
    p.预算 = text(kBudget);
    p.施工单位 = k.施工单位;
    p.工程类别 = text(kCategory);
    p.工程介绍 = k.工程介绍;
    p.ID = text(kId);
    p.工程地址 = text(kAddress);
    p.工程期限 = k.工程期限;
    p.业委会要求 = k.业委会要求;
    p.申报日期 = text(kApplied);
    p.申报人 = k.申报人;
    p.急修项目 = k.急修项目;
    p.确认日期 = text(kConfirmed);
    p.进度 = text(kProgress);
    p.施工合同编号 = k.施工合同编号;
    p.签合同 = k.签合同;
    p.对应科目 = k.对应科目;
    p.处理部门 = k.处理部门;
    p.开户银行 = k.开户银行;
    p.银行账号 = k.银行账号;
    return p;
}

qsizetype ConfirmedProjects::indexOf(const QString& id) const {
    for (qsizetype i = 0; i < kept_.size(); ++i)
        if (grid_->textView(int(i) + 1, kId) == id)
            return i;
    return -1;
}

void ConfirmedProjects::change(qsizetype i, const std::function<void(ConfirmedProject&)>& change) {
    // The caller's function works on a whole copy; only afterwards are the grid and the kept texts
    // brought in line with it.
    ConfirmedProject p = at(i);
    change(p);
    const int r = int(i) + 1;
    // The columns taken from the project itself. The row number, the office name and 事务处理 are not
    // among them and stay as the fill wrote them.
    const std::pair<int, const QString*> shown[] = {
        {kNumber, &p.立项编号},    {kName, &p.工程名称}, {kAddress, &p.工程地址},
        {kCategory, &p.工程类别},  {kBudget, &p.预算},   {kApplied, &p.申报日期},
        {kConfirmed, &p.确认日期}, {kProgress, &p.进度}, {kId, &p.ID}};
    for (const auto& [column, value] : shown)
        if (grid_->textView(r, column) != *value) {
            grid_->setTextMatrix(r, column, *value);
            // A longer text than the column's widens it, as the fill did.
            if (column < kId)
                app::WidenToLongestTexts(*grid_, column, column);
        }
    // Safe to take apart now, since the shown texts are already in the grid.
    kept_[i] = keptOf(p, nullptr);
}

db::Result<int> FillConfirmedProjects(platform::FlexGrid& grid, const db::Statement& statement,
                                      const QList<PermittedOffice>& offices, ConfirmedProjects& entries) {
    // Inserting a code again replaces its name, so walking the offices backwards leaves the first
    // one. A code that is not in the list gives an empty office name.
    QHash<QString, QString> officeNames;
    // The first office of a code names it.
    for (auto it = offices.crbegin(); it != offices.crend(); ++it)
        officeNames.insert(it->code, it->name);
    // Emptied before the read, so after a failure the entries are those of this read and none of
    // an earlier one.
    entries.kept_.clear();
    entries.grid_ = &grid;
    const QString doing = QStringLiteral("事务处理");
    // Widening covers columns 1 to 10, which leaves out the row number and the ID in column 11.
    app::ListFill fill{.widenFrom = 1, .widenTo = 10, .band = {QColor(171, 203, 239), 1, 7}};
    fill.columnColours.append({10, QColor(0, 0, 255)});
    return app::FillGridRows(
        grid, statement,
        [&](platform::FlexGrid& g, int row, const db::Rows& r) {
            ConfirmedProject p = ConfirmedProjectOf(r);
            // Must come before keptOf, which moves 对应管理处 out of `p`; afterwards the office could
            // no longer be looked up by its code.
            g.setRowTexts(row, {app::RowNumber(row), officeNames.value(p.对应管理处), p.立项编号, p.工程名称,
                                p.工程地址, p.工程类别, p.预算, p.申报日期, p.确认日期, p.进度, doing, p.ID});
            // The pointer to the last entry is used up before the append, which may move the
            // list's storage.
            entries.kept_.append(
                ConfirmedProjects::keptOf(p, entries.kept_.isEmpty() ? nullptr : &entries.kept_.constLast()));
            return true;
        },
        fill);
}

}  // namespace projects
