/*
 * Turns values the caller already holds into the texts a save needs: the document number, the two
 * halves of an attachment's name, the pictures a page refers to, and the page's own text and file
 * name. The server's day and the serial are passed in, so the same arguments give the same number.
 * The prefix depends on rule and day alone, so it can be built once and joined to one serial after
 * another.
 */
#include "documents/drafts/draft_save_rules.h"

#include <QRegularExpression>

#include "platform/app_paths.h"

namespace documents {

// Heading "AB", short name "HR", all three flags on and a day in March 2024 give "ABHR202403-";
// with the flags off, "AB-".
QString DraftNumberPrefix(const FileNameSetting& rule, const QString& shortName, const QDate& serverDay) {
    QString prefix = rule.文头;
    if (rule.是否部门简称)
        prefix += shortName;
    if (rule.是否含年)
        prefix += QStringLiteral("%1").arg(serverDay.year(), 4, 10, QLatin1Char('0'));
    if (rule.是否含月)
        prefix += QStringLiteral("%1").arg(serverDay.month(), 2, 10, QLatin1Char('0'));
    return prefix + u'-';
}

// Serial 7 with 4 digits after "AB-" gives "AB-0007", and 12345 gives "AB-12345". The prefix is
// joined outside arg(), so a "%1" in a heading stays as it is.
QString DraftNumber(const QString& prefix, int serial, int digits) {
    return prefix + QStringLiteral("%1").arg(serial, digits, 10, QLatin1Char('0'));
}

AttachmentName SplitAttachmentName(const QString& path) {
    // lastIndexOf gives -1 when there is no separator, and adding 1 then takes the path from its
    // start.
    const QString name = path.mid(qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name without a dot ("CON") is all title: an empty title would list
    // and write it as ".CON".
    if (dot < 0)
        return {name, QStringLiteral("")};
    // "a.tar.gz" splits into "a.tar" and "gz".
    return {name.left(dot), name.mid(dot + 1)};
}

QString ExtensionOf(const QString& text) { return text.mid(text.lastIndexOf(u'.') + 1); }

QString SentMeanwhileMessage(const QString& number) {
    return QStringLiteral("文件【") + number + QStringLiteral("】已被他人发送，本次操作未保存，请重新打开文件核对！");
}

QStringList PictureReferences(const QString& html) {
    // A tag runs to the first ">"; src may be quoted either way or bare.
    static const QRegularExpression tag(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression src(QStringLiteral("\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>\"']+))"),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch found = src.match(it.next().captured(0));
        if (!found.hasMatch())
            continue;
        // Just one of the three groups takes part in a match, and the others start at -1. Testing
        // the start rather than the text keeps src="" as an empty name.
        for (int group = 1; group <= 3; ++group)
            if (found.capturedStart(group) >= 0) {
                names << found.captured(group);
                break;
            }
    }
    return names;
}

QString WithDocumentNumber(const QString& html, const QString& number) {
    return QString(html).replace(QStringLiteral("《编号自动生成》"), number);
}

QString SavedPageName(const QString& title, const QString& number) {
    return platform::AppPaths::plainFileName(title.trimmed() + number + QStringLiteral(".Html"));
}

}  // namespace documents
