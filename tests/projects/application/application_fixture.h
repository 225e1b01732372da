#pragma once
// The offices, posts and projects the tests of 工程项目立项申请 start from,
// and the window-test fixture that logs in as 1001 of post P1 and uses the
// window's controls by their names.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "projects/application/application_window.h"
#include "projects/application/entry_sheet.h"
#include "projects/project_frame.h"
#include "support/window_test.h"

namespace testsupport {

// 1001 holds posts P1 (department D1) and P2 (D2) and has left P3 (D3).
// Office 01's name holds a blank; 05 of D1 has ended; 03 belongs to the left
// post's department, 04 to nobody's.
inline const QString kOffices = QStringLiteral(
    "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('P1', '工程员', 'D1'), ('P2', '主管', 'D2'),"
    " ('P3', '旧岗', 'D3');"
    "INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES ('1001', 'P1', NULL), ('1001', 'P2', NULL),"
    " ('1001', 'P3', '2025-12-31 00:00:00'), ('1002', 'P3', NULL);"
    "INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号, 终止日期) VALUES ('02', '碧水湾', 'D2', NULL),"
    " ('01', '翠湖 花园', 'D1', NULL), ('03', '南山', 'D3', NULL), ('04', '北岸', 'D9', NULL),"
    " ('05', '旧城', 'D1', '2025-01-01 00:00:00');");

// Office 01's projects in every state; a voided one, an undecided decision
// and another office's project appear nowhere.
inline const QString kProjects = QStringLiteral(
    "INSERT INTO 零星工程立项记录 (ID, 立项编号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 急修项目, 工程期限,"
    " 申报日期, 提交审批日期, 审批日期, 审批通过, 结算日期, 结算金额, 作废日期, 进度, 备注) VALUES"
    " (1, 'LX-01(2026)-00000001', '屋顶''防水;改造', '1栋', '土建', '01', 'D1', '电梯 消防', '30天',"
    "  '2026-03-01 00:00:00', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
    " (2, 'LX-01(2026)-00000002', '换水泵', NULL, '设备', '01', 'D1', NULL, NULL, '2026-03-02 00:00:00',"
    "  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
    " (3, 'LX-01(2026)-00000003', '作废的', NULL, '土建', '01', 'D1', NULL, NULL, '2026-03-02 00:00:00',"
    "  NULL, NULL, NULL, NULL, NULL, '2026-03-05 00:00:00', NULL, NULL),"
    " (4, 'LX-01(2026)-00000004', '审批一', NULL, '土建', '01', 'D1', NULL, NULL, '2026-02-01 00:00:00',"
    "  '2026-02-02 10:00:00', NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
    " (5, 'LX-01(2026)-00000005', '审批二', NULL, '土建', '01', 'D1', NULL, NULL, '2026-02-03 00:00:00',"
    "  '2026-02-04 10:00:00', NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
    " (6, 'LX-01(2026)-00000006', '未批', NULL, '设备', '01', 'D1', NULL, NULL, '2026-01-05 00:00:00',"
    "  '2026-01-06 00:00:00', '2026-01-09 15:30:00', 0, NULL, NULL, NULL, NULL, NULL),"
    " (7, 'LX-01(2026)-00000007', '在建有预算', NULL, '土建', '01', 'D1', NULL, NULL, '2026-01-01 00:00:00',"
    "  '2026-01-02 00:00:00', '2026-01-08 00:00:00', 1, NULL, NULL, NULL, '出资方已确认', NULL),"
    " (8, 'LX-01(2026)-00000008', '在建无预算', NULL, '设备', '01', 'D1', NULL, NULL, '2026-01-01 00:00:00',"
    "  '2026-01-02 00:00:00', '2026-01-08 00:00:00', 1, NULL, NULL, NULL, NULL, NULL),"
    " (9, 'LX-01(2026)-00000009', '待定', NULL, '土建', '01', 'D1', NULL, NULL, '2026-01-01 00:00:00',"
    "  '2026-01-02 00:00:00', '2026-01-08 00:00:00', NULL, NULL, NULL, NULL, NULL, NULL),"
    " (10, 'LX-01(2025)-00000010', '已结算', NULL, '土建', '01', 'D1', NULL, NULL, '2025-01-01 00:00:00',"
    "  '2025-01-02 00:00:00', '2025-01-08 00:00:00', 1, '2025-06-01 00:00:00', 880.5, NULL, NULL, '按时完成'),"
    " (11, 'LX-02(2026)-00000011', '别处的', NULL, '土建', '02', 'D2', NULL, NULL, '2026-03-01 00:00:00',"
    "  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
    "INSERT INTO 零星工程确认单 (工程编号, 预算) VALUES ('LX-01(2026)-00000007', 1000),"
    " ('LX-01(2026)-00000007', 234.5), ('LX-01(2025)-00000010', 900);");

class ApplicationRegister : public WindowTest {
protected:
    explicit ApplicationRegister(const QString& extra = QString()) : WindowTest(kOffices + kProjects + extra) {}
    void SetUp() override {
        login({"1001", "张伟", "D1", "工程部", "P1", "工程员"});
        WindowTest::SetUp();
    }
    using Label = projects::ApplicationLabel;

    // The label Label1(n) of that role, wherever it lies in the window.
    static QLabel* label(QWidget* w, Label role) {
        return child<QLabel>(w, app::LabelName(int(role)).toUtf8().constData());
    }
    static void clickLabel(QWidget* w, Label role) {
        testsupport::click(w, app::LabelName(int(role)).toUtf8().constData());
        QApplication::processEvents();
    }
    // Box Text1(i) of the entry sheet.
    static QLineEdit* box(QWidget* w, int i) {
        return child<QLineEdit>(w, QStringLiteral("Text1(%1)").arg(i).toUtf8().constData());
    }
    // Clicks the item `text` of the sheet's pop-up list `list`, opened with its button `button`.
    static void pick(QWidget* w, const char* button, const char* list, const QString& text) {
        testsupport::click(w, button);
        testsupport::clickItem(w, list, text);
    }
    // The office chosen again from the office pop-up: the register is read anew.
    static void chooseOffice(QWidget* w, const QString& office) { pick(w, "Command1(5)", "List4", office); }
    static QStringList counts(QWidget* w) {
        QStringList out;
        for (Label count : {Label::NewCount, Label::UnderApprovalCount, Label::InProgressCount, Label::CompletedCount,
                            Label::NotApprovedCount})
            out << label(w, count)->text();
        return out;
    }
};

}  // namespace testsupport
