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
// Numbers (the lowest free "KT-(year)" serial) and adds the notice; its number.
db::Result<QString> AddStartNotice(const StartNoticeForm& form, int year);
db::Status UpdateStartNotice(const QString& number, const StartNoticeForm& form);
// Stores the document in the notice and marks notice and project issued on
// `day`, together.
db::Status IssueStartNotice(const QString& number, const QString& projectNumber, const QString& fileName,
                            const QByteArray& content, const QDate& day);
// Builds the notice's document with `build` (given the notice's number) and
// issues it as IssueStartNotice does, after saving the form: a new notice
// (`number` empty) is numbered as AddStartNotice numbers it. All in one
// transaction, so a document that cannot be built leaves everything as it
// was and no number taken: then the path is empty.
struct IssuedStartNotice {
    QString number;
    QString path;
};
using StartNoticeBuilder = std::function<std::optional<QString>(const QString& number)>;
db::Result<IssuedStartNotice> SaveAndIssueStartNotice(const QString& number, const StartNoticeForm& form,
                                                      const QDate& day, const StartNoticeBuilder& build);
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
// Builds the notice for the other record numbered `number`: the document's
// path, or nothing when it cannot be built.
using NoticeBuilder = std::function<std::optional<QString>(const QString& number)>;
struct HandlingSaved {
    QString recordNumber;  // "" when no other record was filed
    QString noticePath;    // the notice stored with it; "" when none was built
};
// Writes the handling and, with a record name, files the other record of the
// project, with the notice `build` makes for it when there is a builder; all
// in one transaction. A notice that cannot be built leaves the record without
// file.
db::Result<HandlingSaved> SaveHandling(const Handling& handling, const QString& projectNumber,
                                       const QString& recordName, const NoticeBuilder& build);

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
