// The value rules of the site-record panels.
#include <gtest/gtest.h>

#include "projects/transactions/site_rules.h"

namespace {

using namespace projects;

// LowestFreeSerial turns each candidate into its full record number through the function it is
// given and looks that text up in the taken set, so one search can serve any numbering format.
TEST(SiteRules, NumbersTakeTheLowestFreeSerialFromTheStart) {
    EXPECT_EQ(StartNoticeNumber(2019, 3), "KT-(2019)00000003");
    EXPECT_EQ(OtherRecordNumber(12), "GJ-00000012");
    const QSet<QString> taken{"GJ-00000001", "GJ-00000002", "GJ-00000004"};
    // With 1, 2 and 4 taken, a start of 1 steps to 3 and a start of 4 steps to 5, while 7 is free
    // and comes back unchanged. GJ-00000000 is not in the set, yet a start of 0 gives 3, so no
    // serial below 1 is handed out.
    const struct { qint64 start, expected; } cases[] = {{1, 3}, {0, 3}, {4, 5}, {7, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(LowestFreeSerial(c.start, taken, OtherRecordNumber), c.expected) << c.start;
}

TEST(SiteRules, PeriodsAndCodeNameItemsSplit) {
    // The first bar alone divides the period: in "a|b|c" the second bar stays in the end part. A
    // text without a bar is all start.
    EXPECT_EQ(SplitPeriod("2026-03-01|2026-04-01"), qMakePair(QString("2026-03-01"), QString("2026-04-01")));
    EXPECT_EQ(SplitPeriod("|"), qMakePair(QString(), QString()));
    EXPECT_EQ(SplitPeriod("a|b|c"), qMakePair(QString("a"), QString("b|c")));
    EXPECT_EQ(SplitPeriod("a"), qMakePair(QString("a"), QString()));
    EXPECT_EQ(JoinPeriod("", ""), "|");
    EXPECT_EQ(CodeOfItem("D1 工程部"), "D1");
    EXPECT_EQ(NameOfItem("D1 工程部"), "工程部");
    EXPECT_EQ(NameOfItem("D1"), "");
}

TEST(SiteRules, NoticeAndMediumFileNames) {
    // The name is project, then kind, then the template's extension. The extension is what follows
    // the last point of the last path part, stripped of characters that do not belong:
    // "/t/a.d/o\c.do c*" ends in "c.do c*", whose "do c*" becomes "doc".
    const struct {
        const char *project, *kind, *templ, *expected;
    } cases[] = {
        {"东区路面修补", "开工通知书", "D:\\模板\\开工通知单.docx", "东区路面修补开工通知书.docx"},
        {"甲", "整改通知书", "/t/开工通知单v1.2.doc", "甲整改通知书.doc"},
        {"甲", "开工通知书", "/t/无扩展名", "甲开工通知书"},
        {"甲", "开工通知书", "/t/a.d/o\\c.do c*", "甲开工通知书.doc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoticeFileName(QString::fromUtf8(c.project), QString::fromUtf8(c.kind), QString::fromUtf8(c.templ)),
                  QString::fromUtf8(c.expected))
            << c.templ;
    // Case does not matter for the extension, and a point in a folder name does not make one.
    EXPECT_TRUE(FillableTemplate("/a/b.DOCX"));
    EXPECT_FALSE(FillableTemplate("/a/b.doc"));
    EXPECT_FALSE(FillableTemplate("/a.docx/b"));
    EXPECT_EQ(MediumFileName("Tp", "jpg"), "Tp.jpg");
    EXPECT_EQ(MediumFileName("Tp", "../sh"), "Tp.sh");
    EXPECT_EQ(MediumFileName("现场", ""), "现场");
    EXPECT_EQ(WithPlainExtension("报告.pdf"), "报告.pdf");
    // When nothing usable is left of an extension, its point goes too, as "a.;" shows.
    EXPECT_EQ(WithPlainExtension("a.b.p d;f"), "a.b.pdf");
    EXPECT_EQ(WithPlainExtension("a.;"), "a");
    EXPECT_EQ(WithPlainExtension("无扩展名"), "无扩展名");
    EXPECT_EQ(DistinctFileName("a.jpg", {}), "a.jpg");
    // Counting starts at 2 and the counter goes before the extension; "a(2).jpg" is taken as well,
    // so the result is 3.
    EXPECT_EQ(DistinctFileName("a.jpg", {"a.jpg", "a(2).jpg"}), "a(3).jpg");
    EXPECT_EQ(DistinctFileName("a", {"a"}), "a(2)");
}

TEST(SiteRules, NoticeFieldsInTheirOrder) {
    StartNoticeText t;
    t.periodFrom = "2026-03-01";
    t.periodTo = "2026-04-01";
    t.department = "工程部";
    const NoticeValues values = StartNoticeValues(t);
    QStringList keys;
    for (const auto& [key, value] : values)
        keys << key;
    EXPECT_EQ(keys, QStringList({"通知单编号", "工程编号", "工程名称", "施工单位", "通知单备注", "开工日期", "施工期限",
                                 "工程地址", "签发部门", "签发人", "签发日期"}));
    // Entry 6 is 施工期限, put together from both period fields.
    EXPECT_EQ(values.at(6).second, "2026-03-01 - 2026-04-01");
    keys.clear();
    for (const auto& [key, value] : AbnormalNoticeValues({}))
        keys << key;
    EXPECT_EQ(keys, QStringList({"记录编号", "工程编号", "工程名称", "施工单位", "内容", "工程地址", "签发部门",
                                 "签发人", "签发日期"}));
}

TEST(SiteRules, AnOtherRecordNeedsADateANameAndAPerson) {
    // Checks run date, name, person. An impossible day gets the same message as an empty date,
    // months and days need no leading zero, and a single space counts as entered text.
    const struct {
        const char *date, *name, *person, *problem;
    } cases[] = {
        {"", "n", "p", "请输入记录生成日期\r\n日期格式：YYYY-MM-DD"},
        {"2019-02-30", "n", "p", "请输入记录生成日期\r\n日期格式：YYYY-MM-DD"},
        {"2019-7-3", "", "p", "请输入记录名称"},
        {"2019-7-3", " ", "", "请输入记录上传人姓名"},
        {"2019-7-3", " ", " ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OtherRecordProblem(c.date, c.name, c.person), QString::fromUtf8(c.problem)) << c.date;
    // The second argument matters for kind 2 alone, where it becomes the document number.
    EXPECT_EQ(HandlingRecordName(0, "x"), "整改通知");
    EXPECT_EQ(HandlingRecordName(1, "x"), "停工整顿通知");
    EXPECT_EQ(HandlingRecordName(2, "XZ-1"), "提交行政文件。编号：XZ-1");
    EXPECT_EQ(SubmissionContent(""), "行政文件编号：");
}

}  // namespace
