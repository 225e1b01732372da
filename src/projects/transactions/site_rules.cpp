/*
 * Builds the numbers, file names, stored texts and refusal messages of site records from the
 * values passed in, and keeps no state between calls. A new number comes from two steps:
 * LowestFreeSerial tries serials through a formatting function, and the same function then turns
 * the serial found into the number. File names get their extension through one filter that keeps
 * letters and digits, and DistinctFileName then settles clashes within a set of names.
 */
#include "projects/transactions/site_rules.h"

#include <QFileInfo>

#include "app/conversions.h"
#include "platform/app_paths.h"

namespace projects {

namespace {
// Eight is a minimum width: 123 becomes 00000123, while a nine-digit serial is not cut.
QString EightDigits(qint64 serial) { return QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0')); }
}  // namespace

QString StartNoticeNumber(int year, qint64 serial) {
    return QStringLiteral("KT-(") + QString::number(year) + QLatin1Char(')') + EightDigits(serial);
}

QString OtherRecordNumber(qint64 serial) { return QStringLiteral("GJ-") + EightDigits(serial); }

// A start below 1 counts as 1, and gaps are filled: from 0 with the numbers of 1 and 3 taken, the
// result is 2. Nothing is reserved, so the caller must add the number to `taken` before asking for
// another.
qint64 LowestFreeSerial(qint64 start, const QSet<QString>& taken, const std::function<QString(qint64)>& number) {
    qint64 serial = std::max<qint64>(start, 1);
    while (taken.contains(number(serial)))
        ++serial;
    return serial;
}

// Splits at the first bar only: "a|b|c" gives "a" and "b|c".
QPair<QString, QString> SplitPeriod(const QString& stored) {
    const qsizetype bar = stored.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {stored, QString()};
    return {stored.left(bar), stored.mid(bar + 1)};
}

// The bar is written even between empty parts. SplitPeriod gives both parts back as long as `from`
// holds no bar.
QString JoinPeriod(const QString& from, const QString& to) { return from + QLatin1Char('|') + to; }

QString CodeOfItem(const QString& item) { return item.section(QLatin1Char(' '), 0, 0); }

// Each single blank separates, so two blanks in a row give an empty name, and "A1 North Gate"
// gives just "North". Without a blank the name is empty.
QString NameOfItem(const QString& item) { return item.section(QLatin1Char(' '), 1, 1); }

NoticeValues StartNoticeValues(const StartNoticeText& t) {
    return {{QStringLiteral("通知单编号"), t.number},
            {QStringLiteral("工程编号"), t.projectNumber},
            {QStringLiteral("工程名称"), t.projectName},
            {QStringLiteral("施工单位"), t.unit},
            {QStringLiteral("通知单备注"), t.remarks},
            {QStringLiteral("开工日期"), t.startDate},
            {QStringLiteral("施工期限"), t.periodFrom + QStringLiteral(" - ") + t.periodTo},
            {QStringLiteral("工程地址"), t.address},
            {QStringLiteral("签发部门"), t.department},
            {QStringLiteral("签发人"), t.issuer},
            {QStringLiteral("签发日期"), t.issuedOn}};
}

NoticeValues AbnormalNoticeValues(const AbnormalNoticeText& t) {
    return {{QStringLiteral("记录编号"), t.recordNumber}, {QStringLiteral("工程编号"), t.projectNumber},
            {QStringLiteral("工程名称"), t.projectName},  {QStringLiteral("施工单位"), t.unit},
            {QStringLiteral("内容"), t.content},          {QStringLiteral("工程地址"), t.address},
            {QStringLiteral("签发部门"), t.department},   {QStringLiteral("签发人"), t.issuer},
            {QStringLiteral("签发日期"), t.issuedOn}};
}

QString PlainExtension(const QString& path) {
    // Backslashes are turned first, because QFileInfo does not take them as separators on every
    // platform. Only the file name is searched, so the point in "v1.2\form" is no extension.
    const QString name = QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    QString extension;
    for (const QChar c : name.mid(dot + 1))
        if (c.isLetterOrNumber())
            extension += c;
    return extension;
}

QString NoticeFileName(const QString& projectName, const QString& kind, const QString& templatePath) {
    const QString extension = PlainExtension(templatePath);
    return projectName + kind + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
}

// Compares the filtered extension without regard to case, so "form.DOCX" passes and "form.doc"
// does not.
bool FillableTemplate(const QString& path) {
    return PlainExtension(path).compare(QStringLiteral("docx"), Qt::CaseInsensitive) == 0;
}

// Expects a bare file name. "photo.j-pg" becomes "photo.jpg", and "photo." loses its point.
QString WithPlainExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return name;
    const QString extension = PlainExtension(name);
    return name.left(dot) + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
}

// The extension may come with its own point, which the filter drops: "plan" and ".jpg" give
// "plan.jpg".
QString MediumFileName(const QString& name, const QString& extension) {
    QString plain;
    for (const QChar c : extension)
        if (c.isLetterOrNumber())
            plain += c;
    return plain.isEmpty() ? name : name + QLatin1Char('.') + plain;
}

// The number goes before the last point: with "a.jpg" and "a(2).jpg" used, the result is
// "a(3).jpg". The comparison is case-sensitive, and the caller has to add the result to `used`.
QString DistinctFileName(const QString& name, const QSet<QString>& used) {
    if (!used.contains(name))
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    const QString tail = dot < 0 ? QString() : name.mid(dot);
    for (int k = 2;; ++k) {
        const QString candidate = stem + QStringLiteral("(%1)").arg(k) + tail;
        if (!used.contains(candidate))
            return candidate;
    }
}

// Reports the first problem only. A name or person of blanks alone counts as filled in.
QString OtherRecordProblem(const QString& date, const QString& name, const QString& person) {
    if (date.isEmpty() || !app::RecognizeDate(date))
        return QStringLiteral("请输入记录生成日期\r\n日期格式：YYYY-MM-DD");
    if (name.isEmpty())
        return QStringLiteral("请输入记录名称");
    if (person.isEmpty())
        return QStringLiteral("请输入记录上传人姓名");
    return QString();
}

QString HandlingRecordName(int option, const QString& documentNumber) {
    switch (option) {
    case 0: return QStringLiteral("整改通知");
    case 1: return QStringLiteral("停工整顿通知");
    // Any option other than 0 and 1 is taken as a submission; the document number is used only
    // here.
    default: return QStringLiteral("提交行政文件。编号：") + documentNumber;
    }
}

QString SubmissionContent(const QString& documentNumber) { return QStringLiteral("行政文件编号：") + documentNumber; }

}  // namespace projects
