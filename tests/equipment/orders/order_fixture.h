#pragma once
// The order window's tests: department D1 (the user's own) with a cooling
// pump, a fire pump whose name holds a blank and a pump scrapped last year;
// D2 with its own pump. The monthly plans of March 2026: D1's (submitted)
// with an unflagged line, a flagged line and a line whose equipment is
// unknown; D2's (never submitted) with one line. A yearly plan line of
// March is no monthly line. The clock stands at 2026-03-18.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "equipment/orders/order_window.h"
#include "platform/list_view.h"
#include "support/window_test.h"

namespace orders_test {

inline const QString kOrderFixture = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '工程部'), ('D2', '管理处');"
    "INSERT INTO 设备 (编号, 名称, 类型, 所属设备编号, 部门编号, 报废日期) VALUES"
    " ('E1', '冷却水泵', '01', NULL, 'D1', NULL),"
    " ('E2', '消防 水泵', '01', NULL, 'D1', '2026-02-01 00:00:00'),"
    " ('E3', '旧水泵', '01', NULL, 'D1', '2025-06-30 00:00:00'),"
    " ('F1', '生活水泵', '01', NULL, 'D2', NULL);"
    "INSERT INTO 设备年度维护计划 (计划编号, 部门, 年月, Serial_number, 年度, 提交日期) VALUES"
    " ('YHJHD1202603000001', 'D1', '2026年3月', 1, 0, '2026-03-01 09:00:00'),"
    " ('YHJHD2202603000002', 'D2', '2026年3月', 2, 0, NULL),"
    " ('YHJHD12026000003', 'D1', '2026', 3, 1, NULL);"
    "INSERT INTO 设备年度养护计划详细 (ID, 计划编号, 设备编号, 月份, 内容, 费用, 维保单) VALUES"
    " (11, 'YHJHD1202603000001', 'E1', '3月', '轴承加油', 100, 0),"
    " (12, 'YHJHD1202603000001', 'E2', '3月', '已有维保单', 50, 1),"
    " (13, 'YHJHD1202603000001', 'X9', '3月', '无此设备', 50, NULL),"
    " (14, 'YHJHD2202603000002', 'F1', '3月', '水泵检修' || char(13, 10) || '换盘根', 80, NULL),"
    " (15, 'YHJHD12026000003', 'E1', '3月', '年度计划', 10, NULL);");

inline const QStringList kLogin = {"1001", "张伟", "D1", "工程部", "P1", "工程员"};
inline const QString kDepartment = QStringLiteral("D1 工程部");

// An order row of D1 in March 2026 with its number's serial; the dates as SQL.
inline QString OrderRow(int serial, const QString& dispatched = "NULL", const QString& closed = "NULL",
                        const QString& voided = "NULL", const QString& line = "NULL", const QString& dept = "D1") {
    return QStringLiteral(
               "INSERT INTO 设备维保单 (维保单编号, Serial_number, 部门, 年月, 设备, 设备名称, 维保人, 维保内容,"
               " 维保ID, 派单人, 派单日期, 销单日期, 作废日期) VALUES ('WBD%1', %2, '%3', '2026年3月', 'E1',"
               " '冷却水泵', '维保%2', '内容%2', %4, %5, %6, %7, %8);")
        .arg(serial, 6, 10, QLatin1Char('0'))
        .arg(serial)
        .arg(dept, line, dispatched == "NULL" ? "NULL" : "'李四'", dispatched, closed, voided);
}

// Clicks row `row` of a list view as a user does.
inline void clickRow(QWidget* window, const char* name, int row) {
    auto* list = testsupport::child<platform::ListView>(window, name);
    ASSERT_TRUE(list && list->isVisible()) << name;
    ASSERT_LT(row, list->rowCount()) << name << " has no row " << row;
    list->scrollTo(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
}

inline QStringList listRows(const platform::ListView* list) {
    QStringList rows;
    for (int r = 0; r < list->rowCount(); ++r)
        rows << list->rowTexts(r).mid(0, 8).join(QLatin1Char('|'));
    return rows;
}

class OrderWindowTest : public testsupport::WindowTest {
protected:
    explicit OrderWindowTest(const QString& rows = QString()) : WindowTest(kOrderFixture + rows) {}
    void SetUp() override {
        login(kLogin);
        WindowTest::SetUp();
    }

    equipment::frm养护单管理* openOrders(bool chooseDepartment = true) {
        w = open<equipment::frm养护单管理>();
        if (chooseDepartment)
            testsupport::choose(w, "Combo1", kDepartment);
        return w;
    }
    QString text(const QString& name) const {
        QWidget* box = child<QWidget>(w, name.toUtf8().constData());
        if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
            return multi->toPlainText();
        return static_cast<QLineEdit*>(box)->text();
    }
    QString box(int i) const { return text(QStringLiteral("Text1(%1)").arg(i)); }
    bool editable(int i) const {
        QWidget* b = child<QWidget>(w, QStringLiteral("Text1(%1)").arg(i).toUtf8().constData());
        if (auto* multi = qobject_cast<QPlainTextEdit*>(b))
            return !multi->isReadOnly();
        return !static_cast<QLineEdit*>(b)->isReadOnly();
    }
    void retype(int i, const QString& value) {
        QWidget* b = child<QWidget>(w, QStringLiteral("Text1(%1)").arg(i).toUtf8().constData());
        b->setFocus();
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Delete);
        testsupport::typeText(b, value);
    }
    // Drops the equipment list and picks `entry`, where the list drops.
    void pick(const QString& entry) {
        testsupport::click(w, "Command8");
        if (child<QWidget>(w, "List1")->isVisible())
            testsupport::clickItem(w, "List1", entry);
    }
    bool enabled(const char* name) const { return child<QWidget>(w, name)->isEnabled(); }
    QString caption(const char* name) const { return child<QPushButton>(w, name)->text(); }
    platform::ListView* list() const { return child<platform::ListView>(w, "ListView1"); }
    // The buttons 保存, 作废, 派单, 销单 as "1010".
    QString writing() const {
        QString on;
        for (const char* b : {"Command2", "Command3", "Command5", "Command6"})
            on += enabled(b) ? '1' : '0';
        return on;
    }
    // The boxes that take typing, as "0,2,3".
    QString editableBoxes() const {
        QStringList open;
        for (int i = 0; i < equipment::kSheetBoxCount; ++i)
            if (editable(i))
                open << QString::number(i);
        return open.join(QLatin1Char(','));
    }
    // Shows row `row` on the sheet through the list and 查看养护单.
    void view(int row) {
        if (caption("Command9") == "关闭查看")
            testsupport::click(w, "Command9");
        clickRow(w, "ListView1", row);
        testsupport::click(w, "Command9");
    }

    equipment::frm养护单管理* w = nullptr;
};

}  // namespace orders_test
