/*
 * Exercises the frame around the draft: the header filled at loading, the pickers that write into
 * it, the link colours under the mouse, and what the opener hears when the window closes. The
 * tests work through widgets found by name and then read boxes, labels and some public members of
 * the form. The mode string passed to openDrafts can carry a stored document's number after a bar,
 * as in 异常处理|A1, and the fixture gets rows for those numbers beforehand. A question about unsaved
 * typing must be announced with messages.expect before the step that raises it. The handBacks
 * counter and the handedBack record hold what reached the opener.
 */
#include <QCalendarWidget>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>

#include "documents/drafts/drafts_fixture.h"
#include "platform/flex_grid.h"
#include "platform/rich_text_box.h"
#include "platform/tree_view.h"
#include "support/scripted_dialogs.h"

namespace testsupport {

using documents::frmXZ文件草稿箱New;
using platform::MsgAnswer;

// Stored documents the opener names, with nothing filled in.
const QString kNamedDocuments = QStringLiteral(
    "INSERT INTO XZ文件记录 (编号, 文头) VALUES ('A1', 'A'), ('A2', 'A'), ('ZB-0007', 'ZB'), ('N1', 'N'), ('N2', 'N'),"
    " ('N3', 'N');");

class DraftsFrameTest : public DraftsWindowTest {
protected:
    // The rows go in with the fixture's own data, so they are there before a test opens a window
    // by number.
    DraftsFrameTest() : DraftsWindowTest(kNamedDocuments) {}
    // The pointer moving over `w` without a button held.
    static void moveOver(QWidget* w, QPoint at) {
        // The event goes straight to the widget and the real pointer stays where it is. No leave
        // event comes with it, so a link can lose its colour only through the move handling of
        // whatever is entered next.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
};

TEST_F(DraftsFrameTest, LoadingFillsTheHeader) {
    frmXZ文件草稿箱New* w = openDrafts();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("新建文件"));
    // The form sits inside an MDI sub-window, and the maximised state belongs to that parent, not
    // to the form.
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
    EXPECT_EQ(text(w, "Text2(1)"), QStringLiteral("张伟"));
    EXPECT_EQ(text(w, "Text2(2)"), QStringLiteral("2026-03-18"));
    // Two posts in D1 list the department twice; the login department is chosen.
    EXPECT_EQ(listTexts(child<QListWidget>(w, "Combo3")), (QStringList{"D1 工程部", "D1 工程部", "D2 物业 服务部"}));
    // The short names run row for row with Combo3, the repeated department included. Dropping the
    // repeat from one list alone would give D2 the short name of D1.
    EXPECT_EQ(w->部门简称表, (QStringList{"GC", "GC", "WY"}));
    // A list row is code, blank, name, and this name has a blank of its own. Only the first blank
    // divides: "D2 物业 服务部" gives D2 and 物业 服务部.
    EXPECT_EQ(text(w, "Text2(3)"), QStringLiteral("物业 服务部"));
    EXPECT_EQ(w->DepartmentCode, QStringLiteral("D2"));
    EXPECT_EQ(text(w, "Text2(4)"), QStringLiteral("客服"));
    EXPECT_EQ(listTexts(child<QListWidget>(w, "Combo1")), (QStringList{"紧急", "一般"}));
    // The first level in the list is taken until the user chooses another.
    EXPECT_EQ(text(w, "Text2(6)"), QStringLiteral("紧急"));
    EXPECT_EQ(text(w, "Text2(0)"), QString());
    EXPECT_EQ(w->DrafterEnglishName, QStringLiteral("Wei Zhang"));
    auto* seals = child<platform::KeyedTree>(w, "TreeView3");
    EXPECT_EQ(seals->keys(), (QStringList{"W", "Z1", "Z2"}));
    EXPECT_EQ(seals->text("W"), QStringLiteral("无需盖章"));
    for (const QString& key : seals->keys())
        EXPECT_FALSE(seals->nodeIcon(key).isNull()) << "a seal node without its picture: " << key.toStdString();
    EXPECT_EQ(child<platform::KeyedTree>(w, "TreeView2")->selectedKey(), QStringLiteral("自定义文件"));
    EXPECT_EQ(text(w, "Label1(39)"), QStringLiteral("自定义文件"));
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：保存时自动获得"));
    // Selecting the free document at loading names no template format; only a click on its node
    // brings the default one.
    EXPECT_EQ(text(w, "Label24"), QStringLiteral("模板格式："));
    for (const char* hidden :
         {"Combo1", "Combo2", "Combo3", "MonthView1", "Picture1", "Picture3", "Picture5", "Picture9", "Picture21"})
        EXPECT_FALSE(child<QWidget>(w, hidden)->isVisible()) << hidden;
    EXPECT_TRUE(child<QWidget>(w, "Picture6")->isVisible());
}

// The login is given as number, name, department code and department name, and the posts in the
// database decide over it.
TEST_F(DraftsFrameTest, DepartmentOutsideThePostsTakesTheFirst) {
    struct Case {
        QStringList login;
        QString department, post;
    };
    // In the first case D9 is not among the person's posts, so the first department and its first
    // post are taken. The second shows that the login's own department is no fallback: it names
    // D1, yet both boxes stay empty.
    const std::vector<Case> cases = {
        {{"1001", "张伟", "D9", "别处"}, QStringLiteral("工程部"), QStringLiteral("工程 主管")},
        {{"1002", "李强", "D1", "工程部"}, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login.first().toStdString());
        // The login is read when the window loads, so it has to be set before each opening, and
        // the window is closed at the end of the pass.
        login(c.login);
        frmXZ文件草稿箱New* w = openDrafts();
        EXPECT_EQ(text(w, "Text2(3)"), c.department);
        EXPECT_EQ(text(w, "Text2(4)"), c.post);
        app::CloseWindow(w);
        settle();
    }
}

// Without urgency levels the loading goes on with none chosen.
TEST_F(DraftsFrameTest, LoadingWithoutUrgencyLevelsGoesOn) {
    database.run(QStringLiteral("DELETE FROM XZ紧急程度;"));
    frmXZ文件草稿箱New* w = openDrafts();
    EXPECT_EQ(listTexts(child<QListWidget>(w, "Combo1")), QStringList());
    EXPECT_EQ(text(w, "Text2(6)"), QString());
    // The empty list must not cut the loading short: the three seal nodes and the department still
    // arrive.
    EXPECT_EQ(child<platform::KeyedTree>(w, "TreeView3")->nodeCount(), 3);
    EXPECT_EQ(text(w, "Text2(3)"), QStringLiteral("物业 服务部"));
}

TEST_F(DraftsFrameTest, DepartmentChoiceRefillsThePosts) {
    frmXZ文件草稿箱New* w = openDrafts();
    click(w, "Picture8(1)");
    clickItem(w, "Combo3", QStringLiteral("D1 工程部"));
    EXPECT_EQ(text(w, "Text2(3)"), QStringLiteral("工程部"));
    // The posts of the department chosen before are replaced, and the first of the new list goes
    // into the box; otherwise the draft would pair 工程部 with the post 客服.
    EXPECT_EQ(listTexts(child<QListWidget>(w, "Combo2")), (QStringList{"P1 工程 主管", "P2 工程员"}));
    EXPECT_EQ(text(w, "Text2(4)"), QStringLiteral("工程 主管"));
    EXPECT_FALSE(child<QWidget>(w, "Combo3")->isVisible());
    click(w, "Picture8(2)");
    clickItem(w, "Combo2", QStringLiteral("P2 工程员"));
    EXPECT_EQ(text(w, "Text2(4)"), QStringLiteral("工程员"));
    // The row "P2 工程员" is taken apart: the code goes to PostCode, the rest to the box.
    EXPECT_EQ(w->PostCode, QStringLiteral("P2"));
    EXPECT_FALSE(child<QWidget>(w, "Combo2")->isVisible());
    click(w, "Picture8(4)");
    clickItem(w, "Combo1", QStringLiteral("一般"));
    EXPECT_EQ(text(w, "Text2(6)"), QStringLiteral("一般"));
    EXPECT_FALSE(child<QWidget>(w, "Combo1")->isVisible());
    // A second click on an arrow hides what the first showed.
    click(w, "Picture8(4)");
    click(w, "Picture8(4)");
    EXPECT_FALSE(child<QWidget>(w, "Combo1")->isVisible());
}

// One calendar serves both date boxes, and the arrow clicked last decides which of them the chosen
// day goes to.
TEST_F(DraftsFrameTest, CalendarWritesTheBoxItServes) {
    frmXZ文件草稿箱New* w = openDrafts();
    auto* calendar = child<QCalendarWidget>(w, "MonthView1");
    click(w, "Picture8(0)");
    ASSERT_TRUE(calendar->isVisible());
    clickDay(w, "MonthView1", QDate(2026, 3, 20));
    EXPECT_EQ(text(w, "Text2(2)"), QStringLiteral("2026-03-20"));
    EXPECT_FALSE(calendar->isVisible());
    click(w, "Picture8(3)");
    clickDay(w, "MonthView1", QDate(2026, 4, 1));
    EXPECT_EQ(text(w, "Text2(5)"), QStringLiteral("2026-04-01"));
    // The first date is read again because a calendar that still pointed at the earlier box would
    // overwrite it.
    EXPECT_EQ(text(w, "Text2(2)"), QStringLiteral("2026-03-20"));
    // Open for 拟稿日期, the 到期日期 arrow moves it under 到期日期.
    click(w, "Picture8(0)");
    // The calendar is still open here. The other arrow has to move it and switch its target, not
    // hide it as a second click on the same arrow would.
    click(w, "Picture8(3)");
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_GT(calendar->y(), 0);
    // The box may sit inside a panel, so its corner is mapped to the window before the two
    // positions are compared.
    EXPECT_EQ(calendar->x(), child<QWidget>(w, "Text2(5)")->mapTo(w, QPoint()).x());
    clickDay(w, "MonthView1", QDate(2026, 4, 2));
    EXPECT_EQ(text(w, "Text2(5)"), QStringLiteral("2026-04-02"));
    EXPECT_EQ(text(w, "Text2(2)"), QStringLiteral("2026-03-20"));
}

TEST_F(DraftsFrameTest, RecipientDepartmentTreeDropsAboveItsBox) {
    frmXZ文件草稿箱New* w = openDrafts();
    click(w, "Label1(48)");
    ASSERT_TRUE(child<QWidget>(w, "Picture21")->isVisible());
    auto* tree = child<platform::KeyedTree>(w, "TreeView6");
    // Department nodes carry a $ before the code, which keeps them apart from the post nodes such
    // as GP1 in the same tree.
    EXPECT_EQ(tree->childKeys(), (QStringList{"$D1", "$D2", "$D3"}));
    click(w, "Picture8(9)");
    ASSERT_TRUE(tree->isVisible());
    auto* box = child<QWidget>(w, "Text1(3)");
    const QPoint boxCorner = box->mapTo(w, QPoint(box->width(), 0));
    // QRect's bottom right is the last pixel inside: a width of 100 starting at 10 ends at 109,
    // not 110. Adding one each way gives the outer corner, which must meet the upper right corner
    // of the box.
    EXPECT_EQ(tree->geometry().bottomRight() + QPoint(1, 1), boxCorner);
    click(w, "Picture8(9)");
    EXPECT_FALSE(tree->isVisible());
}

// The drafter, department, post and recipient boxes show what the login and
// the pickers fill, which is what the draft stores: typing over them changes
// nothing and leaves nothing to ask about.
TEST_F(DraftsFrameTest, FilledBoxesTakeNoTyping) {
    frmXZ文件草稿箱New* w = openDrafts();
    // The recipient panel is opened first, so that its boxes are showing when the typing is tried.
    click(w, "Label1(48)");
    const char* boxes[] = {"Text2(1)", "Text2(3)", "Text2(4)", "Text1(3)", "Text1(4)", "Text1(5)"};
    for (const char* box : boxes)
        type(w, box, QStringLiteral("7x"));
    // The texts are gathered into one list so that a failure shows all six boxes at once.
    QStringList shown;
    for (const char* box : boxes)
        shown << text(w, box);
    EXPECT_EQ(shown, (QStringList{"张伟", "物业 服务部", "客服", "", "", ""}));
    app::CloseWindow(w);
    settle();
    // No message was announced, and none may have come: had a keystroke counted as a change,
    // closing would have asked about the unsaved draft.
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(DraftsFrameTest, SealChoice) {
    frmXZ文件草稿箱New* w = openDrafts();
    click(w, "Label1(38)");
    ASSERT_TRUE(child<QWidget>(w, "Picture1")->isVisible());
    // A click on a node writes the seal box at once; Command1 further down only closes the panel
    // and leaves the choice as it is.
    clickNode(w, "TreeView3", QStringLiteral("Z2"));
    EXPECT_EQ(text(w, "Text11"), QStringLiteral("财务章"));
    clickNode(w, "TreeView3", QStringLiteral("W"));
    // The node for no seal empties the box and does not write its own caption 无需盖章 there.
    EXPECT_EQ(text(w, "Text11"), QString());
    clickNode(w, "TreeView3", QStringLiteral("Z1"));
    click(w, "Command1");
    EXPECT_FALSE(child<QWidget>(w, "Picture1")->isVisible());
    EXPECT_EQ(text(w, "Text11"), QStringLiteral("公章"));
}

TEST_F(DraftsFrameTest, PaletteColoursTheSelection) {
    frmXZ文件草稿箱New* w = openDrafts();
    auto* editor = child<platform::RichTextBox>(w, "Text3");
    type(w, "Text3", QStringLiteral("abc"));
    // The palette colours the selection, so the typed text has to be selected before a colour is
    // picked.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    click(w, "Label20");
    ASSERT_TRUE(child<QWidget>(w, "Picture5")->isVisible());
    click(w, "Label19(7)");
    EXPECT_EQ(editor->selColor(), QColor(0xFF, 0, 0));
    // Label20 shows the colour last chosen, so it is repainted together with the selection.
    EXPECT_EQ(child<QWidget>(w, "Label20")->palette().color(QPalette::Window), QColor(0xFF, 0, 0));
    EXPECT_FALSE(child<QWidget>(w, "Picture5")->isVisible());
    // Choosing a colour closed the palette, so it is opened again. The text must still be selected
    // for the second colour to reach it.
    click(w, "Label20");
    click(w, "Label19(30)");
    EXPECT_EQ(editor->selColor(), QColor(Qt::black));
}

TEST_F(DraftsFrameTest, HoverReddensALinkAndItsPanelResetsIt) {
    frmXZ文件草稿箱New* w = openDrafts();
    // Each case names two links and the panel they lie on, since the three panels have to behave
    // alike.
    struct Case {
        const char* link;
        const char* other;
        const char* panel;
    };
    for (const Case& c : {Case{"Label4(0)", "Label4(3)", "Picture4(0)"}, Case{"Label1(37)", "Label1(38)", "Picture11"},
                          Case{"Label2(7)", "Label2(15)", "Picture10"}}) {
        SCOPED_TRACE(c.link);
        auto* link = child<QLabel>(w, c.link);
        auto* other = child<QLabel>(w, c.other);
        auto* panel = child<QWidget>(w, c.panel);
        // Each returns to its own colour, whatever the panel under it.
        const QColor rest = link->palette().color(QPalette::WindowText);
        const QColor otherRest = other->palette().color(QPalette::WindowText);
        // The move goes from link to link and then to the bare panel. The second link must restore
        // the first, and the panel must restore the second.
        moveOver(link, link->rect().center());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
        moveOver(other, other->rect().center());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), rest);
        // A disabled link stays grey under the mouse.
        EXPECT_EQ(other->palette().color(QPalette::WindowText),
                  other->isEnabled() ? QColor(0xFF, 0, 0) : QColor(0x80, 0x80, 0x80));
        // A point two pixels inside the lower right corner stands for the panel's own surface.
        moveOver(panel, QPoint(panel->width() - 2, panel->height() - 2));
        EXPECT_EQ(other->palette().color(QPalette::WindowText), otherRest);
        EXPECT_NE(otherRest, other->palette().color(QPalette::Window));  // readable where it rests
    }
}

// The file dialog of "+  添加附件" takes the pointer off the link; wherever it
// comes back, the link shows its own colour again.
TEST_F(DraftsFrameTest, ALinkLosesItsHoverColourWhenThePointerLeavesIt) {
    frmXZ文件草稿箱New* w = openDrafts();
    auto* link = child<QLabel>(w, "Label2(7)");
    const QColor rest = link->palette().color(QPalette::WindowText);
    QTest::mouseMove(link, link->rect().center());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    ScriptedDialogs dialogs;
    // The answer is scripted before the click because the dialog runs while the click is still
    // being handled.
    dialogs.expectOpen(QString());
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    EXPECT_TRUE(dialogs.done());
    auto* editor = child<QWidget>(w, "Text3");
    // The pointer comes back over the editor and not over the link's own panel, so the reset may
    // not depend on that panel seeing a move.
    QTest::mouseMove(editor, editor->rect().center());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), rest);
}

// Coming back to the window keeps what was typed; the opener naming another
// document brings that one.
TEST_F(DraftsFrameTest, ActivationLoadsADocumentOncePerNumber) {
    frmXZ文件草稿箱New* w = openDrafts(QStringLiteral("异常处理|A1"));
    type(w, "Text2(0)", QStringLiteral("停水"));
    openOtherWindows(w);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    EXPECT_TRUE(sub->isMaximized());
    // Both the stored number and the typed title are checked: loading A1 again on activation would
    // have wiped the title.
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：A1"));
    EXPECT_EQ(text(w, "Text2(0)"), QStringLiteral("停水"));
    openOtherWindows();
    // Another document over the typing goes through the gate first.
    messages.expect(kUnsavedDraft, MsgAnswer::No);
    // The same window is used again for the second number, so w stays valid and no second form
    // appears.
    EXPECT_EQ(openDrafts(QStringLiteral("异常处理|A2")), w);
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：A2"));
}

TEST_F(DraftsFrameTest, NewDraftDropsTheDocumentsIdentity) {
    // The recipient tree lists the posts of categorised departments.
    database.run(
        QStringLiteral("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES ('01', 'F');"
                       "INSERT INTO 岗位类别 (岗位类别编号, 岗位类别名称) VALUES ('01', 'M');"
                       "UPDATE 职能部门new SET 职能部门类别代号 = '01'; UPDATE 岗位信息new SET 岗位类别代号 = '01';"));
    frmXZ文件草稿箱New* w = openDrafts(QStringLiteral("异常处理|ZB-0007"));
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：ZB-0007"));
    click(w, "Label1(48)");
    click(w, "Picture8(9)");
    auto* recipients = child<platform::KeyedTree>(w, "TreeView6");
    // The department node is clicked before the post that hangs below it.
    clickNode(recipients, QStringLiteral("$D1"));
    clickNode(recipients, QStringLiteral("GP1"));
    ASSERT_EQ(text(w, "Text1(4)"), QStringLiteral("工程 主管"));
    click(w, "Label1(53)");
    type(w, "Text2(0)", QStringLiteral("停水"));
    // The recipient picked goes with the document: asked first.
    messages.expect(kUnsavedDraft, MsgAnswer::No);
    click(w, "Label4(0)");
    // A new draft drops the number, the mode and the recipients, and keeps the title just typed.
    EXPECT_EQ(text(w, "Label13(1)"), QStringLiteral("文号：保存时自动获得"));
    EXPECT_EQ(w->mode(), QString());
    for (const char* box : {"Text1(3)", "Text1(4)", "Text1(5)"})
        EXPECT_EQ(text(w, box), QString()) << box;
    EXPECT_EQ(text(w, "Text2(0)"), QStringLiteral("停水"));
    EXPECT_EQ(text(w, "Label1(1)"), QStringLiteral("新文件起草"));
    // The title kept is the new draft's, not saved.
    messages.expect(kUnsavedDraft, MsgAnswer::No);
    click(w, "Label4(4)");
    settle();
    // The window was opened with 异常处理 and a number, which would be reported at closing. The new
    // draft belongs to no such request, so the opener must hear nothing.
    EXPECT_EQ(handBacks, 0);
}

// The opener hears the number, the caption and the mark at the closing.
TEST_F(DraftsFrameTest, ClosingHandsTheNumberBack) {
    // Each case gives the opening mode and the sent flag, followed by what the opener should
    // receive.
    struct Case {
        QString mode;
        bool sent;
        int handBacks;
        QString number, caption, tag;
    };
    // A report needs both the mode 异常处理 and a document number: the first case lacks the number and
    // the second has another mode. The sent flag only chooses between the two captions and sets
    // the tag OK.
    const std::vector<Case> cases = {
        {QStringLiteral("异常处理"), false, 0, {}, {}, {}},
        {QStringLiteral("草稿|N1"), false, 0, {}, {}, {}},
        {QStringLiteral("异常处理|N2"), false, 1, QStringLiteral("N2"),
         QStringLiteral("文件起草完成。文件编号：N2 请及时提交上级"), QString()},
        {QStringLiteral("异常处理|N3"), true, 1, QStringLiteral("N3"),
         QStringLiteral("文件起草完成，并已经上传。文件编号：N3"), QStringLiteral("OK")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        // The record belongs to the fixture and outlasts one pass, so it is cleared or the report
        // of the case before would be counted again.
        handBacks = 0;
        handedBack = {};
        frmXZ文件草稿箱New* w = openDrafts(c.mode);
        EXPECT_FALSE(w->DocumentSent) << "every opening starts unsent";
        // Sending comes with its own part; the flag is what it leaves.
        w->DocumentSent = c.sent;
        click(w, "Label4(4)");
        settle();
        EXPECT_FALSE(app::isLoaded<frmXZ文件草稿箱New>());
        EXPECT_EQ(handBacks, c.handBacks);
        EXPECT_EQ(handedBack.number, c.number);
        EXPECT_EQ(handedBack.caption, c.caption);
        EXPECT_EQ(handedBack.tag, c.tag);
    }
}

TEST_F(DraftsFrameTest, OpenerAddsNewFileRows) {
    frmXZ文件草稿箱New* w = openDrafts();
    // The link is called without a window argument, and the rows land in the window open at that
    // time, in the order of the calls.
    app::DocumentDraftLink::addNewFile(QStringLiteral("/tmp/现场1.jpg"));
    app::DocumentDraftLink::addNewFile(QStringLiteral("/tmp/现场2.jpg"));
    auto* files = child<platform::FlexGrid>(w, "MSFlexGrid1");
    EXPECT_EQ(gridRows(files, 4), (QStringList{"|/tmp/现场1.jpg|浏览|更新|删除", "|/tmp/现场2.jpg|浏览|更新|删除"}))
        << gridRows(files).join(u'\n').toStdString();
    // The first row is tinted and the second is not; the column is the same in both checks.
    EXPECT_EQ(files->cellBackColor(0, 1), QColor(167, 228, 252));
    EXPECT_NE(files->cellBackColor(1, 1), QColor(167, 228, 252));
}

}  // namespace testsupport
