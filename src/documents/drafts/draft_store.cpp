/*
 * Stores a draft with its pictures, attachments and routing, and runs the queries that fill the
 * drafts window. StoreDraft drives the save: it claims a number or takes the one given, updates
 * the record while it is still in the state last read, then writes the dependent rows under the
 * record's key and commits. A return before the commit rolls back what was written, including a
 * newly claimed number. The state check is split into a condition and its values, which must be
 * used together. The reads stand alone, and pick columns by their position in the SELECT unless
 * they name them.
 */
#include "documents/drafts/draft_store.h"

#include <QTime>

#include "db/claim.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/transaction.h"
#include "documents/drafts/draft_save_rules.h"

namespace documents {

namespace {

// These names pair by position with row.values in InsertNumbered, so a column added or moved here
// must be added or moved there too.
const QStringList kNewColumns = {QStringLiteral("文头"),     QStringLiteral("年"),       QStringLiteral("月"),
                                 QStringLiteral("日"),       QStringLiteral("流水号"),   QStringLiteral("文件类型"),
                                 QStringLiteral("审批文件"), QStringLiteral("是否通知"), QStringLiteral("是否公告")};

// A day is stored as its midnight; no day becomes an invalid QVariant, which is written as Null.
QVariant DayOrNull(const std::optional<QDate>& day) {
    return day ? QVariant(db::dateTimeText(QDateTime(*day, QTime(0, 0)))) : QVariant();
}

QVariant NullIfEmpty(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// Running out of serials travels as a flag and not as an error, so that StoreDraft can report it
// as an outcome of its own.
struct Numbered {
    qint64 id = 0;
    QString number;
    bool usedUp = false;
};

// The new row under the next free number of its heading.
db::Result<Numbered> InsertNumbered(const DraftSave& save) {
    // The year, month and day of the number come from the database server, so workstations with
    // differing clocks number alike.
    const db::Result<QDateTime> serverNow = db::Dialect::current().serverNow();
    if (!serverNow)
        return serverNow.error();
    const QDate day = serverNow->date();
    // A name without a heading numbers under the empty one: a Null heading
    // would match no stored number, so every such draft would be the first.
    const QString heading = save.rule.文头.isNull() ? QStringLiteral("") : save.rule.文头;
    // Built once, because only the serial changes from one try to the next.
    const QString prefix = DraftNumberPrefix(save.rule, save.shortName, day);
    // Serial and flag live outside the lambda: the serial must survive from one call to the next,
    // and the flag must be readable after the claim has ended.
    qint64 serial = 0;
    bool usedUp = false;
    // Without a refused value the lambda starts from the largest stored serial; with one it steps
    // on from the serial it tried last, without asking the database again. If 42 is refused, 43 is
    // tried next.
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
            // Max over no rows is Null, so a heading's first draft gets 1; a largest serial of 41
            // gives 42. The query filters on the heading alone, so the count runs on when the year
            // or month in the prefix changes.
            serial = largest->isNull() ? 1 : largest->toLongLong() + 1;
        }
        // 32767 is still given out and 32768 is not. The error returned here only ends the claim;
        // its code and empty text are not meant for the user.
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
    // Must be tested before the claim's own result, which would otherwise pass on the placeholder
    // error from the lambda.
    if (usedUp)
        return Numbered{0, QString(), true};
    if (!claimed)
        return claimed.error();
    return Numbered{claimed->id, claimed->row.code.toString(), false};
}

// The rows changed: 0 when the record is gone or no longer in the state read.
db::Result<int> WriteColumns(qint64 id, const DraftSave& save, const DraftContent& content) {
    const DraftColumns& c = save.columns;
    // The placeholders are filled strictly in order: the fifteen SET values, the key, then the
    // values of the state condition, which is why that condition stands last. The drafter goes in
    // twice, as 拟稿人 and as CzyDH. The WHERE sees the row as it was before this UPDATE, so setting
    // 是否发送 to 0 does not disturb the check. A row just inserted has to pass the same check against
    // save.read.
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

// Two independent steps: a set picture list replaces what is stored, and a forwarded number adds
// copies from another document. An unset list leaves the stored pictures alone, while a set but
// empty one removes them.
db::Status WritePictures(qint64 id, const DraftSave& save) {
    if (save.pictures) {
        if (auto gone = db::execute(QStringLiteral("DELETE FROM XZ文件记录图片 WHERE FileID = ?"), {id}); !gone)
            return gone.error();
        QList<QVariantList> rows;
        // A picture whose file could not be read still gets its row and name. Its Null carries the
        // byte array type, so it is bound as binary data like the other images.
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

// Only the attachments listed in the save are touched; others stored for the document stay. The
// result pairs the grid row with the new key, because a replaced attachment is deleted and
// inserted afresh and its old key no longer finds it.
db::Result<QList<std::pair<int, qint64>>> WriteAttachments(qint64 id, const DraftSave& save, const QString& staffNo,
                                                           const QDateTime& now) {
    QList<std::pair<int, qint64>> keys;
    for (const AttachmentToStore& a : save.attachments) {
        if (!a.storedKey.isEmpty())
            if (auto gone = db::execute(QStringLiteral("DELETE FROM XZ文件附件 WHERE UniqueID = ?"), {a.storedKey});
                !gone)
                return gone.error();
        // Title and extension come from the path even for a replacement, so a renamed file changes
        // the stored name as well.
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

// The stored path is replaced as a whole, so an empty routing list leaves the document without
// steps.
db::Status WriteRouting(qint64 id, const DraftSave& save) {
    if (auto gone = db::execute(QStringLiteral("DELETE FROM XZ文件流转路径 WHERE 文件ID = ?"), {id}); !gone)
        return gone.error();
    QList<QVariantList> rows;
    // Without stepByStep the steps share order 0: steps numbered 1, 2 and 3 are stored as 0, 0 and
    // 0.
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

// Begins with " AND" so that it can be appended to a WHERE that already has a condition. SQL's "="
// is never true for Null, so a Null flag is read as 0 and a Null date needs IS NULL, a form
// without a placeholder.
QString StillInState(const SentState& state) {
    return QStringLiteral(" AND coalesce(是否发送, 0) = ?") +
           (state.发送日期.isNull() ? QStringLiteral(" AND 发送日期 IS NULL") : QStringLiteral(" AND 发送日期 = ?"));
}

// Must yield one value for each "?" of StillInState, hence the same test on the date: a state
// never sent gives one value, a state with a send date gives two.
QVariantList StillInStateValues(const SentState& state) {
    QVariantList values{state.是否发送};
    if (!state.发送日期.isNull())
        values << state.发送日期;
    return values;
}

// Asks twice, first for the key alone and then for the key with the state condition, because a
// single query could not tell a removed record from a changed one.
db::Result<bool> LeftState(qint64 id, const SentState& state) {
    const QString record = QStringLiteral("SELECT UniqueID FROM XZ文件记录 WHERE UniqueID = ?");
    const db::Result<bool> there = db::exists(record, {id});
    // Returning the first answer as it is passes on either the error or the false that means the
    // record is gone.
    if (!there || !*there)
        return there;
    const db::Result<bool> still = db::exists(record + StillInState(state),
                                              QVariantList{id} + StillInStateValues(state));
    if (!still)
        return still;
    return !*still;
}

// Low byte first whatever the machine's own order: "A" becomes 41 00 in hex. A character outside
// the basic plane is two QChars and takes four bytes. No byte order mark or terminator is added.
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
        // The length counts 16-bit units, not bytes, so an odd last byte is dropped: 7 bytes are
        // read as 3 units.
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    }
    return stored.toString();
}

// The order matters: the dependent rows need the record's key, and the content needs its number,
// so numbering comes first. The state check in WriteColumns comes before pictures, attachments and
// routing are touched. Inside an outer transaction this guard joins it, and the save is final only
// when the outer one commits.
db::Result<SavedDraft> StoreDraft(const DraftSave& save) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    SavedDraft saved;
    // With a number given, storedId must be the key of that record; the number itself is not
    // looked up here. Otherwise a row with only its numbering columns is inserted, and
    // WriteColumns fills in the rest.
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
    // No row changed means that the record is gone or has left the state read; LeftState tells
    // which, still inside this transaction. The outcome goes back as a value, so callers must look
    // at it even when the result holds no error.
    if (*written == 0) {
        const db::Result<bool> taken = LeftState(saved.uniqueId, save.read);
        if (!taken)
            return taken.error();
        return SavedDraft{*taken ? SavedDraft::Outcome::Taken : SavedDraft::Outcome::Missing, 0, QString(), {}};
    }
    if (db::Status s = WritePictures(saved.uniqueId, save); !s)
        return s.error();
    // The attachments carry the same staff number and time as the record itself.
    const db::Result<QList<std::pair<int, qint64>>> keys = WriteAttachments(saved.uniqueId, save, save.columns.拟稿人,
                                                                            save.columns.updatedate);
    if (!keys)
        return keys.error();
    saved.attachmentKeys = *keys;
    if (db::Status s = WriteRouting(saved.uniqueId, save); !s)
        return s.error();
    if (db::Status s = tx.commit(); !s)
        return s.error();
    // The outcome is still its default, Saved. The attachment keys are of use to the window only
    // now, since a rollback would have removed their rows.
    return saved;
}

db::Result<QList<DocumentType>> ReadDocumentTypes() {
    QList<DocumentType> types;
    const db::Status read = db::forEach(QStringLiteral("SELECT ID, 类型编号, 类型名称 FROM XZ文件类型"), {},
                                        [&](const db::Rows& r) {
                                            types.append({r.toInt(0), r.text(1), r.text(2)});
                                        });
    if (!read)
        return read.error();
    return types;
}

// The outer join keeps names that have no numbering rule; an inner join would drop them from the
// list.
db::Result<QList<DocumentName>> ReadDocumentNames(const QString& typeCode) {
    QList<DocumentName> names;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT XZ文件名称.ID, XZ文件名称.文件编号, XZ文件名称.文件名称, XZ文件名称.文件类型,"
                       " XZ文件名称.流程类型, XZ文件名称.是否公告, XZ文件名称.是否通知, XZ文件名称.印章名称,"
                       " XZ文件名称.审批文件, 编码规则.文头, 编码规则.是否部门简称, 编码规则.是否含年,"
                       " 编码规则.是否含月, 编码规则.流水号位数"
                       " FROM XZ文件名称 LEFT OUTER JOIN 编码规则 ON XZ文件名称.文件编号 = 编码规则.编号"
                       " WHERE 文件类型 = ?"),
        {typeCode}, [&](const db::Rows& r) {
            // A name without a numbering rule reads its flags as false and
            // numbers with six digits.
            FileNameSetting s;
            s.是否公告 = r.toBool(5);
            s.是否通知 = r.toBool(6);
            s.印章名称 = r.text(7);
            s.审批文件 = r.toBool(8);
            s.文头 = r.text(9);
            s.是否部门简称 = r.toBool(10);
            s.是否含年 = r.toBool(11);
            s.是否含月 = r.toBool(12);
            s.流水号位数 = SerialDigits(r.value(13));
            // A name stored without a code gets "自定义", and InsertNumbered later writes that as the
            // draft's 文件类型.
            s.文件编号 = r.isNull(1) ? QStringLiteral("自定义") : r.text(1);
            s.流程类型 = r.text(4);
            // The flow type is passed on twice: as text in the setting, and as the raw value here,
            // where Null can still be told from an empty text.
            names.append({r.toInt(0), r.text(2), r.value(4), s});
        });
    if (!read)
        return read.error();
    return names;
}

db::Result<bool> FreeDocumentsSwitchedOff() {
    const db::Result<QVariant> value = db::scalar(QStringLiteral("Select Value From SystemSetup Where Code=?"),
                                                  {QStringLiteral("自定义文件")});
    if (!value)
        return value.error();
    // Only the exact value "否" switches them off; a missing setting or other text leaves them on.
    return value->isValid() && value->toString() == u"否";
}

// There are three results to tell apart: an error, an empty optional when the name has no
// template, and the template with the lowest ID.
db::Result<std::optional<DraftTemplate>> ReadFirstTemplate(qint64 nameId) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT ID, 行政文件ID, 文件编号, 模板标题, 模板文件类型, 模板内容"
                       " From XZ文件模板 WHERE (行政文件ID = ?) ORDER BY ID"),
        {nameId});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<DraftTemplate>();
    // The content is handed over as the raw column value, without turning it into text.
    return std::optional<DraftTemplate>(DraftTemplate{row->toInt(0), row->text(3), row->text(4), row->value(5)});
}

db::Result<QList<TemplatePicture>> ReadTemplatePictures(qint64 templateId) {
    QList<TemplatePicture> pictures;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT  ID, TemplatID, ImageName, Image From XZ文件模板图片 Where TemplatID=?"), {templateId},
        [&](const db::Rows& r) {
            pictures.append({r.text(2), r.value(3)});
        });
    if (!read)
        return read.error();
    return pictures;
}

db::Result<QList<std::pair<QVariant, QString>>> ReadUrgencyLevels() {
    QList<std::pair<QVariant, QString>> levels;
    const db::Status read = db::forEach(
        QStringLiteral("Select ID,紧急程度,时限,岗位,岗位编号, 序 From XZ紧急程度 Order By 序"), {},
        [&](const db::Rows& r) {
            levels.append({r.value(0), r.text(1)});
        });
    if (!read)
        return read.error();
    return levels;
}

db::Result<QString> ReadEnglishName(const QString& staffNo) {
    const db::Result<QVariant> name = db::scalar(QStringLiteral("Select 英文名 From 员工档案 Where 工号=?"), {staffNo});
    if (!name)
        return name.error();
    // A staff number that is not found and a Null name both end as an empty string.
    return name->isValid() && !name->isNull() ? name->toString() : QString();
}

// Current posts are those without a 离岗日期. The result has one entry per post held, so two posts in
// the same department list it twice, and a post whose department row is missing drops out through
// the inner joins.
db::Result<QList<HeldDepartment>> ReadHeldDepartments(const QString& staffNo) {
    QList<HeldDepartment> departments;
    const db::Status read = db::forEach(
        QStringLiteral("select 职能部门new.职能部门编号,职能部门new.职能部门名称, 职能部门new.简称 From 岗位员工new"
                       " inner join 岗位信息new on 岗位员工new.岗位代号=岗位信息new.岗位代号"
                       " inner join 职能部门new on 职能部门new.职能部门编号=岗位信息new.职能部门代号"
                       " where 岗位员工new.离岗日期 is null and 岗位员工new.员工代号=? order by 岗位员工new.ID"),
        {staffNo}, [&](const db::Rows& r) {
            departments.append({r.text(0), r.text(1), r.text(2)});
        });
    if (!read)
        return read.error();
    return departments;
}

// Same joins as ReadHeldDepartments, narrowed to one department. Code and name are joined by a
// single space, as in "0101 Clerk".
db::Result<QStringList> ReadHeldPosts(const QString& staffNo, const QString& departmentCode) {
    QStringList posts;
    const db::Status read = db::forEach(
        QStringLiteral("Select 岗位员工new.岗位代号,岗位信息new.岗位名称 From 岗位员工new"
                       " inner join 岗位信息new on 岗位员工new.岗位代号=岗位信息new.岗位代号"
                       " inner join 职能部门new on 职能部门new.职能部门编号=岗位信息new.职能部门代号"
                       " where 岗位员工new.离岗日期 is null and 岗位员工new.员工代号=?"
                       " AND 职能部门new.职能部门编号 = ? order by 岗位员工new.ID"),
        {staffNo, departmentCode}, [&](const db::Rows& r) { posts.append(r.text(0) + u' ' + r.text(1)); });
    if (!read)
        return read.error();
    return posts;
}

// A seal counts as in use while its 作废日期 is Null. The key is handed over as text.
db::Result<QList<std::pair<QString, QString>>> ReadSeals() {
    QList<std::pair<QString, QString>> seals;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID,名称 From XZ印章设置 Where 作废日期 Is Null ORDER BY 名称"), {},
        [&](const db::Rows& r) {
            seals.append({r.text(0), r.text(1)});
        });
    if (!read)
        return read.error();
    return seals;
}

// Should a number stand on several rows, the one with the lowest UniqueID is taken. Callers rely
// on the column order, so a new column belongs at the end. 是否发送 and 发送日期 are the two values a
// SentState holds for the check at the next save.
db::Result<db::Record> ReadStoredDraft(const QString& number) {
    return db::firstRow(
        QStringLiteral("SELECT 编号, 文件类型, 文件标题, 文件内容, 流转类型, 是否通知, 是否公告, 模板类型, 紧急程度,"
                       " 审批文件, 文件修改内容, 允许修改, 印章名称, 部门, 岗位, 拟稿人, 拟稿日期, 到期日期, UniqueID,"
                       " 收件岗位, 是否发送, 发送日期 FROM XZ文件记录 WHERE 编号 = ? ORDER BY UniqueID"),
        {number});
}

db::Result<QList<StoredAttachment>> ReadAttachments(qint64 documentId) {
    QList<StoredAttachment> listed;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 行政文件ID, UniqueID, 附件标题, 扩展名, 原附件ID, 修订附件ID, coalesce(模板附件, 0)"
                       " FROM XZ文件附件 WHERE 行政文件ID = ? ORDER BY UniqueID"),
        {documentId}, [&](const db::Rows& r) {
            // The dot is put in even without an extension, so the title "CON" alone is listed as
            // "CON.".
            listed.append({r.toInt(1), r.text(2) + u'.' + r.text(3), r.toBool(6)});
        });
    if (!read)
        return read.error();
    return listed;
}

// A missing row, a Null and a zero-length content all come back as an empty array;
// ReadAttachmentFile keeps the first two apart from the third.
db::Result<QByteArray> ReadAttachmentContent(qint64 key) {
    const db::Result<QVariant> content = db::scalar(
        QStringLiteral("SELECT 附件内容 FROM XZ文件附件 WHERE UniqueID = ?"), {key});
    if (!content)
        return content.error();
    return content->toByteArray();
}

// The flag picks the table the key belongs to, so the same key can mean two different files. Both
// queries name their content column 内容, which lets the code below read either row.
db::Result<std::optional<QByteArray>> ReadAttachmentFile(qint64 key, bool fromTemplate) {
    const db::Result<db::Record> row =
        fromTemplate
            ? db::firstRow(QStringLiteral("SELECT ID, 模板标题, 模板文件类型, 模板内容 AS 内容"
                                          " FROM XZ文件附件模板 WHERE ID = ?"),
                           {key})
            : db::firstRow(QStringLiteral("SELECT UniqueID, 附件内容 AS 内容 FROM XZ文件附件 WHERE UniqueID = ?"),
                           {key});
    if (!row)
        return row.error();
    if (row->empty() || row->isNull(QStringLiteral("内容")))
        return std::optional<QByteArray>();
    return std::optional<QByteArray>(row->value(QStringLiteral("内容")).toByteArray());
}

// The number of rows deleted is not looked at, so a key that is already gone counts as success.
// StoreDraft does not come through here: it deletes replaced attachments inside its own
// transaction.
db::Status DeleteStoredAttachment(const QString& key) {
    const db::Result<int> gone = db::execute(QStringLiteral("DELETE FROM XZ文件附件 WHERE UniqueID = ?"), {key});
    if (!gone)
        return gone.error();
    return {};
}

// Reads only what a list needs; the content of a chosen template can be fetched by its ID through
// ReadAttachmentFile with fromTemplate set.
db::Result<QList<AttachmentTemplate>> ReadAttachmentTemplates(const QString& nameCode) {
    QList<AttachmentTemplate> templates;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, 模板标题, 模板文件类型 FROM XZ文件附件模板 WHERE 文件编号 = ?"
                       " ORDER BY ID"),
        {nameCode}, [&](const db::Rows& r) {
            templates.append({r.toInt(0), r.text(1), r.text(2)});
        });
    if (!read)
        return read.error();
    return templates;
}

}  // namespace documents
