#pragma once
// The text of the QR inspection label, which the mobile inspection client
// reads line by line: it must keep this exact form.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace equipment {

// An item as the label reads it: its name and its data type (either may be Null).
struct LabelItem {
    QVariant name;
    QVariant valueType;
};

// "设备巡检", "管理处编号:" + the department box up to its first blank,
// "设备编号:" + the node's code, "设备名称:" + the name in the node text
// (the code, a blank and the name) up to its first blank, "//", then
// "name|type" per item with a name ("String" for a Null type); every line
// ended by CR LF, CR LF pairs removed from the code, the name and the items'
// names. The code is the node key's: it may hold a blank itself.
QString InspectionLabelText(const QString& departmentBox, const QString& code, const QString& nodeText,
                            const QList<LabelItem>& items);

// The two printed lines: the node text trimmed, and "安装地址：" + the place trimmed.
QString LabelCodeLine(const QString& nodeText);
QString LabelPlaceLine(const QString& place);

// A label size typed in millimetres; nothing unless it is a number above 0
// and at most kLargestLabelSize.
inline constexpr double kLargestLabelSize = 1000;
std::optional<double> LabelSizeOf(const QString& text);

}  // namespace equipment
