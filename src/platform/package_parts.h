#pragma once
// The parts of an Office Open XML package that say what its other parts are:
// the relationships of a part (which part is the document, its styles, its
// settings) and the content types of the package.
#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace platform {

struct PackageRelationship {
    QString id, type, target, targetMode;
};

struct ContentTypeOverride {
    QString partName, contentType;
};

struct ContentTypes {
    std::vector<std::pair<QString, QString>> defaults;  // extension, type
    std::vector<ContentTypeOverride> overrides;
};

// "xl/workbook.xml" → "xl"; empty for a part at the package's root.
QString PartFolder(const QString& part);
// Where the relationships of `part` are: "xl/workbook.xml" →
// "xl/_rels/workbook.xml.rels".
QString RelationshipsPartOf(const QString& part);
// The part a relationship's target names: relative to `folder`, the folder of
// the part the relationship belongs to, or from the package's root when it
// starts with "/". Steps out of the package stay in the name ("../x.xml").
QString ResolveTarget(const QString& folder, const QString& target);
// Whether `name` is a part inside the package: relative, without a ".." step
// or a drive, with forward slashes only. Anything else would be written
// outside the document's folder by a tool that unpacks it.
bool InsidePackage(const QString& name);

// Nothing when `xml` is not a readable relationships part.
std::optional<std::vector<PackageRelationship>> ParseRelationships(const QByteArray& xml);
QByteArray RelationshipsXml(const std::vector<PackageRelationship>& rels);

// Nothing when `xml` is not a readable content types part.
std::optional<ContentTypes> ParseContentTypes(const QByteArray& xml);
QByteArray ContentTypesXml(const ContentTypes& types);
// The content type `types` give the part `part` ("word/document.xml"): its
// override, else the default for its extension; empty when they give none.
// Part names and extensions are matched without regard to case.
QString ContentTypeOf(const ContentTypes& types, const QString& part);

}  // namespace platform
