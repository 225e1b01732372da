#pragma once
// Rich text, as the rich text box writes it, to one HTML document: a block
// 21 cm wide with the seal position as background, a paragraph per paragraph
// line, spans with inline styles for the runs, and each table as a stack of
// one-row tables. It reads the text line by line and piece by piece (split at
// backslashes), keeping a small formatting state between pieces and lines;
// it is no general RTF reader.
#include <QList>
#include <QString>
#include <QStringList>

namespace documents::rtf_html {

// What a conversion gives: the HTML written, and when it failed, why (the
// HTML then holds what was written before the failure).
struct ConversionResult {
    QString html;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Six upper-case hexadecimal digits RRGGBB of a colour-table entry
// "\redR\greenG\blueB"; longer when a component passes 255. Throws
// ConversionError for an entry not in that form.
QString RtfColorToHex(const QString& entry);
// Upper-case hexadecimal digits of n >= 0, at least two: 0 "00", 300 "12C".
QString IntToHex(qint32 n);
// "A" to "F" for 10 to 15, empty otherwise.
QString HexLetter(qint32 n);

class RtfHtmlConverter {
public:
    // The HTML document of `rtf`. Each conversion starts from an empty
    // formatting state; within it the state runs on from line to line.
    ConversionResult convert(const QString& rtf);

    // The line converters; they throw ConversionError, which convert() turns
    // into the result's error.
    QString RtfToHtml(const QString& line);
    QString RtfTableToHtml(const QString& line, bool newDefinition);
    void RtfControlWordToHtml(const QString& word);
    QString SpanStartTag() const;

    // The alignment of the last aligned paragraph: "居中", "右对齐", "左对齐" or empty.
    const QString& alignWord() const { return AlignWord; }

private:
    void reset();
    void readFontTable(const QString& line);
    void readColourTable(const QString& line);
    // Converts the table block starting at line k; the first line after it.
    qsizetype tableBlock(const QStringList& lines, qsizetype k, qsizetype end);
    // These take the pieces from `i` on and return the index after them.
    qsizetype escapeRun(const QStringList& pieces, qsizetype i);
    qsizetype textAfterWord(const QStringList& pieces, qsizetype i, const QString& piece);
    void writeRun(const QString& run);

    QStringList ColorTable;
    QStringList FontTable;
    QString HtmlResult;
    QString OutBuf;
    QString ParaOpenTag;
    QString AlignWord;
    QString FontFamily;
    QString FontSize;
    QString FontColor;
    QString FontWeight;
    QString FontStyle;
    bool underline_ = false;
    bool strike_ = false;
    int SpaceCount = 0;
    int TableWidth = 0;
    QList<int> CellWidths;
};

}  // namespace documents::rtf_html
