#include "platform/xml_edits.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

#include <optional>

namespace {

using platform::CrowdedElementFault;

QByteArray Attributes(int count, const QByteArray& value = QByteArray()) {
    QByteArray out;
    for (int n = 0; n < count; ++n)
        out += " a" + QByteArray::number(n) + "=\"" + value + "\"";
    return out;
}

QByteArray Utf16(const QString& text) {
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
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
        EXPECT_EQ(CrowdedElementFault(c.xml), c.fault);
    }
}

}  // namespace
