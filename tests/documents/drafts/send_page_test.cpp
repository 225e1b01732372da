/*
 * Checks, as exact strings, how a page's fields turn into text, how placeholders are filled and
 * how named table rows are found and copied. The freezing cases each send one small page through a
 * fresh freezer, while another test calls its readers directly to see what they leave in their
 * members. The row tests cover two calls that belong together: the first yields a row's name,
 * marker and copy, and the second takes a page, a marker and a copy. Comparisons are character for
 * character, so even the blank in "<SPAN >" is part of the result.
 */
#include "documents/drafts/send_page.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "documents/drafts/page_rows.h"

namespace {

using documents::FormFreezer;

// The fixed start of the style that a styled text area receives. The closing quote is left out
// because each case appends the carried-over properties first, such as " FONT-SIZE: 12pt;", and
// then the quote. A text area without a style gets none of this and becomes "<P >".
const QString kPadding = QStringLiteral(
    "style=\"PADDING-BOTTOM: 1.5mm; PADDING-TOP: 1.5mm; BORDER-RIGHT-WIDTH: 0px; PADDING-LEFT: 1.5mm;"
    " PADDING-RIGHT: 1.5mm; WIDTH: 100%;");

QString Frozen(const QString& page) {
    // The copy gives the call a string it may change, and a new FormFreezer for each page keeps
    // scratch members filled by one case from reaching the next.
    QString text = page;
    return FormFreezer().发送网页内容(text);
}

// Where frozen equals page, the case demands that the field is left exactly as it was.
struct Case {
    const char* name;
    const char* page;
    QString frozen;
};

// Each field freezes the same from the old control's layout (upper-case
// tags, unquoted values) and from our engine's (small letters, quotes).
TEST(FormFreezer, FieldsBecomeText) {
    // Some results need care. The password "a&amp;b字" gives four dots because the entity counts as
    // the one character it stands for; counted raw it would be eight. Text area lines each end in
    // "<br />", the last included, whether split by CR LF or LF. Style properties come out in the
    // order family, size, colour, whatever the source order. A list with no selected option keeps
    // only the blank before its options, and the first option is not taken instead.
    const std::vector<Case> cases = {
        {"styled input", "<P><INPUT style=\"WIDTH: 80px\" value=\"甲方\" name=a></P>",
         QStringLiteral("<P><SPAN style=\"WIDTH: 80px\">甲方</SPAN></P>")},
        {"styled input, engine", "<p><input style=\"WIDTH: 80px\" value=\"甲方\" name=\"a\"></p>",
         QStringLiteral("<p><SPAN style=\"WIDTH: 80px\">甲方</SPAN></p>")},
        {"unquoted", "<INPUT name=b value=12>", QStringLiteral("<SPAN >12</SPAN>")},
        {"unquoted, not last", "<INPUT value=12 name=b>", QStringLiteral("<SPAN >12</SPAN>")},
        {"apostrophes", "<INPUT value='一 二'>", QStringLiteral("<SPAN >一 二</SPAN>")},
        {"no value", "<INPUT name=c>x", QStringLiteral("<SPAN ></SPAN>x")},
        {"check box", "<INPUT type=checkbox name=d>", QStringLiteral("<INPUT type=checkbox name=d>")},
        {"check box, engine", "<input type=\"checkbox\" name=\"d\" checked=\"\">",
         QStringLiteral("<input type=\"checkbox\" name=\"d\" checked=\"\">")},
        {"input before a check box", "<INPUT name=e value=x><INPUT type=checkbox name=f>",
         QStringLiteral("<SPAN >x</SPAN><INPUT type=checkbox name=f>")},
        {"typed markup shows as text", "<input value=\"&lt;b&gt; &amp; <i>\">",
         QStringLiteral("<SPAN >&lt;b&gt; &amp; &lt;i&gt;</SPAN>")},
        {"text area", "<TEXTAREA style=\"FONT-SIZE: 12pt\" name=g>两 词\r\n第二行</TEXTAREA>后",
         QStringLiteral("<P ") + kPadding + QStringLiteral(" FONT-SIZE: 12pt;\">两&nbsp;词<br />第二行<br /></P>后")},
        {"text area, engine", "<textarea style=\"font-size: 12pt; color: red\" name=\"g\">两 词\n第二行</textarea>后",
         QStringLiteral("<P ") + kPadding +
             QStringLiteral(" FONT-SIZE: 12pt; COLOR: red;\">两&nbsp;词<br />第二行<br /></P>后")},
        {"text area, all properties",
         "<TEXTAREA style=\"COLOR: #ff0000; FONT-FAMILY: 宋体; FONT-SIZE: 9pt\">a</TEXTAREA>",
         QStringLiteral("<P ") + kPadding +
             QStringLiteral(" FONT-FAMILY: 宋体; FONT-SIZE: 9pt; COLOR: #ff0000;\">a<br /></P>")},
        {"text area without style", "<TEXTAREA name=h>一行</TEXTAREA>", QStringLiteral("<P >一行<br /></P>")},
        {"list", "<SELECT name=i> <OPTION value=甲>甲</OPTION><OPTION value=乙 selected>乙</OPTION></SELECT>后文",
         QStringLiteral("<SPAN name=i> 乙</SPAN>后文")},
        {"list, engine",
         "<select name=\"i\"><option value=\"甲\">甲</option><option value=\"乙\" selected=\"\">乙</option></select>后文",
         QStringLiteral("<SPAN name=\"i\">乙</SPAN>后文")},
        {"list without choice", "<SELECT name=i> <OPTION value=甲>甲</OPTION></SELECT>后文",
         QStringLiteral("<SPAN name=i> </SPAN>后文")},
        {"nothing to freeze", "<P align=center>《标题》</P>", QStringLiteral("<P align=center>《标题》</P>")},
        // Radio buttons keep which one was chosen, as check boxes do.
        {"radio buttons", "<INPUT type=radio value=是 name=r><INPUT type=radio CHECKED value=否 name=r>",
         QStringLiteral("<INPUT type=radio value=是 name=r><INPUT type=radio CHECKED value=否 name=r>")},
        {"radio buttons, engine",
         "<input type=\"radio\" value=\"是\" name=\"r\"><input type=\"radio\" value=\"否\" name=\"r\" checked=\"checked\">",
         QStringLiteral("<input type=\"radio\" value=\"是\" name=\"r\">"
                        "<input type=\"radio\" value=\"否\" name=\"r\" checked=\"checked\">")},
        // A password shows one dot per character, a hidden field nothing.
        {"password", "<INPUT type=password style=\"WIDTH: 80px\" value=\"a&amp;b字\">",
         QStringLiteral("<SPAN style=\"WIDTH: 80px\">●●●●</SPAN>")},
        {"password, engine", "<input type=\"PASSWORD\" value=\"12\">", QStringLiteral("<SPAN >●●</SPAN>")},
        {"hidden", "<P><INPUT type=hidden value=内部码 name=k>后</P>",
         QStringLiteral("<P><INPUT type=hidden value=内部码 name=k>后</P>")},
    };
    for (const Case& c : cases) {
        // All cases share the one check below, so only this trace tells which of them failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Frozen(QString::fromUtf8(c.page)), c.frozen);
    }
}

// The readers leave what they read in the scratch members.
TEST(FormFreezer, ReadersFillTheScratchMembers) {
    FormFreezer f;
    f.获取input信息(QStringLiteral("<INPUT style=\"WIDTH: 80px\" value=\"甲方\">"));
    // The style is held from its attribute name on but without the closing quote, which whoever
    // writes the tag has to add.
    EXPECT_EQ(f.HtmlFieldStyle, QStringLiteral("style=\"WIDTH: 80px"));
    EXPECT_EQ(f.HtmlFieldValue, QStringLiteral("甲方"));
    // The string is both input and output: the opening tag and the final "<" are cut away and the
    // line break inside stays.
    QString area = QStringLiteral("<TEXTAREA>一\r\n二<");
    f.获取TEXTAREA(area);
    EXPECT_EQ(area, QStringLiteral("一\r\n二"));
    EXPECT_EQ(f.HtmlFieldLines, (QStringList{"一", "二"}));
    // The same freezer still held the input's style from above, so an empty member shows that
    // reading a text area clears it. A leftover would otherwise style the wrong field.
    EXPECT_TRUE(f.HtmlFieldStyle.isEmpty());
}

TEST(SendingPlaceholders, EveryOccurrenceAsText) {
    QString page = QStringLiteral("《标题》/《拟稿人》/《标题》");
    // The values are plain text, so their markup characters have to be escaped, or a title
    // containing "<b>" would change the page's layout.
    documents::FillSendingPlaceholders(page, {{QStringLiteral("《标题》"), QStringLiteral("<b>停水</b> & \"电\"")},
                                              {QStringLiteral("《拟稿人》"), QStringLiteral("张伟")}});
    EXPECT_EQ(page, QStringLiteral("&lt;b&gt;停水&lt;/b&gt; &amp; &quot;电&quot;/张伟/&lt;b&gt;停水&lt;/b&gt; &amp; "
                                   "&quot;电&quot;"));
}

// Rows named in double quotes are listed in page order; the copy has no name.
TEST(InsertableRows, NamedRowsInQuotes) {
    // Four rows carry a name but three are expected, since NAME=a has no quotes. The last row is
    // never closed.
    const QString html = QStringLiteral(
        "<TABLE><TR NAME=a><TD>x</TD></TR><TR NAME=\"明细\"><TD><INPUT name=q></TD></TR>"
        "<tr name=\"合计\"><td>1</td></tr></TABLE><TR NAME=\"末行\"><TD>");
    const QList<documents::InsertableRow> rows = documents::InsertableRows(html);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].name, QStringLiteral("明细"));
    EXPECT_EQ(rows[0].marker, QStringLiteral("<TR NAME=\"明细\""));
    // Dropping the name matters: a copy that kept it would put a second marker into the page.
    EXPECT_EQ(rows[0].copy, QStringLiteral("<TR ><TD><INPUT name=q></TD></TR>"));
    EXPECT_EQ(rows[1].name, QStringLiteral("合计"));
    EXPECT_EQ(rows[1].copy, QStringLiteral("<TR ><td>1</td></tr>"));
    EXPECT_EQ(rows[2].name, QStringLiteral("末行"));
    EXPECT_TRUE(rows[2].copy.isEmpty()) << "a row not closed";
}

// Copies stack above the named row, the first inserted uppermost; a marker
// gone from the page changes nothing.
TEST(InsertableRows, CopiesStackAboveTheNamedRow) {
    QString page = QStringLiteral("<TR NAME=\"r\"><TD>0</TD></TR>");
    const QString marker = QStringLiteral("<TR NAME=\"r\"");
    // Each pass works on the page the last one returned. Row 1 goes directly above the named row,
    // then row 2 goes between the two, which gives 1, 2, 3 and then the original.
    for (const char* n : {"1", "2", "3"})
        page = *documents::WithRowInserted(
            page, marker, QStringLiteral("<TR ><TD>") + QString::fromUtf8(n) + QStringLiteral("</TD></TR>"));
    EXPECT_EQ(page, QStringLiteral("<TR ><TD>1</TD></TR><TR ><TD>2</TD></TR><TR ><TD>3</TD></TR>"
                                   "<TR NAME=\"r\"><TD>0</TD></TR>"));
    // An absent marker yields no value at all, so the caller must test the result before using it
    // as a page.
    EXPECT_FALSE(documents::WithRowInserted(page, QStringLiteral("<TR NAME=\"x\""), QStringLiteral("<TR >")));
}

}  // namespace
