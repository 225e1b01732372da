/*
 * Shows one approval record with its project's application, and lets a pending one take
 * attachments. openPending and openDecided follow the same path: fill() keeps the record's ID and
 * number and loads the boxes, 附件列表 rebuilds the grid, and showIn() sets what is visible and
 * writable before the panel comes to the front. Later actions work from these kept values.
 * FileInTemp holds one flag per attachment, grid row r at index r - 1, so it must be cleared and
 * extended together with the grid.
 */
#include "projects/approval/approval_sheet.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "app/child_window.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/action_label.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "projects/approval/approval_sheet_rules.h"
#include "projects/attachments.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::Twips;
using enum ApprovalLabel;

namespace {

const QColor kActionBlue(0, 0, 255);
const QString kView = QStringLiteral("查看");
const QString kSheetTitle = QStringLiteral("工程立项审批单");

// Widths of the attachment grid's kind and action columns, and what the name leaves them.
constexpr int kKindWidth = 900;
constexpr int kActionWidth = 600;

// A read-only box; one line high unless `lines` says more.
QPlainTextEdit* ReadOnlyBox(QWidget* parent, int index, int lines) {
    auto* box = named<QPlainTextEdit>(parent, QStringLiteral("Text1(%1)").arg(index));
    box->setReadOnly(true);
    // Tab moves on to the next control instead of being kept by the box.
    box->setTabChangesFocus(true);
    const int line = box->fontMetrics().lineSpacing();
    if (lines == 1) {
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // With a line spacing of 16 and a frame of 1 pixel, one line gives 16 + 2 + 8 = 26 pixels and
    // three lines give 48 + 2 + 8 = 58.
    box->setFixedHeight(line * lines + 2 * box->frameWidth() + 8);
    return box;
}

}  // namespace

ApprovalSheet::ApprovalSheet(QWidget* parent) : QFrame(parent) {
    SetUpBoxedPanel(this);
    // build() comes first: wire() connects the grid it creates, and opinion_ watches the Text2 it
    // creates.
    build();
    wire();
    opinion_ = app::UnsavedEdits({Text2});
}

// Lays everything out on six columns, captions in 0, 2 and 4 and boxes in 1, 3 and 5. Only the box
// columns stretch, so captions stay as narrow as their texts.
void ApprovalSheet::build() {
    auto label = [this](ApprovalLabel index, const QString& caption = QString()) {
        return NewLabel(Label1, this, index, caption);
    };
    auto action = [this](ApprovalLabel index, const char* caption) {
        return NewActionLabel(Label1, this, index, QString::fromUtf8(caption));
    };
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(Twips::toPixelsY(45));
    QFont title = platform::NamedFont(QStringLiteral("微软雅黑"), 12);
    title.setBold(true);
    // The label must be created through label() before Label1[SheetTitle] is used below.
    label(SheetTitle, kSheetTitle)->setFont(title);
    auto* head = new QHBoxLayout;
    head->addWidget(Label1[SheetTitle]);
    head->addSpacing(Twips::toPixelsX(300));
    head->addWidget(label(Identity));
    head->addStretch(1);
    head->addWidget(label(NumberLine, QStringLiteral("项目编号 《保存时自动生成》")));
    grid->addLayout(head, 0, 0, 1, 6);

    // Three pairs to a row at most; the name alone; the two long texts full width.
    struct Field {
        const char* caption;
        int row, col, span;
    };
    const Field fields[8] = {{"申报单位", 1, 0, 1}, {"申报人", 1, 2, 1},   {"申报日期", 1, 4, 1},
                             {"工程地址", 2, 0, 3}, {"工程类别", 2, 4, 1}, {"工程部位或项目(名称)", 3, 0, 5},
                             {"工程期限", 4, 0, 3}, {"急修项目", 4, 4, 1}};
    // Boxes 0 to 7 are made here, 8 and 9 below. fill() addresses them by number, so the order of
    // fields and the order of its values have to change together.
    for (int i = 0; i < 8; ++i) {
        const Field& f = fields[i];
        grid->addWidget(new QLabel(QString::fromUtf8(f.caption), this), f.row, f.col);
        Text1[size_t(i)] = ReadOnlyBox(this, i, 1);
        grid->addWidget(Text1[size_t(i)], f.row, f.col + 1, 1, f.span);
    }
    grid->addWidget(new QLabel(QStringLiteral("情况概述"), this), 5, 0, 1, 6);
    grid->addWidget(Text1[8] = ReadOnlyBox(this, 8, 3), 6, 0, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("业委会要求"), this), 7, 0, 1, 6);
    grid->addWidget(Text1[9] = ReadOnlyBox(this, 9, 3), 8, 0, 1, 6);

    auto* attachments = new QHBoxLayout;
    attachments->addWidget(label(AttachmentsCaption, QStringLiteral("附件")));
    attachments->addSpacing(Twips::toPixelsX(300));
    attachments->addWidget(action(AddAttachment, "添加附件"));
    attachments->addSpacing(Twips::toPixelsX(150));
    attachments->addWidget(action(DeleteAttachment, "删除附件"));
    attachments->addStretch(1);
    grid->addLayout(attachments, 9, 0, 1, 6);
    MSFlexGrid2 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setFixedCols(0);
    // Five columns: name, kind, action, step and ID. The last two have no caption and get zero
    // width below; they only carry values, and the ID in column 4 is what an opening reads.
    MSFlexGrid2->setFormatString(QStringLiteral("<附件名称|^附件性质|^操作||"));
    MSFlexGrid2->setColWidth(1, kKindWidth);
    MSFlexGrid2->setColWidth(2, kActionWidth);
    MSFlexGrid2->setColWidth(3, 0);
    MSFlexGrid2->setColWidth(4, 0);
    // Stops one short of the last column: with five columns it centres the headers 0 to 3.
    for (int c = 0; c + 1 < MSFlexGrid2->cols(); ++c)
        MSFlexGrid2->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    grid->addWidget(MSFlexGrid2, 10, 0, 1, 6);

    grid->addWidget(label(OpinionCaption, QStringLiteral("审批意见")), 11, 0, 1, 6);
    Text2 = named<QTextEdit>(this, QStringLiteral("Text2"));
    // Pasted text loses its formatting, so the opinion stays plain text.
    Text2->setAcceptRichText(false);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(Text2, 12, 0, 1, 6);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    // The first entry spells out std::pair so that the list's type can be deduced; the bare braces
    // after it convert to that type.
    for (auto [index, caption] :
         {std::pair{OtherApprovals, "其他人审批情况"}, {Approve, "同意"}, {Reject, "不同意"}, {Back, "返回"}}) {
        actions->addSpacing(Twips::toPixelsX(300));
        actions->addWidget(action(index, caption));
    }
    grid->addLayout(actions, 13, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    // Spare height is shared two to one between the attachment grid and the opinion.
    grid->setRowStretch(10, 2);
    grid->setRowStretch(12, 1);
}

void ApprovalSheet::wire() {
    ConnectActions(Label1, {AddAttachment}, this, [this](ApprovalLabel index) { Label1_Click(index); });
    connect(MSFlexGrid2, &FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
    connect(MSFlexGrid2, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid2_DblClick(); });
}

void ApprovalSheet::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The layout must have given the grid its new width before the columns are fitted to it.
    layout()->activate();
    fitAttachmentColumns();
}

void ApprovalSheet::fitAttachmentColumns() { FitListGrid(MSFlexGrid2, 0, 0); }

// Loads what both kinds of record share. The ID and number are kept as members because adding an
// attachment later uses number_ and not the row of a list. An ID text that is no number becomes 0.
void ApprovalSheet::fill(const ApprovalListEntry& e, const QString& office) {
    recordId_ = e.ID.toLongLong();
    number_ = e.编号;
    Label1[NumberLine]->setText(QStringLiteral("工程编号【") + number_ + QStringLiteral("】"));
    Text1[0]->setPlainText(office);
    const QString values[9] = {e.申报人,   e.申报日期, e.工程地址, e.工程类别,  e.工程名称,
                               e.工程期限, e.急修项目, e.工程介绍, e.业委会要求};
    // Shifted by one because box 0 holds the office, which comes as a separate name: values[0],
    // the applicant, goes to Text1[1] and values[8] to Text1[9].
    for (int i = 0; i < 9; ++i)
        Text1[size_t(i + 1)]->setPlainText(values[i]);
    Text2->setPlainText(e.审批意见);
    // Filling the box is no change of the approver's.
    opinion_.markSaved();
}

void ApprovalSheet::showIn(SheetMode mode) {
    // The other labels, such as Back and OtherApprovals, are left alone and so show in both modes.
    for (ApprovalLabel index : {AddAttachment, DeleteAttachment, Approve, Reject})
        Label1[index]->setVisible(mode == SheetMode::Approving);
    // No attachment is removed in this window.
    Label1[DeleteAttachment]->setEnabled(false);
    // A decided record's opinion is stored; it takes no typing.
    Text2->setReadOnly(mode != SheetMode::Approving);
    mode_ = mode;
    show();
    raise();
}

void ApprovalSheet::openPending(const ApprovalListEntry& e, const QString& office, const ApproverIdentity& identity) {
    // 附件保存 files new attachments under this step, so it must be set before the adding action is
    // shown. A text that is no number gives 0.
    step_ = e.序.toInt();
    fill(e, office);
    Label1[SheetTitle]->setText(kSheetTitle);
    Label1[Identity]->setText(identity.line);
    // Kept beside the identity line and replaced at each opening, so a holder from the record
    // shown before does not carry over.
    holderStaffNo_ = identity.holderStaffNo;
    附件列表(e.编号);
    showIn(SheetMode::Approving);
}

void ApprovalSheet::openDecided(const ApprovalListEntry& e, const QString& office) {
    fill(e, office);
    // The title depends on two facts: whether the project has a completion date, and whether 审批通过
    // is exactly "1". Any other text, an empty one included, counts as not passed.
    Label1[SheetTitle]->setText(DecidedSheetTitle(!e.审批完成日期.isEmpty(), e.审批通过 == QStringLiteral("1")));
    // A decided record shows no identity; both values are cleared because the sheet may have shown
    // a pending record before.
    Label1[Identity]->clear();
    holderStaffNo_.clear();
    附件列表(e.编号);
    showIn(SheetMode::Decided);
}

void ApprovalSheet::Label1_Click(ApprovalLabel index) {
    if (index == AddAttachment)
        添加附件();
}

void ApprovalSheet::附件列表(const QString& projectNumber) {
    // Back to the header row and no flags before reading, so that an error leaves an empty list
    // and not another project's files.
    MSFlexGrid2->setRows(1);
    FileInTemp.clear();
    const db::Result<QList<ProjectAttachment>> read = ReadAttachments(projectNumber);
    if (!read) {
        app::ShowSystemError(read.error());
        return;
    }
    MSFlexGrid2->setRedraw(false);
    // An attachment without a step gets an empty text in the hidden step column, which keeps it
    // apart from step 0.
    for (const ProjectAttachment& a : AttachmentsByStep(*read))
        appendAttachmentRow(a.name, a.kind, a.step ? QString::number(*a.step) : QString(), a.id);
    fitAttachmentColumns();
    MSFlexGrid2->setRedraw(true);
}

// Adds one row with its flag and returns the row's number. With a header and two files rows() is
// 3, so the new row is 3 and its flag has index 2.
int ApprovalSheet::appendAttachmentRow(const QString& name, const QString& kind, const QString& step, qint64 id) {
    const int r = MSFlexGrid2->rows();
    MSFlexGrid2->setRows(r + 1);
    MSFlexGrid2->setRowTexts(r, {name, kind, kView, step, QString::number(id)});
    MSFlexGrid2->setCellForeColor(r, 2, kActionBlue);
    FileInTemp.append(false);
    return r;
}

void ApprovalSheet::添加附件() {
    // The dialog offers the file chosen last.
    const QString path = platform::FileDialog::getOpenFileName(this, QString(), LastAttachmentPath);
    // A cancelled dialog gives an empty path; nothing is stored and the file remembered from
    // before stays.
    if (path.isEmpty())
        return;
    LastAttachmentPath = path;
    附件保存(path);
}

// Stores the file, then adds its row to the grid without listing again, so the rows already opened
// keep their flags. The new row stands last until the next listing sorts by step.
void ApprovalSheet::附件保存(const QString& path) {
    const db::Result<std::optional<qint64>> stored = StoreApproverAttachment(number_, step_, path);
    if (!stored) {
        app::ShowSystemError(stored.error());
        return;
    }
    // No error but no ID either: nothing was added, so the grid stays as it is.
    if (!stored->has_value())
        return;
    const qint64 id = **stored;
    const QString name = QFileInfo(path).fileName();
    const int r = appendAttachmentRow(name, kApproverAttachment, QString::number(step_), id);
    fitAttachmentColumns();
    // Written out now, so that opening it right away needs no read; a failure
    // leaves the row to be written at its first opening.
    FileInTemp[r - 1] = WriteOutAttachment(id, name).ok();
}

void ApprovalSheet::MSFlexGrid2_Click() {
    // Looks at the current cell's column; the row is checked by the double-click handler.
    if (MSFlexGrid2->rows() > 1 && MSFlexGrid2->col() == 2)
        MSFlexGrid2_DblClick();
}

void ApprovalSheet::MSFlexGrid2_DblClick() {
    const int r = MSFlexGrid2->row();
    // Refuses the header and an empty list, and keeps r - 1 inside FileInTemp.
    if (MSFlexGrid2->rows() <= 1 || r < 1 || r > FileInTemp.size())
        return;
    // Written once per listing; later openings reuse the copy.
    const db::Status opened = OpenAttachment(MSFlexGrid2->textMatrix(r, 4).toLongLong(), MSFlexGrid2->textMatrix(r, 0),
                                             FileInTemp[r - 1]);
    if (!opened) {
        app::ShowSystemError(opened.error());
        return;
    }
    // Reached only after a successful opening; a failure leaves the flag unchanged, so a file not
    // yet written out is written at the next try.
    FileInTemp[r - 1] = true;
}

}  // namespace projects
