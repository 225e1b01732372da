#pragma once
// The registers' and the inventory's tests: D2 管理处 shows before the user's
// D1 工程部 (display positions), D4 机组 under D1, D3 under the ended D9 (both
// absent). D1 has the pump E01 with its motor E01-M and bearing E01-M-B, the
// fan E02 scrapped this year and the pump E03 scrapped last year; D2 and D4
// have a pump each. The clock stands at 2026-03-18.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTreeWidgetItemIterator>

#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "support/tree_dump.h"
#include "support/window_test.h"

namespace registers_test {

inline const QString kFixture = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 终止日期, 显示协调位置) VALUES"
    " ('D1', '工程部', NULL, 2), ('D2', '管理处', NULL, 1), ('D3', '维修班', NULL, 3),"
    " ('D4', '机组', NULL, 5), ('D9', '旧管理处', '2024-12-31 00:00:00', 4);"
    "INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES"
    " ('D1', NULL, '2020-01-01 00:00:00'), ('D2', NULL, '2020-01-01 00:00:00'),"
    " ('D9', NULL, '2020-01-01 00:00:00'), ('D3', 'D9', '2020-01-01 00:00:00'),"
    " ('D4', 'D1', '2020-01-01 00:00:00');"
    "INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES ('01', '机电', NULL, 0), ('0101', '水泵', '01', 1),"
    " ('02', '消防', NULL, 0);"
    "INSERT INTO 设备 (编号, 名称, 类型, 所属设备编号, 部门编号, 报废日期, 设备状态, 所属业委会, 型号, 启用日期) VALUES"
    " ('E01', '水泵', '0101', NULL, 'D1', NULL, '正常', '甲业委会', 'IS-80', '2020-05-01 00:00:00'),"
    " ('E01-M', '电机', '0101', 'E01', 'D1', NULL, '正常', NULL, NULL, NULL),"
    " ('E01-M-B', '轴承', '0101', 'E01-M', 'D1', NULL, '正常', NULL, NULL, NULL),"
    " ('E02', '风机', '01', NULL, 'D1', '2026-02-01 00:00:00', '报废', NULL, NULL, NULL),"
    " ('E03', '旧泵', '0101', NULL, 'D1', '2025-06-30 00:00:00', '报废', NULL, NULL, NULL),"
    " ('F01', '消防泵', '02', NULL, 'D2', NULL, '正常', '乙业委会', NULL, NULL),"
    " ('G01', '机组泵', '0101', NULL, 'D4', NULL, NULL, NULL, NULL, NULL);");

inline const QStringList kLogin = {"1001", "张伟", "D1", "工程部", "P1", "工程员"};

// Text with a quote, a semicolon and Chinese, as a user may type anywhere.
inline const QString kAwkward = QStringLiteral("O'Brien;泵房\"甲\"");

class RegisterTest : public testsupport::WindowTest {
protected:
    explicit RegisterTest(const QString& rows = QString()) : WindowTest(kFixture + rows) {}
    void SetUp() override {
        login(kLogin);
        WindowTest::SetUp();
    }
    static platform::KeyedTree* tree(QWidget* w, const char* name) { return child<platform::KeyedTree>(w, name); }
    static bool enabled(QWidget* w, const char* name) { return child<QWidget>(w, name)->isEnabled(); }
    static QString text(QWidget* w, const char* name) { return testsupport::shownText(w, name); }
    // Empties a box and types `value` into it, as a user does.
    static void retype(QWidget* w, const char* name, const QString& value) {
        QWidget* box = child<QWidget>(w, name);
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->clear();
        else if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
            multi->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(box))
            combo->setCurrentText(QString());
        testsupport::type(w, name, value);
    }
    // The keys of the nodes drawn with a background of their own.
    static QStringList highlighted(platform::KeyedTree* t) {
        QStringList keys;
        for (QTreeWidgetItemIterator it(t); *it; ++it)
            if ((*it)->background(0).style() != Qt::NoBrush) {
                EXPECT_EQ((*it)->background(0).color(), QColor(0, 192, 192));
                keys << (*it)->data(0, Qt::UserRole).toString();
            }
        return keys;
    }
};

}  // namespace registers_test
