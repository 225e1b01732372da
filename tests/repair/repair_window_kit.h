#pragma once
// What the order windows' tests need beyond the window-test kit: a timer's
// tick as its timeout signal gives it, and a click on a node of a tree.
#include <gtest/gtest.h>

#include <QMetaObject>
#include <QTest>
#include <QTimer>

#include "platform/tree_view.h"
#include "support/window_test.h"

namespace repairtest {

// `times` ticks of the named timer inside `window`, each its timeout signal.
inline void tick(QWidget* window, const char* timer, int times = 1) {
    auto* t = testsupport::child<QTimer>(window, timer);
    if (!t)
        return;
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
}

// A mouse click on the node `key` of the named tree, scrolled into view first.
inline void clickNode(QWidget* window, const char* tree, const QString& key) {
    auto* t = testsupport::child<platform::KeyedTree>(window, tree);
    if (!t)
        return;
    t->ensureNodeVisible(key);
    const QRect at = t->nodeRect(key);
    ASSERT_FALSE(at.isEmpty()) << key.toStdString() << " is not shown";
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at.center());
}

}  // namespace repairtest
