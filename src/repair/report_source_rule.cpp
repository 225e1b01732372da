/*
 * Maps a report source to the manner it allows, for the entry boxes, for saving and for the list's
 * text. FixedManner and FreeManner split the sources: two fix the manner, two leave it open, and
 * any other word is in neither group, so the rule leaves its manner as it is. SourceAndMannerText
 * joins the pair with a blank, and ParseSourceAndManner splits it again at the first blank.
 */
#include "repair/report_source_rule.h"

#include <QStringList>

namespace repair {

namespace {

const QString kOwner = QStringLiteral("业户报修");
const QString kInternal = QStringLiteral("内部报修");
const QString kMessaging = QStringLiteral("微信报修");
const QString kInspection = QStringLiteral("验房报修");
const QString kMessagingManner = QStringLiteral("微信");
const QString kAppManner = QStringLiteral("APP");

// The manner a source fixes; empty for a source that leaves it free.
QString FixedManner(const QString& source) {
    if (source == kMessaging)
        return kMessagingManner;
    if (source == kInspection)
        return kAppManner;
    return {};
}

bool FreeManner(const QString& source) { return source == kOwner || source == kInternal; }

}  // namespace

ReportSourceMannerRule::MannerBox ReportSourceMannerRule::OnSource(const QString& source) {
    if (FreeManner(source))
        return {kFirstManner, true};
    if (const QString fixed = FixedManner(source); !fixed.isEmpty())
        return {fixed, false};
    return {};
}

bool ReportSourceMannerRule::ClearsReporter(const QString& source, bool newReport) {
    return newReport && source == kInternal;
}

QString ReportSourceMannerRule::OnManner(const QString& source, const QString& manner) {
    // Both manners belong to sources that fix them, so 业户报修 with APP falls back to 电话, while 业户报修
    // with another manner keeps it.
    if (FreeManner(source) && (manner == kAppManner || manner == kMessagingManner))
        return kFirstManner;
    return manner;
}

QString ReportSourceMannerRule::MannerToSave(const QString& source, const QString& manner) {
    const QString fixed = FixedManner(source);
    return fixed.isEmpty() ? manner : fixed;
}

QString SourceAndMannerText(const QVariant& source, const QVariant& manner) {
    const QString given = source.isNull() ? kMessaging : source.toString();
    // A null source shows 微信报修 but keeps its stored manner: null with 电话 gives "微信报修 电话", whereas
    // a stored 微信报修 gives "微信报修 微信" whatever the manner.
    if (const QString fixed = FixedManner(given); !fixed.isEmpty() && !source.isNull())
        return given + QLatin1Char(' ') + fixed;
    if (manner.isNull())
        return given;
    return given + QLatin1Char(' ') + manner.toString();
}

SourceAndManner ParseSourceAndManner(const QString& text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    SourceAndManner r;
    r.source = blank < 0 ? text : text.left(blank);
    const std::optional<QString> mannerPart = blank < 0 ? std::nullopt : std::optional<QString>(text.mid(blank + 1));
    // The first source word the text holds decides.
    for (const QString& word : {kOwner, kInternal, kMessaging, kInspection}) {
        if (!text.contains(word))
            continue;
        r.applies = true;
        const QString fixed = FixedManner(word);
        r.mannerEnabled = fixed.isEmpty();
        // Text after the blank wins even over a fixed manner; without a blank, 内部报修 gives 电话 and
        // 验房报修 gives APP.
        r.manner = mannerPart.value_or(fixed.isEmpty() ? kFirstManner : fixed);
        return r;
    }
    return SourceAndManner{};
}

}  // namespace repair
