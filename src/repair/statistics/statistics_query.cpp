#include "repair/statistics/statistics_query.h"

#include <QHash>
#include <QSet>
#include <QStringBuilder>
#include <vector>

#include "app/codes.h"
#include "app/conversions.h"
#include "repair/order_filters.h"
#include "repair/worker_names.h"

namespace repair {

namespace {

// The columns ReadStatisticsRow reads, in this order. The hours come from a
// sub-select per order, which the labour lines' index on 任务单编号 serves.
const QString kSelect = QStringLiteral(
    "SELECT 设置管理处.Gyd_name, PG派工单.编号, PG派工单.报修来源, PG派工单.报修方式, PG派工单.报修人,"
    " PG派工单.地址, FWXZK.FWXZ_xz, PG派工单.联系电话, PG派工单.报修时间, PG派工单.报修内容, PG派工单.维修情况,"
    " PG派工单.报修部位, PG报修类别设置.类别名称, PG派工单.维修项目, PG派工单.维修等级, PG派工单.接待人,"
    " PG派工单.派工人, PG派工单.派工日期, PG派工单.维修人, PG派工单.销单日期, PG派工单.撤消时间,"
    " PG派工单.回访时间, PG派工单.原任务单编号, PG派工单.联系单编号, PG派工单.未完成原因, PG派工单.材料费,"
    " PG派工单.人工费,"
    " (SELECT SUM(L.维修工时 * L.数量) FROM PG维修人工费清单 L WHERE L.任务单编号 = PG派工单.编号) AS 实际工时,"
    " PG派工单.维修评价分值"
    " FROM PG派工单"
    " INNER JOIN 设置管理处 ON PG派工单.管理处 = 设置管理处.GYD_DH"
    " LEFT JOIN PG报修类别设置 ON PG派工单.报修类别编号 = PG报修类别设置.类别编号"
    " LEFT JOIN 室表 ON PG派工单.室ID = 室表.S_ID"
    " LEFT JOIN FWXZK ON 室表.房屋性质 = FWXZK.FWXZ_dh");

const QString kWeChat = QStringLiteral("微信报修");

QString Contains(const QString& text) { return QLatin1Char('%') + text + QLatin1Char('%'); }

// An amount as "0.00" shows it, read back.
double Cents(const QVariant& value) { return app::FixedValue(value, 2); }

// The quality and attitude scores of "4,5"; a lone "4" scores no attitude.
std::array<double, 2> EvaluationScores(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    std::array<double, 2> scores{};
    for (int i = 0; i < 2 && i < parts.size(); ++i)
        scores[size_t(i)] = app::LeadingNumber(parts[i]).value_or(0);
    return scores;
}

// What one fill keeps from row to row. A long result repeats the same
// offices, sources, days and names on many rows: each such text is kept
// once and shared, so the result holds far fewer strings.
class StatisticsReader {
public:
    StatisticsReader(const StaffNames& staff, bool closedBox) : staff_(staff), closedBox_(closedBox) {}

    void read(const db::Rows& r, StatisticsRow& s);

private:
    // The columns whose texts are shared: the few that take their values
    // from short lists, and the days.
    enum Shared {
        Office,
        Source,
        Manner,
        Reported,
        Part,
        Grade,
        Receiver,
        Dispatched,
        Closed,
        Voided,
        Visited,
        kShared
    };

    // `text`, or the equal text met before in that column: the one of the
    // row before (the orders come by office and number, so days run on),
    // else one of the first kKept distinct texts.
    QString shared(Shared column, QString text) {
        Column& c = columns_[column];
        if (text.isEmpty())
            return text;
        if (text == c.last)
            return c.last;
        if (const auto it = c.kept.constFind(text); it != c.kept.cend())
            text = *it;
        else if (c.kept.size() < kKept)
            c.kept.insert(text);
        c.last = text;
        return text;
    }

    std::array<double, 2> scoresOf(const QString& text) {
        if (const auto it = scores_.constFind(text); it != scores_.cend())
            return *it;
        return *scores_.insert(text, EvaluationScores(text));
    }

    static constexpr qsizetype kKept = 1024;
    struct Column {
        QString last;
        QSet<QString> kept;
    };
    const StaffNames& staff_;
    const bool closedBox_;
    std::array<Column, kShared> columns_;
    QHash<QString, std::array<double, 2>> scores_;
};

void StatisticsReader::read(const db::Rows& r, StatisticsRow& s) {
    auto& t = s.texts;
    t[0] = shared(Office, r.text(0));
    t[1] = r.text(1);
    t[2] = r.isNull(2) ? kWeChat : shared(Source, r.text(2));
    t[3] = shared(Manner, r.text(3));
    t[4] = r.text(4);
    t[5] = r.isNull(6) ? r.text(5) : QString(r.text(5) % QStringLiteral("【") % r.text(6) % QStringLiteral("】"));
    t[6] = r.text(7);
    t[7] = shared(Reported, app::DateText(r.value(8)));
    t[8] = r.isNull(10)
               ? r.text(9).trimmed()
               : QString(r.text(9).trimmed() % QStringLiteral("【维修情况:") % r.text(10) % QStringLiteral("维修】"));
    const QString part = r.text(11);
    const qsizetype blank = part.indexOf(QLatin1Char(' '));
    QString where = blank < 0 ? part : part.mid(blank + 1);
    if (!r.isNull(12))
        where += QLatin1Char('/') % r.text(12);
    if (!r.isNull(13))
        where += QLatin1Char('(') % r.text(13) % QLatin1Char(')');
    t[9] = shared(Part, std::move(where));
    t[10] = shared(Grade, r.text(14));
    t[11] = shared(Receiver, r.isNull(16) ? r.text(15) : QString(r.text(15) % QLatin1Char('/') % r.text(16)));
    t[12] = shared(Dispatched, app::DateText(r.value(17)));
    t[13] = staff_.NamesOf(r.text(18));
    t[14] = shared(Closed, app::DateText(r.value(19)));
    t[15] = shared(Voided, app::DateText(r.value(20)));
    t[16] = shared(Visited, app::DateText(r.value(21)));
    t[17] = r.text(22);
    t[18] = r.text(23);
    t[19] = r.text(24);
    auto& n = s.numbers;
    n[0] = Cents(r.value(25));
    n[1] = Cents(r.value(26));
    n[2] = Cents(n[0] + n[1]);
    n[3] = Cents(r.value(27));
    // Scores count for closed orders only.
    if (closedBox_ && !r.isNull(28)) {
        const std::array<double, 2> scores = scoresOf(r.text(28));
        n[4] = scores[0];
        n[5] = scores[1];
    }
}

// Boxes of one group widen each other (or); groups narrow each other (and).
struct StatusBox {
    int check;
    const char* term;
};
const std::vector<std::vector<StatusBox>> kStatusGroups{
    {{1, "派工日期 is not Null"}, {6, "派工日期 is Null"}},
    {{2, "是否销单=1"}, {7, "((是否销单=0 Or 是否销单 Is Null) And 撤消时间 Is Null)"}},
    {{8, "(撤消时间 is not Null Or 联系单处理结果=N'作废')"},
     {9, "((撤消时间 is null and 联系单处理结果 is null) or (撤消时间 is null and 联系单处理结果 <> N'作废'))"}},
    {{3, "是否回访=1"}},
    {{4, "原任务单编号 is not Null"}},
    {{5, "上级派工=1"}},
    {{10, "维修情况 Like N'%报修人取消%'"}},
    {{11, "维修情况 Like N'%转注销%'"}},
    {{12, "维修情况 Like N'%转计划%'"}},
};

// Appends " And (col Like ? Or ...)", one bound pattern per value.
void AnyLike(db::Statement& s, const QString& column, const QStringList& values) {
    QStringList terms;
    for (const QString& v : values) {
        terms << column + QStringLiteral(" Like ?");
        s.args << Contains(v);
    }
    s.sql += QStringLiteral(" And (") + terms.join(QStringLiteral(" Or ")) + QLatin1Char(')');
}

void AddIf(db::Statement& s, bool on, const QString& condition, const QVariant& value) {
    if (!on)
        return;
    s.sql += condition;
    s.args << value;
}

}  // namespace

db::Statement StatisticsStatement(const StatisticsConditions& c) {
    db::Statement s = OrdersOfOffices(kSelect, c.offices);
    s.sql += QStringLiteral(" AND PG派工单.报修时间 >= ? AND PG派工单.报修时间 < ?");
    s.args << c.days->from << c.days->until;

    if (c.byArea && !c.areas.isEmpty())
        AnyLike(s, QStringLiteral("PG派工单.区域DH"), c.areas);
    // A report without a source came through the messaging channel.
    if (c.source == kWeChat)
        AddIf(s, true, QStringLiteral(" And (PG派工单.报修来源 is Null or PG派工单.报修来源 = ?)"), kWeChat);
    else if (c.source == QStringLiteral("业户报修") || c.source == QStringLiteral("内部报修") ||
             c.source == QStringLiteral("验房报修"))
        AddIf(s, true, QStringLiteral(" And PG派工单.报修来源 = ?"), c.source);
    if (c.byWorker && !c.workerNumbers.isEmpty())
        AnyLike(s, QStringLiteral("PG派工单.维修人"), c.workerNumbers);
    // 报修人 keeps its blanks; the boxes of the more-conditions panel are trimmed.
    AddIf(s, !c.reporter.trimmed().isEmpty(), QStringLiteral(" And PG派工单.报修人 Like ?"), Contains(c.reporter));
    AddIf(s, c.part != QStringLiteral("全部"), QStringLiteral(" And PG派工单.报修部位 Like ?"), Contains(c.part));
    AddIf(s, !c.category.isEmpty(), QStringLiteral(" And PG派工单.报修类别编号 = ?"), app::CodeOf(c.category));
    AddIf(s, !c.manner.isEmpty(), QStringLiteral(" And PG派工单.报修方式 = ?"), c.manner);
    const struct {
        const QString& text;
        const char* column;
    } typed[] = {{c.address, "地址"}, {c.content, "报修内容"}, {c.receiver, "接待人"}, {c.dispatcher, "派工人"}};
    for (const auto& box : typed)
        AddIf(s, !box.text.trimmed().isEmpty(),
              QStringLiteral(" And PG派工单.") + QString::fromUtf8(box.column) + QStringLiteral(" Like ?"),
              Contains(box.text.trimmed()));
    AddIf(s, !c.slot.isEmpty(), QStringLiteral(" And PG派工单.预约时段 = ?"), c.slot);

    for (const auto& group : kStatusGroups) {
        QStringList on;
        for (const StatusBox& box : group)
            if (c.checks[size_t(box.check)])
                on << QString::fromUtf8(box.term);
        if (!on.isEmpty())
            s.sql += QStringLiteral(" And (") + on.join(QStringLiteral(" Or ")) + QLatin1Char(')');
    }
    s.sql += QStringLiteral(" ORDER BY PG派工单.管理处, PG派工单.编号");
    return s;
}

db::Result<QList<StatisticsRow>> RunStatisticsQuery(const StatisticsConditions& c) {
    QList<StatisticsRow> rows;
    if (c.offices.isEmpty() || !c.days)
        return rows;
    const db::Result<StaffNames> staff = StaffNames::Read();
    if (!staff)
        return staff.error();
    const db::Statement statement = StatisticsStatement(c);
    StatisticsReader reader(*staff, c.checks[2]);
    // Rows are read into blocks, then moved into one list of their number: a
    // list grown row by row copies every row each time it doubles, and a
    // large one asks the system for fresh pages each time.
    constexpr qsizetype kBlock = 1024;
    std::vector<std::vector<StatisticsRow>> blocks;
    qsizetype count = 0;
    db::NoTimeout noLimit;
    const db::Status read = db::forEach(statement.sql, statement.args, [&](const db::Rows& row) {
        if (blocks.empty() || blocks.back().size() == size_t(kBlock)) {
            blocks.emplace_back();
            blocks.back().reserve(size_t(kBlock));
        }
        reader.read(row, blocks.back().emplace_back());
        ++count;
    });
    if (!read)
        return read.error();
    // Room for the totals line the window adds.
    rows.reserve(count + 1);
    for (std::vector<StatisticsRow>& block : blocks) {
        for (StatisticsRow& r : block)
            rows.append(std::move(r));
        block = {};
    }
    return rows;
}

db::Result<QStringList> WorkerNumbersNamed(const QString& text) {
    QStringList numbers;
    const db::Status read = db::forEach(QStringLiteral("SELECT 工号, 姓名 FROM 员工档案 WHERE 姓名 Like ?"),
                                        {Contains(text)}, [&](const db::Rows& row) { numbers << row.text(0); });
    if (!read)
        return read.error();
    return numbers;
}

}  // namespace repair
