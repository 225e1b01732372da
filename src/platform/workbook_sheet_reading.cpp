/*
 * Reads a worksheet part of the workbook into memory, at most once. ensureLoaded fetches the bytes
 * and passes them to parse, which walks the XML with a stream reader and uses the reader's
 * character offsets to cut exact slices out of the same text. Columns, merged ranges, rows and
 * cells become data, while elements without a model of their own are kept as ordered text sections
 * for the writer to put back. The data or the error text stays in SheetData, so later calls depend
 * on how the first one went.
 */
#include <QXmlStreamReader>

#include <algorithm>

#include "platform/workbook_detail.h"

namespace platform {

using namespace workbook_detail;

// ---------------------------------------------------------------------------
// Reading a sheet of the opened file

bool SheetData::ensureLoaded(bool withCells) {
    // A second call does not read again, whatever withCells it passes. The first call therefore
    // decides whether the cells are in memory.
    if (loaded)
        return loadError.isEmpty();
    // Set before the read, so a read that failed is not tried again; later calls judge by
    // loadError alone.
    loaded = true;
    if (!existing)
        return true;
    bool ok = false;
    try {
        const auto bytes = book->readPart(part, &loadError);
        ok = bytes && parse(*bytes, withCells);
    } catch (const std::bad_alloc&) {
        loadError = QStringLiteral("%1 太大，内存不足，无法读取").arg(part);
    }
    // parse can give up in the middle of a sheet, so the partly filled containers are emptied.
    // Otherwise half a sheet could pass for a whole one.
    if (!ok) {
        rows = {};
        merges = {};
        columns = {};
        sections = {};
    }
    return ok;
}

bool SheetData::parse(const QByteArray& bytes, bool withCells) {
    // The reader works on the decoded string, not on the bytes, so characterOffset() can be used
    // as an index into text.
    const QString text = QString::fromUtf8(bytes);
    QXmlStreamReader reader(text);
    const QStringList& order = sheetElementOrder();
    // Place of the last known element, lent to unknown ones so that they stay behind the neighbour
    // they followed.
    int lastOrder = 0;

    auto rawText = [&](qsizetype begin, qsizetype end) { return text.mid(begin, end - begin).toUtf8().toStdString(); };

    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (!reader.isStartElement() || reader.name() != u"worksheet" || !isMainNamespace(reader.namespaceUri())) {
        loadError = QStringLiteral("%1 不是工作表").arg(part);
        return false;
    }
    {
        // The offset lies just past the closing bracket of the root tag. Well-formed XML has no
        // raw '<' inside a tag, so the last one before the offset opens it.
        const qsizetype end = reader.characterOffset();
        const qsizetype begin = text.lastIndexOf(u'<', end - 1);
        QString start = text.mid(begin, end - begin);
        const bool selfClosing = start.endsWith(QLatin1String("/>"));
        // The tag is stored open-ended, so that a namespace can still be added, and a self-closing
        // root can take content.
        if (selfClosing)
            start.chop(2);
        else
            start.chop(1);
        // Our own elements are written without a prefix.
        bool defaultDeclared = false;
        for (const auto& declaration : reader.namespaceDeclarations())
            defaultDeclared |= declaration.prefix().isEmpty();
        if (!defaultDeclared)
            start += QStringLiteral(" xmlns=\"%1\"").arg(kNsMain);
        rootStart = start.toUtf8().toStdString() + '>';
        rootEnd = "</" + reader.qualifiedName().toUtf8().toStdString() + '>';
    }

    while (reader.readNextStartElement()) {
        const QString element = reader.name().toString();
        const qsizetype begin = text.lastIndexOf(u'<', reader.characterOffset() - 1);
        // -1 stands for an element of another namespace or one missing from the order list.
        const int known = reader.namespaceUri() == kNsMain ? int(order.indexOf(element)) : -1;
        if (known >= 0)
            lastOrder = known;

        // dimension is dropped because the writer works it out anew. Without cells, the elements
        // that depend on them are skipped too and leave nothing in sections.
        if (element == u"dimension" || (!withCells && (element == u"sheetData" || element == u"cols" ||
                                                       element == u"mergeCells" || clearedWithCells(element)))) {
            reader.skipCurrentElement();
        } else if (element == u"cols") {
            while (reader.readNextStartElement()) {
                if (reader.name() == u"col") {
                    const auto a = reader.attributes();
                    ColumnInfo info;
                    if (a.hasAttribute(QLatin1String("width")))
                        info.width = a.value(QLatin1String("width")).toDouble();
                    info.customWidth = a.value(QLatin1String("customWidth")) == u"1" ||
                                       a.value(QLatin1String("customWidth")) == u"true";
                    info.hidden = a.value(QLatin1String("hidden")) == u"1" ||
                                  a.value(QLatin1String("hidden")) == u"true";
                    info.attributes = attributesText(a, {u"min", u"max", u"width", u"customWidth", u"hidden"});
                    // A range becomes one entry per column: min 2 and max 4 fill columns 2, 3 and
                    // 4, which writeColumns folds back together. A missing max reads as 0, so the
                    // loop does not run.
                    const int first = std::max(1, a.value(QLatin1String("min")).toInt());
                    const int last = std::min(kMaxSheetColumns, a.value(QLatin1String("max")).toInt());
                    for (int c = first; c <= last; ++c)
                        columns[c] = info;
                }
                reader.skipCurrentElement();
            }
        } else if (element == u"mergeCells") {
            while (reader.readNextStartElement()) {
                if (reader.name() == u"mergeCell")
                    if (const auto range = CellRange::fromA1(reader.attributes().value(QLatin1String("ref"))))
                        merges.push_back(*range);
                reader.skipCurrentElement();
            }
        } else if (element == u"sheetData") {
            int lastRow = 0;
            while (reader.readNextStartElement()) {
                if (reader.name() != u"row") {
                    reader.skipCurrentElement();
                    continue;
                }
                const auto ra = reader.attributes();
                // A row without a number follows the one before it: after row 5 comes 6.
                const int index = ra.hasAttribute(QLatin1String("r")) ? ra.value(QLatin1String("r")).toInt()
                                                                      : lastRow + 1;
                // Numbers must rise strictly, so a duplicate row fails here, and so does an
                // unreadable number, which toInt turns into 0.
                if (index <= lastRow || index > kMaxSheetRows) {
                    loadError = QStringLiteral("%1 已损坏（行的顺序错乱）").arg(part);
                    return false;
                }
                lastRow = index;
                Row& r = row(index);
                if (ra.hasAttribute(QLatin1String("ht"))) {
                    r.height = ra.value(QLatin1String("ht")).toDouble();
                    r.customHeight = ra.value(QLatin1String("customHeight")) == u"1" ||
                                     ra.value(QLatin1String("customHeight")) == u"true";
                }
                r.attributes = attributesText(ra, {u"r", u"spans", u"ht", u"customHeight"});
                int lastCol = 0;
                while (reader.readNextStartElement()) {
                    if (reader.name() != u"c") {
                        reader.skipCurrentElement();
                        continue;
                    }
                    const auto ca = reader.attributes();
                    int col = lastCol + 1;
                    if (ca.hasAttribute(QLatin1String("r"))) {
                        // An unreadable reference gives column 0, which the check below rejects.
                        const auto ref = parseCell(ca.value(QLatin1String("r")));
                        col = ref ? ref->second : 0;
                    }
                    if (col <= lastCol || col > kMaxSheetColumns) {
                        loadError = QStringLiteral("%1 已损坏（第 %2 行的单元格顺序错乱）").arg(part).arg(index);
                        return false;
                    }
                    lastCol = col;
                    Cell& c = cell(r, col);
                    const quint32 xf = ca.value(QLatin1String("s")).toUInt();
                    // The flag keeps format indices of the file apart from style ids of the
                    // registry; the writer strips it again.
                    c.style = xf == 0 ? 0 : (kFileStyle | xf);
                    const std::string attributes = attributesText(ca, {u"r", u"s"});
                    const qsizetype startEnd = reader.characterOffset();
                    // Looks at the character before the closing bracket. This has to happen before
                    // skipCurrentElement moves the reader on.
                    const bool selfClosing = text.at(startEnd - 2) == u'/';
                    reader.skipCurrentElement();
                    if (selfClosing && attributes.empty())
                        continue;  // a formatted empty cell
                    // The stored text leaves out the start of the tag with r and s, because the
                    // writer produces those itself, and runs through the closing tag.
                    std::string raw = attributes;
                    if (selfClosing) {
                        raw += "/>";
                    } else {
                        const qsizetype endBegin = text.lastIndexOf(u'<', reader.characterOffset() - 1);
                        raw += '>';
                        raw += rawText(startEnd, endBegin);
                        raw += "</c>";
                    }
                    c.kind = Kind::Loaded;
                    // A cheap first test that may also hit ordinary text; the writer checks the
                    // formula tag itself.
                    if (raw.find("shared") != std::string::npos)
                        c.flags = SharedFormula;
                    const quint64 offset = r.text.size();
                    r.text += raw;
                    // The high 32 bits hold the offset in the row's text, the low 32 bits the
                    // length. A cell of 30 bytes stored after 45 others gets 45 << 32 | 30.
                    c.payload = offset << 32 | quint64(raw.size());
                }
            }
        } else {
            reader.skipCurrentElement();
            // The reader now stands past the end tag, so the slice holds the whole element. An
            // unknown one that follows an element of order 7 is filed under 7.
            sections.push_back({known >= 0 ? known : lastOrder, element, rawText(begin, reader.characterOffset())});
        }
    }
    // Malformed XML ends the loops above just as the normal end does, so the error has to be asked
    // for here.
    if (reader.hasError()) {
        loadError = QStringLiteral("%1 已损坏（%2）").arg(part, XmlReadFault(reader));
        return false;
    }
    return true;
}

}  // namespace platform
