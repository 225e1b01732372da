#pragma once
// A keyed tree as indented node texts, in tree order: compare whole trees at once.
#include <gtest/gtest.h>
#include <QStringList>
#include <QTreeWidgetItemIterator>

#include "platform/tree_view.h"

namespace testsupport {

inline QStringList dumpTree(const platform::KeyedTree& t, const QString& parent = QString(), int depth = 0) {
    QStringList out;
    for (const QString& key : t.childKeys(parent)) {
        out << QString(depth * 2, QLatin1Char(' ')) + t.text(key);
        out += dumpTree(t, key, depth + 1);
    }
    return out;
}

// The same with each node's key before its text: "key|text".
inline QStringList dumpKeyedTree(const platform::KeyedTree& t, const QString& parent = QString(), int depth = 0) {
    QStringList out;
    for (const QString& key : t.childKeys(parent)) {
        out << QString(depth * 2, QLatin1Char(' ')) + key + QLatin1Char('|') + t.text(key);
        out += dumpKeyedTree(t, key, depth + 1);
    }
    return out;
}

// Ticks or unticks the node of `key` through its box, as the user does.
inline void tickNode(platform::KeyedTree* tree, const QString& key, bool on = true) {
    tree->ensureNodeVisible(key);  // a node waiting under a closed parent is made
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) {
            (*it)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
            return;
        }
    ADD_FAILURE() << "no node " << key.toStdString();
}

}  // namespace testsupport
