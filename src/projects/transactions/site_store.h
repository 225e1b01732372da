#pragma once
// What the site-record panels of 工程项目事务处理 read and write: the
// start-work notice and its receipt, the inspection records with their media
// and handling, and the other construction records with their files.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "app/write_outcome.h"
#include "db/query.h"
#include "db/result.h"

namespace projects {

// Writes `bytes` whole as the plain file `name` in `folder` (created when
// missing), replacing an earlier one, without execute permission; its path.
db::Result<QString> WriteFileInFolder(const QString& folder, const QString& name, const QByteArray& bytes);

// ---- start-work notice ----------------------------------------------------------

// The notice as the panel shows it; dates "yyyy-MM-dd", "" for Null.
struct StartNotice {
    QString number, startDate, period, departmentCode, issuer, issuedOn, remarks, receiptDate, receiptPeriod, inCharge,
        contact, receiptRemarks, confirmedOn;
    bool departmentNull = true;
    bool receiptPeriodNull = true;
};
db::Result<std::optional<StartNotice>> ReadStartNotice(const QString& projectNumber);

// The panel's boxes; a blank department leaves 签发部门 and 签发人 as they are.
struct StartNoticeForm {
    QString projectNumber;
    std::optional<QDate> startDate;
    QString periodFrom, periodTo, department, issuer, remarks;
};
// Numbers (the lowest free "KT-(year)" serial) and adds the notice; its
// number, or nothing when the project has a notice already (another user
// saved one since the panel read none): then nothing is written.
db::Result<std::optional<QString>> AddStartNotice(const StartNoticeForm& form, int year);
db::Status UpdateStartNotice(const QString& number, const StartNoticeForm& form);
// Stores the document in the notice and marks notice and project issued on
// `day`, together; Taken, with nothing written, when the notice was issued
// meanwhile.
db::Result<app::WriteOutcome> IssueStartNotice(const QString& number, const QString& projectNumber,
                                               const QString& fileName, const QByteArray& content, const QDate& day);

// A document filled for a row numbered `number`, not yet stored: where it
// lies and the name it is stored under.
struct FilledDocument {
    QString path;
    QString fileName;
};
// Fills the document of the row numbered `number`; nothing when it cannot be.
using DocumentBuilder = std::function<std::optional<FilledDocument>(const QString& number)>;

enum class NoticeIssue {
    Issued,
    NotBuilt,  // the document could not be built: nothing written, no number taken
    Taken,     // the project's notice is no longer as the panel read it: nothing written
};
struct IssuedStartNotice {
    QString number;
    NoticeIssue outcome = NoticeIssue::Issued;
};
// Saves the form and issues the notice with the document `build` fills for
// its number: a new notice (`number` empty) is numbered as AddStartNotice
// numbers it. The document is filled before the transaction opens, so no
// other user's write waits on the fill; the transaction then checks that
// the project's notice is still as read (none yet, or `number` not issued),
// claims the number and writes notice and project. Call it outside any
// transaction.
db::Result<IssuedStartNotice> SaveAndIssueStartNotice(const QString& number, const StartNoticeForm& form,
                                                      const QDate& day, const DocumentBuilder& build);
// Writes the stored document into `folder`; its path, or nothing when none is stored.
db::Result<std::optional<QString>> WriteOutStartNotice(const QString& number, const QString& folder);

struct Receipt {
    std::optional<QDate> date;
    QString periodFrom, periodTo, inCharge, contact, remarks;
};
db::Status SaveReceipt(const QString& number, const Receipt& receipt);
// The confirmed start on notice and project, together.
db::Status ConfirmStart(const QString& number, const QString& projectNumber, const QDate& day, const QString& progress);

// The names of the department's staff through the posts in force, once per post.
db::Result<QStringList> DepartmentStaffNames(const QString& departmentCode);

// ---- inspection records ---------------------------------------------------------

struct InspectionRecord {
    qint64 ID = 0;
    QString 内容编号, 内容名称, 检查情况, 检查人, 检查时间, 异常处理方式, 异常处理人, 异常处理时间, 异常处理内容;
};
// The project's records, newest inspection first.
db::Statement InspectionRecordsStatement(const QString& projectNumber);
InspectionRecord InspectionRecordOf(const db::Rows& row);

struct InspectionMedium {
    qint64 ID = 0;
    qint64 记录ID = 0;
    QString 类别, 文件名, 时间, 上传人, 后缀名;
    QByteArray 内容;  // empty when the column is
};
db::Result<QList<InspectionMedium>> ReadInspectionMedia(qint64 recordId);

struct Handling {
    qint64 recordId = 0;
    QString kind, content, handler;
    QDateTime at;
};
struct HandlingSaved {
    QString recordNumber;       // "" when no other record was filed
    bool noticeStored = false;  // the record holds the notice built for it
};
// Writes the handling and, with a record name, files the other record of the
// project, with the notice `build` fills for it when there is a builder; all
// in one transaction, the notice filled before it. A notice that cannot be
// built leaves the record without file. Call it outside any transaction.
db::Result<HandlingSaved> SaveHandling(const Handling& handling, const QString& projectNumber,
                                       const QString& recordName, const DocumentBuilder& build);

// ---- other records --------------------------------------------------------------

// The project's other records, newest date first: ID, 记录编号, 日期, 记录名称,
// 记录人, 记录文件名.
db::Statement OtherRecordsStatement(const QString& projectNumber);

struct NewOtherRecord {
    QString projectNumber;
    QDate date;
    QString name, person;
    QString fileName;  // "" without file
    std::optional<QByteArray> content;
};
struct AddedRecord {
    qint64 id = 0;
    QString number;
};
// Numbers (the lowest free "GJ-" serial) and adds the record.
db::Result<AddedRecord> AddOtherRecord(const NewOtherRecord& record);
// Writes the stored file of record `id` as `name` into `folder`; its path,
// or nothing when the record holds no file.
db::Result<std::optional<QString>> WriteOutOtherRecordFile(qint64 id, const QString& name, const QString& folder);

}  // namespace projects
