#pragma once
// The spreadsheet export dialog: copies the rows of a calling window's grid,
// in the columns the user picks, under a three-row heading into one named
// sheet of a workbook file.
#include <QPointer>

#include "app/child_window.h"
#include "platform/flex_grid.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace app {

class frmToExcel : public ChildDialog {
public:
    explicit frmToExcel(QWidget* parent = nullptr);

    // The dialog's single instance, created (not shown) on first use. It is
    // destroyed when it closes, so every use starts from the design state.
    static frmToExcel* defaultInstance();

    // Fills the column chooser from `grid` and the title and sheet boxes.
    void Config(platform::FlexGrid* grid, const QString& sheetName, const QString& title);
    // Writes the sheet; false when there is no file name or the export failed
    // (the reason is then in lastError()).
    bool To_Execl(platform::FlexGrid* grid, const QString& title, const QString& sheetName);
    // A1-style name of a cell from a 0-based column and a 1-based row; empty
    // from column 156 on.
    static QString RangeNom(int column, int row);

    QString lastError() const { return lastError_; }

    // What callers reach: the source grid, the subtitle (the window's Tag), the
    // chooser and the three boxes.
    QPointer<platform::FlexGrid> Grid;
    QString Tag;
    platform::FlexGrid* Grid1 = nullptr;
    QLineEdit* Text1[3] = {};
    QCheckBox* Check1 = nullptr;

    void Grid1_Click();
    void Grid1_DblClick();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void wire();
    QString lastError_;
    QLabel* Label1[3] = {};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    bool writeSheet(platform::FlexGrid* grid, const QString& file, const QString& sheetName);
};

// The header cells of a grid with two fixed rows, merged where neighbours in
// the first row repeat and where a column's two rows agree. Returns the
// ranges to merge (1-based columns, rows 1 and 2) and clears the texts that
// the merges cover. Ranges that would overlap an earlier one are left out:
// a sheet with overlapping merges cannot be opened.
struct HeaderMerge {
    int row1, col1, row2, col2;
    bool operator==(const HeaderMerge&) const = default;
};
QList<HeaderMerge> MergeTwoHeaderRows(QStringList& first, QStringList& second);

}  // namespace app
