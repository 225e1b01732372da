#pragma once
// Stores a draft: its XZ文件记录 row (numbered when new), the pictures of an
// HTML document, the new and replaced attachments and the routing rows, all
// in one transaction, so a failure leaves nothing of the save behind.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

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
};

struct SavedDraft {
    // Missing: the record was not there to write (removed elsewhere).
    enum class Outcome { Saved, Missing, SerialsUsedUp };
    Outcome outcome = Outcome::Saved;
    qint64 uniqueId = 0;
    QString number;
    QList<std::pair<int, qint64>> attachmentKeys;  // grid row, new UniqueID
};

db::Result<SavedDraft> StoreDraft(const DraftSave& save);

// The content as stored: the UTF-16LE bytes of the text.
QByteArray Utf16Bytes(const QString& text);
// A stored content as text: a text column as it is, a byte column as the
// UTF-16LE bytes of the text; empty when Null.
QString StoredText(const QVariant& stored);

}  // namespace documents
