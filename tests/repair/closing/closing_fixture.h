#pragma once
// The closing window over a small scope: two areas with an office each, five
// open orders of the user and the kinds of order the list leaves out.
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "../reception/reception_fixture.h"
#include "platform/flex_grid.h"
#include "repair/closing/closing_list.h"
#include "repair/closing/closing_window.h"
#include "support/window_test.h"

namespace closingtest {

using repair::FindClosingRow;
using repair::frm报修销单;

// 王秀英 (1003) manages 001 甲 (office 01) and 002 乙 (office 02); 李明华
// manages 002 too, 黄国平 (left the company) 001; 刘芳 manages only 003 丙,
// which has no office.
inline const char* kScope = R"sql(
INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001', '甲', 1), ('002', '乙', 2), ('003', '丙', 3);
INSERT INTO 区域对应管理处 (区域码, 管理处码) VALUES ('001', '01'), ('002', '02');
INSERT INTO 区域管理人员 (区域号, 工号, 姓名, 终止日期) VALUES
  ('001', '1003', '王秀英', NULL), ('002', '1003', '王秀英', NULL), ('002', '1002', '李明华', NULL),
  ('001', '1010', '黄国平', NULL), ('003', '1005', '刘芳', NULL), ('001', '1009', '郑小军', '2025-03-31 00:00:00');
INSERT INTO PG区域维修人员 (区域号, 工号, 姓名, 岗位, 终止日期) VALUES
  ('002', '1006', '赵德胜', '020203 维修工', NULL), ('001', '1004', '陈志强', '020103 维修工', NULL);
INSERT INTO PG报修类别设置 (类别编号, 类别名称) VALUES ('001', '水电');
INSERT INTO PG报修部位设置 (部位编号, 部位名称) VALUES ('01', '厨房');
INSERT INTO FWXZK (FWXZ_dh, FWXZ_xz) VALUES ('1', '住宅');
INSERT INTO 室表 (S_ID, 房屋性质) VALUES (7, '1');
)sql";

// Five open dispatched orders of the user's offices, and one each that the
// list leaves out: voided, closed, not dispatched, another office's,
// dispatched tomorrow.
inline const char* kOrders = R"sql(
INSERT INTO PG派工单 (ID, 编号, 管理处, 室ID, 报修人, 地址, 联系电话, 报修来源, 报修方式, 报修时间, 报修内容,
  报修部位, 维修项目, 维修等级, 预约时段, 预约时间, 接待人, 派工日期, 派工人, 维修人, 维修完成, 联系单日期,
  报修类别编号, 保修, 材料成本对应科目, ZH_ID, 客户编号, 设备名称, 维修单位, 报修人指定维修人, 是否销单, 撤消时间) VALUES
 (1, '00000101', '01', '7', '张伟', '3栋502', '13800000001', '业户报修', '电话', '2026-03-17 09:05:00', '水管漏水',
  '厨房', '自用部位', '普通维修', '上午', '2026-03-18 09:00:00', NULL, '2026-03-17 09:30:00', NULL, '1006,1004', 0,
  NULL, '001', 1, '5401', 12, 'K1', '水泵', '甲维保', 1, 0, NULL),
 (2, '00000102', '02', NULL, '李娜', '5栋201', '13900000002', NULL, 'APP', '2026-03-16 14:20:00', '灯不亮',
  '卫生间', '自用部位', NULL, NULL, NULL, '刘芳', '2026-03-16 15:00:00', '刘芳 1005', '1008', 0,
  '2026-03-17 12:00:00', NULL, 0, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL),
 (3, '0000103', '01', NULL, '周平', NULL, NULL, NULL, NULL, '2026-03-17 10:00:00', NULL,
  NULL, NULL, NULL, NULL, NULL, NULL, '2026-03-17 10:30:00', NULL, NULL, 1,
  NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL),
 (4, '00000104', '01', NULL, '华茂', NULL, NULL, '验房报修', '电话', '2026-03-15 08:00:00', NULL,
  NULL, '公共部位', NULL, NULL, NULL, '王秀英', '2026-03-15 08:30:00', '李明华 1002', '维保单位', 0,
  NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL),
 (5, '00000105', '02', NULL, '陈静', NULL, NULL, '微信报修', 'x', '2026-03-18 08:00:00', NULL,
  NULL, NULL, NULL, NULL, NULL, '刘芳', '2026-03-18 08:10:00', '刘芳 1005', '1006', 0,
  NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL);
INSERT INTO PG派工单 (ID, 编号, 管理处, 报修时间, 派工日期, 是否销单, 撤消时间) VALUES
 (6, '00000106', '01', '2026-03-17 08:00:00', '2026-03-17 08:10:00', 0, '2026-03-17 09:00:00'),
 (7, '00000107', '01', '2026-03-17 08:00:00', '2026-03-17 08:10:00', 1, NULL),
 (8, '00000108', '01', '2026-03-17 08:00:00', NULL, 0, NULL),
 (9, '00000109', '03', '2026-03-17 08:00:00', '2026-03-17 08:10:00', 0, NULL),
 (10, '00000110', '01', '2026-03-18 08:00:00', '2026-03-19 08:10:00', 0, NULL);
)sql";

class ClosingWindow : public testsupport::WindowTest {
protected:
    ClosingWindow()
        : WindowTest(receptiontest::demoFiles({"010_staff.sql", "030_offices.sql"}) + QString::fromUtf8(kScope) +
                     QString::fromUtf8(kOrders)) {}

    void SetUp() override {
        login({"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"});
        WindowTest::SetUp();
    }

    frm报修销单* openWindow() {
        w = open<frm报修销单>();
        return w;
    }
    platform::FlexGrid* list() { return grid(w, "MSFlexGrid1"); }
    QString text(const char* name) { return child<QLineEdit>(w, name)->text(); }
    QStringList numbers() {
        QStringList n;
        for (int r = 1; r < list()->rows(); ++r)
            n << list()->textMatrix(r, repair::kClosingColNumber);
        return n;
    }
    // Opens the order of list row `row` as a user does: a click, then a double click.
    void openRow(int row) { testsupport::doubleClickCell(list(), row, 1); }
    // Chooses option `index` of a row of options ("Option7", 2 is "Option7(2)")
    // with a click on its circle: a stretched option takes clicks only on its
    // circle and caption, not in the middle of its width.
    void clickOption(const char* options, int index) {
        const QString name = QStringLiteral("%1(%2)").arg(QString::fromUtf8(options)).arg(index);
        testsupport::click(w, name.toUtf8().constData());
    }

    frm报修销单* w = nullptr;
};

}  // namespace closingtest
