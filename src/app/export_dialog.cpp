/*
 * Copies the chosen columns of a grid into a sheet of a new or existing Excel workbook. Config has
 * to run first: it remembers the source grid and fills Grid1, whose second row holds the marks
 * that are the only record of the choice. The confirm button leads through To_Execl, which checks
 * the input and catches exceptions, to writeSheet, which does the work. A failure comes back as
 * false with its reason in lastError_, which Command2_Click shows; success closes the dialog.
 */
#include "app/export_dialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <new>

#include "app/child_window.h"
#include "app/main_window.h"
#include "app/shared_routines.h"
#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "platform/workbook.h"

namespace app {

using platform::CellRange;
using platform::CellStyle;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;

namespace {

// The dialog deletes itself when closed, and the QPointer then turns null, so defaultInstance
// knows that it has to make a new one.
QPointer<frmToExcel>& instance() {
    static QPointer<frmToExcel> w;
    return w;
}

const QString kChosen = QStringLiteral("√");

bool isAmountColumn(FlexGrid::CellAlign align) {
    // Right-aligned and general columns hold numbers; left and centred ones text.
    return align == FlexGrid::CellAlign::Right || align == FlexGrid::CellAlign::General;
}

// A number written with a leading zero ("00000008", "-007"; not "0" or
// "0.5") is a code or an order number: as a number it would lose its zeros.
bool hasLeadingZero(QStringView text) {
    // For "-007" the sign is dropped and "007" has a digit after its zero, so it counts. "-0.5"
    // has a point there and "0" has nothing, so both remain numbers.
    text = text.trimmed();
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        text = text.mid(1);
    return text.size() > 1 && text[0] == u'0' && text[1].isDigit();
}

}  // namespace

frmToExcel::frmToExcel(QWidget* parent) : ChildDialog(parent ? parent : MDIForm1::current()) {
    setObjectName(QStringLiteral("frmToExcel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("输出到Excel"));
    // At 96 dots per inch a pixel is 15 twips, which makes the dialog 338 by 253 pixels.
    setFixedSize(Twips::toPixelsX(5070), Twips::toPixelsY(3795));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xB6, 0xC2, 0xD3));
    setPalette(pal);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 10, 10, 0);
    const char* captions[3] = {"Excel文件路径和名称", "文档标题", "工作表名称"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = named<QLabel>(this, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(captions[i]));
        Text1[i] = named<QLineEdit>(this, QStringLiteral("Text1(%1)").arg(i));
        layout->addWidget(Label1[i], i, 0);
        // The path box spans one column to leave room for the browse button; the other two boxes
        // take both.
        layout->addWidget(Text1[i], i, 1, 1, i == 0 ? 1 : 2);
    }
    Command1 = named<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("…"));
    Command1->setFixedWidth(28);
    layout->addWidget(Command1, 0, 2);

    Check1 = named<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("输出时启动Microsoft Excel程序"));
    Check1->setChecked(true);
    layout->addWidget(Check1, 3, 0, 1, 3);

    Grid1 = named<FlexGrid>(this, QStringLiteral("Grid1"));
    // Row 0 shows the source grid's headings and row 1 the marks. There are no columns until
    // Config adds them.
    Grid1->setRows(2);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    Grid1->setCols(0);
    layout->addWidget(Grid1, 4, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Command2 = named<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("确定"));
    Command3 = named<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("退出"));
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    layout->addLayout(buttons, 5, 0, 1, 3);

    StatusBar1 = named<QStatusBar>(this, QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1, 6, 0, 1, 3);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(1, 1);

    wire();

    instance() = this;
}

void frmToExcel::wire() {
    connect(Grid1, &FlexGrid::clicked, this, [this] { Grid1_Click(); });
    connect(Grid1, &FlexGrid::doubleClicked, this, [this] { Grid1_DblClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

frmToExcel* frmToExcel::defaultInstance() {
    // The result of `new` is not kept here because the constructor registers the dialog in
    // instance() itself.
    if (!instance())
        new frmToExcel();
    return instance();
}

void frmToExcel::keyPressEvent(QKeyEvent* event) {
    // No close box: only 退出 closes the dialog, so Esc does nothing.
    if (event->key() == Qt::Key_Escape)
        return;
    ChildDialog::keyPressEvent(event);
}

// The source grid is remembered, not copied: its cells are read again at the export. A null grid
// gives an empty choice here and a message later in To_Execl.
void frmToExcel::Config(FlexGrid* grid, const QString& sheetName, const QString& title) {
    Grid = grid;
    const int cols = grid ? grid->cols() : 0;
    Grid1->setCols(cols);
    for (int c = 0; c < cols; ++c) {
        Grid1->setTextMatrix(0, c, grid->textMatrix(0, c));
        Grid1->setFixedAlignment(c, grid->fixedAlignment(c));
        Grid1->setTextMatrix(1, c, kChosen);
        Grid1->setColWidth(c, grid->colWidth(c));
    }
    // Two heading rows become one text: "金额" over "本月" shows as "金额(本月)", while "姓名" over "姓名"
    // stays single. This comes before the sizing so that the widths fit the joined texts.
    if (grid && grid->fixedRows() == 2) {
        for (int c = 0; c < cols; ++c) {
            const QString second = grid->textMatrix(1, c);
            if (second.trimmed() != Grid1->textMatrix(0, c).trimmed())
                Grid1->setTextMatrix(0, c, Grid1->textMatrix(0, c) + QLatin1Char('(') + second + QLatin1Char(')'));
        }
    }
    AutoSizeGridColumns(*Grid1, *this);
    // Columns without a heading are hidden and lose their mark, so they are not exported. This has
    // to follow the automatic sizing, which could give them a width again.
    for (int c = 0; c < cols; ++c) {
        if (Grid1->textMatrix(0, c).isEmpty()) {
            Grid1->setColWidth(c, 0);
            Grid1->setTextMatrix(1, c, QString());
        }
    }
    Text1[1]->setText(title);
    Text1[2]->setText(sheetName);
}

void frmToExcel::Grid1_Click() {
    const int c = Grid1->col();
    // The zero width marks a column hidden by Config; without this test a click could mark it for
    // export.
    if (c < 0 || c >= Grid1->cols() || Grid1->colWidth(c) == 0)
        return;
    Grid1->setTextMatrix(1, c, kChosen);
    Grid1->setColAlignment(c, FlexGrid::CellAlign::Centre);
}

// A click marks a column and a double click takes the mark away. Clearing a hidden column changes
// nothing, so the width is not tested here.
void frmToExcel::Grid1_DblClick() {
    const int c = Grid1->col();
    if (c < 0 || c >= Grid1->cols())
        return;
    Grid1->setTextMatrix(1, c, QString());
}

void frmToExcel::Command1_Click() {
    // No question about overwriting is asked, because writeSheet opens an existing workbook and
    // replaces only the named sheet. A cancelled dialog gives an empty path and leaves the box as
    // it was.
    const QString path = platform::FileDialog::getExportFileName(
        this, QString(), QStringLiteral("Excel Flie (*.xlsx);;All flie (*)"), /*confirmOverwrite=*/false);
    if (!path.isEmpty())
        Text1[0]->setText(path);
}

void frmToExcel::Command2_Click() {
    if (Text1[2]->text().isEmpty() || Text1[1]->text().isEmpty()) {
        MsgBox::plain(QStringLiteral("请输入标题内容"));
        return;
    }
    if (To_Execl(Grid, Text1[1]->text(), Text1[2]->text())) {
        close();
        return;
    }
    // To_Execl has already shown a message for a missing path and left lastError_ empty, so a
    // second box would have no reason to give.
    if (Text1[0]->text().isEmpty())
        return;  // refused with a message of its own
    MsgBox::information(QStringLiteral("输出到Execl失败: ") + lastError_);
}

void frmToExcel::Command3_Click() { close(); }

// The column counts from 0 and the row is written as given. Column 28 in row 4 gives "AC4": 28 /
// 26 - 1 is 0 for "A", and 28 % 26 is 2 for "C". The last column accepted is 155, "EZ"; beyond it
// the name is empty.
QString frmToExcel::RangeNom(int column, int row) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (column < 0 || column >= 156)
        return QString();
    QString name;
    if (column >= 26)
        name += letters[column / 26 - 1];
    name += letters[column % 26];
    return name + QString::number(row);
}

// Finds the cells to merge in two heading rows and empties those a merge covers, changing both
// lists. Rows and columns in the result count from 1, list indexes from 0. "A, A, B" over "x, y,
// B" gives one merge over columns 1 and 2 of the first row and one down column 3.
QList<HeaderMerge> MergeTwoHeaderRows(QStringList& first, QStringList& second) {
    QList<HeaderMerge> merges;
    auto overlaps = [&merges](const HeaderMerge& m) {
        for (const HeaderMerge& o : merges)
            if (m.row1 <= o.row2 && o.row1 <= m.row2 && m.col1 <= o.col2 && o.col1 <= m.col2)
                return true;
        return false;
    };
    const int n = int(qMin(first.size(), second.size()));
    for (int i = 1; i <= n; ++i) {
        int c2 = i;
        // `c2` counts from 1, so first[c2] is already the heading to its right. Empty headings are
        // equal as well and merge like any others.
        while (c2 + 1 <= n && first[c2] == first[i - 1])
            ++c2;
        if (c2 > i) {
            for (int c = c2; c > i; --c)
                first[c - 1].clear();
            merges.append({1, i, 1, c2});
            i = c2;
        }
        if (first[i - 1] == second[i - 1]) {
            const HeaderMerge vertical{1, i, 2, i};
            // After a merge across, `i` stands on its last column, whose first heading has just
            // been emptied. An empty second heading would match it, and the two merges would share
            // a cell; this test prevents that.
            if (!overlaps(vertical)) {
                second[i - 1].clear();
                merges.append(vertical);
            }
        }
    }
    return merges;
}

bool frmToExcel::To_Execl(FlexGrid* grid, const QString& /*title*/, const QString& /*sheetName*/) {
    lastError_.clear();
    // The texts are taken from the boxes, not from the parameters.
    const QString file = Text1[0]->text();
    const QString sheetName = Text1[2]->text();
    if (file.isEmpty()) {
        MsgBox::plain(QStringLiteral("请确定输出的文件名"), platform::programFileTitle());
        return false;
    }
    if (!grid) {
        lastError_ = QStringLiteral("没有可输出的表格");
        return false;
    }

    // Nothing may leave the click handler: a failure becomes the message.
    try {
        return writeSheet(grid, file, sheetName);
    } catch (const std::bad_alloc&) {
        lastError_ = QStringLiteral("%1 无法写入：内存不足").arg(file);
        return false;
    } catch (const std::exception& e) {
        lastError_ = QString::fromLocal8Bit(e.what());
        return false;
    }
}

bool frmToExcel::writeSheet(FlexGrid* grid, const QString& file, const QString& sheetName) {
    std::optional<platform::Workbook> book;
    // An existing workbook is opened so that its other sheets survive; a new one is made only when
    // the path does not exist. All changes stay in memory until save().
    if (QFileInfo::exists(file)) {
        book = platform::Workbook::open(file, &lastError_);
        if (!book)
            return false;
    } else {
        book = platform::Workbook::create();
    }
    // A name that validSheetName would alter is refused, not silently corrected, so the sheet is
    // never called anything but what was typed.
    if (platform::Workbook::validSheetName(sheetName) != sheetName || sheetName.isEmpty()) {
        lastError_ = QStringLiteral("工作表名称“%1”无效").arg(sheetName);
        return false;
    }

    QList<int> chosen;
    // Bounded by both grids, as the source may have gained or lost columns since Config copied its
    // headings.
    for (int c = 0; c < grid->cols() && c < Grid1->cols(); ++c)
        if (Grid1->textMatrix(1, c) == kChosen)
            chosen << c;
    const int n = int(chosen.size());
    if (n == 0) {
        lastError_ = QStringLiteral("没有选择要输出的列");
        return false;
    }

    // The name is matched with letter case counting; "DATA" beside "Data"
    // is a new sheet, which the spreadsheet refuses.
    platform::Worksheet* found = book->findSheet(sheetName, Qt::CaseSensitive);
    if (!found)
        found = book->addSheet(sheetName, &lastError_);
    if (!found)
        return false;
    platform::Worksheet& sheet = *found;
    // Without this, rows of an earlier, longer export would remain below the new ones.
    sheet.clear();

    const QDate today = platform::Clock::today();
    CellStyle title;
    title.align = Qt::AlignHCenter;
    title.verticalDistributed = true;
    title.fontSize = 18;
    sheet.setCell(1, 1, Text1[1]->text(), title);
    CellStyle subtitle = title;
    subtitle.fontSize = 12;
    sheet.setCell(2, 1, Tag, subtitle);
    CellStyle dateRow = title;
    dateRow.align = Qt::AlignRight;
    dateRow.fontSize = 10;
    sheet.setCell(3, 1, QStringLiteral("打印日期：") + today.toString(QStringLiteral("yyyy年MM月dd日")), dateRow);
    // The text stands only in the first cell; the style is laid over all `n` columns that the
    // merges further down join into one.
    sheet.setStyle(CellRange(1, 1, 1, n), title);
    sheet.setStyle(CellRange(2, 1, 2, n), subtitle);
    sheet.setStyle(CellRange(3, 1, 3, n), dateRow);

    // The grid's width is divided by 100: 1200 becomes 12.
    for (int j = 0; j < n; ++j)
        sheet.setColumnWidth(j + 1, grid->colWidth(chosen[j]) / 100.0);

    // The table block: every row of the grid, header rows included.
    const int rows = grid->rows();
    // The first two rows are collected whatever they are, but used only if the grid has two
    // heading rows.
    QStringList header1, header2;
    for (int r = 0; r < rows; ++r) {
        for (int j = 0; j < n; ++j) {
            const int c = chosen[j];
            const QString text = grid->textMatrix(r, c);
            CellStyle cell;
            cell.border = true;
            cell.fontSize = 10.5;
            if (r == 0) {
                cell.align = Qt::AlignHCenter;
                cell.verticalDistributed = true;
            }
            QVariant value = text;
            // In an amount column "1,234.50" is stored as a number, while "00000008" goes to the
            // text format and keeps its zeros. A heading there that is no number simply stays
            // text.
            if (isAmountColumn(grid->colAlignment(c)) && !hasLeadingZero(text)) {
                cell.numberFormat = QStringLiteral("0.00_ ");
                // As the spreadsheet reads a typed text: "1,234.50" is 1234.5.
                if (const auto number = platform::spreadsheetNumber(text))
                    value = *number;
            } else {
                cell.numberFormat = QStringLiteral("@");
            }
            // Rows 1 to 3 hold title, subtitle and date, so grid row 0 lands in sheet row 4.
            sheet.setCell(r + 4, j + 1, value, cell);
            if (r == 0)
                header1 << text;
            else if (r == 1)
                header2 << text;
        }
    }

    for (int row = 1; row <= 3; ++row)
        sheet.merge(CellRange(row, 1, row, n));

    if (grid->fixedRows() == 2 && rows >= 2) {
        // The copies are changed by the merging and the originals are not, so comparing them shows
        // which covered cells have to be emptied. The row count was tested first because without a
        // second row header2 would be empty and the index below out of range.
        QStringList first = header1, second = header2;
        const QList<HeaderMerge> merges = MergeTwoHeaderRows(first, second);
        for (int j = 0; j < n; ++j) {
            if (first[j] != header1[j])
                sheet.setCell(4, j + 1, QVariant());
            if (second[j] != header2[j])
                sheet.setCell(5, j + 1, QVariant());
        }
        for (const HeaderMerge& m : merges)
            sheet.merge(CellRange(m.row1 + 3, m.col1, m.row2 + 3, m.col2));
    }

    if (!book->save(file, &lastError_))
        return false;
    // Opened only after a successful save, so the user sees the finished file.
    if (Check1->isChecked())
        OpenForUser(file);
    return true;
}

}  // namespace app
