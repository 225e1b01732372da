#pragma once
// Reading and writing the zip packages that Office Open XML files are: a part
// read whole within a size limit, and a new package written beside its target
// and moved over it only once it is complete.
#include <zip.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace platform {

// The most a part of an opened file may inflate to. A file whose directory
// claims more, or whose part inflates to other than the size claimed, is
// refused: a crafted file must not make the reader take the memory it names.
constexpr qint64 kMaxPartBytes = qint64(256) << 20;
// The most all the parts of a package read whole may inflate to together:
// many parts each within their limit must not hold the program for minutes.
constexpr qint64 kMaxPackageBytes = kMaxPartBytes;

// Why the last step on `archive` failed, in the program's words.
QString ZipError(zip_t* archive);

// What a file that cannot be opened as a package is.
enum class ZipOpenFault {
    None,
    NotZip,        // something else altogether (a text, a picture)
    OfficeBinary,  // an older Office document (.doc, .xls), which must be saved anew
    Unreadable,    // missing, empty, cut short, damaged or not to be read: the reason says which
};

// `path` opened for reading; nothing, with the fault and the reason (in the
// program's words, without the file's name) when it cannot be. A file that
// starts as a zip and has no directory was cut short: damaged, not "no zip".
// Entries that share their data (one stream read as a thousand parts,
// whether their directory records point at one local header or their local
// headers' names and extra fields reach one stream) are refused as damaged
// before anything is inflated; the directory checked is the one libzip read,
// wherever its end record lies in the file's tail.
zip_t* OpenZipForReading(const QString& path, ZipOpenFault* fault, QString* reason);

// The entry `index` of `archive`, inflated whole; nothing, with the reason in
// `error` (naming the entry), when it cannot be read or breaks the limits above.
std::optional<QByteArray> ReadZipEntry(zip_t* archive, zip_int64_t index, QString* error,
                                       qint64 limitBytes = kMaxPartBytes);

// Why the entries of `archive`, by the sizes its directory records, would
// inflate to more than `limitBytes` together; nothing when they would not.
// Each entry read with ReadZipEntry inflates to no more than its record says,
// so this bounds what reading them all takes.
std::optional<QString> PackageSizeFault(zip_t* archive, qint64 limitBytes = kMaxPackageBytes);

// An archive opened for reading, closed again when it goes.
class ZipReader {
public:
    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool isOpen() const { return archive_ != nullptr; }
    // Why the file could not be opened ("文件不存在"), without its name, and
    // what it is instead.
    QString error() const { return error_; }
    ZipOpenFault fault() const { return fault_; }
    zip_t* archive() const { return archive_; }
    // The names of the entries, in the archive's order.
    const QStringList& entries() const { return entries_; }
    // The part `name` (matched without regard to case); nothing when missing.
    std::optional<QByteArray> read(const QString& name, QString* error, qint64 limitBytes = kMaxPartBytes) const;

private:
    zip_t* archive_ = nullptr;
    QString error_;
    ZipOpenFault fault_ = ZipOpenFault::None;
    QStringList entries_;
};

// A package written to a temporary file beside `target`; commit() moves it
// over the target, keeping the target's permissions. Dropped unfinished, the
// temporary file goes and the target stays as it was.
class ZipWriter {
public:
    explicit ZipWriter(const QString& target);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool isOpen() const { return archive_ != nullptr; }
    // Why the last step failed.
    QString error() const { return error_; }
    zip_t* archive() const { return archive_; }

    // Deflated; the bytes are kept until commit().
    bool addBuffer(const QString& name, const QByteArray& bytes);
    // Takes `source` over, also when adding fails; deflated.
    bool addSource(const QString& name, zip_source_t* source);
    // Entry `index` of `from` as it is stored, without inflating it again; a
    // folder entry as a folder.
    bool addCopy(zip_t* from, zip_uint64_t index);
    bool addDirectory(const QString& name);
    bool commit();

private:
    QString target_;
    QString temporary_;
    zip_t* archive_ = nullptr;
    QString error_;
    std::deque<QByteArray> keep_;  // buffers must live until the archive is closed
};

}  // namespace platform
