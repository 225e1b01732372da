// The read-only application sheet of a project with its attachments, and the
// search of the four list panels.
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/prompts.h"
#include "db/query.h"
#include "platform/flex_grid.h"
#include "projects/attachments.h"
#include "projects/confirmation/confirmation_window.h"
#include "projects/project_frame.h"
#include "projects/project_state.h"

namespace projects {

using platform::FlexGrid;
using namespace confirmation_labels;

// The inner join yields no row for a project whose 对应管理处 matches no GYD_DH. Then, as after a
// failed read, the method returns before it touches a label or box, and Picture14 is not raised.
void frm工程确认::申请单内容(const QString& projectNumber) {
    const db::Result<db::Record> read = db::firstRow(
        QStringLiteral("SELECT P.ID, P.立项编号, P.工程名称, P.工程类别, P.工程介绍, P.业委会要求, P.急修项目,"
                       " P.工程地址, P.申报人, P.工程期限, O.GYD_Name AS 管理处, P.申报日期"
                       " FROM 零星工程立项记录 P INNER JOIN 设置管理处 O ON P.对应管理处 = O.GYD_DH"
                       " WHERE P.立项编号 = ?"),
        {projectNumber});
    if (!read) {
        app::ShowSystemError(read.error());
        return;
    }
    const db::Record& rows = *read;
    if (rows.empty())
        return;
    Label1[kApplicationNumber]->setText(QStringLiteral("项目编号 ") + projectNumber);
    // The order here must match the order of the Text20 boxes, because the loop below pairs them
    // by index alone.
    const QString values[10] = {rows.text(QStringLiteral("管理处")),
                                rows.text(QStringLiteral("申报人")),
                                StoredDateText(rows.value(QStringLiteral("申报日期"))),
                                rows.text(QStringLiteral("工程地址")),
                                rows.text(QStringLiteral("工程类别")),
                                rows.text(QStringLiteral("工程名称")),
                                rows.text(QStringLiteral("工程期限")),
                                rows.text(QStringLiteral("急修项目")),
                                rows.text(QStringLiteral("工程介绍")),
                                rows.text(QStringLiteral("业委会要求"))};
    for (int i = 0; i < 10; ++i)
        Text20[size_t(i)]->setPlainText(values[i]);
    附件列表(projectNumber);
    Picture14->show();
    Picture14->raise();
}

void frm工程确认::附件列表(const QString& projectNumber) {
    // Cut back to the header row before the read, so a failed read cannot leave the previous
    // project's attachments listed; the sheet itself still opens, with an empty list.
    MSFlexGrid8->setRows(1);
    const db::Result<QList<ProjectAttachment>> attachments = ReadAttachments(projectNumber);
    if (!attachments) {
        app::ShowSystemError(attachments.error());
        return;
    }
    MSFlexGrid8->setRedraw(false);
    MSFlexGrid8->setRows(int(attachments->size()) + 1);
    int r = 1;
    for (const ProjectAttachment& a : *attachments) {
        // Row 0 is the header, so three attachments fill rows 1 to 3 of four. Column 3 carries the
        // id that MSFlexGrid8_Click reads back to open the attachment.
        MSFlexGrid8->setRowTexts(r, {a.name, a.kind, QStringLiteral("查看"), QString::number(a.id)});
        MSFlexGrid8->setCellForeColor(r, 2, QColor(0, 0, 255));
        ++r;
    }
    FitListGrid(MSFlexGrid8, 0, kAttachmentNameMinimum);
    MSFlexGrid8->setRedraw(true);
}

void frm工程确认::MSFlexGrid8_Click() {
    const int r = MSFlexGrid8->row();
    if (r < 1 || r >= MSFlexGrid8->rows() || MSFlexGrid8->col() != 2)
        return;
    const db::Status opened = OpenAttachment(MSFlexGrid8->textMatrix(r, 3).toLongLong(), MSFlexGrid8->textMatrix(r, 0));
    if (!opened)
        app::ShowSystemError(opened.error());
}

namespace {

constexpr int kNumberColumn = 2;
constexpr int kLastMarkedColumn = 8;
const QString kFind = QStringLiteral("查找");
const QString kFindNext = QStringLiteral("下一个");

}  // namespace

// Each click resumes below the last hit: a hit in row 3 stores 4 as the next start and turns the
// caption to 下一个. When no later row matches, Search_Change puts back start 1 and 查找, so the click
// after that begins at the top. An empty search text is contained in every number and therefore
// steps row by row.
void frm工程确认::Search_Click(int panel) {
    FlexGrid* grids[4] = {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, MSFlexGrid4};
    FlexGrid* grid = grids[panel];
    QPushButton* button = SearchButton[size_t(panel)];
    int& from = SearchFrom[size_t(panel)];
    const QString wanted = SearchBox[size_t(panel)]->text();
    for (int r = std::max(1, from); r < grid->rows(); ++r) {
        if (!grid->textMatrix(r, kNumberColumn).contains(wanted, Qt::CaseSensitive))
            continue;
        grid->setRow(r);
        grid->setCol(0);
        grid->setColSel(kLastMarkedColumn);
        from = r + 1;
        const QRect cell = grid->cellRect(r, kNumberColumn);
        // Scrolls only if the hit lies above the first row shown, has no visible cell or ends
        // below the grid, so a hit already in view leaves the list still.
        if (r < grid->topRow() || cell.isEmpty() || cell.bottom() > grid->height())
            grid->setTopRow(r);
        button->setText(kFindNext);
        return;
    }
    Search_Change(panel);
}

void frm工程确认::Search_Change(int panel) {
    // The next search starts over.
    SearchFrom[size_t(panel)] = 1;
    SearchButton[size_t(panel)]->setText(kFind);
}

}  // namespace projects
