/*
 * Checks that app::WithCrLf turns a lone LF into CR LF while an existing CR LF and a lone CR pass
 * through as they are.
 */
#include <gtest/gtest.h>

#include "app/line_breaks.h"

namespace {

TEST(LineBreaks, EveryBreakIsStoredAsCrLfOnce) {
    const struct {
        QString text;
        QString stored;
    } cases[] = {
        {"", ""},
        {"一行", "一行"},
        {"检查\n润滑", "检查\r\n润滑"},
        {"\n\n", "\r\n\r\n"},
        {"已存\r\n新加\n", "已存\r\n新加\r\n"},  // a CR LF is not doubled
        {"回车\r留下", "回车\r留下"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::WithCrLf(c.text), c.stored) << c.text.toStdString();
}

}  // namespace
