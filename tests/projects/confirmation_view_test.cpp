// The application sheet 工程确认 shows read-only, the search of its lists
// and how its panels follow the window's size.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "confirmation_fixture.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"

namespace {

using platform::FlexGrid;
using projects::frm工程确认;
using testsupport::ConfirmationWindow;
using testsupport::gridRows;

// Adds texts and attachments to the projects of ConfirmationWindow before the window opens.
// Attachment 10 belongs to A-1 and must not turn up on the sheet of W-1.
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
    // Texts of the sheet's boxes in the order of Text20. toPlainText parts lines with \n alone, so
    // the \r\n stored for W-1 is compared as \n.
    static QStringList boxes(frm工程确认* w) {
        QStringList out;
        for (QPlainTextEdit* box : w->Text20)
            out << box->toPlainText();
        return out;
    }
};

TEST_F(ConfirmationView, ShowsTheApplicationSheetWithEveryAttachment) {
    frm工程确认* w = open<frm工程确认>();
    w->申请单内容(QStringLiteral("W-1"));
    EXPECT_TRUE(w->Picture14->isVisible());
    EXPECT_EQ(w->Label1[105]->text(), "项目编号 W-1");
    EXPECT_EQ(boxes(w), QStringList({"翠湖 花园", "王'五", "2026-01-14", "1栋;'顶'", "屋面 防水", "屋顶'防水;改造",
                                     "10天", "消防", "第一行\n第二行;", "尽快"}));
    EXPECT_EQ(gridRows(w->MSFlexGrid8),
              QStringList({"图纸.txt|申请|查看|7", "意见.txt|审批|查看|8", "签字.txt|确认|查看|9"}));
    EXPECT_EQ(w->MSFlexGrid8->cellForeColor(1, 2), QColor(0, 0, 255));
    // Column 3 holds the attachment's ID. Width 0 hides it from the user while gridRows and the
    // code can still read it.
    EXPECT_EQ(w->MSFlexGrid8->colWidth(3), 0);
    EXPECT_TRUE(w->Text20[0]->isReadOnly());

    // Another project refills every box and the grid; none has no attachment.
    w->申请单内容(QStringLiteral("A-2"));
    EXPECT_EQ(w->Label1[105]->text(), "项目编号 A-2");
    EXPECT_EQ(boxes(w)[5], "待确认乙");
    EXPECT_EQ(boxes(w)[3], "");
    // One row is the header alone, so the attachments of W-1 are gone.
    EXPECT_EQ(w->MSFlexGrid8->rows(), 1);

    // An unknown number, or a project whose office is unknown, opens nothing
    // and leaves the panel as it was.
    clickLabel(w, 120);
    EXPECT_FALSE(w->Picture14->isVisible());
    // The caption still naming A-2 shows that the project is looked up before the panel is
    // touched; filling first would leave a half-changed sheet behind.
    for (const char* number : {"X-9", "A-3"}) {
        w->申请单内容(QString::fromUtf8(number));
        EXPECT_FALSE(w->Picture14->isVisible()) << number;
        EXPECT_EQ(w->Label1[105]->text(), "项目编号 A-2");
    }
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ConfirmationView, TheSheetPanelsLabelOpensTheApplicationOfItsProject) {
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建"));
    // Row 3 of this list is A-1, and column 9 opens its sheet panel, from which label 49 takes the
    // project. Attachment 10 alone proves that the right one was opened.
    testsupport::clickCell(w->MSFlexGrid1, 3, 9);
    w->Label1_Click(49);
    EXPECT_TRUE(w->Picture14->isVisible());
    EXPECT_EQ(w->Label1[105]->text(), "项目编号 A-1");
    EXPECT_EQ(gridRows(w->MSFlexGrid8), QStringList({"别的.txt|申请|查看|10"}));
}

// The button searches downwards from a remembered row and goes on below the last hit at the next
// click. When nothing more is found the caption returns to 查找 and the following click starts from
// the top again.
TEST_F(ConfirmationView, SearchStepsThroughTheProjectNumbersThatHoldTheText) {
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建"));
    QLineEdit* box = w->SearchBox[3];
    QPushButton* button = w->SearchButton[3];
    FlexGrid* grid = w->MSFlexGrid4;  // V-1
    // Each step: what is typed (null: nothing), and the row and caption after
    // the click (0: the selection stays where it was).
    struct Step {
        const char* typed;
        int row;
        const char* caption;
    };
    // The list has three projects. "R-" is in rows 1 and 2, so the third click finds nothing and
    // the fourth is back on row 1. "r-" finds nothing because case counts, and an empty text
    // matches each row in turn: 1, 2, 3, then none.
    const Step steps[] = {
        {"R-", 1, "下一个"},  {nullptr, 2, "下一个"}, {nullptr, 0, "查找"},   {nullptr, 1, "下一个"},
        {"r-", 0, "查找"},    {"", 1, "下一个"},      {nullptr, 2, "下一个"}, {nullptr, 3, "下一个"},
        {nullptr, 0, "查找"}, {"1", 2, "下一个"},     {"V", 3, "下一个"},
    };
    // Row of the last hit. A step with row 0 leaves it alone, so the checks below also prove that
    // a failed search does not move the selection.
    int selected = 0;
    for (const Step& s : steps) {
        if (s.typed) {
            box->setText(QString::fromUtf8(s.typed));
            EXPECT_EQ(button->text(), "查找");
        }
        QTest::mouseClick(button, Qt::LeftButton);
        if (s.row)
            selected = s.row;
        const std::string at = std::string(s.typed ? s.typed : "(next)") + " -> " + std::to_string(s.row);
        EXPECT_EQ(button->text(), QString::fromUtf8(s.caption)) << at;
        if (selected) {
            EXPECT_EQ(grid->row(), selected) << at;
            EXPECT_EQ(grid->col(), 0) << at;
            EXPECT_EQ(grid->colSel(), 8) << at;
        }
    }
    EXPECT_TRUE(messages.shown().isEmpty());

    // A position beyond a list reloaded shorter finds nothing and starts over.
    box->setText(QStringLiteral("V-"));
    // The last step ended on row 3, so row 3 can be found again only because typing sets the
    // position back to the top. The Tag is the row where the next search begins: 3 + 1 = 4.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(button->property("Tag").toString(), "4");
    // The new category's list is shorter than the remembered row 4, which must end the search
    // instead of reading past the last row.
    chooseCategory(w, QStringLiteral("空类"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), "查找");
    EXPECT_EQ(button->property("Tag").toString(), "1");
}

TEST_F(ConfirmationView, ASearchScrollsARowOutOfViewIntoView) {
    QString many;
    // Sixty projects, B-20 to B-79, so that the list is higher than its grid. One arg() fills both
    // places of %1, which keeps ID and number in step.
    for (int i = 20; i < 80; ++i)
        many += QStringLiteral(",(%1, 'B-%1', '多', '土建', '01', '2026-01-10 09:00:00', 1)").arg(i);
    // Inserted before the window opens and loads its lists. mid(1) drops the comma in front of the
    // first group of values.
    database.run(QStringLiteral("INSERT INTO 零星工程立项记录 (ID, 立项编号, 工程名称, 工程类别, 对应管理处, 审批日期,"
                                " 审批通过) VALUES ") +
                 many.mid(1));
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建"));
    w->SearchBox[0]->setText(QStringLiteral("B-70"));
    QTest::mouseClick(w->SearchButton[0], Qt::LeftButton);
    const int row = w->MSFlexGrid1->row();
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(row, 2), "B-70");
    // Scrolled as far as it goes towards putting the row on top.
    EXPECT_GT(w->MSFlexGrid1->topRow(), 1);
    // The top row may stay above the hit: too few projects follow B-70 to be sure of filling the
    // grid below it.
    EXPECT_LE(w->MSFlexGrid1->topRow(), row);
    EXPECT_TRUE(w->MSFlexGrid1->rect().contains(w->MSFlexGrid1->cellRect(row, 2)));
}

TEST_F(ConfirmationView, PanelsFollowTheWindowSize) {
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建"));
    w->申请单内容(QStringLiteral("A-1"));
    testsupport::clickCell(w->MSFlexGrid1, 1, 9);
    // Each list with the label that brings it to the front. Only then is it measured, at a wide
    // and at a narrow window.
    const std::pair<int, FlexGrid*> lists[] = {
        {30, w->MSFlexGrid1}, {31, w->MSFlexGrid2}, {36, w->MSFlexGrid3}, {38, w->MSFlexGrid4}};
    for (int mainWidth : {1800, 600}) {
        main->resize(mainWidth, 900);
        // Lets the resize reach the panels before their sizes are read.
        QApplication::processEvents();
        for (const auto& [nav, grid] : lists) {
            clickLabel(w, nav);
            int others = 0;
            // Sums the fixed columns. Column 4 is the one that stretches, and the last column is
            // left out because its width must be 0.
            for (int c = 0; c + 1 < grid->cols(); ++c)
                others += c == 4 ? 0 : grid->colWidth(c);
            // Column 4 takes what the others leave, less 270 twips, but no less than 1200. In a
            // grid 10000 twips wide with others of 9000, 730 would be left, so it gets 1200. The
            // tolerance of 15 twips is one pixel.
            const int free = platform::Twips::fromPixelsX(grid->width()) - others - 270;
            const std::string name = grid->objectName().toStdString();
            EXPECT_NEAR(grid->colWidth(4), std::max(free, 1200), 15) << name << " at " << mainWidth;
            EXPECT_EQ(grid->colWidth(grid->cols() - 1), 0) << name;
            // The grid fills its panel below the search line.
            EXPECT_GT(grid->height(), w->ListPanels->height() / 2) << name;
        }
        // The dialog panels stay centred.
        for (QWidget* panel : {w->Picture3, w->Picture14}) {
            EXPECT_NEAR(panel->geometry().center().x(), w->rect().center().x(), 1) << mainWidth;
            EXPECT_NEAR(panel->geometry().center().y(), w->rect().center().y(), 1) << mainWidth;
        }
        // The label's right edge has to keep more than 250 twips, about 16 pixels, from the
        // panel's right edge at both widths.
        EXPECT_LT(w->Label1[2]->geometry().right(), w->Picture1[0]->width() - platform::Twips::toPixelsX(250));
    }
}

}  // namespace
