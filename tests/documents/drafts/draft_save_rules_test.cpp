#include "documents/drafts/draft_save_rules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace documents;

namespace {
FileNameSetting Rule(const char* heading, bool shortName, bool year, bool month) {
    FileNameSetting rule;
    rule.文头 = QString::fromUtf8(heading);
    rule.是否部门简称 = shortName;
    rule.是否含年 = year;
    rule.是否含月 = month;
    return rule;
}
}  // namespace

// The prefix takes only what the rule asks for; the serial is padded to the
// rule's digits but never cut.
TEST(DraftSaveRulesTest, NumbersFollowTheRule) {
    const QDate july(2019, 7, 3);
    const QDate january(2020, 1, 9);
    struct Case {
        FileNameSetting rule;
        QDate day;
        int serial;
        int digits;
        const char* number;
    };
    const std::vector<Case> cases = {
        {Rule("FW", true, true, true), july, 13, 4, "FWGC201907-0013"},
        {Rule("FW", false, true, false), january, 1, 6, "FW2020-000001"},
        {Rule("FW", false, false, false), july, 1234567, 6, "FW-1234567"},
        {Rule("通知", true, false, true), january, 7, 2, "通知GC01-07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DraftNumber(DraftNumberPrefix(c.rule, QStringLiteral("GC"), c.day), c.serial, c.digits),
                  QString::fromUtf8(c.number));
    }
}

TEST(DraftSaveRulesTest, AttachmentNamesSplitAtTheLastDot) {
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {QStringLiteral("C:\\docs\\a.b.doc"), QStringLiteral("a.b"), QStringLiteral("doc")},
        {QStringLiteral("/home/u/a.b.c"), QStringLiteral("a.b"), QStringLiteral("c")},
        // A name without a dot is all title, a device name too.
        {QStringLiteral("/home/u.x/README"), QStringLiteral("README"), QString()},
        {QStringLiteral("C:\\docs\\CON"), QStringLiteral("CON"), QString()},
        {QStringLiteral("/tmp/报告;'甲'.xlsx"), QStringLiteral("报告;'甲'"), QStringLiteral("xlsx")},
    };
    for (const auto& [path, title, extension] : cases) {
        const AttachmentName name = SplitAttachmentName(path);
        EXPECT_EQ(name.title, title) << path.toStdString();
        EXPECT_EQ(name.extension, extension) << path.toStdString();
    }
    EXPECT_EQ(ExtensionOf(QStringLiteral("请编辑范本.doc文件")), QStringLiteral("doc文件"));
}

// One name per image tag, whatever its letter case or quoting; a picture used
// twice is named twice; a tag without src and a src outside a tag give nothing.
TEST(DraftSaveRulesTest, PictureReferencesOfAPage) {
    const QString page = QStringLiteral(
        "<P>src=\"no.png\"</P><IMG id=a src=\"fileimg/a.png\"><img src='fileimg/b.png' alt=x>"
        "<Img SRC=fileimg/c.png><img alt=\"none\"><img src=\"fileimg/a.png\"><img src=\"unclosed");
    EXPECT_EQ(PictureReferences(page),
              (QStringList{"fileimg/a.png", "fileimg/b.png", "fileimg/c.png", "fileimg/a.png"}));
    EXPECT_EQ(PictureReferences(QStringLiteral("<p>no pictures</p>")), QStringList());
}

TEST(DraftSaveRulesTest, PageNumberAndFile) {
    EXPECT_EQ(WithDocumentNumber(QStringLiteral("《编号自动生成》a《编号自动生成》b《编号自动生成》"),
                                 QStringLiteral("FW-0013")),
              QStringLiteral("FW-0013aFW-0013bFW-0013"));
    EXPECT_EQ(WithDocumentNumber(QStringLiteral("<p>《编号》</p>"), QStringLiteral("FW-0013")),
              QStringLiteral("<p>《编号》</p>"));
    EXPECT_EQ(SavedPageName(QStringLiteral(" 通知 "), QStringLiteral("FW-0013")), QStringLiteral("通知FW-0013.Html"));
    // A title cannot lead the file out of the folder.
    EXPECT_EQ(SavedPageName(QStringLiteral("../../x"), QStringLiteral("FW-1")), QStringLiteral("xFW-1.Html"));
}
