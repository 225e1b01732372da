/*
 * Builds zip archives as raw bytes, so that the records can say something other than the data
 * hold, and makes altered copies of existing packages. Entries are deflated and checksummed first;
 * putEntries then lays local headers and data into one buffer and directory records into another,
 * and writeZipFile joins the two and adds the end records. Offsets are counted from the start of
 * the body, so the body has to stand first in the file. The damaged copy changes a byte in place,
 * while the UTF-16 copy goes through the package reader and writer.
 */
#include "support/crafted_zip.h"

#include <zlib.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>

#include "platform/zip_package.h"

namespace testsupport {

namespace {

// Deflated with a full flush, so that pieces can be laid end to end.
QByteArray deflatePiece(const QByteArray& bytes, bool last) {
    z_stream z{};
    // Window bits of -15 ask zlib for a raw stream, without the zlib header and checksum, which is
    // the form a zip entry holds.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // deflateBound is a promise for a Z_FINISH call only; a full flush may add a few bytes, and
    // the 64 spare ones take them, so that one deflate call is enough either way.
    QByteArray out(qsizetype(deflateBound(&z, uLong(bytes.size())) + 64), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    // A full flush ends on a byte boundary and forgets what came before, so the next piece refers
    // to nothing in this one. Only Z_FINISH writes the block that ends the stream.
    deflate(&z, last ? Z_FINISH : Z_FULL_FLUSH);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

quint32 crcOf(const QByteArray& bytes) {
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

// Lowest byte first, as zip stores its numbers: 0x0102 is written as 02 01. Bits above the
// sixteenth are dropped.
void put16(QByteArray& out, quint64 v) {
    for (int i = 0; i < 2; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}
void put32(QByteArray& out, quint64 v) {
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}
void put64(QByteArray& out, quint64 v) {
    for (int i = 0; i < 8; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

// Reads what the put functions write, from the highest byte down: 02 01 gives 0x01 first, then
// 0x01 << 8 | 0x02 = 0x0102. All `bytes` bytes from `at` on must lie inside `in`.
quint64 get(const QByteArray& in, qsizetype at, int bytes) {
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | quint8(in.at(at + i));
    return v;
}

}  // namespace

CraftedEntry craftedEntry(const QByteArray& bytes) {
    return {deflatePiece(bytes, true), crcOf(bytes), quint64(bytes.size()),
            quint64(bytes.size()),     QString(),    std::nullopt};
}

// One mebibyte of spaces is deflated once and that piece appended as often as it fits, so the
// inflated content is not held in memory as a whole. For 2,500,000 blanks the loop runs twice and
// the remaining 402,848 spaces are deflated together with the tail.
CraftedEntry inflatingEntry(const QByteArray& head, quint64 blanks, const QByteArray& tail) {
    const QByteArray mebibyte(1 << 20, ' ');
    const QByteArray blankPiece = deflatePiece(mebibyte, false);
    const quint32 blankCrc = crcOf(mebibyte);
    CraftedEntry e;
    e.deflated = deflatePiece(head, false);
    e.crc = crcOf(head);
    for (quint64 n = 0; n < blanks / mebibyte.size(); ++n) {
        e.deflated += blankPiece;
        // The checksum of two parts laid end to end follows from their two checksums and the
        // length of the second, so parts must be combined in the order in which they are appended.
        e.crc = quint32(crc32_combine(e.crc, blankCrc, z_off_t(mebibyte.size())));
    }
    const QByteArray rest = QByteArray(qsizetype(blanks % mebibyte.size()), ' ') + tail;
    // Written even when `rest` is empty, since this piece alone ends the stream.
    e.deflated += deflatePiece(rest, true);
    e.crc = quint32(crc32_combine(e.crc, crcOf(rest), z_off_t(rest.size())));
    e.size = e.claimedSize = quint64(head.size()) + blanks + quint64(tail.size());
    return e;
}

// The parts refer to one another by name: the package's relationship leads to xl/workbook.xml,
// whose rId1 leads to the sheet, and the content types list both. Renaming a part means changing
// each of these places. The cell holds its text inline, so the workbook needs no table of shared
// strings.
std::map<QString, CraftedEntry> craftedWorkbook() {
    const QByteArray ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray pkg = "http://schemas.openxmlformats.org/package/2006/";
    return {
        {"[Content_Types].xml",
         craftedEntry(
             "<Types xmlns=\"" + pkg +
             "content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
             "</Types>")},
        {"_rels/.rels",
         craftedEntry("<Relationships xmlns=\"" + pkg + "relationships\"><Relationship Id=\"rId1\" Type=\"" + rel +
                      "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>")},
        {"xl/workbook.xml",
         craftedEntry("<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel +
                      "\"><sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")},
        {"xl/_rels/workbook.xml.rels",
         craftedEntry("<Relationships xmlns=\"" + pkg + "relationships\"><Relationship Id=\"rId1\" Type=\"" + rel +
                      "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>")},
        {"xl/worksheets/sheet1.xml",
         craftedEntry("<worksheet xmlns=\"" + ns + "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" +
                      QByteArray("旧") + "</t></is></c></row></sheetData></worksheet>")},
    };
}

bool writeCraftedZip(const QString& path, const std::map<QString, CraftedEntry>& entries) {
    // Entries go out in the map's order of names, so an entry with `dataOf` must sort after the
    // one it names.
    return writeCraftedZip(path, std::vector<std::pair<QString, CraftedEntry>>(entries.begin(), entries.end()));
}

namespace {

// A local header (with `localExtra` as the length of its extra field, whose
// bytes are whatever follows the name) or a directory record pointing at `offset`.
void putHeader(QByteArray& out, bool central, const QString& name, const CraftedEntry& e, quint64 offset,
               quint64 localExtra = 0) {
    const QByteArray utf8 = name.toUtf8();
    // One value at the limit moves all of them into the extra field. 0xFFFFFFFF itself counts as
    // too large, because in the plain field it is the mark that the real value stands in the extra
    // field.
    const bool zip64 = e.claimedSize >= 0xFFFFFFFFu || offset >= 0xFFFFFFFFu;
    QByteArray extra;
    if (zip64) {
        put16(extra, 1);
        // The length of the 8-byte values that follow: three in a directory record, 24 bytes, and
        // two in a local header, which has no offset, 16 bytes. Their order is fixed by the
        // format.
        put16(extra, central ? 24 : 16);
        put64(extra, e.claimedSize);
        put64(extra, quint64(e.deflated.size()));
        if (central)
            put64(extra, offset);
    }
    put32(out, central ? 0x02014b50 : 0x04034b50);
    if (central)
        put16(out, zip64 ? 45 : 20);  // made by
    put16(out, zip64 ? 45 : 20);      // needed
    put16(out, 0);                    // flags
    put16(out, 8);                    // deflated
    put16(out, 0);                    // time
    put16(out, 0x21);                 // 1980-01-01
    put32(out, e.crc);
    put32(out, zip64 ? 0xFFFFFFFFu : quint64(e.deflated.size()));
    put32(out, zip64 ? 0xFFFFFFFFu : e.claimedSize);
    put16(out, quint64(utf8.size()));
    // put16 keeps sixteen bits, so the two lengths together must stay below 65,536.
    put16(out, quint64(extra.size()) + localExtra);
    if (central) {
        put16(out, 0);  // comment
        put16(out, 0);  // disk
        put16(out, 0);  // internal attributes
        put32(out, 0);  // external attributes
        put32(out, zip64 ? 0xFFFFFFFFu : offset);
    }
    out += utf8 + extra;
}

// The entries' local headers and data, and their directory records.
void putEntries(QByteArray& body, QByteArray& directory, const std::vector<std::pair<QString, CraftedEntry>>& entries) {
    std::map<QString, quint64> offsets;  // the first of each name
    for (const auto& [name, e] : entries) {
        const bool own = e.dataOf.isEmpty() && !e.recordedOffset;
        // A recorded offset is taken as it stands, and an entry with its own data begins where the
        // body ends now. Otherwise the entry shares the place of `dataOf`, which must have come
        // earlier in the list, as at() throws for a name it does not know.
        const quint64 offset = e.recordedOffset ? *e.recordedOffset : own ? quint64(body.size()) : offsets.at(e.dataOf);
        offsets.emplace(name, offset);
        if (own) {
            putHeader(body, false, name, e, offset);
            body += e.deflated;
        }
        // The directory record is written in each case, also for an entry that put nothing into
        // the body.
        putHeader(directory, true, name, e, offset);
    }
}

bool writeZipFile(const QString& path, const QByteArray& body, const QByteArray& directory, quint64 count,
                  const CraftedEnd& end) {
    const quint64 directoryOffset = end.directoryOffset.value_or(quint64(body.size()));
    QByteArray tail;
    if (end.zip64) {
        // The Zip64 end record comes straight after the directory, and the locator below has to
        // give this place.
        const quint64 at = quint64(body.size() + directory.size());
        put32(tail, 0x06064b50);
        // The fields counted are 2 + 2 + 4 + 4 + 4 × 8 = 44 bytes.
        put64(tail, 44);  // what follows this field
        put16(tail, 45);
        put16(tail, 45);
        put32(tail, 0);
        put32(tail, 0);
        put64(tail, count);
        put64(tail, count);
        put64(tail, quint64(directory.size()));
        put64(tail, directoryOffset);
        put32(tail, 0x07064b50);  // the locator
        put32(tail, 0);
        put64(tail, at);
        put32(tail, 1);
    }
    put32(tail, 0x06054b50);
    put16(tail, 0);
    put16(tail, 0);
    // With Zip64 the plain fields hold only the marks that send a reader to the record above.
    put16(tail, end.zip64 ? 0xFFFF : count);
    put16(tail, end.zip64 ? 0xFFFF : count);
    put32(tail, end.zip64 ? 0xFFFFFFFFu : quint64(directory.size()));
    put32(tail, end.zip64 ? 0xFFFFFFFFu : directoryOffset);
    put16(tail, 0);
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(body + directory + tail + end.trailing) > 0;
}

}  // namespace

bool writeCraftedZip(const QString& path, const std::vector<std::pair<QString, CraftedEntry>>& entries,
                     const CraftedEnd& end) {
    QByteArray body, directory;
    putEntries(body, directory, entries);
    return writeZipFile(path, body, directory, entries.size(), end);
}

bool writeCraftedZipBehindHeaders(const QString& path, const std::vector<std::pair<QString, CraftedEntry>>& entries,
                                  const QStringList& names, const CraftedEntry& shared) {
    QByteArray body, directory;
    putEntries(body, directory, entries);
    quint64 headers = 0;
    // A local header takes 30 bytes and its name, so the place of the shared data is known before
    // a header is written. This holds only while putHeader adds no Zip64 field, so the claimed
    // size and the offsets must stay below 0xFFFFFFFF.
    for (const QString& name : names)
        headers += 30 + quint64(name.toUtf8().size());
    const quint64 data = quint64(body.size()) + headers;
    for (const QString& name : names) {
        const quint64 offset = quint64(body.size());
        // The extra field reaches from the end of this name to the shared data. With an empty body
        // and two names of 5 bytes the headers lie at 0 and 35 and the data at 70: the first gets
        // 70 - 0 - 30 - 5 = 35 bytes, just the second header, and the last gets none.
        putHeader(body, false, name, shared, offset, data - offset - 30 - quint64(name.toUtf8().size()));
        putHeader(directory, true, name, shared, offset);
    }
    body += shared.deflated;
    return writeZipFile(path, body, directory, entries.size() + quint64(names.size()), CraftedEnd());
}

bool writeDamagedCopy(const QString& source, const QString& target, const QString& part) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = in.readAll();
    // The central directory says where each part's local header is.
    const qsizetype end = bytes.lastIndexOf(QByteArray::fromHex("504b0506"));
    // An end record takes at least 22 bytes, so a signature nearer to the end of the file than
    // that is not one.
    if (end < 0 || end + 22 > bytes.size())
        return false;
    const quint64 count = get(bytes, end + 10, 2);
    // Only the plain fields are read, so the source must be a package whose counts, sizes and
    // offsets fit into them.
    qsizetype at = qsizetype(get(bytes, end + 16, 4));
    for (quint64 i = 0; i < count && at + 46 <= bytes.size(); ++i) {
        const quint64 compressed = get(bytes, at + 20, 4);
        const qsizetype nameLength = qsizetype(get(bytes, at + 28, 2));
        // A directory record is 46 fixed bytes, then the name, the extra field and the comment.
        const qsizetype entryLength = 46 + nameLength + qsizetype(get(bytes, at + 30, 2) + get(bytes, at + 32, 2));
        const qsizetype local = qsizetype(get(bytes, at + 42, 4));
        if (bytes.mid(at + 46, nameLength) == part.toUtf8() && compressed > 0) {
            // The local header has lengths of its own for name and extra field, which may differ
            // from the directory's, so the start of the data is worked out from these.
            const qsizetype data = local + 30 + qsizetype(get(bytes, local + 26, 2) + get(bytes, local + 28, 2));
            // Inverting all eight bits changes the byte whatever it was, and half of a size above
            // zero lies inside the data.
            bytes[data + qsizetype(compressed / 2)] = char(bytes.at(data + qsizetype(compressed / 2)) ^ 0xFF);
            QFile out(target);
            return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
        }
        at += entryLength;
    }
    return false;
}

bool writeUtf16Copy(const QString& source, const QString& target, const QStringList& parts,
                    QStringConverter::Encoding encoding, bool mark) {
    static const QRegularExpression declared(QStringLiteral("^(<\\?xml[^>]*encoding=[\"'])UTF-8([\"'])"),
                                             QRegularExpression::CaseInsensitiveOption);
    platform::ZipReader in(source);
    if (!in.isOpen())
        return false;
    platform::ZipWriter out(target);
    int converted = 0;
    for (const QString& entry : in.entries()) {
        std::optional<QByteArray> bytes = in.read(entry, nullptr);
        if (!bytes)
            return false;
        if (parts.contains(entry)) {
            QString text = QString::fromUtf8(*bytes);
            // Only a declaration at the very start that names UTF-8 is changed; a part without one
            // is encoded as it is.
            text.replace(declared, QStringLiteral("\\1UTF-16\\2"));
            QStringEncoder encoder(encoding, mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
            bytes = encoder.encode(text);
            ++converted;
        }
        if (!out.addBuffer(entry, *bytes))
            return false;
    }
    // Each converted entry was counted, so a part that the source lacks leaves the count short and
    // the target is not committed.
    return converted == parts.size() && out.commit();
}

}  // namespace testsupport
