/*
 * Seeds a database with departments, equipment, items and inspection records, and gives the
 * viewer's tests a base class that opens the window on it. SetUp logs in, lets WindowTest prepare
 * itself and then points the work folder at a temporary directory; TearDown undoes this in the
 * reverse order. openViewer() keeps the window in w, and the tree, grid and query helpers look
 * their controls up through w, so a test must open the viewer before it uses them.
 */
#pragma once
// The inspection viewer's tests. Departments: D1 工程部 (the user's) with D3
// 维修组 under it, D2 保安部, D6 仓库 without hierarchy rows, D4 ended with
// D5 under it. Categories 01 机电 > 0101 水泵, 02 消防. Equipment: P1 水泵
// (D1, 泵房), P2 风机 (D1, no place), P0 旧泵 (D1, to be scrapped next
// year), P3 门禁 (D3), Q 岗亭灯 (D2). The clock stands at 2026-03-18
// 10:20:30, so the period opens as 03-17 to 03-18.
#include <QBuffer>
#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include "db/query.h"
#include "equipment/monitoring/inspection_window.h"
#include "platform/app_paths.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "support/tree_dump.h"
#include "support/window_test.h"

namespace equipment_test {

// Records 17 and 19 lie just outside the opening period, at 03-16 23:59:59 and 03-19 00:00:00, so
// a bound that is off by one second or takes in the next midnight lists one of them. D3 has two
// hierarchy rows: the one of 2021 puts it under D1 and must win over the one of 2019 under D2.
inline const QString kViewerFixture = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 终止日期, 显示协调位置) VALUES"
    " ('D1', '工程部', NULL, 2), ('D2', '保安部', NULL, 1), ('D3', '维修组', NULL, NULL),"
    " ('D4', '旧部门', '2025-01-01 00:00:00', 3), ('D5', '旧小组', NULL, 4), ('D6', '仓库', NULL, 5);"
    "INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('D1', NULL, '2020-01-01 00:00:00'),"
    " ('D2', NULL, '2020-01-01 00:00:00'), ('D3', 'D2', '2019-01-01 00:00:00'), ('D3', 'D1', '2021-01-01 00:00:00'),"
    " ('D4', NULL, '2020-01-01 00:00:00'), ('D5', 'D4', '2020-01-01 00:00:00');"
    "INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES ('01', '机电', NULL, 0), ('0101', '水泵', '01', 1),"
    " ('02', '消防', NULL, 0);"
    "INSERT INTO 设备 (编号, 名称, 类型, 部门编号, 报废日期, 安放地点) VALUES"
    " ('P1', '水泵', '0101', 'D1', NULL, '泵房'), ('P2', '风机', '01', 'D1', NULL, NULL),"
    " ('P0', '旧泵', '0101', 'D1', '2027-01-01 00:00:00', '泵房'), ('P3', '门禁', '02', 'D3', NULL, '大门'),"
    " ('Q', '岗亭灯', '02', 'D2', NULL, '岗亭');"
    "INSERT INTO 设备监控项目 (ID, 设备编号, 监控项目, 标准值, 说明, 数据类型) VALUES"
    " (1, 'P1', '压力', '5-10', 'MPa', 'Numeric'), (2, 'P1', '指示灯', '亮', NULL, 'Boolean'),"
    " (3, 'P1', '声音', '正常', NULL, 'String'), (4, 'P2', '转速', '>=0.2', '额定' || char(13) || char(10) || '转速',"
    " 'Numeric'), (5, 'P3', '状态', '关', NULL, NULL), (6, 'Q', '亮度', '>5', NULL, 'Numeric'),"
    " (7, 'P0', '外观', '完好', NULL, 'String');"
    "INSERT INTO 检查记录 (ID, 分类标识, 管理处, 对象, 内容编号, 检查情况, 检查人, 检查时间, 派工单编号) VALUES"
    " (11, '设备巡检', 'D1', '压力', 'P1', '12', '张三', '2026-03-17 08:00:00', NULL),"
    " (12, '设备巡检', 'D1', '指示灯', 'P1', 'false', '李四', '2026-03-17 08:05:00', NULL),"
    " (13, '设备巡检', 'D1', '声音', 'P1', '无异响' || char(13) || char(10) || '平稳', '张三', '2026-03-17 08:10:00', NULL),"
    " (14, '设备巡检', 'D1', '转速', 'P2', '0.1', '李四', '2026-03-18 09:00:00', NULL),"
    " (15, '设备巡检', 'D1', '压力', 'P1', '7', '李四', '2026-03-18 07:00:00', NULL),"
    " (16, '设备巡检', 'D3', '状态', 'P3', '开', '王五', '2026-03-18 09:30:00', NULL),"
    " (17, '设备巡检', 'D1', '压力', 'P1', '3', '张三', '2026-03-16 23:59:59', NULL),"
    " (18, '设备巡检', 'D2', '亮度', 'Q', '3', '赵六', '2026-03-18 10:00:00', NULL),"
    " (19, '设备巡检', 'D1', '压力', 'P1', '2', '张三', '2026-03-19 00:00:00', NULL);");

// The third and fifth entries must match the department and post codes in grantAllDepartments().
// P1 is a post here, not the pump with the same code.
inline const QStringList kViewerLogin = {"1001", "张伟", "D1", "工程部", "P1", "工程员"};

// A small picture's JPEG bytes, `width` wide.
inline QByteArray Jpeg(int width, QRgb colour = qRgb(200, 30, 30)) {
    // The height is half the width in whole numbers, so `width` must be at least 2: a width of 1
    // gives height 0, a null image and no bytes.
    QImage image(width, width / 2, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named because a buffer has no file suffix to take it from.
    image.save(&buffer, "JPG");
    return bytes;
}

class ViewerTest : public testsupport::WindowTest {
protected:
    explicit ViewerTest(const QString& fixture = kViewerFixture) : WindowTest(fixture) {}
    void SetUp() override {
        login(kViewerLogin);
        WindowTest::SetUp();
        // A failed assertion here makes gtest skip the test body, so no test runs without its work
        // folder.
        ASSERT_TRUE(work.isValid());
        platform::AppPaths::setWorkFolder(work.path());
    }
    void TearDown() override {
        WindowTest::TearDown();
        // The setting is shared by the whole process and would otherwise still name a folder that
        // is deleted with this fixture.
        platform::AppPaths::setWorkFolder(QString());
    }

    // Call this before openViewer(), as the tests do. A failed ASSERT_TRUE leaves only this
    // helper; the calling test goes on.
    static void grantAllDepartments() {
        ASSERT_TRUE(
            db::execute(QStringLiteral("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES (?, ?, ?)"),
                        {QStringLiteral("设备台账"), QStringLiteral("D1"), QStringLiteral("P1")}));
    }

    equipment::frm设备巡检记录查看* openViewer() {
        w = open<equipment::frm设备巡检记录查看>();
        return w;
    }
    platform::KeyedTree* departments() const { return child<platform::KeyedTree>(w, "TreeView1"); }
    platform::KeyedTree* equipmentTree() const { return child<platform::KeyedTree>(w, "TreeView2"); }
    platform::FlexGrid* full() const { return grid(w, "MSFlexGrid1"); }
    platform::FlexGrid* abnormal() const { return grid(w, "MSFlexGrid2"); }
    void tickDepartment(const QString& code, bool on = true) const {
        // Department keys are '$' and the code, so D1 is "$D1". The equipment tree uses T for a
        // category and S for a piece, as in "T0101" and "SP1".
        testsupport::tickNode(departments(), QLatin1Char('$') + code, on);
    }
    void setPeriod(const QDate& from, const QDate& to) const {
        child<QDateEdit>(w, "DTPicker1")->setDate(from);
        child<QDateEdit>(w, "DTPicker2")->setDate(to);
    }
    // Opens the condition panel, ticks D1 and runs the query.
    void query() {
        // Command4 toggles the panel, so query() must start with the panel hidden; with it open,
        // this click would close it.
        testsupport::click(w, "Command4");
        tickDepartment(QStringLiteral("D1"));
        testsupport::click(w, "Command10");
    }
    // Scrolls the grid sideways until `col` shows, as the user does.
    static void showCol(platform::FlexGrid* g, int col) {
        QScrollBar* bar = g->horizontalScrollBar();
        // Tries each scroll position from the left and stops at the first that shows the middle of
        // the cell in the first row below the headers. If none does, the bar stays at its maximum
        // and no failure is reported.
        for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
            bar->setValue(value);
            QApplication::processEvents();
            const QRect cell = g->cellRect(g->fixedRows(), col);
            // The viewport's geometry is in the grid's coordinates, the same ones cellRect()
            // answers in.
            if (!cell.isEmpty() && g->viewport()->geometry().contains(cell.center()))
                return;
        }
    }
    // The ticked keys of a tree, in order.
    static QStringList ticked(const platform::KeyedTree* tree) {
        QStringList keys;
        for (const QString& key : tree->keys())
            if (tree->isChecked(key))
                keys << key;
        return keys;
    }
    // "key<parent" for each node, in order of adding.
    static QStringList shape(const platform::KeyedTree* tree) {
        // A root has an empty parent, which leaves "$D1<"; a child reads "$D3<$D1".
        QStringList nodes;
        for (const QString& key : tree->keys())
            nodes << key + QLatin1Char('<') + tree->parentKey(key);
        return nodes;
    }

    QTemporaryDir work;
    equipment::frm设备巡检记录查看* w = nullptr;
};

}  // namespace equipment_test
