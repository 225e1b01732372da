// 设备台账: the trees, the permission to other departments, the button
// states, deleting, scrapping and undoing a scrap.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>

#include "client/menu_commands.h"
#include "equipment/ledger/ledger_images.h"
#include "ledger_fixture.h"
#include "platform/msg_box.h"

namespace {

using equipment::LedgerImage;
using equipment_test::LedgerTest;
using platform::MsgAnswer;
using testsupport::click;
using testsupport::dumpKeyedTree;
using testsupport::rowsOf;

// One line per node, "key|text", two blanks deeper per level. Category 99, whose parent 98 is
// missing, piece Z of the unknown category 77 and D2's piece H do not appear.
const QStringList kD1Tree = {
    "ROOT|类别索引",   "  T01|01 机电",     "    T0101|0101 电梯",   "      T010101|010101 客梯",
    "      SA|A 主机", "        SB|B 电机", "          SC|C 制动器", "  T02|02 消防",
    "    SX|X 旧泵",   "    SY|Y 新泵",     "    SK|K 摄像机"};

// Scrapped pieces are told apart by this text colour alone, so the tests compare the exact red.
bool red(platform::KeyedTree* t, const QString& key) { return t->textColor(key) == QColor(255, 0, 0); }

using Ledger = LedgerTest;

TEST_F(Ledger, OpensOnTheOwnDepartmentWithItsEquipmentByCategoryAndScrappedPiecesInRed) {
    openLedger();
    EXPECT_EQ(w->windowTitle(), "设备台账");
    // D2 comes first because its position is 1 and D1's is 2; D3 hangs under D1 through its row in
    // 上级部门new.
    EXPECT_EQ(dumpKeyedTree(*departments()), QStringList({"$D2|D2 管理处", "$D1|D1 工程部", "  $D3|D3 财务部"}));
    // Icons cannot be compared for equality; equal cache keys show that both come from the same
    // image.
    EXPECT_EQ(departments()->nodeIcon("$D1").cacheKey(), LedgerImage(equipment::kTopDepartmentPicture).cacheKey());
    EXPECT_EQ(departments()->nodeIcon("$D3").cacheKey(), LedgerImage(equipment::kDepartmentPicture).cacheKey());
    EXPECT_EQ(departments()->selectedKey(), "$D1");
    EXPECT_EQ(text("Text3"), "D1 工程部");
    // The category without its parent and the piece of an unknown category are left out.
    EXPECT_EQ(dumpKeyedTree(*tree()), kD1Tree);
    EXPECT_TRUE(tree()->isExpanded("ROOT"));
    // The picture depends on whether the piece names a parent, not on where it stands in the tree.
    const std::pair<const char*, int> pictures[] = {{"ROOT", equipment::kRootPicture},
                                                    {"T0101", equipment::kCategoryPicture},
                                                    {"SA", equipment::kEquipmentPicture},
                                                    {"SB", equipment::kSubEquipmentPicture},
                                                    {"SC", equipment::kSubEquipmentPicture},
                                                    // its parent belongs to D2: it stays under its category
                                                    {"SK", equipment::kSubEquipmentPicture}};
    for (const auto& [key, picture] : pictures)
        EXPECT_EQ(tree()->nodeIcon(key).cacheKey(), LedgerImage(picture).cacheKey()) << key;
    // Scrapped by the date alone: Y only says "报废".
    EXPECT_TRUE(red(tree(), "SX"));
    EXPECT_FALSE(red(tree(), "SY"));
    EXPECT_FALSE(red(tree(), "SA"));
    EXPECT_EQ(child<QLabel>(w, "Label3")->text(), "【红色表示已报废设备、设施】");
    EXPECT_EQ(text("Text1"), "");
    EXPECT_EQ(text("Text2"), "");
    // Still false here, although the user may work on the own department; it is checked again once
    // another department has been opened.
    EXPECT_FALSE(w->AllDepartmentsAllowed);
    auto* bar = child<QWidget>(w, "StatusBar1");
    EXPECT_EQ(child<QLabel>(bar, "Panel4")->text(), "工程部D1");
    EXPECT_EQ(child<QLabel>(bar, "Panel6")->text(), "工程员P1");
    EXPECT_EQ(child<QLabel>(bar, "Panel7")->text(), "");
    // The date the panel offers, which the scrap questions in the tests below quote.
    EXPECT_EQ(child<QDateEdit>(w, "DTPicker1")->date(), QDate(2026, 3, 18));
    EXPECT_FALSE(child<QFrame>(w, "Frame1")->isVisible());
}

// The steps share one window, and each row starts from the state the row before has left. That is
// the point of rows such as the root after a scrapped piece: "撤销报废" and both boxes must still be
// those of X.
TEST_F(Ledger, ButtonsFollowTheLastClickRowByRow) {
    openLedger();
    struct Step {
        const char* what;
        const char* department;  // or a node of the equipment tree
        const char* node;
        QString buttons;  // 新增|查看|删除|Command4 ("-" disabled)|设备二维码
        QString category;
        QString piece;
    } steps[] = {
        {"loaded", nullptr, nullptr, "off|off|off|报废-|on", "", ""},
        {"a category", nullptr, "T02", "on|on|on|报废|on", "02 消防", ""},
        {"a piece in service", nullptr, "SB", "on|on|on|报废|on", "0101 电梯", "B 电机"},
        {"a scrapped piece", nullptr, "SX", "off|on|on|撤销报废|on", "02 消防", "X 旧泵"},
        {"the root changes nothing", nullptr, "ROOT", "off|on|on|撤销报废|on", "02 消防", "X 旧泵"},
        {"a category keeps the caption", nullptr, "T01", "on|on|on|撤销报废|on", "01 机电", ""},
        {"a piece marked 报废 without a date", nullptr, "SY", "on|on|on|报废|on", "02 消防", "Y 新泵"},
        {"a department again", "D1", nullptr, "off|off|off|报废-|on", "02 消防", "Y 新泵"},
    };
    for (const Step& s : steps) {
        // A row clicks a department or a node; the first row clicks nothing and checks the window
        // as loaded.
        if (s.department)
            clickDepartment(s.department);
        if (s.node)
            clickPiece(s.node);
        EXPECT_EQ(buttons(), s.buttons) << s.what;
        EXPECT_EQ(text("Text1"), s.category) << s.what;
        EXPECT_EQ(text("Text2"), s.piece) << s.what;
    }
    // The parent's code follows the click too: C belongs to B, and A, which has no parent, must
    // clear it.
    clickPiece("SC");
    EXPECT_EQ(w->SelectedParentCode, "B");
    clickPiece("SA");
    EXPECT_EQ(w->SelectedParentCode, "");
}

TEST_F(Ledger, AnotherDepartmentNeedsTheSpecialPermissionOfTheOwnPost) {
    openLedger();
    // A category is selected first, so there are enabled buttons and a filled tree that the
    // refusal could disturb.
    clickPiece("T02");
    const QStringList before = dumpKeyedTree(*tree());
    // The row of another post of the department does not count.
    messages.expect("对不起，您没有权限操作非本部门的设备信息！");
    clickDepartment("D2");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    // The refusal leaves the box and the equipment tree on D1, while the selection in the
    // department tree has already moved to D2.
    EXPECT_EQ(text("Text3"), "D1 工程部");
    EXPECT_EQ(dumpKeyedTree(*tree()), before);
    EXPECT_EQ(departments()->selectedKey(), "$D2");
    // While the refused department is selected the equipment tree and 新增 do nothing.
    clickPiece("SX");
    // Still empty from the click on T02: the click on SX was ignored, and the buttons below did
    // not change to those of a scrapped piece.
    EXPECT_EQ(text("Text2"), "");
    EXPECT_EQ(buttons(), "on|on|on|报废|on");
    bool opened = false;
    // Had 新增 opened a dialog, the timer would run inside its event loop, note it and close it, so
    // that the test fails and does not hang.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    click(w, "Command1");
    // Without a dialog the timer has not run yet; it runs here, while the variable it refers to is
    // still alive.
    QApplication::processEvents();
    EXPECT_FALSE(opened);

    // With the row for its own post the user opens every department.
    database.run("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('设备台账', 'D1', 'P1')");
    // The same window is used on: the permission is read at the click, so the new row counts
    // without opening the ledger again.
    clickDepartment("D2");
    EXPECT_EQ(text("Text3"), "D2 管理处");
    EXPECT_EQ(tree()->childKeys("T02"), QStringList({"SH"}));
    // H names no parent and so has the plain equipment picture.
    EXPECT_EQ(tree()->nodeIcon("SH").cacheKey(), LedgerImage(equipment::kEquipmentPicture).cacheKey());
    clickPiece("SH");
    EXPECT_TRUE(w->AllDepartmentsAllowed);
    EXPECT_EQ(text("Text2"), "H 主机房");
}

TEST_F(Ledger, TheSuperUserFindsNoDepartmentAndIsRefusedEveryOne) {
    // Replaces the login made in SetUp and has to come before the ledger opens, which looks for
    // the user's department.
    login({"超级用户", "", "", "", "", ""});
    openLedger();
    EXPECT_EQ(departments()->selectedKey(), "");
    // With no department selected nothing is loaded, not even the root node.
    EXPECT_EQ(dumpKeyedTree(*tree()), QStringList());
    messages.expect("对不起，您没有权限操作非本部门的设备信息！");
    clickDepartment("D1");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(text("Text3"), "");
}

TEST_F(Ledger, DeletesOnlyALeafAfterTheQuestion) {
    // An item of C, to see below what deleting the piece does to it.
    database.run("INSERT INTO 设备监控项目 (设备编号) VALUES ('C');");
    openLedger();
    clickPiece("T02");
    click(w, "Command3");  // a category: nothing
    clickPiece("SA");
    // The question comes first and the subordinates are looked at after Yes: A still has B under
    // it.
    messages.expect("确认删除 A 主机 设备？", MsgAnswer::Yes).expect("A 主机 还有下属设备，目前不能删除");
    click(w, "Command3");
    EXPECT_TRUE(messages.done());
    clickPiece("SC");
    messages.expect("确认删除 C 制动器 设备？", MsgAnswer::No);
    click(w, "Command3");
    // After No the row is still there.
    EXPECT_EQ(rowsOf("SELECT 编号 FROM 设备 WHERE 编号 = 'C'"), QStringList({"C"}));
    messages.expect("确认删除 C 制动器 设备？", MsgAnswer::Yes);
    click(w, "Command3");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 编号 FROM 设备 WHERE 编号 = 'C'"), QStringList());
    // Deleting a piece removes its row in 设备 and leaves its monitoring items as they are.
    EXPECT_EQ(rowsOf("SELECT 设备编号 FROM 设备监控项目"), QStringList({"C"}));
    EXPECT_FALSE(tree()->contains("SC"));
    // The parent takes the deleted node's place: 查看 opens it, not the deleted piece.
    EXPECT_EQ(tree()->selectedKey(), "SB");
    EXPECT_EQ(text("Text2"), "B 电机");
    // Shows that the code behind the selection has moved as well, not just the text in the box.
    withDialog("Command2", [&](equipment::frm设备信息* d) { EXPECT_EQ(equipment_test::boxOf(d, "Text3(0)"), "B"); });
}

TEST_F(Ledger, AfterADeleteTheBoxesAndButtonsFollowTheNodeSelectedInItsPlace) {
    openLedger();
    // Y has a sibling after it, to which the tree would move on by itself.
    clickPiece("SY");
    messages.expect("确认删除 Y 新泵 设备？", MsgAnswer::Yes);
    click(w, "Command3");
    EXPECT_TRUE(messages.done());
    // The parent is selected and not the sibling K, so a second press of 删除 cannot hit a piece
    // nobody chose.
    EXPECT_EQ(tree()->selectedKey(), "T02");
    EXPECT_EQ(text("Text1"), "02 消防");
    EXPECT_EQ(text("Text2"), "");
    EXPECT_EQ(buttons(), "on|on|on|报废|on");
    // 新增 adds under the category, not under the deleted piece.
    withDialog("Command1", [&](equipment::frm设备信息* d) {
        // The dialog must not take over the deleted piece as the parent.
        EXPECT_EQ(equipment_test::boxOf(d, "Text2"), "");
        testsupport::type(d, "Text3(0)", "N1");
        testsupport::type(d, "Text3(1)", "新泵");
        click(d, "Command1");
    });
    // No type was typed in the dialog: 02 comes from the selected category, and the parent stays
    // NULL.
    EXPECT_EQ(rowsOf("SELECT 类型, 所属设备编号 FROM 设备 WHERE 编号 = 'N1'"), QStringList({"02|<null>"}));
}

TEST_F(Ledger, AScrapOrAnUndoOfAPieceDeletedMeanwhileWritesNothingAndSaysSo) {
    openLedger();
    clickPiece("SA");
    click(w, "Command4");
    click(w, "Check1");
    // C lies two levels below A and goes behind the window's back; the tree still shows it.
    database.run("DELETE FROM 设备 WHERE 编号 = 'C'");
    messages.expect("确认在2026-03-18起报废 A 主机 设备？", MsgAnswer::Yes)
        .expect("A 主机 下属设备同时报废？", MsgAnswer::Yes)
        .expect("A 主机 设备或其下属设备已被他人删除，本次操作未保存！");
    click(w, "Command6");
    EXPECT_TRUE(messages.done());
    // X was scrapped from the start. Neither A nor B got a date, although their own rows still
    // exist: one missing piece stops the whole scrap.
    EXPECT_EQ(rowsOf("SELECT 编号 FROM 设备 WHERE 报废日期 IS NOT NULL"), QStringList({"X"}));
    EXPECT_FALSE(red(tree(), "SA"));
    EXPECT_FALSE(red(tree(), "SB"));
    // Closes the scrap panel, which stays open after the failure.
    click(w, "Command7");

    clickPiece("SX");
    database.run("DELETE FROM 设备 WHERE 编号 = 'X'");
    messages.expect("是否要对X 旧泵撤销报废?", MsgAnswer::Yes).expect("X 旧泵 设备已被他人删除，本次操作未保存！");
    click(w, "Command4");
    EXPECT_TRUE(messages.done());
    // Nothing was written, so the node keeps its red, even though its row is gone.
    EXPECT_TRUE(red(tree(), "SX"));
}

// Scrapping goes in two presses: Command4 shows the panel and Command6 asks and writes. The panel
// closes once the scrap is saved, and No to either question has to leave the rows alone.
TEST_F(Ledger, ScrapsAPieceWithItsSubordinatesAtEveryDepthOnlyAfterBothQuestions) {
    openLedger();
    clickPiece("T0101");
    click(w, "Command4");  // a category: nothing
    EXPECT_FALSE(child<QFrame>(w, "Frame1")->isVisible());
    clickPiece("SA");
    click(w, "Command4");
    auto* panel = child<QFrame>(w, "Frame1");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry().center(), w->rect().center());
    // Ticking the box takes the subordinates along and brings the second question.
    click(w, "Check1");
    messages.expect("确认在2026-03-18起报废 A 主机 设备？", MsgAnswer::Yes)
        .expect("A 主机 下属设备同时报废？", MsgAnswer::No);
    click(w, "Command6");
    EXPECT_TRUE(messages.done());
    // No to the second question gives up the scrap of A as well and leaves the panel open for
    // another try.
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(rowsOf("SELECT 编号 FROM 设备 WHERE 报废日期 IS NOT NULL"), QStringList({"X"}));

    messages.expect("确认在2026-03-18起报废 A 主机 设备？", MsgAnswer::Yes)
        .expect("A 主机 下属设备同时报废？", MsgAnswer::Yes);
    click(w, "Command6");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(panel->isVisible());
    // C is below B, not directly below A, so its date shows that the scrap goes down the whole
    // chain. The date is stored at midnight, together with the state 报废.
    EXPECT_EQ(rowsOf("SELECT 编号, 报废日期, 设备状态 FROM 设备 WHERE 编号 IN ('A', 'B', 'C') ORDER BY 编号"),
              QStringList({"A|2026-03-18 00:00:00|报废", "B|2026-03-18 00:00:00|报废", "C|2026-03-18 00:00:00|报废"}));
    for (const char* key : {"SA", "SB", "SC"})
        EXPECT_TRUE(red(tree(), key)) << key;
    // The buttons keep the state of the last click.
    EXPECT_EQ(buttons(), "on|on|on|报废|on");

    // Undoing restores the one piece; its subordinates stay scrapped.
    clickPiece("SA");
    // The click on SA has brought the button up to date with the new scrap date, so Command4 now
    // undoes it.
    messages.expect("是否要对A 主机撤销报废?", MsgAnswer::No);
    click(w, "Command4");
    EXPECT_TRUE(red(tree(), "SA"));
    messages.expect("是否要对A 主机撤销报废?", MsgAnswer::Yes);
    click(w, "Command4");
    EXPECT_TRUE(messages.done());
    // Undoing clears the date and sets the state back to 正常 on A's row alone.
    EXPECT_EQ(rowsOf("SELECT 编号, 报废日期, 设备状态 FROM 设备 WHERE 编号 IN ('A', 'B') ORDER BY 编号"),
              QStringList({"A|<null>|正常", "B|2026-03-18 00:00:00|报废"}));
    EXPECT_FALSE(red(tree(), "SA"));
    EXPECT_TRUE(red(tree(), "SB"));
}

TEST_F(Ledger, WithoutTheBoxOnlyThePieceIsScrappedAndTheNewDateWins) {
    openLedger();
    // B has C below it, yet with the box unticked one question is asked and C stays in service.
    clickPiece("SB");
    click(w, "Command4");
    child<QDateEdit>(w, "DTPicker1")->setDate(QDate(2026, 2, 1));
    messages.expect("确认在2026-02-01起报废 B 电机 设备？", MsgAnswer::Yes);
    click(w, "Command6");
    EXPECT_EQ(rowsOf("SELECT 编号, 报废日期 FROM 设备 WHERE 报废日期 IS NOT NULL ORDER BY 编号"),
              QStringList({"B|2026-02-01 00:00:00", "X|2025-05-01 00:00:00"}));
    // 报废 still reads so: pressing it again writes the new date over the old one.
    click(w, "Command4");
    // No click on the tree comes between, so Command4 opens the panel again and does not offer to
    // undo.
    child<QDateEdit>(w, "DTPicker1")->setDate(QDate(2026, 3, 1));
    messages.expect("确认在2026-03-01起报废 B 电机 设备？", MsgAnswer::Yes);
    click(w, "Command6");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 报废日期 FROM 设备 WHERE 编号 = 'B'"), QStringList({"2026-03-01 00:00:00"}));
    EXPECT_FALSE(red(tree(), "SC"));
    click(w, "Command4");
    // Command7 leaves the panel without asking or writing.
    click(w, "Command7");
    EXPECT_FALSE(child<QFrame>(w, "Frame1")->isVisible());
}

// The scrap has to be one transaction: the rows of B and C accept their update, and A's trigger
// then refuses.
TEST_F(Ledger, AScrapThatFailsPartWayScrapsNothing) {
    openLedger();
    // The parent is written last; its refusal must take back its subordinates.
    database.run(
        "CREATE TRIGGER 拒绝 BEFORE UPDATE ON 设备 WHEN NEW.编号 = 'A'"
        " BEGIN SELECT RAISE(ABORT, '拒绝'); END;");
    clickPiece("SA");
    click(w, "Command4");
    click(w, "Check1");
    // Both questions are answered with Yes, so the error comes from the writing itself.
    messages.expect("确认在2026-03-18起报废 A 主机 设备？", MsgAnswer::Yes)
        .expect("A 主机 下属设备同时报废？", MsgAnswer::Yes)
        .expectPrefix("错误号: ");
    click(w, "Command6");
    EXPECT_TRUE(messages.done());
    // With X alone in the list, the dates already written to B and C have been taken back.
    EXPECT_EQ(rowsOf("SELECT 编号 FROM 设备 WHERE 报废日期 IS NOT NULL"), QStringList({"X"}));
    // The red must follow the saved rows, so no node may be coloured before the whole scrap has
    // gone through.
    EXPECT_FALSE(red(tree(), "SB"));
    EXPECT_TRUE(child<QFrame>(w, "Frame1")->isVisible());
}

TEST_F(Ledger, AFailedLoadLeavesTheTreeAsItWas) {
    openLedger();
    // Without its table the next load is sure to fail; clicking the own department starts one.
    database.run("DROP TABLE 设备");
    messages.expectPrefix("错误号: ");
    clickDepartment("D1");
    EXPECT_TRUE(messages.done());
    // The old nodes must not be cleared until the new rows have been read, or the tree would now
    // be empty.
    EXPECT_EQ(dumpKeyedTree(*tree()), kD1Tree);
}

TEST_F(Ledger, TheMenuOpensOneWindow) {
    client::InstallMenuCommands(*main);
    // The second click on the menu must find the window already open and not add another.
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("台帐管理"), QStringLiteral("frm设备台账")), 1);
}

// The demo company: 翠湖花园's receptionist sees its ledger.
class DemoLedger : public LedgerTest {
protected:
    DemoLedger()
        : LedgerTest(testsupport::demoFiles({"010_staff.sql", "075_department_links.sql", "076_staff_details.sql",
                                             "110_estates.sql", "220_equipment.sql"})) {}
    // As in the other fixtures the login comes first; LedgerTest::SetUp is left out because it
    // would log in to D1.
    void SetUp() override {
        login({"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"});
        WindowTest::SetUp();
    }
};

// Real nesting in one picture: DT-01, its machine and the machine's brake stand three deep, and
// XF-01-K stands under XF-01.
TEST_F(DemoLedger, ShowsTheDemoDepartmentsPiecesWithTheirNestingAndScraps) {
    openLedger();
    EXPECT_EQ(
        dumpKeyedTree(*tree()),
        QStringList({"ROOT|类别索引", "  T01|01 机电设备", "    T0101|0101 电梯", "      SDT-01|DT-01 1栋1号客梯",
                     "        SDT-01-M|DT-01-M 曳引机", "          SDT-01-M-B|DT-01-M-B 制动器",
                     "      SDT-02|DT-02 1栋2号客梯", "    T0102|0102 给排水设备", "      T010201|010201 水泵",
                     "        SSB-01|SB-01 生活水泵", "        SSB-02|SB-02 旧生活水泵", "        SSB-03|SB-03 排污泵",
                     "      SJK-01-C|JK-01-C 东门摄像机", "  T02|02 消防设备", "    T0201|0201 消防泵",
                     "      SXF-01|XF-01 消防主泵", "        SXF-01-K|XF-01-K 控制柜", "      SXF-02|XF-02 旧喷淋泵"}));
    EXPECT_TRUE(red(tree(), "SSB-02"));
    EXPECT_TRUE(red(tree(), "SXF-02"));
    // A piece in the same category as the scrapped SB-02, to show that the red does not spread to
    // its neighbours.
    EXPECT_FALSE(red(tree(), "SSB-03"));
}

}  // namespace
