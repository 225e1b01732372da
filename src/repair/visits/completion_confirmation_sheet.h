#pragma once
// The confirmation sheet (Picture2 of the confirmation window): a ruled form
// with one visited order, the result of its visit and the reporter's answers.
#include <QFrame>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "db/result.h"
#include "repair/visits/visit_rules.h"

class QLabel;
namespace platform {
class FlexGrid;
}

namespace repair {

inline constexpr int kConfirmationPlaces = 25;

// What the sheet shows of an order.
struct ConfirmationOrder {
    qint64 id = 0;
    QString number;
    std::array<QString, kConfirmationPlaces> places;  // Label2(0) … Label2(24)
    bool selfPaid = false;                            // the tick in the box of "有偿服务"
    bool finished = false;                            // the tick in the box of "完成", else of "未完成"
    QList<VisitAnswerRow> answers;
};

// The order `number` whatever its state; nothing when there is none.
db::Result<std::optional<ConfirmationOrder>> ReadConfirmation(const QString& number);

// A date as the system writes it by default: the day, and the time of day
// when there is one ("2026-03-17", "2026-03-17 09:30:00").
QString GeneralDateText(const QVariant& stored);

class ConfirmationSheet : public QFrame {
public:
    explicit ConfirmationSheet(QWidget* parent = nullptr);

    void Fill(const ConfirmationOrder& order);

    std::array<QLabel*, kConfirmationPlaces> Label2{};
    std::array<QLabel*, 3> Ticks{};  // Label1(30), Label1(31), Label1(32)
    QLabel* Label3 = nullptr;        // the office
    platform::FlexGrid* MSFlexGrid2 = nullptr;
};

}  // namespace repair
