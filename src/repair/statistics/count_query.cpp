#include "repair/statistics/count_query.h"

#include <QVariantList>

#include "db/query.h"
#include "repair/order_filters.h"

namespace repair {

namespace {

const QString kAll = QStringLiteral("全部");

// Conditions of the status measures, in CountStatus order; `kNotVoided` follows where marked.
struct StatusCondition {
    const char* condition;
    bool notVoided;
};
const StatusCondition kStatusConditions[kStatusMeasures] = {
    {"派工日期 IS NOT NULL", true},
    {"派工日期 IS NULL", true},
    {"派工日期 IS NOT NULL AND 是否销单 = 1", false},
    {"派工日期 IS NOT NULL AND (是否销单 = 0 OR 是否销单 IS NULL) AND 撤消时间 IS NULL", false},
    {"(撤消时间 IS NOT NULL OR 联系单处理结果 = '作废')", false},
    {"1 = 1", true},
    {"派工日期 IS NOT NULL AND 是否销单 = 1 AND 是否回访 = 1", false},
    {"派工日期 IS NOT NULL AND 是否销单 = 1 AND (是否回访 = 0 OR 是否回访 IS NULL)", false},
    {"原任务单编号 IS NOT NULL", true},
    {"上级派工 = 1", true},
};

QString StatusConditionText(const StatusCondition& c) {
    return QString::fromUtf8(c.condition) + (c.notVoided ? kNotVoided : QString());
}

// Columns searched by the text measures, in CountText order.
const char* const kTextColumns[kTextMeasures] = {"维修人", "报修人", "派工人", "接待人", "地址", "报修内容"};

QString Contains(const QString& text) { return QLatin1Char('%') + text + QLatin1Char('%'); }

// One measure: counted where `condition` holds (always when it is empty).
struct Measure {
    QString condition;
    QVariantList args;
};
using MaybeMeasure = std::optional<Measure>;

MaybeMeasure LikeMeasure(const QString& column, const QString& text) {
    return Measure{column + QStringLiteral(" LIKE ?"), {Contains(text)}};
}

MaybeMeasure ChoiceMeasure(const QString& column, const QString& choice) {
    if (choice == kAll)
        return Measure{};
    return LikeMeasure(column, choice);
}

// The measures in the order of count columns 2 to n + 21.
QList<MaybeMeasure> MeasuresOf(const CountFilters& f) {
    QList<MaybeMeasure> measures;
    for (int i = 0; i < kStatusMeasures; ++i)
        measures << (f.statuses[i] ? MaybeMeasure(Measure{StatusConditionText(kStatusConditions[i]), {}})
                                   : std::nullopt);
    // WeChat reports are known by the reporter's WeChat id, whatever their source text.
    if (f.source == QStringLiteral("微信报修"))
        measures << Measure{QStringLiteral("微信号 IS NOT NULL"), {}};
    else
        measures << ChoiceMeasure(QStringLiteral("报修来源"), f.source);
    measures << (f.part == kAll ? Measure{QStringLiteral("报修部位 IS NOT NULL"), {}}
                                : LikeMeasure(QStringLiteral("报修部位"), f.part));
    for (const CountCategory& c : f.categories)
        measures << Measure{QStringLiteral("报修类别编号 = ?"), {c.code}};
    measures << ChoiceMeasure(QStringLiteral("报修方式"), f.manner);
    measures << ChoiceMeasure(QStringLiteral("预约时段"), f.slot);
    for (int i = 0; i < kTextMeasures; ++i) {
        const QString& text = f.texts[i];
        if (text.trimmed().isEmpty()) {
            measures << std::nullopt;
        } else if (i == int(CountText::维修人)) {
            // Any of the matched staff numbers among the order's workers.
            Measure m;
            QStringList pieces;
            for (const QString& number : f.workerNumbers) {
                pieces << QStringLiteral("维修人 LIKE ?");
                m.args << Contains(number);
            }
            m.condition = pieces.isEmpty() ? QStringLiteral("1 = 0")
                                           : QLatin1Char('(') + pieces.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            measures << m;
        } else {
            measures << LikeMeasure(QString::fromUtf8(kTextColumns[i]), text);
        }
    }
    return measures;
}

}  // namespace

int StatusColumn(CountStatus status) { return 2 + int(status); }

int TextColumn(CountText text, int categories) { return categories + 16 + int(text); }

OfficeCountStatement OfficeCountStatementOf(const CountFilters& f) {
    const QList<MaybeMeasure> measures = MeasuresOf(f);
    // The orders are counted per office in one pass over the index; the
    // offices' rows then take their counts. Grouping by category as well
    // would sort the orders, which costs more than a category's condition.
    QStringList outer;
    // Counts read no order number (it is never Null): the index on the
    // chart's columns then answers without the orders' rows.
    QStringList inner{QStringLiteral("COUNT(*) AS n")};
    QVariantList innerArgs;
    for (int i = 0; i < measures.size(); ++i) {
        if (!measures[i])
            continue;
        // Measures are named by position: category names are headings only.
        const QString alias = QStringLiteral("m%1").arg(i);
        outer << QStringLiteral("SUM(c.") + alias + QLatin1Char(')');
        inner << (measures[i]->condition.isEmpty()
                      ? QStringLiteral("COUNT(*) AS %1").arg(alias)
                      : QStringLiteral("COUNT(CASE WHEN %1 THEN 1 END) AS %2").arg(measures[i]->condition, alias));
        innerArgs << measures[i]->args;
    }

    QString where = QStringLiteral("管理处 IN (%1)").arg(db::Placeholders(f.offices.size()));
    innerArgs << db::ValuesOf(f.offices);
    if (f.days) {
        where += QStringLiteral(" AND 报修时间 >= ? AND 报修时间 < ?");
        innerArgs << db::dateTimeText(f.days->from) << db::dateTimeText(f.days->until);
    } else {
        where += QStringLiteral(" AND 1 = 0");
    }
    if (f.byArea) {
        QStringList areas;
        for (const QString& area : f.areas) {
            areas << QStringLiteral("区域DH LIKE ?");
            innerArgs << Contains(area);
        }
        where += areas.isEmpty() ? QStringLiteral(" AND 1 = 0")
                                 : QStringLiteral(" AND (%1)").arg(areas.join(QStringLiteral(" OR ")));
    }

    const QString sql = QStringLiteral(
                            "SELECT 设置管理处.GYD_DH, 设置管理处.Gyd_name, %1 FROM 设置管理处 LEFT JOIN"
                            " (SELECT 管理处, %2 FROM PG派工单 WHERE %3 GROUP BY 管理处) c"
                            " ON c.管理处 = 设置管理处.GYD_DH WHERE 设置管理处.GYD_DH IN (%4)"
                            " GROUP BY 设置管理处.GYD_DH, 设置管理处.Gyd_name ORDER BY 设置管理处.GYD_DH")
                            .arg(outer.join(QStringLiteral(", ")), inner.join(QStringLiteral(", ")), where,
                                 db::Placeholders(f.offices.size()));

    QList<bool> computed;
    for (const MaybeMeasure& m : measures)
        computed << m.has_value();
    return {{sql, innerArgs + db::ValuesOf(f.offices)}, computed};
}

OfficeCounts ReadOfficeCounts(const db::Rows& row, const QList<bool>& computed) {
    OfficeCounts office{row.text(1), {}};
    int field = 2;
    for (const bool measured : computed) {
        std::optional<qint64> count;
        if (measured) {
            const qint64 n = row.toInt(field++);
            if (n > 0)
                count = n;
        }
        office.counts << count;
    }
    return office;
}

db::Result<QList<OfficeCounts>> LoadOfficeCountRows(const CountFilters& filters) {
    const OfficeCountStatement counts = OfficeCountStatementOf(filters);
    db::NoTimeout noTimeout;
    QList<OfficeCounts> rows;
    const db::Status read = db::forEach(counts.statement.sql, counts.statement.args,
                                        [&](const db::Rows& row) { rows << ReadOfficeCounts(row, counts.computed); });
    if (!read)
        return read.error();
    return rows;
}

}  // namespace repair
