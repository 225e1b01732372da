// 工程项目事务处理 as its user meets it: the offices and the list, the sort
// dialog, opening a project, the construction team and contract, the
// payment plan, the payments and their allocation, the receivable ledger
// and the confirmation sheet.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include "app/account_picker_window.h"
#include "db/query.h"
#include "transactions_fixture.h"

namespace {

using platform::FlexGrid;
using testsupport::click;
using testsupport::gridRows;
using testsupport::rowsOf;
using testsupport::TransactionWindow;
using namespace projects::transactions_labels;

const QString kContract = QStringLiteral("Option1(0)");

// Seeds the special permission for department D1 and post P1, the pair the fixture logs in with.
// The insert is appended to the common fixture text, so it must be in place before the window
// opens. Tests that need offices other than the user's own derive from this class; the plain
// TransactionWindow shows the restricted view.
class PermittedTransactionWindow : public TransactionWindow {
protected:
    PermittedTransactionWindow() : TransactionWindow(testsupport::kSpecialPermission) {}
};

// A row of the payment grid counts as chosen when its column 1 holds a picture. The cell's text is
// empty either way, so the gridRows comparisons cannot show the choice and the tests ask here
// instead.
bool Chosen(FlexGrid* grid, int row) { return !grid->cellPicture(row, 1).isNull(); }

// Of the six projects seeded, three are left: P-4 belongs to office 02, P-5 has 确认 0 and P-6 has
// 审批通过 0. P-1 has two sheets, one of 100 and one with a Null budget, and the Null must not spoil
// the sum: 100.00 is expected.
TEST_F(TransactionWindow, WithoutThePermissionTheFirstOfficeIsChosenAndListed) {
    openWindow();
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
    auto* check = child<QCheckBox>(w, "Check1");
    EXPECT_TRUE(check->isChecked());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List1")), QStringList({"01 翠湖 花园"}));
    EXPECT_EQ(text(w, "Text1"), "01 翠湖 花园");
    EXPECT_EQ(labelText(w, kProjectCount), "共 3 个在建工程项目");
    // Newest confirmation first; the budget sums the sheets.
    EXPECT_EQ(
        gridRows(grid(w, "MSFlexGrid1")),
        QStringList({"1|翠湖 花园|P-2|乙工程|2栋|土建|500.00|2026-01-06|2026-02-20|出资方已确认|事务处理|2",
                     "2|翠湖 花园|P-3|丙工程|3栋|土建|1600.00|2026-01-07|2026-02-15|施工队伍确定，合同签署|事务处理|3",
                     "3|翠湖 花园|P-1|甲工程|1栋|土建|100.00|2026-01-05|2026-02-10|出资方已确认|事务处理|1"}));
    EXPECT_EQ(grid(w, "MSFlexGrid1")->cellBackColor(2, 3), QColor(171, 203, 239));
    // The program folder is the fixture's temporary one, so the folder found here was made during
    // this test and is not left over from an earlier run.
    EXPECT_TRUE(QDir(programFolder.filePath("tu")).exists());
}

// With the permission nothing is listed until an office, or all of them, has been asked for. The
// test goes from the empty list to all offices, then to a sorted list and last to a single office,
// and each step relies on the state the one before left.
TEST_F(PermittedTransactionWindow, ThePermissionOffersEveryOfficeAndTheSortDialogOrdersTheList) {
    openWindow();
    auto* check = child<QCheckBox>(w, "Check1");
    EXPECT_TRUE(check->isEnabled());
    EXPECT_EQ(labelText(w, kProjectCount), "共 0 个在建工程项目");
    EXPECT_EQ(grid(w, "MSFlexGrid1")->rows(), 1);
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List1")), QStringList({"01 翠湖 花园", "02 碧水湾"}));
    // Turns the choice to all offices: the three projects of office 01 and P-4 of office 02 make
    // four.
    click(w, "Check1");
    EXPECT_EQ(text(w, "Text1"), "全部");
    EXPECT_EQ(labelText(w, kProjectCount), "共 4 个在建工程项目");

    click(w, "Label4(0)");
    testsupport::choose(w, "Combo4(0)", "按确认日期");
    // Check4(0) turns the first key to descending. AReSortWithAProjectOpenStillSavesThatProject
    // leaves it alone and gets ascending order.
    click(w, "Check4(0)");
    // The second key offers the sort fields without the one taken as first key, so 按确认日期 must be
    // missing here.
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo4(1)")),
              QStringList({"按编号", "按工程名称", "按申报单位"}));
    testsupport::choose(w, "Combo4(1)", "按编号");
    click(w, "Command5(0)");
    EXPECT_FALSE(child<QWidget>(w, "Picture18")->isVisible());
    QStringList numbers;
    // With the column limit 2 a row reads like 1|翠湖 花园|P-2, so the section from index 2 onwards is
    // the project number alone.
    for (const QString& row : gridRows(grid(w, "MSFlexGrid1"), 2))
        numbers << row.section('|', 2);
    EXPECT_EQ(numbers, QStringList({"P-2", "P-4", "P-3", "P-1"}));

    // Choosing an office loads it newest first again.
    click(w, "Check1");
    click(w, "Command6");
    testsupport::clickItem(w, "List1", "02 碧水湾");
    // The rows are numbered anew for the office loaded: P-4 was second in the list of all offices
    // and is now row 1.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1"), 2), QStringList({"1|碧水湾|P-4"}));
}

// Only the 事务处理 cell in column 10 opens a project, so a click on the name in column 3 must leave
// Picture3 hidden. The second half saves a team alone, with no decision yet between contract and
// no contract.
TEST_F(TransactionWindow, TheOperationCellOpensTheProjectAndBlanksAreNoTeam) {
    openWindow();
    click(w, "MSFlexGrid1", rowOf(w, "P-1"), 3);
    EXPECT_FALSE(child<QWidget>(w, "Picture3")->isVisible());
    openProject(w, "P-1");
    EXPECT_TRUE(child<QWidget>(w, "Picture3")->isVisible());
    EXPECT_EQ(labelText(w, kProjectCaption), "【P-1】甲工程");
    // No account of its own: the settings give it.
    EXPECT_EQ(text(w, "Text2(13)"), "660207 公共设施维修");
    EXPECT_FALSE(child<QRadioButton>(w, "Option1(0)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option1(1)")->isChecked());
    // 签合同 is Null for P-1, so neither option is checked, and the contract frame stays disabled
    // until Option1(0) is clicked.
    EXPECT_FALSE(child<QGroupBox>(w, "Frame1(0)")->isEnabled());
    EXPECT_EQ(text(w, "Text2(1)"), "<保存时自动生成>");
    EXPECT_EQ(text(w, "Text2(3)"), "2026-03-18");
    // The proposed amount is the project's budget, 100 from the first sheet and nothing from the
    // second.
    EXPECT_EQ(text(w, "Text2(9)"), "100.00");

    // Three blanks count as no name and are refused. The next try shows that blanks around a real
    // name are stored as typed, and that the quote and semicolon reach the column as plain
    // characters.
    retype(w, "Text2(0)", "   ");
    messages.expect("请输入施工队伍名称");
    clickLabel(w, kTeamConfirm);
    retype(w, "Text2(0)", " 宏达'建;筑 ");
    clickLabel(w, kTeamConfirm);
    // The 9 stands for Null: confirming the team must not decide 签合同, neither as 1 nor as 0.
    EXPECT_EQ(rowsOf("SELECT 施工单位, coalesce(签合同, 9) FROM 零星工程立项记录 WHERE ID = 1"),
              QStringList({" 宏达'建;筑 |9"}));
    EXPECT_TRUE(messages.done());
}

// Fills the contract boxes of the opened project one after another, each
// save telling what is still missing.
void FillContractStepByStep(TransactionWindow& t, QWidget* w, testsupport::ScriptedMessages& messages) {
    using C = testsupport::TransactionControls;
    // A newly opened project already has a date in the signing box, so both date boxes are emptied
    // first. Otherwise the saves below would not reach the refusals that ask for the dates.
    C::retype(w, "Text2(3)", "");
    C::retype(w, "Text2(4)", "");
    // One refused save. The message is queued before the click and must be used up after it, so a
    // save that goes through or complains of something else fails at the step named in the output.
    // The steps follow the window's own order of checks; each one repairs only what the last
    // message asked for.
    const auto save = [&](const QString& message) {
        messages.expect(message);
        C::clickLabel(w, kSaveContract);
        EXPECT_TRUE(messages.done()) << message.toStdString();
    };
    save("请输入施工单位名称");
    C::retype(w, "Text2(0)", "宏达'建;筑");
    save("请选择合同类型");
    testsupport::choose(w, "Combo2", "施工合同");
    save("请输入合同名称");
    C::retype(w, "Text2(2)", "外墙\"合同\";");
    save("请输入合同签订日期");
    // Has the form of a date but names a day February does not have, so it gets a message other
    // than the one for an empty box.
    C::retype(w, "Text2(3)", "2026-02-30");
    save("合同签订日期不是有效日期，请核对");
    click(w, "Command1(1)");
    testsupport::clickDay(w, "MonthView3", QDate(2026, 3, 1));
    EXPECT_EQ(C::text(w, "Text2(3)"), "2026-03-01");
    save("请输入合同生效日期");
    // Month and day may be typed without leading zeros.
    // AContractIsCheckedNumberedAndNamedOnTheProject finds this date stored with them.
    C::retype(w, "Text2(4)", "2026-3-2");
    save("请输入本方代表姓名");
    C::retype(w, "Text2(6)", "张伟");
    save("请输入对方代表姓名");
    C::retype(w, "Text2(7)", "李'四");
    save("请输入合同事务处理部门");
    // The department comes from the tree and not from typing. The node's key is the department
    // number with a dollar sign before it, while the box shows number and name.
    click(w, "Command1(3)");
    testsupport::clickNode(w, "TreeView1", "$D1");
    EXPECT_EQ(C::text(w, "Text2(8)"), "D1 工程部");
    C::retype(w, "Text2(9)", "");
    save("请输入合同金额");
    // One cent above the budget of 100 is refused, and exactly 100 is accepted. The helper
    // therefore fits a project with the budget of P-1.
    C::retype(w, "Text2(9)", "100.01");
    save("合同金额不能大于预算金额");
    // Leaves the boxes complete but unsaved. The caller does the final save, so it can change a
    // value or the database first and expect its own message.
    C::retype(w, "Text2(9)", "100");
    (void)t;
}

TEST_F(TransactionWindow, AContractIsCheckedNumberedAndNamedOnTheProject) {
    openWindow();
    openProject(w, "P-1");
    click(w, "Option1(0)");
    EXPECT_TRUE(child<QGroupBox>(w, "Frame1(0)")->isEnabled());
    FillContractStepByStep(*this, w, messages);
    messages.expect("合同信息保存完成");
    clickLabel(w, kSaveContract);
    // The serial counts over the whole table; a type without word gives digits only.
    EXPECT_EQ(text(w, "Text2(1)"), "00000042");
    // The next serial is 42 because the highest one stored is 41. 字 is Null because type T1 has
    // none. The account keeps only its number, 660207, while the project row checked next keeps
    // number and name together.
    EXPECT_EQ(
        rowsOf("SELECT 合同编号, 对方单位, 合同类型, 合同名称, 合同签订日期, 合同生效日期, coalesce(字, 'null'),"
               " 对应部门, 合同金额, 签约人, 对方签约人, 流水号, 年份, 流转通过, 对应科目, CzyDH"
               " FROM 合同信息 WHERE 流水号 = 42"),
        QStringList(
            {"00000042|宏达'建;筑|T1|外墙\"合同\";|2026-03-01 00:00:00|2026-03-02 00:00:00|null|D1|100|张伟|李'四|42|2026|1|"
             "660207|1001"}));
    EXPECT_EQ(rowsOf("SELECT 施工合同编号, 签合同, 施工单位, 进度, 对应科目 FROM 零星工程立项记录 WHERE ID = 1"),
              QStringList({"00000042|1|宏达'建;筑|施工队伍确定，合同签署|660207 公共设施维修"}));
    // The progress in the list is updated by the save itself; nothing reloads the list before this
    // check.
    EXPECT_EQ(grid(w, "MSFlexGrid1")->textMatrix(rowOf(w, "P-1"), 9), "施工队伍确定，合同签署");
    // Once a contract is saved the choice between contract and no contract is closed, and the
    // department button goes away with it.
    EXPECT_FALSE(child<QRadioButton>(w, "Option1(0)")->isEnabled());
    EXPECT_TRUE(child<QLabel>(w, "Label1(24)")->isEnabled());
    EXPECT_FALSE(child<QWidget>(w, "Command1(3)")->isVisible());

    // A second save changes the saved contract only.
    retype(w, "Text2(2)", "改名");
    messages.expect("合同信息保存完成");
    clickLabel(w, kSaveContract);
    // A count of 1 shows that the second save updated the row: the number given by the first save
    // is used again and no serial 43 is drawn.
    EXPECT_EQ(rowsOf("SELECT count(*), max(合同名称) FROM 合同信息 WHERE 合同编号 = '00000042'"),
              QStringList({"1|改名"}));

    // The list keeps what the save changed: the project opens again with its contract.
    openProject(w, "P-1");
    EXPECT_EQ(text(w, "Text2(1)"), "00000042");
    EXPECT_FALSE(child<QRadioButton>(w, "Option1(0)")->isEnabled());
}

// A contract shows its amount as stored, when added and when changed.
TEST_F(TransactionWindow, AContractShowsItsAmountAsStored) {
    openWindow();
    openProject(w, "P-1");
    click(w, "Option1(0)");
    FillContractStepByStep(*this, w, messages);
    // Half a cent rounds up, so 99.995 is stored as 100, which still equals the budget. The box
    // must then show 100.00 and not the text typed.
    retype(w, "Text2(9)", "99.995");
    messages.expect("合同信息保存完成");
    clickLabel(w, kSaveContract);
    EXPECT_EQ(rowsOf("SELECT 合同金额 FROM 合同信息 WHERE 合同编号 = '00000042'"), QStringList({"100"}));
    EXPECT_EQ(text(w, "Text2(9)"), "100.00");

    // No question is expected on the way: after the save the boxes count as unchanged. P-3 then
    // takes the other path, a contract that exists already, where 1000.005 must become 1000.01.
    openProject(w, "P-3");
    // The fixture's contract has no dates and no signers, and a save would stop to ask for them.
    // They are filled in here so that the amount is what gets tested.
    for (const auto& [box, value] :
         {std::pair{"Text2(3)", "2026-03-01"}, std::pair{"Text2(4)", "2026-03-02"}, std::pair{"Text2(6)", "张伟"},
          std::pair{"Text2(7)", "李四"}, std::pair{"Text2(9)", "1000.005"}})
        retype(w, box, QString::fromUtf8(value));
    messages.expect("合同信息保存完成");
    clickLabel(w, kSaveContract);
    EXPECT_EQ(rowsOf("SELECT 合同金额 FROM 合同信息 WHERE 合同编号 = 'HT-00000041'"), QStringList({"1000.01"}));
    EXPECT_EQ(text(w, "Text2(9)"), "1000.01");
    EXPECT_TRUE(messages.done());
}

// A contract amount longer than its column is refused as too large, as the
// plan and payments refuse theirs, and neither a new contract nor a saved
// one is written.
TEST_F(TransactionWindow, AContractAmountLongerThanItsColumnIsRefusedAsTooLargeAndNothingIsWritten) {
    // These two queries are run before the window opens and again at the end. Equal results prove
    // that the refused saves touched neither the contracts nor the team, progress or contract
    // number of a project.
    const QString contracts = QStringLiteral("SELECT 合同编号, 合同名称, 合同金额 FROM 合同信息 ORDER BY 合同编号");
    const QString projects = QStringLiteral(
        "SELECT 立项编号, coalesce(施工合同编号, ''), coalesce(签合同, 9),"
        " coalesce(施工单位, ''), coalesce(进度, '') FROM 零星工程立项记录"
        " ORDER BY ID");
    const QStringList contractsBefore = rowsOf(contracts);
    const QStringList projectsBefore = rowsOf(projects);
    const QString tooLarge = QStringLiteral("合同金额超出可保存的最大金额 9999999999999999.99，请核对");
    openWindow();
    openProject(w, "P-1");
    click(w, "Option1(0)");
    FillContractStepByStep(*this, w, messages);
    // The first amount is the smallest whole number above the limit, only 0.01 more than
    // 9999999999999999.99; the second is longer and has a fraction. Both also exceed the budget of
    // 100, so the size has to be checked before the budget for this message to appear.
    for (const char* amount : {"10000000000000000", "99999999999999999999.5"}) {
        retype(w, "Text2(9)", QString::fromUtf8(amount));
        messages.expect(tooLarge);
        clickLabel(w, kSaveContract);
        EXPECT_TRUE(messages.done()) << amount;
    }
    // Exponent notation is no valid amount here. Read as 1000 it would have met the budget message
    // instead.
    retype(w, "Text2(9)", "1e3");
    messages.expect("合同金额不是有效数字，请核对");
    clickLabel(w, kSaveContract);

    // A saved contract keeps what it holds; the refused one is dropped.
    messages.expect("施工单位、合同信息已修改，是否保存？", platform::MsgAnswer::No);
    // The unsaved team and contract of P-1 raise the question, and the No lets P-3 open. From here
    // the same limit is tried on a contract already stored, with its missing dates and signers
    // filled in first.
    openProject(w, "P-3");
    for (const auto& [box, value] :
         {std::pair{"Text2(2)", "改名"}, std::pair{"Text2(3)", "2026-03-01"}, std::pair{"Text2(4)", "2026-03-02"},
          std::pair{"Text2(6)", "张伟"}, std::pair{"Text2(7)", "李四"}, std::pair{"Text2(9)", "10000000000000000"}})
        retype(w, box, QString::fromUtf8(value));
    messages.expect(tooLarge);
    clickLabel(w, kSaveContract);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(contracts), contractsBefore);
    EXPECT_EQ(rowsOf(projects), projectsBefore);
}

// A saved contract keeps its type as first written (its number carries the
// type's word): the type box takes no other pick, so the type shown is the
// one stored. A new contract takes one again.
TEST_F(TransactionWindow, ASavedContractsTypeTakesNoOtherPick) {
    openWindow();
    openProject(w, "P-1");
    click(w, "Option1(0)");
    // The same box serves each project opened, so whether it is enabled has to be set again on
    // each opening, save and new contract. The pointer stays good for the whole test.
    auto* type = child<QComboBox>(w, "Combo2");
    EXPECT_TRUE(type->isEnabled());
    FillContractStepByStep(*this, w, messages);
    messages.expect("合同信息保存完成");
    clickLabel(w, kSaveContract);
    EXPECT_FALSE(type->isEnabled());
    clickLabel(w, kNewContract);
    EXPECT_TRUE(type->isEnabled());
    // Picking a type is enough to make the new contract unsaved work, which is why opening P-3
    // asks. The No drops the pick, and the type stored for P-3 must replace it in the box.
    testsupport::choose(w, "Combo2", "维修合同");
    messages.expect("合同信息已修改，是否保存？", platform::MsgAnswer::No);
    openProject(w, "P-3");
    EXPECT_EQ(type->currentText(), "施工合同");
    EXPECT_FALSE(type->isEnabled());
    EXPECT_TRUE(messages.done());
}

// 签订施工合同 on an undecided project opened after one with a saved
// contract offers 新合同信息 as well as 保存信息.
TEST_F(TransactionWindow, AnUndecidedProjectAfterASavedContractMayStartANewOne) {
    openWindow();
    openProject(w, "P-3");
    // Opening P-3 first leaves this label disabled. P-1 must get it back when Option1(0) is
    // clicked, so the state of the project shown before may not carry over.
    EXPECT_FALSE(child<QLabel>(w, "Label1(21)")->isEnabled());
    openProject(w, "P-1");
    click(w, "Option1(0)");
    EXPECT_TRUE(child<QLabel>(w, "Label1(21)")->isEnabled());
    EXPECT_TRUE(child<QLabel>(w, "Label1(22)")->isEnabled());
}

TEST_F(TransactionWindow, AProjectThatIsGoneLeavesNoContract) {
    openWindow();
    openProject(w, "P-1");
    click(w, "Option1(0)");
    FillContractStepByStep(*this, w, messages);
    // Removes the project behind the window's back, after the boxes were checked but before the
    // final save. The save then finds no project to put the contract number on.
    ASSERT_TRUE(db::execute("DELETE FROM 零星工程立项记录 WHERE ID = 1"));
    messages.expectPrefix("错误号: ");
    clickLabel(w, kSaveContract);
    // Only the fixture's contract remains. The contract and the project's link to it belong
    // together: when the link cannot be written, the new contract may not stay either. The window
    // also goes back to unsaved, with the placeholder number and the option still open.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 合同信息"), QStringList({"1"}));
    EXPECT_EQ(text(w, "Text2(1)"), "<保存时自动生成>");
    EXPECT_TRUE(child<QRadioButton>(w, "Option1(0)")->isEnabled());
}

TEST_F(TransactionWindow, AContractAnotherUserSignedMeanwhileIsNotAddedToo) {
    openWindow();
    openProject(w, "P-1");
    click(w, "Option1(0)");
    FillContractStepByStep(*this, w, messages);
    // Plays a second user who signs first. The window still holds the project as undecided, so the
    // save has to notice the change in the database and not rely on what it loaded.
    ASSERT_TRUE(db::execute("UPDATE 零星工程立项记录 SET 施工合同编号 = 'X-1', 签合同 = 1 WHERE ID = 1"));
    messages.expectPrefix("错误号: ");
    clickLabel(w, kSaveContract);
    // X-1 exists only as a number on the project, so the count stays at the fixture's one
    // contract. The other user's number must not be overwritten.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 合同信息"), QStringList({"1"}));
    EXPECT_EQ(rowsOf("SELECT 施工合同编号 FROM 零星工程立项记录 WHERE ID = 1"), QStringList({"X-1"}));
}

// Guards against a save that remembers the list row instead of the project. P-1 is opened in row 4
// of the list sorted newest first; sorted by number it moves to row 1 and P-4 takes row 4. A save
// using the old row would then write the contract to P-4.
TEST_F(PermittedTransactionWindow, AReSortWithAProjectOpenStillSavesThatProject) {
    openWindow();
    click(w, "Check1");
    ASSERT_EQ(rowOf(w, "P-1"), 4);
    openProject(w, "P-1");
    click(w, "Option1(0)");
    click(w, "Label4(0)");
    testsupport::choose(w, "Combo4(0)", "按编号");
    click(w, "Command5(0)");
    ASSERT_EQ(rowOf(w, "P-1"), 1);
    ASSERT_EQ(rowOf(w, "P-4"), 4);
    FillContractStepByStep(*this, w, messages);
    messages.expect("合同信息保存完成");
    clickLabel(w, kSaveContract);
    // Both rows are read, the one that should change and the one now standing where P-1 was. The
    // two grid checks after it ask the same of the list.
    EXPECT_EQ(rowsOf("SELECT ID, coalesce(施工合同编号, '-') FROM 零星工程立项记录 WHERE ID IN (1, 4) ORDER BY ID"),
              QStringList({"1|00000042", "4|-"}));
    EXPECT_EQ(grid(w, "MSFlexGrid1")->textMatrix(1, 9), "施工队伍确定，合同签署");
    EXPECT_EQ(grid(w, "MSFlexGrid1")->textMatrix(4, 9), "");
}

// Follows a plan without a contract from the first proposed row to deletion. The payable amount is
// the budget of 100, and each new row is proposed with what the rows before it leave over. The
// steps build on each other, so a change to an amount early on shifts the expectations further
// down.
TEST_F(TransactionWindow, APlanWithoutContractIsEnteredCheckedSavedAndDeleted) {
    openWindow();
    openProject(w, "P-1");
    click(w, "Option1(1)");
    EXPECT_TRUE(child<QWidget>(w, "Frame1(1)")->isVisible());
    EXPECT_TRUE(child<QWidget>(w, "Picture6")->isVisible());
    EXPECT_EQ(text(w, "Text2(10)"), "100.00");
    clickLabel(w, kNewPlan);
    FlexGrid* plan = grid(w, "MSFlexGrid2");
    // The proposal fills in the whole 100.00 and leaves date, condition and the id column empty. A
    // row without an id is one not stored yet.
    EXPECT_EQ(gridRows(plan), QStringList({"1|||100.00|"}));
    EXPECT_TRUE(child<QWidget>(w, "Command1(6)")->isVisible());
    messages.expect("请输入付款金额");
    clickLabel(w, kSavePlan);
    click(w, "Command1(6)");
    testsupport::clickDay(w, "MonthView3", QDate(2026, 3, 20));
    // The editor moved on to the condition.
    EXPECT_EQ(plan->col(), 2);
    // The amount editor takes digits and one point, typed or pasted.
    click(w, "MSFlexGrid2", 1, 3);
    // The editor shows the amount without its trailing zeros, though the cell reads 100.00.
    EXPECT_EQ(text(w, "Text3"), "100");
    // The letter and the second point are dropped one by one, which leaves 40. with its point. The
    // cell follows the typing before Enter is pressed.
    retype(w, "Text3", "4a0..");
    EXPECT_EQ(plan->textMatrix(1, 3), "40.");
    // A paste with a wrong character is refused whole. If only the x were dropped, the 5 would be
    // taken here and again from the next paste, giving 40.55 instead of 40.5.
    QApplication::clipboard()->setText("5x");
    QTest::keyClick(child<QWidget>(w, "Text3"), Qt::Key_V, Qt::ControlModifier);
    QApplication::clipboard()->setText("5");
    QTest::keyClick(child<QWidget>(w, "Text3"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(plan->textMatrix(1, 3), "40.5");
    QTest::keyClick(child<QWidget>(w, "Text3"), Qt::Key_Return);
    EXPECT_FALSE(child<QWidget>(w, "Text3")->isVisible());
    clickLabel(w, kSavePlan);
    // The next row gets what is left.
    clickLabel(w, kNewPlan);
    // 100 less the 40.5 of the first row.
    EXPECT_EQ(plan->textMatrix(2, 3), "59.50");
    click(w, "Command1(6)");
    testsupport::clickDay(w, "MonthView3", QDate(2026, 4, 1));
    // This save inserts row 2 and writes row 1 a second time. That is why the query finds null for
    // the first condition and an empty text for the second.
    clickLabel(w, kSavePlan);
    EXPECT_TRUE(messages.done());
    // A new row keeps its empty condition as a text; a stored one saved again has Null.
    EXPECT_EQ(
        rowsOf("SELECT 工程编号, 付款日期, coalesce(付款条件, 'null'), 付款金额 FROM 零星工程付款计划表 ORDER BY ID"),
        QStringList({"P-1|2026-03-20 00:00:00|null|40.5", "P-1|2026-04-01 00:00:00||59.5"}));
    // 签合同 0 records the decision for no contract, as opposed to the Null of an undecided project.
    // From now on Option1(1) is locked.
    EXPECT_EQ(rowsOf("SELECT 签合同, 对应科目, 处理部门 FROM 零星工程立项记录 WHERE ID = 1"),
              QStringList({"0|660207 公共设施维修|"}));
    EXPECT_FALSE(child<QRadioButton>(w, "Option1(1)")->isEnabled());
    // The plan reaches the payable amount: no new row.
    clickLabel(w, kNewPlan);
    // 40.5 and 59.5 make up the full 100, so the grid stays at its heading and two rows.
    EXPECT_EQ(plan->rows(), 3);

    // A stored condition typed and then emptied is stored as Null.
    click(w, "MSFlexGrid2", 1, 2);
    retype(w, "Text3", "首付'款;");
    clickLabel(w, kSavePlan);
    EXPECT_EQ(rowsOf("SELECT 付款条件 FROM 零星工程付款计划表 WHERE 付款金额 = 40.5"), QStringList({"首付'款;"}));
    click(w, "MSFlexGrid2", 1, 2);
    retype(w, "Text3", "");
    clickLabel(w, kSavePlan);
    EXPECT_EQ(rowsOf("SELECT coalesce(付款条件, 'null') FROM 零星工程付款计划表 WHERE 付款金额 = 40.5"),
              QStringList({"null"}));

    // 删除计划: a stored row after a Yes, a new row from the grid alone.
    click(w, "MSFlexGrid2", 2, 1);
    messages.expect("确定删除第2行付款计划吗？", platform::MsgAnswer::Yes);
    clickLabel(w, kDeletePlan);
    // Deleting the second row frees 59.5 of the payable amount again, so the next click on 新计划 can
    // add a row.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 零星工程付款计划表"), QStringList({"1"}));
    clickLabel(w, kNewPlan);
    ASSERT_EQ(plan->rows(), 3);
    click(w, "MSFlexGrid2", 2, 2);
    // No message is queued: a row that was never stored goes without a question.
    clickLabel(w, kDeletePlan);
    EXPECT_EQ(plan->rows(), 2);
    EXPECT_TRUE(messages.done());
}

// Ten rows of the largest amount a box takes add up beyond what the amount
// column holds: the plan is refused, not stored against a budget of 100.
TEST_F(TransactionWindow, APlanWhoseSumAnAmountColumnCannotHoldIsRefused) {
    // Sets the project straight to a decision for no contract with a team, so that it opens on its
    // stored plan.
    ASSERT_TRUE(db::execute("UPDATE 零星工程立项记录 SET 签合同 = 0, 施工单位 = N'宏达建筑' WHERE ID = 1"));
    // Ten rows of 10 use up the budget of 100 exactly. The day is padded to two digits, 01 to 10,
    // to match the stored form of a date.
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(
            db::execute("INSERT INTO 零星工程付款计划表 (工程编号, 付款日期, 付款金额, 余额)"
                        " VALUES ('P-1', ?, 10, 10)",
                        {QStringLiteral("2026-04-%1 00:00:00").arg(i, 2, 10, QLatin1Char('0'))}));
    openWindow();
    openProject(w, "P-1");
    FlexGrid* plan = grid(w, "MSFlexGrid2");
    ASSERT_EQ(plan->rows(), 11);
    // Each amount fits the column by itself, so no single row can be blamed. Together they come to
    // 99999999999999999.90, about ten times the limit, and the message speaks of the sum.
    for (int r = 1; r <= 10; ++r) {
        click(w, "MSFlexGrid2", r, 3);
        retype(w, "Text3", "9999999999999999.99");
    }
    messages.expect("付款金额合计超出可保存的最大金额 9999999999999999.99，请核对");
    clickLabel(w, kSavePlan);
    EXPECT_TRUE(messages.done());
    // The rows still hold their old 10 each: a refused plan may not be stored in part.
    EXPECT_EQ(rowsOf("SELECT count(*), sum(付款金额) FROM 零星工程付款计划表"), QStringList({"10|100"}));
}

// A row typed longer than the amount column is refused by its number, not
// stored as 0.00; a stored budget longer than the column still shows whole.
TEST_F(TransactionWindow, APlanRowAnAmountColumnCannotHoldIsRefusedAndALongBudgetShowsWhole) {
    ASSERT_TRUE(db::execute(
        "INSERT INTO 零星工程立项记录 (ID, 立项编号, 工程名称, 工程类别, 对应管理处, 对应部门, 申报日期, 审批日期,"
        " 审批通过, 确认日期, 确认, 进度) VALUES (8, 'P-8', N'戊工程', N'土建', '01', 'D1', '2026-01-05 00:00:00',"
        " '2026-01-10 00:00:00', 1, '2026-02-10 00:00:00', 1, N'出资方已确认')"));
    // Gives P-8 the largest budget the column takes. It is used only at the end, to see that the
    // payable box shows a long number whole.
    ASSERT_TRUE(
        db::execute("INSERT INTO 零星工程确认单 (编号, 工程编号, 预算) VALUES ('S-8', 'P-8', 9999999999999999.99)"));
    openWindow();
    openProject(w, "P-1");
    click(w, "Option1(1)");
    clickLabel(w, kNewPlan);
    click(w, "Command1(6)");
    testsupport::clickDay(w, "MonthView3", QDate(2026, 3, 20));
    click(w, "MSFlexGrid2", 1, 3);
    retype(w, "Text3", "10000000000000000");
    QTest::keyClick(child<QWidget>(w, "Text3"), Qt::Key_Return);
    messages.expect("第1行支付金额超出可保存的最大金额 9999999999999999.99，付款计划未保存");
    clickLabel(w, kSavePlan);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 零星工程付款计划表"), QStringList({"0"}));
    // The refused amount stays in the cell as typed, so the user can correct it.
    EXPECT_EQ(grid(w, "MSFlexGrid2")->textMatrix(1, 3), "10000000000000000");

    // The embedded database keeps fifteen digits: the largest amount reads back
    // as 1e16. The refused row is dropped.
    messages.expect("付款计划已修改，是否保存？", platform::MsgAnswer::No);
    openProject(w, "P-8");
    EXPECT_EQ(text(w, "Text2(10)"), "10000000000000000.00");
}

// A payment typed longer than an amount column is refused as such, not as
// no amount; nothing is paid.
TEST_F(TransactionWindow, APaymentAnAmountColumnCannotHoldIsRefusedAsTooLarge) {
    openWindow();
    openProject(w, "P-3");
    clickLabel(w, kPaymentTab);
    // Column 6 holds what is paid now on a row, edited in Text4(10). Text4(0) is the total that
    // Command4 spreads over the chosen rows. Both entries have their own limit check and their own
    // wording.
    click(w, "MSFlexGrid4", 1, 6);
    retype(w, "Text4(10)", "10000000000000000");
    messages.expect("本次付款金额超出可保存的最大金额 9999999999999999.99，请核对");
    QTest::keyClick(child<QWidget>(w, "Text4(10)"), Qt::Key_Return);
    retype(w, "Text4(0)", "10000000000000000");
    messages.expect("付款金额超出可保存的最大金额 9999999999999999.99，请核对");
    click(w, "Command4");
    EXPECT_TRUE(messages.done());
    // The row keeps the 600.00 it had before editing. The two payments counted next are those of
    // the fixture.
    EXPECT_EQ(grid(w, "MSFlexGrid4")->textMatrix(1, 6), "600.00");
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 合同付款记录"), QStringList({"2"}));
}

// Amounts as long as an amount column holds are shown whole in the plan and
// payment grids: a number cut on the left would read as another number.
TEST_F(TransactionWindow, LongAmountsShowWholeInThePlanAndPaymentGrids) {
    // Row 3 falls due after today: chosen by hand, it pays its whole balance.
    ASSERT_TRUE(db::execute("UPDATE 合同付款计划表 SET 付款金额 = 6000000000000300 WHERE ID = 13"));
    openWindow();
    openProject(w, "P-1");
    click(w, "Option1(1)");
    clickLabel(w, kNewPlan);
    click(w, "MSFlexGrid2", 1, 3);
    // This amount is only typed, never saved: the cell has to show the longest amount before any
    // check of the budget comes into play.
    retype(w, "Text3", "9999999999999999.99");
    QTest::keyClick(child<QWidget>(w, "Text3"), Qt::Key_Return);
    FlexGrid* plan = grid(w, "MSFlexGrid2");
    EXPECT_EQ(plan->textMatrix(1, 3), "9999999999999999.99");
    EXPECT_EQ(testsupport::cutTexts(plan, 1), QStringList());

    messages.expect("付款计划已修改，是否保存？", platform::MsgAnswer::No);
    openProject(w, "P-3");
    EXPECT_EQ(plan->textMatrix(3, 3), "6000000000000300.00");
    EXPECT_EQ(testsupport::cutTexts(plan, 1), QStringList());
    clickLabel(w, kPaymentTab);
    FlexGrid* pay = grid(w, "MSFlexGrid4");
    // Row 3 is not ticked on opening, so a click in column 1 chooses it. It owes 6000000000000300
    // less the 300 already paid. The stored 余额 is still 300, so the balance shown comes from the
    // amount and the payments and not from that column.
    click(w, "MSFlexGrid4", 3, 1);
    EXPECT_EQ(pay->textMatrix(3, 6), "6000000000000000.00");
    EXPECT_EQ(testsupport::cutTexts(pay, 1), QStringList());
}

// Each project opened sizes the plan's and the payments' columns for its own
// amounts: one with a long amount widens them, the next one shows them at
// their design again.
TEST_F(TransactionWindow, EachProjectOpenedSizesThePlanAndPaymentColumnsForItsOwnAmounts) {
    ASSERT_TRUE(db::execute("UPDATE 合同付款计划表 SET 付款金额 = 6000000000000300 WHERE ID = 13"));
    // Gives P-1 a short plan amount, so its widths serve as the measure for the design.
    ASSERT_TRUE(
        db::execute("INSERT INTO 零星工程付款计划表 (工程编号, 付款日期, 付款金额, 余额)"
                    " VALUES ('P-1', '2026-03-01 00:00:00', 10, 10)"));
    openWindow();
    FlexGrid* plan = grid(w, "MSFlexGrid2");
    FlexGrid* pay = grid(w, "MSFlexGrid4");
    // Plan columns 1 to 3 land at indexes 0 to 2 and payment columns 2 to 7 at 3 to 8. So at(2)
    // below is the plan's amount and at(4) is column 3 of the payments; changing either loop moves
    // both.
    const auto widths = [&] {
        QList<int> all;
        for (int c = 1; c <= 3; ++c)
            all << plan->columnWidth(c);
        for (int c = 2; c <= 7; ++c)
            all << pay->columnWidth(c);
        return all;
    };
    openProject(w, "P-1");
    clickLabel(w, kPaymentTab);
    const QList<int> designed = widths();
    openProject(w, "P-3");
    clickLabel(w, kPaymentTab);
    EXPECT_EQ(plan->textMatrix(3, 3), "6000000000000300.00");
    EXPECT_GT(plan->columnWidth(3), designed.at(2));
    EXPECT_GT(pay->columnWidth(3), designed.at(4));  // 计划付款金额
    EXPECT_EQ(testsupport::cutTexts(plan, 1), QStringList());
    EXPECT_EQ(testsupport::cutTexts(pay, 1), QStringList());
    openProject(w, "P-1");
    clickLabel(w, kPaymentTab);
    // All nine widths must be back, not just the amounts: P-3 may leave nothing behind for the
    // next project.
    EXPECT_EQ(widths(), designed);
}

// Picks the node `text` in the account picker that Command1(5) opens, then OK.
void PickAccount(QWidget* w, const QString& text) {
    // Set as the last step of the timer's work. An ASSERT inside the lambda leaves only the
    // lambda, so a missing node shows up here as a flag still false after the click.
    bool picked = false;
    // Queued before the click because the picker has to be worked while the click is still being
    // handled. The lambda uses the function's locals by reference, so it must have run by the time
    // the click returns.
    QTimer::singleShot(0, [&] {
        app::frm财务科目浏览* picker = app::frm财务科目浏览::Default();
        platform::KeyedTree* tree = picker->TreeView1;
        const QString key = tree->findText(text);
        ASSERT_FALSE(key.isEmpty()) << text.toStdString();
        // Brings the node into view first, since its rectangle is needed for a real mouse click in
        // the viewport.
        tree->ensureNodeVisible(key);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->nodeRect(key).center());
        QTest::mouseClick(picker->Command1, Qt::LeftButton);
        // If OK leaves the picker open, Command2 closes it, so that the next pick starts from a
        // closed picker.
        if (picker->isVisible())
            QTest::mouseClick(picker->Command2, Qt::LeftButton);
        picked = true;
    });
    click(w, "Command1(5)");
    EXPECT_TRUE(picked);
}

TEST_F(TransactionWindow, AnAccountGroupPickedLeavesThePaymentAccountAsItWas) {
    // Without these settings P-1 gets no account on opening. Otherwise the box would start with
    // 660207 and an ignored pick could not be told from an empty box.
    ASSERT_TRUE(db::execute("DELETE FROM 零星工程资金与科目关系设置"));
    ASSERT_TRUE(
        db::execute("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES ('66', N'管理费用', NULL),"
                    " ('6602', N'维修费', '66')"));
    openWindow();
    openProject(w, "P-1");
    click(w, "Option1(1)");
    EXPECT_EQ(text(w, "Text2(13)"), "");
    // 66 has 6602 below it and so is a group, which cannot take payments. It is picked twice: once
    // over an empty box and once over a chosen account, and neither may change.
    PickAccount(w, "66 管理费用");
    EXPECT_EQ(text(w, "Text2(13)"), "");
    messages.expect("请确定支付对应科目");
    clickLabel(w, kSavePlan);
    PickAccount(w, "6602 维修费");
    EXPECT_EQ(text(w, "Text2(13)"), "6602 维修费");
    PickAccount(w, "66 管理费用");
    EXPECT_EQ(text(w, "Text2(13)"), "6602 维修费");
    // The picker is one shared instance reached through Default(). It is unloaded so that it does
    // not outlive this test with its selection.
    app::frm财务科目浏览::Unload();
}

// A project with a text in 急修项目 skips the choice of a contract. It opens on the plan with one row
// ready: today's date, the condition 急修项目 and its whole budget of 500.
TEST_F(TransactionWindow, AnEmergencyProjectOpensOnItsOnePlanRow) {
    openWindow();
    openProject(w, "P-2");
    EXPECT_TRUE(child<QRadioButton>(w, "Option1(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option1(0)")->isEnabled());
    EXPECT_TRUE(child<QWidget>(w, "Frame1(1)")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "Label1(29)")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "Label1(27)")->isVisible());
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid2")), QStringList({"1|2026-03-18|急修项目|500.00|"}));
    EXPECT_EQ(text(w, "Text2(11)"), "D1 工程部");
    EXPECT_EQ(text(w, "Text2(13)"), "660207 公共设施维修");
    // The row shown is only a proposal; opening the project may not write it. The save that
    // follows stores it without any further entry.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 零星工程付款计划表"), QStringList({"0"}));
    clickLabel(w, kSavePlan);
    EXPECT_EQ(rowsOf("SELECT 工程编号, 付款条件, 付款金额 FROM 零星工程付款计划表"), QStringList({"P-2|急修项目|500"}));
    EXPECT_EQ(rowsOf("SELECT 签合同, 处理部门 FROM 零星工程立项记录 WHERE ID = 2"), QStringList({"0|D1 工程部"}));
}

TEST_F(TransactionWindow, ASavedContractShowsWithItsPlanAndAPaidRowStays) {
    openWindow();
    openProject(w, "P-3");
    EXPECT_TRUE(child<QRadioButton>(w, "Option1(0)")->isChecked());
    EXPECT_EQ(text(w, "Text2(1)"), "HT-00000041");
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentText(), "施工合同");
    EXPECT_EQ(text(w, "Text2(8)"), "D1 工程部");
    // Equal to the plan's rows below, 600, 700 and 300. Their last column carries the stored ids.
    EXPECT_EQ(text(w, "Text2(9)"), "1600.00");
    EXPECT_FALSE(child<QWidget>(w, "Command1(3)")->isVisible());
    clickLabel(w, kPaymentPlan);
    EXPECT_TRUE(child<QWidget>(w, "Frame1(1)")->isVisible());
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid2")),
              QStringList({"1|2026-03-01|开工|600.00|11", "2|2026-03-18||700.00|12", "3|2026-04-01|验收|300.00|13"}));
    // Row 1 has only a voided payment of 200, and that still blocks its deletion. The payments tab
    // treats the same row as unpaid, so the two rules differ: any payment record keeps the plan
    // row, while voided ones do not count as paid.
    click(w, "MSFlexGrid2", 1, 2);
    messages.expect("第1行付款计划已有付款记录，不能删除");
    clickLabel(w, kDeletePlan);
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 合同付款计划表"), QStringList({"3"}));
    clickLabel(w, kSavePlan);
    // The save writes the account in two forms, the number alone on the contract and number with
    // name on the project.
    EXPECT_EQ(rowsOf("SELECT 对应科目 FROM 合同信息 WHERE 合同编号 = 'HT-00000041'"), QStringList({"660207"}));
    EXPECT_EQ(rowsOf("SELECT 对应科目 FROM 零星工程立项记录 WHERE ID = 3"), QStringList({"660207 公共设施维修"}));
    EXPECT_TRUE(messages.done());
}

// A project's progress, changed by its contract, shows whole in the list
// even where no other row had as long a text.
TEST_F(TransactionWindow, ASignedContractsProgressShowsWholeInTheList) {
    // Takes the long progress text away from P-3, the one row that had it. The column is then
    // sized for shorter texts, and the save has to widen it.
    ASSERT_TRUE(db::execute("UPDATE 零星工程立项记录 SET 进度 = NULL WHERE ID = 3"));
    openWindow();
    FlexGrid* list = grid(w, "MSFlexGrid1");
    ASSERT_EQ(testsupport::cutTexts(list), QStringList());
    openProject(w, "P-1");
    click(w, "Option1(0)");
    FillContractStepByStep(*this, w, messages);
    messages.expect("合同信息保存完成");
    clickLabel(w, kSaveContract);
    ASSERT_EQ(list->textMatrix(rowOf(w, "P-1"), 9), "施工队伍确定，合同签署");
    EXPECT_EQ(testsupport::cutTexts(list), QStringList());
    EXPECT_TRUE(messages.done());
}

// Takes the payment tab through its three ways to set amounts: the rows due on opening, a typed
// total spread by Command4, and a single row edited or unticked. After each one the total has to
// match the rows chosen.
TEST_F(TransactionWindow, PaymentsChooseDueRowsAndAllocate) {
    openWindow();
    openProject(w, "P-3");
    clickLabel(w, kPaymentTab);
    FlexGrid* pay = grid(w, "MSFlexGrid4");
    // The voided payment leaves row 1 unpaid; rows due by today are chosen.
    EXPECT_EQ(gridRows(pay, 7), QStringList({"1||2026-03-01|600.00|0.00|600.00|600.00|660207 公共设施维修",
                                             "2||2026-03-18|700.00|0.00|700.00|700.00|660207 公共设施维修",
                                             "3||2026-04-01|300.00|300.00|0.00||660207 公共设施维修"}));
    EXPECT_TRUE(Chosen(pay, 1) && Chosen(pay, 2) && !Chosen(pay, 3));
    // 600 and 700 from the two rows due; row 3 is fully paid and adds nothing. Opening the tab
    // again must start from zero and not reach 2600.
    EXPECT_EQ(text(w, "Text4(0)"), "1300.00");
    EXPECT_EQ(text(w, "Text4(3)"), "D1 工程部");
    EXPECT_EQ(text(w, "Text4(4)"), "张伟");
    EXPECT_EQ(text(w, "Text4(6)"), "宏达建筑");
    // Opening the tab again gives the same total.
    clickLabel(w, kPaymentTab);
    EXPECT_EQ(text(w, "Text4(0)"), "1300.00");

    // The total is filled into the chosen rows from the top: row 1 takes its full 600 and row 2
    // the 400 left.
    retype(w, "Text4(0)", "1000");
    click(w, "Command4");
    EXPECT_EQ(pay->textMatrix(1, 6) + "/" + pay->textMatrix(2, 6), "600.00/400.00");
    EXPECT_EQ(text(w, "Text4(0)"), "1000");
    // More than the rows owe is cut down to their balances, 600 and 700, and the total box is
    // corrected to 1300.
    retype(w, "Text4(0)", "2000");
    click(w, "Command4");
    EXPECT_EQ(pay->textMatrix(2, 6), "700.00");
    EXPECT_EQ(text(w, "Text4(0)"), "1300");
    retype(w, "Text4(0)", "0");
    messages.expect("请输入付款金额");
    click(w, "Command4");

    click(w, "MSFlexGrid4", 1, 6);
    EXPECT_TRUE(child<QWidget>(w, "Text4(10)")->isVisible());
    retype(w, "Text4(10)", "0");
    messages.expect("请输入金额（必须大于0）");
    QTest::keyClick(child<QWidget>(w, "Text4(10)"), Qt::Key_Return);
    // A row's limit is its own balance of 600, not the total. The entry 40 that follows gives 40
    // and 700, so 740.00, and unticking row 2 leaves 40.00.
    retype(w, "Text4(10)", "601");
    messages.expect("输入金额不能大于600.00");
    QTest::keyClick(child<QWidget>(w, "Text4(10)"), Qt::Key_Return);
    retype(w, "Text4(10)", "40");
    QTest::keyClick(child<QWidget>(w, "Text4(10)"), Qt::Key_Return);
    EXPECT_EQ(pay->textMatrix(1, 6), "40.00");
    EXPECT_EQ(text(w, "Text4(0)"), "740.00");
    click(w, "MSFlexGrid4", 2, 1);
    EXPECT_FALSE(Chosen(pay, 2));
    EXPECT_EQ(text(w, "Text4(0)"), "40.00");
    EXPECT_TRUE(messages.done());
}

// Due rows whose sum an amount column cannot hold: the row that would pass
// the limit is refused, on opening and when chosen, and the total stays true.
TEST_F(TransactionWindow, APaymentTotalBeyondWhatAnAmountColumnHoldsIsRefused) {
    // The payments go first because they refer to the plan rows, and both make way for two rows
    // whose ids and amounts the test controls.
    ASSERT_TRUE(db::execute("DELETE FROM 合同付款记录"));
    ASSERT_TRUE(db::execute("DELETE FROM 合同付款计划表"));
    ASSERT_TRUE(
        db::execute("INSERT INTO 合同付款计划表 (ID, 合同编号, 付款日期, 付款金额, 余额) VALUES"
                    " (21, 'HT-00000041', '2026-03-05 00:00:00', 5000000000000000, 5000000000000000),"
                    " (22, 'HT-00000041', '2026-03-06 00:00:00', 5000000000000000, 5000000000000000)"));
    openWindow();
    openProject(w, "P-3");
    const QString refused = "本次付款金额合计超出可保存的最大金额 9999999999999999.99，请核对";
    // 5000000000000000 twice is 10000000000000000, just 0.01 over the limit. Row 1 is chosen, and
    // row 2 is where the choosing stops.
    messages.expect("第2行起的付款计划未选择：" + refused);
    clickLabel(w, kPaymentTab);
    EXPECT_TRUE(messages.done());
    FlexGrid* pay = grid(w, "MSFlexGrid4");
    EXPECT_EQ(gridRows(pay, 7),
              QStringList(
                  {"1||2026-03-05|5000000000000000.00|0.00|5000000000000000.00|5000000000000000.00|660207 公共设施维修",
                   "2||2026-03-06|5000000000000000.00|0.00|5000000000000000.00||660207 公共设施维修"}));
    EXPECT_TRUE(Chosen(pay, 1) && !Chosen(pay, 2));
    EXPECT_EQ(text(w, "Text4(0)"), "5000000000000000.00");

    messages.expect(refused);
    click(w, "MSFlexGrid4", 2, 1);
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(Chosen(pay, 2));
    EXPECT_EQ(text(w, "Text4(0)"), "5000000000000000.00");
    // Unticking row 1 first makes room, so the same click on row 2 that was refused before now
    // works.
    click(w, "MSFlexGrid4", 1, 1);
    click(w, "MSFlexGrid4", 2, 1);
    EXPECT_TRUE(!Chosen(pay, 1) && Chosen(pay, 2));
    EXPECT_EQ(text(w, "Text4(0)"), "5000000000000000.00");
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 合同付款记录"), QStringList({"0"}));
}

// This window records no payment: what its boxes hold only prepares one and
// is filled anew each time the tab opens. Typed there, another project opens
// without a question.
TEST_F(TransactionWindow, ThePaymentBoxesAreNoWork) {
    openWindow();
    // Each box is tried by itself, so that one which does raise the question is named in the
    // output. No message is queued, and the first four characters of the caption, up to the
    // project number, show that P-1 did open.
    for (const char* box : {"Text4(0)", "Text4(2)", "Text4(5)", "Text4(6)"}) {
        openProject(w, "P-3");
        clickLabel(w, kPaymentTab);
        testsupport::type(w, box, QStringLiteral("9"));
        openProject(w, "P-1");
        EXPECT_EQ(labelText(w, kProjectCaption).left(4), QStringLiteral("【P-1")) << box;
    }
}

TEST_F(TransactionWindow, ATypedPaymentIsSpreadInExactCents) {
    openWindow();
    openProject(w, "P-3");
    clickLabel(w, kPaymentTab);
    FlexGrid* pay = grid(w, "MSFlexGrid4");
    // Both amounts end in half a cent and have to round up. 1.005 has no exact binary form, and
    // the nearest double lies just below it, so rounding through a double would give 1.00. Row 1
    // owes 600 and takes the whole amount.
    for (const auto& [typed, first] : {std::pair{"1.005", "1.01"}, std::pair{"12.345", "12.35"}}) {
        retype(w, "Text4(0)", typed);
        click(w, "Command4");
        EXPECT_EQ(pay->textMatrix(1, 6), first) << typed;
    }
}

TEST_F(TransactionWindow, ThePaymentsTabReadsTheSavedContractAfterNewContractClearsTheBoxes) {
    openWindow();
    openProject(w, "P-1");
    click(w, "Option1(0)");
    FillContractStepByStep(*this, w, messages);
    messages.expect("合同信息保存完成");
    clickLabel(w, kSaveContract);
    ASSERT_EQ(text(w, "Text2(1)"), "00000042");
    // Gives the new contract a plan row directly, due before today, so the payments tab has
    // something to find and choose.
    ASSERT_TRUE(
        db::execute("INSERT INTO 合同付款计划表 (合同编号, 付款日期, 付款金额, 余额)"
                    " VALUES ('00000042', '2026-03-01 00:00:00', 100, 100)"));
    // The number box now shows the placeholder, yet the project still has its saved contract. The
    // tab has to look the contract up by that and not by the box.
    clickLabel(w, kNewContract);
    EXPECT_EQ(text(w, "Text2(1)"), "<保存时自动生成>");
    clickLabel(w, kPaymentTab);
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid4"), 6), QStringList({"1||2026-03-01|100.00|0.00|100.00|100.00"}));
    EXPECT_EQ(text(w, "Text4(0)"), "100.00");
    EXPECT_TRUE(messages.done());
}

TEST_F(TransactionWindow, ASaveThatFindsItsRowGoneSaysSoAndKeepsWhatWasShown) {
    openWindow();
    openProject(w, "P-3");
    clickLabel(w, kPaymentPlan);
    // Another user removed the unpaid second row meanwhile: the plan is not saved.
    ASSERT_TRUE(db::execute("DELETE FROM 合同付款计划表 WHERE ID = 12"));
    messages.expect("错误号: -1 错误描述: 第2行付款计划已不存在，付款计划未保存");
    clickLabel(w, kSavePlan);
    // Rows 1 and 3 still exist, but the save is all or nothing: the account, which a successful
    // save puts on the contract, is still Null.
    EXPECT_EQ(rowsOf("SELECT coalesce(对应科目, 'null') FROM 合同信息 WHERE 合同编号 = 'HT-00000041'"),
              QStringList({"null"}));

    // The team of a project removed meanwhile is neither stored nor shown.
    ASSERT_TRUE(db::execute("DELETE FROM 零星工程立项记录 WHERE ID = 3"));
    retype(w, "Text2(0)", "新队伍");
    messages.expect("错误号: -1 错误描述: 工程项目P-3已不存在，施工单位未保存");
    clickLabel(w, kTeamConfirm);
    // The label may change only after the team has been stored, so it keeps the old one here.
    EXPECT_EQ(child<QLabel>(w, "Label2(18)")->text(), "施工单位：宏达建筑");
    EXPECT_TRUE(messages.done());
}

TEST_F(TransactionWindow, TheLedgerSumsAChannelOverSheetsAndSavesItOnce) {
    openWindow();
    openProject(w, "P-1");
    FlexGrid* ledger = grid(w, "MSFlexGrid3");
    // 业主自筹 appears on both sheets of P-1, 60 on S-1 and 25 on S-1b, and becomes one row of 85.
    EXPECT_EQ(gridRows(ledger), QStringList({"1|业主自筹|||85.00|"}));
    click(w, "MSFlexGrid3", 1, 2);
    retype(w, "Text15", "物业'公司;");
    // The click in column 3 does two things: it closes the text editor of column 2 and marks the
    // row 是, which is stored as 是否分摊 1.
    click(w, "MSFlexGrid3", 1, 3);
    EXPECT_FALSE(child<QWidget>(w, "Text15")->isVisible());
    clickLabel(w, kSaveLedger);
    // Saved twice on purpose. The second save must recognise the stored row, or the query below
    // would find two.
    clickLabel(w, kSaveLedger);
    EXPECT_EQ(
        rowsOf("SELECT 工程项目编号, 管理处, 部门, 台账资金, 对方单位, 是否分摊, 金额 FROM 零星工程应收应分摊台账"),
        QStringList({"P-1|01|D1|业主自筹|物业'公司;|1|85"}));
    EXPECT_EQ(gridRows(ledger, 4), QStringList({"1|业主自筹|物业'公司;|是|85.00"}));
}

TEST_F(TransactionWindow, TheConfirmationViewShowsTheBudgetInCapitals) {
    openWindow();
    openProject(w, "P-1");
    clickLabel(w, kConfirmationTab);
    EXPECT_TRUE(child<QWidget>(w, "Picture15")->isVisible());
    // The view opens on S-1, the sheet with the budget of 100. The grid lists the two funds of
    // that sheet only; the 25 of S-1b is not among them.
    EXPECT_EQ(child<QPlainTextEdit>(w, "Text16(5)")->toPlainText(), "100.00");
    EXPECT_EQ(labelText(w, kBudgetCapitals), "壹佰圆整");
    EXPECT_EQ(labelText(w, kSheetNumber), "编号：S-1");
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid11")),
              QStringList({"1|业主自筹||60|60.00||1", "2|专项资金|||40.00|6602 维修费|2"}));
    clickLabel(w, kSheetExit);
    EXPECT_FALSE(child<QWidget>(w, "Picture15")->isVisible());
}

// 预算调整 and 工程验收 show their labels; they change nothing.
TEST_F(TransactionWindow, TheBudgetAndAcceptancePanelsShowTheirLabels) {
    openWindow();
    openProject(w, "P-1");
    clickLabel(w, kRecordsTab);
    const struct {
        TransactionLabel tab, add, save;
        const char* grid;
        const char* caption;
    } panels[] = {{kBudgetSubTab, kNewAdjustment, kSaveAdjustment, "MSFlexGrid6(1)", "新调整"},
                  {kAcceptanceSubTab, kNewAcceptance, kSaveAcceptance, "MSFlexGrid6(2)", "新记录"}};
    for (const auto& p : panels) {
        clickLabel(w, p.tab);
        for (const auto& [label, caption] : {std::pair{p.add, p.caption}, std::pair{p.save, "保存"}}) {
            auto* shown = child<QLabel>(w, labelName(label).toUtf8().constData());
            ASSERT_TRUE(shown) << caption;
            EXPECT_TRUE(shown->isVisible()) << caption;
            EXPECT_EQ(shown->text(), QString::fromUtf8(caption));
            clickLabel(w, label);
        }
        // One row is the heading, so the clicks on the labels added nothing.
        EXPECT_EQ(grid(w, p.grid)->rows(), 1);
    }
    EXPECT_TRUE(messages.done());
}

// The calendar button of a date cell sits at the cell's right end and leaves
// the date beside it whole, on a new row as on a stored one.
TEST_F(TransactionWindow, ThePlanDateCellShowsAWholeDateBesideItsCalendarButton) {
    struct Case {
        const char* project;
        int row;
    };
    openWindow();
    // P-1 stands for a row just added and P-3 for a stored row whose date cell is clicked. Both
    // have to show the button in the same place.
    for (const Case& c : {Case{"P-1", 1}, Case{"P-3", 2}}) {
        SCOPED_TRACE(c.project);
        openProject(w, c.project);
        FlexGrid* plan = grid(w, "MSFlexGrid2");
        if (QString(c.project) == "P-1") {
            click(w, "Option1(1)");
            clickLabel(w, kNewPlan);
        } else {
            clickLabel(w, kPaymentPlan);
            click(w, "MSFlexGrid2", c.row, 1);
        }
        auto* button = child<QWidget>(w, "Command1(6)");
        ASSERT_TRUE(button->isVisible());
        // The cell's rectangle is taken in the coordinates of the button's parent, the same ones
        // geometry() uses; otherwise the two could not be compared.
        const QRect cell = platform::CellRectIn(*plan, c.row, 1, button->parentWidget());
        const QRect shown = button->geometry();
        EXPECT_EQ(shown.right(), cell.right());
        // The part of the cell left of the button must be at least as wide as the grid needs to
        // show a full date.
        EXPECT_GE(shown.left() - cell.left(), plan->pixelsToShow("2026-03-20"))
            << shown.left() << " " << cell.left() << " " << cell.width();
        click(w, "Command1(6)");
        testsupport::clickDay(w, "MonthView3", QDate(2026, 3, 20));
        EXPECT_EQ(plan->textMatrix(c.row, 1), "2026-03-20");
        EXPECT_EQ(testsupport::cutTexts(plan), QStringList());
        // Closed over the date picked, which is dropped.
        messages.expect("付款计划已修改，是否保存？", platform::MsgAnswer::No);
        // Closing the project with the picked date unsaved raises the question. The No clears the
        // way for the next pass, which opens its project without one.
        click(w, "Image1");
        EXPECT_TRUE(messages.done());
    }
}

}  // namespace

namespace {

// 新计划 over a new plan row typed and not saved: 是 stores it and proposes
// the rest on a new row, 否 drops it and proposes anew, 取消 keeps the row
// with what was typed. The row 新计划 proposed and nothing typed, or right
// after a save, never asks; another project opened over the typed row asks.
struct PlanLeft {
    const char* name;
    bool typed;
    // Ok stands for no question expected, since the question is answered only with Yes, No or
    // Cancel.
    platform::MsgAnswer answer;
    bool openAnother;
    // The rows of P-1 in the database afterwards.
    QStringList stored;
    // The plan grid without its id column. It is not looked at when another project is opened, so
    // those cases leave it empty.
    QStringList shown;
};
// Found by GoogleTest when it prints a parameter, so a failure names the case instead of dumping
// the struct's bytes.
void PrintTo(const PlanLeft& c, std::ostream* os) { *os << c.name; }

class PlanRowLeft : public TransactionWindow, public ::testing::WithParamInterface<PlanLeft> {};

TEST_P(PlanRowLeft, ANewRowTypedIsAskedAboutAndItsAmountKept) {
    const PlanLeft& c = GetParam();
    openWindow();
    openProject(w, "P-1");
    click(w, "Option1(1)");
    clickLabel(w, kNewPlan);
    if (c.typed) {
        typePlanRow(QStringLiteral("40"));
    }
    // Queued before the action that raises the question. For Ok nothing is queued, and a question
    // that appears all the same fails the test.
    if (c.answer != platform::MsgAnswer::Ok)
        messages.expect(QStringLiteral("付款计划已修改，是否保存？"), c.answer);
    if (c.openAnother)
        openProject(w, "P-2");
    else
        clickLabel(w, kNewPlan);
    EXPECT_TRUE(messages.done());
    // Read for P-1 alone, because P-2 may be the project on screen by now.
    EXPECT_EQ(rowsOf("SELECT 付款日期, 付款条件, 付款金额 FROM 零星工程付款计划表 WHERE 工程编号 = 'P-1'"), c.stored);
    if (!c.openAnother)
        EXPECT_EQ(gridRows(grid(w, "MSFlexGrid2"), 3), c.shown);
    else
        EXPECT_EQ(labelText(w, kProjectCaption).left(4), QStringLiteral("【P-2"));
}

using platform::MsgAnswer;
// The amount comes back from the database as 40, without the two decimals the grid adds.
const QStringList kTypedRowStored = {"2026-03-20 00:00:00|中期进度款|40"};
// The budget is 100. Saved stores 40, shows it as 40.00 and proposes the remaining 60.00; Dropped
// starts again at 100.00; Kept still shows 40 as it was typed, since no save has reformatted it.
// The names become part of the test names and so must be unique and made of letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, PlanRowLeft,
    ::testing::Values(
        PlanLeft{"Saved", true, MsgAnswer::Yes, false, kTypedRowStored, {"1|2026-03-20|中期进度款|40.00", "2|||60.00"}},
        PlanLeft{"Dropped", true, MsgAnswer::No, false, {}, {"1|||100.00"}},
        PlanLeft{"Kept", true, MsgAnswer::Cancel, false, {}, {"1|2026-03-20|中期进度款|40"}},
        PlanLeft{"NothingTyped", false, MsgAnswer::Ok, false, {}, {"1|||100.00"}},
        PlanLeft{"AnotherProjectSaved", true, MsgAnswer::Yes, true, kTypedRowStored, {}},
        PlanLeft{"AnotherProjectDropped", true, MsgAnswer::No, true, {}, {}}),
    [](const ::testing::TestParamInfo<PlanLeft>& p) { return std::string(p.param.name); });

}  // namespace
