// The confirmation sheet template shipped with the program.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/word_template.h"
#include "projects/confirmation/confirmation_document.h"

namespace {

// Each key's expected count is exact, so a placeholder lost from the template or added a second
// time fails the test.
TEST(ConfirmationTemplate, HoldsEveryPlaceholderTheSheetFills) {
    std::optional<platform::WordTemplate> doc = platform::WordTemplate::open(
        QStringLiteral(ESTATE_SOURCE_DIR "/data/工程确认单模板.docx"));
    ASSERT_TRUE(doc);
    const struct {
        const char* key;
        int times;
    } keys[] = {{"确认单编号", 1}, {"出资方", 2},   {"工程编号", 1}, {"工程地址", 1}, {"工程名称", 1}, {"资金渠道", 1},
                {"施工队伍", 1},   {"主材选用", 1}, {"人工单价", 1}, {"其他约定", 1}, {"预算", 1},     {"预算大写", 1}};
    // The replacements pile up in one open document, which lets the brace check after the loop see
    // the combined result.
    for (const auto& k : keys)
        EXPECT_EQ(doc->replace(QString::fromUtf8(k.key), QStringLiteral("值")), k.times) << k.key;
    // A brace still here belongs to a placeholder the table does not list, so a new one in the
    // template needs an entry above.
    EXPECT_FALSE(doc->text().contains(u'{')) << doc->text().toStdString();
}

// A line with a ratio reads as ratio plus amount; an empty ratio leaves just the amount. Lines are
// joined by a full-width semicolon, and no lines give an empty text.
TEST(ConfirmationDocument, FundingLinesReadAsOneText) {
    EXPECT_EQ(projects::FundingLinesText({{QStringLiteral("A"), QStringLiteral("60"), QStringLiteral("6000.00")},
                                          {QStringLiteral("B"), QString(), QStringLiteral("4000.00")}}),
              "A  出资比例 60% 计出资额 6000.00元；B  出资额 4000.00元");
    EXPECT_EQ(projects::FundingLinesText({}), "");
}

TEST(ConfirmationDocument, FillsTheTemplateIntoItsCopyAndProtectsIt) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("业委会屋面防水.docx"));
    ASSERT_TRUE(projects::FillConfirmationDocument(QStringLiteral(ESTATE_SOURCE_DIR "/data/工程确认单模板.docx"), copy,
                                                   {{QStringLiteral("出资方"), QStringLiteral("业委会")},
                                                    {QStringLiteral("工程名称"), QStringLiteral("屋面'防水;")}},
                                                   QStringLiteral("pw")));
    std::optional<platform::WordTemplate> filled = platform::WordTemplate::open(copy);
    ASSERT_TRUE(filled);
    EXPECT_TRUE(filled->text().contains(QStringLiteral("工程名称：屋面'防水;")));
    // One value given once lands twice, because the template names 出资方 in two places.
    EXPECT_EQ(filled->text().count(QStringLiteral("业委会")), 2);
    // Filled again in place, as when the user keeps an existing copy.
    ASSERT_TRUE(projects::FillConfirmationDocument(
        copy, copy, {{QStringLiteral("确认单编号"), QStringLiteral("QR-2026-00000001")}}, QString()));
    // This works only because the first fill left the placeholders it had no value for, here
    // 确认单编号, in the copy.
    EXPECT_TRUE(platform::WordTemplate::open(copy)->text().contains(QStringLiteral("QR-2026-00000001")));
    // A template that cannot be found makes the fill return false.
    EXPECT_FALSE(projects::FillConfirmationDocument(dir.filePath(QStringLiteral("none.docx")), copy, {}, QString()));
}

}  // namespace
