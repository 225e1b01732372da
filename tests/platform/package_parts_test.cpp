/*
 * Resolves relationship targets to part names, writes and re-reads the XML of relationships and
 * content types, and looks up the type of a part. The tests share no state and build their input
 * in memory, so no package is opened. A parser's result can be empty, so it is asserted before it
 * is dereferenced.
 */
#include "platform/package_parts.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(PackageParts, TargetsResolveAgainstTheFolderOfTheirPart) {
    const struct {
        QString part, target, resolved;
        bool inside;
    } cases[] = {
        {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml", true},
        {"xl/workbook.xml", "/xl/styles.xml", "xl/styles.xml", true},
        {"", "word/document.xml", "word/document.xml", true},
        {"word/document.xml", "./media/../settings.xml", "word/settings.xml", true},
        {"word/document.xml", "../customXml/item1.xml", "customXml/item1.xml", true},
        {"word/document.xml", "../../settings.xml", "../settings.xml", false},
        {"", "../x.xml", "../x.xml", false},
    };
    for (const auto& c : cases) {
        // A relative target starts from the folder of its part, a leading slash from the package
        // root. Each ../ takes one folder away: from word/document.xml the first reaches the root
        // and the second has nothing left to take, so it stays in the result as ../settings.xml.
        SCOPED_TRACE(c.part.toStdString() + " → " + c.target.toStdString());
        const QString resolved = ResolveTarget(PartFolder(c.part), c.target);
        EXPECT_EQ(resolved, c.resolved);
        // Resolving does not fail on a target that climbs out of the package, so the refusal comes
        // only from asking InsidePackage about the resolved name.
        EXPECT_EQ(InsidePackage(resolved), c.inside);
    }
    EXPECT_EQ(RelationshipsPartOf(QStringLiteral("xl/workbook.xml")), QStringLiteral("xl/_rels/workbook.xml.rels"));
    EXPECT_EQ(RelationshipsPartOf(QStringLiteral("document.xml")), QStringLiteral("_rels/document.xml.rels"));
    // The name word/../../x.xml begins in a folder yet climbs one level further than it went in,
    // so its first segment alone does not settle the matter.
    for (const char* name : {"/abs.xml", "a\\b.xml", "c:x.xml", "word/../../x.xml", ""})
        EXPECT_FALSE(InsidePackage(QString::fromUtf8(name))) << name;
}

// What is read is written back whole, external links and awkward characters
// included, and reads again the same.
TEST(PackageParts, RelationshipsAndContentTypesRoundTrip) {
    // The second target holds & and quotes, which must be escaped inside an XML attribute and come
    // back as they were.
    const std::vector<PackageRelationship> rels = {
        {"rId1",
         "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet",
         "worksheets/sheet1.xml",
         {}},
        {"rId2", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink",
         "http://example.com/?a=1&b=\"2\"", "External"},
    };
    const auto relsBack = ParseRelationships(RelationshipsXml(rels));
    ASSERT_TRUE(relsBack);
    ASSERT_EQ(relsBack->size(), rels.size());
    for (size_t i = 0; i < rels.size(); ++i) {
        EXPECT_EQ((*relsBack)[i].id, rels[i].id);
        EXPECT_EQ((*relsBack)[i].type, rels[i].type);
        EXPECT_EQ((*relsBack)[i].target, rels[i].target);
        EXPECT_EQ((*relsBack)[i].targetMode, rels[i].targetMode);
    }

    const ContentTypes types = {
        {{"rels", "application/vnd.openxmlformats-package.relationships+xml"}, {"xml", "application/xml"}},
        {{"/xl/workbook.xml", "application/vnd.ms-excel.main+xml"}}};
    const auto typesBack = ParseContentTypes(ContentTypesXml(types));
    ASSERT_TRUE(typesBack);
    EXPECT_EQ(typesBack->defaults, types.defaults);
    ASSERT_EQ(typesBack->overrides.size(), 1u);
    EXPECT_EQ(typesBack->overrides[0].partName, QStringLiteral("/xl/workbook.xml"));
    EXPECT_EQ(typesBack->overrides[0].contentType, QStringLiteral("application/vnd.ms-excel.main+xml"));
}

TEST(PackageParts, BrokenPartsAreRefusedAndForeignElementsSkipped) {
    // The root is never closed, so the relationship already read must be dropped, not returned as
    // a partial list.
    EXPECT_FALSE(ParseRelationships("<Relationships><Relationship Id=\"rId1\" Target=\"a.xml\"/>"));
    EXPECT_FALSE(ParseContentTypes("<Types><Default Extension=\"xml\""));
    EXPECT_FALSE(ParseRelationships("not xml"));

    // Only direct children of the root count: the Relationship inside Other is skipped along with
    // its parent.
    const auto rels = ParseRelationships(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Other><Relationship Id=\"nested\" Target=\"no.xml\"/></Other>"
        "<Relationship Id=\"rId1\" Type=\"t\" Target=\"a.xml\"/></Relationships>");
    ASSERT_TRUE(rels);
    ASSERT_EQ(rels->size(), 1u);
    EXPECT_EQ(rels->front().id, QStringLiteral("rId1"));
    // An empty root is a valid list of no entries, unlike the empty result for broken input.
    EXPECT_TRUE(ParseRelationships("<Relationships/>").value().empty());
}

// A part is typed by its override, else by the default for its extension,
// names and extensions matched without regard to case.
TEST(PackageParts, APartIsTypedByItsOverrideElseByTheDefaultForItsExtension) {
    // The override is stored with a leading slash that the looked-up name lacks, and both still
    // have to match.
    ContentTypes types;
    types.defaults = {{QStringLiteral("XML"), QStringLiteral("application/xml")}};
    types.overrides = {{QStringLiteral("/Word/Document.xml"), QStringLiteral("main")}};
    EXPECT_EQ(ContentTypeOf(types, QStringLiteral("word/document.xml")), QStringLiteral("main"));
    EXPECT_EQ(ContentTypeOf(types, QStringLiteral("word/styles.xml")), QStringLiteral("application/xml"));
    EXPECT_EQ(ContentTypeOf(types, QStringLiteral("word/media/image1.png")), QString());
    // The dot belongs to the folder word.xml; the last segment has no extension, so the xml
    // default must not apply.
    EXPECT_EQ(ContentTypeOf(types, QStringLiteral("word.xml/document")), QString());
}

}  // namespace
