#pragma once
// The hourly board's tests: D1 (the user's) with a pump of two items, a fan
// of one item without a place and a pump scrapped last year; D2 with one
// door whose scrap date each case sets. The clock stands at 2026-03-18 10:20:30.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollBar>

#include "equipment/monitoring/monitoring_lights.h"
#include "equipment/monitoring/monitoring_window.h"
#include "support/window_test.h"

namespace equipment_test {

inline const QString kBoardFixture = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '工程部'), ('D2', '保安部');"
    "INSERT INTO 设备 (编号, 名称, 类型, 部门编号, 报废日期, 安放地点) VALUES"
    " ('P1', '水泵', '01', 'D1', NULL, '泵房'), ('P2', '风机', '02', 'D1', NULL, NULL),"
    " ('P0', '旧泵', '01', 'D1', '2025-05-01 00:00:00', '泵房'), ('Q', '门禁', '01', 'D2', NULL, '大门');"
    "INSERT INTO 设备监控项目 (ID, 设备编号, 监控项目) VALUES (1, 'P1', '压力'), (2, 'P1', '声音'),"
    " (3, 'P2', '转速'), (4, 'P0', '外观'), (5, 'Q', '状态');");

// Grid rows of the fixture's items after a load of D1.
enum BoardRow { kOldPumpRow = 2, kPressureRow, kSoundRow, kFanRow };

inline const QStringList kDeptLogin = {"1001", "张伟", "D1", "工程部", "P1", "工程员"};

// "状态00, 状态01, ..." for fixture rows.
inline QString AllStates() {
    QStringList columns;
    for (int h = 0; h < 24; ++h)
        columns << QStringLiteral("状态%1").arg(h, 2, 10, QLatin1Char('0'));
    return columns.join(QStringLiteral(", "));
}

// A fixture row of 设备监控表: `states` one character an hour ('.' for Null).
inline QString DayRow(int item, const QString& day, const QString& states) {
    QStringList values;
    for (int h = 0; h < 24; ++h)
        values << (h < states.size() && states[h] != QLatin1Char('.') ? QString(states[h]) : QStringLiteral("NULL"));
    return QStringLiteral("INSERT INTO 设备监控表 (项目ID, 日期, %1) VALUES (%2, '%3 00:00:00', %4);")
        .arg(AllStates())
        .arg(item)
        .arg(day, values.join(QStringLiteral(", ")));
}

class BoardTest : public testsupport::WindowTest {
protected:
    explicit BoardTest(const QString& fixture = kBoardFixture) : WindowTest(fixture) {}
    void SetUp() override {
        login(kDeptLogin);
        WindowTest::SetUp();
    }

    equipment::frm设备监控* openBoard() {
        w = open<equipment::frm设备监控>();
        return w;
    }
    // Opens the board and picks the own department.
    void load() {
        openBoard();
        testsupport::choose(w, "Combo1", QStringLiteral("D1 工程部"));
    }
    platform::FlexGrid* board() const { return grid(w, "MSFlexGrid1"); }
    // Scrolls the board sideways until `col` shows, as the user does to reach the late hours.
    void showCol(int col) const {
        QScrollBar* bar = board()->horizontalScrollBar();
        for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
            bar->setValue(value);
            QApplication::processEvents();
            const QRect cell = board()->cellRect(board()->fixedRows(), col);
            if (!cell.isEmpty() && board()->childAt(cell.center()))
                return;
        }
    }
    void setDay(const QDate& day) { child<QDateEdit>(w, "DTPicker1")->setDate(day); }

    // The lights a row shows, one character an hour ('.' for none).
    QString lights(int row) const {
        QString shown;
        for (int h = 0; h < 24; ++h) {
            const qint64 key = board()->cellPicture(row, h + 2).cacheKey();
            QChar c = QLatin1Char(board()->cellPicture(row, h + 2).isNull() ? '.' : '?');
            for (int code = 0; code < 4; ++code)
                if (key == equipment::MonitoringLight(code).cacheKey())
                    c = QChar('0' + code);
            shown += c;
        }
        return shown;
    }
    // The stored states of an item's row of a day, as lights() shows them;
    // one string per row found.
    static QStringList stored(int item, const QString& day = QStringLiteral("2026-03-18")) {
        QStringList rows;
        for (const QString& row :
             testsupport::rowsOf(QStringLiteral("SELECT ") + AllStates() +
                                     QStringLiteral(" FROM 设备监控表 WHERE 项目ID = ? AND 日期 = ?"),
                                 {item, QDate::fromString(day, Qt::ISODate)})) {
            QString states;
            for (const QString& v : row.split(QLatin1Char('|')))
                states += v == QStringLiteral("<null>") ? QStringLiteral(".") : v;
            rows << states;
        }
        return rows;
    }
    static int monitoringRows() {
        return testsupport::rowsOf(QStringLiteral("SELECT count(*) FROM 设备监控表")).value(0).toInt();
    }

    equipment::frm设备监控* w = nullptr;
};

}  // namespace equipment_test
