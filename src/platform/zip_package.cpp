#include "platform/zip_package.h"

#include "platform/file_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <vector>

namespace platform {

namespace {

constexpr int kGeneratedLevel = 6;  // deflate level of the parts we write: zlib's default

// The usual causes of a failed write by name, in the words of the program's
// messages; empty for any other system error.
QString SystemCause(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("没有写入权限");
    case ENOSPC: return QStringLiteral("磁盘空间不足");
    case EROFS: return QStringLiteral("磁盘只读");
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST: return QStringLiteral("同名的文件夹已存在");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("文件正被其他程序使用");
    case ENOENT: return QStringLiteral("文件夹不存在");
    default: return QString();
    }
}

// Why libzip could not read a file or a part of it, in the words of the
// program's messages; anything unnamed by its codes by its numbers, never in
// libzip's own English.
QString ReadReason(zip_error_t* e) {
    switch (zip_error_code_zip(e)) {
    case ZIP_ER_NOENT: return QStringLiteral("文件不存在");
    case ZIP_ER_NOZIP: return QStringLiteral("不是 zip 格式的文件");
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
        if (zip_error_system_type(e) == ZIP_ET_SYS && zip_error_code_system(e) == EACCES)
            return QStringLiteral("没有读取权限");
        return QStringLiteral("无法读取");
    case ZIP_ER_INCONS:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_INTERNAL: return QStringLiteral("已损坏");
    case ZIP_ER_CRC: return QStringLiteral("已损坏（校验和不符）");
    // A place the directory records that the file cannot hold.
    case ZIP_ER_SEEK:
    case ZIP_ER_INVAL: return QStringLiteral("已损坏（目录所记的位置不在文件之内）");
    case ZIP_ER_EOF: return QStringLiteral("已损坏（文件不完整）");
    case ZIP_ER_MULTIDISK: return QStringLiteral("已损坏（目录记有多个分卷）");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("使用了不支持的压缩方式");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("已加密");
    case ZIP_ER_MEMORY: return QStringLiteral("内存不足");
    default: return QStringLiteral("无法读取（错误 %1/%2）").arg(zip_error_code_zip(e)).arg(zip_error_code_system(e));
    }
}

// Why libzip could not write a file; anything unnamed by its codes.
QString WriteReason(const zip_error_t* e) {
    if (zip_error_system_type(e) == ZIP_ET_SYS)
        if (const QString cause = SystemCause(zip_error_code_system(e)); !cause.isEmpty())
            return cause;
    switch (zip_error_code_zip(e)) {
    case ZIP_ER_MEMORY: return QStringLiteral("内存不足");
    case ZIP_ER_EXISTS: return QStringLiteral("文件已存在");
    default: break;
    }
    return QStringLiteral("写入出错（%1/%2）").arg(zip_error_code_zip(e)).arg(zip_error_code_system(e));
}

QString CannotWrite(const QString& target, const QString& reason) {
    return QStringLiteral("%1 无法写入：%2").arg(target, reason);
}

// Why putting the written file in place failed.
QString SystemReason(const std::error_code& ec) {
    const QString cause = SystemCause(ec.value());
    return cause.isEmpty() ? QStringLiteral("写入出错（%1）").arg(ec.value()) : cause;
}

// The little-endian number of `size` bytes at `at` in `bytes`; 0 beyond their end.
quint64 Field(const QByteArray& bytes, qsizetype at, qsizetype size) {
    if (at < 0 || at + size > bytes.size())
        return 0;
    quint64 v = 0;
    for (qsizetype i = size - 1; i >= 0; --i)
        v = v << 8 | quint8(bytes.at(at + i));
    return v;
}

// An entry as the central directory records it.
struct StoredEntry {
    zip_uint64_t index = 0;  // libzip's
    quint64 offset = 0;      // of its local header
    quint64 compressed = 0;
    quint64 inflated = 0;
    quint64 crc = 0;
};

constexpr quint64 kLocalHeaderBytes = 30;  // before the name and extra field
constexpr qint64 kEndRecordBytes = 22;     // before the comment
constexpr qint64 kLocatorBytes = 20;       // of the Zip64 locator just before the end record
constexpr quint64 k32 = 0xFFFFFFFFu;       // "in the Zip64 field"
// libzip looks for the end record in as many bytes at the end of the file as
// hold one with the longest comment and a Zip64 locator before it.
constexpr qint64 kTailBytes = kEndRecordBytes + 0xFFFF + kLocatorBytes;

// `a + b`, or the largest number where that would not fit: crafted sizes may
// reach past any file.
quint64 Reach(quint64 a, quint64 b) {
    return b > std::numeric_limits<quint64>::max() - a ? std::numeric_limits<quint64>::max() : a + b;
}

// Where a directory lies and how many records it holds, as an end record says.
struct DirectoryPlace {
    quint64 offset = 0, size = 0, count = 0;
    bool zip64 = false;
    bool operator==(const DirectoryPlace&) const = default;
};

// What each end record in the tail of `file` (Zip64 ones too) says of the
// directory. A comment may hold what looks like an end record, and bytes may
// follow the real one: each is read, and the one libzip read is found by
// what it says.
std::vector<DirectoryPlace> DirectoryPlaces(QFile& file) {
    const qint64 size = file.size();
    const qint64 tailStart = std::max<qint64>(0, size - kTailBytes);
    if (!file.seek(tailStart))
        return {};
    const QByteArray tail = file.read(size - tailStart);
    std::vector<DirectoryPlace> places;
    auto add = [&](const DirectoryPlace& place) {
        if (std::find(places.begin(), places.end(), place) == places.end())
            places.push_back(place);
    };
    for (qsizetype at = tail.size() - kEndRecordBytes; at >= 0; --at) {
        if (Field(tail, at, 4) != 0x06054b50)
            continue;
        add({Field(tail, at + 16, 4), Field(tail, at + 12, 4), Field(tail, at + 10, 2), false});
        // A locator just before the end record says where the larger end record is.
        if (at < kLocatorBytes || Field(tail, at - kLocatorBytes, 4) != 0x07064b50)
            continue;
        const quint64 recordAt = Field(tail, at - kLocatorBytes + 8, 8);
        if (recordAt > quint64(size) || !file.seek(qint64(recordAt)))
            continue;
        const QByteArray record = file.read(56);
        if (Field(record, 0, 4) == 0x06064b50 && record.size() == 56)
            add({Field(record, 48, 8), Field(record, 40, 8), Field(record, 32, 8), true});
    }
    return places;
}

// The directory records at `place` in `file`, if they are the entries libzip
// read (`read`, by sizes and checksum, in its order); nothing otherwise.
std::optional<std::vector<StoredEntry>> AgreeingEntries(QFile& file, const DirectoryPlace& place,
                                                        const std::vector<StoredEntry>& read) {
    if (place.offset > quint64(file.size()) || place.size > quint64(file.size()) - place.offset ||
        !file.seek(qint64(place.offset)))
        return std::nullopt;
    const QByteArray dir = file.read(qint64(place.size));
    std::vector<StoredEntry> entries;
    qsizetype at = 0;
    for (const StoredEntry& expected : read) {
        if (Field(dir, at, 4) != 0x02014b50)
            return std::nullopt;
        StoredEntry e;
        e.index = expected.index;
        e.crc = Field(dir, at + 16, 4);
        e.compressed = Field(dir, at + 20, 4);
        e.inflated = Field(dir, at + 24, 4);
        e.offset = Field(dir, at + 42, 4);
        const qsizetype nameLength = qsizetype(Field(dir, at + 28, 2));
        const qsizetype extraLength = qsizetype(Field(dir, at + 30, 2));
        // A Zip64 extra field holds, in this order, each size and the offset
        // the record leaves to it.
        const qsizetype extraEnd = at + 46 + nameLength + extraLength;
        for (qsizetype x = at + 46 + nameLength; x + 4 <= extraEnd; x += 4 + qsizetype(Field(dir, x + 2, 2))) {
            if (Field(dir, x, 2) != 1)
                continue;
            qsizetype v = x + 4;
            for (quint64* field : {&e.inflated, &e.compressed, &e.offset}) {
                if (*field == k32) {
                    *field = Field(dir, v, 8);
                    v += 8;
                }
            }
        }
        if (e.crc != expected.crc || e.compressed != expected.compressed || e.inflated != expected.inflated)
            return std::nullopt;
        entries.push_back(e);
        at = extraEnd + qsizetype(Field(dir, at + 32, 2));
    }
    return entries;
}

// Why two of `entries` read the same bytes of `file`, naming them; nothing
// when none do. An entry reaches from its local header over the name and
// extra field that header gives to the end of its data: one stream recorded
// as a thousand entries, or reached behind a thousand headers, inflates a
// thousand times.
std::optional<QString> SharedDataFault(QFile& file, zip_t* archive, std::vector<StoredEntry> entries) {
    struct Span {
        const StoredEntry* entry;
        quint64 end;
    };
    std::vector<Span> spans;
    for (const StoredEntry& e : entries) {
        quint64 dataStart = Reach(e.offset, kLocalHeaderBytes);
        if (e.offset <= quint64(file.size()) && file.seek(qint64(e.offset))) {
            const QByteArray local = file.read(qint64(kLocalHeaderBytes));
            if (local.size() == qsizetype(kLocalHeaderBytes) && Field(local, 0, 4) == 0x04034b50)
                dataStart = Reach(dataStart, Field(local, 26, 2) + Field(local, 28, 2));
        }
        spans.push_back({&e, Reach(dataStart, e.compressed)});
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const Span& a, const Span& b) { return a.entry->offset < b.entry->offset; });
    const Span* reaching = nullptr;  // the entry reaching furthest so far
    for (const Span& s : spans) {
        if (reaching && s.entry->offset < reaching->end) {
            const auto name = [&](const Span& of) {
                return QString::fromUtf8(zip_get_name(archive, of.entry->index, ZIP_FL_ENC_GUESS));
            };
            return QStringLiteral("已损坏（%1 与 %2 共用同一段数据）").arg(name(*reaching), name(s));
        }
        if (!reaching || s.end > reaching->end)
            reaching = &s;
    }
    return std::nullopt;
}

// Why the package `path`, opened as `archive`, must not be read; nothing when
// it may. The directory libzip read is found again among those the end
// records in the file's tail point at, and each entry's data are placed by
// its local header, as libzip places them when it reads the entry.
std::optional<QString> DirectoryFault(const QString& path, zip_t* archive) {
    std::vector<StoredEntry> read;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0)
            return ReadReason(zip_get_error(archive));
        StoredEntry e;
        e.index = zip_uint64_t(i);
        e.compressed = st.comp_size;
        e.inflated = st.size;
        e.crc = st.crc;
        read.push_back(e);
    }
    if (read.empty())
        return std::nullopt;
    const QString unmatched = QStringLiteral("已损坏（目录无法核对）");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadCause(path);
    // Every place is checked that reads as libzip read, each directory read
    // once: the directories read stay within a few times the file's size.
    quint64 budget = 2 * quint64(file.size()) + kTailBytes;
    bool agreed = false;
    for (const DirectoryPlace& place : DirectoryPlaces(file)) {
        // Past 65535 entries some writers record the count without its higher digits.
        if (place.count != read.size() && (place.zip64 || place.count != (read.size() & 0xFFFF)))
            continue;
        if (place.size > budget)
            return unmatched;
        budget -= place.size;
        const std::optional<std::vector<StoredEntry>> entries = AgreeingEntries(file, place, read);
        if (!entries)
            continue;
        agreed = true;
        if (std::optional<QString> shared = SharedDataFault(file, archive, *entries))
            return shared;
    }
    if (!agreed)
        return unmatched;
    return std::nullopt;
}
}  // namespace

QString ZipError(zip_t* archive) { return ReadReason(zip_get_error(archive)); }

zip_t* OpenZipForReading(const QString& path, ZipOpenFault* fault, QString* reason) {
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    *fault = ZipOpenFault::None;
    if (archive) {
        if (const std::optional<QString> damaged = DirectoryFault(path, archive)) {
            zip_discard(archive);
            *fault = ZipOpenFault::Unreadable;
            *reason = *damaged;
            return nullptr;
        }
        return archive;
    }
    *fault = ZipOpenFault::Unreadable;
    if (code == ZIP_ER_NOZIP) {
        // What the file holds instead decides what the user is told.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray head = file.read(8);
            if (file.size() == 0) {
                *reason = QStringLiteral("是空文件");
                return nullptr;
            }
            if (head.startsWith("PK")) {
                *reason = QStringLiteral("已损坏（文件不完整）");
                return nullptr;
            }
            *fault = head == QByteArray::fromHex("d0cf11e0a1b11ae1") ? ZipOpenFault::OfficeBinary
                                                                     : ZipOpenFault::NotZip;
        }
    }
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    *reason = ReadReason(&e);
    zip_error_fini(&e);
    return nullptr;
}

// Memory follows the bytes that actually inflate, never the size the
// directory claims: a few KB may claim a terabyte, or inflate to gigabytes.
std::optional<QByteArray> ReadZipEntry(zip_t* archive, zip_int64_t index, QString* error, qint64 limitBytes) {
    auto fail = [&](const QString& message) -> std::optional<QByteArray> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &st) != 0)
        return fail(ZipError(archive));
    const QString name = QString::fromUtf8(st.name);
    const bool sized = st.valid & ZIP_STAT_SIZE;
    const QString tooLarge = QStringLiteral("%1 超过 %2 MB").arg(name).arg(limitBytes >> 20);
    if (sized && st.size > zip_uint64_t(limitBytes))
        return fail(tooLarge);
    const qint64 limit = sized ? qint64(st.size) : limitBytes;
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file)
        return fail(name + u' ' + ZipError(archive));
    QByteArray bytes;
    QString reason;
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            reason = name + u' ' + ReadReason(zip_file_get_error(file));
            break;
        }
        if (n == 0) {
            if (sized && bytes.size() != limit)
                reason = QStringLiteral("%1 已损坏（只有 %2 字节，目录记为 %3 字节）")
                             .arg(name)
                             .arg(bytes.size())
                             .arg(limit);
            break;
        }
        if (bytes.size() + n > limit) {
            reason = sized ? QStringLiteral("%1 已损坏（超过目录所记的 %2 字节）").arg(name).arg(limit) : tooLarge;
            break;
        }
        bytes.append(buffer, qsizetype(n));
    }
    zip_fclose(file);
    if (!reason.isEmpty())
        return fail(reason);
    return bytes;
}

std::optional<QString> PackageSizeFault(zip_t* archive, qint64 limitBytes) {
    // libzip records every entry's size from the directory.
    quint64 total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0)
            return ZipError(archive);
        if (!(st.valid & ZIP_STAT_SIZE))
            continue;
        if (st.size > quint64(limitBytes) - total)
            return QStringLiteral("各部分展开后共超过 %1 MB").arg(limitBytes >> 20);
        total += st.size;
    }
    return std::nullopt;
}

ZipReader::ZipReader(const QString& path) {
    archive_ = OpenZipForReading(path, &fault_, &error_);
    if (!archive_)
        return;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        entries_ << QString::fromUtf8(zip_get_name(archive_, zip_uint64_t(i), ZIP_FL_ENC_GUESS));
}

ZipReader::~ZipReader() {
    if (archive_)
        zip_discard(archive_);
}

std::optional<QByteArray> ZipReader::read(const QString& name, QString* error, qint64 limitBytes) const {
    const zip_int64_t index = archive_ ? zip_name_locate(archive_, name.toUtf8().constData(), ZIP_FL_NOCASE) : -1;
    if (index < 0) {
        if (error)
            *error = QStringLiteral("缺少 %1").arg(name);
        return std::nullopt;
    }
    return ReadZipEntry(archive_, index, error, limitBytes);
}

ZipWriter::ZipWriter(const QString& target) : target_(QFileInfo(target).absoluteFilePath()) {
    const QFileInfo info(target_);
    temporary_ = info.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp")
                                                 .arg(info.fileName())
                                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t* file = zip_source_file_create(QFile::encodeName(temporary_).constData(), 0, -1, &e);
    archive_ = file ? zip_open_from_source(file, ZIP_CREATE | ZIP_EXCL, &e) : nullptr;
    if (!archive_) {
        if (file)
            zip_source_free(file);
        error_ = CannotWrite(target_, WriteReason(&e));
    }
    zip_error_fini(&e);
}

ZipWriter::~ZipWriter() {
    if (archive_) {
        zip_discard(archive_);
        QFile::remove(temporary_);
    }
}

bool ZipWriter::addBuffer(const QString& name, const QByteArray& bytes) {
    keep_.push_back(bytes);
    zip_source_t* src = zip_source_buffer(archive_, keep_.back().constData(), zip_uint64_t(keep_.back().size()), 0);
    if (!src) {
        error_ = CannotWrite(target_, WriteReason(zip_get_error(archive_)));
        return false;
    }
    return addSource(name, src);
}

bool ZipWriter::addSource(const QString& name, zip_source_t* source) {
    const zip_int64_t index = zip_file_add(archive_, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        error_ = CannotWrite(target_, WriteReason(zip_get_error(archive_)));
        return false;
    }
    zip_set_file_compression(archive_, zip_uint64_t(index), ZIP_CM_DEFLATE, kGeneratedLevel);
    return true;
}

bool ZipWriter::addCopy(zip_t* from, zip_uint64_t index) {
    const QString name = QString::fromUtf8(zip_get_name(from, index, ZIP_FL_ENC_GUESS));
    if (name.endsWith(u'/'))
        return addDirectory(name);
    zip_source_t* src = zip_source_zip(archive_, from, index, 0, 0, -1);
    if (src && zip_file_add(archive_, zip_get_name(from, index, ZIP_FL_ENC_RAW), src, 0) >= 0)
        return true;
    if (src)
        zip_source_free(src);
    error_ = CannotWrite(target_, WriteReason(zip_get_error(archive_)));
    return false;
}

bool ZipWriter::addDirectory(const QString& name) {
    QString folder = name;
    if (folder.endsWith(u'/'))
        folder.chop(1);
    if (zip_dir_add(archive_, folder.toUtf8().constData(), ZIP_FL_ENC_UTF_8) >= 0)
        return true;
    error_ = CannotWrite(target_, WriteReason(zip_get_error(archive_)));
    return false;
}

bool ZipWriter::commit() {
    if (!archive_)
        return false;
    if (zip_close(archive_) != 0) {
        error_ = CannotWrite(target_, WriteReason(zip_get_error(archive_)));
        return false;
    }
    archive_ = nullptr;
    keep_.clear();
    if (QFileInfo::exists(target_))
        QFile::setPermissions(temporary_, QFile::permissions(target_));
    std::error_code ec;
    const QByteArray from = temporary_.toUtf8(), to = target_.toUtf8();
    std::filesystem::rename(std::filesystem::path(std::u8string(from.begin(), from.end())),
                            std::filesystem::path(std::u8string(to.begin(), to.end())), ec);
    if (ec) {
        QFile::remove(temporary_);
        error_ = QStringLiteral("%1 无法替换：%2").arg(target_, SystemReason(ec));
        return false;
    }
    return true;
}

}  // namespace platform
