#pragma once
// The project lists' columns: their format strings.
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

}  // namespace projects
