#pragma once
// Zip files written byte by byte, so a test can make the directory say what
// it likes: sizes that lie, parts that inflate a thousandfold.
#include <QByteArray>
#include <QStringConverter>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

struct CraftedEntry {
    QByteArray deflated;      // a raw deflate stream
    quint32 crc = 0;          // of what it inflates to
    quint64 size = 0;         // what it inflates to
    quint64 claimedSize = 0;  // what the directory says it inflates to
    // Set: the directory points this entry at the local header and data of
    // the earlier entry of this name, and it has none of its own.
    QString dataOf;
    // Set: the directory records this as where its local header lies, and
    // it has none of its own.
    std::optional<quint64> recordedOffset;
};

// How the directory's end is written.
struct CraftedEnd {
    bool zip64 = false;  // the counts, size and offset in a Zip64 end record
    // Set: recorded instead of where the directory starts.
    std::optional<quint64> directoryOffset;
    QByteArray trailing;  // bytes after the end record
};

// Honest entries.
CraftedEntry craftedEntry(const QByteArray& bytes);
// `head`, then `blanks` spaces, then `tail`: megabytes of blanks take about a
// kilobyte each.
CraftedEntry inflatingEntry(const QByteArray& head, quint64 blanks, const QByteArray& tail);

// A workbook of one sheet, "Data", with "旧" in A1.
std::map<QString, CraftedEntry> craftedWorkbook();

// Sizes of 4 GiB and more go into Zip64 fields. False when the file cannot be written.
bool writeCraftedZip(const QString& path, const std::map<QString, CraftedEntry>& entries);
// In the order given; a name may come twice.
bool writeCraftedZip(const QString& path, const std::vector<std::pair<QString, CraftedEntry>>& entries,
                     const CraftedEnd& end = {});
// `entries`, then an entry for each of `names` whose local headers follow one
// another, each with an extra field reaching over the headers after it, so
// that the data of all of them start at one place: the stream of `shared`.
bool writeCraftedZipBehindHeaders(const QString& path, const std::vector<std::pair<QString, CraftedEntry>>& entries,
                                  const QStringList& names, const CraftedEntry& shared);

// A copy of the package `source` as `target` with one byte in the middle of
// the part `part`'s compressed data flipped, as a bad disk or a broken
// download leaves it. False when `source` holds no such part.
bool writeDamagedCopy(const QString& source, const QString& target, const QString& part);

// A copy of the package `source` as `target` with each of `parts` in
// `encoding` (UTF-16 of either byte order), with or without a byte order
// mark, its declaration naming UTF-16, as some tools save them. False when
// `source` cannot be read or lacks one of `parts`.
bool writeUtf16Copy(const QString& source, const QString& target, const QStringList& parts,
                    QStringConverter::Encoding encoding = QStringConverter::Utf16LE, bool mark = true);

}  // namespace testsupport
