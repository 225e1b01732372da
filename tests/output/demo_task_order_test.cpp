// The demo company's stored task-order format holds what a reception clerk may type.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>

#include "db/query.h"
#include "output/print_control_window.h"
#include "print_test_support.h"
#include "support/fixed_clock.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"

namespace {

// Prints a stored order with a 300-character description to PDF, then compares the bottom of its
// last line with the top of the charges heading.
TEST(DemoTaskOrder, ALongRepairDescriptionEndsAboveTheChargesTable) {
    testsupport::TestDatabase database(QString(), /*withDemo=*/true);
    testsupport::FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 30))};
    testsupport::ScriptedMessages boxes;
    testsupport::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath("任务单.pdf");
    dialogs.expectPrintToPdf(file);
    // 300 characters of text, the last ones marked so that their line can be found.
    const QString description = QString(296, QChar(u'漏')) + QStringLiteral("末尾四字");
    // Exactly one row must change, or the print below would not carry the long text.
    ASSERT_EQ(*db::execute("UPDATE PG派工单 SET 报修内容 = ? WHERE 编号 = '00000001'", {description}), 1);
    // Queued before the print call, this fires once an event loop runs and presses the button in
    // the modal window.
    QTimer::singleShot(0, [] {
        auto* w = dynamic_cast<output::frm打印控制*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        printtest::click(w, "Command2");
    });
    // Closes a window still open after ten seconds, so that a stuck dialog cannot hang the test.
    QTimer::singleShot(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    output::PrintWithCustomFormat("frm报修接待", "0201", {{"编号", "'00000001'"}});
    printtest::settle();

    const QList<printtest::PdfWord> words = printtest::pdfWords(file);
    // Stays 0 if the marker is not found, which the assertion below reports.
    double lastLine = 0;
    for (const printtest::PdfWord& w : words)
        if (w.text.contains(QStringLiteral("末尾四字")))
            lastLine = w.bottom;
    ASSERT_GT(lastLine, 0) << "the end of the description is not printed";
    const printtest::PdfWord heading = printtest::wordNamed(words, QStringLiteral("费用项目"));
    // Positions grow down the page, so a smaller value lies higher.
    EXPECT_LT(lastLine, heading.y) << "description ends at " << lastLine << " mm, the table starts at " << heading.y;
}

}  // namespace
