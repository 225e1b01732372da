#pragma once
// A click on a node of a keyed tree as the user gives it: the node is
// scrolled into view first, and a hidden tree fails the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTest>

#include "platform/tree_view.h"

namespace closingtest {

inline void clickNode(platform::KeyedTree* tree, const QString& key) {
    ASSERT_TRUE(tree->isVisible()) << "the tree is hidden: no user can click " << key.toStdString();
    ASSERT_TRUE(tree->contains(key)) << key.toStdString();
    tree->ensureNodeVisible(key);
    QApplication::processEvents();
    const QRect node = tree->nodeRect(key);
    ASSERT_FALSE(node.isEmpty()) << key.toStdString() << " is not on screen";
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node.center());
}

}  // namespace closingtest
