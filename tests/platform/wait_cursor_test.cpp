/*
 * Checks that the application's override cursor stays set until the outermost wait cursor guard is
 * gone, so that the end of a nested guard does not bring the normal cursor back early.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include "platform/wait_cursor.h"

namespace {

Qt::CursorShape overrideShape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BlankCursor;  // Blank stands for "no override"
}

TEST(WaitCursor, NestedGuardsRestoreTheNormalCursorAtTheEnd) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        platform::WaitCursor outer;
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        {
            platform::WaitCursor inner;
            EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        }
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
