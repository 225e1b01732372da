#pragma once
// How many open dispatched orders each worker holds (Picture12), and the open
// orders of one worker with their re-dispatch action (Picture13). The
// reception window and the repair centre show the same two panels; each owner
// tells them its report days and where the load panel sits.
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "db/date_range.h"
#include "db/query.h"
#include "db/result.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace platform {
class FlexGrid;
class DraggablePanel;
}  // namespace platform

namespace repair {

inline const QString kLoadTotal = QStringLiteral("合计");

// The count of open dispatched orders (not closed, not voided, not given to
// "维保单位") reported in `days`, one row per worker value (维修人) in the
// database's order. `centreOnly`: only orders handed to the repair centre
// count (its own panel).
db::Statement WorkerLoadQuery(const db::DateRange& days, bool centreOnly = false);
// The load table (header kept): one row per worker value, "序", the names
// from one read of the staff, the count and the worker value, then the 合计
// row (no number, kLoadTotal, the sum, no worker value).
db::Status FillWorkerLoad(platform::FlexGrid& grid, const db::DateRange& days, bool centreOnly = false);

// The open dispatched orders reported in `days` whose 维修人 is exactly
// `workers`, each once, by number.
db::Statement WorkerOrdersQuery(const QString& workers, const db::DateRange& days, bool centreOnly = false);
// The orders table (header kept): "序", 编号, 报修人, 地址, 报修时间, 报修内容,
// 派工日期, 接单时间 (times as "yyyy-MM-dd hh:mm", empty for Null) and the
// blue action "重派工".
db::Status FillWorkerOrders(platform::FlexGrid& grid, const QString& workers, const db::DateRange& days,
                            bool centreOnly = false);

// The countdown to the load's automatic reload, one step per second of
// Timer2. The minutes box holds N: the first reload comes N x 60 ticks after
// counting starts, each later one N x 60 - 1 ticks after the one before (the
// reloading tick already counts for the next period).
class WorkerLoadCountdown {
public:
    struct Tick {
        bool labelsShown = false;  // Label13 and "秒后刷新"
        QString secondsLeft;       // Label13's text while shown
        bool reload = false;       // reload the load now
    };

    // One second passed. `minutes`: the text of Text4 (what it begins with;
    // no number counts 0); `hasRows`: the load table has a row below its
    // header; `panelVisible`: only a shown panel reloads, the count runs on.
    Tick tick(const QString& minutes, bool hasRows, bool panelVisible);
    int counter() const { return counter_; }

private:
    int counter_ = 0;
};

// Picture12 "派工单提醒": the load table, its refresh and countdown. Dragged by
// its face; collapses to its title row and expands again, each time going
// back to the lower right of the owner's order list.
class WorkerLoadPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int kExpandedTwips = 5310;
    static constexpr int kCollapsedTwips = 390;

    explicit WorkerLoadPanel(QWidget* parent);

    // The report days of the owner's list, asked at every load.
    void setReportDays(std::function<db::DateRange()> days) { days_ = std::move(days); }
    // The repair centre's panel: only orders handed to the centre count, and
    // the countdown runs whether or not the table holds rows.
    void setCentreOrders(bool on) { centreOnly_ = on; }
    // The panel's place: its right edge `rightTwips` inside `list`'s, its
    // bottom `bottomTwips` above `bottomBar`'s top. Kept for every later
    // collapse and expand.
    void placeBy(QWidget* list, QWidget* bottomBar, int rightTwips = 30, int bottomTwips = 45);

    // 派工单提醒 pressed: an empty order list empties the load table and shows
    // nothing; else the panel shows at its place, in front, and loads.
    void Open(bool listHasRows);
    // Fills the table; a database error is shown and ends the load.
    void LoadWorkerLoad();
    bool collapsed() const;

    void Command6_Click() { hide(); }
    void Command9_Click() { LoadWorkerLoad(); }
    void Image2_1_Click() { hide(); }
    void Image2_2_Click();  // collapse or expand
    void MSFlexGrid2_DblClick();
    void Picture12_DblClick();
    void Timer2_Timer();

    platform::FlexGrid* MSFlexGrid2 = nullptr;
    QPushButton* Command9 = nullptr;  // 刷新
    QPushButton* Command6 = nullptr;  // 关闭
    QLineEdit* Text4 = nullptr;       // minutes between reloads
    QLabel* Label13 = nullptr;        // seconds left
    QLabel* Label5_25 = nullptr;      // "Label5(25)": 秒后刷新
    QToolButton* Image2_1 = nullptr;  // "Image2(1)": hide
    QToolButton* Image2_2 = nullptr;  // "Image2(2)": collapse / expand
    QTimer* Timer2 = nullptr;         // started by the owner

signals:
    // A load row was double-clicked: its worker value and names (the 合计 row:
    // no worker value, names "合计").
    void workerChosen(const QString& workers, const QString& names);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void wire();
    void setHeightTwips(int twips);
    void placeAtCorner();

    std::function<db::DateRange()> days_;
    bool centreOnly_ = false;
    QPointer<QWidget> list_;
    QPointer<QWidget> bottomBar_;
    int rightTwips_ = 30;
    int bottomTwips_ = 45;
    QWidget* body_ = nullptr;
    WorkerLoadCountdown countdown_;
};

// Picture13 "维修人派工单列表": the open orders of one worker; the action cell
// asks for a re-dispatch of an order no worker has accepted yet.
class WorkerOrdersPanel : public QFrame {
    Q_OBJECT

public:
    explicit WorkerOrdersPanel(QWidget* parent);

    void setReportDays(std::function<db::DateRange()> days) { days_ = std::move(days); }
    // Only orders handed to the repair centre.
    void setCentreOrders(bool on) { centreOnly_ = on; }

    // The orders of `workers`, headed "维修人:" and `names`: centred in the
    // parent, shown in front.
    void ShowWorker(const QString& workers, const QString& names);
    // The same where the panel stands (after a re-dispatch to other workers).
    void SetWorker(const QString& workers, const QString& names);
    // Reloads the orders of the worker shown (after a re-dispatch); a database
    // error is shown.
    void LoadWorkerOrders();
    const QString& workers() const { return workers_; }
    // From ShowWorker until the panel is closed: an order it hands out opens
    // for a re-dispatch.
    bool showsChosenWorker() const { return showsChosenWorker_; }
    // Hides the panel, which then shows no chosen worker.
    void Close();

    void Command10_Click();
    void Image2_3_Click() { Command10_Click(); }
    void MSFlexGrid3_Click();

    QLabel* Label15 = nullptr;
    platform::FlexGrid* MSFlexGrid3 = nullptr;
    QPushButton* Command10 = nullptr;  // 关闭
    QToolButton* Image2_3 = nullptr;   // "Image2(3)": close

signals:
    // The action cell of an order not accepted yet: its number.
    void redispatchAsked(const QString& number);

private:
    void wire();

    std::function<db::DateRange()> days_;
    bool centreOnly_ = false;
    QString workers_;
    bool showsChosenWorker_ = false;
};

}  // namespace repair
