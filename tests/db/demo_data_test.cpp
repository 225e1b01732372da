#include <gtest/gtest.h>

#include "db/query.h"
#include "support/test_database.h"

namespace {

// The demo company has to show the login rules: a main and a part-time post,
// a staff member who has left, one without a post.
TEST(DemoData, LoadsAndShowsTheLoginCases) {
    testsupport::TestDatabase database(QString(), /*withDemo=*/true);
    auto heldPosts = [](const QString& staffNo) {
        return db::scalar(
                   "SELECT count(*) FROM 岗位员工new INNER JOIN 员工档案 ON 员工档案.工号 = 岗位员工new.员工代号"
                   " WHERE 员工档案.工号 = ? AND 员工档案.离职日期 IS NULL AND 岗位员工new.离岗日期 IS NULL",
                   {staffNo})
            ->toInt();
    };
    EXPECT_EQ(heldPosts("1002"), 2);
    EXPECT_EQ(heldPosts("1003"), 1);
    EXPECT_EQ(heldPosts("1010"), 0);  // has left
    EXPECT_EQ(heldPosts("1011"), 0);  // no post
    EXPECT_GT(db::scalar("SELECT count(*) FROM 设置管理处 WHERE 终止日期 IS NULL")->toInt(), 1);
}

}  // namespace
