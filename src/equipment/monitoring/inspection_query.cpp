// frm设备巡检记录查看: the query, the judgement of the readings and the
// abnormal list.
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include "app/codes.h"
#include "app/list_fill.h"
#include "app/prompts.h"
#include "equipment/monitoring/inspection_rules.h"
#include "equipment/monitoring/inspection_store.h"
#include "equipment/monitoring/inspection_window.h"
#include "equipment/monitoring/monitoring_panels.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/wait_cursor.h"

namespace equipment {

using platform::FlexGrid;

namespace {

// The conclusion colours carry data as well: IsRed() compares a cell's colour with kRed to choose
// the rows of the abnormal list, so EvaluateInspections() must keep painting with these same
// constants.
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
constexpr int kAbnormalRowTwips = 640;

// The codes of the ticked nodes whose key starts with `prefix` (any for none).
QStringList TickedCodes(const platform::KeyedTree& tree, QChar prefix = QChar()) {
    // The code is taken from the node's text, not from its key, so the "T" and "S" prefixes stay
    // out of the filter.
    QStringList codes;
    for (const QString& key : tree.keys())
        if (tree.isChecked(key) && (prefix.isNull() || key.startsWith(prefix)))
            codes << app::CodeOf(tree.text(key)).trimmed();
    return codes;
}

bool IsRed(const FlexGrid& grid, int row) { return grid.cellForeColor(row, kConclusionCol) == kRed; }

}  // namespace

// Takes the filter from the condition panel, reads the records, fills MSFlexGrid1, judges its rows
// and derives MSFlexGrid2 from them. The checks return before a grid is touched, so a refused,
// failed or empty query leaves the former lists, their dates and the open condition panel as they
// were.
void frm设备巡检记录查看::RunInspectionQuery() {
    Command2->setEnabled(false);
    Frame3->hide();

    InspectionFilter filter;
    filter.departments = TickedCodes(*TreeView1);
    if (filter.departments.isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请选择部门"));
        return;
    }
    filter.categories = TickedCodes(*TreeView2, QLatin1Char('T'));
    filter.equipment = TickedCodes(*TreeView2, QLatin1Char('S'));
    filter.byCategory = Option1->isChecked();
    // A tick is required only when listing by equipment. By category, an empty selection passes
    // and InspectionStatement() adds no category condition.
    if (filter.equipment.isEmpty() && Option2->isChecked()) {
        app::Inform(QStringLiteral("请勾选单台设备!"));
        return;
    }
    // Ticked without names: anyone.
    if (Check4->isChecked())
        filter.inspectors = InspectorNames(Text2->text());
    // A ticked box with blank text still sets the value, to an empty string; an unticked one
    // leaves it unset and adds no condition at all.
    if (Check7->isChecked())
        filter.name = Text1->text().trimmed();
    if (Check8->isChecked())
        filter.place = Text3->text().trimmed();
    filter.from = DTPicker1->date();
    filter.to = DTPicker2->date();

    const platform::WaitCursor wait;
    const db::Result<QList<InspectionRecord>> records = ReadInspections(filter);
    if (!records) {
        app::ShowSystemError(records.error());
        return;
    }
    if (records->isEmpty()) {
        app::Inform(QStringLiteral("没有满足条件的设备巡检记录！"));
        return;
    }

    FlexGrid& grid = *MSFlexGrid1;
    grid.setRedraw(false);
    grid.setRows(1);
    grid.setRows(int(records->size()) + 1);
    orderStates_.clear();
    QSet<qint64> marked;
    int serial = 0;
    int itemNo = 0;
    QString previous;
    for (int i = 0; i < records->size(); ++i) {
        const InspectionRecord& r = (*records)[i];
        const int row = i + 1;
        // Equipment codes A, A, B get serials 1, 1, 2 and item numbers 1, 2, 1, which relies on
        // the statement's ORDER BY keeping an equipment's rows together. The test for the first
        // row covers an empty code, which would equal the initial `previous`.
        if (i == 0 || r.equipmentCode != previous) {
            ++serial;
            itemNo = 1;
            previous = r.equipmentCode;
        } else {
            ++itemNo;
        }
        // A record joined to several rows gets its photo mark on the first of them only.
        const bool mark = r.hasPhoto && !marked.contains(r.id);
        if (mark)
            marked.insert(r.id);
        // The texts follow the column order of kListColumns. A String item gets its conclusion
        // here because EvaluateInspections() skips that type; the data type in the last column is
        // what that method reads.
        grid.setRowTexts(
            row, {QString::number(serial), r.equipmentCode + QStringLiteral("\r\n") + r.equipmentName,
                  r.place.isNull() ? QStringLiteral(" ") : r.place.toString(), r.category, QString::number(itemNo),
                  r.item, r.standard, WithoutLineBreaks(r.reading), r.inspector, r.inspectedAt,
                  r.dataType == QLatin1String("String") ? r.standard : QString(), WithoutLineBreaks(r.note),
                  mark ? QStringLiteral("查看图片") : QString(), r.orderNumber, r.dataType});
        grid.setRowData(row, r.id);
        if (mark)
            grid.setCellForeColor(row, kPhotoCol, kBlue);
        orderStates_.insert(r.id, RepairStateText(r.order));
    }
    // Must come after the rows are filled and before BuildAbnormalList(), which goes by the
    // colours set here.
    EvaluateInspections();
    // Column 1 holds two lines and keeps its width.
    app::WidenToLongestTexts(grid, kListPlaceCol, kPhotoCol);
    grid.setRedraw(true);
    // Kept only now, so the dates belong to the list shown and not to whatever the pickers hold
    // later.
    listedFrom_ = filter.from;
    listedTo_ = filter.to;
    BuildAbnormalList();
    Check1_Click();
    Picture7->hide();
}

// Run this once per filling. It overwrites the reading: a Boolean "false" becomes 异常, and a second
// pass would no longer see "false", show the standard value and paint the row black.
void frm设备巡检记录查看::EvaluateInspections() {
    FlexGrid& grid = *MSFlexGrid1;
    for (int row = 1; row < grid.rows(); ++row) {
        const QString type = grid.textMatrix(row, kTypeOrStateCol);
        if (type != QLatin1String("Numeric") && type != QLatin1String("Boolean"))
            continue;
        const Judgement j = JudgeInspection(type, grid.textMatrix(row, kStandardCol),
                                            grid.textMatrix(row, kReadingCol));
        grid.setTextMatrix(row, kReadingCol, j.reading);
        grid.setTextMatrix(row, kConclusionCol, j.conclusion);
        grid.setCellForeColor(row, kConclusionCol, j.abnormal ? kRed : kBlack);
    }
}

// Copies the red rows of the full list, with serials of their own: if only the equipment numbered
// 2 and 5 there has red rows, it becomes 1 and 2 here.
void frm设备巡检记录查看::BuildAbnormalList() {
    const FlexGrid& full = *MSFlexGrid1;
    FlexGrid& abnormal = *MSFlexGrid2;
    abnormal.setRedraw(false);
    abnormal.setRows(1);
    int serial = 0;
    QString previous;
    for (int row = 1; row < full.rows(); ++row) {
        if (!IsRed(full, row))
            continue;
        const QString equipment = full.textMatrix(row, kEquipmentCol);
        if (serial == 0 || equipment != previous) {
            ++serial;
            previous = equipment;
        }
        const qint64 id = full.rowData(row).toLongLong();
        QStringList texts{QString::number(serial)};
        // Column 0 has the new serial already, and the loop stops before the last column, where
        // the repair state replaces the data type.
        for (int c = 1; c < kTypeOrStateCol; ++c)
            texts << full.textMatrix(row, c);
        texts << orderStates_.value(id);
        const int at = abnormal.rows();
        abnormal.setRows(at + 1);
        abnormal.setRowTexts(at, texts);
        abnormal.setRowData(at, id);
        abnormal.setCellForeColor(at, kConclusionCol, kRed);
        abnormal.setCellForeColor(at, kPhotoCol, kBlue);
        abnormal.setRowHeight(at, kAbnormalRowTwips);
    }
    app::WidenToLongestTexts(abnormal, kListPlaceCol, kTypeOrStateCol);
    abnormal.setRedraw(true);
}

void frm设备巡检记录查看::Check1_Click() {
    const bool abnormal = Check1->isChecked();
    MSFlexGrid1->setVisible(!abnormal);
    MSFlexGrid2->setVisible(abnormal);
}

}  // namespace equipment
