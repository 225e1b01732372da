/*
 * Opens a spreadsheet package and fills in the WorkbookData that the rest of the workbook works
 * from. Workbook::open takes over the zip archive, lists its entries and calls load, which follows
 * the package from content types to root relationships to the workbook part and its relationships,
 * then to the sheet list and the styles. Each step needs what the one before it stored, and all of
 * them fetch their bytes through readPart. No sheet's cells are parsed here; a sheet only gets an
 * entry with its part name.
 */
#include "platform/workbook.h"

#include <zip.h>

#include <QXmlStreamReader>

#include <algorithm>

#include "platform/workbook_detail.h"

namespace platform {

using namespace workbook_detail;

namespace {

// What the workbook part of a spreadsheet package is typed as: a workbook, a
// template or an add-in, with or without macros.
const QStringList kWorkbookTypes = {
    kTypeWorkbook,
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml"),
    QStringLiteral("application/vnd.ms-excel.sheet.macroEnabled.main+xml"),
    QStringLiteral("application/vnd.ms-excel.template.macroEnabled.main+xml"),
    QStringLiteral("application/vnd.ms-excel.addin.macroEnabled.main+xml"),
};

}  // namespace

// Without an open archive the parts come from newParts, otherwise from the zip. `error` may be
// null, as it is when saving looks for selected tabs.
std::optional<QByteArray> WorkbookData::readPart(const QString& name, QString* error) const {
    if (!source) {
        const auto it = newParts.find(name);
        if (it == newParts.end()) {
            if (error)
                *error = QStringLiteral("缺少 %1").arg(name);
            return std::nullopt;
        }
        return it->second;
    }
    // The archive is searched without regard to case, since a relationship may spell a part
    // differently from its zip entry; the lookup in newParts above is exact.
    const zip_int64_t index = zip_name_locate(source, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        if (error)
            *error = QStringLiteral("缺少 %1").arg(name);
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = ReadZipEntry(source, index, error);
    if (!bytes)
        return bytes;
    // Every part read is XML; one the XML reader would take minutes over is refused first.
    if (const std::optional<QString> fault = XmlPartFault(*bytes)) {
        if (error)
            *error = QStringLiteral("%1 已损坏（%2）").arg(name, *fault);
        return std::nullopt;
    }
    // What is read is edited as UTF-8 text and written back as such.
    return XmlPartInUtf8(*bytes);
}

// Stops at the first failure and returns false, with the fields filled so far left as they are, so
// the object is usable only after true.
bool WorkbookData::load(QString* error) {
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    const auto unreadable = [&](const QString& part) { return fail(QStringLiteral("%1 已损坏，无法读取").arg(part)); };
    const auto typesXml = readPart(QStringLiteral("[Content_Types].xml"), error);
    if (!typesXml)
        return false;
    const auto types = ParseContentTypes(*typesXml);
    if (!types)
        return unreadable(QStringLiteral("[Content_Types].xml"));
    contentTypes = *types;

    const auto packageRelsXml = readPart(QStringLiteral("_rels/.rels"), error);
    if (!packageRelsXml)
        return false;
    const auto packageRels = ParseRelationships(*packageRelsXml);
    if (!packageRels)
        return unreadable(QStringLiteral("_rels/.rels"));
    // Root relationships are relative to the package root, hence the empty folder. There is no
    // break, so the last match wins if several are present.
    for (const PackageRelationship& r : *packageRels)
        if (r.type == kRelOfficeDocument)
            workbookPart = resolveTarget(QString(), r.target);
    if (workbookPart.isEmpty())
        return fail(QStringLiteral("_rels/.rels 没有指明工作簿"));
    // A workbook typed otherwise is written back into a file no reader opens.
    if (!kWorkbookTypes.contains(ContentTypeOf(contentTypes, workbookPart), Qt::CaseInsensitive))
        return fail(QStringLiteral("[Content_Types].xml 已损坏（没有标明 %1 是工作簿）").arg(workbookPart));

    workbookRelsPart = RelationshipsPartOf(workbookPart);
    const auto relsXml = readPart(workbookRelsPart, error);
    if (!relsXml)
        return false;
    const auto rels = ParseRelationships(*relsXml);
    if (!rels)
        return unreadable(workbookRelsPart);
    workbookRels = *rels;

    // Targets in the workbook's relationships are relative to the folder of the workbook part, not
    // to the package root.
    const QString folder = PartFolder(workbookPart);
    for (const PackageRelationship& r : workbookRels) {
        if (r.type == kRelStyles)
            stylesPart = resolveTarget(folder, r.target);
        else if (r.type == kRelCalcChain) {
            // Part and relationship id are both kept because saving drops the two together once a
            // sheet of the file is rewritten.
            calcChainPart = resolveTarget(folder, r.target);
            calcChainRelId = r.id;
        }
    }
    // Must come after workbookRels is set: every sheet entry is matched to its part through it.
    if (!parseWorkbook(error))
        return false;

    // Taken before stylesPart gets a default name below. Saving adds the relationship and the
    // content type for the styles only when this is false.
    stylesExisted = !stylesPart.isEmpty();
    QByteArray stylesXml;
    if (stylesExisted) {
        const auto bytes = readPart(stylesPart, error);
        if (!bytes)
            return false;
        stylesXml = *bytes;
    } else {
        // A package without a styles part gets ours.
        stylesPart = folder.isEmpty() ? QStringLiteral("styles.xml") : folder + QStringLiteral("/styles.xml");
        // Parsed like a part from the file, so the styles have their lists and offsets either way.
        // With the workbook in folder "xl" the new part is named "xl/styles.xml".
        stylesXml = QByteArray(kNewStyles);
    }
    QString fault;
    if (!styles.parse(stylesXml, &fault))
        return fail(QStringLiteral("%1 已损坏（%2）").arg(stylesPart, fault));
    return true;
}

// Walks the workbook XML once, counting depth so that the root is 1, its children 2 and the sheet
// entries 3. Besides the values it records where elements stand in the text, which saving uses to
// splice in its edits.
bool WorkbookData::parseWorkbook(QString* error) {
    const auto bytes = readPart(workbookPart, error);
    if (!bytes)
        return false;
    // The reader runs over this very string, because the spans recorded below are offsets into it.
    // Changing workbookXml afterwards would make them point at the wrong places.
    workbookXml = QString::fromUtf8(*bytes);
    QXmlStreamReader reader(workbookXml);
    const QString folder = PartFolder(workbookPart);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            const QStringView name = reader.name();
            if (depth == 1) {
                if (reader.namespaceUri() == kNsStrict) {
                    if (error)
                        *error = QStringLiteral(
                            "是以“严格 Open XML”格式保存的，不能写入（请在 Excel 中另存为“Excel 工作簿 (*.xlsx)”）");
                    return false;
                }
                // Leaving the loop here sets no reader error, but sheetsSpan is still absent, so
                // the check after the loop reports that this is not a workbook.
                if (!isMainNamespace(reader.namespaceUri()) || name != u"workbook")
                    break;
                // New sheet entries reuse this prefix: with xmlns:r on the root they are written
                // with r:id. If it stays empty, each new entry declares the namespace itself.
                for (const auto& declaration : reader.namespaceDeclarations())
                    if (declaration.namespaceUri() == kNsRel)
                        relPrefix = declaration.prefix().toString();
            } else if (depth == 2 && name == u"workbookPr") {
                const QStringView v = reader.attributes().value(QLatin1String("date1904"));
                // Both spellings of an XML boolean count as true; a missing attribute gives an
                // empty view and so false.
                date1904 = v == u"1" || v == u"true";
            } else if (depth == 2 && name == u"sheets") {
                markStart(sheetsSpan, workbookXml, reader);
            } else if (depth == 3 && name == u"sheet") {
                const auto a = reader.attributes();
                SheetEntry entry;
                entry.name = a.value(QLatin1String("name")).toString();
                entry.sheetId = a.value(QLatin1String("sheetId")).toUInt();
                // Looked up by namespace, so the file may use any prefix for it.
                entry.relId = a.value(kNsRel, QLatin1String("id")).toString();
                entry.existing = true;
                // Saving uses this span to remove a hidden state from the sheet that becomes the
                // active tab.
                markStart(entry.element, workbookXml, reader);
                const auto rel = std::find_if(workbookRels.begin(), workbookRels.end(),
                                              [&](const PackageRelationship& r) { return r.id == entry.relId; });
                if (rel == workbookRels.end()) {
                    if (error)
                        *error = QStringLiteral("%1 中的工作表 %2 没有对应的部件").arg(workbookPart, entry.name);
                    return false;
                }
                entry.part = resolveTarget(folder, rel->target);
                // Entries of other kinds stay in the list too, because a sheet's index here is its
                // tab number: saving writes it as activeTab.
                entry.worksheet = rel->type == kRelWorksheet;
                sheets.push_back(std::move(entry));
            }
        } else if (reader.isEndElement()) {
            // Tested before the depth goes down, so the end tag is seen at the same depth as its
            // start tag.
            if (depth == 2 && reader.name() == u"sheets")
                markEnd(sheetsSpan, workbookXml, reader);
            --depth;
        }
    }
    if (reader.hasError() || !sheetsSpan.present) {
        if (error)
            *error = reader.hasError() ? QStringLiteral("%1 已损坏（%2）").arg(workbookPart, XmlReadFault(reader))
                                       : QStringLiteral("%1 不是工作簿（没有工作表的列表）").arg(workbookPart);
        return false;
    }
    return true;
}

// Gives a workbook only when the archive opened and load succeeded.
std::optional<Workbook> Workbook::open(const QString& path, QString* error) {
    // Every refusal names the file and what is wrong with it.
    auto fail = [&](const QString& reason) -> std::optional<Workbook> {
        if (error)
            *error = QStringLiteral("工作簿 %1 无法打开：%2").arg(path, reason);
        return std::nullopt;
    };
    ZipOpenFault fault = ZipOpenFault::None;
    QString reason;
    zip_t* archive = OpenZipForReading(path, &fault, &reason);
    if (!archive) {
        if (fault == ZipOpenFault::OfficeBinary)
            return fail(
                QStringLiteral("不是 .xlsx 格式的 Excel 工作簿（旧版 .xls 工作簿须先在 Excel 中另存为 .xlsx）"));
        if (fault == ZipOpenFault::NotZip)
            return fail(QStringLiteral("不是 .xlsx 格式的 Excel 工作簿"));
        return fail(reason);
    }
    Workbook book;
    // From here on the WorkbookData owns the archive and its destructor discards it, so the
    // failing returns below need no cleanup.
    book.d->source = archive;
    book.d->path = path;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // The position in `entries` must equal the zip index: saving passes it to addCopy to copy
    // unchanged parts.
    for (zip_int64_t i = 0; i < count; ++i)
        book.d->entries << QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS));
    bool loaded = false;
    // Running out of memory on a large part becomes an ordinary refusal; `loaded` is then still
    // false.
    try {
        loaded = book.d->load(&reason);
    } catch (const std::bad_alloc&) {
        reason = QStringLiteral("内存不足");
    }
    if (!loaded)
        return fail(reason);
    return book;
}

}  // namespace platform
