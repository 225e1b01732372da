#pragma once
// Changing XML text read from a file by splicing: everything not changed
// stays exactly as it was.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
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

// The most attributes, namespace declarations among them, that an element
// of a part may carry. The XML reader checks each attribute of an element
// against every other one, so an element with 100,000 of them holds it for
// minutes. The elements of the documents we read carry a few dozen at most
// (a document's root with its namespace declarations); this leaves them
// room many times over, and a part crowded up to it throughout still reads
// within a few times what a plain part of its size takes.
constexpr int kMaxXmlAttributes = 256;

// Why `xml` must not be given to the XML reader, e.g. "第 3 行：一个元素带有
// 超过 256 个属性"; nothing when no element carries more than
// kMaxXmlAttributes. One pass over the text, in whatever encoding it is.
std::optional<QString> CrowdedElementFault(const QByteArray& xml);

}  // namespace platform
