// The attachment grid MSFlexGrid1: listing stored attachments and the
// templates of a document name, adding, viewing, editing, replacing and
// deleting rows. Deletions reach the database at once; new and replaced
// files are stored when the draft is saved.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>

#include "app/shared_routines.h"
#include "documents/drafts/draft_save_rules.h"
#include "documents/drafts/draft_store.h"
#include "documents/drafts/drafts_window.h"
#include "platform/action_label.h"
#include "platform/app_paths.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"

namespace documents {

using namespace drafts_labels;

namespace {

// Columns of the attachment grid.
enum Column { kMarker = 0, kName = 1, kView = 2, kUpdate = 3, kDelete = 4, kTemplate = 5, kKey = 6 };

// The trailing numbers are the same colours packed as red + green × 256 + blue × 65536: here 167 +
// 58368 + 16515072 = 16573607.
const QColor kEvenRow(167, 228, 252);      // 16573607
const QColor kTemplateRow(192, 192, 255);  // 16761024

const QString kFilter = QStringLiteral(
    "所有文件 (*.*);;Word文件 (*.doc *.docx);;Excel文件 (*.Xls *.Xlsx);;图片文件 (*.Jpg *.Jpeg *.Bmp);;"
    "多媒体文件 (*.Avi *.Mp3 *.Mp4)");

// Gives the file dialog a single choice, so that a replacement keeps the format: "doc" becomes
// 指定文件格式 (*.doc).
QString FormatFilter(const QString& extension) { return QStringLiteral("指定文件格式 (*.") + extension + u')'; }

// A stored or template name as a plain file in the drafts temp folder; a
// name with nothing usable left takes the fallback.
QString TempPath(const QString& name, const QString& fallback) {
    QString path = platform::AppPaths::fileInFolder(frmXZ文件草稿箱New::DraftsTempFolder(), name);
    if (path.isEmpty())
        path = platform::AppPaths::fileInFolder(frmXZ文件草稿箱New::DraftsTempFolder(), fallback);
    return path;
}

// Writes bytes from the database as a document: the file replaced whole, never executable.
bool WriteDocumentFile(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and puts it in place of the old one only at commit, so
    // a failed open, a short write or a failed commit leaves any earlier file at this path as it
    // was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        platform::MsgBox::information(file.errorString());
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

// The row data tells where a row's content is: a key other than 0 means it is still read from the
// database under that key, 0 means the name column holds a path, or the placeholder of a template
// not yet written. Column kKey holds the same key but is not cleared with it, so a row whose data
// has gone to 0 can still be deleted from the database.
qint64 RowKey(const platform::FlexGrid* grid, int row) { return grid->rowData(row).toLongLong(); }

}  // namespace

QString frmXZ文件草稿箱New::DraftsTempFolder() {
    return QDir(platform::AppPaths::workFolder()).filePath(QStringLiteral("Temp/草稿箱")) + u'/';
}

void frmXZ文件草稿箱New::SearchTempDirectory() { QDir().mkpath(DraftsTempFolder()); }

void frmXZ文件草稿箱New::CountAttachments() {
    Label2[kAttachmentCount]->setText(QString::number(MSFlexGrid1->rows()) + QStringLiteral("件"));
}

// Needed after rows are removed, because every later row moves up by one and changes between even
// and odd. An invalid QColor takes the tint off the odd rows.
void frmXZ文件草稿箱New::ColourAttachmentRows() {
    for (int r = 0; r < MSFlexGrid1->rows(); ++r)
        MSFlexGrid1->setCellBackColor(r, kName, r % 2 == 0 ? kEvenRow : QColor());
}

// The picture keeps its own size and is only moved to the top left corner of the marker cell. It
// is a widget laid on the grid, so code that empties the grid or removes rows has to hide it as
// well.
void frmXZ文件草稿箱New::MarkAttachmentRow(int row) {
    platform::LayOnCells(Picture12, *MSFlexGrid1, {row, kMarker},
                         [](const QRect& cell, const QWidget& marker) { return QRect(cell.topLeft(), marker.size()); });
}

// Adds a row for a file on disk. The old row count is the new row's index: with 3 rows listed the
// new one is row 3, odd and so untinted. No key is written to kKey, so deleting the row touches
// nothing in the database.
void frmXZ文件草稿箱New::AppendAttachmentRow(const QString& path) {
    const int row = MSFlexGrid1->rows();
    MSFlexGrid1->setRows(row + 1);
    MSFlexGrid1->setTextMatrix(row, kName, path);
    MSFlexGrid1->setColAlignment(kName, platform::FlexGrid::CellAlign::Left);
    if (row % 2 == 0)
        MSFlexGrid1->setCellBackColor(row, kName, kEvenRow);
    MSFlexGrid1->setTextMatrix(row, kView, QStringLiteral("浏览"));
    MSFlexGrid1->setTextMatrix(row, kUpdate, QStringLiteral("更新"));
    MSFlexGrid1->setTextMatrix(row, kDelete, QStringLiteral("删除"));
    MSFlexGrid1->setRowData(row, 0);
}

// A file counts as attached only when title, extension and every byte agree with a listed row; the
// same name with other content is a different attachment. Names are compared first, so that
// content is read only for rows that could match.
bool frmXZ文件草稿箱New::AlreadyAttached(const QString& path) {
    QFile file(path);
    // A file that cannot be read is listed: the save says why it is not stored.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const AttachmentName name = SplitAttachmentName(path);
    for (int r = 0; r < MSFlexGrid1->rows(); ++r) {
        const AttachmentName listed = SplitAttachmentName(MSFlexGrid1->textMatrix(r, kName));
        if (listed.title != name.title || listed.extension != name.extension)
            continue;
        // A stored row shows its name; any other row names its file.
        QByteArray held;
        if (const qint64 stored = RowKey(MSFlexGrid1, r); stored != 0) {
            const db::Result<QByteArray> content = ReadAttachmentContent(stored);
            // The search ends here with "not attached", so AddNewFileRow goes on to list the file.
            if (!content) {
                platform::MsgBox::information(content.error().description);
                return false;
            }
            held = *content;
        } else {
            // A row whose file cannot be opened cannot be compared, so it is passed over and the
            // search goes on.
            QFile other(MSFlexGrid1->textMatrix(r, kName));
            if (!other.open(QIODevice::ReadOnly))
                continue;
            held = other.readAll();
        }
        if (held == bytes)
            return true;
    }
    return false;
}

// Fills the grid in one of two ways. With namesOnly the rows carry the stored name and key, and
// content is fetched when a row is viewed. Without it each attachment is written to the temp
// folder at once and its row becomes a plain file row with no key at all, so deleting such a row
// leaves the stored attachment alone.
void frmXZ文件草稿箱New::文件附件列表(qint64 documentId, bool namesOnly) {
    // The rows are read to the end before any file is written: writing one
    // may ask about an existing file, and a read still open would hold other
    // users' saves while the box waits.
    const db::Result<QList<StoredAttachment>> listed = ReadAttachments(documentId);
    // The grid is emptied only after a good read; on failure the rows listed before stay.
    if (!listed) {
        platform::MsgBox::information(listed.error().description);
        return;
    }
    Picture12->hide();
    MSFlexGrid1->setRows(0);
    for (const auto& [key, name, fromTemplate] : *listed) {
        const int row = MSFlexGrid1->rows();
        MSFlexGrid1->setRows(row + 1);
        if (namesOnly) {
            MSFlexGrid1->setTextMatrix(row, kName, name);
            // The key goes to two places: the row data is set to 0 once a file takes over the row,
            // while kKey stays for the deletion.
            MSFlexGrid1->setRowData(row, key);
            MSFlexGrid1->setTextMatrix(row, kKey, QString::number(key));
            if (fromTemplate) {
                MSFlexGrid1->setTextMatrix(row, kView, QStringLiteral("编辑"));
                // A filled template column marks the row as one that may not be deleted. It holds
                // the path alone here, without the "|id" that ListAttachmentTemplates adds.
                MSFlexGrid1->setTextMatrix(row, kTemplate, TempPath(name, QStringLiteral("附件%1").arg(key)));
            } else {
                MSFlexGrid1->setTextMatrix(row, kView, QStringLiteral("浏览"));
            }
        } else {
            QString path = TempPath(name, QStringLiteral("附件%1").arg(key));
            下载附件(key, path, false);
            // The cell is filled after the call because the user may have picked another file name
            // there, which comes back in path.
            MSFlexGrid1->setTextMatrix(row, kName, path);
            MSFlexGrid1->setTextMatrix(row, kView, QStringLiteral("浏览"));
            MSFlexGrid1->setRowData(row, 0);
        }
        if (row % 2 == 0)
            MSFlexGrid1->setCellBackColor(row, kName, kEvenRow);
        MSFlexGrid1->setTextMatrix(row, kUpdate, QStringLiteral("更新"));
        MSFlexGrid1->setTextMatrix(row, kDelete, QStringLiteral("删除"));
    }
    MSFlexGrid1->setColAlignment(kName, platform::FlexGrid::CellAlign::Left);
    CountAttachments();
}

void frmXZ文件草稿箱New::批添加附件() {
    const QStringList paths = platform::FileDialog::getOpenFileNames(this, QString(), QString(), kFilter);
    // A cancelled dialog gives an empty list, so nothing is added. The marker is moved with each
    // file and ends on the last one.
    for (const QString& path : paths) {
        AppendAttachmentRow(QDir::toNativeSeparators(path));
        MarkAttachmentRow(MSFlexGrid1->rows() - 1);
    }
    CountAttachments();
    if (MSFlexGrid1->rows() > 0)
        Label2[kDeleteAllAttachments]->setEnabled(true);
}

void frmXZ文件草稿箱New::AddOneAttachment() {
    // Static, so the last choice is shared by all windows of this class and lasts until the
    // program ends; the next dialog starts from it.
    static QString lastName;
    const QString path = platform::FileDialog::getOpenFileName(this, QString(), lastName, kFilter);
    if (path.isEmpty())
        return;
    lastName = path;
    AppendAttachmentRow(QDir::toNativeSeparators(path));
    CountAttachments();
    MarkAttachmentRow(MSFlexGrid1->rows() - 1);
    Label2[kDeleteAllAttachments]->setEnabled(true);
}

// Works on the grid's current row. The database goes first: if the stored attachment cannot be
// deleted, the row stays, so the grid does not lose an attachment that still exists.
void frmXZ文件草稿箱New::DeleteAttachment() {
    if (MSFlexGrid1->rows() == 0)
        return;
    const int row = MSFlexGrid1->row();
    if (!MSFlexGrid1->textMatrix(row, kTemplate).isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("您所选要删除的附件是文件规定要有的附件，不能删除"));
        return;
    }
    // Taken from kKey and not from the row data, which is already 0 for a stored attachment that
    // has been viewed or given a new file.
    const QString key = MSFlexGrid1->textMatrix(row, kKey);
    if (!key.isEmpty())
        if (const db::Status gone = DeleteStoredAttachment(key); !gone) {
            platform::MsgBox::information(gone.error().description);
            return;
        }
    if (MSFlexGrid1->rows() < 2) {
        MSFlexGrid1->setRows(0);
    } else {
        MSFlexGrid1->removeItem(row);
        ColourAttachmentRows();
    }
    Picture12->hide();
    CountAttachments();
    if (MSFlexGrid1->rows() == 0)
        Label2[kDeleteAllAttachments]->setEnabled(false);
}

void frmXZ文件草稿箱New::DeleteAllAttachments() {
    if (MSFlexGrid1->rows() == 0)
        return;
    int row = 0;
    // The index moves on only past template rows, since a removal brings the next row to the same
    // index. With A, template T, B: A goes at 0, T is then at 0 and is passed, B goes at 1, and T
    // remains.
    while (row < MSFlexGrid1->rows()) {
        if (!MSFlexGrid1->textMatrix(row, kTemplate).isEmpty()) {
            ++row;
            continue;
        }
        const QString key = MSFlexGrid1->textMatrix(row, kKey);
        if (!key.isEmpty())
            if (const db::Status gone = DeleteStoredAttachment(key); !gone) {
                platform::MsgBox::information(gone.error().description);
                // Stops at the first failure: rows before it are already gone from both database
                // and grid, this one and those after it stay listed.
                break;
            }
        if (MSFlexGrid1->rows() < 2)
            MSFlexGrid1->setRows(0);
        else
            MSFlexGrid1->removeItem(row);
    }
    ColourAttachmentRows();
    CountAttachments();
    Label2[kDeleteAllAttachments]->setEnabled(false);
    Picture12->hide();
}

// Cancel returns the name it was given, and the caller takes an unchanged name to mean that
// nothing was chosen.
QString frmXZ文件草稿箱New::更新附件(const QString& name) {
    const QString chosen = platform::FileDialog::getOpenFileName(this, QString(), name,
                                                                 FormatFilter(ExtensionOf(name)));
    return chosen.isEmpty() ? name : QDir::toNativeSeparators(chosen);
}

// Writes an attachment, or with fromTemplate a template, to path and returns true only when the
// file is written. path is both input and output: if the user declines to overwrite, it becomes
// the name chosen instead. It may have changed even when false is returned, so the click handlers
// copy it to the grid only after true.
bool frmXZ文件草稿箱New::下载附件(qint64 key, QString& path, bool fromTemplate) {
    const QString extension = ExtensionOf(path);
    SearchTempDirectory();
    if (QFileInfo::exists(path) && !platform::MsgBox::question(path + QStringLiteral("已经存在，是否要覆盖这个文件"),
                                                               QString(), platform::MsgIcon::None)) {
        for (;;) {
            const QString chosen = platform::FileDialog::getSaveFileName(this, QString(), path, FormatFilter(extension),
                                                                         false);
            // Cancel gives up the writing: the user has no other way out.
            if (chosen.isEmpty())
                return false;
            if (QDir::toNativeSeparators(chosen) == QDir::toNativeSeparators(path)) {
                platform::MsgBox::plain(QStringLiteral("请输入一个新的文件名"));
                continue;
            }
            path = QDir::toNativeSeparators(chosen);
            break;
        }
    }
    // Read only once the target is settled, so giving up in the dialog costs no database read. The
    // result has three outcomes: an error, a row without content, or the bytes.
    const db::Result<std::optional<QByteArray>> content = ReadAttachmentFile(key, fromTemplate);
    if (!content) {
        platform::MsgBox::information(content.error().description);
        return false;
    }
    if (!*content) {
        if (fromTemplate)
            platform::MsgBox::plain(QStringLiteral("范文内容为空，无法编辑，请选择更新文件"));
        return false;
    }
    // The first star opens the result, the second the optional inside it; both were checked above.
    return WriteDocumentFile(path, **content);
}

void frmXZ文件草稿箱New::ListAttachmentTemplates() {
    const db::Result<QList<AttachmentTemplate>> templates = ReadAttachmentTemplates(NameCode);
    // Emptied before the result is checked, so unlike in 文件附件列表 a failed read leaves an empty
    // grid, with the count set to match.
    MSFlexGrid1->setRows(0);
    Picture12->hide();
    if (!templates) {
        platform::MsgBox::information(templates.error().description);
        CountAttachments();
        return;
    }
    for (const AttachmentTemplate& attachment : *templates) {
        const qint64 id = attachment.id;
        const QString name = attachment.title + u'.' + attachment.type;
        const int row = MSFlexGrid1->rows();
        MSFlexGrid1->setRows(row + 1);
        // This text is a placeholder and not a path. MSFlexGrid1_Click recognises a template not
        // yet written by the words 请编辑 in it, so the two must change together.
        MSFlexGrid1->setTextMatrix(row, kName, QStringLiteral("请编辑") + name + QStringLiteral("文件"));
        // Holds the future path and the template id in one cell, for example ".../草稿箱/a.doc|12".
        // The click handler splits it again at the last bar.
        MSFlexGrid1->setTextMatrix(row, kTemplate,
                                   TempPath(name, QStringLiteral("附件模板%1").arg(id)) + u'|' + QString::number(id));
        MSFlexGrid1->setTextMatrix(row, kView, QStringLiteral("编辑"));
        MSFlexGrid1->setTextMatrix(row, kUpdate, QStringLiteral("更新"));
        MSFlexGrid1->setTextMatrix(row, kDelete, QStringLiteral("删除"));
        MSFlexGrid1->setRowData(row, 0);
        if (row % 2 == 0)
            MSFlexGrid1->setCellBackColor(row, kName, kTemplateRow);
    }
    MSFlexGrid1->setColAlignment(kName, platform::FlexGrid::CellAlign::Left);
    CountAttachments();
}

void frmXZ文件草稿箱New::Label2_Click(HeaderLabel index) {
    switch (index) {
    case kAddAttachments: 批添加附件(); break;
    case kAddOneAttachment: AddOneAttachment(); break;
    case kDeleteAllAttachments: DeleteAllAttachments(); break;
    default: break;
    }
}

// The column clicked decides the action, and for the view column the cell's text does too: 浏览
// opens an attachment, 编辑 works on one made from a template. Either way the content is written to
// a file once; the row then names that file and has row data 0, so later clicks open it directly
// and keep the user's edits.
void frmXZ文件草稿箱New::MSFlexGrid1_Click() {
    Picture12->hide();
    if (MSFlexGrid1->rows() == 0)
        return;
    const int row = MSFlexGrid1->row();
    // Read before setCol below moves the current column to the marker.
    const int col = MSFlexGrid1->col();
    if (row < 0)
        return;
    MSFlexGrid1->setCol(kMarker);
    MarkAttachmentRow(row);
    // Reads the cell when called, not here, so it opens the path that a branch has just put into
    // the row.
    const auto open = [this, row] { app::OpenForUser(MSFlexGrid1->textMatrix(row, kName)); };
    const qint64 stored = RowKey(MSFlexGrid1, row);
    const bool edit = MSFlexGrid1->textMatrix(row, kView) == u"编辑";
    if (col == kView && !edit) {
        if (stored != 0) {
            QString path = TempPath(MSFlexGrid1->textMatrix(row, kName), QStringLiteral("附件%1").arg(stored));
            if (下载附件(stored, path, false)) {
                MSFlexGrid1->setTextMatrix(row, kName, path);
                MSFlexGrid1->setRowData(row, 0);
                open();
            }
        } else {
            open();
        }
    } else if (col == kView) {
        // An edit row is in one of three states: a placeholder whose template must be written
        // first, a file already on disk (row data 0), or a stored attachment still to be fetched
        // by its key.
        if (MSFlexGrid1->textMatrix(row, kName).contains(QStringLiteral("请编辑"))) {
            const QString templateColumn = MSFlexGrid1->textMatrix(row, kTemplate);
            // Split at the last bar, since the id is the part added at the end: "x.doc|12" gives
            // the path x.doc and the id 12.
            const qsizetype bar = templateColumn.lastIndexOf(u'|');
            QString path = templateColumn.left(bar);
            if (!下载附件(templateColumn.mid(bar + 1).toLongLong(), path, true))
                return;
            MSFlexGrid1->setTextMatrix(row, kName, path);
            // The id is dropped as it is no longer needed, but the cell must not become empty:
            // that would let the row be deleted.
            MSFlexGrid1->setTextMatrix(row, kTemplate, path);
            open();
        } else if (stored == 0) {
            open();
        } else {
            QString path = MSFlexGrid1->textMatrix(row, kTemplate);
            if (!下载附件(stored, path, false))
                return;
            // The stored row stays until the save replaces it from the file.
            MSFlexGrid1->setTextMatrix(row, kName, path);
            MSFlexGrid1->setRowData(row, 0);
            open();
        }
    } else if (col == kUpdate) {
        const QString current = MSFlexGrid1->textMatrix(row, kName);
        const QString chosen = 更新附件(current);
        if (chosen != current) {
            // The stored row stays until the save replaces it from the new file.
            MSFlexGrid1->setRowData(row, 0);
            MSFlexGrid1->setTextMatrix(row, kName, chosen);
        }
    } else if (col == kDelete) {
        DeleteAttachment();
        // Leaves before the selection below, because after a removal the same index may name the
        // next row.
        return;
    }
    // Selects from the marker to the name, giving the highlight back to the row after the current
    // column was moved.
    if (row < MSFlexGrid1->rows()) {
        MSFlexGrid1->setRow(row);
        MSFlexGrid1->setCol(kMarker);
        MSFlexGrid1->setColSel(kName);
    }
}

void frmXZ文件草稿箱New::MSFlexGrid1_DblClick() {
    SearchTempDirectory();
    const int row = MSFlexGrid1->row();
    if (row < 0 || row >= MSFlexGrid1->rows())
        return;
    const QString templateColumn = MSFlexGrid1->textMatrix(row, kTemplate);
    if (!templateColumn.isEmpty()) {
        // Takes the part before the first bar, which serves both forms of the cell: "path|12" and
        // the path alone.
        app::OpenForUser(templateColumn.section(u'|', 0, 0));
        return;
    }
    // Rows added from disk have no key, so a double click does nothing on them; their view column
    // opens them.
    if (MSFlexGrid1->textMatrix(row, kKey).isEmpty())
        return;
    // A stored attachment opens as its view does: written once, then from its file.
    const qint64 stored = RowKey(MSFlexGrid1, row);
    // The row data is 0 once the attachment has been written to a file; the download is then
    // skipped and the row's file is opened as it is.
    if (stored != 0) {
        QString path = TempPath(MSFlexGrid1->textMatrix(row, kName), QStringLiteral("附件%1").arg(stored));
        if (!下载附件(stored, path, false))
            return;
        MSFlexGrid1->setTextMatrix(row, kName, path);
        MSFlexGrid1->setRowData(row, 0);
    }
    app::OpenForUser(MSFlexGrid1->textMatrix(row, kName));
}

}  // namespace documents
