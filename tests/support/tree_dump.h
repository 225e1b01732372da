#pragma once
// A keyed tree as indented node texts, in tree order: compare whole trees at once.
#include <QStringList>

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

}  // namespace testsupport
