#pragma once
// The rules of a confirmation sheet and its funding lines, value to value:
// the sheet number, the amounts of the proportional lines, the duplicate
// channel test, the checks before a save, and the key filter of the budget
// and number boxes. Ratios and amounts are read from the boxes' and cells'
// texts by their leading number and computed as exact decimals.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace projects {

// Places a ratio (percent) is read, compared and kept to: what a user types
// is taken as it stands. Amounts are kept to hundredths.
inline constexpr int kRatioPlaces = 10;

// "QR-", the year, "-" and the serial in eight digits: QR-2019-00000001.
QString SheetNumber(int year, qint64 serial);

// One line of the funding grid as its cells hold it.
struct FundingLine {
    QString channel;           // the channel's name (资金)
    bool proportional = true;  // a share of the remainder, else a fixed amount
    QString ratio;             // percent; empty on a fixed-amount line
    QString amount;            // "0.00" once computed or loaded
    QString account;           // budget account: code, one blank, name
    QString id;                // the saved line's ID; empty before its save
    int editMark = 0;          // 1 once a channel was picked or a number typed

    bool operator==(const FundingLine&) const = default;
};
using FundingLines = QList<FundingLine>;

// Writes the amounts of the proportional lines: their ratio of what the
// budget leaves after the fixed amounts, "0.00", halves away from zero.
void Calculate(FundingLines& lines, const QString& budget);

// Whether a line other than `row` (from 0) has exactly `channel`.
bool HasDuplicate(const FundingLines& lines, const QString& channel, int row);

// The checks before a sheet is written, in their order; the message of the
// first that fails, or nothing when the sheet may be written. Passing also
// gives the rounding remainder to the last proportional line. Corrections
// made on the way (amounts, an untouched last line removed) stay in `lines`.
std::optional<QString> CheckSheet(const QString& funder, const QString& budget, FundingLines& lines);

// One typed character of the budget or number box: digits, Backspace, Enter
// and a first point pass; anything else is refused without a word. Returns
// the key to use, 0 to discard it.
int SheetNumberKey(int key, const QString& currentText);

// The account text of a line as its two stored columns: the code before the
// first blank and the name after it; a text without a blank is a code with
// an empty name, an empty text two Nulls.
struct AccountColumns {
    QVariant code;
    QVariant name;
};
AccountColumns AccountOf(const QString& text);

}  // namespace projects
