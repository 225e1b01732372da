#include "platform/word_template.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/package_parts.h"
#include "platform/xml_edits.h"
#include "platform/zip_package.h"

namespace platform {

namespace {

const QString kNsMain = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kNsMainStrict = QStringLiteral("http://purl.oclc.org/ooxml/wordprocessingml/main");
const QString kRelSettingsTail = QStringLiteral("/settings");
const QString kRelOfficeDocumentTail = QStringLiteral("/officeDocument");
const QString kTypeSettings = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml");
const QString kRelSettings = QStringLiteral(
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings");
// What the main part of a word processing document is typed as: a document
// or a template, with or without macros. Typed otherwise, no reader opens it.
const QStringList kMainTypes = {
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"),
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"),
    QStringLiteral("application/vnd.ms-word.document.macroEnabled.main+xml"),
    QStringLiteral("application/vnd.ms-word.template.macroEnabledTemplate.main+xml"),
};
constexpr int kSpinCount = 100000;
// A form's parts are small: a larger one is a crafted file, refused before it
// costs the memory and time it would take.
constexpr qint64 kMaxTemplatePartBytes = qint64(32) << 20;

// Why `xml` is not a whole XML document we can edit in place, or nothing.
std::optional<QString> XmlFault(const QByteArray& xml) {
    if (std::optional<QString> fault = XmlPartFault(xml))
        return fault;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        return XmlReadFault(reader);
    return std::nullopt;
}

// The text of a part that is rewritten; it is written back in UTF-8, as
// its declaration then says, whatever it was read in.
QString PartText(const QByteArray& xml) { return QString::fromUtf8(XmlPartInUtf8(xml)); }

// Whether the part `name` holds XML, by the name a word processor gives it.
bool XmlPart(const QString& name) {
    return name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive);
}

bool IsMain(QStringView ns) { return ns == kNsMain || ns == kNsMainStrict; }

// `value` as the content of a text element named `tag`: line ends become
// breaks and tabs tab stops, each closing the text element and opening a new one.
QString TextElement(const QString& tag, const QString& prefix, QStringView value) {
    const QString open = QStringLiteral("<%1 xml:space=\"preserve\">").arg(tag);
    const QString close = QStringLiteral("</%1>").arg(tag);
    QString out = open;
    qsizetype run = 0;  // where the text since the last break or tab starts
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\r' && c != u'\n' && c != u'\t')
            continue;
        out += XmlEscaped(value.mid(run, i - run));  // whole runs keep surrogate pairs together
        if (c == u'\t') {
            out += close + QStringLiteral("<%1tab/>").arg(prefix) + open;
        } else {
            if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
            out += close + QStringLiteral("<%1br/>").arg(prefix) + open;
        }
        run = i + 1;
    }
    out += XmlEscaped(value.mid(run));
    return out + close;
}

// The characters of a text element and where the element lies in its part.
struct TextNode {
    qsizetype start, end;  // the whole element, tags included
    QString tag;           // its qualified name
    QString prefix;        // "w:" or empty
    QString text;
};

// Each paragraph of the main text with its text elements, in document order;
// paragraphs of text boxes are left out.
std::vector<std::vector<TextNode>> Paragraphs(const QString& xml) {
    std::vector<std::vector<TextNode>> paragraphs;
    std::vector<size_t> open;  // paragraphs being read, innermost last
    QXmlStreamReader reader(xml);
    qsizetype before = 0;  // where the current token starts
    int textBoxDepth = 0;
    TextNode* node = nullptr;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const qsizetype after = reader.characterOffset();
        if (token == QXmlStreamReader::StartElement && IsMain(reader.namespaceUri())) {
            const QStringView name = reader.name();
            if (name == u"txbxContent") {
                ++textBoxDepth;
            } else if (textBoxDepth == 0 && name == u"p") {
                open.push_back(paragraphs.size());
                paragraphs.emplace_back();
            } else if (textBoxDepth == 0 && name == u"t" && !open.empty()) {
                const QString tag = reader.qualifiedName().toString();
                const QString prefix = reader.prefix().isEmpty() ? QString()
                                                                 : reader.prefix().toString() + QLatin1Char(':');
                paragraphs[open.back()].push_back({before, after, tag, prefix, QString()});
                node = &paragraphs[open.back()].back();
            }
        } else if (token == QXmlStreamReader::Characters && node) {
            node->text += reader.text();
        } else if (token == QXmlStreamReader::EndElement && IsMain(reader.namespaceUri())) {
            const QStringView name = reader.name();
            if (name == u"txbxContent") {
                --textBoxDepth;
            } else if (name == u"t" && node) {
                node->end = after;
                node = nullptr;
            } else if (textBoxDepth == 0 && name == u"p" && !open.empty()) {
                open.pop_back();
            }
        }
        before = after;
    }
    return paragraphs;
}

// Names of the settings that come before the protection entry, in the order
// the settings part must keep.
const QSet<QString>& SettingsBeforeProtection() {
    static const QSet<QString> names = {
        QStringLiteral("writeProtection"),
        QStringLiteral("view"),
        QStringLiteral("zoom"),
        QStringLiteral("removePersonalInformation"),
        QStringLiteral("removeDateAndTime"),
        QStringLiteral("doNotDisplayPageBoundaries"),
        QStringLiteral("displayBackgroundShape"),
        QStringLiteral("printPostScriptOverText"),
        QStringLiteral("printFractionalCharacterWidth"),
        QStringLiteral("printFormsData"),
        QStringLiteral("embedTrueTypeFonts"),
        QStringLiteral("embedSystemFonts"),
        QStringLiteral("saveSubsetFonts"),
        QStringLiteral("saveFormsData"),
        QStringLiteral("mirrorMargins"),
        QStringLiteral("alignBordersAndEdges"),
        QStringLiteral("bordersDoNotSurroundHeader"),
        QStringLiteral("bordersDoNotSurroundFooter"),
        QStringLiteral("gutterAtTop"),
        QStringLiteral("hideSpellingErrors"),
        QStringLiteral("hideGrammaticalErrors"),
        QStringLiteral("activeWritingStyle"),
        QStringLiteral("proofState"),
        QStringLiteral("formsDesign"),
        QStringLiteral("attachedTemplate"),
        QStringLiteral("linkStyles"),
        QStringLiteral("stylePaneFormatFilter"),
        QStringLiteral("stylePaneSortMethod"),
        QStringLiteral("documentType"),
        QStringLiteral("mailMerge"),
        QStringLiteral("revisionView"),
        QStringLiteral("trackRevisions"),
        QStringLiteral("doNotTrackMoves"),
        QStringLiteral("doNotTrackFormatting"),
    };
    return names;
}

}  // namespace

QString DocumentProtectionHash(const QString& password, const QByteArray& salt, int spinCount) {
    QByteArray bytes = salt;
    for (QChar c : password) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha512);
    for (int i = 0; i < spinCount; ++i) {
        const char round[4] = {char(i & 0xFF), char((i >> 8) & 0xFF), char((i >> 16) & 0xFF), char((i >> 24) & 0xFF)};
        hash = QCryptographicHash::hash(hash + QByteArray(round, 4), QCryptographicHash::Sha512);
    }
    return QString::fromLatin1(hash.toBase64());
}

struct WordTemplate::Data {
    std::unique_ptr<ZipReader> source;
    QString documentPart;
    QString documentXml;
    QString settingsPart;                 // empty when the document has none
    std::optional<QString> settingsXml;   // changed settings
    std::map<QString, QByteArray> added;  // parts the template lacked, and parts rewritten for them
};

WordTemplate::WordTemplate() : d(std::make_unique<Data>()) {}
WordTemplate::WordTemplate(WordTemplate&&) noexcept = default;
WordTemplate& WordTemplate::operator=(WordTemplate&&) noexcept = default;
WordTemplate::~WordTemplate() = default;

std::optional<WordTemplate> WordTemplate::open(const QString& path, QString* error) {
    // Every refusal names the template and what is wrong with it.
    auto fail = [&](const QString& reason) -> std::optional<WordTemplate> {
        if (error)
            *error = QStringLiteral("模板文件 %1 无法使用：%2").arg(path, reason);
        return std::nullopt;
    };
    WordTemplate document;
    document.d->source = std::make_unique<ZipReader>(path);
    const ZipReader& zip = *document.d->source;
    if (!zip.isOpen()) {
        switch (zip.fault()) {
        case ZipOpenFault::OfficeBinary:
            return fail(QStringLiteral("不是 .docx 格式的 Word 文档（旧版 .doc 文档须先在 Word 中另存为 .docx）"));
        case ZipOpenFault::NotZip: return fail(QStringLiteral("不是 .docx 格式的 Word 文档"));
        default: return fail(zip.error());
        }
    }
    const auto outside = [&](const QString& part) { return fail(QStringLiteral("%1 指向文档以外的位置").arg(part)); };
    // Every entry is copied into the documents made from it: one outside
    // would be unpacked outside, and a name twice (parts are named without
    // regard to case) cannot be written twice.
    QSet<QString> names;
    for (const QString& entry : zip.entries()) {
        if (!InsidePackage(entry))
            return outside(entry);
        const QString name = entry.toLower();
        if (names.contains(name))
            return fail(QStringLiteral("%1 在文档中出现了不止一次").arg(entry));
        names.insert(name);
    }
    // Every part is read below; together they stay within what a package may take.
    if (const std::optional<QString> tooLarge = PackageSizeFault(zip.archive()))
        return fail(*tooLarge);
    // A document made without its content types is one no reader opens.
    if (!names.contains(QStringLiteral("[content_types].xml")))
        return fail(QStringLiteral("缺少 [Content_Types].xml"));
    QString reason;
    // The parts copied as they are would carry their damage into every
    // document made from the template: each is read whole first, its size
    // and checksum checked, and an XML part must be whole XML.
    for (qsizetype i = 0; i < zip.entries().size(); ++i) {
        const QString& entry = zip.entries()[i];
        if (entry.endsWith(u'/'))
            continue;
        const std::optional<QByteArray> bytes = ReadZipEntry(zip.archive(), i, &reason, kMaxTemplatePartBytes);
        if (!bytes)
            return fail(reason);
        if (XmlPart(entry))
            if (const std::optional<QString> fault = XmlFault(*bytes))
                return fail(QStringLiteral("%1 已损坏（%2）").arg(entry, *fault));
    }
    const std::optional<QByteArray> packageRels = zip.read(QStringLiteral("_rels/.rels"), &reason,
                                                           kMaxTemplatePartBytes);
    if (!packageRels)
        return fail(reason);
    for (const PackageRelationship& r : ParseRelationships(*packageRels).value_or(std::vector<PackageRelationship>()))
        if (r.targetMode != u"External" && r.type.endsWith(kRelOfficeDocumentTail))
            document.d->documentPart = ResolveTarget(QString(), r.target);
    if (document.d->documentPart.isEmpty())
        return fail(QStringLiteral("_rels/.rels 没有指明文档的正文"));
    if (!InsidePackage(document.d->documentPart))
        return outside(document.d->documentPart);
    const std::optional<QByteArray> main = zip.read(document.d->documentPart, &reason, kMaxTemplatePartBytes);
    if (!main)
        return fail(reason);
    // Filling edits the text in place; a broken part would come out broken.
    if (const std::optional<QString> fault = XmlFault(*main))
        return fail(QStringLiteral("正文 %1 不是完整的 XML（%2）").arg(document.d->documentPart, *fault));
    document.d->documentXml = PartText(*main);
    const std::optional<QByteArray> typesXml = zip.read(QStringLiteral("[Content_Types].xml"), &reason,
                                                        kMaxTemplatePartBytes);
    if (!typesXml)
        return fail(reason);
    const std::optional<ContentTypes> types = ParseContentTypes(*typesXml);
    if (!types || !kMainTypes.contains(ContentTypeOf(*types, document.d->documentPart), Qt::CaseInsensitive))
        return fail(
            QStringLiteral("[Content_Types].xml 已损坏（没有标明 %1 是文档的正文）").arg(document.d->documentPart));
    const QString folder = PartFolder(document.d->documentPart);
    const QString relsPart = RelationshipsPartOf(document.d->documentPart);
    if (const std::optional<QByteArray> rels = zip.read(relsPart, nullptr, kMaxTemplatePartBytes))
        for (const PackageRelationship& r : ParseRelationships(*rels).value_or(std::vector<PackageRelationship>()))
            if (r.targetMode != u"External" && r.type.endsWith(kRelSettingsTail))
                document.d->settingsPart = ResolveTarget(folder, r.target);
    // The settings part is written back under its name.
    if (!document.d->settingsPart.isEmpty() && !InsidePackage(document.d->settingsPart))
        return outside(document.d->settingsPart);
    // The settings are edited as XML whatever their part is called; one
    // named as XML was read above.
    if (!document.d->settingsPart.isEmpty() && !XmlPart(document.d->settingsPart))
        if (const std::optional<QByteArray> settings =
                zip.read(document.d->settingsPart, nullptr, kMaxTemplatePartBytes))
            if (const std::optional<QString> fault = XmlFault(*settings))
                return fail(QStringLiteral("%1 已损坏（%2）").arg(document.d->settingsPart, *fault));
    return document;
}

int WordTemplate::replace(const QString& key, const QString& value) { return replace({{key, value}}); }

int WordTemplate::replace(const std::vector<std::pair<QString, QString>>& values) {
    std::map<QString, const QString*> byKey;  // the first value given for a key wins
    for (const auto& [key, value] : values)
        byKey.emplace(key, &value);
    struct Match {
        qsizetype start, length;
        const QString* value;
    };
    std::vector<XmlEdit> edits;
    int replaced = 0;
    for (const std::vector<TextNode>& nodes : Paragraphs(d->documentXml)) {
        QString whole;
        for (const TextNode& n : nodes)
            whole += n.text;
        // Left to right, each "{" up to the next "}" names a key or nothing.
        std::vector<Match> matches;
        for (qsizetype open = whole.indexOf(u'{'); open >= 0;) {
            const qsizetype close = whole.indexOf(u'}', open + 1);
            if (close < 0)
                break;
            const auto it = byKey.find(whole.mid(open + 1, close - open - 1));
            if (it == byKey.end()) {
                open = whole.indexOf(u'{', open + 1);
                continue;
            }
            matches.push_back({open, close - open + 1, it->second});
            open = whole.indexOf(u'{', close + 1);
        }
        if (matches.empty())
            continue;
        replaced += int(matches.size());
        // Each text element keeps what lies outside the matches; the element
        // where a match starts takes the value.
        qsizetype from = 0;
        size_t m = 0;  // the first match not yet behind
        for (const TextNode& n : nodes) {
            const qsizetype to = from + n.text.size();
            QString text;
            bool touched = false;
            for (qsizetype i = from; i < to; ++i) {
                while (m < matches.size() && i >= matches[m].start + matches[m].length)
                    ++m;
                if (m == matches.size() || i < matches[m].start) {
                    text += whole[i];
                    continue;
                }
                touched = true;
                if (i == matches[m].start)
                    text += *matches[m].value;
            }
            if (touched)
                edits.push_back({n.start, n.end - n.start, TextElement(n.tag, n.prefix, text)});
            from = to;
        }
    }
    if (!edits.empty())
        d->documentXml = ApplyXmlEdits(d->documentXml, std::move(edits));
    return replaced;
}

QString WordTemplate::text() const {
    QStringList lines;
    QXmlStreamReader reader(d->documentXml);
    QString line;
    bool inText = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && IsMain(reader.namespaceUri())) {
            if (reader.name() == u"t")
                inText = true;
            else if (reader.name() == u"br")
                line += QLatin1Char('\n');
            else if (reader.name() == u"tab")
                line += QLatin1Char('\t');
        } else if (reader.isEndElement() && IsMain(reader.namespaceUri())) {
            if (reader.name() == u"t") {
                inText = false;
            } else if (reader.name() == u"p") {
                lines << line;
                line.clear();
            }
        } else if (reader.isCharacters() && inText) {
            line += reader.text();
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void WordTemplate::protectReadOnly(const QString& password) {
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    QString xml;
    if (d->settingsXml) {
        xml = *d->settingsXml;
    } else if (!d->settingsPart.isEmpty()) {
        if (const std::optional<QByteArray> bytes = d->source->read(d->settingsPart, nullptr, kMaxTemplatePartBytes))
            xml = PartText(*bytes);
    }
    if (xml.isEmpty()) {
        // A document without settings gets a settings part of its own.
        xml = QStringLiteral(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:settings xmlns:w=\"%1\"/>")
                  .arg(kNsMain);
        if (d->settingsPart.isEmpty())
            addSettingsPart();
    }

    // Where the root's children lie; the old protection entry goes.
    QXmlStreamReader reader(xml);
    qsizetype before = 0, insertAt = -1, rootEnd = -1;
    QString prefix, rootName;
    bool selfClosingRoot = false;
    int depth = 0;
    std::vector<XmlEdit> edits;
    qsizetype protectionStart = -1;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const qsizetype after = reader.characterOffset();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1) {
                prefix = reader.prefix().isEmpty() ? QString() : reader.prefix().toString() + QLatin1Char(':');
                rootName = reader.qualifiedName().toString();
                insertAt = after;
                rootEnd = after;
            } else if (depth == 2 && IsMain(reader.namespaceUri()) && reader.name() == u"documentProtection") {
                protectionStart = before;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 2) {
                if (protectionStart >= 0) {
                    edits.push_back({protectionStart, after - protectionStart, QString()});
                    protectionStart = -1;
                } else if (IsMain(reader.namespaceUri()) &&
                           SettingsBeforeProtection().contains(reader.name().toString())) {
                    insertAt = after;
                }
            } else if (depth == 1) {
                selfClosingRoot = before == rootEnd && after == rootEnd;
            }
            --depth;
        }
        before = after;
    }
    // An unprefixed root has the main namespace as its default; the entry's
    // attributes still need a prefix of their own.
    const QString attribute = prefix.isEmpty() ? QStringLiteral("w:") : prefix;
    const QString declare = prefix.isEmpty() ? QStringLiteral(" xmlns:w=\"%1\"").arg(kNsMain) : QString();
    // Without a password the protection has no hash: anyone may lift it.
    QString protection = QStringLiteral("<%1documentProtection%2 %3edit=\"readOnly\" %3enforcement=\"1\"")
                             .arg(prefix, declare, attribute);
    if (!password.isEmpty())
        protection += QStringLiteral(
                          " %1algorithmName=\"SHA-512\" %1hashValue=\"%2\" %1saltValue=\"%3\" %1spinCount=\"%4\"")
                          .arg(attribute, DocumentProtectionHash(password, salt, kSpinCount),
                               QString::fromLatin1(salt.toBase64()), QString::number(kSpinCount));
    protection += QStringLiteral("/>");
    if (selfClosingRoot) {
        // "<w:settings .../>" opens up to hold the entry.
        const qsizetype slash = xml.lastIndexOf(QLatin1String("/>"), rootEnd);
        edits.push_back(
            {slash, rootEnd - slash, QStringLiteral(">") + protection + QStringLiteral("</") + rootName + u'>'});
    } else if (insertAt >= 0) {
        // Inserted ahead of an old entry that starts at the same place, which
        // then goes.
        edits.insert(edits.begin(), {insertAt, 0, protection});
    }
    d->settingsXml = ApplyXmlEdits(xml, std::move(edits));
}

void WordTemplate::addSettingsPart() {
    d->settingsPart = ResolveTarget(PartFolder(d->documentPart), QStringLiteral("settings.xml"));
    const QString relsPart = RelationshipsPartOf(d->documentPart);
    QString rels = PartText(d->source->read(relsPart, nullptr, kMaxTemplatePartBytes).value_or(QByteArray()));
    if (rels.isEmpty())
        rels = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"></Relationships>");
    // An Id no other relationship of the part has.
    int n = 1;
    while (rels.contains(QStringLiteral("Id=\"rIdSettings%1\"").arg(n)))
        ++n;
    rels.insert(rels.lastIndexOf(QLatin1String("</Relationships>")),
                QStringLiteral("<Relationship Id=\"rIdSettings%1\" Type=\"%2\" Target=\"settings.xml\"/>")
                    .arg(n)
                    .arg(kRelSettings));
    d->added[relsPart.toLower()] = rels.toUtf8();
    QString types = PartText(
        d->source->read(QStringLiteral("[Content_Types].xml"), nullptr, kMaxTemplatePartBytes).value_or(QByteArray()));
    types.insert(types.lastIndexOf(QLatin1String("</Types>")),
                 QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2\"/>")
                     .arg(XmlEscaped(d->settingsPart, true), kTypeSettings));
    d->added[QStringLiteral("[content_types].xml")] = types.toUtf8();
}

bool WordTemplate::saveAs(const QString& path, QString* error) const {
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    std::map<QString, QByteArray> rewritten = d->added;  // part (lower case) → content
    rewritten[d->documentPart.toLower()] = d->documentXml.toUtf8();
    if (d->settingsXml)
        rewritten[d->settingsPart.toLower()] = d->settingsXml->toUtf8();
    // A document that could not be opened again is not written.
    for (const auto& [name, bytes] : rewritten)
        if (bytes.size() > kMaxTemplatePartBytes)
            return fail(
                QStringLiteral("填写后的文档 %1 超过 %2 MB，无法保存").arg(path).arg(kMaxTemplatePartBytes >> 20));
    ZipWriter out(path);
    if (!out.isOpen())
        return fail(out.error());
    const QStringList& entries = d->source->entries();
    bool ok = true;
    for (qsizetype i = 0; ok && i < entries.size(); ++i) {
        const QString& name = entries[i];
        if (const auto it = rewritten.find(name.toLower()); it != rewritten.end()) {
            ok = out.addBuffer(name, it->second);
            rewritten.erase(it);
        } else {
            ok = out.addCopy(d->source->archive(), zip_uint64_t(i));
        }
    }
    for (const auto& [name, bytes] : rewritten)
        if (ok)
            ok = out.addBuffer(name, bytes);
    if (!ok)
        return fail(out.error());
    if (!out.commit())
        return fail(out.error());
    return true;
}

}  // namespace platform
