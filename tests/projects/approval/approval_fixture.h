#pragma once
// The approvers, posts and delegations the tests of 工程立项审批 start from,
// the window-test fixture that logs in as 1001 张伟, and the window's
// controls used by their names.
#include <QApplication>
#include <QLabel>
#include <QString>

#include "projects/approval/approval_sheet.h"
#include "projects/approval/approval_window.h"
#include "projects/project_frame.h"
#include "support/window_test.h"

namespace testsupport {

// 1001 张伟 holds P1 and has left P6; 1003 is another 张伟 on P3. P5 has two
// holders (1004 is the lower number), P4 none. Today (2026-03-18) P2
// delegates approval to P1; P5's delegation ended today, P4's starts
// tomorrow, and P3 delegates another kind.
inline const QString kApprovers = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '工程部'), ('D2', '物业部'), ('D3', '财务部'),"
    " ('D4', '行政部');"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张伟'), ('1002', '李强'), ('1003', '张伟'), ('1004', '王芳'),"
    " ('1005', '赵六'), ('1006', '钱七');"
    "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('P1', '工程员', 'D1'), ('P2', '主管', 'D2'),"
    " ('P3', '经理', 'D3'), ('P4', '空岗', 'D4'), ('P5', '总监', 'D1'), ('P6', '旧岗', 'D1');"
    "INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES ('1001', 'P1', NULL), ('1002', 'P2', NULL),"
    " ('1003', 'P3', NULL), ('1005', 'P5', NULL), ('1004', 'P5', NULL), ('1001', 'P6', '2026-01-31 00:00:00'),"
    " ('1006', 'P6', NULL);"
    "INSERT INTO 权限委托设置 (岗位, 受委托岗位, 委托类型, 委托开始日期, 委托结束日期) VALUES"
    " ('P2', 'P1', '工程立项审批', '2026-03-01 00:00:00', '2026-03-20 00:00:00'),"
    " ('P5', 'P1', '工程立项审批', '2026-03-01 00:00:00', '2026-03-18 00:00:00'),"
    " ('P4', 'P1', '工程立项审批', '2026-03-19 00:00:00', '2026-04-30 00:00:00'),"
    " ('P3', 'P1', '工程立项申请', '2026-03-01 00:00:00', '2026-04-30 00:00:00');"
    "INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号, 终止日期) VALUES ('01', '翠湖花园', 'D1', NULL),"
    " ('02', '碧水湾', 'D2', '2025-01-01 00:00:00');"
    "INSERT INTO 零星工程项目类别 (类别, 字, 平行) VALUES ('顺序', 'SX', 0), ('并行', 'BX', 1);");

// A submitted project `number` of `category` and office `office`.
inline QString SubmittedProject(const char* number, const char* name, const char* category, const char* office) {
    return QStringLiteral(
               "INSERT INTO 零星工程立项记录 (立项编号, 工程名称, 工程类别, 对应管理处, 对应部门, 工程地址, 急修项目,"
               " 工程期限, 申报日期, 提交审批日期) VALUES ('%1', '%2', '%3', '%4', 'D1', '%2地址', NULL,"
               " '10天', '2026-03-01 00:00:00', '2026-03-02 09:00:00');")
        .arg(QString::fromUtf8(number), QString::fromUtf8(name), QString::fromUtf8(category),
             QString::fromUtf8(office));
}

// The label Label1(n) of that role, wherever it lies in the window.
inline QLabel* label(QWidget* w, projects::ApprovalLabel role) {
    return child<QLabel>(w, app::LabelName(int(role)).toUtf8().constData());
}
inline void clickLabel(QWidget* w, projects::ApprovalLabel role) {
    click(w, app::LabelName(int(role)).toUtf8().constData());
    QApplication::processEvents();
}
// The row of `grid` whose column `col` holds `text`; 0 when none does.
inline int rowWith(const platform::FlexGrid* grid, int col, const QString& text) {
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->textMatrix(r, col) == text)
            return r;
    return 0;
}

// Opens the record `id` of the pending list on the sheet as the user does:
// scrolled to its row, a click on its 审批.
inline void openPendingRecord(QWidget* w, qint64 id) {
    platform::FlexGrid* list = child<platform::FlexGrid>(w, "MSFlexGrid1");
    const int r = rowWith(list, 10, QString::number(id));
    ASSERT_GT(r, 0) << "record " << id << " is not pending";
    list->setTopRow(r);
    click(w, "MSFlexGrid1", r, 9);
    ASSERT_TRUE(child<QWidget>(w, "Picture3")->isVisible());
}

class ApprovalWindowTest : public WindowTest {
protected:
    explicit ApprovalWindowTest(const QString& extra = QString()) : WindowTest(kApprovers + extra) {}
    void SetUp() override {
        login({"1001", "张伟", "D1", "工程部", "P1", "工程员"});
        WindowTest::SetUp();
    }
};

}  // namespace testsupport
