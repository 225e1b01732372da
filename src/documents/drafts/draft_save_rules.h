#pragma once
// What saving a draft decides from values alone: the document number, the
// names an attachment is stored and written under, the pictures an HTML
// document refers to, and the file its HTML is written to.
#include <QDate>
#include <QString>
#include <QStringList>

#include "documents/drafts/drafts_rules.h"

namespace documents {

// 流水号 is a 16-bit column: the last serial a heading can give.
inline constexpr int kLastSerial = 32767;

// The number's prefix: the heading, the department's short name, the year
// and the month as the name's rule asks, then "-".
QString DraftNumberPrefix(const FileNameSetting& rule, const QString& shortName, const QDate& serverDay);
// The prefix followed by the serial, zero-padded to `digits` (a longer serial is written whole).
QString DraftNumber(const QString& prefix, int serial, int digits);

// An attachment's stored name: the file name (the part after the last "\"
// or "/") split at its last "."; without a ".", the whole name as the title
// and no extension.
struct AttachmentName {
    QString title;
    QString extension;
};
AttachmentName SplitAttachmentName(const QString& path);
// The text after the last "." (the whole text without one).
QString ExtensionOf(const QString& text);

// What the user is told when another user sent the document `number` since
// the window read it: nothing was written.
QString SentMeanwhileMessage(const QString& number);

// The picture names the image tags of `html` refer to, one per tag in the
// order they stand: tags in any letter case, src quoted or not. A tag
// without src gives nothing.
QStringList PictureReferences(const QString& html);

// Every "《编号自动生成》" of the page replaced by the number.
QString WithDocumentNumber(const QString& html, const QString& number);
// The page file of a saved HTML document: the trimmed title and the number,
// ".Html", as a plain file name; empty when nothing usable is left.
QString SavedPageName(const QString& title, const QString& number);

}  // namespace documents
