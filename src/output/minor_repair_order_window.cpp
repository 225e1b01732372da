/*
 * Builds the page from design tables in twips: first the captions and ruled frame of the order
 * part, then the receipt through addReceipt, and last the adjustment of the captions. That
 * adjustment measures captions against rules, so it has to follow everything that adds either.
 */
#include "output/minor_repair_order_window.h"

namespace output {

frm维修任务单打印::frm维修任务单打印(QWidget* parent)
    : TaskOrderPage(QStringLiteral("frm维修任务单打印"), QStringLiteral("维修任务单打印"), parent) {
    addLabel1s({
        {.index = 0, .text = "房屋小修任务单", .left = 5310, .top = 330, .size = 12, .bold = true},
        {.index = 1, .text = "维修单位:", .left = 750, .top = 1320, .size = 10.5, .bold = true},
        {.index = 2, .text = "维修单位:", .left = 705, .top = 1800},
        {.index = 67, .left = 0, .top = 11340, .size = 12, .bold = true, .width = 12435},
    });
    // The design table gives label 67 no text; it must be added first, as Label1 gives null for an
    // unknown index.
    Label1(67)->setText(QString(93, QLatin1Char('-')));
    // The frame and the thick rules show on screen; printing draws Line1 only.
    addLines(line3_, QStringLiteral("Line3"),
             {
                 {0, 570, 1680, 11190, 1680},
                 {1, 570, 2130, 11190, 2130},
                 {2, 570, 2580, 11190, 2580},
                 {3, 570, 3030, 11190, 3030},
                 {4, 570, 1680, 570, 10350},
                 {5, 11175, 1695, 11175, 10365},
             });
    addLines(line2_, QStringLiteral("Line2"),
             {
                 {0, 15, 11760, 11880, 11760, 3},
                 {1, 15, 11775, 11865, 11775, 3},
             });
    addReceipt(true);
    keepCaptionsClear(kCaptionClearance);
}

}  // namespace output
