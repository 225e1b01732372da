/*
 * Checks how a Word template is opened, filled, protected and saved, and which files are refused.
 * The tests zip small packages into a temporary folder; helpers then alter single entries,
 * re-encode parts or record things in the zip that do not hold. A test opens such a file, replaces
 * placeholders in the main text, may protect it and saves it, and reads the result back from disk
 * with the program's own reader, python-docx or LibreOffice. Several refusals are compared with
 * the whole message, so its wording is fixed here. Two tests read the templates in the data folder
 * and write only to a temporary one.
 */
#include "platform/word_template.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/zip_package.h"
#include "support/crafted_zip.h"

namespace {

using platform::WordTemplate;

// The namespace bound to the prefix w in the parts built here. It is kept as a plain char array so
// that it can go into both QString and QByteArray text.
const char kW[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

QString Document(const QString& body) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<w:document xmlns:w=\"%1\" xmlns:v=\"urn:schemas-microsoft-com:vml\"><w:body>%2</w:body></w:document>")
        .arg(QString::fromLatin1(kW), body);
}

// A small package as a word processor writes it; `settings` empty: none.
QString WritePackage(const QTemporaryDir& dir, const QString& name, const QString& body, const QString& settings) {
    const QString path = dir.filePath(name);
    platform::ZipWriter zip(path);
    // Only the main part gets a type of its own. A settings part written below falls under the
    // default for xml, and the protection test relies on that when it checks that existing
    // settings add no entry here.
    QString types = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>");
    // The header is named in every package, so that a test can show that its placeholder is left
    // alone. The %1 is the place for the settings relationship.
    QString rels = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
        "Target=\"header1.xml\"/>%1</Relationships>");
    // Without settings the place is filled with nothing, so the package neither holds nor names a
    // settings part and the code under test has to add both.
    rels = rels.arg(settings.isEmpty() ? QString()
                                       : QStringLiteral("<Relationship Id=\"rId2\" "
                                                        "Type=\"http://schemas.openxmlformats.org/officeDocument/"
                                                        "2006/relationships/settings\" Target=\"settings.xml\"/>"));
    // The checks in this helper are EXPECT and not ASSERT because a fatal assertion returns
    // without a value, which a function that returns the path cannot do.
    EXPECT_TRUE(zip.addBuffer(QStringLiteral("[Content_Types].xml"), types.toUtf8()));
    EXPECT_TRUE(zip.addBuffer(
        QStringLiteral("_rels/.rels"),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                   "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                   "Target=\"word/document.xml\"/></Relationships>")));
    EXPECT_TRUE(zip.addBuffer(QStringLiteral("word/document.xml"), Document(body).toUtf8()));
    EXPECT_TRUE(zip.addBuffer(QStringLiteral("word/_rels/document.xml.rels"), rels.toUtf8()));
    // The header carries the same placeholder as the body. Filling works on the main text, so
    // these bytes have to come out of saveAs() unchanged.
    EXPECT_TRUE(
        zip.addBuffer(QStringLiteral("word/header1.xml"),
                      QStringLiteral("<w:hdr xmlns:w=\"%1\"><w:p><w:r><w:t>{工程编号}</w:t></w:r></w:p></w:hdr>")
                          .arg(QString::fromLatin1(kW))
                          .toUtf8()));
    if (!settings.isEmpty()) {
        EXPECT_TRUE(zip.addBuffer(QStringLiteral("word/settings.xml"), settings.toUtf8()));
    }
    EXPECT_TRUE(zip.commit());
    return path;
}

// A copy of a good package in `dir` with each entry passed through `edit`
// and an extra entry of its own when `extra` names one.
QString EditedPackage(const QTemporaryDir& dir, const std::function<QByteArray(const QString&, QByteArray)>& edit,
                      const QString& extra = QString());

// Reads one entry of a saved package. An entry that is not there gives the text <missing> and not
// an empty array, so a comparison with expected content fails with a readable value.
QByteArray Part(const QString& path, const QString& name) {
    platform::ZipReader zip(path);
    return zip.read(name, nullptr).value_or(QByteArray("<missing>"));
}

// The body most tests fill. The first placeholder is split over a bold and a plain run, and the
// plain run holds a second, whole one, so 工程编号 is counted twice. Its third occurrence sits in a
// text box, which filling leaves alone. 出资方 and 其他约定 share one run, and 预算 follows the text box in
// the same outer paragraph.
const QString kBody = QStringLiteral(
    "<w:p><w:r><w:t>编号：</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>{工</w:t></w:r>"
    "<w:r><w:t xml:space=\"preserve\">程编号} 与 {工程编号}</w:t></w:r></w:p>"
    "<w:p><w:r><w:t>出资方：{出资方}；{其他约定}</w:t></w:r></w:p>"
    "<w:p><w:r><w:pict><v:shape style=\"width:100pt;height:20pt\"><v:textbox><w:txbxContent><w:p><w:r>"
    "<w:t>{工程编号}</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r>"
    "<w:r><w:t>{预算}</w:t></w:r></w:p>");

QString EditedPackage(const QTemporaryDir& dir, const std::function<QByteArray(const QString&, QByteArray)>& edit,
                      const QString& extra) {
    // The starting point is a package without settings, so an edit can add a settings relationship
    // of its own without meeting a first one.
    const QString good = WritePackage(dir, QStringLiteral("good.docx"), kBody, QString());
    const QString path = dir.filePath(QStringLiteral("bad.docx"));
    platform::ZipReader source(good);
    platform::ZipWriter zip(path);
    // Entries are copied in the order the source lists them, and `edit` sees each with its name.
    // An edit that has nothing to change must return the bytes it was given, or the entry loses
    // its content.
    for (const QString& entry : source.entries())
        EXPECT_TRUE(zip.addBuffer(entry, edit(entry, *source.read(entry, nullptr))));
    // The extra entry comes last and holds a tiny valid XML document, so that its name is the only
    // thing that can be at fault.
    if (!extra.isEmpty()) {
        EXPECT_TRUE(zip.addBuffer(extra, "<x/>"));
    }
    EXPECT_TRUE(zip.commit());
    return path;
}

// Fills every placeholder of the body one call at a time, then compares the text in memory, the
// text of the saved file and the raw XML. Each replace() returns how many places it filled, not
// whether it succeeded.
TEST(WordTemplate, ReplacesEveryPlaceholderOfTheMainTextAlsoWhenSplitAcrossRuns) {
    QTemporaryDir dir;
    const QString path = WritePackage(dir, QStringLiteral("模板.docx"), kBody, QString());
    std::optional<WordTemplate> doc = WordTemplate::open(path);
    ASSERT_TRUE(doc);
    // Two and not three: the split placeholder and the whole one after it count, the one in the
    // text box does not.
    EXPECT_EQ(doc->replace(QStringLiteral("工程编号"), QStringLiteral("LX-01(2026)-00000007")), 2);
    EXPECT_EQ(doc->replace(QStringLiteral("出资方"), QStringLiteral("A&B <业委会>")), 1);
    // A value may hold several lines. Both \r\n and a lone \n become one line break, and the tab
    // survives, as the text compared below shows.
    EXPECT_EQ(doc->replace(QStringLiteral("其他约定"), QStringLiteral("一、按期完工\r\n二、验收后付款\n三、\t保修")),
              1);
    // A null value removes the placeholder and still counts as one replacement, while a name the
    // template does not hold gives 0 and is no error.
    EXPECT_EQ(doc->replace(QStringLiteral("预算"), QString()), 1);
    EXPECT_EQ(doc->replace(QStringLiteral("施工队伍"), QStringLiteral("无此处")), 0);
    // The text box keeps its placeholder; everything else reads as replaced.
    EXPECT_EQ(doc->text(), QStringLiteral("编号：LX-01(2026)-00000007 与 LX-01(2026)-00000007\n"
                                          "出资方：A&B <业委会>；一、按期完工\n二、验收后付款\n三、\t保修\n"
                                          "{工程编号}\n"));

    const QString out = dir.filePath(QStringLiteral("确认单.docx"));
    QString error;
    ASSERT_TRUE(doc->saveAs(out, &error)) << error.toStdString();
    // Read back from the saved file: well-formed, the bold run kept, the
    // header untouched.
    std::optional<WordTemplate> saved = WordTemplate::open(out);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->text(), doc->text());
    const QString xml = QString::fromUtf8(Part(out, QStringLiteral("word/document.xml")));
    // The whole value lands in the run where the placeholder opened, here the bold one, and takes
    // its formatting. The space attribute has to be there, since a reader may otherwise drop
    // blanks at the ends of a value.
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:b/></w:rPr><w:t xml:space=\"preserve\">LX-01(2026)-00000007</w:t>")));
    // The text in memory shows the plain characters, so only the raw XML can show that the
    // ampersand and the angle brackets were escaped on saving.
    EXPECT_TRUE(xml.contains(QStringLiteral("A&amp;B &lt;业委会&gt;")));
    EXPECT_EQ(Part(out, QStringLiteral("word/header1.xml")), Part(path, QStringLiteral("word/header1.xml")));
}

TEST(WordTemplate, ProtectionIsASaltedHashInItsPlaceAmongTheSettings) {
    // These settings already hold a protection, of another kind and not enforced, between the zoom
    // and the tab stop. It has to be replaced where it stands: the schema fixes the order of the
    // elements, so an entry appended at the end would be out of place.
    const QString settings = QStringLiteral(
                                 "<?xml version=\"1.0\"?><w:settings xmlns:w=\"%1\"><w:zoom w:percent=\"100\"/>"
                                 "<w:documentProtection w:edit=\"forms\" w:enforcement=\"0\"/>"
                                 "<w:defaultTabStop w:val=\"420\"/></w:settings>")
                                 .arg(QString::fromLatin1(kW));
    // The two ways a template can come: with a settings part to edit, and without one, when the
    // part, its relationship and its content type have to be made.
    struct Case {
        const char* name;
        QString settings;
        QString before;  // what the entry follows
    } cases[] = {
        {"with settings", settings, QStringLiteral("<w:zoom w:percent=\"100\"/>")},
        {"without settings", QString(), QStringLiteral("<w:settings xmlns:w=\"%1\">").arg(QString::fromLatin1(kW))},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = WritePackage(dir, QStringLiteral("t.docx"), kBody, c.settings);
        std::optional<WordTemplate> doc = WordTemplate::open(path);
        ASSERT_TRUE(doc) << c.name;
        doc->protectReadOnly(QStringLiteral("qorpaldesmun"));
        ASSERT_TRUE(doc->saveAs(path)) << c.name;  // over the template itself
        const QString xml = QString::fromUtf8(Part(path, QStringLiteral("word/settings.xml")));
        // One hit means that the old entry is gone and that the new one is a single empty element;
        // a separate closing tag would count as a second hit.
        EXPECT_EQ(xml.count(QStringLiteral("documentProtection")), 1) << c.name;
        EXPECT_TRUE(xml.contains(c.before + QStringLiteral("<w:documentProtection w:edit=\"readOnly\""))) << c.name;
        // The hash, the salt and the spin count are expected side by side and in this order. The
        // spin count is taken from the file, so the check below follows whatever number of rounds
        // the writer used.
        const QRegularExpressionMatch m =
            QRegularExpression(
                QStringLiteral("w:hashValue=\"([^\"]+)\" w:saltValue=\"([^\"]+)\" w:spinCount=\"(\\d+)\""))
                .match(xml);
        ASSERT_TRUE(m.hasMatch()) << c.name;
        // The file holds the salt as Base64 while the hash is computed over the raw bytes. It has
        // to be decoded first, and then has to be 16 bytes long.
        const QByteArray salt = QByteArray::fromBase64(m.captured(2).toLatin1());
        EXPECT_EQ(salt.size(), 16) << c.name;
        // Computes the hash again from the password, the stored salt and the stored spin count,
        // which is how a reader checks a password typed to lift the restriction.
        EXPECT_EQ(platform::DocumentProtectionHash(QStringLiteral("qorpaldesmun"), salt, m.captured(3).toInt()),
                  m.captured(1))
            << c.name;
        // The second password differs only in the case of its last letter, so a hash that folded
        // case or ignored the end of the password would fail here.
        EXPECT_NE(platform::DocumentProtectionHash(QStringLiteral("qorpaldesmuN"), salt, m.captured(3).toInt()),
                  m.captured(1))
            << c.name;
        EXPECT_FALSE(xml.contains(QStringLiteral("qorpaldesmun"))) << c.name;
        // The package names the settings part it now has.
        EXPECT_TRUE(QString::fromUtf8(Part(path, QStringLiteral("word/_rels/document.xml.rels")))
                        .contains(QStringLiteral("Target=\"settings.xml\"")))
            << c.name;
        // Both sides have to agree: a template without settings must gain a content type for the
        // new part, and one that had settings must not, since its content types are left as they
        // were.
        EXPECT_TRUE(c.settings.isEmpty() == QString::fromUtf8(Part(path, QStringLiteral("[Content_Types].xml")))
                                                .contains(QStringLiteral("/word/settings.xml")))
            << c.name;
    }
    // Without a password the restriction stays, with nothing to lift it by.
    {
        QTemporaryDir dir;
        const QString path = WritePackage(dir, QStringLiteral("n.docx"), kBody, settings);
        std::optional<WordTemplate> doc = WordTemplate::open(path);
        // An empty password gives an entry without hash, salt or spin count. The full element is
        // compared, so any additional attribute would fail the test.
        doc->protectReadOnly(QString());
        ASSERT_TRUE(doc->saveAs(path));
        const QString xml = QString::fromUtf8(Part(path, QStringLiteral("word/settings.xml")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<w:documentProtection w:edit=\"readOnly\" w:enforcement=\"1\"/>")))
            << xml.toStdString();
    }
    // Two protections of one password differ by their salt.
    QTemporaryDir dir;
    const QString path = WritePackage(dir, QStringLiteral("u.docx"), kBody, settings);
    QStringList hashes;
    // The template is opened afresh for each round and saved under another name. Source, password
    // and settings are the same both times, so nothing but the random salt and the hash made from
    // it can differ.
    for (int i = 0; i < 2; ++i) {
        std::optional<WordTemplate> doc = WordTemplate::open(path);
        doc->protectReadOnly(QStringLiteral("x"));
        const QString out = dir.filePath(QStringLiteral("o%1.docx").arg(i));
        ASSERT_TRUE(doc->saveAs(out));
        hashes << QString::fromUtf8(Part(out, QStringLiteral("word/settings.xml")));
    }
    EXPECT_NE(hashes[0], hashes[1]);
}

// Covers a path with no file, a file that is no zip, and a target in a folder that does not exist.
// open() reports a refusal as an empty optional, saveAs() as false, and both explain it through
// the optional error argument.
TEST(WordTemplate, RefusesWhatIsNoDocumentOrCannotBeWritten) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(WordTemplate::open(dir.filePath(QStringLiteral("none.docx")), &error));
    EXPECT_FALSE(error.isEmpty());
    QFile text(dir.filePath(QStringLiteral("plain.docx")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a zip");
    // Closed before open() reads the file by its name, since the bytes may still be in QFile's
    // buffer until then.
    text.close();
    EXPECT_FALSE(WordTemplate::open(text.fileName(), &error));

    const QString path = WritePackage(dir, QStringLiteral("t.docx"), kBody, QString());
    std::optional<WordTemplate> doc = WordTemplate::open(path);
    ASSERT_TRUE(doc);
    // saveAs() does not create missing folders. The same document could be opened without trouble,
    // so the target alone is the cause of this refusal.
    EXPECT_FALSE(doc->saveAs(dir.filePath(QStringLiteral("no/such/folder/x.docx")), &error));
    EXPECT_FALSE(error.isEmpty());
}

// The paragraphs python-docx reads from `path`, one per line, and with
// `protection` a last line with how editing is restricted; why it refused
// the document instead, in angle brackets.
QString PythonDocxText(const QString& path, bool protection = false) {
    QProcess python;
    // The script writes bytes to stdout.buffer, so neither the locale's encoding nor a translation
    // of line ends touches the text, and 'surrogatepass' keeps encode() from raising on half a
    // surrogate pair. The lines are joined, so the result has no line break at its end. The
    // absolute path means that another python3 found earlier on PATH is not used.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, docx\n"
                                 "d = docx.Document(sys.argv[1])\n"
                                 "lines = [p.text for p in d.paragraphs]\n"
                                 "if sys.argv[2] == '1':\n"
                                 "    ns = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'\n"
                                 "    e = d.settings.element.find(ns + 'documentProtection')\n"
                                 "    lines.append('%s %s' % (e.get(ns + 'edit'), e.get(ns + 'enforcement')))\n"
                                 "sys.stdout.buffer.write('\\n'.join(lines).encode('utf-8', 'surrogatepass'))\n"),
                  path, protection ? QStringLiteral("1") : QStringLiteral("0")});
    // Also taken when Python cannot be started at all, since waitForFinished() returns false then
    // as well. The limit is two minutes in place of the default thirty seconds.
    if (!python.waitForFinished(120000))
        return QStringLiteral("<python-docx did not finish>");
    // The error output becomes part of the result, so a caller can find a missing docx module in
    // it and skip the test instead of failing.
    if (python.exitCode() != 0)
        return QStringLiteral("<python-docx refused: ") + QString::fromUtf8(python.readAllStandardError()) + u'>';
    return QString::fromUtf8(python.readAllStandardOutput());
}

// Readers nobody here wrote: python-docx reads the paragraphs and the
// protection as Word would find them, LibreOffice lays the document out.
TEST(WordTemplateReaders, ReadTheFilledProtectedDocument) {
    QTemporaryDir dir;
    const QString path = WritePackage(dir, QStringLiteral("t.docx"), kBody, QString());
    std::optional<WordTemplate> doc = WordTemplate::open(path);
    ASSERT_TRUE(doc);
    doc->replace(QStringLiteral("工程编号"), QStringLiteral("LX-01(2026)-00000007"));
    // The quotation marks matter to other readers as well: in element text they may stand plain or
    // escaped, and either way they have to be read back as typed.
    doc->replace(QStringLiteral("出资方"), QStringLiteral("A&B <\"业委会\">"));
    doc->replace(QStringLiteral("其他约定"), QStringLiteral("一、按期完工\r\n二、验收后付款"));
    doc->replace(QStringLiteral("预算"), QStringLiteral("6000.00元"));
    doc->protectReadOnly(QStringLiteral("qorpaldesmun"));
    const QString out = dir.filePath(QStringLiteral("确认单.docx"));
    ASSERT_TRUE(doc->saveAs(out));

    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, docx\n"
                                 "d = docx.Document(sys.argv[1])\n"
                                 "for p in d.paragraphs: print(p.text)\n"
                                 "ns = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'\n"
                                 "e = d.settings.element.find(ns + 'documentProtection')\n"
                                 "print(e.get(ns + 'edit'), e.get(ns + 'enforcement'))\n"),
                  out});
    ASSERT_TRUE(python.waitForFinished(120000));
    if (python.exitCode() != 0 && python.readAllStandardError().contains("No module named 'docx'"))
        GTEST_SKIP() << "python3-docx is not installed";
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // python-docx lists the paragraphs of the body itself, so the text box does not show up. The
    // line break inside the second paragraph splits it into two lines here. The empty last item
    // comes from the line break print() puts after its last line.
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).split(u'\n'),
              (QStringList{"编号：LX-01(2026)-00000007 与 LX-01(2026)-00000007",
                           "出资方：A&B <\"业委会\">；一、按期完工", "二、验收后付款", "6000.00元", "readOnly 1", ""}));

    // The checks with python-docx have already run by now, so a machine without LibreOffice skips
    // only the layout part.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    QProcess convert;
    // A profile inside the temporary folder keeps the conversion apart from the user's own
    // LibreOffice. With a shared profile, an instance already running could take over the request,
    // and this process would end without having written the PDF.
    convert.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                            QStringLiteral("--outdir"), dir.path(), out});
    ASSERT_TRUE(convert.waitForFinished(240000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    QProcess text;
    // The converter names the PDF after the document, and the dash makes pdftotext write to
    // standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("确认单.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    // The layout may set a blank between Latin and Chinese text.
    const QString shown = QString::fromUtf8(text.readAllStandardOutput()).remove(u' ');
    // The expected texts are written without blanks because all blanks were removed from the page
    // text above. That is why A&B is followed directly by the angle bracket.
    for (const char* expected : {"LX-01(2026)-00000007", "A&B<\"业委会\">", "二、验收后付款", "6000.00元"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected << "\n" << shown.toStdString();
}

// A template some tool saved in UTF-16 (the main text, the settings, the
// content types and relationships a settings part is added to, or all of
// them) is filled and protected into a document other readers open: what
// is rewritten is written in UTF-8 and says so.
TEST(WordTemplateReaders, PartsInUtf16AreFilledIntoADocumentOtherReadersOpen) {
    QTemporaryDir dir;
    // The settings typed as such, as readers look for them.
    const QString withSettings = dir.filePath(QStringLiteral("s.docx"));
    {
        // Starts from a package whose settings have no content type of their own; the loop below
        // copies it and adds that type.
        const QString untyped = WritePackage(
            dir, QStringLiteral("untyped.docx"), kBody,
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:settings xmlns:w=\"%1\"><w:zoom "
                           "w:percent=\"100\"/><w:defaultTabStop w:val=\"420\"/></w:settings>")
                .arg(QString::fromLatin1(kW)));
        platform::ZipReader source(untyped);
        platform::ZipWriter zip(withSettings);
        for (const QString& entry : source.entries()) {
            QByteArray bytes = *source.read(entry, nullptr);
            // The new type goes in front of the closing tag, which occurs once, so the entries
            // already there stay as they are.
            if (entry == u"[Content_Types].xml")
                bytes.replace("</Types>", "<Override PartName=\"/word/settings.xml\" ContentType=\"application/"
                                          "vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/></Types>");
            ASSERT_TRUE(zip.addBuffer(entry, bytes));
        }
        ASSERT_TRUE(zip.commit());
    }
    const QString withoutSettings = WritePackage(dir, QStringLiteral("n.docx"), kBody, QString());
    const QString main = QStringLiteral("word/document.xml"), settings = QStringLiteral("word/settings.xml"),
                  types = QStringLiteral("[Content_Types].xml"), rels = QStringLiteral("word/_rels/document.xml.rels");
    // Without a byte order mark only the bytes themselves could tell the order, so that case is
    // written in the order of the machine running the test.
    const QStringConverter::Encoding thisOrder =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    // Each row names the parts that are stored in UTF-16, the byte order, and whether a mark leads
    // them. The row for the content types and relationships uses the template without settings,
    // since only there do these two have to be edited to add a settings part.
    const struct {
        const char* name;
        QString source;
        QStringList parts;
        QStringConverter::Encoding encoding;
        bool mark;
    } cases[] = {
        {"the main text", withSettings, {main}, QStringConverter::Utf16LE, true},
        {"the main text, big-endian", withSettings, {main}, QStringConverter::Utf16BE, true},
        {"the main text without a byte order mark", withSettings, {main}, thisOrder, false},
        {"the settings", withSettings, {settings}, QStringConverter::Utf16LE, true},
        {"the parts a settings part is added to", withoutSettings, {types, rels}, QStringConverter::Utf16BE, true},
        {"all of them", withSettings, {main, settings, types, rels, QStringLiteral("_rels/.rels")},
         QStringConverter::Utf16LE, true},
    };
    // Numbers the files, so that each case has its own source and output in the one temporary
    // folder.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("utf16-%1.docx").arg(++n));
        ASSERT_TRUE(testsupport::writeUtf16Copy(c.source, path, c.parts, c.encoding, c.mark));
        QString error;
        std::optional<WordTemplate> doc = WordTemplate::open(path, &error);
        ASSERT_TRUE(doc) << error.toStdString();
        // All values are handed over in one call, and the result is the sum over all names: 2 for
        // 工程编号 and 1 for each of the other three, 5 in all.
        EXPECT_EQ(doc->replace({{QStringLiteral("工程编号"), QStringLiteral("LX-01(2026)-00000007")},
                                {QStringLiteral("出资方"), QStringLiteral("A&B <\"业委会\">")},
                                {QStringLiteral("其他约定"), QStringLiteral("一、按期完工\r\n二、验收后付款")},
                                {QStringLiteral("预算"), QStringLiteral("6000.00元")}}),
                  5);
        doc->protectReadOnly(QStringLiteral("qorpaldesmun"));
        const QString out = dir.filePath(QStringLiteral("filled-%1.docx").arg(n));
        ASSERT_TRUE(doc->saveAs(out, &error)) << error.toStdString();
        // Each part rewritten is in UTF-8 and says so; the others are copied.
        for (const QString& part : {main, settings, types, rels}) {
            // Comparing with the source tells the rewritten parts from the copied ones, so the
            // loop needs no list per case. In the template without settings the source reads as
            // <missing>, so the added settings part counts as rewritten and is checked too.
            const QByteArray xml = Part(out, part);
            if (xml != Part(path, part)) {
                EXPECT_TRUE(xml.startsWith("<?xml ")) << part.toStdString();
                EXPECT_FALSE(xml.contains("UTF-16")) << part.toStdString();
            }
        }
        // The protection is read as well, since a settings part that readers cannot find or decode
        // would not show in the paragraphs.
        const QString read = PythonDocxText(out, true);
        if (read.contains(QStringLiteral("No module named 'docx'")))
            GTEST_SKIP() << "python3-docx is not installed";
        EXPECT_EQ(read.toStdString(), QStringLiteral("编号：LX-01(2026)-00000007 与 LX-01(2026)-00000007\n"
                                       "出资方：A&B <\"业委会\">；一、按期完工\n二、验收后付款\n6000.00元\n"
                                       "readOnly 1")
                                            .toStdString());
    }
}

// ---- hostile templates and values ------------------------------------------

TEST(WordTemplateHostile, ValuesWithCharactersXmlForbidsLeaveAReadableDocument) {
    // The value mixes characters that XML 1.0 does not allow with ones that it does. Written
    // unchanged, a single one of them would make the whole part unreadable.
    QTemporaryDir dir;
    const QString path = WritePackage(dir, QStringLiteral("t.docx"), kBody, QString());
    std::optional<WordTemplate> doc = WordTemplate::open(path);
    ASSERT_TRUE(doc);
    // Non-characters go, half a surrogate pair shows as U+FFFD, a whole pair stays.
    const QString hostile = QStringLiteral("甲") + QChar(0xFFFE) + QStringLiteral("乙") + QChar(0xFFFF) +
                            QStringLiteral("丙") + QChar(0xD800) + QStringLiteral("丁") + QChar(0xDC00) +
                            QStringLiteral("👍\x01\x1f");
    // Only two names are given, so 其他约定 and 预算 stay in the document as placeholders; just the
    // first paragraph is compared below.
    doc->replace({{QStringLiteral("工程编号"), hostile}, {QStringLiteral("出资方"), QStringLiteral("业委会")}});
    const QString out = dir.filePath(QStringLiteral("o.docx"));
    ASSERT_TRUE(doc->saveAs(out));
    // The two control characters at the end vanish like the non-characters. The halves of a pair
    // are kept apart by 丁, because side by side they would form a valid character and nothing
    // would have to be replaced.
    const QString expected = QStringLiteral("甲乙丙\uFFFD丁\uFFFD👍");
    const QString text = PythonDocxText(out);
    EXPECT_TRUE(text.startsWith(QStringLiteral("编号：") + expected + QStringLiteral(" 与 ") + expected + u'\n'))
        << text.toStdString();
    ASSERT_TRUE(WordTemplate::open(out));
}

TEST(WordTemplateHostile, AValueNamingAnotherPlaceholderIsJustText) {
    QTemporaryDir dir;
    const QString path = WritePackage(dir, QStringLiteral("t.docx"), kBody, QString());
    std::optional<WordTemplate> doc = WordTemplate::open(path);
    ASSERT_TRUE(doc);
    // Inserted text is not searched again: 出资方 becomes {其他约定} and stays so, while the template's
    // own {其他约定} becomes 无. Filling one name after the other would turn both into 无. 出资方 is given
    // twice and the first value counts, so two places are filled and 第二个值 appears nowhere.
    EXPECT_EQ(doc->replace({{QStringLiteral("出资方"), QStringLiteral("{其他约定}")},
                            {QStringLiteral("其他约定"), QStringLiteral("无")},
                            {QStringLiteral("出资方"), QStringLiteral("第二个值")}}),
              2);
    EXPECT_TRUE(doc->text().contains(QStringLiteral("出资方：{其他约定}；无"))) << doc->text().toStdString();
}

TEST(WordTemplateHostile, PartsOutsideThePackageAreRefused) {
    // A row sets either an extra entry or a settings target; the other field stays empty and
    // leaves that side of the package as it was. The nested entry goes down into word and then up
    // twice, so it ends outside although it starts with a folder of the package.
    const struct {
        const char* name;
        QString entry;     // an extra entry of the package
        QString settings;  // the settings relationship's target
    } cases[] = {
        {"parent entry", QStringLiteral("../x.xml"), QString()},
        {"absolute entry", QStringLiteral("/abs.xml"), QString()},
        {"backslash entry", QStringLiteral("..\\x.xml"), QString()},
        {"nested parent entry", QStringLiteral("word/../../x.xml"), QString()},
        {"outward settings", QString(), QStringLiteral("../../settings.xml")},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = EditedPackage(
            dir,
            [&c](const QString& entry, QByteArray bytes) {
                // rId9 is free in this file, where only rId1 is taken, so the target is the one
                // thing wrong with the added relationship.
                if (entry == u"word/_rels/document.xml.rels" && !c.settings.isEmpty())
                    bytes.replace("</Relationships>",
                                  "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                                  "2006/relationships/settings\" Target=\"" +
                                      c.settings.toUtf8() + "\"/></Relationships>");
                return bytes;
            },
            c.entry);
        QString error;
        EXPECT_FALSE(WordTemplate::open(path, &error)) << c.name;
        // An entry is reported by the name it is stored under, but a target is reported resolved:
        // word/ followed by ../../settings.xml comes to ../settings.xml.
        const QString part = c.entry.isEmpty() ? QStringLiteral("../settings.xml") : c.entry;  // from word/
        EXPECT_EQ(error.toStdString(),
                  QStringLiteral("模板文件 %1 无法使用：%2 指向文档以外的位置").arg(path, part).toStdString())
            << c.name;
    }
}

// A main part that is no whole XML document is refused with the file's name,
// before anything is filled from it.
TEST(WordTemplateHostile, ABrokenMainPartIsRefusedNamingTheFile) {
    // Encoded before it is cut, so the length counts bytes. The two closing tags at the end take
    // 22, and taking 20 off leaves only the start of the first.
    const QByteArray whole = Document(QStringLiteral("<w:p><w:r><w:t>{预算}</w:t></w:r></w:p>")).toUtf8();
    // The entity case is small: b stands for eight times ten letters, so it would add only 80
    // characters. It is refused all the same, so the refusal does not depend on the text growing
    // large.
    const struct {
        const char* name;
        QByteArray main;
    } cases[] = {
        {"truncated", whole.left(whole.size() - 20)},
        {"unclosed tag", Document(QStringLiteral("<w:p><w:r><w:t>{预算}</w:r></w:p>")).toUtf8()},
        {"entity expansion",
         "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<w:document xmlns:w=\"" +
             QByteArray(kW) + "\"><w:body><w:p><w:r><w:t>&b;{预算}</w:t></w:r></w:p></w:body></w:document>"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        // Only the main part is exchanged. The content types and relationships still name it
        // correctly, so the refusal has to come from reading its XML.
        const QString path = EditedPackage(dir, [&c](const QString& entry, QByteArray bytes) {
            return entry == u"word/document.xml" ? c.main : bytes;
        });
        QString error;
        EXPECT_FALSE(WordTemplate::open(path, &error)) << c.name;
        EXPECT_TRUE(error.contains(path)) << c.name << ": " << error.toStdString();
    }
}

// A filled document that its own reader would refuse is not written.
TEST(WordTemplateHostile, AFilledDocumentBeyondTheReadersCeilingIsNotWritten) {
    QTemporaryDir dir;
    const QString path = WritePackage(dir, QStringLiteral("t.docx"), kBody, QString());
    std::optional<WordTemplate> doc = WordTemplate::open(path);
    ASSERT_TRUE(doc);
    // 33 MB of digits, one more than the 32 MB a main part may have when it is read. replace()
    // still takes the value; it is saveAs() that refuses.
    doc->replace(QStringLiteral("预算"), QString(33 << 20, u'9'));
    const QString target = dir.filePath(QStringLiteral("out.docx"));
    QString error;
    EXPECT_FALSE(doc->saveAs(target, &error));
    EXPECT_TRUE(error.contains(target)) << error.toStdString();
    // Not even a partial file may stay under the target's name, since it could pass for an issued
    // document.
    EXPECT_FALSE(QFile::exists(target));
}

// A damaged template, an old .doc or a crafted file is refused in the users'
// language, naming the template and what is wrong with it, and nothing is
// written for it.
TEST(WordTemplateHostile, EachDamagedTemplateIsRefusedNamingItAndItsFault) {
    using Entries = std::vector<std::pair<QString, testsupport::CraftedEntry>>;
    // Builds a content types part around the given entries, so that a row can leave out or change
    // the one that marks the main part.
    const auto typesOf = [](const QByteArray& type) {
        return "<?xml version=\"1.0\"?><Types "
               "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">" +
               type + "</Types>";
    };
    const QByteArray types = typesOf(
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>");
    // The argument goes into the middle of the Type attribute and brings its own closing quote and
    // the start of Target with it; the quote appended here then closes Target. See `toMain` for
    // the form it has to take.
    const auto rels = [](const QByteArray& target) {
        return testsupport::craftedEntry(
            "<?xml version=\"1.0\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
            target + "\"/></Relationships>");
    };
    const QByteArray main = Document(QStringLiteral("<w:p><w:r><w:t>{预算}</w:t></w:r></w:p>")).toUtf8();
    // The main part is split in front of its placeholder, inside the text of a run. Filler put
    // between the two halves keeps the XML well-formed, so a row that inflates it fails on size
    // alone.
    const QByteArray head = main.left(main.indexOf("{预算}"));
    const QByteArray tail = main.mid(head.size());
    testsupport::CraftedEntry badCrc = testsupport::craftedEntry(main);
    // The data stay intact and only the recorded checksum is wrong by one bit, so the fault can be
    // found only by comparing the two.
    badCrc.crc ^= 1;
    // Puts the content types first and the relationships second. The order matters to the rows
    // below: `typed` exchanges the first entry, and the row without content types drops it by
    // starting one entry later.
    const auto docx = [&](const QByteArray& relsTarget, Entries parts) {
        Entries all = {{QStringLiteral("[Content_Types].xml"), testsupport::craftedEntry(types)},
                       {QStringLiteral("_rels/.rels"), rels(relsTarget)}};
        all.insert(all.end(), parts.begin(), parts.end());
        return all;
    };
    const QByteArray toMain = "officeDocument\" Target=\"word/document.xml";
    const Entries whole = docx(toMain, {{QStringLiteral("word/document.xml"), testsupport::craftedEntry(main)}});
    // A part copied as it is into every document made from the template.
    const auto withStyles = [&](const testsupport::CraftedEntry& styles) {
        Entries parts = whole;
        parts.emplace_back(QStringLiteral("word/styles.xml"), styles);
        return parts;
    };
    QTemporaryDir wholeDir;
    const QString wholePath = wholeDir.filePath(QStringLiteral("whole.docx"));
    ASSERT_TRUE(testsupport::writeCraftedZip(wholePath, whole));
    QFile wholeFile(wholePath);
    ASSERT_TRUE(wholeFile.open(QIODevice::ReadOnly));
    // The real bytes of a good package, for the rows that cut it. Half of it lacks the directory
    // at the end altogether. Ten bytes less cut into the closing record, which takes at least 22.
    const QByteArray wholeBytes = wholeFile.readAll();
    // 116 characters in all. The row that removes 12 takes the closing tag and the bracket before
    // it, so 104 are left, and the message names column 104.
    const QByteArray styles = "<w:styles xmlns:w=\"" + QByteArray(kW) + "\"><w:style w:styleId=\"a\"/></w:styles>";
    testsupport::CraftedEntry badStylesCrc = testsupport::craftedEntry(styles);
    badStylesCrc.crc ^= 1;
    testsupport::CraftedEntry stylesElsewhere = testsupport::craftedEntry(styles);
    // The entry is recorded 1 MB into a file far smaller than that. Its data are in the zip, but
    // the directory points past its end.
    stylesElsewhere.recordedOffset = 1 << 20;
    const auto typed = [&](const QByteArray& given) {
        Entries parts = whole;
        parts.front().second = testsupport::craftedEntry(given);
        return parts;
    };
    testsupport::CraftedEnd directoryElsewhere;
    directoryElsewhere.zip64 = true;
    // Two to the power of 63 is one more than a signed 64-bit file position can hold, so it would
    // turn negative if converted unchecked. The ordinary field has 32 bits, hence the zip64 form.
    directoryElsewhere.directoryOffset = quint64(1) << 63;
    const QString untyped = QStringLiteral("[Content_Types].xml 已损坏（没有标明 word/document.xml 是文档的正文）");
    const QString elsewhere = QStringLiteral("已损坏（目录所记的位置不在文件之内）");
    const struct {
        const char* name;
        std::optional<Entries> entries;   // none: the bytes below, no zip at all
        std::optional<QByteArray> bytes;  // none: no file
        QString fault;
        // The default lets every row but the last leave this out and get an ordinary end of the
        // directory.
        testsupport::CraftedEnd end = {};
    } cases[] = {
        {"an old .doc", std::nullopt, QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(512, '\0'),
         "不是 .docx 格式的 Word 文档（旧版 .doc 文档须先在 Word 中另存为 .docx）"},
        {"a text", std::nullopt, QByteArray("{工程编号}"), "不是 .docx 格式的 Word 文档"},
        {"an empty file", std::nullopt, QByteArray(), "是空文件"},
        {"a document cut short", std::nullopt, wholeBytes.left(wholeBytes.size() / 2), "已损坏（文件不完整）"},
        {"a document without the end of its directory", std::nullopt, wholeBytes.chopped(10), "已损坏（文件不完整）"},
        {"a file that is gone", std::nullopt, std::nullopt, "文件不存在"},
        {"a copied part that fails its checksum", withStyles(badStylesCrc), std::nullopt,
         "word/styles.xml 已损坏（校验和不符）"},
        {"a copied part that is no whole XML", withStyles(testsupport::craftedEntry(styles.chopped(12))), std::nullopt,
         "word/styles.xml 已损坏（第 1 行第 104 列：内容不完整）"},
        {"a copied part in UTF-32",
         withStyles(testsupport::craftedEntry(
             QStringEncoder(QStringEncoder::Utf32LE, QStringEncoder::Flag::WriteBom).encode(QString::fromUtf8(styles)))),
         std::nullopt, "word/styles.xml 已损坏（第 1 行：使用的编码 UTF-32 不是 UTF-8 或 UTF-16）"},
        {"a copied part declared UTF-16 in UTF-8",
         withStyles(testsupport::craftedEntry("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + styles)), std::nullopt,
         "word/styles.xml 已损坏（第 1 行：声明的编码 UTF-16 与文字的编码 UTF-8 不符）"},
        {"no content types", Entries{whole.begin() + 1, whole.end()}, std::nullopt, "缺少 [Content_Types].xml"},
        {"no relationships",
         Entries{{QStringLiteral("[Content_Types].xml"), testsupport::craftedEntry(types)},
                 {QStringLiteral("word/document.xml"), testsupport::craftedEntry(main)}},
         std::nullopt, "缺少 _rels/.rels"},
        {"no document named", docx("styles\" Target=\"word/document.xml", {}), std::nullopt,
         "_rels/.rels 没有指明文档的正文"},
        {"the document part missing", docx(toMain, {}), std::nullopt, "缺少 word/document.xml"},
        {"a document part beyond what a form needs",
         docx(toMain,
              {{QStringLiteral("word/document.xml"), testsupport::inflatingEntry(head, quint64(33) << 20, tail)}}),
         std::nullopt, "word/document.xml 超过 32 MB"},
        {"a document part that fails its checksum", docx(toMain, {{QStringLiteral("word/document.xml"), badCrc}}),
         std::nullopt, "word/document.xml 已损坏（校验和不符）"},
        {"a part outside the document",
         docx(toMain, {{QStringLiteral("word/document.xml"), testsupport::craftedEntry(main)},
                       {QStringLiteral("../x.xml"), testsupport::craftedEntry("<x/>")}}),
         std::nullopt, "../x.xml 指向文档以外的位置"},
        {"a part twice",
         docx(toMain, {{QStringLiteral("word/document.xml"), testsupport::craftedEntry(main)},
                       {QStringLiteral("word/document.xml"), testsupport::craftedEntry(main)}}),
         std::nullopt, "word/document.xml 在文档中出现了不止一次"},
        {"a part twice in other letters",
         docx(toMain, {{QStringLiteral("word/document.xml"), testsupport::craftedEntry(main)},
                       {QStringLiteral("Word/Document.xml"), testsupport::craftedEntry(main)}}),
         std::nullopt, "Word/Document.xml 在文档中出现了不止一次"},
        {"content types that type nothing", typed("<x/>"), std::nullopt, untyped},
        {"the document typed as any XML",
         typed(typesOf("<Default Extension=\"xml\" ContentType=\"application/xml\"/>")), std::nullopt, untyped},
        {"a part recorded past the end of the file", withStyles(stylesElsewhere), std::nullopt,
         "word/styles.xml " + elsewhere},
        {"a directory recorded past what a file holds", whole, std::nullopt, elsewhere, directoryElsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("确认单.docx"));
        // The three branches match the table: entries are zipped, bytes are written as they are,
        // and a row with neither leaves the path without a file. An empty array is still a value,
        // so the empty file gets created and is told apart from the missing one.
        if (c.entries) {
            ASSERT_TRUE(testsupport::writeCraftedZip(path, *c.entries, c.end));
        } else if (c.bytes) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.bytes);
        }
        QString error;
        EXPECT_FALSE(WordTemplate::open(path, &error));
        // The whole message is compared, path included, so a changed wording has to be changed in
        // the table as well. The old .doc and the plain text differ only in the advice on saving
        // it anew.
        EXPECT_EQ(error.toStdString(), QStringLiteral("模板文件 %1 无法使用：%2").arg(path, c.fault).toStdString());
    }
}

// A template that would hold the window for minutes is refused at once,
// naming it and the part at fault, and nothing is written beside it: many
// large parts; one stream that a thousand directory entries point at, also
// with bytes after the directory's end; one stream that fifty entries reach
// behind one another's local headers; an element with 100,000 attributes;
// a namespace declared on each of 80,000 nested elements of the styles or
// the main part; 100,000 attributes in a part declared UTF-7 or in settings
// named otherwise than as XML. Content types are found whatever their
// letters, as readers look for them.
TEST(WordTemplateHostile, ATemplateThatWouldHoldTheWindowForMinutesIsRefusedAtOnce) {
    using Entries = std::vector<std::pair<QString, testsupport::CraftedEntry>>;
    QTemporaryDir dir;
    // The good package becomes the base of every crafted one, with its content types renamed to
    // lower case. It has to open as it is; otherwise a refusal further down could come from the
    // base and not from what was added to it.
    const QString good = WritePackage(dir, QStringLiteral("good.docx"), kBody, QString());
    platform::ZipReader source(good);
    Entries parts;
    for (const QString& name : source.entries())
        parts.emplace_back(name == u"[Content_Types].xml" ? QStringLiteral("[content_types].xml") : name,
                           testsupport::craftedEntry(*source.read(name, nullptr)));
    const QString lowerTypes = dir.filePath(QStringLiteral("lower.docx"));
    ASSERT_TRUE(testsupport::writeCraftedZip(lowerTypes, parts));
    QString error;
    EXPECT_TRUE(WordTemplate::open(lowerTypes, &error)) << error.toStdString();

    // 30 MB of blanks deflate to about 30 KB. Read as many times as entries
    // point at it, a stream stays within what all the parts may inflate to.
    const testsupport::CraftedEntry blanks = testsupport::inflatingEntry("<a>", quint64(30) << 20, "</a>");
    const auto media = [](int n) { return QStringLiteral("word/media/image%1.xml").arg(n); };
    // Writes the stream once, under the first name, and lets the other `times` - 1 entries point
    // at the same data. The zip stays small while its directory promises `times` whole parts.
    const auto sharing = [&](const testsupport::CraftedEntry& stream, int times) {
        Entries entries = parts;
        entries.emplace_back(media(0), stream);
        testsupport::CraftedEntry same = stream;
        same.dataOf = media(0);
        for (int n = 1; n < times; ++n)
            entries.emplace_back(media(n), same);
        return entries;
    };
    // Nine parts of 30 MB each stay under the 32 MB allowed for one part, but together they make
    // 270 MB, more than the 256 MB allowed for all of them.
    Entries large = parts, crowded = parts;
    for (int n = 0; n < 9; ++n)
        large.emplace_back(media(n), blanks);
    const Entries shared = sharing(blanks, 1000);
    // A thousand times 250 KB is about 244 MB, still within the 256 MB for all parts. This package
    // can therefore be refused only for sharing one stream, not for its total size.
    const Entries sharedWithin = sharing(testsupport::inflatingEntry("<a>", quint64(250) << 10, "</a>"), 1000);
    QStringList behind;
    for (int n = 0; n < 50; ++n)
        behind << media(n);
    // The names are numbered because an attribute given twice would already be an XML error, and
    // the refusal would then not be about how many there are.
    QString attributes;
    for (int n = 0; n < 100000; ++n)
        attributes += QStringLiteral(" a%1=\"\"").arg(n);
    for (auto& [name, entry] : crowded)
        if (name == u"word/document.xml")
            entry = testsupport::craftedEntry(
                Document(QStringLiteral("<w:p%1><w:r><w:t>{预算}</w:t></w:r></w:p>").arg(attributes)).toUtf8());
    // Exchanges the part if the base has it and appends it otherwise. Appending in both cases
    // would put the name into the zip twice, and the package would be refused for that instead.
    const auto with = [&](const QString& part, const QByteArray& xml) {
        Entries entries = parts;
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == part; });
        if (it == entries.end())
            entries.emplace_back(part, testsupport::craftedEntry(xml));
        else
            it->second = testsupport::craftedEntry(xml);
        return entries;
    };
    // Captures the entries by value: with() returns a temporary, which is gone by the time the
    // loop calls the function.
    const auto writing = [](const Entries& entries) {
        return [entries](const QString& path) { return testsupport::writeCraftedZip(path, entries); };
    };
    // Each element's prefix is declared on the root, below all the others.
    const QByteArray nested = QByteArray("<w:p xmlns:a=\"urn:a\">").repeated(80000) +
                              QByteArray("</w:p>").repeated(80000);
    const QByteArray deepStyles = "<w:styles xmlns:w=\"" + QByteArray(kW) + "\">\n" + nested + "</w:styles>";
    const QByteArray deepMain = Document(QStringLiteral("\n%1<w:p><w:r><w:t>{预算}</w:t></w:r></w:p>")
                                             .arg(QString::fromLatin1(nested)))
                                    .toUtf8();
    QByteArray utf7 = "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n<w:styles xmlns:w+AD0-\"" + QByteArray(kW) + "\"";
    for (int n = 0; n < 100000; ++n)
        utf7 += " a" + QByteArray::number(n) + "+AD0-\"\"";
    utf7 += "/>";
    // The base has no such entry, so it is appended. Its name does not end in xml; only the
    // relationship set below makes it the settings part, and it has to be checked like any other.
    Entries settingsElsewhere =
        with(QStringLiteral("word/settings.dat"),
             "<w:settings xmlns:w=\"" + QByteArray(kW) + "\"" + attributes.toUtf8() + "/>");
    // The whole relationships part is exchanged, so the header is no longer named and rId1 is free
    // for the settings.
    for (auto& [name, entry] : settingsElsewhere)
        if (name == u"word/_rels/document.xml.rels")
            entry = testsupport::craftedEntry(
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/settings\" Target=\"settings.dat\"/></Relationships>");
    // The message names the first entry that holds the stream and the next one that points at it,
    // however many more follow.
    const QString oneStream = QStringLiteral("已损坏（word/media/image0.xml 与 word/media/image1.xml 共用同一段数据）");
    // Each row brings its own writer because the packages are not all made alike: some need bytes
    // after the directory or entries that reach behind the headers of others.
    const struct {
        const char* name;
        std::function<bool(const QString&)> write;
        QString fault;
    } cases[] = {
        {"nine parts of 30 MB", [&](const QString& path) { return testsupport::writeCraftedZip(path, large); },
         "各部分展开后共超过 256 MB"},
        {"a thousand entries of one stream",
         [&](const QString& path) { return testsupport::writeCraftedZip(path, shared); }, oneStream},
        {"a thousand entries of one stream, bytes after the directory's end",
         [&](const QString& path) {
             testsupport::CraftedEnd end;
             end.trailing = QByteArray(1000, 'x');
             return testsupport::writeCraftedZip(path, sharedWithin, end);
         },
         oneStream},
        {"fifty entries of one stream behind one another's headers",
         [&](const QString& path) {
             return testsupport::writeCraftedZipBehindHeaders(path, parts, behind, testsupport::craftedEntry("<a/>"));
         },
         oneStream},
        {"an element with 100,000 attributes",
         [&](const QString& path) { return testsupport::writeCraftedZip(path, crowded); },
         "word/document.xml 已损坏（第 2 行：一个元素带有超过 256 个属性）"},
        {"a namespace declared on each of 80,000 nested elements of the styles",
         writing(with(QStringLiteral("word/styles.xml"), deepStyles)),
         "word/styles.xml 已损坏（第 2 行：元素的嵌套超过 256 层）"},
        {"a namespace declared on each of 80,000 nested elements of the main part",
         writing(with(QStringLiteral("word/document.xml"), deepMain)),
         "word/document.xml 已损坏（第 3 行：元素的嵌套超过 256 层）"},
        {"100,000 attributes in a part declared UTF-7", writing(with(QStringLiteral("word/styles.xml"), utf7)),
         "word/styles.xml 已损坏（第 1 行：声明的编码 UTF-7 不是 UTF-8 或 UTF-16）"},
        {"100,000 attributes in settings named settings.dat", writing(settingsElsewhere),
         "word/settings.dat 已损坏（第 1 行：一个元素带有超过 256 个属性）"},
    };
    // Taken after the good and the lower-case package were written, and with hidden files, so that
    // a temporary file left beside the template would show up as well.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("确认单.docx"));
        ASSERT_TRUE(c.write(path));
        // The crafted file must stay below 512 KB. Its size on disk then gives no hint of the work
        // it would cause, and a check of the file size alone could not explain the refusal.
        ASSERT_LT(QFileInfo(path).size(), 512 << 10);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        QElapsedTimer clock;
        // Started after the package was written and read, so only opening it, and protecting it
        // should it open, counts towards the five seconds.
        clock.start();
        std::optional<WordTemplate> doc = WordTemplate::open(path, &error);
        if (doc)
            doc->protectReadOnly(QString());  // as issuing a document does next
        EXPECT_FALSE(doc);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_EQ(error.toStdString(), QStringLiteral("模板文件 %1 无法使用：%2").arg(path, c.fault).toStdString());
        // Read once more after the refusal and compared with the bytes from before, since the
        // template itself must not be altered either.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
        const QStringList after = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Compared as sets, so the order of the listing does not matter. Every case writes to the
        // same name, so that one file is the only addition allowed.
        EXPECT_EQ(QSet<QString>(after.begin(), after.end()),
                  QSet<QString>(before.begin(), before.end()) << QStringLiteral("确认单.docx"));
    }
}

// Every template shipped beside the program, filled and protected, is a
// package whose every part zip readers find whole and python-docx opens.
TEST(WordTemplateReaders, FilledShippedTemplatesAreWholeForOtherReaders) {
    // The macro has to be a string literal given by the build, since it is joined with the folder
    // name at compile time.
    const QDir data(QStringLiteral(ESTATE_SOURCE_DIR "/data"));
    const QStringList templates = data.entryList({QStringLiteral("*.docx")}, QDir::Files, QDir::Name);
    // Without this an empty or misplaced folder would let the loop pass without having checked a
    // single template.
    ASSERT_FALSE(templates.isEmpty());
    QTemporaryDir dir;
    QStringList written, expected;
    for (const QString& name : templates) {
        QString error;
        std::optional<WordTemplate> doc = WordTemplate::open(data.filePath(name), &error);
        ASSERT_TRUE(doc) << error.toStdString();
        // The number of places filled is not checked, as a template need not hold both names; a
        // name that is absent counts 0 and changes nothing.
        doc->replace({{QStringLiteral("工程名称"), QStringLiteral("屋面防水")},
                      {QStringLiteral("记录编号"), QStringLiteral("GJ-1")}});
        doc->protectReadOnly(QStringLiteral("p"));
        written << dir.filePath(name);
        ASSERT_TRUE(doc->saveAs(written.last(), &error)) << error.toStdString();
        // testzip() returns the name of the first entry whose checksum is wrong and None if there
        // is none, so a whole package prints its own name followed by None.
        expected << name + QStringLiteral(" None");
    }
    QProcess python;
    // One Python process checks all the documents. It stops with an error at the first that
    // python-docx cannot open, and otherwise prints one line each in the order they were written.
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral("-c"),
                             QStringLiteral("import os, sys, zipfile, docx\n"
                                            "for p in sys.argv[1:]:\n"
                                            "    docx.Document(p)\n"
                                            "    print(os.path.basename(p), zipfile.ZipFile(p).testzip())\n")} +
                     written);
    ASSERT_TRUE(python.waitForFinished(120000));
    if (python.exitCode() != 0 && python.readAllStandardError().contains("No module named 'docx'"))
        GTEST_SKIP() << "python3-docx is not installed";
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u'\n'), expected);
}

// The templates shipped beside the program keep each field in one
// formatting: a field split over runs has the same formatting in each, so
// that the filled value does not print half bold.
TEST(WordTemplate, ShippedTemplatesKeepEachFieldInOneFormatting) {
    const QStringList templates =
        QDir(QStringLiteral(ESTATE_SOURCE_DIR "/data")).entryList({QStringLiteral("*.docx")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(templates.isEmpty());
    // Matches either a run with text, giving its formatting as the first capture and its text as
    // the second, or the end of a paragraph. A run without formatting leaves the first capture
    // empty, which compares as a formatting like any other.
    static const QRegularExpression run(
        QStringLiteral("<w:r>(<w:rPr>.*?</w:rPr>)?<w:t(?: [^>]*)?>([^<]*)</w:t></w:r>|</w:p>"));
    for (const QString& name : templates) {
        const QString xml = QString::fromUtf8(
            Part(QStringLiteral(ESTATE_SOURCE_DIR "/data/") + name, QStringLiteral("word/document.xml")));
        std::optional<QString> open;  // the formatting of a field not closed yet
        for (auto it = run.globalMatch(xml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // A field has to close within its paragraph, so a brace left open in one must not be
            // held against the runs of the next.
            if (m.captured(0) == u"</w:p>") {
                open.reset();
                continue;
            }
            const QString text = m.captured(2);
            // Runs between the opening and the closing brace are checked too, for a run with
            // neither brace leaves `open` as it is. The formatting is compared as text, so the
            // same properties in another order count as different.
            if (open) {
                EXPECT_EQ(m.captured(1), *open) << name.toStdString() << ": " << text.toStdString();
            }
            // The last opening brace decides, since a run may close one field and open another.
            // With 程编号} 与 {工程编号} the last one is closed in the same run, so nothing stays open;
            // with 程编号} 与 {工 a new field starts and takes this run's formatting.
            const qsizetype opened = text.lastIndexOf(u'{');
            if (opened >= 0 && text.indexOf(u'}', opened) < 0)
                open = m.captured(1);
            else if (text.contains(u'}'))
                open.reset();
        }
    }
}

}  // namespace
