#pragma once
// The plan window's tests: department D1 (the user's own) with two pumps in
// service (0102 scrapped this year), a motor that belongs to 0101, a pump
// scrapped last year and a cabinet of an unknown category; D2 with its own
// pump; D3 with a pump scrapped two years ago. D1's route has step 1 at
// D2's post P9. The clock stands at 2026-03-18.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "equipment/plans/plan_window.h"
#include "support/window_test.h"

namespace plans_test {

inline const QString kPlanFixture = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '工程部'), ('D2', '管理处'), ('D3', '财务部');"
    "INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES ('01', '机电', NULL, 0), ('0101 ', '水泵', '01', 1),"
    " ('99', '孤儿', '98', 1);"
    "INSERT INTO 设备 (编号, 名称, 类型, 所属设备编号, 部门编号, 报废日期) VALUES"
    " ('0101', '冷却水泵', '0101', NULL, 'D1', NULL),"
    " ('0102', '冷冻水泵', '0101', NULL, 'D1', '2026-02-01 00:00:00'),"
    " ('0101-M', '电机', '0101', '0101', 'D1', NULL),"
    " ('0103', '旧水泵', '0101', NULL, 'D1', '2025-06-30 00:00:00'),"
    " ('0201', '配电柜', '77', NULL, 'D1', NULL),"
    " ('0301', '消防泵', '01', NULL, 'D2', NULL),"
    " ('0401', '旧泵', '01', NULL, 'D3', '2024-01-01 00:00:00');"
    "INSERT INTO 设备养护计划审批流程 (计划部门, 环节号, 部门, 岗位) VALUES ('D1', 1, 'D2', 'P9');");

inline const QStringList kLogin = {"1001", "张伟", "D1", "工程部", "P1", "工程员"};
inline const QString kDepartment = QStringLiteral("D1 工程部");

// A plan header: number, period, kind (1 yearly) and status columns.
inline QString PlanRow(const QString& number, const QString& period, int yearly, const QString& submitted = "NULL",
                       const QString& decided = "NULL", const QString& passed = "NULL",
                       const QString& budget = "NULL") {
    return QStringLiteral(
               "INSERT INTO 设备年度维护计划 (计划编号, 部门, 年月, 预算, Serial_number, 年度, 提交日期,"
               " 审批日期, 通过) VALUES ('%1', 'D1', '%2', %3, %4, %5, %6, %7, %8);")
        .arg(number, period, budget, number.right(6).toInt() ? QString::number(number.right(6).toInt()) : "1")
        .arg(yearly)
        .arg(submitted, decided, passed);
}

inline QString LineRow(const QString& number, const QString& code, const QString& month, const QString& content,
                       const QString& cost) {
    return QStringLiteral(
               "INSERT INTO 设备年度养护计划详细 (计划编号, 设备编号, 月份, 内容, 费用) VALUES"
               " ('%1', '%2', '%3', %4, %5);")
        .arg(number, code, month, content, cost);
}

class PlanWindowTest : public testsupport::WindowTest {
protected:
    explicit PlanWindowTest(const QString& rows = QString()) : WindowTest(kPlanFixture + rows) {}
    void SetUp() override {
        login(kLogin);
        WindowTest::SetUp();
    }

    equipment::frm设备设施保养计划* openPlans() {
        w = open<equipment::frm设备设施保养计划>();
        return w;
    }
    // Opens the window, picks the kind (and month) and the year, then the department.
    void query(bool yearly, const QString& year = QStringLiteral("2026"),
               const QString& month = QStringLiteral("3月")) {
        if (!w)
            openPlans();
        testsupport::click(w, yearly ? "Option1(0)" : "Option1(1)");
        if (!yearly)
            testsupport::choose(w, "Combo2", month);
        retype("Text1", year);
        if (child<QComboBox>(w, "Combo1")->currentIndex() < 0)
            testsupport::choose(w, "Combo1", kDepartment);
        else
            testsupport::click(w, "Command1(0)");
    }
    void retype(const char* name, const QString& value) {
        QWidget* box = child<QWidget>(w, name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        testsupport::typeText(box, value);
    }
    // Picks the equipment `key` ("E" + code) in the picker.
    void pick(const QString& key) {
        testsupport::click(w, "Text4");
        testsupport::click(w, "Command10");
        testsupport::clickNode(w, "TreeView1", key);
    }
    QString label(const char* name) const { return child<QLabel>(w, name)->text(); }
    QString text(const char* name) const {
        QWidget* box = child<QWidget>(w, name);
        if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
            return multi->toPlainText();
        if (auto* combo = qobject_cast<QComboBox*>(box))
            return combo->currentText();
        return static_cast<QLineEdit*>(box)->text();
    }
    bool enabled(const char* name) const { return child<QWidget>(w, name)->isEnabled(); }
    platform::FlexGrid* lines() const { return grid(w, "MSFlexGrid1"); }
    // The data cells of the number and equipment columns whose text is wider
    // than their column, as "row,col: text".
    QStringList cutNumbersAndNames() const {
        QStringList out;
        for (int r = lines()->fixedRows(); r < lines()->rows(); ++r)
            for (int c = 0; c <= 1; ++c)
                if (lines()->twipsToShow(lines()->textMatrix(r, c)) > lines()->colWidth(c))
                    out << QStringLiteral("%1,%2: %3").arg(r).arg(c).arg(lines()->textMatrix(r, c));
        return out;
    }
    platform::FlexGrid* planList() const { return grid(w, "MSFlexGrid3"); }

    equipment::frm设备设施保养计划* w = nullptr;
};

}  // namespace plans_test
