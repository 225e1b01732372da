#pragma once
// The approval tests' company: 工程部 (D1) and 管理处 (D2) own equipment in
// service, 财务部 (D3) only equipment scrapped last year. D1's posts: P1 主管
// (the head post, held by 张三), P2 技术员 (held by 李四 and 王五), P3 文员
// (its holder left last year) and P8, which ended; D2 has P9 经理 (赵六).
// The clock stands at 2026-03-18.
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>

#include "support/window_test.h"

namespace approval_test {

inline const QString kCompany = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 显示协调位置) VALUES ('D1', '工程部', 2), ('D2', '管理处', 1),"
    " ('D3', '财务部', 3);"
    "INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES ('01', '机电', NULL, 0);"
    "INSERT INTO 设备 (编号, 名称, 类型, 部门编号, 报废日期) VALUES"
    " ('E01', '冷却水泵', '01', 'D1', NULL), ('E02', '冷冻水泵', '01', 'D1', NULL),"
    " ('E20', '消防泵', '01', 'D2', '2026-02-01 00:00:00'), ('E30', '旧泵', '01', 'D3', '2025-06-30 00:00:00');"
    "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 部门主管, 起始日期, 终止日期) VALUES"
    " ('P2', '技术员', 'D1', 0, '2020-01-01 00:00:00', NULL),"
    " ('P1', '主管', 'D1', 1, '2020-01-01 00:00:00', NULL),"
    " ('P3', '文员', 'D1', 0, '2020-01-01 00:00:00', NULL),"
    " ('P8', '旧岗', 'D1', 0, '2020-01-01 00:00:00', '2026-01-01 00:00:00'),"
    " ('P9', '经理', 'D2', 1, '2020-01-01 00:00:00', NULL);"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('S1', '张三'), ('S2', '李四'), ('S3', '王五'), ('S4', '赵六'),"
    " ('S5', '钱七');"
    "INSERT INTO 岗位员工new (员工代号, 岗位代号, 入岗日期, 离岗日期) VALUES"
    " ('S1', 'P1', '2020-01-01 00:00:00', NULL), ('S2', 'P2', '2020-01-01 00:00:00', NULL),"
    " ('S3', 'P2', '2026-03-18 00:00:00', NULL), ('S5', 'P3', '2020-01-01 00:00:00', '2025-12-31 00:00:00'),"
    " ('S5', 'P1', '2026-04-01 00:00:00', NULL), ('S4', 'P8', '2020-01-01 00:00:00', NULL),"
    " ('S4', 'P9', '2020-01-01 00:00:00', NULL);");

// Route rows: planning department, step number, department, post.
inline QString RouteRows(const QStringList& rows) {
    QStringList values;
    for (const QString& row : rows) {
        const QStringList v = row.split(QLatin1Char('|'));
        values << QStringLiteral("('%1', %2, '%3', '%4')").arg(v[0], v[1], v[2], v[3]);
    }
    return QStringLiteral("INSERT INTO 设备养护计划审批流程 (计划部门, 环节号, 部门, 岗位) VALUES ") +
           values.join(QStringLiteral(", ")) + QLatin1Char(';');
}

inline QString StatusPanel(QWidget* w, int panel) {
    return testsupport::child<QLabel>(w, QStringLiteral("StatusBar1.Panel(%1)").arg(panel).toUtf8().constData())
        ->text();
}

}  // namespace approval_test
