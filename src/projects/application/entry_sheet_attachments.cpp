// The entry sheet's attachments: files picked while a project is entered
// wait as pending rows until the save stores them; every listed attachment
// opens with the desktop's program for it.
#include <QColor>
#include <QFileInfo>

#include "app/list_fill.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "platform/app_paths.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "projects/application/entry_sheet.h"
#include "projects/attachments.h"

namespace projects {

namespace {

// Blue marks the view cell as something to click; MSFlexGrid2_Click reacts to column 2 alone.
const QColor kActionBlue(0, 0, 255);
const QString kView = QStringLiteral("查看");
// A picked file not yet stored.
const QString kPendingKind = QStringLiteral("立项申请");
// A row's data tells whether its attachment was written out since it was listed.
const int kNoCopy = 0;
const int kCopyMade = 1;

// Fixes the column layout the other methods rely on: 0 name, 1 kind, 2 the view action, 3 the
// attachment's ID. An empty ID is the sole mark of a pending row, and column 0 then holds the full
// path.
void WriteAttachmentRow(platform::FlexGrid& grid, int r, const QString& name, const QString& kind, const QString& id) {
    grid.setRowTexts(r, {name, kind, kView, id});
    grid.setCellForeColor(r, 2, kActionBlue);
    grid.setRowData(r, kNoCopy);
}

}  // namespace

void ProjectEntrySheet::附件列表(const QString& projectNumber) {
    // Every listing clears the rows' copy marks: each row's first opening
    // reads its attachment afresh.
    const db::Result<int> listed = app::FillGridRows(*MSFlexGrid2, AttachmentsStatement(projectNumber),
                                                     [](platform::FlexGrid& grid, int row, const db::Rows& record) {
                                                         // The record comes as ID, kind, name, while the grid
                                                         // wants name, kind, ID, so the places are swapped
                                                         // here.
                                                         WriteAttachmentRow(grid, row, record.text(2), record.text(1),
                                                                            record.text(0));
                                                         return true;
                                                     });
    // Runs before the error is looked at, so the columns are fitted after a failed listing too.
    fitAttachmentColumns();
    if (!listed)
        app::ShowSystemError(listed.error());
}

void ProjectEntrySheet::添加附件() {
    const QString path = platform::FileDialog::getOpenFileName(this);
    if (!path.isEmpty())
        附件添加(path);
}

void ProjectEntrySheet::附件添加(const QString& path) {
    // Row 0 is the heading, so the old row count is the index of the new row: with the heading
    // alone it is 1, and the file goes into row 1.
    const int r = MSFlexGrid2->rows();
    MSFlexGrid2->setRows(r + 1);
    WriteAttachmentRow(*MSFlexGrid2, r, path, kPendingKind, QString());
    fitAttachmentColumns();
    MSFlexGrid2->setRow(r);
    MSFlexGrid2->setCol(2);
}

// The first file that can't be read ends the whole reading with its error. Each file keeps its row
// number, so that the ID it is stored under can later be written back to the same row.
db::Result<QList<PendingFile>> ProjectEntrySheet::readPendingAttachments() const {
    QList<PendingFile> files;
    for (int r = 1; r < MSFlexGrid2->rows(); ++r) {
        if (!MSFlexGrid2->textMatrix(r, 3).isEmpty())
            continue;
        const QString path = MSFlexGrid2->textMatrix(r, 0);
        db::Result<QByteArray> content = ReadWholeFile(path);
        if (!content)
            return content.error();
        // The path serves for reading only; the attachment is stored under the bare file name.
        files.append({r, QFileInfo(path).fileName(), std::move(*content)});
    }
    return files;
}

// Needs number_ to hold the project's number already. The IDs are returned and not put in the
// grid: an ID in column 3 ends the pending state, and after a failed save readPendingAttachments
// would skip that row.
db::Result<QList<StoredRow>> ProjectEntrySheet::storePendingAttachments(const QList<PendingFile>& files) {
    QList<StoredRow> stored;
    for (const PendingFile& f : files) {
        const db::Result<qint64> id = StoreAttachmentContent(number_, kApplicationAttachment, f.name, f.content);
        if (!id)
            return id.error();
        stored.append({f.row, *id});
    }
    return stored;
}

// Turns pending rows into stored ones, so it belongs after the save has succeeded. No row may be
// added or removed between the reading and this call, since rows are found by number.
void ProjectEntrySheet::showStoredAttachments(const QList<StoredRow>& stored) {
    for (const StoredRow& s : stored) {
        MSFlexGrid2->setTextMatrix(s.row, 0, platform::AppPaths::plainFileName(MSFlexGrid2->textMatrix(s.row, 0)));
        MSFlexGrid2->setTextMatrix(s.row, 3, QString::number(s.id));
    }
}

void ProjectEntrySheet::MSFlexGrid2_Click() {
    if (MSFlexGrid2->rows() > 1 && MSFlexGrid2->col() == 2)
        MSFlexGrid2_DblClick();
}

void ProjectEntrySheet::MSFlexGrid2_DblClick() {
    const int r = MSFlexGrid2->row();
    if (MSFlexGrid2->rows() <= 1 || r < 1)
        return;
    const QString id = MSFlexGrid2->textMatrix(r, 3);
    // A pending file opens where it lies.
    if (id.isEmpty()) {
        app::OpenForUser(MSFlexGrid2->textMatrix(r, 0));
        return;
    }
    // Tells OpenAttachment whether this row's attachment was already opened since the listing.
    const bool copyMade = MSFlexGrid2->rowData(r).toInt() == kCopyMade;
    if (const db::Status opened = OpenAttachment(id.toLongLong(), MSFlexGrid2->textMatrix(r, 0), copyMade); !opened) {
        app::ShowSystemError(opened.error());
        return;
    }
    // Reached after a successful opening only; a failed one leaves the mark as it was.
    MSFlexGrid2->setRowData(r, kCopyMade);
}

}  // namespace projects
