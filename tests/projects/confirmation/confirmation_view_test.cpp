// The application sheet 工程确认 shows read-only, the search of its lists
// and how its panels follow the window's size.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextDocument>

#include "confirmation_fixture.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"

namespace {

using platform::FlexGrid;
using projects::frm工程确认;
using testsupport::ConfirmationWindow;
using testsupport::gridRows;
using namespace projects::confirmation_labels;

// Adds to the fixture's projects through SQL run on top of its data; row 14 is W-1. Attachment 10
// belongs to A-1, so a grid that failed to filter by project would show it under W-1.
class ConfirmationView : public ConfirmationWindow {
protected:
    // Project W-1's texts hold quotes and semicolons; its attachments are of all three kinds.
    ConfirmationView()
        : ConfirmationWindow(QStringLiteral(
              "UPDATE 零星工程立项记录 SET 申报人 = '王''五', 工程介绍 = '第一行\r\n第二行;', 业委会要求 = '尽快',"
              " 工程期限 = '10天', 急修项目 = '消防' WHERE ID = 14;"
              "INSERT INTO 零星工程附件 (ID, 编号, 性质, 附件名称, 附件内容) VALUES (7, 'W-1', '申请', '图纸.txt', X'41'),"
              " (8, 'W-1', '审批', '意见.txt', X'42'), (9, 'W-1', '确认', '签字.txt', X'43'),"
              " (10, 'A-1', '申请', '别的.txt', X'44');")) {}
    // Reads Text20(0) to Text20(9) in index order, so a position in the result is the box's own
    // index. The temporary byte array behind constData() lives until the full expression ends,
    // long enough for the lookup.
    static QStringList boxes(QWidget* w) {
        QStringList out;
        for (int i = 0; i < 10; ++i)
            out << child<QPlainTextEdit>(w, QStringLiteral("Text20(%1)").arg(i).toUtf8().constData())->toPlainText();
        return out;
    }
    // 查看立项申请内容 on the sheet of the awaiting project `number`.
    static void showApplicationOf(QWidget* w, const QString& number) {
        // The project must belong to the category chosen beforehand, since the list is searched
        // for its number. Opening it brings up the sheet panel, whose label then leads to the
        // application.
        openFromList(w, 0, number);
        clickLabel(w, kSheetApplication);
    }
};

TEST_F(ConfirmationView, ShowsTheApplicationSheetWithEveryAttachment) {
    frm工程确认* w = open<frm工程确认>();
    auto* application = child<QWidget>(w, "Picture14");
    FlexGrid* attachments = grid(w, "MSFlexGrid8");
    chooseCategory(w, QStringLiteral("屋面 防水"));
    showApplicationOf(w, QStringLiteral("W-1"));
    EXPECT_TRUE(application->isVisible());
    EXPECT_EQ(labelText(w, kApplicationNumber), "项目编号 W-1");
    // The introduction is stored with a CR LF break and comes back from the box with a single line
    // feed. The doubled quotes of the SQL literals are single ones here.
    EXPECT_EQ(boxes(w), QStringList({"翠湖 花园", "王'五", "2026-01-14", "1栋;'顶'", "屋面 防水", "屋顶'防水;改造",
                                     "10天", "消防", "第一行\n第二行;", "尽快"}));
    // The fields are name, kind, the 查看 cell and the attachment's ID. The three kinds are listed
    // together, in ID order.
    EXPECT_EQ(gridRows(attachments),
              QStringList({"图纸.txt|申请|查看|7", "意见.txt|审批|查看|8", "签字.txt|确认|查看|9"}));
    EXPECT_EQ(attachments->cellForeColor(1, 2), QColor(0, 0, 255));
    // The ID column stays in the grid with no width: its value can be read from the row while the
    // user does not see it.
    EXPECT_EQ(attachments->colWidth(3), 0);
    EXPECT_TRUE(child<QPlainTextEdit>(w, "Text20(0)")->isReadOnly());

    // Another project refills every box and the grid; none has no attachment.
    clickLabel(w, kApplicationBack);
    chooseCategory(w, QStringLiteral("土建"));
    showApplicationOf(w, QStringLiteral("A-2"));
    EXPECT_EQ(labelText(w, kApplicationNumber), "项目编号 A-2");
    EXPECT_EQ(boxes(w)[5], "待确认乙");
    // A-2 has no address, so the box must be emptied; W-1's address left standing here would pass
    // for A-2's.
    EXPECT_EQ(boxes(w)[3], "");
    // The one row left is the heading.
    EXPECT_EQ(attachments->rows(), 1);

    // A project gone meanwhile, or one whose office is unknown, opens nothing
    // and leaves the panel as it was.
    clickLabel(w, kApplicationBack);
    EXPECT_FALSE(application->isVisible());
    // The sheet of A-2 is still open behind the closed application, so its label now asks for a
    // number the table no longer holds.
    database.run(QStringLiteral("UPDATE 零星工程立项记录 SET 立项编号 = 'X-9' WHERE 立项编号 = 'A-2'"));
    clickLabel(w, kSheetApplication);
    EXPECT_FALSE(application->isVisible()) << "A-2 gone";
    // The number is that of the last application that did open, which shows the failed attempt did
    // not touch the panel's contents.
    EXPECT_EQ(labelText(w, kApplicationNumber), "项目编号 A-2");
    showApplicationOf(w, QStringLiteral("A-3"));
    EXPECT_FALSE(application->isVisible()) << "A-3";
    EXPECT_EQ(labelText(w, kApplicationNumber), "项目编号 A-2");
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ConfirmationView, ALongAttachmentNameShowsWhole) {
    // Attachment 7 is the first of W-1's three, so the long name shares the grid with two short
    // ones.
    database.run(QStringLiteral(
        "UPDATE 零星工程附件 SET 附件名称 = '二〇二六年三月翠湖花园八栋外墙瓷砖脱落现场勘察报告及维修方案（最终版）附二〇二六年三月翠湖花园八栋外墙瓷砖脱落现场勘察报告及维修方案（最终版）.docx' WHERE ID = 7"));
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("屋面 防水"));
    showApplicationOf(w, QStringLiteral("W-1"));
    EXPECT_EQ(testsupport::cutTexts(grid(w, "MSFlexGrid8")), QStringList());
}

TEST_F(ConfirmationView, EveryOneLineBoxOfTheApplicationShowsItsLineWhole) {
    // Latin, digits and Chinese letters, whose fallback font is the tallest.
    database.run(
        QStringLiteral("UPDATE 零星工程立项记录 SET 申报人 = 'Wg王', 工程期限 = '10天(gy)',"
                       " 急修项目 = '消防Qj' WHERE ID = 14"));
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("屋面 防水"));
    showApplicationOf(w, QStringLiteral("W-1"));
    // Boxes 8 and 9, the introduction and the committee's wishes, are left out because they may
    // hold several lines.
    for (int i = 0; i < 8; ++i) {
        auto* box = child<QPlainTextEdit>(w, QStringLiteral("Text20(%1)").arg(i).toUtf8().constData());
        // A cursor built from the document stands at its start, and cursorRect gives its place in
        // viewport coordinates. A top below zero or a bottom past the viewport's therefore means a
        // line cut off by the box.
        const QRect line = box->cursorRect(QTextCursor(box->document()));  // the first line as laid out
        EXPECT_FALSE(box->toPlainText().isEmpty()) << i;
        EXPECT_GE(line.top(), 0) << i;
        EXPECT_LE(line.bottom(), box->viewport()->rect().bottom()) << i << " " << box->toPlainText().toStdString();
    }
}

TEST_F(ConfirmationView, TheSheetPanelsLabelOpensTheApplicationOfItsProject) {
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建"));
    // Row 3 of the awaiting list is A-1. The cell is clicked directly here, without the helper, to
    // open the sheet by its own column.
    testsupport::clickCell(grid(w, "MSFlexGrid1"), 3, 9);
    clickLabel(w, kSheetApplication);
    EXPECT_TRUE(child<QWidget>(w, "Picture14")->isVisible());
    EXPECT_EQ(labelText(w, kApplicationNumber), "项目编号 A-1");
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid8")), QStringList({"别的.txt|申请|查看|10"}));
}

TEST_F(ConfirmationView, TheApplicationClosesWhenAnotherListOrCategoryIsChosen) {
    frm工程确认* w = open<frm工程确认>();
    auto* application = child<QWidget>(w, "Picture14");
    chooseCategory(w, QStringLiteral("屋面 防水"));
    showApplicationOf(w, QStringLiteral("W-1"));
    ASSERT_TRUE(application->isVisible());
    showList(w, 0);  // the list shown already: nothing changes
    EXPECT_TRUE(application->isVisible());
    // Moving to another list closes the application; the next block reopens it from the first list
    // to try the category on its own.
    showList(w, 2);
    EXPECT_FALSE(application->isVisible());

    showApplicationOf(w, QStringLiteral("W-1"));
    ASSERT_TRUE(application->isVisible());
    chooseCategory(w, QStringLiteral("土建"));
    EXPECT_FALSE(application->isVisible());
}

// A search starts at the row after the last hit and runs to the end of the list. A miss turns the
// caption back to 查找 and the next click begins again at row 1; typing resets both as well.
TEST_F(ConfirmationView, SearchStepsThroughTheProjectNumbersThatHoldTheText) {
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建"));
    showList(w, 3);
    auto* button = child<QPushButton>(w, "Command11");
    FlexGrid* list = grid(w, "MSFlexGrid4");  // V-1
    // Each step: what is typed (null: nothing), and the row and caption after
    // the click (0: the selection stays where it was).
    struct Step {
        const char* typed;
        int row;
        const char* caption;
    };
    // The list holds two numbers with R- in rows 1 and 2, then V-1 in row 3. So R- gives 1, 2, a
    // miss, then 1 again. Lower-case r- finds nothing, as case counts, and an empty text matches
    // each row in turn: 1, 2, 3, then a miss.
    const Step steps[] = {
        {"R-", 1, "下一个"},  {nullptr, 2, "下一个"}, {nullptr, 0, "查找"},   {nullptr, 1, "下一个"},
        {"r-", 0, "查找"},    {"", 1, "下一个"},      {nullptr, 2, "下一个"}, {nullptr, 3, "下一个"},
        {nullptr, 0, "查找"}, {"1", 2, "下一个"},     {"V", 3, "下一个"},
    };
    int selected = 0;
    for (const Step& s : steps) {
        if (s.typed) {
            retype(w, "Text13", QString::fromUtf8(s.typed));
            EXPECT_EQ(button->text(), "查找");
        }
        testsupport::click(w, "Command11");
        // A miss must not move the selection, so the row of the last hit stays the expected one.
        if (s.row)
            selected = s.row;
        const std::string at = std::string(s.typed ? s.typed : "(next)") + " -> " + std::to_string(s.row);
        EXPECT_EQ(button->text(), QString::fromUtf8(s.caption)) << at;
        if (selected) {
            EXPECT_EQ(list->row(), selected) << at;
            EXPECT_EQ(list->col(), 0) << at;
            // A hit selects the row from column 0 through column 8, not just the cell with the
            // number.
            EXPECT_EQ(list->colSel(), 8) << at;
        }
    }
    EXPECT_TRUE(messages.shown().isEmpty());

    // A position beyond a list reloaded shorter finds nothing and starts over.
    retype(w, "Text13", QStringLiteral("V-"));
    testsupport::click(w, "Command11");
    // The hit was in row 3, so the next search would start at row 4. The reload below leaves that
    // position as it is, and the click after it has to cope with a start past the end.
    ASSERT_EQ(w->SearchFrom[3], 4);
    chooseCategory(w, QStringLiteral("空类"));
    testsupport::click(w, "Command11");
    EXPECT_EQ(button->text(), "查找");
    EXPECT_EQ(w->SearchFrom[3], 1);
}

TEST_F(ConfirmationView, ASearchScrollsARowOutOfViewIntoView) {
    QString many;
    // Sixty projects, B-20 to B-79, make the list longer than its view. Each entry begins with a
    // comma, and mid(1) drops the first one to keep the VALUES list valid.
    for (int i = 20; i < 80; ++i)
        many += QStringLiteral(",(%1, 'B-%1', '多', '土建', '01', '2026-01-10 09:00:00', 1)").arg(i);
    database.run(QStringLiteral("INSERT INTO 零星工程立项记录 (ID, 立项编号, 工程名称, 工程类别, 对应管理处, 审批日期,"
                                " 审批通过) VALUES ") +
                 many.mid(1));
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建"));
    testsupport::type(w, "Text1", QStringLiteral("B-70"));
    testsupport::click(w, "Command8");
    FlexGrid* awaiting = grid(w, "MSFlexGrid1");
    const int row = awaiting->row();
    EXPECT_EQ(awaiting->textMatrix(row, 2), "B-70");
    // Scrolled as far as it goes towards putting the row on top.
    EXPECT_GT(awaiting->topRow(), 1);
    // The top row may stop short of the found one when the list ends first, but must not pass it,
    // or the row would be scrolled out above.
    EXPECT_LE(awaiting->topRow(), row);
    // The whole cell has to lie inside the grid, so a row half hidden at the bottom edge fails.
    EXPECT_TRUE(awaiting->rect().contains(awaiting->cellRect(row, 2)));
}

// Both dialog panels are opened first. Stepping through the lists then closes the application, so
// at the second width Picture14 must be centred while hidden.
TEST_F(ConfirmationView, PanelsFollowTheWindowSize) {
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建"));
    testsupport::clickCell(grid(w, "MSFlexGrid1"), 1, 9);
    clickLabel(w, kSheetApplication);
    ASSERT_TRUE(child<QWidget>(w, "Picture14")->isVisible());
    auto* listPanels = child<QWidget>(w, "ListPanels");
    for (int mainWidth : {1800, 600}) {
        main->resize(mainWidth, 900);
        QApplication::processEvents();
        for (int panel = 0; panel < 4; ++panel) {
            showList(w, panel);
            FlexGrid* list = listGrid(w, panel);
            // Sums the columns of fixed width: column 4 is the one that stretches, and the last
            // has no width.
            int others = 0;
            for (int c = 0; c + 1 < list->cols(); ++c)
                others += c == 4 ? 0 : list->colWidth(c);
            const int free = platform::Twips::fromPixelsX(list->width()) - others - 270;
            const std::string name = list->objectName().toStdString();
            // Column 4 takes what is left after the others and 270 twips, but at least 1200. A
            // grid of 12000 twips with 9000 in other columns gives 2730; with 11000 the rest is
            // negative and 1200 holds. The tolerance is one pixel at 96 dpi, 15 twips.
            EXPECT_NEAR(list->colWidth(4), std::max(free, 1200), 15) << name << " at " << mainWidth;
            EXPECT_EQ(list->colWidth(list->cols() - 1), 0) << name;
            // The grid fills its panel below the search line.
            EXPECT_GT(list->height(), listPanels->height() / 2) << name;
        }
        // The dialog panels stay centred.
        for (const char* name : {"Picture3", "Picture14"}) {
            const QRect panel = child<QWidget>(w, name)->geometry();
            // QRect::center() rounds to whole pixels, so panel and window may differ by one.
            EXPECT_NEAR(panel.center().x(), w->rect().center().x(), 1) << mainWidth;
            EXPECT_NEAR(panel.center().y(), w->rect().center().y(), 1) << mainWidth;
        }
        // The exit label has to move with the right edge, keeping more than 250 twips from it even
        // in the narrow window.
        EXPECT_LT(label(w, kExit)->geometry().right(),
                  child<QWidget>(w, "Picture1(0)")->width() - platform::Twips::toPixelsX(250));
    }
}

}  // namespace
