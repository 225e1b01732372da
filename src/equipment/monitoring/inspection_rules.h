#pragma once
// The inspection viewer's rules on values: the judgement of a reading against
// its item's standard value, the inspector names typed in the filter, and the
// state text of an internal repair order.
#include <QHash>
#include <QString>
#include <QStringList>
#include <limits>

namespace equipment {

// What the judgement writes into a row: the reading shown (巡检值), the
// conclusion (结论) and whether the conclusion is red, that is abnormal.
struct Judgement {
    QString reading;
    QString conclusion;
    bool abnormal = false;
};

inline const QString kConclusionNormal = QStringLiteral("正常");
inline const QString kConclusionHigh = QStringLiteral("不符 ↑");
inline const QString kConclusionLow = QStringLiteral("不符 ↓");
inline const QString kConclusionFailed = QStringLiteral("异常");

// A Numeric item's conclusion. The first mark the standard value holds
// decides: "-" a range (an empty lower bound is 0, so "-5-10" means 0 to 5),
// ">" more than, "=" and "≥" (also ">=") at least, "<" less than, "≤" (also
// "<=") at most; without a mark the reading must equal the number. Numbers are
// read from the start of a text; no number counts as 0.
QString NumericConclusion(const QString& standard, const QString& reading);

// A Numeric standard value read once, for the many readings of its item.
class NumericStandard {
public:
    explicit NumericStandard(const QString& standard);
    // 正常, 不符 ↑ or 不符 ↓ for a reading, as NumericConclusion() gives it.
    const QString& conclusion(const QString& reading) const;

private:
    double lower_ = -std::numeric_limits<double>::infinity();
    double upper_ = std::numeric_limits<double>::infinity();
    bool lowerOpen_ = false;  // the reading must be above lower_
    bool upperOpen_ = false;  // the reading must be below upper_
};

// The judgement of one row by its item's data type: Numeric by
// NumericConclusion(), Boolean "false" is 异常 in both columns and any other
// reading shows the standard value, String shows the standard value as its
// conclusion, and any other type leaves the conclusion empty. `reading` is
// the reading as listed (line breaks already removed).
Judgement JudgeInspection(const QString& dataType, const QString& standard, const QString& reading);

// JudgeInspection() over a list: each standard value is read once.
class InspectionJudge {
public:
    Judgement judge(const QString& dataType, const QString& standard, const QString& reading);

private:
    QHash<QString, NumericStandard> numeric_;
};

// The inspectors typed into the 巡检人名 box: full-width commas count as
// commas; the first piece always, later pieces when not empty. No names
// (an empty box) gives an empty list.
QStringList InspectorNames(const QString& typed);

// The text without any CR LF.
QString WithoutLineBreaks(QString text);

// 完成情况 of a record's repair order: 已作废撤消, 已销单, 已派工 or 未派工 by
// the order's dates; empty when the record has no order.
struct OrderDates {
    bool found = false;
    bool voided = false;
    bool closed = false;
    bool dispatched = false;
};
QString RepairStateText(const OrderDates& order);

// The file an export writes for a chosen path: the name cut at its last "."
// (folders keep theirs), given ".xlsx".
QString InspectionWorkbookPath(const QString& chosen);

}  // namespace equipment
