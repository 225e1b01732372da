#include "repair/statistics/count_query.h"

#include <QVariantList>

#include "db/query.h"
#include "repair/order_filters.h"

namespace repair {

namespace {

const QString kAll = QStringLiteral("全部");

// Conditions of the status measures, in CountStatus order; `kNotVoided` follows where marked.
// 未派工 and 已作废 are counted as differences of others (see StatusMeasure).
struct StatusCondition {
    const char* condition;
    bool notVoided;
};
const StatusCondition kStatusConditions[kStatusMeasures] = {
    {"派工日期 IS NOT NULL", true},
    {nullptr, false},
    {"派工日期 IS NOT NULL AND 是否销单 = 1", false},
    {"派工日期 IS NOT NULL AND (是否销单 = 0 OR 是否销单 IS NULL) AND 撤消时间 IS NULL", false},
    {nullptr, false},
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

// One measure: how an office's count is made from the grouped counts.
struct Measure {
    enum class Kind {
        Orders,         // every order
        Where,          // the orders where `condition` holds (its values `args`)
        Category,       // the orders of category `args[0]`
        Voided,         // every order less the not voided ones
        NotDispatched,  // the not voided orders less the dispatched ones
    };
    Kind kind = Kind::Orders;
    QString condition;
    QVariantList args;
};
using MaybeMeasure = std::optional<Measure>;

MaybeMeasure Where(const QString& condition, const QVariantList& args = {}) {
    return Measure{Measure::Kind::Where, condition, args};
}

MaybeMeasure LikeMeasure(const QString& column, const QString& text) {
    return Where(column + QStringLiteral(" LIKE ?"), {Contains(text)});
}

MaybeMeasure ChoiceMeasure(const QString& column, const QString& choice) {
    if (choice == kAll)
        return Measure{};
    return LikeMeasure(column, choice);
}

// A ticked status. An order is either voided or not voided, and a not voided
// one dispatched or not (both conditions are exact complements, Null
// included), so 已作废 and 未派工 are differences of counts made anyway.
Measure StatusMeasure(int i) {
    if (i == int(CountStatus::已作废))
        return {Measure::Kind::Voided, {}, {}};
    if (i == int(CountStatus::未派工))
        return {Measure::Kind::NotDispatched, {}, {}};
    return *Where(StatusConditionText(kStatusConditions[i]));
}

// The measures in the order of count columns 2 to n + 21.
QList<MaybeMeasure> MeasuresOf(const CountFilters& f) {
    QList<MaybeMeasure> measures;
    for (int i = 0; i < kStatusMeasures; ++i)
        measures << (f.statuses[i] ? MaybeMeasure(StatusMeasure(i)) : std::nullopt);
    // WeChat reports are known by the reporter's WeChat id, whatever their source text.
    if (f.source == QStringLiteral("微信报修"))
        measures << Where(QStringLiteral("微信号 IS NOT NULL"));
    else
        measures << ChoiceMeasure(QStringLiteral("报修来源"), f.source);
    measures << (f.part == kAll ? Where(QStringLiteral("报修部位 IS NOT NULL"))
                                : LikeMeasure(QStringLiteral("报修部位"), f.part));
    for (const CountCategory& c : f.categories)
        measures << Measure{Measure::Kind::Category, {}, {c.code}};
    measures << ChoiceMeasure(QStringLiteral("报修方式"), f.manner);
    measures << ChoiceMeasure(QStringLiteral("预约时段"), f.slot);
    for (int i = 0; i < kTextMeasures; ++i) {
        const QString& text = f.texts[i];
        if (text.trimmed().isEmpty()) {
            measures << std::nullopt;
        } else if (i == int(CountText::维修人)) {
            // Any of the matched staff numbers among the order's workers.
            QStringList pieces;
            QVariantList args;
            for (const QString& number : f.workerNumbers) {
                pieces << QStringLiteral("维修人 LIKE ?");
                args << Contains(number);
            }
            measures << Where(pieces.isEmpty() ? QStringLiteral("1 = 0")
                                               : QLatin1Char('(') + pieces.join(QStringLiteral(" OR ")) +
                                                     QLatin1Char(')'),
                              args);
        } else {
            measures << LikeMeasure(QString::fromUtf8(kTextColumns[i]), text);
        }
    }
    return measures;
}

// The counts of each group of orders (an office's orders of one category):
// one column per distinct condition, however many measures use it.
class GroupCounts {
public:
    // The column that counts the group's orders where `condition` holds.
    QString of(const QString& condition, const QVariantList& args = {}) {
        for (qsizetype i = 0; i < conditions_.size(); ++i)
            if (conditions_[i].condition == condition && conditions_[i].args == args)
                return name(i);
        conditions_.append({condition, args});
        return name(conditions_.size() - 1);
    }
    // "COUNT(*) AS n, SUM(CASE WHEN … THEN 1 ELSE 0 END) AS k0, …" and their values.
    QString columns() const {
        QStringList columns{QStringLiteral("COUNT(*) AS n")};
        for (qsizetype i = 0; i < conditions_.size(); ++i)
            columns << QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS %2")
                           .arg(conditions_[i].condition, name(i));
        return columns.join(QStringLiteral(", "));
    }
    QVariantList args() const {
        QVariantList args;
        for (const Counted& c : conditions_)
            args << c.args;
        return args;
    }

private:
    static QString name(qsizetype i) { return QStringLiteral("k%1").arg(i); }
    struct Counted {
        QString condition;
        QVariantList args;
    };
    QList<Counted> conditions_;
};

}  // namespace

int StatusColumn(CountStatus status) { return 2 + int(status); }

int TextColumn(CountText text, int categories) { return categories + 16 + int(text); }

OfficeCountStatement OfficeCountStatementOf(const CountFilters& f) {
    const QList<MaybeMeasure> measures = MeasuresOf(f);
    // The orders are counted per office and category in one pass over the
    // index on the chart's columns (no count reads a column outside it); the
    // offices' rows then add up their groups. A category is a group, not a
    // condition evaluated on every order.
    GroupCounts groups;
    QStringList outer;
    QVariantList outerArgs;
    const QString live = StatusConditionText(kStatusConditions[int(CountStatus::未作废)]);
    const QString dispatched = StatusConditionText(kStatusConditions[int(CountStatus::已派工)]);
    for (const MaybeMeasure& m : measures) {
        if (!m)
            continue;
        switch (m->kind) {
        case Measure::Kind::Orders: outer << QStringLiteral("SUM(c.n)"); break;
        case Measure::Kind::Where: outer << QStringLiteral("SUM(c.%1)").arg(groups.of(m->condition, m->args)); break;
        case Measure::Kind::Category:
            outer << QStringLiteral("SUM(CASE WHEN c.报修类别编号 = ? THEN c.n ELSE 0 END)");
            outerArgs << m->args;
            break;
        case Measure::Kind::Voided: outer << QStringLiteral("SUM(c.n - c.%1)").arg(groups.of(live)); break;
        case Measure::Kind::NotDispatched:
            outer << QStringLiteral("SUM(c.%1 - c.%2)").arg(groups.of(live), groups.of(dispatched));
            break;
        }
    }

    QString where = QStringLiteral("管理处 IN (%1)").arg(db::Placeholders(f.offices.size()));
    QVariantList whereArgs = db::ValuesOf(f.offices);
    if (f.days) {
        where += QStringLiteral(" AND 报修时间 >= ? AND 报修时间 < ?");
        whereArgs << db::dateTimeText(f.days->from) << db::dateTimeText(f.days->until);
    } else {
        where += QStringLiteral(" AND 1 = 0");
    }
    if (f.byArea) {
        QStringList areas;
        for (const QString& area : f.areas) {
            areas << QStringLiteral("区域DH LIKE ?");
            whereArgs << Contains(area);
        }
        where += areas.isEmpty() ? QStringLiteral(" AND 1 = 0")
                                 : QStringLiteral(" AND (%1)").arg(areas.join(QStringLiteral(" OR ")));
    }

    const QString sql = QStringLiteral(
                            "SELECT 设置管理处.GYD_DH, 设置管理处.Gyd_name, %1 FROM 设置管理处 LEFT JOIN"
                            " (SELECT 管理处, 报修类别编号, %2 FROM PG派工单 WHERE %3 GROUP BY 管理处, 报修类别编号) c"
                            " ON c.管理处 = 设置管理处.GYD_DH WHERE 设置管理处.GYD_DH IN (%4)"
                            " GROUP BY 设置管理处.GYD_DH, 设置管理处.Gyd_name ORDER BY 设置管理处.GYD_DH")
                            .arg(outer.join(QStringLiteral(", ")), groups.columns(), where,
                                 db::Placeholders(f.offices.size()));

    QList<bool> computed;
    for (const MaybeMeasure& m : measures)
        computed << m.has_value();
    return {{sql, outerArgs + groups.args() + whereArgs + db::ValuesOf(f.offices)}, computed};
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
