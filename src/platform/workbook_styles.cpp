/*
 * Converts between the records of a styles part and the CellStyle values used for cells.
 * StylesPart::parse reads number formats, fonts, fills, borders and cell formats into tables and
 * remembers where each list lies in the text; decode turns one format index into a CellStyle.
 * planStyles goes the other way: for the styles in use it reuses or creates records, maps style
 * ids to format indices and inserts the new XML into the original text. New records are numbered
 * after the existing ones, so indices already stored in sheets keep their meaning.
 */
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

#include "platform/workbook_detail.h"

namespace platform {

using namespace workbook_detail;

// ---------------------------------------------------------------------------
// Styles

namespace {

// Colours compare by their ARGB value, whatever colour model made them.
bool sameColor(const QColor& a, const QColor& b) {
    // Two invalid colours count as equal; an invalid one never equals a valid one.
    return a.isValid() == b.isValid() && (!a.isValid() || a.rgba() == b.rgba());
}

// An invalid colour shares key 0 with fully transparent black. A hash may collide like that,
// because operator== settles the matter.
QRgb colorKey(const QColor& c) { return c.isValid() ? c.rgba() : 0u; }

}  // namespace

// Must stay in step with qHash below: styles that are equal here have to hash alike. A field
// compared here but not hashed costs some collisions, while one that is hashed but not compared
// breaks lookups.
bool CellStyle::operator==(const CellStyle& o) const {
    return numberFormat == o.numberFormat && align == o.align && verticalDistributed == o.verticalDistributed &&
           wrap == o.wrap && border == o.border && fontName == o.fontName && fontSize == o.fontSize && bold == o.bold &&
           italic == o.italic && sameColor(color, o.color) && sameColor(fill, o.fill);
}

// Colours go in through colorKey, not as QColor, so that equal ARGB values from different colour
// models hash alike, as sameColor demands.
size_t qHash(const CellStyle& s, size_t seed) {
    return qHashMulti(seed, s.numberFormat, s.align.toInt(), s.verticalDistributed, s.wrap, s.border, s.fontName,
                      s.fontSize, s.bold, s.italic, colorKey(s.color), s.fill.isValid(), colorKey(s.fill));
}

std::optional<double> spreadsheetNumber(QStringView text) {
    // Allows a sign, commas between groups of three digits, a fraction and an exponent. "1,234.5"
    // and ".5" match; "1,23" and "12abc" do not.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:(?:\\d{1,3}(?:,\\d{3})+|\\d+)(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?$"));
    const QStringView trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toString().remove(u',').toDouble(&ok);
    // Text such as "1e999" fits the pattern but overflows a double, and is refused here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace workbook_detail {

// Looks at one axis at a time. An empty result means that the axis has no alignment with a name
// here, and planStyles then omits the attribute.
QString alignmentName(Qt::Alignment align, bool horizontal) {
    if (horizontal) {
        switch (align & Qt::AlignHorizontal_Mask) {
        case Qt::AlignLeft: return QStringLiteral("left");
        case Qt::AlignRight: return QStringLiteral("right");
        case Qt::AlignHCenter: return QStringLiteral("center");
        case Qt::AlignJustify: return QStringLiteral("justify");
        default: return {};
        }
    }
    switch (align & Qt::AlignVertical_Mask) {
    case Qt::AlignTop: return QStringLiteral("top");
    case Qt::AlignVCenter: return QStringLiteral("center");
    case Qt::AlignBottom: return QStringLiteral("bottom");
    default: return {};
    }
}

// The reverse of alignmentName. "centerContinuous" is folded into plain centring, and names not
// listed leave their axis unset; decode handles a vertical "distributed" by itself.
Qt::Alignment alignmentFlags(QStringView horizontal, QStringView vertical) {
    Qt::Alignment a;
    if (horizontal == u"left")
        a |= Qt::AlignLeft;
    else if (horizontal == u"right")
        a |= Qt::AlignRight;
    else if (horizontal == u"center" || horizontal == u"centerContinuous")
        a |= Qt::AlignHCenter;
    else if (horizontal == u"justify")
        a |= Qt::AlignJustify;
    if (vertical == u"top")
        a |= Qt::AlignTop;
    else if (vertical == u"center")
        a |= Qt::AlignVCenter;
    else if (vertical == u"bottom")
        a |= Qt::AlignBottom;
    return a;
}

// In this format the bare element already means true, so a missing val counts as set, while
// val="0" switches the property off.
bool flagValue(const QXmlStreamAttributes& a) {
    const QStringView v = a.value(QLatin1String("val"));
    return v.isEmpty() || v == u"1" || v == u"true";
}

// The sequence in which the format wants the children of styleSheet. parse uses it to recognise
// lists, planStyles to place a missing one.
const QStringList& styleListOrder() {
    static const QStringList order = {"numFmts",    "fonts", "fills",       "borders", "cellStyleXfs", "cellXfs",
                                      "cellStyles", "dxfs",  "tableStyles", "colors",  "extLst"};
    return order;
}

// Expects a fresh object, since the tables are appended to and not cleared. Returns false on
// malformed XML, with the message in error unless that is null.
bool StylesPart::parse(const QByteArray& bytes, QString* error) {
    // Kept in the object because the recorded spans are positions in this very string.
    text = QString::fromUtf8(bytes);
    QXmlStreamReader reader(text);
    QString list;  // the list being read
    // Null while directly below styleSheet, otherwise the list whose children are being read.
    ElementSpan* span = nullptr;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringView name = reader.name();
            const auto a = reader.attributes();
            if (name == u"styleSheet") {
                // Stored with its colon, so it can be put straight in front of an element name.
                rootPrefix = reader.prefix().isEmpty() ? QString() : reader.prefix().toString() + u':';
                continue;
            }
            if (span == nullptr) {
                list = name.toString();
                span = &lists[list];
                markStart(*span, text, reader);
                // An element outside the known lists is skipped whole. Its end tag is consumed by
                // that, so the span has to be closed here and not in the branch for end tags.
                if (list != u"numFmts" && list != u"fonts" && list != u"borders" && list != u"cellXfs" &&
                    !styleListOrder().contains(list)) {
                    reader.skipCurrentElement();
                    markEnd(*span, text, reader);
                    span = nullptr;
                }
                continue;
            }
            if (list == u"numFmts" && name == u"numFmt") {
                ++span->children;
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                formatCodes[id] = a.value(QLatin1String("formatCode")).toString();
                // planStyles numbers new formats from one above this, so they cannot clash with
                // ids of the file.
                maxFormatId = std::max(maxFormatId, id);
                reader.skipCurrentElement();
            } else if (list == u"fonts" && name == u"font") {
                ++span->children;
                FontInfo font;
                while (reader.readNextStartElement()) {
                    const QStringView child = reader.name();
                    const auto fa = reader.attributes();
                    if (child == u"name")
                        font.name = fa.value(QLatin1String("val")).toString();
                    else if (child == u"sz")
                        font.size = fa.value(QLatin1String("val")).toDouble();
                    else if (child == u"b")
                        font.bold = flagValue(fa);
                    else if (child == u"i")
                        font.italic = flagValue(fa);
                    else if (child == u"color" && fa.hasAttribute(QLatin1String("rgb"))) {
                        font.hasColor = true;
                        font.color = fa.value(QLatin1String("rgb")).toUInt(nullptr, 16);
                    }
                    reader.skipCurrentElement();
                }
                fonts.push_back(font);
            } else if (list == u"borders" && name == u"border") {
                ++span->children;
                int thinSides = 0;
                while (reader.readNextStartElement()) {
                    const QStringView side = reader.name();
                    if ((side == u"left" || side == u"right" || side == u"top" || side == u"bottom") &&
                        reader.attributes().value(QLatin1String("style")) == u"thin")
                        ++thinSides;
                    reader.skipCurrentElement();
                }
                // Counts as a thin box when the four sides are all thin. An entry is added for
                // other borders too, so that borderId can be used as the index.
                thinBorders.push_back(thinSides == 4);
            } else if (list == u"fills" && name == u"fill") {
                ++span->children;
                // Stays invalid for patterns, gradients and colours not given as rgb. It is pushed
                // all the same, which keeps the table in step with fillId.
                QColor solid;
                while (reader.readNextStartElement()) {
                    if (reader.name() == u"patternFill" &&
                        reader.attributes().value(QLatin1String("patternType")) == u"solid") {
                        while (reader.readNextStartElement()) {
                            const auto fa = reader.attributes();
                            if (reader.name() == u"fgColor" && fa.hasAttribute(QLatin1String("rgb")))
                                solid = QColor::fromRgba(fa.value(QLatin1String("rgb")).toUInt(nullptr, 16));
                            reader.skipCurrentElement();
                        }
                    } else {
                        reader.skipCurrentElement();
                    }
                }
                solidFills.push_back(solid);
            } else if (list == u"cellXfs" && name == u"xf") {
                // The position in xfs is the number that a cell's s attribute refers to.
                ++span->children;
                CellFormat xf;
                xf.numFmt = a.value(QLatin1String("numFmtId")).toInt();
                xf.font = a.value(QLatin1String("fontId")).toInt();
                xf.fill = a.value(QLatin1String("fillId")).toInt();
                xf.border = a.value(QLatin1String("borderId")).toInt();
                xf.cellStyle = a.value(QLatin1String("xfId")).toInt();
                while (reader.readNextStartElement()) {
                    if (reader.name() == u"alignment") {
                        const auto aa = reader.attributes();
                        xf.horizontal = aa.value(QLatin1String("horizontal")).toString();
                        xf.vertical = aa.value(QLatin1String("vertical")).toString();
                        xf.wrap = aa.value(QLatin1String("wrapText")) == u"1" ||
                                  aa.value(QLatin1String("wrapText")) == u"true";
                        // Alignment attributes without a field of their own are kept as text, so
                        // planStyles can write them back.
                        xf.alignmentRest = QString::fromStdString(
                            attributesText(aa, {u"horizontal", u"vertical", u"wrapText"}));
                    } else if (reader.name() == u"protection") {
                        xf.protection = QString::fromStdString(attributesText(reader.attributes(), {}));
                    }
                    reader.skipCurrentElement();
                }
                xfs.push_back(xf);
            } else {
                ++span->children;
                reader.skipCurrentElement();
            }
        } else if (reader.isEndElement()) {
            // The branches for children read through to the child's own end tag, so an end tag
            // that arrives here with span set belongs to the list. A new branch must do the same,
            // or the list would be closed too early.
            if (span != nullptr) {
                markEnd(*span, text, reader);
                span = nullptr;
            } else if (reader.name() == u"styleSheet") {
                // The start of the root's end tag, which is the fallback place for inserting a
                // missing list.
                rootEndBegin = text.lastIndexOf(u'<', reader.characterOffset() - 1);
            }
        }
    }
    if (reader.hasError()) {
        if (error)
            *error = XmlReadFault(reader);
        return false;
    }
    // decode and planStyles take the first font as the base and call front() on the table, so it
    // must not be empty.
    if (fonts.empty())
        fonts.push_back(FontInfo{QStringLiteral("Calibri"), 11});
    return true;
}

// Turns a format index into a style. An index beyond the table gives the default style, and font,
// fill or border numbers out of range are ignored.
CellStyle StylesPart::decode(quint32 index) const {
    CellStyle style;
    if (index >= xfs.size())
        return style;
    const CellFormat& xf = xfs[index];
    // Format 0 is the general one and leaves numberFormat unset. For other ids a code from the
    // file takes precedence over the built-in one.
    if (xf.numFmt != 0) {
        if (const auto it = formatCodes.find(xf.numFmt); it != formatCodes.end()) {
            style.numberFormat = it->second;
        } else {
            for (const auto& [id, code] : builtinFormats())
                if (id == xf.numFmt)
                    style.numberFormat = code;
        }
    }
    if (xf.font >= 0 && size_t(xf.font) < fonts.size()) {
        const FontInfo& font = fonts[size_t(xf.font)];
        const FontInfo& base = fonts.front();
        // Just the differences from the base font are recorded. With a base size of 11, a font of
        // size 14 sets fontSize, while one of size 11 leaves it unset.
        if (font.name != base.name)
            style.fontName = font.name;
        if (font.size != base.size)
            style.fontSize = font.size;
        style.bold = font.bold;
        style.italic = font.italic;
        if (font.hasColor)
            style.color = QColor::fromRgba(font.color);
    }
    style.border = xf.border >= 0 && size_t(xf.border) < thinBorders.size() && thinBorders[size_t(xf.border)];
    if (xf.fill >= 0 && size_t(xf.fill) < solidFills.size())
        style.fill = solidFills[size_t(xf.fill)];
    style.align = alignmentFlags(xf.horizontal, xf.vertical);
    // Has a flag of its own because alignmentFlags does not translate this value.
    style.verticalDistributed = xf.vertical == u"distributed";
    style.wrap = xf.wrap;
    return style;
}

// Works out the format index for the registry's used styles and the new text of the part. The font
// table must not be empty, and used needs an entry for each id in the registry. If an existing
// part needs no new format, plan.xml stays empty.
StylePlan planStyles(const StylesPart& part, const StyleRegistry& registry, const std::vector<bool>& used,
                     bool partExisted) {
    StylePlan plan;
    // Unused styles and those equal to the default format keep this 0.
    plan.xfOf.assign(registry.size(), 0);
    const FontInfo base = part.fonts.front();

    std::map<QString, int> formatIds;  // code → id, existing custom formats first
    // emplace keeps the first id it meets when two ids in the file share the same code.
    for (const auto& [id, code] : part.formatCodes)
        formatIds.emplace(code, id);
    int nextFormat = part.maxFormatId + 1;
    QString newFormats, newFonts, newXfs;
    int formatsAdded = 0;
    std::vector<FontInfo> fonts;
    std::vector<CellFormat> xfs;
    // -1 until a style needs the thin border; after that the one new record is shared.
    int thinBorder = -1;
    // The list must begin with the "none" and "gray125" fills, whatever we add.
    const int fillsBefore = part.lists.count("fills") ? part.lists.at("fills").children : 0;
    // A file without fills gets two defaults, one with a single fill gets one, and one with two or
    // more gets none.
    const int defaultFills = std::max(0, 2 - fillsBefore);
    std::vector<QRgb> fills;

    auto el = [](const QString& prefix, const char* name) { return prefix + QLatin1String(name); };
    // New children take the prefix of the list they join; a list that is not in the file takes the
    // root's.
    const QString fp = part.lists.count("fonts") ? part.lists.at("fonts").prefix : part.rootPrefix;
    const QString np = part.lists.count("numFmts") ? part.lists.at("numFmts").prefix : part.rootPrefix;
    const QString bp = part.lists.count("borders") ? part.lists.at("borders").prefix : part.rootPrefix;
    const QString xp = part.lists.count("cellXfs") ? part.lists.at("cellXfs").prefix : part.rootPrefix;

    // Starts at 1 because id 0 is the default style and stays at format 0.
    for (quint32 id = 1; id < registry.size(); ++id) {
        if (!used[id])
            continue;
        const CellStyle& s = registry.at(id);
        // What the style does not change of the file's format it came from stays.
        const int b = registry.base(id);
        // Null when the style has no base in the file or the base number lies outside the table.
        const CellFormat* was = b >= 0 && size_t(b) < part.xfs.size() ? &part.xfs[size_t(b)] : nullptr;
        const CellStyle old = was ? part.decode(quint32(b)) : CellStyle{};
        CellFormat xf;
        // The same idea recurs for font, fill and border below: a part that equals the base's
        // decoded value keeps the base's own index. That preserves things CellStyle cannot
        // express, such as a theme colour or a patterned fill.
        if (was && s.numberFormat == old.numberFormat) {
            xf.numFmt = was->numFmt;
        } else {
            xf.numFmt = builtinFormatId(s.numberFormat);
            // A negative id means that the code is not built in.
            if (xf.numFmt < 0) {
                // emplace returns the existing entry if the code is known. With a highest id of
                // 170, the first new code gets 171, and a second style with that code gets 171
                // again without using up 172.
                auto [it, added] = formatIds.emplace(s.numberFormat, nextFormat);
                if (added) {
                    ++nextFormat;
                    ++formatsAdded;
                    newFormats += QStringLiteral("<%1 numFmtId=\"%2\" formatCode=\"%3\"/>")
                                      .arg(el(np, "numFmt"))
                                      .arg(it->second)
                                      .arg(escapeAttribute(s.numberFormat));
                }
                xf.numFmt = it->second;
            }
        }
        const bool sameFont = s.fontName == old.fontName && s.fontSize == old.fontSize && s.bold == old.bold &&
                              s.italic == old.italic && s.color == old.color;
        // The record is completed with the base font's name and size, because the style leaves
        // them unset where they do not differ.
        FontInfo font{s.fontName.isEmpty() ? base.name : s.fontName,
                      s.fontSize > 0 ? s.fontSize : base.size,
                      s.bold,
                      s.italic,
                      s.color.isValid(),
                      s.color.isValid() ? s.color.rgba() : 0};
        if (was && sameFont) {
            // A font that equals the plain base font needs no record, and xf.font keeps its
            // default.
            xf.font = was->font;
        } else if (!(font.name == base.name && font.size == base.size && !font.bold && !font.italic &&
                     !font.hasColor)) {
            // Equal fonts among the new ones share a record, so XML is added just for the first of
            // them.
            auto it = std::find(fonts.begin(), fonts.end(), font);
            if (it == fonts.end()) {
                fonts.push_back(font);
                it = std::prev(fonts.end());
                QString xml = QStringLiteral("<%1>").arg(el(fp, "font"));
                if (font.bold)
                    xml += QStringLiteral("<%1/>").arg(el(fp, "b"));
                if (font.italic)
                    xml += QStringLiteral("<%1/>").arg(el(fp, "i"));
                xml += QStringLiteral("<%1 val=\"%2\"/>").arg(el(fp, "sz"), numberText(font.size));
                // The colour is written as eight hex digits, alpha first. Padding with zeros keeps
                // that length when the alpha is small: 0x0A112233 becomes 0A112233.
                if (font.hasColor)
                    xml += QStringLiteral("<%1 rgb=\"%2\"/>")
                               .arg(el(fp, "color"),
                                    QStringLiteral("%1").arg(font.color, 8, 16, QLatin1Char('0')).toUpper());
                xml += QStringLiteral("<%1 val=\"%2\"/></%3>")
                           .arg(el(fp, "name"), escapeAttribute(font.name), el(fp, "font"));
                newFonts += xml;
            }
            // New fonts come after those of the file: with 4 there, the second new one gets index
            // 5.
            xf.font = int(part.fonts.size() + size_t(it - fonts.begin()));
        }
        if (was && sameColor(s.fill, old.fill)) {
            xf.fill = was->fill;
        } else if (s.fill.isValid()) {
            auto it = std::find(fills.begin(), fills.end(), s.fill.rgba());
            if (it == fills.end()) {
                fills.push_back(s.fill.rgba());
                it = std::prev(fills.end());
            }
            // Default fills that still have to be added come first. In a file without fills the
            // first new colour gets 0 + 2 + 0 = 2; with 5 fills present the second gets 5 + 0 + 1
            // = 6.
            xf.fill = fillsBefore + defaultFills + int(it - fills.begin());
        }
        if (was && s.border == old.border) {
            xf.border = was->border;
        } else if (s.border) {
            // There is at most one new border, so its index is simply the number of borders in the
            // file.
            if (thinBorder < 0)
                thinBorder = int(part.thinBorders.size());
            xf.border = thinBorder;
        }
        xf.horizontal = alignmentName(s.align, true);
        // distributed has no Qt alignment flag of its own here, so it overrides the vertical name.
        xf.vertical = s.verticalDistributed ? QStringLiteral("distributed") : alignmentName(s.align, false);
        xf.wrap = s.wrap;
        // Carries over the link to the named style, the remaining alignment attributes and the
        // protection, none of which CellStyle holds.
        if (was) {
            xf.cellStyle = was->cellStyle;
            xf.alignmentRest = was->alignmentRest;
            xf.protection = was->protection;
        }
        if (xf == CellFormat{})
            continue;  // the same as the default format
        // Different style ids can end in the same record, for instance when they differ just in a
        // way the format does not show; they then share one index.
        auto it = std::find(xfs.begin(), xfs.end(), xf);
        if (it == xfs.end()) {
            xfs.push_back(xf);
            it = std::prev(xfs.end());
            QString xml = QStringLiteral("<%1 numFmtId=\"%2\" fontId=\"%3\" fillId=\"%4\" borderId=\"%5\" xfId=\"%6\"")
                              .arg(el(xp, "xf"))
                              .arg(xf.numFmt)
                              .arg(xf.font)
                              .arg(xf.fill)
                              .arg(xf.border)
                              .arg(xf.cellStyle);
            // The apply attributes mark which parts of this format deviate from index 0 or from an
            // empty setting.
            if (xf.numFmt != 0)
                xml += QLatin1String(" applyNumberFormat=\"1\"");
            if (xf.font != 0)
                xml += QLatin1String(" applyFont=\"1\"");
            if (xf.fill != 0)
                xml += QLatin1String(" applyFill=\"1\"");
            if (xf.border != 0)
                xml += QLatin1String(" applyBorder=\"1\"");
            const bool aligned = !xf.horizontal.isEmpty() || !xf.vertical.isEmpty() || xf.wrap ||
                                 !xf.alignmentRest.isEmpty();
            if (aligned)
                xml += QLatin1String(" applyAlignment=\"1\"");
            if (!xf.protection.isEmpty())
                xml += QLatin1String(" applyProtection=\"1\"");
            // Without alignment and protection the record has no children and is closed at once.
            if (aligned || !xf.protection.isEmpty()) {
                xml += u'>';
                if (aligned) {
                    xml += u'<' + el(xp, "alignment");
                    if (!xf.horizontal.isEmpty())
                        xml += QStringLiteral(" horizontal=\"%1\"").arg(xf.horizontal);
                    if (!xf.vertical.isEmpty())
                        xml += QStringLiteral(" vertical=\"%1\"").arg(xf.vertical);
                    if (xf.wrap)
                        xml += QLatin1String(" wrapText=\"1\"");
                    // Appended without a separator, so the kept text must bring its own leading
                    // space, as the protection text must below.
                    xml += xf.alignmentRest + QLatin1String("/>");
                }
                if (!xf.protection.isEmpty())
                    xml += u'<' + el(xp, "protection") + xf.protection + QLatin1String("/>");
                xml += QStringLiteral("</%1>").arg(el(xp, "xf"));
            } else {
                xml += QLatin1String("/>");
            }
            newXfs += xml;
        }
        // With 10 formats in the file, the third new one gets 12, which is the value the sheet
        // writer puts into the s attribute.
        plan.xfOf[id] = quint32(part.xfs.size() + size_t(it - xfs.begin()));
    }

    // Fonts, fills, borders and number formats are added just for the sake of a new format, so
    // without one the other lists have not grown either. A part that did not exist goes on,
    // because its text must be written in any case.
    if (xfs.empty() && partExisted)
        return plan;

    QString border;
    // Builds the single box border, with four thin sides and an empty diagonal.
    if (thinBorder >= 0) {
        border = QStringLiteral("<%1>").arg(el(bp, "border"));
        for (const char* side : {"left", "right", "top", "bottom"})
            border += QStringLiteral("<%1 style=\"thin\"><%2 indexed=\"64\"/></%1>").arg(el(bp, side), el(bp, "color"));
        border += QStringLiteral("<%1/></%2>").arg(el(bp, "diagonal"), el(bp, "border"));
    }

    QString fill;
    if (!fills.empty()) {
        const QString fillp = part.lists.count("fills") ? part.lists.at("fills").prefix : part.rootPrefix;
        const char* defaults[2] = {"none", "gray125"};
        // Starts at the number of fills present, so a file with one fill gets just the second
        // default.
        for (int i = fillsBefore; i < 2; ++i)
            fill += QStringLiteral("<%1><%2 patternType=\"%3\"/></%1>")
                        .arg(el(fillp, "fill"), el(fillp, "patternFill"), QLatin1String(defaults[i]));
        // Follows the order of the fills vector, on which the indices given out above depend.
        for (const QRgb rgb : fills)
            fill += QStringLiteral("<%1><%2 patternType=\"solid\"><%3 rgb=\"%4\"/><%5 indexed=\"64\"/></%2></%1>")
                        .arg(el(fillp, "fill"), el(fillp, "patternFill"), el(fillp, "fgColor"),
                             QStringLiteral("%1").arg(rgb, 8, 16, QLatin1Char('0')).toUpper(), el(fillp, "bgColor"));
    }

    // Where a missing list goes: before the first list after it that exists.
    auto before = [&](const QString& name) {
        // For missing borders the search begins at cellStyleXfs, then tries cellXfs and so on. If
        // none of the later lists is present, the new one goes right before the root's end tag.
        const QStringList& order = styleListOrder();
        for (qsizetype i = order.indexOf(name) + 1; i < order.size(); ++i)
            if (const auto it = part.lists.find(order[i]); it != part.lists.end() && it->second.present)
                return it->second.startBegin;
        return part.rootEndBegin;
    };
    // A list that is not in the file gives a default span, so appendChildren can be called the
    // same way for both cases.
    auto span = [&](const char* name) {
        const auto it = part.lists.find(QString::fromLatin1(name));
        return it == part.lists.end() ? ElementSpan{} : it->second;
    };
    // The positions refer to the unchanged text, so the edits are collected first and applied
    // together. Applying them one by one would shift the positions of those still to come.
    std::vector<Edit> edits;
    appendChildren(edits, part.text, span("numFmts"), QStringLiteral("numFmts"), newFormats, formatsAdded,
                   part.rootPrefix, before(QStringLiteral("numFmts")));
    appendChildren(edits, part.text, span("fonts"), QStringLiteral("fonts"), newFonts, int(fonts.size()),
                   part.rootPrefix, before(QStringLiteral("fonts")));
    appendChildren(edits, part.text, span("fills"), QStringLiteral("fills"), fill,
                   fills.empty() ? 0 : defaultFills + int(fills.size()), part.rootPrefix,
                   before(QStringLiteral("fills")));
    appendChildren(edits, part.text, span("borders"), QStringLiteral("borders"), border, thinBorder >= 0 ? 1 : 0,
                   part.rootPrefix, before(QStringLiteral("borders")));
    appendChildren(edits, part.text, span("cellXfs"), QStringLiteral("cellXfs"), newXfs, int(xfs.size()),
                   part.rootPrefix, before(QStringLiteral("cellXfs")));
    plan.xml = applyEdits(part.text, std::move(edits)).toUtf8();
    return plan;
}

}  // namespace workbook_detail

}  // namespace platform
