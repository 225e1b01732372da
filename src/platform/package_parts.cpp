/*
 * Works out part names inside a package and turns its relationships and content types from XML
 * into structs and back. To follow a relationship, RelationshipsPartOf() names the part to parse,
 * ResolveTarget() joins a target to the source part's folder, and InsidePackage() tells whether
 * the result stays in the package. Part names here have no leading slash, while the names in
 * content type overrides do.
 */
#include "platform/package_parts.h"

#include <QDir>
#include <QStringView>
#include <QXmlStreamReader>

#include "platform/xml_edits.h"

namespace platform {

namespace {

const QString kNsPackageRel = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kNsContentTypes = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

QString escapeAttribute(QStringView text) { return XmlEscaped(text, true); }

}  // namespace

QString PartFolder(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

QString RelationshipsPartOf(const QString& part) {
    const QString folder = PartFolder(part);
    // The extra 1 skips the slash: for "xl/workbook.xml" the folder has 2 characters and the file
    // starts at 3. An empty part gives "_rels/.rels", where the package's own relationships are.
    const QString file = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + file + QStringLiteral(".rels");
}

QString ResolveTarget(const QString& folder, const QString& target) {
    // From "xl", "../docProps/app.xml" becomes "docProps/app.xml", while "../../x.xml" becomes
    // "../x.xml": cleanPath keeps a step it cannot cancel, so InsidePackage() can refuse it.
    const QString path = target.startsWith(u'/') ? target.mid(1) : (folder.isEmpty() ? target : folder + u'/' + target);
    return QDir::cleanPath(path);
}

bool InsidePackage(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u':'))
        return false;
    // Whole steps are compared, so a file called "a..b.xml" passes.
    for (QStringView step : QStringView(name).split(u'/'))
        if (step == u"..")
            return false;
    return true;
}

std::optional<std::vector<PackageRelationship>> ParseRelationships(const QByteArray& xml) {
    std::vector<PackageRelationship> rels;
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        // Going on without skipping enters the root, so the next call finds its first child. Each
        // child is then skipped to its end; otherwise the next call would stop at that end tag and
        // finish the loop early.
        if (reader.name() == u"Relationships")
            continue;
        if (reader.name() == u"Relationship") {
            const auto a = reader.attributes();
            rels.push_back({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                            a.value(QLatin1String("Target")).toString(),
                            a.value(QLatin1String("TargetMode")).toString()});
        }
        reader.skipCurrentElement();
    }
    // Broken or cut-off XML ends the loop just as the root's end tag does; only this check tells
    // them apart, and it discards what was read so far.
    if (reader.hasError())
        return std::nullopt;
    return rels;
}

QByteArray RelationshipsXml(const std::vector<PackageRelationship>& rels) {
    QString xml = QString::fromLatin1(kXmlDeclaration);
    xml += QStringLiteral("<Relationships xmlns=\"%1\">").arg(kNsPackageRel);
    for (const PackageRelationship& r : rels) {
        // One arg() call with all three values fills the markers in a single pass. Chained calls
        // would take the "%20" of a target such as "my%20file.xml" for a marker.
        xml += QStringLiteral("<Relationship Id=\"%1\" Type=\"%2\" Target=\"%3\"")
                   .arg(escapeAttribute(r.id), escapeAttribute(r.type), escapeAttribute(r.target));
        // An absent TargetMode was read as an empty text, so it is left out again here.
        if (!r.targetMode.isEmpty())
            xml += QStringLiteral(" TargetMode=\"%1\"").arg(escapeAttribute(r.targetMode));
        xml += QLatin1String("/>");
    }
    xml += QLatin1String("</Relationships>");
    return xml.toUtf8();
}

std::optional<ContentTypes> ParseContentTypes(const QByteArray& xml) {
    ContentTypes types;
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        if (reader.name() == u"Types")
            continue;
        const auto a = reader.attributes();
        if (reader.name() == u"Default")
            types.defaults.emplace_back(a.value(QLatin1String("Extension")).toString(),
                                        a.value(QLatin1String("ContentType")).toString());
        else if (reader.name() == u"Override")
            types.overrides.push_back(
                {a.value(QLatin1String("PartName")).toString(), a.value(QLatin1String("ContentType")).toString()});
        // Elements of other names are passed over and kept nowhere, so ContentTypesXml() does not
        // write them back.
        reader.skipCurrentElement();
    }
    if (reader.hasError())
        return std::nullopt;
    return types;
}

QByteArray ContentTypesXml(const ContentTypes& types) {
    QString xml = QString::fromLatin1(kXmlDeclaration);
    xml += QStringLiteral("<Types xmlns=\"%1\">").arg(kNsContentTypes);
    for (const auto& [extension, type] : types.defaults)
        xml += QStringLiteral("<Default Extension=\"%1\" ContentType=\"%2\"/>")
                   .arg(escapeAttribute(extension), escapeAttribute(type));
    for (const ContentTypeOverride& o : types.overrides)
        xml += QStringLiteral("<Override PartName=\"%1\" ContentType=\"%2\"/>")
                   .arg(escapeAttribute(o.partName), escapeAttribute(o.contentType));
    xml += QLatin1String("</Types>");
    return xml.toUtf8();
}

QString ContentTypeOf(const ContentTypes& types, const QString& part) {
    // Overrides name parts from the root, so "word/document.xml" is looked up as
    // "/word/document.xml". They are searched before the defaults because an override wins over
    // its extension.
    const QString name = u'/' + part;
    for (const ContentTypeOverride& o : types.overrides)
        if (o.partName.compare(name, Qt::CaseInsensitive) == 0)
            return o.contentType;
    const qsizetype dot = part.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension, while
    // "_rels/.rels" has "rels".
    if (dot < 0 || dot < part.lastIndexOf(u'/'))
        return QString();
    const QStringView extension = QStringView(part).mid(dot + 1);
    for (const auto& [ext, type] : types.defaults)
        if (extension.compare(ext, Qt::CaseInsensitive) == 0)
            return type;
    return QString();
}

}  // namespace platform
