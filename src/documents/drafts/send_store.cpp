/*
 * Writes one send of a document to the database and looks up who keeps a seal. For an HTML
 * document the stored page is read, filled and frozen first; one transaction then marks the
 * document row and inserts the delivery rows. The mark runs first because its count of changed
 * rows decides what follows: zero means no delivery rows, and a second query tells a record
 * already taken from a missing one. The callbacks, rows and time come from the caller's
 * DocumentSend.
 */
#include "documents/drafts/send_store.h"

#include <QTime>

#include "db/query.h"
#include "db/transaction.h"
#include "documents/drafts/draft_store.h"

namespace documents {

namespace {

// The content of an HTML document as sent: the stored page filled (kept live
// as 文件修改内容) and then frozen (the new 文件内容).
struct SentPage {
    QString live;
    QString frozen;
};

// Both callbacks must be set for an HTML document, as calling an empty std::function throws.
db::Result<SentPage> PageToSend(const DocumentSend& send) {
    const db::Result<QVariant> stored = db::scalar(QStringLiteral("SELECT 文件内容 FROM XZ文件记录 WHERE UniqueID = ?"),
                                                   {send.documentId});
    if (!stored)
        return stored.error();
    SentPage page;
    page.live = send.fill(StoredText(*stored));
    // freeze takes a reference it may change, so it gets a copy and page.live stays the page as
    // filled.
    QString filled = page.live;
    page.frozen = send.freeze(filled);
    return page;
}

// The sent mark and the final content of the document row; the rows changed
// (0 when the record is gone or no longer in the state read).
db::Result<int> MarkSent(const DocumentSend& send, const std::optional<SentPage>& page) {
    const QString sentAt = db::dateTimeText(send.now);
    // These values bind to the placeholders StillInState() appends to the WHERE clause, so they
    // must come last in both statements.
    const QVariantList state = StillInStateValues(send.read);
    if (!page) {
        // The rich text as saved is the content as sent.
        return db::execute(QStringLiteral("UPDATE XZ文件记录 SET 是否发送 = 1, 发送日期 = ?, 文件修改内容 = 文件内容"
                                          " WHERE UniqueID = ?") +
                               StillInState(send.read),
                           QVariantList{sentAt, send.documentId} + state);
    }
    return db::execute(QStringLiteral("UPDATE XZ文件记录 SET 文件修改内容 = ?, 是否发送 = 1, 发送日期 = ?, 文件内容 = ?"
                                      " WHERE UniqueID = ?") +
                           StillInState(send.read),
                       QVariantList{Utf16Bytes(page->live), sentAt, Utf16Bytes(page->frozen), send.documentId} + state);
}

// The two kinds of row fill different columns, so each is gathered for its own statement. An empty
// list runs none.
db::Status AddDeliveryRows(const DocumentSend& send) {
    const QString delivered = db::dateTimeText(send.now);
    // A send at 14:30 stores 14:30 in 送达时间 but midnight of that day in updatedate.
    const QString day = db::dateTimeText(QDateTime(send.now.date(), QTime(0, 0)));
    QList<QVariantList> review;
    QList<QVariantList> path;
    for (const DeliveryRow& row : send.rows) {
        if (row.sealReview)
            review << QVariantList{send.documentId, row.部门, row.岗位, row.顺序, row.是否主送, 0, 1, delivered};
        else
            path << QVariantList{send.documentId, row.部门,     row.岗位, row.顺序, row.是否主送, 0,
                                 delivered,       send.staffNo, day};
    }
    if (!review.isEmpty())
        if (auto added = db::executeEach(
                QStringLiteral("INSERT INTO XZ文件流转情况 (文件ID, 部门, 岗位, 顺序, 是否主送, 是否查阅, 盖章环节,"
                               " 送达时间) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                review);
            !added)
            return added.error();
    if (!path.isEmpty())
        if (auto added = db::executeEach(
                QStringLiteral("INSERT INTO XZ文件流转情况 (文件ID, 部门, 岗位, 顺序, 是否主送, 是否查阅, 送达时间,"
                               " CzyDH, updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                path);
            !added)
            return added.error();
    return {};
}

}  // namespace

db::Result<SendOutcome> StoreSend(const DocumentSend& send) {
    std::optional<SentPage> page;
    if (send.html) {
        db::Result<SentPage> read = PageToSend(send);
        if (!read)
            return read.error();
        page = std::move(*read);
    }
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    const db::Result<int> marked = MarkSent(send, page);
    if (!marked)
        return marked.error();
    // A record that is gone, or sent meanwhile, gets no delivery rows either.
    if (*marked == 0) {
        // Either answer returns before the commit, with no delivery rows added.
        const db::Result<bool> taken = LeftState(send.documentId, send.read);
        if (!taken)
            return taken.error();
        return *taken ? SendOutcome::Taken : SendOutcome::Missing;
    }
    if (db::Status s = AddDeliveryRows(send); !s)
        return s.error();
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return SendOutcome::Sent;
}

// Should several seals in use share the name, ORDER BY ID makes the one with the lowest ID count.
db::Result<std::optional<SealKeeper>> FindSealKeeper(const QString& name) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral(
            "SELECT ID, 编号, 名称, 文件, 宽度, 高度, 部门, 岗位, 作废日期, 作废原因, 已销毁, 销毁日期, 销毁人"
            " FROM XZ印章设置 WHERE 名称 = ? AND 作废日期 IS NULL ORDER BY ID"),
        {name});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<SealKeeper>();
    // Fields are read by place, counted from 0: 部门 is 6 and 岗位 is 7, so a column put in before
    // them shifts both.
    return std::optional<SealKeeper>(SealKeeper{row->text(6), row->text(7)});
}

}  // namespace documents
