#pragma once
// What the window tests of the settings share on top of the window-test kit:
// the demo company's staff, departments and offices plus the test's own rows,
// and 李明华 logged in.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

#include "app/globals.h"
#include "db/query.h"
#include "support/window_test.h"

namespace settingstest {

using testsupport::clickCell;
using testsupport::comboTexts;
using testsupport::gridRows;
using testsupport::listTexts;
using testsupport::rowsOf;
using testsupport::typeText;
using testsupport::visibleCandidates;

// The demo company's departments, staff and offices, without its areas.
inline QString companySql() {
    return testsupport::demoFiles({"010_staff.sql", "030_offices.sql", "075_department_links.sql"});
}

class SettingsWindowTest : public testsupport::WindowTest {
protected:
    explicit SettingsWindowTest(const QString& fixture) : WindowTest(companySql() + fixture) {}

    void SetUp() override {
        // 李明华, engineering manager.
        login({"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"});
        WindowTest::SetUp();
    }
};

}  // namespace settingstest
