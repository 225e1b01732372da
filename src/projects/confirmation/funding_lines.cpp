/*
 * Reads the texts of a confirmation sheet as scaled integers, hundredths for money and ten decimal
 * places for ratios, computes on those and writes the results back as text. Calculate gives each
 * proportional line its rounded share; CheckSheet calls it before testing the lines, because some
 * tests read the amounts, and at the end settles the rounding difference so that the lines add up
 * to the budget. No state is kept here besides the lines passed in, which CheckSheet may have
 * changed even when it returns a message.
 */
#include "projects/confirmation/funding_lines.h"

#include "app/conversions.h"
#include "app/lenient_scaled.h"

namespace projects {

namespace {

// `n` must not be negative, or the recursion has no end.
constexpr qint64 Pow10(int n) { return n == 0 ? 1 : 10 * Pow10(n - 1); }
constexpr qint64 kWholeRatio = 100 * Pow10(kRatioPlaces);  // 100 percent

qint64 Cents(const QString& text) { return app::LenientScaled(text, 2); }
qint64 Ratio(const QString& text) { return app::LenientScaled(text, kRatioPlaces); }

// ratio percent of `cents`, in cents, halves away from zero.
qint64 Share(qint64 ratio, qint64 cents) {
    // The product needs 128 bits: 100 percent is 10^12 here, so 64 bits would overflow from about
    // 92,233.72 in money.
    const __int128 numerator = __int128(ratio) * cents;
    const __int128 denominator = kWholeRatio;
    __int128 quotient = numerator / denominator;
    const __int128 rest = numerator % denominator;
    // Division truncates towards zero and `rest` has the numerator's sign, so the step goes away
    // from zero: 50 percent of 1 cent gives 1, of -1 cent gives -1.
    if (2 * (rest < 0 ? -rest : rest) >= denominator)
        quotient += numerator < 0 ? -1 : 1;
    return qint64(quotient);
}

qint64 FixedTotal(const FundingLines& lines) {
    qint64 total = 0;
    for (const FundingLine& line : lines)
        if (!line.proportional)
            total += Cents(line.amount);
    return total;
}

// A ratio in its shortest form: 99.99999, 90.
QString PlainRatio(qint64 ratio) {
    QString text = app::FormatScaled(ratio, kRatioPlaces);
    // The decimal point stops the loop, so 90.0000000000 shrinks to "90." and then to 90, not to
    // 9.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString RowMessage(qsizetype index, const char* tail) {
    return QStringLiteral("请确定第") + QString::number(index + 1) + QString::fromUtf8(tail);
}

}  // namespace

QString SheetNumber(int year, qint64 serial) {
    return QStringLiteral("QR-%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(serial, 8, 10, QLatin1Char('0'));
}

void Calculate(FundingLines& lines, const QString& budget) {
    // Each share is rounded alone, so the amounts may miss this remainder by some cents; only
    // CheckSheet evens that out.
    const qint64 remainder = Cents(budget) - FixedTotal(lines);
    for (FundingLine& line : lines)
        if (line.proportional)
            line.amount = app::FormatScaled(Share(Ratio(line.ratio), remainder), 2);
}

bool HasDuplicate(const FundingLines& lines, const QString& channel, int row) {
    for (int i = 0; i < lines.size(); ++i)
        if (i != row && lines[i].channel == channel)
            return true;
    return false;
}

std::optional<QString> CheckSheet(const QString& funder, const QString& budget, FundingLines& lines) {
    if (funder.trimmed().isEmpty())
        return QStringLiteral("请输入出资方");
    if (Cents(budget) == 0)
        return QStringLiteral("请输入工程预算");
    if (lines.isEmpty())
        return QStringLiteral("请确定资金渠道");
    // The comparison is exact, so two lines with an empty channel also count as duplicates.
    for (int i = 0; i < lines.size(); ++i)
        if (HasDuplicate(lines, lines[i].channel, i))
            return lines[i].channel + QStringLiteral("资金渠道重复");

    // The blank-channel test below reads amounts, so they must first match the ratios and budget
    // as they stand now.
    Calculate(lines, budget);
    // A line without a channel is an error unless it is the untouched last
    // one, which is dropped.
    const qsizetype count = lines.size();
    for (qsizetype i = 0; i < count && i < lines.size(); ++i) {
        if (!lines[i].channel.trimmed().isEmpty())
            continue;
        if (Cents(lines[i].amount) != 0)
            return RowMessage(i, "行的资金渠道");
        // Only the last line is ever removed, so the indexes of the lines already visited stay
        // valid. A sheet's single line is refused instead, as nothing would be left.
        if (i == count - 1) {
            if (count == 1)
                return QStringLiteral("请确定资金渠道");
            lines.removeAt(i);
        }
    }

    qint64 ratioTotal = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const FundingLine& line = lines[i];
        if (line.proportional) {
            if (line.ratio.trimmed().isEmpty())
                return RowMessage(i, "行的资金渠道出资比例");
            ratioTotal += Ratio(line.ratio);
        } else if (Cents(line.amount) == 0) {
            return RowMessage(i, "行的资金渠道出资额度");
        }
    }
    // The match is exact at ten places: three lines of 33.33 add up to 99.99 and are refused.
    if (ratioTotal != kWholeRatio)
        return QStringLiteral("各资金渠道出资比例合计为") + PlainRatio(ratioTotal) + QStringLiteral("%，请核对");

    const qint64 remainder = Cents(budget) - FixedTotal(lines);
    if (remainder < 0)
        return QStringLiteral("不按比例出资的出资额大于了工程预算，请核对");

    // The rounding remainder goes to the last proportional line.
    qint64 shared = 0;
    FundingLine* last = nullptr;
    for (FundingLine& line : lines) {
        if (!line.proportional)
            continue;
        line.amount = app::FormatScaled(Share(Ratio(line.ratio), remainder), 2);
        shared += Cents(line.amount);
        last = &line;
    }
    // With a budget of 100.00 and ratios 33.3333333333, 33.3333333333 and 33.3333333334, each
    // share is 3333 cents and `shared` is 9999, so the last line becomes 10000 - 9999 + 3333 =
    // 3334, or 33.34. The correction can also lower the amount.
    if (last && shared != remainder)
        last->amount = app::FormatScaled(remainder - shared + Cents(last->amount), 2);
    return std::nullopt;
}

int SheetNumberKey(int key, const QString& currentText) {
    if ((key >= '0' && key <= '9') || key == 8 || key == 13)
        return key;
    if (key == '.' && !currentText.contains(QLatin1Char('.')))
        return key;
    return 0;
}

AccountColumns AccountOf(const QString& text) {
    if (text.isEmpty())
        return {QVariant(), QVariant()};
    // Only the first blank splits, so a name may contain blanks itself.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {text, QStringLiteral("")};
    return {text.left(blank), text.mid(blank + 1)};
}

}  // namespace projects
