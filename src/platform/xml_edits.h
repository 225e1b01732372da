#pragma once
// Changing XML text read from a file by splicing: everything not changed
// stays exactly as it was.
#include <QString>
#include <QStringView>

#include <vector>

class QXmlStreamReader;

namespace platform {

// `length` characters at `pos` give way to `text`.
struct XmlEdit {
    qsizetype pos;
    qsizetype length;
    QString text;
};

// Edits at one position keep the order they were made in.
QString ApplyXmlEdits(QString text, std::vector<XmlEdit> edits);

// `text` as XML character data, or as an attribute value (quotes, tabs and
// line ends as references). Characters XML cannot hold are left out.
QString XmlEscaped(QStringView text, bool attribute = false);

// Where and why `reader` stopped, in the program's words, e.g.
// "第 3 行第 5 列：内容不完整" (the reader's own texts are English).
QString XmlReadFault(const QXmlStreamReader& reader);

}  // namespace platform
