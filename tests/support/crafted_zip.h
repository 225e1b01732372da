#pragma once
// Zip files written byte by byte, so a test can make the directory say what
// it likes: sizes that lie, parts that inflate a thousandfold.
#include <QByteArray>
#include <QString>

#include <map>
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
bool writeCraftedZip(const QString& path, const std::vector<std::pair<QString, CraftedEntry>>& entries);

// A copy of the package `source` as `target` with one byte in the middle of
// the part `part`'s compressed data flipped, as a bad disk or a broken
// download leaves it. False when `source` holds no such part.
bool writeDamagedCopy(const QString& source, const QString& target, const QString& part);

}  // namespace testsupport
