// The QR inspection label of the ledger: the text the symbol carries, read
// back by zbarimg from the preview, the clipboard and the printed page; the
// printed lines; the label size; the error box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include "equipment/ledger/label_panel.h"
#include "ledger_fixture.h"
#include "output/print_test_support.h"
#include "platform/shell.h"
#include "platform/text_codec.h"
#include "platform/twips.h"
#include "support/scripted_dialogs.h"
#include "support/symbol_reading.h"

namespace {

using equipment::InspectionLabelPanel;
using testsupport::click;

// Department 003's pump 012 with three items, one of them without a type, and
// one without a name; a piece without items, one whose name has a blank and
// one whose item name holds a line break.
const QString kLabelFixture = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 显示协调位置) VALUES ('003', '管理处', 1);"
    "INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES ('01', '泵类', NULL, 0);"
    "INSERT INTO 设备 (编号, 名称, 类型, 部门编号, 安放地点) VALUES ('012', '水泵', '01', '003', ' 地下泵房 '),"
    " ('013', '风机', '01', '003', '屋顶'), ('014', '一号 水泵', '01', '003', NULL), ('015', '阀', '01', '003', NULL);"
    "INSERT INTO 设备监控项目 (设备编号, 监控项目, 数据类型) VALUES ('012', '压力', 'Numeric'),"
    " ('012', '运行声音', NULL), ('012', NULL, 'Numeric'), ('012', '外观', 'Boolean'),"
    " ('015', '出水' || char(13) || char(10) || '压力', 'Numeric');");

// What 012 must give: a title, three fields, the slashes, then one "name|type" line per item. The
// item stored without a type reads String, the one without a name gets no line, and the last line
// ends in a line break too.
const QString kPumpText = QStringLiteral(
    "设备巡检\r\n管理处编号:003\r\n设备编号:012\r\n设备名称:水泵\r\n//\r\n"
    "压力|Numeric\r\n运行声音|String\r\n外观|Boolean\r\n");

using testsupport::InkBox;
using testsupport::ReadSymbol;

// The ledger opened on department 003, with helpers that read the label panel back. They look
// their controls up through w, so they work once SetUp has opened the window.
class InspectionLabel : public equipment_test::LedgerTest {
protected:
    InspectionLabel() : LedgerTest(kLabelFixture) {}
    // WindowTest::SetUp is called directly, past LedgerTest's own, which would log in again as a
    // user of D1, a department these rows do not hold.
    void SetUp() override {
        login({"1001", "张伟", "003", "管理处", "P1", "工程员"});
        testsupport::WindowTest::SetUp();
        openLedger();
        // A fatal failure here skips the test body, so no test goes on with another department's
        // tree.
        ASSERT_EQ(text("Text3"), "003 管理处");
    }
    InspectionLabelPanel* panel() const { return child<InspectionLabelPanel>(w, "Picture10"); }
    // The "|" is put in here to compare both lines at once; it is not on the label.
    QString lines() const {
        return child<QLabel>(panel(), "Label2")->text() + '|' + child<QLabel>(panel(), "Label3")->text();
    }
    // The preview's picture read by zbarimg, scaled up as a camera sees it.
    QByteArray previewSymbol() {
        // A whole factor and Qt's default fast scaling repeat each pixel four times either way, so
        // the edges of the symbol stay sharp.
        const QImage preview = child<QLabel>(panel(), "Picture3")->pixmap().toImage();
        return readPicture(preview.scaled(preview.size() * 4));
    }
    QByteArray readPicture(const QImage& picture) {
        const QString file = dir_.filePath(QStringLiteral("label.png"));
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. Each
        // call overwrites the same file and reads it before returning.
        EXPECT_TRUE(picture.save(file));
        return ReadSymbol(file);
    }
    // The preview's size and left edge in millimetres.
    QString previewPlace() const {
        const QWidget* p = child<QWidget>(panel(), "Picture3");
        // Pixels go through twips to millimetres and are rounded to whole ones, so a fraction lost
        // to whole pixels does not fail a comparison.
        auto mm = [](int pixels) {
            return QString::number(qRound(platform::Twips::toMillimetres(platform::Twips::fromPixelsXF(pixels))));
        };
        return mm(p->width()) + 'x' + mm(p->height()) + '@' + mm(p->x());
    }

    QTemporaryDir dir_;
    testsupport::ScriptedDialogs dialogs_;
};

TEST_F(InspectionLabel, ThePumpsSymbolCarriesItsEightLinesInGbkFromPreviewClipboardAndPage) {
    EXPECT_FALSE(panel()->isVisible());
    // Tree keys put a letter before the code: "S" for a piece, "T" for a category.
    clickPiece("S012");
    click(w, "Command8");
    ASSERT_TRUE(panel()->isVisible());
    // In the middle of the window.
    EXPECT_NEAR(panel()->x(), (w->width() - panel()->width()) / 2, 1);
    // The tolerance of one pixel covers the halves lost in the integer division.
    EXPECT_NEAR(panel()->y(), (w->height() - panel()->height()) / 2, 1);
    // The place is stored as " 地下泵房 "; its outer blanks do not reach the label.
    EXPECT_EQ(lines(), "012 水泵|安装地址：地下泵房");
    // 70 mm square, 6 mm from the left: the middle lies at 6 + 35 = 41 mm.
    EXPECT_EQ(previewPlace(), "70x70@6");
    EXPECT_EQ(child<QLabel>(panel(), "Label1(107)")->text(), "×70毫米");
    // The comparison is on bytes, so a symbol that held the same text in UTF-8 would fail.
    const QByteArray expected = platform::Gbk::encode(kPumpText);
    EXPECT_EQ(previewSymbol(), expected);

    click(panel(), "Command11");
    // The copied picture is read at its own size, without the scaling the preview needs.
    EXPECT_EQ(readPicture(platform::Shell::clipboardImage()), expected);

    const QString pdf = dir_.filePath("label.pdf");
    // The print dialog's answer has to be scripted before the click that opens it.
    dialogs_.expectPrintToPdf(pdf, {std::nullopt, QMarginsF(0, 0, 0, 0)});
    click(panel(), "Command9");
    EXPECT_TRUE(dialogs_.done());
    EXPECT_EQ(printtest::pdfPageCount(pdf), 1);
    // With -singlefile pdftoppm writes page.png without a page number in the name, which the next
    // line relies on.
    printtest::runRaw("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, dir_.filePath("page")});
    EXPECT_EQ(ReadSymbol(dir_.filePath("page.png")), expected);
}

// One panel stays open through the whole test: each press of Command8 must replace the text, the
// lines and the picture of the piece before.
TEST_F(InspectionLabel, WithoutItemsTheTextEndsAfterTheSlashesAndThePlaceStillPrints) {
    clickPiece("S013");
    click(w, "Command8");
    EXPECT_EQ(previewSymbol(),
              platform::Gbk::encode("设备巡检\r\n管理处编号:003\r\n设备编号:013\r\n设备名称:风机\r\n//\r\n"));
    EXPECT_EQ(lines(), "013 风机|安装地址：屋顶");
    // A name with a blank is cut in the text, whole on the label; a line break leaves an item's name.
    clickPiece("S014");
    click(w, "Command8");
    // The name in the text ends at its first blank, so "一号 水泵" gives "一号".
    EXPECT_EQ(previewSymbol(),
              platform::Gbk::encode("设备巡检\r\n管理处编号:003\r\n设备编号:014\r\n设备名称:一号\r\n//\r\n"));
    // A place that is NULL leaves the caption standing with nothing after it.
    EXPECT_EQ(lines(), "014 一号 水泵|安装地址：");
    clickPiece("S015");
    click(w, "Command8");
    // The CR LF stored inside the item's name is dropped and its halves joined, which keeps one
    // item on one line.
    EXPECT_EQ(previewSymbol(),
              platform::Gbk::encode(
                  "设备巡检\r\n管理处编号:003\r\n设备编号:015\r\n设备名称:阀\r\n//\r\n出水压力|Numeric\r\n"));
    // A category builds its label from its own text.
    clickPiece("T01");
    click(w, "Command8");
    // The category's own code and name fill the fields of a piece, and no item follows the
    // slashes.
    EXPECT_EQ(previewSymbol(),
              platform::Gbk::encode("设备巡检\r\n管理处编号:003\r\n设备编号:01\r\n设备名称:泵类\r\n//\r\n"));
    EXPECT_EQ(lines(), "01 泵类|安装地址：");
}

TEST_F(InspectionLabel, ACodeThatHoldsABlankKeepsItsNameItsItemsAndItsPlace) {
    database.run(
        "INSERT INTO 设备 (编号, 名称, 类型, 部门编号, 安放地点) VALUES ('SP 01', '软水泵', '01', '003', '泵房');"
        "INSERT INTO 设备监控项目 (设备编号, 监控项目, 数据类型) VALUES ('SP 01', '压力', 'Numeric');");
    // The tree was loaded in SetUp, before the insert; clicking the department loads it again with
    // the new piece.
    clickDepartment("003");
    clickPiece("SSP 01");
    click(w, "Command8");
    // Cutting "SP 01 软水泵" at its first blank would give the code "SP" and the name "01"; the
    // stored code decides where the name begins.
    EXPECT_EQ(previewSymbol(),
              platform::Gbk::encode(
                  "设备巡检\r\n管理处编号:003\r\n设备编号:SP 01\r\n设备名称:软水泵\r\n//\r\n压力|Numeric\r\n"));
    EXPECT_EQ(lines(), "SP 01 软水泵|安装地址：泵房");
}

// A long name and place print whole on the label, wrapped and set smaller
// within its margins below the symbol, at every size: nothing cut at its edge.
TEST_F(InspectionLabel, ALongNameAndPlacePrintWholeInsideTheLabel) {
    const QString name = "一号楼地下二层生活水泵房变频恒压供水设备及其控制柜";
    database.run("INSERT INTO 设备 (编号, 名称, 类型, 部门编号, 安放地点) VALUES ('016', '" + name +
                 "', '01', '003', '一号楼地下二层生活水泵房东侧')");
    // Loads the tree again, so that the new piece can be clicked.
    clickDepartment("003");
    clickPiece("S016");
    click(w, "Command8");
    EXPECT_EQ(lines(), "016 " + name + "|安装地址：一号楼地下二层生活水泵房东侧");
    // 70 is the size the panel opens with; 40 leaves the same words a much smaller space.
    for (const double size : {70.0, 40.0}) {
        SCOPED_TRACE(size);
        equipment_test::retype(panel(), "Text9", QString::number(size));
        QTest::keyClick(child<QWidget>(panel(), "Text9"), Qt::Key_Return);
        const QString pdf = dir_.filePath(QStringLiteral("long%1.pdf").arg(size));
        dialogs_.expectPrintToPdf(pdf, {std::nullopt, QMarginsF(0, 0, 0, 0)});
        click(panel(), "Command9");
        // Below the symbol, inside the margin the lines start at, on either side.
        const double margin = size * 260 / InspectionLabelPanel::kSurfaceWidth;
        // The lines belong in the lowest 500 units of the drawing surface. Like the margin, the
        // limit is scaled from surface units to millimetres of the printed size.
        const double top = size * (InspectionLabelPanel::kSurfaceHeight - 500) / InspectionLabelPanel::kSurfaceHeight;
        // The separator that lines() adds is taken out again, as it is not printed.
        printtest::expectPrintedWithin(printtest::pdfWords(pdf), lines().remove('|'),
                                       QRectF(margin, top, size - 2 * margin, size - top));
    }
}

TEST_F(InspectionLabel, TheSizeAppliesOnEnterCopiesAndPrintsAtItAndABadSizeIsRefused) {
    clickPiece("S012");
    click(w, "Command8");
    equipment_test::retype(panel(), "Text9", "50");
    QTest::keyClick(child<QWidget>(panel(), "Text9"), Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(panel(), "Label1(107)")->text(), "×50毫米");
    // Enter centres the preview anew: 16 + 25 = 41 mm, the same middle as 6 + 35 at the size of
    // 70.
    EXPECT_EQ(previewPlace(), "50x50@16");

    const QString pdf = dir_.filePath("label50.pdf");
    dialogs_.expectPrintToPdf(pdf, {std::nullopt, QMarginsF(0, 0, 0, 0)});
    click(panel(), "Command9");
    // An inch is 25.4 mm, so 254 dots per inch make the 50 mm label 500 pixels wide.
    printtest::runRaw("pdftoppm", {"-r", "254", "-png", "-singlefile", pdf, dir_.filePath("page50")});
    const QImage page(dir_.filePath("page50.png"));  // 10 pixels to the millimetre
    const QRect ink = InkBox(page);
    EXPECT_LT(ink.left(), 60);  // the text's margin and the symbol's quiet zone
    EXPECT_LT(ink.top(), 60);
    EXPECT_GT(ink.right(), 440);  // the symbol spans the width
    // 500 pixels are the label's edge; ink beyond it would mean a picture printed larger than the
    // size asked for.
    EXPECT_LE(ink.right(), 500);
    EXPECT_GT(ink.bottom(), 440);  // the address line
    EXPECT_LE(ink.bottom(), 500);
    EXPECT_EQ(printtest::pdfPageCount(pdf), 1);

    // 60 without Enter: the picture is 60 mm, the preview grows where it stands.
    equipment_test::retype(panel(), "Text9", "60");
    // Copying reads the size box itself and does not wait for Enter.
    click(panel(), "Command11");
    const QImage copied = platform::Shell::clipboardImage();
    // Pixels divided by pixels per millimetre give the size; 0.2 mm allows for rounding to whole
    // pixels.
    EXPECT_NEAR(copied.width() / (InspectionLabelPanel::kSurfaceDpi / 25.4), 60, 0.2);
    EXPECT_EQ(copied.width(), copied.height());
    // Centred it would start at 41 - 30 = 11 mm; without Enter the left edge stays at 16 and the
    // caption below keeps 50.
    EXPECT_EQ(previewPlace(), "60x60@16");
    EXPECT_EQ(child<QLabel>(panel(), "Label1(107)")->text(), "×50毫米");

    // Cancel prints nothing.
    const QString cancelled = dir_.filePath("none.pdf");
    dialogs_.expectPrintCancel(cancelled);
    click(panel(), "Command9");
    EXPECT_FALSE(QFile::exists(cancelled));

    // An empty clipboard shows afterwards that a refused copy put nothing there.
    platform::Shell::setClipboardImage(QImage());
    for (const QString size : {"0", "-5", "abc", ""}) {
        equipment_test::retype(panel(), "Text9", size);
        // One message answers Enter and one the copy, so two are queued before either is
        // triggered; printing gets its own below.
        messages.expect("请输入合法的二维码标签打印尺寸").expect("请输入合法的二维码标签打印尺寸");
        QTest::keyClick(child<QWidget>(panel(), "Text9"), Qt::Key_Return);
        click(panel(), "Command11");
        messages.expect("请输入合法的二维码标签打印尺寸");
        click(panel(), "Command9");  // no print dialog
        EXPECT_TRUE(messages.done()) << size.toStdString();
        // The last good size stays in force after each refusal.
        EXPECT_EQ(previewPlace(), "60x60@16");
        EXPECT_TRUE(platform::Shell::clipboardImage().isNull());
    }
    EXPECT_TRUE(dialogs_.done());
    click(panel(), "Command10");
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(InspectionLabel, TheRootDoesNothingNoNodeAndAnOverlongTextShowTheErrorBox) {
    // Only the start of the message is fixed here; the description's wording is left open.
    messages.expectPrefix("错误号: 91 错误描述: ");  // nothing selected yet
    click(w, "Command8");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
    EXPECT_FALSE(panel()->isVisible());

    // The root is a selected node, so there is no error either: no message is scripted and the
    // panel stays hidden.
    testsupport::clickNode(w, "TreeView1", "ROOT");
    click(w, "Command8");
    EXPECT_FALSE(panel()->isVisible());

    clickPiece("S012");
    click(w, "Command8");
    // Kept to show that the failure below leaves the earlier picture in place.
    const QByteArray before = previewSymbol();
    // Beyond a version-40 symbol at level M.
    database.run(
        "INSERT INTO 设备监控项目 (设备编号, 监控项目, 数据类型)"
        " VALUES ('012', replace(hex(zeroblob(1400)), '00', '水'), 'String')");
    // The hex of 1400 zero bytes is 2800 digits, and each pair becomes one 水: 1400 characters,
    // 2800 bytes in GBK, where such a symbol holds 2331.
    messages.expectPrefix("错误号: ");
    click(w, "Command8");
    EXPECT_TRUE(messages.done());
    // Both lines and the symbol still belong to the last label that could be built, so they never
    // disagree.
    EXPECT_EQ(lines(), "012 水泵|安装地址：地下泵房");
    EXPECT_EQ(previewSymbol(), before);
}

class DemoLabel : public equipment_test::LedgerTest {
protected:
    DemoLabel()
        : LedgerTest(testsupport::demoFiles({"010_staff.sql", "075_department_links.sql", "076_staff_details.sql",
                                             "110_estates.sql", "220_equipment.sql", "221_equipment_items.sql"})) {}
    // Logs in as a user of the demo data, again past LedgerTest's own login; the test opens the
    // window itself.
    void SetUp() override {
        login({"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"});
        WindowTest::SetUp();
    }
};

TEST_F(DemoLabel, TheDemoPumpCarriesItsItemsAndContractors) {
    openLedger();
    clickPiece("SSB-01");
    click(w, "Command8");
    auto* panel = child<InspectionLabelPanel>(w, "Picture10");
    EXPECT_EQ(child<QLabel>(panel, "Label3")->text(), "安装地址：地下泵房");
    QTemporaryDir dir;
    const QImage preview = child<QLabel>(panel, "Picture3")->pixmap().toImage();
    ASSERT_TRUE(preview.scaled(preview.size() * 4).save(dir.filePath("demo.png")));
    // Decoded from GBK before comparing, so a failure prints readable text.
    EXPECT_EQ(platform::Gbk::decode(ReadSymbol(dir.filePath("demo.png"))),
              "设备巡检\r\n管理处编号:0201\r\n设备编号:SB-01\r\n设备名称:生活水泵\r\n//\r\n"
              "出水压力|Numeric\r\n进水压力|Numeric\r\n运行声音|String\r\n外观|String\r\n");
    // withPanel opens the ledger again and sets w anew; the panel found above is not used after
    // this.
    withPanel("SB-01", "Command5", "Picture1", [&](equipment::frm设备信息* d) {
        // The second contractor has no end date, so nothing follows the blank after its start.
        EXPECT_EQ(testsupport::listTexts(child<QListWidget>(d, "List1")),
                  QStringList({"清泉水务设备维修部 [2024-01-01 2025-12-31]", "恒流泵业服务公司 [2026-01-01 ]"}));
        EXPECT_EQ(equipment_test::boxOf(d, "Text4(6)"), "15600.5");
        // The items listed in the dialog are the four of the symbol, in the same order.
        click(d, "Command6");
        EXPECT_EQ(testsupport::listTexts(child<QListWidget>(d, "List2")),
                  QStringList({"出水压力", "进水压力", "运行声音", "外观"}));
    });
}

}  // namespace
