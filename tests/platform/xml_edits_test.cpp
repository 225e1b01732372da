#include "platform/xml_edits.h"

#include <gtest/gtest.h>

#include <QStringEncoder>
#include <QStringList>
#include <QSysInfo>
#include <QXmlStreamReader>

#include <optional>

namespace {

using platform::XmlPartFault;

QByteArray Attributes(int count, const QByteArray& value = QByteArray()) {
    QByteArray out;
    for (int n = 0; n < count; ++n)
        out += " a" + QByteArray::number(n) + "=\"" + value + "\"";
    return out;
}

QByteArray Encoded(const QString& text, QStringEncoder::Encoding encoding, bool mark = true) {
    QStringEncoder encoder(encoding, mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder.encode(text);
}

QByteArray Utf16(const QString& text) { return Encoded(text, QStringEncoder::Utf16LE); }

// `count` elements, each in the one before, each carrying `attributes`.
QByteArray Nested(int count, const QByteArray& attributes = QByteArray()) {
    return QByteArray("<e" + attributes + ">").repeated(count) + QByteArray("</e>").repeated(count);
}

// An element is refused only for the attributes it carries: marks inside
// values, comments, character data and instructions are no attributes, and
// a part in UTF-16 is read by its characters, not its bytes.
TEST(XmlCrowding, AnElementIsRefusedForMoreAttributesThanADocumentCarries) {
    const QString refused = QStringLiteral("第 %1 行：一个元素带有超过 256 个属性");
    const QByteArray equals(1000, '=');
    const struct {
        const char* name;
        QByteArray xml;
        std::optional<QString> fault;
    } cases[] = {
        {"256 attributes", "<e" + Attributes(256) + "/>", std::nullopt},
        {"257 attributes", "<e" + Attributes(257) + "/>", refused.arg(1)},
        {"257 attributes on the third line", "<r>\n<x/>\n<e\n" + Attributes(257) + "/></r>", refused.arg(3)},
        {"marks in values", "<e" + Attributes(200, "a=b>c'd") + "/>", std::nullopt},
        {"marks outside tags",
         "<?pi " + equals + "?><r><!--" + equals + "--><![CDATA[" + equals + "]]>" + equals + "</r>", std::nullopt},
        {"257 attributes after a value with '>'", "<e v=\">\"" + Attributes(256) + "/>", refused.arg(1)},
        {"257 attributes in UTF-16", Utf16(QStringLiteral("<e%1/>").arg(QString::fromUtf8(Attributes(257)))),
         refused.arg(1)},
        // One byte of "丢" in UTF-16 is a '"': read as bytes, it would hide the attributes after it.
        {"257 attributes in UTF-16 after a value of 丢",
         Utf16(QStringLiteral("<e v=\"丢\"%1/>").arg(QString::fromUtf8(Attributes(256)))), refused.arg(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XmlPartFault(c.xml), c.fault);
    }
}

// A part is read in the encoding the XML reader reads it in, and refused in
// any but the two a package may use: otherwise "=" written "+AD0-" in UTF-7
// hides 100,000 attributes from the scan. A declaration that names other
// than the first bytes show is refused too, as the reader would read the
// text anew in it from where it is. What is passed the reader reads whole.
TEST(XmlCrowding, APartIsReadInTheEncodingTheReaderReadsAndOnlyInUtf8OrUtf16) {
    const auto declared = [](const QString& encoding, const QString& body = QStringLiteral("<r a=\"1\"/>")) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(encoding) + body;
    };
    QString utf7 = QStringLiteral("<?xml version='1.0' encoding = 'UTF-7' ?><r");
    for (int n = 0; n < 100000; ++n)
        utf7 += QStringLiteral(" a%1+AD0-\"\"").arg(n);
    const QString notUtf = QStringLiteral("第 1 行：声明的编码 %1 不是 UTF-8 或 UTF-16");
    const QStringEncoder::Encoding otherOrder =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE;
    const struct {
        const char* name;
        QByteArray xml;
        std::optional<QString> fault;
    } cases[] = {
        {"UTF-8 as the shipped templates declare it", "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n<r/>",
         std::nullopt},
        {"utf-8 in small letters, after a byte order mark", "\xEF\xBB\xBF" + declared("utf-8").toUtf8(), std::nullopt},
        {"no declaration", "<r a=\"1\"/>", std::nullopt},
        {"UTF-16 with its byte order mark", Utf16(declared("UTF-16")), std::nullopt},
        {"UTF-16 big-endian with its byte order mark", Encoded(declared("UTF-16"), QStringEncoder::Utf16BE),
         std::nullopt},
        {"UTF-16 without a declaration", Encoded(QStringLiteral("<r a=\"1\"/>"), otherOrder, false), std::nullopt},
        {"UTF-7 with 100,000 attributes", utf7.toLatin1(), notUtf.arg("UTF-7")},
        {"Latin-1", declared("ISO-8859-1").toLatin1(), notUtf.arg("ISO-8859-1")},
        {"UTF-8, then UTF-7",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"UTF-7\"?><r/>", notUtf.arg("UTF-7")},
        {"UTF-32", Encoded(QStringLiteral("<r/>"), QStringEncoder::Utf32LE),
         QStringLiteral("第 1 行：使用的编码 UTF-32 不是 UTF-8 或 UTF-16")},
        {"UTF-8 declared in UTF-16", Utf16(declared("UTF-8")),
         QStringLiteral("第 1 行：声明的编码 UTF-8 与文字的编码 UTF-16 不符")},
        {"UTF-16 declared in UTF-8", declared("UTF-16").toUtf8(),
         QStringLiteral("第 1 行：声明的编码 UTF-16 与文字的编码 UTF-8 不符")},
        // Declared UTF-16 without a mark, the text is read in this machine's byte order.
        {"UTF-16 in the other byte order without a mark", Encoded(declared("UTF-16"), otherOrder, false),
         QStringLiteral("第 1 行：声明的编码 UTF-16 与文字的字节顺序不符")},
    };
    // What the reader reads, token by token, the declared encoding aside.
    const auto tokens = [](const QByteArray& xml) {
        QStringList read;
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            reader.readNext();
            QString token = reader.tokenString() + u' ' + reader.qualifiedName().toString() + u' ' + reader.text().toString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                token += u' ' + a.qualifiedName().toString() + u'=' + a.value().toString();
            read << token;
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        return read;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XmlPartFault(c.xml), c.fault);
        if (!c.fault) {
            // In UTF-8, to be edited and written back, it reads the same and
            // says what it is in.
            const QByteArray utf8 = platform::XmlPartInUtf8(c.xml);
            EXPECT_EQ(tokens(utf8), tokens(c.xml));
            EXPECT_EQ(XmlPartFault(utf8), std::nullopt);
            EXPECT_FALSE(utf8.contains("UTF-16"));
            EXPECT_FALSE(utf8.contains('\0'));
            if (!c.xml.contains('\0')) {
                EXPECT_EQ(utf8, c.xml);  // UTF-8 stays as it is
            }
        }
    }
}

// Nesting and namespace declarations in force are refused far past what a
// document carries: the reader looks each prefix up through every
// declaration in force, so declarations nested 80,000 deep hold it for
// minutes. Declarations of elements closed no longer count, and a document
// type declaration, whose entities would bring in elements the scan cannot
// see, is refused whatever it holds.
TEST(XmlCrowding, NestingAndNamespacesFarPastADocumentsAreRefused) {
    const auto declaring = [](int from, int count) {
        QByteArray out;
        for (int n = from; n < from + count; ++n)
            out += " xmlns:p" + QByteArray::number(n) + "=\"urn:" + QByteArray::number(n) + "\"";
        return out;
    };
    const QString tooDeep = QStringLiteral("第 %1 行：元素的嵌套超过 256 层");
    const QString tooMany = QStringLiteral("第 %1 行：同时生效的命名空间声明超过 256 个");
    const struct {
        const char* name;
        QByteArray xml;
        std::optional<QString> fault;
    } cases[] = {
        {"256 deep", Nested(256), std::nullopt},
        {"257 deep", Nested(257), tooDeep.arg(1)},
        {"257 deep, the last one empty", Nested(256).insert(256 * 3, "\n<e/>"), tooDeep.arg(2)},
        {"xmlns:a on each of 80,000 nested elements", "<r>\n" + Nested(80000, " xmlns:a=\"urn:a\""),
         tooDeep.arg(2)},
        {"256 declarations in force", "<r" + declaring(0, 200) + "><e" + declaring(200, 56) + "/></r>",
         std::nullopt},
        {"257 declarations in force", "<r" + declaring(0, 200) + ">\n<e" + declaring(200, 57) + "/></r>",
         tooMany.arg(2)},
        {"default namespaces count",
         "<r" + declaring(0, 200) + "><e" + declaring(200, 56) + "><x xmlns=\"urn:x\"/></e></r>", tooMany.arg(1)},
        {"declarations of closed elements",
         "<r" + declaring(0, 200) + ">" + ("<e" + declaring(200, 56) + "/><e" + declaring(200, 56) + "></e>").repeated(100) +
             "</r>",
         std::nullopt},
        {"xmlns in values and text", "<r" + declaring(0, 256) + "><e a=\"xmlns:b=\">xmlns:d=</e></r>", std::nullopt},
        {"a declaration with a blank before its '='", "<r" + declaring(0, 256) + ">\n<e xmlns:c\n=\"urn:c\"/></r>",
         tooMany.arg(2)},
        {"a document type declaration", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"<r/>\">]><r>&e;</r>",
         QStringLiteral("第 1 行：含有文档类型声明")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XmlPartFault(c.xml), c.fault);
    }
}

}  // namespace
