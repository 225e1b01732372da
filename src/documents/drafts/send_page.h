#pragma once
// The HTML page of a document at sending: the sending placeholders filled
// with the window's values, then the form fields frozen into text, so that
// the distributed page shows what was entered and can no longer be edited.
//
// Pages come in two layouts: the old control's (upper-case tags, unquoted
// simple values, a blank before a list's first option) and our web engine's
// (small letters, quoted values). Tags, attribute names and style properties
// are read in any letter case, values quoted or not, so both freeze alike.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace documents {

// Every occurrence of each placeholder ("《标题》", ...) replaced, in the order
// given, by its value written as text (HTML-escaped).
void FillSendingPlaceholders(QString& page, const QList<std::pair<QString, QString>>& values);

// Text written into a page as text: "<", ">", "&" and quotes escaped.
QString HtmlText(const QString& text);
// An attribute value shown as text: like HtmlText, but the entities the
// value already holds stay as they are.
QString HtmlTextKeepingEntities(const QString& value);

// The freezing of a page's form fields. The readers leave what they read in
// the scratch members, which 发送网页内容 then writes out.
class FormFreezer {
public:
    // The value of the INPUT last read.
    QString HtmlFieldValue;
    // The element's style attribute from "style=" through the opening double
    // quote and the style text, without the closing quote; empty without one.
    QString HtmlFieldStyle;
    // The lines of the text area last read.
    QStringList HtmlFieldLines;

    // Freezes every form field of `page` in place (check boxes and radio
    // buttons stay live, hidden fields unseen, passwords show as dots) and
    // returns the frozen page.
    QString 发送网页内容(QString& page);
    // Reads one INPUT start tag into HtmlFieldStyle and HtmlFieldValue.
    void 获取input信息(const QString& tag);
    // Reads one text area (start tag, content and the "<" of its end tag):
    // the paragraph style into HtmlFieldStyle, the lines into
    // HtmlFieldLines; `element` becomes the area's content.
    void 获取TEXTAREA(QString& element);
    // Turns one drop-down list (start tag and options, without its end tag)
    // into a span showing the selected option's text, in place.
    void 获取SELECT(QString& element);
};

}  // namespace documents
