#include <zip.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/workbook_detail.h"

namespace platform {

using namespace workbook_detail;

bool Workbook::save(const QString& path, QString* error) {
    try {
        return write(path, error);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("%1 无法写入：内存不足").arg(path);
        return false;
    }
}

bool Workbook::write(const QString& path, QString* error) {
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    for (const auto& s : d->sheets)
        if (s.sheet && !s.sheet->d->loadError.isEmpty())
            return fail(
                QStringLiteral("工作簿 %1 中的工作表 %2 无法读取：%3").arg(d->path, s.name, s.sheet->d->loadError));
    const QFileInfo target(path);
    if (target.isDir())
        return fail(QStringLiteral("%1 是一个文件夹").arg(path));
    if (!target.absoluteDir().exists())
        return fail(QStringLiteral("%1 所在的文件夹不存在").arg(path));

    // Which sheets are written anew.
    std::map<QString, const SheetData*> generated;  // part (lower case) → sheet
    bool existingRewritten = false;
    std::vector<bool> used(d->registry.size(), false);
    for (const auto& s : d->sheets) {
        if (!s.worksheet)
            continue;
        if (s.existing && !(s.sheet && s.sheet->d->dirty))
            continue;
        const SheetData* data = s.sheet ? s.sheet->d.get() : nullptr;
        if (!data)
            data = d->worksheet(size_t(&s - d->sheets.data())).d.get();
        generated[s.part.toLower()] = data;
        existingRewritten |= s.existing;
        for (const Row& r : data->rows)
            for (const Cell& c : r.cells)
                if (!(c.style & kFileStyle))
                    used[c.style] = true;
    }

    const StylePlan styles = planStyles(d->styles, d->registry, used, d->stylesExisted);

    // The calculation chain lists formula cells; after a sheet was rewritten it
    // may list cells that are gone, which the spreadsheet reports as damage.
    // It is rebuilt when the file is next calculated.
    const bool dropCalcChain = existingRewritten && !d->calcChainPart.isEmpty();
    std::vector<PackageRelationship> rels = d->workbookRels;
    ContentTypes types = d->contentTypes;
    if (dropCalcChain) {
        std::erase_if(rels, [&](const PackageRelationship& r) { return r.id == d->calcChainRelId; });
        std::erase_if(types.overrides, [&](const ContentTypeOverride& o) {
            return o.partName.compare(u'/' + d->calcChainPart, Qt::CaseInsensitive) == 0;
        });
    }
    if (!d->stylesExisted && d->source) {
        const QString stylesTarget = QStringLiteral("styles.xml");
        QSet<QString> ids;
        for (const PackageRelationship& r : rels)
            ids.insert(r.id);
        QString id;
        for (int n = 1; id.isEmpty() || ids.contains(id); ++n)
            id = QStringLiteral("rId%1").arg(n);
        rels.push_back({id, kRelStyles, stylesTarget, {}});
        types.overrides.push_back({u'/' + d->stylesPart, kTypeStyles});
    }

    // New sheets go after the last one in workbook.xml.
    QString sheetsXml;
    const QString sp = d->sheetsSpan.prefix;
    for (const auto& s : d->sheets) {
        if (s.existing)
            continue;
        sheetsXml +=
            QStringLiteral("<%1sheet name=\"%2\" sheetId=\"%3\" ").arg(sp, escapeAttribute(s.name)).arg(s.sheetId);
        if (d->relPrefix.isEmpty())
            sheetsXml += QStringLiteral("xmlns:r=\"%1\" r:id=\"%2\"/>").arg(kNsRel, s.relId);
        else
            sheetsXml += QStringLiteral("%1:id=\"%2\"/>").arg(d->relPrefix, s.relId);
    }
    std::vector<Edit> edits;
    if (!sheetsXml.isEmpty()) {
        ElementSpan span = d->sheetsSpan;
        span.children = 0;
        appendChildren(edits, d->workbookXml, span, QStringLiteral("sheets"), sheetsXml, 1, QString(), 0);
        // appendChildren counts entries; <sheets> has no count attribute.
    }
    const QByteArray workbookXml = applyEdits(d->workbookXml, std::move(edits)).toUtf8();

    std::map<QString, QByteArray> rewritten;  // part (lower case) → content
    rewritten[QStringLiteral("[content_types].xml")] = ContentTypesXml(types);
    rewritten[d->workbookRelsPart.toLower()] = RelationshipsXml(rels);
    rewritten[d->workbookPart.toLower()] = workbookXml;
    if (styles.xml)
        rewritten[d->stylesPart.toLower()] = *styles.xml;

    // Through a temporary file beside the target.
    ZipWriter out(target.absoluteFilePath());
    if (!out.isOpen())
        return fail(out.error());
    auto addSheet = [&](const QString& name, const SheetData& sheet) {
        zip_source_t* src = sheetSource(out.archive(), sheet, styles.xfOf);
        return src != nullptr && out.addSource(name, src);
    };

    bool ok = true;
    for (qsizetype i = 0; ok && i < d->entries.size(); ++i) {
        const QString& name = d->entries[i];
        const QString key = name.toLower();
        if (dropCalcChain && key == d->calcChainPart.toLower())
            continue;
        if (const auto it = rewritten.find(key); it != rewritten.end()) {
            ok = out.addBuffer(name, it->second);
            rewritten.erase(it);
        } else if (const auto g = generated.find(key); g != generated.end()) {
            ok = addSheet(name, *g->second);
            generated.erase(g);
        } else if (!d->source) {
            ok = out.addBuffer(name, d->newParts.at(name));
        } else {
            // Copied as stored, without inflating and deflating again.
            ok = out.addCopy(d->source, zip_uint64_t(i));
        }
    }
    for (const auto& [key, bytes] : rewritten)  // a styles part the file did not have
        if (ok)
            ok = out.addBuffer(key == d->stylesPart.toLower() ? d->stylesPart : key, bytes);
    for (const auto& s : d->sheets)
        if (ok && generated.count(s.part.toLower()))
            ok = addSheet(s.part, *generated.at(s.part.toLower()));

    if (!ok)
        return fail(out.error());
    if (!out.commit())
        return fail(out.error());
    return true;
}

}  // namespace platform
