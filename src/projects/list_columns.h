#pragma once
// The project lists' columns: their format strings, and widening them to
// show their longest text whole.
#include <QList>
#include <QString>

namespace platform {
class FlexGrid;
}

namespace projects {

// A column of a grid's format string: its header, alignment mark ('<', '^',
// '>' or 0 for none) and the blanks after the header that set its width.
struct FormatColumn {
    const char* header;
    char align;
    int blanks;
};

// The format string of `columns`, joined by "|".
QString GridFormat(const QList<FormatColumn>& columns);

// The columns the project lists start with, 序 to 申报日期; `withOffice`
// puts 申报单位 after 序.
QList<FormatColumn> ProjectListColumns(bool withOffice);

// Widens each shown column of `first`..`last` of `grid` to its longest text
// (never narrows it; hidden columns stay hidden). Only the widest-looking
// text of each column is measured, so a long list costs one pass over its
// texts.
void WidenToLongestTexts(platform::FlexGrid* grid, int first, int last);

}  // namespace projects
