/*
 * Builds a panel of ten read-only boxes and an attachment grid once, then refills it for one
 * project after another. open() reads the sheet, sets the boxes, lists the attachments and only
 * then shows the panel. A click on the action column runs the double-click handler, which opens
 * the current row's file by the ID in the hidden column. fetched_ runs beside the grid's data
 * rows, row r at index r - 1, so the two must be cleared and filled together.
 */
#include "projects/application_sheet_view.h"

#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QtMath>

#include "app/child_window.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/action_label.h"
#include "platform/flex_grid.h"
#include "platform/text_width.h"
#include "platform/twips.h"
#include "projects/application_sheet_store.h"
#include "projects/attachments.h"
#include "app/label_array.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::Twips;

namespace {

// The grid's columns are 0 name, 1 kind, 2 action and 3 ID. These numbers must agree with the
// format string and with the order of the texts in fillAttachments.
constexpr int kActionColumn = 2;
constexpr int kIdColumn = 3;
// The name takes what the kind and action columns leave, never less than
// that many twips nor than its longest text.
constexpr int kNameMinimum = 600;

}  // namespace

ApplicationSheetView::ApplicationSheetView(const Names& names, QWidget* parent) : QFrame(parent) {
    SetUpBoxedPanel(this);
    auto* grid = new QGridLayout(this);
    auto* title = new QLabel(QStringLiteral("工程立项申请单"), this);
    if (names.titleLabel >= 0)
        title->setObjectName(app::LabelName(names.titleLabel));
    app::SetTitleFont(title, 12);
    NumberLabel = named<QLabel>(this, app::LabelName(names.numberLabel), QStringLiteral("项目编号 《保存时自动生成》"));
    grid->addWidget(title, 0, 0, 1, 6, Qt::AlignCenter);
    grid->addWidget(NumberLabel, 1, 0, 1, 6, Qt::AlignRight);
    // Each box with its caption: row, caption column and the columns the box spans.
    struct Place {
        const char* caption;
        int row, col, span;
    };
    const Place places[10] = {
        {"申报单位", 2, 0, 1}, {"申报人", 2, 2, 1},
        {"申报日期", 2, 4, 1}, {"工程地址", 3, 0, 3},
        {"工程类别", 3, 4, 1}, {"工程部位或项目(名称)", 4, 0, 5},
        {"工程期限", 5, 0, 1}, {"急修项目", 5, 2, 3},
        {"情况概述", 6, 0, 5}, {"出资方（业委会）要求", 7, 0, 5},
    };
    // The index i ties together the object name Text20(i), the entry in places and the text that
    // open() puts there. Moving a field means moving it in both arrays.
    for (int i = 0; i < 10; ++i) {
        const Place& p = places[i];
        auto* box = named<QPlainTextEdit>(this, QStringLiteral("Text20(%1)").arg(i));
        box->setReadOnly(true);
        // Boxes 0 to 7 hold one line each. Boxes 8 and 9 take the long texts, so they keep
        // wrapping and scroll bars and grow with rows 6 and 7.
        if (i < 8) {
            // One whole line, Chinese letters included, inside the frame and the document's margins.
            box->setFixedHeight(qCeil(platform::LineHeight(box->font())) + 2 * box->frameWidth() +
                                qCeil(2 * box->document()->documentMargin()));
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setLineWrapMode(QPlainTextEdit::NoWrap);
        }
        Text20[size_t(i)] = box;
        grid->addWidget(new QLabel(QString::fromUtf8(p.caption), this), p.row, p.col);
        // The box starts one column after its caption: 工程地址 at column 0 with span 3 covers columns
        // 1 to 3 and leaves 4 and 5 to 工程类别.
        grid->addWidget(box, p.row, p.col + 1, 1, p.span);
    }
    grid->addWidget(new QLabel(QStringLiteral("附件"), this), 8, 0);
    Attachments = named<FlexGrid>(this, names.attachmentGrid);
    // One row is the header alone; attachments start at row 1.
    Attachments->setRows(1);
    Attachments->setFixedCols(0);
    Attachments->setFormatString(QStringLiteral("<附件名称|^附件性质|^操作|"));
    Attachments->setColWidth(kActionColumn, 600);
    Attachments->setColWidth(1, 900);
    // Zero width hides the ID from the user while the handler can still read it from the cell.
    Attachments->setColWidth(kIdColumn, 0);
    for (int c = 0; c < kIdColumn; ++c)
        Attachments->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    grid->addWidget(Attachments, 9, 0, 1, 6);
    auto* back = named<platform::ActionLabel>(this, app::LabelName(kBackLabel), QStringLiteral("返回"));
    grid->addWidget(back, 10, 5, Qt::AlignRight);
    // Spare height goes to the two long texts and the grid, the grid taking twice the share of
    // each text; the other rows keep their height.
    grid->setRowStretch(6, 1);
    grid->setRowStretch(7, 1);
    grid->setRowStretch(9, 2);

    // Only hidden, not emptied: the boxes keep their texts until the next open() replaces them.
    connect(back, &platform::ActionLabel::clicked, this, [this] { hide(); });
    connect(Attachments, &FlexGrid::clicked, this, [this] { Attachments_Click(); });
    connect(Attachments, &FlexGrid::doubleClicked, this, [this] { Attachments_DblClick(); });
}

// At 1440 twips to the inch and 96 dots per inch this comes to 715 by 559 pixels.
QSize ApplicationSheetView::designSize() { return {Twips::toPixelsX(10725), Twips::toPixelsY(8385)}; }

void ApplicationSheetView::open(const QString& projectNumber) {
    const db::Result<std::optional<ApplicationSheet>> read = ReadApplicationSheet(projectNumber);
    if (!read)
        return app::ShowSystemError(read.error());
    if (!*read)
        return;
    // The first star unwraps the result, the second the optional; both were tested above.
    const ApplicationSheet& a = **read;
    NumberLabel->setText(QStringLiteral("项目编号 ") + projectNumber);
    // Same order as places in the constructor: index 3 is the address, index 5 the name.
    const QString texts[10] = {a.office, a.applicant, a.appliedOn, a.address,     a.category,
                               a.name,   a.term,      a.urgent,    a.description, a.requirement};
    for (int i = 0; i < 10; ++i)
        Text20[size_t(i)]->setPlainText(texts[i]);
    fillAttachments(projectNumber);
    show();
    raise();
}

void ApplicationSheetView::fillAttachments(const QString& projectNumber) {
    // Grid and flags are emptied before the read, so a failed read leaves an empty list and not
    // the files of the project shown before.
    Attachments->setRows(1);
    fetched_.clear();
    const db::Result<QList<ProjectAttachment>> files = ReadAttachments(projectNumber);
    if (!files)
        return app::ShowSystemError(files.error());
    // Turned off only after the early return above, so a failed read cannot leave the grid without
    // redrawing.
    Attachments->setRedraw(false);
    Attachments->setRows(1 + int(files->size()));
    for (int i = 0; i < files->size(); ++i) {
        const ProjectAttachment& f = files->at(i);
        Attachments->setRowTexts(i + 1, {f.name, f.kind, QStringLiteral("查看"), QString::number(f.id)});
        Attachments->setCellForeColor(i + 1, kActionColumn, QColor(0, 0, 255));
        fetched_.append(false);
    }
    fitAttachments();
    Attachments->setRedraw(true);
}

void ApplicationSheetView::Attachments_Click() {
    // A click on 查看 opens as a double click does.
    if (Attachments->mouseCol() == kActionColumn && Attachments->mouseRow() >= 1)
        Attachments_DblClick();
}

void ApplicationSheetView::Attachments_DblClick() {
    const int row = Attachments->row();
    // Row 0 is the header; the last test keeps the index row - 1 inside fetched_.
    if (Attachments->rows() <= 1 || row < 1 || row > fetched_.size())
        return;
    const db::Status shown = OpenAttachment(Attachments->textMatrix(row, kIdColumn).toLongLong(),
                                            Attachments->textMatrix(row, 0), fetched_.at(row - 1));
    if (!shown)
        return app::ShowSystemError(shown.error());
    // Set only after a successful opening; after a failure the flag stays as it was.
    fetched_[row - 1] = true;
}

void ApplicationSheetView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Makes the layout place the grid at its new size now, so that the columns are fitted to that
    // width and not to the old one.
    layout()->activate();
    fitAttachments();
}

void ApplicationSheetView::fitAttachments() { FitListGrid(Attachments, 0, kNameMinimum); }

}  // namespace projects
