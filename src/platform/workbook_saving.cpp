#include <zip.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/workbook_detail.h"

namespace platform {

using namespace workbook_detail;

namespace {

// A start tag of `element`, with or without a prefix: the prefix, the attributes, "/" when empty.
QRegularExpression StartTag(const QString& element) {
    return QRegularExpression(QStringLiteral("<((?:[\\w.-]+:)?)%1\\b([^>]*?)(/?)>").arg(element));
}

// `attributes` without `name`, and with it set to `value` at the front unless `value` is empty.
QString WithAttribute(QString attributes, const QString& name, const QString& value) {
    attributes.remove(QRegularExpression(QStringLiteral("\\s+%1\\s*=\\s*(\"[^\"]*\"|'[^']*')").arg(name)));
    return value.isEmpty() ? attributes : QStringLiteral(" %1=\"%2\"").arg(name, value) + attributes;
}

// The sheet views in `xml` with their tabs unselected, the first one selected when `selected`.
QString WithTabSelected(const QString& xml, bool selected) {
    static const QRegularExpression view = StartTag(QStringLiteral("sheetView"));
    QString out;
    qsizetype kept = 0;
    bool first = true;
    for (auto it = view.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(xml).mid(kept, m.capturedStart() - kept);
        out += u'<' + m.captured(1) + QStringLiteral("sheetView") +
               WithAttribute(m.captured(2), QStringLiteral("tabSelected"),
                             selected && first ? QStringLiteral("1") : QString()) +
               m.captured(3) + u'>';
        kept = m.capturedEnd();
        first = false;
    }
    out += QStringView(xml).mid(kept);
    return out;
}

// Sets the selection of a sheet that is written anew: in its views read
// from the file, or in views of its own when it has none and is selected.
void SelectTab(SheetData& sheet, bool selected) {
    const auto views = std::find_if(sheet.sections.begin(), sheet.sections.end(),
                                    [](const Section& s) { return s.name == u"sheetViews"; });
    if (views != sheet.sections.end()) {
        views->xml = WithTabSelected(QString::fromStdString(views->xml), selected).toUtf8().toStdString();
        return;
    }
    if (!selected)
        return;
    const int order = int(sheetElementOrder().indexOf(QStringLiteral("sheetViews")));
    const auto after = std::find_if(sheet.sections.begin(), sheet.sections.end(),
                                    [&](const Section& s) { return s.order > order; });
    sheet.sections.insert(after, {order, QStringLiteral("sheetViews"),
                                  "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"});
}

// A part of the file that is copied as it is, its tab unselected; nothing
// when no view of it is selected (or it cannot be read).
std::optional<QByteArray> Unselected(const WorkbookData& book, const QString& part) {
    const std::optional<QByteArray> bytes = book.readPart(part, nullptr);
    if (!bytes)
        return std::nullopt;
    // The views stand before the cells; only that head is looked at.
    static const QRegularExpression selected(QStringLiteral("\\btabSelected\\s*=\\s*[\"'](1|true)[\"']"));
    const qsizetype cells = bytes->indexOf("sheetData");
    const QString head = QString::fromUtf8(cells < 0 ? *bytes : bytes->left(cells));
    if (!head.contains(selected))
        return std::nullopt;
    return WithTabSelected(head, false).toUtf8() + (cells < 0 ? QByteArray() : bytes->mid(cells));
}

}  // namespace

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

    // The workbook opens on the sheet written last, and that tab alone is
    // selected: a second selected tab groups the sheets, so that what is
    // typed into one goes into both. Without a sheet written the views stay.
    std::optional<size_t> active;
    for (size_t i = 0; i < d->sheets.size(); ++i)
        if (d->lastWritten && d->sheets[i].sheet && d->sheets[i].sheet->d.get() == d->lastWritten)
            active = i;
    std::map<QString, QByteArray> unselected;  // parts of the file changed in their selection only
    for (size_t i = 0; active && i < d->sheets.size(); ++i) {
        const WorkbookData::SheetEntry& s = d->sheets[i];
        if (!s.existing || (s.worksheet && s.sheet && s.sheet->d->dirty))
            SelectTab(*d->worksheet(i).d, i == *active);
        else if (const std::optional<QByteArray> part = Unselected(*d, s.part))
            unselected[s.part.toLower()] = *part;
    }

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
    if (active) {
        const QString tab = QString::number(*active);
        static const QRegularExpression view = StartTag(QStringLiteral("workbookView"));
        if (const QRegularExpressionMatch m = view.match(d->workbookXml); m.hasMatch()) {
            QString attributes = WithAttribute(m.captured(2), QStringLiteral("activeTab"), tab);
            // The tab bar starts no later than the active tab.
            static const QRegularExpression first(QStringLiteral("\\bfirstSheet\\s*=\\s*[\"'](\\d+)[\"']"));
            if (const QRegularExpressionMatch f = first.match(attributes);
                f.hasMatch() && f.captured(1).toULongLong() > *active)
                attributes = WithAttribute(attributes, QStringLiteral("firstSheet"), tab);
            edits.push_back(
                {m.capturedStart(), m.capturedLength(),
                 u'<' + m.captured(1) + QStringLiteral("workbookView") + attributes + m.captured(3) + u'>'});
        } else if (const QRegularExpressionMatch b = StartTag(QStringLiteral("bookViews")).match(d->workbookXml);
                   b.hasMatch()) {
            // A list of views without a view: the view goes into it.
            const QString p = b.captured(1);
            const QString added = QStringLiteral("<%1workbookView activeTab=\"%2\"/>").arg(p, tab);
            if (b.captured(3).isEmpty())
                edits.push_back({b.capturedEnd(), 0, added});
            else
                edits.push_back({b.capturedStart(), b.capturedLength(),
                                 QStringLiteral("<%1bookViews>%2</%1bookViews>").arg(p, added)});
        } else {
            edits.push_back(
                {d->sheetsSpan.startBegin, 0,
                 QStringLiteral("<%1bookViews><%1workbookView activeTab=\"%2\"/></%1bookViews>").arg(sp, tab)});
        }
        // The sheet written is shown: a hidden sheet would be the active tab unseen.
        if (const ElementSpan& tag = d->sheets[*active].element; tag.present) {
            static const QRegularExpression sheet(QStringLiteral("^") + StartTag(QStringLiteral("sheet")).pattern());
            const QString text = d->workbookXml.mid(tag.startBegin, tag.startEnd - tag.startBegin);
            if (const QRegularExpressionMatch m = sheet.match(text); m.hasMatch()) {
                static const QRegularExpression hidden(
                    QStringLiteral("\\bstate\\s*=\\s*[\"'](hidden|veryHidden)[\"']"));
                const QString attributes = WithAttribute(m.captured(2), QStringLiteral("state"), QString());
                if (m.captured(2).contains(hidden))
                    edits.push_back(
                        {tag.startBegin, text.size(),
                         u'<' + m.captured(1) + QStringLiteral("sheet") + attributes + m.captured(3) + u'>'});
            }
        }
    }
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
    rewritten.merge(unselected);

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
