#pragma once
// Rules of the requisition list and sheet that need no window: the list's
// statement for the chosen filters, the texts of a list row, the serial the
// bar code carries, and the sheet's fixed layout in twips.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "db/query.h"

namespace repair {

struct RequisitionFilter {
    bool uncollectedOnly = true;  // the default mode; the two filters are not used then
    bool byRecipient = false;
    QString recipientText;  // "工号 姓名" as picked from the staff list
    bool byOrder = false;
    QString orderNo;
    QString departmentCode;
};

// The list's statement; nothing when the recipient filter is on and its box
// holds no staff number.
std::optional<db::Statement> RequisitionStatement(const RequisitionFilter& filter);

// Grid columns 2 to 9 of a row of RequisitionStatement.
QStringList RequisitionRowTexts(const db::Rows& row);

// A stored quantity as the list and the sheet show it: "2", "3.5"; "" for Null.
QString QuantityText(const QVariant& stored);

// The serial a requisition number ends with: the text after its last "-".
QString SerialOf(const QString& requisitionNo);

// One requisition as its sheet shows it; found is false when the number is no longer there.
struct RequisitionSheetData {
    bool found = false;
    QString number, warehouseName, materialCode, materialName, model, unit, quantity, recipientName;
};
db::Result<RequisitionSheetData> ReadRequisitionSheet(const QString& requisitionNo);

// --- the sheet, in twips from its top-left corner ---------------------------

struct SheetLabel {
    int left;
    int top;
    const char* font;
    double points;
    bool bold;
    const char* caption;  // null for the value labels
};
struct SheetLine {
    int x1, y1, x2, y2;
    int border;
};

inline constexpr int kSheetWidth = 11445;
inline constexpr int kSheetHeight = 5805;
inline constexpr int kBarCodeX = 7800;
inline constexpr int kBarCodeY = 1320;
// Labels 13 to 21 hold the requisition's values.
inline constexpr int kFirstValueLabel = 13;
inline constexpr int kLastValueLabel = 21;

extern const std::array<SheetLabel, 23> kSheetLabels;
extern const std::array<SheetLine, 21> kSheetLines;

}  // namespace repair
