#pragma once
// Value rules of the site-record panels of 工程项目事务处理: the numbers of
// start-work notices and other records, the stored period, the fields of the
// Word notices, where a notice and a medium are written, and the checks of a
// new other record.
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>

namespace projects {

// "KT-(" year ")" and the serial in eight digits: KT-(2019)00000003.
QString StartNoticeNumber(int year, qint64 serial);
// "GJ-" and the serial in eight digits.
QString OtherRecordNumber(qint64 serial);
// The lowest serial from `start` up whose number is not taken.
qint64 LowestFreeSerial(qint64 start, const QSet<QString>& taken, const std::function<QString(qint64)>& number);

// A period stored as "from|to": its two parts; a text without "|" is all "from".
QPair<QString, QString> SplitPeriod(const QString& stored);
QString JoinPeriod(const QString& from, const QString& to);

// The first blank-separated word of a "code name" text, and the second.
QString CodeOfItem(const QString& item);
QString NameOfItem(const QString& item);

using NoticeValues = QList<QPair<QString, QString>>;

struct StartNoticeText {
    QString number, projectNumber, projectName, unit, remarks, startDate, periodFrom, periodTo, address, department,
        issuer, issuedOn;
};
// The start-work notice's fields in the order they are filled.
NoticeValues StartNoticeValues(const StartNoticeText& t);

struct AbnormalNoticeText {
    QString recordNumber, projectNumber, projectName, unit, content, address, department, issuer, issuedOn;
};
// The rectification and stop-work notices' fields in their order.
NoticeValues AbnormalNoticeValues(const AbnormalNoticeText& t);

// The kinds of notice, as their documents are named.
inline const QString kStartNoticeKind = QStringLiteral("开工通知书");
inline const QString kRectificationKind = QStringLiteral("整改通知书");
inline const QString kStopWorkKind = QStringLiteral("停工整顿通知书");

// The extension of `path`'s file name (after its last point), letters and
// digits only; "" when it has none.
QString PlainExtension(const QString& path);
// The name of a generated notice: project name, kind, "." and the
// template's extension (without point when it has none).
QString NoticeFileName(const QString& projectName, const QString& kind, const QString& templatePath);
// Whether WordTemplate can fill the template: a .docx file.
bool FillableTemplate(const QString& path);

// `name` with its extension (after the last point) reduced to letters and
// digits; without a point when none is left.
QString WithPlainExtension(const QString& name);
// The name a medium is written under: 文件名 "." 后缀名 (extension letters
// and digits only).
QString MediumFileName(const QString& name, const QString& extension);
// `name` itself when it is not in `used`, else "name(2).ext", "name(3).ext", ...
QString DistinctFileName(const QString& name, const QSet<QString>& used);

// The cell of thumbnail n: eight to a row.
constexpr int kThumbnailsPerRow = 8;
inline int ThumbnailRow(int n) { return n / kThumbnailsPerRow; }
inline int ThumbnailCol(int n) { return n % kThumbnailsPerRow; }

// The message that refuses a new other record, checked in order; "" when
// it may be saved. Cells are not trimmed.
QString OtherRecordProblem(const QString& date, const QString& name, const QString& person);

// The kinds of handling, by option.
inline const QString kHandlingKinds[3] = {QStringLiteral("出具整改通知书"), QStringLiteral("责令停工整顿"),
                                          QStringLiteral("提交上级处置")};
// The other record a handling files: "整改通知", "停工整顿通知", or the
// submission with its document number.
QString HandlingRecordName(int option, const QString& documentNumber);
// The handling text of a submission.
QString SubmissionContent(const QString& documentNumber);

}  // namespace projects
