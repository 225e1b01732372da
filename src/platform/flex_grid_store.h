#pragma once
// How a FlexGrid stores its cells: the texts in large blocks of UTF-16, each
// cell a reference into them, and the rows and references in arrays that grow
// without moving element by element. Only the grid's own files include this.
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform::detail {

// Large text blocks ask the kernel for huge pages where it has them: filling
// 100,000 rows then maps its memory with a few hundred page faults instead of
// tens of thousands, which is most of the cost of a big fill on some machines.
inline void* allocateLarge(size_t bytes) {
#ifdef __linux__
    constexpr size_t kHuge = size_t(2) << 20;
    if (bytes >= kHuge) {
        const size_t rounded = (bytes + kHuge - 1) & ~(kHuge - 1);
        if (void* p = std::aligned_alloc(kHuge, rounded)) {
            madvise(p, rounded, MADV_HUGEPAGE);
            return p;
        }
    }
#endif
    if (void* p = std::malloc(bytes ? bytes : 1))
        return p;
    throw std::bad_alloc();
}

#ifdef __linux__
// Pages of large arrays that grids have given back, kept for the next grid:
// a list window opened again then writes into memory the kernel has already
// mapped and zeroed once, instead of faulting in fresh pages row by row.
class SparePages {
public:
    // The smallest kept block of at least `minBytes`, or null; `bytes` gets its size.
    static void* take(size_t minBytes, size_t& bytes) {
        std::vector<Block>& kept = blocks();
        auto best = kept.end();
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (it->bytes >= minBytes && (best == kept.end() || it->bytes < best->bytes))
                best = it;
        if (best == kept.end())
            return nullptr;
        void* p = best->p;
        bytes = best->bytes;
        keptBytes() -= bytes;
        kept.erase(best);
        return p;
    }
    // Keeps the block for reuse while the kept ones stay under a limit, else unmaps it.
    static void give(void* p, size_t bytes) {
        if (keptBytes() + bytes > kKeepBytes) {
            munmap(p, bytes);
            return;
        }
        blocks().push_back({p, bytes});
        keptBytes() += bytes;
    }

private:
    struct Block {
        void* p;
        size_t bytes;
    };
    static constexpr size_t kKeepBytes = size_t(128) << 20;
    static std::vector<Block>& blocks() {
        static std::vector<Block> kept;
        return kept;
    }
    static size_t& keptBytes() {
        static size_t n = 0;
        return n;
    }
};
#endif

// An array of values that may be moved as bytes (cell references, rows):
// growing it moves no element one by one. A small one grows through the C
// library; a large one in pages of its own, which growing remaps.
template <class T>
class RelocatingArray {
public:
    RelocatingArray() = default;
    explicit RelocatingArray(size_t n) { resize(n); }
    RelocatingArray(const RelocatingArray&) = delete;
    RelocatingArray& operator=(const RelocatingArray&) = delete;
    RelocatingArray(RelocatingArray&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)),
          mapped_(std::exchange(other.mapped_, false)) {}
    RelocatingArray& operator=(RelocatingArray&& other) noexcept {
        if (this != &other) {
            destroy(0, size_);
            release();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
            capacity_ = std::exchange(other.capacity_, 0);
            mapped_ = std::exchange(other.mapped_, false);
        }
        return *this;
    }
    ~RelocatingArray() {
        destroy(0, size_);
        release();
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

    void resize(size_t n) {
        if (n < size_) {
            destroy(n, size_);
        } else {
            reserve(n);
            for (size_t i = size_; i < n; ++i)
                new (data_ + i) T();
        }
        size_ = n;
    }
    // `count` new elements before element `at`.
    void insert(size_t at, size_t count) {
        reserve(size_ + count);
        std::memmove(static_cast<void*>(data_ + at + count), static_cast<const void*>(data_ + at),
                     (size_ - at) * sizeof(T));
        for (size_t i = 0; i < count; ++i)
            new (data_ + at + i) T();
        size_ += count;
    }
    // Elements from..to (not included).
    void erase(size_t from, size_t to) {
        destroy(from, to);
        std::memmove(static_cast<void*>(data_ + from), static_cast<const void*>(data_ + to), (size_ - to) * sizeof(T));
        size_ -= to - from;
    }

private:
    void reserve(size_t n) {
        if (n <= capacity_)
            return;
        const size_t wanted = std::max({n, capacity_ * 2, size_t(16)});
#ifdef __linux__
        // A large array lives in pages of its own: growing it moves page
        // tables, not bytes, and huge pages keep its page faults few.
        if (wanted * sizeof(T) >= kMappedBytes) {
            growMapped(wanted);
            return;
        }
#endif
        void* block = std::realloc(static_cast<void*>(data_), wanted * sizeof(T));
        if (!block)
            throw std::bad_alloc();
        data_ = static_cast<T*>(block);
        capacity_ = wanted;
    }
#ifdef __linux__
    // From a few thousand rows on: a list grows without copying, and the next
    // grid takes the pages back from SparePages.
    static constexpr size_t kMappedBytes = size_t(256) << 10;
    static size_t mappedSize(size_t count) { return (count * sizeof(T) + kMappedBytes - 1) & ~(kMappedBytes - 1); }
    void growMapped(size_t wanted) {
        const size_t bytes = mappedSize(wanted);
        void* block = nullptr;
        size_t got = bytes;
        if (mapped_) {
            block = mremap(static_cast<void*>(data_), mappedSize(capacity_), bytes, MREMAP_MAYMOVE);
        } else {
            block = SparePages::take(bytes, got);
            if (!block) {
                block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (block != MAP_FAILED)
                    madvise(block, bytes, MADV_HUGEPAGE);
            }
            if (block != MAP_FAILED) {
                if (size_)
                    std::memcpy(block, static_cast<const void*>(data_), size_ * sizeof(T));
                std::free(data_);
            }
        }
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        data_ = static_cast<T*>(block);
        capacity_ = got / sizeof(T);
        mapped_ = true;
    }
#endif
    void destroy(size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            data_[i].~T();
    }
    void release() {
#ifdef __linux__
        if (mapped_) {
            SparePages::give(static_cast<void*>(data_), mappedSize(capacity_));
            mapped_ = false;
        } else {
            std::free(data_);
        }
#else
        std::free(data_);
#endif
        data_ = nullptr;
        capacity_ = 0;
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    bool mapped_ = false;  // in pages of its own
};

struct FreeDeleter {
    void operator()(char16_t* p) const { std::free(p); }
};

// The texts of all cells live in large blocks of UTF-16 and each cell refers
// to its text by position. Filling 100,000 x 30 cells then costs no allocation
// per cell, and the strings a query hands over are freed at once, so a fill
// touches about half the memory that a QString per cell would.
class TextPool {
public:
    struct Ref {
        quint32 block : 12 = 0;
        quint32 offset : 20 = 0;
        quint32 len = 0;  // 0: empty; kBig: a long text kept on its own
    };

    Ref add(QStringView text) {
        const qsizetype n = text.size();
        if (n == 0)
            return {};
        if (n > kLongText)
            return addLong(text);
        if (blocks_.empty() || used_ + n > blockSize_) {
            if (blocks_.size() >= kMaxBlocks)
                return addLong(text);
            // Small grids stay small; big ones soon get blocks of 2 MB.
            blockSize_ = std::max(n, blocks_.empty() ? qsizetype(4096) : std::min(blockSize_ * 2, kMaxBlock));
            blocks_.emplace_back(static_cast<char16_t*>(allocateLarge(size_t(blockSize_) * sizeof(char16_t))));
            used_ = 0;
        }
        Ref r;
        r.block = quint32(blocks_.size() - 1);
        r.offset = quint32(used_);
        r.len = quint32(n);
        std::memcpy(blocks_.back().get() + used_, text.utf16(), size_t(n) * sizeof(char16_t));
        used_ += n;
        placed_ += n;
        return r;
    }

    QStringView view(Ref r) const {
        if (r.len == 0)
            return {};
        if (r.len == kBig)
            return long_[longIndex(r)];
        return QStringView(blocks_[r.block].get() + r.offset, qsizetype(r.len));
    }

    // The text of `r` is no longer used.
    void release(Ref r) {
        if (r.len == 0)
            return;
        if (r.len == kBig) {
            long_[longIndex(r)] = QString();
            freeLong_.push_back(longIndex(r));
        } else {
            garbage_ += r.len;
        }
    }

    // More than half of what was written is replaced text: worth copying the rest.
    bool wasteful() const { return garbage_ > 4096 && garbage_ * 2 > placed_; }

private:
    static constexpr quint32 kBig = 0xFFFFFFFFu;
    static constexpr qsizetype kMaxBlock = qsizetype(1) << 20;
    static constexpr qsizetype kLongText = qsizetype(1) << 16;
    static constexpr size_t kMaxBlocks = 4096;

    static quint32 longIndex(Ref r) { return (quint32(r.block) << 20) | r.offset; }

    Ref addLong(QStringView text) {
        quint32 index;
        if (!freeLong_.empty()) {
            index = freeLong_.back();
            freeLong_.pop_back();
            long_[index] = text.toString();
        } else {
            index = quint32(long_.size());
            long_.push_back(text.toString());
        }
        Ref r;
        r.block = index >> 20;
        r.offset = index & 0xFFFFFu;
        r.len = kBig;
        return r;
    }

    std::vector<std::unique_ptr<char16_t, FreeDeleter>> blocks_;
    qsizetype blockSize_ = 0;
    qsizetype used_ = 0;  // in the last block
    qint64 placed_ = 0;   // characters written into blocks
    qint64 garbage_ = 0;  // of those, characters no cell uses any more
    std::vector<QString> long_;
    std::vector<quint32> freeLong_;
};

using TextRef = TextPool::Ref;
using CellTable = RelocatingArray<TextRef>;

}  // namespace platform::detail
