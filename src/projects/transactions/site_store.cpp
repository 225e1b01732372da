/*
 * Keeps a project's start-work notice, inspection records and other records in the database, and
 * writes their stored files out to a folder. Numbered rows are added in two ways. A plain add goes
 * through ClaimNumbered, which lets db::ClaimCode ask for another number after a refusal. A row
 * whose document shows its own number goes through WriteWithDocument: choose a number, fill the
 * document, then insert in a short transaction, starting over when the number was lost. Both ways
 * share LowestFreeNumber and the row builders. Where two tables must change together, an early
 * return before the commit leaves neither changed.
 */
#include "projects/transactions/site_store.h"

#include <QSet>
#include <QVariant>

#include "app/conversions.h"
#include "app/file_writing.h"
#include "app/globals.h"
#include "app/staff_grid_routines.h"
#include "db/claim.h"
#include "db/transaction.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "projects/attachments.h"
#include "projects/transactions/site_rules.h"
#include "projects/transactions/transaction_store.h"

namespace projects {

namespace {

// What the user is told when a save finds the notice gone.
QString NoticeGone(const QString& number, const QString& unsaved) {
    return QStringLiteral("开工通知") + number + QStringLiteral("已不存在，") + unsaved;
}

// An absent day becomes a null variant that still has the QDate type, so the parameter is bound as
// a date that is Null and not as an invalid variant.
QVariant DayOrNull(const std::optional<QDate>& day) {
    return day ? QVariant(*day) : QVariant(QMetaType::fromType<QDate>());
}

// The numbering of the notices and the other records: the serial starts
// after the largest 流水号 (which these tables never fill) and takes the
// lowest number not yet used, all taken numbers read at once.
struct Numbering {
    // The table and column names are spliced into the SQL text, so they must stay fixed names and
    // never come from input; the prefix is bound as a parameter.
    QString table, codeColumn, prefix;
    // Must give exactly the text stored in codeColumn, beginning with the prefix: taken numbers
    // are recognised by comparing texts, and a different spelling would go unnoticed.
    std::function<QString(qint64)> number;
};

// The year is part of the prefix, so the taken numbers are gathered for one year at a time: for
// 2024 those beginning "KT-(2024)". The lambda holds its own copy of the year because it outlives
// this call.
Numbering StartNoticeNumbering(int year) {
    return {QStringLiteral("零星工程开工通知"), QStringLiteral("编号"),
            QStringLiteral("KT-(") + QString::number(year) + QLatin1Char(')'),
            [year](qint64 serial) { return StartNoticeNumber(year, serial); }};
}

// No year enters this prefix, so the series runs on across years and one constant serves every
// use.
const Numbering kOtherRecordNumbering{QStringLiteral("零星工程其他记录"), QStringLiteral("记录编号"),
                                      QStringLiteral("GJ-"), OtherRecordNumber};

// The lowest number free but for `refused`, which were found taken.
db::Result<QString> LowestFreeNumber(const Numbering& n, const QSet<QString>& refused) {
    const db::Result<QVariant> largest = db::scalar(QStringLiteral("SELECT max(流水号) FROM ") + n.table);
    if (!largest)
        return largest.error();
    // Starting from the refused numbers keeps the search from offering one of them again, even
    // when the read below does not list it.
    QSet<QString> taken = refused;
    // Neither prefix holds a LIKE wildcard, so the pattern matches the codes of this series and no
    // others.
    const db::Status read = db::forEach(QStringLiteral("SELECT ") + n.codeColumn + QStringLiteral(" FROM ") + n.table +
                                            QStringLiteral(" WHERE ") + n.codeColumn + QStringLiteral(" LIKE ?"),
                                        {n.prefix + QLatin1Char('%')},
                                        [&taken](const db::Rows& row) { taken.insert(row.text(0)); });
    if (!read)
        return read.error();
    // A Null maximum, as with an empty table, starts the search at 1; a largest value of 41 would
    // start it at 42. With start 1 and the codes of serials 1 and 2 taken, the result is the code
    // of serial 3.
    const qint64 start = largest->isNull() ? 1 : largest->toLongLong() + 1;
    return n.number(LowestFreeSerial(start, taken, n.number));
}

// Whether a row of `row`'s table already holds its free value.
db::Result<bool> FreeValueTaken(const db::CodeRow& row) {
    // Needs a row with freeColumn set; with an empty column name the WHERE clause would not be
    // valid SQL.
    return db::exists(QStringLiteral("SELECT 1 FROM ") + row.table + QStringLiteral(" WHERE ") + row.freeColumn +
                          QStringLiteral(" = ?"),
                      {row.freeValue});
}

// Claims the lowest free number for `row`; nothing when another row holds
// its free value (a project's one notice), with nothing written.
db::Result<std::optional<db::Claimed>> ClaimNumbered(const Numbering& n, db::CodeRow row) {
    // Tells the refusal made up inside the callback from a real database error once ClaimCode has
    // returned.
    bool valueTaken = false;
    QSet<QString> refusedNumbers;
    const db::Result<db::Claimed> claimed = db::ClaimCode([&](const QVariant& refused) -> db::Result<db::CodeRow> {
        // A valid variant carries the code that was just refused. Without one there is nothing to
        // look into and the first number can be chosen at once.
        if (refused.isValid()) {
            // The refusal may be due to the free value and not to the code. This is settled first,
            // because no other number helps a project that already has its row.
            if (!row.freeColumn.isEmpty()) {
                const db::Result<bool> taken = FreeValueTaken(row);
                if (!taken)
                    return taken.error();
                if (*taken) {
                    valueTaken = true;
                    // The error serves only to leave ClaimCode; valueTaken turns it into an empty
                    // result below, so its text does not reach the caller.
                    return db::DbError{QStringLiteral("-1"), row.freeValue.toString()};
                }
            }
            refusedNumbers.insert(refused.toString());
        }
        const db::Result<QString> number = LowestFreeNumber(n, refusedNumbers);
        if (!number)
            return number.error();
        // The row is kept across calls and only its code changes, so each attempt inserts the same
        // values under a new number.
        row.code = *number;
        return row;
    });
    // Has to come before the error test: in this case `claimed` may hold the made-up error, which
    // would otherwise be reported as a failure.
    if (valueTaken)
        return std::optional<db::Claimed>();
    if (!claimed)
        return claimed.error();
    return std::optional<db::Claimed>(*claimed);
}

// How a write under a number chosen before its transaction ended.
enum class NumberedWrite {
    Written,
    NumberTaken,  // another user took the number meanwhile
    Refused,      // what the write rests on no longer holds
};

// Inserts `row` under the number it carries.
db::Result<NumberedWrite> InsertNumbered(const db::CodeRow& row) {
    const db::Result<std::optional<qint64>> inserted = db::InsertNew(row);
    if (!inserted)
        return inserted.error();
    if (*inserted)
        return NumberedWrite::Written;
    // Without a free column the code is the only value treated as contested, so a refused insert
    // means the number is gone.
    if (row.freeColumn.isEmpty())
        return NumberedWrite::NumberTaken;
    const db::Result<bool> taken = FreeValueTaken(row);
    if (!taken)
        return taken.error();
    // When both the number and the free value are held, Refused wins, since trying further numbers
    // could not succeed.
    return *taken ? NumberedWrite::Refused : NumberedWrite::NumberTaken;
}

// Three endings: not built, with nothing written; built and refused, rolled back; built and not
// refused, committed. The number is the last one tried in each of them, so it names a row only in
// the third.
struct DocumentWrite {
    QString number;
    bool built = false;
    bool refused = false;
};

// A row whose document carries its number. The number is chosen and the
// document filled outside any transaction, so no other user's write waits
// on a fill; `write` then claims exactly that number in one short
// transaction with what else it writes. A number another user took
// meanwhile is that user's row: the number is passed over and the document
// filled again, for as long as each lost number is held by a row. Only a
// number refused while no row holds it (no one got further) counts against
// the write, which gives up after kStalls of them in a row.
using NumberChoice = std::function<db::Result<QString>(const QSet<QString>& refused)>;
using NumberedWriter = std::function<db::Result<NumberedWrite>(const QString& number, const FilledDocument& document,
                                                               const QByteArray& content)>;
// `write` runs inside the transaction opened here and leaves the final commit to this function;
// whatever it returns other than Written ends in a rollback. Both `build` and `write` may be
// called several times, once for each number tried.
db::Result<DocumentWrite> WriteWithDocument(const Numbering& numbering, const NumberChoice& choose,
                                            const DocumentBuilder& build, const NumberedWriter& write) {
    // Four stalls followed by a number that is found held set the count back to 0; only a fifth
    // stall without such a break ends the loop with an error.
    constexpr int kStalls = 5;
    QSet<QString> refused;
    int stalls = 0;
    for (;;) {
        const db::Result<QString> number = choose(refused);
        if (!number)
            return number.error();
        const std::optional<FilledDocument> document = build(*number);
        if (!document)
            return DocumentWrite{*number, false, false};
        // The whole file is read before the transaction opens, so that disk access does not
        // lengthen it.
        const db::Result<QByteArray> content = ReadWholeFile(document->path);
        if (!content)
            return content.error();
        {
            // The inner block ends the guard's life before the look-up that follows, which
            // therefore runs after the rollback and outside this transaction.
            db::Transaction tx;
            if (!tx.begun())
                return tx.error();
            const db::Result<NumberedWrite> written = write(*number, *document, *content);
            if (!written)
                return written.error();
            if (*written == NumberedWrite::Refused)
                return DocumentWrite{*number, true, true};  // the guard rolls back
            if (*written == NumberedWrite::Written) {
                if (const db::Status done = tx.commit(); !done)
                    return done.error();
                return DocumentWrite{*number, true, false};
            }
        }  // the number was taken: the guard rolls back
        const db::Result<bool> held = db::exists(QStringLiteral("SELECT 1 FROM ") + numbering.table +
                                                     QStringLiteral(" WHERE ") + numbering.codeColumn +
                                                     QStringLiteral(" = ?"),
                                                 {*number});
        if (!held)
            return held.error();
        // Only a held number is added to `refused`. One that nobody holds stays eligible, so the
        // next round may choose it again, and the stall count is what keeps that from going on
        // forever.
        if (*held) {
            refused.insert(*number);
            stalls = 0;
        } else if (++stalls == kStalls) {
            return db::DbError{QStringLiteral("-1"), QStringLiteral("编号已被占用")};
        }
    }
}

}  // namespace

db::Result<QString> WriteFileInFolder(const QString& folder, const QString& name, const QByteArray& bytes) {
    if (const db::Status made = app::MakeFolder(folder); !made)
        return made.error();
    // An empty path is answered with the NoFileName error before any byte is written, though the
    // folder may have been created by then.
    const QString target = platform::AppPaths::fileInFolder(folder, WithPlainExtension(name));
    if (target.isEmpty())
        return app::NoFileName(name);
    if (const db::Status written = app::WriteWholeFile(target, bytes); !written)
        return written.error();
    return target;
}

// ---- start-work notice ----------------------------------------------------------

db::Result<std::optional<StartNotice>> ReadStartNotice(const QString& projectNumber) {
    // The values are taken by position below, so a column inserted into this SELECT shifts every
    // index after it. ORDER BY ID makes the choice steady if a project has several rows: the
    // lowest ID is shown.
    const db::Result<db::Record> r = db::firstRow(
        QStringLiteral(
            "SELECT 编号, 开工日期, 施工期限, 签发部门, 签发人, 签发日期, 备注, 日期, 期限, 负责人, 联系方式,"
            " 回执备注, 确认日期 FROM 零星工程开工通知 WHERE 工程编号 = ? ORDER BY ID"),
        {projectNumber});
    if (!r)
        return r.error();
    if (r->empty())
        return std::optional<StartNotice>();
    StartNotice n;
    n.number = r->text(0);
    n.startDate = app::DateText(r->value(1));
    n.period = r->text(2);
    // Kept beside the text so that the panel can tell Null from an empty code; the receipt period
    // is treated the same way.
    n.departmentNull = r->isNull(3);
    n.departmentCode = r->text(3);
    n.issuer = r->text(4);
    n.issuedOn = app::DateText(r->value(5));
    n.remarks = r->text(6);
    n.receiptDate = app::DateText(r->value(7));
    n.receiptPeriodNull = r->isNull(8);
    n.receiptPeriod = r->text(8);
    n.inCharge = r->text(9);
    n.contact = r->text(10);
    n.receiptRemarks = r->text(11);
    n.confirmedOn = app::DateText(r->value(12));
    return std::optional<StartNotice>(n);
}

namespace {
// The columns every save writes, and their values.
QStringList FormColumns(const StartNoticeForm& f) {
    // FormValues must follow the same order and the same department test, because columns and
    // values are matched by position alone.
    QStringList columns{QStringLiteral("开工日期"), QStringLiteral("施工期限"), QStringLiteral("备注")};
    // Both columns hang on the department: an issuer typed without one is not written. In a new
    // row the two columns are then left out of the insert altogether.
    if (!f.department.trimmed().isEmpty())
        columns << QStringLiteral("签发部门") << QStringLiteral("签发人");
    return columns;
}
QVariantList FormValues(const StartNoticeForm& f) {
    QVariantList values{DayOrNull(f.startDate), JoinPeriod(f.periodFrom, f.periodTo), app::TextOrNull(f.remarks)};
    if (!f.department.trimmed().isEmpty())
        values << CodeOfItem(f.department) << f.issuer;
    return values;
}

// The new notice's row under `number`: one notice to a project.
db::CodeRow StartNoticeRow(const StartNoticeForm& form, const QString& number) {
    db::CodeRow row{QStringLiteral("零星工程开工通知"), QStringLiteral("编号"), number,
                    QStringList{QStringLiteral("工程编号")} + FormColumns(form),
                    QVariantList{form.projectNumber} + FormValues(form)};
    // Declares the project number as the second contested value. After a refused insert it is
    // looked up, and a project found to have a notice gets no second one under another number.
    row.freeColumn = QStringLiteral("工程编号");
    row.freeValue = form.projectNumber;
    return row;
}
}  // namespace

db::Result<std::optional<QString>> AddStartNotice(const StartNoticeForm& form, int year) {
    // The empty number is only a placeholder; ClaimNumbered sets the code before each attempt.
    const db::Result<std::optional<db::Claimed>> claimed = ClaimNumbered(StartNoticeNumbering(year),
                                                                         StartNoticeRow(form, QString()));
    if (!claimed)
        return claimed.error();
    if (!*claimed)
        return std::optional<QString>();
    // Taken from the claimed row, since the number that went through need not be the first one
    // tried.
    return std::optional<QString>((*claimed)->row.code.toString());
}

db::Status UpdateStartNotice(const QString& number, const StartNoticeForm& form) {
    // Without a department this gives three assignments and four bound values, with one five
    // assignments and six; the notice number comes last, to match the WHERE clause.
    QStringList sets;
    for (const QString& column : FormColumns(form))
        sets << column + QStringLiteral(" = ?");
    return db::executeAllChanging(
        {{QStringLiteral("UPDATE 零星工程开工通知 SET ") + sets.join(QStringLiteral(", ")) +
              QStringLiteral(" WHERE 编号 = ?"),
          FormValues(form) + QVariantList{number}, NoticeGone(number, QStringLiteral("通知未保存"))}});
}

db::Result<app::WriteOutcome> IssueStartNotice(const QString& number, const QString& projectNumber,
                                               const QString& fileName, const QByteArray& content, const QDate& day) {
    const QString unsaved = QStringLiteral("通知未签发");
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    // Testing 签发日期 in the UPDATE itself joins check and write in one step. Of two users issuing
    // the same notice, the later one changes no row, where a separate read beforehand could let
    // both through.
    const db::Result<int> issued = db::execute(
        QStringLiteral(
            "UPDATE 零星工程开工通知 SET 名称 = ?, 内容 = ?, 签发日期 = ? WHERE 编号 = ? AND 签发日期 IS NULL"),
        {fileName, content, day, number});
    if (!issued)
        return issued.error();
    // No changed row has two causes, a deleted notice or one already issued. The look-up separates
    // them: the first is an error, the second the outcome Taken.
    if (*issued == 0) {  // the guard rolls back
        const db::Result<bool> there = db::exists(QStringLiteral("SELECT 1 FROM 零星工程开工通知 WHERE 编号 = ?"),
                                                  {number});
        if (!there)
            return there.error();
        if (!*there)
            return db::DbError{QStringLiteral("-1"), NoticeGone(number, unsaved)};
        return app::WriteOutcome::Taken;
    }
    // A missing project returns before the commit, so the notice does not stay issued without its
    // project.
    if (const db::Status marked = db::executeAllChanging(
            {{QStringLiteral("UPDATE 零星工程立项记录 SET 进度 = ?, 开工单生成日期 = ? WHERE 立项编号 = ?"),
              {QStringLiteral("已签发开工通知书"), day, projectNumber},
              ProjectGone(projectNumber, unsaved)}});
        !marked)
        return marked.error();
    if (const db::Status done = tx.commit(); !done)
        return done.error();
    return app::WriteOutcome::Written;
}

db::Result<IssuedStartNotice> SaveAndIssueStartNotice(const QString& number, const StartNoticeForm& form,
                                                      const QDate& day, const DocumentBuilder& build) {
    // The day of issue decides the year in a new notice's number.
    const Numbering numbering = StartNoticeNumbering(day.year());
    const NumberChoice choose = [&](const QSet<QString>& refused) -> db::Result<QString> {
        // An existing notice keeps its number whatever was refused. The loop does not come round
        // again for it, because the writer below never answers NumberTaken when `number` is set.
        if (!number.isEmpty())
            return number;
        return LowestFreeNumber(numbering, refused);
    };
    const NumberedWriter write = [&](const QString& chosen, const FilledDocument& document,
                                     const QByteArray& content) -> db::Result<NumberedWrite> {
        if (number.isEmpty()) {
            const db::Result<NumberedWrite> claimed = InsertNumbered(StartNoticeRow(form, chosen));
            // An error, a lost number or a project that meanwhile has a notice is passed on
            // unchanged, before the issue step; WriteWithDocument decides whether to try again.
            if (!claimed || *claimed != NumberedWrite::Written)
                return claimed;
        } else if (const db::Status saved = UpdateStartNotice(number, form); !saved) {
            return saved.error();
        }
        // IssueStartNotice opens its own db::Transaction while the one in WriteWithDocument is
        // still open, so this step depends on transactions being able to nest.
        const db::Result<app::WriteOutcome> issued = IssueStartNotice(chosen, form.projectNumber, document.fileName,
                                                                      content, day);
        if (!issued)
            return issued.error();
        // Taken becomes Refused, which makes the outer transaction roll back the form saved just
        // above as well.
        return *issued == app::WriteOutcome::Written ? NumberedWrite::Written : NumberedWrite::Refused;
    };
    const db::Result<DocumentWrite> written = WriteWithDocument(numbering, choose, build, write);
    if (!written)
        return written.error();
    // Nothing was written, so the answer carries the caller's own number, empty for a new notice,
    // and not the one that was tried.
    if (!written->built)
        return IssuedStartNotice{number, NoticeIssue::NotBuilt};
    if (written->refused)
        return IssuedStartNotice{number, NoticeIssue::Taken};
    return IssuedStartNotice{written->number, NoticeIssue::Issued};
}

db::Result<std::optional<QString>> WriteOutStartNotice(const QString& number, const QString& folder) {
    const db::Result<db::Record> r = db::firstRow(
        QStringLiteral("SELECT 名称, 内容 FROM 零星工程开工通知 WHERE 编号 = ?"), {number});
    if (!r)
        return r.error();
    // An unknown number, a missing name and missing contents all give the same empty result, and
    // the folder is not touched.
    if (r->empty() || r->isNull(0) || r->isNull(1))
        return std::optional<QString>();
    const db::Result<QString> path = WriteFileInFolder(folder, r->text(0), r->value(1).toByteArray());
    if (!path)
        return path.error();
    return std::optional<QString>(*path);
}

db::Status SaveReceipt(const QString& number, const Receipt& receipt) {
    // All five receipt columns are overwritten at each save, so an absent date clears the one
    // stored before.
    return db::executeAllChanging(
        {{QStringLiteral("UPDATE 零星工程开工通知 SET 日期 = ?, 期限 = ?, 负责人 = ?, 联系方式 = ?, 回执备注 = ?"
                         " WHERE 编号 = ?"),
          {DayOrNull(receipt.date), JoinPeriod(receipt.periodFrom, receipt.periodTo), app::TextOrNull(receipt.inCharge),
           app::TextOrNull(receipt.contact), app::TextOrNull(receipt.remarks), number},
          NoticeGone(number, QStringLiteral("回执未保存"))}});
}

db::Status ConfirmStart(const QString& number, const QString& projectNumber, const QDate& day,
                        const QString& progress) {
    const QString unsaved = QStringLiteral("开工未确认");
    // Each statement brings its own message, so the user learns whether the notice or the project
    // was gone. Confirming again replaces the earlier date.
    return db::executeAllChanging(
        {{QStringLiteral("UPDATE 零星工程开工通知 SET 确认日期 = ? WHERE 编号 = ?"),
          {day, number},
          NoticeGone(number, unsaved)},
         {QStringLiteral("UPDATE 零星工程立项记录 SET 进度 = ?, 开工日期 = ? WHERE 立项编号 = ?"),
          {progress, day, projectNumber},
          ProjectGone(projectNumber, unsaved)}});
}

db::Result<QStringList> DepartmentStaffNames(const QString& departmentCode) {
    // The condition is handed over as SQL text with its value bound separately. The name is read
    // from the second column of the resulting statement, so this list depends on that column
    // order.
    const db::Statement statement = app::CandidateStatement(QStringLiteral("岗位信息new.职能部门代号 = ?"),
                                                            {departmentCode});
    QStringList names;
    const db::Status read = db::forEach(statement.sql, statement.args,
                                        [&names](const db::Rows& row) { names << row.text(1); });
    if (!read)
        return read.error();
    return names;
}

// ---- inspection records ---------------------------------------------------------

db::Statement InspectionRecordsStatement(const QString& projectNumber) {
    // Only builds the query; InspectionRecordOf reads its rows by position, so the two must change
    // together. 检查记录 is narrowed by the fixed class 工程项目 before the project number is compared,
    // and ID settles the order of records with equal times.
    return {QStringLiteral("SELECT ID, 内容编号, 内容名称, 检查情况, 检查人, 检查时间, 异常处理方式, 异常处理人,"
                           " 异常处理时间, 异常处理内容 FROM 检查记录 WHERE 分类标识 = ? AND 类别标识 = ?"
                           " ORDER BY 检查时间 DESC, ID DESC"),
            {QStringLiteral("工程项目"), projectNumber}};
}

InspectionRecord InspectionRecordOf(const db::Rows& row) {
    InspectionRecord r;
    r.ID = row.toInt(0);
    r.内容编号 = row.text(1);
    r.内容名称 = row.text(2);
    r.检查情况 = row.text(3);
    r.检查人 = row.text(4);
    r.检查时间 = app::MinuteTimeText(row.value(5));
    r.异常处理方式 = row.text(6);
    r.异常处理人 = row.text(7);
    r.异常处理时间 = app::MinuteTimeText(row.value(8));
    r.异常处理内容 = row.text(9);
    return r;
}

db::Result<QList<InspectionMedium>> ReadInspectionMedia(qint64 recordId) {
    QList<InspectionMedium> media;
    // The contents of all media are held in memory together, not fetched one at a time.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, 记录ID, 类别, 文件名, 内容, 时间, 上传人, 后缀名 FROM 检查记录附件 WHERE 记录ID = ?"
                       " ORDER BY ID"),
        {recordId}, [&media](const db::Rows& row) {
            InspectionMedium m;
            m.ID = row.toInt(0);
            m.记录ID = row.toInt(1);
            m.类别 = row.text(2);
            m.文件名 = row.text(3);
            m.内容 = row.value(4).toByteArray();
            m.时间 = app::MinuteTimeText(row.value(5));
            m.上传人 = row.text(6);
            m.后缀名 = row.text(7);
            media.append(m);
        });
    if (!read)
        return read.error();
    return media;
}

namespace {

// The other record's row under `number`.
db::CodeRow OtherRecordRow(const NewOtherRecord& r, const QString& number) {
    // No free column is set, because a project may have many such records; a refused insert is
    // then always put down to the number.
    db::CodeRow row{kOtherRecordNumbering.table,
                    kOtherRecordNumbering.codeColumn,
                    number,
                    {QStringLiteral("工程编号"), QStringLiteral("日期"), QStringLiteral("记录名称"),
                     QStringLiteral("记录人"), QStringLiteral("CzyDH"), QStringLiteral("UpdateDate")},
                    {r.projectNumber, r.date, r.name, r.person, app::Login().CurrentStaffNo, platform::Clock::now()}};
    // The test is for presence, not size, so an empty file still counts as one. Name and contents
    // go in as a pair or not at all.
    if (r.content) {
        row.columns << QStringLiteral("记录文件名") << QStringLiteral("记录内容");
        row.values << r.fileName << *r.content;
    }
    return row;
}

db::Status WriteHandling(const Handling& h) {
    // SaveHandling calls this inside a transaction on both of its paths, so the handling and the
    // record filed with it stand or fall together.
    return db::executeAllChanging(
        {{QStringLiteral("UPDATE 检查记录 SET 异常处理方式 = ?, 异常处理时间 = ?, 异常处理内容 = ?, 异常处理人 = ?"
                         " WHERE ID = ?"),
          {h.kind, h.at, h.content, h.handler, h.recordId},
          QStringLiteral("检查记录已不存在，异常处理信息未保存")}});
}

}  // namespace

db::Result<HandlingSaved> SaveHandling(const Handling& h, const QString& projectNumber, const QString& recordName,
                                       const DocumentBuilder& build) {
    // The record is dated with the day of the handling and signed with the name of the logged-in
    // user, not with the handler's.
    const NewOtherRecord record{projectNumber, h.at.date(), recordName, app::Login().CurrentStaffName,
                                QString(),     std::nullopt};
    // An empty std::function tests false, so a caller without a notice to build skips straight to
    // the plain path below.
    if (!recordName.isEmpty() && build) {
        const NumberedWriter write = [&](const QString& number, const FilledDocument& document,
                                         const QByteArray& content) -> db::Result<NumberedWrite> {
            // Written anew for each number tried, since the rollback after a lost number undoes
            // this change too.
            if (const db::Status changed = WriteHandling(h); !changed)
                return changed.error();
            NewOtherRecord withNotice = record;
            withNotice.fileName = document.fileName;
            withNotice.content = content;
            return InsertNumbered(OtherRecordRow(withNotice, number));
        };
        const db::Result<DocumentWrite> written = WriteWithDocument(
            kOtherRecordNumbering,
            [](const QSet<QString>& refused) { return LowestFreeNumber(kOtherRecordNumbering, refused); }, build,
            write);
        if (!written)
            return written.error();
        // `refused` needs no test: these rows have no free column, so InsertNumbered cannot answer
        // Refused, and a built document means a committed write.
        if (written->built)
            return HandlingSaved{written->number, true};
        // A notice that cannot be built leaves the record without file.
    }
    // Reached without a record name, without a builder or after a failed build. In none of these
    // cases has anything been written yet, so the handling is not stored twice.
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    if (const db::Status changed = WriteHandling(h); !changed)
        return changed.error();
    HandlingSaved saved;
    if (!recordName.isEmpty()) {
        // Runs while the transaction is open, so a failure here also takes back the handling
        // written above.
        const db::Result<AddedRecord> added = AddOtherRecord(record);
        if (!added)
            return added.error();
        saved.recordNumber = added->number;
    }
    if (const db::Status done = tx.commit(); !done)
        return done.error();
    return saved;
}

// ---- other records --------------------------------------------------------------

db::Statement OtherRecordsStatement(const QString& projectNumber) {
    // The file's name is selected but not its contents, which keeps the list light;
    // WriteOutOtherRecordFile fetches those by ID.
    return {QStringLiteral("SELECT ID, 记录编号, 日期, 记录名称, 记录人, 记录文件名 FROM 零星工程其他记录"
                           " WHERE 工程编号 = ? ORDER BY 日期 DESC, ID DESC"),
            {projectNumber}};
}

db::Result<AddedRecord> AddOtherRecord(const NewOtherRecord& r) {
    const db::Result<std::optional<db::Claimed>> claimed = ClaimNumbered(kOtherRecordNumbering,
                                                                         OtherRecordRow(r, QString()));
    if (!claimed)
        return claimed.error();
    // The inner optional can be read without a test: ClaimNumbered leaves it empty only for a row
    // with a free column, and these rows have none.
    return AddedRecord{(*claimed)->id, (*claimed)->row.code.toString()};
}

db::Result<std::optional<QString>> WriteOutOtherRecordFile(qint64 id, const QString& name, const QString& folder) {
    const db::Result<QVariant> content = db::scalar(
        QStringLiteral("SELECT 记录内容 FROM 零星工程其他记录 WHERE ID = ?"), {id});
    if (!content)
        return content.error();
    // A Null column ends here with an empty result, before the folder is created.
    if (!content->isValid() || content->isNull())
        return std::optional<QString>();
    const db::Result<QString> path = WriteFileInFolder(folder, name, content->toByteArray());
    if (!path)
        return path.error();
    return std::optional<QString>(*path);
}

}  // namespace projects
