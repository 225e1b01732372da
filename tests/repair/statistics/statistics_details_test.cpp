// The detail panels of the statistics list: the double-clicked order, its
// contact sheet, the visit record, the pictures and the signature.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "db/query.h"
#include "platform/app_paths.h"
#include "platform/flex_grid.h"
#include "repair/detail_panel.h"
#include "repair/order_picture_panel.h"
#include "repair/paged_grid.h"
#include "repair/statistics/statistics_row.h"
#include "repair/statistics/statistics_window.h"
#include "repair/visit_record.h"
#include "support/small_jpeg.h"
#include "support/window_test.h"

namespace {

using repair::frm维修统计;

// 00000101 carries sheet LX0001, was visited with a failed acceptance and has
// pictures and a signature; 00000102 has none of these and came by WeChat.
const QString kFixture = QStringLiteral(R"sql(
INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('0102', '工程管理部');
INSERT INTO 岗位信息new (岗位代号, 岗位名称) VALUES ('010201', '工程部经理');
INSERT INTO 员工档案 (工号, 姓名) VALUES ('2001', '陈志强'), ('2002', '吴海涛');
INSERT INTO FWXZK (FWXZ_dh, FWXZ_xz) VALUES ('1', '住宅');
INSERT INTO 室表 (S_ID, 室, 房屋性质) VALUES (501, '101', '1');
INSERT INTO PG报修类别设置 (类别编号, 类别名称) VALUES ('2', '水电');
INSERT INTO PG派工单 (ID, 编号, 管理处, 室ID, 报修人, 地址, 联系电话, 报修来源, 报修方式, 报修时间, 报修内容,
  报修部位, 维修项目, 报修类别编号, 维修等级, 预约时间, 预约时段, 接待人, 维修单位, 保修, 费用自理, 报修人指定维修人,
  原任务单编号, 派工日期, 派工人, 维修人, 是否销单, 销单日期, 消单人, 故障现象, 维修情况, 未完成原因, 跟随单编号,
  联系单编号, 联系单处理日期, 联系单处理结果, 是否回访, 回访时间, 回访人, 回访方式, 回访结果, 验收不合格原因) VALUES
 (41, '00000101', '01', '501', '张伟', '1栋101', '013800000001', '业户报修', '电话', '2026-03-17 09:05:00', '水管漏水',
  '厨房', '水管', '2', '一般', '2026-03-18 14:00:00', '下午', '李娜', '本处', 1, 0, 1,
  '00000100', '2026-03-17 10:20:00', '王芳', '2001,2002', 1, '2026-03-18 16:45:00', '赵磊', '接头老化', '更换接头', '缺配件', '00000103',
  'LX0001', '2026-03-19 08:00:00', '派工', 1, '2026-03-20 10:00:00', '刘洋', '电话', '不满意', '仍有渗水'),
 (42, '00000102', '01', NULL, '孙丽', '2栋202', NULL, NULL, '上门', '2026-03-17 11:00:00', '灯不亮',
  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 1, NULL,
  NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL,
  NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL);
INSERT INTO PG工作联系单 (ID, 联系单编号, 任务单号, 联系原因, 勘查人, 经办人, 联系单日期, 处理日期, 处理人, 处理结果, 部门, 岗位)
 VALUES (1, 'LX0001', '00000100', '需更换立管', '周杰', '吴敏', '2026-03-16 09:00:00', '2026-03-19 08:00:00', '张伟',
  '同意派工', '0102', '010201');
INSERT INTO PG维修回访记录 (ID, 任务单编号, 回访内容, 选项) VALUES (1, '00000101', '上门是否准时', '是'),
 (2, '00000101', '维修质量', NULL);
)sql");

// Only the office and the order number are filled in, so the addresses, people and dates the
// panels show cannot come from the list row; they have to be read from the database.
repair::StatisticsRow Order(const QString& number) {
    repair::StatisticsRow r;
    r.texts[0] = QStringLiteral("翠湖花园");
    r.texts[1] = number;
    return r;
}

class StatisticsDetails : public testsupport::WindowTest {
protected:
    StatisticsDetails() : WindowTest(kFixture) {}
    void SetUp() override {
        platform::AppPaths::setWorkFolder(work.path());
        // The images are generated bytes, so they are bound as parameters instead of being written
        // into the fixture's SQL. Only order 41 gets a signature, which leaves 00000102 as the
        // case without one.
        ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 签字笔迹 = ? WHERE ID = 41", {testsupport::SmallJpeg(Qt::gray)}));
        ASSERT_TRUE(db::execute("INSERT INTO PG派工单附件 (ID, PG派工单ID, J图片) VALUES (1, 41, ?)",
                                {testsupport::SmallJpeg(Qt::red)}));
        // This picture hangs on the order's number and a category, while the one above hangs on
        // the order's ID. No picture of the repair process is inserted, so that view has nothing
        // to show.
        ASSERT_TRUE(
            db::execute("INSERT INTO PG销单过程图片 (ID, 维修单编号, 图片类别, 图片) VALUES (1, '00000101', "
                        "N'故障现象', ?)",
                        {testsupport::SmallJpeg(Qt::green)}));
        // The user is logged in and the work folder set before the window is opened further down.
        login({"1001", "张伟", "0102", "工程管理部", "010201", "工程部经理"});
        WindowTest::SetUp();
        w = open<frm维修统计>();
        // The rows are put straight into the window in place of a refresh. Grid row 0 is the
        // heading, so the orders are rows 1 and 2 and the totals row 3.
        w->StatisticsRows = {Order("00000101"), Order("00000102")};
        w->StatisticsRows << repair::TotalsRow(w->StatisticsRows);
        // Ten rows a page hold all three lines, so a grid row number is also the line's place in
        // the result.
        w->pager->PageSize = 10;
        w->pager->loaded(int(w->StatisticsRows.size()));
        w->ShowStatisticsPage(1);
    }
    void TearDown() override {
        WindowTest::TearDown();
        platform::AppPaths::setWorkFolder(QString());
    }
    // A double click as the user gives it: the first click makes the row current.
    void doubleClick(int row) {
        testsupport::clickCell(w->MSFlexGrid1, row, 4);
        QTest::mouseDClick(w->MSFlexGrid1->viewport(), Qt::LeftButton, {}, w->MSFlexGrid1->cellRect(row, 4).center());
    }

    QTemporaryDir work;
    frm维修统计* w = nullptr;
};

// The totals row is tried first, while the panel is still hidden, so a visible panel could only
// come from that double click.
TEST_F(StatisticsDetails, ADoubleClickShowsTheOrderButNeverTheTotals) {
    doubleClick(3);
    EXPECT_FALSE(w->Picture5->isVisible()) << "合计";

    doubleClick(1);
    ASSERT_TRUE(w->Picture5->isVisible());
    // Each entry pairs an index of Text2 with its text. Several are composed: box 4 follows 室ID
    // 501 to the room's property type and adds 【住宅】, box 17 joins the reported fault with the
    // repair done, and box 20 turns "2001,2002" into names and adds the remark because 报修人指定维修人 is
    // 1. Dates are cut to the day in boxes 11 and 12 and to the minute in 19 and 21.
    const struct {
        int box;
        const char* text;
    } boxes[] = {
        {0, "00000101"},
        {1, "业户报修"},
        {2, "电话"},
        {3, "张伟"},
        {4, "1栋101【住宅】"},
        {5, "013800000001"},
        {6, "厨房"},
        {7, "水管"},
        {8, "一般"},
        {9, "接头老化"},
        {10, "本处"},
        {11, "2026-03-17"},
        {12, "2026-03-18"},
        {13, "下午"},
        {14, "李娜"},
        {15, "是"},
        {16, "否"},
        {17, "水管漏水【维修情况:更换接头】"},
        {18, "王芳"},
        {19, "2026-03-17 10:20"},
        {20, "陈志强,吴海涛 (由报修人指定)"},
        {21, "2026-03-18 16:45"},
        {22, "赵磊"},
        {23, "00000103"},
        {24, "缺配件"},
        {25, "00000100"},
        {26, "需更换立管"},
        {27, "LX0001"},
        {28, "派工"},
        {29, "水电"},
    };
    for (const auto& b : boxes) {
        EXPECT_EQ(w->Text2[b.box]->text(), QString::fromUtf8(b.text)) << b.box;
        EXPECT_TRUE(w->Text2[b.box]->isReadOnly()) << b.box;
    }
    // The panel remembers the order's database ID, not its number.
    EXPECT_EQ(w->shownOrderId(), 41);
    EXPECT_TRUE(w->Command7->isEnabled());
    EXPECT_FALSE(w->Image3->pixmap().isNull());

    // The second order is opened over the first without closing the panel, so text left from
    // 00000101 would show. Box 25 held 00000100 before and is NULL for this order. Without a room
    // the address has no property type, and without repairers box 20 stays empty.
    doubleClick(2);
    EXPECT_EQ(w->Text2[1]->text(), "微信报修");
    EXPECT_EQ(w->Text2[4]->text(), "2栋202");
    EXPECT_EQ(w->Text2[20]->text(), "");
    EXPECT_EQ(w->Text2[25]->text(), "") << "cleared before the fill";
    EXPECT_FALSE(w->Command7->isEnabled()) << "no contact sheet";
    EXPECT_TRUE(w->Image3->pixmap().isNull());
    testsupport::click(w, "Command5");
    EXPECT_FALSE(w->Picture5->isVisible());
}

TEST_F(StatisticsDetails, TheContactSheetShowsItsHandlersDepartmentAndPostByName) {
    doubleClick(1);
    testsupport::click(w, "Command7");
    ASSERT_TRUE(w->Picture7->isVisible());
    // The index is that of Text3. The panel mixes two sources: box 17 is the order's fault text
    // and box 16 the sheet's own result 同意派工, not the 派工 kept on the order. Boxes 13 and 18 show
    // names for the codes 0102 and 010201. Box 6 is the bare address, without the property type
    // the order panel adds.
    const char* expected[19] = {"LX0001",     "00000101",   "00000100",   "张伟",       "013800000001",
                                "2026-03-17", "1栋101",     "厨房",       "水管",       "周杰",
                                "吴敏",       "2026-03-16", "需更换立管", "工程管理部", "张伟",
                                "2026-03-19", "同意派工",   "水管漏水",   "工程部经理"};
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(w->Text3[i]->text(), QString::fromUtf8(expected[i])) << i;
}

TEST_F(StatisticsDetails, TheVisitRecordOpensOnlyForAVisitedClosedOrderAndToggles) {
    doubleClick(2);
    // The message is expected before the click that raises it. Order 00000102 is neither closed
    // nor visited, so this covers both conditions together and not each by itself.
    messages.expect(QStringLiteral("维修单没有回访记录!"));
    testsupport::click(w, "Command9");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(w->Picture12->isVisible());

    doubleClick(1);
    testsupport::click(w, "Command9");
    ASSERT_TRUE(w->Picture12->isVisible());
    const QStringList boxes = {w->Text4[0]->text(), w->Text4[1]->text(), w->Text4[2]->text(), w->Text4[3]->text()};
    // The last box joins the visit's result with the reason for the failed acceptance in brackets.
    EXPECT_EQ(boxes, QStringList({"2026-03-20", "刘洋", "电话", "不满意(仍有渗水)"}));
    // gridRows joins a row's cells with a bar, so the second question, whose 选项 is NULL, ends in
    // an empty cell and still keeps its row.
    EXPECT_EQ(testsupport::gridRows(w->MSFlexGrid2), QStringList({"上门是否准时|是", "维修质量|"}));
    testsupport::click(w, "Command9");
    EXPECT_FALSE(w->Picture12->isVisible());
}

TEST_F(StatisticsDetails, ThePictureButtonsKeepToTheOrderOpenedWhateverRowIsCurrent) {
    doubleClick(2);
    // The panel opens on the reporter's pictures. 00000102 has none, so the notice stands in their
    // place.
    testsupport::click(w, "Command8");
    ASSERT_TRUE(w->Picture11->isVisible());
    auto* title = testsupport::child<QLabel>(w, "Label7(33)");
    auto* notice = testsupport::child<QLabel>(w->Picture11, "Label17");
    EXPECT_EQ(title->text(), "维修任务单相关图片【故障现象(报修人)】");
    EXPECT_TRUE(notice->isVisible());

    doubleClick(1);
    testsupport::click(w, "Command8");
    EXPECT_FALSE(notice->isVisible()) << "the reporter's picture of 00000101";
    // From here the current row is 00000102, which has no pictures, while the panel belongs to
    // 00000101. Buttons that went by the current row would show the notice for Command26 and
    // Command27 and fail below.
    testsupport::clickCell(w->MSFlexGrid1, 2, 4);  // the list moves on; the panel stays
    ASSERT_EQ(w->MSFlexGrid1->row(), 2);
    // 00000101 has one picture from the reporter and one from the repairer but none of the
    // process, hence the notice in the middle case. Ending on Command27 also checks that the
    // notice goes away again and the first title returns.
    const struct {
        const char* button;
        const char* title;
        bool picture;
    } cases[] = {
        {"Command26", "维修任务单相关图片【故障现象(维修人)】", true},
        {"Command25", "维修任务单相关图片【维修过程】", false},
        {"Command27", "维修任务单相关图片【故障现象(报修人)】", true},
    };
    for (const auto& c : cases) {
        testsupport::click(w, c.button);
        EXPECT_EQ(title->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(notice->isVisible(), !c.picture) << c.button;
    }
}

TEST_F(StatisticsDetails, TheSignatureThumbnailTogglesTheFullSizeSignature) {
    doubleClick(1);
    QTest::mouseClick(w->Image3, Qt::LeftButton);
    ASSERT_TRUE(w->Picture10->isVisible());
    EXPECT_FALSE(testsupport::child<QLabel>(w->Picture10, "Image4")->pixmap().isNull());
    QTest::mouseClick(w->Image3, Qt::LeftButton);
    EXPECT_FALSE(w->Picture10->isVisible());

    // The large signature is opened again before the other order is chosen, so that it would stay
    // on screen, belonging to the wrong order, if nothing hid it. The click on the now empty
    // thumbnail must not bring it up either.
    QTest::mouseClick(w->Image3, Qt::LeftButton);
    doubleClick(2);
    QTest::mouseClick(w->Image3, Qt::LeftButton);
    EXPECT_FALSE(w->Picture10->isVisible()) << "no signature hides it";
}

}  // namespace
