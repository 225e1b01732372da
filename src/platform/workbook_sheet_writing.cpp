/*
 * Turns a sheet into worksheet XML and feeds it to libzip in pieces. SheetXml steps through head,
 * rows and tail; SheetSource wraps it as a libzip source and copies its pieces into the buffers
 * that libzip passes in. The text is produced once to count its bytes and again when the archive
 * reads it, so both passes must give the same output. The sheet and the style map are held by
 * reference: they must outlive the source and stay unchanged until it has been read.
 */
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/workbook_detail.h"

namespace platform {

using namespace workbook_detail;

// ---------------------------------------------------------------------------
// Writing a sheet: produced piece by piece while the archive compresses it, so
// a large sheet never sits in memory as text.

namespace workbook_detail {

// Matches the start tag of a formula, with or without a namespace prefix. Group 1 holds the
// attributes; group 2 holds the slash of a self-closing tag and is empty otherwise.
const QRegularExpression& formulaTag() {
    static const QRegularExpression re(QStringLiteral("<(?:\\w+:)?f\\b([^>]*?)(/?)>"));
    return re;
}

// Returns the raw text between the double quotes, with entities left as they are. A missing
// attribute and an empty one look the same to callers that test isEmpty(). The word boundary keeps
// a search for "t" from hitting the end of a longer name such as "dt".
QString attributeIn(const QString& attributes, const char* name) {
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(QLatin1String(name)));
    const auto m = re.match(attributes);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace workbook_detail

namespace workbook_detail {

// Call produce until it returns false; rewind starts the same text again from the head.
class SheetXml {
public:
    // The cells are scanned up front because the head needs the column span before a row is
    // written, and because a dependent formula cell must know whether its master still exists.
    SheetXml(const SheetData& sheet, const std::vector<quint32>& xfOf) : sheet_(sheet), xfOf_(xfOf) {
        for (const Row& r : sheet.rows)
            for (const Cell& c : r.cells) {
                minCol_ = std::min<int>(minCol_, c.col);
                maxCol_ = std::max<int>(maxCol_, c.col);
                if (c.flags & SharedFormula)
                    noteSharedFormula(r, c);
            }
    }

    // nextSection_ is not touched here, since writeHead resets it.
    void rewind() {
        phase_ = Phase::Head;
        nextRow_ = 0;
    }

    // Appends the next piece to `out`; false once everything was written.
    bool produce(std::string& out) {
        switch (phase_) {
        case Phase::Head:
            writeHead(out);
            phase_ = Phase::Rows;
            return true;
        case Phase::Rows:
            // Stops once the piece has reached 256 KB. Rows are not split, so a piece can grow
            // beyond that.
            while (nextRow_ < sheet_.rows.size() && out.size() < 256 * 1024)
                writeRow(out, sheet_.rows[nextRow_++]);
            // A sheet without rows comes through here with nothing appended and still returns
            // true, so callers must go by the return value and not by an empty piece.
            if (nextRow_ == sheet_.rows.size())
                phase_ = Phase::Tail;
            return true;
        case Phase::Tail:
            writeTail(out);
            phase_ = Phase::Done;
            return true;
        case Phase::Done: return false;
        }
        return false;
    }

    // Runs the whole writer and throws the text away. The second rewind leaves the object ready
    // for the real pass.
    quint64 size() {
        rewind();
        quint64 total = 0;
        std::string piece;
        while (produce(piece)) {
            total += piece.size();
            piece.clear();
        }
        rewind();
        return total;
    }

private:
    enum class Phase { Head, Rows, Tail, Done };

    // The cell that carries ref is the master of its group, and si names the group. Cells that
    // merely contain the word "shared" drop out at the first test.
    void noteSharedFormula(const Row& r, const Cell& c) {
        const QString raw = QString::fromUtf8(r.text.data() + c.offset(), c.length());
        const auto m = formulaTag().match(raw);
        if (!m.hasMatch() || attributeIn(m.captured(1), "t") != u"shared")
            return;
        if (!attributeIn(m.captured(1), "ref").isEmpty())
            sharedMasters_.insert(attributeIn(m.captured(1), "si"));
    }

    // A shared formula whose first cell was overwritten has nothing left to
    // share: the cell keeps its last value instead.
    void writeLoaded(std::string& out, const Row& r, const Cell& c) {
        std::string_view raw(r.text.data() + c.offset(), c.length());
        // Without the flag the stored text is copied byte for byte, closing tag included.
        if (!(c.flags & SharedFormula)) {
            out += raw;
            return;
        }
        QString text = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
        const auto m = formulaTag().match(text);
        // Applies to a dependent cell whose group has no master left. Say si is 3 and no cell with
        // a ref has si 3: the formula element is cut out and the value after it stays.
        if (m.hasMatch() && attributeIn(m.captured(1), "t") == u"shared" &&
            attributeIn(m.captured(1), "ref").isEmpty() && !sharedMasters_.contains(attributeIn(m.captured(1), "si"))) {
            qsizetype end = m.capturedEnd();
            // A formula tag with content must go together with its end tag; if none is found, just
            // the start tag is removed.
            if (m.captured(2).isEmpty()) {
                static const QRegularExpression close(QStringLiteral("</(?:\\w+:)?f>"));
                const auto e = close.match(text, end);
                end = e.hasMatch() ? e.capturedEnd() : end;
            }
            text.remove(m.capturedStart(), end - m.capturedStart());
        }
        out += text.toUtf8().toStdString();
    }

    // Continues where the last call stopped and writes the sections whose order is strictly lower
    // than the limit. One filed under sheetData's own order is thus held back until the rows are
    // out.
    void writeSections(std::string& out, int below) {
        while (nextSection_ < sheet_.sections.size() && sheet_.sections[nextSection_].order < below)
            out += sheet_.sections[nextSection_++].xml;
    }

    void writeHead(std::string& out) {
        nextSection_ = 0;
        out += kXmlDeclaration;
        // Without a root tag taken from a file, a default one with the usual namespaces is
        // written.
        if (sheet_.rootStart.empty())
            out += "<worksheet xmlns=\"" + kNsMain.toStdString() + "\" xmlns:r=\"" + kNsRel.toStdString() + "\">";
        else
            out += sheet_.rootStart;
        writeSections(out, kOrderDimension);
        out += "<dimension ref=\"";
        // 0 means that the constructor saw no cell. Otherwise the first and last row give the
        // height: columns B to D in rows 2 to 9 become B2:D9, and a single cell becomes just B2.
        if (maxCol_ == 0) {
            out += "A1";
        } else {
            appendColumn(out, minCol_);
            appendInt(out, sheet_.rows.front().index);
            if (minCol_ != maxCol_ || sheet_.rows.front().index != sheet_.rows.back().index) {
                out += ':';
                appendColumn(out, maxCol_);
                appendInt(out, sheet_.rows.back().index);
            }
        }
        out += "\"/>";
        writeSections(out, kOrderCols);
        writeColumns(out);
        writeSections(out, kOrderSheetData);
        out += "<sheetData>";
    }

    void writeColumns(std::string& out) {
        if (sheet_.columns.empty())
            return;
        out += "<cols>";
        auto it = sheet_.columns.begin();
        while (it != sheet_.columns.end()) {
            const int first = it->first;
            const ColumnInfo& info = it->second;
            int last = first;
            auto next = std::next(it);
            // Joins neighbours with equal settings. If columns 2, 3, 4 and 6 are alike, the output
            // is 2 to 4 and then 6 alone, because 6 does not follow 4 directly.
            while (next != sheet_.columns.end() && next->first == last + 1 && next->second == info) {
                last = next->first;
                ++next;
            }
            out += "<col min=\"";
            appendInt(out, first);
            out += "\" max=\"";
            appendInt(out, last);
            out += '"';
            // A negative width means that none was given, so the attribute is left out.
            if (info.width >= 0) {
                out += " width=\"";
                appendNumber(out, info.width);
                out += '"';
            }
            if (info.customWidth)
                out += " customWidth=\"1\"";
            if (info.hidden)
                out += " hidden=\"1\"";
            out += info.attributes;
            out += "/>";
            it = next;
        }
        out += "</cols>";
    }

    // Gives the index written to the s attribute. A flagged style already holds it, so kFileStyle
    // | 7 gives 7; a plain id is looked up in the map that planStyles fills, which therefore needs
    // an entry for it.
    quint32 xfOf(quint32 style) const { return (style & kFileStyle) ? style & ~kFileStyle : xfOf_[style]; }

    void writeRow(std::string& out, const Row& r) {
        const bool written = std::any_of(r.cells.begin(), r.cells.end(),
                                         [](const Cell& c) { return c.kind != Kind::Empty || c.style != 0; });
        // A row is left out when it has no content, no style, no height and no attributes of its
        // own.
        if (!written && !r.customHeight && r.attributes.empty() && r.height == 0)
            return;
        out += "<row r=\"";
        appendInt(out, r.index);
        out += '"';
        if (r.customHeight || r.height > 0) {
            out += " ht=\"";
            appendNumber(out, r.height);
            out += '"';
            if (r.customHeight)
                out += " customHeight=\"1\"";
        }
        out += r.attributes;
        if (!written) {
            out += "/>";
            return;
        }
        out += '>';
        for (const Cell& c : r.cells) {
            const quint32 xf = xfOf(c.style);
            // The test uses the mapped index, since a style id other than 0 can still map to the
            // default format.
            if (c.kind == Kind::Empty && xf == 0)
                continue;
            out += "<c r=\"";
            appendColumn(out, c.col);
            appendInt(out, r.index);
            out += '"';
            if (xf != 0) {
                out += " s=\"";
                appendInt(out, xf);
                out += '"';
            }
            // The start tag is still open here, so each kind adds its own type attribute and
            // closes it.
            switch (c.kind) {
            case Kind::Empty: out += "/>"; break;
            case Kind::Number:
                out += "><v>";
                appendNumber(out, c.number());
                out += "</v></c>";
                break;
            case Kind::Bool: out += c.payload ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>"; break;
            case Kind::Text:
                out += (c.flags & PreserveSpace) ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                                 : " t=\"inlineStr\"><is><t>";
                // Copied unchanged, so the row's text must already be escaped for XML.
                out.append(r.text, c.offset(), c.length());
                out += "</t></is></c>";
                break;
            case Kind::Loaded: writeLoaded(out, r, c); break;
            }
        }
        out += "</row>";
    }

    void writeTail(std::string& out) {
        out += "</sheetData>";
        writeSections(out, kOrderMergeCells);
        // An empty mergeCells list is not valid in the format, so without merges the element is
        // left out.
        if (!sheet_.merges.empty()) {
            out += "<mergeCells count=\"";
            appendInt(out, qint64(sheet_.merges.size()));
            out += "\">";
            for (const CellRange& m : sheet_.merges)
                out += "<mergeCell ref=\"" + m.toA1().toStdString() + "\"/>";
            out += "</mergeCells>";
        }
        // The limit is larger than the order of any element, so the remaining sections go out
        // here.
        writeSections(out, 1 << 30);
        if (sheet_.rootEnd.empty())
            out += "</worksheet>";
        else
            out += sheet_.rootEnd;
    }

    const SheetData& sheet_;
    const std::vector<quint32>& xfOf_;
    int minCol_ = kMaxSheetColumns + 1, maxCol_ = 0;
    // Filled in the constructor and kept across rewind, so both passes drop the same formulas.
    QSet<QString> sharedMasters_;
    Phase phase_ = Phase::Head;
    size_t nextRow_ = 0;
    size_t nextSection_ = 0;
};

// A libzip source that asks SheetXml for the text as the archive reads it. The
// size is counted beforehand: with it libzip needs no Zip64 headers, which
// some readers refuse.
struct SheetSource {
    SheetXml xml;
    quint64 size = 0;
    std::string buffer;
    // Bytes of buffer before this point have been handed to libzip; when it equals the buffer's
    // size, the next piece is due.
    size_t position = 0;
    zip_error_t error;

    SheetSource(const SheetData& sheet, const std::vector<quint32>& xfOf) : xml(sheet, xfOf) {
        zip_error_init(&error);
        size = xml.size();
    }
    ~SheetSource() { zip_error_fini(&error); }

    static zip_int64_t callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto* s = static_cast<SheetSource*>(self);
        switch (command) {
        // Starting over on open lets the source be read more than once.
        case ZIP_SOURCE_OPEN:
            s->xml.rewind();
            s->buffer.clear();
            s->position = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            auto* out = static_cast<char*>(data);
            zip_uint64_t done = 0;
            try {  // nothing may unwind through libzip
                // Fills the caller's buffer across piece borders. An empty piece just leads to
                // another round, and the end of the text leaves done short, or at 0 when nothing
                // is left.
                while (done < length) {
                    if (s->position == s->buffer.size()) {
                        s->buffer.clear();
                        s->position = 0;
                        if (!s->xml.produce(s->buffer))
                            break;
                        continue;
                    }
                    const size_t n = std::min<size_t>(length - done, s->buffer.size() - s->position);
                    std::memcpy(out + done, s->buffer.data() + s->position, n);
                    s->position += n;
                    done += n;
                }
            } catch (const std::bad_alloc&) {
                // Kept in the object, because libzip fetches the details with ZIP_SOURCE_ERROR
                // after the -1.
                zip_error_set(&s->error, ZIP_ER_MEMORY, 0);
                return -1;
            }
            return zip_int64_t(done);
        }
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            // libzip trusts just the fields marked valid here.
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            st->size = s->size;
            st->mtime = std::time(nullptr);
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&s->error, data, length);
        // libzip owns the object, so this is where it ends; s must not be used afterwards.
        case ZIP_SOURCE_FREE: delete s; return 0;
        case ZIP_SOURCE_SUPPORTS:
            // No seek command is listed, so libzip has to read the source from front to back. The
            // -1 ends the list.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0); return -1;
        }
    }
};

// On success the stream belongs to libzip, which deletes it through ZIP_SOURCE_FREE. If no source
// could be made, that command does not come, so the stream is deleted here and the caller gets
// null.
zip_source_t* sheetSource(zip_t* archive, const SheetData& sheet, const std::vector<quint32>& xfOf) {
    auto* stream = new SheetSource(sheet, xfOf);
    zip_source_t* src = zip_source_function(archive, &SheetSource::callback, stream);
    if (!src)
        delete stream;
    return src;
}

}  // namespace workbook_detail

}  // namespace platform
