/*
 * Checks how the dispatch and closing texts of an order select its dot, then inspects the pixels
 * of each dot picture.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "repair/orders/order_states.h"

namespace {

TEST(OrderDots, DotFollowsDispatchAndClosing) {
    using repair::OrderDot;
    // Dispatch is looked at before closing: a closing time without a dispatch text still gives
    // NotDispatched. The centre's prefix tells submission from a real dispatch.
    const struct {
        const char *dispatched, *closed;
        OrderDot dot;
    } cases[] = {
        {"", "", OrderDot::NotDispatched},
        {"", "2026-12-15 11:00", OrderDot::NotDispatched},
        {"2026-12-15 09:10", "2026-12-15 11:00", OrderDot::Closed},
        {"提交中心 2026-12-15 08:30", "", OrderDot::AtCentre},
        {"2026-12-15 09:10", "", OrderDot::Dispatched},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::DotFor(c.dispatched, c.closed), c.dot) << c.dispatched << "|" << c.closed;
    // Four different dots with a black outline and their colour at the centre.
    const QColor centres[] = {Qt::white, QColor(242, 143, 45), QColor(0, 187, 0), QColor(0, 162, 232)};
    // The index is cast to OrderDot, so the colours above must stay in the order of its values.
    for (int d = 0; d < 4; ++d) {
        const QImage dot = repair::DotPicture(OrderDot(d)).toImage();
        EXPECT_EQ(dot.size(), QSize(11, 10));
        EXPECT_EQ(dot.pixelColor(5, 5).rgb(), centres[d].rgb()) << d;
        EXPECT_EQ(dot.pixelColor(5, 0).rgb(), QColor(Qt::black).rgb()) << d;
    }
}

}  // namespace
