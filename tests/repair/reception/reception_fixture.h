#pragma once
// The reception window's tests: the demo company's staff and offices, two
// areas managed by 王秀英 (1003) and the test's own rows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/globals.h"
#include "db/query.h"
#include "repair/reception/reception_window.h"
#include "support/window_test.h"

namespace receptiontest {

using testsupport::comboTexts;
using testsupport::demoFiles;
using testsupport::gridRows;
using testsupport::rowsOf;

// Areas 001 甲 (office 01) and 002 乙 (office 02), both managed by 王秀英;
// 003 丙 has no office. 李明华 manages 001 too; 刘芳's row has ended.
inline const char* kAreas = R"sql(
INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001', '甲', 1), ('002', '乙', 2), ('003', '丙', 3);
INSERT INTO 区域对应管理处 (区域码, 管理处码) VALUES ('001', '01'), ('002', '02');
INSERT INTO 区域管理人员 (区域号, 工号, 姓名, 终止日期) VALUES
  ('001', '1003', '王秀英', NULL), ('002', '1003', '王秀英', NULL), ('003', '1003', '王秀英', NULL),
  ('001', '1002', '李明华', NULL), ('001', '1005', '刘芳', '2025-01-01 00:00:00');
)sql";

class ReceptionTest : public testsupport::WindowTest {
protected:
    explicit ReceptionTest(const QString& fixture = QString())
        : WindowTest(demoFiles({"010_staff.sql", "030_offices.sql"}) + QString::fromUtf8(kAreas) + fixture) {}

    void SetUp() override {
        login({"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"});
        WindowTest::SetUp();
    }

    repair::frm报修接待* openWindow() {
        w = open<repair::frm报修接待>();
        return w;
    }

    repair::frm报修接待* w = nullptr;
};

}  // namespace receptiontest
