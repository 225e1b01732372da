#pragma once
// The operation windows' tests: department D1 (the user's) with the pump E01
// and its motor E01-M, a fan E02 scrapped this year, a pump E03 scrapped last
// year and a compressor E04 without slots; D2's pump F01. The clock stands
// at 2026-03-18 10:20:30 unless a test moves it.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "platform/day_cells.h"
#include "support/window_test.h"

namespace operation_test {

inline const QString kFixture = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '工程部'), ('D2', '管理处');"
    "INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES ('01', '机电', NULL, 0), ('0101', '水泵', '01', 1);"
    "INSERT INTO 设备 (编号, 名称, 类型, 所属设备编号, 部门编号, 报废日期) VALUES"
    " ('E01', '水泵', '0101', NULL, 'D1', NULL),"
    " ('E01-M', '电机', '0101', 'E01', 'D1', NULL),"
    " ('E02', '风机', '01', NULL, 'D1', '2026-02-01 00:00:00'),"
    " ('E03', '旧泵', '0101', NULL, 'D1', '2025-06-30 00:00:00'),"
    " ('E04', '空压机', '01', NULL, 'D1', NULL),"
    " ('F01', '消防泵', '0101', NULL, 'D2', NULL);");

inline const QStringList kLogin = {"1001", "张伟", "D1", "工程部", "P1", "工程员"};
inline const QString kDepartment = QStringLiteral("D1 工程部");

// A slot row with ID `id`; content NULL when given as "NULL".
inline QString SlotRow(int id, const QString& equipment, const QString& start, const QString& end,
                       const QString& content, const QString& control = QStringLiteral("每天开停")) {
    return QStringLiteral(
               "INSERT INTO 设备运行时段设置 (ID, 设备, 开始时间, 结束时间, 计划内容, 运行控制) VALUES"
               " (%1, '%2', '%3', '%4', %5, '%6');")
        .arg(id)
        .arg(equipment, start, end, content == "NULL" ? content : "'" + content + "'", control);
}

inline QString PlanRow(const QString& equipment, int month, int first, int last, int slot, int year = 2026) {
    return QStringLiteral(
               "INSERT INTO 设备运行计划 (设备, 年度, 月份, 开始日期, 结束日期, 时段ID) VALUES ('%1', %2, %3, %4, %5, %6);")
        .arg(equipment)
        .arg(year)
        .arg(month)
        .arg(first)
        .arg(last)
        .arg(slot);
}

class OperationWindowTest : public testsupport::WindowTest {
protected:
    explicit OperationWindowTest(const QString& rows = QString()) : WindowTest(kFixture + rows) {}
    void SetUp() override {
        login(kLogin);
        WindowTest::SetUp();
    }
    // Picks the equipment `key` ("E" + code) in the picker of `w`.
    static void pick(QWidget* w, const QString& key) {
        testsupport::click(w, "Text4");
        testsupport::click(w, "Command10");
        testsupport::clickNode(w, "TreeView1", key);
    }
    static void retype(QWidget* w, const char* name, const QString& value) {
        auto* box = child<QLineEdit>(w, name);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        testsupport::typeText(box, value);
    }
    static platform::DayCells* days(QWidget* w) { return child<platform::DayCells>(w, "Picture3"); }
    static QLabel* dayCell(QWidget* w, int index) {
        return child<QLabel>(w, QStringLiteral("Label2(%1)").arg(index).toUtf8().constData());
    }
    static void doubleClickDay(QWidget* w, int index) { QTest::mouseDClick(dayCell(w, index), Qt::LeftButton); }
    static void clickDay(QWidget* w, int index) { QTest::mouseClick(dayCell(w, index), Qt::LeftButton); }
    static bool enabled(QWidget* w, const char* name) { return child<QWidget>(w, name)->isEnabled(); }
    static QString text(QWidget* w, const char* name) { return testsupport::shownText(w, name); }
};

}  // namespace operation_test
