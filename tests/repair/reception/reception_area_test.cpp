// The reception window on the demo company as 李明华 sees area 西区, whose
// offices are 01 翠湖花园 (residential), 02 金桂苑 and 03 华茂商业广场
// (commercial): the office a new report is stored under, and the list.
#include <QDateTime>
#include <QFrame>
#include <QLineEdit>
#include <QRegularExpression>
#include <functional>

#include "platform/twips.h"
#include "reception_fixture.h"
#include "repair/orders/order_list.h"
#include "support/text_height.h"
#include "support/tree_dump.h"

namespace {

using testsupport::rowsOf;

class ReceptionArea : public testsupport::WindowTest {
protected:
    // The demo's dates are relative to the day it is made: the clock stands then.
    ReceptionArea() : WindowTest(QString(), /*withDemo=*/true) {
        const QDateTime now = QDateTime::currentDateTime();
        clock.set(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    }

    void SetUp() override {
        login({"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"});
        WindowTest::SetUp();
        w = open<repair::frm报修接待>();
        testsupport::choose(w, "Combo9", "002 西区");
    }

    QString shown(const char* box) const { return testsupport::shownText(w, box); }
    // The address panel dropped down from the address box's button.
    void dropAddresses() {
        if (!child<QFrame>(w, "Picture3")->isVisible())
            testsupport::click(w, "Command23");
        ASSERT_TRUE(child<QFrame>(w, "Picture3")->isVisible());
    }

    repair::frm报修接待* w = nullptr;
};

// Whatever box the office is chosen in, and whenever, the entry and the
// address panel show one office, and the report is stored under it; an
// address picked under another office leaves its keys behind.
TEST_F(ReceptionArea, ANewReportIsStoredUnderTheOfficeThePanelShowsAndThePickerOpensOnIt) {
    struct Case {
        const char* name;
        std::function<void()> pick;
        const char* office;     // both boxes show it
        QStringList buildings;  // the picker's tree
        const char* address;    // as the box shows it
        const char* stored;     // 管理处|室ID|ZH_ID|客户编号
        const char* houseKind;  // 房屋性质: the picked room's only
    };
    const QStringList commercial{"A座", "B座"};
    const QStringList residential{"1栋1单元", "1栋2单元", "9栋", "10栋"};
    const Case cases[] = {
        {"the entry's office box", [this] { testsupport::choose(w, "Combo10", "03 华茂商业广场"); }, "03 华茂商业广场",
         commercial, "华茂商业广场A座105", "03|<null>|<null>|<null>", ""},
        {"the address panel's office box",
         [this] {
             dropAddresses();
             testsupport::choose(w, "Combo3", "02 金桂苑");
         },
         "02 金桂苑",
         {"金桂苑1号楼"},
         "金桂苑1号楼605",
         "02|<null>|<null>|<null>",
         ""},
        {"a room picked, then another office",
         [this] {
             dropAddresses();
             testsupport::clickNode(w, "TreeView1", "$1");
             testsupport::clickNode(w, "TreeView1", "@1 1");
             testsupport::choose(w, "Combo10", "03 华茂商业广场");
         },
         "03 华茂商业广场", commercial, "1栋1单元101室", "03|<null>|<null>|<null>", ""},
        {"a room picked under the office shown",
         [this] {
             dropAddresses();
             testsupport::clickNode(w, "TreeView1", "$1");
             testsupport::clickNode(w, "TreeView1", "@1 1");
         },
         "01 翠湖花园", residential, "1栋1单元101室", "01|1|1|<null>", "住宅"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString reporter = QStringLiteral("报修人%1").arg(++n);
        testsupport::click(w, "Command42");
        ASSERT_TRUE(child<QComboBox>(w, "Combo10")->isEnabled());
        testsupport::choose(w, "Combo10", "01 翠湖花园");
        testsupport::choose(w, "Combo4", "业户报修");
        c.pick();
        EXPECT_EQ(shown("Label8(2)"), c.houseKind);
        if (QString::fromUtf8(c.address) != w->entryText(1))
            testsupport::retype(w, "Text7(1)", QString::fromUtf8(c.address));
        testsupport::retype(w, "Text7(2)", reporter);
        dropAddresses();
        EXPECT_EQ(shown("Combo10"), c.office);
        EXPECT_EQ(shown("Combo3"), c.office);
        EXPECT_EQ(testsupport::dumpTree(*child<platform::KeyedTree>(w, "TreeView1")).filter(QRegularExpression("^\\S")),
                  c.buildings);
        testsupport::click(w, "Command15");
        testsupport::choose(w, "Combo5", "电话");
        testsupport::choose(w, "Combo7", "001 厨房");
        testsupport::choose(w, "Combo1", "自用部位");
        testsupport::retype(w, "Text7(10)", "水管漏水");
        testsupport::choose(w, "Combo6", "普通维修");
        testsupport::choose(w, "Combo2", "001 水电维修");
        testsupport::choose(w, "Combo11", "上午");
        messages.expectPrefix("新增报修单【");
        testsupport::click(w, "Command29");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(rowsOf("SELECT 管理处, 室ID, ZH_ID, 客户编号, 地址 FROM PG派工单 WHERE 报修人 = ?", {reporter}),
                  QStringList{QString::fromUtf8(c.stored) + "|" + QString::fromUtf8(c.address)});
        // Saved, the order keeps its office: the boxes take no other.
        EXPECT_EQ(shown("Combo10"), c.office);
        EXPECT_FALSE(child<QComboBox>(w, "Combo10")->isEnabled());
        EXPECT_FALSE(child<QComboBox>(w, "Combo3")->isEnabled());
    }
    // A new report starts without the house kind of the order saved last.
    ASSERT_EQ(shown("Label8(2)"), "住宅");
    testsupport::click(w, "Command41");
    EXPECT_EQ(shown("Label8(2)"), "");
    testsupport::click(w, "Command41");
    // An order opened from the list shows its own office, and keeps it.
    const platform::FlexGrid* list = grid(w, "MSFlexGrid1");
    int row = list->rows() - 1;
    while (row > 1 && shown("Combo10").startsWith(list->textMatrix(row, 26) + " "))
        --row;
    const QString office = list->textMatrix(row, 26);
    ASSERT_FALSE(shown("Combo10").startsWith(office + " ")) << "every order lies in the office shown";
    testsupport::doubleClick(w, "MSFlexGrid1", row, 2);
    EXPECT_TRUE(shown("Combo10").startsWith(office + " ")) << office.toStdString();
    EXPECT_EQ(shown("Combo3"), shown("Combo10"));
    EXPECT_FALSE(child<QComboBox>(w, "Combo10")->isEnabled());
}

// However its lines are broken, each row of the list is as tall as its report.
TEST_F(ReceptionArea, EachRowOfTheListShowsItsWholeReport) {
    const platform::FlexGrid* list = grid(w, "MSFlexGrid1");
    QStringList numbers;
    for (int r = 1; r < list->rows(); ++r) {
        const QString number = list->textMatrix(r, repair::kColNumber);
        const QString report = list->textMatrix(r, repair::kColReport);
        numbers << number;
        EXPECT_GE(platform::Twips::toPixelsY(list->rowHeight(r)), testsupport::laidOutTextHeight(report, list->font()))
            << number.toStdString() << ": " << report.toStdString();
    }
    // A report of two lines broken by LF, and one of three broken by CR LF.
    EXPECT_TRUE(numbers.contains("00000004"));
    EXPECT_TRUE(numbers.contains("00000160"));
}

}  // namespace
