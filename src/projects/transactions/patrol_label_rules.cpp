/*
 * Builds and reads back the text of a patrol label, and checks what goes into it. The item lines
 * have one format, used both for the saved label and for the tail of the symbol text, so changing
 * their writer means changing their parser too. The functions hold no state, show nothing and read
 * no database; a refused value comes back as an empty optional or as a message for the caller to
 * show.
 */
#include "projects/transactions/patrol_label_rules.h"

#include <QStringList>
#include <algorithm>

#include "app/conversions.h"
#include "platform/text_codec.h"

namespace projects {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
constexpr double kLargestSize = 1000;
constexpr double kTitleLine = 75;
constexpr double kTitleGap = 5;

}  // namespace

const QList<PatrolKind>& PatrolKinds() {
    static const QList<PatrolKind> kinds = {
        {QStringLiteral("进度检查"), QStringLiteral("进度检查项目")},
        {QStringLiteral("质量检查"), QStringLiteral("质量检查项目")},
        {QStringLiteral("安全检查"), QStringLiteral("安全检查项目")},
        {QStringLiteral("环境检查"), QStringLiteral("环境检查项目")},
        {QStringLiteral("其他检查"), QStringLiteral("其他检查项目")},
    };
    return kinds;
}

// The prefix also separates item nodes from the kind nodes, whose keys do not start with J; the
// tree's click handler relies on that.
QString PatrolItemKey(const QString& code) { return QLatin1Char('J') + code; }

QString PatrolItemLines(const QList<PatrolItem>& items) {
    QString lines;
    for (const PatrolItem& item : items)
        lines += item.code + QLatin1Char('|') + item.name + kLineEnd;
    return lines;
}

QList<PatrolItem> ParsePatrolItemLines(const QString& lines) {
    QStringList parts = lines.split(kLineEnd);
    // Each line is ended, not separated, by CR LF, so "A1|x\r\nA2|y\r\n" splits into three parts
    // with an empty last one. Empty text still splits into one part, so there is something to
    // remove and no items result.
    parts.removeLast();
    QList<PatrolItem> items;
    for (const QString& line : parts)
        items.append({line.section(QLatin1Char('|'), 0, 0), line.section(QLatin1Char('|'), 1, 1)});
    return items;
}

QString PatrolLabelText(const QString& title, const PatrolProject& project, const QList<PatrolItem>& items) {
    const QStringList head = {title,
                              QStringLiteral("工程项目"),
                              QStringLiteral("工程编号:") + project.number,
                              QStringLiteral("工程名称:") + project.name,
                              QStringLiteral("施工单位:") + project.unit,
                              QStringLiteral("开工日期:") + project.startDate,
                              QStringLiteral("//")};
    return head.join(kLineEnd) + kLineEnd + PatrolItemLines(items);
}

std::optional<QString> UnencodableLabelPart(const QString& title, const PatrolProject& project,
                                            const QList<PatrolItem>& items) {
    // The items are checked as one text, so one message gathers the refused characters of them
    // all.
    QString itemTexts;
    for (const PatrolItem& item : items)
        itemTexts += item.code + item.name;
    const std::pair<const char*, QString> parts[] = {{"巡检标签标题", title},         {"工程编号", project.number},
                                                     {"工程名称", project.name},      {"施工单位", project.unit},
                                                     {"开工日期", project.startDate}, {"巡检项目", itemTexts}};
    for (const auto& [field, text] : parts)
        if (const QString refused = platform::Gbk::unencodable(text); !refused.isEmpty())
            return QString::fromUtf8(field) + QStringLiteral("中有二维码无法表示的字符：") + refused +
                   QStringLiteral("\n请修改后再生成标签。");
    return std::nullopt;
}

PatrolItem SplitPatrolNode(const QString& nodeText) {
    const qsizetype blank = nodeText.indexOf(QLatin1Char(' '));
    // Without a blank the whole text is the code. "A1 北 墙" gives code "A1" and name "北 墙".
    if (blank < 0)
        return {nodeText, QString()};
    return {nodeText.left(blank), nodeText.mid(blank + 1)};
}

std::optional<double> PatrolLabelSize(const QString& text) {
    // The limits are compared in whole thousandths, before any floating-point value exists: 70.5
    // is 70500 and passes, and the upper limit is 1000000, itself allowed.
    const std::optional<qint64> thousandths = app::ReadScaled(text, 3);
    if (!thousandths || *thousandths <= 0 || *thousandths > qint64(kLargestSize * 1000))
        return std::nullopt;
    return double(*thousandths) / 1000;
}

// A size of 70 gives 75 from either side; a size of 100 puts the title at 105.
double PatrolTitleTop(double size) { return std::max(kTitleLine, size + kTitleGap); }

}  // namespace projects
