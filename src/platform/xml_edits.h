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
// The deepest an element of a part may lie. Documents lie a few dozen deep
// at most (a text box in a table in a text box); deeper nesting comes only
// from a crafted file, and other XML readers stop at this depth by default.
constexpr int kMaxXmlDepth = 256;
// The most namespace declarations that may hold at one place of a part. The
// XML reader looks each name's prefix up through every declaration in
// force, so declarations nested 80,000 deep hold it for minutes. A
// document's root declares some forty and its drawings a few more; a part
// crowded up to this throughout still reads within a few times what a
// plain part of its size takes.
constexpr int kMaxXmlNamespaces = 256;

// Why the part `xml` must not be given to the XML reader, e.g. "第 3 行：一个
// 元素带有超过 256 个属性"; nothing when it holds none of these: an encoding
// other than UTF-8 or UTF-16 (the only two a package may use), or one its
// declaration names other than its first bytes show; a document type
// declaration, whose entities would bring in elements no scan sees;
// elements beyond the limits above. One pass over the text, read as the XML
// reader reads it.
std::optional<QString> XmlPartFault(const QByteArray& xml);

// The part `xml`, which XmlPartFault lets through, in UTF-8: a part in UTF-16
// is decoded and its declaration made to name UTF-8, so that its text can be
// edited and written back in UTF-8 still saying what it is; a part in UTF-8
// comes back as it is.
QByteArray XmlPartInUtf8(const QByteArray& xml);

}  // namespace platform
