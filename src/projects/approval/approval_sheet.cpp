// The sheet of one approval record over the lists: the project's application,
// the opinion, the attachments an approver adds and opens, and the approval
// status of every step of the project.
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "projects/approval/approval_sheet_rules.h"
#include "projects/approval/approval_window.h"
#include "projects/approval_status.h"
#include "projects/attachments.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::Twips;

namespace {

const QColor kActionBlue(0, 0, 255);
const QString kView = QStringLiteral("查看");
const QString kApprovalMode = QStringLiteral("审批");
const QString kDecidedMode = QStringLiteral("已审批");

// Widths of the attachment grid's kind and action columns, and what the name leaves them.
constexpr int kKindWidth = 900;
constexpr int kActionWidth = 600;
constexpr int kNameColumnRest = 1770;

// A read-only box; one line high unless `lines` says more.
QPlainTextEdit* Box(QWidget* parent, int index, int lines) {
    auto* box = named<QPlainTextEdit>(parent, QStringLiteral("Text1(%1)").arg(index));
    box->setReadOnly(true);
    box->setTabChangesFocus(true);
    const int line = box->fontMetrics().lineSpacing();
    if (lines == 1) {
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    box->setFixedHeight(line * lines + 2 * box->frameWidth() + 8);
    return box;
}

}  // namespace

void frm工程立项审批::wireSheet() {
    auto* grid = new QGridLayout(Picture3);
    grid->setVerticalSpacing(Twips::toPixelsY(45));
    Label1[6] = named<QLabel>(Picture3, QStringLiteral("Label1(6)"), QStringLiteral("工程立项审批单"));
    QFont title = platform::NamedFont(QStringLiteral("微软雅黑"), 12);
    title.setBold(true);
    Label1[6]->setFont(title);
    Label1[29] = named<QLabel>(Picture3, QStringLiteral("Label1(29)"), QStringLiteral("项目编号 《保存时自动生成》"));
    auto* head = new QHBoxLayout;
    head->addWidget(Label1[6]);
    head->addSpacing(Twips::toPixelsX(300));
    head->addWidget(Label1[22]);
    head->addStretch(1);
    head->addWidget(Label1[29]);
    grid->addLayout(head, 0, 0, 1, 6);

    // Three pairs to a row at most; the name alone; the two long texts full width.
    struct Field {
        const char* caption;
        int row, col, span;
    };
    const Field fields[8] = {{"申报单位", 1, 0, 1}, {"申报人", 1, 2, 1},   {"申报日期", 1, 4, 1},
                             {"工程地址", 2, 0, 3}, {"工程类别", 2, 4, 1}, {"工程部位或项目(名称)", 3, 0, 5},
                             {"工程期限", 4, 0, 3}, {"急修项目", 4, 4, 1}};
    for (int i = 0; i < 8; ++i) {
        const Field& f = fields[i];
        grid->addWidget(new QLabel(QString::fromUtf8(f.caption), Picture3), f.row, f.col);
        Text1[size_t(i)] = Box(Picture3, i, 1);
        grid->addWidget(Text1[size_t(i)], f.row, f.col + 1, 1, f.span);
    }
    grid->addWidget(new QLabel(QStringLiteral("情况概述"), Picture3), 5, 0, 1, 6);
    grid->addWidget(Text1[8] = Box(Picture3, 8, 3), 6, 0, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("业委会要求"), Picture3), 7, 0, 1, 6);
    grid->addWidget(Text1[9] = Box(Picture3, 9, 3), 8, 0, 1, 6);

    auto* attachments = new QHBoxLayout;
    Label1[19] = named<QLabel>(Picture3, QStringLiteral("Label1(19)"), QStringLiteral("附件"));
    attachments->addWidget(Label1[19]);
    attachments->addSpacing(Twips::toPixelsX(300));
    attachments->addWidget(actionLabel(Picture3, 17, QStringLiteral("添加附件")));
    attachments->addSpacing(Twips::toPixelsX(150));
    attachments->addWidget(actionLabel(Picture3, 21, QStringLiteral("删除附件")));
    attachments->addStretch(1);
    grid->addLayout(attachments, 9, 0, 1, 6);
    MSFlexGrid2 = named<FlexGrid>(Picture3, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setFormatString(QStringLiteral("<附件名称|^附件性质|^操作||"));
    MSFlexGrid2->setColWidth(1, kKindWidth);
    MSFlexGrid2->setColWidth(2, kActionWidth);
    MSFlexGrid2->setColWidth(3, 0);
    MSFlexGrid2->setColWidth(4, 0);
    for (int c = 0; c + 1 < MSFlexGrid2->cols(); ++c)
        MSFlexGrid2->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    grid->addWidget(MSFlexGrid2, 10, 0, 1, 6);

    grid->addWidget(Label1[3], 11, 0, 1, 6);
    grid->addWidget(Text2, 12, 0, 1, 6);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    for (auto [index, caption] : {std::pair{4, "其他人审批情况"}, {12, "同意"}, {18, "不同意"}, {13, "返回"}}) {
        actions->addSpacing(Twips::toPixelsX(300));
        actions->addWidget(actionLabel(Picture3, index, QString::fromUtf8(caption)));
    }
    grid->addLayout(actions, 13, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(10, 2);
    grid->setRowStretch(12, 1);

    const StatusPanel status = BuildStatusPanel(this, [this](QWidget* parent, int index, const QString& caption) {
        return actionLabel(parent, index, caption);
    });
    Picture9 = status.panel;
    Label1[38] = status.title;
    MSFlexGrid6 = status.grid;

    connect(MSFlexGrid2, &FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
    connect(MSFlexGrid2, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid2_DblClick(); });
    placeSheetPanels();
}

void frm工程立项审批::placeSheetPanels() {
    if (!Picture9)
        return;
    // The status panel keeps its size, centred over the sheet and the lists.
    const QSize size(std::min(Twips::toPixelsX(12405), width()), std::min(Twips::toPixelsY(8385), height()));
    Picture9->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    Picture3->layout()->activate();
    // The attachment's name takes what the kind and action columns leave.
    MSFlexGrid2->setColWidth(0, std::max(0, Twips::fromPixelsX(MSFlexGrid2->width()) - kNameColumnRest));
}

void frm工程立项审批::fillSheet(const FlexGrid* grid, int row, const ApprovalListEntry& e) {
    Label29Tag = grid->textMatrix(row, 2);
    Label1[29]->setText(QStringLiteral("工程编号【") + Label29Tag + QStringLiteral("】"));
    Text1[0]->setPlainText(grid->textMatrix(row, 1));
    const QString values[9] = {e.申报人,   e.申报日期, e.工程地址, e.工程类别,  e.工程名称,
                               e.工程期限, e.急修项目, e.工程介绍, e.业委会要求};
    for (int i = 0; i < 9; ++i)
        Text1[size_t(i + 1)]->setPlainText(values[i]);
    Text2->setPlainText(e.审批意见);
}

void frm工程立项审批::showSheet(bool approving) {
    for (int i : {17, 21, 12, 18})
        Label1[size_t(i)]->setVisible(approving);
    // No attachment is removed in this window.
    Label1[21]->setEnabled(false);
    Picture3Tag = approving ? kApprovalMode : kDecidedMode;
    Picture3->show();
    Picture3->raise();
}

void frm工程立项审批::立项内容(int row) {
    if (row < 1 || row > PendingApprovals.size())
        return;
    const ApprovalListEntry& e = PendingApprovals[row - 1];
    MSFlexGrid1Tag = e.序;
    fillSheet(MSFlexGrid1, row, e);
    OpinionModified = false;
    Label1[6]->setText(QStringLiteral("工程立项审批单"));
    Label1[22]->setText(获取审批岗位名称(e.部门, e.岗位));
    附件列表(e.编号);
    showSheet(true);
}

void frm工程立项审批::已审批立项内容(int row) {
    if (row < 1 || row > DecidedApprovals.size())
        return;
    const ApprovalListEntry& e = DecidedApprovals[row - 1];
    fillSheet(MSFlexGrid3, row, e);
    Label1[6]->setText(DecidedSheetTitle(!e.审批完成日期.isEmpty(), e.审批通过 == QStringLiteral("1")));
    Label1[22]->clear();
    Label22Tag.clear();
    附件列表(e.编号);
    showSheet(false);
}

void frm工程立项审批::审批情况列表(const QString& projectNumber) {
    if (const db::Status read = FillApprovalStatus(MSFlexGrid6, projectNumber); !read) {
        app::ShowSystemError(read.error());
        return;
    }
    Picture9->show();
    Picture9->raise();
}

void frm工程立项审批::附件列表(const QString& projectNumber) {
    MSFlexGrid2->setRows(1);
    FileInTemp.clear();
    const db::Result<QList<ProjectAttachment>> read = ReadAttachments(projectNumber);
    if (!read) {
        app::ShowSystemError(read.error());
        return;
    }
    MSFlexGrid2->setRedraw(false);
    for (const ProjectAttachment& a : AttachmentsByStep(*read)) {
        const int r = appendAttachmentRow(a.name, a.kind, a.step ? QString::number(*a.step) : QString(), a.id);
        MSFlexGrid2->setCellForeColor(r, 2, kActionBlue);
    }
    MSFlexGrid2->setRedraw(true);
}

int frm工程立项审批::appendAttachmentRow(const QString& name, const QString& kind, const QString& step, qint64 id) {
    const int r = MSFlexGrid2->rows();
    MSFlexGrid2->setRows(r + 1);
    MSFlexGrid2->setRowTexts(r, {name, kind, kView, step, QString::number(id)});
    FileInTemp.append(false);
    return r;
}

void frm工程立项审批::添加附件() {
    // The dialog offers the file chosen last.
    const QString path = platform::FileDialog::getOpenFileName(this, QString(), LastAttachmentPath);
    if (path.isEmpty())
        return;
    LastAttachmentPath = path;
    附件保存(path);
}

void frm工程立项审批::附件保存(const QString& path) {
    const db::Result<std::optional<qint64>> stored = StoreApproverAttachment(Label29Tag, MSFlexGrid1Tag.toInt(), path);
    if (!stored) {
        app::ShowSystemError(stored.error());
        return;
    }
    if (!stored->has_value())
        return;
    const qint64 id = **stored;
    const QString name = QFileInfo(path).fileName();
    const int r = appendAttachmentRow(name, kApproverAttachment, MSFlexGrid1Tag, id);
    // Written out now, so that opening it right away needs no read; a failure
    // leaves the row to be written at its first opening.
    FileInTemp[r - 1] = WriteOutAttachment(id, name).ok();
}

void frm工程立项审批::MSFlexGrid2_Click() {
    if (MSFlexGrid2->rows() > 1 && MSFlexGrid2->col() == 2)
        MSFlexGrid2_DblClick();
}

void frm工程立项审批::MSFlexGrid2_DblClick() {
    const int r = MSFlexGrid2->row();
    if (MSFlexGrid2->rows() <= 1 || r < 1 || r > FileInTemp.size())
        return;
    // Written once per listing; later openings reuse the copy.
    const db::Status opened = OpenAttachment(MSFlexGrid2->textMatrix(r, 4).toLongLong(), MSFlexGrid2->textMatrix(r, 0),
                                             FileInTemp[r - 1]);
    if (!opened) {
        app::ShowSystemError(opened.error());
        return;
    }
    FileInTemp[r - 1] = true;
}

}  // namespace projects
