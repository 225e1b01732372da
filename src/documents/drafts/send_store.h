#pragma once
// Stores a send: the document marked sent with its final content, and the
// delivery rows of XZ文件流转情况 that the document-flow application reads,
// in one transaction, so a failure leaves the document unsent and without
// rows. The mark states the state the window read, so one document is not
// delivered twice by two users.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "db/result.h"
#include "documents/drafts/draft_store.h"

namespace documents {

// One delivery row. A seal-review row (顺序 -1) carries 盖章环节 1 and no
// operator or update date; a path row carries them and no 盖章环节.
struct DeliveryRow {
    QString 部门;
    QString 岗位;
    int 顺序 = 0;
    int 是否主送 = 0;
    bool sealReview = false;
};

struct DocumentSend {
    qint64 documentId = 0;
    bool html = false;
    // For an HTML document: the stored page filled with the sending values
    // (kept live as 文件修改内容), and the frozen page (the new 文件内容).
    std::function<QString(const QString& stored)> fill;
    std::function<QString(QString& filled)> freeze;
    QList<DeliveryRow> rows;
    QString staffNo;
    QDateTime now;
    // The state the window's save left the record in: not sent.
    SentState read;
};

// With nothing written: Taken when the record is no longer in the state read
// (another user sent it), Missing when it was not there to mark.
enum class SendOutcome { Sent, Missing, Taken };
// The page is filled and frozen before the transaction opens, so that other
// users' saves do not wait for it.
db::Result<SendOutcome> StoreSend(const DocumentSend& send);

// The keeper (部门, 岗位) of the seal named `name` among those in use;
// nothing when no such seal is in use. The first row read counts.
struct SealKeeper {
    QString 部门;
    QString 岗位;
};
db::Result<std::optional<SealKeeper>> FindSealKeeper(const QString& name);

}  // namespace documents
