/*
 * These tests drive RichTextBox through its public calls and check what comes out as RTF, plain
 * text, PDF or screen pixels. Many load text, select a range by position and length, apply
 * formatting to that selection, then pass textRtf() into a second box and query the same range
 * there. Positions count UTF-16 units, with one unit for a line break. The later tests hand files
 * to soffice, pdftotext or pdftoppm. Those built wholly on such a program skip when it is not
 * installed, and the emoji test just leaves out its last step.
 */
#include "platform/rich_text_box.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextTable>

#include "platform/fonts.h"
#include "platform/rtf.h"
#include "platform/text_codec.h"
#include "support/emoji_pixels.h"
#include "support/printed_lines.h"

using platform::RichTextBox;

namespace {

// Two boxes: one written, one that reads the first one's RTF back.
struct RoundTrip {
    RichTextBox written;
    RichTextBox read;
    // The RTF string is the sole link between the two boxes, so whatever the writer leaves out
    // cannot show up in `read`.
    void again() { read.setTextRtf(written.textRtf()); }
};

// Runs one headless conversion and returns the output folder, or an empty string on failure, so
// callers test isEmpty(). The user profile is put inside the temporary folder, so the run neither
// depends on nor disturbs the profile of a LibreOffice that is already open.
QString RunSoffice(const QString& soffice, const QTemporaryDir& dir, const QString& format, const QString& file) {
    QProcess convert;
    convert.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                            QStringLiteral("--outdir"), dir.path(), file});
    // waitForFinished() also returns false when the program never started, and the exit code means
    // something only once it has finished, hence this order. The limit is four minutes, since a
    // first start has to build the new profile.
    if (!convert.waitForFinished(240000) || convert.exitCode() != 0)
        return QString();
    return dir.path();
}

}  // namespace

// Each formatting the toolbar sets survives the writer and the reader, on
// the characters it was set on and only there.
TEST(RichTextBoxTest, FormattingRoundTrips) {
    // `set` and `holds` both act on the current selection, so the test must select a range before
    // calling either one.
    struct Case {
        const char* name;
        std::function<void(RichTextBox&)> set;
        std::function<bool(const RichTextBox&)> holds;
    };
    const std::vector<Case> cases = {
        {"font", [](RichTextBox& b) { b.setSelFontName(QStringLiteral("黑体")); },
         [](const RichTextBox& b) { return b.selFontName() == QStringLiteral("黑体"); }},
        {"size 10.5", [](RichTextBox& b) { b.setSelFontSize(10.5); },
         [](const RichTextBox& b) { return b.selFontSize() == 10.5; }},
        {"bold", [](RichTextBox& b) { b.setSelBold(true); }, [](const RichTextBox& b) { return b.selBold() == true; }},
        {"italic", [](RichTextBox& b) { b.setSelItalic(true); },
         [](const RichTextBox& b) { return b.selItalic() == true; }},
        {"underline", [](RichTextBox& b) { b.setSelUnderline(true); },
         [](const RichTextBox& b) { return b.selUnderline() == true; }},
        {"strike", [](RichTextBox& b) { b.setSelStrikethru(true); },
         [](const RichTextBox& b) { return b.selStrikethru() == true; }},
        {"colour", [](RichTextBox& b) { b.setSelColor(QColor(0xC0, 0x40, 0x00)); },
         [](const RichTextBox& b) { return b.selColor() == QColor(0xC0, 0x40, 0x00); }},
        {"raised 60", [](RichTextBox& b) { b.setSelCharOffset(60); },
         [](const RichTextBox& b) { return b.selCharOffset() == 60; }},
        {"lowered 60", [](RichTextBox& b) { b.setSelCharOffset(-60); },
         [](const RichTextBox& b) { return b.selCharOffset() == -60; }},
        {"raised 100 kept", [](RichTextBox& b) { b.setSelCharOffset(100); },
         [](const RichTextBox& b) { return b.selCharOffset() == 100; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundTrip t;
        t.written.setPlainText(QStringLiteral("前文 marked 后文"));
        // The two characters and the blank in front take positions 0 to 2, so (3, 6) is exactly
        // "marked", positions 3 to 8.
        t.written.select(3, 6);
        c.set(t.written);
        t.again();
        EXPECT_EQ(t.read.text(), QStringLiteral("前文 marked 后文"));
        t.read.select(3, 6);
        EXPECT_TRUE(c.holds(t.read)) << t.written.textRtf().toStdString();
        // The neighbours keep the plain formatting: a selection over both is mixed.
        t.read.select(0, 9);
        // The range (0, 9) covers positions 0 to 8, the three plain characters plus "marked". Had
        // the reader spread the format over the whole paragraph, the range would be uniform and
        // this check would fail.
        EXPECT_FALSE(c.holds(t.read));
    }
}

// A font the text names (宋体, 黑体, 楷体) shows in the face the fixed pages
// print for that name, reads back by that name, and the RTF's font table
// keeps the name, not the face that stands for it.
TEST(RichTextBoxTest, NamedFontsShowAsThePagesAndKeepTheirNames) {
    for (const char* name : {"黑体", "宋体", "楷体"}) {
        SCOPED_TRACE(name);
        const QString face = QString::fromUtf8(name);
        QString escaped;
        // The name is spelled the way RTF carries it, one \' escape per GBK byte: 宋体 becomes
        // \'cb\'ce\'cc\'e5. The cast to quint8 matters because a plain char can be signed, and
        // bytes from 0x80 up would then be formatted as negative numbers.
        for (const char byte : platform::Gbk::encode(face))
            escaped += QStringLiteral("\\'%1").arg(quint8(byte), 2, 16, QLatin1Char('0'));
        RichTextBox box;
        // The charset 134 marks the font as GBK, so the four escapes in the body read as 中文. With
        // the blank and "Ab" the text is five characters long.
        box.setTextRtf(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset134 ") + escaped +
                       QStringLiteral(";}}\\f0 \\'d6\\'d0\\'ce\\'c4 Ab\\par}"));
        box.select(0, 2);
        EXPECT_EQ(box.selFontName(), face);
        // QFontInfo gives the family that is really used for drawing, after substitution, whereas
        // QFont::family() would just repeat the name that was asked for.
        const QString shown = QFontInfo(box.textCursor().charFormat().font()).family();
        const QString pages = QFontInfo(platform::NamedFont(face)).family();
        EXPECT_EQ(shown, pages);

        // The writer puts the font table on the first line, so cutting at the first line break
        // leaves the header alone and the body cannot satisfy the checks below.
        const QString fontTable = box.textRtf().section(QStringLiteral("\r\n"), 0, 0);
        // The semicolon closes a font entry, so matching it shows that the name ends there with
        // nothing appended.
        EXPECT_TRUE(fontTable.contains(escaped + u';')) << fontTable.toStdString();
        EXPECT_FALSE(fontTable.contains(pages)) << fontTable.toStdString();
        RichTextBox again;
        again.setTextRtf(box.textRtf());
        // Five characters take in the Chinese, the blank and the Latin letters, so one font name
        // must cover both scripts after the second reading.
        again.select(0, 5);
        EXPECT_EQ(again.selFontName(), face);
    }
}

// Paragraph settings apply to the paragraph that holds the selection, so selecting one character
// is enough. The paragraphs start at 0, 2, 5 and 7: 左 and its break use 0 and 1, 居中 and its break
// 2 to 4, 右 and its break 5 and 6.
TEST(RichTextBoxTest, ParagraphPropertiesRoundTrip) {
    RoundTrip t;
    t.written.setPlainText(QStringLiteral("左\n居中\n右\n缩进"));
    t.written.select(2, 1);
    // Alignment is coded 0 for left, 1 for right and 2 for centre, so the centred paragraph gets
    // the higher number.
    t.written.setSelAlignment(2);
    t.written.select(5, 1);
    t.written.setSelAlignment(1);
    t.written.select(7, 1);
    // At 15 twips to the pixel, 421 is not a whole number of pixels, so a box that rounded indents
    // to pixels would return a different value here.
    t.written.setSelIndent(421);
    t.written.setSelRightIndent(630);
    // A negative hanging indent pushes the first line further in than the rest: the other lines
    // start at 421 twips and the first at 421 + 420 = 841.
    t.written.setSelHangingIndent(-420);
    t.again();
    const std::vector<std::tuple<int, int, int, int, int>> expected = {// position, alignment, left, right, hanging
                                                                       {0, 0, 0, 0, 0},
                                                                       {2, 2, 0, 0, 0},
                                                                       {5, 1, 0, 0, 0},
                                                                       {7, 0, 421, 630, -420}};
    for (const auto& [pos, align, left, right, hanging] : expected) {
        SCOPED_TRACE(pos);
        // An empty selection is enough for reading, because the getters then answer for the
        // paragraph the caret stands in.
        t.read.select(pos, 0);
        EXPECT_EQ(t.read.selAlignment(), align);
        EXPECT_EQ(t.read.selIndent(), left);
        EXPECT_EQ(t.read.selRightIndent(), right);
        EXPECT_EQ(t.read.selHangingIndent(), hanging);
    }
    // Positions 0 to 3 hold 左, its line break and 居中, which touches one left-aligned and one
    // centred paragraph.
    t.read.select(0, 4);
    EXPECT_EQ(t.read.selAlignment(), std::nullopt) << "left and centred mixed";
}

// The line layout the converter reads, with Chinese as lower-case GBK
// escapes and a character GBK cannot hold as \u.
TEST(RichTextBoxTest, WritesTheLineLayout) {
    // The text has one of each thing the writer must treat differently: GBK characters, a
    // paragraph break, the three characters RTF reserves (both braces and the backslash) and an
    // emoji outside GBK.
    RichTextBox box;
    box.setPlainText(QStringLiteral("通知\nA{b}\\c 😀"));
    box.select(0, 2);
    box.setSelColor(Qt::red);
    const QStringList lines = box.textRtf().split(QStringLiteral("\r\n"));
    // This has to stop the test when it fails, because the checks below index up to lines[4].
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("{\\rtf1"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("{\\fonttbl{\\f0\\"))) << lines[0].toStdString();
    // The lone semicolon is an empty first entry, RTF's automatic colour. Listed colours therefore
    // count from 1, and index 0 stays free for text without a colour.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("{\\colortbl ;"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\\red255\\green0\\blue0;")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\\viewkind4"))) << lines[2].toStdString();
    // 通 is cd a8 and 知 is d6 aa in GBK. The hex digits must be lower case, as the comparison is
    // case-sensitive.
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\\'cd\\'a8\\'d6\\'aa"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("\\par"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains(QStringLiteral("A\\{b\\}\\\\c \\u-10179?\\u-8704?"))) << lines[3].toStdString();
    EXPECT_EQ(lines[4], QStringLiteral("}"));
    EXPECT_EQ(lines.size(), 6);  // the text ends with a line break
}

TEST(RichTextBoxTest, TableRoundTripsARowPerLine) {
    RoundTrip t;
    QTextCursor c(t.written.document());
    c.insertText(QStringLiteral("表前"));
    // Column widths are given in pixels, so 2000 and 1500 twips are divided by 15. \cellx holds
    // the right edge of a cell and not its width, which is why the rows below must read 2000 and
    // then 2000 + 1500 = 3500.
    QTextTableFormat format;
    format.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 2000 / 15.0), QTextLength(QTextLength::FixedLength, 1500 / 15.0)});
    QTextTable* table = c.insertTable(2, 2, format);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("甲"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("乙"));
    // Cell (1, 0) stays empty on purpose. A reader or writer that dropped empty cells would move 丁
    // into the first column.
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("丁"));
    // insertTable() leaves the cursor in the first cell, so without this move the closing text
    // would land inside the table.
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("表后"));
    const QString rtf = t.written.textRtf();
    // Keeping just the lines with \trowd and then checking that each ends in \row proves that a
    // whole row sits on a single line.
    const QStringList rows = rtf.split(QStringLiteral("\r\n")).filter(QStringLiteral("\\trowd"));
    ASSERT_EQ(rows.size(), 2) << rtf.toStdString();
    for (const QString& row : rows) {
        EXPECT_TRUE(row.contains(QStringLiteral("\\cellx2000\\cellx3500\\pard\\intbl"))) << row.toStdString();
        EXPECT_TRUE(row.endsWith(QStringLiteral("\\row"))) << row.toStdString();
    }
    t.again();
    // Writing what was read must give the identical string, so repeated saving does not make the
    // document drift.
    EXPECT_EQ(t.read.textRtf(), rtf);
    QTextTable* back = nullptr;
    // The root frame's iterator passes over plain blocks as well as child frames. For a block
    // currentFrame() is null and qobject_cast gives null in turn, so `back` changes only when a
    // table is met.
    for (auto it = t.read.document()->rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto* found = qobject_cast<QTextTable*>(it.currentFrame()))
            back = found;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rows(), 2);
    EXPECT_EQ(back->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("乙"));
    EXPECT_EQ(back->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("丁"));
    EXPECT_TRUE(t.read.text().startsWith(QStringLiteral("表前")));
    EXPECT_TRUE(t.read.text().endsWith(QStringLiteral("表后")));
}

// Foreign RTF: unknown words, {\*...} groups, pictures and style sheets add no
// text and lose none; escapes follow the font's code page.
TEST(RichTextBoxTest, ReadsForeignRtf) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\f0\\'d6\\'d0\\'ce\\'c4\\par}", "中文"},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 caf\\'e9\\par}", "café"},
        {"{\\rtf1{\\*\\generator x;}{\\stylesheet{\\s1 heading;}}\\foo12 A{\\*\\unknown B}C\\par}", "AC"},
        {"{\\rtf1{\\pict\\pngblip 89504e47}X\\uc1\\u20013?\\u25991?Y\\par}", "X中文Y"},
        {"{\\rtf1\\uc2\\u20013\\'3f\\'3fZ\\par}", "中Z"},
    };
    for (const auto& [rtf, text] : cases) {
        SCOPED_TRACE(rtf);
        RichTextBox box;
        box.setTextRtf(QString::fromUtf8(rtf));
        // The closing \par leaves a line break at the end of the text, which trimmed() takes off
        // before the comparison.
        EXPECT_EQ(box.text().trimmed(), QString::fromUtf8(text));
    }
}

// Offsets and cell edges at the ends of the range a control word can carry
// keep their direction and come back bounded, however the RTF was made.
TEST(RichTextBoxTest, ExtremeOffsetsAndCellEdgesAreBounded) {
    RichTextBox box;
    box.setTextRtf(
        QStringLiteral("{\\rtf1{\\up2147483647 A}{\\dn2147483647 B}{\\dn-2147483647 C}"
                       "\\trowd\\cellx-2147483647\\cellx2147483647\\pard\\intbl x\\cell y\\cell\\row}"));
    const QString rtf = box.textRtf();
    // This repeats the conversion from twips to half-points with rounding: the limit plus 5,
    // divided by 10. Going the other way, 2147483647 half-points times ten would not fit in 32
    // bits, so the value must be bounded before it can wrap and change sign.
    const QString up = QStringLiteral("\\up%1").arg((platform::kRtfMaxCharOffset + 5) / 10);
    const QString dn = QStringLiteral("\\dn%1").arg((platform::kRtfMaxCharOffset + 5) / 10);
    // The blank and the letter are part of the match, so the number must end there and must be the
    // one in force for that letter.
    EXPECT_TRUE(rtf.contains(up + QStringLiteral(" A"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(dn + QStringLiteral(" B"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(up + QStringLiteral(" C"))) << rtf.toStdString();
    const QStringList rows = rtf.split(QStringLiteral("\r\n")).filter(QStringLiteral("\\trowd"));
    ASSERT_EQ(rows.size(), 1) << rtf.toStdString();
    EXPECT_FALSE(rows.first().contains(QStringLiteral("\\cellx-"))) << rows.first().toStdString();
    // The edge is followed directly by \pard, which makes it the last one in the row: the huge
    // right edge is cut to exactly the limit.
    EXPECT_TRUE(rows.first().contains(QStringLiteral("\\cellx%1\\pard").arg(platform::kRtfMaxCellRight)))
        << rows.first().toStdString();
}

TEST(RichTextBoxTest, FindAndReplace) {
    RichTextBox box;
    box.setPlainText(QStringLiteral("{标题}于{日期}，{标题}"));
    // The first placeholder takes positions 0 to 3 and 于 position 4, so the match starts at 5.
    // find() also selects what it found, as the next check shows.
    EXPECT_EQ(box.find(QStringLiteral("{日期}")), 5);
    EXPECT_EQ(box.selText(), QStringLiteral("{日期}"));
    // The first 标题 placeholder lies before the selection that find() left and the second one after
    // it. A count of 2 shows that the replacement covers the whole text, not just what follows the
    // caret.
    EXPECT_EQ(box.replaceAll(QStringLiteral("{标题}"), QStringLiteral("通知")), 2);
    EXPECT_EQ(box.text(), QStringLiteral("通知于{日期}，通知"));
    EXPECT_EQ(box.find(QStringLiteral("{标题}")), -1);
}

// An RTF file LibreOffice wrote reads with its text, and ours converts to
// text with LibreOffice.
TEST(RichTextBoxTest, LibreOfficeReadsOursAndWeReadTheirs) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    QTemporaryDir dir;
    RichTextBox ours;
    ours.setPlainText(QStringLiteral("关于翠湖花园停水的通知\n第二段 café"));
    // Bold on the first four characters splits the heading into two runs, and the converted text
    // must still join them without a gap.
    ours.select(0, 4);
    ours.setSelBold(true);
    QFile out(dir.filePath(QStringLiteral("ours.rtf")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // RTF carries Chinese as escapes, so its characters fit Latin-1. One that didn't would be
    // replaced on the way and show up as a mismatch below.
    out.write(ours.textRtf().toLatin1());
    // Closing flushes the buffer. Another process reads the file next and would otherwise find it
    // empty or cut short.
    out.close();
    ASSERT_FALSE(RunSoffice(soffice, dir, QStringLiteral("txt:Text (encoded):UTF8"), out.fileName()).isEmpty());
    // The converter keeps the base name and swaps the extension, so ours.rtf gives ours.txt in the
    // same folder.
    QFile txt(dir.filePath(QStringLiteral("ours.txt")));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(txt.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("关于翠湖花园停水的通知"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("第二段 café"))) << text.toStdString();

    // Back: LibreOffice writes the RTF of a text file, and we read it.
    QTemporaryDir back;
    QFile source(back.filePath(QStringLiteral("theirs.txt")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(QStringLiteral("物业服务通知\n请各位业主注意 ABC").toUtf8());
    source.close();
    ASSERT_FALSE(RunSoffice(soffice, back, QStringLiteral("rtf"), source.fileName()).isEmpty());
    QFile rtf(back.filePath(QStringLiteral("theirs.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    RichTextBox theirs;
    // fromLatin1() maps each byte to the character with the same number, so the reader gets the
    // file's bytes unchanged and decodes the escapes by itself.
    theirs.setTextRtf(QString::fromLatin1(rtf.readAll()));
    EXPECT_TRUE(theirs.text().contains(QStringLiteral("物业服务通知"))) << theirs.text().toStdString();
    EXPECT_TRUE(theirs.text().contains(QStringLiteral("请各位业主注意 ABC"))) << theirs.text().toStdString();
}

TEST(RichTextBoxTest, PrintsSelectionOrAll) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    RichTextBox box;
    box.setPlainText(QStringLiteral("第一段甲乙\n第二段丙丁"));
    // Prints the box as it stands, selection included, and returns the text of the PDF. The
    // printer is still alive when pdftotext opens the file, so printTo() must have finished its
    // painting by then.
    const auto printed = [&](const QString& name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        box.printTo(printer);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {dir.filePath(name), QStringLiteral("-")});
        text.waitForFinished(60000);
        // pdftotext may put blanks between glyphs that stand apart, so they are removed before
        // searching for whole phrases.
        return QString::fromUtf8(text.readAllStandardOutput()).remove(u' ');
    };
    const QString all = printed(QStringLiteral("all.pdf"));
    EXPECT_TRUE(all.contains(QStringLiteral("第一段甲乙")) && all.contains(QStringLiteral("第二段丙丁")))
        << all.toStdString();
    // The first paragraph takes 0 to 4 and its break 5, so (6, 5) is exactly the second paragraph.
    box.select(6, 5);
    const QString part = printed(QStringLiteral("part.pdf"));
    EXPECT_TRUE(part.contains(QStringLiteral("第二段丙丁"))) << part.toStdString();
    EXPECT_FALSE(part.contains(QStringLiteral("第一段"))) << part.toStdString();
}

// A PDF writer that reads the colour emoji face spoils it for the screen for
// as long as the program runs; a printed emoji must leave the screen's alone
// and still print in colour.
TEST(RichTextBoxTest, PrintingAnEmojiLeavesItAsItShowsOnScreen) {
    const QString text = QStringLiteral("😀中");
    const QFont font = platform::NamedFont(QStringLiteral("宋体"), 12);
    // A new line edit is made and drawn on each call, so the picture shows how the emoji renders
    // at that moment and not what an older widget had painted.
    const auto box = [&] {
        QLineEdit edit(text);
        edit.setFont(font);
        edit.resize(120, 28);
        return edit.grab().toImage();
    };
    const QImage before = box();
    // Without this the test could pass for nothing: if the emoji had no colour to begin with, two
    // equal pictures would prove nothing.
    ASSERT_GT(testsupport::yellowPixels(before), 10);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("emoji.pdf"));
    {
        // The inner block destroys the printer and the box before the screen is compared and the
        // PDF is opened.
        RichTextBox printed;
        printed.document()->setDefaultFont(font);
        printed.setPlainText(QStringLiteral("甲😀乙\n第二行👍"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printed.printTo(printer);
    }
    EXPECT_EQ(box(), before);

    // The screen half has already been checked here, so the test returns and keeps that result
    // instead of reporting itself as skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        return;
    QProcess render;
    // With -singlefile the picture is named page.png, without a page number, which is the name
    // opened below.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  file, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    EXPECT_GT(testsupport::yellowPixels(QImage(dir.filePath(QStringLiteral("page.png")))), 100);
}

// Bold in a face without a bold of its own prints where the regular text
// prints: the line keeps its first-line indent and its underline, and what
// follows underlined blanks stays after them. A face with a bold of its own
// is the control.
TEST(RichTextBoxTest, BoldPrintsWhereTheRegularTextPrints) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    struct Line {
        const char* face;
        double points;
        QString text;
        int underlineFrom;  // to the end; -1 for none
        int leftIndent = 0;
        int firstIndent = 420;  // of the first line beyond the others, in twips
    };
    // In the second row the blanks begin at position 7, so the underline runs beneath them and the
    // 元 behind them. The last row swaps the indents, with the whole paragraph moved in by 840 and
    // nothing extra on its first line.
    const Line lines[] = {
        {"楷体", 14, QStringLiteral("一、整改内容："), 0},
        {"宋体", 10.5, QStringLiteral("二、所需费用：     元"), 7},
        {"黑体", 14, QStringLiteral("一、整改内容："), 0},
        {"楷体", 14, QStringLiteral("三、整改期限："), -1, 840, 0},
    };
    QTemporaryDir dir;
    constexpr int kDpi = 600;
    // Builds the same page twice with the weight as the sole difference, so a shift between the
    // two results comes from printing bold.
    const auto printed = [&](bool bold) {
        RichTextBox box;
        box.setDefaultFontName(QStringLiteral("宋体"), 10.5);
        QStringList texts;
        for (const Line& line : lines)
            texts << line.text;
        box.setPlainText(texts.join(u'\n'));
        int start = 0;
        for (const Line& line : lines) {
            box.select(start, int(line.text.size()));
            box.setSelFontName(QString::fromUtf8(line.face));
            box.setSelFontSize(line.points);
            box.setSelBold(bold);
            box.setSelIndent(line.leftIndent);
            // The sign is turned because a positive hanging indent would move the later lines in,
            // whereas firstIndent is meant for the first one.
            box.setSelHangingIndent(-line.firstIndent);
            if (line.underlineFrom >= 0) {
                // The selection is narrowed after the font and weight are set on the whole line.
                // For the second line, which starts at 8, this selects 8 + 7 = 15 with length 13 -
                // 7 = 6.
                box.select(start + line.underlineFrom, int(line.text.size()) - line.underlineFrom);
                box.setSelUnderline(true);
            }
            // The extra one is the line break: the first text has 7 characters, so the second
            // starts at 8.
            start += int(line.text.size()) + 1;
        }
        // printTo() prints just the selection when there is one, so it is emptied here or only the
        // last range would reach the page.
        box.select(0, 0);
        const QString file = dir.filePath(bold ? QStringLiteral("bold.pdf") : QStringLiteral("regular.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        box.printTo(printer);
        return testsupport::glyphInkOfLines(testsupport::printedPageTop(file, kDpi, 70), kDpi);
    };
    const QList<testsupport::LineInk> regular = printed(false);
    const QList<testsupport::LineInk> bold = printed(true);
    // Both size checks must stop the test, since the loop indexes the lists in step. They also
    // catch a line that wrapped or vanished.
    ASSERT_EQ(regular.size(), std::size(lines));
    ASSERT_EQ(bold.size(), regular.size());
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(std::string(lines[i].face) + " " + lines[i].text.toStdString());
        // The left edge shows a lost indent, while the right edge shows text that grew wider or a
        // last character that slid back over the blanks.
        EXPECT_NEAR(bold[i].left, regular[i].left, 0.3);
        EXPECT_NEAR(bold[i].right, regular[i].right, 0.3);
    }
}
