#pragma once
// The query lists' tests. The clock stands at 2026-03-18 10:20:30. Area 001
// 东区 holds the offices 10 and 01 (and 99, which has no office row); area
// 002 西区 holds 02. The user 1001 of department D1 manages 001; the
// assignment to 002 has ended. D1 lies under D0 and D4 under D1; D2 is a
// top department of its own.
//
// Orders: A001 (01, this month, arrived 20 minutes after its appointment,
// closed, visited 其他, follow-up A003 of February), A002 (10, mobile, voided),
// A005 (01, at 00:00 on April 1st), A006 (01, at 00:00 on March 1st, free-text
// location, no reporter or address, closed with 维修完成 Null), A007 (01,
// follow-up A008 of office 02), A009 (no office, appointment at midnight)
// and A004 (02, department D2).
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>

#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "support/tree_dump.h"
#include "support/window_test.h"

namespace query_lists_test {

inline const QString kFixture = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 终止日期, 显示协调位置) VALUES"
    " ('D0', '总公司', NULL, 0), ('D1', '工程部', NULL, 2), ('D2', '管理处', NULL, 1), ('D4', '机组', NULL, 5);"
    "INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES"
    " ('D0', NULL, '2020-01-01 00:00:00'), ('D1', 'D0', '2020-01-01 00:00:00'), ('D2', NULL, '2020-01-01 00:00:00'), ('D4', 'D1', '2020-01-01 00:00:00');"
    "INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号) VALUES"
    " ('01', '翠湖花园', 'D1'), ('10', '远郊花园', 'D1'), ('02', '金桂苑', 'D2');"
    "INSERT INTO 区域设置 (ID, 区域编号, 区域名称) VALUES (1, '001', '东区'), (2, '002', '西区');"
    "INSERT INTO 区域对应管理处 (ID, 区域码, 管理处码) VALUES"
    " (11, '001', '10'), (12, '001', '01'), (13, '002', '02'), (14, '001', '99');"
    "INSERT INTO 区域管理人员 (区域号, 工号, 终止日期) VALUES"
    " ('001', '1001', NULL), ('002', '1001', '2025-12-31 00:00:00');"
    "INSERT INTO PG派工单 (ID, 编号, 部门编号, 管理处, 报修来源, 报修方式, 微信名, 报修人, 地址, 联系电话, 报修时间, 报修内容, 报修部位, 维修项目, 预约时间, 接待人, 派工日期, 派工人, 维修人, 维修开始时间, 维修结束时间, 销单日期, 维修完成, 是否回访, 回访时间, 回访方式, 回访结果, 评价, 人工费, 材料费, 撤消时间, 跟随单编号, 联系单日期, 备注) VALUES"
    " (1, 'A001', 'D1', '01', '业户报修', '电话', NULL, '张伟', '翠湖花园1栋101', '13800000001',"
    " '2026-03-10 08:00:00', '厨房漏水', '自用部位', '水电', '2026-03-10 09:00:00', '王秀英',"
    " '2026-03-10 08:30:00', '王秀英 1003', '1004', '2026-03-10 09:20:00', '2026-03-10 10:30:00',"
    " '2026-03-10 11:00:00', 1, 1, '2026-03-11 09:00:00', '其他', '很满意', '满意', 0, 12.5, NULL, 'A003',"
    " NULL, NULL),"
    " (2, 'A002', 'D1', '10', NULL, NULL, '小明', '李娜', '远郊花园2栋', NULL, '2026-03-12 09:00:00', '灯不亮',"
    " '公共部位', NULL, NULL, '王秀英', NULL, '王秀英 1003', NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,"
    " NULL, 1234, 0.5, '2026-03-12 10:00:00', NULL, NULL, NULL),"
    " (3, 'A003', 'D1', '01', '内部报修', NULL, NULL, '张伟', '翠湖花园1栋101', NULL, '2026-02-20 08:00:00',"
    " '跟进', '公用部位', NULL, NULL, '王秀英', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL,"
    " NULL, 0, 0, NULL, NULL, NULL, NULL),"
    " (4, 'A004', 'D2', '02', '业户报修', NULL, NULL, '陈静', '金桂苑2栋', NULL, '2026-03-11 08:00:00', '插座无电',"
    " '自用部位', NULL, NULL, '刘芳', NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL, 0,"
    " 0, NULL, NULL, NULL, NULL),"
    " (5, 'A005', 'D1', '01', '业户报修', NULL, NULL, '赵敏', '翠湖花园3栋', NULL, '2026-04-01 00:00:00', '下月',"
    " '自用部位', NULL, NULL, '王秀英', NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL, 0,"
    " 0, NULL, NULL, NULL, NULL),"
    " (6, 'A006', 'D1', '01', '内部报修', NULL, NULL, NULL, NULL, NULL, '2026-03-01 00:00:00', NULL,"
    " '楼顶水箱', NULL, NULL, '王秀英', '2026-03-01 08:00:00', '王秀英 1003', '1008', '2026-03-01 09:00:00',"
    " NULL, '2026-03-02 00:00:00', NULL, 0, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, '缺料'),"
    " (7, 'A007', 'D1', '01', '业户报修', NULL, NULL, '孙磊', 'O''Brien;泵房', NULL, '2026-03-15 08:00:00',"
    " '门锁', '自用部位', NULL, NULL, '王秀英', NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL,"
    " NULL, 0, 0, NULL, 'A008', '2026-03-16 00:00:00', NULL),"
    " (8, 'A008', 'D2', '02', '业户报修', NULL, NULL, '孙磊', '金桂苑9栋', NULL, '2026-03-16 08:00:00', '门锁跟进',"
    " '自用部位', NULL, NULL, '刘芳', NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL, 0,"
    " 0, NULL, NULL, NULL, NULL),"
    " (9, 'A009', 'D1', NULL, '内部报修', NULL, NULL, '前台', '一楼大堂', NULL, '2026-03-05 00:00:00', '大堂灯',"
    " '公共部位', NULL, '2026-03-06 00:00:00', '王秀英', NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL,"
    " NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL);");

inline const QStringList kLogin = {"1001", "张伟", "D1", "工程部", "P1", "工程员"};

class QueryListTest : public testsupport::WindowTest {
protected:
    explicit QueryListTest(const QString& rows = QString()) : WindowTest(kFixture + rows) {}
    void SetUp() override {
        login(kLogin);
        WindowTest::SetUp();
    }
    static platform::KeyedTree* tree(QWidget* w) { return child<platform::KeyedTree>(w, "TreeView1"); }
    static platform::FlexGrid* list(QWidget* w) { return grid(w, "MSFlexGrid1"); }
    // The numbers of the listed orders, in grid order.
    static QStringList numbers(QWidget* w) {
        QStringList out;
        for (int r = 1; r < list(w)->rows(); ++r)
            out << list(w)->textMatrix(r, 2);
        return out;
    }
    // The row of order `number`.
    static int rowOf(QWidget* w, const QString& number) { return numbers(w).indexOf(number) + 1; }
    static QString cell(QWidget* w, const QString& number, int col) {
        return list(w)->textMatrix(rowOf(w, number), col);
    }
    // Each listed 报修内容 whose lines, wrapped in its cell as the grid draws
    // them, need more height than its row shows, as "number: text (shown of
    // needed px)"; empty when every content is whole.
    static QStringList cutContents(QWidget* w) {
        const platform::FlexGrid* g = list(w);
        constexpr int kContent = 8;
        const QFontMetrics metrics(g->font());
        const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        const QRect cell(0, 0, g->columnWidth(kContent) - margin, 100000);
        QStringList out;
        for (int r = 1; r < g->rows(); ++r) {
            const QString text = g->textMatrix(r, kContent);
            const int needed = metrics.boundingRect(cell, Qt::AlignLeft | Qt::TextWordWrap, text).height();
            if (const int shown = g->QTableView::rowHeight(r); needed > shown)
                out << QStringLiteral("%1: %2 (%3 of %4 px)").arg(g->textMatrix(r, 2), text).arg(shown).arg(needed);
        }
        return out;
    }
    // Runs 查询 expecting `message` titled `title` with the information icon.
    void expectRefusal(QWidget* w, const QString& message, const QString& title) {
        messages.expect(message);
        testsupport::click(w, "Command1");
        ASSERT_TRUE(messages.done());
        EXPECT_EQ(messages.shown().last().title, title);
        EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
    }
};

}  // namespace query_lists_test
