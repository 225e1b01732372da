#pragma once
// Value rules of 工程项目施工检查内容设置: the five inspection kinds, the
// numbers of new items and the height a row needs for its texts.
#include <QList>
#include <QString>
#include <functional>

namespace projects {

struct InspectionKind {
    QString name;   // 项目标识
    QString code;   // in 编号
    QString label;  // on the kind button
};
// Kinds by button, 0 to 4.
const QList<InspectionKind>& InspectionKinds();

// The prefix (字 and the kind's code), "-" and the serial in at least six digits.
QString InspectionItemNumber(const QString& prefix, qint64 serial);

// Rows of a column of `columnWidth` twips that a cell's text needs: one per
// CR LF line, and per line whose width plus 90 exceeds the column the rows
// it spills into (that sum rounded half to even). An empty text needs none.
int InspectionCellLines(const QString& text, int columnWidth, const std::function<double(const QString&)>& widthOf);

// The row height for the guidance and indicator texts: the height of the
// larger line count (`heightOfLines`, the line unit times the count and the
// cell's margins), rounded, when that exceeds `currentHeight`; else
// `currentHeight`.
int InspectionRowHeight(const QString& guide, int guideWidth, const QString& params, int paramsWidth,
                        const std::function<double(int)>& heightOfLines, int currentHeight,
                        const std::function<double(const QString&)>& widthOf);

}  // namespace projects
