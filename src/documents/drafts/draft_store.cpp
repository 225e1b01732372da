#include "documents/drafts/draft_store.h"

#include <QTime>

#include "db/claim.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/transaction.h"
#include "documents/drafts/draft_save_rules.h"

namespace documents {

namespace {

const QStringList kNewColumns = {QStringLiteral("文头"),     QStringLiteral("年"),       QStringLiteral("月"),
                                 QStringLiteral("日"),       QStringLiteral("流水号"),   QStringLiteral("文件类型"),
                                 QStringLiteral("审批文件"), QStringLiteral("是否通知"), QStringLiteral("是否公告")};

QVariant DayOrNull(const std::optional<QDate>& day) {
    return day ? QVariant(db::dateTimeText(QDateTime(*day, QTime(0, 0)))) : QVariant();
}

QVariant NullIfEmpty(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

struct Numbered {
    qint64 id = 0;
    QString number;
    bool usedUp = false;
};

// The new row under the next free number of its heading.
db::Result<Numbered> InsertNumbered(const DraftSave& save) {
    const db::Result<QDateTime> serverNow = db::Dialect::current().serverNow();
    if (!serverNow)
        return serverNow.error();
    const QDate day = serverNow->date();
    // A name without a heading numbers under the empty one: a Null heading
    // would match no stored number, so every such draft would be the first.
    const QString heading = save.rule.文头.isNull() ? QStringLiteral("") : save.rule.文头;
    const QString prefix = DraftNumberPrefix(save.rule, save.shortName, day);
    qint64 serial = 0;
    bool usedUp = false;
    const db::Result<db::Claimed> claimed = db::ClaimCode([&](const QVariant& refused) -> db::Result<db::CodeRow> {
        if (refused.isValid()) {
            ++serial;
        } else {
            // Drafts of such names were once stored under a Null heading;
            // the numbers they took count as the empty heading's.
            const db::Result<QVariant> largest = db::scalar(
                QStringLiteral("SELECT Max(流水号) AS LSH FROM XZ文件记录 WHERE 文头 = ?") +
                    (heading.isEmpty() ? QStringLiteral(" OR 文头 IS NULL") : QString()),
                {heading});
            if (!largest)
                return largest.error();
            serial = largest->isNull() ? 1 : largest->toLongLong() + 1;
        }
        if (serial > kLastSerial) {
            usedUp = true;
            return db::DbError{QStringLiteral("-1"), QString()};
        }
        db::CodeRow row;
        row.table = QStringLiteral("XZ文件记录");
        row.codeColumn = QStringLiteral("编号");
        row.code = DraftNumber(prefix, int(serial), save.rule.流水号位数);
        row.columns = kNewColumns;
        row.values = {heading,
                      day.year(),
                      day.month(),
                      day.day(),
                      serial,
                      save.rule.文件编号,
                      save.审批文件,
                      int(save.rule.是否通知),
                      int(save.rule.是否公告)};
        row.scopeColumn = QStringLiteral("文头");
        row.scopeValue = heading;
        return row;
    });
    if (usedUp)
        return Numbered{0, QString(), true};
    if (!claimed)
        return claimed.error();
    return Numbered{claimed->id, claimed->row.code.toString(), false};
}

// The rows changed: 0 when the record is gone or no longer in the state read.
db::Result<int> WriteColumns(qint64 id, const DraftSave& save, const DraftContent& content) {
    const DraftColumns& c = save.columns;
    return db::execute(
        QStringLiteral(
            "UPDATE XZ文件记录 SET 文件标题 = ?, 模板类型 = ?, 文件内容 = ?, 部门 = ?, 岗位 = ?,"
            " 是否回复 = 0, 是否发送 = 0, 是否作废 = 0, 是否结束 = 0, 拟稿人 = ?, 拟稿日期 = ?, 紧急程度 = ?,"
            " 到期日期 = ?, 印章名称 = ?, 流转类型 = ?, 允许修改 = ?, 收件岗位 = ?, CzyDH = ?, updatedate = ?"
            " WHERE UniqueID = ?") +
            StillInState(save.read),
        QVariantList{c.文件标题, content.模板类型, Utf16Bytes(content.text), c.部门, c.岗位, c.拟稿人,
                     DayOrNull(c.拟稿日期), c.紧急程度, DayOrNull(c.到期日期), NullIfEmpty(c.印章名称), c.流转类型,
                     c.允许修改, NullIfEmpty(c.收件岗位), c.拟稿人, db::dateTimeText(c.updatedate), id} +
            StillInStateValues(save.read));
}

db::Status WritePictures(qint64 id, const DraftSave& save) {
    if (save.pictures) {
        if (auto gone = db::execute(QStringLiteral("DELETE FROM XZ文件记录图片 WHERE FileID = ?"), {id}); !gone)
            return gone.error();
        QList<QVariantList> rows;
        for (const PictureToStore& p : *save.pictures)
            rows << QVariantList{id, p.name,
                                 p.bytes ? QVariant(*p.bytes) : QVariant(QMetaType::fromType<QByteArray>())};
        if (!rows.isEmpty())
            if (auto added = db::executeEach(
                    QStringLiteral("INSERT INTO XZ文件记录图片 (FileID, ImageName, Image) VALUES (?, ?, ?)"), rows);
                !added)
                return added.error();
    }
    if (!save.forwardedNumber.isEmpty()) {
        // The copies join what the document has; nothing is deleted first.
        if (auto copied = db::execute(
                QStringLiteral("INSERT INTO XZ文件记录图片 (FileID, ImageName, Image)"
                               " SELECT ?, XZ文件记录图片.ImageName, XZ文件记录图片.Image FROM XZ文件记录图片"
                               " INNER JOIN XZ文件记录 ON XZ文件记录图片.FileID = XZ文件记录.UniqueID"
                               " WHERE XZ文件记录.编号 = ? ORDER BY XZ文件记录图片.ID"),
                {id, save.forwardedNumber});
            !copied)
            return copied.error();
    }
    return {};
}

db::Result<QList<std::pair<int, qint64>>> WriteAttachments(qint64 id, const DraftSave& save, const QString& staffNo,
                                                           const QDateTime& now) {
    QList<std::pair<int, qint64>> keys;
    for (const AttachmentToStore& a : save.attachments) {
        if (!a.storedKey.isEmpty())
            if (auto gone = db::execute(QStringLiteral("DELETE FROM XZ文件附件 WHERE UniqueID = ?"), {a.storedKey});
                !gone)
                return gone.error();
        const AttachmentName name = SplitAttachmentName(a.path);
        const db::Result<qint64> added = db::insert(
            QStringLiteral("INSERT INTO XZ文件附件 (行政文件ID, 附件标题, 扩展名, 附件内容, 模板附件, 编辑人, CzyDH,"
                           " updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, name.title, name.extension, a.bytes, a.fromTemplate ? 1 : 0, staffNo, staffNo, db::dateTimeText(now)});
        if (!added)
            return added.error();
        keys.append({a.row, *added});
    }
    return keys;
}

db::Status WriteRouting(qint64 id, const DraftSave& save) {
    if (auto gone = db::execute(QStringLiteral("DELETE FROM XZ文件流转路径 WHERE 文件ID = ?"), {id}); !gone)
        return gone.error();
    QList<QVariantList> rows;
    for (const 流转环节& step : save.routing)
        rows << QVariantList{id,
                             step.部门,
                             step.岗位,
                             save.stepByStep ? step.顺序.toInt() : 0,
                             step.是否主送,
                             step.显示收件人,
                             step.部门主管审批};
    if (rows.isEmpty())
        return {};
    const db::Result<int> added = db::executeEach(
        QStringLiteral("INSERT INTO XZ文件流转路径 (文件ID, 部门, 岗位, 顺序, 是否主送, 显示收件人,"
                       " 部门主管审批) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        rows);
    if (!added)
        return added.error();
    return {};
}

}  // namespace

QString StillInState(const SentState& state) {
    return QStringLiteral(" AND coalesce(是否发送, 0) = ?") +
           (state.发送日期.isNull() ? QStringLiteral(" AND 发送日期 IS NULL") : QStringLiteral(" AND 发送日期 = ?"));
}

QVariantList StillInStateValues(const SentState& state) {
    QVariantList values{state.是否发送};
    if (!state.发送日期.isNull())
        values << state.发送日期;
    return values;
}

db::Result<bool> LeftState(qint64 id, const SentState& state) {
    const QString record = QStringLiteral("SELECT UniqueID FROM XZ文件记录 WHERE UniqueID = ?");
    const db::Result<bool> there = db::exists(record, {id});
    if (!there || !*there)
        return there;
    const db::Result<bool> still = db::exists(record + StillInState(state),
                                              QVariantList{id} + StillInStateValues(state));
    if (!still)
        return still;
    return !*still;
}

QByteArray Utf16Bytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString StoredText(const QVariant& stored) {
    if (stored.isNull())
        return QString();
    if (stored.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = stored.toByteArray();
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    }
    return stored.toString();
}

db::Result<SavedDraft> StoreDraft(const DraftSave& save) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    SavedDraft saved;
    if (save.number) {
        saved.uniqueId = save.storedId;
        saved.number = *save.number;
    } else {
        const db::Result<Numbered> numbered = InsertNumbered(save);
        if (!numbered)
            return numbered.error();
        if (numbered->usedUp)
            return SavedDraft{SavedDraft::Outcome::SerialsUsedUp, 0, QString(), {}};
        saved.uniqueId = numbered->id;
        saved.number = numbered->number;
    }
    // A record that is gone takes no write: nothing of the save stays.
    const db::Result<int> written = WriteColumns(saved.uniqueId, save, save.content(saved.number));
    if (!written)
        return written.error();
    if (*written == 0) {
        const db::Result<bool> taken = LeftState(saved.uniqueId, save.read);
        if (!taken)
            return taken.error();
        return SavedDraft{*taken ? SavedDraft::Outcome::Taken : SavedDraft::Outcome::Missing, 0, QString(), {}};
    }
    if (db::Status s = WritePictures(saved.uniqueId, save); !s)
        return s.error();
    const db::Result<QList<std::pair<int, qint64>>> keys = WriteAttachments(saved.uniqueId, save, save.columns.拟稿人,
                                                                            save.columns.updatedate);
    if (!keys)
        return keys.error();
    saved.attachmentKeys = *keys;
    if (db::Status s = WriteRouting(saved.uniqueId, save); !s)
        return s.error();
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return saved;
}

}  // namespace documents
