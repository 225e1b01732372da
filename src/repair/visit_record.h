#pragma once
// The return visit of a closed task order: who visited, when, how, the result
// and the reporter's answers to the questionnaire (Picture15).
#include <QFrame>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "db/result.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
namespace platform {
class FlexGrid;
}

namespace repair {

// The visit as the panel's boxes show it.
struct VisitRecord {
    QString date;     // 回访时间 as "yyyy-MM-dd"
    QString manner;   // 回访方式
    QString result;   // 回访结果, then "(reason)" when a failed acceptance has one
    QString visitor;  // 回访人
};

struct VisitAnswer {
    QString question;  // 回访内容
    QString answer;    // 选项
};

// The visit of order `number`; nothing unless the order is closed and visited.
db::Result<std::optional<VisitRecord>> ReadVisitRecord(const QString& number);
// The order's answers in the order they were written.
db::Result<QList<VisitAnswer>> ReadVisitAnswers(const QString& number);

class VisitRecordPanel : public QFrame {
public:
    explicit VisitRecordPanel(QWidget* parent = nullptr);

    // What the caller's 回访结果 button does: for an order without a visit
    // the message "维修单没有回访记录!" and the panel stays as it was.
    // Otherwise the panel is refilled, widened to show its texts whole,
    // placed with its left edge on the button's and its bottom 15 twips
    // above the button's top (below the button when there is no room above;
    // moved in where it would leave its parent), and shown when hidden,
    // hidden when shown.
    void ToggleAbove(const QWidget* button, const QString& number);

    QLabel* Label5_33 = nullptr;  // "Label5(33)": 回访结果
    std::array<QLineEdit*, 4> Text5{};
    platform::FlexGrid* MSFlexGrid4 = nullptr;
    QToolButton* Image2_6 = nullptr;  // "Image2(6)": close

private:
    void wire();
    void fill(const VisitRecord& visit, const QList<VisitAnswer>& answers);
    // The width that shows every box text and answer column whole.
    int wholeWidth() const;

    QGridLayout* boxes_ = nullptr;  // the four boxes under their captions
};

}  // namespace repair
