// One QApplication per test program, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/desktop.h"
#include "support/captured_warnings.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Statements go to the build's log, which CI checks against a T-SQL parser.
    if (qEnvironmentVariableIsEmpty("ESTATE_STATEMENT_LOG_DIR"))
        qputenv("ESTATE_STATEMENT_LOG_DIR", ESTATE_STATEMENT_LOG_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::installWarningCheck();
    QApplication app(argc, argv);
    // The program's own set-up: its name, Chinese boxes, dates and calendars.
    platform::SetUpDesktop();
    return RUN_ALL_TESTS();
}
