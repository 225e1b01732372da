/*
 * Drives one shown list through filling, clicking, removing and refilling, each step starting from
 * the rows and the selection that the step before it left behind.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "platform/list_view.h"

namespace {

using platform::ListView;

TEST(ListViewTest, RowsKeepTheirTextsAndAClickSelectsAndReportsTheRow) {
    ListView list;
    list.setColumns({"序", "编号", ""}, {500, 1300, 15});
    list.resize(400, 200);
    list.show();
    list.setRows({{"1", "A", "11"}, {"2", "B", "12"}});
    EXPECT_EQ(list.addRow({"3", "C", "13"}), 2);
    EXPECT_EQ(list.rowTexts(1), QStringList({"2", "B", "12"}));
    EXPECT_EQ(list.selectedRow(), -1);

    int clicked = -1;
    list.onItemClick = [&](int row) { clicked = row; };
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.rowRect(1).center());
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(list.selectedRow(), 1);

    // Removing row 0 moves "2", "B", "12" up into its place, so the renumbering below must change
    // that row's first cell and leave the other two.
    list.removeRow(0);
    list.setText(0, 0, "1");
    EXPECT_EQ(list.rowTexts(0), QStringList({"1", "B", "12"}));
    EXPECT_EQ(list.rowCount(), 2);
    // A new fill replaces every row.
    list.setRows({{"1", "Z", "9"}});
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.text(0, 1), "Z");
}

}  // namespace
