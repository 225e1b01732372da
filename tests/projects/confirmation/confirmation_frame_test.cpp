// 工程确认 as its user meets it: the empty window, the category choice that
// fills the four lists, the grids' look, the actions of the grids and the
// navigation.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QToolButton>

#include "client/menu_commands.h"
#include "confirmation_fixture.h"
#include "platform/flex_grid.h"
#include "platform/text_codec.h"
#include "projects/confirmation/confirmation_lists.h"

namespace {

using platform::FlexGrid;
using projects::frm工程确认;
using testsupport::clickCell;
using testsupport::ConfirmationWindow;
using testsupport::gridRows;
using namespace projects::confirmation_labels;

// The window's four list grids, in panel order.
QList<FlexGrid*> ListGrids(QWidget* w) {
    QList<FlexGrid*> grids;
    for (int panel = 0; panel < 4; ++panel)
        grids << testsupport::ConfirmationControls::listGrid(w, panel);
    return grids;
}

TEST_F(ConfirmationWindow, OpensWithoutACategoryAndEveryListEmpty) {
    // The file goes into the folder that SetUp registered as the program folder, and before the
    // window opens, so it is there whenever the window reads it.
    QFile agreement(programFolder.filePath(projects::kAgreementFile));
    ASSERT_TRUE(agreement.open(QIODevice::WriteOnly));
    // Three fields with three different ends: a bare comma closes the first, the quoted second
    // keeps its inner comma and ends at the line end, and the third ends at the last line end. The
    // text expected below holds one field per line, without quotes, blanks or carriage returns.
    agreement.write(platform::Gbk::encode(QStringLiteral("一、按图施工, \"二、保修,一年\"\r\n三、另议\r\n")));
    agreement.close();

    frm工程确认* w = open<frm工程确认>();
    EXPECT_EQ(w->windowTitle(), "工程确认");
    EXPECT_EQ(labelText(w, kWindowTitle), "工程确认处理");
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
    auto* categories = child<QListWidget>(w, "List4");
    EXPECT_EQ(testsupport::listTexts(categories), QStringList({"土建", "屋面 防水", "空类"}));
    EXPECT_EQ(w->DefaultAgreementText, "一、按图施工\n二、保修,一年\n三、另议\n");
    EXPECT_EQ(child<QLineEdit>(w, "Text10")->text(), "");
    auto* popup = child<QWidget>(w, "Picture13");
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(child<QStackedWidget>(w, "ListPanels")->currentWidget(), child<QWidget>(w, "Picture2"));
    EXPECT_EQ(counts(w), QStringList({"0", "0", "0", "0"}));

    // Clicks on the empty lists do nothing, on the action columns too.
    for (FlexGrid* g : ListGrids(w)) {
        EXPECT_EQ(g->rows(), 1);
        // The panels share one stack that shows a single page, so a grid has to be brought forward
        // before the mouse can reach it.
        showListOf(w, g);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton);
        // Column 2 holds the project number and 9 the first action. Column 10 is the second action
        // in the awaiting and confirming lists, but the hidden ID in the two lists with one
        // action.
        for (int c : {2, 9, 10}) {
            if (g->colWidth(c) == 0)
                continue;  // the hidden ID column of a list with one action
            clickCell(g, 0, c);
            testsupport::doubleClickCell(g, 0, c);
        }
    }
    EXPECT_FALSE(child<QWidget>(w, "Picture3")->isVisible());
    EXPECT_TRUE(messages.shown().isEmpty());

    // The drop button toggles the category pop-up; a click without a
    // chosen item changes nothing.
    testsupport::click(w, "Command7");
    EXPECT_TRUE(popup->isVisible());
    // With no current row, the click below cannot fall back on an earlier choice. It lands 5
    // pixels under the last item, so it hits the list but no item.
    categories->setCurrentRow(-1);
    const QRect last = categories->visualItemRect(categories->item(categories->count() - 1));
    QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 5));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(counts(w), QStringList({"0", "0", "0", "0"}));
    testsupport::click(w, "Command7");
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(ConfirmationWindow, ACategoryFillsTheFourListsInTheirOrders) {
    frm工程确认* w = open<frm工程确认>();
    testsupport::click(w, "Command7");
    // The pop-up is already open here. chooseCategory presses the drop button only when the pop-up
    // is hidden, as a second press would close it.
    chooseCategory(w, QStringLiteral("土建"));
    EXPECT_EQ(child<QLineEdit>(w, "Text10")->text(), "土建");
    EXPECT_FALSE(child<QWidget>(w, "Picture13")->isVisible());
    // Of the 13 projects in 土建, 11 are listed. N-1, whose approval was refused, and N-2, not yet
    // approved, belong to no list.
    EXPECT_EQ(counts(w), QStringList({"3", "3", "2", "3"}));
    // Earliest approval first; an ended office still names its project, an
    // unknown one leaves the cell empty.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1")),
              QStringList({"1|翠湖 花园|A-2|待确认乙||土建|||2026-01-02|打印确认单|撤销工程|2",
                           "2||A-3|待确认丙||土建|||2026-01-03 08:30:00|打印确认单|撤销工程|3",
                           "3|旧城|A-1|待确认甲|1栋|土建|电梯|30天|2026-01-01|打印确认单|撤销工程|1"}));
    // Earliest issue first.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid2")),
              QStringList({"1|碧水湾|C-2|确认中乙||土建|||2026-01-05|确认单打印|确认处理|5",
                           "2|翠湖 花园|C-3|确认中丙||土建|||2026-01-06|确认单打印|确认处理|6",
                           "3|翠湖 花园|C-1|确认中甲||土建|||2026-01-04|确认单打印|确认处理|4"}));
    // Latest answer first; the revoked project without an answer after the refused ones.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid3")), QStringList({"1|翠湖 花园|F-2|已确认乙||土建|||2026-01-08|查看|8",
                                                             "2|翠湖 花园|F-1|已确认甲|7栋|土建|||2026-01-07|查看|7"}));
    // R-2 was answered on 02-26 and R-1 on 02-22. V-1 has no answer date and is listed here
    // because 工程撤销人 is filled. The last field of each row is the hidden project ID.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid4")),
              QStringList({"1|翠湖 花园|R-2|未确认乙||土建|||2026-01-10|查看确认单|10",
                           "2|翠湖 花园|R-1|未确认甲||土建|||2026-01-09|查看确认单|9",
                           "3|翠湖 花园|V-1|已撤销||土建|||2026-01-11|查看确认单|11"}));

    // The whole category name, blank and all, is what the lists filter by.
    chooseCategory(w, QStringLiteral("屋面 防水"));
    EXPECT_EQ(counts(w), QStringList({"1", "0", "0", "0"}));
    // The rows are read up to column 4, the address. The doubled quotes in the fixture's SQL are
    // single ones in the data, and quotes and semicolons must reach the grid unchanged.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1"), 4), QStringList({"1|翠湖 花园|W-1|屋顶'防水;改造|1栋;'顶'"}));
    // A category without projects leaves header rows only.
    chooseCategory(w, QStringLiteral("空类"));
    EXPECT_EQ(counts(w), QStringList({"0", "0", "0", "0"}));
    for (FlexGrid* g : ListGrids(w))
        EXPECT_EQ(g->rows(), 1) << g->objectName().toStdString();
}

TEST_F(ConfirmationWindow, GridsShowHeadersActionColoursAndBandsOnEvenRows) {
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建"));
    const QColor blue(0, 0, 255), red(255, 0, 0), band(171, 203, 239);
    struct Look {
        FlexGrid* grid;
        QStringList actions;
        // The band's last column differs by grid: it reaches 8 in the confirming list and stops at
        // 7 in the others, leaving 申报日期 plain there.
        int lastBanded;
    };
    for (const Look& l : {Look{grid(w, "MSFlexGrid1"), {"打印确认单", "撤销工程"}, 7},
                          Look{grid(w, "MSFlexGrid2"), {"确认单打印", "确认处理"}, 8},
                          Look{grid(w, "MSFlexGrid3"), {"查看"}, 7}, Look{grid(w, "MSFlexGrid4"), {"查看确认单"}, 7}}) {
        const std::string name = l.grid->objectName().toStdString();
        QStringList headers;
        for (int c = 0; c < l.grid->cols(); ++c)
            headers << l.grid->textMatrix(0, c).trimmed();
        // Nine data headings, one 操作 for each action, and an empty heading for the ID: 12 columns
        // with two actions, 11 with one.
        EXPECT_EQ(headers, QStringList({"序", "申报单位", "工程编号", "工程名称", "工程地点", "类别", "急修项目",
                                        "工程期限", "申报日期"}) +
                               QStringList(l.actions.size(), QStringLiteral("操作")) + QStringList{QString()})
            << name;
        // The ID is kept in the last column at zero width, so its index moves with the number of
        // actions.
        EXPECT_EQ(l.grid->colWidth(l.grid->cols() - 1), 0) << name;
        for (int r = 1; r < l.grid->rows(); ++r) {
            EXPECT_EQ(l.grid->cellForeColor(r, 9), blue) << name << r;
            // In a list with one action, column 10 is the ID and has no action colour to check.
            if (l.actions.size() > 1) {
                EXPECT_EQ(l.grid->cellForeColor(r, 10), red) << name << r;
            }
            for (int c = 1; c <= 10; ++c) {
                // Row 2 of MSFlexGrid2 is banded in columns 1 to 8 but not in 9 and 10; rows 1 and
                // 3 have no band. The lists hold two or three projects here, so an even row is
                // checked in each grid.
                const bool banded = r % 2 == 0 && c <= l.lastBanded;
                EXPECT_EQ(l.grid->cellBackColor(r, c), banded ? band : QColor())
                    << name << " row " << r << " col " << c;
            }
        }
    }
}

TEST_F(ConfirmationWindow, OpeningAProjectFillsTheSheetLabelsAndItsKey) {
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建"));
    FlexGrid* awaiting = grid(w, "MSFlexGrid1");
    FlexGrid* confirmed = grid(w, "MSFlexGrid3");
    FlexGrid* notConfirmed = grid(w, "MSFlexGrid4");
    auto* sheet = child<QWidget>(w, "Picture3");
    struct Case {
        FlexGrid* grid;
        int row, col;
        bool dbl;
        QString number, name, address;
    };
    // Both ways in are covered: a single click on action column 9 and a double click on a data
    // column. The rows follow the lists' sort order, so awaiting row 3 is A-1, the latest
    // approved.
    const Case cases[] = {
        {awaiting, 3, 9, false, "A-1", "待确认甲", "1栋"},
        {awaiting, 2, 4, true, "A-3", "待确认丙", ""},
        {confirmed, 2, 9, false, "F-1", "已确认甲", "7栋"},
        {confirmed, 1, 3, true, "F-2", "已确认乙", ""},
        // A refused project's sheet, read-only like a confirmed one's.
        {notConfirmed, 2, 9, false, "R-1", "未确认甲", ""},
    };
    for (const Case& c : cases) {
        // The sheet of the case before is closed first; otherwise the visibility check would pass
        // even if this case opened nothing.
        if (sheet->isVisible())
            clickLabel(w, kSheetExit);
        showListOf(w, c.grid);
        if (c.dbl)
            testsupport::doubleClickCell(c.grid, c.row, c.col);
        else
            clickCell(c.grid, c.row, c.col);
        QApplication::processEvents();
        EXPECT_TRUE(sheet->isVisible()) << c.number.toStdString();
        EXPECT_EQ(labelText(w, kProjectNumber), c.number);
        EXPECT_EQ(labelText(w, kProjectName), c.name);
        EXPECT_EQ(labelText(w, kProjectAddress), c.address);
        // The panel acts on the project it was opened with; only an awaiting
        // one may be written.
        EXPECT_EQ(w->Picture3->key().project, c.number);
        EXPECT_EQ(label(w, kSave)->isVisible(), c.grid == awaiting) << c.number.toStdString();
    }
    // Other cells of the awaiting and confirmed lists, and the not-confirmed
    // projects without a sheet, open nothing by a click.
    clickLabel(w, kSheetExit);
    showListOf(w, awaiting);
    clickCell(awaiting, 1, 3);
    showListOf(w, confirmed);
    clickCell(confirmed, 1, 4);
    showListOf(w, notConfirmed);
    // Rows 1 and 3 are R-2 and V-1. Of this list's projects, the fixture gives only R-1 a row in
    // 零星工程确认单, so the same action column opens nothing for these two.
    clickCell(notConfirmed, 1, 9);
    clickCell(notConfirmed, 3, 9);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(labelText(w, kProjectNumber), "R-1") << "the last sheet opened";
    // Hiding the panel does not clear its key, and the clicks that opened nothing have not
    // replaced it.
    EXPECT_EQ(w->Picture3->key().project, "R-1");
    // The confirmed list marks the data columns of the clicked row.
    showListOf(w, confirmed);
    clickCell(confirmed, 2, 3);
    // The click was on column 3, yet the selection runs from column 0 to 8, the last data column,
    // leaving out the action and the ID.
    EXPECT_EQ(confirmed->col(), 0);
    EXPECT_EQ(confirmed->colSel(), 8);
    // 退出 of the sheet panel hides it.
    showListOf(w, awaiting);
    clickCell(awaiting, 1, 9);
    ASSERT_TRUE(sheet->isVisible());
    clickLabel(w, kSheetExit);
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(ConfirmationWindow, NavigationBringsEachListToTheFrontAndMovesTheMarker) {
    frm工程确认* w = open<frm工程确认>();
    struct Nav {
        ConfirmationLabel label;
        const char* panel;
        const char* icon;
    };
    auto* marker = child<QWidget>(w, "Image1(3)");
    // 待确认 comes last because its panel is in front when the window opens; this way each click has
    // to change the page.
    for (const Nav& n :
         {Nav{kConfirmingItem, "Picture4", "Image1(1)"}, Nav{kConfirmedItem, "Picture5", "Image1(2)"},
          Nav{kNotConfirmedItem, "Picture6", "Image1(4)"}, Nav{kAwaitingItem, "Picture2", "Image1(0)"}}) {
        clickLabel(w, n.label);
        EXPECT_EQ(child<QStackedWidget>(w, "ListPanels")->currentWidget(), child<QWidget>(w, n.panel)) << n.label;
        // The marker is compared by height only: it must stand level with the icon of the chosen
        // entry.
        EXPECT_EQ(marker->y(), child<QWidget>(w, n.icon)->y()) << n.label;
    }
}

TEST_F(ConfirmationWindow, TheMenuOpensTheWindowOnceAndItKeepsItsState) {
    client::InstallMenuCommands(*main);
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("项目确认"), QStringLiteral("frm工程确认")), 1);
    frm工程确认* w = open<frm工程确认>();
    chooseCategory(w, QStringLiteral("土建"));
    // With the table emptied, a reload would bring the counts to 0. The 3 still shown below proves
    // that opening the window again returned the same one without querying anew.
    database.run(QStringLiteral("DELETE FROM 零星工程立项记录"));
    EXPECT_EQ(open<frm工程确认>(), w);
    EXPECT_EQ(counts(w)[0], "3");
    // 退出 closes it; the next opening starts afresh.
    clickLabel(w, kExit);
    // The closing has to finish before the next open, which would otherwise risk finding the old
    // window. From here on, w must not be used.
    testsupport::settle();
    frm工程确认* again = open<frm工程确认>();
    EXPECT_EQ(child<QLineEdit>(again, "Text10")->text(), "");
    EXPECT_EQ(counts(again), QStringList({"0", "0", "0", "0"}));
}

TEST(ConfirmationFields, SplitAtCommasAndLineEndsWithoutBlanksOrQuotes) {
    struct Case {
        QString text;
        QStringList fields;
    };
    // A separator at the very end adds no field, so "甲," gives one, while an empty line between
    // two others gives an empty field. Only the ASCII comma separates: the full-width one stays in
    // the text, as does a comma inside quotes.
    const Case cases[] = {
        {"", {}},
        {"甲", {"甲"}},
        {"甲,乙\r\n丙\n", {"甲", "乙", "丙"}},
        {"  甲 , 乙", {"甲", "乙"}},
        {"\"甲,乙\",丙", {"甲,乙", "丙"}},
        {"甲，乙", {"甲，乙"}},
        {"甲\r\n\r\n乙", {"甲", "", "乙"}},
        {"甲,", {"甲"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(projects::ReadFields(c.text), c.fields) << c.text.toStdString();
}

}  // namespace
