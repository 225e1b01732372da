#pragma once
// Value rules of the patrol QR labels of 工程项目事务处理: the text the symbol
// carries, the item lines a label is saved with and read back from, the
// split of an item node's text, the print size and where the title prints.
#include <QList>
#include <QString>
#include <optional>

namespace projects {

// One row of the label's item grid: code and name (both empty for the empty row).
struct PatrolItem {
    QString code, name;
    bool operator==(const PatrolItem&) const = default;
};

// The project's values a label names.
struct PatrolProject {
    QString number, name, unit, startDate;
};

// The five kinds of inspection items: node key, node text.
struct PatrolKind {
    QString key, text;
};
const QList<PatrolKind>& PatrolKinds();

// The key of an item's node: "J" and its code.
QString PatrolItemKey(const QString& code);

// "code|name" and CR LF per item.
QString PatrolItemLines(const QList<PatrolItem>& items);
// The saved item lines back as rows: the text before the first "|" and the
// text between the first and the second; the part after the last CR LF is dropped.
QList<PatrolItem> ParsePatrolItemLines(const QString& lines);

// The title, 工程项目, the four project lines, "//" and the item lines, each
// line ended by CR LF.
QString PatrolLabelText(const QString& title, const PatrolProject& project, const QList<PatrolItem>& items);

// The refusal of a label one of whose parts holds characters the symbol's
// code page cannot hold (a reader would see "?"), naming the first such part
// as the user knows it (巡检标签标题, 施工单位, 巡检项目, ...) and its
// characters; nothing when every part fits.
std::optional<QString> UnencodableLabelPart(const QString& title, const PatrolProject& project,
                                            const QList<PatrolItem>& items);

// An item node's text "code name": the code before the first blank, the name
// all after it (a name may hold blanks).
PatrolItem SplitPatrolNode(const QString& nodeText);

// The label size in millimetres: a number above 0 and at most 1000; nothing otherwise.
std::optional<double> PatrolLabelSize(const QString& text);
// The line the title prints on, in millimetres from the top: 75, or 5 under
// a square that reaches below 70.
double PatrolTitleTop(double size);

}  // namespace projects
