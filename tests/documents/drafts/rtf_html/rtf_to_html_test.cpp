/*
 * Checks the conversion of RTF, laid out as the rich text box writes it, into the HTML of a
 * document page. Most cases compare whole lines, so a changed blank or a different order of styles
 * already fails. Document puts body lines into a fixed header with font and colour tables, Convert
 * runs them through a fresh converter, and BodyLines takes off the enclosing div. Other tests take
 * the hex and GBK helpers alone, feed text that must end in an error, and send Qt documents
 * through platform::WriteRtf and the converter to a Python parser that checks the nesting of the
 * tags.
 */
#include "documents/drafts/rtf_html/rtf_to_html.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "documents/drafts/rtf_html/gbk_escapes.h"
#include "platform/rtf.h"

namespace {

using documents::rtf_html::ConversionResult;
using documents::rtf_html::RtfHtmlConverter;

const QString kPara = QStringLiteral("<p style=\"margin-top:5px; margin-bottom:5px;\">");
// The width belongs to a cell of 2000 units; a case with another cell width needs its own string.
const QString kCell = QStringLiteral(
    "<td style=\"width:142px;overflow: auto; border-width: 1px;  border-left-style: solid;\"> &nbsp;");

// A document as the rich text box lays it out: fonts 0 and 1 (Arial), red as
// colour 1, the body lines, the closing line.
QString Document(const QStringList& body,
                 const QString& colours = QStringLiteral("{\\colortbl ;\\red255\\green0\\blue0;}")) {
    // The empty entry before the first semicolon of the colour table is colour 0, the automatic
    // one, which makes red colour 1. Font 0 has its name in GBK escapes, so a case using \f0 also
    // tests their decoding in the font table.
    return QStringLiteral(
               "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1\\fswiss Arial;}}\r\n") +
           colours + QStringLiteral("\r\n") + body.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n}\r\n\r\n");
}

// The HTML lines between the block's opening and its "</div>".
QStringList BodyLines(const ConversionResult& result) {
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    // The HTML ends with a line break, so the split leaves an empty last piece and "</div>" comes
    // just before it.
    QStringList lines = result.html.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.first().startsWith(
        QStringLiteral("<div id=\"GZimgdiv\" style=\"background-image: url('印章位置.yzwz'); width:21cm;")));
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("</div>"));
    EXPECT_EQ(lines.last(), QString());
    // One line goes at the front and two at the end. With no body there are three lines, and
    // mid(1, 0) gives an empty list.
    return lines.mid(1, lines.size() - 3);
}

QStringList Convert(const QStringList& body) {
    RtfHtmlConverter converter;
    return BodyLines(converter.convert(Document(body)));
}

TEST(RtfToHtml, ParagraphVectors) {
    // \fs counts half points and the pixel size is two thirds of it: 24 gives 16 and 25 gives
    // 16.6666666666667. 17 is an exception and gives 12, the size that belongs to 18. One blank
    // after a control word only ends the word and each further one becomes &nbsp;, so "\b0" with
    // three blanks leaves two. Colour 0 takes the colour out of the style and does not write
    // black.
    const struct {
        QStringList body;
        QStringList html;
    } cases[] = {
        {{"\\par"}, {kPara + "<span style=\"\">&nbsp;</span></p>"}},
        // A two-piece line takes the default tag even after a centred one, and its text is escaped.
        {{"\\viewkind4\\pard\\qc x", "\\par Hello <b>"},
         {"<p align=\"center\" style=\"margin-top:5px; margin-bottom:5px;\"><span style=\"\">x</span></p>",
          kPara + "<span style=\"\">Hello &lt;b&gt;</span></p>"}},
        {{"\\viewkind4\\uc1\\pard\\qc\\f1\\fs24 Title", "\\par\\pard\\cf1\\b Red bold\\b0  plain"},
         {"<p align=\"center\" style=\"margin-top:5px; margin-bottom:5px;\"><span style=\"font-family:Arial;font-size:16;\">Title</span></p>",
          kPara + "<span style=\"font-family:Arial;font-size:16;color:#FF0000;font-weight:bold;\">Red bold</span>"
                  "<span style=\"font-family:Arial;font-size:16;color:#FF0000;\">&nbsp;plain</span></p>"}},
        {{"\\par\\fs17 a\\fs25 b\\cf1 c\\cf0 d\\f0 e"},
         {kPara + "<span style=\"font-size:12;\">a</span><span style=\"font-size:16.6666666666667;\">b</span>"
                  "<span style=\"font-size:16.6666666666667;color:#FF0000;\">c</span>"
                  "<span style=\"font-size:16.6666666666667;\">d</span>"
                  "<span style=\"font-family:宋体;font-size:16.6666666666667;\">e</span></p>"}},
        {{"\\par\\ul\\strike x\\ulnone y\\strike0 z\\strike0\\i w"},
         {kPara + "<span style=\"text-decoration: underline line-through;\">x</span>"
                  "<span style=\"text-decoration: line-through;\">y</span><span style=\"\">z</span>"
                  "<span style=\"font-style:italic;\">w</span></p>"}},
        // Escapes: after the mark alone no blanks; after a word's text; an unpaired one dropped.
        {{"\\par \\'d6\\'d0\\'ce\\'c4", "\\par\\b0   a<b>&c\\'d6\\'d0xy\\'ce"},
         {kPara + "<span style=\"\">中文</span></p>",
          kPara + "<span style=\"\">&nbsp;&nbsp;a&lt;b&gt;&c中xy</span></p>"}},
        // Formatting runs on into the next paragraph; \pard keeps the character formats.
        {{"\\par\\b x", "\\par\\pard y"},
         {kPara + "<span style=\"font-weight:bold;\">x</span></p>",
          kPara + "<span style=\"font-weight:bold;\">y</span></p>"}},
    };
    // The body lines are joined into the message because the cases have no names of their own.
    for (const auto& c : cases)
        EXPECT_EQ(Convert(c.body), c.html) << c.body.join(u'|').toStdString();
}

TEST(RtfToHtml, LinesThatAreNoParagraphsGiveNothing) {
    // The table line has no \row at its end. It is passed over without output and without an
    // error, just like the picture.
    EXPECT_EQ(Convert({"{\\pict\\wmetafile8 0102}", "\\trowd\\cellx100\\pard\\intbl a\\cell"}), QStringList());
    // Without a colour table colour 1 is black.
    RtfHtmlConverter converter;
    // Another group takes the place of the colour table, which keeps the header at its usual
    // number of lines.
    const QString noColours = Document({"\\viewkind4\\pard\\cf1 x"}, QStringLiteral("{\\*\\generator Msftedit;}"));
    EXPECT_EQ(BodyLines(converter.convert(noColours)),
              QStringList{kPara + "<span style=\"color:#000000;\">x</span></p>"});
    // The automatic colour alone is an empty table.
    const QString automaticOnly = Document({"\\viewkind4\\pard\\cf0 x"}, QStringLiteral("{\\colortbl ;}"));
    EXPECT_EQ(BodyLines(converter.convert(automaticOnly)), QStringList{kPara + "<span style=\"\">x</span></p>"});
    // A table that is there but too short is an error, while a missing one is not: here colour 1
    // lies beyond the only entry.
    EXPECT_FALSE(converter.convert(Document({"\\viewkind4\\pard\\cf1 x"}, QStringLiteral("{\\colortbl ;}"))).ok());
}

TEST(RtfToHtml, EachConversionStartsAfresh) {
    RtfHtmlConverter converter;
    // The text leaves alignment, bold, underline, colour, size, font and a table row behind, all
    // of which would show in a second run if the converter kept them.
    const QString rtf = Document(
        {"\\viewkind4\\pard\\qr\\b\\ul\\cf1\\fs30\\f1 x", "\\trowd\\cellx700\\pard\\intbl y\\cell\\row"});
    const ConversionResult first = converter.convert(rtf);
    EXPECT_EQ(converter.convert(rtf).html, first.html);
    // A converter that never ran before must agree too, or both runs of the first could share the
    // same mistake.
    EXPECT_EQ(RtfHtmlConverter().convert(rtf).html, first.html);
}

TEST(RtfToHtml, HexDigits) {
    using documents::rtf_html::IntToHex;
    using documents::rtf_html::RtfColorToHex;
    // Two digits are the least, not the most: 300 is 1 * 256 + 2 * 16 + 12 and gives 12C.
    EXPECT_EQ(IntToHex(0), "00");
    EXPECT_EQ(IntToHex(10), "0A");
    EXPECT_EQ(IntToHex(255), "FF");
    EXPECT_EQ(IntToHex(300), "12C");
    EXPECT_EQ(RtfColorToHex("\\red255\\green0\\blue16"), "FF0010");
    // Colour parts are not cut to a byte, so a red of 300 makes the result seven digits long.
    EXPECT_EQ(RtfColorToHex("\\red300\\green0\\blue0"), "12C0000");
    // Only values from 10 up have a letter; 9 lies just below them.
    EXPECT_EQ(documents::rtf_html::HexLetter(9), QString());
}

TEST(RtfToHtml, GbkEscapes) {
    using documents::rtf_html::DecodeGbkEscapes;
    // The backslashes are already gone here. Each item after an apostrophe starts with one byte in
    // hex, and two bytes make a character: d6 d0 is 中 and ce c4 is 文. A lead byte without a
    // partner is dropped, and text behind a pair stays.
    EXPECT_EQ(DecodeGbkEscapes("'d6'd0'ce'c4"), "中文");
    EXPECT_EQ(DecodeGbkEscapes("'d6'd0abc"), "中abc");
    EXPECT_EQ(DecodeGbkEscapes("'d6'd0'ce"), "中");
    // An apostrophe in the text after an escape starts one more item.
    EXPECT_EQ(DecodeGbkEscapes("'d6'd0it's"), "中it");
}

TEST(RtfToHtml, TableVectors) {
    // \cellx gives a cell's right edge, not its width. The edge 2000 gives 142px and the edge 4000
    // a table of 285px, which fits a division by 14 with the fraction dropped. The table's width
    // comes from the last edge, as two cells of 142 would make only 284. The \trleft of -108 does
    // not enter into it.
    const QString row = QStringLiteral(
        "\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx4000\\pard\\intbl A\\cell B\\cell\\row");
    // All cells of a row come out on one line of HTML, so they are one entry in the expected
    // lists.
    const QString cells = kCell + "<span style=\"\">A</span></td>" + kCell + "<span style=\"\">B</span></td>";
    // Each row becomes a table of its own. Only the first has a top border, because further down
    // the bottom border of the row above already draws that line.
    const QString firstTag = QStringLiteral(
        "<table cellspacing=\"0\" cellpadding=\"0\" Style = \"border-width: 1px; width:285px;border-top-style: solid; "
        "border-bottom-style: solid;border-right-style: solid;\" Align = \"left\" > ");
    const QString laterTag = QStringLiteral(
        "<table cellspacing=\"0\" cellpadding=\"0\" Style = \"border-width: 1px; width:285px; "
        "border-bottom-style: solid;border-right-style: solid;\" Align = \"left\" > ");
    const QString centred = QStringLiteral(
        "<p align=\"center\" style=\"margin-top:5px; margin-bottom:5px;\"><span style=\"\">x</span></p>");
    // The block takes its place from the paragraph before it: after \qc both side margins are
    // auto, after \qr the right one is 0px.
    EXPECT_EQ(Convert({"\\viewkind4\\pard\\qc x", row}),
              (QStringList{centred, "<div style=\"margin-right: auto; margin-left: auto; width:285px;\">", firstTag,
                           "<tr>", cells, "</tr>", "</table>", "</div>"}));
    // Two rows: one block, the second row without top border and on the first's widths.
    const QString again = QStringLiteral("\\pard\\intbl A\\cell B\\cell\\row");
    // The second row has no \trowd and no \cellx, so its widths can only come from the row before.
    // The first line, the paragraph x, is cut off as it is not what is tested here.
    EXPECT_EQ(Convert({"\\viewkind4\\pard\\qr x", row, again}).mid(1),
              (QStringList{"<div style=\"margin-right: 0px; margin-left: auto; width:285px;\">", firstTag, "<tr>",
                           cells, "</tr>", "</table>", laterTag, "<tr>", cells, "</tr>", "</table>", "</div>"}));
    // A cell opening with escapes has no blanks of its own before them.
    EXPECT_EQ(Convert({"\\trowd\\cellx2000\\pard\\intbl\\'d6\\'d0\\cell\\row"}).at(3),
              kCell + "<span style=\"\">中</span></td>");
}

TEST(RtfToHtml, MalformedTextGivesAnError) {
    // Each text breaks one rule and is otherwise ordinary. The size 99999 is above 32767, the most
    // a signed 16-bit number holds; the escapes \'36\'30 are valid hex but too low for a lead
    // byte; and the row with two \cell marks has only one \cellx.
    const struct {
        QString rtf;
        const char* why;
    } cases[] = {
        {QStringLiteral("{\\rtf1}"), "one line"},
        {Document({"\\par\\f9 x"}), "font beyond the table"},
        {Document({"\\par\\cf4 x"}), "colour beyond the table"},
        {Document({"\\par\\fs99999 x"}), "size beyond 16 bits"},
        {Document({"\\par \\'D6\\'D0"}), "upper-case escape"},
        {Document({"\\par \\'36\\'30"}), "lead byte below A0"},
        {Document({"\\trowd\\cellx100\\pard a\\cell\\row"}), "row without intbl"},
        {Document({"\\trowd\\cellx100\\pard\\intbl a\\cell b\\cell\\row"}), "more cells than widths"},
        {Document({"\\trowd\\cellxabc\\pard\\intbl a\\cell\\row"}), "edge not a number"},
        {Document({"\\par x"}, QStringLiteral("{\\colortbl ;\\red1;}")), "short colour entry"},
    };
    for (const auto& c : cases) {
        // Each case has its own converter, so that one failure cannot bring about the next.
        RtfHtmlConverter converter;
        const ConversionResult result = converter.convert(c.rtf);
        EXPECT_FALSE(result.ok()) << c.why;
    }
    // What came before the failure stays.
    RtfHtmlConverter converter;
    // A failed conversion returns the paragraphs finished so far, without the closing tag of the
    // block. A caller therefore has to ask ok() before using the HTML, as text in it is no sign of
    // success.
    const ConversionResult partial = converter.convert(Document({"\\par ok", "\\par\\f9 x"}));
    EXPECT_TRUE(partial.html.contains(QStringLiteral("ok</span></p>")));
    EXPECT_FALSE(partial.html.contains(QStringLiteral("</div>")));
}

// Every element our writer's output turns into is closed, as an HTML parser
// nobody here wrote sees it.
TEST(RtfToHtml, WriterOutputGivesWellFormedHtml) {
    // Text without any formatting comes first, to cover writer output in which the document sets
    // no colours.
    QTextDocument plainText;
    plainText.setPlainText(QStringLiteral("纯文本"));
    const ConversionResult uncoloured = RtfHtmlConverter().convert(platform::WriteRtf(&plainText));
    EXPECT_TRUE(uncoloured.ok()) << uncoloured.error.toStdString();
    EXPECT_TRUE(uncoloured.html.contains(QStringLiteral("纯文本")));

    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(192, 0, 0));
    bold.setFontFamilies({QStringLiteral("宋体")});
    bold.setFontPointSize(14);
    cursor.insertText(QStringLiteral("标题 <一>"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The format applies to the block the cursor stands in, so the heading is centred although its
    // text is already there.
    cursor.setBlockFormat(centred);
    QTextCharFormat plain;
    plain.setFontUnderline(true);
    plain.setFontStrikeOut(true);
    // A new block would take over the centring of the heading, so it is given an empty format.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("中文 & text"), plain);
    QTextTable* table = cursor.insertTable(2, 2);
    // Only two of the four cells are filled, so empty cells go through the conversion as well.
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("甲"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("乙 b"));
    // insertTable leaves the cursor in the first cell. Without this move the closing text would
    // land in the table and no paragraph would follow it.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("结尾"));

    RtfHtmlConverter converter;
    const ConversionResult result = converter.convert(platform::WriteRtf(&document));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // Angle brackets are expected as entities, while the ampersand is expected as it was typed.
    for (const char* text : {"标题 &lt;一&gt;", "中文 & text", "甲", "乙 b", "结尾", "font-weight:bold;", "<table",
                             "text-decoration: underline line-through;"})
        EXPECT_TRUE(result.html.contains(QString::fromUtf8(text))) << text << "\n" << result.html.toStdString();

    QTemporaryDir dir;
    QFile html(dir.filePath(QStringLiteral("out.html")));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write(result.html.toUtf8());
    // Closing writes out what is still buffered; the parser opens the file from another process
    // and would otherwise find it cut short.
    html.close();
    // The script keeps a stack of open tags. A closing tag must match the top one, a tag still
    // open at the end is a fault too, and void elements never enter the stack because they have no
    // closing tag. Python's HTMLParser does not add missing end tags, so an unclosed cell or
    // paragraph is found. The faults are printed and make the exit code 1.
    const QString checker = QStringLiteral(R"(
import sys
from html.parser import HTMLParser
VOID = {"br", "img", "meta", "hr", "input", "link"}
class Check(HTMLParser):
    def __init__(self):
        super().__init__()
        self.open = []
        self.faults = []
    def handle_starttag(self, tag, attrs):
        if tag not in VOID:
            self.open.append(tag)
    def handle_endtag(self, tag):
        if not self.open or self.open[-1] != tag:
            self.faults.append("unexpected </%s> with %s open" % (tag, self.open))
        else:
            self.open.pop()
c = Check()
c.feed(open(sys.argv[1], encoding="utf-8").read())
c.close()
if c.open:
    c.faults.append("left open: %s" % c.open)
print("\n".join(c.faults))
sys.exit(1 if c.faults else 0)
)");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), checker, html.fileName()});
    // This also fails when the interpreter is missing at that path, so the test needs Python 3
    // there.
    ASSERT_TRUE(python.waitForFinished(30000));
    // On a failure the message holds the parser's list of faults, followed by the HTML they refer
    // to.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardOutput().toStdString() << result.html.toStdString();
}

}  // namespace
