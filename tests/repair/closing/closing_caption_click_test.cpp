// A caption of the labour lines clicked while a remark is being typed: the
// editor keeps its text and the keys, and the line is stored with all that
// was typed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/flex_grid.h"
#include "repair/closing/closing_labour.h"
#include "support/fixed_clock.h"
#include "support/grid_mouse.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using repair::ClosingLabourPanel;

const char* kLines = R"sql(
INSERT INTO PG派工单 (编号) VALUES ('00000026');
INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号) VALUES ('01', '翠湖花园', '0201');
INSERT INTO PG维修工时收费标准设置 (管理处代号, 工时单价, 设置日期, 终止日期) VALUES
    ('01', 45.00, '2026-01-01 00:00:00', NULL);
INSERT INTO PG维修人工费清单 (ID, 任务单编号, 维修项目代号, 维修项目, 维修工时, 工时单价, 数量, 人工费, 备注) VALUES
    (1, '00000026', '0102', '更换角阀', 0.5, 45, 1, 22.5, NULL),
    (2, '00000026', '0101', '更换水龙头', 0.5, 45, 1, 22.5, NULL);
)sql";

// The remark is typed in two halves, with a click on another column's caption and one on the
// remark's own caption in between. Each half alone would give "abc" or "def"; only an editor that
// kept its text, its keys and its cursor gives "abcdef".
TEST(ClosingCaptionClick, TheRemarkTypedAroundACaptionClickIsStoredWhole) {
    testsupport::TestDatabase database{QString::fromUtf8(kLines)};
    testsupport::FixedClock clock{QStringLiteral("2026-03-18 10:20:30")};
    testsupport::ScriptedMessages messages;
    QWidget window;
    window.resize(1400, 900);
    std::array<QLineEdit*, 3> text4{}, text9{};
    for (int i = 0; i < 3; ++i) {
        text4[i] = new QLineEdit(&window);
        text9[i] = new QLineEdit(&window);
    }
    auto* panel = new ClosingLabourPanel(&window);
    panel->setChargeBoxes(text4, text9);
    window.show();
    panel->LoadOfficeLabourRate(QStringLiteral("01"));
    panel->人工费列表(QStringLiteral("00000026"));
    panel->showCentred();
    QApplication::processEvents();

    platform::FlexGrid* lines = panel->MSFlexGrid2;
    testsupport::clickCell(lines, 2, repair::kLabourRemark);
    ASSERT_TRUE(panel->Text5->hasFocus());
    testsupport::typeText(panel->Text5, QStringLiteral("abc"));
    testsupport::clickColumnCaption(lines, repair::kLabourQuantity);
    testsupport::clickColumnCaption(lines, repair::kLabourRemark, true);
    ASSERT_TRUE(panel->Text5->hasFocus());
    // A selection here would be replaced by the next keys typed, and the line would be stored as
    // "def".
    EXPECT_FALSE(panel->Text5->hasSelectedText());
    testsupport::typeText(panel->Text5, QStringLiteral("def"));
    // Command19 saves the line straight from the open editor, with no Enter pressed first, so the
    // save has to take over the pending text itself.
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT 备注 FROM PG维修人工费清单 WHERE ID = 2")),
              QStringList({QStringLiteral("abcdef")}));
    EXPECT_TRUE(messages.shown().isEmpty());
}

}  // namespace
