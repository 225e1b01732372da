#pragma once
// The repair centre's tests: the demo company's staff and offices, areas
// managed by 王秀英 (1003) with their repair staff, and the test's own orders.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <utility>

#include "app/globals.h"
#include "db/query.h"
#include "repair/centre_dispatch/centre_window.h"
#include "repair/date_time_picker.h"
#include "support/window_test.h"

namespace centretest {

using testsupport::tick;
using testsupport::choose;
using testsupport::click;
using testsupport::comboTexts;
using testsupport::gridRows;
using testsupport::retype;
using testsupport::rowsOf;
using testsupport::setTicked;
using testsupport::type;

using testsupport::demoFiles;

// Areas 001 甲 (office 01), 002 乙 (office 02), 003 丙 without office and
// A01 丁 (office 03), all managed by 王秀英; 李明华 and 孙丽 manage 001 too.
// Repair staff of 001: 陈志强 1004 and 吴海涛 1008, both holding posts;
// 赵德胜 1006 of 001 has no post in force.
inline const char* kAreas = R"sql(
INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001', '甲', 1), ('002', '乙', 2), ('003', '丙', 3), ('A01', '丁', 4);
INSERT INTO 区域对应管理处 (区域码, 管理处码) VALUES ('001', '01'), ('002', '02'), ('A01', '03');
INSERT INTO 区域管理人员 (区域号, 工号, 姓名, 终止日期) VALUES
  ('001', '1003', '王秀英', NULL), ('002', '1003', '王秀英', NULL), ('003', '1003', '王秀英', NULL),
  ('A01', '1003', '王秀英', NULL), ('001', '1002', '李明华', NULL), ('001', '1007', '孙丽', NULL),
  ('002', '1005', '刘芳', NULL);
INSERT INTO PG区域维修人员 (区域号, 工号, 姓名, 岗位, 终止日期) VALUES
  ('001', '1004', '陈志强', '020103 维修工', NULL), ('001', '1008', '吴海涛', '030103 维修工', NULL),
  ('002', '1006', '赵德胜', '020203 维修工', NULL);
)sql";

// An order handed to the centre, reported on 2026-03-17 09:00; `set` adds
// "column = value" pairs after the insert.
inline QString order(const QString& number, const QString& office, const QString& set = QString()) {
    QString sql =
        QStringLiteral(
            "INSERT INTO PG派工单 (编号, 流水号, 管理处, 报修人, 地址, 联系电话, 报修来源, 报修方式, 报修部位,"
            " 维修项目, 报修类别编号, 维修等级, 报修时间, 报修内容, 接待人, 上级派工, 提交上级派工日期, 是否销单)"
            " VALUES ('%1', %2, '%3', N'报修人%1', N'地址%1', '1380000%1', N'业户报修', N'电话', N'厨房', N'自用部位',"
            " '001', N'普通维修', '2026-03-17 09:00:00', N'内容%1', N'王秀英', 1, '2026-03-17 09:30:00', 0);\n")
            .arg(number)
            .arg(number.toInt())
            .arg(office);
    if (!set.isEmpty())
        sql += QStringLiteral("UPDATE PG派工单 SET %1 WHERE 编号 = '%2';\n").arg(set, number);
    return sql;
}

// Another client's write.
inline void exec(const QString& sql, const QVariantList& args = {}) {
    EXPECT_TRUE(db::execute(sql, args)) << sql.toStdString();
}

// Runs the statements of `sql` one after the other (as order() writes them).
inline void runSql(const QString& sql) {
    for (const QString& statement : sql.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
        EXPECT_TRUE(db::execute(statement)) << statement.toStdString();
}

class CentreTest : public testsupport::WindowTest {
protected:
    explicit CentreTest(const QString& fixture = QString())
        : WindowTest(demoFiles({"010_staff.sql", "030_offices.sql", "100_repair_reference.sql"}) +
                     QString::fromUtf8(kAreas) + fixture) {}

    void SetUp() override {
        login({"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"});
        WindowTest::SetUp();
    }

    repair::frm报修派工* openWindow() {
        w = open<repair::frm报修派工>();
        return w;
    }

    // The list's order numbers, top to bottom.
    QStringList listed() const {
        QStringList numbers;
        auto* list = grid(w, "MSFlexGrid1");
        for (int r = 1; r < list->rows(); ++r)
            numbers << list->textMatrix(r, 2);
        return numbers;
    }

    // A double-click on the order's row of the list.
    void openOrder(const QString& number) {
        auto* list = grid(w, "MSFlexGrid1");
        for (int r = 1; r < list->rows(); ++r) {
            if (list->textMatrix(r, 2) == number) {
                testsupport::doubleClickCell(list, r, 2);
                return;
            }
        }
        ADD_FAILURE() << "not listed: " << number.toStdString();
    }

    // Moves the list's current row on by an arrow key, as a user does under the
    // open dispatch frame (a click in the list would close it); the new row.
    int moveListOn() {
        auto* list = grid(w, "MSFlexGrid1");
        const int from = list->row();
        list->setFocus();
        QTest::keyClick(list, from == 1 ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_NE(list->row(), from);
        return list->row();
    }

    // Chooses the entries of the worker list whose text starts with one of
    // `starts`, a click on each (the list takes several that way).
    void chooseWorkers(const QStringList& starts) {
        click(w, "Command18");
        for (const QString& entry : testsupport::listTexts(child<QListWidget>(w, "List3")))
            if (std::any_of(starts.begin(), starts.end(), [&](const QString& s) { return entry.startsWith(s); }))
                testsupport::clickItem(w, "List3", entry);
        click(w, "Command30");
    }

    // Sets a time box the user cannot type into through the date-time picker
    // that `button` opens: the time typed into the picker, then 确定.
    void pickTime(const char* button, const QString& time) {
        click(w, button);
        auto* picker = child<repair::DateTimePickerPopup>(w, "Picture4");
        retype(picker, "Text3", time);
        click(picker, "Command7");
    }

    // The appointment a dispatch needs: a time through its picker and a slot.
    void fillAppointment() {
        pickTime("Command10", "2026-03-19 09:00");
        choose(w, "Combo4", "上午");
    }

    // 选择报修日期 from `from` through `to`, typed into the two date boxes.
    void chooseDays(const QDate& from, const QDate& to) {
        setTicked(w, "Option2");
        const std::pair<const char*, QDate> boxes[] = {{"DTPicker1(0)", from}, {"DTPicker1(1)", to}};
        for (const auto& [name, day] : boxes) {
            testsupport::retype(w, name, day.toString("yyyy-MM-dd"));
            EXPECT_EQ(child<QDateEdit>(w, name)->date(), day) << name;
        }
    }

    repair::frm报修派工* w = nullptr;
};

}  // namespace centretest
