/*
 * Queries projects by confirmation state into a grid, and reads the office names and the default
 * agreement text. FillConfirmationList runs the query of ConfirmationListStatement, turns office
 * codes into names with OfficeNameOf and writes each row to the grid, while ConfirmationEntries
 * keeps the codes left out there. ConfirmationEntries::at later joins both halves, so the selected
 * columns, the grid columns and the fields of ConfirmationListEntry must change together.
 */
#include "projects/confirmation/confirmation_lists.h"

#include <QColor>
#include <QFile>

#include "app/list_fill.h"
#include "platform/app_paths.h"
#include "platform/flex_grid.h"
#include "platform/text_codec.h"
#include "projects/list_columns.h"
#include "projects/project_state.h"

namespace projects {

db::Result<QList<OfficeName>> ReadOfficeNames() {
    QList<OfficeName> offices;
    const db::Status read = db::forEach(QStringLiteral("SELECT Gyd_name, GYD_DH FROM 设置管理处 ORDER BY GYD_DH"), {},
                                        [&](const db::Rows& row) {
                                            offices.append({row.text(0), row.text(1)});
                                        });
    if (!read)
        return read.error();
    return offices;
}

db::Statement ConfirmationListStatement(ConfirmationList list, const QString& category) {
    QString condition;
    QString order;
    switch (list) {
    case ConfirmationList::Awaiting:
        condition = QStringLiteral(
            "确认单生成日期 IS NULL AND 审批日期 IS NOT NULL AND 审批通过 = 1 AND 工程撤销人 IS NULL");
        order = QStringLiteral("审批日期, ID");
        break;
    case ConfirmationList::Confirming:
        condition = QStringLiteral("确认单生成日期 IS NOT NULL AND 确认日期 IS NULL");
        order = QStringLiteral("确认单生成日期, ID");
        break;
    case ConfirmationList::Confirmed:
        condition = QStringLiteral("审批日期 IS NOT NULL AND 审批通过 = 1 AND 确认日期 IS NOT NULL AND 确认 = 1");
        order = QStringLiteral("确认日期 DESC, ID");
        break;
    case ConfirmationList::NotConfirmed:
        // Both engines put Null last in a descending order: revoked projects
        // without an answer follow the refused ones.
        condition = QStringLiteral(
            "审批日期 IS NOT NULL AND 审批通过 = 1"
            " AND ((确认日期 IS NOT NULL AND 确认 = 0) OR 工程撤销人 IS NOT NULL)");
        order = QStringLiteral("确认日期 DESC, ID");
        break;
    }
    // FillConfirmationList reads these columns by position, 0 for 立项编号 up to 9 for 急修项目. The
    // category test is joined with AND behind the condition, so an OR inside a condition needs its
    // own brackets or it would let other categories in.
    return {
        QStringLiteral("SELECT 立项编号, 工程名称, 对应管理处, 对应部门, 工程类别, ID, 工程地址, 工程期限, 申报日期,"
                       " 急修项目 FROM 零星工程立项记录 WHERE ") +
            condition + QStringLiteral(" AND 工程类别 = ? ORDER BY ") + order,
        {category}};
}

const QString& OfficeNameOf(const QList<OfficeName>& offices, const QString& code) {
    // Static, so that a miss can return a reference too. A hit refers into `offices` and lasts
    // only while that list is unchanged; if a code occurs twice, the first wins.
    static const QString kNone;
    for (const OfficeName& o : offices)
        if (o.code == code)
            return o.name;
    return kNone;
}

ConfirmationListEntry ConfirmationEntries::at(qsizetype i) const {
    const Codes& codes = codes_.at(i);
    const int r = int(i) + 1;
    const auto text = [this, r](int c) { return grid_->textMatrix(r, c); };
    // The ID is taken from the end because its place varies: column 11 in lists with two actions,
    // column 10 with one. The values follow the field order of ConfirmationListEntry, not that of
    // the grid.
    return {text(2), text(3), codes.office, codes.department, text(5), text(grid_->cols() - 1),
            text(4), text(7), text(8),      text(6)};
}

db::Result<int> FillConfirmationList(platform::FlexGrid& grid, ConfirmationList list, const QString& category,
                                     const QList<OfficeName>& offices, ConfirmationEntries& entries) {
    static const QColor kBlue(0, 0, 255);
    static const QColor kRed(255, 0, 0);
    static const QColor kBand(171, 203, 239);
    constexpr int kFirstAction = 9;
    QStringList actions;
    switch (list) {
    case ConfirmationList::Awaiting: actions = {QStringLiteral("打印确认单"), QStringLiteral("撤销工程")}; break;
    case ConfirmationList::Confirming: actions = {QStringLiteral("确认单打印"), QStringLiteral("确认处理")}; break;
    case ConfirmationList::Confirmed: actions = {QStringLiteral("查看")}; break;
    case ConfirmationList::NotConfirmed: actions = {QStringLiteral("查看确认单")}; break;
    }
    // The confirming list bands its 申报日期 too.
    const int lastBanded = list == ConfirmationList::Confirming ? 8 : 7;
    // Emptied before the read, so that codes of an earlier fill cannot shift the entries against
    // the rows.
    entries.codes_.clear();
    entries.grid_ = &grid;
    // One pass: the texts go straight into the grid, the codes it does not show beside it.
    const auto writeRow = [&](platform::FlexGrid& g, int r, const db::Rows& row) {
        const QString office = row.text(2);
        entries.codes_.append({office, row.text(3)});
        const app::RowNumber number(r);
        const QString& name = OfficeNameOf(offices, office);
        // `date` is a view that owns no text, so `stored` and `made` stay alive as locals until
        // the row is written.
        const QVariant stored = row.value(8);
        QString made;
        const QStringView date = StoredDateView(stored, made);
        const app::RowNumber id(row.toInt(5));
        if (actions.size() == 2)
            g.setRowTexts(r, {number, name, row.text(0), row.text(1), row.text(6), row.text(4), row.text(9),
                              row.text(7), date, actions.at(0), actions.at(1), id});
        else
            g.setRowTexts(r, {number, name, row.text(0), row.text(1), row.text(6), row.text(4), row.text(9),
                              row.text(7), date, actions.at(0), id});
        return true;
    };
    // Widening stops at cols() - 2 to leave out the hidden ID. In the loop below the first action
    // gets column 9 and blue, a second one column 10 and red.
    app::ListFill fill{.widenFrom = 1, .widenTo = grid.cols() - 2, .band = {kBand, 1, lastBanded}};
    for (int a = 0; a < actions.size(); ++a)
        fill.columnColours.append({kFirstAction + a, a == 0 ? kBlue : kRed});
    return app::FillGridRows(grid, ConfirmationListStatement(list, category), writeRow, fill);
}

db::Result<bool> ProjectHasSheet(const QString& number) {
    return db::exists(QStringLiteral("SELECT ID FROM 零星工程确认单 WHERE 工程编号 = ?"), {number});
}

// Example: `a, "b,c" x` gives the fields a and b,c. Quotes keep commas and line ends, and text
// after the closing quote is dropped up to the next separator. An empty line gives an empty field,
// but a separator at the very end adds none; empty text gives an empty list.
QStringList ReadFields(const QString& text) {
    QStringList fields;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    auto isLineEnd = [](QChar c) { return c == u'\r' || c == u'\n'; };
    while (i < n) {
        while (i < n && isBlank(text.at(i)))
            ++i;
        QString field;
        if (i < n && text.at(i) == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            // A quote that is never closed takes the rest of the text as its field.
            const qsizetype end = close < 0 ? n : close;
            field = text.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            while (i < n && text.at(i) != u',' && !isLineEnd(text.at(i)))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text.at(i) != u',' && !isLineEnd(text.at(i)))
                ++i;
            field = text.mid(start, i - start).trimmed();
        }
        fields << field;
        // Steps onto the \n of a \r\n pair, which would otherwise count as one more, empty field.
        if (i < n && text.at(i) == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        ++i;  // past the comma or line end
    }
    return fields;
}

QString ReadDefaultAgreement() {
    QFile file(platform::AppPaths::programFolder() + QLatin1Char('/') + kAgreementFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString agreement;
    // The content 甲,乙 becomes two lines, each closed by \n; a comma in the agreement therefore
    // starts a new line unless it is quoted.
    for (const QString& field : ReadFields(platform::Gbk::decode(file.readAll())))
        agreement += field + QLatin1Char('\n');
    return agreement;
}

}  // namespace projects
