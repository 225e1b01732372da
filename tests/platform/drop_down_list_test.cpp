#include <gtest/gtest.h>

#include <QWidget>

#include "platform/drop_down_list.h"

namespace {

// A list dropped from a box shows its longest item whole and several rows,
// scrolling only past eight, and refits when its items change; shown, it
// stays inside what holds it.
TEST(DropDownList, FitsItsItemsAndStaysInsideItsHolder) {
    QWidget holder;
    holder.resize(600, 400);
    auto* list = new platform::DropDownList(&holder);
    holder.show();
    const QString longest = QStringLiteral("01 翠湖花园维修仓（东区地下二层）");
    list->addItems({QStringLiteral("02 西区"), longest});
    const int rowHeight = list->sizeHintForRow(0);
    const auto shownRows = [&] { return list->viewport()->height() / rowHeight; };
    EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance(longest));
    EXPECT_EQ(shownRows(), 2);

    for (int i = 0; i < 20; ++i)
        list->addItem(QString::number(i));
    EXPECT_EQ(shownRows(), platform::DropDownList::kRowsShown);
    list->clear();
    list->addItem(QStringLiteral("一"));
    EXPECT_EQ(shownRows(), 1);

    list->addItem(QString(200, QChar(u'长')));
    list->move(500, 10);
    list->hide();
    list->show();
    EXPECT_TRUE(holder.rect().contains(list->geometry()));
}

}  // namespace
