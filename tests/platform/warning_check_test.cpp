// Every test program takes a refusal of the grid or the keyed tree for a fault
// of the code under test, unless the test declares that it provokes it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "support/captured_warnings.h"

namespace {

using platform::FlexGrid;
using platform::KeyedTree;
using testsupport::CapturedWarnings;

struct Refusal {
    const char* prefix;
    std::function<void()> provoke;
    const char* text;
};

const Refusal kRefusals[] = {
    {"FlexGrid",
     [] {
         FlexGrid g;
         g.setObjectName("MSFlexGrid1");
         g.setRows(2);
         g.setCols(2);
         g.setTextMatrix(5, 0, "x");
     },
     "FlexGrid MSFlexGrid1 setTextMatrix: cell (5, 0) outside 2 x 2"},
    {"KeyedTree",
     [] {
         KeyedTree t;
         t.setObjectName("TreeView1");
         t.addNode("A", "", "a");
         t.addNode("A", "", "again");
     },
     "KeyedTree TreeView1 addNode: key \"A\" is not unique"},
    {"KeyedTree",
     [] {
         KeyedTree t;
         t.setObjectName("TreeView1");
         t.addNode("B1", "B", "b1");
     },
     "KeyedTree TreeView1 addNode: parent \"B\" of \"B1\" not found"},
};

TEST(WarningCheck, AnUndeclaredRefusalFailsTheRunningTest) {
    for (const Refusal& r : kRefusals) {
        EXPECT_NONFATAL_FAILURE(r.provoke(), std::string("undeclared warning: ") + r.text);
        // A declaration of the other kind does not cover it.
        CapturedWarnings other(QString::fromUtf8(r.prefix) == "FlexGrid" ? "KeyedTree" : "FlexGrid");
        EXPECT_NONFATAL_FAILURE(r.provoke(), r.text);
        EXPECT_EQ(other.count(), 0);
    }
}

TEST(WarningCheck, ADeclaredRefusalIsCollectedAndPasses) {
    for (const Refusal& r : kRefusals) {
        CapturedWarnings declared(QString::fromUtf8(r.prefix));
        r.provoke();
        EXPECT_EQ(declared.texts(), QStringList({QString::fromUtf8(r.text)}));
    }
    // Nested declarations: the innermost one that matches collects.
    CapturedWarnings outer(QStringLiteral("FlexGrid"));
    {
        CapturedWarnings inner(QStringLiteral("KeyedTree"));
        kRefusals[0].provoke();
        kRefusals[1].provoke();
        EXPECT_EQ(inner.count(), 1);
    }
    EXPECT_EQ(outer.count(), 1);
}

TEST(WarningCheck, OtherWarningsDoNotFailTheTest) {
    qWarning("FlexGridless text from elsewhere");
    qDebug("FlexGrid MSFlexGrid1: a debug line is no refusal");
}

}  // namespace
