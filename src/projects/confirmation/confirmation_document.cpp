/*
 * Prepares the texts of a confirmation sheet and writes them into a copy of a Word template,
 * protected with the password from the settings.
 */
#include "projects/confirmation/confirmation_document.h"

#include "platform/settings.h"
#include "platform/word_template.h"

namespace projects {

QString FundingLinesText(const QList<FundingLineText>& lines) {
    QString text;
    for (const FundingLineText& line : lines) {
        // Tests the text so far, so the separator stands between lines and not before the first.
        if (!text.isEmpty())
            text += QStringLiteral("；");
        text += line.channel + QStringLiteral("  ");
        // A fixed amount has no ratio, and the whole ratio phrase is left out.
        if (!line.ratio.isEmpty())
            text += QStringLiteral("出资比例 ") + line.ratio + QStringLiteral("% 计");
        text += QStringLiteral("出资额 ") + line.amount + QStringLiteral("元");
    }
    return text;
}

QString ConfirmationSheetPassword() {
    return platform::Settings::text(QStringLiteral("Projects"), QStringLiteral("ConfirmationSheetPassword"));
}

bool FillConfirmationDocument(const QString& source, const QString& target,
                              const QList<QPair<QString, QString>>& values, const QString& password, QString* refusal) {
    std::optional<platform::WordTemplate> document = platform::WordTemplate::open(source, refusal);
    if (!document)
        return false;
    // A vector keeps the caller's order of the pairs, which replace receives as given.
    std::vector<std::pair<QString, QString>> pairs;
    pairs.reserve(size_t(values.size()));
    for (const auto& [key, value] : values)
        pairs.emplace_back(key, value);
    document->replace(pairs);
    document->protectReadOnly(password);
    // Replacing and protecting come before this, so the saved file is already filled and locked.
    return document->saveAs(target, refusal);
}

}  // namespace projects
