/*
 * Turns the records of an order statement into grid rows. ListedOrderColumns selects the columns
 * in the order of Col, ListedOrder keeps one record by those positions, and ShownTexts routes the
 * texts made from it to the grid columns its ShownColumns assigns. FillOrderList reads all
 * follow-ups first; then, for each order, it has the texts made, lets the caller's writer change
 * them, writes them and fits the row height. The orders must arrive sorted by ID, or repeats go
 * unnoticed.
 */
#include "repair/query_lists/listed_orders.h"

#include <QSet>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/conversions.h"
#include "app/date_time_text.h"
#include "app/list_fill.h"
#include "platform/flex_grid.h"
#include "platform/text_width.h"
#include "repair/query_lists/order_list_rules.h"

namespace repair {

namespace {

// Position n is the column of the Col with value n, as 回访结果 at 22 is Col::VisitResult. ListedOrder
// reads by position, so both lists must be changed together.
const char* const kColumns[] = {
    "ID",       "编号",     "部门编号",     "报修来源", "报修方式",   "微信名",     "报修人",   "地址",
    "联系电话", "报修时间", "报修内容",     "报修部位", "维修项目",   "维修等级",   "预约时段", "预约时间",
    "接待人",   "派工日期", "维修开始时间", "销单日期", "回访时间",   "评价",       "回访结果", "维修完成",
    "撤消时间", "备注",     "管理处",       "派工人",   "跟随单编号", "联系单日期",
};
// Catches a missing or surplus name, but not two swapped ones. The unit columns come from the
// caller, so the names end before Col::UnitCode.
static_assert(std::size(kColumns) == size_t(Col::UnitCode));

// The lines `text` takes when the grid draws it wrapped in a cell whose text
// is `width` pixels wide.
int WrappedLines(const QString& text, const QFont& font, int width) {
    QString lines = text;
    // QTextLayout breaks at line separators, not at newline characters. The pair \r\n goes first,
    // or its \r would remain in the text.
    lines.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
    lines.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    QTextLayout layout(lines, font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    int count = 0;
    layout.beginLayout();
    // Each line needs its width before the next is created, since the width decides where the next
    // one starts. An invalid line means the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++count;
    }
    layout.endLayout();
    return count;
}

}  // namespace

QString ListedOrderColumns(const QString& alias, const QString& unitCode, const QString& unitName) {
    QStringList columns;
    for (const char* column : kColumns)
        columns << alias + QLatin1Char('.') + QString::fromUtf8(column);
    columns << unitCode << unitName;
    return columns.join(QStringLiteral(", "));
}

WallTime ListedOrder::wallTime(Col c) const {
    const std::optional<app::StoredDateTime> t = app::ReadStoredDateTime(value(c));
    return t ? WallTime(t->wallSeconds()) : std::nullopt;
}

bool ListedOrder::completed() const { return !isNull(Col::Completed) && value(Col::Completed).toInt() != 0; }

QString ListedOrder::completionText() const { return completed() ? QStringLiteral("完成") : QStringLiteral("未完成"); }

ShownColumns::ShownColumns(std::initializer_list<Shown> columns) {
    // Marks all as not shown first; the loop then numbers the listed ones 0, 1, 2 and so on.
    columnOf_.fill(-1);
    for (Shown s : columns)
        columnOf_[size_t(s)] = count_++;
}

// Searches the kept pairs one by one, which is quick as at most 32 are kept; later pairs are
// joined anew into last_. The reference holds only until the next call, which may move made_ or
// overwrite last_, so callers copy the text at once.
const QString& ShownTexts::Joined::of(const QString& first, const QString& second) {
    for (const Made& m : made_)
        if (m.first == first && m.second == second)
            return m.text;
    QString text = first + QLatin1Char(' ') + second;
    if (made_.size() >= 32) {
        last_ = std::move(text);
        return last_;
    }
    made_.push_back({first, second, std::move(text)});
    return made_.back().text;
}

ShownTexts::ShownTexts(const ShownColumns& columns, qint64 now, double minutes)
    : texts_(columns.count()), now_(now), minutes_(minutes) {
    // The slots point straight into texts_, so the list must keep its size for as long as this
    // object lives. Whatever has no column shares unshown_, which lets make() and the writers set
    // any text without asking whether the list shows it.
    for (size_t s = 0; s < slots_.size(); ++s) {
        const int column = columns.columnOf(Shown(s));
        slots_[s] = column < 0 ? &unshown_ : texts_.data() + column;
    }
}

// Sets every Shown, so nothing is carried over from the row before.
void ShownTexts::make(int row, const ListedOrder& o) {
    const auto orElse = [&o](Col c, const QString& whenNull) { return o.isNull(c) ? whenNull : o.text(c); };
    const auto minute = [&o](Col c) { return app::MinuteTimeText(o.value(c)); };
    const auto general = [&o](Col c, const QString& whenNull) {
        return o.isNull(c) ? whenNull : app::DefaultDateTimeText(o.value(c));
    };
    auto& t = *this;
    t[Shown::Serial] = QString::number(row);
    t[Shown::Unit] = units_.of(o.text(Col::UnitCode), o.text(Col::UnitName));
    t[Shown::Number] = o.text(Col::Number);
    t[Shown::Source] = o.text(Col::Source);
    t[Shown::Reporter] = o.text(Col::Reporter);
    t[Shown::Address] = o.text(Col::Address);
    t[Shown::Phone] = o.text(Col::Phone);
    t[Shown::Reported] = minute(Col::Reported);
    t[Shown::Content] = o.text(Col::Content);
    t[Shown::Location] = o.text(Col::Location);
    t[Shown::Item] = o.text(Col::Item);
    t[Shown::Grade] = o.text(Col::Grade);
    t[Shown::Slot] = o.text(Col::Slot);
    t[Shown::Appointment] = minute(Col::Appointment);
    t[Shown::Receptionist] = o.text(Col::Receptionist);
    t[Shown::Dispatched] = general(Col::Dispatched, QStringLiteral("未派工"));
    t[Shown::Arrived] = minute(Col::Arrived);
    t[Shown::Timeliness] = TimelinessVerdict(o.wallTime(Col::Reported), o.wallTime(Col::Appointment),
                                             o.wallTime(Col::Arrived), now_, minutes_);
    t[Shown::Progress] = o.isNull(Col::Closed) ? QStringLiteral("修理中") : QStringLiteral("修理结束");
    t[Shown::Closed] = general(Col::Closed, QStringLiteral("未销单"));
    t[Shown::Visited] = o.isNull(Col::Visited) ? QStringLiteral("未回访") : minute(Col::Visited);
    t[Shown::Appraisal] = orElse(Col::Appraisal, QStringLiteral("未评价"));
    t[Shown::Quality] = orElse(Col::VisitResult, QStringLiteral("未回访"));
    // Has to be cleared: some writers set it only once the worker arrived, and the previous row's
    // text would show otherwise.
    t[Shown::Completion] = QString();
    t[Shown::Remarks] = o.text(Col::Remarks);
    t[Shown::Office] = o.text(Col::Office);
    t[Shown::Dispatcher] = o.text(Col::Dispatcher);
    t[Shown::OrderId] = o.text(Col::Id);
}

QString ShownTexts::officeSource(const ListedOrder& o) {
    // With a Null on either side the text also takes the WeChat name, which is not part of the
    // kept pair, so it is made afresh.
    if (o.isNull(Col::Source) || o.isNull(Col::Manner))
        return OfficeSourceText(o.value(Col::Source), o.value(Col::Manner), o.text(Col::WeChatName));
    return sources_.of(o.text(Col::Source), o.text(Col::Manner));
}

db::Result<int> FillOrderList(platform::FlexGrid& grid, const OrderListFill& fill) {
    // The follow-ups of all listed orders in one read, found by the ID of
    // the order they follow through an index sorted by it. They are kept in
    // blocks that never move: an order is a kilobyte of values.
    constexpr qsizetype kBlock = 256;
    std::vector<std::vector<ListedOrder>> followUps;
    std::vector<std::pair<qint64, qsizetype>> followUpIndex;
    if (fill.followUps) {
        // The column just after those of ListedOrderColumns, holding the ID of the order followed.
        const int mainId = int(Col::Count);
        const db::Status read = db::forEach(fill.followUps->sql, fill.followUps->args, [&](const db::Rows& row) {
            // Space for a whole block is reserved up front and a full block is never added to, so
            // its orders stay in place; growth of the outer vector moves only the blocks' handles.
            if (followUps.empty() || qsizetype(followUps.back().size()) == kBlock)
                followUps.emplace_back().reserve(kBlock);
            followUpIndex.emplace_back(row.value(mainId).toLongLong(), qsizetype(followUpIndex.size()));
            followUps.back().emplace_back(row);
        });
        // Nothing has been written yet, so the grid keeps its previous list.
        if (!read)
            return read.error();
        // Stable, so the follow-ups of one order keep the sequence their statement gave them.
        std::stable_sort(followUpIndex.begin(), followUpIndex.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    const auto followUpsOf = [&followUpIndex](qint64 id) {
        struct ById {
            bool operator()(const std::pair<qint64, qsizetype>& f, qint64 id) const { return f.first < id; }
            bool operator()(qint64 id, const std::pair<qint64, qsizetype>& f) const { return id < f.first; }
        };
        return std::equal_range(followUpIndex.cbegin(), followUpIndex.cend(), id, ById{});
    };
    platform::TextWidthMeter meter(fill.font, grid.twipsPerPixelX());
    const int contentWidth = grid.colWidth(fill.contentColumn);
    const int headerHeight = grid.rowHeight(0);
    // The content is laid out as the grid draws it: in its cell, between the
    // cell's margins, in the grid's own font.
    const int cellTextWidth = grid.columnWidth(fill.contentColumn) - grid.cellMarginPixels();
    const auto fitHeight = [&](int row) {
        const QString content = grid.textMatrix(row, fill.contentColumn);
        if (content.isEmpty())
            return;
        const double pixels = meter.pixels(content);  // measured once: the rule takes it in twips
        // Adding 0.5 rounds to the nearest twip: at 15 twips a pixel, 100.5 pixels are 1507.5 and
        // become 1508. No answer from the rule counts as 0, which leaves the row height alone
        // unless wrapping raises it.
        int height =
            ContentRowHeight(int(pixels * grid.twipsPerPixelX() + 0.5), contentWidth, headerHeight).value_or(0);
        // The rule's height counts whole column widths, but the cell wraps at
        // word ends inside its margins: it may need a line more.
        const bool mayWrap = content.contains(QLatin1Char('\n')) || pixels > cellTextWidth;
        if (mayWrap) {
            const int lines = WrappedLines(content, grid.font(), std::max(1, cellTextWidth));
            if (lines > 1)
                height = std::max(height, grid.heightForLines(lines));
        }
        if (height > 0)
            grid.setRowHeight(row, height);
    };
    // Numbers are unique: an order's ID stands for its number. The orders
    // come by ID: a repeat follows the record it repeats, so only the listed
    // follow-ups need a set.
    QSet<qint64> listedFollowUps;
    std::optional<qint64> lastOrder;
    ShownTexts texts(fill.columns, fill.now, fill.minutes);
    // Without columns texts_ is empty and the slots lead nowhere usable, so make() must not run;
    // the writers then fill the cells themselves.
    const bool shown = fill.columns.count() > 0;
    const auto made = [&](int row, const ListedOrder& order) -> ShownTexts& {
        if (shown)
            texts.make(row, order);
        return texts;
    };
    const auto finish = [&](platform::FlexGrid& g, int row) {
        if (shown)
            g.setRowTexts(row, texts.row());
        fitHeight(row);
    };
    const auto writeRecord = [&](platform::FlexGrid& g, int row, const db::Rows& record) {
        const ListedOrder order(record);
        const qint64 id = order.id();
        // Must be worked out before lastOrder is overwritten, or every order would look like a
        // repeat of itself.
        const bool listed = id == lastOrder || listedFollowUps.contains(id);
        lastOrder = id;
        int next = row;
        if (!listed) {
            fill.writeOrder(g, next, order, made(next, order));
            finish(g, next++);
        }
        // Done for an order already listed too: it adds no row of its own, but its follow-ups
        // still come here.
        const auto [first, last] = followUpsOf(id);
        for (auto f = first; f != last; ++f) {
            // Position 300, for example, is block 1, place 44.
            const ListedOrder& followUp = followUps[size_t(f->second / kBlock)][size_t(f->second % kBlock)];
            app::GrowToRow(g, next);
            listedFollowUps.insert(followUp.id());
            fill.writeFollowUp(g, next, followUp, order, made(next, followUp));
            finish(g, next++);
        }
        // The number of rows this record took; 0 for a listed order without follow-ups.
        return next - row;
    };
    // Columns widen to their longest texts, but for 报修内容, whose rows grow instead.
    const int lastShown = grid.cols() - 4;
    const int contentColumnWidth = grid.colWidth(fill.contentColumn);
    const db::Result<int> filled = app::FillGridRowGroups(grid, fill.orders, writeRecord,
                                                          {.widenFrom = 0, .widenTo = lastShown});
    // The widening includes the content column, so its width is put back, after a failed fill too;
    // the row heights were worked out for that width.
    grid.setColWidth(fill.contentColumn, contentColumnWidth);
    return filled;
}

}  // namespace repair
