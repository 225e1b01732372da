// The other construction records of a project, entered in their grid with a
// file each, and opened again from it.
#include "projects/transactions/other_records_panel.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/conversions.h"
#include "app/list_fill.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "projects/attachments.h"
#include "projects/transactions/site_rules.h"
#include "projects/transactions/site_store.h"
#include "projects/transactions/transactions_look.h"

namespace projects {

using app::named;
using platform::AppPaths;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;
using namespace transactions_labels;

namespace {

// The grid's columns, in the order of the format string in build. kIdCol holds the id of the
// stored record, and an empty cell there is the one mark of a row not stored yet: editing, adding,
// saving and taking a file all decide by it, so anything that fills a row must keep it right.
enum RecordColumn { kRowCol = 0, kNumberCol, kDateCol, kNameCol, kPersonCol, kFileCol, kIdCol };

// Stands in the number column until the store returns the real number. It is shown only; whether a
// row is new is read from kIdCol.
const QString kNewNumber = QStringLiteral("<保存时自动获得>");
const QString kFileFilter = QStringLiteral(
    "Office 文档 (*.doc *.docx *.xls *.xlsx *.ppt *.pptx);;PDF 文档 (*.pdf);;图片 (*.jpg *.jpeg *.bmp);;所有文档 (*)");

}  // namespace

// Keeps the callable, not a project, so open and 保存其他记录 each ask for the project open at that
// moment.
OtherRecordsPanel::OtherRecordsPanel(OpenedProject opened, QWidget* parent)
    : QFrame(parent), opened_(std::move(opened)) {
    setAutoFillBackground(true);
    // build has to come first, because wire connects the widgets it creates.
    build();
    wire();
}

void OtherRecordsPanel::build() {
    QWidget* panel = this;
    auto* column = new QVBoxLayout(panel);
    auto* head = new QHBoxLayout;
    QLabel* title = new QLabel(QStringLiteral("其他记录"), panel);
    app::SetTitleFont(title, 12);
    head->addWidget(title);
    head->addStretch(1);
    head->addWidget(NewActionLabel(Label1, panel, kNewOtherRecord, QStringLiteral("新记录")));
    head->addSpacing(Twips::toPixelsX(200));
    head->addWidget(NewActionLabel(Label1, panel, kSaveOtherRecord, QStringLiteral("保存")));
    column->addLayout(head);
    FlexGrid* grid = MSFlexGrid6 = named<FlexGrid>(panel, QStringLiteral("MSFlexGrid6(3)"));
    grid->setRows(1);
    // The bar at the end adds a seventh column without a title, which is kIdCol.
    grid->setFormatString(QStringLiteral("^序  |<记录编号          |<日期          |<记录名称                        "
                                         "|<记录人      |<记录原始件                          |"),
                          FlexGrid::PadBlanks::InFont);
    const int widths[] = {500, 1800, 1300, 3600, 1300, 3600};
    for (int c = 0; c < 6; ++c)
        grid->setColWidth(c, widths[c]);
    PrepareGrid(grid);
    // A click on a cell partly in view opens its editor where the cell shows:
    // the grid does not jump sideways and push 记录编号 out of sight.
    grid->setAutoScroll(false);
    column->addWidget(grid, 1);

    // Text10 and Picture11 join no layout of the panel: they float over the grid, and
    // placeRecordEditor lays them on a cell.
    Text10 = named<QLineEdit>(panel, QStringLiteral("Text10"));
    Text10->hide();
    Picture11 = named<QFrame>(panel, QStringLiteral("Picture11"));
    auto* link = new QHBoxLayout(Picture11);
    link->setContentsMargins(2, 0, 2, 0);
    link->addWidget(NewActionLabel(Label1, Picture11, kRecordFileLink, QStringLiteral("添加")));
    Picture11->setAutoFillBackground(true);
    Picture11->hide();

    Picture12_0 = app::FloatingPanel(panel, QStringLiteral("Picture12(0)"));
    auto* file = new QVBoxLayout(Picture12_0);
    file->addWidget(NewLabel(Label1, Picture12_0, kRecordFileHeading, QStringLiteral("记录原始件")));
    Text11 = named<QLineEdit>(Picture12_0, QStringLiteral("Text11"));
    Text11->setMinimumWidth(Twips::toPixelsX(5000));
    file->addWidget(Text11);
    auto* buttons = new QHBoxLayout;
    const char* const captions[3] = {"浏览", "确定", "取消"};
    // The index is the button's meaning in Command11_Click: 0 browses, 1 confirms or opens, 2
    // cancels.
    for (int i = 0; i < 3; ++i) {
        Command11[size_t(i)] = app::NewButton(Picture12_0, QStringLiteral("Command11(%1)").arg(i),
                                              QString::fromUtf8(captions[i]));
        buttons->addWidget(Command11[size_t(i)]);
    }
    // The stretch goes in after 浏览, which leaves 确定 and 取消 together at the right end.
    buttons->insertStretch(1, 1);
    file->addLayout(buttons);
    Picture12_0->adjustSize();
    Picture12_0->hide();
}

void OtherRecordsPanel::wire() {
    ConnectActions(Label1, {kNewOtherRecord, kSaveOtherRecord, kRecordFileLink}, this, [this](int index) {
        if (index == kNewOtherRecord)
            添加其他记录();
        else if (index == kSaveOtherRecord)
            保存其他记录();
        else
            记录原件();
    });
    connect(MSFlexGrid6, &FlexGrid::clicked, this, [this] { MSFlexGrid6_Click(); });
    connect(Text10, &QLineEdit::textChanged, this, [this] { Text10_Change(); });
    // The signal comes for both Enter keys and carries no key code, so Key_Return is passed for
    // either.
    connect(Text10, &QLineEdit::returnPressed, this, [this] { Text10_KeyPress(Qt::Key_Return); });
    for (int i = 0; i < 3; ++i)
        connect(Command11[size_t(i)], &QPushButton::clicked, this, [this, i] { Command11_Click(i); });
}

// Fills the grid anew from the store. The editors and the file panel are hidden first, since they
// belong to rows about to be replaced; a path still in the file panel is dropped, not taken.
void OtherRecordsPanel::open() {
    Text10->hide();
    Picture11->hide();
    Picture12_0->hide();
    const db::Result<int> filled = app::FillGridRows(
        *MSFlexGrid6, OtherRecordsStatement(opened_().立项编号),
        [](FlexGrid& grid, int row, const db::Rows& r) {
            // The statement gives the id first, and it goes last here, into kIdCol. The serial
            // number is the grid row itself, so the first record under the header shows 1.
            grid.setRowTexts(row, {QString::number(row), r.text(1), app::DateText(r.value(2)), r.text(3), r.text(4),
                                   r.text(5), r.text(0)});
            return true;
        },
        {.widenFrom = kNumberCol, .widenTo = kFileCol});
    if (!filled)
        app::ShowSystemError(filled.error());
}

void OtherRecordsPanel::MSFlexGrid6_Click() {
    if (MSFlexGrid6->rows() > 1)
        placeRecordEditor();
}

// Lays the editor on the grid's current cell. A click, Enter in the editor and a newly added row
// all come through here, after the current row and column are set.
void OtherRecordsPanel::placeRecordEditor() {
    FlexGrid* grid = MSFlexGrid6;
    if (grid->rows() <= 1)
        return;
    // A path typed or chosen and not yet taken with 确定 stays with its row.
    takeChosenPath();
    // Hidden before setText below, so that Text10_Change, which ignores a hidden editor, does not
    // write the new cell's text into the cell the editor lay on before.
    Text10->hide();
    Picture11->hide();
    Picture12_0->hide();
    const int row = grid->row();
    const int col = grid->col();
    // The header row, the serial and the number take no editor: the number comes from the store on
    // saving.
    if (row < 1 || col < kDateCol || col > kFileCol)
        return;
    const platform::GridEditors editors(grid, {Text10, Picture11});
    // A cell wholly out of view (Enter from the cell before it) is brought in.
    const QRect cell = grid->cellRect(row, col);
    const QRect view = grid->viewport()->geometry();
    // Scrolls only when no part of the cell shows. For a view spanning 0 to 599, a cell from 580
    // to 700 stays put, while one starting at 600 is brought in.
    if (cell.left() > view.right() || cell.right() < view.left())
        grid->scrollTo(grid->model()->index(row, col));
    const bool saved = !grid->textMatrix(row, kIdCol).isEmpty();
    Text10->setText(grid->textMatrix(row, col));
    // The file cell is never typed into: its path comes through the file panel. A saved row can be
    // looked at but not changed.
    Text10->setReadOnly(saved || col == kFileCol);
    if (!editors.show(Text10, row, col) || col != kFileCol)
        return;
    QLabel* link = Label1[kRecordFileLink];
    // The caption is more than a label: 记录原件 reads it back to choose between viewing, adding and
    // changing.
    link->setText(saved                                       ? QStringLiteral("查看")
                  : grid->textMatrix(row, kFileCol).isEmpty() ? QStringLiteral("添加")
                                                              : QStringLiteral("修改"));
    Picture11->adjustSize();
    // At the right end of the cell as far as it shows, so that a cell running
    // past the grid's edge still offers its link.
    editors.show(Picture11, platform::CellSpan(row, col), [this](const QRect& cells, const QWidget& marker) {
        const QWidget* shown = MSFlexGrid6->viewport();
        // Both edges are taken in this panel's coordinates. With a cell ending at 700, a view
        // ending at 649 and a link 40 wide, the link starts at 649 + 1 - 40 = 610 and ends flush
        // with the view.
        const int right = std::min(cells.right(), shown->mapTo(this, QPoint(shown->width() - 1, 0)).x());
        return QRect(right + 1 - marker.width(), cells.top(), marker.width(), cells.height());
    });
}

// Writes each change straight into the cell under the editor, so the grid is always current and
// saving can read the cells alone.
void OtherRecordsPanel::Text10_Change() {
    const std::optional<platform::CellSpan> cell = platform::LaidCells(Text10, *MSFlexGrid6);
    if (!Text10->isVisible() || !cell)
        return;
    // A longer text widens its column; the editor and its link follow the cell.
    app::WriteWidened(*MSFlexGrid6, cell->row, cell->col, Text10->text());
}

// Enter moves on to the next column of the row the editor lies on, for example from kNameCol (3)
// to kPersonCol (4). From kPersonCol it reaches the file cell and its link; there it stops.
void OtherRecordsPanel::Text10_KeyPress(int key) {
    FlexGrid* grid = MSFlexGrid6;
    const std::optional<platform::CellSpan> cell = platform::LaidCells(Text10, *grid);
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !cell || cell->col >= kFileCol)
        return;
    grid->setRow(cell->row);
    grid->setCol(cell->col + 1);
    placeRecordEditor();
}

// Keeps at most one new row, always the last. With only the header the grid grows to 2 rows; with
// 4 rows and the last one saved it grows to 5 and the new row is 4; with the last one still new,
// that row is used again and its name, person and file stay.
void OtherRecordsPanel::添加其他记录() {
    FlexGrid* grid = MSFlexGrid6;
    if (grid->rows() <= 1)
        grid->setRows(2);
    else if (!grid->textMatrix(grid->rows() - 1, kIdCol).isEmpty())
        grid->setRows(grid->rows() + 1);
    const int last = grid->rows() - 1;
    grid->setRow(last);
    Label1[kRecordFileLink]->setText(QStringLiteral("添加"));
    grid->setTextMatrix(last, kRowCol, QString::number(last));
    grid->setTextMatrix(last, kNumberCol, kNewNumber);
    grid->setTextMatrix(last, kDateCol, app::DayText(platform::Clock::today()));
    grid->setCol(kDateCol);
    placeRecordEditor();
}

// Gives the file's content, or nothing once the user has been told why, so callers need no message
// of their own.
std::optional<QByteArray> OtherRecordsPanel::FileToByte(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        MsgBox::plain(path + QStringLiteral(" 文件未找到，请检查文件是否存在"));
        return std::nullopt;
    }
    const db::Result<QByteArray> content = ReadWholeFile(path);
    if (!content) {
        app::ShowSystemError(content.error());
        return std::nullopt;
    }
    return *content;
}

QString OtherRecordsPanel::unsavedWork() const {
    const FlexGrid* grid = MSFlexGrid6;
    const int last = grid->rows() - 1;
    // Saved rows cannot be edited, so only a new last row can hold unsaved work.
    if (last < 1 || !grid->textMatrix(last, kIdCol).isEmpty())
        return QString();
    // The number and the date are filled in by 添加其他记录 and do not count as typed.
    const bool typed = !grid->textMatrix(last, kNameCol).isEmpty() || !grid->textMatrix(last, kPersonCol).isEmpty() ||
                       !grid->textMatrix(last, kFileCol).isEmpty();
    // A path waiting in the file panel counts too, as saving would take it. isVisibleTo asks about
    // the file panel within this panel, so the answer holds while this panel itself is off screen.
    const bool chosen = Picture12_0->isVisibleTo(this) && Command11[1]->text() == QStringLiteral("确定") &&
                        fileRow_ == last && !Text11->text().isEmpty();
    return typed || chosen ? QStringLiteral("其他记录") : QString();
}

// Returns true when there is nothing new to store, and false when the entry is refused or fails;
// the row then stays new with its text, ready for another try.
bool OtherRecordsPanel::保存其他记录() {
    FlexGrid* grid = MSFlexGrid6;
    const int last = grid->rows() - 1;
    // Only a new last row is saved, wherever the current row is; a saved one
    // stays as it is.
    if (last < 1 || !grid->textMatrix(last, kIdCol).isEmpty())
        return true;
    // A file path chosen in the open file panel goes into its cell first, as
    // its 确定 would: the panel only serves the new row.
    takeChosenPath();
    const QString date = grid->textMatrix(last, kDateCol);
    const QString problem = OtherRecordProblem(date, grid->textMatrix(last, kNameCol),
                                               grid->textMatrix(last, kPersonCol));
    if (!problem.isEmpty()) {
        MsgBox::plain(problem);
        return false;
    }
    NewOtherRecord record;
    record.projectNumber = opened_().立项编号;
    // The dereference relies on OtherRecordProblem having refused a date that RecognizeDate cannot
    // read.
    record.date = *app::RecognizeDate(date);
    record.name = grid->textMatrix(last, kNameCol);
    record.person = grid->textMatrix(last, kPersonCol);
    const QString path = grid->textMatrix(last, kFileCol);
    // The file is optional. Without a path, content stays unset, which differs from a file that
    // could not be read: that one stops the saving.
    if (!path.isEmpty()) {
        record.content = FileToByte(path);
        if (!record.content)
            return false;
        record.fileName = AppPaths::plainFileName(path);
    }
    const db::Result<AddedRecord> added = AddOtherRecord(record);
    if (!added) {
        app::ShowSystemError(added.error());
        return false;
    }
    if (record.content) {
        // The cell held the full local path; from here it shows the bare name that was stored, as
        // it does after open.
        grid->setTextMatrix(last, kFileCol, record.fileName);
        Label1[kRecordFileLink]->setText(QStringLiteral("查看"));
    }
    grid->setTextMatrix(last, kNumberCol, added->number);
    // With the id in place the row counts as saved: it turns read-only, and the next 新记录 appends a
    // row.
    grid->setTextMatrix(last, kIdCol, QString::number(added->id));
    // The editor was laid while the row was new and may still accept typing, so it is taken away.
    Text10->hide();
    Picture11->hide();
    Picture12_0->hide();
    return true;
}

// Writes the stored file into the temp folder and gives its path, or an empty string when that
// failed or nothing was written.
QString OtherRecordsPanel::下载记录原件(const QString& fileName, qint64 recordId) {
    const db::Result<std::optional<QString>> written = WriteOutOtherRecordFile(recordId, fileName,
                                                                               AppPaths::tempFolder());
    if (!written) {
        app::ShowSystemError(written.error());
        return QString();
    }
    return written->value_or(QString());
}

void OtherRecordsPanel::记录原件() {
    const QString caption = Label1[kRecordFileLink]->text();
    const bool view = caption == QStringLiteral("查看");
    Command11[0]->setVisible(!view);
    Command11[1]->setText(view ? QStringLiteral("打开") : QStringLiteral("确定"));
    // Link and editor are shown on the same file cell, so Text10 holds its text: the stored name
    // when viewing, the chosen path when changing.
    Text11->setText(caption == QStringLiteral("添加") ? QString() : Text10->text());
    // The record of the row the link lies on.
    const std::optional<platform::CellSpan> cell = platform::LaidCells(Picture11, *MSFlexGrid6);
    // At most one of the two is set: the record id for viewing, the grid row for choosing. 0 means
    // none, which cannot clash with a row because row 0 is the header.
    fileRecordId_ = view && cell ? MSFlexGrid6->textMatrix(cell->row, kIdCol).toLongLong() : 0;
    fileRow_ = !view && cell ? cell->row : 0;
    Picture12_0->move((width() - Picture12_0->width()) / 2, (height() - Picture12_0->height()) / 2);
    Picture12_0->show();
    // The grid and its editors are siblings of the file panel and could otherwise cover it.
    Picture12_0->raise();
}

void OtherRecordsPanel::记录原件选择() {
    const QString path = platform::FileDialog::getOpenFileName(this, QString(), Text11->text(), kFileFilter);
    // A cancelled dialog gives an empty path and leaves the box as it was. A chosen one reaches
    // the cell only through takeChosenPath.
    if (!path.isEmpty())
        Text11->setText(QDir::toNativeSeparators(path));
}

void OtherRecordsPanel::Command11_Click(int index) {
    switch (index) {
    case 0: 记录原件选择(); return;
    case 1:
        // Button 1 serves both modes, and its caption, set by 记录原件, tells which one is on.
        if (Command11[1]->text() == QStringLiteral("确定")) {
            takeChosenPath();
            return;
        }
        if (fileRecordId_ > 0) {
            const QString path = 下载记录原件(Text11->text(), fileRecordId_);
            if (!path.isEmpty())
                app::OpenForUser(path);
        }
        return;
    // Hiding the panel is enough to drop the path, because takeChosenPath ignores a hidden panel.
    case 2: Picture12_0->hide(); return;
    default: return;
    }
}

// Moves the path from the file panel into the row it was opened for. 确定, placing the editor and
// saving all call it, so it does nothing when the panel is closed or only viewing.
void OtherRecordsPanel::takeChosenPath() {
    if (Picture12_0->isHidden() || Command11[1]->text() != QStringLiteral("确定"))
        return;
    Picture12_0->hide();
    FlexGrid* grid = MSFlexGrid6;
    // Only a row still new takes a file; a saved one keeps what it stored.
    if (fileRow_ < 1 || fileRow_ >= grid->rows() || !grid->textMatrix(fileRow_, kIdCol).isEmpty())
        return;
    const std::optional<platform::CellSpan> cell = platform::LaidCells(Text10, *grid);
    // When the editor lies on that very cell, the path goes through it and Text10_Change writes
    // the cell, which keeps the two the same. Otherwise the cell is written directly.
    if (Text10->isVisible() && cell && cell->row == fileRow_ && cell->col == kFileCol)
        Text10->setText(Text11->text());
    else
        app::WriteWidened(*grid, fileRow_, kFileCol, Text11->text());
    Label1[kRecordFileLink]->setText(QStringLiteral("修改"));
}

}  // namespace projects
