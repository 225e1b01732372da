// The approval sheet's rules without a window: the decided sheet's title, the
// order of a project's attachments and an approver's attachment stored.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "db/query.h"
#include "projects/approval/approval_sheet_rules.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using projects::AttachmentsByStep;
using projects::ProjectAttachment;

// The approval result counts only once the approval is finished: unfinished with approved true
// still gives 审批中, while finished with approved false gives 审批未通过. The table covers all four
// combinations.
TEST(DecidedSheetTitle, ShowsTheProjectStateOnlyOnceItsApprovalHasADate) {
    const struct {
        bool finished, approved;
        const char* title;
    } cases[] = {
        {false, false, "工程立项审批单 [审批中]"},
        {false, true, "工程立项审批单 [审批中]"},  // another step is still pending
        {true, true, "工程立项审批单 [审批通过]"},
        {true, false, "工程立项审批单 [审批未通过]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(projects::DecidedSheetTitle(c.finished, c.approved), QString::fromUtf8(c.title)) << c.title;
}

// Stored out of order: approvers' files of steps 3 and 1, then the
// application's and the confirmation's files without step.
const QString kAttachments = QStringLiteral(
    "INSERT INTO 零星工程附件 (ID, 编号, 性质, 附件名称, 附件内容, 序) VALUES"
    " (1, 'LX-1', '审批', '三-甲.txt', X'41', 3), (2, 'LX-1', '审批', '一.txt', X'41', 1),"
    " (3, 'LX-1', '申请', '申请.doc', X'41', NULL), (4, 'LX-1', '审批', '三-乙.txt', X'41', 3),"
    " (5, 'LX-1', '确认', '签字.jpg', X'41', NULL), (6, 'LX-2', '审批', '别的.txt', X'41', 1);");

// Reading LX-1 must leave out file 6, which belongs to LX-2. The expected order by ID is 3, 5, 2,
// 1, 4: the two files with a NULL step, then step 1, then both files of step 3, with 三-甲 before
// 三-乙.
TEST(AttachmentsByStep, ListsFilesWithoutStepFirstThenTheApproversByStep) {
    testsupport::TestDatabase database(kAttachments);
    const db::Result<QList<ProjectAttachment>> read = projects::ReadAttachments(QStringLiteral("LX-1"));
    ASSERT_TRUE(read);
    QStringList shown;
    // Name and kind are joined so that one list comparison checks the order and the kind of each
    // file together.
    for (const ProjectAttachment& a : AttachmentsByStep(*read))
        shown << a.name + QLatin1Char('|') + a.kind;
    EXPECT_EQ(shown,
              QStringList({"申请.doc|申请", "签字.jpg|确认", "一.txt|审批", "三-甲.txt|审批", "三-乙.txt|审批"}));
}

TEST(StoreApproverAttachment, StoresTheFileWithItsStepAndNothingForAnEmptyFile) {
    testsupport::TestDatabase database;
    QTemporaryDir folder;
    // The QFile is closed when the lambda returns, so the content is on disk before the path is
    // used.
    auto file = [&](const QString& name, const QByteArray& content) {
        const QString path = QDir(folder.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    };
    // The explicit length keeps the zero byte and the c after it; without it the array would end
    // after four bytes.
    const QByteArray content("a'b;\0c", 6);
    const db::Result<std::optional<qint64>> stored = projects::StoreApproverAttachment(
        QStringLiteral("LX-1"), 2, file(QStringLiteral("O'Brien;意见.txt"), content));
    // The outer result tells whether the call succeeded, the inner optional whether a row was
    // stored.
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->has_value());
    EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT ID, 编号, 性质, 附件名称, 序 FROM 零星工程附件")),
              QStringList({QString::number(**stored) + "|LX-1|审批|O'Brien;意见.txt|2"}));
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT 附件内容 FROM 零星工程附件"))->toByteArray(), content);

    // An empty file is no error: the call succeeds without an ID, and the count stays at the one
    // row stored above.
    const db::Result<std::optional<qint64>> empty = projects::StoreApproverAttachment(
        QStringLiteral("LX-1"), 2, file(QStringLiteral("空.txt"), QByteArray()));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->has_value());
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT COUNT(*) FROM 零星工程附件"))->toInt(), 1);
}

}  // namespace
