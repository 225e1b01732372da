#include <gtest/gtest.h>

#include "repair/worker_names.h"
#include "support/test_database.h"

namespace {

const QString kStaff = QStringLiteral(
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('1006', '赵德胜'), ('1004', '陈志强'), ('1010', NULL);");

// The single lookup and the list's batch give the same names.
TEST(WorkerNames, SingleLookupAndBatchAgree) {
    testsupport::TestDatabase db(kStaff);
    const db::Result<repair::StaffNames> staff = repair::StaffNames::Read();
    ASSERT_TRUE(staff.ok());
    const struct {
        const char* value;
        const char* names;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"1006,1004", "陈志强,赵德胜"},  // staff-number order, not the value's
        {"1004,1004", "陈志强"},
        {"1004,9999", "陈志强"},
        {"1004, 1006", "陈志强"},  // pieces are not trimmed
        {"9999", "维保单位"},
        {"维保单位", "维保单位"},
        {"某某机电公司", "维保单位"},
        {"1010", "维保单位"},  // a staff member without a name
        {"1004,1010", "陈志强,维保单位"},
        {"a'b", "维保单位"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(repair::WorkerNames(QString::fromUtf8(c.value)), QString::fromUtf8(c.names));
        EXPECT_EQ(staff->NamesOf(QString::fromUtf8(c.value)), QString::fromUtf8(c.names));
    }
}

}  // namespace
