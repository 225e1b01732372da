/*
 * Drives the window for questions and their options through its own buttons, grids and text boxes,
 * then compares what the grids show with what the two tables hold. A fixture with three questions
 * is loaded and the window opened before each test, so row numbers and IDs in the expectations
 * follow from that data. Changing a question runs in a fixed order: click its row, open the panel
 * with Command3, work on the option list, save with Command7. Expected message boxes are announced
 * before the click that raises them.
 */
#include <QFrame>
#include <QImage>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "settings/reference_routines.h"
#include "settings/visit_questions_window.h"
#include "settings_fixture.h"
#include "support/grid_mouse.h"
#include "support/text_height.h"

namespace {

using platform::FlexGrid;
using platform::MsgAnswer;
using settings::frm维修服务回访内容设置;
using settingstest::clickCell;
using settingstest::gridRows;
using settingstest::rowsOf;

// Three questions: with two options and a note, with three options, with none.
const char* kQuestions = R"sql(
INSERT INTO PG回访内容 (ID, 内容, 说明) VALUES (1, '是否准时', '按预约时间'), (2, '质量是否满意', NULL), (3, '其他意见', NULL);
INSERT INTO PG回访内容选项 (内容ID, 选项) VALUES (1, '准时'), (2, '很满意'), (1, '迟到'), (2, '满意'), (2, '不满意');
)sql";

// The fixture's IDs are used as literals below: options are numbered in insertion order across
// questions, so question 1 owns options 1 and 3, and question 2 owns 2, 4 and 5. Reordering the
// INSERT changes many expectations.
class VisitQuestions : public settingstest::SettingsWindowTest {
protected:
    VisitQuestions() : SettingsWindowTest(QString::fromUtf8(kQuestions)) {}

    // The base class logs in and prepares the test first; the window is opened only afterwards.
    void SetUp() override {
        SettingsWindowTest::SetUp();
        w = open<frm维修服务回访内容设置>();
    }

    // The helpers below look their control up through this pointer at each call, so a test that
    // reopens the window only has to assign it again.
    frm维修服务回访内容设置* w = nullptr;
    FlexGrid* questions() { return grid(w, "MSFlexGrid1"); }
    FlexGrid* options() { return grid(w, "MSFlexGrid2"); }
    QFrame* panel() { return child<QFrame>(w, "Picture2"); }
    QLineEdit* text(int i) { return child<QLineEdit>(w, i == 0 ? "Text1(0)" : "Text1(1)"); }
    QLineEdit* editor() { return child<QLineEdit>(w, "Text2"); }
    QPushButton* addOption() { return button(w, "Command5"); }
    // Sums up the option controls in one string: the caption of Command5, then a word or a dash
    // for Command6 and Command7, then a mark while the editor shows. "取消添加 - - [编辑]" means an
    // option is being added, with deleting and saving both disabled.
    QString panelState() {
        return addOption()->text() + (button(w, "Command6")->isEnabled() ? " 删除选项" : " -") +
               (button(w, "Command7")->isEnabled() ? " 保存" : " -") + (editor()->isVisible() ? " [编辑]" : "");
    }
    // A question without options still takes one line, hence the lower bound of 1.
    int heightFor(int options) { return questions()->heightForLines(std::max(1, options)); }
    // Whether a question row shows every line of its 选项 cell (one pixel is the grid line).
    bool holdsItsOptions(int row) {
        const int needed = testsupport::laidOutTextHeight(questions()->textMatrix(row, 2), questions()->font());
        // The qualified call takes QTableView's own height in pixels rather than FlexGrid's
        // rowHeight, which the tests compare with heightFor.
        return questions()->QTableView::rowHeight(row) - 1 >= needed;
    }
    // Typing goes in at the caret and does not replace what is there, so a test clears the editor
    // first when it holds an older option.
    void enterOption(const QString& option) {
        settingstest::typeText(editor(), option);
        QTest::keyClick(editor(), Qt::Key_Return);
    }
    // The left join gives one line per option and a single line for a question without any. The
    // fixture therefore yields 2 + 3 + 1 = 6 lines: mid(0, 2) is question 1, mid(2, 3) question 2,
    // and mid(6) whatever was added.
    QStringList stored() {
        return rowsOf(
            "SELECT PG回访内容.ID, 内容, 说明, 选项 FROM PG回访内容 LEFT JOIN PG回访内容选项"
            " ON PG回访内容.ID = 内容ID ORDER BY PG回访内容.ID, PG回访内容选项.ID");
    }
};

TEST_F(VisitQuestions, ListsEachQuestionWithItsOptionsOneALineInARowTallEnoughForThem) {
    EXPECT_EQ(w->windowTitle(), "维修服务回访内容设置");
    const QStringList headers = {"序", "回访内容", "选项", "说明", ""};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(questions()->textMatrix(0, c), headers[c]);
    // The zero-width last column carries the question's ID, which is why each expected row ends in
    // 1, 2 or 3.
    EXPECT_EQ(questions()->colWidth(4), 0);
    EXPECT_EQ(gridRows(questions()),
              QStringList({"1|是否准时|□ 准时\r\n□ 迟到|按预约时间|1",
                           "2|质量是否满意|□ 很满意\r\n□ 满意\r\n□ 不满意||2", "3|其他意见|||3"}));
    EXPECT_EQ(questions()->rowHeight(1), heightFor(2));
    EXPECT_EQ(questions()->rowHeight(2), heightFor(3));
    EXPECT_GT(questions()->rowHeight(2), questions()->rowHeight(1));
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(holdsItsOptions(r)) << "row " << r;
    EXPECT_EQ(questions()->rowHeight(3), questions()->rowHeight(0));
    // Row 1 is current from the start, yet Command3 and Command4 stay disabled until a row is
    // clicked.
    EXPECT_EQ(questions()->row(), 1);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(button(w, "Command3")->isEnabled());
    EXPECT_FALSE(button(w, "Command4")->isEnabled());
    EXPECT_EQ(settings::OptionsCellText({}), "");
}

TEST_F(VisitQuestions, TheDesignWidthsShowTheDemoQuestionsWhole) {
    // Headers padded with blanks for 宋体, whose blank is half a Chinese character.
    ASSERT_TRUE(db::execute("UPDATE PG回访内容 SET 内容 = ?, 说明 = ? WHERE ID = 3",
                            {"维修人员是否出示工作证、穿着工装", "以预约时间为准，前后15分钟内为准时"}));
    // The window opened in SetUp read the questions before the update, so it is closed and opened
    // again to list the new texts.
    app::CloseWindow(w);
    testsupport::settle();
    w = open<frm维修服务回访内容设置>();
    ASSERT_EQ(questions()->textMatrix(3, 1), "维修人员是否出示工作证、穿着工装");
    EXPECT_EQ(testsupport::cutTexts(questions(), 1), QStringList());
}

TEST_F(VisitQuestions, TheNoteCaptionStandsInViewOverTheNotes) {
    // The pixel columns where text is drawn in a cell, as far as the grid
    // shows it without scrolling: the cell's edges (its grid lines) left out.
    const QImage shot = questions()->grab().toImage();
    const QRect shown = questions()->viewport()->geometry();
    // Returns the first and last pixel column with text. The cell is clipped to the viewport only
    // sideways, because the header row lies above the viewport and would otherwise be cut away.
    auto inkOf = [&](int row, int col) {
        QRect cell = questions()->cellRect(row, col) & QRect(shown.left(), 0, shown.width(), questions()->height());
        std::pair<int, int> span{INT_MAX, -1};
        // With the edges left out, a cell 5 pixels wide has one column to scan; a narrower one
        // returns the empty span, whose first exceeds its last.
        if (cell.width() < 5)
            return span;
        const int background = QColor(shot.pixel(cell.left() + 2, cell.top() + 2)).lightness();
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
                if (std::abs(QColor(shot.pixel(x, y)).lightness() - background) > 100)
                    span = {std::min(span.first, x), std::max(span.second, x)};
        return span;
    };
    ASSERT_EQ(questions()->textMatrix(0, 3), "说明");
    ASSERT_EQ(questions()->textMatrix(1, 3), "按预约时间");
    const auto note = inkOf(1, 3);
    ASSERT_LE(note.first, note.second) << "the note is out of view";
    const auto caption = inkOf(0, 3);
    ASSERT_LE(caption.first, caption.second) << "the caption is out of view";
    // Together the two checks say that the spans overlap: a caption at 320..345 over a note at
    // 300..360 passes, one at 370..395 does not.
    EXPECT_LE(caption.first, note.second);
    EXPECT_GE(caption.second, note.first);
}

TEST_F(VisitQuestions, ANewQuestionIsEnteredOptionAfterOptionAndSavedTwiceAsOneRow) {
    button(w, "Command2")->click();
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(w->Picture2Tag, "ADD");
    EXPECT_EQ(options()->rows(), 1);
    messages.expect("请输入回访内容");
    button(w, "Command7")->click();
    EXPECT_EQ(messages.shown().last().title, platform::programTitle());

    settingstest::typeText(text(0), "是否收费");
    addOption()->click();
    EXPECT_EQ(panelState(), "取消添加 - - [编辑]");
    EXPECT_EQ(options()->rows(), 2);
    messages.expect("请输入选项");
    // Enter on an empty editor only raises the message. The pending row stays as it was, so the
    // next option still fills row 2's place in the count.
    QTest::keyClick(editor(), Qt::Key_Return);
    enterOption("是");
    // A further row waits for the next option.
    EXPECT_EQ(options()->rows(), 3);
    EXPECT_EQ(editor()->text(), "");
    enterOption("否'; 1=1");
    addOption()->click();  // 取消添加 drops the empty row
    // The third column is the option's ID, empty until the option has been saved.
    EXPECT_EQ(gridRows(options()), QStringList({"1|是|", "2|否'; 1=1|"}));
    EXPECT_EQ(panelState(), "添加选项 - 保存");

    button(w, "Command7")->click();
    // A note left empty is stored as NULL, not as an empty string.
    EXPECT_EQ(stored().mid(6), QStringList({"4|是否收费|<null>|是", "4|是否收费|<null>|否'; 1=1"}));
    EXPECT_EQ(gridRows(questions()).last(), "4|是否收费|□ 是\r\n□ 否'; 1=1||4");
    EXPECT_EQ(questions()->rowHeight(4), heightFor(2));
    EXPECT_TRUE(holdsItsOptions(4));
    // After the first save the panel switches from ADD to EDIT and keeps the new ID 4, so that a
    // second save updates this question instead of inserting another.
    EXPECT_EQ(w->Picture2Tag, "EDIT");
    EXPECT_EQ(w->Text1Tag, "4");
    // The fixture used option IDs 1 to 5, so the new ones get 6 and 7.
    EXPECT_EQ(gridRows(options()), QStringList({"1|是|6", "2|否'; 1=1|7"}));
    EXPECT_TRUE(panel()->isVisible());

    // The second save updates the same question and its options.
    text(1)->setText("有偿服务时问");
    button(w, "Command7")->click();
    EXPECT_EQ(stored().mid(6), QStringList({"4|是否收费|有偿服务时问|是", "4|是否收费|有偿服务时问|否'; 1=1"}));
    EXPECT_EQ(questions()->rows(), 5);
}

TEST_F(VisitQuestions, EditingAQuestionKeepsItsRowAndAddingEndsWhenAnotherBoxIsUsed) {
    clickCell(questions(), 2, 1);
    EXPECT_TRUE(button(w, "Command3")->isEnabled());
    button(w, "Command3")->click();
    EXPECT_EQ(w->Picture2Tag, "EDIT");
    EXPECT_EQ(text(0)->text(), "质量是否满意");
    EXPECT_EQ(text(1)->text(), "");
    EXPECT_EQ(gridRows(options()), QStringList({"1|很满意|2", "2|满意|4", "3|不满意|5"}));

    // Clicking an older option while adding drops the pending one.
    addOption()->click();
    // Header, three stored options and the pending one make 5 rows; dropping the pending one
    // brings it back to 4.
    EXPECT_EQ(options()->rows(), 5);
    clickCell(options(), 2, 1);
    EXPECT_EQ(options()->rows(), 4);
    EXPECT_EQ(panelState(), "添加选项 删除选项 保存 [编辑]");
    EXPECT_EQ(editor()->text(), "满意");
    editor()->clear();
    enterOption("比较满意");
    // Going to the question box ends adding too.
    addOption()->click();
    text(0)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(options()->rows(), 4);
    EXPECT_EQ(panelState(), "添加选项 - -");

    // 保存 waits for a click on the option list. An option emptied on the
    // panel then stops the save before anything is written.
    clickCell(options(), 1, 1);
    EXPECT_EQ(panelState(), "添加选项 删除选项 保存 [编辑]");
    // Written straight into the grid, past the editor, which still holds option 1. The save must
    // thus check every row, and it moves to row 3 and opens the editor there.
    options()->setTextMatrix(3, 1, "");
    messages.expect("请输入选项内容");
    button(w, "Command7")->click();
    EXPECT_EQ(options()->row(), 3);
    EXPECT_TRUE(editor()->isVisible());
    enterOption("很不满意");
    button(w, "Command7")->click();
    // The options keep their IDs when edited, so they come back in the old order with the new
    // texts.
    EXPECT_EQ(stored().mid(2, 3), QStringList({"2|质量是否满意|<null>|很满意", "2|质量是否满意|<null>|比较满意",
                                               "2|质量是否满意|<null>|很不满意"}));
    EXPECT_EQ(gridRows(questions())[1], "2|质量是否满意|□ 很满意\r\n□ 比较满意\r\n□ 很不满意||2");
    EXPECT_EQ(questions()->rows(), 4);

    // 关闭 keeps nothing unsaved; a question-list click hides the panel as well.
    button(w, "Command8")->click();
    EXPECT_FALSE(panel()->isVisible());
}

// 保存 takes the option the editor holds, Enter pressed or not; emptied, it
// stops the save before anything is written. A click on a caption of the
// option list leaves the editor, its text and the caret as they were.
TEST_F(VisitQuestions, SaveTakesTheOptionInTheEditorAndACaptionClickLeavesItsText) {
    clickCell(questions(), 1, 1);
    button(w, "Command3")->click();
    clickCell(options(), 2, 1);
    ASSERT_EQ(editor()->text(), "迟到");
    editor()->clear();
    messages.expect("请输入选项");
    button(w, "Command7")->click();
    EXPECT_EQ(stored().mid(0, 2), QStringList({"1|是否准时|按预约时间|准时", "1|是否准时|按预约时间|迟到"}));

    settingstest::typeText(editor(), "稍");
    ASSERT_TRUE(editor()->hasFocus());
    testsupport::clickColumnCaption(options(), 1);
    testsupport::clickColumnCaption(options(), 0, true);
    ASSERT_TRUE(editor()->hasFocus());
    // The second character lands behind the first only if the caption clicks neither reloaded the
    // editor nor moved its caret.
    settingstest::typeText(editor(), "迟");
    EXPECT_EQ(editor()->text(), "稍迟");
    // Enter was not pressed here, so the text can reach the table only from the editor itself.
    button(w, "Command7")->click();
    EXPECT_EQ(stored().mid(0, 2), QStringList({"1|是否准时|按预约时间|准时", "1|是否准时|按预约时间|稍迟"}));
    EXPECT_EQ(gridRows(questions())[0], "1|是否准时|□ 准时\r\n□ 稍迟|按预约时间|1");
    EXPECT_TRUE(messages.done());
}

TEST_F(VisitQuestions, DeletingAnOptionIsAtOnceAndAQuestionTakesItsOptionsWithIt) {
    clickCell(questions(), 1, 1);
    button(w, "Command3")->click();
    clickCell(options(), 2, 1);
    messages.expect("是否要删除 迟到 这一个选项", MsgAnswer::No);
    button(w, "Command6")->click();
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    // Answering No leaves both options under the header row.
    EXPECT_EQ(options()->rows(), 3);
    messages.expect("是否要删除 迟到 这一个选项", MsgAnswer::Yes);
    button(w, "Command6")->click();
    EXPECT_FALSE(button(w, "Command6")->isEnabled());
    EXPECT_FALSE(editor()->isVisible());
    button(w, "Command8")->click();  // closed without saving: the option is gone all the same
    EXPECT_EQ(rowsOf("SELECT 选项 FROM PG回访内容选项 WHERE 内容ID = 1"), QStringList({"准时"}));

    clickCell(questions(), 1, 1);
    messages.expect("是否要删除 是否准时 这一个回访内容", MsgAnswer::No);
    button(w, "Command4")->click();
    messages.expect("是否要删除 是否准时 这一个回访内容", MsgAnswer::Yes);
    button(w, "Command4")->click();
    EXPECT_TRUE(rowsOf("SELECT ID FROM PG回访内容选项 WHERE 内容ID = 1").isEmpty());
    EXPECT_TRUE(rowsOf("SELECT ID FROM PG回访内容 WHERE ID = 1").isEmpty());
    // The others keep their numbers; a new question takes its row position.
    EXPECT_EQ(gridRows(questions(), 1), QStringList({"2|质量是否满意", "3|其他意见"}));
    EXPECT_FALSE(button(w, "Command3")->isEnabled());
    button(w, "Command2")->click();
    settingstest::typeText(text(0), "整体评价");
    button(w, "Command7")->click();
    // After question 1 is gone, the remaining rows 1 and 2 still show 2 and 3. The new question
    // lands in row 3 and shows 3 as well.
    EXPECT_EQ(gridRows(questions(), 1).last(), "3|整体评价");
    EXPECT_EQ(questions()->rowHeight(3), questions()->rowHeight(0));
}

TEST_F(VisitQuestions, AQuestionDeletedMeanwhileIsNotSavedNorGivenOptions) {
    clickCell(questions(), 3, 1);
    button(w, "Command3")->click();
    // Removes the question behind the open panel, which still holds its ID.
    database.run("DELETE FROM PG回访内容 WHERE ID = 3;");
    addOption()->click();
    enterOption("有");
    // Ends adding and drops the empty row that followed the entered option, since 保存 is disabled
    // while one is pending.
    addOption()->click();
    expectNoLockWhileABoxIsUp();
    messages.expect(settings::kRecordGone);
    button(w, "Command7")->click();
    EXPECT_TRUE(rowsOf("SELECT ID FROM PG回访内容选项 WHERE 内容ID = 3").isEmpty());
    EXPECT_TRUE(rowsOf("SELECT ID FROM PG回访内容 WHERE ID = 3").isEmpty());
}

// An option deleted meanwhile stops the save: neither the question nor its
// other options are written, and the list shows what is stored.
TEST_F(VisitQuestions, AnOptionDeletedMeanwhileStopsTheWholeSave) {
    clickCell(questions(), 2, 1);
    button(w, "Command3")->click();
    const QStringList before = stored();
    const QStringList listed = gridRows(questions());
    text(1)->setText("新说明");
    clickCell(options(), 1, 1);
    // ID 4 is 满意, the second option of question 2; the row clicked just before is option 2, a
    // different one.
    database.run("DELETE FROM PG回访内容选项 WHERE ID = 4;");
    expectNoLockWhileABoxIsUp();
    messages.expect(settings::kRecordGone);
    button(w, "Command7")->click();
    // Only the option deleted from outside may be missing. Since the other lines still carry the
    // old note, this also shows that the new note was not written.
    QStringList left = before;
    left.removeAll("2|质量是否满意|<null>|满意");
    EXPECT_EQ(stored(), left);
    EXPECT_EQ(gridRows(questions()), listed);
}

TEST_F(VisitQuestions, QuotesSemicolonsAndChineseAreStoredAndShownBackUnchanged) {
    const QString question = QStringLiteral("维修'人员'; 是否\"礼貌\"");
    const QString note = QStringLiteral("备注'); DELETE FROM PG回访内容; --");
    const QString option = QStringLiteral("一般'; --");
    button(w, "Command2")->click();
    settingstest::typeText(text(0), question);
    settingstest::typeText(text(1), note);
    addOption()->click();
    enterOption(option);
    addOption()->click();
    button(w, "Command7")->click();
    EXPECT_EQ(stored().last(), "4|" + question + "|" + note + "|" + option);
    // The panel is closed and the question opened again from the list, so the boxes have to be
    // filled anew before they are compared.
    button(w, "Command8")->click();
    clickCell(questions(), 4, 1);
    button(w, "Command3")->click();
    EXPECT_EQ(text(0)->text(), question);
    EXPECT_EQ(text(1)->text(), note);
    EXPECT_EQ(options()->textMatrix(1, 1), option);
    EXPECT_EQ(questions()->textMatrix(4, 2), "□ " + option);
}

}  // namespace
