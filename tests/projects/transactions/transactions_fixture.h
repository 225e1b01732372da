#pragma once
// The offices, posts, contract types and confirmed projects the tests of
// 工程项目事务处理 start from. The user 1001 holds post P1 of department D1,
// which runs office 01; P-1 is undecided with two sheets, P-2 an emergency
// repair, P-3 has the signed contract HT-00000041 with three plan rows and
// payments on them, P-4 lies in office 02; P-5 is not confirmed and P-6 not
// approved. The window is driven by its controls' names.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "platform/app_paths.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "projects/transactions/transactions_labels.h"
#include "projects/transactions/transactions_window.h"
#include "support/window_test.h"

namespace testsupport {

inline const QString kTransactionFixture = QStringLiteral(R"sql(
INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号) VALUES ('01', '翠湖 花园', 'D1'), ('02', '碧水湾', 'D2');
INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 显示协调位置) VALUES ('D1', '工程部', 2), ('D2', '财务部', 1);
INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('P1', '工程员', 'D1');
INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('1001', 'P1', 1);
INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别, 字) VALUES ('T1', '施工合同', '付款合同', NULL),
  ('T2', '维修合同', '付款合同', ' WX '), ('T9', '租赁合同', '收款合同', 'ZL');
INSERT INTO 零星工程资金与科目关系设置 (对应部门, 工程类别, 资金渠道, 对应科目, 对应科目名称) VALUES
  ('D1', '土建', '业主自筹', '660207', '公共设施维修');
INSERT INTO 零星工程立项记录 (ID, 立项编号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 急修项目, 申报日期,
  审批日期, 审批通过, 确认日期, 确认, 进度, 签合同, 施工合同编号, 施工单位, 对应科目, 开户银行, 银行账号) VALUES
  (1, 'P-1', '甲工程', '1栋', '土建', '01', 'D1', NULL, '2026-01-05 00:00:00', '2026-01-10 00:00:00', 1,
   '2026-02-10 00:00:00', 1, '出资方已确认', NULL, NULL, NULL, NULL, NULL, NULL),
  (2, 'P-2', '乙工程', '2栋', '土建', '01', 'D1', '漏水', '2026-01-06 00:00:00', '2026-01-10 00:00:00', 1,
   '2026-02-20 00:00:00', 1, '出资方已确认', NULL, NULL, NULL, NULL, NULL, NULL),
  (3, 'P-3', '丙工程', '3栋', '土建', '01', 'D1', NULL, '2026-01-07 00:00:00', '2026-01-10 00:00:00', 1,
   '2026-02-15 00:00:00', 1, '施工队伍确定，合同签署', 1, 'HT-00000041', '宏达建筑', '660207 公共设施维修',
   '工商银行', '6222'),
  (4, 'P-4', '丁工程', NULL, '土建', '02', 'D2', NULL, '2026-01-08 00:00:00', '2026-01-10 00:00:00', 1,
   '2026-02-18 00:00:00', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (5, 'P-5', '未确认', NULL, '土建', '01', 'D1', NULL, '2026-01-09 00:00:00', '2026-01-10 00:00:00', 1,
   '2026-02-19 00:00:00', 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (6, 'P-6', '未批准', NULL, '土建', '01', 'D1', NULL, '2026-01-09 00:00:00', '2026-01-10 00:00:00', 0,
   '2026-02-19 00:00:00', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO 零星工程确认单 (编号, 工程编号, 出资方, 预算) VALUES ('S-1', 'P-1', '业委会', 100), ('S-1b', 'P-1', NULL, NULL),
  ('S-2', 'P-2', NULL, 500), ('S-3', 'P-3', NULL, 1600);
INSERT INTO 零星工程资金 (确认单编号, 资金, 按比例, 比例, 金额, 对应科目, 科目名称) VALUES
  ('S-1', '业主自筹', 1, 60, 60, NULL, NULL), ('S-1', '专项资金', 0, NULL, 40, '6602', '维修费'),
  ('S-1b', '业主自筹', 0, NULL, 25, NULL, NULL);
INSERT INTO 合同信息 (合同编号, 对方单位, 合同类型, 合同名称, 对应部门, 合同金额, 流水号) VALUES
  ('HT-00000041', '宏达建筑', 'T1', '丙工程施工合同', 'D1', 1600, 41);
INSERT INTO 合同付款计划表 (ID, 合同编号, 付款日期, 付款条件, 付款金额, 余额) VALUES
  (11, 'HT-00000041', '2026-03-01 00:00:00', '开工', 600, 600),
  (12, 'HT-00000041', '2026-03-18 00:00:00', NULL, 700, 700),
  (13, 'HT-00000041', '2026-04-01 00:00:00', '验收', 300, 300);
INSERT INTO 合同付款记录 (合同付款计划ID, 付款日期, 付款金额, 凭证编号, 作废) VALUES
  (11, '2026-03-02 00:00:00', 200, 'GC-000040', 1), (13, '2026-03-03 00:00:00', 300, 'GC-000041', 0);
)sql");

inline const QString kSpecialPermission = QStringLiteral(
    "INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('工程事务处理', 'D1', 'P1');");

// The window's controls by name, used as its user does.
struct TransactionControls {
    static QString labelName(projects::TransactionLabel index) { return app::LabelName(int(index)); }
    static QString labelText(QWidget* w, projects::TransactionLabel index) {
        auto* l = child<QLabel>(w, labelName(index).toUtf8().constData());
        return l ? l->text() : QStringLiteral("<missing>");
    }
    static void clickLabel(QWidget* w, projects::TransactionLabel index) {
        click(w, labelName(index).toUtf8().constData());
        QApplication::processEvents();
    }
    static QString text(QWidget* w, const char* box) {
        auto* b = child<QLineEdit>(w, box);
        return b ? b->text() : QStringLiteral("<missing>");
    }
    // The box's text replaced by `text`, typed.
    static void retype(QWidget* w, const char* box, const QString& text) {
        auto* b = child<QLineEdit>(w, box);
        if (!b)
            return;
        b->setFocus();
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Delete);
        typeText(b, text);
    }
    // The list row of the project `number`; 0 when none.
    static int rowOf(QWidget* w, const QString& number) {
        auto* g = child<platform::FlexGrid>(w, "MSFlexGrid1");
        for (int r = 1; r < g->rows(); ++r)
            if (g->textMatrix(r, 2) == number)
                return r;
        return 0;
    }
    // 退出, and the window gone.
    static void exitWindow(QWidget* w) {
        clickLabel(w, projects::transactions_labels::kExit);
        settle();
    }
    // Opens the project from its 事务处理 cell.
    static void openProject(QWidget* w, const QString& number) {
        const int row = rowOf(w, number);
        ASSERT_GT(row, 0) << number.toStdString();
        click(w, "MSFlexGrid1", row, 10);
        QApplication::processEvents();
    }
};

// How a row of a table of work left unsaved is played: the question
// answered, or no question expected.
enum class Leave { Yes, No, Cancel, NothingTyped, RightAfterSave };
inline const char* LeaveName(Leave how) {
    static const char* const names[] = {"Yes", "No", "Cancel", "NothingTyped", "RightAfterSave"};
    return names[int(how)];
}
inline bool Asked(Leave how) { return how == Leave::Yes || how == Leave::No || how == Leave::Cancel; }
inline platform::MsgAnswer AnswerOf(Leave how) {
    return how == Leave::Yes  ? platform::MsgAnswer::Yes
           : how == Leave::No ? platform::MsgAnswer::No
                              : platform::MsgAnswer::Cancel;
}
inline const auto kEveryLeave = ::testing::Values(Leave::Yes, Leave::No, Leave::Cancel, Leave::NothingTyped,
                                                  Leave::RightAfterSave);

class TransactionWindow : public WindowTest, protected TransactionControls {
protected:
    explicit TransactionWindow(const QString& extra = QString()) : WindowTest(kTransactionFixture + extra) {}
    void SetUp() override {
        platform::AppPaths::setProgramFolder(programFolder.path());
        platform::AppPaths::setWorkFolder(programFolder.path());
        login({"1001", "张伟", "D1", "工程部", "P1", "工程员"});
        WindowTest::SetUp();
        main->resize(1900, 1000);
    }
    void TearDown() override {
        WindowTest::TearDown();
        platform::AppPaths::setProgramFolder(QString());
        platform::AppPaths::setWorkFolder(QString());
    }
    projects::frm工程项目事务处理* openWindow() {
        w = open<projects::frm工程项目事务处理>();
        return w;
    }
    // The new plan row shown gets 2026-03-20 from the calendar and the
    // condition 中期进度款 and `amount`, each put in by Enter.
    void typePlanRow(const QString& amount) {
        click(w, "Command1(6)");
        clickDay(w, "MonthView3", QDate(2026, 3, 20));
        retype(w, "Text3", QStringLiteral("中期进度款"));
        QTest::keyClick(w->findChild<QWidget*>(QStringLiteral("Text3")), Qt::Key_Return);
        retype(w, "Text3", amount);
        QTest::keyClick(w->findChild<QWidget*>(QStringLiteral("Text3")), Qt::Key_Return);
    }

    QTemporaryDir programFolder;
    projects::frm工程项目事务处理* w = nullptr;
};

}  // namespace testsupport
