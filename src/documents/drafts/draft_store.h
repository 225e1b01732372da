#pragma once
// Stores a draft: its XZ文件记录 row (numbered when new), the pictures of an
// HTML document, the new and replaced attachments and the routing rows, all
// in one transaction, so a failure leaves nothing of the save behind.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "db/query.h"
#include "db/result.h"
#include "documents/drafts/drafts_rules.h"
#include "documents/routing/routing_path.h"

namespace documents {

// The columns every save writes.
struct DraftColumns {
    QString 文件标题;
    QString 部门;
    QString 岗位;
    QString 拟稿人;
    QDate 拟稿日期;
    QString 紧急程度;
    std::optional<QDate> 到期日期;
    QString 印章名称;  // Null when empty
    QString 流转类型;
    int 允许修改 = 0;
    QString 收件岗位;  // Null when empty
    QDateTime updatedate;
};

// The content for the document's number: the template type and the text,
// stored as its UTF-16LE bytes.
struct DraftContent {
    QString 模板类型;
    QString text;
};

struct PictureToStore {
    QString name;
    std::optional<QByteArray> bytes;  // nothing: the file could not be read
};

struct AttachmentToStore {
    int row = 0;        // the grid row it came from
    QString path;       // names the stored title and extension
    QString storedKey;  // the stored row it replaces; empty: none
    bool fromTemplate = false;
    QByteArray bytes;
};

// The sent state of a document as a window last read or wrote it. A save or
// a send writes only while the record is still in that state, so a window
// opened before another user sent the document neither turns it back into a
// draft nor sends it a second time.
struct SentState {
    int 是否发送 = 0;   // Null reads as 0
    QVariant 发送日期;  // as read; Null when never sent
};

struct DraftSave {
    // A re-save names the number shown and the record it was kept for; a
    // new draft is numbered by its rule.
    std::optional<QString> number;
    qint64 storedId = 0;
    FileNameSetting rule;
    QString shortName;
    int 审批文件 = 0;
    DraftColumns columns;
    // Called once the number is known, inside the transaction.
    std::function<DraftContent(const QString& number)> content;
    // Replaces the document's pictures when set.
    std::optional<QList<PictureToStore>> pictures;
    // Copies the pictures of the document with this number when not empty.
    QString forwardedNumber;
    QList<AttachmentToStore> attachments;
    QList<流转环节> routing;
    bool stepByStep = true;
    // The state the window read the stored record in.
    SentState read;
};

struct SavedDraft {
    // Missing: the record was not there to write (removed elsewhere);
    // Taken: it was sent, or sent again, since the window read it.
    enum class Outcome { Saved, Missing, SerialsUsedUp, Taken };
    Outcome outcome = Outcome::Saved;
    qint64 uniqueId = 0;
    QString number;
    QList<std::pair<int, qint64>> attachmentKeys;  // grid row, new UniqueID
};

db::Result<SavedDraft> StoreDraft(const DraftSave& save);

// The condition, for a WHERE, that the record is still in `state`, and its
// values, which follow the record's key.
QString StillInState(const SentState& state);
QVariantList StillInStateValues(const SentState& state);
// After a write that changed nothing: whether the record `id` is there and
// no longer in `state` (another user was first); false when it is gone, or
// the write was turned away for another reason.
db::Result<bool> LeftState(qint64 id, const SentState& state);

// ---- what the window reads, and the attachments it deletes, outside a save

// The document types of the type tree, in their stored order.
struct DocumentType {
    qint64 id = 0;
    QString code;
    QString name;
};
db::Result<QList<DocumentType>> ReadDocumentTypes();

// A document name of a type, with its numbering rule.
struct DocumentName {
    qint64 id = 0;
    QString name;
    QVariant flowType;  // 流程类型 as stored
    FileNameSetting setting;
};
db::Result<QList<DocumentName>> ReadDocumentNames(const QString& typeCode);

// Whether the settings switch free documents (自定义文件) off.
db::Result<bool> FreeDocumentsSwitchedOff();

// The first template of the name `nameId`: nothing when it has none.
struct DraftTemplate {
    qint64 id = 0;
    QString title;
    QString type;
    QVariant content;
};
db::Result<std::optional<DraftTemplate>> ReadFirstTemplate(qint64 nameId);

// The pictures of the HTML template `templateId`.
struct TemplatePicture {
    QString name;
    QVariant image;
};
db::Result<QList<TemplatePicture>> ReadTemplatePictures(qint64 templateId);

// The urgency levels by their order: the key and the name.
db::Result<QList<std::pair<QVariant, QString>>> ReadUrgencyLevels();
// The staff member's English name; empty when none is stored.
db::Result<QString> ReadEnglishName(const QString& staffNo);

// The departments and posts the staff member holds, in the order they were given.
struct HeldDepartment {
    QString code;
    QString name;
    QString shortName;
};
db::Result<QList<HeldDepartment>> ReadHeldDepartments(const QString& staffNo);
// Each post of `departmentCode` the staff member holds, as "code name".
db::Result<QStringList> ReadHeldPosts(const QString& staffNo, const QString& departmentCode);

// The seals in use, by name: the key and the name.
db::Result<QList<std::pair<QString, QString>>> ReadSeals();

// The stored document `number`, its columns in this order: 编号, 文件类型,
// 文件标题, 文件内容, 流转类型, 是否通知, 是否公告, 模板类型, 紧急程度, 审批文件,
// 文件修改内容, 允许修改, 印章名称, 部门, 岗位, 拟稿人, 拟稿日期, 到期日期,
// UniqueID, 收件岗位, 是否发送, 发送日期. Empty when there is none.
db::Result<db::Record> ReadStoredDraft(const QString& number);

// A stored attachment of a document: its key and "title.extension".
struct StoredAttachment {
    qint64 key = 0;
    QString name;
    bool fromTemplate = false;
};
db::Result<QList<StoredAttachment>> ReadAttachments(qint64 documentId);
// The content of the stored attachment `key`; empty when Null.
db::Result<QByteArray> ReadAttachmentContent(qint64 key);
// The content of the stored attachment `key`, or of the attachment template
// `key`; nothing when the row is gone or its content is Null.
db::Result<std::optional<QByteArray>> ReadAttachmentFile(qint64 key, bool fromTemplate);
db::Status DeleteStoredAttachment(const QString& key);

// The attachment templates of the name `nameCode`.
struct AttachmentTemplate {
    qint64 id = 0;
    QString title;
    QString type;
};
db::Result<QList<AttachmentTemplate>> ReadAttachmentTemplates(const QString& nameCode);

// The content as stored: the UTF-16LE bytes of the text.
QByteArray Utf16Bytes(const QString& text);
// A stored content as text: a text column as it is, a byte column as the
// UTF-16LE bytes of the text; empty when Null.
QString StoredText(const QVariant& stored);

}  // namespace documents
