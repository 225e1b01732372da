/*
 * Shows the pictures attached to one work order in a floating panel and lets the user add, delete
 * and open them. toggleFor stores the order's ID and loads the list; adding, and the reload after
 * a deletion that found nothing, work on that stored ID. The picture contents are kept in the
 * database, and a copy goes to the temp folder both when a picture is added and when it is opened.
 * Each grid row carries its record's ID as row data and the staff number of whoever added it in a
 * hidden column, and deleting needs both. The free functions hold the name rules and the
 * statements, while the panel's methods put them in order.
 */
#include "repair/closing/closing_attachments.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "db/connection.h"
#include "db/query.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/draggable_panel.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/twips.h"

namespace repair {

using platform::FlexGrid;
using platform::Twips;

namespace {

// The grid's columns, in the order of the constructor's format string and of the texts appendRow
// writes; all three must change together.
enum Column { kNumber = 0, kAttribute = 1, kFileName = 2, kView = 3, kStaff = 4 };

const QString kViewText = QStringLiteral("查看");

// A failure while adding, in the form the adding reports it.
void ShowAddError(const db::DbError& error) {
    app::Inform(QStringLiteral("错误号: ") + error.number + QStringLiteral(" , 错误描述: ") + error.description);
}

// Puts a file failure into the form of a database error, so that one result type and one message
// serve both.
db::DbError FileError(const QFileDevice& file) { return {QString::number(int(file.error())), file.errorString()}; }

// Replaces the file at `path` by `bytes`, whole or not at all.
db::Status WriteWholeFile(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and replaces the target only on commit. The chain
    // reaches commit only after a full write; on a short write the object goes without it and the
    // old file stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return FileError(file);
    return {};
}

db::Result<QByteArray> ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileError(file);
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got even after an error, so only the error state tells a broken
    // read from a complete one. An empty file counts as read, with no bytes.
    if (file.error() != QFileDevice::NoError)
        return FileError(file);
    return bytes;
}

}  // namespace

QString AttachmentFileFilter() {
    // Each letter as a [Xx] set: desktops whose dialogs match names case by
    // case still offer "门锁.JPG".
    QStringList patterns;
    for (const char* extension : {"Jpg", "Jpeg", "Bmp"}) {
        QString pattern = QStringLiteral("*.");
        // "Jpg" becomes "*.[Jj][Pp][Gg]".
        for (const QChar c : QString::fromLatin1(extension))
            pattern += QStringLiteral("[") + c.toUpper() + c.toLower() + QStringLiteral("]");
        patterns << pattern;
    }
    return QStringLiteral("图片文件 (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
}

QString AttachmentFileName(const QString& path) {
    // Both separators count, whichever comes last. With neither, both searches give -1 and mid(0)
    // returns the whole text; a path that ends in a separator gives an empty name.
    const qsizetype folderEnd = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(folderEnd + 1);
}

QString AttachmentSuffix(const QString& path) {
    const QString name = AttachmentFileName(path);
    // Cuts at the first dot of the name, so "door.old.jpg" gives "old.jpg", while
    // IsViewablePicture looks behind the last dot. Dots in folder names do not matter, as the
    // folder is taken off first.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString AttachmentInfoLine(const QString& orderNumber, const QString& repairItem) {
    return QStringLiteral("维修单:") + orderNumber + QStringLiteral(" , 维修项目:") + repairItem;
}

QString DeleteAttachmentQuestion(const QString& attribute) {
    // Only the part after the first blank is named in the question: "A 门锁" asks about "门锁". An
    // attribute without a blank is named whole.
    const qsizetype blank = attribute.indexOf(QLatin1Char(' '));
    const QString kind = blank < 0 ? attribute : attribute.mid(blank + 1);
    return QStringLiteral("确认要删除【") + kind + QStringLiteral("】图片资料吗？");
}

bool IsViewablePicture(const QString& fileName) {
    const QString name = AttachmentFileName(fileName);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    // Judged by the name alone, in any letter case; the content is not looked at. Png passes here
    // although the filter for adding offers only Jpg, Jpeg and Bmp.
    const QString extension = name.mid(dot + 1).toLower();
    return extension == QLatin1String("jpg") || extension == QLatin1String("jpeg") ||
           extension == QLatin1String("bmp") || extension == QLatin1String("png");
}

QString AttachmentFilePath(const QString& name) {
    // Callers must check for an empty result, which they treat as a name that cannot be used.
    return platform::AppPaths::fileInFolder(platform::AppPaths::tempFolder(), name);
}

db::Result<qint64> StoreAttachment(const NewAttachment& a) {
    // The values must stay in the order of the column list. The result is the new record's ID,
    // which AddAttachmentPicture puts into the grid row so that it can be opened or deleted
    // without a reload.
    return db::insert(
        QStringLiteral("INSERT INTO PG派工单附件 (PG派工单ID, 属性, 文件名, 后缀, J图片, CzyDH, updatedate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {a.orderId, a.attribute, a.fileName, app::TextOrNull(a.suffix), a.content, a.staffNo, a.addedAt});
}

db::Result<int> DeleteAttachment(qint64 id, const QString& staffNo) {
    // The staff number is part of the condition, so a record someone else added is not touched
    // even when the grid is out of date. The result is the number of records deleted; 0 means that
    // none matched.
    return db::execute(QStringLiteral("DELETE FROM PG派工单附件 WHERE ID = ? AND CzyDH = ?"), {id, staffNo});
}

db::Result<QVariant> ReadAttachmentContent(qint64 id) {
    // The list is loaded without the contents; each picture is fetched only when it is opened.
    return db::scalar(QStringLiteral("SELECT J图片 FROM PG派工单附件 WHERE ID = ?"), {id});
}

// ---------------------------------------------------------------------------

ClosingAttachmentsPanel::ClosingAttachmentsPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture13"));
    app::SetUpFloatingPanel(this);
    auto* title = new QLabel(QStringLiteral("维修附件"), this);
    Text18 = app::named<QLineEdit>(this, QStringLiteral("Text18"));
    Text18->setReadOnly(true);

    MSFlexGrid5 = app::named<FlexGrid>(this, QStringLiteral("MSFlexGrid5"));
    MSFlexGrid5->setFixedCols(0);
    // The "|" at the end adds a fifth column without a header, kStaff. Its width is set to 0
    // below: the user does not see it, but Command51_Click reads it.
    MSFlexGrid5->setFormatString(QStringLiteral("^  序  |<图片属性|<图片文件名|^  操作  |"),
                                 FlexGrid::PadBlanks::InFont);
    MSFlexGrid5->setRows(1);
    for (int c = 0; c < MSFlexGrid5->cols(); ++c)
        MSFlexGrid5->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    MSFlexGrid5->setColWidth(kAttribute, 3000);
    MSFlexGrid5->setColWidth(kFileName, 7000);
    MSFlexGrid5->setColWidth(kStaff, 0);
    MSFlexGrid5->setSelectionMode(FlexGrid::SelMode::ByRow);

    Command49 = app::NewButton(this, QStringLiteral("Command49"), QStringLiteral("添加勘查图片"));
    Command50 = app::NewButton(this, QStringLiteral("Command50"), QStringLiteral("添加维修图片"));
    Command51 = app::NewButton(this, QStringLiteral("Command51"), QStringLiteral("删除图片"));
    Command48 = app::NewButton(this, QStringLiteral("Command48"), QStringLiteral("关闭"));
    // Deleting stays off while the list is empty; the methods that change the list switch it
    // again.
    Command51->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command49, Command50, Command51})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(Command48);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    QWidget* titleRow = app::PanelTitleRow(this, title);
    Image1_0 = app::AddTitleButton(titleRow, QStringLiteral("Image1(0)"));
    layout->addWidget(titleRow);
    layout->addWidget(Text18);
    layout->addWidget(MSFlexGrid5, 1);
    layout->addLayout(buttons);
    resize(Twips::toPixelsX(11400), Twips::toPixelsY(5400));
    new platform::DraggablePanel(this);

    wire();
}

void ClosingAttachmentsPanel::wire() {
    connect(Image1_0, &QToolButton::clicked, this, &QWidget::hide);
    connect(Command49, &QPushButton::clicked, this, [this] { Command49_Click(); });
    connect(Command50, &QPushButton::clicked, this, [this] { Command50_Click(); });
    connect(Command51, &QPushButton::clicked, this, [this] { Command51_Click(); });
    connect(Command48, &QPushButton::clicked, this, [this] { Command48_Click(); });
    connect(MSFlexGrid5, &FlexGrid::clicked, this, [this] { MSFlexGrid5_Click(); });
    connect(MSFlexGrid5, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid5_DblClick(); });
}

// Row 0 is the header and does not count.
int ClosingAttachmentsPanel::attachmentRows() const { return MSFlexGrid5->rows() - 1; }

void ClosingAttachmentsPanel::toggleFor(qint64 orderId, const QString& orderNumber, const QString& repairItem) {
    // Without an order number there is nothing to show, and the panel stays as it is.
    if (orderNumber.isEmpty())
        return;
    if (const QWidget* window = parentWidget())
        move((window->width() - width()) / 2, (window->height() - height()) / 2);
    // isHidden tells whether the panel itself was hidden, not whether it can be seen at the
    // moment, so the toggle also works while the parent is not shown. The steps below run on
    // closing as well as on opening.
    setVisible(isHidden());
    raise();
    Text18->setText(AttachmentInfoLine(orderNumber, repairItem));
    // Kept for AddAttachmentPicture and for the reload in Command51_Click, which are not given an
    // order.
    orderId_ = orderId;
    LoadClosingAttachments(orderId);
    Command51->setEnabled(attachmentRows() > 0);
}

void ClosingAttachmentsPanel::appendRow(const AttachmentRow& a) {
    // The row count before growing is both the new row's index and its number: with only the
    // header it is 1, so the first attachment is number 1.
    const int row = MSFlexGrid5->rows();
    MSFlexGrid5->setRows(row + 1);
    MSFlexGrid5->setRowTexts(row, {QString::number(row), a.attribute, a.fileName, kViewText, a.staffNo});
    // The record's ID, which opening and deleting read back from the row.
    MSFlexGrid5->setRowData(row, a.id);
}

void ClosingAttachmentsPanel::LoadClosingAttachments(qint64 orderId) {
    // Cuts the grid back to its header, so rows of the order shown before do not remain. If the
    // read fails midway, the rows already added stay and the error is shown after them.
    MSFlexGrid5->setRows(1);
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, 属性, 文件名, CzyDH FROM PG派工单附件 WHERE PG派工单ID = ? ORDER BY ID"), {orderId},
        [this](const db::Rows& row) {
            appendRow({row.toInt(0), row.text(1), row.text(2), row.text(3)});
        });
    if (attachmentRows() > 0)
        MSFlexGrid5->setRow(MSFlexGrid5->rows() - 1);
    if (!read)
        app::ShowSystemError(read.error());
}

void ClosingAttachmentsPanel::AddAttachmentPicture(const QString& attribute) {
    // The connection is renewed before the file dialog, so a database that cannot be reached is
    // reported before the user has picked a file.
    if (const db::Status reopened = db::Connection::reopen(); !reopened) {
        ShowAddError(reopened.error());
        return;
    }
    const QString path = platform::FileDialog::getOpenFileName(this, QString(), QString(), AttachmentFileFilter());
    if (path.isEmpty())
        return;
    const QString name = AttachmentFileName(path);
    // The whole file is held in memory, because the same bytes go to the temp copy and into the
    // record.
    const auto content = ReadWholeFile(path);
    if (!content) {
        ShowAddError(content.error());
        return;
    }
    // The copy in Temp is what the viewer opens; a file of that name is replaced.
    const QString copy = AttachmentFilePath(name);
    // No file was opened here that could supply an error, so one is made up in the same form, with
    // Qt's number for a failed opening.
    if (copy.isEmpty()) {
        ShowAddError({QString::number(int(QFileDevice::OpenError)), QStringLiteral("文件名不能使用: ") + name});
        return;
    }
    // The copy comes before the record: if it fails, nothing is stored. If the insert fails
    // afterwards, the copy stays in the temp folder but no row appears.
    if (const db::Status copied = WriteWholeFile(copy, *content); !copied) {
        ShowAddError(copied.error());
        return;
    }
    const QString staffNo = app::Login().CurrentStaffNo;
    const auto id = StoreAttachment(
        {orderId_, attribute, name, AttachmentSuffix(path), *content, staffNo, platform::Clock::now()});
    if (!id) {
        ShowAddError(id.error());
        return;
    }
    // Appended with the ID just returned, without reading the list again.
    appendRow({*id, attribute, name, staffNo});
    const int row = MSFlexGrid5->rows() - 1;
    MSFlexGrid5->setRow(row);  // the current row scrolls into view
    Command51->setEnabled(true);
}

void ClosingAttachmentsPanel::Command51_Click() {
    if (attachmentRows() <= 0)
        return;
    const int row = MSFlexGrid5->row();
    const QString staffNo = app::Login().CurrentStaffNo;
    // This check gives its own message before the question is asked. DeleteAttachment applies the
    // same condition again in the database, where the record may have changed since the list was
    // read.
    if (MSFlexGrid5->textMatrix(row, kStaff) != staffNo) {
        app::Inform(QStringLiteral("您不能删除其他操作人员添加的图片资料!"));
        return;
    }
    if (!platform::MsgBox::question(DeleteAttachmentQuestion(MSFlexGrid5->textMatrix(row, kAttribute)),
                                    app::kPromptTitle, platform::MsgIcon::Exclamation))
        return;
    const auto deleted = DeleteAttachment(MSFlexGrid5->rowData(row).toLongLong(), staffNo);
    if (!deleted) {
        app::ShowSystemError(deleted.error());
        return;
    }
    if (*deleted == 0) {
        // Someone deleted it first, or the list is older than the row.
        app::Inform(QStringLiteral("该图片资料已被删除或已不是您添加的，未能删除!"));
        // The grid no longer agrees with the database, so it is read again and the button follows
        // the new row count.
        LoadClosingAttachments(orderId_);
        Command51->setEnabled(attachmentRows() > 0);
        return;
    }
    // The only attachment goes by cutting the grid back to its header; nothing is left to number
    // or delete.
    if (attachmentRows() == 1) {
        MSFlexGrid5->setRows(1);
        Command51->setEnabled(false);
        return;
    }
    MSFlexGrid5->removeItem(row);
    // The rows from the gap on have moved up by one and need new numbers: after row 2 of 4 is
    // removed, the former 3 and 4 become 2 and 3.
    for (int r = row; r < MSFlexGrid5->rows(); ++r)
        MSFlexGrid5->setTextMatrix(r, kNumber, QString::number(r));
}

void ClosingAttachmentsPanel::selectWholeRow() {
    // Spans the selection from the first column to the last. In MSFlexGrid5_Click this comes after
    // the view column has been checked and the picture opened.
    MSFlexGrid5->setCol(0);
    MSFlexGrid5->setColSel(MSFlexGrid5->cols() - 1);
}

void ClosingAttachmentsPanel::MSFlexGrid5_Click() {
    if (attachmentRows() <= 0) {
        Command51->setEnabled(false);
        return;
    }
    Command51->setEnabled(true);
    // The mouse position is tested, not the current cell: a click on the header of the view column
    // must not open the row that happens to be current.
    if (MSFlexGrid5->mouseRow() >= 1 && MSFlexGrid5->mouseCol() == kView)
        openCurrent();
    selectWholeRow();
}

void ClosingAttachmentsPanel::MSFlexGrid5_DblClick() {
    if (attachmentRows() <= 0) {
        Command51->setEnabled(false);
        return;
    }
    // Unlike a single click, a double click opens the current picture from whichever column it
    // falls on.
    openCurrent();
}

void ClosingAttachmentsPanel::openCurrent() {
    const int row = MSFlexGrid5->row();
    const QString name = MSFlexGrid5->textMatrix(row, kFileName);
    // Only pictures go to the desktop's viewer: a stored name such as
    // "x.desktop" would otherwise start whatever it describes.
    if (!IsViewablePicture(name)) {
        app::Inform(QStringLiteral("附件【") + name + QStringLiteral("】不是图片文件，不能查看!"));
        return;
    }
    const QString path = AttachmentFilePath(name);
    if (path.isEmpty()) {
        app::Inform(QStringLiteral("附件【") + name + QStringLiteral("】的文件名不能使用，不能查看!"));
        return;
    }
    // Always read from the database, even if a copy exists in the temp folder: another attachment
    // with the same file name may have replaced that copy.
    const auto content = ReadAttachmentContent(MSFlexGrid5->rowData(row).toLongLong());
    if (!content) {
        app::ShowSystemError(content.error());
        return;
    }
    const QByteArray bytes = content->toByteArray();
    // A Null content converts to an empty array as well, so both cases end here and no empty file
    // is handed to the viewer.
    if (bytes.isEmpty()) {
        app::Inform(QStringLiteral("附件【") + name + QStringLiteral("】没有图片内容!"));
        return;
    }
    // The file must be complete before the viewer starts, so a failed write ends here and an older
    // copy of that name is not opened in its place.
    if (const db::Status written = WriteWholeFile(path, bytes); !written) {
        app::Inform(QStringLiteral("图片文件不能写入：") + path);
        return;
    }
    app::OpenForUser(path, QStringLiteral("图片文件"));
}

}  // namespace repair
